"use strict";
// The page side of the Flash player: loads a movie through the control movie,
// runs the frame operations, and reports every frame shown (with its picture when
// captures are on) to the program through the web channel object "bridge".

let bridge = null;
let player = null;
let movieUrl = null;
let hasControl = false;   // the control movie's callbacks reach the movie
let loop = false;
let total = 0;
let playing = false;
let capturing = false;
let tickWaiters = [];
let openId = 0;
let pendingReport = null;

function movieCanvas() {
  return player && player.shadowRoot ? player.shadowRoot.querySelector("canvas") : null;
}

function snapshot() {
  const c = movieCanvas();
  return c ? c.toDataURL("image/png") : "";
}

function nextTick() {
  return new Promise(resolve => tickWaiters.push(resolve));
}

function sleep(ms) {
  return new Promise(resolve => setTimeout(resolve, ms));
}

async function waitFor(test, ms) {
  const end = performance.now() + ms;
  while (performance.now() < end) {
    try { if (test()) return true; } catch (e) { /* not ready yet */ }
    await sleep(5);
  }
  return false;
}

function bytesOf(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// Called by the control movie on every player tick, before the frame is drawn;
// the picture is read once the tick (and its drawing) is over.
window.__qvTick = function (cur) {
  const waiters = tickWaiters;
  tickWaiters = [];
  waiters.forEach(w => w(cur));
  if (!playing) return;
  let ended = false;
  if (!loop && cur >= total) {
    player.qStop();
    playing = false;
    ended = true;
  }
  // When the player catches up several frames in one task only the last one is
  // drawn: that is the frame reported, so no picture is given the wrong number.
  const first = pendingReport === null;
  pendingReport = { cur: cur, ended: ended || (pendingReport !== null && pendingReport.ended) };
  if (!first) return;
  queueMicrotask(() => {
    const report = pendingReport;
    pendingReport = null;
    if (!report || !player) return;
    bridge.frameShown(report.cur - 1, capturing ? snapshot() : "");
    if (report.ended) bridge.playingStopped();
  });
};

// Movies without the control movie (ActionScript 3): one report per drawing.
let renderQueued = false;
const originalReset = CanvasRenderingContext2D.prototype.resetTransform;
CanvasRenderingContext2D.prototype.resetTransform = function () {
  if (player && !hasControl && playing && !renderQueued && this.canvas === movieCanvas()) {
    renderQueued = true;
    queueMicrotask(() => {
      renderQueued = false;
      if (playing) bridge.frameShown(-1, capturing ? snapshot() : "");
    });
  }
  return originalReset.call(this);
};

function closeMovie() {
  playing = false;
  hasControl = false;
  tickWaiters = [];
  pendingReport = null;
  if (player) { player.remove(); player = null; }
  if (movieUrl) { URL.revokeObjectURL(movieUrl); movieUrl = null; }
}

async function openMovie(movieBase64, controlBase64, name, width, height, background, frameRate) {
  closeMovie();
  const id = ++openId;
  const stale = () => id !== openId;
  try {
    player = window.RufflePlayer.newest().createPlayer();
    player.style.width = width + "px";
    player.style.height = height + "px";
    document.getElementById("movie").appendChild(player);
    const options = { swfFileName: name, backgroundColor: background };
    if (frameRate > 0) options.frameRate = frameRate;
    if (controlBase64) {
      movieUrl = URL.createObjectURL(new Blob([bytesOf(movieBase64)], { type: "application/x-shockwave-flash" }));
      options.data = bytesOf(controlBase64);
      options.parameters = { movieUrl: movieUrl };
      await player.ruffle().load(options);
      if (stale()) return;
      const ready = await waitFor(() => typeof player.qTotal === "function" && player.qTotal() > 0, 10000);
      if (stale()) return;
      if (!ready) { closeMovie(); bridge.openFailed(); return; }
      hasControl = true;
      player.qStop();
      player.qGoto(1);
      await nextTick();
      await Promise.resolve();
      if (stale()) return;
      total = player.qTotal();
      bridge.movieOpened(total, true);
    } else {
      options.data = bytesOf(movieBase64);
      await player.ruffle().load(options);
      if (stale()) return;
      const ready = await waitFor(() => player.metadata && movieCanvas(), 10000);
      if (stale()) return;
      if (!ready) { closeMovie(); bridge.openFailed(); return; }
      await sleep(100);
      player.pause();
      total = player.metadata.numFrames;
      bridge.movieOpened(total, false);
    }
  } catch (e) {
    if (stale()) return;
    closeMovie();
    bridge.openFailed();
  }
}

let gotoPending = false;

async function gotoFrame(frame) {
  if (!player || !hasControl) return;
  playing = false;
  gotoPending = true;
  player.qGoto(frame + 1);
  await nextTick();
  await Promise.resolve();
  gotoPending = false;
  // Played on at once: the tick has reported the frame already.
  if (!player || playing) return;
  bridge.frameShown(player.qCur() - 1, snapshot());
}

function play() {
  if (!player || playing) return;
  playing = true;
  if (hasControl) {
    // The frame on show is the first frame played.
    if (capturing && !gotoPending) bridge.frameShown(player.qCur() - 1, snapshot());
    player.qPlay();
  } else {
    player.play();
  }
}

function stop() {
  if (!player) return;
  playing = false;
  if (hasControl) player.qStop(); else player.pause();
}

function resize(width, height) {
  if (!player) return;
  player.style.width = width + "px";
  player.style.height = height + "px";
}

new QWebChannel(qt.webChannelTransport, channel => {
  bridge = channel.objects.bridge;
  bridge.openRequested.connect(openMovie);
  bridge.closeRequested.connect(closeMovie);
  bridge.gotoRequested.connect(gotoFrame);
  bridge.playRequested.connect(play);
  bridge.stopRequested.connect(stop);
  bridge.resizeRequested.connect(resize);
  bridge.loopRequested.connect(on => { loop = on; });
  bridge.captureRequested.connect(on => { capturing = on; });
  bridge.pageReady();
});
