#!/usr/bin/env python3
"""A small Chrome DevTools Protocol client over the debugging port of a headless Chromium on
127.0.0.1: open a page, evaluate expressions in it, wait for one to become true.
  cdp.py PORT open URL                  the first tab goes to URL (waits for its load)
  cdp.py PORT eval EXPR                 prints the value of EXPR (JSON)
  cdp.py PORT wait EXPR SECONDS         waits until EXPR is truthy; prints it, exit 1 on timeout
  cdp.py PORT shot FILE                 a PNG of the tab
With CDP_VIEWPORT=WxH the page is laid out in a viewport of that size while the command runs.
"""
import base64, json, os, socket, struct, sys, time, urllib.request

def target(port):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as r:
        for t in json.load(r):
            if t.get("type") == "page":
                return t["webSocketDebuggerUrl"]
    raise SystemExit("no page")

class Socket:
    def __init__(self, url):
        rest = url.split("://", 1)[1]
        hostport, path = rest.split("/", 1)
        host, port = hostport.split(":")
        assert host in ("127.0.0.1", "localhost")
        self.s = socket.create_connection(("127.0.0.1", int(port)), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.s.sendall((f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\n"
                        f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                        "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            head += self.s.recv(1)
        assert b" 101 " in head.split(b"\r\n")[0], head
        self.n = 0

    def recvn(self, n):
        b = b""
        while len(b) < n:
            c = self.s.recv(n - len(b))
            if not c:
                raise EOFError
            b += c
        return b

    def send(self, text):
        data = text.encode()
        head = bytes([0x81])
        n = len(data)
        if n < 126:
            head += bytes([0x80 | n])
        elif n < 65536:
            head += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            head += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        self.s.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def recv(self):
        msg = b""
        while True:
            b0, b1 = self.recvn(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self.recvn(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self.recvn(8))[0]
            msg += self.recvn(n)
            if b0 & 0x80:
                return msg.decode()

    def call(self, method, **params):
        self.n += 1
        self.send(json.dumps({"id": self.n, "method": method, "params": params}))
        while True:
            m = json.loads(self.recv())
            if m.get("id") == self.n:
                if "error" in m:
                    raise SystemExit(f"{method}: {m['error']}")
                return m.get("result", {})

def evaluate(ws, expr):
    r = ws.call("Runtime.evaluate", expression=expr, returnByValue=True, awaitPromise=True)
    if "exceptionDetails" in r:
        return None
    return r["result"].get("value")

def main():
    port, cmd = sys.argv[1], sys.argv[2]
    ws = Socket(target(port))
    if os.environ.get("CDP_VIEWPORT"):
        w, h = (int(v) for v in os.environ["CDP_VIEWPORT"].split("x"))
        ws.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=1,
                mobile=False)
    if cmd == "open":
        ws.call("Page.enable")
        ws.call("Page.navigate", url=sys.argv[3])
        end = time.time() + 20
        while time.time() < end:
            if evaluate(ws, "document.readyState") == "complete" and evaluate(ws, "location.href") == sys.argv[3]:
                return 0
            time.sleep(0.1)
        return 1
    if cmd == "eval":
        print(json.dumps(evaluate(ws, sys.argv[3])))
        return 0
    if cmd == "wait":
        end = time.time() + float(sys.argv[4])
        while time.time() < end:
            v = evaluate(ws, sys.argv[3])
            if v:
                print(json.dumps(v))
                return 0
            time.sleep(0.05)
        print(json.dumps(evaluate(ws, sys.argv[3])))
        return 1
    if cmd == "shot":
        r = ws.call("Page.captureScreenshot", format="png")
        with open(sys.argv[3], "wb") as f:
            f.write(base64.b64decode(r["data"]))
        return 0
    raise SystemExit("unknown command " + cmd)

sys.exit(main())
