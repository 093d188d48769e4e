// `casino shot` and `casino tour` as a player runs them, without a display.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

/// The `casino` program built beside this test program.
fs::path casinoBinary() {
    // /proc/self/exe links to the running test program, so the binary is found whatever the
    // working directory is. If the link can't be read the path is empty, fs::exists() is false for
    // it, and the fixture skips its tests.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path() / "casino";
}

struct Outcome {
    // Stays -1 when popen() fails or the command is ended by a signal, so it can't be mistaken for
    // an exit code of 0 or 1.
    int status = -1;
    std::string out;
};

Outcome run(const std::string& args) {
    Outcome r;
    // args reaches the shell as it stands, so callers quote their own paths. 2>&1 folds the error
    // output into the pipe, which lets a test search `out` for messages.
    const std::string cmd = "SDL_VIDEODRIVER=offscreen '" + casinoBinary().string() + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.out += buf.data();
    // pclose() returns a wait status, not the exit code: an exit with 1 arrives as 256 on Linux
    // and has to be unpacked.
    const int rc = pclose(p);
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

class CasinoCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(casinoBinary())) GTEST_SKIP() << "the casino program is not built";
        // mkdtemp() writes the chosen name over the X's, hence a mutable string. dir_ is set after
        // it succeeds, so after a skip TearDown finds dir_ empty and removes nothing.
        std::string tmpl = (fs::temp_directory_path() / "casino-shot-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

std::pair<int, int> pngSize(const fs::path& p) {
    SDL_Surface* s = IMG_Load(p.string().c_str());
    // {0, 0} equals no expected size, so a missing or unreadable picture fails the comparison.
    if (!s) return {0, 0};
    const std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

TEST_F(CasinoCommand, ShotWritesAPictureOfTheLogicalSizeInEitherOrientation) {
    const fs::path script = dir_ / "round.play";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the program reads it.
    std::ofstream(script) << "scene Main\nscene Chests\ntap PlayBig\nframes 30\n";
    const fs::path png = dir_ / "chests.png";
    const Outcome r = run("shot --scene Chests --script '" + script.string() + "' --out '" + png.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(pngSize(png), (std::pair{720, 1280}));

    const fs::path slot = dir_ / "slot.png";
    ASSERT_EQ(run("shot --scene Slot --out '" + slot.string() + "'").status, 0);
    EXPECT_EQ(pngSize(slot), (std::pair{1280, 720}));
}

TEST_F(CasinoCommand, ShotFailsOnAnUnknownSceneOrAFailingScript) {
    const Outcome unknown = run("shot --scene NoSuchScene --out '" + (dir_ / "x.png").string() + "'");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.out.find("NoSuchScene"), std::string::npos) << unknown.out;
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));

    const fs::path script = dir_ / "bad.play";
    std::ofstream(script) << "tap NoSuchButton\n";
    const Outcome bad =
        run("shot --scene Main --script '" + script.string() + "' --out '" + (dir_ / "y.png").string() + "'");
    EXPECT_EQ(bad.status, 1) << bad.out;
}

TEST_F(CasinoCommand, TourWritesOnePicturePerSceneAndReportsThePayout) {
    const Outcome r = run("tour --out '" + (dir_ / "tour").string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* name : {"Start.png", "Main.png", "Chests.png", "Slot.png", "Vuda_Varuv.png"})
        EXPECT_TRUE(fs::exists(dir_ / "tour" / name)) << name;
    // The coin flip round bets 10, wins x1.94 and takes 19.40.
    EXPECT_NE(r.out.find("(+9.40)"), std::string::npos) << r.out;
    // The (+9.40) above is the net gain: 10 x 1.94 = 19.40, less the stake of 10.
    EXPECT_NE(r.out.find("resident memory"), std::string::npos) << r.out;
}

}  // namespace
