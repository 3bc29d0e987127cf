"""A small Language Server Protocol client for the tests: framed JSON-RPC
over the pipes of a server process, with a time limit on every wait."""

import json
import os
import select
import subprocess
import time


class ServerGone(Exception):
    pass


class Client:
    def __init__(self, argv, cwd=None, env=None):
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, cwd=cwd, env=env)
        self.buffer = bytearray()
        self.length = None  # of the body whose header has been read
        self.next_id = 1
        self.notifications = []  # received, not yet taken
        self.responses = {}
        self.latest = {}  # uri -> the diagnostics published last, as an editor keeps them
        self.versions = {}  # uri -> the document version they were published for

    # ---- sending ----
    def write_raw(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def send(self, message):
        body = json.dumps(message).encode()
        self.write_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def request(self, method, params=None):
        rid = self.next_id
        self.next_id += 1
        message = {"jsonrpc": "2.0", "id": rid, "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)
        return rid

    def notify(self, method, params=None):
        message = {"jsonrpc": "2.0", "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)

    # ---- receiving ----
    def _read_message(self, deadline):
        # The header is read once; a long body then only waits for its
        # length, so a big message costs no search over its bytes.
        while True:
            if self.length is None:
                head_end = self.buffer.find(b"\r\n\r\n")
                if head_end >= 0:
                    for line in bytes(self.buffer[:head_end]).split(b"\r\n"):
                        name, _, value = line.partition(b":")
                        if name.strip().lower() == b"content-length":
                            self.length = int(value.strip())
                    if self.length is None:
                        raise AssertionError("server sent a header without Content-Length: %r"
                                             % self.buffer[:head_end])
                    del self.buffer[:head_end + 4]
            if self.length is not None and len(self.buffer) >= self.length:
                body = bytes(self.buffer[:self.length])
                del self.buffer[:self.length]
                self.length = None
                return json.loads(body)
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no message from the server in time")
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 1 << 20)
                if not chunk:
                    raise ServerGone("the server closed its output")
                self.buffer += chunk

    def _pump(self, deadline):
        message = self._read_message(deadline)
        if message.get("id") is not None and "method" not in message:
            self.responses[message["id"]] = message
        else:
            self.notifications.append(message)
            if message.get("method") == "textDocument/publishDiagnostics":
                self.latest[message["params"]["uri"]] = message["params"]["diagnostics"]
                self.versions[message["params"]["uri"]] = message["params"].get("version")

    def response(self, rid, timeout=20):
        """The whole response message to request rid."""
        deadline = time.monotonic() + timeout
        while rid not in self.responses:
            self._pump(deadline)
        return self.responses.pop(rid)

    def call(self, method, params=None, timeout=20):
        """The result of a request; fails on an error response."""
        message = self.response(self.request(method, params), timeout)
        if "error" in message:
            raise AssertionError("%s failed: %s" % (method, message["error"]))
        return message["result"]

    def wait_for(self, predicate, timeout=20):
        """The first notification (received before or after) that satisfies
        predicate; it and every one before it are taken."""
        deadline = time.monotonic() + timeout
        checked = 0  # each notification is looked at once
        while True:
            for i in range(checked, len(self.notifications)):
                if predicate(self.notifications[i]):
                    n = self.notifications[i]
                    del self.notifications[:i + 1]
                    return n
            checked = len(self.notifications)
            self._pump(deadline)

    def diagnostics(self, uri, timeout=20, where=lambda d: True):
        """The next diagnostics published for uri that satisfy where."""
        n = self.wait_for(lambda n: n.get("method") == "textDocument/publishDiagnostics"
                          and n["params"]["uri"] == uri and where(n["params"]["diagnostics"]),
                          timeout)
        return n["params"]["diagnostics"]

    def wait_until(self, condition, timeout=20):
        """Receives until condition() holds (over latest, say)."""
        deadline = time.monotonic() + timeout
        while not condition():
            self._pump(deadline)

    def drain(self, seconds):
        """Receives for a while; returns the notifications received."""
        deadline = time.monotonic() + seconds
        try:
            while True:
                self._pump(deadline)
        except TimeoutError:
            pass
        return self.notifications

    def close_input(self):
        self.proc.stdin.close()

    def wait_exit(self, timeout=10):
        return self.proc.wait(timeout)


def uri(path):
    from urllib.parse import quote
    return "file://" + quote(os.path.abspath(path))
