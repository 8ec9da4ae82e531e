// The page-side half of the engine's browser platform (engine/*/web/*.cpp), linked with
// --js-library. Kept in JavaScript files rather than inline in C++ so each side is formatted and
// read in its own language.
mergeInto(LibraryManager.library, {
  // Saves: FS.syncfs copies the changed files of the IndexedDB-backed data folder. One copy runs
  // at a time; a change during a copy asks for one more when it ends, so the last change always
  // gets there.
  ht_js_saves_sync: function () {
    if (typeof IDBFS === "undefined" || !Module.htSavesMounted) return;
    var sync = Module.htSaveSync || (Module.htSaveSync = { running: false, again: false, done: 0 });
    if (sync.running) {
      sync.again = true;
      return;
    }
    var run = function () {
      sync.running = true;
      sync.again = false;
      FS.syncfs(false, function (err) {
        if (err) console.warn("saves: copying to IndexedDB failed: " + err);
        sync.done++;
        if (sync.again) run();
        else sync.running = false;
      });
    };
    run();
  },

  ht_js_saves_pending: function () {
    return Module.htSaveSync && Module.htSaveSync.running ? 1 : 0;
  },

  // The browser's own online state stands for the machine's interfaces.
  ht_js_online: function () {
    return typeof navigator === "undefined" || navigator.onLine ? 1 : 0;
  },

  ht_js_page_width: function () {
    return Math.max(1, Math.floor(window.innerWidth));
  },

  ht_js_page_height: function () {
    return Math.max(1, Math.floor(window.innerHeight));
  },

  ht_js_install_page_listeners: function () {
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") Module._ht_engine_page_hidden();
    });
    // pagehide is the last event a phone's browser reliably delivers before discarding a tab.
    window.addEventListener("pagehide", function () {
      Module._ht_engine_page_closing();
    });
  },

  ht_js_show_message: function (text, isError) {
    if (Module.htShowMessage) Module.htShowMessage(UTF8ToString(text), !!isError);
  },
});
