#include "games/computer/comp_logic.h"

#include <charconv>

#include <fmt/format.h>

#include "core/kit/kit.h"
#include "core/wallet/play_notice.h"
#include "core/wallet/stake.h"
#include "i18n/play_words.h"
#include "games/computer/names.h"
#include "core/rounds/rounds.h"
#include "games/computer/play_button_comp.h"
#include "games/computer/rules.h"
#include "platform/engine.h"
#include "platform/locale.h"

namespace casino::computer {

namespace {

/// Writes `v` in decimal into `out` without allocating once `out` has grown.
void decimal(int32_t v, std::string& out) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.assign(buf, r.ptr);
}

std::string_view choiceWord(int32_t butt) {
    using i18n::word;
    using i18n::Word;
    switch (butt) {
        case kLess:
            return word(Word::Less);
        case kMore:
            return word(Word::More);
        case kEqual:
            return word(Word::Equal);
        case kOdd:
            return word(Word::Odd);
        case kEven:
            return word(Word::Even);
        default:
            return {};
    }
}

}  // namespace

void CompLogic::start() {
    shared.isstart = false;
    // The first number of the last visit belongs to a game that is over.
    shared.randn1 = Shared{}.randn1;
    // A roll cut short by leaving the scene never ends; its game is forfeited. So is a choice
    // or a settlement left pending by leaving in the frame it was made: the next visit would
    // otherwise pay it again with the old stake, without taking a new one.
    shared.rolling2 = false;
    shared.gen1 = false;
    shared.gen2 = false;
    shared.may = false;
}

void CompLogic::update() {
    auto& s = shared;
    // The labels show the multipliers of the previous frame: they are written before the
    // multipliers are computed from the current first number.
    if (xmoretext && xmore != shownMore_) {
        shownMore_ = xmore;
        platform::Locale::formatF2(xmore, number_);
        buffer_.clear();
        buffer_.push_back('x');
        buffer_.append(number_);
        xmoretext->setText(buffer_);
    }
    if (xlesstext && xless != shownLess_) {
        shownLess_ = xless;
        platform::Locale::formatF2(xless, number_);
        buffer_.clear();
        buffer_.push_back('x');
        buffer_.append(number_);
        xlesstext->setText(buffer_);
    }
    xless = lessMultiplier(s.randn1);
    xmore = moreMultiplier(s.randn1);

    if (rand1text && s.randn1 != shown1_) {
        shown1_ = s.randn1;
        decimal(s.randn1, buffer_);
        rand1text->setText(buffer_);
    }
    const int32_t second = s.q ? -1 : s.randn2;
    if (rand2text && second != shown2_) {
        shown2_ = second;
        if (s.q) rand2text->setText("?");
        else {
            decimal(s.randn2, buffer_);
            rand2text->setText(buffer_);
        }
    }

    if (s.gen1 && s.isstart) {
        startRoutine(Wait());
        s.gen1 = false;
    }
    if (s.gen2) {
        startRoutine(Wait2());
        s.gen2 = false;
    }
    if (s.may && !s.gen2) {
        settle();
        s.may = false;
    }
}

void CompLogic::settle() {
    const auto& s = shared;
    const float multiplier = computer::settle(s.butt, s.randn1, s.randn2, xless, xmore);
    const float stake = PlayButtonComp::shared.localcompBet;
    rounds::keepActions(
        fmt::format("v1 choice={} first={} second={}", computer::choiceName(s.butt), firstAt, secondAt));
    if (multiplier <= 0) {
        // A lost game credits nothing: the stake was taken at play.
        settleLoss(computer::kScene, stake, fmt::format("{} then {}", s.randn1, s.randn2));
    } else {
        payWin(computer::kScene, stake, stake * multiplier, fmt::format("{} then {}", s.randn1, s.randn2),
               TextEffectWin);
        if (audioSource) audioSource->PlayOneShot(winsound);
    }
    // The numbers, the choice and what it came to, in one line.
    const float paid = stake * multiplier;
    PlayNotice::result(
        fmt::format("{} {} {}  {}  {}", s.randn1, i18n::word(i18n::Word::Then), s.randn2, choiceWord(s.butt),
                    multiplier > 0 ? PlayNotice::paid(paid, stake) : PlayNotice::lost(stake)),
        multiplier > 0 && paid >= stake ? kit::kWin : kit::kLose);
}

platform::Routine CompLogic::Wait() {
    for (int i = 0; i < kRollDraws; ++i) {
        shared.randn1 = rollNumber(platform::engine().random);
        firstAt = rounds::drawsSoFar();
        co_await platform::wait(kRollStep);
    }
}

platform::Routine CompLogic::Wait2() {
    shared.rolling2 = true;
    for (int i = 0; i < kRollDraws; ++i) {
        shared.randn2 = rollNumber(platform::engine().random);
        secondAt = rounds::drawsSoFar();
        co_await platform::wait(kRollStep);
    }
    shared.rolling2 = false;
    shared.may = true;
}

}  // namespace casino::computer
