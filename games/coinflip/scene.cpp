// The coin-flip scene: multipliers on top, the coin, the side buttons, the bet row and the
// play/take buttons that the UI animator swaps while a game runs.
//
// Sections: animations, the builder.

#include "games/coinflip/scene.h"

#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "games/coinflip/coin_anim_controller.h"
#include "games/coinflip/names.h"
#include "games/coinflip/play_button_chests.h"
#include "games/coinflip/th_buttons.h"
#include "platform/engine.h"

namespace casino::coinflip {

using platform::AnimClip;
using platform::AnimProperty;
using platform::GameObject;
using platform::Vec2;

namespace {

// ---------------------------------------------------------------- animations

constexpr float kCoinY = 1.35f;
// Both flip clips last this long, whatever their number of turns: five turns take 0.2 s each and
// four take 0.25 s each.
constexpr float kFlipLength = 1.0f;
// Added to kCoinY at the middle of the flip, so the coin rises from 1.35 to 2.15 and is back at
// 1.35 when the clip ends.
constexpr float kTossHeight = 0.8f;
constexpr float kHidden = kit::kSwapHidden;  ///< local y below the screen edge for the button not in use
constexpr float kSwapTime = 0.3f;

/// A flip that turns the coin `turns` times: each turn happens while the coin is edge-on
/// (horizontal scale 0), and the landing is judged at the very end.
AnimClip flipClip(std::string_view name, int turns, CoinAnimController& coin) {
    AnimClip clip;
    clip.name = std::string(name);
    clip.length = kFlipLength;
    platform::AnimTrack scale{"", AnimProperty::ScaleX, {{0, 1}}};
    // With five turns a step is 0.2 s: the coin is edge-on at 0.1, 0.3, 0.5, 0.7 and 0.9 s and at
    // full width again at 0.2, 0.4 and so on up to 1.0 s. `turns` must be at least 1, since it
    // divides the length.
    const float step = kFlipLength / static_cast<float>(turns);
    for (int i = 0; i < turns; ++i) {
        const float t0 = step * static_cast<float>(i);
        scale.keys.push_back({t0 + step * 0.5f, 0});
        scale.keys.push_back({t0 + step, 1});
        // Shares its time with the zero-width key above, so the picture can change while nothing
        // of it shows. The callback holds `coin` by reference, so the controller has to live as
        // long as the clip; here both belong to the same object.
        clip.events.push_back({t0 + step * 0.5f, "SetRandomSide", [&coin] { coin.SetRandomSide(); }});
    }
    clip.tracks.push_back(std::move(scale));
    clip.tracks.push_back(
        {"", AnimProperty::LocalY, {{0, kCoinY}, {kFlipLength * 0.5f, kCoinY + kTossHeight}, {kFlipLength, kCoinY}}});
    // Comes after the last turn event, which is at 0.9 s for five turns and 0.875 s for four, so
    // no further turn follows the judging.
    clip.events.push_back({kFlipLength, "SetanimBool", [&coin] { coin.SetanimBool(); }});
    return clip;
}

// Builds one call button as a card with the coin's face and a caption. `name` also decides the
// call: THButtons::onTap compares the object's name with kTailsB and takes any other name as
// heads. The tap starts a clip on `coinAnim` and hides `select`, the parent of both buttons, so
// the two must be given the same pair.
void sideButton(platform::Scene& s, GameObject& parent, std::string_view name, float x, std::string_view face,
                std::string_view caption, platform::Animator& coinAnim, GameObject& select) {
    kit::CardStyle st;
    st.fill = kit::kPanelRaised;
    st.gradientBottom = kit::kPanel;
    st.outline = kit::hex(0xf5c542, 0.5f);
    st.radius = 0.3f;
    GameObject& b = kit::card(s, name, &parent, {x, 0}, {3.3f, 1.2f}, {}, st);
    kit::sprite(s, std::string(name) + "Icon", &b, {-0.95f, 0}, {0.8f, 0.8f}, face);
    kit::label(s, {.name = std::string(name) + "Caption",
                   .parent = &b,
                   .pos = {0.4f, 0},
                   .text = caption,
                   .px = 38,
                   .color = kit::kText,
                   .size = {1.9f, 0.6f},
                   .style = platform::FontStyle::Bold});
    auto& audio = b.add<platform::AudioSource>();
    auto& th = b.add<THButtons>();
    th.coinANim = &coinAnim;
    th.ButtonSelect = &select;
    th.ASource = &audio;
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildScene(platform::Scene& s) {
    // Objects are built before whatever points to them: the coin's controller exists early because
    // the clip events capture it, while its own pointers are filled at the very end, once the
    // labels, the side buttons and the animator exist.
    kit::buildGameChrome(s, "Coin Flip");

    // Multipliers.
    GameObject& board = kit::panel(s, "MultiplierPanel", nullptr, {0, 4.35f}, {6.8f, 1.45f}, kit::kPanel, 0.3f);
    board.get<platform::Shape>()->gradientBottom = kit::hex(0x161624);
    struct Column {
        std::string_view caption, name, text;
        float x;
        platform::Color color;
    };
    // The order fixes the indices of `texts` used below: 0 is the current multiplier, 1 the next
    // one and 2 the win. The opening "x1.94" is written out by hand and has to agree with
    // kFirstMultiplier in the rules.
    const Column columns[] = {
        {"CURRENT", kCurrentX, "x0.00", -2.25f, kit::kGold},
        {"NEXT", kNextX, "x1.94", 0, kit::kText},
        {"WIN", kMoney, "0.00", 2.25f, kit::kWin},
    };
    platform::Text* texts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Column& c = columns[i];
        kit::label(s, {.name = std::string(c.name) + "Caption",
                       .parent = &board,
                       .pos = {c.x, 0.38f},
                       .text = c.caption,
                       .px = 20,
                       .color = kit::kMuted,
                       .size = {2.2f, 0.3f},
                       .style = platform::FontStyle::Bold});
        texts[i] = &kit::label(s, {.name = c.name,
                                   .parent = &board,
                                   .pos = {c.x, -0.15f},
                                   .text = c.text,
                                   .px = 44,
                                   .color = c.color,
                                   .size = {2.2f, 0.7f},
                                   .style = platform::FontStyle::Bold});
    }

    // The coin.
    auto& glow = kit::node(s, "CoinGlow", nullptr, {0, kCoinY}, {3.5f, 3.5f})
                     .add<platform::Shape>(platform::ShapeKind::Circle, kit::hex(0x1d1d30), 1.75f);
    glow.outline = kit::hex(0xf5c542, 0.3f);
    glow.outlineWidth = 0.04f;
    GameObject& coinObj = kit::node(s, kCoin, nullptr, {0, kCoinY}, {2.7f, 2.7f});
    auto& coinSprite = coinObj.add<platform::SpriteRenderer>("coin_heads");
    auto& coinAudio = coinObj.add<platform::AudioSource>();
    auto& coin = coinObj.add<CoinAnimController>();
    auto& coinAnim = coinObj.add<platform::Animator>();
    {
        // A resting state that holds the coin at full width. As the default state it keeps the
        // coin still until THButtons::onTap plays one of the flip clips by name.
        AnimClip idle;
        idle.name = "Idle";
        idle.length = 0.1f;
        idle.tracks.push_back({"", AnimProperty::ScaleX, {{0, 1}}});
        coinAnim.addState(std::move(idle));
        // Five turns belong to clip 1 and four to clip 2, as turnsOver() expects. From heads, five
        // turns end on tails and four on heads. The counts may change only if one stays odd and
        // the other even; with equal parity both clips would land on the same side and the draw
        // would decide nothing.
        coinAnim.addState(flipClip(kFlipClip, 5, coin));
        coinAnim.addState(flipClip(kFlipClip2, 4, coin));
        coinAnim.setDefaultState("Idle");
    }

    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, 3.0f});

