// The renderer against small scenes of its own: what is drawn, in which order, and what
// the caches re-render.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/render_fixture.h"

namespace {

using namespace render_test;
using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Vec2;

// A black backdrop covering the screen, so that "not drawn" has a known colour.
void backdrop(Scene& s) { square(s, "Backdrop", {0, 0}, 20, kBlack); }

TEST(RendererVisibility, HiddenObjectsAndTheirChildrenAreNotDrawn) {
    // One way of hiding the box. `hide` runs on a stage that has already drawn it, so anything the
    // renderer kept from the first picture must not bring the box back.
    struct Case {
        const char* name;
        std::function<void(Stage&)> hide;
    };
    const Case cases[] = {
        {"object inactive", [](Stage& st) { st.object("Box").setActive(false); }},
        {"parent inactive", [](Stage& st) { st.object("Holder").setActive(false); }},
        {"shape disabled", [](Stage& st) { st.object("Box").get<platform::Shape>()->setEnabled(false); }},
        {"fading panel at zero", [](Stage& st) { st.object("Holder").get<platform::FadingPanel>()->alpha = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stage of its own for each case, so that nothing hidden by one case carries over to the
        // next.
        Stage st([](Scene& s) {
            backdrop(s);
            GameObject& holder = s.create("Holder");
            holder.add<platform::FadingPanel>();
            square(s, "Box", {1, 1}, 1, kRed, &holder);
        });
        st.draw();
        // The box has to be seen first; otherwise the black found after hide() would prove
        // nothing.
        ASSERT_TRUE(near(st.at({1, 1}), kRed)) << str(st.at({1, 1}));
        c.hide(st);
        st.draw();
        EXPECT_TRUE(near(st.at({1, 1}), kBlack)) << str(st.at({1, 1}));
    }
}

TEST(RendererVisibility, FadingPanelBlendsItsSubtree) {
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& holder = s.create("Holder");
        // White at half opacity over black gives 0.5. The backdrop is not below the panel and
        // stays opaque.
        holder.add<platform::FadingPanel>().alpha = 0.5f;
        square(s, "Box", {0, 0}, 1, Color{1, 1, 1, 1}, &holder);
    });
    st.draw();
    const Color c = st.at({0, 0});
    EXPECT_NEAR(c.r, 0.5f, 0.03f);
    EXPECT_NEAR(c.g, 0.5f, 0.03f);
}

TEST(RendererOrder, SiblingsDrawBySortingOrderThenHierarchy) {
    struct Case {
        int redOrder, blueOrder;
        Color top;
    };
    // Red is created first; equal orders keep hierarchy order, so blue lands on top.
    const Case cases[] = {{0, 0, kBlue}, {1, 0, kRed}, {0, -1, kRed}, {-3, 2, kBlue}};
    // The backdrop is a sibling of order 0 too, so a square with a negative order is drawn before
    // it and disappears. With {0, -1} blue goes first, then the backdrop, then red, which leaves
    // red on top.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.redOrder) + " vs " + std::to_string(c.blueOrder));
        Stage st([&](Scene& s) {
            backdrop(s);
            square(s, "Red", {0, 0}, 1, kRed).sortingOrder = c.redOrder;
            square(s, "Blue", {0.2f, 0}, 1, kBlue).sortingOrder = c.blueOrder;
        });
        st.draw();
        // Red covers x from -0.5 to 0.5 and blue from -0.3 to 0.7, so x = 0.1 lies where they
        // overlap.
        EXPECT_TRUE(near(st.at({0.1f, 0}), c.top)) << str(st.at({0.1f, 0}));
    }
}

TEST(RendererOrder, ChildrenDrawOverTheirParentAndTransformsCompose) {
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& parent = square(s, "Parent", {-1, 2}, 2, kBlue);
        parent.localScale = {2, 2};
        parent.localRotation = 90;
        // Local (0.5, 0) of a parent rotated a quarter turn and scaled 2 lands at (-1, 3).
        square(s, "Child", {0.5f, 0}, 0.2f, kRed, &parent);
    });
    // The child's offset is scaled, then turned, then moved: (0.5, 0) becomes (1, 0), then (0, 1),
    // and with the parent at (-1, 2) it ends at (-1, 3). The parent reaches from x = -3 to 1, so
    // (0, 2) is well inside it; unscaled it would end right there.
    st.draw();
    EXPECT_TRUE(near(st.at({-1, 3}), kRed)) << str(st.at({-1, 3}));
    EXPECT_TRUE(near(st.at({0, 2}), kBlue)) << str(st.at({0, 2}));  // the parent, 4 units wide now
}

