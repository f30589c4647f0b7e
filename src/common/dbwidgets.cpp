/*
 * Provides data-aware widgets bound to a field of a db::RecordSet through FieldLink, which calls
 * the widget's refresh when the set's current row, its state or the data of its current row
 * changes. Each widget writes user changes through the link only while the link is editable, and
 * otherwise restores the stored value. A loading_ flag, held by QScopedValueRollback while a
 * widget sets its own display, keeps those changes from being written back. DbLookupCombo keeps
 * key/text/extra entries in a model with a lazily built key index and sizes itself from its
 * longest texts. DbGrid shows a set through a table model whose computed columns are cached per
 * row, and keeps its current row and the set's current row in step.
 */
#include "common/dbwidgets.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPalette>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>
#include <numeric>

#include "common/editmask.h"
#include "common/formats.h"
#include "common/inputs.h"
#include "db/quoting.h"
#include "db/schema/columns.h"

namespace orbadil {

FieldLink::FieldLink(QWidget* widget, db::RecordSet* set, QString field,
                     std::function<void()> refresh)
    : QObject(widget), set_(set), field_(std::move(field)) {
    const auto update = [refresh] { refresh(); };
    connect(set, &db::RecordSet::currentChanged, this, update);
    connect(set, &db::RecordSet::stateChanged, this, update);
    // A change to any row other than the one the set is on leaves the widget as it is.
    connect(set, &db::RecordSet::rowChanged, this, [this, update](int row) {
        if (set_ && row == set_->currentRow()) update();
    });
}

void FieldLink::write(const QVariant& value) {
    // A write while the link is not editable is silently dropped.
    if (editable()) set_->setValue(field_, value);
}

namespace {
QVariant storedText(const QString& text) {
    // An empty text is stored as null, not as an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}
}  // namespace

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent) {
    moveFocusOnEnter(this);
    // The edit starts read-only; refresh later sets this from the link's editable state.
    setReadOnly(true);
    // Typing is stored before anyone who listens for it reads the field; text set any other
    // way is stored too.
    connect(this, &QLineEdit::textEdited, this, [this] { edited(); });
    // textChanged also fires for setText, including the widget's own; edited ignores those while
    // loading_ is set.
    connect(this, &QLineEdit::textChanged, this, [this] { edited(); });
}

void DbEdit::bind(db::RecordSet* set, const QString& field, bool upperCase) {
    if (upperCase) forceUpperCase(this);
    // Rebinding deletes the previous link, and with it that link's connections to the old set.
    delete link_;
    link_ = new FieldLink(this, set, field, [this] { refresh(); });
    refresh();
    // The size hint depends on the bound column's shape, so the layout is asked to recompute it.
    updateGeometry();
}

// While browsing, text set from outside the keyboard goes back to the stored value.
void DbEdit::edited() {
    if (loading_ || !link_) return;
    if (!link_->editable()) {
        refresh();
        return;
    }
    // Text that parses to the value already stored writes nothing.
    if (const QVariant typed = typedValue(text()); typed != link_->value()) link_->write(typed);
}

void DbEdit::setDecimal() {
    decimal_ = true;
    // Accepts up to nine digits and an optional comma or dot with up to four decimals: "123,45"
    // passes, "1,23456" does not.
    static const QRegularExpression number(QStringLiteral("[0-9]{0,9}([,.][0-9]{0,4})?"));
    setValidator(new QRegularExpressionValidator(number, this));
    updateGeometry();
}

void DbEdit::setEditMask(const QString& mask) {
    saveLiterals_ = convertEditMask(mask).saveLiterals;
    {
        // Applying the mask can change the text; loading_ keeps that change from being stored.
        const QScopedValueRollback quiet(loading_, true);
        applyEditMask(this, mask);
    }
    // The bound value is shown again under the new mask.
    if (link_) refresh();
    updateGeometry();
}

void DbEdit::setShortDate() {
    date_ = true;
    // Goes through setEditMask so the date field gets the same mask handling; refresh shows dates
    // as dd/MM/yy.
    setEditMask(QStringLiteral("!99/99/99;1;_"));
}

namespace {
QVariant shortDate(const QString& text) {
    const auto date = parseShortDate(text);
    if (!date) return {};
    // A parsed date is stored at midnight; text that does not parse becomes null.
    return QDateTime(*date, QTime(0, 0));
}

constexpr int kTextShown = 32;    // characters of long text the edit asks room for
constexpr int kTextAtLeast = 12;  // and those it keeps however narrow the window
}  // namespace

QVariant DbEdit::typedValue(const QString& text) const {
    if (date_) return shortDate(maskedValue(*this, true));
    // A masked value keeps the mask's literals only when the mask says to save them.
    if (!inputMask().isEmpty()) return storedText(maskedValue(*this, saveLiterals_));
    if (!decimal_) return storedText(text);
    const std::optional<double> number = parseDecimal(text);
    // A number that does not parse is stored as null.
    return number ? QVariant(*number) : QVariant();
}

void DbEdit::refresh() {
    // Read-only state follows the link on every refresh, so entering or leaving edit state unlocks
    // or locks the edit.
    setReadOnly(!link_->editable());
    // "2," is still being typed: it stands for the 2 stored, so it is left alone.
    if (decimal_ && typedValue(text()) == link_->value()) return;
    // A date half typed stands for no date yet.
    if (date_ && hasFocus() && link_->editable() && typedValue(text()) == link_->value()) return;
    // The setText calls below emit textChanged; loading_ stops edited from writing that text back.
    const QScopedValueRollback quiet(loading_, true);
    if (date_) {
        const QDateTime stored = db::toDateTime(link_->value());
        // A null or invalid stored date shows as an empty field.
        setText(stored.isValid() ? stored.toString(QStringLiteral("dd/MM/yy")) : QString());
        return;
    }
    const QString shown = formatValue(link_->value());
    // With a mask, the comparison uses what the mask would store, so text that differs only in
    // literals or blanks is not reset.
    if (inputMask().isEmpty() ? shown != text() : shown != maskedValue(*this, saveLiterals_))
        setText(shown);
}

// The widest value the mask or the column holds, as the edit shows it.
DbEdit::Widest DbEdit::widest() const {
    if (!inputMask().isEmpty()) return {widestMaskText(inputMask())};
    // Nine digits, a separator and four decimals: the longest text the decimal validator lets
    // through.
    const QString decimal = QStringLiteral("000000000,0000");
    if (decimal_) return {decimal};
    const db::RecordSet* set = link_ ? link_->set() : nullptr;
    if (!set) return {};
    using K = db::schema::ColumnShape::Kind;
    const db::schema::ColumnShape shape = db::schema::columnShape(set->table(), link_->field());
    switch (shape.kind) {
        case K::Integer:
            // Ten digits for an integer column.
            return {QString(10, u'0')};
        case K::Decimal:
            return {decimal};
        case K::DateTime:
            return {QStringLiteral("00/00/0000 00:00:00")};
        case K::Text:
            // A text column of unknown width gives no hint, so Qt's own size is used.
            if (shape.width == 0) return {};
            // Width 50 asks room for 32 'N's and may shrink; width 8 asks for "NNNNNNNN" and never
            // shrinks.
            return {QString(std::min(shape.width, kTextShown), u'N'), shape.width > kTextAtLeast};
        case K::Unknown:
            break;
    }
    return {};
}

int DbEdit::widthFor(const QString& text) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    constexpr int kEditMargin = 2;  // QLineEdit's own, each side
    const QMargins margins = textMargins();
    // Text advance, both inner margins, one extra pixel and any text margins, before the style
    // adds its frame.
    const int contents = fontMetrics().horizontalAdvance(text) + 2 * kEditMargin + 1 +
                         margins.left() + margins.right();
    const QSize size(contents, fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, size, this).width();
}

