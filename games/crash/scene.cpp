// The crash scene: the chart with the rocket climbing along its trail and the big
// multiplier, the last crash point, the bet row and the play / cash-out panels that the
// panels' animator swaps; the start animation's event lets the climb begin.
//
// Sections: the trail, animations, the builder.

#include "games/crash/scene.h"

#include <algorithm>
#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "games/crash/anim_crash_panels.h"
#include "games/crash/auto_cash_out.h"
#include "games/crash/crash_logic.h"
#include "games/crash/names.h"
#include "games/crash/playe_button_crash.h"
#include "platform/anim.h"
#include "platform/engine.h"

namespace casino::crash {

using platform::AnimClip;
using platform::AnimProperty;
using platform::GameObject;
using platform::Vec2;

namespace {

// ---------------------------------------------------------------- the trail

constexpr float kChartY = 2.35f;
// Half of this is 3.4 by 2.45, and the flight has to stay inside it: pathAt ends at (2.45, 1.6).
constexpr Vec2 kChartSize{6.8f, 4.9f};
// Follows from the waits in rules.h: steps of 0.01 start at 0.07 s and shrink by 0.96 every five
// steps, so the sixty groups up to x4.00 take about 0.35 * (1 - 0.96^60) / 0.04, close to 8 s. A
// change to those waits calls for a new value here.
constexpr float kFlight = 8.0f;  ///< seconds the rocket takes to the chart's corner (about x4.00)

/// The rocket's path in the chart's space, u from 0 (take-off) to 1 (the corner).
Vec2 pathAt(float u) { return {-2.85f + 5.3f * u, -1.95f + 3.55f * u * u}; }

/// Draws the trail from the take-off point to wherever the rocket is, along its path.
class CrashTrail final : public platform::Component {
public:
    // Neither pointer is owned; buildScene sets both right after it adds the component.
    platform::GameObject* rocket = nullptr;
    platform::Polyline* line = nullptr;

