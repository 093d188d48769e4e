#include "core/limits/limits.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "core/kit/kit.h"
#include "core/store_keys.h"
#include "i18n/page_texts.h"
#include "platform/date_text.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/ui.h"

namespace casino::limits {

namespace {

using platform::GameObject;

std::function<bool()>& clockMovedTest() {
    static std::function<bool()> test;
    return test;
}

std::function<std::optional<platform::Ticks>()>& checkedClock() {
    static std::function<std::optional<platform::Ticks>()> clock;
    return clock;
}

/// The checked time now, or nothing.
std::optional<platform::Ticks> checkedNow() {
    const auto& clock = checkedClock();
    return clock ? clock() : std::nullopt;
}

/// The device culture before any override, so that "the device's" can be given back.
std::string& deviceCulture() {
    static std::string culture;
    return culture;
}

/// The languages the game is translated into, after the device's own (empty).
constexpr std::string_view kLanguages[] = {"",   "en", "cs", "da", "de", "el", "es", "et", "fi", "fr", "hu", "it",
                                           "ja", "lt", "lv", "no", "pl", "pt", "ro", "ru", "sv", "tr", "uk"};

platform::Prefs& prefs() { return platform::engine().prefs(); }

/// A whole number in [lo, hi] written in digits, or nothing.
std::optional<int32_t> wholeIn(std::string_view text, int32_t lo, int32_t hi) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

/// The stored whole number under `key` when it is one in [lo, hi]; otherwise `fallback`,
/// with one log line when something was stored.
int32_t readWhole(std::string_view key, int32_t lo, int32_t hi, int32_t fallback) {
    if (!prefs().hasKey(key)) return fallback;
    const std::string text = prefs().getString(key);
    if (const auto v = wholeIn(text, lo, hi)) return *v;
    platform::engine().log.error(fmt::format(
        "the setting \"{}\" holds '{}', not a whole number from {} to {}; it is off", key, text.substr(0, 40), lo, hi));
    return fallback;
}

void writeWhole(std::string_view key, int32_t v) { prefs().setString(key, std::to_string(v)); }

/// Local day number of a UTC instant, for the daily loss.
int64_t localDay(platform::Ticks utc) {
    const platform::Ticks local = utc + platform::DeviceClock::localOffsetSeconds(utc) * platform::kTicksPerSecond;
    return local / (86'400 * platform::kTicksPerSecond);
}

bool clockMoved() {
    const auto& test = clockMovedTest();
    return test && test();
}

double now() { return platform::engine().time.unscaledTime; }

void applyLanguage() {
    auto& locale = platform::engine().locale();
    const std::string& chosen = State::shared.language;
    locale.setDeviceCulture(chosen.empty() ? deviceCulture() : chosen);
}

/// The day's figure, started again when a new local day has begun, and only on a clock the
/// bonuses trust: moving the clock on a day must not give the day's losses back.
void rollDay() {
    auto& st = State::shared;
    const int64_t today = localDay(platform::engine().clock.utcNow());
    if (today == st.lossDay || clockMoved()) return;
    if (today < st.lossDay) {
        // Counted on a clock that ran ahead: the losses stay, on today's date, so that the
        // clock put right neither gives them back nor waits for that later day to end.
        st.lossDay = today;
        prefs().setString(keys::kLimitLossDay, std::to_string(today));
        return;
    }
    st.lossDay = today;
    st.dayNet = 0;
    prefs().setString(keys::kLimitLossDay, std::to_string(today));
    prefs().setString(keys::kLimitDayNet, "0");
}

// ---------------------------------------------------------------- panels in the current scene

GameObject* findOrNull(std::string_view name) {
    platform::Scene* s = platform::engine().scene();
    return s ? s->find(name) : nullptr;
}

/// The refusal's banner, made in the current scene the first time it is needed there.
void showRefusal(std::string_view why) {
    platform::Scene* s = platform::engine().scene();
    if (!s) return;
    GameObject* banner = s->find(kRefusalPanel);
    if (!banner) {
        banner = &kit::panel(*s, kRefusalPanel, nullptr, {0, 0}, {6.6f, 1.5f}, kit::hex(0x5a1f2a), 0.3f);
        banner->get<platform::Shape>()->outline = kit::kLose;
        banner->get<platform::Shape>()->outlineWidth = 0.04f;
        banner->touchable = true;  // a tap on it goes no further; it hides itself after a while
        platform::Text& t = kit::label(*s, {.name = kRefusalText,
                                            .parent = banner,
                                            .text = why,
                                            .px = 28,
                                            .size = {6.2f, 1.3f},
                                            .style = platform::FontStyle::Bold});
        t.wrap = true;
        banner->add<RefusalBanner>();
    }
    if (auto* t = s->find(kRefusalText) ? s->find(kRefusalText)->get<platform::Text>() : nullptr) t->setText(why);
    banner->setActive(true);
    if (auto* b = banner->get<RefusalBanner>()) b->shownFor = 0;
}

void showRealityCheck() {
    platform::Scene* s = platform::engine().scene();
    if (!s) return;
    GameObject* panel = s->find(kRealityPanel);
    if (!panel) {
        panel = &kit::panel(*s, kRealityPanel, nullptr, {0, 0}, {6.6f, 4.2f}, kit::kPanelRaised, 0.35f);
        panel->get<platform::Shape>()->outline = kit::kGold;
        panel->get<platform::Shape>()->outlineWidth = 0.04f;
        panel->touchable = true;  // the game under it takes no tap while it shows
        kit::label(*s, {.name = "RealityCheckTitle",
                        .parent = panel,
                        .pos = {0, 1.45f},
                        .text = i18n::text(i18n::RealityText::Title),
                        .px = 40,
                        .color = kit::kGold,
                        .size = {6.2f, 0.7f},
                        .style = platform::FontStyle::Bold});
        platform::Text& t = kit::label(
            *s, {.name = kRealityText, .parent = panel, .pos = {0, 0.35f}, .text = "", .px = 28, .size = {6.2f, 1.3f}});
        t.wrap = true;
        GameObject& go = kit::card(*s, kRealityContinue, panel, {-1.6f, -1.3f}, {2.9f, 0.9f},
                                   i18n::text(i18n::RealityText::Continue), kit::goldButton());
        go.add<platform::Button>().onClick.push_back([] { continueAfterRealityCheck(); });
        kit::CardStyle leaveStyle;
        leaveStyle.captionPx = 26;
        GameObject& leave = kit::card(*s, kRealityLeave, panel, {1.6f, -1.3f}, {2.9f, 0.9f},
                                      i18n::text(i18n::RealityText::Leave), leaveStyle);
        leave.add<platform::Button>().onClick.push_back([] {
            continueAfterRealityCheck();
            platform::engine().loadScene("Main");
        });
    }
    if (auto* t = s->find(kRealityText)->get<platform::Text>()) t->setText(realityText());
    panel->setActive(true);
    State::shared.realityShowing = true;
}

}  // namespace

void RefusalBanner::update() {
    shownFor += platform::engine().time.unscaledDeltaTime;
    if (shownFor >= kShownSeconds) gameObject().setActive(false);
}

void setClockMovedTest(std::function<bool()> moved) { clockMovedTest() = std::move(moved); }

void setCheckedClock(std::function<std::optional<platform::Ticks>()> now) { checkedClock() = std::move(now); }

void load() {
    auto& st = State::shared;
    if (st.loaded || !platform::Engine::exists()) return;
    st.loaded = true;
    auto& e = platform::engine();
    st.sessionStart = now();
    st.lastRealityCheck = st.sessionStart;
    const int32_t reality = readWhole(keys::kRealityCheckMinutes, 0, 60, 0);
    if (std::find(std::begin(kRealityChoices), std::end(kRealityChoices), reality) != std::end(kRealityChoices)) {
        st.realityMinutes = reality;
    } else {
        e.log.error(fmt::format("the setting \"{}\" holds {}, not one of off, 15, 30 or 60; it is off",
                                keys::kRealityCheckMinutes, reality));
    }
    st.sessionLimitMinutes = readWhole(keys::kSessionLimitMinutes, 0, kSessionLimitMax, 0);
    st.dailyLossLimit = readWhole(keys::kDailyLossLimit, 0, kLossLimitMax, 0);
    st.soundOff = readWhole(keys::kSoundOff, 0, 1, 0) == 1;
    e.audio().muted = st.soundOff;

    if (prefs().hasKey(keys::kCoolOffEnd)) {
        const auto date = platform::parseBinary(prefs().getString(keys::kCoolOffEnd));
        if (date && date->utc_ticks > 0) {
            st.coolOffEnd = date->utc_ticks;
        } else {
            // A cool-off the player asked for is not dropped on a damaged value: it runs for
            // the longest length from now, the safe side of what they chose.
            e.log.error(fmt::format("the setting \"{}\" is not a date-time; a 7-day cool-off runs from now",
                                    keys::kCoolOffEnd));
            st.coolOffEnd = e.clock.utcNow() + platform::Ticks{kCoolOffHours[2]} * 3600 * platform::kTicksPerSecond;
            platform::engine().prefs().setString(
                keys::kCoolOffEnd, std::to_string(platform::toBinary(*st.coolOffEnd, platform::DateKind::Utc)));
        }
    }

    st.lossDay = 0;
    st.dayNet = 0;
    if (prefs().hasKey(keys::kLimitLossDay)) {
        const std::string dayText = prefs().getString(keys::kLimitLossDay);
        const std::string netText = prefs().getString(keys::kLimitDayNet);
        int64_t day = 0;
        double net = 0;
        const auto d = std::from_chars(dayText.data(), dayText.data() + dayText.size(), day);
        const auto n = std::from_chars(netText.data(), netText.data() + netText.size(), net);
        if (d.ec == std::errc{} && n.ec == std::errc{} && std::isfinite(net)) {
            st.lossDay = day;
            st.dayNet = net;
        } else {
            e.log.error(
                fmt::format("the day's loss under \"{}\" is damaged; the day counts from 0", keys::kLimitDayNet));
        }
    }
    // No day rolls here: at start the clock check has not answered yet. The first bet or
    // settled play rolls it, by then on a clock the check has looked at.

    deviceCulture() = e.locale().deviceCulture();
    std::string lang = prefs().getString(keys::kLanguage);
    if (!lang.empty() && std::find(std::begin(kLanguages), std::end(kLanguages), lang) == std::end(kLanguages)) {
        e.log.error(fmt::format("the setting \"{}\" holds '{}', not one of the game's languages; the device's is used",
                                keys::kLanguage, lang.substr(0, 40)));
        lang.clear();
    }
    st.language = lang;
    if (!lang.empty()) applyLanguage();
}

double sessionSeconds() { return now() - State::shared.sessionStart; }

bool coolOffActive() {
    auto& st = State::shared;
    if (!st.coolOffEnd) return false;
    // A clock that cannot be trusted never ends it early: the bonuses' own test decides, and
    // the checked time must have passed the end as well as the device's.
    if (platform::engine().clock.utcNow() < *st.coolOffEnd || clockMoved()) return true;
    if (const auto checked = checkedNow(); checked && *checked < *st.coolOffEnd) return true;
    st.coolOffEnd.reset();
    prefs().deleteKey(keys::kCoolOffEnd);
    return false;
}

std::string coolOffNotice() {
    load();
    if (!coolOffActive()) return {};
    const platform::Ticks end = *State::shared.coolOffEnd;
    const platform::Ticks local = end + platform::DeviceClock::localOffsetSeconds(end) * platform::kTicksPerSecond;
    // "yyyy-MM-dd HH:mm": the log's form of the local time, without its seconds.
    return i18n::fill(i18n::text(i18n::LobbyText::CoolOffUntil), platform::formatDateTime(local).substr(0, 16));
}

bool betRefused() {
    load();
    auto& st = State::shared;
    if (coolOffActive()) {
        showRefusal(kCoolOffRunning);
        return true;
    }
    if (st.sessionLimitMinutes > 0 && sessionSeconds() >= st.sessionLimitMinutes * 60.0) {
        showRefusal(kSessionReached);
        return true;
    }
    rollDay();
    if (st.dailyLossLimit > 0 && -st.dayNet >= st.dailyLossLimit) {
        showRefusal(kLossReached);
        return true;
    }
    // Left by the back key rather than answered: it shows again in the scene the bet is made in.
    if (st.realityShowing) {
        showRealityCheck();
        return true;
    }
    if (st.realityMinutes > 0 && now() - st.lastRealityCheck >= st.realityMinutes * 60.0) {
        showRealityCheck();
        return true;
    }
    return false;
}

void notePlay(float stake, float win) {
    if (!platform::Engine::exists()) return;
    load();
    auto& st = State::shared;
    const double net = static_cast<double>(win) - static_cast<double>(stake);
    st.sessionNet += net;
    rollDay();
    st.dayNet += net;
    // Memory only: the store writes its file later, off the frame that settled.
    prefs().setString(keys::kLimitDayNet, fmt::format("{}", st.dayNet));
}

std::optional<std::string> setSessionLimit(std::string_view text) {
    load();
    if (text.find_first_not_of(' ') == std::string_view::npos) text = "0";
    const auto v = wholeIn(text, 0, kSessionLimitMax);
    if (!v) return i18n::fill(i18n::text(i18n::SettingsText::SessionRefused), std::to_string(kSessionLimitMax));
    State::shared.sessionLimitMinutes = *v;
    writeWhole(keys::kSessionLimitMinutes, *v);
    return std::nullopt;
}

std::optional<std::string> setLossLimit(std::string_view text) {
    load();
    if (text.find_first_not_of(' ') == std::string_view::npos) text = "0";
    const auto v = wholeIn(text, 0, kLossLimitMax);
    if (!v) return i18n::fill(i18n::text(i18n::SettingsText::LossRefused), std::to_string(kLossLimitMax));
    State::shared.dailyLossLimit = *v;
    writeWhole(keys::kDailyLossLimit, *v);
    return std::nullopt;
}

void cycleReality() {
    load();
    auto& st = State::shared;
    const auto* it = std::find(std::begin(kRealityChoices), std::end(kRealityChoices), st.realityMinutes);
    ++it;
    st.realityMinutes = it == std::end(kRealityChoices) ? 0 : *it;
    st.lastRealityCheck = now();
    writeWhole(keys::kRealityCheckMinutes, st.realityMinutes);
}

void startCoolOff(int32_t hours) {
    load();
    auto& st = State::shared;
    // From the checked time where there is one: a device clock set back would end it early
    // once put right. The later of the two, so that neither clock ends it sooner than asked.
    const platform::Ticks device = platform::engine().clock.utcNow();
    const platform::Ticks from = std::max(device, checkedNow().value_or(device));
    const platform::Ticks end = from + platform::Ticks{hours} * 3600 * platform::kTicksPerSecond;
    if (coolOffActive() && *st.coolOffEnd >= end) return;
    st.coolOffEnd = end;
    prefs().setString(keys::kCoolOffEnd, std::to_string(platform::toBinary(end, platform::DateKind::Utc)));
    // A cool-off is asked for seriously: kept at once, not at the next save.
    prefs().save();
}

void setSoundOff(bool off) {
    load();
    State::shared.soundOff = off;
    platform::engine().audio().muted = off;
    writeWhole(keys::kSoundOff, off ? 1 : 0);
}

void cycleLanguage() {
    load();
    auto& st = State::shared;
    const auto* it = std::find(std::begin(kLanguages), std::end(kLanguages), st.language);
    if (it != std::end(kLanguages)) ++it;
    st.language = std::string(it == std::end(kLanguages) ? std::string_view{} : *it);
    prefs().setString(keys::kLanguage, st.language);
    applyLanguage();
}

std::string realityText() {
    const auto minutes = static_cast<int64_t>(sessionSeconds() / 60);
    // Neither figure can hold "{}", so filling one slot after the other is safe.
    return i18n::fill(i18n::fill(i18n::text(i18n::RealityText::Played), std::to_string(minutes)),
                      fmt::format("{:+.2f}", State::shared.sessionNet));
}

void continueAfterRealityCheck() {
    auto& st = State::shared;
    st.realityShowing = false;
    st.lastRealityCheck = now();
    if (GameObject* p = findOrNull(kRealityPanel)) p->setActive(false);
}

}  // namespace casino::limits
