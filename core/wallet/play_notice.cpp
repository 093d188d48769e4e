#include "core/wallet/play_notice.h"

#include <cmath>

#include "core/kit/kit.h"
#include "core/wallet/balance_memory.h"
#include "i18n/play_words.h"
#include "platform/engine.h"
#include "platform/locale.h"

namespace casino {

namespace {

// U+2212, the minus sign, which lines up with the plus where a hyphen would not.
constexpr std::string_view kMinus = "\xE2\x88\x92";

}  // namespace

void PlayNotice::onLoad() {
    current_ = this;
    if (label) label->setText("");
    if (caption) caption->setActive(true);
}

void PlayNotice::onDestroy() {
    if (current_ == this) current_ = nullptr;
}

void PlayNotice::update() {
    if (!up_ || left_ <= 0) return;
    // Read in real time: quick play speeds the round up, not the reading.
    left_ -= platform::engine().time.unscaledDeltaTime;
    if (left_ > 0) return;
    up_ = false;
    if (label) label->setText("");
    if (caption) caption->setActive(true);
}

void PlayNotice::show(std::string_view text, platform::Color color, float seconds) {
    if (!label) return;
    label->setText(text);
    label->setColor(color);
    up_ = !text.empty();
    left_ = seconds;
    if (caption) caption->setActive(!up_);
}

void PlayNotice::hint(std::string_view text) {
    if (current_) current_->show(text, kit::kGold, kHintSeconds);
}

void PlayNotice::result(std::string_view text, platform::Color color) {
    if (current_) current_->show(text, color, 0);
}

void PlayNotice::clear() {
    if (current_) current_->show("", kit::kText, 0);
}

void PlayNotice::staked(float bet) {
    if (!current_) return;
    // A new play: the last round's result no longer applies.
    current_->show("", kit::kText, 0);
    platform::InputField* f = current_->field;
    if (!f) return;
    const auto shown = platform::Locale::parseEnUs(f->text());
    if (shown && *shown == bet) return;
    std::string text = platform::Locale::f2(bet);
    f->setText(text);
    text.insert(0, i18n::word(i18n::Word::HintBetPlayed));
    hint(text);
}

void PlayNotice::refused(float bet) {
    // NaN and the infinities fail both tests the money path makes; only "above 0" is true of them.
    if (!(bet > 0) || !std::isfinite(bet)) hint(i18n::word(i18n::Word::HintBetZero));
    else if (bet > BalanceMemory::shared.balance) hint(i18n::word(i18n::Word::HintBetAbove));
}

std::string PlayNotice::won(float net) {
    std::string text(i18n::word(i18n::Word::Win));
    text += " +";
    text += platform::Locale::f2(net);
    return text;
}

std::string PlayNotice::paid(float win, float stake) {
    std::string text = won(win);
    if (win < stake) {
        text += " (";
        text += kMinus;
        text += platform::Locale::f2(stake - win);
        text += ')';
    }
    return text;
}

std::string PlayNotice::lost(float stake) {
    std::string text(i18n::word(i18n::Word::Lost));
    text += ' ';
    text += kMinus;
    text += platform::Locale::f2(stake);
    return text;
}

std::string betTypingKept(std::string_view text) {
    std::string kept;
    bool point = false;
    for (char c : text) {
        if (static_cast<int>(kept.size()) >= kBetFieldLimit) break;
        if (c >= '0' && c <= '9') kept += c;
        else if (c == '.' && !point) {
            kept += c;
            point = true;
        }
    }
    return kept;
}

void limitBetTyping(platform::InputField& field) {
    field.characterLimit = kBetFieldLimit;
    platform::InputField* f = &field;
    field.onValueChanged.push_back([f](const std::string& text) {
        // setText calls back with the kept text, which keeps itself: one level deep at most.
        std::string kept = betTypingKept(text);
        if (kept != text) f->setText(kept);
    });
}

}  // namespace casino
