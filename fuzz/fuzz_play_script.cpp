// Play scripts, the reader and every command, on two small scenes that hold one object of each
// kind a script can reach (a button that starts a routine and draws from the generators, a
// field, a slider, a toggle, a scroll list, hidden and untouchable objects, names with spaces
// and paths). Any text runs line by line or stops at the first line it cannot run with a
// reason; nothing crashes or hangs. `fuzz_play_game` runs scripts against the whole game,
// which is a hundred times slower a script.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/testing/harness.h"
#include "platform/testing/play_script.h"
#include "platform/ui.h"
#include "script_budget.h"

namespace {

using namespace platform;

/// A tap draws from the shared generator and from "dealer", and starts a routine that
/// writes the draw into the label a little later, or lets the scene go.
class Player : public Component {
public:
    void onTap() override {
        const int draw = engine().random.range(1, 7);
        const float other = engine().generators["dealer"].value();
        startRoutine(Show(draw, other));
    }

private:
    Routine Show(int draw, float other) {
        co_await wait(0.25);
        if (Text* t = gameObject().get<Text>()) t->setText(std::to_string(draw + (other < 0.5f ? 0 : 10)));
        if (draw == 6) engine().loadScene("Other");
    }
};

void build(Scene& s) {
    auto& play = s.create("Play");
    play.size = {1, 1};
    play.touchable = true;
    play.add<Text>("0");
    play.add<Player>();
    auto& panel = s.create("Panel");
    auto& inner = s.create("Inner Button", &panel);
    inner.size = {1, 1};
    inner.touchable = true;
    inner.add<Button>().onClick.push_back(
        [] { engine().prefs().setInt("taps", engine().prefs().getInt("taps", 0) + 1); });
    auto& field = s.create("Field");
    field.size = {2, 1};
    field.touchable = true;
    field.add<InputField>().setText("10.00");
    auto& slider = s.create("Slider");
    slider.size = {3, 1};
    slider.touchable = true;
    auto& sl = slider.add<Slider>();
    sl.minValue = 1;
    sl.maxValue = 96;
    sl.wholeNumbers = true;
    auto& toggle = s.create("Toggle");
    toggle.size = {1, 1};
    toggle.touchable = true;
    toggle.add<Toggle>();
    auto& list = s.create("List");
    list.size = {2, 2};
    list.touchable = true;
    auto& content = s.create("Content", &list);
    auto& scroll = list.add<ScrollView>();
    scroll.content = &content;
    scroll.contentHeight = 6;
    s.create("Label").add<Text>("hello");
    auto& hidden = s.create("Hidden");
    hidden.size = {1, 1};
    hidden.touchable = true;
    hidden.setActive(false);
}

testing::HarnessOptions options() {
    testing::HarnessOptions o;
    o.install = [](Engine& e) {
        e.registry().add("Table", 0, build);
        e.registry().add("Other", 1, build);
    };
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2048) return 0;
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (fuzzing::longScript(script, 10, /*dumps=*/true)) return 0;
    // A fresh harness now and then: scripts name generators and store keys of their own,
    // which would otherwise pile up over millions of inputs.
    static std::unique_ptr<testing::Harness> harness;
    static unsigned runs = 0;
    if (!harness || ++runs % 4096 == 0) {
        harness.reset();
        harness = std::make_unique<testing::Harness>(options());
        harness->engine().log.echo = false;
    }
    harness->engine().log.clear();
    try {
        // A value the last script queued and no draw took is reported by the next step.
        harness->load("Table");
    } catch (const testing::HarnessError&) {
        harness->load("Table");
    }
    std::istringstream in(script);
    std::ostringstream out, err;
    (void)testing::runPlayScript(*harness, in, out, err);
    return 0;
}
