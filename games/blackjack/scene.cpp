// The blackjack table: a felt canvas laid out in logical pixels from the screen's centre,
// the banker's and the two player hands with their spots and score badges, the stake chips,
// the chip row, the action and deal buttons, the win and reward panels and the music switch.
//
// Sections: the way back, helpers, the builder.

#include "games/blackjack/scene.h"

#include <string>

#include "core/kit/kit.h"
#include "core/lobby/back_to_menu.h"
#include "games/blackjack/card.h"
#include "games/blackjack/cards_slot.h"
#include "games/blackjack/chips.h"
#include "games/blackjack/game.h"
#include "games/blackjack/names.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace casino::blackjack {

using namespace kit;
using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

// ---------------------------------------------------------------- the way back

/// The top bar's back button on this table: leaving through the table, so that chips on the
/// table go back to the balance first.
class TableBackButton final : public platform::Component {
public:
    // This component joins a button that the chrome has already built, so it finds the renderer on
    // its own object instead of being handed one.
    void start() override { Spr = gameObject().get<platform::SpriteRenderer>(); }
    void onPress() override { kit::holdTint(Spr, true); }
    void onRelease() override { kit::holdTint(Spr, false); }
    void onTap() override {
        // The controller is looked up at each tap, not stored. With no controller there is no
        // round to close, and the tap goes straight to the lobby.
        if (Game* g = Game::Instance()) g->Exit();
        else returnToLobby();
    }

private:
    platform::SpriteRenderer* Spr = nullptr;
};

// ---------------------------------------------------------------- helpers

constexpr Color kFelt = hex(0x11703f);
constexpr Color kFeltDeep = hex(0x0a4426);
constexpr Color kFeltLine = hex(0xf3d37a, 0.55f);
// In logical pixels. Under the table node's 0.01 scale this measures 1.2 by 1.68 units.
constexpr Vec2 kCardSize{120, 168};

/// A button on the canvas: a card shape with a caption and a `Button` calling `action`.
GameObject& actionButton(platform::Scene& s, std::string_view name, GameObject* parent, Vec2 pos, Vec2 size,
                         std::string_view caption, Color fill, Color bottom, Color ink, std::function<void()> action) {
    CardStyle st;
    st.fill = fill;
    st.gradientBottom = bottom;
    st.outline = hex(0x000000, 0.35f);
    // Half the height rounds the ends fully: 42 for the 84-pixel action buttons, 46 for Deal and
    // Cancel.
    st.radius = size.y * 0.5f;
    st.captionPx = 30;
    st.captionColor = ink;
    GameObject& b = card(s, name, parent, pos, size, caption, st);
    b.get<CardShape>()->outlineWidth = 3;
    b.add<platform::Button>().onClick.push_back(std::move(action));
    return b;
}

// Builds a round badge that starts out invisible. The badge is returned as its fading panel, and
// its text comes back through `label_`, because the controller needs both: one to show the badge,
// the other to write the score.
platform::FadingPanel& scoreBadge(platform::Scene& s, std::string_view panelName, std::string_view labelName,
                                  GameObject* parent, Vec2 pos, platform::Text*& label_) {
    GameObject& p = node(s, panelName, parent, pos, {70, 70});
    auto& shape = p.add<platform::Shape>(platform::ShapeKind::Circle, hex(0x101018, 0.92f));
    shape.outline = kGold;
    shape.outlineWidth = 4;
    p.sortingOrder = 20;
    auto& fade = p.add<platform::FadingPanel>();
    // Nothing is seen until the alpha is raised. The badge lies over the cards, so it must not
    // take touches even while it is visible.
    fade.alpha = 0;
    fade.blocksTouch = false;
    label_ = &label(s, {.name = labelName,
                        .parent = &p,
                        .pos = {0, 0},
                        .text = "0",
                        .px = 34,
                        .color = kText,
                        .size = {70, 50},
                        .style = platform::FontStyle::Bold});
    return fade;
}

/// The spots of one hand, under "<slot>Spots": positions in table pixels.
struct Spots {
    // Listed in the order the initialisers below use. The nodes made from them hang under a group
    // at the table's origin, so the numbers can be compared directly with the other positions on
    // the table.
    Vec2 stage1, stage23, low, panel1, panel3;
};

