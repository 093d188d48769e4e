/*
 * Maps enumerators to fixed text with one switch per enumeration. The returned views point at
 * string literals, so a caller may keep them without copying. None of the switches has a default
 * branch, which lets a compiler that warns about unhandled enumerators point at the missing case
 * when a value is added.
 */
#include "games/slot/config/slot_records.h"

namespace casino::slot {

std::string_view to_string(SlotState s) {
    switch (s) {
        case SlotState::ready:
            return "ready";
        case SlotState::spinning:
            return "spinning";
        case SlotState::snapping:
            return "snapping";
        case SlotState::playingwins:
            return "playingwins";
        case SlotState::dirty:
            return "dirty";
    }
    // Reached only by a value outside the named enumerators, such as an integer 7 cast to the
    // type; without it the function would run off its end.
    return "?";
}

std::string_view to_string(SetsType s) {
    switch (s) {
        case SetsType::normal:
            return "normal";
        case SetsType::scatter:
            return "scatter";
        case SetsType::anywhere:
            return "anywhere";
    }
    return "?";
}

std::string_view to_string(LinkPosition p) {
    switch (p) {
        case LinkPosition::Top:
            return "Top";
        case LinkPosition::Mid:
            return "Mid";
        case LinkPosition::Bottom:
            return "Bottom";
    }
    return "?";
}

std::string_view to_string(PlayingWinsState s) {
    switch (s) {
        case PlayingWinsState::starting:
            return "starting";
        case PlayingWinsState::playing:
            return "playing";
        case PlayingWinsState::between:
            return "between";
        case PlayingWinsState::suspended:
            return "suspended";
    }
    return "?";
}

std::string_view to_string(pRNGs r) {
    switch (r) {
        case pRNGs::RngNative:
            return "RngNative";
        case pRNGs::RngMersenneTwister:
            return "RngMersenneTwister";
        case pRNGs::RngCrypto:
            return "RngCrypto";
    }
    return "?";
}

}  // namespace casino::slot
