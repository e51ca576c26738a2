"""A small WebDriver client for the browser tests in Firefox ESR and WebKit, only the standard
library: Debian's firefox-esr driven over its Marionette protocol (WebDriver commands as
length-prefixed JSON over TCP), and Debian's WebKitWebDriver, which drives WebKitGTK's
MiniBrowser in an X server of its own (Xvfb), over W3C WebDriver's HTTP. Both give the same
few commands: open an address, run a script, wait for an expression, take a screenshot of
the viewport, press keys, tap or click."""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# Keys by the names the page's tests use; WebDriver codes them in the Private Use Area.
KEYS = {"Enter": "\ue007", "Escape": "\ue00c", "ArrowLeft": "\ue012", "ArrowRight": "\ue014",
        "End": "\ue010"}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise RuntimeError("waited %d s in vain for %s" % (seconds, what))


class Driver:
    """The commands of both engines over `call(command, parameters)`, which each gives."""

    def navigate(self, url):
        self.call("navigate", {"url": url})

    def run(self, script, *args):
        """The value of a script's body (`return ...`)."""
        return self.call("execute", {"script": script, "args": list(args)})

    def wait_for(self, expression, seconds=60):
        last = [None]

        def value():
            try:
                return self.run("return " + expression)
            except RuntimeError as error:  # a document not yet there
                last[0] = error
                return None
        try:
            return wait_until(value, seconds, expression)
        except RuntimeError as error:
            raise RuntimeError("%s: %s" % (error, last[0]))

    def screenshot(self):
        return base64.b64decode(self.call("screenshot", {}))

    def keys(self, *keys):
        actions = []
        for key in keys:
            value = KEYS.get(key, key)
            actions += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        self.call("actions", {"actions": [{"type": "key", "id": "keys", "actions": actions}]})

    def press(self, x, y, pointer):
        """A press and release at (x, y) in CSS pixels: `pointer` "touch" or "mouse"."""
        self.call("actions", {"actions": [{
            "type": "pointer", "id": pointer, "parameters": {"pointerType": pointer},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0}]}]})
        self.call("release", {})


