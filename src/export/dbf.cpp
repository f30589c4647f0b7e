/*
 * Writes query rows into a dBase file through shapelib, using the buffered hooks. Field factories
 * fix each column's type, width and decimals. DbfWriter turns the field names into unique names of
 * at most ten characters, rejects records that are too long, creates the file and precomputes each
 * field's offset in one reused record buffer. Each write resets that buffer to spaces, fills in
 * text and numbers, writes the record, then writes its dates separately. Only close reports
 * buffered write failures: it updates the header, checks the hooks' sticky error and compares the
 * file's length with the expected size.
 */
#include "export/dbf.h"

#include <QDate>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "db/query.h"
#include "db/schema/columns.h"
#include "export/bufferedfile.h"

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

// Code points below 0x80 and from 0xA0 to 0xFF keep their value as the byte. Others are searched
// in the table, where index i gives byte 0x80 plus i; no match becomes '?'.
char toWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (kWindows1252High[i] && kWindows1252High[i] == c) return char(0x80 + i);
    return '?';
}

// Only text with a combining mark or beyond can change under NFC.
bool mayCompose(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x300) return true;
    return false;
}

// Emits one byte per code point, joining a surrogate pair first; an unpaired surrogate reaches the
// encoder alone. ASCII bypasses the encoder. Stopping at width cuts long text, and the caller's
// spaces pad short text.
qsizetype encodeComposed(char* out, qsizetype width, const QString& text,
                         const Encoding& encoding) {
    qsizetype written = 0;
    const QChar* c = text.constData();
    const QChar* end = c + text.size();
    for (; c != end && written < width; ++c) {
        char32_t code = c->unicode();
        if (c->isHighSurrogate() && c + 1 != end && (c + 1)->isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c[0], c[1]);
            ++c;
        }
        out[written++] = code < 0x80 ? char(code) : encoding.encode(code);
    }
    return written;
}

// One byte per character of the text into out, at most width; the count written.
qsizetype encodeInto(char* out, qsizetype width, const QString& text, const Encoding& encoding) {
    // NFC turns "e" followed by U+0301 into one "é", which needs one byte instead of two.
    if (mayCompose(text))
        return encodeComposed(out, width, text.normalized(QString::NormalizationForm_C), encoding);
    return encodeComposed(out, width, text, encoding);
}

// "Preço/kg" decomposes, loses the cedilla mark and has '/' replaced, giving "Preco_kg".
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
    if (value.typeId() != QMetaType::QString) return false;
    for (const QChar c : *static_cast<const QString*>(value.constData()))
        if (!c.isSpace()) return false;
    return true;
}

// YYYYMMDD, or nothing for no date.
bool putDate(const QVariant& value, std::array<char, 9>& out) {
    QDate day;
    if (value.typeId() == QMetaType::QDate)
        day = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        day = static_cast<const QDateTime*>(value.constData())->date();
    else if (!isBlank(value))
        day = db::toDateTime(value).date();
    // Years from 1 to 9999 make "%04d%02d%02d" exactly eight digits, which fit the nine-byte
    // buffer with its terminator. A false result leaves the field as spaces.
    if (!day.isValid() || day.year() < 1 || day.year() > 9999) return false;
    std::snprintf(out.data(), out.size(), "%04d%02d%02d", day.year(), day.month(), day.day());
    return true;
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

// The number's text in buffer, "." for the decimals; its length, or more than any field's
// width when it does not fit the buffer.
int numberText(const QVariant& value, const Field& f, char (&buffer)[32]) {
    // Whole-number variants in a field without decimals are printed as integers and never pass
    // through double. Everything else is printed with exactly f.decimals digits: 3.5 with 8
    // decimals gives "3.50000000", length 10. Text that is not a number, infinities and NaN throw.
    std::to_chars_result done{};
    if (f.decimals == 0 && isWhole(value)) {
        done = std::to_chars(buffer, buffer + sizeof buffer, value.toLongLong());
    } else {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            throw ExportError(QStringLiteral("O valor \"%1\" do campo %2 não é um número.")
                                  .arg(value.toString(), f.name));
        done = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed,
                             f.decimals);
    }
    // A to_chars failure yields 32, more than the 19 positions of the widest numeric factory
    // field, so putNumber refuses the value.
    return done.ec == std::errc() ? int(done.ptr - buffer) : int(sizeof buffer);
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

// Any other kind becomes text with the column's width, or 254 when the schema reports none.
Field Field::ofColumn(const QString& name, const QString& table, const QString& column) {
    using Kind = db::schema::ColumnShape::Kind;
    const db::schema::ColumnShape shape = db::schema::columnShape(table, column);
    switch (shape.kind) {
        case Kind::Integer:
            return integer(name);
        case Kind::Decimal:
            return decimal(name);
        case Kind::DateTime:
            return date(name);
        default:
            return text(name, shape.width > 0 ? shape.width : kTextLimit);
    }
}

Encoding windows1252() {
    return {"LDID/87", toWindows1252};
}

// encodeInto stops at the buffer's size, which is the text's UTF-16 length or maxChars. The result
// is then cut to the bytes actually written.
QByteArray encoded(const QString& text, const Encoding& encoding, qsizetype maxChars) {
    QByteArray out(maxChars < 0 ? text.size() : std::min(text.size(), maxChars), Qt::Uninitialized);
    out.truncate(encodeInto(out.data(), out.size(), text, encoding));
    return out;
}

// Comparison ignores case. Example: "Quantidade A" and "Quantidade B" both become "Quantidade", so
// the second turns into "Quantida_2". An empty folded name becomes "_2". The suffix number grows
// until the name is free, trimming the base to keep ten characters.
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

// Three fields totalling 39 bytes give 40-byte records and a 129-byte header. With 1000 rows the
// size is 129 + 40000 + 1 = 40130.
qint64 dbfFileSize(const QList<Field>& fields, qint64 rows) {
    const qint64 header = 32 + 32 * qint64(fields.size()) + 1;
    return header + rows * recordLength(fields) + 1;  // and the end-of-file mark
}

DbfWriter::DbfWriter(const QString& path, const QList<Field>& fields, const Encoding& encoding,
                     qint64 sizeLimit)
    : path_(path), fields_(fields), encoding_(encoding), sizeLimit_(sizeLimit) {
    // Checked before the file is created, so a refused layout creates nothing.
    if (recordLength(fields) > kRecordLimit)
        throw ExportError(
            QStringLiteral("Os campos somam mais de %1 bytes por registro.").arg(kRecordLimit));
    const QByteArray native = QFile::encodeName(path);
    // As DBFCreateEx, with file hooks that buffer the writes.
    SAHooks hooks = bufferedHooks();
    file_ = DBFCreateLL(native.constData(), encoding.codePage, &hooks);
    if (!file_) throw ExportError(QStringLiteral("Não foi possível criar o arquivo %1.").arg(path));
    const QStringList names = [&] {
        QStringList wanted;
        for (const Field& f : fields) wanted << f.name;
        return dbfFieldNames(wanted);
    }();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (DBFAddField(file_, names[i].toLatin1().constData(), shapelibType(f.type), f.width,
                        f.decimals) < 0) {
            DBFClose(std::exchange(file_, nullptr));  // no destructor runs after a throw here
            throw ExportError(QStringLiteral("Campo inválido: %1.").arg(f.name));
        }
    }
    const QDate today = QDate::currentDate();
    DBFSetLastModifiedDate(file_, today.year() - 1900, today.month(), today.day());
    int offset = 1;  // after the deletion flag
    for (const Field& f : fields) {
        offsets_ << offset;
        offset += f.width;
    }
    // Offsets start at 1, after the deletion flag; the final offset is the full record length.
    // blank_ is the all-spaces template copied over record_ for each row.
    blank_ = QByteArray(offset, ' ');
    record_ = QByteArray(offset, ' ');
    dates_.resize(size_t(fields.size()));
    hasDate_.resize(size_t(fields.size()));
}

