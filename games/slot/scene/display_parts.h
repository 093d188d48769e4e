#pragma once
// Small display companions of the slot scenes: the sorting layer of a particle or 3D text
// renderer, particles shared out over several places, a sprite put back when its animation
// stops, and a marker.

#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::slot {

/// Particle emission and a depth-sorted renderer, as far as these components need them:
/// a burst count per frame and a sorting layer and order.
class ParticleEmitter final : public platform::Component {
public:
    std::string sortingLayerName;
    int sortingOrder = 0;
    int emitted = 0;  ///< particles emitted since the last clear
    void Emit(int count) { emitted += count; }
    void Clear() { emitted = 0; }
};

/// Gives the particle renderer (or the 3D text) of its object a sorting layer and order.
class ExposeSortingLayer final : public platform::Component {
public:
    std::string sortingLayerName = "Default";
    int sortingLayerNameIndex = 0;
    int sortingLayerOrder = 0;
    bool realTime = false;  ///< apply every frame, not only at start

    void start() override { apply(); }
    void update() override {
        if (realTime) apply();
    }

private:
    void apply();
};

/// One emitter after the other takes the place of one transform after the other and emits.
class ParticleShare final : public platform::Component {
public:
    int emitAmount = 1;
    int emitSkip = 0;           ///< declared for the scene format; not read
    float emitSkipTimeout = 0;  ///< declared for the scene format; not read
    std::vector<platform::GameObject*> emitTransforms;
    std::vector<ParticleEmitter*> emitters;
    int emitIndex = 0;

    void update() override;
    void onDisable() override;
};

/// Remembers its sprite at start and puts it back when disabled, so an animation that
/// swapped it leaves no trace.
class ResetAnimationSprite final : public platform::Component {
public:
    std::string original;
    void start() override;
    void onDisable() override;

private:
    bool remembered_ = false;
};

/// Marks a spin prefab of the panel; no behaviour.
class PrefabUGIUSpin final : public platform::Component {};

}  // namespace casino::slot
