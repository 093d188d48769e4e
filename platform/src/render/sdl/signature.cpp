// The picture's fingerprint: what the renderer reads from the scene, hashed in the order it
// would be drawn, so that a window with nothing new to show can leave the last frame up.

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "render/sdl/renderer_impl.h"

namespace platform {

namespace {

/// FNV-1a over the bytes of plain values.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void operator()(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void color(Color c) { (*this)(c.r), (*this)(c.g), (*this)(c.b), (*this)(c.a); }
    void vec(Vec2 v) { (*this)(v.x), (*this)(v.y); }
};

void component(Hash& h, const Component& c, bool& caret) {
    h(c.enabled());
    if (!c.enabled()) return;
    if (auto* f = dynamic_cast<const FadingPanel*>(&c)) {
        h(f->alpha);
    } else if (auto* s = dynamic_cast<const Shape*>(&c)) {
        h(s->kind), h.color(s->color), h(s->cornerRadius), h.color(s->outline), h(s->outlineWidth);
        h.color(s->gradientBottom), h(s->sortingOrder);
    } else if (auto* sp = dynamic_cast<const SpriteRenderer*>(&c)) {
        h(sp->version()), h.color(sp->color()), h(sp->flipX), h(sp->preserveAspect), h(sp->sortingOrder);
        if (auto* img = dynamic_cast<const Image*>(sp)) h(img->fillAmount);
    } else if (auto* t = dynamic_cast<const Text*>(&c)) {
        h(t->version()), h(t->align), h(t->style), h(t->wrap), h(t->sortingOrder);
    } else if (auto* pl = dynamic_cast<const Polyline*>(&c)) {
        h(pl->width), h.color(pl->color), h(pl->sortingOrder), h(pl->points.size());
        for (Vec2 p : pl->points) h.vec(p);
    } else if (auto* sl = dynamic_cast<const Slider*>(&c)) {
        h(sl->value()), h(sl->minValue), h(sl->maxValue), h(sl->direction), h(sl->interactable);
    } else if (auto* tg = dynamic_cast<const Toggle*>(&c)) {
        h(tg->isOn()), h(tg->interactable);
    } else if (auto* in = dynamic_cast<const InputField*>(&c)) {
        h(in->version()), h(in->focused), h(in->interactable), h(in->textComponent);
        if (in->focused && in->interactable) caret = true;
    }
}

void object(Hash& h, const GameObject& o, bool& caret) {
    h(&o);
    h(o.activeInHierarchy());
    if (!o.activeInHierarchy() || o.destroyed()) return;
    h.vec(o.localPosition), h(o.localRotation), h.vec(o.localScale), h.vec(o.size), h(o.sortingOrder), h(o.fade);
    for (const auto& c : o.components()) component(h, *c, caret);
    h(o.children().size());
    for (const GameObject* k : o.children()) object(h, *k, caret);
}

}  // namespace

uint64_t Renderer::signature(Engine& engine) const {
    Hash h;
    int w = 0, hh = 0;
    SDL_GetRendererOutputSize(impl_->sdl, &w, &hh);
    h(w), h(hh), h(engine.screen.orientation);
    bool caret = false;
    if (const Scene* s = engine.scene()) {
        h(s->serial());
        h(s->roots().size());
        for (const GameObject* r : s->roots()) object(h, *r, caret);
    }
    // The caret blinks on the real clock (shown for the first 0.6 s of every second).
    if (caret) h(std::fmod(engine.time.realtimeSinceStartup, 1.0) < 0.6);
    if (auto* ads = dynamic_cast<const SimulatedAds*>(&engine.ads())) {
        h(ads->bannerShown()), h(ads->overlay());
        // The overlay counts down and fills its bar: thirty new pictures a second at most.
        if (ads->overlay() != SimulatedAds::Overlay::None) h(std::floor(ads->overlayAge() * 30.0));
    }
    return h.h;
}

}  // namespace platform
