// The shell widgets: the link buttons and their Russian variants, the offline banner and the
// reachability probe that feeds it, the system bars per scene, the advertising banner, the
// self-hiding objects, and the information scenes' ways back.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "core/shell/links_buttons.h"
#include "core/shell/shell_widgets.h"
#include "platform/reachability.h"
#include "support/casino_harness.h"

namespace casino {
namespace {

using namespace std::chrono_literals;

// Drives the game through the headless harness: a test loads a scene by name, taps or presses
// objects by name, then reads what the fake engine recorded, such as opened addresses, screen and
// bar state or the advertising flags. A change of state usually needs one more frame before the
// widgets show it, hence the single frames between an action and its check. The list of opened
// addresses keeps growing within a test, so tests that compare it whole clear it first. The
// reachability tests run without the fixture, on real threads and loopback sockets.
class Shell : public testing::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        h().ads().interstitialLoaded = false;
    }
    const std::vector<std::string>& opened() { return engine().url().opened; }
    /// The lobby on its profile tab, where the links are.
    void profile(const char* lang) {
        // The culture is set before the scene loads, so whatever the lobby picks while loading
        // already sees the new language.
        engine().locale().setDeviceCulture(lang);
        h().load("Main");
        h().tap("Profile");
    }
};

// ---------------------------------------------------------------- links

TEST_F(Shell, LinkButtonsOpenTheirAddressesAndRussianDevicesGetVkAndTheRussianChannel) {
    // `igSprite` is compared with the sprite's name, while `ig` and `tg` are setting keys looked
    // up for the address; the equal strings serve two purposes. For ru-RU the first button must
    // show the sprite link_vk and open the value of the setting link_vk.
    struct Case {
        const char* lang;
        const char* igSprite;
        const char *ig, *tg;
    } const cases[] = {
        {"en-US", "link_instagram", "link_instagram", "link_telegram_en"},
        {"de-DE", "link_instagram", "link_instagram", "link_telegram_en"},
        {"uk-UA", "link_instagram", "link_instagram", "link_telegram_en"},  // Cyrillic, yet not Russian
        {"ru-RU", "link_vk", "link_vk", "link_telegram_ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        profile(c.lang);
        EXPECT_EQ(h().object("IG").get<platform::SpriteRenderer>()->sprite(), c.igSprite);
        engine().url().opened.clear();
        for (const char* link : {"IG", "TT", "TG", "Discord", "PrivacyLink"}) h().tap(link);
        // Listed in tap order and compared as a whole vector, so a swapped, missing or doubled
        // opening fails too.
        const std::vector<std::string> want{engine().setting(c.ig), engine().setting("link_tiktok"),
                                            engine().setting(c.tg), engine().setting("link_discord"),
                                            engine().setting("link_privacy")};
        EXPECT_EQ(opened(), want);
    }
}

TEST_F(Shell, LinkAddressesAreSettings) {
    engine().settings["link_vk"] = "https://vk.example/other";
    // The bare language "ru", without a region, must choose the vk link just as "ru-RU" does.
    profile("ru");
    h().tap("IG");
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().back(), "https://vk.example/other");
}

TEST_F(Shell, LinkButtonGreysWhilePressed) {
    profile("en");
    // Press and release are sent apart so that the tint can be read in between.
    h().press("TG");
    EXPECT_EQ(tintOf("TG"), LinksButtons::kPressed);
    h().release("TG");
    EXPECT_EQ(tintOf("TG"), platform::Color::white());
    EXPECT_TRUE(opened().empty());  // a release alone opens nothing
}

// ---------------------------------------------------------------- offline banner

TEST_F(Shell, OfflineBannerFollowsReachabilityOnTheNextFrame) {
    h().load("Main");
    EXPECT_FALSE(h().active("ConnectBanner"));
    // The flag is plain data that the banner looks at during a frame, so one frame after each
    // change must be enough in both directions.
    engine().internetReachable = false;
    h().frames(1);
    EXPECT_TRUE(h().active("ConnectBanner"));
    engine().internetReachable = true;
    h().frames(1);
    EXPECT_FALSE(h().active("ConnectBanner"));
}