QSize DbEdit::sizeHint() const {
    const QSize qt = QLineEdit::sizeHint();
    const Widest w = widest();
    if (w.text.isEmpty()) return qt;
    // Never narrower than Qt's own hint.
    return {std::max(qt.width(), widthFor(w.text)), qt.height()};
}

QSize DbEdit::minimumSizeHint() const {
    const QSize qt = QLineEdit::minimumSizeHint();
    const Widest w = widest();
    if (w.text.isEmpty()) return qt;
    // A shrinking text keeps room for 12 characters: a width-50 column hints 32 'N's but allows
    // 12.
    return {std::max(qt.width(), widthFor(w.shrinks ? w.text.left(kTextAtLeast) : w.text)),
            qt.height()};
}

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Tab moves focus instead of inserting a tab character.
    setTabChangesFocus(true);
}

void DbMemo::bind(db::RecordSet* set, const QString& field) {
    link_ = new FieldLink(this, set, field, [this] { refresh(); });
    // The link is the connection's context, so the connection ends when the link is deleted.
    connect(this, &QPlainTextEdit::textChanged, link_, [this] { edited(); });
    refresh();
}

// As DbEdit: any change while editing is stored, any while browsing undone.
void DbMemo::edited() {
    if (loading_) return;
    if (link_->editable())
        link_->write(storedText(toPlainText()));
    else
        refresh();
}

