"""A small client of the DevTools protocol for the browser tests: starts Debian's headless
chromium, opens one page target, sends commands and collects events. Only the standard
library: the WebSocket framing (RFC 6455) is written out here, text frames only."""

import base64
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.parse

CHROMIUM = "/usr/bin/chromium"


class WebSocket:
    def __init__(self, url):
        parts = urllib.parse.urlsplit(url)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(("GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\n"
                           "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n"
                           % (parts.path, parts.hostname, parts.port, key)).encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise RuntimeError("the browser closed the connection at the handshake")
            head += chunk
        head, self.buffer = head.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise RuntimeError("no WebSocket: " + head.decode(errors="replace"))

    def _read(self, count):
        while len(self.buffer) < count:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def send(self, text):
        payload = text.encode()
        # A client's frames are masked; FIN and the text opcode.
        head = bytes([0x81])
        if len(payload) < 126:
            head += bytes([0x80 | len(payload)])
        elif len(payload) < 1 << 16:
            head += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
        else:
            head += bytes([0x80 | 127]) + struct.pack(">Q", len(payload))
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(head + mask + masked)

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)  # the server's frames are not masked
            opcode = first & 0x0F
            if opcode == 8:
                raise RuntimeError("the browser closed the connection")
            if opcode in (9, 10):  # ping, pong
                continue
            message += payload
            if first & 0x80:
                return message.decode()


class Browser:
    """Headless chromium with one page of the given viewport size, 1 pixel per CSS pixel,
    whose user prefers the given languages (navigator.languages, comma-separated), German
    unless told otherwise, whatever the machine's locale says."""

    def __init__(self, width, height, languages="de-DE,de"):
        self.profile = tempfile.mkdtemp(prefix="venusbahn-chromium-")
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu",
             "--lang=" + languages.split(",")[0], "--accept-lang=" + languages,
             "--force-device-scale-factor=1", "--window-size=%d,%d" % (width, height),
             "--hide-scrollbars", "--no-first-run", "--no-default-browser-check",
             "--remote-debugging-port=0", "--user-data-dir=" + self.profile, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        url = None
        deadline = time.monotonic() + 60
        while url is None and time.monotonic() < deadline:
            line = self.process.stderr.readline().decode(errors="replace")
            if not line and self.process.poll() is not None:
                break
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            if found:
                url = found.group(1)
        if url is None:
            self.close()
            raise RuntimeError("chromium did not start")
        self.socket = WebSocket(url)
        self.next_id = 0
        self.events = []
        target = self.command("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.command("Target.attachToTarget", targetId=target,
                                    flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Network", "Log"):
            self.command(domain + ".enable")
        self.command("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=True,
                     flatten=True)
        self.command("Emulation.setDeviceMetricsOverride", width=width, height=height,
                     deviceScaleFactor=1, mobile=False)

    def command(self, method, session=True, **params):
        self.next_id += 1
        number = self.next_id
        message = {"id": number, "method": method, "params": params}
        if session and hasattr(self, "session"):
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.receive())
            if reply.get("id") == number:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply["result"]
            if "method" in reply:
                self.events.append(reply)
                if reply["method"] == "Target.attachedToTarget":
                    self._watch(reply["params"]["sessionId"])

    def _watch(self, session):
        # A worker of the page: its requests recorded too, then it may start. The replies
        # are passed over.
        for method in ("Network.enable", "Runtime.enable", "Runtime.runIfWaitingForDebugger"):
            self.next_id += 1
            self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": {},
                                         "sessionId": session}))

    def evaluate(self, expression, wait=False):
        """The value of a JavaScript expression; with wait, of the promise it gives."""
        result = self.command("Runtime.evaluate", expression=expression, returnByValue=True,
                              awaitPromise=wait)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, seconds=30):
        # Right after a navigation the new document may not have its elements yet: an
        # expression that throws is tried again.
        deadline = time.monotonic() + seconds
        last = None
        while time.monotonic() < deadline:
            result = self.command("Runtime.evaluate", expression=expression, returnByValue=True)
            last = result.get("exceptionDetails")
            if last is None and result["result"].get("value"):
                return result["result"]["value"]
            time.sleep(0.02)
        raise RuntimeError("waited %d s in vain for %s: %s" % (seconds, expression, last))

    def frames(self, count=2):
        """Waits until the page has drawn `count` more animation frames."""
        self.evaluate("new Promise(r => { let n = %d; const f = () => --n > 0 ? "
                      "requestAnimationFrame(f) : r(true); requestAnimationFrame(f); })" % count,
                      wait=True)

    # Keys as the keyboard gives them: a name ("ArrowLeft", "Escape", "Enter") or a character.
    KEYS = {"ArrowLeft": ("ArrowLeft", 37), "ArrowRight": ("ArrowRight", 39),
            "Escape": ("Escape", 27), "Enter": ("Enter", 13), "-": ("Minus", 189)}

    def key(self, key):
        code, number = self.KEYS[key] if key in self.KEYS else ("Key" + key.upper(),
                                                                ord(key.upper()))
        text = {"Enter": "\r"}.get(key, key if len(key) == 1 else "")
        common = dict(key=key, code=code, windowsVirtualKeyCode=number,
                      nativeVirtualKeyCode=number)
        self.command("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                     text=text, unmodifiedText=text, **common)
        self.command("Input.dispatchKeyEvent", type="keyUp", **common)

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.command("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                         clickCount=0 if kind == "mouseMoved" else 1)

    def tap(self, x, y):
        self.command("Input.dispatchTouchEvent", type="touchStart",
                     touchPoints=[{"x": x, "y": y}])
        self.command("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def download_to(self, folder):
        """Downloads go into this folder, and are told as Browser.downloadProgress events."""
        self.command("Browser.setDownloadBehavior", session=False, behavior="allow",
                     downloadPath=folder, eventsEnabled=True)

    def screenshot(self):
        data = self.command("Page.captureScreenshot", format="png")["data"]
        return base64.b64decode(data)

    def requests(self):
        return [e["params"]["request"]["url"] for e in self.events
                if e["method"] == "Network.requestWillBeSent"]

    def poll_events(self):
        """Takes in the events that arrived since the last command."""
        self.command("Runtime.evaluate", expression="0")

    def errors(self):
        found = []
        for e in self.events:
            p = e["params"]
            if e["method"] == "Runtime.exceptionThrown":
                found.append(json.dumps(p["exceptionDetails"]))
            elif e["method"] == "Runtime.consoleAPICalled" and p["type"] in ("error", "warning"):
                found.append(" ".join(str(a.get("value", a.get("description"))) for a in p["args"]))
            elif e["method"] == "Log.entryAdded" and p["entry"]["level"] == "error":
                found.append(p["entry"]["text"])
        return found

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