TEST(RendererOrder, ChildOfNegativeOrderDrawsBehindItsParent) {
    // A plate hung from a symbol must not cover the symbol; a child of order 0 or more still
    // draws on top.
    for (int order : {-1, 0}) {
        SCOPED_TRACE(order);
        Stage st([&](Scene& s) {
            backdrop(s);
            GameObject& symbol = square(s, "Symbol", {0, 0}, 1, kRed);
            square(s, "Plate", {0, 0}, 1.4f, kBlue, &symbol).sortingOrder = order;
        });
        st.draw();
        EXPECT_TRUE(near(st.at({0, 0}), order < 0 ? kRed : kBlue)) << str(st.at({0, 0}));
        // x = 0.6 is past the symbol's edge at 0.5 and inside the plate's at 0.7. Blue is expected
        // for both orders: a child of order -1 goes behind its parent but still in front of the
        // backdrop, unlike a sibling of that order.
        EXPECT_TRUE(near(st.at({0.6f, 0}), kBlue)) << "the plate's rim shows around the symbol";
    }
}

TEST(RendererSignature, SteadyFramesKeepItAndEveryVisibleChangeMovesIt) {
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& box = square(s, "Box", {0, 0}, 1, kRed);
        s.create("Label", &box).add<platform::Text>("1.00");
        s.create("Icon", &box).add<platform::SpriteRenderer>("coin_heads");
        s.create("Hidden", &box).setActive(false);
    });
    // The signature can be asked for without drawing, so a caller can compare it with the last one
    // and decide whether a new picture is needed.
    auto sig = [&] { return st.renderer().signature(st.engine()); };
    const uint64_t still = sig();
    // Two frames run in which nothing visible changes. If something that merely counts frames or
    // time entered the signature, it would move here.
    st.frame();
    st.frame();
    EXPECT_EQ(sig(), still) << "nothing changed, yet the picture would be drawn again";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up on one stage, and each is compared with the signature just before it.
    // The added and the shown object have nothing to draw, yet they must move it as well: the
    // signature may change without a visible difference, but a visible change must not be missed.
    const Case cases[] = {
        {"a move", [&] { st.object("Box").localPosition.x += 0.01f; }},
        {"a shape colour", [&] { st.object("Box").get<platform::Shape>()->color = kBlue; }},
        {"a label's text", [&] { st.object("Label").get<platform::Text>()->setText("2.00"); }},
        {"a sprite's tint", [&] { st.object("Icon").get<platform::SpriteRenderer>()->setColor(kGreen); }},
        {"an object shown", [&] { st.object("Hidden").setActive(true); }},
        {"an object added", [&] { st.scene().create("New"); }},
        {"the orientation", [&] { st.engine().screen.orientation = platform::Orientation::LandscapeLeft; }},
    };
    uint64_t before = sig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const uint64_t after = sig();
        EXPECT_NE(after, before);
        // Move the reference on, or a later change would pass merely because an earlier one had
        // already altered the signature.
        before = after;
    }
}

