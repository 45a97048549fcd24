// Hashing the content folder: scenes, prefabs, clips and sounds all shape play (a sound's length decides when
// it stops playing).
#include "app/replay/content_hash.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace app::replay {

namespace {
// One FNV-1a step per byte, xor before multiply. The caller passes h along, so a file may arrive
// in pieces.
void mix(uint64_t& h, const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
}
}  // namespace

uint64_t contentHash(const std::filesystem::path& root) {
    static std::map<std::filesystem::path, uint64_t> known;
    const std::filesystem::path key = std::filesystem::weakly_canonical(root);
    if (auto it = known.find(key); it != known.end()) return it->second;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(key, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(key));
    // Returns before the result is stored, so a later call tries the folder again.
    if (ec || files.empty()) return 0;
    // Directory iteration has no fixed order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    uint64_t h = 14695981039346656037ull;
    std::vector<char> buffer(1 << 16);
    for (const auto& rel : files) {
        const std::string name = rel.generic_string();
        // The extra byte is the name's closing zero, which keeps name and contents apart: "ab"
        // holding "c" differs from "a" holding "bc".
        mix(h, name.c_str(), name.size() + 1);
        std::ifstream in(key / rel, std::ios::binary);
        // The last, short read fails but still delivers bytes, which gcount catches: 70000 bytes
        // come as 65536 and then 4464.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            mix(h, buffer.data(), static_cast<size_t>(in.gcount()));
    }
    known[key] = h;
    return h;
}

}  // namespace app::replay
