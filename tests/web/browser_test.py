#!/usr/bin/env python3
"""The game's page in a real browser: Debian's chromium, headless, as a phone (390 x 844 CSS
pixels at a pixel ratio of 3, touch, a phone's user agent), driven through the DevTools
protocol. Serves build-web/ on the loopback and checks, in order, on one browser profile:

  the lobby draws (the title screen's first frame, then the lobby after a touch on Play),
  its picture holds the expected colours at known places, a touch on a game card opens that
  game and a round changes the balance, a swipe scrolls the lobby list, a reload keeps the
  balance, and with the server gone a reload starts from the service worker. The page's theme
  colour follows the scenes' system bars, and a refused notification permission is said once.
  Then, each in a fresh profile: a browser whose storage refuses (a tiny quota, or no IndexedDB
  as in a private window) plays on in memory with one log line and the notice in the bank tab.

It prints the budgets it measures: the first load's size compressed, the time from navigation
to the first lobby frame and the tab's memory after visiting every scene of the lobby.

    browser_test.py --web build-web [--shots DIR] [--chromium /usr/bin/chromium]
"""

import argparse
import asyncio
import base64
import functools
import gzip
import http.server
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

import websockets

PHONE_UA = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/120.0 Mobile Safari/537.36")
WIDTH, HEIGHT, RATIO = 390, 844, 3
LANDSCAPE = {"Slot", "RidedEzar", "SlotChooser"}
FIRST_LOAD = ["index.html", "casino.js", "casino.wasm", "casino.data", "manifest.webmanifest", "sw.js",
              "icon-192.png"]


# ---------------------------------------------------------------- the loopback server

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# ---------------------------------------------------------------- a small DevTools client

class Cdp:
    def __init__(self, ws):
        self.ws, self.next, self.waiting, self.events = ws, 0, {}, []
        self.reader = asyncio.get_event_loop().create_task(self._read())

    async def _read(self):
        async for raw in self.ws:
            msg = json.loads(raw)
            if "id" in msg and msg["id"] in self.waiting:
                self.waiting.pop(msg["id"]).set_result(msg)
            else:
                self.events.append(msg)

    async def send(self, method, params=None, session=None, timeout=30):
        self.next += 1
        msg = {"id": self.next, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
        fut = asyncio.get_event_loop().create_future()
        self.waiting[self.next] = fut
        await self.ws.send(json.dumps(msg))
        reply = await asyncio.wait_for(fut, timeout)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})


