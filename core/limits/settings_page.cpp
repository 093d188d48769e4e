/*
 * Builds the settings page and the lobby's cool-off line, and keeps their wording in step with the
 * kept settings. A tap on a setting button changes the setting and then calls `refresh`, which
 * loads the settings again and rewrites the captions. Typed limits take another path, through
 * `sessionEdited` and `lossEdited`, which put a refusal under the field. `buildSettings` has to
 * run before `buildSettingsPage`, which finds the opening button by name to give it its tap.
 */
#include "core/limits/settings_page.h"

#include <fmt/format.h>

#include "core/comfort/comfort.h"
#include "core/kit/kit.h"
#include "core/limits/large_text.h"
#include "core/limits/limits.h"
#include "i18n/page_texts.h"
#include "platform/engine.h"

namespace casino::limits {

using namespace kit;
using platform::GameObject;
using platform::Scene;
using platform::Text;

namespace {

// Rows are centred on the page, so 6.6 of its 7.2 units leaves a margin of 0.3 on each side.
constexpr float kRowW = 6.6f;

// Relies on `card` naming the caption object after the card, so "SoundSetting" leads to
// "SoundSettingCaption". The search covers the scene rather than the card's children, so card
// names must be unique. A caption that is not found gives null, which `refresh` skips.
Text* captionOf(Scene& s, GameObject& card) {
    GameObject* c = s.find(std::string(card.name()) + "Caption");
    return c ? c->get<Text>() : nullptr;
}

/// A button whose caption states the setting; `onTap` changes it. A whole row unless told.
GameObject& settingButton(Scene& s, GameObject& page, std::string_view name, float y, std::function<void()> onTap,
                          float x = 0, float width = kRowW) {
    CardStyle st;
    st.fill = kPanel;
    st.radius = 0.25f;
    st.captionPx = 30;
    // The blank caption is a placeholder: `refresh` writes the real wording through the pointer
    // that `captionOf` returns.
    GameObject& o = card(s, name, &page, {x, y}, {width, 0.9f}, " ", st);
    o.add<platform::Button>().onClick.push_back(std::move(onTap));
    return o;
}

/// A captioned whole-number field and the line under it where a refused value is explained.
platform::InputField& numberField(Scene& s, GameObject& page, std::string_view name, std::string_view message,
                                  std::string_view caption, float y, Text*& messageText) {
    label(s, {.name = std::string(name) + "Label",
              .parent = &page,
              .pos = {-1.25f, y},
              .text = caption,
              .px = 26,
              .size = {4.0f, 0.8f},
              .align = platform::TextAlign::Left});
    // The card gets no caption of its own; the Text added next is the one the input field uses.
    GameObject& obj = card(s, name, &page, {2.2f, y}, {2.2f, 0.8f}, {}, CardStyle{kBackground, kPanelEdge, 0.2f});
    auto& t = obj.add<Text>("", 34, kText);
    t.style = platform::FontStyle::Bold;
    auto& field = obj.add<platform::InputField>();
    field.textComponent = &t;
    // With nine digits at most, the largest entry is 999999999, under the int32_t ceiling of
    // 2147483647.
    field.characterLimit = 9;
    // Handed back through the reference, since the caller needs both the field and its message.
    // The drop of 0.6 is half the field's height plus half the message's, 0.4 + 0.2, so the two
    // touch without overlapping.
    messageText = &label(s, {.name = message,
                             .parent = &page,
                             .pos = {0, y - 0.6f},
                             .text = "",
                             .px = 20,
                             .color = kLose,
                             .size = {kRowW, 0.4f}});
    return field;
}

/// The page's fixed captions, by the names the builder gives them, for `writeCaptions`; the
/// long ones wrap, as some languages need two lines where English needs one.
void findCaptions(Scene& s, SettingsPage& page) {
    const auto text = [&s](std::string_view name) {
        GameObject* o = s.find(name);
        return o ? o->get<Text>() : nullptr;
    };
    const auto caption = [&](std::string_view name) { return text(std::string(name) + "Caption"); };
    auto& c = page.captions;
    // Stays null when the scene has no opening button; `writeCaptions` then passes over it.
    c.open = caption(kSettingsButton);
    c.title = text("SettingsTitle");
    c.done = caption(kSettingsClose);
    c.playHeading = text("PlayHeading");
    c.sessionLimit = text(std::string(kSessionField) + "Label");
    c.lossLimit = text(std::string(kLossField) + "Label");
    c.limitsHint = text("LimitsHint");
    c.breakHeading = text("CoolOffHeading");
    // The index ties this array to `kCoolOffButtons`, to `kCoolOffHours` and to the wording in
    // `writeCaptions`. Reordering just one of them would make a button state one length and start
    // another.
    for (int i = 0; i < 3; ++i) c.coolOffButtons[i] = caption(kCoolOffButtons[i]);
    for (Text* t : {c.sessionLimit, c.lossLimit, c.limitsHint})
        if (t) t->wrap = true;
    if (c.limitsHint) c.limitsHint->gameObject().size.y = 0.5f;  // room for its second line
    // The button that opens the page shows before the page has ever refreshed.
    page.writeCaptions();
}

// Zero and negative values become an empty field, the form the page's hint gives for no limit: 45
// gives "45", 0 gives "".
std::string wholeText(int32_t v) { return v > 0 ? std::to_string(v) : std::string(); }

}  // namespace

// ---------------------------------------------------------------- the page

void SettingsPage::refresh() {
    load();
    const auto& st = State::shared;
    using i18n::SettingsText;
    using i18n::text;
    writeCaptions();
    if (sound) sound->setText(text(st.soundOff ? SettingsText::SoundOff : SettingsText::SoundOn));
    if (reality)
        reality->setText(st.realityMinutes > 0
                             ? i18n::fill(text(SettingsText::RealityEvery), std::to_string(st.realityMinutes))
                             : std::string(text(SettingsText::RealityOff)));
    // An empty notice means no cool-off to report, so the status line says that instead of going
    // blank.
    if (coolOff) {
        const std::string notice = coolOffNotice();
        coolOff->setText(notice.empty() ? std::string(text(SettingsText::CoolOffNone)) : notice);
    }
    if (language)
        language->setText(st.language.empty() ? std::string(text(SettingsText::LanguageDevice))
                                              : i18n::fill(text(SettingsText::LanguageChosen), st.language));
}

// Runs once from `findCaptions` while the page is built, then at each `refresh`. Captions that
// were not found are null and are skipped.
void SettingsPage::writeCaptions() {
    using i18n::SettingsText;
    const auto write = [](Text* t, SettingsText which) {
        if (t) t->setText(i18n::text(which));
    };
    write(captions.open, SettingsText::Open);
    write(captions.title, SettingsText::Title);
    write(captions.done, SettingsText::Done);
    write(captions.playHeading, SettingsText::PlayHeading);
    write(captions.sessionLimit, SettingsText::SessionLimit);
    write(captions.lossLimit, SettingsText::LossLimit);
    write(captions.limitsHint, SettingsText::LimitsHint);
    write(captions.breakHeading, SettingsText::BreakHeading);
    write(captions.coolOffButtons[0], SettingsText::OneHour);
    write(captions.coolOffButtons[1], SettingsText::OneDay);
    write(captions.coolOffButtons[2], SettingsText::OneWeek);
}

void SettingsPage::onEnable() {
    load();
    const auto& st = State::shared;
    // The fields show what is kept: a refused text of an earlier visit is gone with its message.
    filling_ = true;
    // Setting the text can raise the fields' change handlers; with `filling_` up they return at
    // once, so filling a field does not store its value again.
    if (session) session->setText(wholeText(st.sessionLimitMinutes));
    if (loss) loss->setText(wholeText(st.dailyLossLimit));
    // Must come down again before the player types, or both edit handlers would go on ignoring
    // what is entered.
    filling_ = false;
    if (sessionMessage) sessionMessage->setText("");
    if (lossMessage) lossMessage->setText("");
    refresh();
}

void SettingsPage::update() {
    auto& input = platform::engine().input;
    if (!input.backKey()) return;
    // Taken before the page hides, so that the same press is not left for another component to act
    // on.
    input.takeBackKey();
    gameObject().setActive(false);
}

void SettingsPage::sessionEdited(const std::string& text) {
    if (filling_) return;
    // The setter returns a message only when it refuses the text, so an accepted value clears the
    // earlier message. The refused text stays in the field for correction until `onEnable` fills
    // it again.
    const auto refused = setSessionLimit(text);
    if (sessionMessage) sessionMessage->setText(refused ? *refused : std::string());
}

void SettingsPage::lossEdited(const std::string& text) {
    if (filling_) return;
    const auto refused = setLossLimit(text);
    if (lossMessage) lossMessage->setText(refused ? *refused : std::string());
}

// Visibility and wording are settled here; `update` only moves the line.
void CoolOffBanner::start() {
    const std::string notice = coolOffNotice();
    if (banner) banner->setActive(!notice.empty());
    if (text && !notice.empty()) text->setText(notice);
}

void CoolOffBanner::update() {
    if (!banner || !banner->activeSelf()) return;
    // Worked out afresh from `homeY`, so the shift never adds up: a home of 4.0 gives 3.32 while
    // the offline banner shows, and 4.0 again once it hides.
    const float y = offline && offline->activeSelf() ? homeY - kMoveUnder : homeY;
    if (banner->localPosition.y != y) banner->localPosition.y = y;
}

// Makes only the card. Its tap is attached in `buildSettingsPage`, because the page it opens does
// not exist yet.
void buildSettings(Scene& s, GameObject& content, platform::Vec2 buttonPos) {
    CardStyle small;
    small.fill = kPanelRaised;
    small.radius = 0.25f;
    small.captionPx = 24;
    small.captionColor = kGold;
    card(s, kSettingsButton, &content, buttonPos, {2.2f, 0.6f}, "⚙ Settings", small);
}

void buildSettingsPage(Scene& s) {
    CardStyle small;
    small.fill = kPanelRaised;
    small.radius = 0.25f;
    small.captionPx = 24;
    small.captionColor = kGold;
    // Over the whole lobby, header and tab bar included, so that nothing under it takes a tap.
    GameObject& page = panel(s, kSettingsPage, nullptr, {0, 0}, {7.2f, 12.8f}, kBackground, 0);
    // Lets the page itself receive touches, including those that fall between its controls.
    page.touchable = true;
    page.get<platform::Shape>()->gradientBottom = kBackgroundDeep;
    auto& logic = page.add<SettingsPage>();
    label(s, {.name = "SettingsTitle",
              .parent = &page,
              .pos = {-0.9f, 5.6f},
              .text = "SETTINGS",
              .px = 44,
              .color = kGold,
              .size = {4.8f, 0.8f},
              .style = platform::FontStyle::Bold,
              .align = platform::TextAlign::Left});
    CardStyle closeStyle = small;
    GameObject& close = card(s, kSettingsClose, &page, {2.4f, 5.6f}, {1.8f, 0.7f}, "Done", closeStyle);
    close.add<platform::Button>().onClick.push_back([&page] { page.setActive(false); });
    // The handlers outlive this function, so what they capture refers to scene objects and not to
    // its locals.
    if (GameObject* open = s.find(kSettingsButton))
        open->add<platform::Button>().onClick.push_back([&page] { page.setActive(true); });

    SettingsPage* lp = &logic;
    // Sound and large text share the first row: the page has no room for another.
    constexpr float kHalfW = (kRowW - 0.1f) / 2;
    // The halves are 3.25 wide and centred at -1.675 and 1.675, so they span -3.3 to -0.05 and
    // 0.05 to 3.3: the edges of a full row with a gap of 0.1.
    constexpr float kHalfX = (kHalfW + 0.1f) / 2;
    GameObject& sound = settingButton(
        s, page, kSoundSetting, 4.3f,
        [lp] {
            setSoundOff(!State::shared.soundOff);
            lp->refresh();
        },
        -kHalfX, kHalfW);
    buildLargeTextRow(s, page, {kHalfX, 4.3f}, kHalfW);
    logic.sound = captionOf(s, sound);

    label(s, {.name = "PlayHeading",
              .parent = &page,
              .pos = {0, 3.35f},
              .text = "PLAYING WITHIN LIMITS",
              .px = 24,
              .color = kMuted,
              .size = {kRowW, 0.4f},
              .style = platform::FontStyle::Bold,
              .align = platform::TextAlign::Left});
    GameObject& reality = settingButton(s, page, kRealitySetting, 2.6f, [lp] {
        cycleReality();
        lp->refresh();
    });
    logic.reality = captionOf(s, reality);

    logic.session =
        &numberField(s, page, kSessionField, kSessionMessage, "Session limit (minutes)", 1.45f, logic.sessionMessage);
    // Only the message under the field is updated on an edit; no `refresh` is needed, as no
    // caption states the limit.
    logic.session->onValueChanged.push_back([lp](const std::string& t) { lp->sessionEdited(t); });
    logic.loss = &numberField(s, page, kLossField, kLossMessage, "Daily loss limit (coins)", 0.05f, logic.lossMessage);
    logic.loss->onValueChanged.push_back([lp](const std::string& t) { lp->lossEdited(t); });
    label(s, {.name = "LimitsHint",
              .parent = &page,
              .pos = {0, -0.95f},
              .text = "Empty or 0: no limit. When one is reached, the next bet is refused.",
              .px = 20,
              .color = kMuted,
              .size = {7.0f, 0.4f}});  // wider than a row: the line is a little longer

    label(s, {.name = "CoolOffHeading",
              .parent = &page,
              .pos = {0, -1.65f},
              .text = "TAKE A BREAK",
              .px = 24,
              .color = kMuted,
              .size = {kRowW, 0.4f},
              .style = platform::FontStyle::Bold,
              .align = platform::TextAlign::Left});
    constexpr std::string_view kCaptions[] = {"1 hour", "24 hours", "7 days"};
    for (int i = 0; i < 3; ++i) {
        CardStyle st;
        st.fill = kPanel;
        st.captionPx = 28;
        // Centres fall at -2.2, 0 and 2.2; at a width of 2.0 that leaves gaps of 0.2.
        GameObject& b = card(s, kCoolOffButtons[i], &page, {-2.2f + 2.2f * static_cast<float>(i), -2.4f}, {2.0f, 0.9f},
                             kCaptions[i], st);
        // Copied into the handler by value, so each button keeps its own length after the loop has
        // ended.
        const int32_t hours = kCoolOffHours[i];
        b.add<platform::Button>().onClick.push_back([lp, hours] {
            startCoolOff(hours);
            lp->refresh();
        });
    }
    Text& status = label(s, {.name = kCoolOffStatus,
                             .parent = &page,
                             .pos = {0, -3.25f},
                             .text = "",
                             .px = 22,
                             .color = kGold,
                             .size = {kRowW, 0.6f}});
    status.wrap = true;
    logic.coolOff = &status;

    // The handler looks the other rows up when tapped, since the comfort row is not built until
    // further down.
    Scene* sp = &s;
    GameObject& language = settingButton(s, page, kLanguageSetting, -4.3f, [lp, sp] {
        cycleLanguage();
        lp->refresh();
        // The rows that write their own captions follow the language too.
        if (GameObject* row = sp->find("ComfortRow"))
            if (auto* c = row->get<comfort::SettingsRow>()) c->refresh();
        if (GameObject* row = sp->find(kLargeTextSetting))
            if (auto* c = row->get<LargeTextRow>()) c->refresh();
    });
    logic.language = captionOf(s, language);
    comfort::buildSettingsRow(s, page, -5.35f);
    // Has to follow the building of every named caption: one that did not exist yet would stay
    // null and keep its English text.
    findCaptions(s, logic);
    page.setActive(false);
}

void buildCoolOffBanner(Scene& s, platform::Vec2 pos, GameObject* offline) {
    GameObject& banner = panel(s, kCoolOffBanner, nullptr, pos, {6.9f, 0.6f}, hex(0x2a2418), 0.2f);
    banner.get<platform::Shape>()->outline = kGold;
    banner.get<platform::Shape>()->outlineWidth = 0.03f;
    Text& text = label(s, {.name = kCoolOffBannerText,
                           .parent = &banner,
                           .text = "",
                           .px = 22,
                           .size = {6.6f, 0.5f},
                           .style = platform::FontStyle::Bold});
    banner.setActive(false);
    // The logic sits on a node of its own because the banner starts hidden, and a component on an
    // object never shown would not start and so could not reveal it.
    auto& logic = node(s, "CoolOffBannerLogic", nullptr, {0, 0}).add<CoolOffBanner>();
    logic.banner = &banner;
    logic.text = &text;
    logic.offline = offline;
    // Kept apart from the banner's position, which `update` overwrites.
    logic.homeY = pos.y;
}

}  // namespace casino::limits
