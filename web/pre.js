// Runs inside the game's module before main: the data folder /data lives in the
// browser's IndexedDB. It is read in before the game starts, and copied back after each
// durable change the game makes (the game waits for the copy before it tells the player
// a change is kept), every two seconds, when the run ends (index.html) and when the tab
// is hidden or closed.
// One tab at a time plays on the profile's data: the first takes the browser's lock on
// it and keeps it while open; another tab says so and does not start the game, so two
// tabs never write over each other's saves. The data folder is opened only once the
// lock is held, so the other tab neither reads nor writes it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (Module.arguments.indexOf('--autoplay') >= 0) fetchBuiltInSongs();
});
Module.preRun.push(function () {
  if (!navigator.locks) {  // a browser without Web Locks: nothing to guard the data with
    openData();
    return;
  }
  addRunDependency('tumblewick-lock');
  navigator.locks.request('tumblewick-data', { ifAvailable: true }, function (lock) {
    if (!lock) {
      Module.setStatus('Tumblewick is already open in another tab. Close it there to play here.');
      Module.inAnotherTab = true;
      return undefined;
    }
    openData();
    removeRunDependency('tumblewick-lock');
    return new Promise(function () {});  // held until the tab closes
  });
});

function openData() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  watchStorageTransactions();
  addRunDependency('tumblewick-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('tumblewick: the saved data could not be read: ' + error);
    removeRunDependency('tumblewick-data');
  });
  // The copy of /data to IndexedDB under way, if any: the changes it covers (the game's
  // count as it started) and its end. One copy at a time; a change made meanwhile gets
  // the next one.
  var copying = null;
  var again = false;
  var retries = 0;
  var refused = false;
  function copyData() {
    if (copying) { again = true; return; }
    var copy = copying = { covered: Module._StorageCopyBegins ? Module._StorageCopyBegins() : 0 };
    copy.end = function (error) {
      if (copying !== copy) return;  // already ended: refused, or out of time
      copying = null;
      clearTimeout(copy.timer);
      // A file of the folder that went away while the copy ran (the game replaced it
      // meanwhile) is not the storage refusing: the copy is made again.
      if (error instanceof FS.ErrnoError && retries < kCopyRetries) {
        ++retries;
        copyData();
        return;
      }
      retries = 0;
      // Told once in a row of refusals (a full store refuses every two seconds).
      if (error && !refused) console.error('tumblewick: the data could not be saved: ' + error);
      refused = !!error;
      if (Module._StorageCopyEnded) Module._StorageCopyEnded(copy.covered, error ? 0 : 1);
      if (again) { again = false; copyData(); }
    };
    copy.timer = setTimeout(function () { copy.end('IndexedDB did not answer in time'); }, kCopyTimeoutMs);
    try {
      FS.syncfs(false, copy.end);
    } catch (error) {
      copy.end(error);
    }
  }
  Module.copyUnderWay = function () { return copying; };
  // The game asks after each durable change: the copy starts once the frame is over.
  var soon = false;
  Module.copyDataSoon = function () {
    if (soon) return;
    soon = true;
    setTimeout(function () { soon = false; copyData(); }, 0);
  };
  Module.flushData = copyData;
  setInterval(copyData, 2000);
  document.addEventListener('visibilitychange', function () { if (document.hidden) copyData(); });
  window.addEventListener('pagehide', copyData);
}

// Longer than any copy of the data folder takes.
var kCopyTimeoutMs = 30000;
// Copies made again in a row when a file went away during one.
var kCopyRetries = 3;

// A read-write transaction of a copy that IndexedDB aborts (a full store:
// QuotaExceededError) ends that copy as refused: emscripten's IDBFS does not answer then.
function watchStorageTransactions() {
  var getDB = IDBFS.getDB;
  IDBFS.getDB = function (name, callback) {
    getDB(name, function (error, db) {
      if (db && !db.tumblewickWatched) {
        db.tumblewickWatched = true;
        var transaction = db.transaction;
        db.transaction = function (stores, mode) {
          var started = transaction.apply(db, arguments);
          var copy = Module.copyUnderWay ? Module.copyUnderWay() : null;
          if (mode === 'readwrite' && copy)
            started.addEventListener('abort', function () { copy.end(started.error || 'IndexedDB aborted the copy'); });
          return started;
        };
      }
      callback(error, db);
    });
  };
}

// The page packs only the first song; the bot's runs play the built-in songs as the
// desktop's do, from where they are shipped, so they are fetched from the page's origin
// (built-in-songs.json names them) into /assets before the run starts.
function fetchBuiltInSongs() {
  addRunDependency('tumblewick-songs');
  var folder = '/assets/Sounds/Music';
  fetch('built-in-songs.json').then(function (answer) { return answer.json(); }).then(function (names) {
    return Promise.all(names.map(function (name) {
      return fetch('storage/music/' + name + '.ogg').then(function (answer) {
        if (!answer.ok) throw new Error(name + '.ogg: ' + answer.status);
        return answer.arrayBuffer();
      }).then(function (bytes) {
        FS.mkdirTree(folder);
        FS.writeFile(folder + '/' + name + '.ogg', new Uint8Array(bytes));
      });
    }));
  }).catch(function (error) {
    console.error('tumblewick: the built-in songs could not be fetched: ' + error);
  }).then(function () { removeRunDependency('tumblewick-songs'); });
}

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
