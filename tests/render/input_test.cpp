// Window events to runtime input: positions through the letterbox in both orientations,
// mouse, touch and wheel, the back key, typing, and the advertisement overlay taking the
// pointer while it shows.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "render/render_fixture.h"

namespace {

using namespace render_test;
using platform::GameObject;
using platform::Letterbox;
using platform::Scene;
using platform::Vec2;

// Appends its object's name for each tap, so a test can check order and count together. The vector
// belongs to the test and must outlive the stage that holds this component.
struct TapRecorder final : platform::Component {
    std::vector<std::string>* taps = nullptr;
    void onTap() override { taps->push_back(gameObject().name()); }
};

// square() makes the object one unit wide and high; `size` then replaces that, so a button need
// not be square. The object is returned so that a caller can add more components, such as a key
// shortcut.
GameObject& button(Scene& s, std::string name, Vec2 pos, Vec2 size, std::vector<std::string>& taps) {
    GameObject& o = square(s, std::move(name), pos, 1, kBlue);
    o.size = size;
    o.touchable = true;
    o.add<TapRecorder>().taps = &taps;
    return o;
}

TEST(Letterbox, FitsTheLogicalScreenAndMapsBothWays) {
    struct Case {
        int lw, lh, ow, oh;
        float scale, offX, offY;
    };
    // The scale is the smaller of the two side ratios, and the space left over is split evenly.
    // For 720x1280 in 1000x1000: min(1.389, 0.78125) = 0.78125, the picture is 562.5 wide, and
    // (1000 - 562.5) / 2 = 218.75 remains on each side.
    const Case cases[] = {
        {720, 1280, 1000, 1000, 0.78125f, 218.75f, 0},  // portrait in a square window: bars left and right
        {1280, 720, 1000, 1000, 0.78125f, 0, 218.75f},  // landscape: bars above and below
        {720, 1280, 720, 1280, 1, 0, 0},
        {720, 1280, 1440, 1280, 1, 360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lw) + "x" + std::to_string(c.lh) + " in " + std::to_string(c.ow) + "x" +
                     std::to_string(c.oh));
        const Letterbox lb = Letterbox::fit(c.lw, c.lh, c.ow, c.oh);
        EXPECT_FLOAT_EQ(lb.scale, c.scale);
        EXPECT_FLOAT_EQ(lb.offsetX, c.offX);
        EXPECT_FLOAT_EQ(lb.offsetY, c.offY);
        // The screen's top-left corner and its centre.
        const Vec2 corner = lb.outputToWorld(c.offX, c.offY);
        // A world unit is 100 logical pixels and the origin is the middle of the screen with y
        // upwards, so half of 720 pixels is 720 / 200 = 3.6 units and the top-left corner of a
        // portrait screen is (-3.6, 6.4).
        EXPECT_NEAR(corner.x, -static_cast<float>(c.lw) / 200.0f, 1e-4f);
        EXPECT_NEAR(corner.y, static_cast<float>(c.lh) / 200.0f, 1e-4f);
        const Vec2 centre = lb.outputToWorld(static_cast<float>(c.ow) / 2.0f, static_cast<float>(c.oh) / 2.0f);
        EXPECT_NEAR(centre.x, 0, 1e-4f);
        EXPECT_NEAR(centre.y, 0, 1e-4f);
        // In the first and last case x = 123 lies in the left bar (offsets 218.75 and 360), so the
        // round trip also shows that positions off the picture are mapped without being clamped to
        // it.
        const Vec2 back = lb.worldToOutput(lb.outputToWorld(123, 456));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-3f);
        // One pixel left of the picture must not count as on screen. The offX > 0 part leaves out
        // the cases without a side bar, for which this line checks nothing.
        EXPECT_FALSE(lb.onScreen(c.offX - 1, c.offY + 1) && c.offX > 0);
    }
}

