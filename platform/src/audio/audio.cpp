/*
 * Plays a named clip once through the current engine's audio, unless muted.
 */
#include "platform/audio.h"

#include "platform/engine.h"

namespace platform {

void AudioSource::PlayOneShot(const AudioClip& clip) {
    if (mute || clip.name.empty()) return;
    Engine::current().audio().play(clip, volume);
}

}  // namespace platform
