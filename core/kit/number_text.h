#pragma once
// Number texts in the device culture beyond "f2" and "0.00": the custom pattern "#.##" and
// the general (shortest round-trip) form, as the dice and sevens labels show them.

#include <string>

#include "platform/locale.h"

namespace casino::kit {

/// The device culture's decimal separator ('.' or ',').
char decimalSeparator(const platform::Locale& locale);

/// "#.##": at most two decimals (halves away from zero), no trailing zeros, no leading zero
/// before the separator, and nothing at all for a value that rounds to 0 (0.5 -> ".5").
/// Writes into `out`; a value that is not finite leaves it unchanged and returns false.
bool formatHashDotHash(float v, char separator, std::string& out);

/// The general form: the shortest text that reads back as the same float ("7.5", "15").
std::string formatGeneral(float v, char separator);

}  // namespace casino::kit