    // The side buttons, shown while the player may call.
    GameObject& select = kit::node(s, kButtonSelect, nullptr, {0, -1.3f}, {7.2f, 1.4f});
    kit::label(s, {.name = "ButtonSelectHint",
                   .parent = &select,
                   .pos = {0, 0.85f},
                   .text = "CALL A SIDE",
                   .px = 22,
                   .color = kit::kMuted,
                   .size = {4, 0.35f},
                   .style = platform::FontStyle::Bold});
    sideButton(s, select, kTailsB, -1.72f, "coin_tails", "TAILS", coinAnim, select);
    sideButton(s, select, kHeadsB, 1.72f, "coin_heads", "HEADS", coinAnim, select);
    // Hidden only after its children are built and wired. A tap that is accepted hides it again
    // before the flip starts, so a second call cannot be tapped while the coin turns.
    select.setActive(false);

    kit::buildBetPanel(s, nullptr, {0, -3.15f});
    GameObject& betHint = kit::buildBetHint(s, nullptr, {0, -6.0f}, 6.8f, 22).gameObject();

    // Play and take. Both stay active so that both start-up hooks run when the scene opens;
    // the animator slides the one not in use below the screen.
    GameObject& ui = kit::node(s, kUIAnim, nullptr, {0, -4.95f});
    auto& uiAnim = ui.add<platform::Animator>();
    uiAnim.addState(kit::swapClip("Idle", 0, 0, 0.05f));
    uiAnim.addState(kit::swapClip("Game", 0, kHidden, kSwapTime));
    uiAnim.addState(kit::swapClip("Back", kHidden, 0, kSwapTime));
    uiAnim.setDefaultState("Idle");
    // "Idle" is left once and not entered again: after the first round the animator rests in
    // "Back". Both resting states therefore need a way into "Game", or the buttons would stop
    // swapping from the second round on.
    uiAnim.addTransition({"Idle", "Game", std::string(kGameStartParam), true});
    uiAnim.addTransition({"Back", "Game", std::string(kGameStartParam), true});
    uiAnim.addTransition({"Game", "Back", std::string(kGameStartParam), false});

