// `casino shot` and `casino tour`: scenes played by the headless harness and drawn offscreen
// with the software renderer, so that they work on a machine without a display.

#include <cctype>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/game_harness.h"
#include "app/install.h"
#include "app/window.h"
#include "core/limits/large_text.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/render.h"
#include "platform/testing/harness.h"
#include "platform/testing/play_script.h"

namespace casino::app {

namespace {

namespace fs = std::filesystem;

double balanceOf(platform::testing::Harness& h) {
    const nlohmann::json d = h.dump();
    if (d.contains("wallet") && d["wallet"].contains("balance")) return d["wallet"]["balance"].get<double>();
    return 0;
}

/// Resident memory of this process in MiB, from /proc (0 where there is none).

/// A short round per scene: what it does, as a play script, and how to describe it.
struct Round {
    std::string_view scene;
    std::string_view script;
    std::string_view played;
};

// The coin flip calls heads and queues the second flip clip (an even number of turns, so the
// coin lands on the face it started on: heads), then takes the win.
constexpr Round kRounds[] = {
    {"Start", "frames 30\n", "title screen"},
    {"Main", "frames 20\ntap SlotsIcon\nframes 10\ntap Games\nframes 30\n", "opened the Slots tab, back to Games"},
    {"Chests",
     "wait 1.5\ntext InpField 10\nframes 2\ntap PlayBig\nwait 0.5\nrng 2\ntap HeadsB\nwait 1.3\ntap take\nwait 0.3\n",
     "bet 10.00, called heads, took the win"},
    {"Slot", "frames 10\ntap minus1\ntap spin\nwait 4\n", "20 lines at 1, one spin"},
    {"RidedEzar", "frames 10\ntap SpinButton\nwait 4\n", "one spin"},
    {"SlotChooser", "frames 10\ntap \"5-Reel 2D Slot\"\nframes 2\ntap Spin\nwait 3.5\n", "5-reel machine, one spin"},
    // Blackjack: 10 and 9 stand against the banker's 7 and 6, which draws a king and busts.
    {"GameScene", "wait 1\nrng dealer 10 22 33 19 26\ntap chips1\ntap btnDeal\nwait 3.2\ntap buttonStand\nwait 1.7\n",
     "placed 10, stood on 19, the banker bust"},
    {"Crash", "wait 1\ntap PlayBig\nrng 1.25 50\nwait 3.6\ntap take\nwait 0.3\n",
     "crash point 4.00, cashed out at x1.42"},
    {"Mines", "wait 1\nrng 21 22 23 24 25\ntap PlayBig\ntap 7\ntap 13\ntap 19\nwait 0.3\ntap take\nwait 0.3\n",
     "five bombs, three crystals, took x1.96"},
    {"Tower",
     "wait 1\nrng 4 5\ntap PlayBig\nwait 0.2\nrng 4 5\ntap 1\nrng 4 5\ntap 6\nrng 4 5\ntap 11\nwait 0.3\ntap "
     "take\nwait 0.3\n",
     "two bombs a row, climbed three rows, took x4.89"},
    {"About", "frames 20\ntap RateBtn\nframes 10\n", "asked for a rating (store page)"},
    {"News", "frames 20\ntap NewsTipClose\nframes 10\n", "read the news, put the tip away"},
    {"SupportDev", "frames 20\ntap TG\nframes 10\n", "opened the Telegram link"},
    // The cannon's shot draws bombs on targets 3 and 4, so the shot at "Target" is safe.
    {"Cannon", "wait 1\ntap PlayBig\nwait 0.4\nrng 3 4\ntap Target\nwait 1.1\ntap take\nwait 0.3\n",
     "bet 10.00, one safe shot, took it"},
    // First number 50, second 73: "More" wins at x2.
    {"Computer",
     "wait 1\nrng 5 9 13 17 21 25 29 50\ntap PlayBig\nwait 0.5\nrng 61 52 43 34 25 16 7 73\ntap More\nwait 0.35\n",
     "bet 10.00, 50 then more: 73"},
    {"LuckyCards", "wait 1\ntap playbut\nwait 2\ntap Card2\nwait 0.7\n", "bet 10.00, picked the second card"},
    {"GetMoney", "wait 1.2\ntap but50\nads finish\nwait 0.5\n", "watched a video for 500"},
    {"Vuda Varuv", "wait 1.2\nrng 5\ntap CollectButton\nwait 4.3\n", "spun the wheel onto 100"},
    {"Nvuti", "wait 1.2\nrng 30\ntap PlayBig\nwait 0.6\ntext chancetext 40\nframes 2\nrng 20 50\ntap Less\nwait 0.5\n",
     "rolled 30 at 50%, then Less at 40% won"},
    {"Sevens", "rng 7 1 1\ntap spinbut\nwait 2\n", "spun 7, 1, 1: x5"},
    {"SevenDice", "press Less\nrelease Less\ntap PlayBig\nrng 2 3\nwait 1.8\n", "bet Less, rolled 2 + 3"},
    {"Wheel", "rng 3000 1.5\ntap buttonPlay\nwait 5\n", "bet Dark, the wheel stopped on dark"},
};

std::string fileNameFor(std::string_view scene) {
    std::string f(scene);
    for (char& c : f)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return f + ".png";
}

}  // namespace

int runShot(const CommonOptions& options, const std::string& scene, const std::string& scriptPath,
            const std::string& outPng) {
    platform::SdlContext sdl(true);
    if (!sdl.ok()) {
        std::cerr << "casino shot: cannot start offscreen rendering\n";
        return 1;
    }
    // Read first: a script that cannot be used is a usage error, before any store is opened.
    std::string script, error;
    if (!scriptPath.empty() && !platform::readSmallFile(scriptPath, platform::kLargestInputFile, script, error)) {
        std::cerr << "casino shot: the script: " << error << '\n';
        return 2;
    }
    try {
        platform::testing::Harness h(gameHarnessOptions(options.dataDir, 1, options.lang));
        if (!options.lang.empty()) h.engine().settings["lang"] = options.lang;
        h.load(scene);
        if (!scriptPath.empty()) {
            std::istringstream in(script);
            if (const int rc = platform::testing::runPlayScript(h, in, std::cout, std::cerr); rc != 0) return rc;
        } else {
            // Let the opening animations settle, as a player would see the scene.
            h.frames(30);
        }
        if (!platform::saveShot(h.engine(), outPng, &error)) {
            std::cerr << "casino shot: " << error << '\n';
            return 1;
        }
        std::cout << "casino shot: " << h.engine().scene()->name() << " -> " << outPng << " ("
                  << h.engine().screen.logicalWidth() << "x" << h.engine().screen.logicalHeight() << ")\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "casino shot: " << e.what() << '\n';
        return 1;
    }
}

int runTour(const CommonOptions& options, const std::string& outDir, bool largeText) {
    platform::SdlContext sdl(true);
    if (!sdl.ok()) {
        std::cerr << "casino tour: cannot start offscreen rendering\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "casino tour: cannot create " << outDir << ": " << ec.message() << '\n';
        return 1;
    }
    int failures = 0;
    try {
        // Always a temporary store: the tour's scripted rounds win and lose money that no
        // player played for.
        platform::testing::Harness h(gameHarnessOptions("", 1, options.lang));
        if (!options.lang.empty()) h.engine().settings["lang"] = options.lang;
        if (largeText) limits::setLargeText(true);
        const std::vector<std::string> scenes = h.engine().registry().names();
        std::cout << "casino tour: " << scenes.size() << " scenes, pictures in " << outDir << "/\n";
        for (const std::string& name : scenes) {
            std::string script = "frames 30\n";
            std::string played = "looked around";
            for (const Round& r : kRounds)
                if (r.scene == name) {
                    script = r.script;
                    played = r.played;
                }
            const double before = balanceOf(h);
            std::istringstream in(fmt::format("scene \"{}\"\n{}", name, script));
            std::ostringstream out, err;
            const int rc = platform::testing::runPlayScript(h, in, out, err);
            const double after = balanceOf(h);
            const fs::path png = fs::path(outDir) / fileNameFor(name);
            std::string error;
            const bool saved = platform::saveShot(h.engine(), png.string(), &error);
            std::string line = fmt::format("  {:<12} {:<40} balance {:>9.2f} -> {:>9.2f}", name, played, before, after);
            if (after != before) line += fmt::format(" ({:+.2f})", after - before);
            if (rc != 0) {
                std::string reason = err.str();
                while (!reason.empty() && reason.back() == '\n') reason.pop_back();
                line += "  FAILED: " + reason;
                ++failures;
            }
            if (!saved) {
                line += "  no picture: " + error;
                ++failures;
            }
            std::cout << line << '\n';
        }
        std::cout << fmt::format("casino tour: {} interstitials shown; resident memory {:.0f} MiB\n",
                                 h.ads().interstitialsShown, residentMiB());
    } catch (const std::exception& e) {
        std::cerr << "casino tour: " << e.what() << '\n';
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace casino::app
