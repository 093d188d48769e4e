// The lobby "Main": the balance panel on top, five tab lists in the middle and the tab bar
// at the bottom. Every touchable object carries a ButtonsLVL wired to the same lists.
//
// Sections: names, cards, lists, the builder.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/history/profile_section.h"
#include "core/history/profile_texts.h"
#include "core/rounds/rounds_section.h"
#include "core/kit/kit.h"
#include "core/limits/settings_page.h"
#include "core/lobby/buttons_lvl.h"
#include "core/lobby/favorites.h"
#include "core/lobby/mget_button.h"
#include "core/lobby/scenes.h"
#include "core/lobby/store_notice.h"
#include "core/lobby/ttr_controller.h"
#include "core/shell/links_buttons.h"
#include "core/shell/shell_widgets.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/text_output.h"
#include "i18n/english.h"
#include "i18n/translators.h"
#include "platform/engine.h"

namespace casino {

using namespace kit;
using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;

namespace {

// ---------------------------------------------------------------- names

constexpr std::string_view kButtonsCont = "ButtonsCont";
constexpr std::string_view kPanelScroll = "PanelScroll";
constexpr std::string_view kSlotsScroll = "SlotsScroll";
constexpr std::string_view kFavoritesScroll = "FavoritesScroll";
constexpr std::string_view kProfileScroll = "ProfileScroll";
constexpr std::string_view kBankScroll = "BankScroll";
constexpr std::string_view kBalanceText = "balancetext";
constexpr std::string_view kRateUs = "ttr";

// The list viewport lies between the header and the tab bar.
constexpr float kListTop = 3.95f;
constexpr float kListBottom = -4.95f;
constexpr float kListHeight = kListTop - kListBottom;
// The viewport is 3.95 + 4.95 = 8.9 high and centred at -0.5. list() places its view from these
// two values, so moving an edge moves all five tabs together.
constexpr float kListCentre = (kListTop + kListBottom) * 0.5f;

// The game cards, top to bottom in two columns.
struct Tile {
    // `name` becomes the card's object name and also the key a star writes to the favourites
    // store. Renaming an entry orphans the marks players already have, and a comma in a name would
    // split it in two when the store is read back.
    std::string_view name, emoji, title, badge;
    std::string_view captionName = {};  ///< a translated caption's own name
};
constexpr Tile kTiles[] = {
    {"CrashBtn", "🚀", "Crash", "HOT"},
    {"BlackJackBtn", "🃏", "Blackjack", ""},
    {"StairsBtn", "🗼", "Tower", ""},
    {"LuckyCardsBtn", "🍀", "Lucky Cards", ""},
    {"VudaVaruvBtn", "🎪", i18n::english::kWheelText, "", "WheelText"},
    {"MinesBtn", "💣", "Mines", "HOT"},
    {"CoinflipBtn", "🪙", "Coin Flip", ""},
    {"WheelBtn", "🎡", "Wheel", ""},
    {"PirateGoldBtn", "🏴‍☠️", "Cannon", "NEW"},
    {"DiceBtn", "🎲", "Dice", ""},
    {"MoreOrLessBtn", "🎯", "More or Less", ""},
    {"ComputerBtn", "💻", "Computer", ""},
};
constexpr int kTileCount = static_cast<int>(std::size(kTiles));
// Tiles 2.3 high at a pitch of 2.5 leave 0.2 between rows. Columns at ±1.72 with tiles 3.3 wide
// leave 0.14 between them and end at 3.37, inside the content's half width of 3.6.
constexpr float kTop = 0.75f, kPitch = 2.5f, kTileH = 2.3f, kColumnX = 1.72f;

// Collects pointers while the lists are built, because the parts refer to each other and some
// exist only later. `translator` must be set before the first list, `stars` is complete only after
// both the games list and the favourites cards are made, and `profileStats` is null until
// profileList() has run.
struct Builder {
    Scene& s;
    std::vector<ButtonsLVL*> buttons;         ///< wired to the lists and tabs once all exist
    ButtonsTranslator* translator = nullptr;  ///< gets the labels it translates as they are made
    history::ProfileStats* profileStats = nullptr;
    std::vector<FavoriteBtn*> stars{};  ///< every card's star, told to the favourites list

