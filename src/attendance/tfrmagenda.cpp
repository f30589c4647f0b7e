/*
 * Builds the agenda screen with two tabs. The first is a day list of attendances filtered by unit,
 * status and a day, month or year period. The second is a weekly grid counting attendances per
 * time band and weekday for the epidemiological week that holds the selected date. The two
 * calendars and both pairs of unit and status lists mirror each other, and filter() reads the
 * principal ones, so either tab drives both the list and the counts. A refresh checks that the
 * week is registered, loads the list, then writes the week's header, counts and totals; other
 * commands open the record, a search, a summary or a main-window report.
 */
#include "attendance/tfrmagenda.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "attendance/maincommands.h"
#include "attendance/tfrmagendalocalizarprop.h"
#include "attendance/tfrminformacaoagenda.h"
#include "common/dbwidgets.h"
#include "common/formats.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/sortedrows.h"
#include "common/statuspanels.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "db/recordset.h"

namespace orbadil::attendance {

namespace {

// Seven day columns follow the band label column, so the grid has kDays + 1 columns.
constexpr int kDays = 7;

void inform(const QString& text) {
    MessageService::current().information(text);
}

QString dateText(QDate date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Pairs each grid column title with the record-set field it shows.
QList<GridColumn> dayListColumns() {
    const auto column = [](const char* title, const char* field) {
        return GridColumn{.title = QString::fromUtf8(title), .field = QLatin1String(field)};
    };
    return {column("Status do atendimento", "nome_atendimento_status"),
            column("Cód. agendamento", "Id_Atendimento"),
            column("Proprietário", "nome_proprietario"),
            column("Animal", "nome_animal"),
            column("Data e hora", "Data_Hora_Atendimento"),
            column("Sexo", "sexo"),
            column("Espécie", "especie"),
            column("Porte", "porte"),
            column("Unidade que agendou.", "nome_unidade_trabalho"),
            column("Unida agendada.", "nome_unidade_agendada")};
}

// Names are upper-cased by the query, so both unit lists show them in capitals.
db::Query unitList() {
    db::Query list;
    list.add(
        QStringLiteral("select id_unidade_trabalho,upper(nome) as nome from unidade_trabalho"));
    return list;
}

// Statuses marked INATIVO are left out. descricao is loaded as each entry's extra text, which
// becomes the screen's tooltip.
db::Query statusList() {
    db::Query list;
    list.add(
        QStringLiteral("select  id_atendimento_status, nome, descricao, ind_status\nfrom "
                       "Atendimento_status\nwhere ind_status <> 'INATIVO'"));
    return list;
}

// Both calendars share this upper date; only the principal one also gets a lower bound, set in
// buildPrincipal.
QCalendarWidget* calendar(const char* name, QWidget* parent) {
    auto* c = new QCalendarWidget(parent);
    c->setObjectName(QLatin1String(name));
    c->setAccessibleName(QStringLiteral("Data"));
    c->setMaximumDate(QDate(2100, 1, 1));
    c->setGridVisible(true);
    return c;
}

DbLookupCombo* lookup(const char* name, QWidget* parent) {
    auto* list = new DbLookupCombo(parent);
    list->setObjectName(QLatin1String(name));
    moveFocusOnEnter(list);
    return list;
}

QRadioButton* radio(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The columns fit their contents once the week is written, not once for every cell.
class ResizeOnce {
  public:
    // While the guard is alive, Interactive mode keeps the header from measuring contents as each
    // cell is set. The destructor restores ResizeToContents, so the columns fit once on every exit
    // from loadWeek, the early return included.
    explicit ResizeOnce(QHeaderView* header) : header_(header) {
        header_->setSectionResizeMode(QHeaderView::Interactive);
    }
    ~ResizeOnce() { header_->setSectionResizeMode(QHeaderView::ResizeToContents); }
    ResizeOnce(const ResizeOnce&) = delete;
    ResizeOnce& operator=(const ResizeOnce&) = delete;

  private:
    QHeaderView* header_;
};

}  // namespace

// buildPrincipal must run before buildWeekly, because keepInStep reads the principal lists. The
// principal calendar's link to the weekly calendar is only dereferenced when its signal fires,
// after both exist.
TfrmAgenda::TfrmAgenda(QWidget* parent)
    : QWidget(parent),
      tabs_(new QTabWidget(this)),
      qryAtendimento_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("TfrmAgenda"));
    setWindowTitle(QStringLiteral("023 - Agenda"));
    tabs_->setObjectName(QStringLiteral("pgcPrincipal"));
    tabs_->addTab(buildPrincipal(), QStringLiteral("Principal"));
    tabs_->addTab(buildWeekly(), QStringLiteral("Agenda semanal"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    auto* bar = new QStatusBar(this);
    status_ = std::make_unique<StatusPanels>(bar, 1, 0);
    layout->addWidget(bar);
    buildPopup();

    dblUnidadeTrabalho_->loadList(unitList(), QStringLiteral("id_unidade_trabalho"),
                                  QStringLiteral("nome"));
    dblUnidadeSemanal_->loadList(unitList(), QStringLiteral("id_unidade_trabalho"),
                                 QStringLiteral("nome"));
    dblStatus_->loadList(statusList(), QStringLiteral("id_atendimento_status"),
                         QStringLiteral("nome"), QStringLiteral("descricao"));
    dblStatusSemanal_->loadList(statusList(), QStringLiteral("id_atendimento_status"),
                                QStringLiteral("nome"), QStringLiteral("descricao"));
    // Both calendars start on the server's date. No list is loaded until the user refreshes.
    setDate(db::serverNow().date());
    // Writes the header from default dates until a week has been loaded.
    writeLabels({});
    resize(1080, 660);
}

TfrmAgenda::~TfrmAgenda() = default;

QWidget* TfrmAgenda::buildPrincipal() {
    auto* page = new QWidget;
    mcdPrincipal_ = calendar("mcdPrincipal", page);
    mcdPrincipal_->setMinimumDate(QDate(2000, 1, 1));
    dblUnidadeTrabalho_ = lookup("dblUnidadeTrabalho", page);
    dblStatus_ = lookup("dblStatus", page);
    rdgFiltro_ = new QGroupBox(QStringLiteral("Filtro"), page);
    rdgFiltro_->setObjectName(QStringLiteral("rdgFiltro"));
    rdbDia_ = radio("rdbDia", QStringLiteral("Dia"), rdgFiltro_);
    rdbMes_ = radio("rdbMes", QStringLiteral("Mês"), rdgFiltro_);
    rdbAno_ = radio("rdbAno", QStringLiteral("Ano"), rdgFiltro_);
    // Day is the default period; filter() also falls back to Day whenever neither Month nor Year
    // is checked.
    rdbDia_->setChecked(true);
    auto* periods = new QHBoxLayout(rdgFiltro_);
    for (QRadioButton* b : {rdbDia_, rdbMes_, rdbAno_}) periods->addWidget(b);

    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Unidade:"), dblUnidadeTrabalho_);
    addLabelledRow(form, QStringLiteral("S&tatus:"), dblStatus_);
    form->addRow(rdgFiltro_);

    QPushButton* atualizar = commandButton("BitBtn3", QStringLiteral("Atualizar"), page);
    QPushButton* limpar = commandButton("BitBtn4", QStringLiteral("Limpar"), page);
    QPushButton* agendar =
        commandButton("BitBtn1", QStringLiteral("&Agendar novo atendimento..."), page);
    QPushButton* localizar = commandButton("bmpLocalizar", QStringLiteral("&Localizar..."), page);
    auto* commands = new QVBoxLayout;
    for (QPushButton* b : {atualizar, limpar, agendar, localizar}) commands->addWidget(b);
    commands->addStretch();

    auto* report = new QGroupBox(QStringLiteral(" Relatório "), page);
    report->setObjectName(QStringLiteral("grpRelatorio"));
    reports_ = {radio("rdbDiario", QStringLiteral("Diário"), report),
                radio("rdbMensal", QStringLiteral("Mensal"), report),
                radio("rdbAnual", QStringLiteral("Anual"), report),
                radio("rdbProfissional", QStringLiteral("Por profissional"), report)};
    // runReport matches reports_ to its command names by position, so this order and that table
    // must agree.
    reports_.first()->setChecked(true);
    auto* reportLayout = new QVBoxLayout(report);
    for (QRadioButton* b : reports_) reportLayout->addWidget(b);
    auto* reportButtons = new QHBoxLayout;
    QPushButton* gerar =
        commandButton("bmpGerarRelatorio", QStringLiteral("&Gerar relatório..."), report);
    QPushButton* info = commandButton("bmpInformacoes", QStringLiteral("Informações..."), report);
    reportButtons->addWidget(gerar);
    reportButtons->addWidget(info);
    reportLayout->addLayout(reportButtons);

    dbgPrincipal_ = new DbGrid(page);
    dbgPrincipal_->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal_->setAccessibleName(QStringLiteral("Atendimentos"));
    dbgPrincipal_->bind(qryAtendimento_, dayListColumns());
    // The day list is always opened through sorted_, which runs statements on qryAtendimento_ for
    // this grid.
    sorted_ = std::make_unique<SortedRows>(qryAtendimento_, dbgPrincipal_);

    auto* top = new QHBoxLayout;
    top->addWidget(mcdPrincipal_);
    top->addLayout(form, 1);
    top->addLayout(commands);
    top->addWidget(report);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(dbgPrincipal_, 1);

    // Wraps each handler so an exception reaches reportErrors instead of escaping the slot.
    const auto run = [this](auto handler) { return [this, handler] { reportErrors(handler); }; };
    connect(atualizar, &QPushButton::clicked, this, run([this] { refresh(); }));
    connect(limpar, &QPushButton::clicked, this, run([this] { clearFilters(); }));
    connect(agendar, &QPushButton::clicked, this, run([this] { openRecord(); }));
    connect(localizar, &QPushButton::clicked, this, run([this] { openSearch(); }));
    connect(gerar, &QPushButton::clicked, this, run([this] { runReport(); }));
    connect(info, &QPushButton::clicked, this, run([this] { showSummary(); }));
    connect(dbgPrincipal_, &DbGrid::activated, this, run([this] { openRecord(); }));
    // Choosing a date only mirrors it to the weekly calendar; the lists reload on a click or an
    // activation.
    connect(mcdPrincipal_, &QCalendarWidget::selectionChanged, this,
            [this] { mclAgendaSemanal_->setSelectedDate(mcdPrincipal_->selectedDate()); });
    connect(mcdPrincipal_, &QCalendarWidget::clicked, this, run([this] { refresh(); }));
    connect(mcdPrincipal_, &QCalendarWidget::activated, this, run([this] { refresh(); }));
    // The chosen status's descricao becomes the tooltip of the whole screen.
    connect(dblStatus_, &QComboBox::currentIndexChanged, this,
            [this] { setToolTip(dblStatus_->extra()); });
    return page;
}

QWidget* TfrmAgenda::buildWeekly() {
    auto* page = new QWidget;
    mclAgendaSemanal_ = calendar("mclAgendaSemanal", page);
    // Sunday is the first column of the calendar, the same day that countWeek's diaSemana numbers
    // as 1.
    mclAgendaSemanal_->setFirstDayOfWeek(Qt::Sunday);
    mclAgendaSemanal_->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    dblUnidadeSemanal_ = lookup("dblUnidadeSemanal", page);
    dblStatusSemanal_ = lookup("dblStatusSemanal", page);
    // Runs after buildPrincipal, so the principal lists already exist.
    keepInStep(dblUnidadeTrabalho_, dblUnidadeSemanal_);
    keepInStep(dblStatus_, dblStatusSemanal_);

    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Unidade:"), dblUnidadeSemanal_);
    addLabelledRow(form, QStringLiteral("&Status:"), dblStatusSemanal_);
    QPushButton* atualizar = commandButton("bmpAtualizar", QStringLiteral("&Atualizar"), page);
    QPushButton* limpar = commandButton("bmpLimpar_AgendaSemanal", QStringLiteral("&Limpar"), page);
    auto* commands = new QVBoxLayout;
    commands->addWidget(atualizar);
    commands->addWidget(limpar);
    commands->addStretch();

    // One row per time band, plus a leading label column.
    stgAgenda_ = new QTableWidget(int(bandLabels().size()), kDays + 1, page);
    stgAgenda_->setObjectName(QStringLiteral("stgAgenda"));
    stgAgenda_->setAccessibleName(QStringLiteral("Agenda semanal"));
    stgAgenda_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgAgenda_->verticalHeader()->hide();
    stgAgenda_->verticalHeader()->setDefaultSectionSize(stgAgenda_->fontMetrics().height() + 6);
    stgAgenda_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < stgAgenda_->rowCount(); ++row)
        stgAgenda_->setItem(row, 0, new QTableWidgetItem(bandLabels()[row]));

    auto* top = new QHBoxLayout;
    top->addWidget(mclAgendaSemanal_);
    top->addLayout(form, 1);
    top->addLayout(commands);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(stgAgenda_, 1);

    const auto run = [this](auto handler) { return [this, handler] { reportErrors(handler); }; };
    connect(atualizar, &QPushButton::clicked, this, run([this] { refreshWeek(); }));
    // This Limpar resets all four lists and reloads with no unit or status. The principal Limpar
    // only clears two lists and closes the day list without reloading.
    connect(limpar, &QPushButton::clicked, this, run([this] {
                for (DbLookupCombo* list :
                     {dblUnidadeTrabalho_, dblStatus_, dblUnidadeSemanal_, dblStatusSemanal_})
                    list->setCurrentIndex(-1);
                refresh();
            }));
    connect(mclAgendaSemanal_, &QCalendarWidget::selectionChanged, this,
            [this] { mcdPrincipal_->setSelectedDate(mclAgendaSemanal_->selectedDate()); });
    connect(mclAgendaSemanal_, &QCalendarWidget::clicked, this, run([this] { refresh(); }));
    connect(mclAgendaSemanal_, &QCalendarWidget::activated, this, run([this] { refresh(); }));
    connect(stgAgenda_, &QTableWidget::cellDoubleClicked, this, run([this] { openRecord(); }));
    connect(stgAgenda_, &QTableWidget::cellActivated, this, run([this] { openRecord(); }));
    return page;
}

// The record, then the main window's shortcuts to the screens around the agenda.
void TfrmAgenda::buildPopup() {
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("popAgenda"));
    QAction* novo = popup_->addAction(QStringLiteral("&Novo atendimento..."));
    novo->setObjectName(QStringLiteral("mniNovoAtendimento"));
    connect(novo, &QAction::triggered, this, [this] { reportErrors([this] { openRecord(); }); });
    for (const char* name : {"mnuUnidade", "mnuStatusAtendimento", "mnuProfissional",
                             "mnuPropAnimal", "mnuProcedimento", "mnuAtendimentoParticular",
                             "mnuCarteirinha", "mnuConsultaLeishmaniose", "mnuRegistroOcorrencia"})
        if (QAction* command = mainCommand(QLatin1String(name))) popup_->addAction(command);
    popup_->addSeparator();
    popup_->addAction(QStringLiteral("Ajuda"))->setObjectName(QStringLiteral("mniAjuda"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(mapToGlobal(at)); });
}

// Either list of a pair shows what the other shows.
void TfrmAgenda::keepInStep(DbLookupCombo* list, DbLookupCombo* twin) {
    // The index is copied only when it differs, so a change settles after one round trip between
    // the pair.
    const auto follow = [](QComboBox* from, QComboBox* to) {
        if (to->currentIndex() != from->currentIndex()) to->setCurrentIndex(from->currentIndex());
    };
    connect(list, &QComboBox::currentIndexChanged, twin, [=] { follow(list, twin); });
    connect(twin, &QComboBox::currentIndexChanged, list, [=] { follow(twin, list); });
}

QString TfrmAgenda::statusText() const {
    return status_->text(0);
}

void TfrmAgenda::setDate(QDate date) {
    mcdPrincipal_->setSelectedDate(date);
    mclAgendaSemanal_->setSelectedDate(date);
}

// Year wins over Month, and Day is used when neither is checked. Unit, status and date come from
// the principal tab, which the weekly controls mirror.
AgendaFilter TfrmAgenda::filter() const {
    const Period period = rdbAno_->isChecked()   ? Period::Year
                          : rdbMes_->isChecked() ? Period::Month
                                                 : Period::Day;
    return {dblUnidadeTrabalho_->key(), dblStatus_->key(), period, mcdPrincipal_->selectedDate()};
}

// The list is loaded and counted once, so a missing week is reported once.
void TfrmAgenda::refresh() {
    // loadWeek runs even when the week check fails and the list was not reloaded.
    const bool loaded = loadDayList();
    loadWeek();
    if (loaded && qryAtendimento_->isEmpty()) inform(QStringLiteral("Nenhum registro encontrado."));
}

// Loads the same way as refresh, but never reports an empty list.
void TfrmAgenda::refreshWeek() {
    loadDayList();
    loadWeek();
}

// Closing the set empties the grid. The week counts and the status text keep their last values.
void TfrmAgenda::clearFilters() {
    dblUnidadeTrabalho_->setCurrentIndex(-1);
    dblStatus_->setCurrentIndex(-1);
    qryAtendimento_->close();
}

// Counts the epidemiological weeks holding the weekly calendar's date. The date is sent as
// dd/MM/yyyy text and converted with style 103. Exactly one match passes; zero or more than one
// shows a message and stops the list load. A failed query shows its own message and returns true,
// so loading goes on.
bool TfrmAgenda::weekRegistered() {
    db::Query week;
    week.add(QStringLiteral("select count(nrideano) as valor from Semana_Epidemiologica "));
    week.add(QStringLiteral("where CONVERT(date,") +
             db::quoted(dateText(mclAgendaSemanal_->selectedDate())) +
             QStringLiteral(",103) between dtinisep and dtfimsep"));
    try {
        week.open();
    } catch (const Error&) {
        inform(
            QStringLiteral(" Erro ao pesquisar semana epidemiológica, entre em contato com o "
                           "administrador do sistema!"));
        return true;
    }
    if (week.integer(QStringLiteral("valor")) == 1) return true;
    inform(
        QStringLiteral("Semana epidemiológica não cadastrada, entre em contato com o "
                       "administrador do sistema!"));
    return false;
}

// The statement comes from filter(), which holds the principal unit, status, period and date.
bool TfrmAgenda::loadDayList() {
    if (!weekRegistered()) return false;
    sorted_->open(dayListStatement(filter()));
    return true;
}

// Header and counts are always those of the one epidemiological week that holds the
// calendars' date, even when it belongs to the next or the previous year.
void TfrmAgenda::loadWeek() {
    // Kept for the whole method, so the columns are sized once whichever way it returns.
    const ResizeOnce resize(stgAgenda_->horizontalHeader());
    db::Query week;
    week.add(QStringLiteral(
        "select nrideano, nridesep, dtinisep, dtfimsep, dsidesep from semana_epidemiologica "));
    week.add(QStringLiteral(" where :pDataSemana between dtinisep  and dtfimsep "));
    week.setParam(QStringLiteral("pDataSemana"),
                  QDateTime(mclAgendaSemanal_->selectedDate(), QTime(0, 0)));
    // A query error is treated like a date with no week: the set is closed so the check below
    // clears the grid and explains in the status bar.
    try {
        week.open();
    } catch (const Error&) {
        week.close();
    }
    if (!week.isOpen() || week.eof()) {
        writeLabels({});
        clearCounts();
        status_->setText(0, QStringLiteral("Erro ao tentar preencher a agenda. Talvez a tabela de "
                                           "semana epidemiológica não contempla esta data!"));
        return;
    }
    // The header starts at the week's stored first day, not at the selected date.
    const QDate first = week.dateTime(QStringLiteral("dtinisep")).date();
    writeLabels(weekHeaderDates(first));
    countWeek(first, week.dateTime(QStringLiteral("dtfimsep")).date());
}

void TfrmAgenda::countWeek(QDate first, QDate last) {
    clearCounts();
    const AgendaFilter f = filter();
    db::Query rows;
    for (const QString& line : weekCountStatement(f)) rows.add(line);
    rows.setParam(QStringLiteral("pInicio"), QDateTime(first, QTime(0, 0)));
    // pFim is midnight after the last day, so a week ending on a Saturday is bounded by the
    // following Sunday at 00:00.
    rows.setParam(QStringLiteral("pFim"), QDateTime(last.addDays(1), QTime(0, 0)));
    rows.open();
    // Indexed [day][band], seven days by as many bands as the grid has rows.
    QList<QList<int>> counts(kDays, QList<int>(stgAgenda_->rowCount(), 0));
    for (; !rows.eof(); rows.next()) {
        const int weekday = rows.integer(QStringLiteral("diaSemana"));  // Sunday 1
        const int band =
            bandOf(QTime::fromString(rows.text(QStringLiteral("hora")), QStringLiteral("HH:mm")));
        // diaSemana counts Sunday as 1, so Monday (2) lands in day 0 and Saturday (7) in day 5.
        // Sunday rows and times outside every band (bandOf below 0) are not placed in any cell.
        if (weekday >= 2 && weekday <= 7 && band >= 0) ++counts[weekday - 2][band];
    }
    // Only nonzero counts get an item; clearCounts has already removed the old ones.
    for (int day = 0; day < kDays; ++day)
        for (int band = 0; band < stgAgenda_->rowCount(); ++band)
            if (counts[day][band] > 0)
                stgAgenda_->setItem(band, day + 1,
                                    new QTableWidgetItem(QString::number(counts[day][band])));
    // The week total is every row the query returned, including rows that were not placed in a
    // cell.
    showTotals(rows.recordCount());
}

void TfrmAgenda::writeLabels(const std::array<QDate, 7>& dates) {
    // An empty title heads the band label column, followed by the seven day titles.
    stgAgenda_->setHorizontalHeaderLabels(QStringList{QString()} << weekHeaderTitles(dates));
}

// takeItem gives up ownership, so each removed item is deleted here. Column 0 keeps its band
// labels.
void TfrmAgenda::clearCounts() {
    for (int row = 0; row < stgAgenda_->rowCount(); ++row)
        for (int column = 1; column <= kDays; ++column) delete stgAgenda_->takeItem(row, column);
}

void TfrmAgenda::showTotals(int weekTotal) {
    // listed is 0 while the day list is closed, for example after the principal Limpar.
    const int listed = qryAtendimento_->isOpen() ? qryAtendimento_->rowCount() : 0;
    status_->setText(0, QStringLiteral("Total registro do ") + periodWord(filter().period) +
                            QStringLiteral(" :") + QString::number(listed) +
                            QStringLiteral(" Total de registro na semana: ") +
                            QString::number(weekTotal));
}

// A pending booking from the owner and animal screen is dropped: the agenda opens the record
// on its own attendances.
void TfrmAgenda::openRecord() {
    // On a row, the record opens on that attendance alone; otherwise it opens on all attendances.
    // The principal date is passed either way.
    const bool onRow = qryAtendimento_->isOpen() && !qryAtendimento_->isEmpty();
    const QString statement = onRow ? QStringLiteral(" select * from atendimento ") +
                                          QStringLiteral(" where id_atendimento = ") +
                                          qryAtendimento_->text(QStringLiteral("Id_Atendimento"))
                                    : QStringLiteral("  select * from atendimento ");
    openAttendanceRecord(mcdPrincipal_->selectedDate(), statement);
}

void TfrmAgenda::openSearch() {
    // The search window may outlive the agenda. QPointer turns the callback into a no-op once this
    // screen is gone.
    QPointer<TfrmAgenda> agenda(this);
    showChildWindow(new TfrmAgendaLocalizarProp([agenda](const QString& key) {
        if (agenda) agenda->showAttendance(key);
    }));
}

void TfrmAgenda::showAttendance(const QString& key) {
    // Only an all-digit key is put into the statement; any other key leaves the list as it is.
    if (!db::isDigitsOnly(key)) return;
    sorted_->open(dayListSelect() << QStringLiteral(" where id_atendimento = ") + key);
}

// Counts attendances per f.nome for one booked unit under the filter's status and period. An empty
// unit key counts attendances with no booked unit, and lines with a blank name are dropped.
QStringList TfrmAgenda::unitStatusLines(const QString& unit) {
    const AgendaFilter f = filter();
    // Takes the five lines starting at index 5 of the day-list select, as the joins that the f and
    // b aliases below depend on.
    const QStringList joins = dayListSelect().mid(5, 5);
    db::Query counts;
    counts.add(QStringLiteral(" select f.nome, count(*) as qt"));
    counts.add(QStringLiteral(" from atendimento a "));
    for (const QString& line : joins) counts.add(line);
    counts.add(QStringLiteral(" where b.status_registro = ") + QStringLiteral("'ATIVO'") +
               QStringLiteral(" and 1=1 "));
    counts.add(unit.isEmpty() ? QStringLiteral(" and a.id_unidade_agendada is null")
                              : QStringLiteral(" and a.id_unidade_agendada = ") + unit);
    // A null status adds no condition; any other status is written back as a whole number.
    if (!f.status.isNull())
        counts.add(QStringLiteral(" and a.id_atendimento_status = ") +
                   QString::number(f.status.toLongLong()));
    for (const QString& line : periodLines(f)) counts.add(line);
    counts.add(QStringLiteral(" group by f.nome "));
    counts.add(QStringLiteral(" order by f.nome "));
    QStringList lines;
    for (counts.open(); !counts.eof(); counts.next())
        if (!counts.text(QStringLiteral("nome")).trimmed().isEmpty())
            lines << counts.text(QStringLiteral("nome")) + QStringLiteral(" : ") +
                         counts.text(QStringLiteral("qt"));
    return lines;
}

// Returns empty while the day list is closed or empty, which showSummary reports as no records.
// Rows are grouped by booked unit, date and time, species, sex, size and status, and ordered by
// unit so each unit's rows come together.
QString TfrmAgenda::summaryText() {
    if (!qryAtendimento_->isOpen() || qryAtendimento_->isEmpty()) return {};
    const AgendaFilter f = filter();
    db::Query rows;
    for (const QString& line :
         {QStringLiteral(" select a.id_unidade_agendada, b.nome "
                         "nome_unidade_agendada,Data_Hora_Atendimento, "),
          QStringLiteral(" c.nome nome_atendimento_status,e.Nome AS especie, d.Sexo, "
                         "f.Descricao AS porte, "),
          QStringLiteral(" count(a.id_atendimento) as qt "), QStringLiteral(" from atendimento a "),
          QStringLiteral(" left join unidade_trabalho b on (a.id_unidade_agendada = "
                         "b.id_unidade_trabalho) "),
          QStringLiteral(" left join atendimento_status c on (a.id_atendimento_status = "
                         "c.id_atendimento_status) "),
          QStringLiteral(" LEFT JOIN Animal d ON (a.Id_Animal = d.Id_Animal) "),
          QStringLiteral(" LEFT JOIN Especie e ON (d.id_especie = e.Id_Especie) "),
          QStringLiteral(" LEFT JOIN Porte f ON (d.Id_porte = f.Id_porte) "),
          QStringLiteral(" where 1=1 ")})
        rows.add(line);
    for (const QString& line : keyLines(f) + periodLines(f)) rows.add(line);
    rows.add(
        QStringLiteral(" group by a.id_unidade_agendada, b.nome,Data_Hora_Atendimento,e.Nome, "
                       "d.Sexo, f.Descricao, c.nome "));
    rows.add(
        QStringLiteral(" order by a.id_unidade_agendada, b.nome,Data_Hora_Atendimento,e.Nome, "
                       "d.Sexo, f.Descricao, c.nome "));
    QStringList lines{summaryTitle(f.period, f.date)};
    QString unit;
    bool first = true;
    const auto text = [&rows](const char* field) { return rows.text(QLatin1String(field)); };
    for (rows.open(); !rows.eof(); rows.next()) {
        // A heading starts at the first row and whenever the unit name changes. Each heading runs
        // unitStatusLines for that unit's key, so every unit adds one more query.
        if (first || text("nome_unidade_agendada") != unit) {
            unit = text("nome_unidade_agendada");
            lines << QStringLiteral(" ") << QStringLiteral(" ")
                  << QStringLiteral("___________________  ") + unit +
                         QStringLiteral("  ___________________")
                  << unitStatusLines(text("id_unidade_agendada")) << QStringLiteral("Detalhes:");
            first = false;
        }
        // Each detail line reads: date and time, status, species, sex, size, then the count.
        lines << formatDateTime(
                     db::toDateTime(rows.value(QStringLiteral("Data_Hora_Atendimento")))) +
                     u' ' + text("nome_atendimento_status") + QStringLiteral(", ") +
                     text("especie") + QStringLiteral(", ") + text("Sexo") + QStringLiteral(", ") +
                     text("porte") + QStringLiteral(" : ") + text("qt");
    }
    return lines.join(u'\n');
}

// A query error becomes a single error message, and an empty text is reported as no records.
// Otherwise the text is shown in a modal window.
void TfrmAgenda::showSummary() {
    QString text;
    try {
        text = summaryText();
    } catch (const Error&) {
        MessageService::current().error(QStringLiteral("Erro ao tentar realizar a pesquisa."));
        return;
    }
    if (text.isEmpty()) return inform(QStringLiteral("Nenhum registro encontrado!"));
    auto* window = new TfrmInformacaoAgenda(text, this);
    window->setWindowFlag(Qt::Window);
    window->exec();
}

// Position i of reports_ triggers commands[i]. The four radios share one parent and are
// auto-exclusive, so at most one command fires.
void TfrmAgenda::runReport() {
    static const char* const commands[] = {"mnuAgendaDiaria", "mnuAgendaMensal", "mnuAgendaAnual",
                                           "mnuAgendaProfissional"};
    for (int i = 0; i < reports_.size(); ++i)
        if (reports_[i]->isChecked()) triggerMainCommand(QLatin1String(commands[i]));
}

}  // namespace orbadil::attendance
