#include "core/kit/info_panel.h"

#include <utility>

#include "core/kit/kit.h"
#include "platform/engine.h"

namespace casino::kit {

namespace {

OddsCardWriter& writer() {
    static OddsCardWriter w;
    return w;
}

}  // namespace

void setOddsCardWriter(OddsCardWriter w) { writer() = std::move(w); }

std::string oddsCardText(std::string_view scene) {
    std::string out;
    if (writer()) writer()(scene, out);
    return out;
}

// ---------------------------------------------------------------- the panel

void InfoPanel::open() {
    if (rules) rules->setText(rulesText(scene));
    // The captions in the cards' language, so the panel reads as one.
    if (rulesHeading) rulesHeading->setText(panelCaption(PanelCaption::RulesHeading));
    if (closeHint) closeHint->setText(panelCaption(PanelCaption::Close));
    if (oddsHeading)
        if (auto* t = oddsHeading->get<platform::Text>()) t->setText(panelCaption(PanelCaption::OddsHeading));
    // The settings may have changed since the last look (bombs, lines, colour), so the odds
    // are written afresh on every opening.
    const std::string figures = oddsCardText(scene);
    if (odds) odds->setText(figures);
    if (oddsHeading) oddsHeading->setActive(!figures.empty());
    gameObject().setActive(true);
}

void InfoPanel::close() { gameObject().setActive(false); }

bool InfoPanel::isOpen() const { return gameObject().activeInHierarchy(); }

bool InfoPanel::closeOnBack() {
    auto& input = platform::engine().input;
    if (!isOpen() || !input.backKey()) return false;
    input.takeBackKey();
    close();
    return true;
}

bool closeInfoPanelOnBack(platform::Scene& s) {
    // A root, so the look-up walks the roots only and finds it before any deep object.
    for (platform::GameObject* r : s.roots())
        if (r->name() == "InfoPanel")
            if (auto* p = r->get<InfoPanel>()) return p->closeOnBack();
    return false;
}

// ---------------------------------------------------------------- the "i"

void InfoButton::start() { Spr = gameObject().get<platform::SpriteRenderer>(); }

void InfoButton::onPress() { holdTint(Spr, true); }

void InfoButton::onRelease() { holdTint(Spr, false); }

void InfoButton::onTap() {
    if (panel) panel->open();
}

}  // namespace casino::kit