    // Adds the button unwired and remembers it. buildMainScene() wires the remembered buttons in
    // one loop near its end, so a button created without this method, or after that loop, would
    // miss its lists and icons.
    ButtonsLVL& lobbyButton(GameObject& o) {
        auto& b = o.add<ButtonsLVL>();
        buttons.push_back(&b);
        return b;
    }

    // ------------------------------------------------------------ cards

    /// A game tile of the two-column grid: icon above, title below.
    GameObject& tile(GameObject& content, std::string_view name, Vec2 pos, std::string_view emoji,
                     std::string_view title, std::string_view badge = {}, std::string_view captionName = {}) {
        CardStyle st;
        st.fill = kPanel;
        st.gradientBottom = hex(0x161624);
        st.radius = 0.3f;
        // The height 2.3 repeats kTileH, which the grid uses for row positions and content height;
        // change both together.
        GameObject& o = card(s, name, &content, pos, {3.3f, 2.3f}, {}, st);
        sprite(s, std::string(name) + "Icon", &o, {0, 0.28f}, {1.3f, 1.3f}, std::string("emoji:") + std::string(emoji));
        // A plain caption is named after its card, such as "CrashBtnCaption". A translated one
        // carries its own name, which is also how the translator's pointer is chosen below.
        if (captionName.empty()) {
            label(s, {.name = std::string(name) + "Caption",
                      .parent = &o,
                      .pos = {0, -0.78f},
                      .text = title,
                      .px = 30,
                      .color = kText,
                      .size = {3.1f, 0.5f},
                      .style = platform::FontStyle::Bold});
        } else {
            // A translated caption: smaller, and on two lines where the language needs them.
            platform::Text& t = label(s, {.name = captionName,
                                          .parent = &o,
                                          .pos = {0, -0.74f},
                                          .text = title,
                                          .px = 20,
                                          .color = kText,
                                          .size = {3.0f, 0.6f},
                                          .style = platform::FontStyle::Bold});
            t.wrap = true;
            // The name must match exactly. The favourites copy passes "WheelTextFav", so it gets
            // the same look without taking this pointer over from the games list's label.
            if (captionName == "WheelText") translator->WheelText = &t;
        }
        if (!badge.empty()) {
            auto& tag = panel(s, std::string(name) + "Badge", &o, {1.05f, 0.85f}, {0.9f, 0.38f}, kGold, 0.19f);
            label(s, {.name = std::string(name) + "BadgeText",
                      .parent = &tag,
                      .pos = {0, 0},
                      .text = badge,
                      .px = 18,
                      .color = kInk,
                      .size = {0.9f, 0.38f},
                      .style = platform::FontStyle::Bold});
        }
        // The favourite star in the free corner: a finger-sized touch area round a small star.
        GameObject& star = node(s, std::string(name) + "Fav", &o, {-1.22f, 0.72f}, {0.75f, 0.75f});
        star.touchable = true;
        auto& fav = star.add<FavoriteBtn>();
        // The games list and the favourites tab both build a card with this name, so their two
        // stars share one entry in the store.
        fav.game = std::string(name);
        fav.Spr = &sprite(s, std::string(name) + "FavStar", &star, {0, 0}, {0.42f, 0.42f}, "emoji:⭐");
        // The list pointer is still null here; favoritesList() sets it once the last star exists.
        stars.push_back(&fav);
        lobbyButton(o);
        return o;
    }

