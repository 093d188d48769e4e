#pragma once
// Object names and animator parameters of the computer game scene "Computer".

#include <array>
#include <cstdint>
#include <string_view>

namespace casino::computer {

inline constexpr std::string_view kScene = "Computer";
inline constexpr std::string_view kPlayBig = "PlayBig";
inline constexpr std::string_view kContainer = "ContainerAnim";
inline constexpr std::string_view kGameStartParam = "GameStart";

/// A choice button: its object name and the value it puts in `CompLogic.butt`.
struct Choice {
    std::string_view name;
    int32_t butt;
};
inline constexpr std::array<Choice, 5> kChoices = {{
    {"LessB", -1},
    {"More", 1},
    {"Eq", 0},
    {"OddB", -2},
    {"Even", 2},
}};

}  // namespace casino::computer
