// Browser tests of the web build, in the system's Chromium:
//  1. every walkthrough of the stage tables is played through the page's driver and through the
//     native headless driver, and every output line must be the same;
//  2. on a phone-sized touch page (390x844 CSS px, pixel ratio 3) stage 0 is played to its clear
//     with touches, its item delivered by tap-then-tap (the chosen slot drawn highlighted), then
//     played again from Retry with the item dragged by a finger; after a reload of the page the
//     progress is still there;
//  3. the page, served from its own port, fetches its remote configuration from the dev server on
//     another port, posts to its analytics collector (a preflighted JSON post) and reads a
//     promotion reply: the dev server's cross-origin answers let the browser through.
// Usage: node browser_test.mjs REPO_ROOT [--screenshots DIR]
//   (DIR gets web-phone-title.png, web-phone-title-ja.png and web-phone-item-chosen.png)
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { launchChromium, servePage } from "./page_server.mjs";

const root = path.resolve(process.argv[2] || "../..");
const shotAt = process.argv.indexOf("--screenshots");
const screenshotDir = shotAt > 0 ? process.argv[shotAt + 1] : null;
const screenshot = async (page, name) => {
  if (screenshotDir) await page.screenshot({ path: path.join(screenshotDir, name) });
};
const webDir = path.join(root, "build-web/web");
const nativeBin = path.join(root, "build/bin/trickhouse");
const tablesDir = path.join(root, "tests/stages");

let failures = 0;
const fail = (what) => { failures++; console.log("FAIL " + what); };

const served = await servePage(webDir);
const base = served.base;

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

