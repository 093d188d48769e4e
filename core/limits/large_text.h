#pragma once
// Large text: every label drawn 1.25 times as large, each still inside its box (the window's
// renderer shrinks back a label that would overflow). Off by default; kept in the store under
// its own key and applied to every scene as it is built, so a stored choice holds from the
// first screen on.

#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::limits {

inline constexpr float kLargeTextScale = 1.25f;
inline constexpr std::string_view kLargeTextSetting = "LargeTextSetting";

/// Whether large text is on, from the store. A damaged value counts as off, with one log line
/// for each damaged value seen.
bool largeText();
/// Stores the choice and shows it at once.
void setLargeText(bool on);
/// Sets the screen's label scale from the store.
void applyLargeText();

/// The settings page's button that turns it on and off, centred at `pos` of `page`.
void buildLargeTextRow(platform::Scene& s, platform::GameObject& page, platform::Vec2 pos, float width);

/// Keeps the row's caption in step with the setting.
class LargeTextRow final : public platform::Component {
public:
    platform::Text* caption = nullptr;
    void onEnable() override { refresh(); }
    void refresh();
};

}  // namespace casino::limits
