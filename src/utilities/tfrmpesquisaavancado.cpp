/*
 * Advanced animal search: criteria in three groups with an optional birth-date range, a grid over
 * a RecordSet, sorting by a column title, export of the rows found, and a jump to the owner and
 * animal registry screen. kFields builds one input per criterion into inputs_. input() reads them
 * back into a SearchInput, searchStatement turns that into lines, and runSearch counts and then
 * opens them. statement_ keeps the last statement so that sortBy and openRows can reissue it with
 * another order. The database-backed lists are read again each time the window shows.
 */
#include "utilities/tfrmpesquisaavancado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/tfrmmenuprincipal.h"
#include "common/dbwidgets.h"
#include "common/exportrun.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/statuspanels.h"
#include "db/recordset.h"
#include "registry/tfrmpropanimal.h"

namespace orbadil::utilities {

namespace {

// Connection name used for the lists flagged addressBase (area and bairro); the others use the
// main connection.
const QString kAddressBase = QStringLiteral("DB_Padrao");

// One database-filled criterion list: the criterion it fills, whether it reads the address base,
// and its statement.
struct ListSource {
    Criterion criterion;
    bool addressBase;
    const char* statement;
};

// A row of two columns is offered as key + " - " + text; the district list builds its text.
constexpr ListSource kLists[] = {
    {Distrito, false,
     " select (cast(id_distrito as varchar(10)) +' - '+ substring(nome,5,20)) as nome from "
     "distrito "},
    {Area, true, " select cod_area_abrn, des_area_abrn from areaAbrang "},
    {Bairro, true, " select num_bair, nom_bair from bairro "},
    {Grupo, false, " select id_grupo_Animal, nome from grupo_Animal "},
    {Especie, false, " select id_especie, nome from especie "},
    {Raca, false, " select id_raca, nome from raca "},
    {Porte, false, " select id_porte,descricao from porte "},
    {Pelo, false, " select id_pelo,descricao from pelo "},
};

// The first item is always empty, meaning no criterion. With two or more columns only the first
// two are joined, for example id 3 and "Siames" give "3 - Siames". A one-column result, such as
// the districts, is taken as it is.
QStringList listItems(const ListSource& source) {
    db::Query query(source.addressBase ? kAddressBase : db::Connections::mainConnection());
    query.add(QString::fromUtf8(source.statement));
    query.open();
    QStringList items{QString()};
    const bool pair = query.fieldNames().size() > 1;
    for (; !query.eof(); query.next()) {
        const QString first = query.value(0).toString();
        items << (pair ? first + QStringLiteral(" - ") + query.value(1).toString() : first);
    }
    return items;
}

// sortField defaults to empty, and sortBy then orders by field itself.
GridColumn column(const char* title, const char* field, const char* sortField = "") {
    return {.title = QString::fromUtf8(title),
            .field = QLatin1String(field),
            .sortField = QLatin1String(sortField)};
}

// Only "Cód. prop." has a sort field, so ordering by it uses a.Id_Proprietario instead of the bare
// field name.
QList<GridColumn> gridColumns() {
    return {column("Especie", "nome_especie"),
            column("Raça", "nome_raca"),
            column("Animal", "nome_animal"),
            column("Cód. prop.", "Id_Proprietario", "a.Id_Proprietario"),
            column("Proprietário", "nome_Prop"),
            column("Pelo", "desc_pelo"),
            column("Sexo", "Sexo"),
            column("Dt. nasc.", "Data_Nascimento"),
            column("Esterilizado", "Esterilizado"),
            column("Porte", "desc_porte"),
            column("Microchip", "Num_Microchip"),
            column("Cor", "Cor"),
            column("Sinais", "Sinais"),
            column("Pedigree", "Num_Pedigree"),
            column("Obs animal", "Obs_animal"),
            column("End. mesmo prop.", "Ind_End_Animal_Prop"),
            column("Tel. residencial", "Telefone_Residencial"),
            column("Tel. celular", "Telefone_Celular"),
            column("Tel. recado", "Telefone_Recado"),
            column("Tipo pessoa", "Tipo_Pessoa"),
            column("CPF / CNPJ", "Num_CPF_CNPJ"),
            column("Identidade", "Num_CI"),
            column("Dt. entrada grupo", "Dt_Entrada_Grupo"),
            column("Área", "COD_AREA_ABRN"),
            column("Localidade", "nom_locl"),
            column("Distrito de origem", "nome_distrito"),
            column("Núm. lograd.", "NUM_LOGR"),
            column("Tipo lograd.", "TIP_LOGR"),
            column("Logradouro", "NOM_LOGR"),
            column("Núm. Imóvel", "NUM_IMOV_LOGR"),
            column("Complemento", "DES_CMPL_ENDR"),
            column("Bairro", "NOM_BAIR"),
            column("CEP", "NUM_CEP")};
}

// The result's row as the file's fields read it.
class ExportRow : public db::RowView {
  public:
    // columns_ maps each file field, by index, to the result column it reads, as exportColumns
    // gives them.
    explicit ExportRow(const db::RecordSet& set) : set_(set), columns_(exportColumns()) {}
    int columns() const override { return int(columns_.size()); }
    // Reads the RecordSet at the current row, so moving row moves every field at once.
    QVariant value(int column) const override { return set_.value(row, columns_[column]); }
    // Public so that rowsOf can step through the result with a single object.
    int row = 0;

