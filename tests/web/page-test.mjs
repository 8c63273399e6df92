// The web build in headless Chromium on a phone's screen (390 x 844 points at ratio 3, touch),
// served by scripts/serve-web.sh (Caddy) as a player serves it, played through the DevTools
// protocol:
//  - serve-web.sh: precompressed brotli, the right types, cache headers (hashed names for good,
//    the page, the service worker and the manifest revalidated), a "date" header; --lan over
//    HTTPS from Caddy's own authority with the trust instructions; a port in use is one line;
//  - a first visit in a fresh profile, on loopback and under a throttled 9 Mbps / 60 ms network:
//    the bytes on the wire and the time to the first frame (printed); the whole site under 1.2 MB;
//  - the loading screen's progress bar reaches the whole of the downloads; "Tap to play" starts it;
//  - the layout as the game drew it (its --ui-dump), at 390 x 844 ratio 3 and turned, at 844 x 390
//    with a notch at each side: the canvas fills the window, the game's safe area is the page's
//    env(safe-area-inset-*), no two HUD groups overlap and the HUD keeps inside the safe area (a
//    screenshot of each beside --screenshot's);
//  - a drag moves the character; the HUD's "Goals" button opens the achievements panel, and its
//    close button shuts it; the network clock reads the time from the page's own origin;
//  - the manifest parses with its icons, the service worker is active, the wake lock is held;
//  - play (at least 30 s): the frame interval's median and 95th percentile and the pixel ratio
//    the canvas settled at (printed); a screenshot that is not blank;
//  - the sound plays through an AudioWorklet; the audio context suspends while the page is hidden
//    behind another tab and runs again when it is in front;
//  - the tab is reloaded, and the saved record (the distance run) is back;
//  - a second tab shows "Frostfire is open in another tab" and writes nothing to the store while
//    the first plays; when the first closes, the second takes over;
//  - a tab that crashes while visible (Page.crash) after 20 s of play loses at most a few seconds;
//  - with the network offline, a reload starts the game (from the service worker), the clock
//    without the time;
//  - a time address that does not answer is reported, and play goes on;
//  - a new build served in place of the old one: the page plays the old one from the worker's
//    cache, and at the next start switches to the new one whole (its files only, one cache);
//  - the browser backends' interface tests and the engine's navigation tests on Recast built
//    for WebAssembly (GoogleTest, built for WebAssembly too) pass in a page.
// Usage: node page-test.mjs SITE_DIR TESTS_DIR [--play SECONDS] [--screenshot FILE] [--profiles DIR]
import { spawn } from "node:child_process";
import { cpSync, readdirSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { request as httpsRequest } from "node:https";
import { createServer } from "node:net";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { Browser, serve, sleep, decodePng } from "./cdp.mjs";

const [siteDir, testsDir, ...rest] = process.argv.slice(2);
const option = (name, fallback) => { const i = rest.indexOf(name); return i >= 0 ? rest[i + 1] : fallback; };
const playSeconds = Math.max(30, Number(option("--play", "60")));
const screenshotFile = option("--screenshot", "");
const profiles = option("--profiles", undefined);
const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const phone = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };

let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  if (!ok) failures++;
}
const fmt = (n) => Number(n).toFixed(2);

const freePort = () => new Promise((resolve) => {
  const probe = createServer().listen(0, "127.0.0.1", () => { const p = probe.address().port; probe.close(() => resolve(p)); });
});

