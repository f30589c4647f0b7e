#include "export/dbf.h"

#include <QDate>
#include <QFileInfo>
#include <cmath>

#include "db/query.h"

namespace orbadil::exports {

namespace {

constexpr int kTextLimit = 254;
constexpr int kRecordLimit = 4000;
constexpr int kNameLimit = 10;

// Windows-1252's bytes 0x80 to 0x9F; 0 where the page has no character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char toWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (kWindows1252High[i] && kWindows1252High[i] == c) return char(0x80 + i);
    return '?';
}

// Only text with a combining mark or beyond can change under NFC.
QString composed(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x300) return text.normalized(QString::NormalizationForm_C);
    return text;
}

QString foldedName(const QString& name) {
    QString out;
    for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        const bool plain = c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'_');
        out += plain ? c : QChar(u'_');
    }
    return out;
}

bool taken(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

DBFFieldType shapelibType(FieldType type) {
    switch (type) {
        case FieldType::Text:
            return FTString;
        case FieldType::Integer:
        case FieldType::SmallInteger:
            return FTInteger;
        case FieldType::Decimal:
            return FTDouble;
        case FieldType::Date:
            return FTDate;
    }
    return FTString;
}

int recordLength(const QList<Field>& fields) {
    int length = 1;  // the deletion flag
    for (const Field& f : fields) length += f.width;
    return length;
}

bool isBlank(const QVariant& value) {
    if (value.isNull()) return true;
    return value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
}

bool isWhole(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

// Wider than any field when it cannot be a number, so that it is refused.
QByteArray numberText(const QVariant& value, const Field& f) {
    if (f.decimals == 0 && isWhole(value)) return QByteArray::number(value.toLongLong());
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw ExportError(QStringLiteral("O valor \"%1\" do campo %2 não é um número.")
                              .arg(value.toString(), f.name));
    if (f.decimals > 0) return QByteArray::number(number, 'f', f.decimals);
    if (std::fabs(number) >= 1e18) return QByteArray::number(number, 'f', 0);
    return QByteArray::number(qint64(std::llround(number)));
}

}  // namespace

ExportError::ExportError(const QString& message) : std::runtime_error(message.toStdString()) {}

TooLargeError::TooLargeError()
    : ExportError(QStringLiteral("A exportação passaria de 2 GB, o limite do arquivo dBase. "
                                 "Refaça a pesquisa com menos registros.")) {}

Field Field::text(const QString& name, int length) {
    return {name, FieldType::Text, std::clamp(length, 1, kTextLimit), 0};
}

Field Field::integer(const QString& name) {
    return {name, FieldType::Integer, 11, 0};
}

Field Field::smallInteger(const QString& name) {
    return {name, FieldType::SmallInteger, 6, 0};
}

Field Field::decimal(const QString& name) {
    return {name, FieldType::Decimal, 19, 8};
}

Field Field::date(const QString& name) {
    return {name, FieldType::Date, 8, 0};
}

Encoding windows1252() {
    return {"LDID/87", toWindows1252};
}

QByteArray encoded(const QString& text, const Encoding& encoding, qsizetype maxChars) {
    QByteArray out;
    const QString whole = composed(text);
    out.reserve(maxChars < 0 ? whole.size() : std::min(whole.size(), maxChars));
    for (const char32_t c : whole.toUcs4()) {
        if (maxChars >= 0 && out.size() >= maxChars) break;
        out += encoding.encode(c);
    }
    return out;
}

QStringList dbfFieldNames(const QStringList& names) {
    QStringList out;
    for (const QString& name : names) {
        const QString base = foldedName(name).left(kNameLimit);
        QString chosen = base;
        for (int n = 2; chosen.isEmpty() || taken(out, chosen); ++n) {
            const QString end = QStringLiteral("_%1").arg(n);
            chosen = base.left(kNameLimit - end.size()) + end;
        }
        out << chosen;
    }
    return out;
}

qint64 dbfFileSize(const QList<Field>& fields, qint64 rows) {
    const qint64 header = 32 + 32 * qint64(fields.size()) + 1;
    return header + rows * recordLength(fields) + 1;  // and the end-of-file mark
}

DbfWriter::DbfWriter(const QString& path, const QList<Field>& fields, const Encoding& encoding,
                     qint64 sizeLimit)
    : path_(path), fields_(fields), encoding_(encoding), sizeLimit_(sizeLimit) {
    if (recordLength(fields) > kRecordLimit)
        throw ExportError(QStringLiteral("Os campos somam mais de %1 bytes por registro.")
                              .arg(kRecordLimit));
    const QByteArray native = QFile::encodeName(path);
    file_ = DBFCreateEx(native.constData(), encoding.codePage);
    if (!file_) throw ExportError(QStringLiteral("Não foi possível criar o arquivo %1.").arg(path));
    const QStringList names = [&] {
        QStringList wanted;
        for (const Field& f : fields) wanted << f.name;
        return dbfFieldNames(wanted);
    }();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (DBFAddField(file_, names[i].toLatin1().constData(), shapelibType(f.type), f.width,
                        f.decimals) < 0)
            throw ExportError(QStringLiteral("Campo inválido: %1.").arg(f.name));
    }
    const QDate today = QDate::currentDate();
    DBFSetLastModifiedDate(file_, today.year() - 1900, today.month(), today.day());
    int offset = 1;  // after the deletion flag
    for (const Field& f : fields) {
        offsets_ << offset;
        offset += f.width;
    }
    blank_ = QByteArray(offset, ' ');
    dates_.resize(fields.size());
}