/// Waits (a short while at most) until the probe has finished `n` probes.
bool waitForProbes(const platform::Reachability& r, uint64_t n) {
    // At most 400 waits of 5 ms, about two seconds. The count is read once more after the loop, so
    // a probe that finished during the last sleep still counts.
    for (int i = 0; i < 400 && r.probes() < n; ++i) std::this_thread::sleep_for(5ms);
    return r.probes() >= n;
}

TEST_F(Shell, ProbeOnItsWorkerDrivesTheBanner) {
    // Shared and atomic because the worker thread reads it while the test writes it; the lambda's
    // own copy of the pointer keeps it alive as long as the probe exists.
    auto online = std::make_shared<std::atomic<bool>>(false);
    platform::Reachability::Options o;
    o.probe = [online] { return online->load(); };
    o.intervalSeconds = 60;  // only the asked-for probes below
    auto probe = std::make_unique<platform::Reachability>(std::move(o));
    // Taken before the pointer moves into the engine, which owns the object from then on; the
    // reference stays valid while the engine keeps it.
    platform::Reachability& r = *probe;
    engine().setReachability(std::move(probe));
    h().load("Main");
    // Until a first probe finishes the verdict is the optimistic one, so checking earlier would
    // find no banner.
    ASSERT_TRUE(waitForProbes(r, 1));
    h().frames(1);
    EXPECT_TRUE(h().active("ConnectBanner"));

    // Stored before the probe is asked for: the other way round the worker could still read false,
    // and the next timed probe is a minute away.
    online->store(true);
    r.probeNow();
    ASSERT_TRUE(waitForProbes(r, 2));
    h().frames(1);
    EXPECT_FALSE(h().active("ConnectBanner"));
}

TEST(Reachability, HangingProbeBlocksNeitherTheVerdictNorTheShutdown) {
    auto gate = std::make_shared<std::promise<void>>();
    // A shared future can be copied into the lambda, so the worker keeps the state it waits on
    // even after the test has returned.
    std::shared_future<void> open = gate->get_future().share();
    auto entered = std::make_shared<std::atomic<bool>>(false);
    const auto started = std::chrono::steady_clock::now();
    {
        platform::Reachability::Options o;
        o.probe = [open, entered] {
            entered->store(true);
            open.wait();  // a look-up that never answers
            return false;
        };
        platform::Reachability r(std::move(o));
        // Makes sure the worker is really inside the probe; otherwise the checks below could pass
        // merely because nothing had started.
        for (int i = 0; i < 400 && !entered->load(); ++i) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(entered->load());
        EXPECT_TRUE(r.reachable());  // the last verdict (the optimistic first one), at once
        // Finished probes are counted, not started ones, so the one that hangs leaves the count at
        // zero.
        EXPECT_EQ(r.probes(), 0u);
    }
    // The clock started before construction, so the limit also covers the destructor, which must
    // not join the blocked worker. The gate opens only after this check, or the shutdown would not
    // have been tested against a hanging probe.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    gate->set_value();  // the let-go worker ends on its own state
}

/// A listening socket on an ephemeral loopback port.
class LoopbackListener {
public:
    // Binding to port 0 lets the kernel choose a free port, and getsockname reads it back. Nothing
    // ever accepts: the kernel completes connections into the backlog by itself, which is enough
    // for a probe that merely connects.
    LoopbackListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t len = sizeof a;
        // A listener that silently failed would leave the tests probing port 0.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            // A constructor that throws never gets its destructor run, so the descriptor has to be
            // released here.
            close();
            throw std::runtime_error("cannot listen on a loopback port");
        }
        port_ = ntohs(a.sin_port);
    }
    ~LoopbackListener() { close(); }
    // Can be called repeatedly: the descriptor is reset to -1, so the destructor after an explicit
    // close does not close a number that may since belong to another file.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