class Firefox(Driver):
    """Headless firefox-esr with a profile of its own whose downloads go into `downloads`,
    driven over Marionette."""

    NAMES = {"navigate": "WebDriver:Navigate", "execute": "WebDriver:ExecuteScript",
             "screenshot": "WebDriver:TakeScreenshot", "actions": "WebDriver:PerformActions",
             "release": "WebDriver:ReleaseActions", "window": "WebDriver:SetWindowRect"}

    def __init__(self, width, height, downloads):
        self.profile = tempfile.mkdtemp(prefix="venusbahn-firefox-")
        port = free_port()
        prefs = {"marionette.port": port, "browser.download.folderList": 2,
                 "browser.download.dir": downloads, "browser.download.useDownloadDir": True,
                 "browser.download.always_ask_before_handling_new_types": False,
                 "browser.helperApps.neverAsk.saveToDisk": "image/gif",
                 "browser.download.start_downloads_in_tmp_dir": False,
                 "browser.shell.checkDefaultBrowser": False,
                 "browser.startup.homepage_override.mstone": "ignore",
                 "datareporting.policy.dataSubmissionEnabled": False,
                 "toolkit.telemetry.reportingpolicy.firstRun": False,
                 "app.update.disabledForTesting": True}
        with open(os.path.join(self.profile, "user.js"), "w") as user:
            for name, value in prefs.items():
                user.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.process = subprocess.Popen(
            [FIREFOX, "--marionette", "--headless", "--no-remote", "--profile", self.profile,
             "--width", str(width), "--height", str(height), "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.sock = None
        self.next_id = 0
        try:
            self.sock = wait_until(lambda: self._connect(port), 60, "Marionette's port")
            self.sock.settimeout(120)
            self._read()  # the greeting
            self._send("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {
                "pageLoadStrategy": "normal"}}})
            self.call("window", {"width": width, "height": height})
        except Exception:
            self.close()
            raise

    def _connect(self, port):
        if self.process.poll() is not None:
            raise RuntimeError("firefox ended at once")
        try:
            return socket.create_connection(("127.0.0.1", port), timeout=1)
        except OSError:
            return None

    def _read(self):
        length = b""
        while not length.endswith(b":"):
            byte = self.sock.recv(1)
            if not byte:
                raise RuntimeError("firefox closed Marionette's connection")
            length += byte
        count = int(length[:-1])
        data = b""
        while len(data) < count:
            chunk = self.sock.recv(count - len(data))
            if not chunk:
                raise RuntimeError("firefox closed Marionette's connection")
            data += chunk
        return json.loads(data)

    def _send(self, name, parameters):
        self.next_id += 1
        data = json.dumps([0, self.next_id, name, parameters]).encode()
        self.sock.sendall(b"%d:%s" % (len(data), data))
        while True:
            kind, number, error, result = self._read()
            if kind == 1 and number == self.next_id:
                if error:
                    raise RuntimeError("%s: %s" % (name, error.get("message", error)))
                return result

    def call(self, command, parameters):
        result = self._send(self.NAMES[command], parameters)
        return result.get("value") if isinstance(result, dict) else result

    def close(self):
        if self.sock is not None:
            self.sock.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit(Driver):
    """WebKitGTK's MiniBrowser in an Xvfb of its own, driven by WebKitWebDriver; its
    downloads go into `downloads` (the home's download folder)."""

    PATHS = {"navigate": ("POST", "/url"), "execute": ("POST", "/execute/sync"),
             "screenshot": ("GET", "/screenshot"), "actions": ("POST", "/actions"),
             "release": ("DELETE", "/actions"), "window": ("POST", "/window/rect")}

    def __init__(self, width, height, downloads):
        self.home = tempfile.mkdtemp(prefix="venusbahn-webkit-")
        self.xvfb = self.driver = self.session = None
        try:
            read, write = os.pipe()
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
                 "-nolisten", "tcp"], pass_fds=(write,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write)
            with os.fdopen(read) as display:
                number = display.readline().strip()
            if not number:
                raise RuntimeError("Xvfb did not start")
            config = os.path.join(self.home, ".config")
            os.makedirs(config)
            with open(os.path.join(config, "user-dirs.dirs"), "w") as dirs:
                dirs.write('XDG_DOWNLOAD_DIR="%s"\n' % downloads)
            environment = dict(os.environ, DISPLAY=":" + number, HOME=self.home,
                               XDG_CONFIG_HOME=config)
            environment.pop("WAYLAND_DISPLAY", None)
            self.port = free_port()
            self.driver = subprocess.Popen(
                [WEBKIT_DRIVER, "--port=%d" % self.port], env=environment,
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(self._listening, 60, "WebKitWebDriver's port")
            reply = self._http("POST", "/session", {"capabilities": {"alwaysMatch": {
                "browserName": "MiniBrowser",
                "webkitgtk:browserOptions": {"binary": MINIBROWSER, "args": ["--automation"]}}}})
            self.session = reply["sessionId"]
            self.call("window", {"x": 0, "y": 0, "width": width, "height": height})
        except Exception:
            self.close()
            raise

    def _listening(self):
        if self.driver.poll() is not None:
            raise RuntimeError("WebKitWebDriver ended at once")
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
            return True
        except OSError:
            return False

    def _http(self, method, path, body=None):
        request = urllib.request.Request(
            "http://127.0.0.1:%d%s" % (self.port, path), method=method,
            data=None if body is None else json.dumps(body).encode(),
            headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.loads(answer.read())["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError("%s %s: %s" % (method, path, error.read().decode(errors="replace")))

    def call(self, command, parameters):
        method, path = self.PATHS[command]
        return self._http(method, "/session/%s%s" % (self.session, path),
                          None if method in ("GET", "DELETE") else parameters)

    def close(self):
        if self.session is not None:
            try:
                self._http("DELETE", "/session/" + self.session)
            except (RuntimeError, OSError):
                pass
        for process in (self.driver, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(20)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.home, ignore_errors=True)
