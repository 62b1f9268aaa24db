// The page around the game: it sets up what the compiled game expects of a
// browser (the canvas, saves in IndexedDB, the device's profile, a scenario to
// play) and tells the player, on the page and in the console, when something
// keeps the game from running as it should. It never leaves a blank page.
(function () {
  "use strict";

  var params = new URLSearchParams(window.location.search);
  var scenarioUrl = params.get("scenario");
  var messageBox = document.getElementById("message");
  var loading = document.getElementById("loading");

  // Null until a scenario run ends; then the report the desktop runner writes.
  window.dunmereReport = null;

  function tell(text, asError) {
    (asError ? console.error : console.warn)(text);
    messageBox.textContent = text;
    messageBox.hidden = false;
    window.clearTimeout(tell.timer);
    tell.timer = window.setTimeout(function () { messageBox.hidden = true; }, 8000);
  }

  function fail(text) {
    loading.hidden = true;
    tell(text, true);
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("Dunmere cannot run in this browser: it has no WebAssembly.");
    return;
  }

  // Holding to charge must never turn into a browser gesture.
  ["contextmenu", "selectstart", "dragstart", "gesturestart", "dblclick"].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); });
  });
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });

  var canvas = document.getElementById("canvas");

  // The browser cannot name the phone; it tells the game the profile of one of
  // its shape, which is what the game decides its layout by. An iPhone taller
  // than 2:1 has the notch.
  function deviceModel() {
    var ua = navigator.userAgent || "";
    var w = Math.min(window.screen.width, window.screen.height);
    var h = Math.max(window.screen.width, window.screen.height);
    if (/iPhone/.test(ua)) return h / Math.max(1, w) > 2 ? "iPhone10,3" : "iPhone10,1";
    if (/Android/.test(ua)) return "Android";
    if (/iPad/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1)) return "iPad";
    return "Browser";
  }

  // Saves: the game's database lives in /saves, a copy in memory of what the
  // page keeps in IndexedDB. Every write the game makes is stored back; one
  // store runs at a time, and writes made meanwhile go with the next one.
  var saves = { persist: false, syncing: false, again: false, failed: false };

  function savesInMemory(why) {
    saves.persist = false;
    tell("Progress is kept only until this page closes: the browser's storage is unavailable (" +
         why + ").", false);
  }

  function storeSaves() {
    if (!saves.persist) return;
    if (saves.syncing) {
      saves.again = true;
      return;
    }
    saves.syncing = true;
    FS.syncfs(false, function (error) {
      saves.syncing = false;
      if (error && !saves.failed) {
        saves.failed = true;
        tell("Progress could not be stored in the browser: " + error, true);
      }
      if (saves.again) {
        saves.again = false;
        storeSaves();
      }
    });
  }

  function mountSaves() {
    FS.mkdir("/saves");
    if (typeof indexedDB === "undefined" || !indexedDB) {
      savesInMemory("no IndexedDB");
      return;
    }
    try {
      FS.mount(IDBFS, {}, "/saves");
    } catch (e) {
      savesInMemory(String(e));
      return;
    }
    addRunDependency("saves");
    FS.syncfs(true, function (error) {
      if (error) {
        savesInMemory(String(error));
      } else {
        saves.persist = true;
        // Without this, a browser short of space may clear the saves.
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
      }
      removeRunDependency("saves");
    });
  }

  // A scenario, and every scenario it replays, is fetched into /run before the
  // game starts; the game plays it headless and writes its report there.
  function replaysOf(scenario) {
    var names = [];
    (Array.isArray(scenario.input) ? scenario.input : []).forEach(function (entry) {
      if (entry && typeof entry.replay === "string") names.push(entry.replay);
    });
    return names;
  }

  function fetchJson(url) {
    return fetch(url, { cache: "no-store" }).then(function (response) {
      if (!response.ok) throw new Error("HTTP " + response.status);
      return response.text();
    }).then(function (text) {
      try {
        return { text: text, json: JSON.parse(text) };
      } catch (e) {
        throw new Error("not JSON: " + e.message);
      }
    });
  }

  function loadScenario(url) {
    addRunDependency("scenario");
    FS.mkdir("/run");
    fetchJson(url).then(function (main) {
      FS.writeFile("/run/scenario.json", main.text);
      return Promise.all(replaysOf(main.json).map(function (name) {
        // Only files beside the scenario: a name is a file name, never a path.
        if (!/^[A-Za-z0-9_.-]+$/.test(name) || name.indexOf("..") >= 0) return null;
        return fetchJson(new URL(name, new URL(url, window.location.href)).href).then(function (r) {
          FS.writeFile("/run/" + name, r.text);
        });
      }));
    }).then(function () {
      setArguments(["--headless", "--scenario", "/run/scenario.json", "--report", "/run/report.json"]);
      removeRunDependency("scenario");
    }).catch(function (error) {
      var text = "The scenario " + url + " could not be loaded: " + error.message;
      tell(text + "; the game starts without it.", true);
      window.dunmereReport = { error: text };
      scenarioUrl = null;
      mountSaves();
      removeRunDependency("scenario");
    });
  }

  function finishScenario() {
    if (!scenarioUrl || window.dunmereReport) return;
    var report;
    try {
      report = JSON.parse(FS.readFile("/run/report.json", { encoding: "utf8" }));
    } catch (e) {
      report = { error: "the run wrote no report: " + e.message };
    }
    report.status = Module.dunmereStatus;
    window.dunmereReport = report;
    console.log("dunmere-report " + JSON.stringify(report));
  }

  // The edges a phone keeps for itself (notch, cut-out, home indicator), in the canvas's
  // device pixels, as CSS reads them: top, right, bottom, left.
  function safeArea() {
    var probe = document.createElement("div");
    probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
      "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
      "env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
    var style = window.getComputedStyle(probe);
    var ratio = window.devicePixelRatio || 1;
    var sides = ["Top", "Right", "Bottom", "Left"].map(function (side) {
      return Math.max(0, Math.round((parseFloat(style["padding" + side]) || 0) * ratio));
    });
    probe.remove();
    return sides.join(",");
  }

  // ?scene=NAME starts there, as --scene does on the desktop (the game checks the name).
  function playArguments() {
    var list = ["--prefs", "/saves/prefs.db", "--device", deviceModel(), "--safe-area", safeArea()];
    var scene = params.get("scene");
    if (scene) list.push("--scene", scene);
    return list;
  }

  // Emscripten reads the argument list once, as the script loads: it is changed in place.
  function setArguments(list) {
    Module.arguments.length = 0;
    Array.prototype.push.apply(Module.arguments, list);
  }

  var Module = window.Module = {
    canvas: canvas,
    arguments: playArguments(),
    print: function (text) { console.log(text); },
    printErr: function (text) {
      // The game's error lines start so; the rest are Emscripten's own remarks.
      if (text.indexOf("[error] ") === 0) console.error(text); else console.warn(text);
    },
    preRun: [function () {
      // A scenario keeps its stored values in memory, like the desktop's headless runs.
      if (scenarioUrl) loadScenario(scenarioUrl); else mountSaves();
    }],
    postRun: [finishScenario],
    dunmereFilesChanged: storeSaves,
    dunmereFirstFrame: function (milliseconds) {
      loading.hidden = true;
      window.dunmereFirstFrame = milliseconds;
      keepForOffline();
    },
    setStatus: function () {},
    onAbort: function (what) {
      fail("Dunmere stopped: " + what + ". Reload the page to play again.");
    },
  };

  // Where the font faces of a language come from; the game asks for one the
  // first time it draws a text that needs it.
  Module.dunmereFetchFont = function fetchFont(face, path, attempt) {
    attempt = attempt || 1;
    var file = "fonts/face" + face + ".otf";
    fetch(file).then(function (response) {
      if (!response.ok) throw new Error("HTTP " + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.writeFile(path, new Uint8Array(bytes));
      Module._dunmere_font_arrived(face);
    }).catch(function (error) {
      // A phone's connection comes and goes: two more tries before the player is told.
      if (attempt < 3) {
        window.setTimeout(function () { fetchFont(face, path, attempt + 1); }, 1500 * attempt);
        return;
      }
      tell("The letters of a language could not be fetched (" + file + ": " + error.message +
           "); its texts stay blank until the page is reloaded.", true);
    });
  };

  // Offline play: service-worker.js keeps the build in the browser. It is registered once the
  // game shows, so keeping the build never slows a first start; a page that is no secure
  // context (plain http to another machine) plays as before, online only.
  var workers = window.isSecureContext && navigator.serviceWorker ? navigator.serviceWorker : null;

  function keepForOffline() {
    if (!workers || scenarioUrl) return;
    var known = workers.controller;
    workers.register("service-worker.js").then(function (registration) {
      if (!known) return;
      // Builds that no open page plays any more can go.
      known.postMessage({ type: "dunmere-started" });
      // A new build is looked for at every start, once it has settled: it takes charge when
      // installed, and this page keeps its own build. A request of the page just then (the
      // browser fetches its icons after the load) can hold the switch back half a minute in
      // Chromium, and the page's later files then come from the network.
      window.setTimeout(function () { registration.update().catch(function () {}); }, 3000);
    }).catch(function (error) {
      console.warn("Dunmere will not play offline: its service worker could not be registered (" +
                   error.message + ").");
    });
  }

  var script = document.createElement("script");
  script.src = "dunmere.js";
  script.onerror = function () { fail("Dunmere could not be loaded (dunmere.js). Check the connection and reload."); };
  document.body.appendChild(script);
})();
