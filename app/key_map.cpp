/*
 * Maps the play key and the digits to named objects, scene by scene. Each row of one constant
 * table ties a scene name to lists of object names; once a scene is built, addKeyShortcuts finds
 * its row, looks the names up in the scene and adds a shortcut to each object found. The Mines and
 * Tower rows also carry a function that reads the game's shared state, which decides between PLAY
 * and TAKE while the scene runs.
 */
#include "app/key_map.h"

#include <functional>

#include "core/lobby/scenes.h"
#include "games/blackjack/names.h"
#include "games/cannon/names.h"
#include "games/coinflip/names.h"
#include "games/computer/names.h"
#include "games/crash/names.h"
#include "games/dice/names.h"
#include "games/luckycards/names.h"
#include "games/mines/bomb_generator.h"
#include "games/mines/names.h"
#include "games/sevendice/names.h"
#include "games/sevens/names.h"
#include "games/slot/scene/names.h"
#include "games/tower/logics_tower.h"
#include "games/tower/names.h"
#include "games/wheel/names.h"
#include "platform/input.h"

namespace casino::app {

namespace {

using Names = std::string_view;

// PLAY, then the TAKE that slides into its place.
constexpr Names kPlayTake[] = {"PlayBig", "take"};
constexpr Names kPlayOnly[] = {"PlayBig"};

constexpr Names kCoinSides[] = {coinflip::kTailsB, coinflip::kHeadsB};
constexpr Names kBlackjackPlay[] = {blackjack::kDeal};
constexpr Names kBlackjackChips[] = {"chips0", "chips1", "chips2", "chips3", "chips4", "chips5"};
// These share digits 1 to 4 with the first four chips: digit 1 stands for both chips0 and kHit,
// while 5 and 6 belong to chips alone.
constexpr Names kBlackjackActions[] = {blackjack::kHit, blackjack::kStand, blackjack::kDouble, blackjack::kSplit};
constexpr Names kMinesBombs[] = {mines::kSelectors[0], mines::kSelectors[1], mines::kSelectors[2],
                                 mines::kSelectors[3]};
constexpr Names kTowerBombs[] = {tower::kSelectors[0], tower::kSelectors[1], tower::kSelectors[2],
                                 tower::kSelectors[3]};
constexpr Names kCannonBombs[] = {cannon::kSelectors[0], cannon::kSelectors[1], cannon::kSelectors[2]};
// The five guesses as they stand: LESS, EQUAL, MORE over ODD, EVEN.
constexpr Names kGuesses[] = {"LessB", "Eq", "More", "OddB", "Even"};
constexpr Names kLuckyPlay[] = {luckycards::kPlayBut};
constexpr Names kLuckyCards[] = {luckycards::kCardNames[0], luckycards::kCardNames[1], luckycards::kCardNames[2],
                                 luckycards::kCardNames[3], luckycards::kCardNames[4], luckycards::kCardNames[5]};
// LESS and MORE roll at once; the third turns the slider's direction (under or over).
constexpr Names kDiceChoices[] = {dice::kLess, dice::kMore, dice::kDirection};
constexpr Names kSevenDiceChoices[] = {sevendice::kLessName, sevendice::kSevenName, sevendice::kMoreName};
constexpr Names kSevensPlay[] = {sevens::kSpinBut};
constexpr Names kWheelPlay[] = {wheel::kButtonPlay};
constexpr Names kWheelColours[] = {wheel::kRed, wheel::kDark, wheel::kGreen};
constexpr Names kFruitPlay[] = {slot::kSpin};
// Lines down and up, then the bet per line down and up, as the panel shows them.
constexpr Names kFruitSteps[] = {slot::kLinesMinus, slot::kLinesPlus, slot::kBplMinus, slot::kBplPlus};
constexpr Names kThemedPlay[] = {"SpinButton"};
// The title screen's one button opens the lobby.
constexpr Names kStartPlay[] = {"PlayButton"};

// The table stores this function rather than its result, so the flag is read at each call and
// follows the round without the scene being built again.
bool minesRunning() { return mines::BombGenerator::shared.GameStarting; }
bool towerRunning() { return tower::LogicsTower::shared.isstarting; }

// The rows only view the name arrays above, so those need static storage. A scene gets one row,
// since the search stops at the first match.
constexpr SceneKeys kScenes[] = {
    {kStartScene, kStartPlay, {}},
    {coinflip::kScene, kPlayTake, kCoinSides},
    {blackjack::kScene, kBlackjackPlay, kBlackjackChips, kBlackjackActions},
    {crash::kScene, kPlayTake, {}},
    {mines::kScene, kPlayTake, kMinesBombs, {}, minesRunning},
    {tower::kScene, kPlayTake, kTowerBombs, {}, towerRunning},
    {cannon::kScene, kPlayTake, kCannonBombs},
    {computer::kScene, kPlayOnly, kGuesses},
    {luckycards::kScene, kLuckyPlay, kLuckyCards},
    {dice::kScene, kPlayOnly, kDiceChoices},
    {sevens::kScene, kSevensPlay, {}},
    {sevendice::kScene, kPlayOnly, kSevenDiceChoices},
    {wheel::kScene, kWheelPlay, kWheelColours},
    {slot::kFruitScene, kFruitPlay, kFruitSteps},
    {slot::kThemedScene, kThemedPlay, {}},
};

}  // namespace

std::span<const SceneKeys> sceneKeys() { return kScenes; }

void addKeyShortcuts(platform::Scene& s) {
    for (const SceneKeys& row : kScenes) {
        if (row.scene != s.name()) continue;
        int rank = 0;
        for (Names name : row.play) {
            platform::GameObject* o = s.find(name);
            if (!o) continue;
            std::function<bool()> when;
            // With both Mines buttons present, PlayBig has rank 0 and answers only outside a
            // round, while take has rank 1 and answers only during one, so the two conditions
            // never hold together. In rows without roundRunning `when` stays empty and the rank
            // alone orders the objects.
            if (bool (*running)() = row.roundRunning)
                when = rank == 0 ? std::function<bool()>([running] { return !running(); }) : running;
            o->add<platform::KeyShortcut>(platform::Key::Play, rank++, std::move(when));
        }
        for (std::span<const Names> digits : {row.digits, row.laterDigits}) {
            int digit = 1;
            for (Names name : digits) {
                if (platform::GameObject* o = s.find(name)) o->add<platform::KeyShortcut>(platform::digitKey(digit));
                // Names without an object are counted too, so a choice keeps its digit: with
                // chips2 absent from the scene, chips3 is still on 4.
                ++digit;
            }
        }
        return;
    }
}

}  // namespace casino::app
