/*
 * Runs the animal search dialog. The criterion and text go through statement(), and search() loads
 * the result into a record set shown in the grid, with the count in the status bar. The statement
 * of the last successful search is kept in statement_, so sortBy() can reopen it with an order
 * clause. Until a search succeeds, and after one fails, the grid shows the same select with a
 * condition that is never true, so it stays bound to its columns but has no rows. choose() reads
 * the owner and animal of the current row, hands them to the callback given at construction and
 * closes the dialog.
 */
#include "registry/tfrmendereco_animalpesquisa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/error.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/statuspanels.h"
#include "db/quoting.h"
#include "db/recordset.h"

namespace orbadil::registry {

namespace {

using Criterion = TfrmEndereco_AnimalPesquisa::Criterion;

// Shown both when a code criterion gets text that is not digits only and when the database raises
// an Error during the search.
const QString kSearchError =
    QStringLiteral("Erro ao realizar a pesquisa, reveja os texto se esta digitado corretamente.");

// Shared select for every search and for the empty result; each caller appends its own where
// clause, so these lines end without one.
QStringList baseStatement() {
    return {
        QStringLiteral(" select a.Id_Animal, c.nome as nome_raca, a.Nome as nome_animal, "
                       "a.Sexo, a.Esterilizado, "),
        QStringLiteral(" a.Num_Microchip, a.Cor, a.Sinais, a.Num_Pedigree, b.Id_Proprietario, "),
        QStringLiteral(" b.Nome as nome_Proprietario, b.Telefone_Residencial, "
                       "b.Telefone_Celular, "),
        QStringLiteral(" b.Telefone_Recado, b.Num_CPF_CNPJ, b.Num_CI from animal a "),
        QStringLiteral(" left join proprietário b on (a.id_proprietário = b.id_proprietario) "),
        QStringLiteral(" left join raca c on (a.id_raca = c.id_raca) ")};
}

// Matches the text anywhere in the column, and the text is escaped before it goes between the
// quotes; for column b.Nome and text "ana" this gives " and b.Nome like '%ana%'".
QString contains(const QString& column, const QString& text) {
    return QStringLiteral(" and ") + column + QStringLiteral(" like '%") + db::escaped(text) +
           QStringLiteral("%'");
}

// Field names must match the aliases in baseStatement(), because sortBy() orders by the field of
// the clicked column.
QList<GridColumn> columns() {
    const auto c = [](const char* title, const char* field) {
        return GridColumn{.title = QString::fromUtf8(title), .field = QLatin1String(field)};
    };
    return {c("Cód. Animal", "Id_Animal"),
            c("Animal", "nome_animal"),
            c("Cód. Prop.", "Id_Proprietario"),
            c("Proprietário", "nome_Proprietario"),
            c("Microchip", "Num_Microchip"),
            c("Raça", "nome_raca"),
            c("Sexo", "Sexo"),
            c("Esterilizado", "Esterilizado"),
            c("Cor", "Cor"),
            c("Sinais", "Sinais"),
            c("Pedigree", "Num_Pedigree"),
            c("CPF / CNPJ", "Num_CPF_CNPJ"),
            c("RG", "Num_CI"),
            c("Tel. Residencial", "Telefone_Residencial"),
            c("Tel. Celular", "Telefone_Celular"),
            c("Tel. Recado", "Telefone_Recado")};
}

}  // namespace

// Example: AnimalName with "  rex " trims to "rex" and adds " and a.Nome like '%rex%'" after "
// where 1=1 ", which lets every criterion start with "and".
QStringList TfrmEndereco_AnimalPesquisa::statement(Criterion criterion, const QString& typed) {
    const QString text = typed.trimmed();
    QStringList lines = baseStatement();
    lines << QStringLiteral(" where 1=1 ");
    switch (criterion) {
        case Criterion::AnimalName:
            lines << contains(QStringLiteral("a.Nome"), text);
            break;
        case Criterion::OwnerName:
            lines << contains(QStringLiteral("b.Nome"), text);
            break;
        case Criterion::AnimalCode:
        case Criterion::OwnerCode:
            // Codes go into the SQL unquoted, so only text that is digits only is accepted; "12a"
            // returns an empty list, which search() treats as an error.
            if (!db::isDigitsOnly(text)) return {};
            lines << (criterion == Criterion::AnimalCode
                          ? QStringLiteral(" and a.id_animal = ")
                          : QStringLiteral(" and a.id_proprietario = ")) +
                         text;
            break;
        case Criterion::Microchip:
            // Spaces are dropped on both sides, so typed " 123 456 " finds a stored "123 456" or
            // "123456" through like '%123456%'.
            lines << contains(QStringLiteral("REPLACE(a.num_microchip, ' ','')"),
                              QString(text).remove(u' '));
            break;
    }
    return lines;
}

TfrmEndereco_AnimalPesquisa::TfrmEndereco_AnimalPesquisa(Choose chosen, QWidget* parent)
    : QDialog(parent),
      choose_(std::move(chosen)),
      rows_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("frmEndereco_AnimalPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* criteria = new QFormLayout;
    cbbCampo_ = new QComboBox(this);
    cbbCampo_->setObjectName(QStringLiteral("cbbCampo"));
    // Item order must match the Criterion enum, because search() casts the current index straight
    // to it.
    cbbCampo_->addItems({QStringLiteral("Nome animal"), QStringLiteral("Código animal"),
                         QStringLiteral("Nome proprietário"), QStringLiteral("Código proprietário"),
                         QStringLiteral("Microchip")});
    addLabelledRow(criteria, QStringLiteral("&Selecione:"), cbbCampo_);
    edtTexto_ = new QLineEdit(this);
    edtTexto_->setObjectName(QStringLiteral("edtTexto"));
    addLabelledRow(criteria, QStringLiteral("&Texto:"), edtTexto_);
    layout->addLayout(criteria);
    auto* buttons = new QHBoxLayout;
    auto* find = new QPushButton(QStringLiteral("&Pesquisar"), this);
    find->setObjectName(QStringLiteral("btnPesquisar"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    buttons->addWidget(find);
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    dbgPrincipal_ = new DbGrid(this);
    dbgPrincipal_->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal_->setAccessibleName(QStringLiteral("Animais encontrados"));
    layout->addWidget(dbgPrincipal_, 1);
    auto* bar = new QStatusBar(this);
    layout->addWidget(bar);
    status_ = std::make_unique<StatusPanels>(bar, 1, 0);

    runOnClick(find, [this] { search(); });
    runOnClick(ok, [this] { choose(); });
    // Enter in the text field runs a search, and activating a grid row chooses it; both are
    // wrapped in reportErrors.
    connect(edtTexto_, &QLineEdit::returnPressed, this,
            [this] { reportErrors([this] { search(); }); });
    connect(dbgPrincipal_, &DbGrid::activated, this,
            [this] { reportErrors([this] { choose(); }); });
    connect(dbgPrincipal_, &DbGrid::titleClicked, this,
            [this](int column) { reportErrors([&] { sortBy(column); }); });
    // A condition that is never true opens a result with the right columns and no rows, so the
    // grid can be bound before any search.
    QStringList empty = baseStatement();
    empty << QStringLiteral(" where 1=2 ");
    openRows(empty);
    dbgPrincipal_->bind(rows_, columns());
    resize(760, 420);
    cbbCampo_->setFocus();
}

TfrmEndereco_AnimalPesquisa::~TfrmEndereco_AnimalPesquisa() = default;

void TfrmEndereco_AnimalPesquisa::setCriterion(Criterion criterion) {
    cbbCampo_->setCurrentIndex(int(criterion));
}

void TfrmEndereco_AnimalPesquisa::setText(const QString& text) {
    edtTexto_->setText(text);
}

QString TfrmEndereco_AnimalPesquisa::statusText() const {
    return status_->text(0);
}

void TfrmEndereco_AnimalPesquisa::openRows(const QStringList& statement) {
    // Clearing first keeps lines of the previous statement out of the new one.
    rows_->clear();
    for (const QString& line : statement) rows_->add(line);
    rows_->open();
}

// A code with letters runs nothing; the text stays as typed so it can be mended.
void TfrmEndereco_AnimalPesquisa::search() {
    const QStringList found = statement(Criterion(cbbCampo_->currentIndex()), edtTexto_->text());
    try {
        // An empty statement is thrown so it takes the same path as a database failure: the grid
        // is emptied, the message is shown and focus goes back to the text, while statement_ keeps
        // the last successful search.
        if (found.isEmpty()) throw Error(kSearchError);
        // Stored only once the statement is built, because sortBy() reuses it.
        statement_ = found;
        openRows(statement_);
        // A new result has no sort order, so no column is marked.
        dbgPrincipal_->markColumn(-1);
        status_->setText(
            0, QStringLiteral("Registro(os) encontrados: ") + QString::number(rows_->rowCount()));
    } catch (const Error&) {
        QStringList empty = baseStatement();
        empty << QStringLiteral(" where 1=2 ");
        openRows(empty);
        MessageService::current().error(kSearchError);
        edtTexto_->setFocus();
    }
}

void TfrmEndereco_AnimalPesquisa::sortBy(int column) {
    // Refuses both before the first successful search and after a failed one, because the empty
    // result has no rows even when statement_ still holds an older statement.
    if (rows_->isEmpty() || statement_.isEmpty()) {
        MessageService::current().information(QStringLiteral("Não há registro a ser ordenado!"));
        return;
    }
    QStringList sorted = statement_;
    // Appends the field of the clicked column; for example, column 3 gives " order by
    // nome_Proprietario".
    sorted << QStringLiteral(" order by ") + dbgPrincipal_->columns().value(column).field;
    openRows(sorted);
    dbgPrincipal_->markColumn(column);
    status_->setText(
        0, QStringLiteral("Registro(os) encontrados: ") + QString::number(rows_->rowCount()));
}

void TfrmEndereco_AnimalPesquisa::choose() {
    // With no rows the dialog stays open and the callback is not called.
    if (rows_->isEmpty()) return;
    const int owner = rows_->value(QStringLiteral("Id_Proprietario")).toInt();
    const int animal = rows_->value(QStringLiteral("Id_Animal")).toInt();
    // The callback is optional; when it is empty, the dialog still closes.
    if (choose_) choose_(owner, animal);
    accept();
}

}  // namespace orbadil::registry