TEST(RendererLabels, NewTextShowsAndIsRenderedOnce) {
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& o = s.create("Label");
        o.size = {4, 1};
        o.add<platform::Text>("111", 60, Color{1, 1, 1, 1});
    });
    // Turns the label's area into a string of ink and no ink, sampled every 0.04 units (4 logical
    // pixels), so that two pictures can be compared by shape. Ink is judged by red, which suits
    // the white text used here.
    auto area = [&] {
        std::string sig;
        for (float x = -1.0f; x <= 1.0f; x += 0.04f)
            for (float y = -0.3f; y <= 0.3f; y += 0.04f) sig += st.at({x, y}).r > 0.5f ? '#' : '.';
        return sig;
    };
    st.draw();
    const std::string before = area();
    EXPECT_NE(before.find('#'), std::string::npos) << "the label drew nothing";
    // Taken after the first drawing, so the count that follows covers the new text alone: one
    // rendering more, not one per draw.
    const uint64_t rendered = st.renderer().stats().textsRendered;

    st.object("Label").get<platform::Text>()->setText("888");
    st.draw();
    EXPECT_NE(area(), before) << "the label still shows its old text";
    EXPECT_EQ(st.renderer().stats().textsRendered, rendered + 1);

    // A colour change or a fade is applied at draw time: no new rendering.
    st.object("Label").get<platform::Text>()->setColor(Color{0, 1, 0, 0.5f});
    st.draw();
    st.draw();
    EXPECT_EQ(st.renderer().stats().textsRendered, rendered + 1);
    // The new colour has no red, so area() can't see it. Green is added up over three points
    // because a single one could fall between strokes, and the limit is low because the text is
    // half transparent.
    EXPECT_GT(st.at({0, 0}).g + st.at({0.3f, 0}).g + st.at({-0.3f, 0}).g, 0.1f);
}

TEST(RendererLabels, AlignmentPlacesTextAtTheEdgesOfItsArea) {
    // Returns the x of the leftmost and rightmost ink. Two rows near the middle are scanned, so a
    // thin gap in one does not hide a letter's edge.
    auto inkSpan = [](platform::TextAlign align) {
        Stage st([align](Scene& s) {
            backdrop(s);
            GameObject& o = s.create("Label");
            o.size = {6, 1};
            o.add<platform::Text>("MMM", 50, Color{1, 1, 1, 1}).align = align;
        });
        st.draw();
        // Starting values outside the scanned range: a label that draws nothing gives {99, -99},
        // which fails the left and right checks.
        float first = 99, last = -99;
        for (float x = -3.2f; x <= 3.2f; x += 0.02f)
            if (st.at({x, 0.05f}).r > 0.5f || st.at({x, -0.05f}).r > 0.5f) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        return std::pair{first, last};
    };
    const auto left = inkSpan(platform::TextAlign::Left);
    const auto centre = inkSpan(platform::TextAlign::Center);
    const auto right = inkSpan(platform::TextAlign::Right);
    // The area is 6 wide and centred, so its edges are at -3 and 3. The tolerance leaves room for
    // the blank margin beside a letter and for the 0.02 step. Centred text has its ends at
    // opposite distances, so their sum is near 0.
    EXPECT_NEAR(left.first, -3.0f, 0.15f);
    EXPECT_NEAR(right.second, 3.0f, 0.15f);
    EXPECT_NEAR(centre.first + centre.second, 0.0f, 0.15f);
}