TEST(WindowPointer, PressesReachTheObjectUnderThemInBothOrientations) {
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        std::vector<std::string> taps;
        Stage st(
            [&](Scene& s) {
                // The orientation has to be in place before fit() works out the letterbox below.
                if (landscape) platform::engine().screen.orientation = platform::Orientation::LandscapeLeft;
                button(s, "TopLeft", {-3, 3}, {0.6f, 0.6f}, taps);
                button(s, "BottomRight", {3, -3}, {0.6f, 0.6f}, taps);
                button(s, "Centre", {0, 0}, {0.6f, 0.6f}, taps);
            },
            1000, 1000);
        // No picture has been drawn yet, so the letterbox is asked for directly rather than taken
        // from the last drawing.
        const Letterbox& box = st.renderer().fit(st.engine());
        // Where a player clicks, computed here by hand for a 1000 x 1000 window.
        const float scale = 1000.0f / 1280.0f;
        // The long side is 1280 in both orientations, so one scale serves both. The window is
        // square and the picture centred, so a world point lands on the same pixel either way:
        // (-3, 3) is at 500 - 300 x 0.78125 = 265.625 on both axes.
        const float lw = landscape ? 1280 : 720, lh = landscape ? 720 : 1280;
        const float offX = (1000 - lw * scale) / 2, offY = (1000 - lh * scale) / 2;
        // World y grows upwards and pixel y downwards, so y is subtracted from half the height
        // while x is added to half the width.
        auto pixelOf = [&](Vec2 w) {
            return Vec2{offX + (w.x * 100 + lw / 2) * scale, offY + (lh / 2 - w.y * 100) * scale};
        };
        platform::WindowInput input;
        for (const char* name : {"TopLeft", "BottomRight", "Centre"}) {
            taps.clear();
            // Off the centre by a quarter of the button, still inside it.
            const Vec2 p = pixelOf(st.object(name).worldPosition() + Vec2{0.15f, -0.15f});
            // 0 is the press and 2 the release. Both arrive before the frame runs, and the tap is
            // looked for after it, so a click shorter than a frame must still count.
            input.pointer(0, p.x, p.y, st.engine(), box);
            input.pointer(2, p.x, p.y, st.engine(), box);
            st.frame();
            EXPECT_EQ(taps, std::vector<std::string>{name});
        }
        // Just outside a button: nothing.
        taps.clear();
        // The button is 0.6 wide and so ends 0.3 from its centre; 0.45 is 0.15 units beyond its
        // right edge.
        const Vec2 miss = pixelOf(Vec2{-3, 3} + Vec2{0.45f, 0});
        input.pointer(0, miss.x, miss.y, st.engine(), box);
        input.pointer(2, miss.x, miss.y, st.engine(), box);
        st.frame();
        EXPECT_TRUE(taps.empty());
    }
}

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    // An ordinary mouse. SDL marks mouse events that it makes up from touches with
    // SDL_TOUCH_MOUSEID here instead.
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(WindowPointer, MouseCoordinatesScaleFromWindowToOutputPixels) {
    // A high-density display: the window is 500 x 500 points, its output 1000 x 1000 pixels.
    std::vector<std::string> taps;
    Stage st([&](Scene& s) { button(s, "Target", {2, 4}, {0.5f, 0.5f}, taps); }, 1000, 1000);
    const Letterbox& box = st.renderer().fit(st.engine());
    // (2, 4) is output pixel (656.25, 187.5). Halved and cut to whole window points it is (328,
    // 93), which scales back to (656, 186). That is well inside the target, whose edges are about
    // 19.5 pixels from its centre; without the scaling the click would miss it.
    const Vec2 out = box.worldToOutput({2, 4});
    platform::WindowInput input;
    const SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(out.x / 2), static_cast<int>(out.y / 2));
    const SDL_Event up = mouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(out.x / 2), static_cast<int>(out.y / 2));
    // The last two arguments are the window's size in points; against the letterbox's output size
    // they give the factor of 2.
    EXPECT_TRUE(input.handle(down, st.engine(), box, 500, 500));
    EXPECT_TRUE(input.handle(up, st.engine(), box, 500, 500));
    st.frame();
    EXPECT_EQ(taps, std::vector<std::string>{"Target"});
}

