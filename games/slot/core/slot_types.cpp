/*
 * Sets a win's pay and text together; matches and setName must be filled first.
 */
#include "games/slot/core/slot_types.h"

#include <fmt/format.h>

namespace casino::slot {

void SlotWinData::setPaid(int pay) {
    paid = pay;
    readout = fmt::format("{} {} pays {}", matches, setName, pay);
}

}  // namespace casino::slot
