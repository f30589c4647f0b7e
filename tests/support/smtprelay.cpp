/*
 * Runs a Python SMTP test server as a child process on a loopback port and reads back the mail it
 * recorded. start() picks a free port, builds the script's arguments from Options, launches the
 * process and probes it with TCP connects until it answers or exits. stop() and the destructor end
 * the process. The server's output file, mail.jsonl in the temporary directory, is parsed line by
 * line by messages().
 */
#include "support/smtprelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

namespace orbadil::test {

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A plain connect probe: success means something is already accepting connections on the port.
bool answers(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in address = loopback(port);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
}

QString script() {
    return QStringLiteral(ORBADIL_TEST_SUPPORT_DIR "/smtp_relay.py");
}

}  // namespace

// Binding to port 0 lets the kernel pick an unused port, which getsockname reads back. The socket
// is closed before returning, so nothing listens there until the relay binds it.
int SmtpRelay::freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

QString SmtpRelay::certificate() {
    return QStringLiteral(ORBADIL_TEST_SUPPORT_DIR "/relay-cert.pem");
}

SmtpRelay::~SmtpRelay() {
    stop();
}

bool SmtpRelay::start() {
    return start(Options{});
}

bool SmtpRelay::start(const Options& options) {
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python)) {
        error_ = QStringLiteral("/usr/bin/python3 is missing: run scripts/setup.sh");
        return false;
    }
    port_ = freePort();
    QStringList arguments{script(), QStringLiteral("--port"), QString::number(port_),
                          QStringLiteral("--out"), dir_.filePath(QStringLiteral("mail.jsonl"))};
    if (!options.user.isEmpty())
        arguments << QStringLiteral("--auth") << options.user + u':' + options.password;
    if (!options.refuse.isEmpty()) arguments << QStringLiteral("--refuse") << options.refuse;
    if (options.tls)
        arguments << QStringLiteral("--tls") << certificate()
                  << QStringLiteral(ORBADIL_TEST_SUPPORT_DIR "/relay-key.pem");
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(python, arguments);
    if (!process_.waitForStarted(5000)) {
        error_ = QStringLiteral("could not start /usr/bin/python3 %1").arg(script());
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Waits up to 15 s, with up to about 70 ms between probes counting the read wait and the
    // sleep. A process that has already exited is asked for its reason on stderr.
    while (clock.elapsed() < 15000) {
        if (process_.state() == QProcess::NotRunning) {
            process_.waitForFinished(100);
            error_ = QString::fromUtf8(process_.readAllStandardError()).trimmed();
            // Exit code 3, or a mention of aiosmtpd on stderr, is treated as the missing-module
            // case and prefixed with the install hint.
            if (process_.exitCode() == 3 || error_.contains(QLatin1String("aiosmtpd")))
                error_ = QStringLiteral(
                             "the SMTP test server needs Debian's python3-aiosmtpd for "
                             "/usr/bin/python3 (scripts/setup.sh installs it): ") +
                         error_;
            return false;
        }
        if (answers(port_)) return true;
        process_.waitForReadyRead(50);
        QThread::msleep(20);
    }
    error_ = QStringLiteral("the SMTP test server did not answer on port %1").arg(port_);
    // A server that runs but never answers is stopped, so no process outlives the failed start.
    stop();
    return false;
}

void SmtpRelay::stop() {
    // A second call, or a call after a failed launch, does nothing.
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();  // SIGTERM to its process id
    // Falls back to kill when the process is still running 5 s after SIGTERM.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

QList<QJsonObject> SmtpRelay::messages() const {
    QList<QJsonObject> list;
    QFile file(dir_.filePath(QStringLiteral("mail.jsonl")));
    // No file yet, or one that cannot be opened, means no messages.
    if (!file.open(QIODevice::ReadOnly)) return list;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) list << QJsonDocument::fromJson(line).object();
    return list;
}

QString writeJpegFile(const QString& path, int bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // Four marker bytes come first, then the values 0 to 250 repeating, so bytes = 2000 writes
        // a 2004-byte file. The path is returned even when the file could not be opened.
        QByteArray data("\xff\xd8\xff\xe0", 4);
        for (int i = 0; i < bytes; ++i) data += char(i % 251);
        file.write(data);
    }
    return path;
}

}  // namespace orbadil::test
