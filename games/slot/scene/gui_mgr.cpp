/*
 * Keeps a name-to-object map of the interface and reaches panels and widgets through it. Start
 * publishes this instance and indexes the direct children by bare name; deeper objects need
 * addChildren, which files them under a path. The typed getters all go through getUI, so an
 * unknown name is logged and gives null.
 */
#include "games/slot/scene/gui_mgr.h"

#include <fmt/format.h>

#include "platform/engine.h"

namespace casino::slot {

GUIMgr* GUIMgr::ins() { return shared.s_Instance.get(); }

void GUIMgr::start() {
    shared.s_Instance = *this;
    for (platform::GameObject* c : gameObject().children()) index(c->name(), c);
    platform::engine().log.info(fmt::format("GUI indexed {} items.", elements.size()));
}

void GUIMgr::onDestroy() {
    // A newer instance may have taken over the shared reference; destroying an older one must not
    // clear it.
    if (shared.s_Instance.refersTo(this)) shared.s_Instance.reset();
}

void GUIMgr::index(const std::string& key, platform::GameObject* o) {
    // A duplicate name keeps the first object; the later one is only logged.
    if (!elements.emplace(key, o).second) platform::engine().log.info("key exists: " + key);
}

void GUIMgr::addChildren(platform::GameObject& obj, std::string_view path) {
    for (platform::GameObject* c : obj.children()) index(std::string(path) + "/" + c->name(), c);
}

platform::GameObject* GUIMgr::getUI(std::string_view name) {
    auto it = elements.find(name);
    // An entry can outlast its object in the map, so a destroyed object counts as not found.
    if (it == elements.end() || !it->second || it->second->destroyed()) {
        platform::engine().log.info("key not found = " + std::string(name));
        return nullptr;
    }
    return it->second;
}

platform::Text* GUIMgr::getText(std::string_view name) {
    platform::GameObject* o = getUI(name);
    return o ? o->get<platform::Text>() : nullptr;
}
platform::InputField* GUIMgr::getInputField(std::string_view name) {
    platform::GameObject* o = getUI(name);
    return o ? o->get<platform::InputField>() : nullptr;
}
platform::Slider* GUIMgr::getSlider(std::string_view name) {
    platform::GameObject* o = getUI(name);
    return o ? o->get<platform::Slider>() : nullptr;
}
platform::Image* GUIMgr::getImage(std::string_view name) {
    platform::GameObject* o = getUI(name);
    return o ? o->get<platform::Image>() : nullptr;
}
platform::Button* GUIMgr::getButton(std::string_view name) {
    platform::GameObject* o = getUI(name);
    return o ? o->get<platform::Button>() : nullptr;
}

void GUIMgr::activatePanel(std::string_view panelName, float) {
    platform::GameObject* p = getUI(panelName);
    if (!p) return;
    p->setActive(true);
    // Drawn last among its siblings.
    int top = 0;
    const auto& siblings = p->parent() ? p->parent()->children() : scene().roots();
    for (platform::GameObject* s : siblings)
        if (s != p) top = std::max(top, s->sortingOrder);
    // The panel itself is left out of the maximum, so repeated calls do not push it higher:
    // siblings at 2 and 5 give 6 each time.
    p->sortingOrder = top + 1;
}

void GUIMgr::deactivatePanel(std::string_view panelName) {
    platform::GameObject* p = getUI(panelName);
    if (!p) return;
    // Walks the whole subtree and switches off its buttons; the panel object itself stays active.
    std::vector<platform::GameObject*> stack{p};
    while (!stack.empty()) {
        platform::GameObject* o = stack.back();
        stack.pop_back();
        if (auto* b = o->get<platform::Button>()) b->interactable = false;
        for (platform::GameObject* c : o->children()) stack.push_back(c);
    }
}

}  // namespace casino::slot
