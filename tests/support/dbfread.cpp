/*
 * Reads a dBase file through shapelib into a DbfTable of field descriptions and trimmed string
 * records, and lists a folder's files, for tests that check exported files. readDbf fills the
 * table once, and names, column and recordWhere then search it by field name.
 */
#include "support/dbfread.h"

#include <shapefil.h>
#include <QDir>
#include <QFile>

namespace orbadil::test {

QStringList DbfTable::names() const {
    QStringList out;
    for (const DbfField& f : fields) out << f.name;
    return out;
}

int DbfTable::column(const QString& name) const {
    return int(names().indexOf(name));
}

QStringList DbfTable::recordWhere(const QString& key, const QString& value) const {
    const int at = column(key);
    // When key names no field, at is -1 and no record matches, so the result is empty. With
    // duplicate values, the first record wins.
    for (const QStringList& record : records)
        if (at >= 0 && record.value(at) == value) return record;
    return {};
}

DbfTable readDbf(const QString& path) {
    DbfTable table;
    // A file that cannot be opened leaves opened false and the table empty, so a test can tell a
    // missing file from one without records.
    DBFHandle file = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!file) return table;
    table.opened = true;
    for (int i = 0; i < DBFGetFieldCount(file); ++i) {
        char name[12] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(file, i, name, &width, &decimals);
        table.fields << DbfField{QString::fromLatin1(name), DBFGetNativeFieldType(file, i), width,
                                 decimals};
    }
    for (int r = 0; r < DBFGetRecordCount(file); ++r) {
        QStringList record;
        for (int i = 0; i < table.fields.size(); ++i)
            record << QString::fromLatin1(DBFReadStringAttribute(file, r, i)).trimmed();
        table.records << record;
    }
    DBFClose(file);
    return table;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace orbadil::test
