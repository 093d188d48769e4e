#include "core/history/profile_texts.h"

#include <string>

#include "i18n/catalog.h"
#include "i18n/language.h"
#include "platform/ui.h"

namespace casino::history {

void translateProfileCaptions(platform::Scene& s) {
    // The labels by name: a caption another builder has not made (yet) is skipped, the rest
    // still come whole from the one language.
    std::array<i18n::LabelSlot, kProfileCaptions.size()> labels{};
    for (size_t i = 0; i < kProfileCaptions.size(); ++i) {
        platform::GameObject* o = s.find(std::string(kProfileCaptions[i]));
        labels[i] = {kProfileCaptions[i], o ? o->get<platform::Text>() : nullptr};
    }
    i18n::translate(i18n::deviceLanguage(), i18n::kAllTranslated, kProfileSection, labels);
}

}  // namespace casino::history
