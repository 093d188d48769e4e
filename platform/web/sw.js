// Keeps every file of the game, so that after the first visit it starts with the network off.
// The list of files and the cache's name are filled in by the build (files.json beside this).
const CACHE = 'casino-@CASINO_WEB_VERSION@';
const FILES = @CASINO_WEB_FILES@;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((keys) => Promise.all(keys.filter((k) => k.startsWith('casino-') && k !== CACHE).map((k) => caches.delete(k))))
        .then(() => self.clients.claim()));
});

// The game's own files from the cache first; anything else (the time service) from the network.
self.addEventListener('fetch', (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
    event.respondWith(caches.open(CACHE).then((c) =>
        c.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});

// The daily reminder: shown by the worker, so that it appears with the page closed too.
self.addEventListener('message', (event) => {
    const d = event.data || {};
    if (d.type === 'casino-notify' && self.registration.showNotification)
        self.registration.showNotification(d.title || 'Casino', { body: d.body || '', tag: d.tag || 'casino', icon: 'icon-192.png' });
});

self.addEventListener('notificationclick', (event) => {
    event.notification.close();
    event.waitUntil(self.clients.matchAll({ type: 'window' }).then((list) =>
        list.length ? list[0].focus() : self.clients.openWindow('./')));
});