    /// A wide row: icon on the left, title and a line of detail beside it, a chevron on the right.
    GameObject& row(GameObject& content, std::string_view name, float y, float height, std::string_view emoji,
                    std::string_view title, std::string_view detail, std::string_view captionName = {}) {
        CardStyle st;
        st.fill = kPanel;
        st.gradientBottom = hex(0x161624);
        st.radius = 0.3f;
        GameObject& o = card(s, name, &content, {0, y}, {6.8f, height}, {}, st);
        // Tall rows keep the icon inside the card and clear of the caption.
        const float icon = std::min(height * 0.6f, 1.1f);
        // A row 1.5 high gets an icon of 0.9. A row 2.8 high would get 1.68, so the cap of 1.1
        // applies: the icon then ends at x = -2.15, just short of the caption's left edge at 0.15
        // - 2.2 = -2.05.
        sprite(s, std::string(name) + "Icon", &o, {-2.7f, 0}, {icon, icon}, std::string("emoji:") + std::string(emoji));
        // With a detail line the plain caption moves up by 0.2 to make room; without one it is
        // centred. The translated form stays centred either way, and its box of 1.2 covers the
        // place of the detail line, so its callers pass an empty detail.
        if (captionName.empty()) {
            label(s, {.name = std::string(name) + "Caption",
                      .parent = &o,
                      .pos = {0.15f, detail.empty() ? 0 : 0.2f},
                      .text = title,
                      .px = 36,
                      .color = kText,
                      .size = {4.4f, 0.55f},
                      .style = platform::FontStyle::Bold,
                      .align = platform::TextAlign::Left});
        } else {
            // A translated caption takes the whole row, on two lines where the language needs them.
            platform::Text& t = label(s, {.name = captionName,
                                          .parent = &o,
                                          .pos = {0.15f, 0},
                                          .text = title,
                                          .px = 30,
                                          .color = kText,
                                          .size = {4.4f, 1.2f},
                                          .style = platform::FontStyle::Bold,
                                          .align = platform::TextAlign::Left});
            t.wrap = true;
            // The caption's name picks the translator's field. A new translated row needs its own
            // line here; with another name the label would be built but stay unknown to the
            // translator.
            if (captionName == "SupportText") translator->SupportText = &t;
            if (captionName == "SuppotrtDevText") translator->SuppotrtDevText = &t;
        }
        if (!detail.empty())
            label(s, {.name = std::string(name) + "Detail",
                      .parent = &o,
                      .pos = {0.15f, -0.3f},
                      .text = detail,
                      .px = 24,
                      .color = kMuted,
                      .size = {4.4f, 0.4f},
                      .style = platform::FontStyle::Regular,
                      .align = platform::TextAlign::Left});
        label(s, {.name = std::string(name) + "Chevron",
                  .parent = &o,
                  .pos = {3.0f, 0},
                  .text = "›",
                  .px = 56,
                  .color = kGold,
                  .size = {0.5f, 0.8f}});
        // Makes the whole row one button; the icon, caption and chevron get no button of their
        // own.
        lobbyButton(o);
        return o;
    }

    // ------------------------------------------------------------ lists

    /// A scroll view over the list area with its content hanging from the top edge.
    GameObject& list(GameObject& parent, std::string_view name, float contentHeight, GameObject*& content) {
        GameObject& view = node(s, name, &parent, {0, kListCentre}, {7.2f, kListHeight});
        auto& sv = view.add<platform::ScrollView>();
        // The content's origin lies on the view's top edge, 4.45 above its centre, so children are
        // placed at negative y going down. `content` is an output: the caller passes a null
        // pointer and fills the node it gets back.
        content = &node(s, std::string(name) + "Content", &view, {0, kListHeight * 0.5f}, {7.2f, contentHeight});
        sv.content = content;
        // The scroll range and the content node's own height are two separate values. Code that
        // resizes a list later, such as profileList() and FavoritesList::refresh(), has to set
        // both.
        sv.contentHeight = contentHeight;
        return view;
    }

