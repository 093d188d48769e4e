// Sound through SDL2_mixer. The clips are synthesised once at start-up from sine tones and
// noise under short envelopes, so the game ships no sound files.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/render.h"
#include "render/sdl/quiet_stderr.h"

namespace platform {

namespace {

constexpr double kRate = SdlAudio::kSampleRate;
constexpr double kTau = 6.283185307179586;
constexpr const char* kClipNames[] = {"click", "tap", "coin", "play", "take", "win", "lose", "spin", "flip"};
// Kept for tests and `dump`; a window nobody reads from must not grow without end.
constexpr size_t kPlayedKept = 256;

// A mono buffer that tones and noise are mixed into, in [-1, 1].
struct Buffer {
    std::vector<float> s;
    explicit Buffer(double seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}

    // A tone from `f0` to `f1` Hz starting at `at` s for `len` s: a quick attack, then an
    // exponential decay with time constant `decay` s. `harm` adds odd harmonics (brighter).
    void tone(double at, double len, double f0, double f1, double amp, double decay, double harm = 0) {
        const size_t a = static_cast<size_t>(at * kRate);
        const size_t n = static_cast<size_t>(len * kRate);
        double phase = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double f = f0 + (f1 - f0) * (t / len);
            phase += kTau * f / kRate;
            const double env = std::min(1.0, t / 0.003) * std::exp(-t / decay) * std::min(1.0, (len - t) / 0.004);
            double v = std::sin(phase);
            if (harm > 0) v += harm * std::sin(3 * phase) / 3 + harm * std::sin(5 * phase) / 5;
            s[a + i] += static_cast<float>(amp * env * v);
        }
    }

    // Noise through a one-pole low-pass (`smooth` near 1 = darker), same envelope shape.
    void noise(double at, double len, double amp, double decay, double smooth, uint32_t seed) {
        const size_t a = static_cast<size_t>(at * kRate);
        const size_t n = static_cast<size_t>(len * kRate);
        uint32_t x = seed * 2654435761u + 1;
        double lp = 0;
        // Low-passing white noise lowers its level; this puts it back.
        const double level = std::sqrt((1 + smooth) / (1 - smooth));
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            const double white = static_cast<double>(x) / 2147483648.0 - 1.0;
            lp = smooth * lp + (1 - smooth) * white;
            const double t = static_cast<double>(i) / kRate;
            const double env = std::min(1.0, t / 0.002) * std::exp(-t / decay) * std::min(1.0, (len - t) / 0.004);
            s[a + i] += static_cast<float>(amp * env * lp * level);
        }
    }

    std::vector<int16_t> pcm() const {
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        // Normalised to the same loudness so that no clip drowns the others.
        const float gain = peak > 0 ? 0.6f / peak : 0.0f;
        std::vector<int16_t> out(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767.0f));
        return out;
    }
};

}  // namespace

