#pragma once
// Auto-play: rounds played on the player's behalf through the game's own operations (the very
// calls a tap on its buttons makes), so that the money path, the limits, the history and the
// interstitial chances see nothing new. Off until the player starts it, and only once the
// round count and a loss limit are set.
//
// One panel serves every game: an "AUTO" button (reading "STOP" and the rounds left while it
// runs) opens the fields and START. Each game gives its step as an `AutoPlayGame`:
//
//     kit::buildAutoPlay(s, parent, {2.6f, 0.9f}).game = {
//         .busy = [] { return PlayButtonChests::shared.GameStart; },
//         .play = [play] { kit::tapAsPlayer(play); },
//     };
//
// After every round the stop rules are checked in this order, and the first that holds names
// the stop: one round won more than X, the net win reached W, the net loss reached L, the
// balance fell below F, N rounds were played. Any touch of the screen stops it at once (the
// round under way is left to the player); so does a stake the game refused (the balance, a
// limit, a reality check due), which the game has already explained.
//
// Sections: the game's side, the rules, the fields, the component, the builder.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/kit/auto_play_texts.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::kit {

// ---------------------------------------------------------------- the game's side

/// What a game gives auto-play. Every call acts as the player would.
struct AutoPlayGame {
    /// Whether a round is under way or still settling, so that none may start yet.
    std::function<bool()> busy;
    /// Starts one round at the current bet and choice (its play button's tap). A stake it
    /// refuses leaves `busy` false and the balance as it was, which stops auto-play.
    std::function<void()> play;
    /// For rounds of several steps (picks, then take): called while `busy`, at most every
    /// `kAutoStepSeconds`, to take the next one. Empty for rounds that run by themselves.
    std::function<void()> step;
};

/// The press, release and tap hooks of `obj`'s components, as a finger on it would run them;
/// nothing when the object is gone or hidden. Not counted as a touch of the screen.
void tapAsPlayer(platform::GameObject* obj);

// ---------------------------------------------------------------- the rules

/// Why auto-play stopped.
enum class AutoStop { None, Rounds, LossLimit, WinLimit, BalanceFloor, BigWin, Touch, Refused };

/// The player's stop rules, whole coins and rounds; 0 is off (the round count and the loss
/// limit are never off in a session that started).
struct AutoRules {
    int32_t rounds = 0;  ///< N: stop after this many rounds
    int32_t loss = 0;    ///< L: stop once the session's net loss reaches this
    int32_t win = 0;     ///< W: stop once the session's net win reaches this
    int32_t floor = 0;   ///< F: stop once the balance is below this
    int32_t bigWin = 0;  ///< X: stop after a round that added more than this to the balance
    int32_t picks = 0;   ///< the picks of each round, in a game of picks (then it takes)
};

/// The rule that ends the session after a round, or `None`. `played` counts that round,
/// `net` is the session's balance change so far and `roundNet` that round's.
AutoStop autoStopAfter(const AutoRules& rules, int32_t played, double net, double balance, double roundNet);

/// The text for a stop ("Auto-play stopped: loss limit reached").
std::string_view autoStopText(AutoStop why);

// ---------------------------------------------------------------- the fields

/// One field of the panel: its object name, caption, range and store key.
struct AutoField {
    std::string_view name;
    std::string_view caption;
    std::string_view key;
    int32_t most;
    bool required;
};
inline constexpr int kAutoFields = 6;
/// The picks' field, shown only in a game of picks.
inline constexpr int kAutoPicksField = 5;
/// In the order of `AutoRules`'s members.
extern const AutoField kAutoFieldTable[kAutoFields];

/// The most rounds one session may play.
inline constexpr int32_t kAutoMostRounds = 10'000;
/// The most coins a money field takes.
inline constexpr int32_t kAutoMostCoins = 10'000'000;
/// Seconds between the end of a round and the next, so that each result is seen.
inline constexpr float kAutoGapSeconds = 0.5f;
/// Seconds between two steps of a round of several.
inline constexpr float kAutoStepSeconds = 0.35f;

/// The stored rules (a damaged value reads as off, with one log line).
AutoRules storedAutoRules();
/// Takes the text of field `index` for the store: a whole number from 1 to `most` (the
/// field's own by default), or empty for off. Returns the message for the field when
/// refused; the stored value then stays.
std::optional<std::string> setAutoField(int index, std::string_view text, int32_t most = 0);