    // Puts all the points on the take-off spot, so the trail has no length at first. It also fixes
    // the point count, which update() checks before writing by index.
    void start() override {
        if (line) line->points.assign(kPoints, pathAt(0));
    }
    // Recovers u from the rocket's x alone, which works because pathAt is linear in x, then
    // spreads the points evenly in u from take-off to there. With the rocket at x = -0.2, u is
    // 2.65 / 5.3 = 0.5 and the last point is (-0.2, -1.0625). The trail needs no clock of its own:
    // it follows whatever moves the rocket.
    void update() override {
        if (!rocket || !line || line->points.size() != kPoints) return;
        // Comparable with pathAt only because the rocket is a direct child of the chart, whose
        // space the path is given in.
        const Vec2 head = rocket->localPosition;
        const Vec2 from = pathAt(0);
        // A rocket left of take-off or beyond the corner is held to the ends of the path.
        const float u = std::clamp((head.x - from.x) / (pathAt(1).x - from.x), 0.0f, 1.0f);
        for (size_t i = 0; i < kPoints; ++i) line->points[i] = pathAt(u * static_cast<float>(i) / (kPoints - 1));
    }

private:
    // Must be at least 2, because update() divides by kPoints - 1.
    static constexpr size_t kPoints = 24;
};

// ---------------------------------------------------------------- animations

AnimClip rocketClip(std::string_view name) {
    AnimClip clip;
    clip.name = std::string(name);
    clip.length = kFlight;
    platform::AnimTrack x{"", AnimProperty::LocalX, {}};
    platform::AnimTrack y{"", AnimProperty::LocalY, {}};
    // Samples the curve at seventeen keys, half a second apart; i = 4 gives 2 s, x = -1.525 and y
    // of about -1.73. Taking both coordinates from pathAt keeps the rocket on the curve that
    // CrashTrail draws.
    for (int i = 0; i <= 16; ++i) {
        const float u = static_cast<float>(i) / 16;
        x.keys.push_back({u * kFlight, pathAt(u).x});
        y.keys.push_back({u * kFlight, pathAt(u).y});
    }
    clip.tracks.push_back(std::move(x));
    clip.tracks.push_back(std::move(y));
    return clip;
}

// Slides the grid down by 0.9, the spacing of its lines, before it loops. At the wrap each line
// but the lowest stands where its lower neighbour began, so the jump back barely shows.
AnimClip gridClip() {
    AnimClip clip;
    clip.name = std::string(kBgClip);
    clip.length = 1.2f;
    clip.loop = true;
    clip.tracks.push_back({"", AnimProperty::LocalY, {{0, 0}, {1.2f, -0.9f}}});
    return clip;
}

// Stretches the bar from 2% to full width over kFlight, so it fills just as the rocket reaches the
// corner. It runs on time and does not read the multiplier.
AnimClip progressClip() {
    AnimClip clip;
    clip.name = std::string(kLineMiniClip);
    clip.length = kFlight;
    clip.tracks.push_back({"", AnimProperty::ScaleX, {{0, 0.02f}, {kFlight, 1}}});
    return clip;
}

constexpr float kHidden = kit::kSwapHidden;  ///< local y below the screen edge for the button not in use

// Registers a builder for the explosion under the name that CrashLogic is given in `explcrash`.
// The object carries its own animator, so the effect needs no driving from outside.
void addExplosionTemplate(platform::Scene& s) {
    s.addTemplate(std::string(kExplosion), [](platform::Scene& sc, GameObject* parent) -> GameObject& {
        GameObject& o = kit::node(sc, "explcrashCopy", parent, {0, 0}, {1.7f, 1.7f});
        o.add<platform::SpriteRenderer>("emoji:💥");
        auto& self = o.add<ExplCrashANim>();
        AnimClip clip;
        clip.name = "Explosion";
        clip.length = 0.7f;
        // Grows fast to 1.3 in the first quarter second, then slowly to 1.6; the fade below waits
        // until 0.35 s, after the burst has passed that first peak.
        clip.tracks.push_back({"", AnimProperty::Scale, {{0, 0.3f}, {0.25f, 1.3f}, {0.7f, 1.6f}}});
        clip.tracks.push_back({"", AnimProperty::Alpha, {{0, 1}, {0.35f, 1}, {0.7f, 0}}});
        // Fires at the clip's full length, when alpha has reached 0, so the two 0.7 values and the
        // last keys must change together. The captured reference stays valid because component and
        // animator belong to the same object.
        clip.events.push_back({0.7f, "DestrMself", [&self] { self.DestrMself(); }});
        o.add<platform::Animator>().addState(std::move(clip));
        return o;
    });
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildScene(platform::Scene& s) {
    kit::buildGameChrome(s, "Crash");
    addExplosionTemplate(s);

    // The play and cash-out panels come first, so that "anim" finds the panels' animator.
    GameObject& panels = kit::node(s, "anim", nullptr, {0, -4.35f});
    auto& panelsAnim = panels.add<platform::Animator>();
    panels.add<UIAnimStart>();

    kit::CardStyle takeStyle = kit::takeButton();
    GameObject& play = kit::card(s, kPlayBig, &panels, {0, 0}, {6.8f, 1.3f}, "LAUNCH", kit::goldButton());
    // Placed at kHidden from the start, so the scene opens with only the play button in view.
    GameObject& take = kit::card(s, kTake, &panels, {0, kHidden}, {6.8f, 1.3f}, "CASH OUT", takeStyle);

    // The chart.
    GameObject& chart = kit::panel(s, "Chart", nullptr, {0, kChartY}, kChartSize, kit::kPanel, 0.3f);
    chart.get<platform::Shape>()->gradientBottom = kit::hex(0x101020);
    GameObject& grid = kit::node(s, "animBG", &chart, {0, 0});
    // Gives rows at -1.35, -0.45, 0.45 and 1.35. The 0.9 between them must equal the distance
    // gridClip travels, or the loop would visibly jerk.
    for (int i = 0; i < 4; ++i)
        kit::panel(s, "GridLine" + std::to_string(i), &grid, {0, -1.35f + 0.9f * static_cast<float>(i)},
                   {kChartSize.x - 0.3f, 0.02f}, kit::hex(0x2c2c48), 0);
    auto& gridAnim = grid.add<platform::Animator>();
    gridAnim.addState(gridClip());

    // Sits at the chart's origin, so points computed by pathAt need no offset to match the
    // rocket's local position.
    GameObject& trail = kit::node(s, "Trail", &chart, {0, 0});
    auto& line = trail.add<platform::Polyline>();
    line.width = 0.07f;
    line.color = kit::kGold;

    // Starts at pathAt(0), where both rocket clips have their first key, so the flight begins
    // without a jump.
    GameObject& rocket = kit::node(s, kRocket, &chart, pathAt(0), {0.8f, 0.8f});
    auto& rocketSprite = rocket.add<platform::SpriteRenderer>(kRocketLine);
    rocketSprite.sortingOrder = 2;
    // A child of the rocket, so it moves along with the flight and gives CrashLogic a place that
    // is always at the trail's head.
    GameObject& place = kit::node(s, kRocketPlace, &rocket, {0.1f, 0.1f});
    auto& rocketAnim = rocket.add<platform::Animator>();
    // Both states hold the same keys under different names, so the flight looks the same whichever
    // one is played.
    rocketAnim.addState(rocketClip(kLineClip));
    rocketAnim.addState(rocketClip(kLinesBgClip));
    // `line` has to be set before start() runs: without it no points are laid out, and update()
    // then returns at its size check.
    auto& trailer = trail.add<CrashTrail>();
    trailer.rocket = &rocket;
    trailer.line = &line;

    GameObject& progress = kit::panel(s, "animLineMini", &chart, {0, -kChartSize.y / 2 + 0.12f},
                                      {kChartSize.x - 0.4f, 0.06f}, kit::kGold, 0.03f);
    auto& progressAnim = progress.add<platform::Animator>();
    progressAnim.addState(progressClip());

    auto& xtext = kit::label(s, {.name = kXText,
                                 .parent = &chart,
                                 .pos = {0.35f, 0.55f},
                                 .text = "x1,00",
                                 .px = 120,
                                 .color = kit::kText,
                                 .size = {5, 1.5f},
                                 .style = platform::FontStyle::Bold});
    kit::label(s, {.name = "lastcrashCaption",
                   .parent = &chart,
                   .pos = {-2.05f, 2.1f},
                   .text = "LAST CRASH",
                   .px = 20,
                   .color = kit::kMuted,
                   .size = {2.4f, 0.3f},
                   .style = platform::FontStyle::Bold});
    auto& last = kit::label(s, {.name = kLastCrash,
                                .parent = &chart,
                                .pos = {-2.05f, 1.7f},
                                .text = "?",
                                .px = 36,
                                .color = kit::kLose,
                                .size = {2.4f, 0.5f},
                                .style = platform::FontStyle::Bold});

    // Gathers the animators of the rocket, the grid and the progress bar in one component, so the
    // three can be run together.
    auto& lines = chart.add<AnimLine>();
    lines.anim = &rocketAnim;
    lines.animBG = &gridAnim;
    lines.animLineMini = &progressAnim;

    // The crash point revealed by a cash-out.
    kit::label(s, {.name = "crashCaption",
                   .pos = {-1.0f, -0.6f},
                   .text = "YOUR LAST CASH-OUT: ROCKET WENT TO",
                   .px = 20,
                   .color = kit::kMuted,
                   .size = {5, 0.35f},
                   .style = platform::FontStyle::Bold});
    auto& crashtext = kit::label(s, {.name = kCrashText,
                                     .pos = {2.45f, -0.6f},
                                     .text = "-",
                                     .px = 30,
                                     .color = kit::kGold,
                                     .size = {1.8f, 0.45f},
                                     .style = platform::FontStyle::Bold});

    kit::buildBetPanel(s, nullptr, {0, -2.4f});
    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, 0.8f});