// scripts/serve-web.sh with `args`; resolves once it answers, with its output so far.
async function startServer(args, probeUrl) {
  const child = spawn("bash", [join(root, "scripts", "serve-web.sh"), ...args], { stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  child.stdout.on("data", (d) => { output += d; });
  child.stderr.on("data", (d) => { output += d; });
  for (let i = 0; i < 100 && child.exitCode === null; ++i) {
    if (output.includes("Frostfire: open") && (!probeUrl || await probeUrl())) break;
    await sleep(100);
  }
  return { child, output: () => output, stop: () => new Promise((r) => { if (child.exitCode !== null) r(); else { child.once("exit", r); child.kill(); } }) };
}

async function checkServeScript(port) {
  const base = `http://127.0.0.1:${port}`;
  const head = (path, encoding) => fetch(base + path, { method: "HEAD", headers: encoding ? { "Accept-Encoding": encoding } : {} });
  const page = await fetch(base + "/");
  const html = await page.text();
  const wasmName = html.match(/frostfire\.[0-9a-f]{12}\.wasm/)?.[0];
  const wasm = wasmName && await head("/" + wasmName, "br, gzip");
  const gz = wasmName && await head("/" + wasmName, "gzip");
  const sw = await head("/sw.js", "br");
  const manifest = await head("/manifest.webmanifest", "br");
  const h = (r, name) => r?.headers.get(name);
  check(page.ok && !Number.isNaN(Date.parse(h(page, "date"))) && h(page, "cache-control") === "no-cache",
        "serve-web.sh answers the page with a date header and has it revalidated",
        `date ${h(page, "date")}; cache-control ${h(page, "cache-control")}`);
  check(h(wasm, "content-type") === "application/wasm" && h(wasm, "content-encoding") === "br" &&
        h(gz, "content-encoding") === "gzip" && /max-age=31536000.*immutable/.test(h(wasm, "cache-control")),
        "the hashed .wasm goes out as application/wasm, brotli or gzip as asked, cached for good",
        `${wasmName}: ${h(wasm, "content-type")}, ${h(wasm, "content-encoding")} / ${h(gz, "content-encoding")}, ${h(wasm, "cache-control")}`);
  check(h(sw, "cache-control") === "no-cache" && h(manifest, "cache-control") === "no-cache" &&
        h(manifest, "content-type")?.startsWith("application/manifest+json"),
        "the service worker and the manifest are revalidated, the manifest with its type",
        `sw.js ${h(sw, "cache-control")}; manifest ${h(manifest, "cache-control")}, ${h(manifest, "content-type")}`);

  // The port in use: one line, and a failure.
  const again = spawn("bash", [join(root, "scripts", "serve-web.sh"), String(port)], { stdio: ["ignore", "pipe", "pipe"] });
  let said = "";
  again.stdout.on("data", (d) => { said += d; });
  again.stderr.on("data", (d) => { said += d; });
  const code = await new Promise((r) => again.once("exit", r));
  check(code !== 0 && said.trim().split("\n").length === 1 && said.includes("in use"), "a port in use is one line", said.trim());
}

// --lan: HTTPS with Caddy's internal authority (checked on this machine's own name only).
async function checkLan() {
  const port = await freePort();
  const rootCert = join(root, "build-web", "caddy", "data", "pki", "authorities", "local", "root.crt");
  const get = () => new Promise((resolve) => {
    let ca;
    try { ca = readFileSync(rootCert); } catch { resolve(null); return; }
    const req = httpsRequest({ host: "localhost", port, path: "/", ca, timeout: 2000 }, (res) => { res.resume(); resolve(res); });
    req.on("error", () => resolve(null));
    req.end();
  });
  const server = await startServer(["--lan", String(port)], get);
  try {
    for (let i = 0; i < 20 && !server.output().includes("Remove it"); ++i) await sleep(100);  // the rest of what it prints
    const res = await get();
    const out = server.output();
    check(res?.statusCode === 200 && /https:\/\/[0-9.]+:\d+\//.test(out) && out.includes("root.crt") && out.includes("Android") &&
          out.includes("iPhone"), "serve-web.sh --lan serves HTTPS from its own authority and says how to trust it on a phone",
          res ? `status ${res.statusCode}, date ${res.headers.date}` : out.trim().split("\n")[0]);
  } finally {
    await server.stop();
  }
}

const port = await freePort();
const origin = `http://127.0.0.1:${port}`;
const site = await startServer([String(port)], () => fetch(origin + "/").then((r) => r.ok, () => false));
const testsServer = await serve({ "/tests/": testsDir });
const browser = await Browser.launch(profiles);
try {
  await checkServeScript(port);
  await checkLan();

  const pages = [];
  const newPhone = async (context, background = false) => {
    const page = await browser.newPage(context, background);
    pages.push(page);
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Network.enable");
    await page.send("Emulation.setDeviceMetricsOverride", phone);
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    page.wire = 0;
    browser.on((m) => { if (m.sessionId === page.sessionId && m.method === "Network.loadingFinished") page.wire += m.params.encodedDataLength; });
    return page;
  };
  const ready = "window.frostfire && (frostfire.phase === 'ready' || frostfire.stopped !== null)";
  const open = async (page, url = origin + "/") => {
    await page.send("Page.navigate", { url });
    await page.waitFor(ready, 120000, "the first frame");
    const stopped = await page.eval("frostfire.stopped");
    if (stopped) throw new Error("the game stopped: " + stopped + "\n" + page.console.join("\n"));
    return page.eval("frostfire.firstFrameMs");
  };
  const tapToPlay = async (page) => {
    await page.touch("touchStart", phone.width / 2, phone.height / 2);
    await sleep(50);
    await page.touch("touchEnd");
    await page.waitFor("frostfire.phase === 'playing' && frostfire.state().playing", 5000, "the game to start at the tap");
  };
  // A drag on the canvas: the joystick walks the character along +Z for an upward drag.
  const drag = async (page, dx, dy, ms) => {
    const x = phone.width / 2, y = phone.height * 0.6;
    await page.touch("touchStart", x, y);
    const steps = Math.round(ms / 30);
    for (let i = 1; i <= steps; ++i) {
      const t = Math.min(1, i / 5);  // the finger reaches its offset, then holds it
      await page.touch("touchMove", x + dx * t, y + dy * t);
      await sleep(30);
    }
    await page.touch("touchEnd");
  };
  const directions = [[60, 0], [0, 60], [-60, 0], [0, -60]];
  const walkAbout = async (page, seconds, each = () => {}) => {
    const begin = Date.now();
    for (let i = 0; (Date.now() - begin) / 1000 < seconds; ++i) {
      const [dx, dy] = directions[i % directions.length];
      await drag(page, dx, dy, 1500);
      await each();
    }
  };

  // The layout of the frame the game drew last, read from its UI dump: the canvas fills the
  // window, the safe area is the page's insets (`insets`, CSS pixels) in drawing-buffer pixels,
  // the HUD's groups do not overlap and lie inside it. Saves a screenshot beside --screenshot's.
  const checkLayout = async (tab, label, insets) => {
    const view = await tab.eval("(() => { const r = document.getElementById('canvas').getBoundingClientRect(); " +
                                "return [innerWidth, innerHeight, r.left, r.top, r.width, r.height]; })()");
    check(view[2] === 0 && view[3] === 0 && view[4] === view[0] && view[5] === view[1], `${label}: the canvas fills the window`,
          `window ${view[0]}x${view[1]}, canvas at ${view[2]},${view[3]} ${view[4]}x${view[5]}`);
    const ui = await tab.eval("frostfire.ui()");
    const ratio = (await tab.eval("frostfire.state()")).pixelRatio;
    const px = (v) => Math.round(v * ratio);
    const want = [px(insets.left), px(insets.top), ui.screen.w - px(insets.left) - px(insets.right),
                  ui.screen.h - px(insets.top) - px(insets.bottom)];
    check(want.every((v, i) => Math.abs(v - ui.safeArea[i]) <= 1), `${label}: the game's safe area is the page's env(safe-area-inset-*)`,
          `${ui.safeArea.join(", ")} for insets ${JSON.stringify(insets)} at ratio ${ratio}`);
    const hud = ui.elements.filter((e) => e.layer === "hud" && !e.backdrop);
    const [sx, sy, sw, sh] = ui.safeArea;
    const outside = hud.filter(({ rect: [x, y, w, h] }) => x < sx - 0.5 || y < sy - 0.5 || x + w > sx + sw + 0.5 || y + h > sy + sh + 0.5);
    const meet = (a, b) => a[0] + 0.5 < b[0] + b[2] && b[0] + 0.5 < a[0] + a[2] && a[1] + 0.5 < b[1] + b[3] && b[1] + 0.5 < a[1] + a[3];
    const overlaps = [];
    for (let i = 0; i < hud.length; ++i)
      for (let j = i + 1; j < hud.length; ++j)
        if (hud[i].group !== hud[j].group && meet(hud[i].rect, hud[j].rect)) overlaps.push(`${hud[i].path} / ${hud[j].path}`);
    check(hud.length > 5 && outside.length === 0 && overlaps.length === 0,
          `${label}: the HUD's parts keep inside the safe area and off each other`,
          `${hud.length} elements in ${new Set(hud.map((e) => e.group)).size} groups; outside: ${outside.map((e) => e.path).join(", ") || "none"}; ` +
          `overlapping: ${overlaps.join("; ") || "none"}`);
    if (screenshotFile) {
      const file = join(dirname(screenshotFile), `layout-${label}.png`);
      writeFileSync(file, Buffer.from((await tab.send("Page.captureScreenshot", { format: "png" })).data, "base64"));
      console.log(`${label}: screenshot ${file}`);
    }
  };

  // A first visit under a phone network, in a profile of its own (nothing cached).
  {
    const { browserContextId } = await browser.send("Target.createBrowserContext");
    const slow = await newPhone(browserContextId);
    await slow.send("Network.emulateNetworkConditions", { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
    const ms = await open(slow);
    console.log(`first visit on a 9 Mbps / 60 ms network: first frame at ${Math.round(ms)} ms, ${slow.wire} bytes on the wire`);
    await slow.close();
    await browser.send("Target.disposeBrowserContext", { browserContextId });
  }

  const page = await newPhone();
  // A phone grants the wake lock to a visible page; headless Chromium asks for the permission.
  await browser.send("Browser.setPermission", { origin, permission: { name: "screen-wake-lock" }, setting: "granted" })
    .catch(() => browser.send("Browser.grantPermissions", { origin, permissions: ["wakeLockScreen"] }));
  const firstFrameMs = await open(page);
  const progress = await page.eval("[frostfire.downloaded, frostfire.total, document.getElementById('fill').style.width, document.querySelector('h1').textContent]");
  check(progress[1] > 2e6 && progress[0] === progress[1] && progress[2] === "100%" && progress[3] === "Frostfire",
        "the loading screen names the game and its bar covers every download", `${progress[0]} of ${progress[1]} bytes, bar ${progress[2]}`);
  const [downloadedMs, mainMs] = await page.eval("[frostfire.downloadedMs, frostfire.mainMs]");
  console.log(`first visit on loopback: first frame at ${Math.round(firstFrameMs)} ms (downloaded and compiled at ${Math.round(downloadedMs)} ms, ` +
              `the game's main from ${Math.round(mainMs)} ms), ${page.wire} bytes on the wire (brotli)`);
  check(page.wire < 1.2e6, "a first visit downloads less than 1.2 MB", `${page.wire} bytes`);
  const startup = (await page.eval("frostfire.state()")).startupMs;
  console.log(`the game's start in the page: renderer ${Math.round(startup.renderer)} ms (the atlas ${Math.round(startup.atlas)} ms of it), ` +
              `first scene ${Math.round(startup.scene)} ms, first frame ${Math.round(startup.firstFrame)} ms`);
  const cover = await page.eval("document.getElementById('status').textContent");
  check(cover === "Tap to play", "the game waits for a tap", cover);
  await tapToPlay(page);
  const state = () => page.eval("frostfire.state()");
  const begin = Date.now();
  let s = await state();
  check(s.running && s.player, "the game runs and its character is in the world", JSON.stringify(s.player));
  check(s.pixelRatio <= 2 && s.pixelRatio >= 1 && s.drawingBuffer[0] === Math.round(phone.width * s.pixelRatio),
        "the drawing buffer's ratio is capped at 2", `ratio ${s.pixelRatio}, ${s.drawingBuffer.join("x")} pixels`);

  await checkLayout(page, "390x844", { left: 0, top: 0, right: 0, bottom: 0 });

  // The phone turned, with a notch on each side and a home indicator (the page's insets, set
  // here as a phone would set them), in a profile of its own (one tab at a time per site).
  {
    const { browserContextId } = await browser.send("Target.createBrowserContext");
    const turned = await browser.newPage(browserContextId);
    pages.push(turned);
    await turned.send("Runtime.enable");
    await turned.send("Page.enable");
    await turned.send("Emulation.setDeviceMetricsOverride", { width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
                                                              screenOrientation: { type: "landscapePrimary", angle: 90 } });
    await turned.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    const insets = { left: 47, top: 0, right: 47, bottom: 21 };
    await turned.send("Page.addScriptToEvaluateOnNewDocument", { source: `
      document.addEventListener("DOMContentLoaded", () => {
        const style = document.createElement("style");
        style.textContent = "#safe-area { padding: ${insets.top}px ${insets.right}px ${insets.bottom}px ${insets.left}px !important; }";
        document.head.appendChild(style);
      });` });
    await open(turned);
    await turned.touch("touchStart", 422, 195);
    await sleep(50);
    await turned.touch("touchEnd");
    await turned.waitFor("frostfire.phase === 'playing' && frostfire.state().frame > 30", 20000, "the turned game to play");
    await checkLayout(turned, "844x390", insets);
    await turned.close();
    pages.splice(pages.indexOf(turned), 1);
    await browser.send("Target.disposeBrowserContext", { browserContextId });
  }

  const before = s.player;
  await drag(page, 0, -60, 1500);
  await sleep(300);
  s = await state();
  const moved = Math.hypot(s.player[0] - before[0], s.player[2] - before[2]);
  check(moved > 1 && s.player[2] - before[2] > 0.7 * moved, "a drag moves the character the way the finger went",
        `moved ${fmt(moved)} m, from (${fmt(before[0])}, ${fmt(before[2])}) to (${fmt(s.player[0])}, ${fmt(s.player[2])})`);

  // A tap on the HUD's "Goals" button (OpenButton) opens the achievements panel; its Exit closes it.
  // A finger's tap lasts a little longer than a slow frame: the press and the lift reach the
  // game in different frames, as on a phone.
  const tap = async (b) => {
    await page.touch("touchStart", b.x + b.width / 2, b.y + b.height / 2);
    await sleep(150);
    await page.touch("touchEnd");
    await sleep(500);
  };
  const button = (name) => s.buttons.find((b) => b.name === name && b.width > 0 && b.height > 0);
  const goals = button("OpenButton");
  check(goals !== undefined, "the HUD shows the Goals button", s.buttons.map((b) => b.name).join(", "));
  if (goals) {
    const screensBefore = s.screens.join(",");
    await tap(goals);
    s = await state();
    check(s.screens.includes("Achievements") && !screensBefore.includes("Achievements") && !button("OpenButton"),
          "a tap on the Goals button opens the achievements panel",
          `screens before: ${screensBefore || "none"}; after: ${s.screens.join(",") || "none"}`);
    const exit = button("Exit");
    if (exit) await tap(exit);
    s = await state();
    check(!s.screens.includes("Achievements") && button("OpenButton"), "its close button shuts it again",
          `screens: ${s.screens.join(",") || "none"}`);
  }

  // The network clock: the browser's fetch of the page's origin, whose "date" header it reads.
  await page.waitFor("frostfire.state().clock.loaded", 10000, "the network time").catch(() => {});
  s = await state();
  check(s.clock.loaded && s.clock.url === origin + "/", "the network clock has the time from the page's origin", JSON.stringify(s.clock));

  // The installable app: the manifest and its icons, the service worker, the wake lock.
  const manifest = await page.eval(`(async () => {
    const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const sizes = [];
    for (const icon of m.icons) {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      sizes.push(icon.purpose + " " + image.naturalWidth + "x" + image.naturalHeight);
    }
    return { name: m.name, short: m.short_name, orientation: m.orientation, theme: m.theme_color, background: m.background_color, sizes };
  })()`);
  const { errors: manifestErrors } = await page.send("Page.getAppManifest");
  check(manifest.name === "Frostfire" && manifest.short === "Frostfire" && manifest.orientation === "portrait" && manifest.theme &&
        manifest.background && ["any 192x192", "any 512x512", "maskable 512x512"].every((x) => manifest.sizes.includes(x)) &&
        manifestErrors.length === 0, "the manifest parses, with its icons at 192, 512 and a maskable one",
        `${manifest.sizes.join(", ")}; ${manifestErrors.length} errors ${JSON.stringify(manifestErrors)}`);
  const favicon = await page.eval("fetch('favicon.ico').then((r) => r.status + ' ' + r.headers.get('content-type'))");
  check(favicon.startsWith("200"), "the favicon is there", favicon);
  const worker = await page.waitFor("navigator.serviceWorker.ready.then((r) => r.active && r.active.state === 'activated' && navigator.serviceWorker.controller ? r.active.scriptURL : '')", 20000, "the service worker").catch((e) => e.message);
  check(String(worker).endsWith("/sw.js"), "the service worker is active and controls the page", worker);
  check(await page.eval("frostfire.wakeLockHeld()"), "the wake lock is held while playing");

  // The rest of the play: walking about, as a player would.
  await walkAbout(page, playSeconds - (Date.now() - begin) / 1000, () => sleep(300));
  s = await state();
  console.log(`${Math.round((Date.now() - begin) / 1000)} s of play at 390x844, ratio 3: frame interval median ${fmt(s.interval.medianMs)} ms, ` +
              `95th percentile ${fmt(s.interval.p95Ms)} ms; game work per frame median ${fmt(s.work.medianMs)} ms, ` +
              `95th percentile ${fmt(s.work.p95Ms)} ms (${s.work.frames} frames); the world's pixel ratio settled at ${s.worldPixelRatio}, the HUD's at ${s.pixelRatio}`);
  check(s.work.frames > playSeconds * 10, "the frames kept coming", `${s.work.frames} frames`);

  const shot = Buffer.from((await page.send("Page.captureScreenshot", { format: "png" })).data, "base64");
  if (screenshotFile) writeFileSync(screenshotFile, shot);
  const { width, height, rgba } = decodePng(shot);
  const colours = new Set();
  for (let i = 0; i < rgba.length; i += 4 * 97) colours.add((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | rgba[i + 2] >> 3);
  check(width === 1170 && height === 2532 && colours.size > 20, "the screenshot shows a drawn frame",
        `${width}x${height}, ${colours.size} colours${screenshotFile ? ", " + screenshotFile : ""}`);

  // The sound: an AudioWorklet fed by the game; hidden behind another tab, the page's audio
  // context suspends, and it runs again when the page is in front once more.
  const audio = () => page.eval(`(() => { const a = Module.frostfireAudio; return a ? [document.visibilityState, a.context.state,
    a.node instanceof AudioWorkletNode, a.answered, a.soundsMadeMs] : [document.visibilityState, "none", false, 0, null]; })()`);
  const playingAudio = await audio();
  const front = await browser.newPage();
  await page.waitFor("document.hidden && Module.frostfireAudio.context.state === 'suspended'", 5000, "the audio to suspend").catch(() => {});
  const hiddenAudio = await audio();
  await front.close();
  await page.bringToFront();
  await page.waitFor("!document.hidden && Module.frostfireAudio.context.state === 'running'", 5000, "the audio to resume").catch(() => {});
  const shownAudio = await audio();
  check(playingAudio[1] === "running" && playingAudio[2] && playingAudio[3] > 0, "the sound plays through an AudioWorklet the game feeds",
        `context ${playingAudio[1]}, worklet ${playingAudio[2]}, ${playingAudio[3]} blocks sent; the sounds made behind "Tap to play" in ` +
        `${Math.round(playingAudio[4] ?? NaN)} ms`);
  check(hiddenAudio[0] === "hidden" && hiddenAudio[1] === "suspended" && shownAudio[0] === "visible" && shownAudio[1] === "running",
        "the audio context suspends while the page is hidden and runs again when it shows",
        `hidden: ${hiddenAudio.slice(0, 2).join(" ")}; shown again: ${shownAudio.slice(0, 2).join(" ")}`);

  // The reload hides the page first: the game saves then, and loads the record on its return.
  const ranBefore = s.runDist;
  await page.send("Page.reload", {});
  await sleep(200);
  await page.waitFor(ready, 60000, "the reloaded game");
  const saved = await page.eval("localStorage.getItem('frostfire.prefs:saveKey')");
  check(typeof saved === "string" && saved.startsWith("string:"), "the record is in local storage", saved ? `${saved.length} characters` : "none");
  await tapToPlay(page);
  s = await state();
  check(ranBefore > 1 && s.runDist >= ranBefore - 1e-3, "the reloaded game has the saved record back",
        `distance run ${fmt(ranBefore)} m before the reload, ${fmt(s.runDist)} m after`);

  // A second tab: the notice, and no write to the store while the first one plays.
  const second = await newPhone(undefined, /*background=*/true);
  await second.send("Page.addScriptToEvaluateOnNewDocument", { source: `
    window.storageWrites = 0;
    for (const name of ["setItem", "removeItem", "clear"]) {
      const original = Storage.prototype[name];
      Storage.prototype[name] = function (...a) { window.storageWrites++; return original.apply(this, a); };
    }` });
  await second.send("Page.navigate", { url: origin + "/" });
  await second.waitFor("window.frostfire && frostfire.phase === 'other-tab'", 20000, "the second tab's notice").catch(() => {});
  const frameBefore = (await state()).frame;
  await drag(page, 60, 0, 3000);
  const notice = await second.eval("[frostfire.phase, document.getElementById('status').textContent, window.storageWrites, typeof Module]");
  const frameAfter = (await state()).frame;
  check(notice[0] === "other-tab" && notice[1] === "Frostfire is open in another tab" && notice[2] === 0 && notice[3] === "undefined" &&
        frameAfter > frameBefore + 10, "a second tab shows the notice and neither runs the game nor writes the store while the first plays",
        `phase ${notice[0]}, "${notice[1]}", ${notice[2]} writes, its game ${notice[3] === "undefined" ? "not loaded" : "loaded"}; the first tab drew ${frameAfter - frameBefore} frames meanwhile`);
  await page.close();
  await second.bringToFront();
  const takenOver = await second.waitFor(ready, 60000, "the second tab to take over").then(() => true, () => false);
  check(takenOver, "when the first tab closes, the second one takes over");

  // A crash of the tab that plays, after 20 s of play: at most the last few seconds are lost.
  await tapToPlay(second);
  const samples = [];
  const crashAt = Date.now() + 20000;
  await walkAbout(second, 20, async () => { samples.push({ at: Date.now(), ran: (await second.eval("frostfire.state()")).runDist }); });
  const ranAtCrash = (await second.eval("frostfire.state()")).runDist;
  const crashedAt = Date.now();
  second.send("Page.crash").catch(() => {});
  await sleep(500);
  const after = await newPhone();
  await open(after);
  await after.eval("0");
  const restored = await after.eval("frostfire.state().runDist");
  const lastKept = samples.filter((x) => x.ran <= restored + 1e-3).pop();
  const lostSeconds = lastKept ? (crashedAt - lastKept.at) / 1000 : Infinity;
  check(crashedAt >= crashAt && restored > samples[0].ran && lostSeconds <= 4.5,
        "a tab that crashes while playing loses at most the last few seconds",
        `${fmt(ranAtCrash)} m run at the crash, ${fmt(restored)} m kept: about ${fmt(lostSeconds)} s lost`);

  // Offline: the service worker starts the game; the clock goes without the time.
  await after.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await after.send("Page.reload", {});
  await sleep(200);
  const offlineStart = await after.waitFor(ready, 60000, "the offline start").then(() => after.eval("frostfire.stopped === null"), () => false);
  await tapToPlay(after).catch(() => {});
  await sleep(1500);
  const offline = await after.eval("frostfire.state()");
  check(offlineStart && offline.running && offline.playing && !offline.clock.loaded, "with the network offline a reload starts the game",
        `running ${offline.running}, clock ${JSON.stringify(offline.clock)}`);
  await after.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  // A time address where nothing answers: the clock says so in the console and the game plays on.
  await open(after, origin + "/?time-url=" + encodeURIComponent("http://127.0.0.1:9/"));
  await tapToPlay(after);
  await after.waitFor(`frostfire.state().frame > 60`, 20000, "a second of play");
  const noClock = await after.eval("frostfire.state()");
  const clockWarning = after.console.find((l) => l.includes("getting real datetime... Error"));
  check(noClock.running && !noClock.clock.loaded && clockWarning !== undefined, "a time server that does not answer is reported, and play goes on",
        clockWarning ?? JSON.stringify(noClock.clock));

  // A new build replaces the old one on the server (the old hashed script gone): the worker
  // keeps the old build playing, fetches the new one, and the next start is the new one whole.
  {
    const copy = join(testsDir, "..", "update-test");
    rmSync(copy, { recursive: true, force: true });
    cpSync(siteDir, copy, { recursive: true });
    const updates = await serve({ "/": copy });
    const { browserContextId } = await browser.send("Target.createBrowserContext");
    const tab = await newPhone(browserContextId);
    await open(tab, updates.url + "/");
    await tab.waitFor("navigator.serviceWorker.controller !== null", 20000, "the worker of the first build");
    const oldScript = readdirSync(copy).find((f) => /^frostfire\.[0-9a-f]{12}\.js$/.test(f));
    const newScript = "frostfire.0000000000b2.js";
    renameSync(join(copy, oldScript), join(copy, newScript));
    const edit = (file, change) => writeFileSync(join(copy, file), change(readFileSync(join(copy, file), "utf8").replaceAll(oldScript, newScript)));
    edit("index.html", (t) => t.replace("<title>", '<meta name="build" content="second"><title>'));
    edit("sw.js", (t) => t.replace(/"version":"[0-9a-f]+"/, '"version":"0000000000b2"'));
    const build = () => tab.eval("document.querySelector('meta[name=build]') ? 'second' : 'first'");
    await open(tab, updates.url + "/");
    const meanwhile = await build();
    await tab.waitFor("navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))", 30000, "the new build's worker").catch(() => {});
    await tab.send("Page.reload", {});
    await sleep(1000);
    await tab.waitFor(ready, 60000, "the new build");
    const loaded = await tab.eval("performance.getEntriesByType('resource').map((e) => e.name.split('/').pop()).filter((n) => /^frostfire\./.test(n))");
    const kept = await tab.eval("caches.keys()");
    check(meanwhile === "first" && await build() === "second" && await tab.eval("frostfire.stopped === null") && loaded.includes(newScript) &&
          !loaded.includes(oldScript) && kept.length === 1 && kept[0].endsWith("0000000000b2"),
          "a new build served replaces the old one whole at the next start",
          `while it was fetched: the ${meanwhile} build; then the ${await build()}, loading ${loaded.join(", ")}; caches ${kept.join(", ")}`);
    await tab.close();
    await browser.send("Target.disposeBrowserContext", { browserContextId });
    updates.close();
    rmSync(copy, { recursive: true, force: true });
  }

  // The browser backends' interface tests and the engine's navigation tests on the web build's Recast.
  if (testsDir) {
    const tests = await browser.newPage();
    await tests.send("Runtime.enable");
    await tests.send("Page.navigate", { url: testsServer.url + "/tests/tests.html" });
    const code = await tests.waitFor("window.testExit !== undefined && String(window.testExit)", 120000, "the browser tests");
    const lines = tests.console.filter((l) => /^\[|tests? from|PASSED|FAILED|Failure|error|Expected|Which is|Value of/.test(l));
    console.log(lines.join("\n"));
    check(code === "0", "the browser backends' tests pass", `exit code ${code}`);
  }
  if (failures) for (const p of pages) console.log(p.console.slice(-20).join("\n"));
} catch (e) {
  console.log("FAIL " + e.message);
  failures++;
} finally {
  await browser.close();
  testsServer.close();
  await site.stop();
}
console.log(failures ? `${failures} web check(s) failed` : "web checks passed");
process.exit(failures ? 1 : 0);
