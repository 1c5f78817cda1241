// The page around the game: it fetches the resource packs into the game's
// file system, keeps the saved game in the browser's database, turns page
// events (hidden, back, first touch) into the game's own, and offers the
// player a copy of his progress. Address options: ?lang=zh|en, ?autoplay=N,
// ?script=URL (the QA console; its answers go to the console and to
// window.kordoConsole).
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const scriptUrl = params.get('script');
  const texts = {};               // web.* rows of the strings table, by language
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  let language = params.get('lang') || (/^zh/i.test(navigator.language || '') ? 'zh' : 'en');
  let started = false;

  window.kordoConsole = [];
  window.kordoStats = { firstFrameMs: null, maxGapMs: 0, gaps: [], packsReady: false, syncs: 0, syncErrors: 0 };

  function text(key) {
    if (started && Module._kordo_language) language = UTF8ToString(Module._kordo_language());
    const row = texts[key];
    return row ? (language === 'en' ? row.en : row.zh) : key;
  }

  function showStatus(message, seconds) {
    status.textContent = message;
    status.classList.toggle('shown', !!message);
    if (seconds) setTimeout(() => { if (status.textContent === message) showStatus(''); }, seconds * 1000);
  }

  // A note over the game; the menu's Exit also offers the progress file here.
  function showNote(message, withTools) {
    document.getElementById('note-text').textContent = message;
    document.getElementById('note-tools').style.display = withTools ? 'flex' : 'none';
    document.getElementById('note').classList.add('shown');
  }
  document.getElementById('note-close').addEventListener('click', () => {
    document.getElementById('note').classList.remove('shown');
  });

  // Packs: a blob of files back to back and an index of where each sits.
  let packList = null;
  async function packIndex() {
    if (!packList) packList = (await (await fetch('packs/index.json')).json()).packs;
    return packList;
  }
  async function loadPack(name, onProgress) {
    const entry = (await packIndex())[name];
    if (!entry) return;
    const [index, blob] = await Promise.all([
      fetch(entry.index).then(r => { if (!r.ok) throw new Error(entry.index + ': ' + r.status); return r.json(); }),
      fetchWithProgress(entry.pack, entry.size, onProgress)]);
    for (const file of index.files) {
      const path = '/res/' + file.path;
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, blob.subarray(file.offset, file.offset + file.length));
    }
  }
  async function fetchWithProgress(url, size, onProgress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    if (!response.body || !onProgress) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      got += value.length;
      onProgress(Math.min(got / (size || got), 1));
    }
    const all = new Uint8Array(got);
    let at = 0;
    for (const p of parts) { all.set(p, at); at += p.length; }
    return all;
  }

  function readTexts() {
    try {
      const table = new TextDecoder().decode(FS.readFile('/res/strings.tsv'));
      for (const line of table.split('\n')) {
        const [key, zh, en] = line.split('\t');
        const unescape = (t) => t.replace(/\r$/, '').replace(/\\(n|t|\\)/g, (m, c) => c === 'n' ? '\n' : c === 't' ? '\t' : '\\');
        if (key && key.startsWith('web.')) texts[key] = { zh: unescape(zh || key), en: unescape(en || zh || key) };
      }
    } catch (e) { console.warn('kordo: no strings table yet', e); }
  }

  // The saved game: one folder in the browser's database, handed over after
  // every frame that wrote to it, coalescing hand-overs that overlap.
  let syncing = false, syncAgain = false;
  function syncStore() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      window.kordoStats.syncs++;
      if (error) { window.kordoStats.syncErrors++; console.warn('kordo: saving to the browser failed', error); }
      if (syncAgain) { syncAgain = false; syncStore(); }
    });
  }

  async function askForPersistence() {
    if (!navigator.storage || !navigator.storage.persist) return;
    try {
      if (await navigator.storage.persisted()) return;
      // Said once per browser: many keep the store anyway and refuse only the promise.
      if (!(await navigator.storage.persist()) && !localStorage.getItem('kordo.storageNoted')) {
        localStorage.setItem('kordo.storageNoted', '1');
        showStatus(text('web.storage_refused'), 5);
      }
    } catch (e) { /* the browser keeps the store as it usually does */ }
  }

  function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url; a.download = name;
    document.body.appendChild(a); a.click(); a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  window.kordoExportProgress = function () {
    const path = '/tmp/kordo-progress.sqlite';
    const error = UTF8ToString(Module.ccall('kordo_export_progress', 'number', ['string'], [path]));
    if (error) { showNote(text('web.export_failed') + '\n' + error); return null; }
    const bytes = FS.readFile(path);
    FS.unlink(path);
    download(bytes, 'kordo-progress.sqlite');
    return bytes;
  };
  window.kordoImportProgress = function (bytes) {
    const path = '/tmp/kordo-import.sqlite';
    FS.writeFile(path, bytes);
    const error = UTF8ToString(Module.ccall('kordo_import_progress', 'number', ['string'], [path]));
    FS.unlink(path);
    if (error) { showNote(text('web.import_bad') + '\n' + error); return false; }
    // The game has stopped; reload once the browser holds the new store.
    FS.syncfs(false, () => location.reload());
    return true;
  };
  document.getElementById('export').addEventListener('click', () => window.kordoExportProgress());
  const picker = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', () => picker.click());
  picker.addEventListener('change', async () => {
    const file = picker.files[0];
    picker.value = '';
    if (file) window.kordoImportProgress(new Uint8Array(await file.arrayBuffer()));
  });

  function labelTools() {
    document.getElementById('export').textContent = text('web.export');
    document.getElementById('import').textContent = text('web.import');
    document.getElementById('turn-text').textContent = text('web.turn');
    document.documentElement.lang = language;
  }

  // A phone held upright: ask to turn it, the game goes on underneath.
  const portrait = matchMedia('(orientation: portrait)');
  const touchFirst = matchMedia('(pointer: coarse)');
  function checkOrientation() {
    document.getElementById('turn').classList.toggle('shown', portrait.matches && touchFirst.matches && !scriptUrl);
  }
  portrait.addEventListener('change', checkOrientation);

  // The first touch may take the page to full screen and hold it in landscape.
  let firstTouch = true;
  function onFirstTouch() {
    if (!firstTouch) return;
    firstTouch = false;
    askForPersistence();
    if (!touchFirst.matches) return;
    const root = document.documentElement;
    const full = root.requestFullscreen ? root.requestFullscreen({ navigationUI: 'hide' }) : null;
    if (full && full.then) {
      full.then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => { /* not every browser allows either */ });
    }
  }
  addEventListener('pointerdown', onFirstTouch, { capture: true });
  addEventListener('touchstart', onFirstTouch, { capture: true, passive: true });

  // No page gestures over the game: no scroll, pinch, double-tap zoom or pull-to-refresh.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => { if (e.target === canvas || e.target === document.body) e.preventDefault(); },
                              { passive: false });
  }

  // The browser's back (a phone's back key) is the game's back key.
  history.replaceState({ kordo: 'base' }, '');
  history.pushState({ kordo: 'game' }, '');
  addEventListener('popstate', () => {
    if (started) Module._kordo_back_key();
    history.pushState({ kordo: 'game' }, '');
  });

  // Hidden: the phone's background. The game pauses and hands its store over.
  function onHidden() { if (started) Module._kordo_page_hidden(); else syncStore(); }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') onHidden(); });
  addEventListener('pagehide', onHidden);

  // Frame gaps as the browser sees them, for the performance report.
  let lastFrame = 0;
  function watchFrames(now) {
    if (started) {
      if (window.kordoStats.firstFrameMs === null) window.kordoStats.firstFrameMs = now;
      if (lastFrame && document.visibilityState === 'visible') {
        const gap = now - lastFrame;
        window.kordoStats.gaps.push(gap);
        if (window.kordoStats.gaps.length > 4000) window.kordoStats.gaps.shift();
        if (gap > window.kordoStats.maxGapMs) window.kordoStats.maxGapMs = gap;
      }
      lastFrame = now;
    }
    requestAnimationFrame(watchFrames);
  }
  requestAnimationFrame(watchFrames);

  const args = ['--lang', language, '--locale', navigator.language || ''];
  if (!params.get('lang')) args.splice(0, 2);
  if (params.get('autoplay')) args.push('--autoplay', params.get('autoplay'));
  if (scriptUrl) args.push('--script', '/tmp/console.kqa');

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (line) => { window.kordoConsole.push(line); console.log(line); },
    printErr: (line) => { window.kordoConsole.push(line); console.warn(line); },
    kordoSyncStore: syncStore,
    kordoShowNote: (message) => { labelTools(); showNote(message, true); },
    kordoScriptDone: (code) => { window.kordoScriptExit = code; },
    preRun: [function () {
      FS.mkdir('/save');
      FS.mount(FS.filesystems.IDBFS, {}, '/save');
      addRunDependency('kordo-store');
      FS.syncfs(true, (error) => {
        if (error) console.warn('kordo: the saved game could not be read from the browser', error);
        removeRunDependency('kordo-store');
      });
      addRunDependency('kordo-packs');
      // A console script or the bot goes past the menu at once: they get every pack up front.
      const everything = scriptUrl || params.get('autoplay');
      const first = everything ? ['core', 'en', 'rest'] : language === 'en' ? ['core', 'en'] : ['core'];
      Promise.all(first.map((name) => loadPack(name)))
        .then(() => scriptUrl ? fetch(scriptUrl).then((r) => {
          if (!r.ok) throw new Error(scriptUrl + ': ' + r.status);
          return r.text();
        }).then((t) => FS.writeFile('/tmp/console.kqa', t)) : null)
        .then(() => { readTexts(); labelTools(); checkOrientation(); removeRunDependency('kordo-packs'); })
        .catch((e) => { console.error('kordo: the game could not be loaded', e); showStatus(String(e)); });
    }],
    onRuntimeInitialized: function () { started = true; },
    postRun: [function () {
      if (scriptUrl) return;
      if (params.get('autoplay')) {
        window.kordoStats.packsReady = true;
        Module._kordo_set_input_held(0);
        return;
      }
      // The menu is up; the rest comes while the player looks at it. Touches wait for it.
      const rest = language === 'en' ? ['rest'] : ['rest', 'en'];
      let done = 0;
      showStatus(text('web.loading') + ' 0%');
      Promise.all(rest.map((name) => loadPack(name, (f) => showStatus(text('web.loading') + ' ' +
                                                                     Math.round((done + f) / rest.length * 100) + '%'))
        .then(() => { done++; })))
        .then(() => {
          window.kordoStats.packsReady = true;
          showStatus('');
          Module._kordo_set_input_held(0);
        })
        .catch((e) => { console.error('kordo: part of the game could not be loaded', e); showStatus(String(e)); });
    }],
    // The code travels compressed even from a server that compresses nothing;
    // a server that unpacks it on the way hands over plain WebAssembly instead.
    instantiateWasm: (imports, ready) => {
      fetch('kordo.wasm.gz')
        .then((r) => { if (!r.ok) throw new Error('kordo.wasm.gz: ' + r.status); return r.arrayBuffer(); })
        .then((bytes) => {
          const head = new Uint8Array(bytes, 0, 2);
          if (head[0] !== 0x1f || head[1] !== 0x8b) return bytes;
          return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
        })
        .then((code) => WebAssembly.instantiate(code, imports))
        .then((made) => ready(made.instance, made.module))
        .catch((e) => { console.error('kordo: the game code could not be loaded', e); showStatus(String(e)); });
      return {};
    },
    onAbort: (what) => { console.error('kordo: stopped', what); showNote('Kordo: ' + what); },
  };

  if ('serviceWorker' in navigator && location.protocol.startsWith('http') && !params.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('kordo: offline play unavailable', e));
  }

  const code = document.createElement('script');
  code.src = 'kordo.js';
  document.body.appendChild(code);
})();
