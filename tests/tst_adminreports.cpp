// The listings of the access administration screens, read through their text output.

#include <QTest>

#include "admin/tfrmrel_perfil.h"
#include "admin/tfrmrelunidade.h"
#include "admin/tfrmrelusuario.h"
#include "support/printedlines.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;

namespace {
// Returns the document's printed output as one string per line, so each test can compare whole
// lines.
QStringList lines(const report::Document& document) {
    return test::printedLines(document);
}
}  // namespace

// Each test function starts from newly built databases, so rows inserted by one test never reach
// the next.
class AdminReportsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;

  private slots:
    // Runs before each test function; cleanup below drops the databases again after it.
    void init() { db = std::make_unique<test::TestDatabases>(); }
    void cleanup() { db.reset(); }

    // The first line is a header that is checked only at its two ends. A unit's description, when
    // set, gets a line of its own under the unit's row. Unit 1 has none, so no line follows it. A
    // unit created without a status prints as ATIVO.
    void unitListing() {
        test::AccessRows rows(*db);
        rows.unit(1, QStringLiteral("CENTRO"));
        rows.unit(2, QStringLiteral("NORTE"), QStringLiteral("INATIVO"));
        db->exec(
            QStringLiteral("update unidade_trabalho set Descricao = 'Atende a zona norte' "
                           "where Id_Unidade_Trabalho = 2"));
        const QStringList printed = lines(admin::TfrmRelUnidade::document());
        QVERIFY(printed.first().startsWith(QStringLiteral("Orbadil - TRUV ")));
        QVERIFY(printed.first().endsWith(QStringLiteral(" REL025")));
        QCOMPARE(printed.mid(1), (QStringList{
                                     QStringLiteral("Unidade de Trabalho"),
                                     QStringLiteral("1 - CENTRO Registro: ATIVO"),
                                     QStringLiteral("2 - NORTE Registro: INATIVO"),
                                     QStringLiteral("Atende a zona norte"),
                                     QStringLiteral("Total de registro: 2"),
                                     QStringLiteral("Pag.: 1"),
                                 }));
    }

    // Profiles come out by name, so ATENDENTE (key 7) comes before VETERINARIO (key 2). A 'F' form
    // prints as "Formulário", a 'R' form as "Relatório", and a form with a null type prints dashes
    // instead of a name. A profile without a description still prints a bare "Descrição:" line.
    void profileListingGroupsByProfile() {
        test::AccessRows rows(*db);
        rows.profile(7, QStringLiteral("ATENDENTE"));
        rows.profile(2, QStringLiteral("VETERINARIO"));
        db->exec(QStringLiteral("update perfil set Descricao = 'Balcao' where Id_Perfil = 7"));
        db->exec(
            QStringLiteral("insert into form (Id_Form, Nome, Tipo_Form) values "
                           "(1, 'UNIDADE', 'F'), (25, 'REL UNIDADE', 'R'), (9, 'SOLTA', NULL)"));
        // The four flags print after a first column that shows S on every row here. For example,
        // {"N","S","N","S"} prints as "S N S N S".
        rows.right(2, 1, {"S", "S", "S", "S"});
        rows.right(7, 1, {"N", "S", "N", "S"});
        rows.right(7, 25, {"N", "N", "N", "S"});
        rows.right(7, 9, {"N", "N", "N", "N"});
        const QStringList printed = lines(admin::TfrmRel_Perfil::document());
        // The first two printed lines are skipped; only the column titles and the profile blocks
        // after them are compared.
        QCOMPARE(printed.mid(2), (QStringList{
                                     QStringLiteral("Visualizar: Incluir: Alterar: Excluir: "
                                                    "Imprimir:"),
                                     QStringLiteral("ATENDENTE"),
                                     QStringLiteral("Descrição: Balcao"),
                                     QStringLiteral("Formulário :UNIDADE S N S N S"),
                                     QStringLiteral("Relatório :REL UNIDADE S N N N S"),
                                     QStringLiteral("----------------- S N N N N"),
                                     QStringLiteral("VETERINARIO"),
                                     QStringLiteral("Descrição:"),
                                     QStringLiteral("Formulário :UNIDADE S S S S S"),
                                     QStringLiteral("Pag.: 1"),
                                 }));
    }

    // The 45-character unit name is cut to 40 characters, and the lower-case name "ana" prints as
    // "ANA". Blocked "S" and inactive "N" print as "Sim" and "Não".
    void userListing() {
        test::AccessRows rows(*db);
        rows.unit(1, QString(45, u'U'));
        rows.profile(7, QStringLiteral("ATENDENTE"));
        rows.user({.id = 3,
                   .unit = 1,
                   .profile = 7,
                   .name = QStringLiteral("ana"),
                   .login = QStringLiteral("ANA"),
                   .password = QStringLiteral("X"),
                   .blocked = QStringLiteral("S"),
                   .inactive = QStringLiteral("N")});
        // User 4 points at unit 9 and profile 8, which don't exist, and leaves blocked and
        // inactive unset. It is still listed and counted, printing "NAO NAO" with no profile or
        // unit text.
        rows.user({.id = 4,
                   .unit = 9,
                   .profile = 8,
                   .name = QStringLiteral("BETO"),
                   .login = QStringLiteral("BETO"),
                   .password = QStringLiteral("X")});
        const QStringList printed = lines(admin::TfrmRelUsuario::document());
        QCOMPARE(printed.mid(1),
                 (QStringList{
                     QStringLiteral("Usuários cadastrados"),
                     QStringLiteral("Cód - Nome Bloqueado Inativo Perfil: "
                                    "Unidade de trabalho:"),
                     QStringLiteral("3 - ANA Sim Não ATENDENTE ") + QString(40, u'U'),
                     QStringLiteral("4 - BETO NAO NAO"),
                     QStringLiteral("Total de usuário: 2"),
                     QStringLiteral("Pag.: 1"),
                 }));
    }
};

QTEST_MAIN(AdminReportsTest)
#include "tst_adminreports.moc"
