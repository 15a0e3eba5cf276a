// The page side of the save folder (see src/platform/WebPage.h): /data lives in IndexedDB. It is loaded
// before main() starts, and written back after every commit of save.db, one write at a time.

Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('save-folder');
  FS.syncfs(true, function (error) {
    // Without IndexedDB (some private windows) the game still runs; its progress lasts for the visit.
    if (error) err('pinrope: the save folder cannot be read from IndexedDB: ' + error);
    removeRunDependency('save-folder');
  });
});

(function () {
  var writing = false;
  var again = false;
  var queued = false;

  function write() {
    queued = false;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) err('pinrope: the save folder cannot be written to IndexedDB: ' + error);
      Module.savesWritten = (Module.savesWritten || 0) + 1;
      if (again) {
        again = false;
        write();
      }
    });
  }

  // Called during a commit: the write starts as a microtask, once the game's code has returned and the
  // commit is complete, and is not throttled like a timer in a hidden page.
  Module.pinropeSaveSoon = function () {
    if (queued) return;
    queued = true;
    Promise.resolve().then(write);
  };
  // Whether a write to IndexedDB is still to come or under way (the page's tests wait for none).
  Module.pinropeSavesPending = function () {
    return queued || writing || again;
  };
})();
