#pragma once
// The test fixture of the game's own tests: fresh class-level state, the game installed in
// a headless harness with a temporary store, and small readers for what tests look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/install.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/testing/harness.h"

namespace casino::testing {

using platform::testing::Harness;

/// Harness options that install the whole game; `dataDir` empty = a throwaway store.
inline platform::testing::HarnessOptions gameOptions(std::string dataDir = {}, uint64_t seed = 1) {
    platform::testing::HarnessOptions o;
    o.seed = seed;
    o.dataDir = std::move(dataDir);
    o.install = [](platform::Engine& e) { install(e); };
    o.resetState = [] { resetSharedState(); };
    return o;
}

/// A store folder that outlives one harness, for tests of what survives a restart.
class PersistentDir {
public:
    PersistentDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "casino-test-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = tmpl;
    }
    ~PersistentDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    PersistentDir(const PersistentDir&) = delete;
    PersistentDir& operator=(const PersistentDir&) = delete;
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

class CasinoTest : public ::testing::Test {
protected:
    void SetUp() override { h_ = std::make_unique<Harness>(gameOptions()); }
    void TearDown() override { h_.reset(); }

    Harness& h() { return *h_; }
    platform::Engine& engine() { return h_->engine(); }

    /// Ends the "process" (class-level state back to initial values, store flushed) and
    /// starts a new one on the store in `dir`.
    void restartOn(const PersistentDir& dir) {
        h_.reset();
        h_ = std::make_unique<Harness>(gameOptions(dir.str()));
    }

    /// Moves the device clock to the local noon of today, for a test whose plays must fall on
    /// one day: run minutes before midnight, they would split over two.
    void atLocalNoon() {
        const int64_t intoDay = engine().clock.localNow() / platform::kTicksPerSecond % 86'400;
        engine().clock.move(static_cast<double>(43'200 - intoDay));
    }

    std::string sceneName() { return engine().scene() ? engine().scene()->name() : std::string(); }

    /// The sounds played since the last call.
    std::vector<std::string> takeSounds() {
        std::vector<std::string> s;
        s.swap(h_->audio().played);
        return s;
    }
    static int count(const std::vector<std::string>& v, std::string_view what) {
        return static_cast<int>(std::count(v.begin(), v.end(), what));
    }

    /// Warning lines written so far that contain `needle`.
    int warnings(std::string_view needle) {
        int n = 0;
        for (const auto& l : engine().log.lines())
            if (l.level == platform::LogLevel::Warning && l.text.find(needle) != std::string::npos) ++n;
        return n;
    }

    platform::Color tintOf(std::string_view obj) {
        auto* spr = h_->object(obj).get<platform::SpriteRenderer>();
        EXPECT_NE(spr, nullptr) << obj << " has no sprite";
        return spr ? spr->color() : platform::Color{};
    }

    std::unique_ptr<Harness> h_;
};

}  // namespace casino::testing