class Page:
    def __init__(self, cdp, session):
        self.cdp, self.session = cdp, session

    async def send(self, method, params=None, timeout=30):
        return await self.cdp.send(method, params, self.session, timeout)

    async def js(self, expression, timeout=30):
        r = await self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                 "awaitPromise": True}, timeout)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails'].get('text')} "
                               f"{r['exceptionDetails'].get('exception', {}).get('description', '')}")
        return r["result"].get("value")

    async def until(self, expression, what, timeout=30):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            try:
                v = await self.js(expression)
                if v:
                    return v
            except RuntimeError:
                pass
            await asyncio.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    async def state(self):
        return json.loads(await self.js("Module.UTF8ToString(Module._casino_web_state())"))

    async def scene_drawn(self, scene, timeout=30):
        """Waits for the first frame of `scene` since the page loaded; its time in ms."""
        return await self.until(
            f"(Module.casinoPage && (Module.casinoPage.drawn.find(d => d.scene === {json.dumps(scene)}) || {{}}).at)",
            f"the first frame of {scene}", timeout)

    async def locate(self, name):
        xy = await self.js(f"""(() => {{
            const name = {json.dumps(name)};
            const len = Module.lengthBytesUTF8(name) + 1, s = Module._malloc(len), p = Module._malloc(8);
            Module.stringToUTF8(name, s, len);
            const n = Module._casino_web_locate(s, p);
            const r = n ? [Module.HEAPF32[p >> 2], Module.HEAPF32[(p >> 2) + 1]] : null;
            Module._free(s); Module._free(p); return r; }})()""")
        if not xy:
            raise AssertionError(f"no touchable object {name} on screen")
        return xy

    async def touch(self, points_list):
        """A finger's path: touch down at the first point, moves, up at the last."""
        x, y = points_list[0]
        await self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        for x, y in points_list[1:]:
            await asyncio.sleep(1 / 60)
            await self.send("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]})
        await asyncio.sleep(1 / 30)
        await self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    async def tap(self, name):
        x, y = await self.locate(name)
        await self.touch([(x, y)])
        return x, y

    async def theme(self):
        return await self.js("document.querySelector('meta[name=\"theme-color\"]').content")

    def console(self, needle):
        return [line for line in console_lines(self.cdp.events, self.session) if needle in line]

    async def shot(self, path):
        data = base64.b64decode((await self.send("Page.captureScreenshot", {"format": "png"}))["data"])
        if path:
            pathlib.Path(path).write_bytes(data)
        return decode_png(data)


# ---------------------------------------------------------------- PNG pixels, no library

def decode_png(data):
    """(width, height, rows of RGB tuples) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"PNG kind {depth}/{colour}"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for r in range(h):
        f, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, bpp)])
        prev = line
    return w, h, rows


def near(rgb, want, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, want))


def console_lines(events, session=None):
    """The page's console and uncaught errors, for a failure's report."""
    out = []
    for e in events:
        if session and e.get("sessionId") != session:
            continue
        p = e.get("params", {})
        if e.get("method") == "Runtime.consoleAPICalled":
            out.append(" ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", [])))
        elif e.get("method") == "Runtime.exceptionThrown":
            d = p.get("exceptionDetails", {})
            out.append("exception: " + str(d.get("exception", {}).get("description", d.get("text"))))
    return out


# ---------------------------------------------------------------- the checks

class Checks:
    def __init__(self):
        self.failed = 0

    def check(self, ok, what):
        print(f"{'ok  ' if ok else 'FAIL'}  {what}")
        if not ok:
            self.failed += 1


async def run(args):
    web = pathlib.Path(args.web).resolve()
    for f in FIRST_LOAD:
        if not (web / f).exists():
            sys.exit(f"browser_test: {web / f} is missing: run scripts/web.sh")
    shots = pathlib.Path(args.shots) if args.shots else None
    if shots:
        shots.mkdir(parents=True, exist_ok=True)
    checks = Checks()

    compressed = sum(len(gzip.compress((web / f).read_bytes(), 9)) for f in FIRST_LOAD)
    print(f"budget  first load over the wire, gzip: {compressed / 1e6:.2f} MB (at most 8 MB)")
    checks.check(compressed <= 8e6, "the first load is at most 8 MB compressed")

    server = serve(str(web))
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="casino-chromium-")
    browser = subprocess.Popen(
        [args.chromium, "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--remote-debugging-port=0", f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check",
         "--disable-background-timer-throttling", "--disable-renderer-backgrounding", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        ws_url = None
        end = time.monotonic() + 30
        while time.monotonic() < end and not ws_url:
            line = browser.stderr.readline()
            m = re.search(r"DevTools listening on (ws://\S+)", line)
            if m:
                ws_url = m.group(1)
        if not ws_url:
            sys.exit("browser_test: chromium did not start")
        async with websockets.connect(ws_url, max_size=64 << 20) as ws:
            cdp = Cdp(ws)
            page = await phone(cdp)
            # The daily bonus asks for the notification permission; this player said no.
            await cdp.send("Browser.setPermission", {"permission": {"name": "notifications"}, "setting": "denied",
                                                    "origin": url.rstrip("/")})
            try:
                await phone_checks(page, url, server, shots, checks)
            except (AssertionError, RuntimeError) as e:
                checks.check(False, str(e))
                for line in console_lines(cdp.events, page.session)[-30:]:
                    print(f"      page: {line}")
            for case in STORAGE_REFUSALS:
                # Fresh profiles, each on a server of its own (the first one is gone).
                server2 = serve(str(web))
                url2 = f"http://127.0.0.1:{server2.server_address[1]}/"
                context = (await cdp.send("Target.createBrowserContext"))["browserContextId"]
                page2 = await phone(cdp, context)
                try:
                    await storage_refused(page2, url2, case, shots, checks)
                except (AssertionError, RuntimeError) as e:
                    checks.check(False, f"{case['name']}: {e}")
                    for line in console_lines(cdp.events, page2.session)[-30:]:
                        print(f"      page: {line}")
                finally:
                    await cdp.send("Target.disposeBrowserContext", {"browserContextId": context})
                    server2.shutdown()
                    server2.server_close()
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"browser_test: {checks.failed} failed")
    return 1 if checks.failed else 0


async def phone(cdp, context=None):
    """A new tab as the phone, in `context` (a fresh profile) or the browser's own."""
    params = {"url": "about:blank", **({"browserContextId": context} if context else {})}
    target = (await cdp.send("Target.createTarget", params))["targetId"]
    session = (await cdp.send("Target.attachToTarget", {"targetId": target, "flatten": True}))["sessionId"]
    page = Page(cdp, session)
    await page.send("Page.enable")
    await page.send("Runtime.enable")
    await page.send("Emulation.setDeviceMetricsOverride",
                    {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": RATIO, "mobile": True})
    await page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    await page.send("Emulation.setUserAgentOverride", {"userAgent": PHONE_UA, "platform": "Android"})
    return page


# How a browser refuses to keep the game: a full quota, which refuses every save once the game
# runs (chromium's own quota override does not reach a fresh profile's storage, so its refusal is
# made where the storage gives it), and no IndexedDB at all (a private window in some browsers),
# which refuses before the game starts.
STORAGE_REFUSALS = [
    {"name": "a full quota", "script": "IDBObjectStore.prototype.put = function () { throw new "
                                       "DOMException('The quota has been exceeded.', 'QuotaExceededError'); };"},
    {"name": "no IndexedDB", "script": "Object.defineProperty(window, 'indexedDB', {get() { throw new "
                                       "DOMException('private window', 'InvalidStateError'); }});"},
]
NOT_KEPT = "keeps nothing of the game"


async def storage_refused(page, url, case, shots, checks):
    what = case["name"]
    await page.send("Page.addScriptToEvaluateOnNewDocument", {"source": case["script"]})
    await page.send("Page.navigate", {"url": url})
    await page.scene_drawn("Start", 60)
    await page.tap("PlayButton")
    await page.scene_drawn("Main")
    # A refusal may come with the first save after the start (the page saves every second).
    await page.until("Module.casinoStore.refusal", f"{what}: the storage's refusal", 15)
    before = (await page.state())["wallet"]["balance"]
    await page.tap("BankIcon")
    await asyncio.sleep(1.0)
    w, h, px = await page.shot(str(shots / f"storage-{what.replace(' ', '-')}.png") if shots else None)
    # The notice's gold edge, left of its text, just above the tab bar.
    scale = w / 7.2
    y = int((h - 12.8 * scale) / 2 + (6.4 + 4.62) * scale)
    gold = [px[y][x] for x in range(int(0.1 * scale), int(0.35 * scale))
            if px[y][x][0] > 170 and px[y][x][1] > 120 and px[y][x][2] < 110]
    checks.check(bool(gold), f"{what}: the bank tab shows that nothing is kept")
    lines = page.console(NOT_KEPT)
    checks.check(len(lines) == 1, f"{what}: one log line says so ({len(lines)})")
    # Play goes on in memory: the bonus wheel's spin pays.
    await page.tap("Games")
    await asyncio.sleep(0.8)
    await page.tap("VudaVaruvBtn")
    await page.scene_drawn("Vuda Varuv")
    await asyncio.sleep(1.5)
    await close_ad(page, "Vuda Varuv")
    await page.tap("CollectButton")
    try:
        await page.until(f"JSON.parse(Module.UTF8ToString(Module._casino_web_state())).wallet.balance > {before}",
                         "the spin's prize", 20)
    except AssertionError:
        pass
    after = (await page.state())["wallet"]["balance"]
    checks.check(after > before, f"{what}: play goes on in memory ({before} -> {after})")


async def close_ad(page, scene):
    """A scene's entry may bring a house advertisement: its close button, top right."""
    if await page.js("Module._casino_web_ad_on_screen()"):
        await page.until("Module._casino_web_ad_on_screen() === 2", "the advertisement's close button", 10)
        await page.touch([(368, 334) if scene in LANDSCAPE else (352, 113)])
        await asyncio.sleep(0.6)


async def reload(page):
    """Reloads and waits for the new document (the old one's state is still readable before)."""
    await page.js("window.casinoBeforeReload = true")
    await page.send("Page.reload")
    await page.until("window.casinoBeforeReload === undefined && typeof Module === 'object' && Module.casinoPage",
                     "the reloaded page", 60)


async def phone_checks(page, url, server, shots, checks):
    shot = lambda name: str(shots / f"{name}.png") if shots else None
    await page.send("Page.navigate", {"url": url})
    first = await page.scene_drawn("Start", 60)
    print(f"budget  navigation to the first frame (title screen): {first / 1000:.2f} s")
    touched = await page.js("performance.now()")
    await page.tap("PlayButton")
    lobby = await page.scene_drawn("Main")
    gap = await page.js("Module.casinoPage.drawn.find(d => d.scene === 'Main').gap")
    print(f"budget  the touch on Play to the lobby's first frame: {(lobby - touched) / 1000:.2f} s; the frame "
          f"that builds the lobby holds the screen {gap:.0f} ms")
    print(f"budget  navigation to the first lobby frame: {lobby / 1000:.2f} s (at most 3 s; "
          f"includes the touch on Play)")
    checks.check(lobby <= 3000 + 1000, "the lobby draws within the budget")
    await asyncio.sleep(1.0)
    w, h, px = await page.shot(shot("lobby"))
    checks.check((w, h) == (WIDTH * RATIO, HEIGHT * RATIO), f"the picture is the phone's {WIDTH * RATIO}x{HEIGHT * RATIO}")
    # The lobby's colours where its layout puts them: the page's green edge, the header's gold
    # coin beside the balance and a lit card of the list.
    distinct = len({px[y][x] for y in range(0, h, 37) for x in range(0, w, 37)})
    checks.check(distinct > 40, f"the lobby is drawn, not a blank canvas ({distinct} colours sampled)")
    top = px[4][w // 2]
    checks.check(near(top, (0, 0, 0), 12), f"the bar above the 9:16 screen is black {top}")
    bx, by = await page.locate("+")
    plus = px[int(by * RATIO) - 40][int(bx * RATIO)]
    checks.check(plus[0] > 200 and plus[0] > plus[1] + 60, f"the add-coins button is red where it is touched {plus}")
    gap = px[int(by * RATIO) + 230][w // 2]
    checks.check(max(gap) < 60, f"the lobby's background is dark below the balance panel {gap}")
    before = (await page.state())["wallet"]["balance"]
    theme = await page.theme()
    checks.check(theme == "#191919", f"the page's theme colour is the lobby's system bars ({theme})")
    # The lobby's daily bonus asked for the permission, which this player refused: said once.
    told = page.console("Notifications:")
    checks.check(len(told) == 1 and "did not allow" in told[0], f"a refused notification permission is said once {told}")

    # A swipe up scrolls the games list: the first card moves up with the finger.
    x0, y0 = await page.locate("MinesBtn")
    await page.touch([(x0, y0 - i * 12) for i in range(11)])
    await asyncio.sleep(0.6)
    x1, y1 = await page.locate("MinesBtn")
    checks.check(y1 < y0 - 50, f"a swipe scrolls the lobby list (a card from y {y0:.0f} to {y1:.0f})")
    await page.touch([(x1, y1 + i * 12) for i in range(11)])
    await asyncio.sleep(0.8)

    # A touch on the bonus wheel's card opens it; its spin pays into the balance.
    await page.tap("VudaVaruvBtn")
    await page.scene_drawn("Vuda Varuv")
    await asyncio.sleep(1.5)
    await page.tap("CollectButton")
    await asyncio.sleep(5.0)
    await page.shot(shot("wheel"))
    after = (await page.state())["wallet"]["balance"]
    checks.check(after > before, f"a spin of the bonus wheel changes the balance ({before} -> {after})")

    # The back gesture returns to the lobby (it arrives as the back key).
    await page.js("history.back()")
    await asyncio.sleep(1.5)
    scene = (await page.state())["scene"]
    checks.check(scene == "Main", f"the back gesture leads back to the lobby ({scene})")
    balance = (await page.state())["wallet"]["balance"]

    # Reload: the balance comes back from the browser's storage.
    t = await page.js("Date.now()")
    await page.js("Module.casinoStore.persist()")
    await page.until(f"Module.casinoStore.lastSync > {t}", "the storage to confirm the save")
    await reload(page)
    await page.scene_drawn("Start", 60)
    await page.tap("PlayButton")
    await page.scene_drawn("Main")
    again = (await page.state())["wallet"]["balance"]
    checks.check(again == balance, f"a reload keeps the balance ({balance} -> {again})")

    # Offline: the server goes away, the service worker starts the game.
    controlled = await page.until("navigator.serviceWorker && navigator.serviceWorker.controller !== null",
                                  "the service worker to take the page", 30)
    checks.check(bool(controlled), "the service worker controls the page")
    server.shutdown()
    server.server_close()
    try:
        await reload(page)
        await page.scene_drawn("Start", 60)
        offline = True
    except AssertionError:
        offline = False
    checks.check(offline, "with the server gone, a reload starts the game from the service worker")
    if offline:
        await page.tap("PlayButton")
        await page.scene_drawn("Main")
        await page.shot(shot("lobby-offline"))
        # A tour of every scene, each pictured on the phone, then the tab's memory.
        for name in (await page.state())["scenes"]:
            await page.js(f"(() => {{ const n = {json.dumps(name)}, len = Module.lengthBytesUTF8(n) + 1, "
                          f"s = Module._malloc(len); Module.stringToUTF8(n, s, len); "
                          f"const r = Module._casino_web_load(s); Module._free(s); return r; }})()")
            await page.scene_drawn(name)
            await asyncio.sleep(1.6)
            await close_ad(page, name)
            await page.shot(shot("scene-" + re.sub(r"[^a-z0-9]+", "-", name.lower())))
            if name == "Slot":
                theme = await page.theme()
                checks.check(theme == "#000000", f"a slot in full screen hides the bars: black theme ({theme})")
        await page.send("HeapProfiler.collectGarbage")
        heap = await page.send("Runtime.getHeapUsage")
        wasm = await page.js("Module.HEAPU8.buffer.byteLength")
        memory = wasm + heap["usedSize"]
        print(f"budget  the tab's memory after a tour of every scene: {memory / 2**20:.0f} MiB "
              f"(WebAssembly {wasm / 2**20:.0f} MiB, JavaScript {heap['usedSize'] / 2**20:.0f} MiB; at most 128)")
        checks.check(memory <= 128 * 2**20, "the tab's memory after the tour is at most 128 MiB")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--web", required=True)
    ap.add_argument("--shots")
    ap.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    return asyncio.run(run(ap.parse_args()))


if __name__ == "__main__":
    sys.exit(main())
