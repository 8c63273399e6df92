// The web build in headless Chromium, played with touch through the DevTools protocol:
//  - the page draws its first frame (the time from page load to it is printed);
//  - a drag on the canvas moves the character (its position read back from the page);
//  - a tap on the HUD's "Goals" button opens the achievements panel, and its close button shuts it;
//  - the network clock reads the time from the page's own origin (the browser's fetch), and
//    reports a time address that does not answer without stopping the game;
//  - a minute of play: the frame times (median, 95th percentile) are printed;
//  - a screenshot that is not blank;
//  - the tab is reloaded, and the saved record (the distance run) is back;
//  - the browser backends' interface tests and the engine's navigation tests on Recast built
//    for WebAssembly (GoogleTest, built for WebAssembly too) pass in a page;
//  - scripts/serve-web.sh answers with a "date" header (the clock's source) that is never cached.
// Usage: node page-test.mjs SITE_DIR TESTS_DIR [--play SECONDS] [--screenshot FILE]
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { Browser, serve, sleep, decodePng } from "./cdp.mjs";

const [siteDir, testsDir, ...rest] = process.argv.slice(2);
const option = (name, fallback) => { const i = rest.indexOf(name); return i >= 0 ? rest[i + 1] : fallback; };
const playSeconds = Number(option("--play", "60"));
const screenshotFile = option("--screenshot", "");

let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  if (!ok) failures++;
}
const fmt = (n) => Number(n).toFixed(2);

// The server a player runs: the page's "date" header comes from it.
async function checkServeScript() {
  const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
  const port = await new Promise((resolve) => {
    const probe = createServer().listen(0, "127.0.0.1", () => { const p = probe.address().port; probe.close(() => resolve(p)); });
  });
  const served = spawn("bash", [join(root, "scripts", "serve-web.sh"), String(port)], { stdio: "ignore" });
  try {
    let page = null;
    for (let i = 0; i < 50 && !page; ++i) {
      await sleep(100);
      page = await fetch(`http://127.0.0.1:${port}/index.html`).catch(() => null);
    }
    const wasm = page && await fetch(`http://127.0.0.1:${port}/frostfire.wasm`, { method: "HEAD" });
    const date = page?.headers.get("date"), cache = page?.headers.get("cache-control"), type = wasm?.headers.get("content-type");
    check(page?.ok && !Number.isNaN(Date.parse(date)) && cache === "no-cache" && type === "application/wasm",
          "serve-web.sh answers with a date header, never cached, and serves .wasm as application/wasm",
          `date ${date}; cache-control ${cache}; .wasm as ${type}`);
  } finally {
    served.kill();
  }
}
await checkServeScript();

