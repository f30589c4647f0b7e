/*
 * Builds and sends one plain-text SMTP message with libcurl. Header values are checked and encoded
 * first: line breaks refused, non-ASCII turned into RFC 2047 encoded words, display names quoted
 * when they hold specials. Recipients and attachments are checked before any connection. send then
 * assembles the envelope recipient list, the header list and a MIME body of a quoted-printable
 * text part plus base64 file parts, sets timeouts and credentials, and performs the transfer. A
 * failure becomes MailError, marked as a connection failure only when the relay was never reached.
 */
#include "mail/mailer.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <mutex>

namespace orbadil::mail {

namespace {

// A CR or LF would start a new header line; the message shows the value with each break turned
// into a space.
void refuseLineBreaks(const QString& value) {
    if (value.contains(u'\r') || value.contains(u'\n'))
        throw MailError(
            QStringLiteral("Um cabeçalho do e-mail não pode conter quebra de linha: \"%1\".")
                .arg(QString(value).replace(u'\r', u' ').replace(u'\n', u' ')),
            false);
}

// Only printable 0x20 to 0x7e count, so a tab or control character sends the value down the
// encoded path.
bool isAscii(const QString& value) {
    for (QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// RFC 2047 encoded words of at most 75 characters, cut between characters.
QString encodedWords(const QString& value) {
    // 45 bytes make 60 base64 characters, and "=?UTF-8?B?" plus "?=" add 12. Example: 23 "ç" of 2
    // bytes each: after 22 (44 bytes) the next would make 46, so the first word holds 22 and the
    // second 1.
    constexpr int kMaxBytes = 45;  // 60 base64 characters, 72 with the markers
    QStringList words;
    QByteArray chunk;
    for (int i = 0; i < value.size();) {
        // A surrogate pair is taken as one character so its 4 UTF-8 bytes never straddle two
        // words; a high surrogate at the very end is taken alone.
        const int width = value.at(i).isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        const QByteArray bytes = value.mid(i, width).toUtf8();
        if (chunk.size() + bytes.size() > kMaxBytes) {
            words << QStringLiteral("=?UTF-8?B?%1?=").arg(QLatin1String(chunk.toBase64()));
            chunk.clear();
        }
        chunk += bytes;
        i += width;
    }
    if (!chunk.isEmpty())
        words << QStringLiteral("=?UTF-8?B?%1?=").arg(QLatin1String(chunk.toBase64()));
    return words.join(u' ');
}

// A word of a phrase that may stand as it is: ASCII with no specials.
bool isAtom(const QString& word) {
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    // Empty words, from doubled spaces, are never atoms, so they join a run or force quoting.
    if (word.isEmpty() || !isAscii(word)) return false;
    for (QChar c : word)
        if (specials.contains(c)) return false;
    return true;
}

// Example: "José Silva" puts "José" in a run, encoded when "Silva" arrives as an atom, giving an
// encoded word followed by " Silva".
QString displayName(const QString& name) {
    if (!isAscii(name)) {
        // Plain words stay as they are; each run of the other words becomes encoded words,
        // the blanks inside a run encoded with it (blanks between encoded words are dropped
        // by the reader).
        QStringList out, run;
        const auto flush = [&] {
            if (!run.isEmpty()) out << encodedWords(run.join(u' '));
            run.clear();
        };
        for (const QString& word : name.split(u' ')) {
            if (isAtom(word)) {
                flush();
                out << word;
            } else {
                run << word;
            }
        }
        flush();
        return out.join(u' ');
    }
    // ASCII path: plain only when every non-empty word is an atom; "Silva, J." holds "," and "."
    // and comes out as "\"Silva, J.\"", with backslashes and quotes escaped inside.
    bool plain = !name.isEmpty();
    for (const QString& word : name.split(u' '))
        if (!word.isEmpty() && !isAtom(word)) plain = false;
    if (plain) return name;
    QString quoted = name;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + u'"';
}

void globalInit() {
    static std::once_flag once;
    // call_once runs the global init a single time even when sends run on several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
using ListPtr = std::unique_ptr<curl_slist, ListDeleter>;

// curl_slist_append returns the list's head, or null leaving the list intact; release comes first
// because reset with that same head would otherwise free the list it just grew.
void append(ListPtr& list, const QString& text) {
    curl_slist* grown = curl_slist_append(list.get(), text.toUtf8().constData());
    if (!grown) throw MailError(QStringLiteral("Memória insuficiente para o e-mail."), false);
    (void)list.release();
    list.reset(grown);
}

// Chosen by file suffix in any case; any other suffix is sent as application/octet-stream.
QByteArray contentType(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg") return "image/jpeg";
    if (suffix == u"png") return "image/png";
    if (suffix == u"gif") return "image/gif";
    if (suffix == u"pdf") return "application/pdf";
    if (suffix == u"txt") return "text/plain";
    return "application/octet-stream";
}

}  // namespace

QString addressHeader(const QString& name, const QString& address) {
    refuseLineBreaks(name);
    refuseLineBreaks(address);
    // With no display name the header is just the bracketed address; the address itself is only
    // checked for line breaks.
    if (name.isEmpty()) return u'<' + address + u'>';
    return displayName(name) + QStringLiteral(" <") + address + u'>';
}

QString unstructuredHeader(const QString& value) {
    refuseLineBreaks(value);
    return isAscii(value) ? value : encodedWords(value);
}

void send(const MailSettings& settings, const Message& message, const Timeouts& timeouts) {
    // Every header is checked before anything goes on the wire.
    const QString from = addressHeader(message.senderName, message.sender);
    QStringList to;
    for (const QString& recipient : message.recipients) to << addressHeader({}, recipient);
    const QString subject = unstructuredHeader(message.subject);
    // Recipients are counted after the header checks, so a bad header is reported before a missing
    // recipient.
    if (message.recipients.isEmpty())
        throw MailError(QStringLiteral("O e-mail não tem destinatário."), false);
    for (const QString& path : message.attachments)
        if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
            throw MailError(QStringLiteral("O anexo %1 não foi encontrado.").arg(path), false);

    globalInit();
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        throw MailError(QStringLiteral("Não foi possível iniciar o envio de e-mail."), false);
    CURL* h = easy.get();

    const QByteArray url = QStringLiteral("smtp://%1:%2/%3")
                               .arg(settings.host)
                               .arg(settings.port)
                               .arg(QString::fromLatin1(QUrl::toPercentEncoding(settings.clientId)))
                               .toUtf8();
    // The envelope carries the bare address, not the encoded header form.
    const QByteArray mailFrom = (u'<' + message.sender + u'>').toUtf8();
    ListPtr recipients;
    for (const QString& recipient : message.recipients) append(recipients, u'<' + recipient + u'>');

    ListPtr headers;
    append(headers, QStringLiteral("From: ") + from);
    append(headers, QStringLiteral("To: ") + to.join(QStringLiteral(", ")));
    append(headers, QStringLiteral("Subject: ") + subject);
    append(headers,
           QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(Qt::RFC2822Date));
    const QString domain =
        settings.clientId.isEmpty() ? QStringLiteral("orbadil") : settings.clientId;
    append(headers, QStringLiteral("Message-ID: <%1@%2>")
                        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), domain));

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(h));
    // Lines joined by CR LF with one more at the end: ["a", "b"] gives "a\r\nb\r\n".
    QByteArray body = message.lines.join(QStringLiteral("\r\n")).toUtf8();
    body += "\r\n";
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const QString& path : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        const QByteArray file = QFile::encodeName(path);
        if (curl_mime_filedata(part, file.constData()) != CURLE_OK)
            throw MailError(QStringLiteral("O anexo %1 não pôde ser lido.").arg(path), false);
        curl_mime_type(part, contentType(path).constData());
        curl_mime_encoder(part, "base64");
    }

