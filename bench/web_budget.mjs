// The browser build's budget: the wasm's size, its gzipped size, and the time from opening the page
// to a title that takes a tap (its start button is shown and reachable), in headless Chromium on a
// phone-sized page with nothing cached. Run by bench/web-budget; prints one line per figure with
// its budget and exits 1 when one is over.
// Usage: node bench/web_budget.mjs REPO_ROOT [RUNS]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const root = path.resolve(process.argv[2] || ".");
const runs = Number(process.argv[3] || 7);
const { servePage, launchChromium } = await import(path.join(root, "tests/web/page_server.mjs"));
const webDir = path.join(root, "build-web/web");

const MB = 1024 * 1024;
const wasm = fs.readFileSync(path.join(webDir, "trickhouse.wasm"));
const gzipped = zlib.gzipSync(wasm, { level: 9 }).length;
const data = fs.statSync(path.join(webDir, "trickhouse.data")).size;
const js = fs.statSync(path.join(webDir, "trickhouse.js")).size;

const served = await servePage(webDir);
const browser = await launchChromium();
const times = [];
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    // Each animation frame from the first script on: the moment the title's start button can be tapped.
    await page.addInitScript(() => {
      const look = () => {
        const m = window.Module;
        if (m && window.trickhouse && window.trickhouse.started &&
            m.ccall("th_point", "string", ["string"], ["Title/StartBtn"]) !== "") {
          window.titleAt = performance.now();
          return;
        }
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await page.goto(served.base + "index.html?lang=en");
    await page.waitForFunction(() => window.titleAt !== undefined, null, { timeout: 30000 });
    times.push(await page.evaluate(() => window.titleAt));
    await context.close();
  }
} finally {
  await browser.close();
  served.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];

let over = 0;
const line = (what, value, budget, unit, shown) => {
  const ok = value <= budget;
  if (!ok) over++;
  console.log(`${what.padEnd(26)} ${shown.padStart(10)}   budget ${budget}${unit}   ${ok ? "ok" : "OVER"}`);
};
line("wasm", wasm.length / MB, 2, " MB", (wasm.length / MB).toFixed(2) + " MB");
line("wasm gzipped", gzipped / MB, 0.6, " MB", (gzipped / MB).toFixed(2) + " MB");
line("start to title (median)", median, 1000, " ms", Math.round(median) + " ms");
console.log(`(start to title over ${runs} runs: ${times.map(Math.round).join(", ")} ms; ` +
            `also loaded: trickhouse.js ${(js / 1024).toFixed(0)} KB, content ${(data / MB).toFixed(2)} MB)`);
process.exit(over === 0 ? 0 : 1);