    // The logic.
    GameObject& logicObj = kit::node(s, "CrashLogic", nullptr, {0, 0});
    auto& logicAudio = logicObj.add<platform::AudioSource>();
    auto& logic = logicObj.add<CrashLogic>();
    logic.xtext = &xtext;
    logic.lastcrashtext = &last;
    // Must be the name used in addExplosionTemplate, since the template is known only by that
    // string.
    logic.explcrash = std::string(kExplosion);
    logic.rocketplace = &place;
    // The same renderer that the play button holds as `Line`. The button sets the rocket sprite on
    // each accepted tap, while CrashLogic holds the sprite for a trail without a rocket.
    logic.Linespr = &rocketSprite;
    logic.norocketline = std::string(kNoRocketLine);
    logic.audioSource = &logicAudio;

    auto& playAudio = play.add<platform::AudioSource>();
    auto& button = play.add<PlayeButtonCrash>();
    button.TextEffectLoose = floating.TextEffectLoose;
    button.Line = &rocketSprite;
    button.rocketline = std::string(kRocketLine);
    button.audioSource = &playAudio;

    auto& takeAudio = take.add<platform::AudioSource>();
    auto& cashOut = take.add<AnimCrashPanels>();
    cashOut.TextEffectWin = floating.TextEffectWin;
    // The animator has no states at this point; they are added below, so nothing may play it
    // before buildScene is done.
    cashOut.anim = &panelsAnim;
    cashOut.audioSource = &takeAudio;
    cashOut.crashtext = &crashtext;

