#include "core/lobby/store_notice.h"

#include "platform/engine.h"

namespace casino {

void StoreNotice::start() { show(); }

void StoreNotice::update() {
    if (shown_.empty() && !platform::engine().storageKept()) show();
}

void StoreNotice::show() {
    if (!banner) return;
    auto& e = platform::engine();
    // The copy's reason first: it says what the player can do about it.
    shown_ = e.secondCopy()        ? i18n::text(i18n::LobbyText::SecondCopy)
             : !e.prefs().loaded() ? i18n::text(i18n::LobbyText::Unread)
             : !e.storageKept()    ? i18n::text(i18n::LobbyText::NotKept)
                                   : std::string_view();
    banner->setActive(!shown_.empty());
    if (text && !shown_.empty()) text->setText(shown_);
}

}  // namespace casino