TEST(WindowPointer, TouchDrivesOnePointerAndSecondFingersAreIgnored) {
    std::vector<std::string> taps;
    Stage st([&](Scene& s) {
        button(s, "A", {-2, 0}, {1, 1}, taps);
        button(s, "B", {2, 0}, {1, 1}, taps);
    });
    const Letterbox& box = st.renderer().fit(st.engine());
    // SDL gives finger positions as fractions of the window from 0 to 1, so the output pixel is
    // divided by the output size.
    auto finger = [&](Uint32 type, SDL_FingerID id, Vec2 world) {
        const Vec2 p = box.worldToOutput(world);
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / static_cast<float>(box.outputWidth);
        e.tfinger.y = p.y / static_cast<float>(box.outputHeight);
        return e;
    };
    platform::WindowInput input;
    // Finger 8 goes down and up over B while finger 7 is still held on A. If its events were let
    // through, B would be tapped or the press on A would be disturbed.
    input.handle(finger(SDL_FINGERDOWN, 7, {-2, 0}), st.engine(), box, 720, 1280);
    input.handle(finger(SDL_FINGERDOWN, 8, {2, 0}), st.engine(), box, 720, 1280);  // a second finger
    input.handle(finger(SDL_FINGERUP, 8, {2, 0}), st.engine(), box, 720, 1280);
    input.handle(finger(SDL_FINGERUP, 7, {-2, 0}), st.engine(), box, 720, 1280);
    st.frame();
    EXPECT_EQ(taps, std::vector<std::string>{"A"});
}

TEST(WindowPointer, TheWheelScrollsTheScrollViewUnderThePointer) {
    Stage st([](Scene& s) {
        GameObject& view = s.create("List");
        view.size = {6, 4};
        view.touchable = true;
        auto& sv = view.add<platform::ScrollView>();
        // The view is 4 high, so y = 2 puts the content's origin on its top edge. With 12 units of
        // content there are 8 units left to scroll.
        GameObject& content = s.create("Content", &view);
        content.localPosition = {0, 2};
        sv.content = &content;
        sv.contentHeight = 12;
    });
    const Letterbox& box = st.renderer().fit(st.engine());
    platform::WindowInput input;
    // The wheel event below is given no position, so the pointer is first moved over the list:
    // (360, 640) is the middle of the 720x1280 picture, world (0, 0).
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 360;
    move.motion.y = 640;
    input.handle(move, st.engine(), box, 720, 1280);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;  // towards the player: the list moves on to later rows
    wheel.wheel.preciseY = -2;
    ASSERT_TRUE(input.handle(wheel, st.engine(), box, 720, 1280));
    // Read after the wheel event but before the frame, so the check holds only if the frame itself
    // moves the content.
    const float before = st.object("Content").localPosition.y;
    st.frame();
    EXPECT_GT(st.object("Content").localPosition.y, before);
}

// Notes the back key once per update, which is the moment at which components in a scene would
// read it. One entry therefore stands for one frame.
struct BackRecorder final : platform::Component {
    std::vector<bool>* seen = nullptr;
    void update() override { seen->push_back(platform::engine().input.backKey()); }
};

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

TEST(WindowKeys, EscapeIsTheBackKeyAndAQuickTapIsHeldForOneFrame) {
    std::vector<bool> seen;
    Stage st([&](Scene& s) { s.create("Watcher").add<BackRecorder>().seen = &seen; });
    const Letterbox& box = st.renderer().fit(st.engine());
    platform::WindowInput input;
    // endFrame() comes after the engine's frame: a tap held over for the updates may be dropped
    // only once they have seen it.
    auto frame = [&] {
        st.frame();
        input.endFrame(st.engine());
    };
    frame();
    // Pressed and released between two frames.
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), st.engine(), box, 720, 1280);
    input.handle(key(SDL_KEYUP, SDLK_ESCAPE), st.engine(), box, 720, 1280);
    frame();
    frame();
    // Held over two frames.
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), st.engine(), box, 720, 1280);
    frame();
    frame();
    // This key has already been seen down by two frames, so its release counts at once and the
    // sixth frame reads false. The quick tap above had not been seen by a frame and was kept for
    // one.
    input.handle(key(SDL_KEYUP, SDLK_ESCAPE), st.engine(), box, 720, 1280);
    frame();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, true, false}));
}

