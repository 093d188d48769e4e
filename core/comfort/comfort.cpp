#include "core/comfort/comfort.h"

#include <fmt/format.h>

#include "core/kit/kit.h"
#include "core/store_keys.h"
#include "i18n/page_texts.h"
#include "platform/engine.h"

namespace casino::comfort {

namespace {

/// The stored switch under `key`: "1" on, "0" or nothing off; anything else is off, with one
/// log line for each damaged text (`logged` keeps the last one told).
bool readSwitch(std::string_view key, std::string& logged) {
    auto& e = platform::engine();
    if (!e.prefs().hasKey(key)) return false;
    const std::string text = e.prefs().getString(key);
    if (text == "1") return true;
    if (text == "0") return false;
    if (text != logged)
        e.log.error(fmt::format("the setting \"{}\" holds '{}', not 0 or 1; it is off", key, text.substr(0, 40)));
    logged = text;
    return false;
}

void writeSwitch(std::string_view key, bool on) { platform::engine().prefs().setString(key, on ? "1" : "0"); }

}  // namespace

void load() {
    auto& st = State::shared;
    if (st.loaded) return;
    st.loaded = true;
    st.quickPlay = readSwitch(keys::kQuickPlay, st.damagedQuick);
    st.reducedMotion = readSwitch(keys::kReducedMotion, st.damagedReduced);
}

void apply() {
    // Read again at every scene, so that a value written behind the page's back (a play
    // script's `pref` line, a restored store) counts from the next scene on.
    State::shared.loaded = false;
    load();
    auto& e = platform::engine();
    e.quickSteps = State::shared.quickPlay ? kQuickSteps : 1;
    e.reducedMotion = State::shared.reducedMotion;
}

void gameScene(platform::Scene& scene) {
    scene.quickPlay = true;
    apply();
}

void setQuickPlay(bool on) {
    writeSwitch(keys::kQuickPlay, on);
    apply();
}

void setReducedMotion(bool on) {
    writeSwitch(keys::kReducedMotion, on);
    apply();
}

void SettingsRow::refresh() {
    load();
    using i18n::SettingsText;
    if (quick)
        quick->setText(i18n::text(State::shared.quickPlay ? SettingsText::QuickPlayOn : SettingsText::QuickPlayOff));
    if (reduced)
        reduced->setText(
            i18n::text(State::shared.reducedMotion ? SettingsText::ReducedMotionOn : SettingsText::ReducedMotionOff));
}

void buildSettingsRow(platform::Scene& s, platform::GameObject& page, float y) {
    using namespace kit;
    platform::GameObject& row = node(s, "ComfortRow", &page, {0, y});
    auto& logic = row.add<SettingsRow>();
    CardStyle st;
    st.fill = kPanel;
    st.radius = 0.25f;
    st.captionPx = 24;  // two captions to a row: "Reduced motion: off" keeps a margin
    constexpr float kHalfW = 3.25f;
    constexpr float kGap = 0.1f;
    platform::GameObject& quick = card(s, kQuickPlaySetting, &row, {-(kHalfW + kGap) / 2, 0}, {kHalfW, 0.9f}, " ", st);
    platform::GameObject& reduced =
        card(s, kReducedMotionSetting, &row, {(kHalfW + kGap) / 2, 0}, {kHalfW, 0.9f}, " ", st);
    auto caption = [&s](platform::GameObject& o) {
        platform::GameObject* c = s.find(fmt::format("{}Caption", o.name()));
        return c ? c->get<platform::Text>() : nullptr;
    };
    logic.quick = caption(quick);
    logic.reduced = caption(reduced);
    SettingsRow* lp = &logic;
    quick.add<platform::Button>().onClick.push_back([lp] {
        setQuickPlay(!State::shared.quickPlay);
        lp->refresh();
    });
    reduced.add<platform::Button>().onClick.push_back([lp] {
        setReducedMotion(!State::shared.reducedMotion);
        lp->refresh();
    });
    logic.refresh();
}

}  // namespace casino::comfort