std::vector<int16_t> SdlAudio::synthesize(const std::string& name) {
    if (name == "click") {  // a short dry tick
        Buffer b(0.05);
        b.noise(0, 0.02, 0.6, 0.006, 0.2, 1);
        b.tone(0, 0.04, 2200, 1800, 0.5, 0.01);
        return b.pcm();
    }
    if (name == "tap") {  // a soft wooden knock
        Buffer b(0.07);
        b.tone(0, 0.07, 900, 600, 0.8, 0.018);
        b.noise(0, 0.015, 0.2, 0.004, 0.5, 2);
        return b.pcm();
    }
    if (name == "coin") {  // the two-note chime of a coin
        Buffer b(0.36);
        b.tone(0, 0.08, 988, 988, 0.5, 0.06, 0.6);
        b.tone(0.075, 0.28, 1319, 1319, 0.5, 0.12, 0.6);
        return b.pcm();
    }
    if (name == "play") {  // a quick rising arpeggio
        Buffer b(0.3);
        const double notes[] = {523.25, 659.25, 783.99};
        for (int i = 0; i < 3; ++i) b.tone(i * 0.06, 0.16, notes[i], notes[i], 0.45, 0.07, 0.3);
        return b.pcm();
    }
    if (name == "take") {  // a cash-register ring
        Buffer b(0.5);
        b.noise(0, 0.05, 0.4, 0.015, 0.3, 3);
        b.tone(0.02, 0.45, 1568, 1568, 0.45, 0.16, 0.2);
        b.tone(0.02, 0.45, 2093, 2093, 0.35, 0.12, 0.2);
        b.tone(0.08, 0.4, 2637, 2637, 0.25, 0.1);
        return b.pcm();
    }
    if (name == "win") {  // a major arpeggio up to the octave, held
        Buffer b(0.8);
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        for (int i = 0; i < 4; ++i) b.tone(i * 0.09, 0.8 - i * 0.09, notes[i], notes[i], 0.4, 0.25, 0.35);
        return b.pcm();
    }
    if (name == "lose") {  // a falling, wobbling tone
        Buffer b(0.6);
        b.tone(0, 0.25, 392, 349, 0.5, 0.2, 0.5);
        b.tone(0.22, 0.38, 330, 220, 0.5, 0.25, 0.5);
        return b.pcm();
    }
    if (name == "spin") {  // a ratchet slowing down
        Buffer b(0.9);
        double t = 0, gap = 0.03;
        for (uint32_t i = 0; t < 0.85; ++i) {
            b.noise(t, 0.02, 0.6, 0.005, 0.1, 10 + i);
            b.tone(t, 0.02, 1400, 1200, 0.3, 0.006);
            t += gap;
            gap *= 1.07;
        }
        return b.pcm();
    }
    if (name == "flip") {  // a whoosh that lands on a ting
        Buffer b(0.45);
        b.noise(0, 0.3, 0.5, 0.2, 0.85, 4);
        b.tone(0.28, 0.17, 2349, 2349, 0.35, 0.05, 0.2);
        return b.pcm();
    }
    return {};
}

struct SdlAudio::Impl {
    struct Clip {
        std::string name;
        std::vector<int16_t> samples;  ///< the chunk plays from these; it does not own them
        Mix_Chunk* chunk = nullptr;
    };
    Log* log = nullptr;
    bool open = false;  ///< the device and the audio subsystem are ours to close
    std::vector<Clip> clips;
    std::unordered_set<std::string> warned;

    Mix_Chunk* find(std::string_view name) const {
        for (const Clip& c : clips)
            if (c.name == name) return c.chunk;
        return nullptr;
    }

    void say(const std::string& line) const {
        if (log) log->info(line);
        else SDL_Log("%s", line.c_str());
    }
};

SdlAudio::SdlAudio(Log* log) : impl_(std::make_unique<Impl>()) {
    impl_->log = log;
    bool started = false, opened = false;
    std::string why;
    {
        // The sound libraries under SDL print their own diagnostics while they look for a
        // device; on a machine without one that is a screenful. The line logged below says it.
        render::QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!started) why = SDL_GetError();
        // No format changes allowed: SDL converts to the device, so the clips stay 22 kHz mono.
        opened = started && Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, 512, nullptr, 0) == 0;
        if (started && !opened) why = Mix_GetError();
    }
    if (!opened) {
        impl_->say("Audio: no sound device (" + why + "); playing silently");
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    impl_->open = true;
    Mix_AllocateChannels(16);
    impl_->clips.reserve(std::size(kClipNames));
    for (const char* name : kClipNames) {
        Impl::Clip& clip = impl_->clips.emplace_back(Impl::Clip{name, synthesize(name), nullptr});
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                       static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
    }
}

SdlAudio::~SdlAudio() {
    if (!impl_->open) return;
    Mix_HaltChannel(-1);
    for (const Impl::Clip& c : impl_->clips)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::available() const { return impl_->open; }

void SdlAudio::play(const AudioClip& clip, float volume) {
    if (muted || clip.name.empty()) return;
    if (played.size() >= kPlayedKept) played.erase(played.begin(), played.begin() + kPlayedKept / 2);
    played.push_back(clip.name);
    if (!impl_->open) return;
    Mix_Chunk* chunk = impl_->find(clip.name);
    if (!chunk) {
        // A clip the front end does not know: a click stands in, so the tap is still heard.
        if (impl_->warned.insert(clip.name).second && impl_->log)
            impl_->log->warningf("Audio: no clip named '{}'; playing 'click'", clip.name);
        chunk = impl_->find("click");
        if (!chunk) return;
    }
    // The first free channel; when all are busy the sound is skipped rather than cutting one.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace platform
