/*
 * Copies one availability slot, described by a CopySource, onto days the user marks on a month
 * grid, for one chosen unit or for every unit. The constructor builds the layout and calls
 * showMonth. showMonth describes the source slot in the memo, reloads the unit list, asks the
 * server for the month at monthOffset() and lays its days out under a row of weekday names. Clicks
 * toggle days in marked_, and the weekday box marks Monday to Friday. generate turns the marks
 * into dates, resolves the unit choice into targets, hands both to MapStore::copy, calls
 * refreshMap_ and reports the date and unit pairs that already existed.
 */
#include "scheduling/tfrmmapadisponibilidadeclone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/error.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "db/query.h"
#include "db/quoting.h"
#include "scheduling/mapstore.h"

namespace orbadil::scheduling {

namespace {

// This text is both the first list item and the value that means "every unit". generate compares
// the typed text to it, so item 0 is never a copy target itself.
const QString kAllUnits = QStringLiteral("Todas unidades");
// One header row of weekday names plus six week rows, which is enough for any month: 31 days
// starting on a Saturday span six weeks.
constexpr int kRows = 7;
constexpr int kColumns = 7;

void inform(const QString& text) {
    MessageService::current().information(text);
}

// Starts on Sunday so that it matches showMonth, where Qt's dayOfWeek() % 7 turns Sunday (7) into
// column 0.
const QStringList& weekdays() {
    static const QStringList names = {
        QStringLiteral("Domingo"),      QStringLiteral("Segunda-feira"),
        QStringLiteral("Terça-feira"),  QStringLiteral("Quarta-feira"),
        QStringLiteral("Quinta-feira"), QStringLiteral("Sexta-feira"),
        QStringLiteral("Sábado")};
    return names;
}

// Indexed by month() - 1 in showMonth.
const QStringList& monthNames() {
    static const QStringList names = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abriu"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return names;
}

// The server's month `offset` months away; char(4) comes back padded with blanks.
QDate serverMonth(int offset) {
    // The offset goes into the statement as text. Being an int, it can only contain digits and a
    // leading minus sign.
    const QString by = QString::number(offset);
    db::Query month;
    month.add(QStringLiteral("select  CAST(MONTH(DATEADD(m,") + by +
              QStringLiteral(",getdate())) AS CHAR(4)) as mes, CAST(YEAR(DATEADD(m,") + by +
              QStringLiteral(",getdate())) AS CHAR(4))  as ano"));
    month.open();
    // Day 1 is used, so first_ is always the first day of the server's month.
    return QDate(month.text(QStringLiteral("ano")).trimmed().toInt(),
                 month.text(QStringLiteral("mes")).trimmed().toInt(), 1);
}

}  // namespace

// A function-local static, so every dialog shares it. moveMonth changes it before showMonth reads
// it, and a dialog opened later starts on the month the last one was moved to.
int& TfrmMapaDisponibilidadeClone::monthOffset() {
    static int offset = 0;
    return offset;
}

TfrmMapaDisponibilidadeClone::TfrmMapaDisponibilidadeClone(CopySource source,
                                                           std::function<void()> refreshMap,
                                                           QWidget* parent)
    : QDialog(parent),
      source_(std::move(source)),
      refreshMap_(std::move(refreshMap)),
      lblMes_(new QLabel(this)),
      stgPrincipal_(new QTableWidget(kRows, kColumns, this)),
      chkSegSex_(new QCheckBox(QStringLiteral("Selecionar de segunda a sexta."), this)),
      cbbUnidade_(new QComboBox(this)),
      mmoOrigem_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TfrmMapaDisponibilidadeClone"));
    setWindowTitle(QStringLiteral("Clonagem de agenda"));
    lblMes_->setObjectName(QStringLiteral("lblMes"));
    lblMes_->setAlignment(Qt::AlignCenter);
    QFont bold = lblMes_->font();
    bold.setBold(true);
    lblMes_->setFont(bold);
    QPushButton* anterior = commandButton("bmpAnterior", QStringLiteral("<<"), this);
    QPushButton* proximo = commandButton("bmpProximo", QStringLiteral(">>"), this);
    anterior->setAccessibleName(QStringLiteral("Mês anterior"));
    proximo->setAccessibleName(QStringLiteral("Próximo mês"));
    stgPrincipal_->setObjectName(QStringLiteral("stgPrincipal"));
    stgPrincipal_->setAccessibleName(QStringLiteral("Dias do mês"));
    stgPrincipal_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgPrincipal_->setWordWrap(true);
    stgPrincipal_->horizontalHeader()->hide();
    stgPrincipal_->verticalHeader()->hide();
    stgPrincipal_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    stgPrincipal_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    chkSegSex_->setObjectName(QStringLiteral("chkSegSex"));
    cbbUnidade_->setObjectName(QStringLiteral("cbbUnidade"));
    cbbUnidade_->setEditable(true);
    cbbUnidade_->setInsertPolicy(QComboBox::NoInsert);
    cbbUnidade_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    mmoOrigem_->setObjectName(QStringLiteral("mmoOrigem"));
    mmoOrigem_->setAccessibleName(QStringLiteral("Vaga de origem"));
    mmoOrigem_->setReadOnly(true);
    // Room for six text lines plus a margin. fillMemo writes five.
    mmoOrigem_->setMaximumHeight(mmoOrigem_->fontMetrics().lineSpacing() * 6 + 12);
    QPushButton* gerar = commandButton("bmpGerar", QStringLiteral("Gerar agenda"), this);