// Large text: a label grows by the screen's text scale where its box has room, shrinks back
// to its box where it has not, and never below its own size (a label that overflows at its
// own size keeps overflowing as before, not smaller).
TEST(RendererLabels, LargeTextGrowsEachLabelAsFarAsItsBoxAllows) {
    // Measures the label's ink from its leftmost to its rightmost sample, for a given box width
    // and text scale.
    auto inkWidth = [](float boxW, float scale) {
        Stage st([boxW](Scene& s) {
            backdrop(s);
            GameObject& o = s.create("Label");
            o.size = {boxW, 1};
            o.add<platform::Text>("MMMM", 40, Color{1, 1, 1, 1});
        });
        // Set after the scene is built and before the first drawing, so the label is drawn at this
        // scale from the start.
        st.engine().screen.textScale = scale;
        st.draw();
        float first = 99, last = -99;
        for (float x = -3.5f; x <= 3.5f; x += 0.01f)
            for (float y = -0.2f; y <= 0.2f; y += 0.05f)
                if (st.at({x, y}).r > 0.5f) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        // With no ink at all this is -99 - 99 = -198, which the ASSERT_GT on `own` catches before
        // other widths are derived from it.
        return last - first;
    };
    const float own = inkWidth(6, 1);
    ASSERT_GT(own, 1.0f);
    struct Case {
        const char* what;
        float box;
        float low, high;  ///< the ink width expected
    };
    // The boxes are derived from the measured width, so the cases hold whatever font is used. At
    // scale 1.25 a roomy box allows about 1.25 times the width. A box of 1.12 times stops the
    // growth there. A box of 0.8 times must leave the label at its own size, give or take 3
    // percent.
    const Case cases[] = {
        {"room to grow", 6, own * 1.2f, own * 1.3f},
        {"room for part of it", own * 1.12f, own, own * 1.12f},
        {"no room even at its own size", own * 0.8f, own * 0.97f, own * 1.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At scale 1 even the box that is too narrow leaves the width alone, so the shrinking
        // belongs to large text.
        EXPECT_NEAR(inkWidth(c.box, 1), own, 0.02f) << "the box changes nothing at the normal size";
        const float large = inkWidth(c.box, 1.25f);
        EXPECT_GE(large, c.low);
        EXPECT_LE(large, c.high);
    }
}

// A wrapped label that fits its box's height at its own size still does at large text: it
// shrinks before its lines run out of the box.
TEST(RendererLabels, LargeTextKeepsAWrappedLabelInsideItsHeight) {
    // Returns the highest and lowest y with ink. The scan reaches 1.5 units up and down, well past
    // the box, so lines that run out of it are noticed.
    auto inkRows = [](float scale) {
        Stage st([](Scene& s) {
            backdrop(s);
            GameObject& o = s.create("Label");
            o.size = {3, 1.3f};
            auto& t = o.add<platform::Text>("one two three four five six", 36, Color{1, 1, 1, 1});
            t.wrap = true;
        });
        st.engine().screen.textScale = scale;
        st.draw();
        float top = -99, bottom = 99;
        for (float y = -1.5f; y <= 1.5f; y += 0.01f)
            for (float x = -1.6f; x <= 1.6f; x += 0.03f)
                if (st.at({x, y}).r > 0.5f) {
                    top = std::max(top, y);
                    bottom = std::min(bottom, y);
                }
        return std::pair{top, bottom};
    };
    const auto [ownTop, ownBottom] = inkRows(1);
    // The box is 1.3 high, so its edges are at 0.65 and -0.65. The text must fit at its own size
    // first; otherwise the rule tested below would not apply to it.
    ASSERT_LE(ownTop, 0.65f);
    ASSERT_GE(ownBottom, -0.65f);
    const auto [top, bottom] = inkRows(1.25f);
    EXPECT_LE(top, 0.65f);
    EXPECT_GE(bottom, -0.65f);
}

TEST(RendererLabels, WrappingBreaksLongTextIntoLinesWithinTheWidth) {
    // Returns how many sampled rows hold ink and the width of the widest one, which tells a single
    // long line from several short ones.
    auto rows = [](bool wrap) {
        Stage st([wrap](Scene& s) {
            backdrop(s);
            GameObject& o = s.create("Label");
            o.size = {3, 4};
            auto& t = o.add<platform::Text>("one two three four five six seven eight nine", 40, Color{1, 1, 1, 1});
            t.wrap = wrap;
        });
        st.draw();
        int inkRows = 0;
        float widest = 0;
        for (float y = -2; y <= 2; y += 0.02f) {
            // a and b start crossed over, so b >= a holds only for a row in which ink was found.
            float a = 99, b = -99;
            for (float x = -6; x <= 6; x += 0.04f)
                if (st.at({x, y}).r > 0.5f) {
                    a = std::min(a, x);
                    b = std::max(b, x);
                }
            if (b >= a) {
                ++inkRows;
                widest = std::max(widest, b - a);
            }
        }
        return std::pair{inkRows, widest};
    };
    const auto [oneLineRows, oneLineWidth] = rows(false);
    const auto [wrappedRows, wrappedWidth] = rows(true);
    // Without wrapping the line must run past its box of 3 units; otherwise staying inside it when
    // wrapped would prove nothing. The extra 0.05 below covers the sampling step. More than twice
    // the inked rows means that the text broke into more than two lines.
    EXPECT_GT(oneLineWidth, 3.0f);
    EXPECT_LE(wrappedWidth, 3.05f);
    EXPECT_GT(wrappedRows, 2 * oneLineRows);
}

TEST(RendererCaches, SteadyFramesCreateNoTextureAndRenderNoText) {
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& a = s.create("Label");
        a.size = {4, 1};
        a.add<platform::Text>("Balance 1000.00", 40);
        GameObject& b = s.create("Coin");
        b.localPosition = {0, 2};
        b.size = {2, 2};
        b.add<platform::SpriteRenderer>("coin_heads");
        GameObject& c = s.create("Gem");
        c.localPosition = {0, -2};
        c.size = {1, 1};
        c.add<platform::SpriteRenderer>("emoji:💎");
        // Larger than the font engine is asked to rasterise: drawn scaled up from the cap.
        GameObject& d = s.create("Jackpot");
        d.localPosition = {0, -4.5f};
        d.size = {7, 3};
        d.add<platform::Text>("777", 600);
    });
    st.frame();
    st.draw();
    // A copy of the counters after the first picture, which is allowed to fill the caches.
    const platform::RenderStats first = st.renderer().stats();
    // Makes sure that something was put into textures at all. If nothing were drawn, the equal
    // counts below would pass too.
    EXPECT_GE(first.texturesCreated, 3u);
    // The frames run as well as the drawings, so an engine update that needlessly marks a label or
    // sprite as changed would show up in the counts.
    for (int i = 0; i < 5; ++i) {
        st.frame();
        st.draw();
    }
    EXPECT_EQ(st.renderer().stats().texturesCreated, first.texturesCreated);
    EXPECT_EQ(st.renderer().stats().textsRendered, first.textsRendered);
}

