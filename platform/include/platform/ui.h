#pragma once
// Drawable and interactive elements: text labels, sprites and images, shapes, buttons,
// toggles, sliders, input fields, scroll views, fading panels and polylines. Each is a
// component on a scene object; the object's `size` is the element's area.
//
// Renderers compare before they store, and bump `version` only on a real change, so that
// the window front end re-renders a texture only when something it shows changed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace platform {

enum class TextAlign { Left, Center, Right };
enum class FontStyle { Regular, Bold };

/// A text label. Font size in logical pixels at scale 1 of a pixel-space canvas, or in
/// hundredths of a world unit elsewhere (the same thing: 1 unit = 100 px).
class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string_view t, float fontSize = 32, Color c = {}) : fontSize_(fontSize), color_(c) { text_ = t; }

    const std::string& text() const { return text_; }
    /// Stores the text; no allocation when it is unchanged or fits the current capacity.
    void setText(std::string_view t);
    float fontSize() const { return fontSize_; }
    void setFontSize(float px);
    Color color() const { return color_; }
    void setColor(Color c);

    TextAlign align = TextAlign::Center;
    FontStyle style = FontStyle::Regular;
    bool wrap = false;  ///< wrap at the object's width
    int sortingOrder = 0;
    uint32_t version() const { return version_; }

private:
    std::string text_;
    float fontSize_ = 32;
    Color color_{};
    uint32_t version_ = 1;
};

/// A sprite with a tint. `sprite` names an asset: "coin_heads" (assets/sprites/coin_heads.svg
/// or .png), or "emoji:🍒" for a colour emoji glyph. Empty draws nothing.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string_view sprite, Color c = {}) : sprite_(sprite), color_(c) {}

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string_view s);
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    bool flipX = false;
    bool preserveAspect = true;
    int sortingOrder = 0;
    uint32_t version() const { return version_; }

private:
    std::string sprite_;
    Color color_{};
    uint32_t version_ = 1;
};

/// A UI image: a sprite that a canvas lays out, optionally filled partly.
class Image : public SpriteRenderer {
public:
    using SpriteRenderer::SpriteRenderer;
    float fillAmount = 1;  ///< horizontal fill in [0, 1]
};

enum class ShapeKind { RoundedRect, Circle, Ring };

/// A filled or outlined shape covering the object's area: panels, buttons, coins.
class Shape : public Component {
public:
    Shape() = default;
    Shape(ShapeKind k, Color fill, float radius = 0) : kind(k), color(fill), cornerRadius(radius) {}

    ShapeKind kind = ShapeKind::RoundedRect;
    Color color{};
    float cornerRadius = 0;  ///< local units
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;  ///< local units
    /// Optional vertical gradient: the bottom colour (top is `color`); alpha 0 = none.
    Color gradientBottom{0, 0, 0, 0};
    int sortingOrder = 0;
};

/// A clickable UI element. Presses and taps on its object reach it through input; a tap
/// calls the click handlers when interactable.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    void click() {
        if (!interactable) return;
        for (auto& f : onClick) f();
    }
    void onTap() override { click(); }
};

class Toggle : public Component {
public:
    bool isOn() const { return on_; }
    void setIsOn(bool on);
    bool interactable = true;
    std::vector<std::function<void(bool)>> onValueChanged;
    void onTap() override {
        if (interactable) setIsOn(!on_);
    }

private:
    bool on_ = false;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
public:
    float value() const { return value_; }
    /// Clamps to [minValue, maxValue] (whole numbers when `wholeNumbers`) and notifies on change.
    void setValue(float v);
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool interactable = true;
    std::vector<std::function<void(float)>> onValueChanged;
    float normalized() const;

private:
    float value_ = 0;
};

/// A one-line text field the player can edit.
class InputField : public Component {
public:
    const std::string& text() const { return text_; }
    void setText(std::string_view t);
    int characterLimit = 0;  ///< 0 = no limit
    bool interactable = true;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    /// The label that shows the text (kept in step by setText), optional.
    Text* textComponent = nullptr;
    /// Keyboard focus (the window front end types into the focused field).
    bool focused = false;
    void onTap() override {
        if (interactable) focused = true;
    }
    uint32_t version() const { return version_; }

private:
    std::string text_;
    uint32_t version_ = 1;
};

/// A vertical scroll view: the object's `size` is the viewport, `content` holds the list.
/// Dragging moves the content with the pointer; let go while moving, it carries on and
/// slows down (a fling); a press stops it. The content never leaves its range.
class ScrollView : public Component {
public:
    /// Fling speeds below this stop it (world units per second, at the view's scale).
    static constexpr float kMinFling = 0.5f;
    /// The share of its speed a fling keeps after one second.
    static constexpr float kFlingKeptPerSecond = 0.04f;
    /// How far back (seconds) the pointer's moves count for the speed of a release: about
    /// three frames at 60 per second.
    static constexpr float kVelocityWindow = 0.045f;

    GameObject* content = nullptr;
    float contentHeight = 0;  ///< height of the content in the content's parent units
    bool vertical = true;

    /// 1 = top, 0 = bottom.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);

    bool handlesDrag() const override { return true; }
    void onDragBegin() override;
    void onDrag(Vec2 deltaWorld) override;
    void onDragEnd() override;
    void update() override;
    void onDisable() override;
    /// Scrolls by a wheel step (window front end); false when it met an end of the range.
    bool scrollBy(float dyLocal);
    /// The fling's speed in local units per second (0 when still).
    float flingVelocity() const { return fling_; }

private:
    float range() const;  ///< how far the content can move: its height beyond the viewport's

    // The pointer's moves of the last frames (local units and seconds), newest last.
    static constexpr int kSamples = 8;
    float sampleDy_[kSamples] = {};
    float sampleDt_[kSamples] = {};
    int samples_ = 0;
    float frameDy_ = 0;  ///< moved by the pointer in the current frame
    bool dragging_ = false;
    float fling_ = 0;
};

/// A fading panel: an alpha applied to the object and everything below it.
class FadingPanel : public Component {
public:
    float alpha = 1;
    bool blocksTouch = true;  ///< when false, touches pass through while shown
};

/// A polyline in the object's local space.
class Polyline : public Component {
public:
    std::vector<Vec2> points;
    float width = 0.05f;
    Color color{};
    int sortingOrder = 0;
};

/// Effective alpha of an object: the product of the fading panels above it and on it.
float groupAlpha(const GameObject& o);

}  // namespace platform
