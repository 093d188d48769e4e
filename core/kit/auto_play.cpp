/*
 * Plays rounds for the player through the callbacks a game supplies, until a rule the player set
 * is met. A valid edit in the panel goes straight to the preferences, and `begin` reads the rules
 * back from there and notes the starting balance. From then on `update` alternates between a gap
 * and a round: it calls `play`, waits on `busy`, and `finishRound` judges the result purely by how
 * the balance in `BalanceMemory` moved. The builder ties button, panel and component together, and
 * the game fills in its callbacks afterwards.
 */
#include "core/kit/auto_play.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "core/kit/kit.h"
#include "core/store_keys.h"
#include "core/wallet/balance_memory.h"
#include "core/wallet/play_notice.h"
#include "i18n/page_texts.h"
#include "platform/engine.h"

namespace casino::kit {

using platform::GameObject;
using platform::Scene;
using platform::Text;
using platform::Vec2;

// The row order is shared with `member` and with the captions in `AutoText`, so a new field has to
// go into all three at the same place. The picks stay last because the builder drops that row by
// building one fewer.
const AutoField kAutoFieldTable[kAutoFields] = {
    {"AutoRounds", "Rounds", keys::kAutoRounds, kAutoMostRounds, true},
    {"AutoLoss", "Stop at a loss of", keys::kAutoLoss, kAutoMostCoins, true},
    {"AutoWin", "Stop at a win of", keys::kAutoWin, kAutoMostCoins, false},
    {"AutoFloor", "Stop below a balance of", keys::kAutoFloor, kAutoMostCoins, false},
    {"AutoBigWin", "Stop after one win above", keys::kAutoBigWin, kAutoMostCoins, false},
    {"AutoPicks", "Picks a round, then take", keys::kAutoPicks, 24, true},
};

namespace {

/// Field `index`'s caption in the device language (the table's is the English).
std::string_view fieldCaption(int index) {
    // Counts on from `AutoText::Rounds`: index 2 lands two entries later, on `Win`.
    return autoText(static_cast<AutoText>(static_cast<unsigned>(AutoText::Rounds) + static_cast<unsigned>(index)));
}

}  // namespace

// ---------------------------------------------------------------- the game's side

void tapAsPlayer(GameObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return;
    // By index and bounded, as the input does: a hook may add components (or hide the object).
    for (auto hook : {&platform::Component::onPress, &platform::Component::onRelease, &platform::Component::onTap}) {
        // The count is taken afresh for each hook: a component added during the press is skipped
        // by that pass but gets the release and the tap. The second bound covers a list that
        // shrank meanwhile.
        const size_t n = obj->components().size();
        for (size_t i = 0; i < n && i < obj->components().size(); ++i) {
            platform::Component* c = obj->components()[i].get();
            if (c->isActiveAndEnabled()) (c->*hook)();
        }
    }
}

int autoPick(int count) {
    auto& e = platform::engine();
    auto it = e.generators.find(kAutoPickGenerator);
    if (it == e.generators.end()) it = e.generators.emplace(std::string(kAutoPickGenerator), platform::Random{}).first;
    platform::Random& picks = it->second;
    if (!picks.outsideRounds()) {
        // The picks stand in for the player's own choices: not the house's, so never from the
        // round's keyed stream (nor in its record), and from a fresh seed, not the same picks
        // every session. Values a script queued stay queued.
        picks.keepOutOfRounds();
        // Reached on the first pick only, since the generator is marked as outside the rounds from
        // then on; seeding on each call would restart the sequence.
        picks.seed(e.clockSeed());
    }
    // The upper bound is excluded. A count of 1 or less gives 0 without a draw, so 0 does not
    // prove that there is a cell to pick.
    return count > 1 ? picks.range(0, count) : 0;
}

// ---------------------------------------------------------------- the rules

AutoStop autoStopAfter(const AutoRules& r, int32_t played, double net, double balance, double roundNet) {
    // The big win is strict and the win and loss limits are inclusive: with X at 100 a round of
    // +100 plays on, while with L at 50 a net of -50 stops. A balance equal to the floor also
    // plays on. The round count comes last, so a final round that also reaches the loss limit is
    // reported as the loss.
    if (r.bigWin > 0 && roundNet > r.bigWin) return AutoStop::BigWin;
    if (r.win > 0 && net >= r.win) return AutoStop::WinLimit;
    if (r.loss > 0 && -net >= r.loss) return AutoStop::LossLimit;
    if (r.floor > 0 && balance < r.floor) return AutoStop::BalanceFloor;
    if (r.rounds > 0 && played >= r.rounds) return AutoStop::Rounds;
    return AutoStop::None;
}

std::string_view autoStopText(AutoStop why) {
    switch (why) {
        case AutoStop::Rounds:
            return autoText(AutoText::StopRounds);
        case AutoStop::LossLimit:
            return autoText(AutoText::StopLoss);
        case AutoStop::WinLimit:
            return autoText(AutoText::StopWin);
        case AutoStop::BalanceFloor:
            return autoText(AutoText::StopFloor);
        case AutoStop::BigWin:
            return autoText(AutoText::StopBigWin);
        case AutoStop::Touch:
            return autoText(AutoText::StopTouch);
        case AutoStop::Refused:
            return autoText(AutoText::StopRefused);
        case AutoStop::None:
            break;
    }
    return {};
}

// ---------------------------------------------------------------- the fields

namespace {

platform::Prefs& prefs() { return platform::engine().prefs(); }

/// A whole number in [1, most] written in digits (spaces around it allowed), or nothing.
std::optional<int32_t> wholeIn(std::string_view text, int32_t most) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing characters, so "12a" and "1.5" fail rather than read as 12
    // and 1. Too large a number comes back as an error code, "-3" parses but falls below 1, and
    // "007" is accepted as 7.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || v < 1 || v > most) return std::nullopt;
    return v;
}

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

int32_t& member(AutoRules& r, int index) {
    // The index is not checked, so callers must stay within 0 to `kAutoFields` - 1.
    int32_t* m[kAutoFields] = {&r.rounds, &r.loss, &r.win, &r.floor, &r.bigWin, &r.picks};
    return *m[index];
}

}  // namespace

