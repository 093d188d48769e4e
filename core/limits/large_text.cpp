/*
 * Keeps the large-text choice in the prefs as "1" or "0" and turns it into the screen's text
 * scale. Applying reads the store, while setting writes both store and scale, so a change needs no
 * second read. The settings row flips the stored value on a click and then rereads it for its
 * caption.
 */
#include "core/limits/large_text.h"

#include <fmt/format.h>

#include "core/kit/kit.h"
#include "core/store_keys.h"
#include "i18n/page_texts.h"
#include "platform/engine.h"

namespace casino::limits {

namespace {

/// The last damaged text logged, so that each scene built does not say it again.
std::string& lastDamaged() {
    static std::string text;
    return text;
}

}  // namespace

bool largeText() {
    auto& e = platform::engine();
    if (!e.prefs().hasKey(keys::kLargeText)) return false;
    const std::string text = e.prefs().getString(keys::kLargeText);
    if (text == "1") return true;
    if (text == "0") return false;
    // Only the latest damaged value is remembered, so reading the same one again stays silent.
    if (lastDamaged() != text) {
        lastDamaged() = text;
        e.log.error(fmt::format("the setting \"{}\" holds '{}', not 0 or 1; large text is off", keys::kLargeText,
                                text.substr(0, 40)));
    }
    return false;
}

void applyLargeText() {
    if (!platform::Engine::exists()) return;
    platform::engine().screen.textScale = largeText() ? kLargeTextScale : 1.0f;
}

void setLargeText(bool on) {
    auto& e = platform::engine();
    e.prefs().setString(keys::kLargeText, on ? "1" : "0");
    e.screen.textScale = on ? kLargeTextScale : 1.0f;
}

void LargeTextRow::refresh() {
    if (caption)
        caption->setText(i18n::text(largeText() ? i18n::SettingsText::LargeTextOn : i18n::SettingsText::LargeTextOff));
}

void buildLargeTextRow(platform::Scene& s, platform::GameObject& page, platform::Vec2 pos, float width) {
    kit::CardStyle st;
    st.fill = kit::kPanel;
    st.radius = 0.25f;
    st.captionPx = 30;
    platform::GameObject& o = kit::card(s, kLargeTextSetting, &page, pos, {width, 0.9f}, " ", st);
    auto& row = o.add<LargeTextRow>();
    // The caption is found by name, the card's name plus "Caption"; if none is found, refresh does
    // nothing.
    platform::GameObject* c = s.find(std::string(kLargeTextSetting) + "Caption");
    row.caption = c ? c->get<platform::Text>() : nullptr;
    o.add<platform::Button>().onClick.push_back([&row] {
        // Stored first, because refresh takes the caption from the store.
        setLargeText(!largeText());
        row.refresh();
    });
}

}  // namespace casino::limits
