#pragma once
// The profile tab's tables: one row of small cells per game, the first column left-aligned
// (the game), the figures right-aligned, so that every table of the tab reads the same.

#include <span>
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::history {

struct TableColumn {
    std::string_view caption;
    float left, width;
};

inline constexpr float kTableRowPitch = 0.44f;
inline constexpr float kTablePx = 17;
/// A figure that does not exist yet (no plays, no theory).
inline constexpr std::string_view kTableNone = "—";

/// A cell of column `column` of `columns` at height `y` of `parent`.
platform::Text& tableCell(platform::Scene& s, const std::string& name, platform::GameObject* parent,
                          std::span<const TableColumn> columns, int column, float y, std::string_view text,
                          platform::Color color, platform::FontStyle style = platform::FontStyle::Regular);

}  // namespace casino::history