TEST(WindowKeys, TypingGoesToTheFocusedFieldUntilEnter) {
    Stage st([](Scene& s) {
        GameObject& o = s.create("Field");
        o.size = {4, 1};
        o.touchable = true;
        auto& label = o.add<platform::Text>("", 40);
        auto& f = o.add<platform::InputField>();
        f.textComponent = &label;
        f.setText("10");
        square(s, "Elsewhere", {0, -3}, 1, kBlue).touchable = true;
    });
    const Letterbox& box = st.renderer().fit(st.engine());
    platform::WindowInput input;
    auto* field = st.object("Field").get<platform::InputField>();
    auto type = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The text of an SDL event is a fixed array, so the copy is bounded and keeps its
        // terminating zero.
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
        return input.handle(e, st.engine(), box, 720, 1280);
    };
    EXPECT_FALSE(type("5")) << "no field has the focus yet";
    // The field was given no position and so lies at the origin. The focus is checked after a
    // frame has handled the click, not straight after the pointer calls.
    const Vec2 p = box.worldToOutput({0, 0});
    input.pointer(0, p.x, p.y, st.engine(), box);
    input.pointer(2, p.x, p.y, st.engine(), box);
    st.frame();
    ASSERT_TRUE(field->focused);
    type("5");
    type("é");
    EXPECT_EQ(field->text(), "105é");
    // The é takes more than one byte in UTF-8. Backspace must remove the whole character, or the
    // text would end in a broken sequence.
    input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE), st.engine(), box, 720, 1280);
    EXPECT_EQ(field->text(), "105");
    // The label named by textComponent has to follow the edit without a frame in between.
    EXPECT_EQ(st.object("Field").get<platform::Text>()->text(), "105");
    input.handle(key(SDL_KEYDOWN, SDLK_RETURN), st.engine(), box, 720, 1280);
    EXPECT_FALSE(field->focused);
    EXPECT_FALSE(type("9"));
    EXPECT_EQ(field->text(), "105");

    // A press elsewhere takes the focus away too.
    input.pointer(0, p.x, p.y, st.engine(), box);
    input.pointer(2, p.x, p.y, st.engine(), box);
    st.frame();
    ASSERT_TRUE(field->focused);
    // (0, -3) is the other square; the field reaches from y = -0.5 to 0.5.
    const Vec2 q = box.worldToOutput({0, -3});
    input.pointer(0, q.x, q.y, st.engine(), box);
    input.pointer(2, q.x, q.y, st.engine(), box);
    st.frame();
    EXPECT_FALSE(field->focused);
}

// Space, Enter (either) and the digits (either row) tap the objects that name them, a held
// key's repeats do not, and while a field has the focus the keys are typing: the Enter that
// ends it presses nothing.
TEST(WindowKeys, PlayAndDigitKeysTapTheirObjectsUnlessAFieldHasTheFocus) {
    std::vector<std::string> taps;
    Stage st([&](Scene& s) {
        button(s, "Play", {0, 3}, {2, 1}, taps).add<platform::KeyShortcut>(platform::Key::Play);
        button(s, "Two", {0, 1}, {2, 1}, taps).add<platform::KeyShortcut>(platform::digitKey(2));
        GameObject& o = s.create("Field");
        o.localPosition = {0, -2};
        o.size = {4, 1};
        o.touchable = true;
        o.add<platform::InputField>();
    });
    const Letterbox& box = st.renderer().fit(st.engine());
    platform::WindowInput input;
    // Sends the key down and up before running one frame. With `repeat` set, the down event is
    // marked as the automatic repeat of a held key.
    auto press = [&](SDL_Keycode k, bool repeat = false) {
        SDL_Event e = key(SDL_KEYDOWN, k);
        e.key.repeat = repeat ? 1 : 0;
        input.handle(e, st.engine(), box, 720, 1280);
        input.handle(key(SDL_KEYUP, k), st.engine(), box, 720, 1280);
        st.frame();
    };
    // Six keys give five taps: Space and the two Enters reach Play, the two 2 keys reach Two, and
    // 3 is named by no object. The repeated Space that follows adds nothing.
    for (SDL_Keycode k : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_2, SDLK_KP_2, SDLK_3}) press(k);
    press(SDLK_SPACE, true);
    EXPECT_EQ(taps, (std::vector<std::string>{"Play", "Play", "Play", "Two", "Two"}));

    taps.clear();
    const Vec2 p = box.worldToOutput({0, -2});
    input.pointer(0, p.x, p.y, st.engine(), box);
    input.pointer(2, p.x, p.y, st.engine(), box);
    st.frame();
    ASSERT_TRUE(st.object("Field").get<platform::InputField>()->focused);
    // Return comes last because it ends the typing. The Space pressed after the check must reach
    // Play again, which shows that the focus is gone.
    for (SDL_Keycode k : {SDLK_SPACE, SDLK_2, SDLK_RETURN}) press(k);
    EXPECT_TRUE(taps.empty());
    press(SDLK_SPACE);
    EXPECT_EQ(taps, std::vector<std::string>{"Play"});
}

