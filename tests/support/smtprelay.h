#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orbadil::test {

// A real SMTP server for a test: tests/support/smtp_relay.py on Debian's python3-aiosmtpd,
// run with /usr/bin/python3 on 127.0.0.1 and a free port. start() waits until it answers;
// the destructor ends it by its process id.
class SmtpRelay {
  public:
    struct Options {
        QString user = {};  // with a password: AUTH required (no TLS)
        QString password = {};
        QString refuse = {};  // a recipient answered with 550
        bool tls = false;     // STARTTLS offered and required, with certificate()
    };

    // The relay's self-signed certificate (for 127.0.0.1), to be trusted as its own CA.
    static QString certificate();

    SmtpRelay() = default;
    ~SmtpRelay();
    SmtpRelay(const SmtpRelay&) = delete;
    SmtpRelay& operator=(const SmtpRelay&) = delete;

    // Starts the server. On failure returns false and error() says why (a missing
    // python3-aiosmtpd says so).
    bool start(const Options& options);
    bool start();
    void stop();
    int port() const { return port_; }
    const QString& error() const { return error_; }

    // The messages received so far, oldest first, as the harness wrote them.
    QList<QJsonObject> messages() const;

    // A port nothing listens on, for the connection failure cases.
    static int freePort();

  private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    QString error_;
};

// A small JPEG-headed file of `bytes` bytes at path, for attachments; the path.
QString writeJpegFile(const QString& path, int bytes = 2000);

}  // namespace orbadil::test
