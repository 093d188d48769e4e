#pragma once
// A generator that gives back the draws a round recorded, in their order, so that a game's
// rules can settle the round again as they did when it was played. A draw asked for with
// another range or kind than the one recorded, or past the last one, marks the replay as
// broken (and gives the range's low end): the rules and the record then disagree.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/random.h"

namespace casino::rounds {

class RecordedDraws {
public:
    /// Replays the draws of `generator` (0: the shared one) among `draws`.
    RecordedDraws(const std::vector<platform::Random::Draw>& draws, uint32_t generator = 0)
        : draws_(draws), generator_(generator) {}

    int range(int lo, int hi) {
        const platform::Random::Draw* d = next(true, lo, hi);
        return d == nullptr ? lo : static_cast<int>(d->value);
    }
    float range(float lo, float hi) {
        const platform::Random::Draw* d = next(false, lo, hi);
        return d == nullptr ? lo : static_cast<float>(d->value);
    }
    float value() { return range(0.0f, 1.0f); }

    /// False once a draw was asked for that the record does not hold; `why` says which.
    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    /// Draws of this generator the rules have not asked for (an advertisement's do not count).
    size_t left() const {
        size_t n = 0;
        for (size_t i = at_; i < draws_.size(); ++i)
            if (draws_[i].generator == generator_ && !draws_[i].aside) ++n;
        return n;
    }
    size_t used() const { return used_; }
    /// The draw at place `i` of the round's whole list (every generator, asides included),
    /// or null past its end: for a game whose record names which of its draws stood.
    const platform::Random::Draw* at(size_t i) const { return i < draws_.size() ? &draws_[i] : nullptr; }
    size_t size() const { return draws_.size(); }

private:
    const platform::Random::Draw* next(bool integer, double lo, double hi) {
        if (!ok()) return nullptr;
        while (at_ < draws_.size() && (draws_[at_].generator != generator_ || draws_[at_].aside)) ++at_;
        ++used_;
        if (at_ == draws_.size()) {
            why_ = fmt::format("the rules ask for draw {}, the record holds {}", used_, used_ - 1);
            return nullptr;
        }
        const platform::Random::Draw& d = draws_[at_++];
        if (d.integer != integer || d.lo != lo || d.hi != hi) {
            why_ =
                fmt::format("the rules ask draw {} for [{}, {}], the record drew [{}, {}]", used_, lo, hi, d.lo, d.hi);
            return nullptr;
        }
        return &d;
    }

    const std::vector<platform::Random::Draw>& draws_;
    uint32_t generator_ = 0;
    size_t at_ = 0;
    size_t used_ = 0;
    std::string why_;
};

}  // namespace casino::rounds