TEST(RendererCaches, AScaleAnimationRendersOnlyAFewTimesAndSettlesSharp) {
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& a = s.create("Label");
        a.size = {4, 1};
        a.add<platform::Text>("WIN 19.40", 52);
        GameObject& c = s.create("Coin");
        c.localPosition = {0, 3};
        c.size = {2, 2};
        c.add<platform::SpriteRenderer>("coin_heads");
    });
    st.draw();
    // Counted from here, so the first rendering at full size is left out of the limits below.
    const platform::RenderStats before = st.renderer().stats();
    GameObject& label = st.object("Label");
    GameObject& coin = st.object("Coin");
    for (int i = 0; i <= 60; ++i) {  // a grow from half size to 0.8 over a second
        // 61 drawings, each at a slightly different scale from 0.5 to 0.8.
        const float s = 0.5f + 0.3f * static_cast<float>(i) / 60.0f;
        label.localScale = {s, s};
        coin.localScale = {s, s};
        st.draw();
    }
    // At most 10 text renderings for 61 sizes: most of the steps have to reuse an earlier
    // rendering, stretched to fit. A fresh one for each step would give about 60.
    EXPECT_LE(st.renderer().stats().textsRendered - before.textsRendered, 10u);
    EXPECT_LE(st.renderer().stats().texturesCreated - before.texturesCreated, 20u);
    // ...and once they rest at their final size they are drawn 1:1 at that size.
    for (int i = 0; i < 40; ++i) st.draw();
    // The 40 drawings at rest above are the time allowed for settling. Another 40 follow, and they
    // must not add to either counter.
    const platform::RenderStats settled = st.renderer().stats();
    for (int i = 0; i < 40; ++i) st.draw();
    EXPECT_EQ(st.renderer().stats().textsRendered, settled.textsRendered);
    EXPECT_EQ(st.renderer().stats().texturesCreated, settled.texturesCreated);
    // Guards the other side: a renderer that went on stretching the first picture would meet the
    // limits above without making anything new. The comparison starts before the animation, so
    // renderings made during the growth count too.
    EXPECT_GT(settled.texturesCreated, before.texturesCreated) << "the new resting size got no texture of its own";
    EXPECT_GT(settled.textsRendered, before.textsRendered);
}