AutoRules storedAutoRules() {
    AutoRules r;
    for (int i = 0; i < kAutoFields; ++i) {
        const AutoField& f = kAutoFieldTable[i];
        // A missing key leaves the member at 0, which is how a rule that is off is represented.
        if (!prefs().hasKey(f.key)) continue;
        const std::string text = prefs().getString(f.key);
        if (const auto v = wholeIn(text, f.most)) {
            member(r, i) = *v;
        } else {
            platform::engine().log.error(
                fmt::format("the setting \"{}\" holds '{}', not a whole number from 1 to {}; it is off", f.key,
                            text.substr(0, 40), f.most));
            // Removing the damaged value means the next read finds no key and does not log it
            // again.
            prefs().deleteKey(f.key);
        }
    }
    return r;
}

std::optional<std::string> setAutoField(int index, std::string_view text, int32_t most) {
    const AutoField& f = kAutoFieldTable[index];
    // A game may narrow the range, as for the picks; 0 or less falls back to the table's limit.
    if (most <= 0) most = f.most;
    if (blank(text)) {
        prefs().deleteKey(f.key);
        return std::nullopt;
    }
    const auto v = wholeIn(text, most);
    // The caption has to be filled in before the limit, as the text has two slots in that order:
    // "Rounds: a whole number from 1 to 10000".
    if (!v) return i18n::fill(i18n::fill(autoText(AutoText::FieldRefused), fieldCaption(index)), std::to_string(most));
    // The parsed number is stored rather than the typed text, so " 050 " is kept as "50".
    prefs().setString(f.key, std::to_string(*v));
    return std::nullopt;
}

// ---------------------------------------------------------------- the component

void AutoPlay::start() { downs_ = platform::engine().input.downs(); }

void AutoPlay::onPress() {
    // Handled on the press, before this frame's update takes it for a touch of the screen.
    if (!running_) return;
    stop(AutoStop::Touch);
    // By the time the tap of this same touch arrives `running_` is already false, and without the
    // flag `onTap` would open the panel.
    swallowTap_ = true;
}

void AutoPlay::onTap() {
    if (swallowTap_) {
        swallowTap_ = false;
        return;
    }
    if (!running_) openPanel();
}

