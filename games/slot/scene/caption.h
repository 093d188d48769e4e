#pragma once
// The slot panels' small captions ("LINES", "BET / LINE", "LEVEL"...), one look for every machine.

#include <string_view>

#include "core/kit/kit.h"

namespace casino::slot {

/// A bold, muted caption of the slot panels at `pos` on `parent`.
inline platform::Text& caption(platform::Scene& s, std::string_view name, platform::GameObject* parent,
                               platform::Vec2 pos, std::string_view text) {
    return kit::label(s, {.name = name,
                          .parent = parent,
                          .pos = pos,
                          .text = text,
                          .px = 22,
                          .color = kit::kMuted,
                          .size = {2.7f, 0.32f},
                          .style = platform::FontStyle::Bold});
}

}  // namespace casino::slot
