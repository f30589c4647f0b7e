#!/usr/bin/python3
"""A local SMTP server for the mail tests, on Debian's python3-aiosmtpd.

    /usr/bin/python3 smtp_relay.py --port PORT --out FILE [--auth USER:PASSWORD]
                                   [--refuse ADDRESS] [--tls CERTIFICATE KEY]

Listens on 127.0.0.1:PORT until ended. Each message received is appended to FILE as one line
of JSON: the EHLO name, the envelope, and what Python's email parser reads from the message
(From name, Subject, body, charset, attachments), so a misencoded header shows as such.
With --tls the server offers STARTTLS and takes no message without it.
"""
import argparse
import base64
import json
import signal
import ssl
import sys
import threading

try:
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult, LoginPassword
except ImportError:
    sys.stderr.write("smtp_relay.py: the Debian package python3-aiosmtpd is missing "
                     "(scripts/setup.sh installs it)\n")
    sys.exit(3)

from email import policy
from email.parser import BytesParser
from email.utils import parseaddr


class Handler:
    def __init__(self, out, refuse):
        self.out = out
        self.refuse = refuse.lower() if refuse else None
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse and address.lower() == self.refuse:
            return "550 5.1.1 Destinatario recusado"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = BytesParser(policy=policy.default).parsebytes(envelope.content)
        body_part = message.get_body(preferencelist=("plain",))
        attachments = []
        for part in message.iter_attachments():
            attachments.append({
                "filename": part.get_filename(),
                "content_type": part.get_content_type(),
                "transfer_encoding": part.get("Content-Transfer-Encoding", ""),
                "data": base64.b64encode(part.get_payload(decode=True) or b"").decode("ascii"),
            })
        from_header = message.get("From", "")
        record = {
            "ehlo": session.host_name,
            "tls": session.ssl is not None,
            "mail_from": envelope.mail_from,
            "rcpt_to": list(envelope.rcpt_tos),
            "from_name": from_header.addresses[0].display_name if getattr(
                from_header, "addresses", None) else parseaddr(str(from_header))[0],
            "from_address": parseaddr(str(from_header))[1],
            "to": str(message.get("To", "")),
            "subject": str(message.get("Subject", "")),
            "date": str(message.get("Date", "")),
            "message_id": str(message.get("Message-ID", "")),
            "body": body_part.get_content() if body_part is not None else "",
            "charset": body_part.get_content_charset() if body_part is not None else "",
            "body_transfer_encoding": body_part.get("Content-Transfer-Encoding", "")
            if body_part is not None else "",
            "attachments": attachments,
            "defects": [type(d).__name__ for d in message.defects],
        }
        with self.lock, open(self.out, "a", encoding="utf-8") as f:
            f.write(json.dumps(record, ensure_ascii=False) + "\n")
        return "250 Message accepted"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--auth")
    parser.add_argument("--refuse")
    parser.add_argument("--tls", nargs=2, metavar=("CERTIFICATE", "KEY"))
    args = parser.parse_args()

    options = {}
    if args.auth:
        user, password = args.auth.split(":", 1)

        def authenticator(server, session, envelope, mechanism, auth_data):
            ok = (isinstance(auth_data, LoginPassword)
                  and auth_data.login.decode() == user
                  and auth_data.password.decode() == password)
            return AuthResult(success=ok)

        options = dict(authenticator=authenticator, auth_required=True,
                       auth_require_tls=False)
    if args.tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(*args.tls)
        options.update(tls_context=context, require_starttls=True)
    controller = Controller(Handler(args.out, args.refuse), hostname="127.0.0.1",
                            port=args.port, **options)
    controller.start()
    print("READY", args.port, flush=True)
    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: done.set())
    signal.signal(signal.SIGINT, lambda *_: done.set())
    done.wait()
    controller.stop()


if __name__ == "__main__":
    main()
