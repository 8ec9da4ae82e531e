// The browser build in a real browser: Debian's chromium, headless, driven over its DevTools
// protocol (puppeteer-core). Run through scripts/web-test, which serves build/web and installs
// puppeteer-core into the web cache.
//
// For a phone (390x844 touch screen, turned to landscape to play) and a desktop (960x540, mouse):
// load the page with fresh browser storage, wait for the title screen, tap Start and GO, hold a
// tap area (the herd must move; on the phone a second finger takes over), open the pause menu,
// take screenshots (title, level, pause), reload and check that coins and progress survived.
// On the desktop also: frame times in level 5. Writes build/web-test/report.json and the PNGs.
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const puppeteer = require(process.env.HT_PUPPETEER || "puppeteer-core");
const base = process.env.HT_WEB_URL;
const outDir = process.env.HT_WEB_TEST_OUT;
const chromium = process.env.HT_CHROMIUM || "/usr/bin/chromium";
const frameSeconds = Number(process.env.HT_WEB_FRAME_SECONDS || "20");

const failures = [];
const report = { url: base, profiles: {} };

function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function state(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._ht_web_state())));
}

async function screenPoint(page, objectPath) {
  return page.evaluate(
    (p) => JSON.parse(Module.UTF8ToString(Module.ccall("ht_web_screen_point", "number", ["string"], [p]))),
    objectPath);
}

// Waits until `test(state)` holds; false after `ms`.
async function waitState(page, test, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    try {
      if (test(await state(page))) return true;
    } catch (e) {
      // the module may not be there yet
    }
    await sleep(100);
  }
  return false;
}

async function waitPoint(page, objectPath, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const p = await screenPoint(page, objectPath).catch(() => null);
    if (p) return p;
    await sleep(100);
  }
  return null;
}

// One finger (or the mouse) on an object of the game: down, held for `ms`, up.
async function press(page, touch, objectPath, ms = 80) {
  const p = await waitPoint(page, objectPath, 15000);
  if (!check(p !== null, `${objectPath} is on the screen`)) return false;
  if (touch) {
    await page.touchscreen.touchStart(p.x, p.y);
    await sleep(ms);
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await sleep(ms);
    await page.mouse.up();
  }
  return true;
}

// Two fingers through the protocol itself (puppeteer's touchscreen has one): the engine must see
// both at once, then only the second once the first lifts. (The game's own buttons follow one
// finger, as on the phone; the engine's input keeps every finger.)
async function twoFingers(page, client, a, b) {
  const touch = (type, points) => client.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const pa = { x: a.x, y: a.y, id: 1 }, pb = { x: b.x, y: b.y, id: 2 };
  const counts = [];
  await touch("touchStart", [pa]);
  await sleep(300);
  counts.push((await state(page)).touches);
  await touch("touchStart", [pa, pb]);
  await sleep(300);
  counts.push((await state(page)).touches);
  await touch("touchEnd", [pb]);  // the points listed are the ones still down: the first lifts
  await sleep(300);
  counts.push((await state(page)).touches);
  await touch("touchEnd", []);
  await sleep(300);
  counts.push((await state(page)).touches);
  return counts;
}

async function saveSyncIdle(page) {
  await page.waitForFunction(() => !(Module.htSaveSync && Module.htSaveSync.running), { timeout: 10000 });
}

// The frame work (the game's own time per frame, from the page's main loop) and the intervals
// between animation frames (what the player sees) over HT_WEB_FRAME_SECONDS of play, after the
// level has loaded.
async function measureLevel(page, url) {
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await waitState(page, (s) => s.scene === "piratebay" && s.player, 60000);
  await sleep(3000);
  await page.evaluate(() => {
    Module._ht_web_frame_times_reset();
    window.htIntervals = [];
    let last = performance.now();
    const tick = (t) => { window.htIntervals.push(t - last); last = t; window.htRaf = requestAnimationFrame(tick); };
    window.htRaf = requestAnimationFrame(tick);
  });
  await sleep(frameSeconds * 1000);
  return page.evaluate(() => {
    cancelAnimationFrame(window.htRaf);
    const iv = window.htIntervals.slice(1).sort((a, b) => a - b);
    return {
      work: JSON.parse(Module.UTF8ToString(Module._ht_web_frame_times())),
      intervals: { frames: iv.length, medianMs: iv[Math.floor(iv.length / 2)], maxMs: iv[iv.length - 1],
        over50ms: iv.filter((x) => x > 50).length },
    };
  });
}

