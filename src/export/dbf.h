#pragma once

#include <shapefil.h>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>
#include <vector>

#include "db/rowstream.h"

namespace orbadil::exports {

// A failure the user can read: the text is the message, in Portuguese.
class ExportError : public std::runtime_error {
  public:
    explicit ExportError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The file would pass the size many dBase readers stop at.
class TooLargeError : public ExportError {
  public:
    TooLargeError();
};

enum class FieldType { Text, Integer, SmallInteger, Decimal, Date };

// One column of the file as the export lists it; the writer applies the field-name rule.
struct Field {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0;
    int decimals = 0;

    static Field text(const QString& name, int length);  // C(min(length, 254))
    static Field integer(const QString& name);           // N(11,0)
    static Field smallInteger(const QString& name);      // N(6,0)
    static Field decimal(const QString& name);           // N(19,8)
    static Field date(const QString& name);              // D, dates and date-times alike
    // As the main database's schema declares the column: its type, and a text's width (254
    // when unbounded).
    static Field ofColumn(const QString& name, const QString& table, const QString& column);
};

// A single-byte code page: the code-page mark the file carries and how a character maps to
// its byte, '?' where the page lacks it.
struct Encoding {
    const char* codePage;
    char (*encode)(char32_t);
};
Encoding windows1252();

// The text in the encoding, one byte per character after NFC, at most maxChars characters
// (-1: all).
QByteArray encoded(const QString& text, const Encoding& encoding, qsizetype maxChars = -1);

// Accents folded to ASCII, the first 10 characters, and a name already taken (ignoring case)
// ends in "_2", "_3"... within the 10.
QStringList dbfFieldNames(const QStringList& names);

constexpr qint64 kDbfSizeLimit = 2147483647;  // readers with 32-bit offsets stop here

// Bytes of a file of these fields holding that many rows.
qint64 dbfFileSize(const QList<Field>& fields, qint64 rows);

// Writes rows into a new dBase IV file (no memo) at that exact path. Values are read by
// column in field order. Throws ExportError.
class DbfWriter {
  public:
    DbfWriter(const QString& path, const QList<Field>& fields,
              const Encoding& encoding = windows1252(), qint64 sizeLimit = kDbfSizeLimit);
    ~DbfWriter();
    DbfWriter(const DbfWriter&) = delete;
    DbfWriter& operator=(const DbfWriter&) = delete;

    void write(const db::RowView& row);
    qint64 rows() const { return rows_; }
    // Completes the file; throws when it did not all reach the disk.
    void close();

  private:
    void put(int field, const QVariant& value, char* at);
    void putNumber(int field, const QVariant& value, char* at) const;

    QString path_;
    QList<Field> fields_;
    Encoding encoding_;
    qint64 sizeLimit_;
    DBFHandle file_ = nullptr;
    QList<int> offsets_;
    QByteArray blank_;
    QByteArray record_;
    std::vector<std::array<char, 9>> dates_;  // per field, written after the record
    std::vector<bool> hasDate_;
    qint64 rows_ = 0;
};

}  // namespace orbadil::exports