    kit::CardStyle takeStyle = kit::takeButton();
    GameObject& play = kit::card(s, kPlayBig, &ui, {0, 0}, {6.8f, 1.3f}, "PLAY", kit::goldButton());
    // Starts at the hidden offset, in line with the "Idle" state, in which PLAY is the button on
    // screen.
    GameObject& take = kit::card(s, kTake, &ui, {0, kHidden}, {6.8f, 1.3f}, "TAKE", takeStyle);
    // PLAY and TAKE carry the same component with the same wiring, except that each plays through
    // its own audio source. A pointer added to PlayButtonChests has to be set here for both.
    for (GameObject* o : {&play, &take}) {
        auto& audio = o->add<platform::AudioSource>();
        auto& b = o->add<PlayButtonChests>();
        b.TextEffectLoose = floating.TextEffectLoose;
        b.TextEffectWin = floating.TextEffectWin;
        b.audioSource = &audio;
        b.ButtonSelect = &select;
        b.UIAnim = &uiAnim;
        b.currentxtext = texts[0];
        b.nextxtext = texts[1];
        b.moneytext = texts[2];
        b.betHint = &betHint;
    }

    // Auto-play: one call on the side called last (heads before any), taken when right.
    GameObject* tails = select.find(kTailsB);
    // Looked up by name, so the side buttons must already stand under `select`. The pointers are
    // captured by value in the step below, which runs long after this function has returned.
    GameObject* heads = select.find(kHeadsB);
    kit::buildAutoPlay(s, nullptr, kit::autoCorner()).game = {
        .busy = [] { return PlayButtonChests::shared.GameStart; },
        .play = [p = &play] { kit::tapAsPlayer(p); },
        .step =
            [t = &take, tails, heads] {
                const auto& c = CoinAnimController::shared;
                // Does nothing while a flip is under way; the flag was set by the tap on a side,
                // so the step waits for the coin before choosing again.
                if (c.animplays) return;
                // A multiplier above zero means that a right call is waiting to be paid: at 1.94
                // TAKE is tapped, at 0 a side is called. The side is 0 before the first call,
                // which differs from kTails and so leads to heads.
                if (c.currentX > 0) kit::tapAsPlayer(t);
                else kit::tapAsPlayer(THButtons::shared.side == kTails ? tails : heads);
            },
    };

    // These are the same labels, animator and side buttons that PLAY and TAKE hold, so the
    // controller and the two buttons act on one display.
    coin.spr = &coinSprite;
    coin.currentxtext = texts[0];
    coin.nextxtext = texts[1];
    coin.moneytext = texts[2];
    coin.UIAnim = &uiAnim;
    coin.ButtonSelect = &select;
    coin.Asource = &coinAudio;
}

}  // namespace casino::coinflip
