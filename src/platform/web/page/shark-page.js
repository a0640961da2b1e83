// The page around the game (shark.js + shark.wasm + shark.data): the loading bar while the data file
// downloads, the profile folder kept in the browser's storage (IndexedDB), the game's log on the
// console, and the figures the page measures itself (window.sharkPage).
"use strict";

var sharkPage = {
  started: performance.now(),
  menuAt: null,          // ms after the page started when the first menu was shown
  screen: null,          // the screen the game last showed
  frames: 0,
  work: [],              // each frame's own time (ms), the last 600
  intervals: [],         // time between frames (ms), the last 600
  lastFrameAt: null,
  build: null,           // which game the page loaded: "shark" (one thread) or "shark-mt" (worker pool)
  syncs: 0,              // copies of the profile into the browser's storage
  touches: 0,            // fingers put down on the page
  syncing: false,
  log: [],
  stats: function () {
    function avg(a) { return a.length ? a.reduce(function (s, v) { return s + v; }, 0) / a.length : 0; }
    function p95(a) { if (!a.length) return 0; var s = a.slice().sort(function (x, y) { return x - y; }); return s[Math.floor(s.length * 0.95)]; }
    var interval = avg(sharkPage.intervals);
    return { frames: sharkPage.frames, workMs: avg(sharkPage.work), workP95Ms: p95(sharkPage.work),
             intervalMs: interval, fps: interval > 0 ? 1000 / interval : 0, menuAtMs: sharkPage.menuAt,
             screen: sharkPage.screen, build: sharkPage.build, syncs: sharkPage.syncs, touches: sharkPage.touches };
  }
};

(function () {
  var fill = document.getElementById("fill");
  var status = document.getElementById("status");
  var loading = document.getElementById("loading");

  function showProgress(fraction, text) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
    if (text) status.textContent = text;
  }

  function line(text, isError) {
    sharkPage.log.push(text);
    if (sharkPage.log.length > 2000) sharkPage.log.shift();
    var m = /^\[main\] screen: (\S+)/.exec(text);
    if (m) {
      sharkPage.screen = m[1];
      if (sharkPage.menuAt === null && /menu/i.test(m[1])) sharkPage.menuAt = performance.now() - sharkPage.started;
    }
    // The game's log writes every line to stderr; its error lines say so themselves.
    if (isError && /^(error|fatal)\b/i.test(text)) console.error(text); else console.log(text);
  }

  // One copy of the profile folder at a time; requests made meanwhile are folded into one more.
  var queued = false, again = false;
  function syncProfile() {
    if (sharkPage.syncing) { again = true; return; }
    sharkPage.syncing = true;
    FS.syncfs(false, function (err) {
      sharkPage.syncing = false;
      if (err) console.error("[profile] could not store the profile in the browser: " + err);
      else sharkPage.syncs++;
      if (again) { again = false; syncProfile(); }
    });
  }

  var args = new URLSearchParams(location.search).getAll("arg");

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    print: function (text) { line(text, false); },
    printErr: function (text) { line(text, true); },
    setStatus: function (text) {
      // emscripten reports the data file's download as "Downloading data... (got/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (m) showProgress(parseFloat(m[1]) / parseFloat(m[2]), "Loading… " + Math.round(parseFloat(m[1]) / 1048576) + " / " + Math.round(parseFloat(m[2]) / 1048576) + " MB");
      else if (text) showProgress(0.98, "Starting…");
    },
    preRun: [function () {
      // The profile folder lives in IndexedDB; its last stored copy is read back before the game starts.
      FS.mkdir("/profile");
      FS.mount(IDBFS, {}, "/profile");
      Module.addRunDependency("profile");
      FS.syncfs(true, function (err) {
        if (err) console.error("[profile] could not read the stored profile: " + err);
        Module.removeRunDependency("profile");
      });
    }],
    onRuntimeInitialized: function () {
      showProgress(1, "");
      loading.classList.add("done");
    },
    sharkQueueSync: function () {
      if (queued) return;
      queued = true;
      // After the current frame: the commit that asked has finished by then.
      setTimeout(function () { queued = false; syncProfile(); }, 0);
    },
    sharkFrameDone: function (ms) {
      var now = performance.now();
      sharkPage.frames++;
      sharkPage.work.push(ms);
      if (sharkPage.work.length > 600) sharkPage.work.shift();
      if (sharkPage.lastFrameAt !== null) {
        sharkPage.intervals.push(now - sharkPage.lastFrameAt);
        if (sharkPage.intervals.length > 600) sharkPage.intervals.shift();
      }
      sharkPage.lastFrameAt = now;
    }
  };

  // The game itself: with threads (shark-mt.js, the worker pool) where the page is cross-origin isolated
  // and so may share memory with workers, otherwise on the page's one thread (shark.js). ?threads=0 asks
  // for the one-thread build anyway. shark-builds.js, written by the build, says which are there.
  var builds = typeof sharkBuilds !== "undefined" ? sharkBuilds : ["shark"];
  var threads = self.crossOriginIsolated && typeof SharedArrayBuffer !== "undefined" &&
                new URLSearchParams(location.search).get("threads") !== "0" && builds.indexOf("shark-mt") >= 0;
  sharkPage.build = threads || builds.indexOf("shark") < 0 ? "shark-mt" : "shark";
  var script = document.createElement("script");
  script.src = sharkPage.build + ".js";
  script.async = true;
  script.onerror = function () { console.error("[page] could not load " + script.src); };
  document.body.appendChild(script);

  // A tab being closed or hidden gets one more copy of the profile on its way out.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden" && typeof FS !== "undefined" && Module.calledRun) syncProfile();
  });
  document.addEventListener("touchstart", function (e) { sharkPage.touches += e.changedTouches.length; }, { capture: true, passive: true });
  // Nothing under the game scrolls, zooms or opens a menu.
  ["touchmove", "gesturestart", "contextmenu"].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
})();
