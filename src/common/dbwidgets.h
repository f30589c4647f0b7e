#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <functional>
#include <vector>

#include "db/recordset.h"

namespace orbadil {

// Ties one widget to one field of a record set: the widget shows the current row's value and
// writes what the user changes, but only while the row is being inserted or edited.
class FieldLink : public QObject {
  public:
    FieldLink(QWidget* widget, db::RecordSet* set, QString field, std::function<void()> refresh);
    bool editable() const { return set_ && set_->isEditing() && set_->hasField(field_); }
    QVariant value() const { return set_ ? set_->value(field_) : QVariant(); }
    void write(const QVariant& value);
    const QString& field() const { return field_; }
    const db::RecordSet* set() const { return set_; }

  private:
    QPointer<db::RecordSet> set_;
    QString field_;
};

// Every change to the text while the row is inserted or edited reaches the field, whatever
// its source: keys, paste, an input method, drag and drop, or the accessibility interface.
// The edit asks for room for the widest value its mask or its column holds.
class DbEdit : public QLineEdit {
  public:
    explicit DbEdit(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // upperCase: letters typed are stored in capitals. Binding again replaces the field.
    void bind(db::RecordSet* set, const QString& field, bool upperCase = false);
    // Takes a decimal number ("2,5") and stores it as a number.
    void setDecimal();
    // An edit mask as the screens write it (see editmask.h); empty: none.
    void setEditMask(const QString& mask);
    // A date typed as dd/mm/yy and stored as a date; a two-digit year is taken in the last
    // hundred years.
    void setShortDate();

  private:
    void refresh();
    void edited();
    QVariant typedValue(const QString& text) const;
    struct Widest {
        QString text;
        bool shrinks = false;  // long text: the layout may give it less
    };
    Widest widest() const;
    int widthFor(const QString& text) const;
    FieldLink* link_ = nullptr;
    bool decimal_ = false;
    bool date_ = false;
    bool saveLiterals_ = true;
    bool loading_ = false;
};

class DbMemo : public QPlainTextEdit {
  public:
    explicit DbMemo(QWidget* parent = nullptr);
    void bind(db::RecordSet* set, const QString& field);

  private:
    void refresh();
    void edited();
    FieldLink* link_ = nullptr;
    bool loading_ = false;
};

// Stores one value when checked and another when not ("INATIVO" / "ATIVO", "SIM" / "NAO").
class DbCheckBox : public QCheckBox {
  public:
    explicit DbCheckBox(const QString& caption, QWidget* parent = nullptr);
    void bind(db::RecordSet* set, const QString& field, const QString& checkedValue,
              const QString& uncheckedValue);

  protected:
    void nextCheckState() override;

  private:
    void refresh();
    void toggledTo(bool checked);
    FieldLink* link_ = nullptr;
    QString checked_, unchecked_;
    bool loading_ = false;
};

// One entry of a lookup list: its key, the text shown and a further field it keeps.
struct LookupEntry {
    QVariant key;
    QString text;
    QString extra;
};

// A drop-down list that shows names and stores the chosen key. Its entries live in a plain
// list model with an index by key, so a list of half a million owners loads and finds a key
// at once; the usual QComboBox calls (addItem, setItemText, clear...) still work on it.
class DbLookupCombo : public QComboBox {
  public:
    explicit DbLookupCombo(QWidget* parent = nullptr);
    void bind(db::RecordSet* set, const QString& field);
    // The list read from a statement: one entry per row, its key and the text shown, and
    // optionally a further field each entry keeps (a description), read with extra().
    void loadList(const db::Query& statement, const QString& keyField, const QString& textField,
                  const QString& extraField = {});
    QString extra() const;
    // A fixed list whose texts are the stored values.
    void setValues(const QStringList& values);
    // The chosen entry's key; null when none.
    QVariant key() const;
    // The text of the entry for a key; empty when the list has none.
    QString textOf(const QVariant& key) const;
    // Makes the entry for a key the current one; false, and nothing changed, when there is none.
    bool locate(const QVariant& key);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    class Entries;
    void showEntries(std::vector<LookupEntry> rows);
    void refresh();
    void fitWidth();
    int indexOf(const QVariant& key) const;
    bool editable() const { return !link_ || link_->editable(); }
    Entries* entries_ = nullptr;
    FieldLink* link_ = nullptr;
    bool loading_ = false;
    bool widthPending_ = false;
};

// One column of a grid: its title and either a field or a value computed for a row.
struct GridColumn {
    QString title = {};
    QString field = {};
    std::function<QVariant(const db::RecordSet&, int row)> compute = {};
    QString sortField = {};  // what a click on the title orders by, when not the field
    bool greyed = false;     // the key column
    bool hidden = false;
};

// A column that shows what a statement reads for the row's value of keyField (a name from
// another table): the key is appended to the statement's last line, the first column shown.
// The grid sorts it by keyField. With `read`, the text is what it makes of the opened
// statement, found or not.
GridColumn lookupColumn(const QString& title, const QString& keyField, const QStringList& statement,
                        std::function<QVariant(const db::Query&)> read = {});
// A column that shows the text the list offers for the row's value of keyField.
GridColumn listColumn(const QString& title, const QString& keyField, const DbLookupCombo* list);

// A read-only grid of every row of a record set. Its current row follows the set's, and
// choosing a row moves the set, unless a row is being inserted or edited.
class DbGrid : public QTableView {
    Q_OBJECT

  public:
    explicit DbGrid(QWidget* parent = nullptr);
    // Binding again replaces the record set and the columns.
    void bind(db::RecordSet* set, const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const;
    // Draws one column in the tooltip colour, the others in the window colour; -1: none.
    void markColumn(int column);
    // The text colour of each row; an invalid colour leaves the grid's own.
    using RowColour = std::function<QColor(const db::RecordSet&, int row)>;
    void setRowColour(RowColour colour);
    // The colour the cells take instead of the window colour (a grid shown read-only).
    void setPlainBackground(QPalette::ColorRole role);

  signals:
    void titleClicked(int column);
    void activated();  // Enter or a double click on a row

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void followSet();
    void fitColumns();
    class Model;
    Model* model_ = nullptr;
    QPointer<db::RecordSet> set_;
    RowColour rowColour_;
    QPalette::ColorRole plain_ = QPalette::Base;
};

}  // namespace orbadil