function launch(userDataDir) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--lang=en-US",
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
  });
}

// A configuration service on another origin, as a real one would be: answers by mode
// ("ok", "500", "nocors": a server that does not let the page read its answer).
function startConfigServer() {
  const server = http.createServer((req, res) => {
    server.requests.push(req.url);
    const cors = server.mode === "nocors" ? {} : { "Access-Control-Allow-Origin": "*" };
    if (server.mode === "500") {
      res.writeHead(500, cors);
      res.end("broken");
      return;
    }
    res.writeHead(200, { "Content-Type": "application/json", ...cors });
    res.end(JSON.stringify({ errno: 0, info: { FreeGetMoneySeconds: "120" } }));
  });
  server.requests = [];
  server.mode = "ok";
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// HTTP through the browser's fetch: the game asks the configuration host of services.json at
// start-up; an answer, an error status and a refused cross-origin read all end at the title.
async function checkConfigRequests(name, viewport, config, result) {
  // A browser of its own with fresh storage.
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "ht-web-test-"));
  const browser = await launch(userDataDir);
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(base, { waitUntil: "domcontentloaded" });
  await waitState(page, (s) => s.title, 60000);
  const host = `http://127.0.0.1:${config.address().port}`;
  await page.evaluate(async (h) => {
    FS.writeFile("/saves/services.json", JSON.stringify({ configHost: h }));
    await new Promise((r) => FS.syncfs(false, r));
  }, host);
  for (const [mode, expect] of [["500", /configuration request failed: HTTP 500/],
    ["nocors", /configuration request failed: the server could not be reached/], ["ok", null]]) {
    config.mode = mode;
    config.requests = [];
    await page.reload({ waitUntil: "domcontentloaded" });
    const title = await waitState(page, (s) => s.title, 60000);
    // The title's own request (the timers' configuration) is answered a few frames later.
    let logs = [];
    for (let i = 0; i < 50; i++) {
      logs = await page.evaluate(() => Module.htLog.slice());
      if (expect ? logs.some((l) => expect.test(l)) : i >= 10) break;
      await sleep(100);
    }
    const failed = logs.filter((l) => /configuration request failed/.test(l));
    check(title && config.requests.some((u) => u.startsWith("/capi/config?gameid=")),
      `${name}: the configuration request went out through fetch and the title came (${mode})`);
    // The game's log reaches the page only while its standard streams are intact (after a
    // reload they are not yet: see the README), so what it says is recorded, not required.
    result.config = result.config || {};
    result.config[mode] = failed[0] || (logs.length ? "no failure logged" : "log not reaching the page");
    if (expect && failed.length) check(expect.test(failed[0]), `${name}: the failure is told as expected (${failed[0]})`);
    if (!expect && failed.length) check(false, `${name}: the configuration answer was taken (${failed[0]})`);
  }
  await page.evaluate(async () => {
    FS.unlink("/saves/services.json");
    await new Promise((r) => FS.syncfs(false, r));
  });
  await browser.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}

