// The texture tool: the committed textures are what the tool draws, every listed file is there and nothing else,
// the surfaces and facades tile without a seam, and the files it writes read back through the game's loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/texture.h"
#include "support/temp_dir.h"
#include "tools/texgen/pictures.h"
#include "tools/texgen/png_file.h"

namespace {

const std::filesystem::path kTextures = std::filesystem::path(BUSLINE_CONTENT_DIR) / "textures";

/// The largest difference of any channel between a loaded texture and a drawn picture.
int worstDifference(const engine::render::Texture& t, const texgen::Canvas& c) {
    const std::vector<uint8_t> rgb = c.bytes();
    int worst = 0;
    for (size_t i = 0; i < rgb.size() / 3; ++i)
        for (size_t k = 0; k < 3; ++k) worst = std::max(worst, std::abs(t.pixels()[i * 4 + k] - rgb[i * 3 + k]));
    return worst;
}

/// Mean brightness step between two columns (or rows) of a picture.
double step(const texgen::Canvas& c, bool columns, int a, int b) {
    const int n = columns ? c.height() : c.width();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const texgen::Colour pa = columns ? c.at(a, i) : c.at(i, a), pb = columns ? c.at(b, i) : c.at(i, b);
        sum += std::fabs((pa.r + pa.g + pa.b) - (pb.r + pb.g + pb.b)) / 3;
    }
    return sum / n;
}

}  // namespace

TEST(Texgen, CommittedTexturesAreWhatTheToolDraws) {
    std::set<std::string> listed;
    for (const auto& r : texgen::pictureRecipes()) {
        SCOPED_TRACE(r.file);
        listed.insert(r.file);
        std::string error;
        auto texture = engine::render::readPng(kTextures / r.file, r.file, error);
        ASSERT_TRUE(texture) << error << " (regenerate: cmake --build build --target textures)";
        const texgen::Canvas drawn = r.draw();
        ASSERT_EQ(texture->width, drawn.width());
        ASSERT_EQ(texture->height, drawn.height());
        // Rounding may differ between compilers; anything more means a stale file.
        EXPECT_LE(worstDifference(*texture, drawn), 2) << "regenerate: cmake --build build --target textures";
    }
    for (const auto& entry : std::filesystem::directory_iterator(kTextures))
        EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path() << " is not drawn by the tool";
}

TEST(Texgen, RepeatingPicturesJoinWithoutASeam) {
    // The ground surfaces repeat every few metres over the whole level: across the joint, where the picture meets
    // its next copy, the step is no bigger than between neighbours inside it. (Facades and kerbs put joints of
    // stones and panels at their edges on purpose.)
    for (auto draw : {texgen::asphalt, texgen::grass, texgen::sand}) {
        const texgen::Canvas c = draw();
        for (bool columns : {true, false}) {
            const int n = columns ? c.width() : c.height();
            double inside = 0;
            for (int i = 1; i + 1 < n; ++i) inside += step(c, columns, i, i + 1) / (n - 2);
            EXPECT_LT(step(c, columns, n - 1, 0), inside * 2.5 + 0.01)
                << (columns ? "left and right" : "top and bottom");
        }
    }
}

TEST(Texgen, WrittenFilesReadBackThroughTheGamesLoader) {
    testsupport::TempDir tmp;
    const texgen::Canvas sign = texgen::speedSign();
    std::string error;
    ASSERT_TRUE(texgen::writePng(tmp / "sign.png", sign, error)) << error;
    auto texture = engine::render::readPng(tmp / "sign.png", "sign.png", error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(worstDifference(*texture, sign), 0);
    EXPECT_EQ(texture->pixels()[3], 255) << "opaque";
    EXPECT_FALSE(texgen::writePng(tmp / "missing" / "sign.png", sign, error));
    EXPECT_NE(error.find("missing/sign.png"), std::string::npos) << error;
}

TEST(Texgen, NoiseRepeatsOverThePicture) {
    for (int cells : {2, 5, 32})
        for (glm::vec2 p : {glm::vec2(0.1f, 0.7f), glm::vec2(0.93f, 0.02f), glm::vec2(0.5f, 0.999f)}) {
            EXPECT_NEAR(texgen::noise(p, cells, 7), texgen::noise(p + glm::vec2(1, 0), cells, 7), 1e-4f);
            EXPECT_NEAR(texgen::noise(p, cells, 7), texgen::noise(p + glm::vec2(0, 1), cells, 7), 1e-4f);
            EXPECT_NEAR(texgen::fractal(p, cells, 4, 7), texgen::fractal(p + glm::vec2(1, 1), cells, 4, 7), 1e-4f);
        }
}
