// The synthesised clips and the sound backend without a device.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/render.h"

namespace {

// Checks the generated sound clips by measuring their samples, then the audio backend with SDL
// pointed at a driver that does not exist and at its dummy driver. The device tests choose the
// driver through an environment variable before they construct the backend, and put the old
// setting back at the end. They judge the backend by its record of played names and by what it
// logged.
TEST(SdlAudioClips, EveryNamedClipIsShortAudibleAndUnclipped) {
    std::set<std::vector<int16_t>> distinct;
    for (const char* name : {"click", "tap", "coin", "play", "take", "win", "lose", "spin", "flip"}) {
        SCOPED_TRACE(name);
        const std::vector<int16_t> pcm = platform::SdlAudio::synthesize(name);
        const double seconds = static_cast<double>(pcm.size()) / platform::SdlAudio::kSampleRate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 1.5);
        int peak = 0;
        double energy = 0;
        for (int16_t v : pcm) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            energy += static_cast<double>(v) * v;
        }
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_LT(peak, 32000) << "clipped";
        // Root mean square over the whole clip, so one loud sample in near silence does not count
        // as audible.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(pcm.size())), 500.0);
        // Fades out instead of ending in a click.
        EXPECT_LT(std::abs(static_cast<int>(pcm.back())), 2000);
        // Identical sample data collapses into one set entry, so two names sharing a sound would
        // leave fewer than nine.
        distinct.insert(pcm);
    }
    EXPECT_EQ(distinct.size(), 9u);
    EXPECT_TRUE(platform::SdlAudio::synthesize("no-such-clip").empty());
}

TEST(SdlAudioDevice, WithoutADeviceItSaysSoOnceAndPlaysNothing) {
    const char* old = SDL_getenv("SDL_AUDIODRIVER");
    // Copied before the variable is overwritten, since that may invalidate the pointer.
    const std::string saved = old ? old : "";
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::Log log;
    log.echo = false;
    {
        platform::SdlAudio audio(&log);
        EXPECT_FALSE(audio.available());
        audio.play({"coin"}, 1);
        audio.play({"win"}, 0.5f);
        audio.muted = true;
        audio.play({"lose"}, 1);
        // Plays are recorded even without a device, but not while muted, so "lose" is absent.
        EXPECT_EQ(audio.played, (std::vector<std::string>{"coin", "win"}));
    }
    EXPECT_EQ(log.lines().size(), 1u);
    if (saved.empty()) unsetenv("SDL_AUDIODRIVER");
    else SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST(SdlAudioDevice, WithTheDummyDeviceClipsOverlap) {
    const char* old = SDL_getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::Log log;
    log.echo = false;
    {
        platform::SdlAudio audio(&log);
        ASSERT_TRUE(audio.available()) << (log.lines().empty() ? "" : log.lines().front().text);
        for (int i = 0; i < 20; ++i) audio.play({"spin"}, 1);  // more than there are channels
        audio.play({"unknown-sound"}, 1);
        audio.play({"unknown-sound"}, 1);
        // 20 plays of "spin" and 2 of the unknown name: neither busy channels nor a missing clip
        // keeps a play out of the record.
        EXPECT_EQ(audio.played.size(), 22u);
    }
    int warnings = 0;
    // Adds 1 for each warning, so lines of other levels do not affect the count.
    for (const auto& l : log.lines()) warnings += l.level == platform::LogLevel::Warning;
    EXPECT_EQ(warnings, 1) << "one warning for the unknown clip";
    if (saved.empty()) unsetenv("SDL_AUDIODRIVER");
    else SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