DbfWriter::~DbfWriter() {
    if (file_) DBFClose(file_);
}

void DbfWriter::write(const db::RowView& row) {
    if (!file_) throw ExportError(QStringLiteral("O arquivo já foi fechado."));
    // Tests the size with this row included, so TooLargeError comes before any of the row's bytes
    // are written.
    if (dbfFileSize(fields_, rows_ + 1) > sizeLimit_) throw TooLargeError();
    char* data = record_.data();
    // The reset matters because put leaves blank values and date fields untouched.
    memcpy(data, blank_.constData(), size_t(blank_.size()));
    for (int i = 0; i < int(fields_.size()); ++i) put(i, row.value(i), data + offsets_[i]);
    const int entity = int(rows_);
    bool ok = DBFWriteTuple(file_, entity, data);
    // Dates are written after the tuple as separate attribute writes. A field without a valid date
    // keeps its spaces.
    for (int i = 0; ok && i < int(fields_.size()); ++i)
        if (hasDate_[size_t(i)])
            ok = DBFWriteAttributeDirectly(file_, entity, i, dates_[size_t(i)].data());
    if (!ok) throw ExportError(QStringLiteral("Falha ao gravar o arquivo %1.").arg(path_));
    ++rows_;
}

void DbfWriter::put(int field, const QVariant& value, char* at) {
    const Field& f = fields_[field];
    if (f.type == FieldType::Date) {
        // The flag is set on every row, so a missing date never repeats the previous row's date.
        hasDate_[size_t(field)] = putDate(value, dates_[size_t(field)]);
        return;
    }
    if (isBlank(value)) return;  // blanks are the file's null
    if (f.type != FieldType::Text) return putNumber(field, value, at);
    // A QString is read in place; encodeInto cuts it at the field's width.
    if (value.typeId() == QMetaType::QString)
        encodeInto(at, f.width, *static_cast<const QString*>(value.constData()), encoding_);
    else
        encodeInto(at, f.width, value.toString(), encoding_);
}

// Right-aligned with "." whatever the program's decimal comma says; a number that does not
// fit is refused, never cut.
void DbfWriter::putNumber(int field, const QVariant& value, char* at) const {
    const Field& f = fields_[field];
    char text[32];
    const int length = numberText(value, f, text);
    if (length > f.width)
        throw ExportError(QStringLiteral("O número %1 não cabe no campo %2 (%3 posições).")
                              .arg(value.toString(), f.name)
                              .arg(f.width));
    // Right-aligns the number: length 10 in a 19-wide field leaves 9 leading spaces.
    memcpy(at + f.width - length, text, size_t(length));
}

void DbfWriter::close() {
    // A second close does nothing, and write throws once file_ is null.
    if (!file_) return;
    DBFUpdateHeader(file_);
    // Must run before DBFClose, which frees the handle through the close hook; it also waits for
    // the last background write.
    const bool failed = writesFailed(file_);
    DBFClose(file_);
    file_ = nullptr;
    // Buffered writes that fail (a full disk) show only in the file's length.
    if (failed || QFileInfo(path_).size() < dbfFileSize(fields_, rows_) - 1)
        throw ExportError(QStringLiteral("Falha ao gravar o arquivo %1.").arg(path_));
}

}  // namespace orbadil::exports
