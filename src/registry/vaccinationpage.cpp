/*
 * Vaccination tab of the animal screen: three choice lists and a date describe one event, and a
 * grid shows the chosen animal's history. The page follows AnimalPage::animalChanged, stores the
 * key and reloads the grid. openLists fills the lists from active rows of the three type tables;
 * until it runs the lists are empty and checksPass refuses every insert. insert validates, asks
 * about an identical record, then writes a new vacina row. remove deletes the grid's current row
 * after confirmation. Both finish by reloading the grid.
 */
#include "registry/vaccinationpage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/signinstate.h"
#include "common/dbwidgets.h"
#include "common/error.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/maintenance.h"
#include "common/messages.h"
#include "registry/animalpage.h"

namespace orbadil::registry {

namespace {

// Compared after trimming and ignoring case, so "NÃO SE APLICA" counts as not applicable.
const QString kNotApplicable = QStringLiteral("Não se aplica");

// Empty when nothing is chosen, otherwise the key stored as item data by openLists.
QString keyOf(const QComboBox* list) {
    return list->currentIndex() < 0 ? QString() : list->currentData().toString();
}

// Wraps the date in quotes in dd/MM/yyyy form, the same form as SQL Server style 103 that the
// look-up converts Data_atividade to.
QString quotedDate(const QDate& date) {
    return u'\'' + date.toString(QStringLiteral("dd/MM/yyyy")) + u'\'';
}

}  // namespace

VaccinationPage::VaccinationPage(AnimalPage* animals, QWidget* parent)
    : QWidget(parent),
      animals_(animals),
      qryLista_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("tbsVacinas"));
    qryLista_->setObjectName(QStringLiteral("qryVacinaLista"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    vaccine_ = chooser("cbbVacina", QStringLiteral("&Vacina:"), form);
    reason_ = chooser("cbbMotivoNaoVacina", QStringLiteral("&Motivo de não vacinar:"), form);
    incident_ = chooser("cbbIntercorrencia", QStringLiteral("I&ntercorrências vacinais:"), form);
    // Starts on the workstation's current date.
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("dtpData"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    moveFocusOnEnter(date_);
    addLabelledRow(form, QStringLiteral("&Data:"), date_);
    auto* buttons = new QHBoxLayout;
    auto* add = commandButton("bmpInserir", QStringLiteral("&Inserir"), this);
    auto* del = commandButton("bmpExcluir", QStringLiteral("&Excluir"), this);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* caption = new QLabel(QStringLiteral("&Histórico:"), this);
    grid_ = new DbGrid(this);
    grid_->setObjectName(QStringLiteral("dbgVacinas"));
    caption->setBuddy(grid_);
    layout->addWidget(caption);
    layout->addWidget(grid_, 1);
    const auto column = [](const char* title, const char* field) {
        return GridColumn{.title = QString::fromUtf8(title), .field = QLatin1String(field)};
    };
    grid_->bind(qryLista_,
                {column("Nome animal", "nomeAnimal"), column("Data da atividade", "Data_atividade"),
                 column("Vacina", "nomeTipoVacina"), column("Ocorrência", "NomeOcorrencia"),
                 column("Motivo da não vacinação", "NomeMotivoNaoVacina")});
    connect(add, &QPushButton::clicked, this, [this] { reportErrors([&] { insert(); }); });
    connect(del, &QPushButton::clicked, this, [this] { reportErrors([&] { remove(); }); });
    // Every animal change stores the key and reloads the history.
    connect(animals_, &AnimalPage::animalChanged, this, [this](int key) { showAnimal(key); });
}

QComboBox* VaccinationPage::chooser(const char* name, const QString& caption, QFormLayout* form) {
    auto* list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    moveFocusOnEnter(list);
    addLabelledRow(form, caption, list);
    return list;
}

// Each list is filled with names as text and table keys as item data, then left with no current
// item, so the user must choose explicitly.
void VaccinationPage::openLists() {
    const QList<std::tuple<QComboBox*, QString, QString>> lists{
        {vaccine_, QStringLiteral("select Id_tipo_vacina, Nome, Descricao from Tipo_vacina"),
         QStringLiteral("Id_tipo_vacina")},
        {reason_,
         QStringLiteral("SELECT ID_tipo_motivo_nao_vacina, Nome, Descricao FROM "
                        "tipo_motivo_nao_vacina"),
         QStringLiteral("ID_tipo_motivo_nao_vacina")},
        {incident_,
         QStringLiteral("select Id_tipo_vacina_ocorrencia, Nome, Descricao from "
                        "tipo_vacina_ocorrencia"),
         QStringLiteral("Id_tipo_vacina_ocorrencia")},
    };
    for (const auto& [list, statement, key] : lists) {
        db::Query query;
        // The filter stands on a line of its own, apart from the table's name.
        query.add(statement).add(QStringLiteral(" where Ind_registro_ativo = 'ATIVO'"));
        query.open();
        list->clear();
        for (; !query.eof(); query.next())
            list->addItem(query.text(QStringLiteral("Nome")), query.value(key));
        list->setCurrentIndex(-1);
    }
}

void VaccinationPage::showAnimal(int key) {
    animal_ = key;
    reportErrors([&] { reload(); });
}

// The statement is rebuilt from scratch on every call.
void VaccinationPage::reload() {
    qryLista_->clear();
    qryLista_
        ->add(QStringLiteral(
            "select vac.Id_vacina, ani.Nome as nomeAnimal, convert(varchar, Data_atividade, 103) "
            "as Data_atividade,upper(tv.nome) as nomeTipoVacina, upper(tvo.Nome) as "
            "NomeOcorrencia, upper(mnv.Nome) as NomeMotivoNaoVacina"))
        .add(QStringLiteral(" from vacina  vac "))
        .add(QStringLiteral(
            " left join Tipo_vacina tv on (vac.Id_tipo_vacina = tv.Id_tipo_vacina) "))
        .add(QStringLiteral(" left join Tipo_vacina_ocorrencia tvo on "
                            "(vac.Id_tipo_vacina_ocorrencia = tvo.Id_tipo_vacina_ocorrencia) "))
        .add(QStringLiteral(" left join Tipo_motivo_nao_vacina mnv on "
                            "(vac.Id_tipo_motivo_nao_vacina = mnv.Id_tipo_motivo_nao_vacina) "))
        .add(QStringLiteral(" left join animal ani on (vac.Id_Animal = ani.Id_Animal)"));
    // With no animal (key 0 or less), "where 1 = 2" opens the grid with its columns but no rows.
    if (animal_ > 0)
        qryLista_->add(QStringLiteral(" where vac.Id_animal = ") + QString::number(animal_))
            .add(QStringLiteral(" order by vac.Data_atividade, vac.Id_vacina"));
    else
        qryLista_->add(QStringLiteral(" where 1 = 2"));
    // A failed open shows a message instead of passing the error to reportErrors.
    try {
        qryLista_->open();
    } catch (const Error&) {
        MessageService::current().error(QStringLiteral("Erro ao localizar as vacinas."));
    }
}

// The animal check is tied to no field. The other four checks point at a list.
bool VaccinationPage::checksPass() {
    const auto none = [](const QComboBox* list) { return list->currentIndex() < 0; };
    // Exactly one of the three choices says what happened; the others do not apply.
    const auto inconsistent = [this] {
        int chosen = 0;
        // With a vaccine chosen and the other two "Não se aplica", the count is 1 and the check
        // passes. A vaccine together with an incident gives 2, and all three not applicable gives
        // 0; both fail.
        for (const QComboBox* list : {vaccine_, reason_, incident_})
            if (list->currentText().trimmed().compare(kNotApplicable, Qt::CaseInsensitive) != 0)
                ++chosen;
        return chosen != 1;
    };
    return passFieldChecks({
        {[this] { return animal_ <= 0; }, QStringLiteral("Falta selecionar o animal.")},
        {[&] { return none(vaccine_); }, QStringLiteral("Falta selecionar a vacina."), vaccine_,
         false},
        {[&] { return none(reason_); },
         QStringLiteral("Falta selecionar o motivo de não vacinar.\rCaso não tenho motivo "
                        "selecione \"Não se aplica.\"."),
         reason_, false},
        {[&] { return none(incident_); },
         QStringLiteral("Falta selecionar a intercorrência\rCaso não tenho intercorrência "
                        "selecione \"Não se aplica.\"."),
         incident_, false},
        {inconsistent, QStringLiteral("Inconsistência nas opções selecionadas."), vaccine_, false},
    });
}

// Answering No ends the insert.
bool VaccinationPage::duplicateRefused() {
    // Returns true only when an identical row exists and the user declines. A failed look-up
    // counts as no duplicate.
    bool found = false;
    try {
        db::Query query;
        query.add(QStringLiteral(" select top 1 Id_Animal  from vacina  where Id_Animal = ") +
                  QString::number(animal_) + QStringLiteral(" and Id_tipo_vacina = ") +
                  keyOf(vaccine_) + QStringLiteral(" and Id_tipo_vacina_ocorrencia = ") +
                  keyOf(incident_) + QStringLiteral(" and Id_tipo_motivo_nao_vacina = ") +
                  keyOf(reason_) + QStringLiteral(" and convert(varchar, Data_atividade, 103) = ") +
                  quotedDate(date_->date()));
        query.open();
        found = !query.eof();
    } catch (const Error&) {
        // A failed look-up does not stop the record.
    }
    if (!found) return false;
    if (MessageService::current().confirm(QStringLiteral(
            "Um registro idêntico já foi encontrado, deseja gravar um segundo registro?")))
        return false;
    MessageService::current().information(QStringLiteral("Operação cancelada pelo usuário."));
    return true;
}

// The new key is the largest Id_vacina plus one: 41 gives 42. The insert time comes from the
// server's getDate() in the same query.
void VaccinationPage::insert() {
    if (!checksPass() || duplicateRefused()) return;
    db::Query next;
    next.add(QStringLiteral("select max(id_vacina) as valor, getDate() as data  from vacina"));
    next.open();
    db::RecordSet row;
    row.setTable(QStringLiteral("vacina"), QStringLiteral("Id_vacina"));
    // "where 1=2" opens the table's columns with no rows, giving an empty record set to append the
    // new row to.
    row.add(QStringLiteral("select * from vacina")).add(QStringLiteral(" where 1=2 "));
    row.open();
    row.append({{QStringLiteral("Id_Animal"), animal_},
                {QStringLiteral("Id_vacina"), next.integer(QStringLiteral("valor")) + 1},
                {QStringLiteral("Id_tipo_vacina"), vaccine_->currentData()},
                {QStringLiteral("Id_tipo_motivo_nao_vacina"), reason_->currentData()},
                {QStringLiteral("Id_tipo_vacina_ocorrencia"), incident_->currentData()},
                {QStringLiteral("Inserido_por"), app::signedInUserKey()},
                {QStringLiteral("Inserido_em"), next.dateTime(QStringLiteral("data"))},
                {QStringLiteral("Data_atividade"), QDateTime(date_->date(), QTime(0, 0))}});
    // The write goes through db::writeTogether with this record set. The grid is reloaded only
    // after the write returns.
    db::writeTogether({&row}, [&] { row.write(); });
    reload();
    MessageService::current().information(QStringLiteral("Operação realizada com sucesso!"));
}

// Deletes the row current in the grid, by its Id_vacina. The grid is reloaded whether the user
// confirms or not.
void VaccinationPage::remove() {
    if (qryLista_->isEmpty()) {
        MessageService::current().information(QStringLiteral("Não há registro para ser excluído."));
        return;
    }
    if (MessageService::current().confirm(QStringLiteral("Deseja realmente excluir o registro?"))) {
        db::Query del;
        del.add(QStringLiteral("delete from vacina where id_vacina = ") +
                qryLista_->text(QStringLiteral("Id_vacina")));
        del.exec();
    }
    reload();
}

}  // namespace orbadil::registry
