// The mail piece alone: header values as a table, and messages sent to a real SMTP server
// (tests/support/smtp_relay.py on python3-aiosmtpd).
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include "mail/mailer.h"
#include "support/smtprelay.h"

using namespace orbadil;

namespace {

// Points the mailer at the local relay on the given port, with a fixed client name, sender and
// single mailbox. User and password keep their defaults; only credentials() fills them in.
MailSettings relaySettings(int port) {
    MailSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    s.clientId = QStringLiteral("estacao-07.truv.local");
    s.sender = QStringLiteral("agenda@truv.example");
    s.mailbox = QStringLiteral("programa@truv.example");
    return s;
}

}  // namespace

// dir is one temporary directory for the whole test object and goes away with it. imageFile()
// writes into it, and the missing-attachment row names a file inside it that is never created.
class TestMail : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString imageFile() {
        const QString path = dir.filePath(QStringLiteral("brasão.jpg"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            // After four fixed leading bytes come 3000 bytes counting 0 to 255 over and over, so
            // every byte value has to survive the base64 transfer. The path is returned even if
            // the file could not be opened.
            QByteArray bytes("\xff\xd8\xff\xe0", 4);
            for (int i = 0; i < 3000; ++i) bytes += char(i % 256);
            file.write(bytes);
        }
        return path;
    }

    // Sender and the one recipient come from the settings, so envelope and headers can be checked
    // against them. The display name and both body lines hold non-ASCII characters, while the
    // subject is plain ASCII.
    mail::Message message(const MailSettings& s) {
        mail::Message m;
        m.sender = s.sender;
        m.senderName =
            QStringLiteral("Alteração no procedimento cirurgico agendado para seu animal.");
        m.recipients = {s.mailbox};
        m.subject = QStringLiteral("Didezo du Ruvodozi zi Dazodori - DUV / Prefeitura");
        m.lines = {QStringLiteral("==> Óla João D'Ávila"),
                   QStringLiteral("Espécie: Pé-de-Moleque")};
        return m;
    }

