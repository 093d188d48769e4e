// The sevens scene: three one-row reels in a frame, the win text under them, the paytable
// in two columns, the bet row and the spin button.
//
// A reel is a strip of nine cells that "SlotAnim" slides down by eight cells, so that cell 1
// (the last result) leaves the window and cell 9 (the new one) arrives. Cells show only
// while they overlap the window, and two masks in the frame's colour cover their overhang.
//
// Sections: reel motion, paytable rows, the builder.

#include "games/sevens/scene.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "core/kit/auto_play.h"
#include "core/kit/kit.h"
#include "games/sevens/names.h"
#include "games/sevens/rules.h"
#include "games/sevens/sevens_logic.h"

namespace casino::sevens {

using platform::AnimClip;
using platform::AnimProperty;
using platform::AnimTrack;
using platform::GameObject;
using platform::Keyframe;

namespace {

// Height of a reel window and also the spacing of the cells in a strip, so one cell step brings
// the next symbol exactly into place.
constexpr float kCellH = 1.3f;
constexpr float kReelW = 1.9f;
// Distance between reel centres, not the space between reels: with windows 1.9 wide, 0.25 stays
// free.
constexpr float kReelGap = 2.15f;
constexpr float kMachineY = 3.25f;
constexpr int kCells = SevensLogic::kCells;
// Strip offset that puts the last cell in the window: with nine cells, -8 * 1.3 = -10.4.
constexpr float kTravel = -(kCells - 1) * kCellH;

// ---------------------------------------------------------------- reel motion

/// Reel r (0-based) stops later than the one on its left.
float stopTime(int r) { return 1.0f + 0.35f * static_cast<float>(r); }

/// Fast for most of the way, then easing into the stop.
std::vector<Keyframe> stripKeys(int r) {
    // For the left reel T is 1, so the strip is at -9.152 after 0.65 s, at -10.192 after 0.85 s
    // and at -10.4 after 1 s. Its speed falls from about 14 units a second to 5.2 and then 1.4.
    const float T = stopTime(r);
    return {{0, 0}, {T * 0.65f, kTravel * 0.88f}, {T * 0.85f, kTravel * 0.98f}, {T, kTravel}};
}

// Reads a key list at time t by linear interpolation and holds the end values outside it. The list
// must not be empty and its times must rise. On the left reel, t = 0.75 lies halfway between
// -9.152 and -10.192 and gives -9.672.
float at(const std::vector<Keyframe>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float u = (t - keys[i - 1].time) / (keys[i].time - keys[i - 1].time);
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * u;
        }
    return keys.back().value;
}

/// When cell c (0-based) of a strip moving by `keys` overlaps the window: stepped keys.
AnimTrack visibility(std::string path, const std::vector<Keyframe>& keys, float length, int c) {
    AnimTrack track{std::move(path), AnimProperty::Active, {}, true};
    bool last = false;
    constexpr float kStep = 1.0f / 240.0f;
    // Runs one step past the end and clamps the time, so the last sample is taken at the stop
    // itself. A sample just short of it would find the second-to-last cell still slightly inside
    // the window and leave it switched on.
    for (float t = 0; t <= length + kStep; t += kStep) {
        const float y = static_cast<float>(c) * kCellH + at(keys, std::min(t, length));
        // A cell exactly one height away only touches the window. The factor makes the limit
        // 1.2987, so at rest the neighbour at 1.3 counts as outside despite rounding.
        const bool on = std::fabs(y) < kCellH * 0.999f;
        // The first sample is stored even when the cell is off, so the track has a value from time
        // 0; after that only changes are stored.
        if (track.keys.empty() || on != last) track.keys.push_back({t, on ? 1.0f : 0.0f});
        last = on;
    }
    return track;
}

// These two functions name the objects for the clips and the cells for the builder as well. The
// paths run from the machine node, for example "Reel1/Strip1/l19", and a node renamed only in the
// builder would no longer match its track.
std::string stripPath(int r) { return "Reel" + std::to_string(r + 1) + "/Strip" + std::to_string(r + 1); }
std::string cellName(int r, int c) { return fmt::format("l{}{}", r + 1, c + 1); }

// Builds the spin. The reels stop at 1.0, 1.35 and 1.7 s, the win text is due at 1.75 s and the
// money at 2.0 s, which is also the clip's length. The events hold a reference to `logic`, so it
// must live as long as the clip.
AnimClip slotClip(SevensLogic& logic) {
    AnimClip clip;
    clip.name = std::string(kSlotAnim);
    const float end = stopTime(2);
    clip.length = end + 0.3f;
    for (int r = 0; r < 3; ++r) {
        const std::vector<Keyframe> keys = stripKeys(r);
        clip.tracks.push_back({stripPath(r), AnimProperty::LocalY, keys});
        // Each cell gets its own on and off track, worked out from the same keys that move its
        // strip, so a change to stripKeys carries over to the visibility.
        for (int c = 0; c < kCells; ++c)
            clip.tracks.push_back(visibility(stripPath(r) + "/" + cellName(r, c), keys, stopTime(r), c));
    }
    clip.events.push_back({end + 0.05f, "settextwin", [&logic] { logic.settextwin(); }});
    clip.events.push_back({end + 0.3f, "getmoney", [&logic] { logic.getmoney(); }});
    return clip;
}

// The resting picture matches the last frame of a spin: strips at full travel and only the last
// cell shown. Going from the spin to Idle therefore moves nothing.
AnimClip idleClip() {
    AnimClip clip;
    clip.name = std::string(kIdle);
    clip.length = 0.1f;
    for (int r = 0; r < 3; ++r) {
        clip.tracks.push_back({stripPath(r), AnimProperty::LocalY, {{0, kTravel}}});
        for (int c = 0; c < kCells; ++c)
            clip.tracks.push_back({stripPath(r) + "/" + cellName(r, c),
                                   AnimProperty::Active,
                                   {{0, c == kCells - 1 ? 1.0f : 0.0f}},
                                   true});
    }
    return clip;
}

// ---------------------------------------------------------------- paytable rows

void rowCell(platform::Scene& s, GameObject& row, const std::string& name, float x, const Cell& cell) {
    // Returning here also protects the sprite lookup below: an Any cell keeps symbol 0, and 0 - 1
    // would index outside kSymbolSprites.
    if (cell.kind == Cell::Kind::Any) {
        kit::label(s, {.name = name,
                       .parent = &row,
                       .pos = {x, 0},
                       .text = "any",
                       .px = 18,
                       .color = kit::kMuted,
                       .size = {0.5f, 0.35f}});
        return;
    }
    auto& spr =
        kit::sprite(s, name, &row, {x, 0}, {0.34f, 0.34f}, kSymbolSprites[static_cast<size_t>(cell.symbol - 1)]);
    // A Not cell shows the excluded symbol, faded to 35 percent, under a cross.
    if (cell.kind == Cell::Kind::Not) {
        spr.setColor({1, 1, 1, 0.35f});
        kit::label(s, {.name = name + "Not",
                       .parent = &row,
                       .pos = {x, 0},
                       .text = "✕",
                       .px = 30,
                       .color = kit::kLose,
                       .size = {0.4f, 0.4f},
                       .style = platform::FontStyle::Bold});
    }
}

}  // namespace

