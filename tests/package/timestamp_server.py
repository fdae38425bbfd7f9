"""A time-stamp authority (RFC 3161) for the signing tests: `openssl ts -reply` behind an HTTP
server on 127.0.0.1 and a free port, which it prints as its first line. It answers POST / with
the time-stamp reply to the query in the body; any other path gets 500, for a test of a failing
server.

    python3 timestamp_server.py CONFIG     CONFIG: the openssl configuration of the authority
"""
import http.server
import os
import subprocess
import sys
import tempfile

CONFIG = sys.argv[1]


class TimestampHandler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.path != "/":
            self.send_error(500, "this path answers no time-stamp queries")
            return
        with tempfile.TemporaryDirectory() as folder:
            query_file = os.path.join(folder, "query.tsq")
            reply_file = os.path.join(folder, "reply.tsr")
            with open(query_file, "wb") as file:
                file.write(query)
            made = subprocess.run(
                ["openssl", "ts", "-reply", "-config", CONFIG, "-queryfile", query_file,
                 "-out", reply_file], capture_output=True, timeout=30)
            if made.returncode != 0:
                self.send_error(500, made.stderr.decode(errors="replace")[:200])
                return
            with open(reply_file, "rb") as file:
                reply = file.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, format, *args):
        pass


class TimestampServer(http.server.HTTPServer):
    def handle_error(self, request, client_address):
        # A client that hangs up on a refusal is no fault of the server's.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


server = TimestampServer(("127.0.0.1", 0), TimestampHandler)
print(server.server_address[1], flush=True)
server.serve_forever()