    auto* month = new QHBoxLayout;
    month->addWidget(anterior);
    month->addWidget(lblMes_, 1);
    month->addWidget(proximo);
    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Unidade:"), cbbUnidade_);
    auto* side = new QVBoxLayout;
    side->addWidget(mmoOrigem_);
    side->addLayout(form);
    side->addWidget(chkSegSex_);
    side->addStretch();
    side->addWidget(gerar);
    auto* body = new QHBoxLayout;
    body->addWidget(stgPrincipal_, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(month);
    layout->addLayout(body, 1);

    // The month buttons query the server, so they run under reportErrors and a failure shows an
    // error. toggle only touches the table, so it is not wrapped.
    connect(anterior, &QPushButton::clicked, this,
            [this] { reportErrors([this] { moveMonth(-1); }); });
    connect(proximo, &QPushButton::clicked, this,
            [this] { reportErrors([this] { moveMonth(1); }); });
    connect(stgPrincipal_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { toggle(row, column); });
    // Activating a cell, for example with the keyboard, toggles it the same way a click does.
    connect(stgPrincipal_, &QTableWidget::cellActivated, this,
            [this](int row, int column) { toggle(row, column); });
    // Only ticking adds marks. Unticking leaves every mark in place, and moveMonth unticks the box
    // because showMonth drops the marks.
    connect(chkSegSex_, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) markWeekdays();
    });
    connect(gerar, &QPushButton::clicked, this, [this] { reportErrors([this] { generate(); }); });
    resize(900, 520);
    // Running under reportErrors keeps a failed server query from escaping the constructor. The
    // dialog then opens with an empty month.
    reportErrors([this] { showMonth(); });
    cbbUnidade_->setFocus();
}

// A midnight time counts as "no time". For example, 14:30 gives "14:30" and 00:00 gives an empty
// text, so neither the memo nor the cells show a time for midnight slots.
QString TfrmMapaDisponibilidadeClone::timeText() const {
    const QTime time = source_.when.time();
    return time == QTime(0, 0) ? QString() : time.toString(QStringLiteral("hh:mm"));
}

void TfrmMapaDisponibilidadeClone::fillMemo() {
    const QString time = timeText();
    // Five lines. The "Hora:" line gets a space and the time only when timeText is not empty.
    mmoOrigem_->setPlainText(
        QStringList{QStringLiteral("Especie:") + source_.speciesName,
                    QStringLiteral("Hora:") + (time.isEmpty() ? QString() : u' ' + time),
                    QStringLiteral("Proced.: ") + source_.procedureName,
                    QStringLiteral("Vagas geral: ") + source_.general,
                    QStringLiteral("Vagas fem. grand.:") + source_.largeFemale}
            .join(u'\n'));
}

// Only active units are listed, and the one named "NÍVEL CENTRAL" is left out. Each item reads "id
// - name" and holds the trimmed id as its data; generate takes the name back from the text after "
// - ".
void TfrmMapaDisponibilidadeClone::loadUnits() {
    db::Query units;
    units.add(QStringLiteral(" select Id_Unidade_Trabalho, Nome from Unidade_Trabalho "));
    units.add(QStringLiteral(" where Ind_Status = ") + db::quoted(u"ATIVO") +
              QStringLiteral(" and nome <> ") + db::quoted(u"NÍVEL CENTRAL"));
    units.open();
    cbbUnidade_->clear();
    cbbUnidade_->addItem(kAllUnits);
    for (; !units.eof(); units.next())
        cbbUnidade_->addItem(units.text(QStringLiteral("Id_Unidade_Trabalho")).trimmed() +
                                 QStringLiteral(" - ") + units.text(QStringLiteral("Nome")),
                             units.text(QStringLiteral("Id_Unidade_Trabalho")).trimmed());
    // The combo box is editable, so the default choice is restored as typed text. Every reload
    // therefore resets the unit to all units.
    cbbUnidade_->setEditText(kAllUnits);
}

// The cell's item is replaced each time. A cell that was never written has no item, and dayAt
// reads it as 0.
void TfrmMapaDisponibilidadeClone::writeCell(int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    stgPrincipal_->setItem(row, column, item);
}

// Rows 1 to 6 are blanked and the marks dropped before the new month is laid out, so marks never
// carry over to another month.
void TfrmMapaDisponibilidadeClone::showMonth() {
    fillMemo();
    marked_.clear();
    for (int row = 1; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) writeCell(row, column, QString());
    loadUnits();
    for (int column = 0; column < kColumns; ++column) writeCell(0, column, weekdays()[column]);
    first_ = serverMonth(monthOffset());
    lblMes_->setText(monthNames().value(first_.month() - 1));
    int row = 1;
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday). Example: a month starting on a Wednesday puts
    // day 1 in column 3, day 4 in column 6, and day 5 in column 0 of row 2.
    int column = first_.dayOfWeek() % 7;
    for (QDate day = first_; day.month() == first_.month(); day = day.addDays(1)) {
        writeCell(row, column, QString::number(day.day()));
        // When the column wraps past Saturday, the comma operator also moves to the next row.
        if (++column == kColumns) column = 0, ++row;
    }
}

