// PNG encoding (stb_image_write, compiled here with static linkage so the engine's own copy never clashes).
#include "tools/texgen/png_file.h"

#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace texgen {

std::vector<uint8_t> encodePng(const Canvas& picture) {
    std::vector<uint8_t> out;
    const std::vector<uint8_t> rgb = picture.bytes();
    // The encoder hands its output to this callback; appending keeps the bytes right even if they
    // arrive in several pieces. Rows are packed, hence a stride of width * 3.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* o = static_cast<std::vector<uint8_t>*>(context);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, picture.width(), picture.height(), 3, rgb.data(), picture.width() * 3);
    return out;
}

bool writePng(const std::filesystem::path& file, const Canvas& picture, std::string& error) {
    // Encoding comes first, so an exception there leaves an existing file untouched; opening the
    // stream truncates it.
    const std::vector<uint8_t> bytes = encodePng(picture);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays failed through write(), so one test covers both.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace texgen
