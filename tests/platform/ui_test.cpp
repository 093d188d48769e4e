// UI elements that hold player input.

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui.h"

using namespace platform;

// Checks that an input field's limit of 3 counts whole UTF-8 characters, not bytes, when text is
// set.
TEST(InputFieldLimit, CountsCharactersAndNeverSplitsOne) {
    Engine e;
    e.registry().add("A", 0, [](Scene& s) { s.create("field").add<InputField>().characterLimit = 3; });
    e.loadScene("A");
    auto* f = e.scene()->find("field")->get<InputField>();
    struct Case {
        const char* typed;
        const char* kept;
    };
    // "€" takes three bytes, so a limit on bytes would keep one of them instead of three.
    const Case cases[] = {{"12345", "123"}, {"1é", "1é"}, {"12é4", "12é"}, {"€€€€", "€€€"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        f->setText(c.typed);
        EXPECT_EQ(f->text(), c.kept);
    }
}
