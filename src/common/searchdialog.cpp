/*
 * Builds a search window over its own record set: a column choice, a text field and a grid. In the
 * locate kind, start() reads the configured statement once, typing moves to the first row whose
 * code or name begins with the text, and each row reached is loaded into the screen through
 * config.load. In the filter kind, the search button appends a code or name condition to the
 * statement and reads again, and OK loads the current row and closes. A click on a column title
 * reads again with an order by line, keeping the statement without it for the next sort.
 */
#include "common/searchdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/statuspanels.h"
#include "common/windows.h"
#include "db/quoting.h"

namespace orbadil {

namespace {
const QString kCode = QStringLiteral("Código");
const QString kName = QStringLiteral("Nome");
}  // namespace

// nameCondition is set here and codeCondition is not. The missing-column message also serves as
// the missing-text one, so a blank name is refused instead of listing every row.
SearchConfig filterSearch(const QString& caption) {
    SearchConfig s;
    s.kind = SearchConfig::Kind::Filter;
    s.caption = caption;
    s.nameCondition = QStringLiteral(" where nome like '");
    s.missingColumnMessage =
        QStringLiteral("Falta selecionar o campo ou o texto para a pesquisa. ");
    s.missingTextMessage = s.missingColumnMessage;
    s.notFoundMessage = QStringLiteral("Nenhum registro localizado!");
    s.countInStatus = true;
    return s;
}

SearchDialog::SearchDialog(SearchConfig config, QWidget* parent)
    : QWidget(parent),
      config_(std::move(config)),
      query_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setWindowTitle(config_.caption);
    cbbCampo_ = new QComboBox(this);
    cbbCampo_->setObjectName(QStringLiteral("cbbCampo"));
    cbbCampo_->addItems({kCode, kName});
    // Locate starts on "Nome"; filter starts with no column chosen, so search() first asks for
    // one.
    cbbCampo_->setCurrentIndex(config_.kind == SearchConfig::Kind::Locate ? 1 : -1);
    edtTexto_ = new QLineEdit(this);
    edtTexto_->setObjectName(QStringLiteral("edtTexto"));
    forceUpperCase(edtTexto_);
    grid_ = new DbGrid(this);
    grid_->setObjectName(QStringLiteral("dbgConsulta"));
    grid_->bind(query_, config_.columns);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    addLabelledRow(form, QStringLiteral("&Selecione:"), cbbCampo_);
    addLabelledRow(form, QStringLiteral("&Texto:"), edtTexto_);

    if (config_.kind == SearchConfig::Kind::Filter) {
        moveFocusOnEnter(cbbCampo_);
        auto* buttons = new QHBoxLayout;
        QPushButton* find = commandButton("bmpLocalizar", config_.searchCaption, this);
        QPushButton* ok = commandButton("bmpOK", QStringLiteral("&OK"), this);
        buttons->addStretch();
        buttons->addWidget(find);
        buttons->addWidget(ok);
        layout->addLayout(buttons);
        connect(find, &QPushButton::clicked, this, [this] { reportErrors([this] { search(); }); });
        connect(ok, &QPushButton::clicked, this, [this] { reportErrors([this] { accept(); }); });
        connect(edtTexto_, &QLineEdit::returnPressed, this,
                [this] { reportErrors([this] { search(); }); });
        connect(grid_, &DbGrid::activated, this, [this] { reportErrors([this] { accept(); }); });
        // live loads each row the grid moves to, as the locate kind does; without it, only OK
        // loads.
        if (config_.live)
            connect(query_, &db::RecordSet::currentChanged, this, &SearchDialog::loadCurrent);
        if (config_.sortByTitle) connect(grid_, &DbGrid::titleClicked, this, &SearchDialog::sortBy);
    } else {
        moveFocusOnEnter(cbbCampo_);
        moveFocusOnEnter(edtTexto_);
        // textEdited fires on the user's typing only, not on setText, so text set from code does
        // not move the grid.
        connect(edtTexto_, &QLineEdit::textEdited, this, &SearchDialog::locate);
        connect(query_, &db::RecordSet::currentChanged, this, &SearchDialog::loadCurrent);
        connect(grid_, &DbGrid::titleClicked, this, &SearchDialog::sortBy);
    }
    layout->addWidget(grid_, 1);
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    // The status bar is always built; countInStatus only decides whether it shows.
    status_ = std::make_unique<StatusPanels>(bar, 1, 0);
    bar->setVisible(config_.countInStatus);
    layout->addWidget(bar);
    resize(480, 360);
}

SearchDialog::~SearchDialog() = default;

void SearchDialog::start() {
    if (config_.kind == SearchConfig::Kind::Locate)
        reportErrors([this] { openRows(config_.statement); });
}

