#pragma once
// Sounds: clips are named; a source plays one-shots that may overlap. The backend (SDL2_mixer
// in the window, a recorder headless) is behind `AudioBackend`.

#include <string>
#include <vector>

#include "platform/scene.h"

namespace platform {

/// A sound clip by name ("click", "coin", "win", "lose", "spin", ...). Empty = no clip.
struct AudioClip {
    std::string name;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(const AudioClip& clip, float volume) = 0;
    bool muted = false;
    /// Every clip played, in order (kept for tests and `dump`; cleared by the reader).
    std::vector<std::string> played;
};

/// Records plays and makes no sound.
class SilentAudio final : public AudioBackend {
public:
    void play(const AudioClip& clip, float) override {
        if (!muted && !clip.name.empty()) played.push_back(clip.name);
    }
};

/// A sound source on a scene object: plays one-shots through the engine's audio backend.
/// The clip names the window front end synthesises: "click", "tap", "coin", "play", "take",
/// "win", "lose", "spin", "flip".
class AudioSource : public Component {
public:
    void PlayOneShot(const AudioClip& clip);
    float volume = 1;
    bool mute = false;
};

}  // namespace platform