void TfrmMapaDisponibilidadeClone::moveMonth(int by) {
    // showMonth clears the marks, so the weekday box is unticked to match.
    chkSegSex_->setChecked(false);
    monthOffset() += by;
    showMonth();
}

// Returns 0 for the header row and for empty cells. Only the leading number is read, so a marked
// cell such as "12  14:30" still gives 12.
int TfrmMapaDisponibilidadeClone::dayAt(int row, int column) const {
    const QTableWidgetItem* item = stgPrincipal_->item(row, column);
    if (row < 1 || !item) return 0;
    return item->text().section(u' ', 0, 0).toInt();
}

// Marks are held as days: a midnight slot marked by a click is generated too.
void TfrmMapaDisponibilidadeClone::toggle(int row, int column) {
    const int day = dayAt(row, column);
    if (day == 0) return;
    // QSet::remove returns true only if the day was marked. The cell then goes back to showing
    // just the number.
    if (marked_.remove(day)) return writeCell(row, column, QString::number(day));
    marked_.insert(day);
    const QString time = timeText();
    writeCell(row, column,
              QString::number(day) + u' ' + (time.isEmpty() ? QString() : u' ' + time));
}

// Columns 1 to 5 are Monday to Friday. Marks are only added; a day that is already marked stays in
// the set once and only its cell text is rewritten.
void TfrmMapaDisponibilidadeClone::markWeekdays() {
    for (int row = 1; row < kRows; ++row)
        for (int column = 1; column <= 5; ++column)
            if (const int day = dayAt(row, column); day > 0) {
                marked_.insert(day);
                writeCell(row, column,
                          QString::number(day) + QStringLiteral(" (") + timeText() + u')');
            }
}

// Sundays first, then Mondays, and so on, each column top to bottom.
QList<QDate> TfrmMapaDisponibilidadeClone::markedDays() const {
    // first_ supplies the year and month, so every date lies in the month shown. Only cells that
    // currently show a marked day count.
    QList<QDate> days;
    for (int column = 0; column < kColumns; ++column)
        for (int row = 1; row < kRows; ++row)
            if (const int day = dayAt(row, column); marked_.contains(day))
                days << QDate(first_.year(), first_.month(), day);
    return days;
}

void TfrmMapaDisponibilidadeClone::generate() {
    const QList<QDate> days = markedDays();
    // Nothing is written when no day is marked.
    if (days.isEmpty()) return inform(QStringLiteral("Nenhum dia foi marcado."));
    QList<MapStore::Target> units;
    const QString typed = cbbUnidade_->currentText();
    // Starting at 1 skips the all-units item. With "Todas unidades", every listed unit becomes a
    // target; otherwise only the item whose text equals the typed text exactly.
    for (int i = 1; i < cbbUnidade_->count(); ++i)
        if (typed == kAllUnits || cbbUnidade_->itemText(i) == typed)
            units.append({cbbUnidade_->itemData(i).toString(),
                          cbbUnidade_->itemText(i).section(QStringLiteral(" - "), 1)});
    // Typed text that matches no item stops the copy before anything is written.
    if (typed != kAllUnits && units.isEmpty())
        return inform(QStringLiteral("Selecione uma unidade da lista ou \"Todas unidades\"."));
    // Only the source's time of day is copied. The dates come from the marked days.
    const MapStore::Copy copy{source_.procedure, source_.species, source_.general,
                              source_.largeFemale, source_.when.time()};
    QList<std::pair<QDateTime, MapStore::Target>> skipped;
    try {
        // MapStore::copy returns the date and unit pairs it did not write. Any Error ends with a
        // generic message, and the map is not refreshed.
        skipped = MapStore::copy(copy, days, units);
    } catch (const Error&) {
        return MessageService::current().error(QStringLiteral("Erro ao tentar gravar."));
    }
    // The map is refreshed before any message box, so the caller's grid already shows the copies.
    if (refreshMap_) refreshMap_();
    QStringList lines;
    for (const auto& [when, unit] : skipped)
        lines << when.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QStringLiteral(" - ") +
                     unit.name;
    if (skipped.isEmpty()) return inform(message::saved());
    // Everything was skipped when the count equals days times units. Example: 3 days × 2 units
    // with 6 skipped pairs gives "none copied". Messages use \r between lines.
    if (skipped.size() == days.size() * units.size())
        return inform(QStringLiteral("Nenhuma vaga foi copiada; já existiam:\r") +
                      lines.join(u'\r'));
    inform(message::saved() + QStringLiteral("\rJá existiam e não foram copiadas:\r") +
           lines.join(u'\r'));
}

}  // namespace orbadil::scheduling
