// The page's half of the browser build, run before the game's main: the persistent data
// folder, the page's size, the back gesture, full screen, the theme colour and the sound's
// unlock on the first touch. Plain ES5: emscripten's JavaScript optimiser mangles newer syntax.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    // The store's files live in /data, copied to IndexedDB. main waits until the copy kept by
    // an earlier visit is back.
    FS.mkdir('/data');
    var persistent = true;
    var refusedAtStart = '';
    try {
        FS.mount(IDBFS, {}, '/data');
    } catch (e) {
        persistent = false;
        refusedAtStart = String(e);
    }
    ENV.ICU_DATA = '/icu';
    var store = {
        busy: false,
        again: false,
        persistent: persistent,
        failures: 0,
        lastSync: 0,
        // Why the browser keeps nothing of the game (its first refusal), or ''. The game is told
        // once it runs (store_refusal in web_page.cpp), and logs it: one line, no console of ours.
        refusal: refusedAtStart,
        refuse: function (why) {
            if (store.refusal) return;
            store.refusal = String(why || 'refused');
            if (Module.casinoStarted && Module._casino_web_storage_refused) Module._casino_web_storage_refused();
        },
        persist: function () {
            if (!store.persistent) return;
            if (store.busy) { store.again = true; return; }
            store.busy = true;
            FS.syncfs(false, function (err) {
                store.busy = false;
                if (err) {
                    // A full quota or a private window: play goes on in memory.
                    store.failures++;
                    store.refuse(err);
                } else {
                    store.lastSync = Date.now();
                }
                if (store.again) { store.again = false; store.persist(); }
            });
        }
    };
    Module.casinoStore = store;
    if (persistent) {
        addRunDependency('casino-data');
        FS.syncfs(true, function (err) {
            if (err) {
                store.persistent = false;
                store.refuse(err);
            }
            removeRunDependency('casino-data');
        });
    }
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') store.persist();
    });
    window.addEventListener('pagehide', function () { store.persist(); });
});

Module.casinoPage = {
    // The scenes drawn so far, each with the time of its first frame since navigation and the
    // time since the frame before it was presented (ms).
    drawn: [],
    sceneDrawn: function (name, gap) {
        Module.casinoPage.drawn.push({ scene: name, at: performance.now(), gap: gap });
    },
    width: function () {
        var box = document.getElementById('screen');
        return Math.max(1, Math.round(box ? box.clientWidth : window.innerWidth));
    },
    height: function () {
        var box = document.getElementById('screen');
        return Math.max(1, Math.round(box ? box.clientHeight : window.innerHeight));
    },
    orientation: function (landscape) {
        try {
            if (screen.orientation && screen.orientation.lock && document.fullscreenElement)
                screen.orientation.lock(landscape ? 'landscape' : 'portrait')['catch'](function () {});
        } catch (e) { /* not in this browser */ }
    },
    fullScreen: function (on) {
        try {
            if (on && !document.fullscreenElement) document.documentElement.requestFullscreen()['catch'](function () {});
            else if (!on && document.fullscreenElement) document.exitFullscreen()['catch'](function () {});
        } catch (e) { /* not in this browser */ }
    },
    theme: function (rgb) {
        var meta = document.querySelector('meta[name="theme-color"]');
        var hex = rgb.toString(16);
        while (hex.length < 6) hex = '0' + hex;
        if (meta) meta.content = '#' + hex;
    }
};

// Notifications (platform/src/web/notifications.cpp): the permission is asked on the player's
// next touch, since browsers ask only inside a gesture; a reminder is handed to the service
// worker's registration with a time to show it where the browser has that. Anything missing
// is reported to the game, which says so once and shows the reminder itself at the next visit.
Module.casinoNotify = {
    asked: false,
    degraded: function (reason) {
        if (Module._casino_web_notify_degraded) Module._casino_web_notify_degraded(reason);
    },
    usable: function () {
        return typeof Notification !== 'undefined' && typeof navigator !== 'undefined' && !!navigator.serviceWorker;
    },
    ask: function () {
        var n = Module.casinoNotify;
        if (!n.usable()) { n.degraded(0); return; }
        if (Notification.permission === 'denied') { n.degraded(1); return; }
        if (Notification.permission === 'granted' || n.asked) return;
        n.asked = true;
        var events = ['touchend', 'mouseup', 'keydown'];
        var answered = function (r) { if (r !== 'granted') n.degraded(1); };
        var once = function () {
            for (var i = 0; i < events.length; ++i) window.removeEventListener(events[i], once, true);
            try {
                var p = Notification.requestPermission(answered);
                if (p && p.then) p.then(answered, function () { n.degraded(1); });
            } catch (e) { n.degraded(1); }
        };
        for (var i = 0; i < events.length; ++i) window.addEventListener(events[i], once, true);
    },
    later: function (title, body, at) {
        var n = Module.casinoNotify;
        if (!n.usable()) { n.degraded(0); return; }
        if (Notification.permission === 'denied') { n.degraded(1); return; }
        if (Notification.permission !== 'granted') return;  // still to be answered
        if (typeof TimestampTrigger === 'undefined') { n.degraded(2); return; }
        navigator.serviceWorker.ready.then(function (reg) {
            return reg.showNotification(title, { body: body, tag: 'casino-daily', icon: 'icon-192.png',
                                                 showTrigger: new TimestampTrigger(at) });
        })['catch'](function () { n.degraded(2); });
    }
};

// The phone's back gesture: one history entry of our own, taken again each time it is used.
if (typeof window !== 'undefined' && window.history) {
    history.replaceState({ casino: 'base' }, '');
    history.pushState({ casino: 'game' }, '');
    window.addEventListener('popstate', function () {
        history.pushState({ casino: 'game' }, '');
        if (Module._casino_web_back) Module._casino_web_back();
    });
}

// Browsers start sound only after a gesture. SDL asks the runtime to resume its audio context
// on the first touch, click or key; this emscripten's runtime predates that helper, so here it is.
function autoResumeAudioContext(ctx) {
    var events = ['touchend', 'pointerdown', 'mousedown', 'keydown'];
    var resume = function () {
        if (ctx.state === 'suspended') ctx.resume();
        if (ctx.state === 'running' || ctx.state === 'closed') {
            for (var i = 0; i < events.length; ++i) window.removeEventListener(events[i], resume, true);
        }
    };
    for (var i = 0; i < events.length; ++i) window.addEventListener(events[i], resume, true);
}

// SDL's sound calls its C callback through the runtime's dynCall, which this emscripten leaves
// out of the page; its callbacks take and return 32-bit values only.
function dynCall(sig, ptr, args) {
    return getWasmTableEntry(ptr).apply(null, args || []);
}
