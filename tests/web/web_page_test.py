#!/usr/bin/env python3
"""The browser build played in headless Chromium at a phone's size, with touches.

    tests/web/web_page_test.py [--build build/web] [--shots DIR] [--fish N]

Serves the built page (scripts/serve-web), opens it at 390 x 844 CSS pixels with touch emulation and
checks: the menu is reached; Start is tapped with a synthesised touch; a finger drags the stick for 10 s
(a second finger comes and goes meanwhile and changes nothing); frames are drawn (a screenshot that is
not one flat colour); the player's shark moved; reloaded three hours later (the game's calendar is set
through the page's address) the welcome-back screen pays idle coins on a tap; reloaded once more, the
profile kept in the browser's storage still has those coins; the console shows no error. Where the page
has the build with threads (shark-mt, make web), the page chose it. A seeded headless run of the bot
(?arg=--autoplay) plays the day, and ends in the same world on the worker pool as on one thread. Prints the page's own figures (time to the menu, frame time) on the way.

With --fish N, N fish are added to the sea once the day starts and the page's frame time is reported
over 5 s with them (a measurement, not a check).

Exits 77 (CTest's skip) when there is no browser build or no chromium.
"""
import argparse
import json
import math
import os
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, find_chromium  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WIDTH, HEIGHT = 390, 844
START = "UI/MainContainer/Menu/StartButton"
BACK_CLAIM = "UI/MainContainer/Back/ClaimSimple"
SKIP = 77


class Failure(Exception):
    pass


def png_pixels(data):
    """RGBA or RGB rows of a PNG (8 bits per channel), decoded with the standard library."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4, 0: 1, 4: 2}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def distinct_colours(png):
    width, height, channels, rows = png_pixels(png)
    colours = set()
    for y in range(0, height, 7):
        row = rows[y]
        for x in range(0, width, 7):
            colours.add(row[x * channels:x * channels + 3])
    return len(colours)


class Page:
    def __init__(self, browser, url):
        self.b = browser
        self.url = url

    def stats(self):
        return self.b.evaluate("typeof sharkPage === 'undefined' ? null : sharkPage.stats()")

    def wait(self, what, test, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = test()
            if value:
                return value
            self.b.pump(0.25)
        raise Failure(f"{what}: not within {timeout} s (page: {self.stats()})")

    def wait_screen(self, name, timeout):
        return self.wait(f"screen {name}", lambda: (self.stats() or {}).get("screen") == name and self.stats(), timeout)

    def settled(self):
        # The first screen takes taps once the splash has gone and the screen's own fade is over.
        self.wait("the splash gone", lambda: self.b.evaluate(
            "sharkPage.log.some(function (l) { return l.indexOf('[platform] splash: done') >= 0; })"), 30)
        self.b.pump(1.0)

    def target(self, path):
        return json.loads(self.b.evaluate(
            f"Module.ccall('shark_web_tap_target', 'string', ['string'], [{json.dumps(path)}])"))

    def state(self):
        return json.loads(self.b.evaluate(
            "Module.ccall('shark_web_dump_state', 'number', ['string'], ['/tmp/state.json']) ? "
            "FS.readFile('/tmp/state.json', {encoding: 'utf8'}) : 'null'"))

    def tap(self, path, timeout=20):
        """A finger at the element's centre once a finger can reach it."""
        where = self.wait(f"{path} tappable", lambda: (lambda t: t if t.get("ok") else None)(self.target(path)), timeout)
        # The game's pixels per CSS pixel: the canvas may draw fewer pixels than the screen has.
        ratio = self.b.evaluate("(function (c) { return c.width / c.clientWidth; })(document.getElementById('canvas'))")
        x, y = where["x"] / ratio, where["y"] / ratio
        self.b.touch("touchStart", [(0, (x, y))])
        self.b.pump(0.1)
        self.b.touch("touchEnd", [])
        return x, y

    def tap_until(self, path, screen, tries=3):
        """Taps until the screen comes, as a player taps again when a button did not take the first tap
        (it may still have been sliding in)."""
        for _ in range(tries):
            self.tap(path)
            try:
                return self.wait_screen(screen, 5)
            except Failure:
                pass
        raise Failure(f"{path}: {tries} taps, and no {screen} screen (page: {self.stats()})")

    def open(self, wall_clock):
        # A new navigation of the same page: a reload, with the game's calendar set by the address.
        self.b.send("Page.navigate", {"url": f"{self.url}?arg=--wall-clock&arg={wall_clock}"})
        self.wait("the page's script", lambda: self.b.evaluate("typeof sharkPage !== 'undefined'"), 30)


    def synced(self):
        # The profile copy the last commit asked for has been written to the browser's storage.
        return self.b.evaluate("!sharkPage.syncing && sharkPage.syncs > 0")


