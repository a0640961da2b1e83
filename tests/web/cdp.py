"""A small client of Chromium's remote debugging protocol over a pipe (--remote-debugging-pipe): no
WebSocket library and no browser download, only Debian's chromium and Python's standard library."""
import glob
import json
import os
import shutil
import subprocess
import tempfile
import time


def find_chromium():
    for name in (os.environ.get("SHARK_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


def software_gl_args():
    """WebGL 2 without a GPU: Mesa's llvmpipe behind ANGLE's EGL back-end where Mesa is installed (with
    100 k fish it shows three to five times the frames of SwiftShader, Chromium's own software renderer,
    on a 15-core machine), else SwiftShader. SHARK_WEB_GL=swiftshader asks for SwiftShader anyway."""
    mesa = bool(glob.glob("/usr/lib/*/libEGL_mesa.so.0") or glob.glob("/usr/lib*/libEGL_mesa.so.0"))
    if mesa and os.environ.get("SHARK_WEB_GL", "llvmpipe") == "llvmpipe":
        return ["--use-gl=angle", "--use-angle=gl-egl", "--disable-software-rasterizer", "--ignore-gpu-blocklist"]
    return ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"]


class Browser:
    def __init__(self, width, height, executable=None, extra_args=()):
        self.executable = executable or find_chromium()
        if not self.executable:
            raise RuntimeError("no chromium on PATH (scripts/install-deps --web installs Debian's)")
        self.profile = tempfile.mkdtemp(prefix="shark-web-test-")
        args = [
            self.executable, "--headless=new", "--remote-debugging-pipe",
            f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
            *software_gl_args(),
            # A closed network: no background connections, updates or sync.
            "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--disable-quic", "--disable-extensions", "--mute-audio",
            # The page keeps its frame rate while nobody looks at the headless window.
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            *extra_args,
            "about:blank",
        ]
        # Chromium refuses to start as root unless its sandbox is off; users are never root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The protocol pipe is the child's fd 3 (commands in) and fd 4 (answers out).
        self.process = subprocess.Popen(
            args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(3, 4), preexec_fn=lambda: (os.dup2(to_browser_r, 3), os.dup2(from_browser_w, 4)))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        import select
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self._from_browser], [], [], min(left, 0.5))
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise RuntimeError("chromium closed its debugging pipe")
                self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=True, timeout=30):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer is None:
                raise TimeoutError(f"{method}: no answer in {timeout} s")
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def pump(self, seconds):
        """Collects events for a while."""
        deadline = time.monotonic() + seconds
        while True:
            answer = self._read_message(deadline)
            if answer is None:
                return
            if "method" in answer:
                self.events.append(answer)

    def open_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True},
                             session=False)
        self.session = attached["sessionId"]

    def evaluate(self, expression, timeout=30):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            raise RuntimeError(f"page: {result['exceptionDetails'].get('text')} in {expression[:80]}")
        return result.get("result", {}).get("value")

    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})

    def screenshot_png(self):
        import base64
        return base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])