void AutoPlay::openPanel() {
    if (!panel) return;
    // While this is set `edited` ignores changes, so filling the fields from the store cannot
    // write back to it or mark a field.
    filling_ = true;
    AutoRules stored = storedAutoRules();
    for (int i = 0; i < kAutoFields; ++i) {
        const int32_t v = member(stored, i);
        if (fields[i]) fields[i]->setText(v > 0 ? std::to_string(v) : std::string());
        if (fieldShapes[i]) fieldShapes[i]->outline = kPanelEdge;
    }
    filling_ = false;
    // Refused texts have just been replaced by the stored values, so their marks must go too, or
    // START would stay blocked.
    badFields_ = 0;
    if (message) message->setText("");
    panel->setActive(true);
}

void AutoPlay::edited(int index, const std::string& text) {
    if (filling_) return;
    const auto refused = setAutoField(index, text, index == kAutoPicksField ? picksMost : 0);
    // One bit per field lets several be wrong at once: fields 0 and 2 give 1 + 4 = 5, and
    // correcting field 0 leaves 4, which still blocks START.
    const uint32_t bit = 1u << index;
    badFields_ = refused ? badFields_ | bit : badFields_ & ~bit;
    if (fieldShapes[index]) fieldShapes[index]->outline = refused ? kLose : kPanelEdge;
    if (message) message->setText(refused ? *refused : std::string());
}

void AutoPlay::begin() {
    if (running_) return;
    // A refused text leaves the older value in the store. Starting now would play by a rule other
    // than the one on the panel, so this comes before the rules are read.
    if (badFields_ != 0) {
        if (message) message->setText(autoText(AutoText::FixField));
        return;
    }
    rules_ = storedAutoRules();
    if (rules_.rounds <= 0 || rules_.loss <= 0) {
        // The picks are marked as required in the table as well; in a game without them the row
        // was not built, and its null shape skips it here.
        for (int i = 0; i < kAutoFields; ++i)
            if (kAutoFieldTable[i].required && member(rules_, i) <= 0 && fieldShapes[i])
                fieldShapes[i]->outline = kLose;
        if (message) message->setText(autoText(AutoText::NeedRules));
        return;
    }
    if (picksMost > 0) {
        if (rules_.picks <= 0) {
            if (fieldShapes[kAutoPicksField]) fieldShapes[kAutoPicksField]->outline = kLose;
            if (message) message->setText(autoText(AutoText::NeedPicks));
            return;
        }
        // The stored picks serve every game, so a 20 saved in one game becomes 10 where
        // `picksMost` is 10. Only this session's copy is lowered.
        rules_.picks = std::min(rules_.picks, picksMost);
    }
    if (panel) panel->setActive(false);
    running_ = true;
    stopped_ = AutoStop::None;
    played_ = 0;
    net_ = 0;
    // The net is measured against this figure, so whatever else moves the balance during the
    // session counts towards the limits too.
    startBalance_ = BalanceMemory::shared.balance;
    phase_ = Phase::Gap;
    timer_ = 0;  // the first round a gap after START, like every other
    // The tap on START is not a touch that stops it.
    downs_ = platform::engine().input.downs();
    if (caption) caption->setText(autoText(AutoText::Stop));
    showLeft();
}

void AutoPlay::stop(AutoStop why) {
    // The first reason stands: a later call neither replaces `stopped_` nor shows a second notice.
    if (!running_) return;
    running_ = false;
    stopped_ = why;
    if (caption) caption->setText(autoText(AutoText::Auto));
    if (left) left->gameObject().setActive(false);
    // A refused stake has said why on the notice line already (the balance, the field); a
    // limit or a reality check has its own panel.
    if (why != AutoStop::Refused) PlayNotice::hint(autoStopText(why));
}