async function runProfile(name, profile) {
  console.log(`--- ${name}`);
  const result = {};
  report.profiles[name] = result;
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "ht-web-test-"));
  const browser = await launch(userDataDir);
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    // The game's own log reaches the console as warnings; its problems name what failed.
    page.on("console", (m) => {
      const text = m.text();
      if (m.type() === "error" || ((m.type() === "warning" || m.type() === "warn") && /cannot|error|fail|not |unable/i.test(text) &&
          !/GL Driver|swiftshader|WebGL/i.test(text)))
        errors.push(text);
    });
    await page.setViewport(profile.viewport);
    const client = await page.createCDPSession();
    await client.send("Network.enable");
    let bytes = 0;
    const byFile = {};
    client.on("Network.responseReceived", (e) => { byFile[e.requestId] = { url: e.response.url, bytes: 0 }; });
    client.on("Network.loadingFinished", (e) => {
      bytes += e.encodedDataLength;
      if (byFile[e.requestId]) byFile[e.requestId].bytes = e.encodedDataLength;
    });

    // Title screen.
    await page.goto(base, { waitUntil: "domcontentloaded" });
    const atTitle = await page
      .waitForFunction(() => window.Module && Module.htStarted &&
        JSON.parse(Module.UTF8ToString(Module._ht_web_state())).title, { polling: "raf", timeout: 60000 })
      .then(() => true, () => false);
    if (!check(atTitle, `${name}: the title screen shows`)) return;
    result.titleSeconds = (await page.evaluate(() => performance.now())) / 1000;
    result.downloadBeforeTitleMB = bytes / 1e6;
    result.downloads = Object.values(byFile).filter((f) => f.bytes > 0)
      .map((f) => ({ file: path.basename(new URL(f.url).pathname) || "index.html", MB: +(f.bytes / 1e6).toFixed(2) }))
      .sort((x, y) => y.MB - x.MB);
    console.log(`     title after ${result.titleSeconds.toFixed(2)} s, ${result.downloadBeforeTitleMB.toFixed(1)} MB downloaded`);
    await sleep(500);
    await page.screenshot({ path: path.join(outDir, `${name}-title.png`) });
    const fresh = await state(page);

    if (profile.landscape) {
      // The phone turns to play: the canvas must follow the page.
      await page.setViewport(profile.landscape);
      await sleep(500);
      const c = await page.evaluate(() => {
        const r = Module.canvas.getBoundingClientRect();
        return { w: r.width, h: r.height, pw: Module.canvas.width, ph: Module.canvas.height, dpr: devicePixelRatio };
      });
      check(Math.round(c.w) === profile.landscape.width && Math.round(c.h) === profile.landscape.height,
        `${name}: after turning, the canvas fills the page (${c.w}x${c.h})`);
      check(c.pw === Math.round(c.w * c.dpr), `${name}: the canvas draws in device pixels (${c.pw}x${c.ph})`);
      await page.screenshot({ path: path.join(outDir, `${name}-title-landscape.png`) });
    }

    const touch = !!profile.viewport.hasTouch;
    const audioBefore = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    check(await press(page, touch, "MainMenu/Main/Start"), `${name}: Start tapped`);
    await sleep(300);
    const audioAfter = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    result.audio = { beforeFirstTouch: audioBefore, afterFirstTouch: audioAfter };
    check(audioAfter === "running", `${name}: sound runs after the first ${touch ? "touch" : "click"} (${audioBefore} -> ${audioAfter})`);
    check(await press(page, touch, "MainMenu/Loadout/Go"), `${name}: GO tapped`);
    const inLevel = await waitState(page, (s) => s.scene === "piratebay" && s.player, 30000);
    if (!check(inLevel, `${name}: the level starts`)) return;
    // The level opens with its story; Skip goes straight to the play.
    check(await press(page, touch, "IntroMenu/Skip"), `${name}: the intro skipped`);
    await sleep(2500);

    await page.screenshot({ path: path.join(outDir, `${name}-level.png`) });
    const up = await waitPoint(page, "TapAreas/Up", 10000);
    const down = await waitPoint(page, "TapAreas/Down", 10000);
    if (check(up && down, `${name}: the tap areas are on the screen`)) {
      const y0 = (await state(page)).playerY;
      if (touch) {
        await page.touchscreen.touchStart(up.x, up.y);
        await sleep(3000);
        await page.touchscreen.touchEnd();
      } else {
        await page.mouse.move(up.x, up.y);
        await page.mouse.down();
        await sleep(3000);
        await page.mouse.up();
      }
      const y1 = (await state(page)).playerY;
      result.herdMovedUp = +(y1 - y0).toFixed(3);
      check(y1 - y0 > 0.2, `${name}: holding the upper tap area moved the herd up (${y0.toFixed(2)} -> ${y1.toFixed(2)})`);
      if (touch) {
        const counts = await twoFingers(page, client, up, down);
        result.touchCounts = counts;
        check(counts.join(",") === "1,2,1,0", `${name}: two fingers are two touches (${counts.join(",")})`);
      }
    }
    await page.screenshot({ path: path.join(outDir, `${name}-level-steered.png`) });

    // A power-up costs coins: the saves then differ from a fresh start.
    check(await press(page, touch, "PowerUps/Boost"), `${name}: a power-up bought`);
    await sleep(500);
    check(await press(page, touch, "PauseButton"), `${name}: pause tapped`);
    const paused = await waitState(page, (s) => s.timeScale === 0, 5000);
    check(paused, `${name}: the game is paused`);
    await sleep(400);
    await page.screenshot({ path: path.join(outDir, `${name}-pause.png`) });

    // Saves survive a reload (and so a closed tab: the copy to IndexedDB follows each commit).
    const before = await state(page);
    result.savesBeforeReload = { coins: before.coins, highestLevel: before.highestLevel, currentLevel: before.currentLevel };
    check(before.coins !== fresh.coins || before.currentLevel !== fresh.currentLevel,
      `${name}: playing changed the saves (coins ${fresh.coins} -> ${before.coins})`);
    await saveSyncIdle(page);
    await page.reload({ waitUntil: "domcontentloaded" });
    const again = await waitState(page, (s) => s.title, 60000);
    check(again, `${name}: the title screen shows after the reload`);
    const after = await state(page);
    result.savesAfterReload = { coins: after.coins, highestLevel: after.highestLevel, currentLevel: after.currentLevel };
    check(after.coins === before.coins && after.highestLevel === before.highestLevel &&
      after.currentLevel === before.currentLevel,
      `${name}: coins and progress survived the reload (${JSON.stringify(result.savesAfterReload)})`);

    if (profile.config) await checkConfigRequests(name, profile.viewport, profile.config, result);

    if (profile.measureLevel) {
      // Frame times in a busy level at the design size: the bot plays level 5, drawn through
      // WebGL (what the page picks) and through SDL's software renderer (comparable with the
      // desktop's software renderer: the drawing is then part of the frame's own work).
      result.level5 = {};
      for (const [renderer, query] of [["webgl", ""], ["software", "&renderer=software"]]) {
        const ft = await measureLevel(page, `${base}?level=5&autoplay${query}`);
        result.level5[renderer] = ft;
        await page.screenshot({ path: path.join(outDir, `${name}-level5-${renderer}.png`) });
        console.log(`     level 5 (${renderer}): frame work mean ${ft.work.meanMs.toFixed(2)} ms, ` +
          `p95 ${ft.work.p95Ms.toFixed(2)} ms, max ${ft.work.maxMs.toFixed(1)} ms; frame intervals median ` +
          `${ft.intervals.medianMs.toFixed(1)} ms, max ${ft.intervals.maxMs.toFixed(1)} ms, ` +
          `${ft.intervals.over50ms} of ${ft.intervals.frames} over 50 ms`);
      }
    }
    check(errors.length === 0, `${name}: no errors on the page${errors.length ? ": " + errors.slice(0, 3).join(" | ") : ""}`);
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  await runProfile("phone", {
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    landscape: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  });
  const config = await startConfigServer();
  await runProfile("desktop", {
    viewport: { width: 960, height: 540, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
    measureLevel: true,
    config,
  });
  config.close();
  fs.writeFileSync(path.join(outDir, "report.json"), JSON.stringify(report, null, 2) + "\n");
  console.log(`web-test: screenshots and report.json in ${outDir}`);
  if (failures.length) {
    console.log(`web-test: ${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log("web-test: all checks passed");
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
