#pragma once
// The translator components. Each acts once, in its start-up hook: it reads the device
// language and, when it has texts for it, writes them into its labels; otherwise the
// scene's English stays. The labels are wired by the scene builder.

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino {

/// The "About" scene: the rate request and the rate button's caption.
class LTranslator final : public platform::Component {
public:
    platform::Text* abouttext2 = nullptr;  ///< the developer's request to rate the game
    platform::Text* abouttext3 = nullptr;  ///< the rate button's caption
    void start() override;
};

/// The lobby's captions and the in-development notice, in every translated language.
class ButtonsTranslator final : public platform::Component {
public:
    platform::Text* SupportText = nullptr;      ///< the player-support button
    platform::Text* WheelText = nullptr;        ///< the bonus-wheel button
    platform::Text* Section1 = nullptr;         ///< "this section is still in development"
    platform::Text* Section2 = nullptr;         ///< the same notice again: a copy of `Section1`
    platform::Text* SuppotrtDevText = nullptr;  ///< the support-the-developer button
    /// Translates, then copies `Section1` into `Section2` whatever the language.
    void start() override;
};

/// A game's hint to place a bet to start.
class PaBTranslator final : public platform::Component {
public:
    platform::Text* PaBText = nullptr;
    void start() override;
};

/// The gambling-addiction notice of the "Support" scene (German, Polish, Portuguese,
/// Russian and Spanish; English otherwise).
class SupportTranslator final : public platform::Component {
public:
    platform::Text* Text = nullptr;
    void start() override;
};

}  // namespace casino
