// Runs inside the game's module before main(): the save's folder lives in the
// browser's IndexedDB, read back before the game opens its save, and flushed
// there after every write the game commits (Module.swishFlushSave, called by
// the game's store).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('swishline-save');
  FS.syncfs(true, function (error) {
    if (error) console.error('swishline: the stored save could not be read (' + error + '); starting afresh');
    removeRunDependency('swishline-save');
  });
});

(function () {
  var flushing = false;  // a copy to IndexedDB is under way
  var again = false;     // and another write came in meanwhile
  // True while a committed write is not yet in IndexedDB.
  Module.swishSaveBusy = function () { return flushing || again; };
  Module.swishFlushSave = function () {
    if (flushing) {
      again = true;
      return;
    }
    flushing = true;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error) console.error('swishline: the save could not be stored in the browser (' + error + ')');
      if (again) {
        again = false;
        Module.swishFlushSave();
      }
    });
  };
})();

// Browsers keep a page's sound stopped until the player touches it: the sound
// device's audio context (opened by SDL) is started on the first touch, click
// or key, and again on any later one if the browser stopped it meanwhile. SDL
// calls this when it makes the context.
function autoResumeAudioContext(context) {
  ['touchstart', 'touchend', 'mousedown', 'pointerdown', 'keydown'].forEach(function (kind) {
    document.addEventListener(kind, function () {
      if (context.state === 'suspended') context.resume();
    }, {capture: true, passive: true});
  });
}

// SDL's sound device calls the game's mixer back through dynCall, which this
// compiler no longer puts in by default.
function dynCall(signature, pointer, args) {
  return wasmTable.get(pointer).apply(null, args || []);
}