TEST(AdOverlay, TheOverlayTakesThePointerAndClosesOnlyWhenAllowed) {
    std::vector<std::string> taps;
    auto ads = std::make_unique<platform::SimulatedAds>();
    // The stage takes over the provider, so a plain pointer is kept to drive it; it is valid while
    // the stage lives.
    platform::SimulatedAds* sim = ads.get();
    Stage st(
        [&](Scene& s) {
            square(s, "Backdrop", {0, 0}, 20, kBlack);
            button(s, "UnderTheAd", {0, 0}, {3, 3}, taps);
        },
        720, 1280, std::move(ads));
    int closed = 0;
    sim->listener.onInterstitialClosed = [&] { ++closed; };
    const Letterbox& box = st.renderer().fit(st.engine());
    platform::WindowInput input;
    auto click = [&](Vec2 world) {
        const Vec2 p = box.worldToOutput(world);
        input.pointer(0, p.x, p.y, st.engine(), box);
        input.pointer(2, p.x, p.y, st.engine(), box);
        st.frame();
    };
    // The close button is aimed at 70 logical pixels in from the right and top edges of the
    // 720x1280 screen: world (2.9, 5.7).
    const Vec2 close{(360 - 70) / 100.0f, (640 - 70) / 100.0f};

    sim->showInterstitial();
    st.draw();
    // The backdrop is black, so another colour this far from the middle can come only from the
    // overlay.
    EXPECT_FALSE(near(st.at({0, -5.5f}), kBlack)) << "the overlay covers the screen";
    click({0, 0});
    EXPECT_TRUE(taps.empty()) << "the scene under the overlay got the tap";
    // The click on the close button after 1 s must be ignored. The next tick brings the total to
    // 3.5 s, past the 3 s limit, and the same click closes the overlay.
    sim->tick(1.0);
    click(close);
    EXPECT_EQ(sim->overlay(), platform::SimulatedAds::Overlay::Interstitial) << "closed before 3 s";
    sim->tick(2.5);
    click(close);
    EXPECT_EQ(sim->overlay(), platform::SimulatedAds::Overlay::None);
    EXPECT_EQ(closed, 1);
    // The same click that was swallowed before now reaches the button, so the overlay no longer
    // holds the pointer.
    click({0, 0});
    EXPECT_EQ(taps, std::vector<std::string>{"UnderTheAd"});
}

TEST(AdOverlay, ClosingTheVideoEarlyPaysNothingAndWatchingToTheEndPays) {
    for (bool early : {true, false}) {
        SCOPED_TRACE(early ? "closed early" : "watched");
        auto ads = std::make_unique<platform::SimulatedAds>();
        platform::SimulatedAds* sim = ads.get();
        Stage st([](Scene& s) { square(s, "Backdrop", {0, 0}, 20, kBlack); }, 720, 1280, std::move(ads));
        int finished = 0;
        sim->listener.onRewardedVideoFinished = [&](const std::string&) { ++finished; };
        const Letterbox& box = st.renderer().fit(st.engine());
        platform::WindowInput input;
        sim->showRewardedVideo("Rewarded");
        // At most 360 steps of 1/60 s, or 6 s. A video that never closes therefore ends the loop
        // and fails the check below instead of hanging the test.
        for (int i = 0; i < 6 * 60 && sim->overlay() != platform::SimulatedAds::Overlay::None; ++i) {
            sim->tick(1.0 / 60);
            st.frame();
            st.draw();
            // Step 60 comes after 61 ticks, just over one second into the video.
            if (early && i == 60) {
                const Vec2 p = box.worldToOutput({(360 - 70) / 100.0f, (640 - 70) / 100.0f});
                input.pointer(0, p.x, p.y, st.engine(), box);
                input.pointer(2, p.x, p.y, st.engine(), box);
            }
        }
        EXPECT_EQ(sim->overlay(), platform::SimulatedAds::Overlay::None);
        // Exactly one reward, so a video that reports its end twice fails as well.
        EXPECT_EQ(finished, early ? 0 : 1);
    }
}

}  // namespace
