// Bar charts into PNG pictures: bars stand at their share of the axis, in their series'
// colour, and a file that cannot be written is a clear error.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "platform/render.h"

namespace {

SDL_Color at(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(BarChart, BarsStandAtTheirShareInTheirSeriesColour) {
    platform::BarChart chart;
    chart.title = "two groups";
    chart.groups = {"a", "b"};
    chart.series = {"blue", "red"};
    chart.colors = {{0, 0, 1, 1}, {1, 0, 0, 1}};
    chart.values = {{1.0, 0.0}, {0.0, 0.5}};
    const std::string png = (std::filesystem::temp_directory_path() / "casino-chart-test.png").string();
    std::string error;
    ASSERT_TRUE(platform::saveBarChart(chart, 1280, 720, png, &error)) << error;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // The plot spans x 70 .. 1250 and y 120 .. 640; each group takes half, its bars 80% of it.
    const SDL_Color fullBlue = at(s, 246, 200), halfRedLow = at(s, 1072, 600), halfRedHigh = at(s, 1072, 300);
    EXPECT_EQ(fullBlue.b, 255);
    EXPECT_EQ(fullBlue.r, 0);
    EXPECT_EQ(halfRedLow.r, 255);
    EXPECT_EQ(halfRedLow.b, 0);
    EXPECT_GT(halfRedHigh.b, 200) << "above its half the red bar leaves the light background";
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(png);

    EXPECT_FALSE(platform::saveBarChart(chart, 1280, 720, "/nonexistent-folder/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

}  // namespace