  private:
    // Held by reference, so the RecordSet must outlive the row and stay open while it is read.
    const db::RecordSet& set_;
    QList<int> columns_;
};

// The source keeps a reference to the RecordSet, so qryPrincipal_ must not be reopened while the
// export runs. The waiting argument is unused, so the run stops only when the handler returns
// false, and the source then returns false.
exports::RowSource rowsOf(const db::RecordSet& set) {
    return [&set](const db::RowHandler& handler, const db::Waiting&) {
        ExportRow row(set);
        // Rows 0 to rowCount()-1, with the same ExportRow moved along.
        for (; row.row < set.rowCount(); ++row.row)
            if (!handler(row)) return false;
        return true;
    };
}

// Where each criterion is typed: the animal's two columns (0, 1), the address (2), the owner (3).
constexpr FieldSpec kFields[] = {
    {0, u"Código:", AnimalCode, "edtCodigoAnimal", FieldSpec::Edit},
    {0, u"Nome:", AnimalName, "edtNomeAnimal", FieldSpec::Edit},
    {0, u"Especie:", Especie, "cbbEspecie", FieldSpec::List},
    {0, u"Raça:", Raca, "cbbRaca", FieldSpec::List},
    {0, u"Grupo:", Grupo, "cbbGrupo", FieldSpec::List},
    {0, u"Pelo:", Pelo, "cbbPelo", FieldSpec::List},
    {0, u"Porte:", Porte, "cbbPorte", FieldSpec::List},
    {0, u"Cor:", Cor, "edtCor", FieldSpec::Edit},
    {1, u"Pedigree:", Pedigree, "edtPedigree", FieldSpec::Edit},
    {1, u"Sinais:", Sinais, "edtSinais", FieldSpec::Edit},
    {1, u"Nº microchip:", Microchip, "edtMicrochip", FieldSpec::Edit},
    {1, u"Sexo:", Sexo, "cbbSexo", FieldSpec::Choices},
    {1, u"Microchipado:", Microchipado, "cbbMicrochipado", FieldSpec::Choices},
    {1, u"Esterilizado:", Esterilizado, "cbbEsterilizado", FieldSpec::Choices},
    {2, u"Logradouro:", Logradouro, "edtLogradouro", FieldSpec::Edit},
    {2, u"Número:", Numero, "edtNumero", FieldSpec::Edit},
    {2, u"Bairro:", Bairro, "cbbBairro", FieldSpec::List},
    {2, u"Distrito:", Distrito, "cbbDistrito", FieldSpec::List},
    {2, u"Desc.:área:", Area, "cbbArea", FieldSpec::List},
    {2, u"Complemento:", Complemento, "edtComplemento", FieldSpec::Edit},
    {3, u"Código:", OwnerCode, "edtCodigoProp", FieldSpec::Edit},
    {3, u"Nome:", OwnerName, "edtNomeProp", FieldSpec::Edit},
    {3, u"CPF / CNPJ:", Document, "edtCPF_CNPJ", FieldSpec::Edit},
    {3, u"Cart. Identidade:", Identity, "edtIdentidade", FieldSpec::Edit},
    {3, u"Tipo pessoa:", TipoPessoa, "cbbTipoPessoa", FieldSpec::Choices},
};

// The fixed lists; the others are read when the window shows.
QStringList choicesFor(Criterion criterion) {
    // Only Choices criteria get fixed lists here. List criteria get nothing and are filled by
    // loadLists, and Edit criteria never call this.
    switch (criterion) {
        case Sexo:
            return {QString(), QStringLiteral("M"), QStringLiteral("F")};
        case Microchipado:
        case Esterilizado:
            return {QString(), QStringLiteral("SIM"), QStringLiteral("NAO")};
        case TipoPessoa:
            return {QString(), QStringLiteral("FÍSICA"), QStringLiteral("JURÍDICA")};
        default:
            return {};
    }
}

// Pickers start disabled because "Ignorar DT." starts ticked, and its toggle turns them on and
// off.
QDateEdit* datePicker(const char* name, QDate date) {
    auto* picker = new QDateEdit(date);
    picker->setObjectName(QLatin1String(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setEnabled(false);
    moveFocusOnEnter(picker);
    return picker;
}

// The wait cursor for as long as a search or a sort runs.
struct BusyCursor {
    // Restoring in the destructor puts the cursor back even when an Error leaves the search or the
    // sort.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // No copies, so each override is undone exactly once.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

TfrmPesquisaAvancado::TfrmPesquisaAvancado(QWidget* parent)
    : QWidget(parent), qryPrincipal_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("TfrmPesquisaAvancado"));
    setWindowTitle(QStringLiteral("046 - Pesquisa Avançada."));
    qryPrincipal_->setObjectName(QStringLiteral("qryPrincipal"));

    dbgPrincipal_ = new DbGrid(this);
    dbgPrincipal_->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal_->bind(qryPrincipal_, gridColumns());
    // A title click sorts through reportErrors, so an Error from the sort is reported there.
    connect(dbgPrincipal_, &DbGrid::titleClicked, this,
            [this](int column) { reportErrors([this, column] { sortBy(column); }); });

    bar_ = new QStatusBar(this);
    bar_->setObjectName(QStringLiteral("stbPrincipal"));
    // Panel 0 carries the search messages and panel 2 the row count.
    status_ = std::make_unique<StatusPanels>(bar_, 3, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildCriteria());
    layout->addWidget(buildButtons());
    layout->addWidget(dbgPrincipal_, 1);
    layout->addWidget(bar_);
    // Tab reaches the birth dates where they show, under the animal's last field.
    setTabOrder(inputs_[Esterilizado], dtpInicio_);
    setTabOrder(dtpInicio_, dtpFim_);
    setTabOrder(dtpFim_, chkIgnorarDt_);
    setTabOrder(chkIgnorarDt_, inputs_[Logradouro]);
    resize(1100, 760);
}

TfrmPesquisaAvancado::~TfrmPesquisaAvancado() = default;

QString TfrmPesquisaAvancado::statusText(int panel) const {
    return status_->text(panel);
}

// Edit criteria get a line edit. The others get an editable list whose typed text is never added
// as an item, and List ones are sized for 24 characters. Each input is stored under its criterion,
// which input() reads back for every criterion, so each criterion needs one kFields entry.
QWidget* TfrmPesquisaAvancado::addInput(const FieldSpec& spec) {
    QWidget* input = nullptr;
    if (spec.kind == FieldSpec::Edit) {
        input = new QLineEdit;
    } else {
        auto* list = new QComboBox;
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->addItems(choicesFor(spec.criterion));
        // For Choices this selects the empty first item; List criteria have no items until
        // loadLists fills them.
        list->setCurrentIndex(0);
        if (spec.kind == FieldSpec::List) {
            list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            list->setMinimumContentsLength(24);
        }
        input = list;
    }
    input->setObjectName(QLatin1String(spec.name));
    moveFocusOnEnter(input);
    inputs_[spec.criterion] = input;
    return input;
}

// The three groups of criteria; the animal's in two columns, with the birth dates.
QWidget* TfrmPesquisaAvancado::buildCriteria() {
    auto* animal = new QGroupBox(QStringLiteral(" Dados do animal: "));
    animal->setObjectName(QStringLiteral("grbAnimal"));
    auto* address = new QGroupBox(QStringLiteral("Endereço do animal: "));
    address->setObjectName(QStringLiteral("grbEndereco"));
    auto* owner = new QGroupBox(QStringLiteral(" Dados do proprietário: "));
    owner->setObjectName(QStringLiteral("grbProprietario"));
    auto* columns = new QHBoxLayout(animal);
    // The indices match FieldSpec::form: 0 and 1 are the two columns inside the animal group, 2 is
    // the address group and 3 the owner group.
    const std::array<QFormLayout*, 4> forms{new QFormLayout, new QFormLayout,
                                            new QFormLayout(address), new QFormLayout(owner)};
    columns->addLayout(forms[0]);
    columns->addLayout(forms[1]);
    for (const FieldSpec& spec : kFields)
        addLabelledRow(forms[spec.form], QString::fromUtf16(spec.caption), addInput(spec));
    // The birth-date group goes below the second animal column's fields.
    forms[1]->addRow(buildBirthDates());

    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // The animal group spans both rows on the left, with the address and owner groups stacked on
    // the right.
    grid->addWidget(animal, 0, 0, 2, 1);
    grid->addWidget(address, 0, 1);
    grid->addWidget(owner, 1, 1);
    return box;
}

QWidget* TfrmPesquisaAvancado::buildBirthDates() {
    dtpInicio_ = datePicker("dtpInicio", QDate(1990, 1, 1));
    dtpFim_ = datePicker("dtpFim", QDate(2030, 12, 31));
    chkIgnorarDt_ = new QCheckBox(QStringLiteral("Ignorar DT."));
    chkIgnorarDt_->setObjectName(QStringLiteral("chkIgnorarDt"));
    // Ticked before the connect, so the lambda does not run now; the pickers are already disabled
    // by datePicker.
    chkIgnorarDt_->setChecked(true);
    moveFocusOnEnter(chkIgnorarDt_);
    connect(chkIgnorarDt_, &QCheckBox::toggled, this, [this](bool ignore) {
        dtpInicio_->setEnabled(!ignore);
        dtpFim_->setEnabled(!ignore);
    });
    auto* born = new QGroupBox(QStringLiteral("Nascido entre :"));
    born->setObjectName(QStringLiteral("grbNascimento"));
    auto* dates = new QFormLayout(born);
    addLabelledRow(dates, QStringLiteral("De"), dtpInicio_);
    addLabelledRow(dates, QStringLiteral("a"), dtpFim_);
    dates->addRow(chkIgnorarDt_);
    return born;
}

QWidget* TfrmPesquisaAvancado::buildButtons() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* find = commandButton("bmpPesquisar", QStringLiteral("&Pesquisar"), box);
    QPushButton* save = commandButton("bmpExportar", QStringLiteral("&Exportar..."), box);
    QPushButton* registry =
        commandButton("bmpIrCadastro", QStringLiteral("Ir para cadastro..."), box);
    QPushButton* leave = commandButton("bmpSair", QStringLiteral("&Sair"), box);
    row->addStretch();
    for (QPushButton* b : {find, save, registry, leave}) row->addWidget(b);
    runOnClick(find, [this] { search(); });
    runOnClick(save, [this] { exportRows(); });
    runOnClick(registry, [this] { openRegistry(); });
    connect(leave, &QPushButton::clicked, this, &QWidget::close);
    return box;
}

// Lists are loaded after the base class shows the window, and an Error from loading is reported,
// not thrown.
void TfrmPesquisaAvancado::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    reportErrors([this] { loadLists(); });
}

// Read again each time the window shows; a choice or typed text stays.
void TfrmPesquisaAvancado::loadLists() {
    for (const ListSource& source : kLists) {
        // Every kLists criterion is a List entry in kFields, so its input is always a QComboBox.
        auto* list = static_cast<QComboBox*>(inputs_[source.criterion]);
        const QString kept = list->currentText();
        list->clear();
        list->addItems(listItems(source));
        // The kept text goes back as edit text, so a choice such as "3 - Siames" stays even when
        // the new items no longer hold it.
        list->setEditText(kept);
    }
}

SearchInput TfrmPesquisaAvancado::input() const {
    SearchInput in;
    for (int c = 0; c < kCriteria; ++c) {
        // Any input that is not a list is a QLineEdit, since addInput makes only these two.
        if (auto* list = qobject_cast<QComboBox*>(inputs_[c]))
            in.texts[c] = list->currentText();
        else
            in.texts[c] = static_cast<QLineEdit*>(inputs_[c])->text();
    }
    in.ignoreDates = chkIgnorarDt_->isChecked();
    in.bornFrom = dtpInicio_->date();
    in.bornTo = dtpFim_->date();
    return in;
}

void TfrmPesquisaAvancado::search() {
    const SearchStatement statement = searchStatement(input());
    // refused holds the criterion whose input is refused; its message is shown and that input gets
    // the focus.
    if (statement.refused >= 0) {
        MessageService::current().information(statement.message);
        inputs_[statement.refused]->setFocus();
        return;
    }
    status_->setText(0, QStringLiteral("A pesquisa pode levar alguns minutos, aguarde..."));
    paintBar(Qt::yellow);
    // Forces the yellow bar and its text to draw before the search blocks the window.
    bar_->repaint();
    try {
        runSearch(statement);
    } catch (const Error&) {
        paintBar(Qt::red);
        status_->setText(0, QStringLiteral("Erro na pesquisa."));
        MessageService::current().error(QStringLiteral(
            "Erro ao tentar pesquisar, entre em contato com o administrador do sistema."));
    }
    // The bar goes back to the application palette after both success and Error.
    paintBar({});
    status_->setText(0, QStringLiteral("Operação concluída."));
}

void TfrmPesquisaAvancado::runSearch(const SearchStatement& statement) {
    {
        const BusyCursor busy;
        db::Query count;
        // The count uses the same statement and the same date parameters as the rows, so the total
        // matches what is opened.
        for (const QString& line : countStatement(statement.lines)) count.add(line);
        if (statement.dated) {
            count.setParam(QStringLiteral("dataInicia"), statement.from);
            count.setParam(QStringLiteral("dataFim"), statement.to);
        }
        count.open();
        status_->setText(
            2, QStringLiteral("Total de registro: ") + count.text(QStringLiteral("valor")));
        bar_->repaint();  // the count shows while the rows are read
        // Stored before openRows, because openRows reads the dates from statement_, and sortBy
        // reuses it later.
        statement_ = statement;
        openRows(statement.lines + QStringList{orderLine()});
        // A fresh search is in the default order, so no title is marked as sorted.
        dbgPrincipal_->markColumn(-1);
    }
    // Runs after the cursor is restored, so the warning shows with the normal cursor.
    if (qryPrincipal_->isEmpty())
        MessageService::current().warning(QStringLiteral("Registro não encontrado!"));
}

void TfrmPesquisaAvancado::openRows(const QStringList& lines) {
    // Clears the previous text before adding the new lines. The date parameters are set only for a
    // dated statement, because only that one uses them.
    qryPrincipal_->clear();
    for (const QString& line : lines) qryPrincipal_->add(line);
    if (statement_.dated) {
        qryPrincipal_->setParam(QStringLiteral("dataInicia"), statement_.from);
        qryPrincipal_->setParam(QStringLiteral("dataFim"), statement_.to);
    }
    qryPrincipal_->open();
}

// The remembered statement in the order of the clicked title; before any search nothing.
void TfrmPesquisaAvancado::sortBy(int column) {
    // Empty lines mean no search has run yet, so a click does nothing.
    if (statement_.lines.isEmpty()) return;
    const GridColumn& c = dbgPrincipal_->columns().at(column);
    // For example "Cód. prop." orders by a.Id_Proprietario; "Animal" orders by nome_animal.
    const QString field = c.sortField.isEmpty() ? c.field : c.sortField;
    const BusyCursor busy;
    try {
        openRows(statement_.lines + QStringList{QStringLiteral(" order by ") + field});
        dbgPrincipal_->markColumn(column);
    } catch (const Error&) {
        // On Error the rows open again without an order and the mark is cleared; an Error here too
        // leaves sortBy.
        openRows(statement_.lines);
        dbgPrincipal_->markColumn(-1);
        MessageService::current().error(QStringLiteral("Erro ao ordenar registros!"));
    }
}

void TfrmPesquisaAvancado::paintBar(const QColor& colour) {
    // An invalid colour turns the fill off and restores the application's palette.
    bar_->setAutoFillBackground(colour.isValid());
    QPalette palette = QApplication::palette(bar_);
    if (colour.isValid()) palette.setColor(QPalette::Window, colour);
    bar_->setPalette(palette);
}

void TfrmPesquisaAvancado::exportRows() {
    // An empty owner in the current row counts as no row, and the user must confirm before going
    // on.
    if (qryPrincipal_->text(QStringLiteral("Id_Proprietario")).trimmed().isEmpty() &&
        !MessageService::current().confirm(
            QStringLiteral("Não há registro para ser exportado.\rDeseja continuar a operação? ")))
        return;
    const QString chosen =
        MessageService::current().saveFileName(QStringLiteral("Texto (*.txt);;DBF (*.dbf)"));
    // A cancelled file choice gives an empty name and nothing is written.
    if (!chosen.isEmpty()) writeExport(chosen);
}

void TfrmPesquisaAvancado::writeExport(const QString& chosen) {
    exports::ExportJob job;
    job.chosenPath = chosen;
    job.fields = exportFields();
    job.rows = rowsOf(*qryPrincipal_);
    job.rowCount = qryPrincipal_->rowCount();
    job.dictionary = exportDictionary();
    // Paths are worked out from the chosen name before the run, for use in the messages.
    const exports::ExportPaths paths = exports::exportPaths(chosen);
    switch (exportWithProgress(this, job)) {
        case ExportResult::Written:
            MessageService::current().information(
                QStringLiteral("Exportação concluída.\rUm arquivo com o modelo de dados desta "
                               "exportação será criado em: ") +
                paths.dictionary);
            break;
        case ExportResult::Failed: {
            // The message names the base path as folder, "/" and file name, for example a base of
            // /tmp/dados gives "/tmp/dados.".
            const QFileInfo base(paths.base);
            MessageService::current().error(QStringLiteral("Erro ao exportar dados para ") +
                                            base.absolutePath() + u'/' + base.fileName() + u'.' +
                                            u'\r' +
                                            QStringLiteral("Entre em contato com o administrador "
                                                           "do sistema."));
            break;
        }
        // A cancelled or refused run shows no message.
        case ExportResult::Cancelled:
        case ExportResult::Refused:
            break;
    }
}

// Screen 006 opens as its menu command opens it, with its rights, on the row's owner and
// animal.
void TfrmPesquisaAvancado::openRegistry() {
    // Without the main menu window there is nothing to open the screen with.
    if (!app::frmMenuPrincipal) return;
    auto* screen = qobject_cast<registry::TfrmPropAnimal*>(
        app::frmMenuPrincipal->openCommand(QStringLiteral("mnuPropAnimal")));
    const QString owner = qryPrincipal_->text(QStringLiteral("Id_Proprietario")).trimmed();
    // The screen is already open by this point, so with no owner in the row it shows without any
    // record located.
    if (!screen || owner.isEmpty()) return;
    screen->setAnimalToLocate(qryPrincipal_->value(QStringLiteral("Id_Animal")).toInt());
    // The owner's trimmed id text goes straight into the statement, and the animal set above is
    // the one located inside that owner's records.
    screen->openOwner({QStringLiteral(" select * from proprietario "),
                       QStringLiteral(" where id_proprietario = ") + owner});
}

}  // namespace orbadil::utilities
