// Runs inside the game's module before main: the data folder /data lives in the
// browser's IndexedDB. It is read in before the game starts, and written back every two
// seconds, when the run ends (index.html) and when the tab is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tumblewick-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('tumblewick: the saved data could not be read: ' + error);
    removeRunDependency('tumblewick-data');
  });
  var writing = false;
  var again = false;
  function flush() {
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('tumblewick: the data could not be saved: ' + error);
      if (again) { again = false; flush(); }
    });
  }
  Module.flushData = flush;
  setInterval(flush, 2000);
  document.addEventListener('visibilitychange', function () { if (document.hidden) flush(); });
  window.addEventListener('pagehide', flush);
});

// Browsers start sound only after the player touched the page: SDL's audio asks for this
// helper (newer emscripten runtimes have it), which resumes the sound on the first tap,
// click or key.
function autoResumeAudioContext(context, elements) {
  var targets = elements || [document, document.getElementById('canvas')];
  ['touchend', 'mousedown', 'keydown'].forEach(function (event) {
    targets.forEach(function (target) {
      if (!target) return;
      target.addEventListener(event, function () {
        if (context.state === 'suspended') context.resume();
      }, { once: true });
    });
  });
}
