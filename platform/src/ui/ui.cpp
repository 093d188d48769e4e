// UI elements: change-tracked setters and the scroll view's content movement.

#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace platform {

void Text::setText(std::string_view t) {
    if (text_ == t) return;
    text_.assign(t.data(), t.size());
    ++version_;
}

void Text::setFontSize(float px) {
    if (fontSize_ == px) return;
    fontSize_ = px;
    ++version_;
}

void Text::setColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    ++version_;
}

void SpriteRenderer::setSprite(std::string_view s) {
    if (sprite_ == s) return;
    sprite_.assign(s.data(), s.size());
    ++version_;
}

void Toggle::setIsOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    for (auto& f : onValueChanged) f(on_);
}

void Slider::setValue(float v) {
    if (std::isnan(v)) return;
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    for (auto& f : onValueChanged) f(value_);
}

float Slider::normalized() const {
    if (maxValue == minValue) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void InputField::setText(std::string_view t) {
    if (characterLimit > 0) {
        // The limit counts characters, not bytes: never cut inside a UTF-8 sequence.
        size_t bytes = 0;
        for (int chars = 0; bytes < t.size() && chars < characterLimit; ++chars) {
            ++bytes;
            while (bytes < t.size() && (static_cast<unsigned char>(t[bytes]) & 0xC0) == 0x80) ++bytes;
        }
        t = t.substr(0, bytes);
    }
    if (text_ == t) return;
    text_.assign(t.data(), t.size());
    ++version_;
    if (textComponent) textComponent->setText(text_);
    for (auto& f : onValueChanged) f(text_);
}

// The content hangs from the viewport's top edge: at offset 0 the content's top (its local
// y = 0 line) sits on the viewport's top, and scrolling down raises the content.
float ScrollView::range() const { return std::max(0.0f, contentHeight - gameObject().size.y); }

float ScrollView::verticalNormalizedPosition() const {
    if (!content) return 1;
    const float r = range();
    if (r <= 0) return 1;
    const float offset = content->localPosition.y - gameObject().size.y * 0.5f;
    return std::clamp(1.0f - offset / r, 0.0f, 1.0f);
}

void ScrollView::setVerticalNormalizedPosition(float v) {
    if (!content || std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    content->localPosition.y = gameObject().size.y * 0.5f + (1.0f - v) * range();
}

bool ScrollView::scrollBy(float dyLocal) {
    if (!content) return false;
    const float top = gameObject().size.y * 0.5f;
    const float want = content->localPosition.y + dyLocal;
    content->localPosition.y = std::clamp(want, top, top + range());
    return content->localPosition.y == want;
}

void ScrollView::onDragBegin() {
    // A finger on a flinging list stops it, as on a phone, so that the tap that follows
    // lands on the card under it.
    fling_ = 0;
    dragging_ = true;
    samples_ = 0;
    frameDy_ = 0;
}

void ScrollView::onDrag(Vec2 deltaWorld) {
    if (!vertical) return;
    const Vec2 s = gameObject().worldScale();
    const float dy = s.y != 0 ? deltaWorld.y / s.y : 0;
    frameDy_ += dy;
    scrollBy(dy);
}

void ScrollView::onDragEnd() {
    dragging_ = false;
    // The speed of the pointer's last moves, over a short window: a finger that rested
    // before it let go flings nothing.
    float dy = 0, dt = 0;
    for (int i = samples_ - 1; i >= 0 && dt < kVelocityWindow; --i) {
        dy += sampleDy_[i];
        dt += sampleDt_[i];
    }
    dy += frameDy_;
    frameDy_ = 0;
    const float v = dt > 0 ? dy / dt : 0;
    const Vec2 s = gameObject().worldScale();
    fling_ = std::fabs(v * s.y) >= kMinFling ? v : 0;
}

void ScrollView::onDisable() {
    dragging_ = false;
    fling_ = 0;
    samples_ = 0;
    frameDy_ = 0;
}

void ScrollView::update() {
    if (!Engine::exists()) return;
    const float dt = Engine::current().time.unscaledDeltaTime;
    if (dragging_) {
        if (samples_ == kSamples) {
            std::copy(sampleDy_ + 1, sampleDy_ + kSamples, sampleDy_);
            std::copy(sampleDt_ + 1, sampleDt_ + kSamples, sampleDt_);
            --samples_;
        }
        sampleDy_[samples_] = frameDy_;
        sampleDt_[samples_] = dt;
        ++samples_;
        frameDy_ = 0;
        return;
    }
    if (fling_ == 0 || dt <= 0) return;
    if (!scrollBy(fling_ * dt)) {
        fling_ = 0;  // met an end
        return;
    }
    fling_ *= std::pow(kFlingKeptPerSecond, dt);
    const Vec2 s = gameObject().worldScale();
    if (std::fabs(fling_ * s.y) < kMinFling) fling_ = 0;
}

float groupAlpha(const GameObject& o) {
    float a = 1;
    for (const GameObject* p = &o; p; p = p->parent()) {
        a *= p->fade;
        if (auto* f = p->get<FadingPanel>()) a *= f->alpha;
    }
    return a;
}

}  // namespace platform
