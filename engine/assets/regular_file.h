// Reading a whole file that content or a command line named. Only regular files are read: a folder, a pipe or
// a device gives a clear reason instead of an exception from the stream or a read that never returns.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// Whether `file` names a regular file, without opening it; false with the reason in `why` when not.
bool isRegularFile(const std::filesystem::path& file, std::string& why);

/// Reads all of `file` into `bytes`; false with the reason in `why` ("there is no such file", "it is a folder,
/// not a file", ...) when it is not a regular file or cannot be read.
bool readRegularFile(const std::filesystem::path& file, std::string& bytes, std::string& why);

}  // namespace engine
