// Machine files: typed records with their defaults, and the refusals that keep a broken file
// from starting a machine that would hang or read past a list.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "games/slot/config/slot_loader.h"
#include "games/slot/core/reel_model.h"
#include "test_machine.h"

namespace casino::slot {
namespace {

using testing::kTestMachine;

// The file gives no name, so the machine takes the one passed as the second argument.
TEST(SlotLoader, EmptyObjectGivesTheDefaultsOfAFreshSlot) {
    const LoadResult r = parseSlotMachine("{}", "blank");
    ASSERT_TRUE(r) << r.error;
    const SlotConfig& c = r.machine->slot;
    EXPECT_TRUE(c.debugMode);
    EXPECT_EQ(c.activeRNG, pRNGs::RngNative);
    EXPECT_EQ(c.reelHeight, 5);
    EXPECT_EQ(c.reelIndent, 1);
    EXPECT_EQ(c.numberOfReels, 3);
    EXPECT_FLOAT_EQ(c.spinningSpeed, 0.033f);
    EXPECT_EQ(c.reelEase, platform::Ease::OutElastic);
    EXPECT_TRUE(c.usePool);
    EXPECT_EQ(c.displayLineBoxes, 0);
    EXPECT_EQ(c.edsave.returnPercentItterations, 10000);
    EXPECT_TRUE(r.machine->credits.persistant);
    EXPECT_FLOAT_EQ(r.machine->wins.showWinTime, 2.0f);
    EXPECT_FLOAT_EQ(r.machine->lines.strokeWidth, 0.075f);
    EXPECT_EQ(r.machine->name, "blank");
}

// One index means one symbol in symbolPrefabs, symbolFrequencies and symbolInfo: 0 is the cherry
// with weight 4, 2 the wild and 3 the scatter, each with weight 1. Sets, their names and their
// pays share an index in the same way.
TEST(SlotLoader, ReadsSymbolsSetsLinesAndBetsIntoParallelLists) {
    const SlotMachine m = testing::testMachine();
    const SlotConfig& c = m.slot;
    ASSERT_EQ(c.symbolPrefabs.size(), 4u);
    EXPECT_EQ(c.symbolPrefabs[0].sprite, "emoji:🍒");
    EXPECT_EQ(c.symbolPrefabs[3].name, "Scatter");
    EXPECT_EQ(c.symbolFrequencies, (std::vector<int>{4, 4, 1, 1}));
    EXPECT_TRUE(c.symbolInfo[2].isWild);
    EXPECT_TRUE(c.symbolInfo[0].active);
    ASSERT_EQ(c.symbolSets.size(), 2u);
    EXPECT_EQ(c.symbolSets[1].typeofSet, SetsType::scatter);
    EXPECT_TRUE(c.symbolSets[0].allowWilds);  // a set allows wilds unless told otherwise
    EXPECT_EQ(c.symbolSetNames, (std::vector<std::string>{"Cherries", "Stars"}));
    // The two lists must have equal length, as both are indexed by how many symbols were hit.
    EXPECT_EQ(c.setPays[0].anticipate.size(), c.setPays[0].pays.size());
    ASSERT_EQ(c.lines.size(), 3u);
    EXPECT_EQ(c.lines[1].positions, (std::vector<int>{1, 1, 1}));
    ASSERT_EQ(c.betsPerLine.size(), 3u);
    EXPECT_EQ(c.betsPerLine[2].value, 5);
    EXPECT_TRUE(c.betsPerLine[2].canBet);
}

// The lemon has both a plain weight of 4 and a list of weights per reel, and the flag picks
// between them. Leaving the flag out while giving the list counts as true; only an explicit false
// falls back to the plain weight.
TEST(SlotLoader, PerReelWeightsAreUsedOnlyWhenTheFlagSaysSoOrIsLeftOut) {
    struct Case {
        const char* info;  ///< the lemon's info member
        bool perReel;
        int lemonOnReel[3];  ///< the weight each reel draws the lemon with
    };
    const Case cases[] = {{"{}", true, {1, 2, 3}},
                          {R"({"perReelFrequency": false})", false, {4, 4, 4}},
                          {R"({"perReelFrequency": true})", true, {1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        nlohmann::json j = nlohmann::json::parse(kTestMachine);
        // Only the lemon, symbol 1, is changed; the other weights stay 4, 1 and 1 on each reel.
        j["symbols"][1]["reelWeights"] = {1, 2, 3};
        j["symbols"][1]["info"] = nlohmann::json::parse(c.info);
        LoadResult r = parseSlotMachine(j.dump(), "test");
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.machine->slot.symbolInfo[1].perReelFrequency, c.perReel);
        // The model is built from the loaded machine to show that the flag reaches the weights the
        // reels draw with. With the lemon at 1, 2 and 3 the reel totals are 7, 8 and 9; with the
        // plain weight they are 10 on each reel.
        const ReelModel model(r.machine->slot);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(model.totalFrequency(k), 4 + c.lemonOnReel[k] + 1 + 1) << "reel " << k + 1;
    }
}

// One refused file: either a small change to the good test machine or, for text that is not a JSON
// object, the whole file.
struct BadFile {
    const char* what;
    const char* patch;  ///< merged into the test machine; "!" = use `raw` as the whole file
    const char* raw;
    const char* field;  ///< must appear in the message
};

TEST(SlotLoader, RefusesFilesThatCouldNotPlayNamingMachineAndField) {
    // A patch replaces a list as a whole, so one that gives a single symbol leaves the test
    // machine's sets naming symbols that are gone; the message must still name the symbol's own
    // field. With an indent of 1 the first and last rows are hidden: a height of 2 leaves 2 - 2 =
    // 0 visible rows, and a line through row 0 is refused. In the link cycle, symbol 1 points to 2
    // and 2 back to 1, so neither reaches a Top.
    const BadFile cases[] = {
        {"not JSON", "!", "{\"numberOfReels\": 3,", "not valid JSON"},
        {"a number beyond a double", "!", "{\"numberOfReels\": 1e999}", "not valid JSON"},
        {"not an object", "!", "[1, 2, 3]", "expected an object"},
        {"wrong type", R"({"numberOfReels": "five"})", nullptr, "numberOfReels"},
        {"fractional count", R"({"reelHeight": 4.5})", nullptr, "reelHeight"},
        {"count beyond every integer", R"({"reelHeight": 1e91})", nullptr, "reelHeight"},
        {"no visible row", R"({"reelHeight": 2, "reelIndent": 1})", nullptr, "reelIndent"},
        {"no reels", R"({"numberOfReels": 0})", nullptr, "numberOfReels"},
        {"too many reels", R"({"numberOfReels": 33})", nullptr, "numberOfReels"},
        {"negative indent", R"({"reelIndent": -1})", nullptr, "reelIndent"},
        {"too tall", R"({"reelHeight": 65})", nullptr, "reelHeight"},
        {"a step of no time", R"({"spinningSpeed": 0})", nullptr, "spinningSpeed"},
        {"a long ease", R"({"easeOutTime": 10.5})", nullptr, "easeOutTime"},
        {"negative padding", R"({"horizontalReelPaddingPercent": -1})", nullptr, "horizontalReelPaddingPercent"},
        {"padding past the cap", R"({"verticalSymbolPaddingPercent": 1001})", nullptr, "verticalSymbolPaddingPercent"},
        {"wrong enum", R"({"activeRNG": "RngDice"})", nullptr, "activeRNG"},
        {"negative weight", R"({"symbols": [{"name": "A", "glyph": "A", "weight": -1}]})", nullptr,
         "symbols[0].weight"},
        {"all weights zero", R"({"symbols": [{"name": "A", "glyph": "A", "weight": 0}]})", nullptr,
         "symbolFrequencies"},
        {"only clamped symbols",
         R"({"symbols": [{"name": "A", "glyph": "A", "weight": 3, "info": {"clampPerReel": 1}}]})", nullptr,
         "symbolFrequencies"},
        {"only inactive symbols",
         R"({"symbols": [{"name": "A", "glyph": "A", "weight": 3, "info": {"active": false}}]})", nullptr,
         "symbolFrequencies"},
        {"per-reel weights too short", R"({"symbols": [{"name": "A", "glyph": "A", "reelWeights": [1, 1]}]})", nullptr,
         "symbols[0].reelWeights"},
        {"link out of range",
         R"({"symbols": [{"name": "A", "glyph": "A", "weight": 1}, {"name": "B", "glyph": "B", "weight": 1, "info": {"linked": true, "linkPosition": "Bottom", "link": 7}}]})",
         nullptr, "symbols[1].info.link"},
        {"link cycle",
         R"({"symbols": [{"name": "A", "glyph": "A", "weight": 1}, {"name": "B", "glyph": "B", "weight": 1, "info": {"linked": true, "linkPosition": "Mid", "link": 2}}, {"name": "C", "glyph": "C", "weight": 1, "info": {"linked": true, "linkPosition": "Bottom", "link": 1}}]})",
         nullptr, "never reaches a Top"},
        {"weights list too long", R"({"symbolFrequencies": [1, 1, 1, 1, 1]})", nullptr, "symbolFrequencies"},
        {"free-spin table of the wrong length", R"({"freeSpinWeights": [1, 1, 1]})", nullptr, "freeSpinWeights"},
        {"negative free-spin weight", R"({"freeSpinWeights": [1, -1, 1, 1]})", nullptr, "freeSpinWeights[1]"},
        {"fractional free-spin weight", R"({"freeSpinWeights": [1, 0.5, 1, 1]})", nullptr, "freeSpinWeights[1]"},
        {"free spins that could draw nothing", R"({"freeSpinWeights": [0, 0, 0, 0]})", nullptr, "freeSpinWeights"},
        {"free-spin weight on a per-reel symbol",
         R"({"symbols": [{"name": "A", "glyph": "A", "reelWeights": [1, 1, 1]}], "freeSpinWeights": [2]})", nullptr,
         "freeSpinWeights[0]"},
        {"set names an unknown symbol", R"({"sets": [{"name": "X", "symbols": [9], "pays": [0, 1, 2]}]})", nullptr,
         "sets[0].symbols[0]"},
        {"pays shorter than reels", R"({"sets": [{"name": "X", "symbols": [0], "pays": [0, 1]}]})", nullptr,
         "sets[0].pays"},
        {"anticipate shorter than pays",
         R"({"sets": [{"name": "X", "type": "scatter", "symbols": [3], "pays": [0, 1, 2], "anticipate": [true]}]})",
         nullptr, "sets[0].anticipate"},
        {"line on a hidden row", R"({"lines": [[2, 0, 2]]})", nullptr, "lines[0][1]"},
        {"line too short", R"({"lines": [[2, 2]]})", nullptr, "lines[0]"},
        {"no selectable bet", R"({"betsPerLine": [{"value": 1, "canBet": false}]})", nullptr, "betsPerLine"},
        {"zero bet", R"({"betsPerLine": [{"value": 0}]})", nullptr, "betsPerLine[0].value"},
        {"a reel that would not scroll", R"({"spinTime": 0.5, "spinTimeIncPerReel": 0.5})", nullptr, "spinTime"},
        {"a spin that could overflow the credits",
         R"({"betsPerLine": [{"value": 1000000}], "lines": [[2, 2, 2], [1, 1, 1], [3, 3, 3], [2, 2, 2]]})", nullptr,
         "could pass"},
        {"bad colour", R"({"lines_style": {"strokeColor": "black"}})", nullptr, "lines_style.strokeColor"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        // Patched cases have a null raw, and a std::string must not be built from a null pointer.
        std::string text = c.raw ? c.raw : "";
        // Raw text goes to the loader untouched, since some of it could not pass through the JSON
        // library first.
        if (std::string_view(c.patch) != "!") {
            nlohmann::json j = nlohmann::json::parse(kTestMachine);
            // A merge patch overwrites the members it names and keeps the rest, so each case
            // differs from a loadable file only in what its patch says.
            j.merge_patch(nlohmann::json::parse(c.patch));
            text = j.dump();
        }
        const LoadResult r = parseSlotMachine(text, "broken");
        ASSERT_FALSE(r);
        // The message has to tell a designer which machine and which field to look at, so both are
        // checked.
        EXPECT_NE(r.error.find("slot machine 'broken'"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.field), std::string::npos) << r.error;
    }
}

// These are the counterpart of the refusals above: if the loader grew stricter here, the machine's
// own messages could no longer be reached. The scatter list of 3 pays is long enough for 3 reels
// but shorter than the 9 visible cells, and index 9 is past the 3 bet steps.
TEST(SlotLoader, FaultsTheRunningMachineReportsStillLoad) {
    // No lines, no sets, too few scatter pays for the visible cells and a default bet index
    // past the steps are reported by the machine itself with its own messages.
    for (const char* patch :
         {R"({"lines": []})", R"({"sets": []})", R"({"credits": {"betPerLineDefaultIndex": 9}})",
          R"({"sets": [{"name": "S", "type": "scatter", "symbols": [3], "pays": [0, 0, 5]}]})", R"({"symbols": []})"}) {
        SCOPED_TRACE(patch);
        nlohmann::json j = nlohmann::json::parse(kTestMachine);
        j.merge_patch(nlohmann::json::parse(patch));
        // Without symbols, the sets would name unknown ones, which is a refusal of its own, so
        // they are removed to test the empty symbol list alone.
        if (std::string_view(patch).find("\"symbols\": []") != std::string_view::npos) j.erase("sets");
        const LoadResult r = parseSlotMachine(j.dump(), "test");
        EXPECT_TRUE(r) << r.error;
    }
}

// Cuts after 0, 7, 14 and so on characters, never the full text. A cut may still give a machine,
// for example when only trailing white space is lost, so the test asks for either a machine or a
// non-empty error.
TEST(SlotLoader, EveryTruncationOfAGoodFileGivesAnErrorOrAMachine) {
    // Outside input: whatever is cut off, the loader answers without crashing.
    const std::string full(kTestMachine);
    for (size_t n = 0; n < full.size(); n += 7) {
        const LoadResult r = parseSlotMachine(std::string_view(full).substr(0, n), "cut");
        EXPECT_TRUE(r || !r.error.empty());
    }
}

// The machine's name in the message is the file name without directory and extension, here fruit.
TEST(SlotLoader, MissingFileIsAClearError) {
    const LoadResult r = loadSlotMachine("/nonexistent/dir/fruit.json");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find("'fruit'"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace casino::slot