    GameObject& gamesList(GameObject& parent) {
        // Rows top to bottom; the list position each button restores (1, 0.5, 0) matches
        // where it sits, so the player comes back to the button they left by.
        constexpr int kRows = (kTileCount + 1) / 2;
        GameObject* content = nullptr;
        // Twelve tiles make six rows: 0.75 + 5 * 2.5 + 2.3 + 0.3 = 15.85, the last 0.3 being the
        // margin under the bottom row. An odd count rounds up to one more row, with its right cell
        // empty.
        GameObject& view = list(parent, kPanelScroll, kTop + (kRows - 1) * kPitch + kTileH + 0.3f, content);
        sectionHeading(s, *content, "GamesHeading", -0.35f, "ALL GAMES");
        for (int i = 0; i < kTileCount; ++i) {
            const Tile& t = kTiles[i];
            const float x = (i % 2 == 0) ? -kColumnX : kColumnX;
            // Even indexes go left and odd ones right, and i / 2 is the row. Tile 3 lands at x =
            // 1.72 and y = -(0.75 + 1.15 + 2.5) = -4.4. FavoritesList::refresh() uses the same
            // formula, so the two tabs look alike.
            const float y = -(kTop + kTileH * 0.5f + static_cast<float>(i / 2) * kPitch);
            tile(*content, t.name, {x, y}, t.emoji, t.title, t.badge, t.captionName);
        }
        return view;
    }

    GameObject& slotsList(GameObject& parent) {
        GameObject* content = nullptr;
        // The height is set by hand to fit the rows below: they span -0.85 to -3.65 and -3.9 to
        // -6.7, which leaves 0.7 under the last. A third row needs a larger value.
        GameObject& view = list(parent, kSlotsScroll, 7.4f, content);
        sectionHeading(s, *content, "SlotsHeading", -0.35f, "SLOTS");
        row(*content, "Durev Ivaduz", -2.25f, 2.8f, "🎰", "Durev Ivaduz", "Five reels, free spins");
        row(*content, "777", -5.3f, 2.8f, "🍒", "777", "Three reels of sevens");
        return view;
    }

    GameObject& bankList(GameObject& parent) {
        GameObject* content = nullptr;
        GameObject& view = list(parent, kBankScroll, 8.1f, content);
        sectionHeading(s, *content, "BankHeading", -0.35f, "BANK");
        // Room for the daily bonus, which the bonus layer builds into this slot.
        node(s, "DailyBonusSlot", content, {0, -2.55f}, {6.8f, 3.7f});
        row(*content, "Store", -6.0f, 2.6f, "💰", "Get Coins", "Free coins for watching videos");
        return view;
    }

    GameObject& profileList(GameObject& parent) {
        GameObject* content = nullptr;
        // The 10.4 is provisional. The real height depends on the two sections at the bottom and
        // replaces it at the end of this method.
        GameObject& view = list(parent, kProfileScroll, 10.4f, content);
        sectionHeading(s, *content, "ProfileHeading", -0.35f, "PROFILE");
        limits::buildSettings(s, *content, {2.2f, -0.35f});
        // The four rows are 1.5 high and 1.65 apart, which leaves gaps of 0.15. The last ends at
        // -7.3, just above the notice, whose box runs from -7.4 to -8.1; adding a row means
        // shifting everything below it, kRoundsTop included.
        row(*content, "About", -1.6f, 1.5f, "👤", "About", "The game and its rules");
        row(*content, "NewsBtn", -3.25f, 1.5f, "📰", "News", "What is new");
        row(*content, "Support", -4.9f, 1.5f, "💬", i18n::english::kSupportText, "", "SupportText");
        row(*content, "SupportDev", -6.55f, 1.5f, "💖", i18n::english::kSuppotrtDevText, "", "SuppotrtDevText");
        // The second notice repeats the favourites tab's: the translator copies it in every language.
        platform::Text& notice = label(s, {.name = "Section2",
                                           .parent = content,
                                           .pos = {0, -7.75f},
                                           .text = "",
                                           .px = 22,
                                           .color = kGold,
                                           .size = {6.6f, 0.7f},
                                           .style = platform::FontStyle::Bold});
        notice.wrap = true;
        // The label starts empty and gets its text through this pointer.
        translator->Section2 = &notice;
        buildLinksRow(s, content, {0, -8.85f});
        // The checkable rounds follow the links, then the play history's figures, whose list
        // of plays ends the tab at its last row shown.
        constexpr float kRoundsTop = -9.6f;
        float roundsHeight = 0;
        rounds::buildRoundsSection(s, *content, kRoundsTop, roundsHeight);
        // Tops are negative and heights positive, so subtracting moves down. If the rounds section
        // came out 4 units high, the history would start at -13.6.
        const float kHistoryTop = kRoundsTop - roundsHeight;
        float historyHeight = 0;
        // The pointer is kept because the clear confirmation is built much later, in
        // buildMainScene(), and needs these same figures.
        profileStats = &history::buildProfileSection(s, view, *content, kHistoryTop, historyHeight);
        // Turns the history's top back into a distance from the content's top edge, then adds the
        // section and a margin. With a top of -13.6 and a section of 5 the tab is 18.9 high.
        const float height = -kHistoryTop + historyHeight + 0.3f;
        view.get<platform::ScrollView>()->contentHeight = height;
        content->size.y = height;
        return view;
    }

