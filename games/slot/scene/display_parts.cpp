/*
 * Applies sorting settings to renderers, rotates particle bursts through paired emitters and
 * places, and restores a sprite on disable.
 */
#include "games/slot/scene/display_parts.h"

namespace casino::slot {

void ExposeSortingLayer::apply() {
    if (auto* p = gameObject().get<ParticleEmitter>()) {
        p->sortingLayerName = sortingLayerName;
        p->sortingOrder = sortingLayerOrder;
    }
    if (auto* t = gameObject().get<platform::Text>()) t->sortingOrder = sortingLayerOrder;
}

void ParticleShare::update() {
    // Emitters and places are paired by index, so only the shorter list's length is used.
    const int n = static_cast<int>(std::min(emitters.size(), emitTransforms.size()));
    if (n == 0) return;
    if (emitIndex < 0 || emitIndex >= n) emitIndex = 0;
    ParticleEmitter* e = emitters[static_cast<size_t>(emitIndex)];
    platform::GameObject* t = emitTransforms[static_cast<size_t>(emitIndex)];
    if (e && t) {
        platform::GameObject& o = e->gameObject();
        o.setWorldPosition(t->worldPosition());
        o.localScale = t->localScale;
        o.localRotation = t->worldRotation();
        e->Emit(emitAmount);
    }
    // The wrap counts places only; with 2 emitters and 3 places the index reaches 2 here and the
    // range check above turns it back to 0 on the next update, so no frame is skipped.
    if (++emitIndex >= static_cast<int>(emitTransforms.size())) emitIndex = 0;
}

void ParticleShare::onDisable() {
    for (ParticleEmitter* e : emitters)
        if (e) e->Clear();
}

void ResetAnimationSprite::start() {
    if (auto* s = gameObject().get<platform::SpriteRenderer>()) original = s->sprite();
    remembered_ = true;
}

void ResetAnimationSprite::onDisable() {
    if (!remembered_) return;  // disabled before it ever started: nothing to put back
    if (auto* s = gameObject().get<platform::SpriteRenderer>()) s->setSprite(original);
}

}  // namespace casino::slot
