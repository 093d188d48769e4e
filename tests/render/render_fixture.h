#pragma once
// Offscreen drawing for the front end's tests: SDL started once with the offscreen driver,
// a stage that builds a small scene of its own in a bare engine, and pixel readers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace render_test {

/// Starts SDL for the whole test program.
class SdlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ctx_ = std::make_unique<platform::SdlContext>(true);
        ASSERT_TRUE(ctx_->ok());
    }
    void TearDown() override { ctx_.reset(); }

private:
    std::unique_ptr<platform::SdlContext> ctx_;
};

inline bool near(platform::Color a, platform::Color b, float tol = 0.04f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

inline std::string str(platform::Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", c.r, c.g, c.b);
    return buf;
}

/// A bare engine holding one scene made by `build`, drawn into an offscreen picture.
class Stage {
public:
    explicit Stage(std::function<void(platform::Scene&)> build, int outW = 720, int outH = 1280,
                   std::unique_ptr<platform::AdService> ads = nullptr)
        : target_(outW, outH) {
        platform::EngineConfig config;
        config.ads = std::move(ads);
        engine_ = std::make_unique<platform::Engine>(std::move(config));
        engine_->log.echo = false;
        engine_->registry().add("Stage", 0, std::move(build));
        engine_->loadScene("Stage");
        renderer_ = std::make_unique<platform::Renderer>(target_.renderer(), &engine_->log);
    }

    platform::Engine& engine() { return *engine_; }
    platform::Scene& scene() { return *engine_->scene(); }
    platform::GameObject& object(std::string_view name) {
        platform::GameObject* o = scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    platform::Renderer& renderer() { return *renderer_; }
    platform::OffscreenTarget& target() { return target_; }

    void frame() { engine_->frame(1.0 / 60.0); }
    void draw() { renderer_->draw(*engine_); }
    /// The colour at a world position in the last picture.
    platform::Color at(platform::Vec2 world) {
        const platform::Vec2 p = renderer_->letterbox().worldToOutput(world);
        return target_.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

private:
    platform::OffscreenTarget target_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Renderer> renderer_;
};

/// A square shape object of `size` world units.
inline platform::GameObject& square(platform::Scene& s, std::string name, platform::Vec2 pos, float size,
                                    platform::Color c, platform::GameObject* parent = nullptr) {
    platform::GameObject& o = s.create(std::move(name), parent);
    o.localPosition = pos;
    o.size = {size, size};
    o.add<platform::Shape>(platform::ShapeKind::RoundedRect, c, 0.0f);
    return o;
}

constexpr platform::Color kRed{1, 0, 0, 1};
constexpr platform::Color kBlue{0, 0, 1, 1};
constexpr platform::Color kGreen{0, 1, 0, 1};
constexpr platform::Color kBlack{0, 0, 0, 1};

}  // namespace render_test
