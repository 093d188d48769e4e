// Local notifications on the desktop: kept in SQLite until due, shown only with the
// permission and on a registered channel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/notify.h"

using namespace platform;

namespace {

class NotifyStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "casino-notify-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(tmpl.data()));
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return (dir_ / "notifications.db").string(); }
    static void ready(Notifications& n) {
        n.requestPermission("post");
        n.registerChannel({"channel_id", "Default Channel", Importance::High, "Generic notifications"});
    }
    static Notification at(Ticks t, std::string title) { return {"channel_id", std::move(title), "text", "icon_0", t}; }

    std::filesystem::path dir_;
    Log log_;
};

}  // namespace

TEST_F(NotifyStore, ScheduledNotificationWaitsInTheFileUntilItIsDue) {
    {
        Notifications n(path(), &log_);
        ready(n);
        EXPECT_TRUE(n.schedule(at(200, "later")));
        EXPECT_TRUE(n.schedule(at(100, "sooner")));
    }
    Notifications next(path(), &log_);  // the next start of the game
    ASSERT_EQ(next.pending().size(), 2u);
    EXPECT_EQ(next.pending()[0].title, "sooner");
    EXPECT_TRUE(next.takeDue(99).empty());
    const auto due = next.takeDue(150);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].title, "sooner");
    EXPECT_EQ(due[0].smallIcon, "icon_0");
    Notifications third(path(), &log_);
    ASSERT_EQ(third.pending().size(), 1u) << "a delivered notification is gone for good";
    EXPECT_EQ(third.pending()[0].title, "later");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(NotifyStore, WithoutPermissionOrChannelNothingIsKept) {
    Notifications n(path(), &log_);
    n.grantsPermission = false;
    n.requestPermission("post");
    n.registerChannel({"channel_id", "Default Channel", Importance::High, ""});
    EXPECT_FALSE(n.schedule(at(1, "refused")));
    n.grantsPermission = true;
    n.requestPermission("post");
    EXPECT_FALSE(n.schedule({"elsewhere", "no channel", "", "", 1}));
    EXPECT_TRUE(log_.contains("no channel 'elsewhere'"));
    EXPECT_TRUE(n.pending().empty());
}

TEST_F(NotifyStore, UnusableFileKeepsTheRemindersInMemoryAndSaysSo) {
    std::filesystem::create_directories(path());  // a folder where the file should be
    Notifications n(path(), &log_);
    ready(n);
    EXPECT_TRUE(n.schedule(at(5, "kept")));
    EXPECT_EQ(n.takeDue(10).size(), 1u);
    EXPECT_TRUE(log_.contains("Notifications: "));
}

// The device's own centre (the browser's) hears every ask and exactly the reminders the game
// keeps: one the system would not show either must not reach it, and the game still keeps its
// own copy for the next start.
TEST_F(NotifyStore, DeviceCentreHearsTheAsksAndOnlyTheKeptReminders) {
    struct Heard final : Notifications::Centre {
        int* asks;
        std::vector<std::string>* shown;
        Heard(int* a, std::vector<std::string>* s) : asks(a), shown(s) {}
        void askPermission() override { ++*asks; }
        void scheduled(const Notification& n) override { shown->push_back(n.title); }
    };
    int asks = 0;
    std::vector<std::string> shown;
    Notifications n(path(), &log_);
    n.setCentre(std::make_unique<Heard>(&asks, &shown));
    n.registerChannel({"channel_id", "Default Channel", Importance::High, ""});
    EXPECT_FALSE(n.schedule(at(10, "before the permission")));
    n.requestPermission("post");
    EXPECT_FALSE(n.schedule({"elsewhere", "unknown channel", "", "", 10}));
    EXPECT_TRUE(n.schedule(at(10, "kept")));
    EXPECT_EQ(asks, 1);
    EXPECT_EQ(shown, std::vector<std::string>{"kept"});
    ASSERT_EQ(n.takeDue(10).size(), 1u) << "the game's own copy stays for its next start";
}