void AutoPlay::showLeft() {
    if (!left) return;
    left->gameObject().setActive(true);
    // "12 LEFT", built on the stack: it changes every round. The words around the count are
    // the language's (kept once read); an overlong translation is cut rather than overrun.
    const std::string_view words = autoText(AutoText::Left);
    // "{} LEFT" has nothing before the slot and " LEFT" after it. A translation without a slot is
    // written after the number, with a space put between them.
    const size_t slot = words.find("{}");
    const std::string_view before = slot == std::string_view::npos ? std::string_view{} : words.substr(0, slot);
    const std::string_view after = slot == std::string_view::npos ? words : words.substr(slot + 2);
    char buf[128];
    char* const end = buf + sizeof buf;
    // The cap of 64 keeps room for the number: 64 + 12 is 76 of the 128 bytes, and the words after
    // it get what remains.
    char* at = std::copy_n(before.begin(), std::min<size_t>(before.size(), 64), buf);
    at = std::to_chars(at, at + 12, rules_.rounds - played_).ptr;
    if (slot == std::string_view::npos && at < end) *at++ = ' ';
    at = std::copy_n(after.begin(), std::min(after.size(), static_cast<size_t>(end - at)), at);
    left->setText(std::string_view(buf, static_cast<size_t>(at - buf)));
}

void AutoPlay::finishRound() {
    ++played_;
    const double balance = BalanceMemory::shared.balance;
    net_ = balance - startBalance_;
    // Started at 1000, with 950 before this round and 1150 after it, the net is 150 and the
    // round's own gain 200. A win target of 150 then stops it, unless the big-win rule is set
    // below 200 and answers first.
    const AutoStop why = autoStopAfter(rules_, played_, net_, balance, balance - roundStart_);
    showLeft();
    phase_ = Phase::Gap;
    timer_ = 0;
    // Stopping comes after `showLeft`, which turns the label on; the other way round it would stay
    // visible after the end.
    if (why != AutoStop::None) stop(why);
}

void AutoPlay::update() {
    if (!running_) return;
    auto& e = platform::engine();
    if (e.input.downs() != downs_) {
        // A touch anywhere: the player takes over, whatever the touch lands on.
        downs_ = e.input.downs();
        stop(AutoStop::Touch);
        return;
    }
    // An advertisement on screen holds the game as it holds a player: nothing plays under it,
    // and the wait between rounds starts again once it has gone.
    if (e.ads().overlayOnScreen()) {
        // Only the gap starts over. In a round the timer merely stands still, so the wait for the
        // next step resumes where it was.
        if (phase_ == Phase::Gap) timer_ = 0;
        return;
    }
    timer_ += e.time.deltaTime;
    if (phase_ == Phase::Round) {
        if (!game.busy || !game.busy()) {
            finishRound();
            return;
        }
        // The timer was cleared when the round began, so the first step also waits the full
        // interval.
        if (game.step && timer_ >= kAutoStepSeconds) {
            timer_ = 0;
            game.step();
        }
        return;
    }
    // The timer keeps running while the game is busy, so after a long wait the round starts on the
    // first free frame.
    if (timer_ < kAutoGapSeconds || (game.busy && game.busy())) return;
    // Read before `play`, since the stake may be taken inside that call; the round's gain has to
    // include it.
    const double before = BalanceMemory::shared.balance;
    roundStart_ = before;
    if (game.play) game.play();
    timer_ = 0;
    // Busy now means the round goes on over later frames. If it is not busy, a changed balance is
    // taken as a finished round and an unchanged one as a refusal, which is also the result when
    // no `play` is set.
    if (game.busy && game.busy()) {
        phase_ = Phase::Round;
    } else if (static_cast<double>(BalanceMemory::shared.balance) != before) {
        finishRound();  // staked and settled in one step
    } else {
        stop(AutoStop::Refused);
    }
}

// ---------------------------------------------------------------- the builder

