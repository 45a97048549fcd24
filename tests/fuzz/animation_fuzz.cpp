// Fuzzes the animation file readers: the same bytes as a controller and as a clip. A controller's state clips
// load from the real content folder, so seeds taken from content/anims reach them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/animation/animator_controller.h"
#include "engine/assets/assets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Assets::setContentRoot(BUSLINE_CONTENT_DIR);
    engine::registerAnimationLoaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ContentProblem> problems;
    engine::readAnimatorController(bytes, "anims/fuzz.json", problems);
    engine::readAnimationClip(bytes, "anims/fuzz.json", problems);
    return 0;
}
