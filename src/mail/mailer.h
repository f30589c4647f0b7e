#pragma once

#include <QString>
#include <QStringList>

#include "common/error.h"
#include "common/settings.h"

namespace orbadil::mail {

// A message the relay refused or could not take. connectionFailed() tells a relay that could
// not be reached ("Erro de conexão") from one that answered with a refusal.
class MailError : public Error {
  public:
    MailError(const QString& message, bool connectionFailed)
        : Error(message), connectionFailed_(connectionFailed) {}
    bool connectionFailed() const { return connectionFailed_; }

  private:
    bool connectionFailed_;
};

// One plain-text message with file attachments.
struct Message {
    QString sender;          // envelope MAIL FROM and the From address
    QString senderName;      // display name of the From header; may be empty
    QStringList recipients;  // envelope RCPT TO and the To header
    QString subject;
    QStringList lines;        // the body, one entry a line
    QStringList attachments;  // file paths, sent in base64
};

struct Timeouts {
    long connectSeconds = 10;
    long totalSeconds = 60;
};

// Sends the message through the relay of settings (smtp://Host:Port/ClientId, STARTTLS when
// offered, credentials when set). Throws MailError with the reason of a failure.
void send(const MailSettings& settings, const Message& message, const Timeouts& timeouts = {});

// Header values, as the message carries them. Each throws MailError on a CR or an LF.
// A display name and address: `name <address>`, the name quoted when it holds specials, and
// an RFC 2047 encoded word (UTF-8, base64) when it is not ASCII.
QString addressHeader(const QString& displayName, const QString& address);
// An unstructured value (Subject): as it stands in ASCII, else RFC 2047 encoded words.
QString unstructuredHeader(const QString& value);

}  // namespace orbadil::mail