TEST(Reachability, TcpProbeAnswersByWhetherTheHostAccepts) {
    LoopbackListener server;
    const std::string port = std::to_string(server.port());
    EXPECT_TRUE(platform::Reachability::tcpProbe("127.0.0.1", server.port(), 1)());
    // The port is taken out of a full address with scheme and path. The listener speaks no TLS, so
    // a true answer shows that the connection alone decides.
    EXPECT_TRUE(platform::Reachability::tcpProbeTo("https://127.0.0.1:" + port + "/api/timezone/Etc/UTC", 1)());
    server.close();
    EXPECT_FALSE(platform::Reachability::tcpProbeTo("127.0.0.1:" + port, 1)());  // refused
    EXPECT_FALSE(platform::Reachability::tcpProbeTo("", 1)());
}

// ---------------------------------------------------------------- system bars, banner, self-hiding

TEST_F(Shell, NormalScenesLeaveFullScreenInPortraitAndTheSlotSceneEntersIt) {
    auto& screen = engine().screen;
    auto& bars = engine().systemBars;
    h().load("Main");
    h().tap("SlotsIcon");
    h().tap("Durev Ivaduz");
    h().wait(0.3);
    ASSERT_EQ(sceneName(), "Slot");
    EXPECT_TRUE(screen.fullScreen);
    EXPECT_TRUE(screen.landscape());
    EXPECT_FALSE(bars.statusBarVisible);
    EXPECT_FALSE(bars.navigationBarVisible);

    // Main is reached from the slot scene, so the checks below prove that full screen and
    // landscape are undone, not just absent at start.
    h().back();
    h().frames(1);
    ASSERT_EQ(sceneName(), "Main");
    EXPECT_FALSE(screen.fullScreen);
    EXPECT_EQ(screen.orientation, platform::Orientation::Portrait);
    EXPECT_TRUE(bars.statusBarVisible);
    EXPECT_EQ(bars.statusBarColor, 0xFF191919u);
    EXPECT_EQ(bars.navigationBarColor, 0xFF191919u);
}

TEST_F(Shell, InformationScenesShowTheBannerWhichLeavesWithThem) {
    h().load("About");
    EXPECT_TRUE(h().ads().bannerShown);
    h().tap("BackButton");
    h().frames(1);
    ASSERT_EQ(sceneName(), "Main");
    EXPECT_FALSE(h().ads().bannerShown);
}

TEST_F(Shell, TheGamblingHelpPageShowsNoAdvertising) {
    h().load("Support");
    // Gives an advertisement that comes with a delay the time to appear.
    h().wait(3);
    EXPECT_FALSE(h().ads().bannerShown);
    EXPECT_EQ(h().ads().interstitialsShown, 0);
    EXPECT_EQ(h().tryObject("Banner"), nullptr);
}

// Covers two triggers: an animation's timed event on the start scene and a tap on the news scene.
TEST_F(Shell, SelfHidingObjectsGoWhenCalled) {
    h().load("Start");
    EXPECT_TRUE(h().active("StartIconOffer"));
    h().wait(4.1);  // the hint's pulse ends with its event
    EXPECT_FALSE(h().active("StartIconOffer"));

    h().load("News");
    h().tap("NewsTipClose");
    EXPECT_FALSE(h().active("NewsTip"));
}

// ---------------------------------------------------------------- information scenes

TEST_F(Shell, EveryInformationSceneHasAVisibleWayBackAndTheBackKey) {
    for (const char* scene : {"About", "News", "Support", "SupportDev"}) {
        SCOPED_TRACE(scene);
        h().load(scene);
        h().tap("BackButton");
        h().frames(1);
        EXPECT_EQ(sceneName(), "Main");
        // Loaded again because the tap has already left for Main, and the back key needs the scene
        // itself.
        h().load(scene);
        h().back();
        h().frames(1);
        EXPECT_EQ(sceneName(), "Main");
    }
}

TEST_F(Shell, RateButtonsOpenTheStorePage) {
    for (const char* scene : {"About", "SupportDev"}) {
        SCOPED_TRACE(scene);
        h().load(scene);
        // Emptied for each scene, so the one-element comparison also catches a tap that opens the
        // page twice.
        engine().url().opened.clear();
        h().tap("RateBtn");
        EXPECT_EQ(opened(), std::vector<std::string>{engine().setting("rate_us_url")});
    }
}

}  // namespace
}  // namespace casino