DbfWriter::~DbfWriter() {
    if (file_) DBFClose(file_);
}

void DbfWriter::write(const db::RowView& row) {
    if (!file_) throw ExportError(QStringLiteral("O arquivo já foi fechado."));
    if (dbfFileSize(fields_, rows_ + 1) > sizeLimit_) throw TooLargeError();
    record_ = blank_;
    char* data = record_.data();
    for (int i = 0; i < int(fields_.size()); ++i) put(i, row.value(i), data + offsets_[i]);
    const int entity = int(rows_);
    bool ok = DBFWriteTuple(file_, entity, data);
    for (int i = 0; ok && i < int(fields_.size()); ++i)
        if (!dates_[i].isEmpty())
            ok = DBFWriteAttributeDirectly(file_, entity, i, dates_[i].data());
    if (!ok) throw ExportError(QStringLiteral("Falha ao gravar o arquivo %1.").arg(path_));
    ++rows_;
}

void DbfWriter::put(int field, const QVariant& value, char* at) {
    const Field& f = fields_[field];
    if (f.type == FieldType::Date) {
        const QDate day = isBlank(value) ? QDate() : db::toDateTime(value).date();
        dates_[field] = day.isValid() ? day.toString(u"yyyyMMdd").toLatin1() : QByteArray();
        return;
    }
    if (isBlank(value)) return;  // blanks are the file's null
    if (f.type != FieldType::Text) return putNumber(field, value, at);
    const QByteArray bytes = encoded(value.toString(), encoding_, f.width);
    memcpy(at, bytes.constData(), size_t(bytes.size()));
}

// Right-aligned with "." whatever the program's decimal comma says; a number that does not
// fit is refused, never cut.
void DbfWriter::putNumber(int field, const QVariant& value, char* at) const {
    const Field& f = fields_[field];
    const QByteArray text = numberText(value, f);
    if (text.size() > f.width)
        throw ExportError(QStringLiteral("O número %1 não cabe no campo %2 (%3 posições).")
                              .arg(QString::fromLatin1(text), f.name)
                              .arg(f.width));
    memcpy(at + f.width - text.size(), text.constData(), size_t(text.size()));
}

void DbfWriter::close() {
    if (!file_) return;
    DBFClose(file_);
    file_ = nullptr;
    // Buffered writes that fail (a full disk) show only in the file's length.
    if (QFileInfo(path_).size() < dbfFileSize(fields_, rows_) - 1)
        throw ExportError(QStringLiteral("Falha ao gravar o arquivo %1.").arg(path_));
}

}  // namespace orbadil::exports
