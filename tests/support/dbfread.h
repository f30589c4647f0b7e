#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A dBase file read back through shapelib, for tests of the exports.
namespace orbadil::test {

struct DbfField {
    QString name;
    char type;  // 'C', 'N', 'D'
    int width;
    int decimals;
};

struct DbfTable {
    bool opened = false;
    QList<DbfField> fields;
    QList<QStringList> records;  // each value trimmed, Windows-1252 read as Latin-1

    QStringList names() const;
    int column(const QString& name) const;  // -1 when absent
    // The record whose field `key` holds `value`; empty when none does.
    QStringList recordWhere(const QString& key, const QString& value) const;
};

DbfTable readDbf(const QString& path);

// The files in a folder, hidden ones too: a temporary file left behind shows here.
QStringList filesIn(const QString& folder);

}  // namespace orbadil::test
