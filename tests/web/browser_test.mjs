// Browser tests of the web build, in the system's Chromium:
//  1. every walkthrough of the stage tables is played through the page's driver and through the
//     native headless driver, and every output line must be the same;
//  2. on a phone-sized touch page (390x844 CSS px, pixel ratio 3) stage 0 is played to its clear
//     with touches, and after a reload of the page the progress is still there.
// Usage: node browser_test.mjs REPO_ROOT [--screenshot FILE]
import { chromium } from "playwright-core";
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";

const root = path.resolve(process.argv[2] || "../..");
const shotAt = process.argv.indexOf("--screenshot");
const screenshotFile = shotAt > 0 ? process.argv[shotAt + 1] : null;
const webDir = path.join(root, "build-web/web");
const nativeBin = path.join(root, "build/bin/trickhouse");
const tablesDir = path.join(root, "tests/stages");
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";

let failures = 0;
const fail = (what) => { failures++; console.log("FAIL " + what); };

// --- the page, served from the build folder on loopback ------------------------------------------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = http.createServer((req, res) => {
  const name = path.basename(new URL(req.url, "http://x").pathname) || "index.html";
  const file = path.join(webDir, name);
  if (!fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const base = `http://127.0.0.1:${server.address().port}/`;

// --- the native driver: a process per walkthrough, one command at a time --------------------------
class NativeDriver {
  constructor() {
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), "trickhouse-web-"));
    this.proc = spawn(nativeBin, ["--headless", "--lang", "en", "--data-dir", this.dir], { stdio: ["pipe", "pipe", "ignore"] });
    this.waiting = null;
    this.lines = [];
    readline.createInterface({ input: this.proc.stdout }).on("line", (l) => {
      this.lines.push(l);
      const t = JSON.parse(l).type;
      if ((t === "ok" || t === "error") && this.waiting) { const w = this.waiting; this.waiting = null; w(); }
    });
  }
  async send(line) {
    this.lines = [];
    const done = new Promise((r) => (this.waiting = r));
    this.proc.stdin.write(line + "\n");
    await done;
    return this.lines;
  }
  close() { this.proc.stdin.end(); fs.rmSync(this.dir, { recursive: true, force: true }); }
}

class PageDriver {
  constructor(page) { this.page = page; }
  async send(line) {
    const text = await this.page.evaluate((l) => window.trickhouse.driver(l), line);
    return text.split("\n").filter((l) => l.length > 0);
  }
}

async function openPage(context, query) {
  const page = await context.newPage();
  page.on("pageerror", (e) => fail("page error: " + e.message));
  await page.goto(base + "index.html" + query);
  await page.waitForFunction(() => window.trickhouse && window.trickhouse.ready, null, { timeout: 30000 });
  return page;
}

// The tables' shorthands as driver commands, as the native walkthrough runner expands them.
function driverCommands(step) {
  if (step.startsWith("take ")) return ["tap " + step.slice(5), "settle", "tap Panel/SafeArea/GetItemPanel/Window/CloseBtn"];
  if (step === "right") return ["tap GameUI/child/RBtn"];
  if (step === "left") return ["tap GameUI/child/LBtn"];
  const times = step.match(/^(tap .+) x(\d+)$/);
  if (times) return Array(Number(times[2])).fill(times[1]);
  return [step];
}

// The lines a walkthrough sends: the stage path comes from the state after its start.
async function play(driver, w) {
  const out = [];
  const run = async (line) => { const got = await driver.send(line); out.push(...got); return got; };
  if (w.tutorial_done !== false) await run("setpref TUTORIAL_DONE 1");
  await run("start " + (w.play ?? w.scene_pos));
  const state = (await run("state")).map((l) => JSON.parse(l)).find((j) => j.stage);
  const stagePath = state && state.stage ? state.stage.path : "";
  for (const step of w.steps) for (const line of driverCommands(step.replaceAll("$S", stagePath))) await run(line);
  return out;
}

const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--no-sandbox"] });
try {
  // 1. walkthroughs, line for line
  let compared = 0, lines = 0;
  for (const file of fs.readdirSync(tablesDir).filter((f) => f.endsWith(".json")).sort()) {
    const table = JSON.parse(fs.readFileSync(path.join(tablesDir, file), "utf8"));
    for (const w of table.walkthroughs || []) {
      if (w.swap) continue;  // played in place of another position: needs a changed scene file
      const native = new NativeDriver();
      const want = await play(native, w);
      native.close();
      const context = await browser.newContext();
      const page = await openPage(context, "?driver&lang=en");
      const got = await play(new PageDriver(page), w);
      await context.close();
      compared++;
      lines += want.length;
      const n = Math.max(want.length, got.length);
      for (let i = 0; i < n; i++) {
        if (want[i] !== got[i]) {
          fail(`${file}: ${w.name}: line ${i + 1} differs\n  native: ${want[i]}\n  web:    ${got[i]}`);
          break;
        }
      }
    }
  }
  console.log(`walkthroughs: ${compared} compared, ${lines} lines`);

  // 2. a phone, with touches
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  let page = await openPage(phone, "?lang=en");
  const pointOf = (p) => page.evaluate((p) => Module.ccall("th_point", "string", ["string"], [p]), p);
  async function touch(p) {
    for (let i = 0; i < 100; i++) {
      const at = await pointOf(p);
      if (at) {
        const [x, y] = at.split(" ").map(Number);
        await page.touchscreen.tap(x / 3, y / 3);
        await page.waitForTimeout(250);
        return;
      }
      await page.waitForTimeout(100);
    }
    throw new Error("never shown: " + p);
  }
  const stored = (key) => page.evaluate((k) => localStorage.getItem("trickhouse/" + k), key);
  const stagePath = async () => {
    const lines = (await new PageDriver(page).send("state")).map((l) => JSON.parse(l));
    const st = lines.find((j) => j.stage);
    return st && st.stage ? st.stage.path : "";
  };
  await touch("Title/StartBtn");
  await touch("Panel/SafeArea/TutorialPanel/Window/OkBtn");
  // Stage 0's first-play walkthrough after its tutorial page, with each drag done as two taps.
  const stage0 = JSON.parse(fs.readFileSync(path.join(tablesDir, "brick_walkthroughs.json"), "utf8")).walkthroughs[0];
  const S = await stagePath();
  for (const line of stage0.steps.slice(1).flatMap((step) => driverCommands(step.replaceAll("$S", S)))) {
    const [cmd, ...rest] = line.split(" ");
    if (cmd === "tap") await touch(rest.join(" "));
    else if (cmd === "drag") { await touch("slot:" + rest[0]); await touch(rest.slice(1).join(" ")); }
    else if (cmd === "settle") await page.waitForTimeout(1000);
  }
  for (let i = 0; i < 100 && (await stored("STAGE0_Clear")) === null; i++) await page.waitForTimeout(100);
  if ((await stored("STAGE0_Clear")) === null) fail("stage 0 was not cleared with touches");
  if (screenshotFile) await page.screenshot({ path: screenshotFile });
  await page.reload();
  await page.waitForFunction(() => window.trickhouse && window.trickhouse.ready, null, { timeout: 30000 });
  if ((await stored("STAGE0_Clear")) === null) fail("the clear was lost on reload");
  if ((await stored("TUTORIAL_DONE")) === null) fail("the tutorial mark was lost on reload");
  await phone.close();
} finally {
  await browser.close();
  server.close();
}
console.log(failures === 0 ? "browser tests passed" : `${failures} browser test(s) failed`);
process.exit(failures === 0 ? 0 : 1);