TEST(RendererSprites, SvgArtEmojiAndTintShow) {
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& coin = s.create("Coin");
        coin.localPosition = {-1.5f, 0};
        coin.size = {2.4f, 2.4f};
        coin.add<platform::SpriteRenderer>("coin_heads");
        GameObject& grey = s.create("GreyCoin");
        grey.localPosition = {1.5f, 0};
        grey.size = {2.4f, 2.4f};
        // The same art as the first coin, with a tint that multiplies each colour by one half.
        grey.add<platform::SpriteRenderer>("coin_heads", Color::grey(0.5f));
        GameObject& gem = s.create("Gem");
        gem.localPosition = {0, 3};
        gem.size = {2, 2};
        gem.add<platform::SpriteRenderer>("emoji:🍒");
    });
    st.draw();
    // The coin is gold: red and green well above blue. The tinted copy is half as bright.
    const Color gold = st.at({-1.5f, -0.85f});
    EXPECT_GT(gold.r, 0.5f) << str(gold);
    EXPECT_GT(gold.r, gold.b + 0.25f) << str(gold);
    // Both samples are 0.85 below their coin's centre, so they hit the same spot of the art and
    // can be compared directly.
    const Color dim = st.at({1.5f, -0.85f});
    EXPECT_NEAR(dim.r, gold.r * 0.5f, 0.05f) << str(dim) << " vs " << str(gold);
    // The cherries are a colour glyph: some of their pixels are strongly red.
    int red = 0;
    // Samples about 1,000 points over the glyph. Asking for more than 20 strongly red ones, rather
    // than for one exact point, keeps the test independent of the shape of the glyph.
    for (float x = -0.8f; x <= 0.8f; x += 0.05f)
        for (float y = 2.2f; y <= 3.8f; y += 0.05f) {
            const Color c = st.at({x, y});
            if (c.r > 0.6f && c.g < 0.35f && c.b < 0.35f) ++red;
        }
    EXPECT_GT(red, 20);
}

TEST(RendererSprites, AMissingSpriteDrawsNothingAndWarnsOnce) {
    Stage st([](Scene& s) {
        backdrop(s);
        // Three objects share the missing name and the scene is drawn twice, so there are six
        // chances to warn. One line is expected: the warning goes by the sprite's name, not by
        // object or drawing.
        for (int i = 0; i < 3; ++i) {
            GameObject& o = s.create("Ghost" + std::to_string(i));
            o.size = {1, 1};
            o.add<platform::SpriteRenderer>("no_such_art");
        }
    });
    // Cleared so that messages from building the scene are not counted.
    st.engine().log.clear();
    st.draw();
    st.draw();
    EXPECT_TRUE(near(st.at({0, 0}), kBlack));
    int warnings = 0;
    for (const auto& line : st.engine().log.lines())
        if (line.text.find("no_such_art") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST(RendererSprites, ImageFillDrawsOnlyItsLeftPart) {
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& o = s.create("Bar");
        o.size = {4, 4};
        auto& img = o.add<platform::Image>("icon_games");
        // Without this the picture would keep its own proportions inside the box. Stretched over
        // the full 4 units, a fill of one half ends at x = 0.
        img.preserveAspect = false;
        img.fillAmount = 0.5f;
    });
    st.draw();
    // The two points mirror each other about that border, one in the drawn half and one in the
    // half left out.
    EXPECT_FALSE(near(st.at({-1.2f, -1.0f}), kBlack));
    EXPECT_TRUE(near(st.at({1.2f, -1.0f}), kBlack));
}

