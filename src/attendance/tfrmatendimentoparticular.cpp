#include "attendance/tfrmatendimentoparticular.h"

#include <QContextMenuEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/signinstate.h"
#include "attendance/maincommands.h"
#include "common/dbwidgets.h"
#include "common/formats.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/recordset.h"

namespace orbadil::attendance {

namespace {

const QString kNotStored = QStringLiteral("Erro ao gravar!\rOperação cancelada.");

db::Query statement(const QStringList& lines) {
    db::Query query;
    for (const QString& line : lines) query.add(line);
    return query;
}

QString keyText(const DbLookupCombo* list) {
    return QString::number(list->key().toLongLong());
}

QLineEdit* codeField(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

TfrmAtendimentoParticular::TfrmAtendimentoParticular(QWidget* parent)
    : QWidget(parent),
      dblProprietario_(new DbLookupCombo),
      dblAnimal_(new DbLookupCombo),
      dblTipo_Procedimento_(new DbLookupCombo),
      dbeCod_Prop_(codeField("dbeCod_Prop", nullptr)),
      dbeCod_Animal_(codeField("dbeCod_Animal", nullptr)),
      mkeDt_Atendimento_(new QLineEdit),
      qryAtendimento_(new db::RecordSet(db::Connections::mainConnection(), this)),
      dbgPrincipal_(new DbGrid) {
    setObjectName(QStringLiteral("TfrmAtendimentoParticular"));
    setWindowTitle(QStringLiteral("008 - Atendimento particular."));
    dblProprietario_->setObjectName(QStringLiteral("dblProprietario"));
    dblAnimal_->setObjectName(QStringLiteral("dblAnimal"));
    dblTipo_Procedimento_->setObjectName(QStringLiteral("dblTipo_Procedimento"));
    mkeDt_Atendimento_->setObjectName(QStringLiteral("mkeDt_Atendimento"));
    mkeDt_Atendimento_->setInputMask(QStringLiteral("99/99/99;_"));
    dbgPrincipal_->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal_->bind(
        qryAtendimento_,
        {{.title = QStringLiteral("Código"), .field = QStringLiteral("Id_Atendimento_Particular")},
         {.title = QStringLiteral("Data"), .field = QStringLiteral("dt_Atendimento")},
         lookupColumn(QStringLiteral("Atendimento"), QStringLiteral("Id_Tipo_Procedimento"),
                      {QStringLiteral(" select nome from tipo_procedimento "),
                       QStringLiteral(" where id_tipo_procedimento = ")})});

    auto* page = new QWidget;
    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("Cód. prop.:"), dbeCod_Prop_);
    addLabelledRow(form, QStringLiteral("&Proprietário:"), dblProprietario_);
    addLabelledRow(form, QStringLiteral("Cód. animal.:"), dbeCod_Animal_);
    addLabelledRow(form, QStringLiteral("A&nimal:"), dblAnimal_);
    addLabelledRow(form, QStringLiteral("Proce&dimento:"), dblTipo_Procedimento_);
    addLabelledRow(form, QStringLiteral("Data  &realização:"), mkeDt_Atendimento_);
    // The code fields are in the Tab order too: Enter must not stop there.
    for (QWidget* input :
         std::initializer_list<QWidget*>{dbeCod_Prop_, dblProprietario_, dbeCod_Animal_, dblAnimal_,
                                         dblTipo_Procedimento_, mkeDt_Atendimento_})
        moveFocusOnEnter(input);
    QPushButton* incluir = commandButton("bmpIncluir", QStringLiteral("&Incluir"), page);
    QPushButton* excluir = commandButton("bmpExcluir", QStringLiteral("&Excluir"), page);
    QPushButton* sair = commandButton("bmpSair", QStringLiteral("&Sair"), page);
    QPushButton* atualiza = commandButton("bmpAtualiza", QStringLiteral("&Atualiza"), page);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {incluir, excluir, sair, atualiza}) buttons->addWidget(b);
    buttons->addStretch();
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(form);
    pageLayout->addLayout(buttons);
    pageLayout->addWidget(dbgPrincipal_, 1);
    QWidget* previousTab = mkeDt_Atendimento_;
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pgcPrincipal"));
    tabs->addTab(page, QStringLiteral("Principal"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    // As they read: the fields, the buttons, then the grid.
    for (QWidget* next :
         std::initializer_list<QWidget*>{incluir, excluir, sair, atualiza, dbgPrincipal_})
        setTabOrder(std::exchange(previousTab, next), next);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("popAtendimentoParticular"));
    if (QAction* procedures = mainCommand(QStringLiteral("mnuProcedimento")))
        popup_->addAction(procedures);

    const auto run = [this](auto handler) { return [this, handler] { reportErrors(handler); }; };
    connect(incluir, &QPushButton::clicked, this, run([this] { include(); }));
    connect(excluir, &QPushButton::clicked, this, run([this] { remove(); }));
    connect(sair, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(atualiza, &QPushButton::clicked, this, run([this] { loadProcedures(); }));
    connect(dblProprietario_, &QComboBox::currentIndexChanged, this,
            run([this] { ownerChosen(); }));
    connect(dblAnimal_, &QComboBox::currentIndexChanged, this, run([this] { animalChosen(); }));

    dblProprietario_->loadList(
        statement(
            {QStringLiteral("select id_proprietario, nome from proprietario\norder by nome")}),
        QStringLiteral("id_proprietario"), QStringLiteral("nome"));
    loadProcedures();
    resize(620, 460);
}

void TfrmAtendimentoParticular::contextMenuEvent(QContextMenuEvent* event) {
    if (!popup_->isEmpty()) popup_->popup(event->globalPos());
}

void TfrmAtendimentoParticular::loadProcedures() {
    dblTipo_Procedimento_->loadList(
        statement({QStringLiteral("select Id_Tipo_Procedimento, Nome, descricao from "
                                  "tipo_procedimento")}),
        QStringLiteral("Id_Tipo_Procedimento"), QStringLiteral("Nome"));
}

void TfrmAtendimentoParticular::ownerChosen() {
    const bool chosen = !dblProprietario_->key().isNull();
    dbeCod_Prop_->setText(chosen ? keyText(dblProprietario_) : QString());
    if (!chosen) {
        dblAnimal_->clear();
        return;
    }
    dblAnimal_->loadList(
        statement({QStringLiteral(" select id_animal, nome from animal "),
                   QStringLiteral(" where id_proprietario = ") + keyText(dblProprietario_),
                   QStringLiteral(" order by nome ")}),
        QStringLiteral("id_animal"), QStringLiteral("nome"));
    if (dblAnimal_->count() > 0) dblAnimal_->setCurrentIndex(0);
}

void TfrmAtendimentoParticular::animalChosen() {
    const bool chosen = !dblAnimal_->key().isNull();
    dbeCod_Animal_->setText(chosen ? keyText(dblAnimal_) : QString());
    if (!chosen) return qryAtendimento_->close();
    qryAtendimento_->clear();
    qryAtendimento_->add(QStringLiteral(" select * from atendimento_particular "));
    qryAtendimento_->add(QStringLiteral(" where id_animal = ") + keyText(dblAnimal_));
    qryAtendimento_->open();
}

bool TfrmAtendimentoParticular::refuse(const QString& message, QWidget* field) {
    MessageService::current().information(message);
    field->setFocus();
    return false;
}

// A row without its animal or procedure would be listed under no animal and could never be
// deleted, so it is refused.
void TfrmAtendimentoParticular::include() {
    if (dblAnimal_->key().isNull())
        return void(refuse(QStringLiteral("Falta selecionar o animal."), dblAnimal_));
    if (dblTipo_Procedimento_->key().isNull())
        return void(
            refuse(QStringLiteral("Falta selecionar o procedimento."), dblTipo_Procedimento_));
    const QDateTime now = db::serverNow();
    const auto date = parseShortDate(mkeDt_Atendimento_->text(), now.date().year());
    if (!date) {
        MessageService::current().error(kNotStored);
        mkeDt_Atendimento_->setFocus();
        return;
    }
    try {
        db::writeTogether({}, [&] {
            db::Query insert;
            insert.add(QStringLiteral("insert into atendimento_particular"));
            insert.add(QStringLiteral(
                " (Id_Atendimento_Particular, Id_Animal, Id_Tipo_Procedimento, dt_Atendimento, "
                "Inserido_Por, Inserido_Em, Modificado_Por, Modificado_Em)"));
            insert.add(
                QStringLiteral(" values (:pId, :pAnimal, :pTipo, :pData, :pPor, :pEm, "
                               ":pModPor, :pModEm)"));
            insert.setParam(QStringLiteral("pId"),
                            db::nextKeyMax(QStringLiteral("atendimento_particular"),
                                           QStringLiteral("Id_Atendimento_Particular")));
            insert.setParam(QStringLiteral("pAnimal"), dblAnimal_->key());
            insert.setParam(QStringLiteral("pTipo"), dblTipo_Procedimento_->key());
            insert.setParam(QStringLiteral("pData"), QDateTime(*date, QTime(0, 0)));
            insert.setParam(QStringLiteral("pPor"), app::signedInUserKey());
            insert.setParam(QStringLiteral("pEm"), now);
            insert.setParam(QStringLiteral("pModPor"), QVariant());
            insert.setParam(QStringLiteral("pModEm"), QVariant());
            insert.exec();
        });
    } catch (const Error&) {
        MessageService::current().error(kNotStored);
        return;
    }
    animalChosen();
    qryAtendimento_->last();
    MessageService::current().information(QStringLiteral("operação realizada com sucesso!"));
}

void TfrmAtendimentoParticular::remove() {
    if (!qryAtendimento_->isOpen() || qryAtendimento_->isEmpty()) {
        MessageService::current().information(
            QStringLiteral("Registro não encontrado para exclusão."));
        return;
    }
    if (!MessageService::current().confirm(
            QStringLiteral("O registro será excluido definitivamente.\rDeseja continuar?")))
        return;
    const QString key = QString::number(
        qryAtendimento_->value(QStringLiteral("Id_Atendimento_Particular")).toLongLong());
    db::writeTogether({}, [&] {
        db::Query erase;
        erase.add(QStringLiteral("delete from atendimento_particular"));
        erase.add(QStringLiteral("where"));
        erase.add(QStringLiteral(" Id_Atendimento_Particular = ") + key);
        erase.exec();
    });
    animalChosen();
}

}  // namespace orbadil::attendance
