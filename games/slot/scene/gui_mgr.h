#pragma once
// `GUIMgr`: a registry of a panel's objects by name (or by "parent/child" path), so that a
// panel can be reached without searching the scene each time.

#include <map>
#include <string>
#include <string_view>

#include "platform/live_ref.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace casino::slot {

class GUIMgr final : public platform::Component {
public:
    struct Shared {
        platform::LiveRef<GUIMgr> s_Instance;  ///< the registry of the live scene, or null; initial null
        void reset() { *this = Shared{}; }
    };
    static Shared shared;  ///< defined below the class

    /// Indexed objects by name or path; the first object indexed under a key is kept.
    std::map<std::string, platform::GameObject*, std::less<>> elements;

    /// The registry of the scene, or null.
    static GUIMgr* ins();

    void start() override;
    void onDestroy() override;

    void addChildren(platform::GameObject& obj, std::string_view path);
    platform::GameObject* getUI(std::string_view name);
    platform::Text* getText(std::string_view name);
    platform::InputField* getInputField(std::string_view name);
    platform::Slider* getSlider(std::string_view name);
    platform::Image* getImage(std::string_view name);
    platform::Button* getButton(std::string_view name);
    /// Shows the panel and draws it above its siblings; `fadeInTime` has no effect.
    void activatePanel(std::string_view panelName, float fadeInTime = 0);
    /// Makes the panel's buttons non-interactable; it stays visible.
    void deactivatePanel(std::string_view panelName);

private:
    void index(const std::string& key, platform::GameObject* o);
};

inline GUIMgr::Shared GUIMgr::shared{};

}  // namespace casino::slot
