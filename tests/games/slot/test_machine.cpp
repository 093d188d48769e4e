/*
 * Merges a patch into the stock JSON and runs the result through the loader as text; a failed load
 * fails the test and yields a default-constructed machine.
 */
#include "test_machine.h"

#include <nlohmann/json.hpp>

namespace casino::slot::testing {

SlotMachine mustLoad(std::string_view text) {
    LoadResult r = parseSlotMachine(text, "test");
    EXPECT_TRUE(r) << r.error;
    return r ? *r.machine : SlotMachine{};
}

SlotMachine testMachine(std::string_view patch) {
    nlohmann::json j = nlohmann::json::parse(kTestMachine);
    j.merge_patch(nlohmann::json::parse(patch));
    return mustLoad(j.dump());
}

}  // namespace casino::slot::testing