def player(state):
    for s in state.get("sharks", []):
        if not s.get("ai"):
            return s
    raise Failure(f"no player shark in {state}")


def errors(events):
    found = []
    for e in events:
        p = e.get("params", {})
        if e["method"] == "Runtime.exceptionThrown":
            found.append("exception: " + json.dumps(p.get("exceptionDetails", {}))[:400])
        elif e["method"] == "Runtime.consoleAPICalled" and p.get("type") in ("error", "assert"):
            found.append("console.error: " + " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", [])))
        elif e["method"] == "Log.entryAdded" and p.get("entry", {}).get("level") == "error":
            found.append("log: " + p["entry"].get("text", ""))
    return found


def run(args):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve-web"), "--port", "0", "--dir", args.build],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              env={**os.environ, "SHARK_SERVE_QUIET": "1"})
    browser = None
    try:
        line = server.stdout.readline()
        if "http://" not in line:
            raise Failure(f"serve-web did not start: {line!r}")
        url = line.split()[1]
        browser = Browser(WIDTH, HEIGHT)
        browser.open_page()
        for domain in ("Runtime", "Log", "Page"):
            browser.send(f"{domain}.enable")
        browser.send("Emulation.setDeviceMetricsOverride",
                     {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 3, "mobile": True})
        browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page = Page(browser, url)
        checks = []

        def check(name, ok, detail=""):
            checks.append((name, bool(ok)))
            print(f"{'ok  ' if ok else 'FAIL'} {name}{': ' + detail if detail else ''}", flush=True)

        # The calendar starts at a fixed moment; the second visit comes three hours later, when the
        # welcome-back screen pays idle coins, and the third two minutes after that.
        first, later, last = 1767225600, 1767225600 + 3 * 3600, 1767225600 + 3 * 3600 + 120

        started = time.monotonic()
        page.open(first)
        menu = page.wait_screen("Menu", 60)
        check("menu reached", True, f"{menu['menuAtMs'] / 1000:.2f} s after the page started "
                                    f"({time.monotonic() - started:.2f} s after navigation)")

        page.settled()
        page.tap_until(START, "InGame")
        check("Start tapped with a touch", True)
        before = player(page.state())["position"]

        # The drag: a finger goes down below the shark and circles for 10 s; after 3 s a second finger
        # taps Start's old place and a spot at the top, which must change nothing.
        cx, cy, r = WIDTH * 0.5, HEIGHT * 0.62, 70.0
        browser.touch("touchStart", [(0, (cx, cy))])
        t0 = time.monotonic()
        second = False
        while time.monotonic() - t0 < 10.0:
            t = time.monotonic() - t0
            a = t * 1.2
            p0 = (cx + r * math.cos(a), cy - r * math.sin(a))
            if 3.0 < t < 3.6:
                if not second:
                    browser.touch("touchStart", [(0, p0), (1, (WIDTH * 0.5, HEIGHT * 0.1))])
                    second = True
                else:
                    browser.touch("touchMove", [(0, p0), (1, (WIDTH * 0.5, HEIGHT * 0.1))])
            else:
                if second:
                    browser.touch("touchEnd", [(0, p0)])  # the second finger lifts
                    second = False
                browser.touch("touchMove", [(0, p0)])
            browser.pump(1 / 30)
        browser.touch("touchEnd", [])
        during = page.stats()
        after = player(page.state())["position"]
        moved = math.dist(before, after)
        check("the shark moved under the finger", moved > 1.0, f"{moved:.1f} units")
        check("the second finger changed nothing", during["screen"] == "InGame", f"screen {during['screen']}")
        check("frames drawn during the drag", during["fps"] > 0,
              f"{during['fps']:.1f} fps, own frame time {during['workMs']:.2f} ms (p95 {during['workP95Ms']:.2f} ms)")

        shot = browser.screenshot_png()
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
            with open(os.path.join(args.shots, "web-ingame-390x844.png"), "wb") as f:
                f.write(shot)
        colours = distinct_colours(shot)
        check("the screenshot is not flat", colours > 20, f"{colours} colours sampled")

        if args.fish:
            count = browser.evaluate(f"Module.ccall('shark_web_add_fish', 'number', ['number'], [{args.fish}])")
            browser.pump(3.0)
            browser.evaluate("sharkPage.work.length = 0; sharkPage.intervals.length = 0; sharkPage.lastFrameAt = null; 0")
            browser.pump(5.0)
            s = page.stats()
            print(f"measure: {count} fish: page frame time {s['workMs']:.2f} ms (p95 {s['workP95Ms']:.2f} ms), "
                  f"{s['fps']:.1f} fps over {len(browser.evaluate('sharkPage.work'))} frames", flush=True)

        page.wait("the profile stored in the browser", page.synced, 10)

        # Three hours later the welcome-back screen pays the idle coins; its plain claim takes them.
        page.open(later)
        page.wait_screen("Back", 60)
        page.settled()
        page.tap_until(BACK_CLAIM, "Menu")
        coins = page.state()["coins"]
        check("the welcome-back claim paid coins", coins > 0, f"{coins} coins")
        page.wait("the profile stored in the browser", page.synced, 10)
        browser.pump(0.5)

        page.open(last)
        page.wait_screen("Menu", 60)
        kept = page.state()["coins"]
        check("the reloaded page kept the coins", kept == coins, f"{kept} after the reload, {coins} before")

        # ?arg=--autoplay plays: a seeded headless run of the bot on the game's fixed clock leaves the
        # menu and plays the day to its end screen. Where the page has the build with threads (served
        # cross-origin isolated, it chose that one), the same run ends in the same world on the worker
        # pool as on one thread: fish, sharks, scores.
        def bot_run(query, folder):
            browser.send("Page.navigate", {"url": f"{url}?{query}arg=--headless&arg=--frames&arg=1200&arg=--seed&arg=5"
                                                  f"&arg=--autoplay&arg=--wall-clock&arg={first}&arg=--profile&arg=/tmp/{folder}"})
            page.wait("the page's script", lambda: browser.evaluate("typeof sharkPage !== 'undefined'"), 30)
            page.wait(f"1200 frames ({folder})", lambda: browser.evaluate(
                "sharkPage.log.some(function (l) { return l.indexOf('[platform] stopped after 1200 frames') >= 0; })"), 120)
            taps = browser.evaluate("sharkPage.log.filter(function (l) { return l.indexOf('[autoplay] tap') >= 0; })")
            return page.stats()["build"], page.state(), taps

        threaded = "shark-mt" in (browser.evaluate("typeof sharkBuilds === 'undefined' ? [] : sharkBuilds") or [])
        if threaded:
            check("the page chose the worker pool", page.stats()["build"] == "shark-mt",
                  f"build {page.stats()['build']}, crossOriginIsolated {browser.evaluate('self.crossOriginIsolated')}")
        one = bot_run("threads=0&", "one")
        check("?arg=--autoplay plays the day", any("Menu/StartButton" in t for t in one[2]) and one[1]["levelFishes"] > 0,
              f"{len(one[2])} taps, {one[1]['levelFishes']} fish eaten")
        if threaded:
            pool = bot_run("", "pool")
            check("the worker pool plays the same run as one thread",
                  one[0] == "shark" and pool[0] == "shark-mt" and one[1] == pool[1] and one[1]["fish"]["count"] > 0,
                  f"{one[1]['fish']['count']} fish, positions {one[1]['fish']['positionsHash']} ({one[0]}) and "
                  f"{pool[1]['fish']['positionsHash']} ({pool[0]}), {one[1]['levelFishes']} eaten")

        browser.pump(0.5)
        found = errors(browser.events)
        check("no error on the console", not found, "; ".join(found[:5]))
        failed = sum(1 for _, ok in checks if not ok)
        print(f"{len(checks) - failed} passed, {failed} failed")
        return 1 if failed else 0
    except Failure as e:
        print(f"FAIL {e}")
        if browser:
            if args.shots:
                os.makedirs(args.shots, exist_ok=True)
                with open(os.path.join(args.shots, "web-failure.png"), "wb") as f:
                    f.write(browser.screenshot_png())
            print("  elements at the tap: " + str(browser.evaluate(
                "document.elementsFromPoint(innerWidth / 2, innerHeight * 0.8).map(function (e) { return e.id || e.tagName; })")))
            for line in (browser.evaluate("typeof sharkPage === 'undefined' ? [] : sharkPage.log.slice(-60)") or []):
                print("  page: " + line)
            for line in errors(browser.events)[:10]:
                print("  " + line)
        return 1
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--shots", default="")
    parser.add_argument("--fish", type=int, default=0)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.build, "shark.wasm")):
        print(f"skipped: no browser build in {args.build} (make web)")
        return SKIP
    if not find_chromium():
        print("skipped: no chromium (scripts/install-deps --web)")
        return SKIP
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