const server = await serve({ "/": siteDir, "/tests/": testsDir });
const browser = await Browser.launch();
try {
  const page = await browser.newPage();
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  // A phone held upright: 360 x 640 points at two pixels a point, touch as its pointer.
  await page.send("Emulation.setDeviceMetricsOverride", { width: 360, height: 640, deviceScaleFactor: 2, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

  const open = async () => {
    await page.send("Page.navigate", { url: server.url + "/index.html" });
    await page.waitFor("window.frostfire && (frostfire.firstFrameMs !== null || frostfire.stopped !== null)", 60000, "the first frame");
    const stopped = await page.eval("frostfire.stopped");
    if (stopped) throw new Error("the game stopped: " + stopped + "\n" + page.console.join("\n"));
    return page.eval("frostfire.firstFrameMs");
  };
  const state = () => page.eval("frostfire.state()");

  const firstFrameMs = await open();
  console.log(`page load to first frame: ${Math.round(firstFrameMs)} ms`);
  const begin = Date.now();
  let s = await state();
  check(s.running && s.player, "the game runs and its character is in the world", JSON.stringify(s.player));
  check(s.pixelRatio === 2, "the canvas honours the device pixel ratio", `ratio ${s.pixelRatio}`);

  // A drag up the screen: the joystick walks the character along +Z (the camera looks along +Z).
  const drag = async (x, y, dx, dy, ms) => {
    await page.touch("touchStart", x, y);
    const steps = Math.round(ms / 30);
    for (let i = 1; i <= steps; ++i) {
      const t = Math.min(1, i / 5);  // the finger reaches its offset, then holds it
      await page.touch("touchMove", x + dx * t, y + dy * t);
      await sleep(30);
    }
    await page.touch("touchEnd");
  };
  const before = s.player;
  await drag(180, 420, 0, -60, 1500);
  await sleep(300);
  s = await state();
  const moved = Math.hypot(s.player[0] - before[0], s.player[2] - before[2]);
  check(moved > 1 && s.player[2] - before[2] > 0.7 * moved, "a drag moves the character the way the finger went",
        `moved ${fmt(moved)} m, from (${fmt(before[0])}, ${fmt(before[2])}) to (${fmt(s.player[0])}, ${fmt(s.player[2])})`);

  // A tap on the HUD's "Goals" button (OpenButton) opens the achievements panel; its Exit closes it.
  const tap = async (b) => {
    await page.touch("touchStart", b.x + b.width / 2, b.y + b.height / 2);
    await sleep(50);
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
  check(s.clock.loaded && s.clock.url === server.url + "/", "the network clock has the time from the page's origin",
        JSON.stringify(s.clock));

  // The rest of the first minute: walking about, as a player would.
  const directions = [[60, 0], [0, 60], [-60, 0], [0, -60]];
  for (let i = 0; (Date.now() - begin) / 1000 < playSeconds; ++i) {
    const [dx, dy] = directions[i % directions.length];
    await drag(180, 420, dx, dy, 1500);
    await sleep(500);
  }
  s = await state();
  console.log(`first ${Math.round((Date.now() - begin) / 1000)} s of play: game work per frame median ${fmt(s.work.medianMs)} ms, ` +
              `95th percentile ${fmt(s.work.p95Ms)} ms; frame interval median ${fmt(s.interval.medianMs)} ms, ` +
              `95th percentile ${fmt(s.interval.p95Ms)} ms (${s.work.frames} frames)`);
  check(s.work.frames > playSeconds * 10, "the frames kept coming", `${s.work.frames} frames`);

  const shot = Buffer.from((await page.send("Page.captureScreenshot", { format: "png" })).data, "base64");
  if (screenshotFile) writeFileSync(screenshotFile, shot);
  const { width, height, rgba } = decodePng(shot);
  const colours = new Set();
  for (let i = 0; i < rgba.length; i += 4 * 97) colours.add((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | rgba[i + 2] >> 3);
  check(width === 720 && height === 1280 && colours.size > 20, "the screenshot shows a drawn frame",
        `${width}x${height}, ${colours.size} colours${screenshotFile ? ", " + screenshotFile : ""}`);

  // The reload hides the page first: the game saves then, and loads the record on its return.
  const ranBefore = s.runDist;
  await page.send("Page.reload", {});
  await sleep(200);
  await page.waitFor("window.frostfire && (frostfire.firstFrameMs !== null || frostfire.stopped !== null)", 60000, "the reloaded game");
  const saved = await page.eval("localStorage.getItem('frostfire.prefs:saveKey')");
  check(typeof saved === "string" && saved.startsWith("string:"), "the record is in local storage", saved ? `${saved.length} characters` : "none");
  s = await state();
  check(ranBefore > 1 && s.runDist >= ranBefore - 1e-3, "the reloaded game has the saved record back",
        `distance run ${fmt(ranBefore)} m before the reload, ${fmt(s.runDist)} m after`);

  // A time address where nothing answers: the clock says so in the console and the game plays on.
  await page.send("Page.navigate", { url: server.url + "/index.html?time-url=" + encodeURIComponent("http://127.0.0.1:9/") });
  await page.waitFor("window.frostfire && (frostfire.firstFrameMs !== null || frostfire.stopped !== null)", 60000, "the game with no time server");
  await page.waitFor(`frostfire.state().frame > 60`, 20000, "a second of play");
  s = await state();
  const clockWarning = page.console.find((l) => l.includes("getting real datetime... Error"));
  check(s.running && !s.clock.loaded && clockWarning !== undefined, "a time server that does not answer is reported, and play goes on",
        clockWarning ?? JSON.stringify(s.clock));

  // The browser backends' interface tests and the engine's navigation tests on the web build's Recast.
  if (testsDir) {
    const tests = await browser.newPage();
    await tests.send("Runtime.enable");
    await tests.send("Page.navigate", { url: server.url + "/tests/tests.html" });
    const code = await tests.waitFor("window.testExit !== undefined && String(window.testExit)", 120000, "the browser tests");
    const lines = tests.console.filter((l) => /^\[|tests? from|PASSED|FAILED|Failure|error|Expected|Which is|Value of/.test(l));
    console.log(lines.join("\n"));
    check(code === "0", "the browser backends' tests pass", `exit code ${code}`);
  }
  if (failures) console.log(page.console.slice(-40).join("\n"));
} catch (e) {
  console.log("FAIL " + e.message);
  failures++;
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `${failures} web check(s) failed` : "web checks passed");
process.exit(failures ? 1 : 0);
