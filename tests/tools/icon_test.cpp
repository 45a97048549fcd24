// The icon tool: the picture is a rounded tile (clear corners, solid middle, soft edges) at every size, and the
// committed icons in dist/icons are what the tool draws.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstdlib>

#include "support/temp_dir.h"
#include "tools/icon/icon_art.h"
#include "tools/icon/png_file.h"

namespace {

// Rows lie one after another with four bytes per pixel, so in a picture of size 32 the pixel (3,
// 2) starts at byte (2 * 32 + 3) * 4 = 268. The index is not checked: x and y must lie between 0
// and size - 1.
const uint8_t* pixel(const icon::Picture& p, int x, int y) {
    return &p.rgba[(static_cast<size_t>(y) * p.size + x) * 4];
}

/// A PNG read back as RGBA; size 0 when it cannot be read.
icon::Picture readPng(const std::filesystem::path& file) {
    icon::Picture p;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the decoder return RGBA whatever the file stores, which the byte
    // count below relies on.
    if (stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
        // A picture that is not square stays empty, so a comparison with a drawn icon fails just
        // as for an unreadable file.
        if (w == h) p.size = w, p.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
        stbi_image_free(data);
    }
    return p;
}

TEST(Icon, ATileWithClearCornersASolidMiddleAndSoftEdgesAtEverySize) {
    for (int size : icon::kSizes) {
        SCOPED_TRACE(size);
        const icon::Picture p = icon::draw(size);
        ASSERT_EQ(p.rgba.size(), static_cast<size_t>(size) * size * 4);
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(pixel(p, x, y)[3], 0) << x << "," << y;
        EXPECT_EQ(pixel(p, size / 2, size / 2)[3], 255);
        int partial = 0, yellow = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            partial += p.rgba[i + 3] > 0 && p.rgba[i + 3] < 255;
            yellow += p.rgba[i] > 200 && p.rgba[i + 1] > 150 && p.rgba[i + 2] < 80;  // the bus body
        }
        // Both limits grow with the size: at 32 pixels this asks for more than 16 partly clear
        // pixels, and the next check for more than 128 yellow ones.
        EXPECT_GT(partial, size / 2) << "the tile's edge is antialiased";
        EXPECT_GT(yellow, size * size / 8) << "the bus shows at this size";
    }
}

TEST(Icon, TheCommittedIconsAreWhatTheToolDraws) {
    testsupport::TempDir tmp;
    for (int size : icon::kSizes) {
        SCOPED_TRACE(size);
        const icon::Picture drawn = icon::draw(size);
        std::string error;
        ASSERT_TRUE(icon::writePng(tmp / icon::fileName(size), drawn, error)) << error;
        EXPECT_EQ(readPng(tmp / icon::fileName(size)).rgba, drawn.rgba) << "the PNG reads back as drawn";
        const auto committed = std::filesystem::path(BUSLINE_TEST_DIR) / "../dist/icons" / icon::fileName(size);
        EXPECT_EQ(readPng(committed).rgba, drawn.rgba)
            << committed << " is not what tools/icon draws: cmake --build build --target icons";
    }
}

}  // namespace