void DbMemo::refresh() {
    setReadOnly(!link_->editable());
    const QString shown = link_->value().toString();
    // Unchanged text is not set again, so no textChanged is emitted.
    if (shown == toPlainText()) return;
    const QScopedValueRollback quiet(loading_, true);
    setPlainText(shown);
}

DbCheckBox::DbCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    // toggled fires for clicks and for setChecked alike; toggledTo tells them apart by loading_.
    connect(this, &QCheckBox::toggled, this, &DbCheckBox::toggledTo);
}

void DbCheckBox::bind(db::RecordSet* set, const QString& field, const QString& checkedValue,
                      const QString& uncheckedValue) {
    checked_ = checkedValue;
    unchecked_ = uncheckedValue;
    link_ = new FieldLink(this, set, field, [this] { refresh(); });
    refresh();
}

// A click while browsing changes nothing.
void DbCheckBox::nextCheckState() {
    // A click goes through nextCheckState; skipping it while not editable leaves the box as it
    // was.
    if (link_ && link_->editable()) QCheckBox::nextCheckState();
}

// A toggle from outside a click (the accessibility interface) is stored the same way.
void DbCheckBox::toggledTo(bool checked) {
    if (loading_ || !link_) return;
    if (link_->editable())
        link_->write(checked ? checked_ : unchecked_);
    else
        refresh();
}

void DbCheckBox::refresh() {
    const QScopedValueRollback quiet(loading_, true);
    // Checked only when the stored text, trimmed, equals checkedValue ignoring case: with "S", a
    // stored " s " checks the box, while null or any other text clears it.
    setChecked(link_->value().toString().trimmed().compare(checked_, Qt::CaseInsensitive) == 0);
}

namespace {
constexpr int kExtraRole = Qt::UserRole + 1;
// Lists up to this long are measured whole, as Qt does; a longer one by its longest texts.
constexpr int kMeasured = 200;

// Keys compare as their text without surrounding blanks: the list and the row may hold them
// as different number types. A key whose text is a whole number is looked up as that number.
bool wholeNumber(const QVariant& key, qint64& number, QString& text) {
    // Integer variants are taken as numbers directly; text is left empty for them.
    switch (key.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            number = key.toLongLong();
            return true;
        default:
            break;
    }
    text = key.toString().trimmed();
    bool ok = false;
    number = text.toLongLong(&ok);
    // The round trip keeps "007" as the text "007", while " 12 " is trimmed and becomes the number
    // 12; a double 5.0 prints as "5" and so matches 5.
    return ok && QString::number(number) == text;
}
// The style's own menu-like list is as wide as the widest entry, which measures every entry
// each time it opens: a long list drops down as a plain list instead.
class PlainDropDown : public QProxyStyle {
  public:
    // Wraps a fresh instance of the application's current style, found by its name.
    PlainDropDown() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Zero turns off the style's menu-like popup, so the list drops down as a plain list.
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

// The entries of a lookup list, with the first row of each key found through a hash.
class DbLookupCombo::Entries : public QAbstractListModel {
  public:
    using Entry = LookupEntry;
    using QAbstractListModel::QAbstractListModel;

