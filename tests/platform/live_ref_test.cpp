// A reference to a live component: null once its object is destroyed or its scene is gone,
// even when a new object takes the old one's slot (and likely its address).

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/live_ref.h"

using namespace platform;

namespace {

class Marker : public Component {};

TEST(LiveRef, ReadsNullOnceItsObjectIsDestroyedOrItsSceneUnloaded) {
    Engine e;
    e.registry().add("A", 0, [](Scene& s) { s.create("m").add<Marker>(); });
    e.registry().add("B", 1, [](Scene& s) { s.create("m").add<Marker>(); });
    e.loadScene("A");
    Marker* first = e.scene()->find("m")->get<Marker>();
    LiveRef<Marker> ref = *first;
    EXPECT_EQ(ref.get(), first);

    // The slot is reused by a new object: a raw pointer would now reach the newcomer.
    e.scene()->destroy(first->gameObject());
    Marker& newcomer = e.scene()->create("m2").add<Marker>();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.refersTo(first));

    ref = newcomer;
    EXPECT_EQ(ref.get(), &newcomer);
    e.loadScene("B");
    e.frame(1.0 / 60);
    EXPECT_EQ(ref.get(), nullptr) << "the scene it lived in is gone";
    EXPECT_EQ(LiveRef<Marker>{}.get(), nullptr);
}

}  // namespace
