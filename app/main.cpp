// The `casino` command line: the window, `play`, `shot`, `tour`, `rtp`, `history export`,
// `rng-test` and `--version`.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "app/history_command.h"
#include "app/install.h"
#include "app/play_command.h"
#include "app/rng_test_command.h"
#include "app/rtp_command.h"
#include "app/verify_command.h"
#include "app/whole_number.h"
#include "app/window.h"
#include "casino_version.h"
#include "platform/locale.h"
#include "platform/testing/play_script.h"

namespace {

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/casino; with neither variable
// the folder is relative to the working directory.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/casino";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/casino";
    return "casino-data";
}

std::string versionText() {
    std::string v = std::string("casino ") + CASINO_VERSION;
    // An empty commit string leaves the bracketed part out.
    if (*CASINO_COMMIT) v += std::string(" (commit ") + CASINO_COMMIT + ")";
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"casino: a casino simulator played for a virtual balance only"};
    // Zero subcommands is valid and leads to the window at the end of main. At most one can be
    // given, so the order of the command checks below does not decide between two of them.
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", versionText(), "print the version and exit");
    // The top-level options and those of the subcommands write to these same fields, so --data-dir
    // works before or after the word `history export`. An empty field means "not given", and each
    // command then picks its own default.
    casino::app::CommonOptions common;
    app.add_option("--data-dir", common.dataDir, "folder of the store (default: the user's data folder)");
    app.add_option("--lang", common.lang, "device language override, e.g. de or ru-RU");

    auto* play = app.add_subcommand("play", "run a scene headlessly from a play script");
    std::string script;
    // Kept as text so that wholeNumber checks the whole 64-bit range and a bad value gets the
    // message below; the default goes through the same check.
    std::string seedText = "1";
    play->add_option("--script", script, "the play script")->required();
    play->add_option("--seed", seedText, "seed of the shared generator, 0 to 2^64-1 (default 1)");
    play->add_option("--data-dir", common.dataDir, "folder of the store (default: a fresh temporary one)");
    play->add_option("--lang", common.lang, "device language override");
    play->footer(platform::testing::playScriptHelp());

    auto* shot = app.add_subcommand("shot", "render a scene offscreen to a PNG");
    std::string shotScene, shotScript, shotOut;
    shot->add_option("--scene", shotScene, "scene name")->required();
    shot->add_option("--script", shotScript, "play script run before the shot");
    shot->add_option("--out", shotOut, "PNG file to write")->required();
    shot->add_option("--data-dir", common.dataDir, "folder of the store");
    shot->add_option("--lang", common.lang, "device language override");

    auto* tour = app.add_subcommand("tour", "play a short round in every scene offscreen, one PNG each");
    std::string tourOut = "casino-tour";
    tour->add_option("--out", tourOut, "folder for the PNG files");
    bool tourLargeText = false;
    tour->add_flag("--large-text", tourLargeText, "every label 1.25 times as large, as the setting shows them");
    // Taken only to be refused with a reason: the tour's demo rounds never touch a real store.
    tour->add_option("--data-dir", common.dataDir, "not taken: the tour always plays on a temporary store");
    tour->add_option("--lang", common.lang, "device language override");

    auto* rtp = app.add_subcommand("rtp", "simulate a game's return to player (casino rtp --help)");
    // The game's own options depend on the game named, so the runner reads every word itself.
    rtp->prefix_command();
    // Called without a name, this removes the subcommand's own help flag, so `casino rtp --help`
    // leaves --help among the remaining words for the runner.
    rtp->set_help_flag();

    auto* history = app.add_subcommand("history", "the play history of a data folder");
    // `casino history` alone is a parse error, so past the parsing it is enough to test
    // historyExport.
    history->require_subcommand(1);
    auto* historyExport =
        history->add_subcommand("export", "write every recorded play as CSV or JSON (schema in the README)");
    std::string exportFormat, exportOut;
    historyExport->add_option("--format", exportFormat, "csv or json")->required();
    historyExport->add_option("--out", exportOut, "file to write (default: standard output)");
    historyExport->add_option("--data-dir", common.dataDir, "folder of the store (default: the user's data folder)");
    historyExport->add_option("--lang", common.lang, "device language override");

    auto* verify = app.add_subcommand("verify", "check recorded rounds again from their seeds");
    std::string verifyRound;
    verify->add_option("--round", verifyRound, "the play to check (its number in the history, from 1)");
    verify->add_option("--data-dir", common.dataDir, "folder of the store (default: the user's data folder)");
    auto* replay = app.add_subcommand("replay", "print a recorded round's draws and settlement step by step");
    std::string replayRound;
    replay->add_option("--round", replayRound, "the play to replay (its number in the history, from 1)")->required();
    replay->add_option("--data-dir", common.dataDir, "folder of the store (default: the user's data folder)");

    auto* rngTest = app.add_subcommand("rng-test", "test the games' draws for fit, runs and serial correlation");
    // Its options are read by the command itself, which checks their ranges.
    rngTest->prefix_command();
    rngTest->set_help_flag();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as well: exit prints their text and returns 0. The
        // library's various error codes are folded into 2, the code main uses for its other usage
        // errors.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    // Checked once, ahead of every command, so that a bad tag stops the program before a store is
    // opened or a file written. Empty means no override and passes.
    if (!common.lang.empty() && !platform::Locale::isLanguageTag(common.lang)) {
        std::cerr << "casino: --lang: '" << common.lang << "' is not a language code (e.g. de, pt-BR, ru_RU.UTF-8)\n";
        return 2;
    }

    if (*rtp) return casino::app::runRtp(rtp->remaining(), std::cout, std::cerr);

    if (*rngTest) return casino::app::runRngTest(rngTest->remaining(), std::cout, std::cerr);
    if (*verify || *replay) {
        const std::string dir = common.dataDir.empty() ? defaultDataDir() : common.dataDir;
        const std::string& text = *verify ? verifyRound : replayRound;
        std::optional<uint64_t> n;
        // For verify a missing --round leaves n empty, which runVerify receives as such. Replay
        // goes through the check even with an empty text, because it dereferences n below and must
        // not get there without a number.
        if (!text.empty() || *replay) {
            n = casino::app::wholeNumber(text, 1, std::numeric_limits<uint64_t>::max());
            if (!n) {
                std::cerr << "casino " << (*verify ? "verify" : "replay")
                          << ": --round takes a play number from 1, not \"" << text << "\"\n";
                return 2;
            }
        }
        if (*verify) return casino::app::runVerify(dir, n, std::cout, std::cerr);
        return casino::app::runReplay(dir, *n, std::cout, std::cerr);
    }
    if (*historyExport) {
        const std::string dir = common.dataDir.empty() ? defaultDataDir() : common.dataDir;
        return casino::app::runHistoryExport(dir, exportFormat, exportOut, std::cout, std::cerr);
    }

    if (*play) {
        const auto seed = casino::app::wholeNumber(seedText, 0, std::numeric_limits<uint64_t>::max());
        if (!seed) {
            std::cerr << "casino play: --seed takes a whole number from 0 to 18446744073709551615, not \"" << seedText
                      << "\"\n";
            return 2;
        }
        // The folder is passed on even when empty, unlike for the history commands: a script run
        // then gets a temporary store instead of the player's.
        return casino::app::runPlay(script, *seed, common.dataDir, common.lang, std::cout, std::cerr);
    }
    if (*shot) return casino::app::runShot(common, shotScene, shotScript, shotOut);
    if (*tour) {
        // The field is shared, so this also refuses `casino --data-dir D tour`, where the option
        // stands before the subcommand.
        if (!common.dataDir.empty()) {
            std::cerr << "casino tour: the tour plays its rounds on a temporary store of its own and takes no "
                         "--data-dir (casino play or the window use one)\n";
            return 2;
        }
        return casino::app::runTour(common, tourOut, tourLargeText);
    }

    // Only a call without a subcommand gets this far. The window needs a display, so without one
    // the tour takes its place and its result becomes the exit code.
    if (!casino::app::displayAvailable()) {
        std::cout << "casino: no display found; running the tour offscreen instead (casino tour --out "
                  << "casino-tour)\n";
        // The tour plays demo rounds: on a store of its own, never on the player's balance.
        casino::app::CommonOptions tourOptions = common;
        // A call such as `casino --data-dir D` can arrive here with the folder set, past the
        // tour's own refusal above. Clearing it in a copy keeps the other options, such as --lang.
        tourOptions.dataDir.clear();
        return casino::app::runTour(tourOptions, "casino-tour");
    }
    // The default is filled in only now. Done before the commands above, it would make the tour
    // refuse every call and let a play script run on the player's own store.
    if (common.dataDir.empty()) common.dataDir = defaultDataDir();
    return casino::app::runWindow(common);
}