TEST(RendererShapes, RoundedCornersOutlinesGradientsAndRings) {
    Stage st([](Scene& s) {
        backdrop(s);
        // The card reaches from -1.5 to 1.5 across and from 1.5 to 4.5 up, which fixes the sample
        // points below.
        GameObject& card = square(s, "Card", {0, 3}, 3, kBlue);
        auto* shape = card.get<platform::Shape>();
        shape->cornerRadius = 0.8f;
        shape->outline = kRed;
        shape->outlineWidth = 0.1f;
        GameObject& grad = square(s, "Gradient", {0, -0.5f}, 3, Color{1, 1, 1, 1});
        grad.get<platform::Shape>()->gradientBottom = kBlack;
        GameObject& ring = square(s, "Ring", {0, -4}, 2, kGreen);
        ring.get<platform::Shape>()->kind = platform::ShapeKind::Ring;
        ring.get<platform::Shape>()->outlineWidth = 0.2f;
    });
    st.draw();
    EXPECT_TRUE(near(st.at({0, 3}), kBlue));
    // The outline lies inside the edge, from x = -1.5 to -1.4, and the sample is in its middle.
    // The corner point (-1.45, 4.45) is about 1.06 from the centre of the corner's arc at (-0.7,
    // 3.7). That is beyond the radius of 0.8, so the backdrop shows.
    EXPECT_TRUE(near(st.at({-1.45f, 3}), kRed)) << "outline on the edge: " << str(st.at({-1.45f, 3}));
    EXPECT_TRUE(near(st.at({-1.45f, 4.45f}), kBlack)) << "corner cut: " << str(st.at({-1.45f, 4.45f}));
    // The square runs from y = 1 to -2 and both points are 0.2 inside its ends. An even fade would
    // differ by about 0.87 between them, so 0.5 leaves a wide margin.
    EXPECT_GT(st.at({0, 0.8f}).r, st.at({0, -1.8f}).r + 0.5f);  // white on top, dark at the bottom
    // The ring's outer radius is 1 and its width 0.2, so the band runs from 0.8 to 1 and 0.9 is
    // its middle.
    EXPECT_TRUE(near(st.at({0.9f, -4}), kGreen));
    EXPECT_TRUE(near(st.at({0, -4}), kBlack)) << "a ring is hollow";
}

TEST(RendererShapes, OutlineOverATranslucentFillHasNoGaps) {
    // The band path (used when the fill does not cover what is under it).
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& card = square(s, "Card", {0, 0}, 6, Color{0, 0, 1, 0.5f});
        auto* shape = card.get<platform::Shape>();
        // The straight part of the left edge ends 0.3 before each corner, at y = 2.7 and -2.7. The
        // scan stops at 2.5 to stay off the curves.
        shape->cornerRadius = 0.3f;
        shape->outline = kRed;
        shape->outlineWidth = 0.04f;
    });
    st.draw();
    int gaps = 0;
    // x = -2.98 is the middle of an outline 0.04 wide along the edge at -3. The step of 0.01 is
    // one logical pixel, so even a gap one pixel high is counted: the fill there is blue and has
    // no red.
    for (float y = -2.5f; y <= 2.5f; y += 0.01f)
        if (st.at({-2.98f, y}).r < 0.5f) ++gaps;
    EXPECT_EQ(gaps, 0);
}

TEST(RendererCarets, TheCaretFadesAndClipsWithItsField) {
    // One setting for a focused field. `place` runs while the scene is being built and may move
    // the field under another object; minRed and maxRed bound how bright its caret may be
    // afterwards.
    struct Case {
        const char* name;
        std::function<void(Scene&, GameObject& field)> place;
        float minRed, maxRed;
    };
    // The caret's red follows the opacity that applies to the field: full, about 0.5 below the
    // half-faded panel, and none where the panel sits on the field itself. In the last case the
    // view reaches from y = -1 to 1 and the field, 2.5 below the content's origin, is cut away.
    const Case cases[] = {
        {"plain", [](Scene&, GameObject&) {}, 0.8f, 1.0f},
        {"under a half-faded panel",
         [](Scene& s, GameObject& field) {
             GameObject& panel = s.create("Panel");
             panel.add<platform::FadingPanel>().alpha = 0.5f;
             field.setParent(&panel);
         },
         0.35f, 0.65f},
        {"its own panel faded out", [](Scene&, GameObject& field) { field.add<platform::FadingPanel>().alpha = 0; },
         0.0f, 0.1f},
        {"scrolled out of its list",
         [](Scene& s, GameObject& field) {
             GameObject& view = s.create("List");
             view.size = {4, 2};
             auto& sv = view.add<platform::ScrollView>();
             GameObject& content = s.create("Content", &view);
             sv.content = &content;
             sv.contentHeight = 6;
             field.setParent(&content);
             field.localPosition = {0, -2.5f};
         },
         0.0f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage st([&](Scene& s) {
            backdrop(s);
            GameObject& field = s.create("Field");
            field.size = {4, 1};
            // The focus is set directly, without a click, since only the drawing is of interest
            // here.
            field.add<platform::InputField>().focused = true;
            c.place(s, field);
        });
        st.draw();
        // An empty field's caret stands at the centre of its area, a few pixels wide.
        const Color caret = st.at(st.object("Field").worldPosition() + Vec2{0.015f, 0});
        EXPECT_GE(caret.r, c.minRed) << str(caret);
        EXPECT_LE(caret.r, c.maxRed) << str(caret);
    }
}

TEST(RendererScroll, ContentOutsideTheViewportIsClipped) {
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& view = s.create("List");
        view.size = {4, 2};
        auto& sv = view.add<platform::ScrollView>();
        GameObject& content = s.create("Content", &view);
        sv.content = &content;
        sv.contentHeight = 6;
        square(s, "Inside", {0, 0}, 1, kRed, &content);
        square(s, "Below", {0, -2.5f}, 1, kGreen, &content);
    });
    st.draw();
    // The positions are asked for rather than written down, so the test does not depend on where
    // the scroll view puts its content. The two ASSERTs confirm that one square lies in the
    // viewport and the other outside it before the pixels are judged.
    const Vec2 inside = st.object("Inside").worldPosition();
    const Vec2 below = st.object("Below").worldPosition();
    ASSERT_TRUE(st.object("List").worldRect().contains(inside));
    ASSERT_FALSE(st.object("List").worldRect().contains(below));
    EXPECT_TRUE(near(st.at(inside), kRed));
    EXPECT_TRUE(near(st.at(below), kBlack)) << str(st.at(below));
}