AutoPlay& buildAutoPlay(Scene& s, GameObject* parent, Vec2 pos, bool landscape, int32_t picksMost) {
    CardStyle pill;
    pill.fill = kPanelRaised;
    pill.radius = 0.3f;
    pill.captionPx = 24;
    pill.captionColor = kGold;
    GameObject& button = card(s, kAutoButton, parent, pos, {1.3f, 0.62f}, autoText(AutoText::Auto), pill);
    auto& ap = button.add<AutoPlay>();
    ap.picksMost = picksMost;
    const int rows = picksMost > 0 ? kAutoFields : kAutoFields - 1;
    if (GameObject* c = button.find(kAutoButtonCaption)) {
        ap.caption = c->get<Text>();
        if (ap.caption) ap.caption->style = platform::FontStyle::Bold;
    }
    ap.left = &label(s, {.name = kAutoLeft,
                         .parent = &button,
                         .pos = {-1.35f, 0},
                         .text = "",
                         .px = 20,
                         .color = kMuted,
                         .size = {1.3f, 0.4f},
                         .style = platform::FontStyle::Bold,
                         .align = platform::TextAlign::Right});
    ap.left->gameObject().setActive(false);

    // The panel: a root over every other, whose backdrop takes the taps meant for the game.
    const View v = view(landscape);
    GameObject& root =
        panel(s, kAutoPanel, nullptr, {0, 0}, {2 * v.halfWidth, 2 * v.halfHeight}, hex(0x000000, 0.72f), 0);
    root.sortingOrder = 900;
    root.touchable = true;
    constexpr float kRowH = 0.82f;
    // Five rows give 1 + 4.1 + 0.5 + 1 = 6.6 and six give 7.42. The steps taken off `y` below must
    // fit in this sum: with five rows the buttons sit at -2.75 and end at -3.15, just inside the
    // edge at -3.3.
    const float boxH = 1.0f + static_cast<float>(rows) * kRowH + 0.5f + 1.0f;
    GameObject& box = panel(s, "AutoBox", &root, {0, 0}, {6.6f, boxH}, kPanel, 0.3f);
    box.get<platform::Shape>()->outline = kGold;
    box.get<platform::Shape>()->outlineWidth = 0.03f;
    box.touchable = true;
    float y = boxH / 2 - 0.5f;
    label(s, {.name = "AutoTitle",
              .parent = &box,
              .pos = {0, y},
              .text = std::string(autoText(AutoText::Title)),
              .px = 32,
              .color = kGold,
              .size = {6, 0.6f},
              .style = platform::FontStyle::Bold});
    y -= 0.4f;
    // The callbacks keep this raw pointer, and the panel is not a child of the button, so the
    // component must live for as long as the panel can be used.
    AutoPlay* app = &ap;
    for (int i = 0; i < rows; ++i) {
        // `y` is moved to the row's lower edge first, which is why the row's objects are centred
        // half a row above it.
        y -= kRowH;
        const AutoField& f = kAutoFieldTable[i];
        label(s, {.name = fmt::format("{}Label", f.name),
                  .parent = &box,
                  .pos = {-1.05f, y + kRowH / 2},
                  .text = f.required ? fmt::format("{} *", fieldCaption(i)) : std::string(fieldCaption(i)),
                  .px = 24,
                  .size = {4.1f, 0.6f},
                  .align = platform::TextAlign::Left});
        GameObject& obj =
            card(s, f.name, &box, {2.1f, y + kRowH / 2}, {2.0f, 0.66f}, {}, CardStyle{kBackground, kPanelEdge, 0.18f});
        auto& t = obj.add<Text>("", 28, kText);
        t.style = platform::FontStyle::Bold;
        auto& field = obj.add<platform::InputField>();
        field.textComponent = &t;
        // The largest limit, 10000000, has eight digits. Nine still fit an `int32_t`, so such a
        // number is refused for its range and not for overflow.
        field.characterLimit = 9;
        field.onValueChanged.push_back([app, i](const std::string& text) { app->edited(i, text); });
        ap.fields[i] = &field;
        ap.fieldShapes[i] = obj.get<platform::Shape>();
    }
    y -= 0.45f;
    ap.message = &label(s, {.name = kAutoMessage,
                            .parent = &box,
                            .pos = {0, y},
                            .text = "",
                            .px = 20,
                            .color = kLose,
                            .size = {6.3f, 0.36f}});
    y -= 0.6f;
    GameObject& go = card(s, kAutoStart, &box, {1.5f, y}, {2.8f, 0.8f}, autoText(AutoText::Start), goldButton());
    go.add<platform::Button>().onClick.push_back([app] { app->begin(); });
    CardStyle plain;
    plain.captionPx = 28;
    GameObject& close = card(s, kAutoClose, &box, {-1.5f, y}, {2.8f, 0.8f}, autoText(AutoText::Close), plain);
    GameObject* rootp = &root;
    // Closing has nothing to save or undo, as accepted edits were stored while typing.
    close.add<platform::Button>().onClick.push_back([rootp] { rootp->setActive(false); });
    root.setActive(false);
    ap.panel = &root;
    return ap;
}

}  // namespace casino::kit