// ---------------------------------------------------------------- the builder

void buildScene(platform::Scene& s) {
    kit::buildGameChrome(s, "777");

    GameObject& frame = kit::panel(s, "Machine", nullptr, {0, kMachineY}, {6.9f, 3.9f}, kit::kPanel, 0.3f);
    frame.get<platform::Shape>()->outline = kit::hex(0xf5c542, 0.45f);
    frame.get<platform::Shape>()->outlineWidth = 0.04f;

    GameObject& machine = kit::node(s, kMachine, nullptr, {0, kMachineY});
    auto& logic = machine.add<SevensLogic>();
    // Symbol n goes to index n - 1, in the order of the paytable's symbol numbers.
    for (size_t i = 0; i < kSymbolSprites.size(); ++i) logic.symbols[i] = std::string(kSymbolSprites[i]);

    for (int r = 0; r < 3; ++r) {
        // Centres the three reels on the machine: x is -2.15, 0 and 2.15.
        const float x = (static_cast<float>(r) - 1) * kReelGap;
        GameObject& reel = kit::node(s, "Reel" + std::to_string(r + 1), &machine, {x, 0}, {kReelW, kCellH});
        auto& window = reel.add<platform::Shape>(platform::ShapeKind::RoundedRect, kit::hex(0xf4f1ea), 0.18f);
        window.gradientBottom = kit::hex(0xd9d4c8);
        // Starts at the resting offset of idleClip, so the reel already stands on its last cell
        // before the animator has run.
        GameObject& strip = kit::node(s, "Strip" + std::to_string(r + 1), &reel, {0, kTravel});
        for (int c = 0; c < kCells; ++c) {
            // Cells are stacked upwards from the strip's origin, so lowering the strip brings the
            // higher numbers into the window one after another.
            auto& cell = kit::sprite(s, cellName(r, c), &strip, {0, static_cast<float>(c) * kCellH}, {1.0f, 1.0f}, "");
            logic.reels[static_cast<size_t>(r)][static_cast<size_t>(c)] = &cell;
            cell.gameObject().setActive(c == kCells - 1);
        }
    }
    // The masks hide what slides beyond the windows; then the lights go on top.
    kit::panel(s, "MaskTop", &machine, {0, kCellH * 0.5f + 0.6f}, {6.6f, 1.2f}, kit::kPanel, 0);
    // Each mask starts at the window's edge, 0.65 from the centre, and reaches 1.85. A visible
    // cell's centre is less than 1.3 away and its sprite is 1 high, so it extends to 1.8 at most
    // and stays covered, while the mask remains inside the frame's 1.95.
    kit::panel(s, "MaskBottom", &machine, {0, -kCellH * 0.5f - 0.6f}, {6.6f, 1.2f}, kit::kPanel, 0);
    GameObject* lights[3] = {};
    for (int r = 0; r < 3; ++r) {
        GameObject& g = kit::node(s, "green" + std::to_string(r + 1), &machine,
                                  {(static_cast<float>(r) - 1) * kReelGap, 0}, {kReelW + 0.12f, kCellH + 0.12f});
        // The fill is fully transparent, so a lit ring frames the symbol without hiding it. The
        // ring is 0.12 larger than the window each way, and it starts switched off.
        auto& ring = g.add<platform::Shape>(platform::ShapeKind::RoundedRect, platform::Color{0, 0, 0, 0}, 0.22f);
        ring.outline = kit::kWin;
        ring.outlineWidth = 0.08f;
        g.setActive(false);
        lights[r] = &g;
    }
    logic.green1 = lights[0];
    logic.green2 = lights[1];
    logic.green3 = lights[2];

    // Shadow of `textwin`, set 0.03 to the right and 0.03 lower. The two labels share size and
    // style, and a change to one has to be made to the other for the shadow to fit.
    platform::Text& dark = kit::label(s, {.name = "textwindark",
                                          .parent = &machine,
                                          .pos = {0.03f, -1.33f},
                                          .text = "",
                                          .px = 44,
                                          .color = kit::hex(0x000000, 0.6f),
                                          .size = {4, 0.7f},
                                          .style = platform::FontStyle::Bold});
    platform::Text& win = kit::label(s, {.name = "textwin",
                                         .parent = &machine,
                                         .pos = {0, -1.3f},
                                         .text = "",
                                         .px = 44,
                                         .color = kit::kGold,
                                         .size = {4, 0.7f},
                                         .style = platform::FontStyle::Bold});
    logic.textwin = &win;
    logic.textwindark = &dark;

    // The animator sits on the machine node because the track paths begin at its children, the
    // reels.
    auto& anim = machine.add<platform::Animator>();
    anim.addState(idleClip());
    anim.addState(slotClip(logic));
    anim.setDefaultState(kIdle);

    // The paytable: rows `_1` .. `_8` on the left, `_9` .. `_15` on the right.
    GameObject& table = kit::node(s, "Paytable", nullptr, {0, 0.65f});
    for (int i = 0; i < kRows; ++i) {
        const int col = i < 8 ? 0 : 1;
        const int line = i < 8 ? i : i - 8;
        kit::CardStyle st;
        st.fill = kit::hex(0x4a4a66);
        st.outline = kit::hex(0xffffff, 0.08f);
        st.radius = 0.14f;
        GameObject& row =
            kit::card(s, fmt::format("_{}", i + 1), &table,
                      {col == 0 ? -1.72f : 1.72f, -static_cast<float>(line) * 0.52f}, {3.36f, 0.46f}, {}, st);
        // The rows only display the paytable, so they take no touches.
        row.touchable = false;
        const Row& def = kPaytable[static_cast<size_t>(i)];
        // The three conditions stand at x -1.3, -0.8 and -0.3, in reel order, which leaves the
        // right half of the card to the multiplier.
        for (int k = 0; k < 3; ++k)
            rowCell(s, row, row.name() + "r" + std::to_string(k + 1), -1.3f + 0.5f * static_cast<float>(k),
                    def.reels[static_cast<size_t>(k)]);
        // The text comes from the row's own multiplier, so the table on screen follows a change in
        // kPaytable.
        kit::label(s, {.name = row.name() + "x",
                       .parent = &row,
                       .pos = {0.85f, 0},
                       .text = kit::multiplierText(def.multiplier),
                       .px = 24,
                       .color = kit::kText,
                       .size = {1.4f, 0.4f},
                       .style = platform::FontStyle::Bold,
                       .align = platform::TextAlign::Right});
        // Stored under the index used in kPaytable, the same numbering as Evaluation::row.
        logic.rows[static_cast<size_t>(i)] = row.get<platform::SpriteRenderer>();
    }

    const kit::BetPanel bet = kit::buildBetPanel(s, nullptr, {0, -4.0f});
    logic.inp = bet.root;

    GameObject& spin = kit::card(s, kSpinBut, nullptr, {0, -5.5f}, {6.8f, 1.1f}, "SPIN", kit::goldButton());
    auto& button = spin.add<platform::Button>();
    button.onClick.push_back([&logic] { logic.Spin(); });
    // Auto-play watches this button too: while it is not interactable, the game counts as busy.
    logic.spinbut = &button;
    logic.audioSource = &machine.add<platform::AudioSource>();

    const kit::FloatingTexts floating = kit::buildFloatingTexts(s, nullptr, {0, kMachineY});
    logic.TextEffectLoose = floating.TextEffectLoose;
    logic.TextEffectWin = floating.TextEffectWin;

    // In the machine's corner under the reels: the SPIN button takes the bottom of the screen.
    kit::buildAutoPlay(s, nullptr, {2.75f, 1.75f}).game = {
        .busy = [b = &button] { return !b->interactable; },
        .play = [p = &spin] { kit::tapAsPlayer(p); },
        .step = {},
    };
}

}  // namespace casino::sevens