    // Must run after gamesList(): it takes the stars gathered so far, and the games list's stars
    // have to be among them. It adds its own set of tiles, so the scene holds two cards and two
    // stars for each game.
    GameObject& favoritesList(GameObject& parent) {
        GameObject* content = nullptr;
        GameObject& view = list(parent, kFavoritesScroll, 6.0f, content);
        sectionHeading(s, *content, "FavoritesHeading", -0.35f, "FAVOURITES");
        // A card of every game, shown while the game is marked; named as in the games list,
        // so that a tap opens the same scene.
        auto& favorites = view.add<FavoritesList>();
        favorites.view = view.get<platform::ScrollView>();
        // The grid is copied from the games list's constants, so a change to those moves both
        // tabs. The defaults in FavoritesList hold the same numbers but are overwritten here.
        favorites.top = kTop;
        favorites.pitch = kPitch;
        favorites.cardHeight = kTileH;
        favorites.columnX = kColumnX;
        for (const Tile& t : kTiles) {
            // A translated caption keeps its small wrapped look; its text stays the scene's English.
            const std::string_view caption =
                t.captionName.empty() ? std::string_view{} : std::string_view("WheelTextFav");
            // The cards are stacked at the origin for now; refresh() gives the marked ones their
            // places and hides the rest.
            favorites.cards.push_back(&tile(*content, t.name, {0, 0}, t.emoji, t.title, t.badge, caption));
        }
        // A copy of the vector, taken after the loop so that it holds both sets: 12 stars from the
        // games list and 12 from the cards above. A star made later would not be relit by
        // refresh().
        favorites.stars = stars;
        // With this pointer a tap in the games list updates this tab even while it is hidden.
        // Without it onTap() relights just the tapped star, and its twin on the other card keeps
        // the old look.
        for (FavoriteBtn* star : stars) star->list = &favorites;
        // The panel spans -0.9 to -5.1, which fits the height of 6 that refresh() sets when no
        // card is shown.
        auto& empty = panel(s, "FavoritesEmpty", content, {0, -3.0f}, {6.8f, 4.2f}, kPanel, 0.35f);
        empty.get<platform::Shape>()->outline = kPanelEdge;
        empty.get<platform::Shape>()->outlineWidth = 0.03f;
        sprite(s, "FavoritesEmptyIcon", &empty, {0, 0.8f}, {1.3f, 1.3f}, "emoji:⭐");
        label(s, {.name = "FavoritesEmptyTitle",
                  .parent = &empty,
                  .pos = {0, -0.4f},
                  .text = "No favourites yet",
                  .px = 36,
                  .color = kText,
                  .size = {6.4f, 0.6f},
                  .style = platform::FontStyle::Bold});
        label(s, {.name = "FavoritesEmptyText",
                  .parent = &empty,
                  .pos = {0, -1.05f},
                  .text = "Tap the star on a game's card to keep it here.",
                  .px = 24,
                  .color = kMuted,
                  .size = {6.4f, 0.5f}});
        platform::Text& notice = label(s, {.name = "Section1",
                                           .parent = &empty,
                                           .pos = {0, -1.65f},
                                           .text = i18n::english::kSection1,
                                           .px = 22,
                                           .color = kGold,
                                           .size = {6.2f, 0.6f},
                                           .style = platform::FontStyle::Bold});
        notice.wrap = true;
        translator->Section1 = &notice;
        favorites.empty = &empty;
        return view;
    }
};

}  // namespace

// Builds in an order that matters twice over: later objects draw over earlier ones and catch
// touches first, and the wiring at the end needs pointers to objects from each step before it.
void buildMainScene(Scene& s) {
    platform::engine().screen.orientation = platform::Orientation::Portrait;
    Builder b{s, {}};
    node(s, "AndroidBars", nullptr, {0, 0}).add<AndroidBars>();
    // Comes before the lists because tile(), row() and the list methods store their labels through
    // this pointer without checking it for null.
    b.translator = &node(s, "ButtonsTranslator", nullptr, {0, 0}).add<ButtonsTranslator>();

    auto& bg = panel(s, "Background", nullptr, {0, 0}, {7.2f, 12.8f}, kBackground, 0);
    bg.get<platform::Shape>()->gradientBottom = kBackgroundDeep;
    auto& audio = node(s, "LobbyAudio", nullptr, {0, 0}).add<platform::AudioSource>();
    auto& wallet = node(s, "Wallet", nullptr, {0, 0}).add<BalanceMemory>();

    // The lists first, so the header and the tab bar draw over (and catch touches on) any
    // row scrolled under them.
    GameObject& cont = node(s, kButtonsCont, nullptr, {0, 0});
    // The games list goes first so that its stars exist when favoritesList() collects them. The
    // order of the others is free of that tie, and differs from the order of the tabs in the bar.
    GameObject& games = b.gamesList(cont);
    GameObject& slots = b.slotsList(cont);
    GameObject& favorites = b.favoritesList(cont);
    GameObject& profile = b.profileList(cont);
    GameObject& bank = b.bankList(cont);
    // Four lists start hidden and the games list stays visible. The tab bar below lights the games
    // icon to match; to open on another tab, change both places.
    slots.setActive(false);
    favorites.setActive(false);
    profile.setActive(false);
    bank.setActive(false);
    // The wallet is given the games list's scroll view, not that of whichever tab is open.
    wallet.myScrollRect = games.get<platform::ScrollView>();

    // The offline banner hangs under the header, over the top of the list.
    GameObject& offline = panel(s, "ConnectBanner", nullptr, {0, 3.62f}, {6.9f, 0.6f}, hex(0x5a1f2a), 0.2f);
    offline.get<platform::Shape>()->outline = kLose;
    offline.get<platform::Shape>()->outlineWidth = 0.03f;
    label(s, {.name = "ConnectBannerText",
              .parent = &offline,
              .pos = {0, 0},
              .text = "No internet connection",
              .px = 24,
              .color = kText,
              .size = {6.6f, 0.5f},
              .style = platform::FontStyle::Bold});
    offline.setActive(false);
    // The checker sits on a node of its own and not on the banner, so hiding the banner does not
    // switch off the object that has to show it again.
    node(s, "ConnectionChecker", nullptr, {0, 0}).add<ConnectionChecker>().ConnectBanner = &offline;

    // Saves off for this run: just above the tab bar, so the offline banner keeps its place.
    GameObject& unsaved = panel(s, "StoreNotice", nullptr, {0, -4.62f}, {6.9f, 0.6f}, hex(0x2a2418), 0.2f);
    unsaved.get<platform::Shape>()->outline = kGold;
    unsaved.get<platform::Shape>()->outlineWidth = 0.03f;
    auto& unsavedText = label(s, {.name = "StoreNoticeText",
                                  .parent = &unsaved,
                                  .pos = {0, 0},
                                  .text = "",
                                  .px = 20,
                                  .color = kText,
                                  .size = {6.6f, 0.5f},
                                  .style = platform::FontStyle::Bold});
    unsaved.setActive(false);
    // As with the offline banner, the logic has its own node and holds pointers to the hidden
    // panel and its text.
    auto& notice = node(s, "StoreNoticeLogic", nullptr, {0, 0}).add<StoreNotice>();
    notice.banner = &unsaved;
    notice.text = &unsavedText;

    // A running cool-off says when it ends, over the list's heading; while the offline
    // banner shows there too, the cool-off line moves under it.
    limits::buildCoolOffBanner(s, {0, 3.62f}, &offline);

    // Header: balance panel, title, rate-us.
    GameObject& headerBg = panel(s, "HeaderBg", nullptr, {0, 5.2f}, {7.2f, 2.5f}, kBackground, 0);
    // The header spans 3.95 to 6.45, so its lower edge meets kListTop. Being touchable, it takes
    // the touches that would otherwise reach a card scrolled up behind it.
    headerBg.touchable = true;
    CardStyle pill;
    pill.fill = kPanel;
    pill.outline = hex(0xf5c542, 0.45f);
    pill.radius = 0.35f;
    pill.gradientBottom = hex(0x171726);
    GameObject& panelUi = card(s, kPanelUi, nullptr, {0, 5.55f}, {6.9f, 1.2f}, {}, pill);
    b.lobbyButton(panelUi);
    sprite(s, "BalanceCoin", &panelUi, {-2.85f, 0}, {0.75f, 0.75f}, "emoji:🪙");
    label(s, {.name = "BalanceCaption",
              .parent = &panelUi,
              .pos = {-0.75f, 0.28f},
              .text = "BALANCE",
              .px = 20,
              .color = kMuted,
              .size = {3.4f, 0.3f},
              .style = platform::FontStyle::Bold,
              .align = platform::TextAlign::Left});
    auto& balance = label(s, {.name = kBalanceText,
                              .parent = &panelUi,
                              .pos = {-0.75f, -0.13f},
                              .text = "0.00",
                              .px = 46,
                              .color = kGold,
                              .size = {3.4f, 0.6f},
                              .style = platform::FontStyle::Bold,
                              .align = platform::TextAlign::Left});
    // The component is added to the label's own object and is also handed the label, whose "0.00"
    // is just the starting text.
    balance.gameObject().add<TextOutput>().balancetext = &balance;

    CardStyle plusStyle;
    plusStyle.kind = platform::ShapeKind::Circle;
    plusStyle.fill = Color::white();  // the get-money tint gives it its rose colour
    plusStyle.outline = {0, 0, 0, 0};
    plusStyle.radius = 0.42f;
    plusStyle.captionPx = 52;
    plusStyle.captionColor = Color::white();
    GameObject& plus = card(s, kPlus, &panelUi, {2.85f, 0}, {0.85f, 0.85f}, "+", plusStyle);
    b.lobbyButton(plus);
    // The plus carries two components that answer touches, the lobby button and this shortcut, and
    // it lies on the balance panel, which is a lobby button as well. A change to one tap handler
    // should be checked against the others.
    plus.add<MGetButton>();
    // Uses the same colour that a release restores, so the button looks the same before its first
    // press as after it.
    tint(plus.get<platform::SpriteRenderer>(), MGetButton::kReleased);

    label(s, {.name = "LobbyTitle",
              .pos = {-1.45f, 4.45f},
              .text = "CASINO",
              .px = 50,
              .color = kGold,
              .size = {4.0f, 0.7f},
              .style = platform::FontStyle::Bold,
              .align = platform::TextAlign::Left});
    CardStyle rate;
    rate.fill = hex(0x2a2418);
    rate.outline = kGold;
    rate.radius = 0.35f;
    rate.captionPx = 26;
    rate.captionColor = kGold;
    GameObject& ttr = card(s, kRateUs, nullptr, {2.05f, 4.45f}, {2.7f, 0.7f}, "★ Rate us", rate);
    b.lobbyButton(ttr);
    // The controller is kept apart from the button and reaches it through the pointer.
    node(s, "RateUs", nullptr, {0, 0}).add<TTRController>().ttr = &ttr;

    // Tab bar.
    GameObject& bar = panel(s, "TabBar", nullptr, {0, -5.7f}, {7.2f, 1.4f}, kPanel, 0);
    bar.touchable = true;
    panel(s, "TabBarEdge", &bar, {0, 0.69f}, {7.2f, 0.02f}, kPanelEdge, 0);
    struct TabEntry {
        std::string_view name, sprite, caption;
    };
    // The order here fixes the order of `icons`, and the wiring below reads those by number: 0 is
    // the bank, 1 the games, and so on. Move an entry and the matching icon index has to move too,
    // or a tab lights the wrong icon.
    static constexpr TabEntry kTabs[] = {
        {kBankTab, "icon_bank", "Bank"},          {kGamesTab, "icon_games", "Games"},
        {kSlotsTab, "icon_slots", "Slots"},       {kFavoritesTab, "icon_favorites", "Favourites"},
        {kProfileTab, "icon_profile", "Profile"},
    };
    platform::SpriteRenderer* icons[5] = {};
    for (int i = 0; i < 5; ++i) {
        const TabEntry& t = kTabs[i];
        // Five tabs of 1.44 fill the width of 7.2. Their centres run from -2.88 to 2.88, with the
        // third at 0.
        GameObject& tab = node(s, t.name, &bar, {-2.88f + 1.44f * static_cast<float>(i), 0.15f}, {1.3f, 0.75f});
        tab.touchable = true;
        auto& spr = tab.add<platform::SpriteRenderer>(t.sprite);
        // Games starts lit because its list is the one left visible above.
        spr.setColor(t.name == kGamesTab ? Color::white() : ButtonsLVL::kTabDimmed);
        icons[i] = &spr;
        label(s, {.name = std::string(t.name) + "Caption",
                  .parent = &tab,
                  .pos = {0, -0.55f},
                  .text = t.caption,
                  .px = 20,
                  .color = kMuted,
                  .size = {1.4f, 0.3f}});
        b.lobbyButton(tab);
    }

    // A template that is never attached to an object: it just carries the shared pointers, so each
    // button can be wired in one call. A new shared pointer has to be set here before the loop
    // below.
    ButtonsLVL proto;
    proto.audioSource = &audio;
    proto.ButtonsCont = &cont;
    proto.PanelScroll = &games;
    proto.SlotsScroll = &slots;
    proto.FavoritesScroll = &favorites;
    proto.ProfileScroll = &profile;
    proto.BankScroll = &bank;
    proto.bankIcon = icons[0];
    proto.gamesIcon = icons[1];
    proto.slotsIcon = icons[2];
    proto.favoritesIcon = icons[3];
    proto.profileIcon = icons[4];
    // The flag lives in a component on the lists' parent, so the buttons share one flag and do not
    // each keep their own.
    proto.tabRestored = &cont.add<TabRestore>().done;
    // Runs after the last lobbyButton() call and after the template is filled. Moved higher, it
    // would skip the buttons made later or hand out null pointers.
    for (ButtonsLVL* button : b.buttons) button->wireLike(proto);
    // Dereferences the pointer that profileList() stored, so it cannot move above the lists.
    history::buildClearConfirm(s, *b.profileStats);
    history::translateProfileCaptions(s);
    limits::buildSettingsPage(s);
}

}  // namespace casino