TEST(RendererWidgets, SliderToggleFieldAndPolylineDraw) {
    Stage st([](Scene& s) {
        backdrop(s);
        GameObject& slider = s.create("Slider");
        slider.localPosition = {0, 4};
        slider.size = {4, 0.5f};
        // The track runs from x = -2 to 2, so three quarters of it ends at x = 1. The samples at
        // -1 and 1.9 lie on either side of that.
        slider.add<platform::Slider>().setValue(0.75f);
        GameObject& toggle = s.create("Toggle");
        toggle.localPosition = {0, 2};
        toggle.size = {1.8f, 1};
        toggle.add<platform::Toggle>();
        GameObject& field = s.create("Field");
        field.size = {4, 1};
        auto& f = field.add<platform::InputField>();
        f.setText("1234");
        GameObject& line = s.create("Line");
        line.localPosition = {0, -3};
        auto& p = line.add<platform::Polyline>();
        p.points = {{-2, 0}, {0, 1}, {2, 0}};
        p.width = 0.1f;
        p.color = kGreen;
    });
    st.draw();
    // Slider: filled gold up to 75%, the track past the knob is dark.
    EXPECT_GT(st.at({-1.0f, 4}).r, 0.7f);
    EXPECT_LT(st.at({1.9f, 4}).r, 0.4f);
    // Toggle off: the knob sits on the left.
    EXPECT_GT(st.at({-0.4f, 2}).r, 0.8f);
    EXPECT_LT(st.at({0.4f, 2}).r, 0.4f);
    // Drawn again without a frame in between, so the knob has to be on its new side at once.
    st.object("Toggle").get<platform::Toggle>()->setIsOn(true);
    st.draw();
    EXPECT_GT(st.at({0.4f, 2}).r, 0.8f);
    // The field shows its own text when it has no label.
    bool ink = false;
    // One row through the middle of the field is enough: a single bright sample shows that the
    // text was drawn.
    for (float x = -1; x <= 1; x += 0.02f) ink = ink || st.at({x, 0}).r > 0.5f;
    EXPECT_TRUE(ink);
    // The polyline passes through its middle point.
    EXPECT_TRUE(near(st.at({0, -2}), kGreen)) << str(st.at({0, -2}));
    // The points are relative to the line's object at (0, -3). The middle of the second stretch,
    // between (0, 1) and (2, 0), is (1, 0.5), which is (1, -2.5) in the world.
    EXPECT_TRUE(near(st.at({1, -2.5f}), kGreen)) << str(st.at({1, -2.5f}));
}

}  // namespace