    char reason[CURL_ERROR_SIZE] = {};
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
    // STARTTLS is used when the relay offers it, otherwise the message goes unencrypted.
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    const QByteArray caFile = QFile::encodeName(settings.caFile);
    if (!settings.caFile.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    if (!settings.user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, timeouts.totalSeconds);
    // Keeps libcurl from using signals for its timeouts, needed when sending off the main thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // For SMTP with a MIME post, libcurl takes the message headers from this list.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

    const CURLcode result = curl_easy_perform(h);
    if (result == CURLE_OK) return;
    curl_off_t connected = 0;
    // A connect time of 0 means no connection was made, so a timeout counts as unreachable only
    // then; one after connecting is reported with its reason.
    curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
    const bool unreachable = result == CURLE_COULDNT_CONNECT ||
                             result == CURLE_COULDNT_RESOLVE_HOST ||
                             result == CURLE_COULDNT_RESOLVE_PROXY ||
                             (result == CURLE_OPERATION_TIMEDOUT && connected == 0);
    if (unreachable) throw MailError(QStringLiteral("Erro de conexão"), true);
    QString why = QString::fromUtf8(reason).trimmed();
    // The error buffer's detail is preferred; without it, libcurl's generic text for the code is
    // used.
    if (why.isEmpty()) why = QString::fromUtf8(curl_easy_strerror(result));
    throw MailError(why, false);
}

}  // namespace orbadil::mail