  private slots:
    void headerValues_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("subjectHeader");
        QTest::newRow("ASCII name with a dot")
            << "Procedimento cirurgico agendado para seu animal."
            << "Aviso"
            << "\"Procedimento cirurgico agendado para seu animal.\" <a@b.example>"
            << "Aviso";
        QTest::newRow("plain ASCII name") << "Agenda TRUV"
                                          << "Didezo du Ruvodozi zi Dazodori - DUV"
                                          << "Agenda TRUV <a@b.example>"
                                          << "Didezo du Ruvodozi zi Dazodori - DUV";
        QTest::newRow("accented name")
            << "Alteração"
            << "Aviso"
            << "=?UTF-8?B?" + QString::fromLatin1(QStringLiteral("Alteração").toUtf8().toBase64()) +
                   "?= <a@b.example>"
            << "Aviso";
        // Gives the base64 text of a literal's UTF-8 bytes, as it appears inside an encoded-word.
        const auto b64 = [](const char* text) {
            return QString::fromLatin1(QString::fromUtf8(text).toUtf8().toBase64());
        };
        // Only the words that cannot stand bare are encoded: the first for its accents and the
        // last for its dot. The ASCII words between them are left as they are.
        QTest::newRow("accented name of several words")
            << "Alteração no procedimento cirurgico agendado para seu animal."
            << "Aviso"
            << "=?UTF-8?B?" + b64("Alteração") +
                   "?= no procedimento cirurgico agendado para seu =?UTF-8?B?" + b64("animal.") +
                   "?= <a@b.example>"
            << "Aviso";
        // With an empty name the From value is just the angle-bracketed address. The subject, as
        // an unstructured value, is encoded only for non-ASCII characters and keeps quote marks
        // unescaped, as the next row shows.
        QTest::newRow("accented subject") << ""
                                          << "Alteração"
                                          << "<a@b.example>"
                                          << "=?UTF-8?B?" + b64("Alteração") + "?=";
        QTest::newRow("subject with a quote") << ""
                                              << "O \"aviso\" de hoje"
                                              << "<a@b.example>"
                                              << "O \"aviso\" de hoje";
        // A name with both a quote and an accent becomes one encoded-word covering the quotes too.
        // The all-ASCII name in the next row is instead quoted, with backslash-escaped inner
        // quotes.
        QTest::newRow("name with a quote")
            << "Dr. \"Zé\""
            << "x"
            << "=?UTF-8?B?" +
                   QString::fromLatin1(QStringLiteral("Dr. \"Zé\"").toUtf8().toBase64()) +
                   "?= <a@b.example>"
            << "x";
        QTest::newRow("ASCII name with a quote") << "Dr \"Ze\""
                                                 << "x"
                                                 << "\"Dr \\\"Ze\\\"\" <a@b.example>"
                                                 << "x";
    }
    void headerValues() {
        QFETCH(QString, name);
        QFETCH(QString, subject);
        QFETCH(QString, from);
        QFETCH(QString, subjectHeader);
        QCOMPARE(mail::addressHeader(name, QStringLiteral("a@b.example")), from);
        QCOMPARE(mail::unstructuredHeader(subject), subjectHeader);
    }

    void longNamesBecomeSeveralEncodedWords() {
        // 60 copies of U+00E7 make 120 UTF-8 bytes. An encoded-word of at most 75 characters
        // leaves 63 for base64 after its 12 wrapping characters, so at most 15 four-character
        // groups, 45 bytes, fit. Two words carry at most 90 bytes, and three are expected.
        const QString name = QString(60, QChar(0x00e7));  // 120 bytes of UTF-8
        const QString header = mail::addressHeader(name, QStringLiteral("a@b.example"));
        // The part before '<' is the encoded name; splitting it on spaces yields one entry per
        // encoded-word.
        const QStringList words = header.section(u'<', 0, 0).trimmed().split(u' ');
        QCOMPARE(words.size(), 3);
        for (const QString& word : words) QVERIFY(word.size() <= 75);
    }

    void lineBreaksInHeadersAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subject");
        // Each row puts a CR, an LF or a CRLF before a Bcc line, so that, if accepted, the text
        // after the break would read as an extra header line.
        QTest::newRow("CR in the subject") << ""
                                           << "Aviso\rBcc: x@y";
        QTest::newRow("LF in the subject") << ""
                                           << "Aviso\nBcc: x@y";
        QTest::newRow("CRLF in the name") << "Nome\r\nBcc: x@y"
                                          << "Aviso";
    }
    void lineBreaksInHeadersAreRefused() {
        QFETCH(QString, name);
        QFETCH(QString, subject);
        // Both calls sit in one guarded statement, so whichever throws first satisfies the check.
        // With an empty name only the subject call can be the one that throws.
        QVERIFY_THROWS_EXCEPTION(mail::MailError, mail::addressHeader(name, "a@b.example");
                                 mail::unstructuredHeader(subject));
        // And nothing is sent.
        test::SmtpRelay relay;
        QVERIFY2(relay.start(), qPrintable(relay.error()));
        const MailSettings s = relaySettings(relay.port());
        mail::Message m = message(s);
        m.senderName = name;
        m.subject = subject;
        // send must refuse the same values, and the empty relay log shows the server recorded no
        // message.
        QVERIFY_THROWS_EXCEPTION(mail::MailError, mail::send(s, m));
        QVERIFY(relay.messages().isEmpty());
    }

    void aMessageArrivesWhole() {
        test::SmtpRelay relay;
        QVERIFY2(relay.start(), qPrintable(relay.error()));
        const MailSettings s = relaySettings(relay.port());
        mail::Message m = message(s);
        // The extra lines are an empty one, and one of 3995 characters (3997 UTF-8 bytes, far past
        // SMTP's 998-byte line limit) with multi-byte characters near its end. Then come one
        // starting with a dot, and one that is only a dot, which in SMTP data would otherwise end
        // the message. The body comparison below passes only if all of them come back unchanged.
        const QString longLine = QString(3990, u'a') + QStringLiteral("ção!Z");
        m.lines << QString() << longLine << QStringLiteral(".linha com ponto")
                << QStringLiteral(".");
        const QString image = imageFile();
        m.attachments = {image};
        mail::send(s, m);
        // The relay reports each received message as a JSON object with envelope, parsed headers,
        // decoded body, attachments and parse defects.
        const QList<QJsonObject> received = relay.messages();
        QCOMPARE(received.size(), 1);
        const QJsonObject r = received.first();
        QCOMPARE(r[u"ehlo"].toString(), s.clientId);
        QCOMPARE(r[u"mail_from"].toString(), s.sender);
        QCOMPARE(r[u"rcpt_to"].toArray().size(), 1);
        QCOMPARE(r[u"rcpt_to"].toArray().first().toString(), s.mailbox);
        QCOMPARE(r[u"from_name"].toString(), m.senderName);
        QCOMPARE(r[u"from_address"].toString(), s.sender);
        QCOMPARE(r[u"subject"].toString(), m.subject);
        QCOMPARE(r[u"charset"].toString(), QStringLiteral("utf-8"));
        QCOMPARE(r[u"body_transfer_encoding"].toString().toLower(),
                 QStringLiteral("quoted-printable"));
        QVERIFY(!r[u"date"].toString().isEmpty());
        QVERIFY(!r[u"message_id"].toString().isEmpty());
        QCOMPARE(r[u"defects"].toArray().size(), 0);
        // CRs are dropped to normalise line ends. A body ending in a line break leaves one empty
        // last element, which is removed so the list lines up with m.lines, whose own empty line
        // sits in the middle.
        QStringList lines = r[u"body"].toString().remove(u'\r').split(u'\n');
        if (lines.last().isEmpty()) lines.removeLast();
        QCOMPARE(lines, m.lines);
        const QJsonArray attachments = r[u"attachments"].toArray();
        QCOMPARE(attachments.size(), 1);
        const QJsonObject a = attachments.first().toObject();
        QCOMPARE(a[u"content_type"].toString(), QStringLiteral("image/jpeg"));
        QCOMPARE(a[u"transfer_encoding"].toString().toLower(), QStringLiteral("base64"));
        QFile file(image);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QByteArray::fromBase64(a[u"data"].toString().toLatin1()), file.readAll());
    }

    void credentials_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sent");
        QTest::newRow("the right password") << "s3gredo" << true;
        QTest::newRow("a wrong password") << "errada" << false;
    }
    void credentials() {
        QFETCH(QString, password);
        QFETCH(bool, sent);
        test::SmtpRelay relay;
        // The relay demands this user and password; only the first data row supplies the matching
        // password.
        QVERIFY2(relay.start({QStringLiteral("agenda"), QStringLiteral("s3gredo"), {}}),
                 qPrintable(relay.error()));
        MailSettings s = relaySettings(relay.port());
        s.user = QStringLiteral("agenda");
        s.password = password;
        // A wrong password must surface as a MailError that is not a connection failure and
        // carries a reason, and then the relay must hold nothing.
        bool failed = false;
        try {
            mail::send(s, message(s));
        } catch (const mail::MailError& e) {
            failed = true;
            QVERIFY(!e.connectionFailed());
            QVERIFY(!e.message().isEmpty());
        }
        QCOMPARE(!failed, sent);
        QCOMPARE(relay.messages().size(), sent ? 1 : 0);
    }

    // A relay that offers STARTTLS gets the message encrypted, once its certificate is trusted;
    // one that cannot be verified gets nothing, in the clear or otherwise.
    void startTls_data() {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("certificate trusted through CaFile") << true;
        QTest::newRow("certificate unknown") << false;
    }
    void startTls() {
        QFETCH(bool, trusted);
        test::SmtpRelay relay;
        QVERIFY2(relay.start({.tls = true}), qPrintable(relay.error()));
        MailSettings s = relaySettings(relay.port());
        // Only the trusted row names the relay's own certificate in caFile; the other leaves it
        // unset.
        if (trusted) s.caFile = test::SmtpRelay::certificate();
        try {
            mail::send(s, message(s), {2, 10});
            // Getting past send is allowed only in the trusted row, and the relay must also record
            // that the session was encrypted.
            QVERIFY(trusted);
            QCOMPARE(relay.messages().size(), 1);
            QVERIFY(relay.messages().front()[u"tls"].toBool());
        } catch (const mail::MailError& e) {
            QVERIFY2(!trusted, qPrintable(e.message()));
            QVERIFY(!e.connectionFailed());
            QVERIFY2(e.message().contains(u"certificate", Qt::CaseInsensitive),
                     qPrintable(e.message()));
            QVERIFY(relay.messages().isEmpty());
        }
    }

    void failuresGiveTheirReason_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("nothing listening") << "closed";
        QTest::newRow("a refused recipient") << "refused";
        QTest::newRow("a missing attachment") << "attachment";
    }
    void failuresGiveTheirReason() {
        QFETCH(QString, what);
        test::SmtpRelay relay;
        // Every row's relay refuses the settings' mailbox. So the attachment row passes only if
        // the missing file is reported instead of that refusal.
        QVERIFY2(relay.start({{}, {}, QStringLiteral("programa@truv.example")}),
                 qPrintable(relay.error()));
        // For the closed row the settings point at a free port rather than the relay, so nothing
        // answers the connection.
        MailSettings s =
            relaySettings(what == u"closed" ? test::SmtpRelay::freePort() : relay.port());
        mail::Message m = message(s);
        if (what == u"attachment") m.attachments = {dir.filePath(QStringLiteral("nada.jpg"))};
        try {
            mail::send(s, m, {2, 5});
            // A normal return from send fails the test: each row must end in MailError.
            QFAIL("sent");
        } catch (const mail::MailError& e) {
            // Only the unreachable server counts as a connection failure, and only it has the
            // fixed generic text. The refusal carries the server's 550 code, and the attachment
            // error names the file.
            QCOMPARE(e.connectionFailed(), what == u"closed");
            if (what == u"closed") QCOMPARE(e.message(), QStringLiteral("Erro de conexão"));
            if (what == u"refused") QVERIFY2(e.message().contains(u"550"), qPrintable(e.message()));
            if (what == u"attachment")
                QVERIFY2(e.message().contains(QLatin1String("nada.jpg")), qPrintable(e.message()));
        }
        QVERIFY(relay.messages().isEmpty());
    }
};

// QTEST_MAIN supplies main(). The moc include after it is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestMail)
#include "tst_mail.moc"
