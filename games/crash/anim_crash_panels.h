#pragma once
// The crash scene's cash-out panel ("take"), the holder of the start event, the
// self-removing explosion and the line animations.

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

#include <string>

namespace casino::crash {

/// The cash-out panel: drives the panels' animator from the game's UI state and cashes out.
class AnimCrashPanels final : public platform::Component {
public:
    // Scene data.
    platform::GameObject* TextEffectWin = nullptr;
    platform::Animator* anim = nullptr;  ///< the panels' animator, bool "GameStart"
    platform::AudioSource* audioSource = nullptr;
    platform::AudioClip winsound{"win"};
    platform::Text* crashtext = nullptr;  ///< shows the crash point after a cash-out

    platform::SpriteRenderer* Spr = nullptr;  ///< own sprite (taken at start-up)

    void start() override;
    void update() override;
    void onPress() override;
    void onRelease() override;
    void onTap() override;

    /// Start-animation event: the climb may begin.
    void PlayGame();

private:
    std::string scratch_;
    bool cashOutShown_ = false;  ///< `crashtext` shows the last cash-out's crash point
};

/// Holds the other operation the start animation may call.
class UIAnimStart final : public platform::Component {
public:
    /// Start-animation event: the climb may begin.
    void GameIsStart();
};

/// On the explosion copy: removes it at the end of its animation.
class ExplCrashANim final : public platform::Component {
public:
    void DestrMself();
};

/// Runs the three line animations while the game's UI runs and freezes them otherwise,
/// restarting them from their beginning at the next start.
class AnimLine final : public platform::Component {
public:
    platform::Animator* anim = nullptr;          ///< "linecrashanim" and "LinesBGAnim"
    platform::Animator* animBG = nullptr;        ///< "CrashBGPr"
    platform::Animator* animLineMini = nullptr;  ///< "LineGrST"
    bool skip = false;                           ///< restart from the beginning at the next start

    void start() override;
    void update() override;
};

}  // namespace casino::crash
