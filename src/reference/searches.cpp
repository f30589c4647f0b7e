/*
 * Builds the search configs of the medicine, attendance status and procedure screens and the three
 * SearchDialog subclasses that use them. A shared template fills a filter search by code and name
 * over one table and gives it a load callback. That callback finds the most recent open window of
 * the given screen type and shows on it the rows that the callback's statement pieces select for
 * the chosen key. Each dialog constructor passes its config to SearchDialog, names itself and
 * calls start.
 */
#include "reference/searches.h"

#include "reference/referencescreens.h"

namespace orbadil::reference {

namespace {

// A filter search by key and name over one table; load puts the chosen key on the screen.
template <typename Screen>
SearchConfig filter(const QString& caption, const QString& searchCaption, const QString& statement,
                    const QString& keyField, std::function<QStringList(const QString& key)> rowOf) {
    SearchConfig s;
    s.kind = SearchConfig::Kind::Filter;
    s.caption = caption;
    s.searchCaption = searchCaption;
    // The statement is a single piece; the code and name conditions below are text to follow it.
    s.statement = {statement};
    s.keyField = keyField;
    s.nameField = QStringLiteral("nome");
    // Both columns read the alias nome, which every statement given here produces with upper(Nome)
    // as nome.
    s.columns = {{QStringLiteral("Código"), keyField}, {QStringLiteral("Nome"), s.nameField}};
    // codeCondition ends with "= " and nameCondition with an opening quote, so each is followed by
    // the typed text.
    s.codeCondition = QStringLiteral(" where ") + keyField + QStringLiteral(" = ");
    s.nameCondition = QStringLiteral(" where nome like '");
    // rowOf is captured by value, so the callback outlives filter's arguments; when no window of
    // Screen is open, the chosen key is dropped.
    s.load = [rowOf](const QString& key) {
        if (auto* screen = latestWindow<Screen>()) screen->showRows(rowOf(key));
    };
    return s;
}

SearchConfig medicine() {
    // The key is joined to the where piece as it comes: key 12 gives " where id_medicamento =
    // 12".
    SearchConfig s = filter<TfrmMedicamento>(
        QStringLiteral("Pesquisa"), QStringLiteral("&Pesquisar"),
        QStringLiteral(" select Id_medicamento, upper(Nome) as nome  from medicamento "),
        QStringLiteral("Id_medicamento"), [](const QString& key) {
            return QStringList{QStringLiteral(" select * from medicamento "),
                               QStringLiteral(" where id_medicamento =  ") + key};
        });
    // Only the medicine search sets these two messages; the other searches keep SearchConfig's
    // defaults.
    s.missingColumnMessage = QStringLiteral("Falta selecionar o campo a ser pesquisado!");
    s.missingTextMessage = QStringLiteral("Falta digitar o texto a ser pesquisado!");
    return s;
}

SearchConfig status() {
    return filter<TfrmStatusAtendimento>(
        QStringLiteral("Pesquisa status atendimento."), QStringLiteral("&Pesquisar"),
        QStringLiteral(
            " select Id_atendimento_Status, upper(Nome) as nome  from atendimento_Status "),
        QStringLiteral("Id_atendimento_Status"), [](const QString& key) {
            return QStringList{QStringLiteral(" select * from Atendimento_status "),
                               QStringLiteral(" where  Id_atendimento_Status = ") + key};
        });
}

SearchConfig procedure() {
    SearchConfig s = filter<TfrmProcedimento>(
        QStringLiteral("Pesquisa."), QStringLiteral("&Pesqisar"),
        QStringLiteral(
            " select Id_tipo_procedimento, upper(Nome) as nome  from tipo_procedimento "),
        QStringLiteral("Id_tipo_procedimento"), [](const QString& key) {
            return QStringList{
                QStringLiteral(" select * from  tipo_procedimento "),
                QStringLiteral(" where id_tipo_procedimento = ") + key + QStringLiteral(" ")};
        });
    // These three settings belong to the procedure search alone; the other two searches keep the
    // defaults.
    s.live = true;
    s.okLoads = false;
    s.sortByTitle = true;
    return s;
}

}  // namespace

TfrmMedicamentoPesquisa::TfrmMedicamentoPesquisa(QWidget* parent)
    : SearchDialog(medicine(), parent) {
    setObjectName(QStringLiteral("frmMedicamentoPesquisa"));
    // start runs after the config has reached the base and the object name is set.
    start();
}

TfrmAtendimentoStatusPesquisa::TfrmAtendimentoStatusPesquisa(QWidget* parent)
    : SearchDialog(status(), parent) {
    setObjectName(QStringLiteral("frmAtendimentoStatusPesquisa"));
    start();
}

TfrmTipoProcedimentoPesquisa::TfrmTipoProcedimentoPesquisa(QWidget* parent)
    : SearchDialog(procedure(), parent) {
    setObjectName(QStringLiteral("frmTipoProcedimentoPesquisa"));
    start();
}

}  // namespace orbadil::reference
