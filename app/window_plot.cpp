// The slot's win distribution as a picture (`casino rtp slot --plot FILE.png`), drawn with
// the window's software renderer; the odds tool itself has no drawing of its own.

#ifdef CASINO_HAVE_SDL

#include <fmt/format.h>

#include "games/slot/odds_distribution.h"
#include "platform/render.h"

namespace casino::app {
namespace {

bool plotDistribution(const slot::Distribution& d, const std::string& title, const std::string& path,
                      std::string* error) {
    platform::BarChart chart;
    chart.title = title;
    chart.subtitle = fmt::format("the whole game, free spins included: return {:.3f}% over {:.0f} paid spins",
                                 100 * d.whole.rtp(), d.whole.rounds);
    if (d.exact) chart.subtitle = fmt::format("every screen by its chance: return {:.3f}%", 100 * d.whole.rtp());
    chart.series = {"share of the paid spins", "share of the stake paid back"};
    chart.colors = {{0.25f, 0.45f, 0.80f, 1}, {0.90f, 0.55f, 0.15f, 1}};
    chart.values.assign(2, {});
    for (int b = 0; b < slot::kWinBands; ++b) {
        const auto i = static_cast<size_t>(b);
        chart.groups.emplace_back(slot::bandName(b));
        chart.values[0].push_back(d.whole.rounds > 0 ? d.whole.spins[i] / d.whole.rounds : 0);
        chart.values[1].push_back(d.whole.staked > 0 ? d.whole.returned[i] / d.whole.staked : 0);
    }
    return platform::saveBarChart(chart, 1280, 720, path, error);
}

// Registered before main runs, so that every command of this executable can draw.
const bool registered = [] {
    slot::setDistributionPlotter(&plotDistribution);
    return true;
}();

}  // namespace
}  // namespace casino::app

#endif