// Makes a hand at `start` and ties its score badge to it. The badge must exist before the call.
// With `spots` null no spot nodes are made, and the slot's five spot pointers keep their defaults;
// the banker's hand is built that way.
CardsSlot& handSlot(platform::Scene& s, std::string_view name, GameObject& table, Vec2 start, const Spots* spots,
                    GameObject* scorepanel) {
    GameObject& o = node(s, name, &table, start);
    o.sortingOrder = 10;
    auto& slot = o.add<CardsSlot>();
    slot.scorepanel = scorepanel;
    if (spots) {
        GameObject& g = node(s, std::string(name) + "Spots", &table, {0, 0});
        slot.stage1 = &node(s, "stage1", &g, spots->stage1);
        slot.stage23 = &node(s, "stage23", &g, spots->stage23);
        slot.LowPosition = &node(s, "LowPosition", &g, spots->low);
        slot.scorepanelmove = &node(s, "scorepanelmove", &g, spots->panel1);
        slot.scorepanelmove3 = &node(s, "scorepanelmove3", &g, spots->panel3);
    }
    return slot;
}

// Builds one stake chip under `spot`: its picture, an amount plate and a second picture for the
// flying chip. Sizes here are halved by the spot's scale: the 150-pixel picture covers 75 table
// pixels, and the plate sits 56 below the centre.
Chip& stakeChip(platform::Scene& s, std::string_view name, GameObject& spot) {
    GameObject& o = node(s, name, &spot, {0, 0}, {150, 150});
    o.sortingOrder = 5;
    auto& chip = o.add<Chip>();
    chip.image = &node(s, "image", &o, {0, 0}, {150, 150}).add<platform::Image>("bj_chip0");
    GameObject& t = node(s, "text", &o, {0, -112}, {170, 58});
    // The backdrop and the amount share one node, so they move together. The radius 29 is half of
    // the plate's height of 58, which gives it round ends.
    t.add<platform::Shape>(platform::ShapeKind::RoundedRect, hex(0x000000, 0.7f), 29);
    chip.text = &t.add<platform::Text>("0", 40, kGold);
    chip.text->style = platform::FontStyle::Bold;
    // It lies exactly over `image` and starts with the same sprite, so the two look like one chip
    // until one of them moves or changes.
    chip.flyChip = &node(s, "flyChip", &o, {0, 0}, {150, 150}).add<platform::Image>("bj_chip0");
    return chip;
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildScene(platform::Scene& s) {
    GameChrome chrome = buildGameChrome(s, "Blackjack");
    // The table leaves through `Game::Exit` (chips on the table go back first), for the back
    // key and for the visible button alike.
    if (auto* c = chrome.backToMenu->get<BackToMenu>()) c->setEnabled(false);
    if (auto* c = chrome.backButton->get<BackButton>()) c->setEnabled(false);
    // The replacement goes on the same object, which keeps the button's place and look. The stock
    // handler is switched off first, so a tap is answered once.
    chrome.backButton->add<TableBackButton>();

    GameObject& table = node(s, kTable, nullptr, {0, 0});
    // From here on, positions and sizes under the table are pixels: the felt's width of 720
    // becomes 7.2 units. A node created outside this parent would not be scaled.
    table.localScale = {0.01f, 0.01f};

    // The felt, its rail and its printing.
    GameObject& rail = panel(s, "Rail", &table, {0, 508}, {720, 26}, hex(0x6b3d1c), 0);
    rail.get<platform::Shape>()->gradientBottom = hex(0x3b1f0c);
    // The felt reaches from y -632 to 496 and the rail from 495 to 521. The one-pixel overlap
    // keeps a gap from showing between them; move or resize them together.
    GameObject& felt = panel(s, "Felt", &table, {0, -68}, {720, 1128}, kFelt, 0);
    felt.get<platform::Shape>()->gradientBottom = kFeltDeep;
    // The ring is far wider than the felt, 1600 against 720, so its sides fall outside and only a
    // shallow curve crosses the table. Its lowest point is at y 40: centre 460 less half of 840.
    auto& arc =
        node(s, "FeltArc", &table, {0, 460}, {1600, 840}).add<platform::Shape>(platform::ShapeKind::Ring, kFeltLine);
    arc.outlineWidth = 4;
    // Print only. The rate itself is the factor 1.5 in `payout`, so a change there needs a change
    // of this text.
    label(s, {.name = "FeltPays",
              .parent = &table,
              .pos = {0, 150},
              .text = "BLACKJACK PAYS 3 TO 2",
              .px = 28,
              .color = hex(0xf3d37a, 0.9f),
              .size = {600, 40},
              .style = platform::FontStyle::Bold});
    // Also print only: `bankerDraws` enforces it by drawing on a score below 17.
    label(s, {.name = "FeltRule",
              .parent = &table,
              .pos = {0, 112},
              .text = "DEALER MUST STAND ON 17",
              .px = 20,
              .color = hex(0xf3d37a, 0.6f),
              .size = {600, 30},
              .style = platform::FontStyle::Bold});
    label(s, {.name = "FeltDealer",
              .parent = &table,
              .pos = {-60, 440},
              .text = "DEALER",
              .px = 22,
              .color = hex(0xffffff, 0.55f),
              .size = {200, 30},
              .style = platform::FontStyle::Bold});
    // Centred on the same point as the chip spot further down, so the stake lies inside the ring:
    // a 75-pixel chip in a circle of 124.
    auto& bet =
        node(s, "BetCircle", &table, {0, 20}, {124, 124}).add<platform::Shape>(platform::ShapeKind::Ring, kFeltLine);
    bet.outlineWidth = 4;

    // Sounds.
    GameObject& soundObj = node(s, kSoundManager, &table, {0, 0});
    auto& sound = soundObj.add<SoundManager>();
    sound.uiAudio = &node(s, "uiAudio", &soundObj, {0, 0}).add<platform::AudioSource>();
    sound.musicAudio = &node(s, "musicAudio", &soundObj, {0, 0}).add<platform::AudioSource>();

    // The shoe and the deck; cards set off from it.
    GameObject& shoe = panel(s, "Shoe", &table, {284, 452}, {96, 128}, hex(0x2a1a10), 12);
    shoe.get<platform::Shape>()->outline = hex(0xf3d37a, 0.6f);
    shoe.get<platform::Shape>()->outlineWidth = 3;
    node(s, "ShoeBack", &shoe, {0, 4}, {80, 112}).add<platform::Image>(kCardBack);
    // The dealer has the same position as the shoe but is not its child, so moving one means
    // moving the other.
    GameObject& dealerObj = node(s, kDealer, &table, {284, 452});
    dealerObj.sortingOrder = 30;  // cards fly above the table furniture
    auto& dealer = dealerObj.add<Dealer>();
    dealer.cardTemplate = std::string(kCardTemplate);
    // The name registered here must match `dealer.cardTemplate`; both come from one constant. The
    // factory captures nothing from this function, so it can be called after the build has
    // returned.
    s.addTemplate(std::string(kCardTemplate), [](platform::Scene& sc, GameObject* parent) -> GameObject& {
        GameObject& c = sc.create(std::string(kCardTemplate), parent);
        c.size = kCardSize;
        // A new card shows its back. `Card` is given both the name of that sprite and the image
        // that displays it.
        auto& img = c.add<platform::Image>(kCardBack);
        auto& card = c.add<Card>();
        card.back = std::string(kCardBack);
        card.image = &img;
        return c;
    });

    // The score badges (drawn above the cards) and the hands with their spots.
    platform::Text *bankerScore = nullptr, *playerScore = nullptr, *playerScore2 = nullptr;
    // The badges come before the hands because each hand takes its badge's object. These calls
    // also fill the three text pointers, which are passed to the controller at the end.
    auto& bankerBadge = scoreBadge(s, kBankerScorePanel, kBankerScore, &table, {-265, 320}, bankerScore);
    auto& playerBadge = scoreBadge(s, kPlayerScorePanel, kPlayerScore, &table, {-150, -265}, playerScore);
    auto& playerBadge2 = scoreBadge(s, kPlayerScorePanel2, kPlayerScore2, &table, {40, -265}, playerScore2);
    CardsSlot& bankerSlot = handSlot(s, kBankerSlot, table, {-150, 290}, nullptr, &bankerBadge.gameObject());
    // The two hands share places: `second.stage1` equals `first.stage23`, and `second.panel1`
    // equals `first.panel3`. Each player hand starts at its own `stage23`. Change shared values in
    // both rows.
    const Spots first{{-270, -170}, {-150, -170}, {-292, -300}, {-270, -265}, {-150, -265}};
    const Spots second{{-150, -170}, {40, -170}, {222, -300}, {-150, -265}, {222, -200}};
    CardsSlot& playerSlot = handSlot(s, kPlayerSlot, table, first.stage23, &first, &playerBadge.gameObject());
    CardsSlot& playerSlot2 = handSlot(s, kPlayerSlot2, table, second.stage23, &second, &playerBadge2.gameObject());

    // The stake chips: their spot is at half scale, so that the side, banker and player
    // spots (505, 500 units away) lie on the table.
    GameObject& chipSpot = node(s, "ChipSpot", &table, {0, 20});
    // Distances under this node count half: a chip sent 505 units sideways lands 252.5 table
    // pixels out, within the felt's half width of 360.
    chipSpot.localScale = {0.5f, 0.5f};
    chipSpot.sortingOrder = 8;
    Chip& chip1 = stakeChip(s, kChip1, chipSpot);
    Chip& chip2 = stakeChip(s, kChip2, chipSpot);

    // Wraps a `Game` method as a click handler. The controller is created only at the end of this
    // function, so the handler can't hold a pointer to it and asks for the instance on each click.
    // Without an instance the click does nothing.
    auto call = [](void (Game::*fn)()) {
        return [fn] {
            if (Game* g = Game::Instance()) (g->*fn)();
        };
    };

    // The action buttons.
    GameObject& buttons = node(s, kButtonsPanel, &table, {0, -432});
    buttons.sortingOrder = 40;
    auto& bp = buttons.add<UIButtonsPanel>();
    // The four centres are 172 apart, which leaves 12 pixels between buttons of 160. The row spans
    // -338 to 338 and so fits the felt; a wider button needs new centres.
    const Vec2 bsize{160, 84};
    bp.buttonHit = &actionButton(s, kHit, &buttons, {-258, 0}, bsize, "HIT", hex(0x2fbf71), hex(0x1d8a50), kText,
                                 call(&Game::Hit));
    bp.buttonStand = &actionButton(s, kStand, &buttons, {-86, 0}, bsize, "STAND", hex(0xe5484d), hex(0xa82a30), kText,
                                   call(&Game::Stand));
    bp.buttonDouble =
        &actionButton(s, kDouble, &buttons, {86, 0}, bsize, "DOUBLE", kGold, kGoldDeep, kInk, call(&Game::Double));
    bp.buttonSplit = &actionButton(s, kSplit, &buttons, {258, 0}, bsize, "SPLIT", hex(0x3b82f6), hex(0x2357b5), kText,
                                   call(&Game::Split));

    // Deal and Cancel, shown while chips lie on the table between rounds.
    GameObject& deal =
        actionButton(s, kDeal, &table, {110, -432}, {300, 92}, "DEAL", kGold, kGoldDeep, kInk, call(&Game::GameStart));
    // Deal and Cancel lie on the same strip, y -432, as the action buttons, and would cover them
    // if both sets were shown. They hang on the table, not on the buttons panel, so they can be
    // shown while that panel is hidden.
    GameObject& cancel = actionButton(s, kCancel, &table, {-185, -432}, {210, 92}, "CANCEL", kPanelRaised, kPanel,
                                      kText, call(&Game::ClearChips));
    for (GameObject* o : {&deal, &cancel}) o->sortingOrder = 40;
    // This relies on `card` naming the caption child after the button with "Caption" added. The
    // larger size applies to Deal alone; Cancel keeps the 30 set in `actionButton`.
    deal.find(std::string(kDeal) + "Caption")->get<platform::Text>()->setFontSize(40);

    // The chip row.
    GameObject& chipsRow = node(s, kChipsPanel, &table, {0, -560});
    chipsRow.sortingOrder = 40;
    auto& cp = chipsRow.add<UIChipsPanel>();
    cp.chip1 = &chip1;
    static constexpr const char* kChipCaptions[] = {"1", "10", "100", "1K", "10K", "100K"};
    // The index ties the sprite, the caption and the place in `cp.chips` together, so all three
    // must keep the same order. Centres run from -285 to 285 in steps of 114, leaving 10 pixels
    // between chips of 104.
    for (int i = 0; i < 6; ++i) {
        GameObject& b =
            node(s, "chips" + std::to_string(i), &chipsRow, {-285.0f + 114.0f * static_cast<float>(i), 0}, {104, 104});
        b.touchable = true;
        b.add<platform::Image>("bj_chip" + std::to_string(i));
        // Unlike the action buttons, these get no click handler here; the panel receives the
        // objects through `cp.chips`.
        b.add<platform::Button>();
        const bool darkInk = i == 0 || i == 5;
        label(s, {.name = "chips" + std::to_string(i) + "Label",
                  .parent = &b,
                  .pos = {0, 0},
                  .text = kChipCaptions[i],
                  .px = i >= 2 ? 26.0f : 30.0f,
                  .color = darkInk ? kInk : kText,
                  .size = {70, 40},
                  .style = platform::FontStyle::Bold});
        // Pushed from the lowest value to the highest, so position 2 is the 100 chip.
        cp.chips.push_back(&b);
    }

    // Win and reward displays.
    GameObject& win = panel(s, kWinPanel, &table, {0, 60}, {400, 130}, hex(0x0d0d14, 0.92f), 24);
    win.sortingOrder = 50;
    win.get<platform::Shape>()->outline = kGold;
    win.get<platform::Shape>()->outlineWidth = 4;
    auto& winMoney = label(s, {.name = kWinMoney,
                               .parent = &win,
                               .pos = {0, -8},
                               .text = "+0",
                               .px = 64,
                               .color = kWin,
                               .size = {380, 80},
                               .style = platform::FontStyle::Bold});
    // A child of the win panel, so it moves and hides with it. At y 78 it straddles the panel's
    // top edge, which is at 65; the amount sits 8 pixels low to leave it room.
    GameObject& bj = panel(s, kWinBJ, &win, {0, 78}, {300, 54}, kGold, 27);
    bj.get<platform::Shape>()->gradientBottom = kGoldDeep;
    label(s, {.name = "winBJCaption",
              .parent = &bj,
              .pos = {0, 0},
              .text = "BLACKJACK!",
              .px = 32,
              .color = kInk,
              .size = {290, 44},
              .style = platform::FontStyle::Bold});
    GameObject& reward = panel(s, kRewardPanel, &table, {0, 60}, {400, 130}, hex(0x0d0d14, 0.92f), 24);
    reward.sortingOrder = 50;
    reward.get<platform::Shape>()->outline = kWin;
    reward.get<platform::Shape>()->outlineWidth = 4;
    auto& rewardMoney = label(s, {.name = kRewardMoney,
                                  .parent = &reward,
                                  .pos = {0, 0},
                                  .text = "0",
                                  .px = 64,
                                  .color = kGold,
                                  .size = {380, 80},
                                  .style = platform::FontStyle::Bold});

    // The music switch: on plays the table's sounds, off mutes both outputs.
    label(s, {.name = "musicCaption",
              .parent = &table,
              .pos = {-290, 424},
              .text = "SOUND",
              .px = 20,
              .color = hex(0xffffff, 0.6f),
              .size = {100, 30},
              .style = platform::FontStyle::Bold});
    GameObject& music = node(s, kMusicSwitch, &table, {-290, 462}, {72, 40});
    music.touchable = true;
    auto& toggle = music.add<platform::Toggle>();
    // Set before the handler is attached, so this first value does not reach the sound manager.
    toggle.setIsOn(true);
    // The switch says "on" and the manager takes "muted", hence the negation. The manager is
    // looked up at each change, and a change without one is ignored.
    toggle.onValueChanged.push_back([](bool on) {
        if (SoundManager* sm = SoundManager::Instance()) sm->mute(!on);
    });

    // The controller, last: the chips and panels it drives have run their start-up hooks.
    GameObject& gameObj = node(s, kGame, &table, {0, 0});
    auto& game = gameObj.add<Game>();
    // The pointers are filled in after `add` has returned, so code that the controller runs inside
    // `add` can't count on them yet.
    game.chip1 = &chip1;
    game.chip2 = &chip2;
    game.btnDeal = &deal;
    game.btnCancel = &cancel;
    game.chipsPanel = &cp;
    game.buttonsPanel = &bp;
    game.dealer = &dealer;
    game.bankerSlot = &bankerSlot;
    game.playerSlot = &playerSlot;
    game.playerSlot2 = &playerSlot2;
    // The controller gets the badges as fading panels, and their texts separately below. Keep the
    // pairs matched, or a score appears in another hand's badge.
    game.bankerScorePanel = &bankerBadge;
    game.playerScorePanel = &playerBadge;
    game.playerScorePanel2 = &playerBadge2;
    game.bankerScore = bankerScore;
    game.playerScore = playerScore;
    game.playerScore2 = playerScore2;
    game.winMoney = &winMoney;
    // Between the banker's cards and the felt's print, clear of the win panel's pop.
    auto& resultText = label(s, {.name = "ResultText",
                                 .parent = &table,
                                 .pos = {0, 200},
                                 .text = "",
                                 .px = Game::kResultPx,
                                 .color = kText,
                                 .size = {600, 120},  // two lines after a split, one per hand
                                 .style = platform::FontStyle::Bold});
    // `label` returns the text component, so the order is set through its object. At 40 the result
    // stays below the win and reward panels, which are at 50.
    resultText.gameObject().sortingOrder = 40;
    game.resultText = &resultText;
    game.winPanel = &win;
    game.winBJ = &bj;
    game.rewardPanel = &reward;
    game.rewardMoney = &rewardMoney;
    game.musicSwitch = &toggle;
}

}  // namespace casino::blackjack
