// busline_synth: writes every clip of the game into a folder (content/sounds), or lists them.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/synth/clips.h"
#include "tools/synth/wav_file.h"

// Lists the clip recipes, or renders each in turn and writes it as a WAV file into the folder
// given. A single argument chooses between the two. The run stops at the first failure and leaves
// the files already written in place. Exit code 1 means a recipe threw while rendering, 2 a wrong
// command line or a folder or file that could not be written.
int main(int argc, char** argv) {
    const std::string usage =
        "usage: busline_synth OUTPUT_DIR   (writes every clip as a WAV file)\n"
        "       busline_synth --list       (names the clips)\n";
    if (argc != 2) {
        std::fputs(usage.c_str(), stderr);
        return 2;
    }
    const std::string arg = argv[1];
    if (arg == "--list") {
        for (const auto& r : synth::clipRecipes())
            std::printf("%-20s %-6s %s\n", r.file, r.loops ? "loop" : "once", r.what);
        return 0;
    }
    // Checked before the argument is taken as a path; otherwise a mistyped "--lst" would create a
    // folder of that name.
    if (!arg.empty() && arg[0] == '-') {
        std::fprintf(stderr, "busline_synth: unknown option %s\n%s", arg.c_str(), usage.c_str());
        return 2;
    }
    const std::filesystem::path dir = arg;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "busline_synth: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 2;
    }
    for (const auto& r : synth::clipRecipes()) {
        std::vector<int16_t> samples;
        try {
            samples = synth::render(r);
        } catch (const std::exception& e) {  // a mistake in a recipe (a bad note name)
            std::fprintf(stderr, "busline_synth: %s: %s\n", r.file, e.what());
            return 1;
        }
        std::string error;
        if (!synth::writeWav(dir / r.file, samples, synth::kSampleRate, error)) {
            std::fprintf(stderr, "busline_synth: %s\n", error.c_str());
            return 2;
        }
        // Clips are mono, so the sample count divided by the rate is the length in seconds.
        std::printf("wrote %s (%.2f s)\n", (dir / r.file).c_str(),
                    static_cast<double>(samples.size()) / synth::kSampleRate);
    }
    return 0;
}
