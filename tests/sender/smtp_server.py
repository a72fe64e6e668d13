#!/usr/bin/python3
"""A mail server on loopback for the sender's tests and benchmark (aiosmtpd).

Prints "READY <port>" once it listens; stops on SIGTERM. With --out, each
accepted message N is kept as N.eml (as received), N.json (envelope and the
message as Python's email package decodes it) and N.K.bin (attachment K).
"""
import argparse
import asyncio
import json
import logging
import os
import signal
import ssl
import time
from email import policy
from email.parser import BytesParser

from aiosmtpd.smtp import SMTP, AuthResult


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--out", help="folder for accepted messages; none: count only")
    p.add_argument("--cert", help="certificate and --key: STARTTLS required")
    p.add_argument("--key")
    p.add_argument("--user", help="AUTH required; password from SMTP_TEST_PASSWORD")
    p.add_argument("--refuse", action="append", default=[], help="recipient refused with 550")
    p.add_argument("--tempfail", type=int, default=0, help="first N messages answered 451")
    p.add_argument("--stall", help="first message whose subject has this text waits --stall-seconds")
    p.add_argument("--stall-seconds", type=float, default=30)
    p.add_argument("--stall-keep", action="store_true",
                   help="keep the stalled message before waiting (its reply may never arrive)")
    p.add_argument("--delay-ms", type=int, default=0, help="wait this long before each reply to DATA")
    return p.parse_args()


class Handler:
    def __init__(self, args):
        self.args = args
        self.count = 0
        self.tempfails = args.tempfail
        self.stalled = False

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in (r.lower() for r in self.args.refuse):
            return f"550 5.1.1 <{address}>: Recipient address rejected: User unknown"
        envelope.rcpt_tos.append(address)
        return "250 2.1.5 Ok"

    async def handle_DATA(self, server, session, envelope):
        if self.tempfails > 0:
            self.tempfails -= 1
            return "451 4.3.0 Try again later"
        if self.args.delay_ms:
            await asyncio.sleep(self.args.delay_ms / 1000)
        raw = envelope.original_content
        if self.args.stall and not self.stalled:
            message = BytesParser(policy=policy.default).parsebytes(raw)
            if self.args.stall in str(message["subject"] or ""):
                self.stalled = True
                if self.args.stall_keep:
                    seq = self.keep(envelope, raw)
                self.mark("stalled")
                await asyncio.sleep(self.args.stall_seconds)
                if server.transport is None or server.transport.is_closing():
                    return "421 4.4.2 Gone"
                if self.args.stall_keep:
                    return f"250 2.0.0 Ok: queued as {seq}"
        seq = self.keep(envelope, raw)
        return f"250 2.0.0 Ok: queued as {seq}"

    def mark(self, name):
        if self.args.out:
            open(os.path.join(self.args.out, name), "w").close()

    def keep(self, envelope, raw):
        self.count += 1
        seq = self.count
        if not self.args.out:
            return seq
        out = self.args.out
        with open(os.path.join(out, f"{seq}.eml"), "wb") as f:
            f.write(raw)
        message = BytesParser(policy=policy.default).parsebytes(raw)
        body = message.get_body(preferencelist=("plain",))
        attachments = []
        for k, part in enumerate(message.iter_attachments(), 1):
            name = f"{seq}.{k}.bin"
            with open(os.path.join(out, name), "wb") as f:
                f.write(part.get_payload(decode=True) or b"")
            attachments.append({"filename": part.get_filename(),
                                "content_type": part.get_content_type(), "file": name})
        summary = {
            "seq": seq,
            "received_at": time.time(),
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "headers": [k.lower() for k in message.keys()],
            "from": str(message["from"]),
            "to": [a.addr_spec for a in message["to"].addresses] if message["to"] else [],
            "subject": str(message["subject"]),
            "message_id": str(message["message-id"]),
            "date": str(message["date"]),
            "body": body.get_content() if body is not None else None,
            "attachments": attachments,
        }
        tmp = os.path.join(out, f".{seq}.json")
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(summary, f, ensure_ascii=False)
        os.rename(tmp, os.path.join(out, f"{seq}.json"))
        return seq


def authenticator(user, password):
    def check(server, session, envelope, mechanism, auth_data):
        ok = auth_data.login.decode() == user and auth_data.password.decode() == password
        return AuthResult(success=ok)
    return check


async def main():
    args = parse_args()
    # aiosmtpd logs a deprecation of its own on every AUTH.
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    options = {"hostname": "smtp.test", "decode_data": False, "data_size_limit": None}
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        options.update(tls_context=context, require_starttls=True)
    if args.user:
        options.update(authenticator=authenticator(args.user, os.environ["SMTP_TEST_PASSWORD"]),
                       auth_required=True, auth_require_tls=bool(args.cert))
    handler = Handler(args)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(handler, **options), host="127.0.0.1", port=args.port)
    print(f"READY {server.sockets[0].getsockname()[1]}", flush=True)
    stop = asyncio.Event()
    loop.add_signal_handler(signal.SIGTERM, stop.set)
    loop.add_signal_handler(signal.SIGINT, stop.set)
    await stop.wait()
    server.close()
    await server.wait_closed()


if __name__ == "__main__":
    asyncio.run(main())
