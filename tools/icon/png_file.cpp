// PNG output through stb_image_write, kept private to this file.
#include "tools/icon/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace icon {

bool writePng(const std::filesystem::path& file, const Picture& p, std::string& error) {
    if (stbi_write_png(file.c_str(), p.size, p.size, 4, p.rgba.data(), p.size * 4)) return true;
    error = "cannot write " + file.string();
    return false;
}

std::string fileName(int size) { return "busline-" + std::to_string(size) + ".png"; }

}  // namespace icon
