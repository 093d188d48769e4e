// The animator.
//
// Sections: building (states, transitions, parameters), playing (enter, play, onEnable),
// the frame (animate: transitions, time, tracks, events), tracks, events.
//
// Events call back into game code, which may play another state, change parameters or
// deactivate the animator's own object in the middle of a pass. Every state entry bumps
// `serial_`; after each callback the pass stops if the serial moved or the animator is no
// longer active, so no event of a state that was left fires, and nothing is written to
// a state that is no longer the current one.

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/anim.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace platform {

namespace {

// Summed frame times miss a clip's length by a few ulps (60 frames of 1/60 s are slightly
// less than 1 s); an end event would then wait one frame more.
constexpr float kEndTolerance = 1e-5f;
// A looping clip fires each pass, but a huge time step (a debugger stop) must not turn into
// a long burst of callbacks.
constexpr int kMaxPassesPerFrame = 16;

float sample(const AnimTrack& track, float t) {
    const auto& keys = track.keys;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key after t; keys are few, but the search is just as short written this way.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (track.stepped || b.time <= a.time) return a.value;
    return lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
}

bool moves(AnimProperty p) { return p != AnimProperty::Alpha && p != AnimProperty::Active; }

/// What a track shows with reduced motion (`still`: a move, turn or scale shows its first key
/// until its last key's time, then that one, with nothing in between) or with flashes off (a
/// flash shows its last key).
float sampleCalm(const AnimTrack& track, float t, bool still, bool noFlash) {
    if (noFlash && track.flash) return track.keys.back().value;
    if (!still || !moves(track.property)) return sample(track, t);
    return t >= track.keys.back().time ? track.keys.back().value : track.keys.front().value;
}

Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// ---------------------------------------------------------------- building

void Animator::addState(AnimClip clip) {
    assert(!firing_ && "Animator::addState from an animation event: build states before playing");
    for (auto& track : clip.tracks)
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    // Entering a state then only resizes within capacity.
    targets_.reserve(std::max(targets_.capacity(), clip.tracks.size()));
    clips_.push_back(std::move(clip));
}

void Animator::addTransition(AnimTransition t) { transitions_.push_back(std::move(t)); }

void Animator::setDefaultState(std::string_view name) {
    const int s = findState(name);
    assert(s >= 0 && "Animator::setDefaultState: add the state first");
    if (s >= 0) default_ = static_cast<size_t>(s);
}

AnimClip* Animator::stateClip(std::string_view name) {
    assert(!firing_ && "Animator::stateClip from an animation event: retarget before playing");
    const int i = findState(name);
    return i < 0 ? nullptr : &clips_[static_cast<size_t>(i)];
}

int Animator::findState(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

Animator::Param* Animator::param(std::string_view name, bool create) {
    for (auto& p : params_)
        if (p.name == name) return &p;
    if (!create) return nullptr;
    params_.push_back(Param{std::string(name), false, false});
    return &params_.back();
}

void Animator::setBool(std::string_view name, bool v) { param(name, true)->value = v; }

bool Animator::getBool(std::string_view name) const {
    for (const auto& p : params_)
        if (p.name == name) return p.value;
    return false;
}

void Animator::setTrigger(std::string_view name) {
    Param* p = param(name, true);
    p->trigger = true;
    p->value = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (Param* p = param(name, false)) p->value = false;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    const AnimClip* c = clip();
    return c ? c->name : none;
}

bool Animator::stateFinished() const {
    const AnimClip* c = clip();
    if (!c) return false;
    return c->loop ? wrapped_ : time_ >= c->length;
}

// ---------------------------------------------------------------- playing

void Animator::enter(size_t state, float time) {
    current_ = state;
    const AnimClip& c = clips_[state];
    const float length = std::max(c.length, 0.f);
    if (!(time > 0)) time = 0;
    if (c.loop && length > 0) time = std::fmod(time, length);
    else time = std::min(time, length);
    time_ = time;
    entered_ = true;
    dirty_ = true;
    wrapped_ = false;
    ++serial_;

    targets_.resize(c.tracks.size());
    for (size_t i = 0; i < c.tracks.size(); ++i) {
        const std::string& path = c.tracks[i].path;
        GameObject* o = path.empty() ? &gameObject() : gameObject().find(path);
        targets_[i] =
            o ? Target{o->handle(), o->get<SpriteRenderer>(), o->get<Text>(), o->get<Shape>(), o->get<FadingPanel>()}
              : Target{};
    }
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    (void)layer;  // one layer: every state plays on layer 0
    const int s = findState(state);
    if (s < 0) {
        if (Engine::exists())
            engine().log.warningf("Animator on \"{}\" has no state \"{}\"", gameObject().name(), state);
        return;
    }
    enter(static_cast<size_t>(s), normalizedTime * std::max(clips_[static_cast<size_t>(s)].length, 0.f));
}

void Animator::onEnable() {
    // Re-activating an object replays its animation from the start (the floating texts
    // rely on it: they deactivate themselves at their end and are shown by activation).
    if (!clips_.empty()) enter(default_, 0);
}

// ---------------------------------------------------------------- the frame

bool Animator::interrupted(uint32_t serial) const { return serial_ != serial || !isActiveAndEnabled(); }

void Animator::checkTransitions() {
    const std::string& current = clips_[current_].name;
    for (const AnimTransition& tr : transitions_) {
        const bool any = tr.from.empty();
        if (!any && tr.from != current) continue;
        const int to = findState(tr.to);
        if (to < 0) continue;
        const bool self = static_cast<size_t>(to) == current_;
        if (tr.exitTime && !stateFinished()) continue;
        Param* p = tr.param.empty() ? nullptr : param(tr.param, false);
        if (tr.trigger) {
            if (!p || !p->value) continue;
            p->value = false;  // consumed by the transition it fired
        } else {
            if (!tr.param.empty() && (p ? p->value : false) != tr.value) continue;
            // A lasting condition from any state would restart its target every frame.
            if (any && self) continue;
        }
        enter(static_cast<size_t>(to), 0);
        return;
    }
}

void Animator::animate(float dt) {
    if (clips_.empty()) return;
    if (current_ >= clips_.size()) enter(default_, 0);
    checkTransitions();

    const AnimClip& c = clips_[current_];
    const bool inclusive = entered_;
    entered_ = false;
    const float length = std::max(c.length, 0.f);
    const float d = dt * speed > 0 ? dt * speed : 0;
    const float from = time_;
    float end = from + d;

    const bool loops = c.loop && length > 0;
    if (!loops && end > length - kEndTolerance) end = length;
    if (!loops || end < length) {
        time_ = end;
        if (end != from || dirty_) {
            dirty_ = false;
            if (!apply()) return;
        }
        fireEvents(from, end, inclusive);
        return;
    }

    // The pass ends in this frame: finish it, run any whole passes, then the part after the
    // last wrap (which fires the events at 0 again).
    float rest = end - length;
    int passes = static_cast<int>(rest / length);
    rest -= static_cast<float>(passes) * length;
    if (rest >= length) rest = 0;  // rounding of the division
    passes = std::min(passes, kMaxPassesPerFrame);
    time_ = rest;
    wrapped_ = true;
    dirty_ = false;
    if (!apply()) return;
    if (!fireEvents(from, length, inclusive)) return;
    for (int i = 0; i < passes; ++i)
        if (!fireEvents(0, length, true)) return;
    fireEvents(0, rest, true);
}

// ---------------------------------------------------------------- tracks

bool Animator::apply() {
    const AnimClip& c = clips_[current_];
    const uint32_t serial = serial_;
    const bool reduced = Engine::exists() && engine().reducedMotion;
    const bool noFlash = reduced || (Engine::exists() && engine().frameSteps() > 1);
    for (size_t i = 0; i < c.tracks.size() && i < targets_.size(); ++i) {
        const AnimTrack& track = c.tracks[i];
        if (track.keys.empty()) continue;
        const Target& tg = targets_[i];
        GameObject* o = tg.object.get();
        if (!o) continue;
        const float v = noFlash ? sampleCalm(track, time_, reduced, noFlash) : sample(track, time_);
        switch (track.property) {
            case AnimProperty::LocalX:
                o->localPosition.x = v;
                break;
            case AnimProperty::LocalY:
                o->localPosition.y = v;
                break;
            case AnimProperty::ScaleX:
                o->localScale.x = v;
                break;
            case AnimProperty::ScaleY:
                o->localScale.y = v;
                break;
            case AnimProperty::Scale:
                o->localScale = {v, v};
                break;
            case AnimProperty::Rotation:
                o->localRotation = v;
                break;
            case AnimProperty::Alpha:
                if (tg.sprite) tg.sprite->setColor(with_alpha(tg.sprite->color(), v));
                if (tg.text) tg.text->setColor(with_alpha(tg.text->color(), v));
                if (tg.shape) tg.shape->color.a = v;
                if (tg.panel) tg.panel->alpha = v;
                break;
            case AnimProperty::Active: {
                const bool on = v != 0;
                if (o->activeSelf() != on) {
                    o->setActive(on);  // runs enable/disable hooks, which may call back
                    if (interrupted(serial)) return false;
                }
                break;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------- events

bool Animator::fireEvents(float from, float to, bool inclusiveFrom) {
    const std::vector<AnimEvent>& events = clips_[current_].events;
    const uint32_t serial = serial_;
    const bool outer = firing_;
    firing_ = true;
    bool ok = true;
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimEvent& ev = events[i];
        if (ev.time > to) break;  // sorted by time
        if (inclusiveFrom ? ev.time < from : ev.time <= from) continue;
        if (ev.call) ev.call();
        if (interrupted(serial)) {
            ok = false;
            break;
        }
    }
    firing_ = outer;
    return ok;
}

}  // namespace platform