/// The generator auto-play picks cells from, apart from the shared one, so that the draws
/// of the rounds (and a seeded replay) are those of a player's own picks. Seeded once from
/// `engine().clockSeed` and left out of the rounds' streams.
inline constexpr std::string_view kAutoPickGenerator = "AutoPicks";
/// A whole number in [0, count) from that generator: which of `count` closed cells to pick.
int autoPick(int count);

// Texts.
inline constexpr std::string_view kAutoNeedRules = kAutoPlayTexts[static_cast<unsigned>(AutoText::NeedRules)].english;
inline constexpr std::string_view kAutoFixField = kAutoPlayTexts[static_cast<unsigned>(AutoText::FixField)].english;
inline constexpr std::string_view kAutoNeedPicks = kAutoPlayTexts[static_cast<unsigned>(AutoText::NeedPicks)].english;

// Object names.
inline constexpr std::string_view kAutoButton = "AutoButton";
inline constexpr std::string_view kAutoButtonCaption = "AutoButtonCaption";
inline constexpr std::string_view kAutoLeft = "AutoLeft";
inline constexpr std::string_view kAutoPanel = "AutoPanel";
inline constexpr std::string_view kAutoStart = "AutoStart";
inline constexpr std::string_view kAutoClose = "AutoClose";
inline constexpr std::string_view kAutoMessage = "AutoMessage";

// ---------------------------------------------------------------- the component

/// On "AutoButton": opens the panel, runs the rounds and checks the rules.
class AutoPlay final : public platform::Component {
public:
    AutoPlayGame game;
    /// The most picks a round can take in this game; 0: not a game of picks (no such field).
    int32_t picksMost = 0;
    /// The play button the player used last, for a game with more than one way to play
    /// (the dice's ROLL, LESS and MORE); kept by `AutoChoice`. Null until one is used.
    platform::GameObject* choice = nullptr;

    // Scene data.
    platform::Text* caption = nullptr;      ///< "AUTO" or "STOP"
    platform::Text* left = nullptr;         ///< the rounds left while it runs
    platform::GameObject* panel = nullptr;  ///< "AutoPanel", closed
    platform::Text* message = nullptr;      ///< "AutoMessage"
    platform::InputField* fields[kAutoFields] = {};
    platform::Shape* fieldShapes[kAutoFields] = {};

    bool running() const { return running_; }
    int32_t played() const { return played_; }
    double net() const { return net_; }
    /// The picks each round of this session takes.
    int32_t picks() const { return rules_.picks; }
    AutoStop stopped() const { return stopped_; }

    void start() override;
    void update() override;
    void onPress() override;
    void onTap() override;

    /// START: begins a session when the rules allow one, else says why on the panel.
    void begin();
    /// Ends the session now; the round under way is left as it stands.
    void stop(AutoStop why);
    /// A field's text changed (the panel's fields call it).
    void edited(int index, const std::string& text);

private:
    enum class Phase { Gap, Round };
    void openPanel();
    void finishRound();
    void showLeft();

    AutoRules rules_;
    bool running_ = false;
    bool filling_ = false;
    bool swallowTap_ = false;  ///< the press that stopped it is not also a tap that opens the panel
    Phase phase_ = Phase::Gap;
    float timer_ = 0;
    int32_t played_ = 0;
    double startBalance_ = 0;
    double roundStart_ = 0;
    double net_ = 0;
    uint64_t downs_ = 0;
    AutoStop stopped_ = AutoStop::None;
    uint32_t badFields_ = 0;  ///< bit i: field i holds a refused text
};

/// On each of a game's play buttons when it has several: a tap by the player makes that
/// button the one auto-play presses.
class AutoChoice final : public platform::Component {
public:
    AutoPlay* autoPlay = nullptr;
    void onTap() override {
        if (autoPlay) autoPlay->choice = &gameObject();
    }
};

// ---------------------------------------------------------------- the builder

/// Where most portrait games put the button: the bottom right corner, under the play button.
inline platform::Vec2 autoCorner() { return {2.85f, -6.02f}; }

/// The "AUTO" button at `pos` under `parent` (1.3 × 0.62) and its panel (a root over the
/// scene, closed). The game sets `game` on the result (its calls may hold the result).
/// `landscape` lays the panel out for the slot's screen.
/// `picksMost` > 0 adds the picks' field, from 1 to that.
AutoPlay& buildAutoPlay(platform::Scene& s, platform::GameObject* parent, platform::Vec2 pos, bool landscape = false,
                        int32_t picksMost = 0);

}  // namespace casino::kit