    // The panels' states.
    panelsAnim.addState(kit::swapClip("Idle", 0, 0, 0.05f));
    // The start animation slides the panels and, at its end, lets the climb begin.
    AnimClip startClip = kit::swapClip("Start", 0, kHidden, 0.6f);
    // The event time equals the clip length given above, so a new duration has to be entered in
    // both places. `cashOut` is captured by reference and must live as long as this animator.
    startClip.events.push_back({0.6f, "PlayGame", [&cashOut] { cashOut.PlayGame(); }});
    panelsAnim.addState(std::move(startClip));
    // The offsets of the four states chain: Start ends at kHidden, where Game and End begin, and
    // End finishes at 0, where Start begins. A state change therefore never makes the buttons
    // jump.
    panelsAnim.addState(kit::swapClip("Game", kHidden, kHidden, 0.05f));
    panelsAnim.addState(kit::swapClip("End", kHidden, 0, 0.3f));
    panelsAnim.setDefaultState("Idle");
    const std::string start(kGameStart);
    // GameStart drives the cycle: true leads from Idle or End to Start, which runs on into Game,
    // and false leads to End. Idle is only the opening state, as no transition returns to it, so
    // later rounds start from End and need a transition of their own.
    panelsAnim.addTransition({"Idle", "Start", start, true});
    panelsAnim.addTransition({"End", "Start", start, true});
    // The one transition with no parameter: Start moves on to Game without any change to
    // GameStart.
    panelsAnim.addTransition({"Start", "Game", "", true, false, true});
    // Covers GameStart being cleared while the panels are still sliding, so the play button comes
    // back without passing through Game.
    panelsAnim.addTransition({"Start", "End", start, false});
    panelsAnim.addTransition({"Game", "End", start, false});

    // The automatic cash-out, between the last cash-out's line and the bet row.
    auto& autoCaption = kit::label(s, {.name = kAutoCashOutCaption,
                                       .pos = {-1.05f, -1.22f},
                                       .text = std::string(kit::autoText(kit::AutoText::CashOutAt)),
                                       .px = 20,
                                       .color = kit::kMuted,
                                       .size = {4.5f, 0.45f},
                                       .style = platform::FontStyle::Bold,
                                       .align = platform::TextAlign::Left});
    GameObject& autoObj = kit::card(s, kAutoCashOutField, nullptr, {2.35f, -1.22f}, {1.9f, 0.56f}, {},
                                    kit::CardStyle{kit::kBackground, kit::kPanelEdge, 0.18f});
    auto& autoText = autoObj.add<platform::Text>("", 26, kit::kText);
    autoText.style = platform::FontStyle::Bold;
    auto& autoField = autoObj.add<platform::InputField>();
    autoField.textComponent = &autoText;
    // Room for 9999.99, which is seven characters, but not for 10000.00.
    autoField.characterLimit = 7;
    auto& autoCash = autoObj.add<AutoCashOut>();
    autoCash.field = &autoField;
    autoCash.caption = &autoCaption;
    autoCash.take = &take;
    // Hooked up last, when `field`, `caption` and `take` are already set, so edited() never runs
    // on a half-wired component.
    autoField.onValueChanged.push_back([&autoCash](const std::string& t) { autoCash.edited(t); });

    // Auto-play launches; the target above, when set, cashes each round out.
    kit::buildAutoPlay(s, nullptr, kit::autoCorner()).game = {
        .busy = [] { return PlayeButtonCrash::shared.animstart; },
        .play = [p = &play] { kit::tapAsPlayer(p); },
        .step = {},
    };
}

}  // namespace casino::crash
