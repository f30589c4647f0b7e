/*
 * Sets up the professional search dialog. makeConfig fills a SearchConfig with the statements, the
 * key and name conditions, the grid columns and the messages. The constructor hands that config to
 * SearchDialog and then calls start(). When a row is accepted, the load callback sends its key to
 * the most recent professionals screen.
 */
#include "scheduling/tfrmprofissionalpesquisa.h"

#include "scheduling/tfrmprofissional.h"

namespace orbadil::scheduling {

namespace {
SearchConfig makeConfig() {
    SearchConfig s = filterSearch(QStringLiteral("Pesquisa profissional."));
    s.searchCaption = QStringLiteral("&Pesquisa");
    s.statement = {QStringLiteral(" select Id_Profissional, nome from profissional  ")};
    s.nameStatement = {QStringLiteral(" select Id_Profissional, nome from profissional ")};
    s.codeCondition = QStringLiteral(" where  Id_Profissional = ");
    s.nameCondition = QStringLiteral(" where  nome like '");
    s.keyField = QStringLiteral("Id_Profissional");
    s.nameField = QStringLiteral("nome");
    s.missingColumnMessage = QStringLiteral("Falta selecionar o tipo de procura!");
    s.missingTextMessage = QStringLiteral("Falta digitar o texto para realizar a procura!");
    s.notFoundMessage.clear();
    s.okNeedsRow = true;
    s.columns = {{.title = QStringLiteral("Código"), .field = QStringLiteral("Id_Profissional")},
                 {.title = QStringLiteral("Nome"), .field = QStringLiteral("nome")}};
    // The key is appended to the statement as it stands. If no TfrmProfissional is open, nothing
    // is loaded.
    s.load = [](const QString& key) {
        if (auto* screen = latestWindow<TfrmProfissional>())
            screen->showRows({QStringLiteral(" select * from profissional "),
                              QStringLiteral(" where id_profissional = ") + key + u' '});
    };
    return s;
}
}  // namespace

TfrmProfissionalPesquisa::TfrmProfissionalPesquisa(QWidget* parent)
    : SearchDialog(makeConfig(), parent) {
    setObjectName(QStringLiteral("frmProfissionalPesquisa"));
    start();
}

}  // namespace orbadil::scheduling
