// The runtime log, URL openers and the sign-in stand-in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/services.h"

using namespace platform;

// Checks the log's unread-line tracking and size limit, what the two URL openers log and record,
// and when sign-in results are delivered. Each test builds its own log with echo off and reads
// outcomes back from it, from an opener's record of URLs, or from results gathered by callbacks.
TEST(Log, TakeNewReturnsEachLineOnce) {
    Log log;
    log.echo = false;
    log.info("one");
    log.warningf("two {}", 2);
    auto first = log.takeNew();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].text, "two 2");
    EXPECT_EQ(first[1].level, LogLevel::Warning);
    log.error("three");
    auto second = log.takeNew();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, "three");
    EXPECT_TRUE(log.takeNew().empty());
    // Matches part of a line, and still finds lines that takeNew has already handed out.
    EXPECT_TRUE(log.contains("wo 2"));
    EXPECT_FALSE(log.contains("four"));
}

TEST(Log, StaysBoundedWithoutLosingUnreadLines) {
    Log log;
    log.echo = false;
    for (int i = 0; i < 9990; ++i) log.info("old");
    log.takeNew();
    // 9990 read lines plus 50 new ones make 10040, so at least 40 old lines must go, and the
    // unread position has to move back with them.
    for (int i = 0; i < 50; ++i) log.infof("new {}", i);
    EXPECT_LE(log.lines().size(), 10000u);
    const auto fresh = log.takeNew();
    ASSERT_EQ(fresh.size(), 50u) << "dropping old lines must not skip or repeat unread ones";
    EXPECT_EQ(fresh.front().text, "new 0");
    EXPECT_EQ(fresh.back().text, "new 49");
}

TEST(UrlOpener, LoggingOpenerLogsAndRecords) {
    Log log;
    log.echo = false;
    LoggingUrlOpener opener(log);
    opener.open("https://example.com/app");
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.com/app"}));
    EXPECT_TRUE(log.contains("Open URL: https://example.com/app"));
}

TEST(UrlOpener, DesktopOpenerRefusesAnythingButWebLinks) {
    Log log;
    log.echo = false;
    DesktopUrlOpener opener(log);
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "http://", "https://example.com/\nrm -rf /"}) {
        SCOPED_TRACE(url);
        // Emptied for each URL so that the size check below counts one refusal only.
        log.clear();
        opener.open(url);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    }
    // Refused URLs are still recorded, one entry for each of the six inputs.
    EXPECT_EQ(opener.opened.size(), 6u);
}

TEST(SignIn, ResultArrivesOnPollNotDuringTheCall) {
    SignIn signin;
    signin.succeeds = true;
    std::vector<bool> results;
    signin.authenticate([&](bool ok) {
        results.push_back(ok);
        signin.authenticate([&](bool again) { results.push_back(again); });
    });
    EXPECT_TRUE(results.empty());
    signin.poll();
    EXPECT_EQ(results, (std::vector<bool>{true})) << "a callback's own request waits for the next poll";
    // The nested request was made while this was true, yet it reports false: the flag is read at
    // poll time.
    signin.succeeds = false;
    signin.poll();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}
