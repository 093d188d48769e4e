/*
 * Builds the profile list's section on checkable rounds, then keeps its texts current. The builder
 * creates the objects and hands their pointers to one RoundsPanel, leaving the commitment, counter
 * and history texts empty and the rows hidden until `refresh` fills them. Taps reach the panel
 * through RoundsButton, which picks the action by object name. A changed seed or secret ends in
 * another `refresh`, while a verdict is written straight into its own row.
 */
#include "core/rounds/rounds_section.h"

#include <fmt/format.h>

#include <cmath>

#include "core/kit/kit.h"
#include "core/lobby/scenes.h"
#include "core/rounds/check.h"
#include "core/rounds/rounds.h"
#include "core/rounds/rounds_texts.h"
#include "platform/engine.h"
#include "platform/round_stream.h"

namespace casino::rounds {

using namespace kit;
using platform::GameObject;

namespace {

// Room for the play's line and a verdict of two lines beside the button.
constexpr float kRowPitch = 1.15f;

// The 64 digits of a hash in two lines, so that they fit the list's width at a readable size.
std::string twoLines(std::string_view hex) {
    if (hex.size() <= 32) return std::string(hex);
    // Whatever follows the 32nd character goes to the second line, so 64 digits split into 32 and
    // 32.
    return fmt::format("{}\n{}", hex.substr(0, 32), hex.substr(32));
}

}  // namespace

void RoundsPanel::refresh() {
    if (!platform::Engine::exists()) return;
    if (commitment) commitment->setText(twoLines(commitmentHex()));
    if (counter)
        counter->setText(fillEach(roundsText(RoundsText::Counter), {clientSeed(), std::to_string(nextCounter())}));
    // Only an empty field is filled, so a refresh after a rotation keeps what the player has typed
    // but not yet applied.
    if (client && client->text().empty()) client->setText(clientSeed());
    // The latest rounds first.
    const platform::History& h = platform::engine().history();
    size_t shown = 0;
    // `i` stays one above the index it reads, so the unsigned count can stop at 0 without
    // wrapping. With 7 records and 5 rows it runs from 7 to 3 and shows indexes 6 to 2.
    for (size_t i = h.recentCount(); i > 0 && shown < rows.size(); --i) {
        const platform::PlayRecord& p = h.recent(i - 1);
        Row& r = rows[shown++];
        // `verify` finds the record again through this index.
        r.recent = i - 1;
        if (r.what)
            r.what->setText(p.round < 0 ? fillEach(roundsText(RoundsText::NoRound), {sceneTitle(p.scene)})
                                        : fillEach(roundsText(RoundsText::Round),
                                                   {sceneTitle(p.scene), std::to_string(p.round),
                                                    fmt::format("{:.2f}", p.stake), fmt::format("{:.2f}", p.win)}));
        // The row may now show another record, so an earlier verdict must not stay beside it.
        if (r.result) r.result->setText("");
        if (r.root) r.root->setActive(true);
    }
    // With 2 records, rows 2 to 4 are hidden here.
    for (size_t i = shown; i < rows.size(); ++i)
        if (rows[i].root) rows[i].root->setActive(false);
}

void RoundsPanel::setClient() {
    if (!client) return;
    // The seed is left alone while a round is open, and the typed text stays in the field for a
    // later try.
    if (open()) {
        if (notice) notice->setText(roundsText(RoundsText::SeedsFixed));
        return;
    }
    // A refused seed changes nothing but the notice, so the player can correct the text in place.
    if (!setClientSeed(client->text())) {
        if (notice) notice->setText(roundsText(RoundsText::SeedLength));
        return;
    }
    if (notice) notice->setText(roundsText(RoundsText::SeedSet));
    refresh();
}

void RoundsPanel::rotate() {
    // The qualifier is needed: a plain `rotate()` here would name this method and call itself. An
    // empty result means the rotation was refused, and the panel then keeps its commitment and
    // revealed secret.
    const std::string old = rounds::rotate();
    if (old.empty()) {
        if (notice) notice->setText(roundsText(RoundsText::SecretOpen));
        return;
    }
    if (revealed) revealed->setText(twoLines(old));
    if (notice) notice->setText(roundsText(RoundsText::Rotated));
    // The commitment and counter lines must follow the new secret. `refresh` does not touch the
    // revealed one, so that stays until the next rotation.
    refresh();
}

void RoundsPanel::verify(size_t row) {
    if (row >= rows.size() || !rows[row].result) return;
    const platform::History& h = platform::engine().history();
    // A row never filled holds index 0, which this test also stops when the history is empty.
    if (rows[row].recent >= h.recentCount()) return;
    const platform::PlayRecord& p = h.recent(rows[row].recent);
    // A negative round number marks a play without a round, so no secret is looked up for it;
    // otherwise the record's own hash selects the secret.
    const Check c = checkFully(p, p.round < 0 ? std::string() : secretFor(p.serverHash));
    rows[row].result->setText(verdictText(c.line));
    // The colour comes from the result value, not the wording, so translation cannot affect it.
    // Results other than a match or a failure are muted.
    rows[row].result->setColor(c.result == CheckResult::matches ? kWin
                               : c.result == CheckResult::fails ? kLose
                                                                : kMuted);
}

void RoundsButton::onTap() {
    if (scrolled() || !panel) return;
    const std::string_view n = gameObject().name();
    // Names other than these two fall through to `verify`, so a new kind of button needs its own
    // branch before the last one.
    if (n == kSetClient) panel->setClient();
    else if (n == kRotate) panel->rotate();
    else panel->verify(row);
}

// `y` moves down from `top` as parts are placed, and the height is read off it at the end. The
// parts above the rows take 5.75 units, five rows of 1.15 another 5.75 and the closing gap 0.3,
// 11.8 in all. A changed step therefore carries through to the height by itself.
RoundsPanel& buildRoundsSection(platform::Scene& s, GameObject& content, float top, float& height) {
    GameObject& area = node(s, "RoundsSection", &content, {0, top}, {7.0f, 1.0f});
    auto& rp = area.add<RoundsPanel>();
    float y = top - 0.6f;
    sectionHeading(s, content, "RoundsHeading", y, roundsText(RoundsText::Heading));
    y -= 0.55f;
    // Returns the label's address so that the lines written later can be stored in the panel;
    // titles ignore it.
    auto small = [&](std::string_view name, float at, std::string_view text, platform::Color color, float h) {
        return &label(s, {.name = name,
                          .parent = &content,
                          .pos = {0, at},
                          .text = text,
                          .px = 18,
                          .color = color,
                          .size = {6.8f, h},
                          .style = platform::FontStyle::Regular});
    };
    small("RoundsCommitmentTitle", y, roundsText(RoundsText::CommitmentTitle), kMuted, 0.35f);
    y -= 0.5f;
    rp.commitment = small(kCommitment, y, "", kText, 0.6f);
    y -= 0.6f;
    rp.counter = small("RoundsCounter", y, "", kMuted, 0.35f);
    y -= 0.6f;

    GameObject& fieldObj =
        card(s, kClientField, &content, {-1.2f, y}, {4.2f, 0.6f}, {}, CardStyle{kBackground, kPanelEdge, 0.2f});
    auto& fieldText = fieldObj.add<platform::Text>("", 20, kText);
    auto& field = fieldObj.add<platform::InputField>();
    // The field needs the text component on its own object to show what is typed.
    field.textComponent = &fieldText;
    field.characterLimit = static_cast<int>(platform::RoundKey::kMaxClientSeed);
    rp.client = &field;
    CardStyle button;
    button.captionPx = 20;
    GameObject& set = card(s, kSetClient, &content, {2.2f, y}, {2.3f, 0.6f}, roundsText(RoundsText::UseSeed), button);
    // Without the panel pointer `onTap` ignores the button. `row` keeps its 0, which this action
    // does not read.
    set.add<RoundsButton>().panel = &rp;
    y -= 0.75f;

    GameObject& rotate = card(s, kRotate, &content, {0, y}, {6.0f, 0.6f}, roundsText(RoundsText::Rotate), button);
    rotate.add<RoundsButton>().panel = &rp;
    y -= 0.55f;
    small("RoundsRevealedTitle", y, roundsText(RoundsText::RevealedTitle), kMuted, 0.35f);
    y -= 0.5f;
    rp.revealed = small(kRevealed, y, roundsText(RoundsText::NoneYet), kText, 0.6f);
    y -= 0.55f;
    rp.notice = small(kNotice, y, "", kGold, 0.35f);
    y -= 0.55f;

    for (size_t i = 0; i < kListedRounds; ++i) {
        const std::string name = fmt::format("RoundsRow{}", i);
        GameObject& row = node(s, name, &content, {0, y}, {6.9f, kRowPitch});
        if (i % 2 == 0) panel(s, name + "Band", &row, {0, 0}, {6.9f, kRowPitch}, kPanel, 0.08f);
        RoundsPanel::Row& r = rp.rows[i];
        r.root = &row;
        // This box spans x from -3.35 to 1.85, and the verify button starts at 2.0, so the two
        // stay apart.
        r.what = &label(s, {.name = name + "What",
                            .parent = &row,
                            .pos = {-0.75f, 0.3f},
                            .text = "",
                            .px = 17,
                            .color = kText,
                            .size = {5.2f, 0.35f},
                            .style = platform::FontStyle::Bold,
                            .align = platform::TextAlign::Left});
        r.result = &label(s, {.name = fmt::format("RoundsResult{}", i),
                              .parent = &row,
                              .pos = {-0.75f, -0.18f},
                              .text = "",
                              .px = 15,
                              .color = kMuted,
                              .size = {5.2f, 0.62f},
                              .style = platform::FontStyle::Regular,
                              .align = platform::TextAlign::Left});
        // A verdict says what was checked and what the rules pay: often more than one line.
        r.result->wrap = true;
        GameObject& verify = card(s, fmt::format("RoundsVerify{}", i), &row, {2.7f, 0}, {1.4f, 0.55f},
                                  roundsText(RoundsText::Verify), button);
        auto& b = verify.add<RoundsButton>();
        b.panel = &rp;
        // Ties the button to the same slot of `rows` that this pass fills.
        b.row = i;
        // Hidden until `refresh` has a record for it.
        row.setActive(false);
        y -= kRowPitch;
    }
    y -= 0.3f;
    height = top - y;
    // The parts hang from `content`, not from this object, so it can be centred and sized last
    // without moving them.
    area.localPosition = {0, top - height * 0.5f};
    area.size = {7.0f, height};
    return rp;
}

}  // namespace casino::rounds
