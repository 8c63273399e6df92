// A small DevTools-protocol client for the web tests: starts Chromium headless (WebGL2 on
// SwiftShader) with --remote-debugging-pipe, so no WebSocket library is needed, and serves a
// folder on 127.0.0.1 with the types the page needs (wasm streaming wants application/wasm).
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, extname, normalize } from "node:path";
import { inflateSync } from "node:zlib";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json" };

// Serves `mounts` ({"/": dir, "/tests/": dir}) on 127.0.0.1; resolves to {url, close}.
export function serve(mounts) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const prefix = Object.keys(mounts).sort((a, b) => b.length - a.length).find((p) => path.startsWith(p));
    const rel = prefix === undefined ? ".." : normalize(path.slice(prefix.length) || "index.html");
    const file = prefix === undefined ? "" : join(mounts[prefix], rel);
    if (rel.startsWith("..") || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end("not found");
      return;
    }
    res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
    res.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () =>
    resolve({ url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() })));
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":"))
    for (const name of ["chromium", "chromium-browser", "google-chrome"])
      if (existsSync(join(dir, name))) return join(dir, name);
  return null;
}

export class Browser {
  // `profileParent`: where the fresh profile folder goes (the system's temporary folder by default).
  static async launch(profileParent = tmpdir()) {
    const binary = findChromium();
    if (!binary) throw new Error("no chromium on PATH (set CHROMIUM to its path)");
    mkdirSync(profileParent, { recursive: true });
    const profile = mkdtempSync(join(profileParent, "frostfire-web-"));
    const flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
      "--remote-debugging-pipe", `--user-data-dir=${profile}`, "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-renderer-backgrounding",
      "--disable-background-timer-throttling", "--autoplay-policy=no-user-gesture-required", "--window-size=360,640"];
    if (process.getuid?.() === 0) flags.push("--no-sandbox");  // Chromium refuses to start as root otherwise
    // Its crash reports, sound client and desktop settings go to the profile too, not the home folder.
    const home = join(profile, "home");
    mkdirSync(home);
    const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache") };
    const child = spawn(binary, [...flags, "about:blank"], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"], env });
    const b = new Browser(child, profile);
    child.stderr.on("data", (d) => { b.stderr += d; });
    return b;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = "";
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.out = child.stdio[3];
    let buffer = "";
    child.stdio[4].on("data", (chunk) => {
      buffer += chunk.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const { resolve, reject, method } = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(`${method}: ${message.error.message}`));
          else resolve(message.result);
        } else if (message.method) {
          for (const l of this.listeners) l(message);
        }
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.out.write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  on(listener) { this.listeners.push(listener); }

  // A new tab, attached: returns a Page. `browserContextId` puts it in a context of its own
  // (Target.createBrowserContext: no cache, storage or service worker shared with the others);
  // a `background` tab leaves the one in front visible (a hidden page draws no frames).
  async newPage(browserContextId = undefined, background = false) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank", browserContextId, background });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    return new Page(this, sessionId, targetId);
  }

  async close() {
    try { await Promise.race([this.send("Browser.close"), sleep(3000)]); } catch { /* already gone */ }
    if (this.child.exitCode === null) {
      const exited = new Promise((r) => this.child.once("exit", r));
      this.child.kill();
      await Promise.race([exited, sleep(3000)]);
    }
    // NOTE: Chromium's helper processes outlive the browser by a moment and may still write into
    // the profile, so the removal is retried for a few seconds; a profile that stays is said, not
    // thrown (every check has run by now).
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 15, retryDelay: 100 });
    } catch (e) {
      console.error(`could not remove the browser's profile ${this.profile}: ${e.code || e.message}`);
    }
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    browser.on((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.consoleAPICalled")
        this.console.push(m.params.args.map((a) => a.value ?? a.description ?? "").join(" "));
      if (m.method === "Runtime.exceptionThrown") this.console.push("exception: " + m.params.exceptionDetails.text +
        " " + (m.params.exceptionDetails.exception?.description ?? ""));
    });
  }
  send(method, params) { return this.browser.send(method, params, this.sessionId); }
  close() { return this.browser.send("Target.closeTarget", { targetId: this.targetId }); }
  bringToFront() { return this.browser.send("Target.activateTarget", { targetId: this.targetId }); }
  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }
  // Waits until `expression` is truthy; returns its value.
  async waitFor(expression, timeoutMs, what) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const v = await this.eval(expression);
      if (v) return v;
      if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
      await sleep(100);
    }
  }
  touch(type, x, y) {
    return this.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// RGBA pixels of an 8-bit RGB or RGBA PNG (what Chromium's screenshots are).
export function decodePng(bytes) {
  let at = 8, width = 0, height = 0, colorType = 0;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") { width = data.readUInt32BE(0); height = data.readUInt32BE(4); colorType = data[9]; }
    if (type === "IDAT") idat.push(data);
    at += 12 + length;
  }
  const channels = colorType === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  const prev = Buffer.alloc(stride), cur = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    raw.copy(cur, 0, y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? cur[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      cur[i] = (cur[i] + pred) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 4; ++k) out[(y * width + x) * 4 + k] = k < channels ? cur[x * channels + k] : 255;
    cur.copy(prev);
  }
  return { width, height, rgba: out };
}
