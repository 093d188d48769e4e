#include "core/lobby/store_notice.h"

#include "platform/engine.h"

namespace casino {

void StoreNotice::start() {
    if (!banner) return;
    auto& e = platform::engine();
    const bool second = e.secondCopy();
    const bool unread = !e.prefs().loaded();
    banner->setActive(second || unread);
    if (text && (second || unread))
        text->setText(i18n::text(second ? i18n::LobbyText::SecondCopy : i18n::LobbyText::Unread));
}

}  // namespace casino
