// Reading a scene file: parsing, building objects and components, writing fields and resolving references.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/scene.h"
#include "engine/scene/content.h"

namespace {

// A scene of `roots` objects with ten children each; every object carries an audio source with three fields.
std::string writeScene(const std::filesystem::path& dir, int roots) {
    std::filesystem::create_directories(dir / "scenes");
    // One component text is reused for every root and child, so the parsing work per object stays
    // nearly uniform.
    std::string source = R"({ "type": "AudioSource", "volume": 0.5, "pitch": 1.25, "loop": true })";
    std::ofstream out(dir / "scenes/bench.json");
    out << "{ \"objects\": [\n";
    for (int r = 0; r < roots; ++r) {
        // The separator goes before each entry except the first, because JSON allows no trailing
        // comma; the children below follow the same pattern.
        out << (r ? ",\n" : "") << "{ \"name\": \"Root" << r << "\", \"transform\": { \"position\": [" << r
            << ", 0, 0], \"rotation\": [0, 90, 0] }, \"components\": [" << source << "], \"children\": [";
        for (int c = 0; c < 10; ++c)
            out << (c ? ", " : "") << "{ \"name\": \"C" << c << "\", \"components\": [" << source << "] }";
        out << "] }";
    }
    out << "\n] }\n";
    // The path is relative to `dir`, which the caller must set as the content root before reading.
    // Returning also destroys `out`, which flushes and closes the file before it is read.
    return "scenes/bench.json";
}

void BM_ReadSceneFile(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("busline-bench-" + std::to_string(getpid()));
    int roots = static_cast<int>(state.range(0));
    std::string file = writeScene(dir, roots);
    engine::Assets::setContentRoot(dir);
    for (auto _ : state) {
        // A fresh list per iteration keeps problems from one read from piling up in the next.
        std::vector<engine::ContentProblem> problems;
        auto scene = engine::readSceneFile(file, "Bench", problems);
        if (!scene) state.SkipWithError("the bench scene did not load");
        benchmark::DoNotOptimize(scene);
    }
    // Eleven is a root plus its ten children: 10 roots make 110 objects per iteration, and 100
    // roots make 1,100.
    state.SetItemsProcessed(state.iterations() * roots * 11);  // objects read
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadSceneFile)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