    void reset(std::vector<Entry> entries) {
        beginResetModel();
        rows_ = std::move(entries);
        // The key index is marked stale and rebuilt on the next rowOf.
        indexed_ = false;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: no row has children.
        return parent.isValid() ? 0 : int(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!has(index)) return {};
        const Entry& e = rows_[size_t(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole) return e.text;
        if (role == Qt::UserRole) return e.key;
        // A null extra gives no data, so extra() returns an empty string for it.
        if (role == kExtraRole && !e.extra.isNull()) return e.extra;
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!has(index)) return false;
        Entry& e = rows_[size_t(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            e.text = value.toString();
        else if (role == Qt::UserRole)
            e.key = value;
        else if (role == kExtraRole)
            e.extra = value.toString();
        else
            return false;
        // Any edit may change a key, so the index is rebuilt on the next lookup.
        indexed_ = false;
        emit dataChanged(index, index, {role});
        return true;
    }

    bool insertRows(int row, int count, const QModelIndex& parent = {}) override {
        // row may equal rowCount(), which appends at the end.
        if (parent.isValid() || row < 0 || row > rowCount() || count < 1) return false;
        beginInsertRows({}, row, row + count - 1);
        rows_.insert(rows_.begin() + row, size_t(count), Entry{});
        indexed_ = false;
        endInsertRows();
        return true;
    }

    bool removeRows(int row, int count, const QModelIndex& parent = {}) override {
        if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
        beginRemoveRows({}, row, row + count - 1);
        rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
        indexed_ = false;
        endRemoveRows();
        return true;
    }

    // The first row that holds key; -1 for a null key or one the list lacks.
    int rowOf(const QVariant& key) const {
        if (key.isNull()) return -1;
        buildIndex();
        qint64 number = 0;
        QString text;
        // A number is looked up only among numeric keys and text only among text keys, so a
        // numeric key 12 and a text key "12" are treated as the same.
        if (wholeNumber(key, number, text)) return numbers_.value(number, -1);
        return texts_.value(text, -1);
    }

    // The texts that may need the most room: the longest ones.
    QStringList longest(int count) const {
        std::vector<int> order(rows_.size());
        std::iota(order.begin(), order.end(), 0);
        const auto size = std::min(order.size(), size_t(count));
        // Partial selection only: the first size positions hold the longest texts in no set order,
        // and a count above the row count takes every row.
        std::nth_element(order.begin(), order.begin() + qsizetype(size), order.end(),
                         [this](int a, int b) {
                             return rows_[size_t(a)].text.size() > rows_[size_t(b)].text.size();
                         });
        QStringList texts;
        for (size_t i = 0; i < size; ++i) texts << rows_[size_t(order[i])].text;
        return texts;
    }

  private:
    bool has(const QModelIndex& index) const { return index.isValid() && index.row() < rowCount(); }

    // From the last row to the first, so that the first of a repeated key stays.
    void buildIndex() const {
        if (indexed_) return;
        numbers_.clear();
        texts_.clear();
        numbers_.reserve(qsizetype(rows_.size()));
        // Key 3 at rows 1 and 4: row 4 goes in first and row 1 then replaces it, so rowOf gives 1.
        for (int row = rowCount() - 1; row >= 0; --row) {
            qint64 number = 0;
            QString text;
            if (wholeNumber(rows_[size_t(row)].key, number, text))
                numbers_.insert(number, row);
            else
                texts_.insert(text, row);
        }
        indexed_ = true;
    }

    std::vector<Entry> rows_;
    mutable QHash<qint64, int> numbers_;
    mutable QHash<QString, int> texts_;
    mutable bool indexed_ = false;
};

DbLookupCombo::DbLookupCombo(QWidget* parent) : QComboBox(parent), entries_(new Entries(this)) {
    setModel(entries_);
    // Uniform item sizes spare the view from measuring each row.
    if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
    // While browsing, a choice made from outside the keyboard goes back to the stored one.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (loading_ || !link_) return;
        if (link_->editable())
            link_->write(key());
        else
            refresh();
    });
    // Entries added or changed one by one (addItem, setItemText) are measured once they
    // are all in.
    const auto measureLater = [this] {
        // widthPending_ folds a burst of signals into one queued fitWidth: adding 500 items one by
        // one measures once, after control returns to the event loop.
        if (loading_ || widthPending_) return;
        widthPending_ = true;
        QTimer::singleShot(0, this, [this] {
            widthPending_ = false;
            fitWidth();
        });
    };
    connect(entries_, &QAbstractItemModel::rowsInserted, this, measureLater);
    connect(entries_, &QAbstractItemModel::rowsRemoved, this, measureLater);
    connect(entries_, &QAbstractItemModel::dataChanged, this, measureLater);
}

void DbLookupCombo::bind(db::RecordSet* set, const QString& field) {
    link_ = new FieldLink(this, set, field, [this] { refresh(); });
    refresh();
}

void DbLookupCombo::loadList(const db::Query& statement, const QString& keyField,
                             const QString& textField, const QString& extraField) {
    db::Query list = statement;
    list.open();
    std::vector<LookupEntry> rows;
    rows.reserve(size_t(list.recordCount()));
    for (; !list.eof(); list.next())
        rows.push_back({list.value(keyField), list.text(textField),
                        extraField.isEmpty() ? QString() : list.text(extraField)});
    showEntries(std::move(rows));
}

void DbLookupCombo::setValues(const QStringList& values) {
    std::vector<LookupEntry> rows;
    rows.reserve(size_t(values.size()));
    // Each string serves as both key and text.
    for (const QString& v : values) rows.push_back({v, v, {}});
    showEntries(std::move(rows));
}

// A new list with no entry chosen, then the bound field's.
void DbLookupCombo::showEntries(std::vector<LookupEntry> rows) {
    {
        const QScopedValueRollback quiet(loading_, true);
        entries_->reset(std::move(rows));
        // No entry is shown while the list is replaced; loading_ keeps that from writing null into
        // the field.
        setCurrentIndex(-1);
    }
    fitWidth();
    // The bound field's value then picks its entry, or none if the list lacks it.
    if (link_) refresh();
}

// Qt measures every entry for the room a list asks; a long list is measured by its longest
// texts instead, which need the most.
void DbLookupCombo::fitWidth() {
    auto* plain = dynamic_cast<PlainDropDown*>(style());
    if (count() <= kMeasured) {
        // A short list needs undoing only if the long-list settings were applied; the policy marks
        // that.
        if (sizeAdjustPolicy() != AdjustToMinimumContentsLengthWithIcon) return;
        setMinimumContentsLength(0);
        setSizeAdjustPolicy(AdjustToContentsOnFirstShow);
        // Back to the application's style; the proxy is deleted once the combo no longer uses it.
        setStyle(nullptr);
        delete plain;
        return;
    }
    if (!plain) {
        plain = new PlainDropDown;
        plain->setParent(this);
        setStyle(plain);
    }
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (const QString& text : entries_->longest(kMeasured))
        widest = std::max(widest, metrics.boundingRect(text).width());
    // At least one pixel, so the division below cannot be by zero.
    const int letter = std::max(1, metrics.horizontalAdvance(QLatin1Char('X')));
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    // Rounds up to whole letters: texts 250 px wide with an 'X' of 9 px give (250 + 8) / 9 = 28
    // letters, 252 px.
    setMinimumContentsLength((widest + letter - 1) / letter);
    updateGeometry();
}

QString DbLookupCombo::extra() const {
    return currentIndex() < 0 ? QString() : currentData(kExtraRole).toString();
}

QVariant DbLookupCombo::key() const {
    // currentData() reads Qt::UserRole, where each entry keeps its key.
    return currentIndex() < 0 ? QVariant() : currentData();
}

int DbLookupCombo::indexOf(const QVariant& key) const {
    return entries_->rowOf(key);
}

bool DbLookupCombo::locate(const QVariant& key) {
    const int index = indexOf(key);
    if (index >= 0) setCurrentIndex(index);
    return index >= 0;
}

QString DbLookupCombo::textOf(const QVariant& key) const {
    const int index = indexOf(key);
    return index < 0 ? QString() : itemText(index);
}

void DbLookupCombo::refresh() {
    // A value missing from the list gives -1, so no entry is shown.
    const int index = indexOf(link_->value());
    const QScopedValueRollback quiet(loading_, true);
    setCurrentIndex(index);
}

// In browse state the list neither opens nor changes.
void DbLookupCombo::keyPressEvent(QKeyEvent* event) {
    // Tab and Backtab still pass so focus can leave a list that is not editable.
    const bool navigation = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (editable() || navigation)
        QComboBox::keyPressEvent(event);
    else
        event->ignore();
}

void DbLookupCombo::mousePressEvent(QMouseEvent* event) {
    if (editable()) QComboBox::mousePressEvent(event);
}

void DbLookupCombo::wheelEvent(QWheelEvent* event) {
    if (editable()) QComboBox::wheelEvent(event);
}

GridColumn lookupColumn(const QString& title, const QString& keyField, const QStringList& statement,
                        std::function<QVariant(const db::Query&)> read) {
    return {.title = title,
            .compute = [keyField, statement, read](const db::RecordSet& set, int row) -> QVariant {
                // Only a key of digits runs the statement; any other key, or an empty statement,
                // gives null.
                const QString key = set.value(row, set.fieldIndex(keyField)).toString().trimmed();
                if (!db::isDigitsOnly(key) || statement.isEmpty()) return {};
                db::Query query;
                for (const QString& line : statement.mid(0, statement.size() - 1)) query.add(line);
                // The key is appended to the last line: {"select name from t", "where id ="} with
                // key 12 ends in "where id =12".
                query.add(statement.last() + key);
                query.open();
                if (read) return read(query);
                // Without a read function, the first field of the first row, or null when there is
                // none.
                return query.eof() ? QVariant() : query.value(0);
            },
            .sortField = keyField};
}

GridColumn listColumn(const QString& title, const QString& keyField, const DbLookupCombo* list) {
    // A QPointer so that a deleted combo yields null instead of a dangling pointer.
    const QPointer<const DbLookupCombo> source(list);
    return {.title = title,
            .compute = [keyField, source](const db::RecordSet& set, int row) -> QVariant {
                if (!source) return {};
                return source->textOf(set.value(row, set.fieldIndex(keyField)));
            },
            .sortField = keyField};
}

class DbGrid::Model : public QAbstractTableModel {
  public:
    Model(db::RecordSet* set, QList<GridColumn> columns, QObject* parent)
        : QAbstractTableModel(parent), set_(set), columns_(std::move(columns)) {
        // A reset of the set resets the model and drops every cached computed value.
        connect(set, &db::RecordSet::rowsReset, this, &Model::reset);
        connect(set, &db::RecordSet::rowInserted, this, [this](int row) {
            beginInsertRows({}, row, row);
            endInsertRows();
        });
        connect(set, &db::RecordSet::rowRemoved, this, [this](int row) {
            beginRemoveRows({}, row, row);
            computed_.remove(row);
            endRemoveRows();
        });
        connect(set, &db::RecordSet::rowChanged, this, [this](int row) {
            computed_.remove(row);
            // The changed row's cached values are dropped and every column of it is repainted.
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !set_ ? 0 : set_->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const GridColumn& column = columns_[index.column()];
        if (role == Qt::DisplayRole) return formatValue(value(index.row(), index.column()));
        if (role == Qt::BackgroundRole) {
            // The marked column gets the tooltip colour, the rest the plain colour; with no mark,
            // greyed columns get the button colour.
            if (index.column() == marked_) return QPalette().color(QPalette::ToolTipBase);
            if (marked_ >= 0) return QPalette().color(plain_);
            if (column.greyed) return QPalette().color(QPalette::Button);
            if (plain_ != QPalette::Base) return QPalette().color(plain_);
        }
        if (role == Qt::ForegroundRole && rowColour_) {
            // An invalid colour from rowColour_ leaves the default text colour.
            const QColor colour = rowColour_(*set_, index.row());
            if (colour.isValid()) return colour;
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return columns_[section].title;
        return {};
    }

    void setLook(RowColour colour, QPalette::ColorRole plain) {
        rowColour_ = std::move(colour);
        plain_ = plain;
    }

    void mark(int column) {
        marked_ = column;
        // Every cell is repainted so the old mark's background goes too.
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    const QList<GridColumn>& columns() const { return columns_; }

  private:
    // A computed value may run a statement: it is worked out once per row shown.
    QVariant value(int row, int column) const {
        const GridColumn& c = columns_[column];
        // A plain column reads its field straight from the set.
        if (!c.compute) return set_->value(row, set_->fieldIndex(c.field));
        auto& cached = computed_[row];
        // Computed once per cell; it stays cached until its row changes or is removed, or the set
        // resets.
        if (!cached.contains(column)) cached.insert(column, c.compute(*set_, row));
        return cached.value(column);
    }

    void reset() {
        beginResetModel();
        computed_.clear();
        endResetModel();
    }

    QPointer<db::RecordSet> set_;
    QList<GridColumn> columns_;
    mutable QHash<int, QHash<int, QVariant>> computed_;
    int marked_ = -1;
    RowColour rowColour_;
    QPalette::ColorRole plain_ = QPalette::Base;
};

namespace {
constexpr int kRowsMeasured = 100;
}  // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent) {
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    // Rows are six pixels taller than the font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    // Column widths from the rows around those in view, not from a thousand of a long result.
    horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DbGrid::titleClicked);
    connect(this, &QTableView::doubleClicked, this, &DbGrid::activated);
}

void DbGrid::bind(db::RecordSet* set, const QList<GridColumn>& columns) {
    // Signals from a previous set no longer reach the grid.
    if (set_) disconnect(set_, nullptr, this, nullptr);
    set_ = set;
    Model* old = model_;
    QItemSelectionModel* oldSelection = selectionModel();
    model_ = new Model(set, columns, this);
    model_->setLook(rowColour_, plain_);
    setModel(model_);
    // setModel does not delete the previous selection model, so it and the old model are deleted
    // here, after the view has let go of them.
    delete oldSelection;
    delete old;
    // Hidden columns stay in the model but are not shown.
    for (int i = 0; i < columns.size(); ++i) setColumnHidden(i, columns[i].hidden);
    // Columns are fitted again after every reset of the rows.
    connect(model_, &QAbstractItemModel::modelReset, this, &DbGrid::fitColumns);
    fitColumns();
    connect(set, &db::RecordSet::currentChanged, this, &DbGrid::followSet);
    connect(set, &db::RecordSet::rowsReset, this, &DbGrid::followSet);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A row moved by the user moves the set; while the set is editing, the grid goes
                // back to the set's row instead.
                if (!set_ || !current.isValid()) return;
                if (set_->isEditing())
                    followSet();
                else
                    set_->moveTo(current.row());
            });
    followSet();
}

const QList<GridColumn>& DbGrid::columns() const {
    static const QList<GridColumn> none;
    // Before any bind, an empty list.
    return model_ ? model_->columns() : none;
}

// Wide enough for titles and values, within reason: a long description stays on screen.
void DbGrid::fitColumns() {
    resizeColumnsToContents();
    // Capped at 40 average characters; narrower columns keep their fitted width.
    const int widest = fontMetrics().averageCharWidth() * 40;
    for (int i = 0; i < model_->columnCount(); ++i)
        if (columnWidth(i) > widest) setColumnWidth(i, widest);
}

void DbGrid::markColumn(int column) {
    if (model_) model_->mark(column);
}

void DbGrid::setRowColour(RowColour colour) {
    rowColour_ = std::move(colour);
    if (model_) model_->setLook(rowColour_, plain_);
}

void DbGrid::setPlainBackground(QPalette::ColorRole role) {
    plain_ = role;
    QPalette look = palette();
    look.setColor(QPalette::Base, look.color(role));
    setPalette(look);
    if (model_) model_->setLook(rowColour_, plain_);
}

void DbGrid::followSet() {
    // With no current row in the set, the grid keeps its own.
    if (!set_ || set_->currentRow() < 0) return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == set_->currentRow()) return;
    // The column the user is in is kept; 0 when there is none.
    const int column = current.isValid() ? current.column() : 0;
    setCurrentIndex(model_->index(set_->currentRow(), column));
}

void DbGrid::keyPressEvent(QKeyEvent* event) {
    // Return or Enter on a current row emits activated, as a double-click does; other keys get the
    // table's default handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        emit activated();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace orbadil