void SearchDialog::openRows(const QStringList& statement) {
    statement_ = statement;
    // The set's statement is rebuilt line by line from the list, and statement_ keeps that list
    // for sortBy.
    query_->clear();
    for (const QString& line : statement) query_->add(line);
    query_->open();
    if (config_.countInStatus)
        status_->setText(
            0, QString::number(query_->rowCount()) + QStringLiteral(" registros encontrado."));
}

// Errors while typing are let go: the user is still typing.
void SearchDialog::locate(const QString& typed) {
    const bool byCode = cbbCampo_->currentText() == kCode;
    // Nothing happens until a column is chosen, and blank text is ignored when searching by code.
    if (cbbCampo_->currentIndex() < 0 || (byCode && typed.trimmed().isEmpty())) return;
    const QString field = byCode ? config_.keyField : config_.nameField;
    const int column = query_->fieldIndex(field);
    // A linear scan from the top with a case-insensitive prefix test; a field the set lacks gives
    // column -1 and skips the loop. Example: typing "MA" over rows "JOSE", "MARIA", "MARCOS" moves
    // to "MARIA", the first match.
    for (int row = 0; row < query_->rowCount() && column >= 0; ++row) {
        const QString value = query_->value(row, column).toString();
        if (value.startsWith(typed, Qt::CaseInsensitive)) {
            query_->moveTo(row);
            return;
        }
    }
}

void SearchDialog::loadCurrent() {
    const QString key = query_->text(config_.keyField).trimmed();
    // With no key or no load function, nothing is loaded. Errors from load are dropped here, since
    // this runs on every row move.
    if (key.isEmpty() || !config_.load) return;
    try {
        config_.load(key);
    } catch (const Error&) {
    }
}

void SearchDialog::sortBy(int column) {
    QStringList statement = statement_;
    // A previous order by line is removed so that sorts do not pile up.
    if (!statement.isEmpty() &&
        statement.last().trimmed().startsWith(QStringLiteral("order by"), Qt::CaseInsensitive))
        statement.removeLast();
    const QStringList base = statement;
    const GridColumn& c = grid_->columns().at(column);
    // When a column has a sortField, the rows are sorted on it in place of the displayed field.
    statement << QStringLiteral("order by ") + (c.sortField.isEmpty() ? c.field : c.sortField);
    try {
        openRows(statement);
        // statement_ goes back to the list without the order by, so the next title click replaces
        // the sort instead of adding to it.
        statement_ = base;
    } catch (const Error&) {
        MessageService::current().information(
            QStringLiteral("Não foi possível ordenar por este campo."));
    }
}

// Says what is missing, when the dialog has words for it.
void SearchDialog::refuse(const QString& message, QWidget* field) {
    // An empty message means a silent refusal: the button does nothing and the focus stays where
    // it is.
    if (message.isEmpty()) return;
    MessageService::current().information(message);
    field->setFocus();
}

void SearchDialog::search() {
    const QString text = edtTexto_->text().trimmed();
    const bool byCode = cbbCampo_->currentText() == kCode;
    if (cbbCampo_->currentIndex() < 0) {
        refuse(config_.missingColumnMessage, cbbCampo_);
        return;
    }
    // By code, empty text is always refused. By name, it is refused only when a missing-text
    // message is set; otherwise the condition ends in like '%' and lists every row.
    if (text.isEmpty() && (byCode || !config_.missingTextMessage.isEmpty())) {
        refuse(config_.missingTextMessage, edtTexto_);
        return;
    }
    QStringList statement = config_.statement;
    if (byCode) {
        // The code is appended to the statement unquoted, so it has to be all digits first.
        if (!db::isDigitsOnly(text)) {
            MessageService::current().information(
                QStringLiteral("O código deve conter apenas números."));
            edtTexto_->setFocus();
            return;
        }
        statement << config_.codeCondition + text;
    } else {
        // nameStatement replaces the base statement when the name search needs a different one.
        if (!config_.nameStatement.isEmpty()) statement = config_.nameStatement;
        // The text passes through db::escaped and is closed with %'. Example: with filterSearch's
        // condition, SILVA gives " where nome like 'SILVA%'" when escaping leaves it as it is.
        statement << config_.nameCondition + db::escaped(text) + QStringLiteral("%'");
    }
    openRows(statement);
}

void SearchDialog::accept() {
    // With okNeedsRow, OK with no current key does nothing at all, not even close.
    if (config_.okNeedsRow && query_->text(config_.keyField).trimmed().isEmpty()) return;
    // With okLoads false, OK closes without loading anything.
    if (config_.okLoads) loadChosen();
    closeScreen(this);
}

void SearchDialog::loadChosen() {
    const QString key = query_->text(config_.keyField).trimmed();
    // When there is no current row or no load function, the not-found message is shown if one is
    // set; accept() closes the dialog either way.
    if (!key.isEmpty() && config_.load)
        config_.load(key);
    else if (!config_.notFoundMessage.isEmpty())
        MessageService::current().information(config_.notFoundMessage);
}

}  // namespace orbadil
