/*
 * Table-driven tests of the registry's document checks. cpfValid, cnpjValid and emailValid each
 * receive one string per data row, and the result is compared with the row's expected bool;
 * cnpjCheckDigits is checked against fixed bodies. The rows cover correct numbers, a changed check
 * digit, repeated digits, wrong lengths, punctuation, stray letters and empty input. For CNPJ they
 * also cover bodies with upper-case letters, and for e-mail the padding and the position of '@'
 * and of the dot.
 */
#include <QtTest>

#include "registry/documents.h"

using namespace orbadil::registry;

class TestDocuments : public QObject {
    Q_OBJECT

  private slots:
    // Each _data slot declares its columns and rows, and QtTest runs the slot of the same name
    // without _data once per row, reading the row through QFETCH.
    void cpf_data() {
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << "52998224725" << true;
        QTest::newRow("valid, first digit 3") << "11144477735" << true;
        QTest::newRow("wrong last digit") << "52998224724" << false;
        QTest::newRow("wrong first check digit") << "52998224715" << false;
        QTest::newRow("eleven equal digits") << "11111111111" << false;
        QTest::newRow("eleven zeros") << "00000000000" << false;
        QTest::newRow("ten digits") << "5299822472" << false;
        QTest::newRow("twelve digits") << "529982247250" << false;
        // Punctuated forms are refused, so callers must strip the mask and pass digits only.
        QTest::newRow("punctuated") << "529.982.247-25" << false;
        QTest::newRow("a letter") << "5299822472A" << false;
        QTest::newRow("empty") << "" << false;
    }
    void cpf() {
        QFETCH(QString, cpf);
        QFETCH(bool, valid);
        QCOMPARE(cpfValid(cpf), valid);
    }

    void cnpj_data() {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<bool>("valid");
        QTest::newRow("numeric") << "11222333000181" << true;
        QTest::newRow("numeric, wrong last digit") << "11222333000182" << false;
        QTest::newRow("numeric, wrong first check digit") << "11222333000171" << false;
        // Letters are accepted in the body only in upper case; the same CNPJ in lower case is
        // refused at the row below.
        QTest::newRow("alphanumeric") << "12ABC34501DE35" << true;
        QTest::newRow("alphanumeric, wrong digit") << "12ABC34501DE36" << false;
        QTest::newRow("alphanumeric, letter changed") << "12ABD34501DE35" << false;
        QTest::newRow("lower-case letters") << "12abc34501de35" << false;
        QTest::newRow("letter among the check digits") << "12ABC34501DE3A" << false;
        QTest::newRow("fourteen equal digits") << "00000000000000" << false;
        QTest::newRow("thirteen characters") << "1122233300018" << false;
        QTest::newRow("punctuated") << "11.222.333/0001-81" << false;
        // A valid 11-digit CPF is refused by cnpjValid.
        QTest::newRow("a CPF") << "52998224725" << false;
    }
    void cnpj() {
        QFETCH(QString, cnpj);
        QFETCH(bool, valid);
        QCOMPARE(cnpjValid(cnpj), valid);
    }

    // cnpjCheckDigits takes the 12-character body and returns its two check digits, as text. A
    // body that is too short, or that holds a character such as '-', yields an empty QString.
    // "12ABC34501DE" followed by "35" matches the valid alphanumeric row above.
    void cnpjCheckDigitsOfPublishedBodies() {
        QCOMPARE(cnpjCheckDigits(u"12ABC34501DE"), QStringLiteral("35"));
        QCOMPARE(cnpjCheckDigits(u"112223330001"), QStringLiteral("81"));
        QCOMPARE(cnpjCheckDigits(u"12ABC34501D"), QString());
        QCOMPARE(cnpjCheckDigits(u"12ABC34501D-"), QString());
    }

    void email_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "maria@orbadil.gov.br" << true;
        // The surrounding spaces do not make the address invalid.
        QTest::newRow("padded and lower case") << "  ze@ab.c  " << true;
        QTest::newRow("one letter before the at sign") << "a@bc.de" << true;
        QTest::newRow("begins with the at sign") << "@orbadil.gov.br" << false;
        QTest::newRow("no at sign") << "maria.orbadil.gov.br" << false;
        QTest::newRow("nothing after the at sign") << "maria@" << false;
        // These rows expect at least two characters between '@' and the dot that follows it:
        // "a.com" is refused, while "ab.c" is accepted.
        QTest::newRow("one character before the dot") << "maria@a.com" << false;
        QTest::newRow("dot right after the at sign") << "maria@.com" << false;
        QTest::newRow("no dot after the at sign") << "maria@orbadil" << false;
        QTest::newRow("empty") << "" << false;
    }
    void email() {
        QFETCH(QString, email);
        QFETCH(bool, valid);
        QCOMPARE(emailValid(email), valid);
    }
};

// QTEST_APPLESS_MAIN creates no application object, because the checks are plain functions.
QTEST_APPLESS_MAIN(TestDocuments)
#include "tst_documents.moc"
