/*
 * Edits the single standard prescription text held in receituario_padrao, through a RecordSet
 * bound to a memo. Alterar reopens the table and edits its last row, or appends a row when the
 * table is empty; Gravar refuses unless Alterar put the set into editing. Saving inserts with key
 * 1 through writeTogether, or updates the row with key 1 in its own transaction, then reopens the
 * first row. Imprimir opens the prescription report preview, and every button runs through
 * reportErrors.
 */
#include "attendance/tfrmreceituariopadrao.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/signinstate.h"
#include "attendance/tfrmrelreceituario.h"
#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"

namespace orbadil::attendance {

TfrmReceituarioPadrao::TfrmReceituarioPadrao(QWidget* parent)
    : QWidget(parent), qryPrincipal_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("frmReceituarioPadrao"));
    setWindowTitle(QStringLiteral("020 - Receituário padrão."));
    qryPrincipal_->setObjectName(QStringLiteral("qryPrincipal"));
    qryPrincipal_->setTable(QStringLiteral("receituario_padrao"),
                            QStringLiteral("Id_Receituario_padrao"));
    auto* layout = new QVBoxLayout(this);
    text_ = new DbMemo(this);
    text_->setObjectName(QStringLiteral("dbmDescricao"));
    text_->setAccessibleName(QStringLiteral("Receituário padrão"));
    text_->bind(qryPrincipal_, QStringLiteral("descricao"));
    layout->addWidget(text_, 1);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // Makes each command button, connects its click so the handler gets this inside reportErrors,
    // and adds it to the button row.
    const auto button = [&](const char* name, const QString& caption, auto run) {
        auto* b = commandButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, [this, run] { reportErrors([&] { run(this); }); });
        buttons->addWidget(b);
    };
    button("bmpAlterar", QStringLiteral("&Alterar"), [](TfrmReceituarioPadrao* s) { s->change(); });
    button("bmpGravar", QStringLiteral("&Gravar"), [](TfrmReceituarioPadrao* s) { s->save(); });
    button("bmpImprimir", QStringLiteral("&Imprimir..."),
           [](TfrmReceituarioPadrao* s) { s->print(); });
    button("bmpSair", QStringLiteral("&Sair"), [](TfrmReceituarioPadrao* s) { closeScreen(s); });
    buttons->addStretch(1);
    // The first open is wrapped so a database error while the screen is being built is reported
    // and not thrown out of the constructor.
    reportErrors([&] {
        qryPrincipal_->add(QStringLiteral("select * from receituario_Padrao"));
        qryPrincipal_->open();
    });
}

void TfrmReceituarioPadrao::change() {
    // The statement is cleared first, so the new select stands alone.
    qryPrincipal_->clear();
    qryPrincipal_->add(QStringLiteral("select * from receituario_Padrao"));
    qryPrincipal_->open();
    qryPrincipal_->last();
    // With an empty table it reopens with "where 1=2" to get the columns but no rows, then appends
    // the row that save will insert.
    if (!qryPrincipal_->isEmpty()) {
        qryPrincipal_->edit();
    } else {
        qryPrincipal_->clear();
        qryPrincipal_->add(QStringLiteral(" select * from receituario_Padrao  ") +
                           QStringLiteral(" where 1=2 "));
        qryPrincipal_->open();
        qryPrincipal_->append();
    }
    text_->setFocus();
}

void TfrmReceituarioPadrao::save() {
    MessageService& messages = MessageService::current();
    // Save works only after Alterar put the set into edit or insert state.
    if (!qryPrincipal_->isEditing()) {
        messages.information(QStringLiteral("Clik em alterar para editar o registro."));
        return;
    }
    db::Connections& connections = db::Connections::current();
    try {
        const QDateTime now = db::serverNow();
        // An insert always uses key 1, the same key the update targets, so the screen keeps a
        // single record.
        if (qryPrincipal_->state() == db::RecordSet::State::Insert) {
            qryPrincipal_->setValue(QStringLiteral("Id_Receituario_padrao"), 1);
            qryPrincipal_->setValue(QStringLiteral("Inserido_Por"), app::signedInUserKey());
            qryPrincipal_->setValue(QStringLiteral("Inserido_Em"), now);
            db::writeTogether({qryPrincipal_}, [this] { qryPrincipal_->write(); });
        } else {
            // An edit reads the text from the record set and writes it with its own UPDATE; any
            // exception rolls the transaction back and is rethrown to the outer catch.
            const QString text = qryPrincipal_->text(QStringLiteral("descricao"));
            connections.startTransaction();
            try {
                db::Query q;
                q.add(QStringLiteral(" update receituario_Padrao "))
                    .add(QStringLiteral(" set "))
                    .add(QStringLiteral(" descricao = ") + db::quoted(text))
                    .add(QStringLiteral(" ,Modificado_Por = ") + app::signInState().user)
                    .add(QStringLiteral(" ,Modificado_Em = :pdata"))
                    .add(QStringLiteral(" where "))
                    .add(QStringLiteral(" Id_Receituario_padrao = 1"));
                q.setParam(QStringLiteral("pdata"), now);
                q.exec();
                connections.commit();
            } catch (...) {
                connections.rollback();
                throw;
            }
            // The change is already written by the UPDATE, so the set's pending edit is cancelled.
            qryPrincipal_->cancel();
        }
        // Reopens with the first row so the memo shows what was stored.
        qryPrincipal_->clear();
        qryPrincipal_->add(QStringLiteral(" select top 1 * from receituario_Padrao"));
        qryPrincipal_->open();
    } catch (const Error&) {
        // After any Error the success message is skipped.
        messages.information(QStringLiteral("Erro ao tentar gravar o registro!"));
        return;
    }
    messages.information(QStringLiteral("Operação realizada com sucesso!"));
}

void TfrmReceituarioPadrao::print() {
    TfrmreceituarioPadraoImp::preview(this);
}

}  // namespace orbadil::attendance