const browser = await launchChromium();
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

  // 2. a phone, with touches: stage 0 cleared with its delivery by tap-then-tap, then played again
  // from the clear panel's Retry with the delivery dragged by a finger.
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  let page = await openPage(phone, "?lang=en");
  const pointOf = async (p) => {
    for (let i = 0; i < 100; i++) {
      const at = await page.evaluate((p) => Module.ccall("th_point", "string", ["string"], [p]), p);
      if (at) return at.split(" ").map((v) => Number(v) / 3);  // CSS pixels
      await page.waitForTimeout(100);
    }
    throw new Error("never shown: " + p);
  };
  async function touch(p) {
    const [x, y] = await pointOf(p);
    await page.touchscreen.tap(x, y);
    await page.waitForTimeout(250);
  }
  // A finger put down on one object, moved over a few frames and lifted on another.
  const cdp = await phone.newCDPSession(page);
  async function fingerDrag(from, to) {
    const [ax, ay] = await pointOf(from), [bx, by] = await pointOf(to);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: ax, y: ay }] });
    for (let i = 1; i <= 8; i++) {
      await page.waitForTimeout(30);
      const t = i / 8;
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: ax + (bx - ax) * t, y: ay + (by - ay) * t }] });
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await page.waitForTimeout(250);
  }
  const query = async (what) => (await new PageDriver(page).send(what)).map((l) => JSON.parse(l)).find((j) => j.type === what);
  // The canvas's colour at a point given in design units from an object's centre.
  async function colourNear(p, dx, dy) {
    const [x, y] = await pointOf(p);
    return page.evaluate(([x, y, dx, dy]) => {
      const c = document.getElementById("game"), scale = Math.min(c.width / 1080, c.height / 1920);
      const d = c.getContext("2d").getImageData(Math.round(x * 3 + dx * scale), Math.round(y * 3 + dy * scale), 1, 1).data;
      return [d[0], d[1], d[2]];
    }, [x, y, dx, dy]);
  }
  const near = (got, want) => got.every((v, i) => Math.abs(v - want[i]) <= 12);
  const hex = (h) => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16));
  const slotPrefab = JSON.parse(fs.readFileSync(path.join(root, "content/prefabs/item_slot.json"), "utf8")).object;
  const markLook = slotPrefab.children.find((c) => c.name === "selectedMark").look;
  const slotLook = slotPrefab.look;
  const stored = (key) => page.evaluate((k) => localStorage.getItem("trickhouse/" + k), key);
  const stage0 = JSON.parse(fs.readFileSync(path.join(tablesDir, "brick_walkthroughs.json"), "utf8")).walkthroughs[0];
  // Stage 0's first-play walkthrough after its tutorial page; `deliver` does its one drag.
  async function playStage0(deliver) {
    const S = (await query("state")).stage.path;
    for (const line of stage0.steps.slice(1).flatMap((step) => driverCommands(step.replaceAll("$S", S)))) {
      const [cmd, ...rest] = line.split(" ");
      if (cmd === "tap") await touch(rest.join(" "));
      else if (cmd === "drag") await deliver("slot:" + rest[0], rest.slice(1).join(" "));
      else if (cmd === "settle") await page.waitForTimeout(1000);
    }
  }
  const cleared = async () => {
    for (let i = 0; i < 100; i++) {
      if ((await query("state")).panels.includes("ClearPanelCtrl")) return true;
      await page.waitForTimeout(100);
    }
    return false;
  };

  await pointOf("Title/StartBtn");
  const sounds = () => page.evaluate(() => Object.keys(window.trickhouse.sounds || {}));
  if ((await sounds()).length !== 0) fail("sounds were made before the page may play them");
  await page.waitForTimeout(500);
  await screenshot(page, "web-phone-title.png");
  await touch("Title/StartBtn");
  if (!(await sounds()).includes("\x1fmusic")) fail("the first touch did not hand the music to the page");
  await touch("Panel/SafeArea/TutorialPanel/Window/OkBtn");
  await playStage0(async (slot, target) => {
    // The slot's 10-unit band inside its edge: the slot's own colour, the highlight's outline once chosen.
    if (!near(await colourNear(slot, -75, 0), hex(slotLook.color))) fail("the item slot is not drawn before it is chosen");
    await touch(slot);
    if ((await query("state")).selected !== 0) fail("a tap on the item slot did not choose its item");
    const lit = await colourNear(slot, -75, 0);
    if (!near(lit, hex(markLook.outline))) fail(`the chosen slot is not highlighted (colour ${lit})`);
    await screenshot(page, "web-phone-item-chosen.png");
    await touch(target);
    if ((await query("state")).selected !== -1) fail("the item stayed chosen after its delivery");
  });
  if (!(await cleared())) fail("stage 0 was not cleared with taps");
  if ((await stored("STAGE0_Clear")) === null) fail("the clear was not stored");

  await touch("Panel/SafeArea/ClearPanel/Window/RetryBtn");
  await page.waitForTimeout(1000);
  await playStage0(fingerDrag);
  if (!(await cleared())) fail("stage 0 was not cleared again with a finger drag");

  await page.reload();
  await page.waitForFunction(() => window.trickhouse && window.trickhouse.ready, null, { timeout: 30000 });
  if ((await stored("STAGE0_Clear")) === null) fail("the clear was lost on reload");
  if ((await stored("TUTORIAL_DONE")) === null) fail("the tutorial mark was lost on reload");
  await phone.close();

  // 3. the dev server's API from a page of another origin
  const devRoot = fs.mkdtempSync(path.join(os.tmpdir(), "trickhouse-web-dev-"));
  fs.cpSync(path.join(root, "content/devserver"), devRoot, { recursive: true });
  fs.writeFileSync(path.join(devRoot, "remote_config.json"), "{}");
  const dev = spawn(path.join(root, "build/bin/trickhouse-devserver"), ["--port", "0", "--root", devRoot], { stdio: ["ignore", "pipe", "inherit"] });
  try {
    const devBase = await new Promise((resolve, reject) => {
      readline.createInterface({ input: dev.stdout }).on("line", (l) => {
        const m = l.match(/^listening on (\S+)$/);
        if (m) resolve("http://" + m[1]);
      });
      dev.on("exit", () => reject(new Error("the dev server did not start")));
    });
    const other = await browser.newContext();
    const logged = [];
    const otherPage = await other.newPage();
    otherPage.on("console", (m) => logged.push(m.text()));
    await otherPage.goto(base + "index.html?lang=en&remote=" + encodeURIComponent(devBase + "/remote-config"));
    for (let i = 0; i < 100 && !logged.some((l) => l.startsWith("Fetch ")); i++) await otherPage.waitForTimeout(100);
    if (!logged.includes("Fetch completed successfully!"))
      fail("the remote configuration was not fetched across origins: " + logged.filter((l) => /fetch/i.test(l)).join(" | "));
    const answers = await otherPage.evaluate(async (dev) => {
      const post = await fetch(dev + "/analytics", { method: "POST", headers: { "Content-Type": "application/json" },
                                                     body: JSON.stringify({ install: "web", events: [{ seq: 1, name: "cors" }] }) });
      const promo = await fetch(dev + "/myAppAd/zibEscapeAdmobFlagCheck");
      return [post.status, promo.status];
    }, devBase).catch((e) => String(e));
    if (JSON.stringify(answers) !== "[200,200]") fail("the page's posts and reads were refused across origins: " + answers);
    const seen = JSON.parse(await (await fetch(devBase + "/devserver/requests")).text());
    if (!seen.some((r) => r.method === "OPTIONS" && r.path === "/analytics")) fail("the JSON post was not preflighted");
    await other.close();
  } finally {
    dev.kill();
    fs.rmSync(devRoot, { recursive: true, force: true });
  }

  if (screenshotDir) {
    const ja = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    page = await openPage(ja, "?lang=ja");
    await pointOf("Title/StartBtn");
    await page.waitForTimeout(500);
    await screenshot(page, "web-phone-title-ja.png");
    await ja.close();
  }
} finally {
  await browser.close();
  served.close();
}
console.log(failures === 0 ? "browser tests passed" : `${failures} browser test(s) failed`);
process.exit(failures === 0 ? 0 : 1);
