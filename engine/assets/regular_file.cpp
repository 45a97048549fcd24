// Whole-file reads through POSIX calls: the file is looked at before it is opened, and opened without blocking,
// so a pipe put where a file was expected can never hold the game.
#include "engine/assets/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string kindReason(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    return "it is not a regular file (a pipe, a device or a socket)";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool isRegularFile(const std::filesystem::path& file, std::string& why) {
    if (file.native().find('\0') != std::string::npos) {  // the system would read the name only up to it
        why = "its name holds a NUL byte";
        return false;
    }
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        why = errno == ENOENT || errno == ENOTDIR ? "there is no such file" : std::strerror(errno);
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    why = kindReason(st);
    return false;
}

bool readRegularFile(const std::filesystem::path& file, std::string& bytes, std::string& why) {
    bytes.clear();
    if (!isRegularFile(file, why)) return false;
    // Opened without blocking and looked at again: the name may have been swapped for a pipe in between.
    struct stat st {};
    Descriptor d{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (d.fd < 0) {
        why = std::string("cannot open it: ") + std::strerror(errno);
        return false;
    }
    if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = kindReason(st);
        return false;
    }
    // Read straight into the text, sized as the file was looked at; one that grows meanwhile is read to its end.
    auto readSome = [&](char* into, size_t room) {
        ssize_t n;
        do n = ::read(d.fd, into, room);
        while (n < 0 && errno == EINTR);
        if (n < 0) why = std::string("cannot read it: ") + std::strerror(errno);
        return n;
    };
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    while (true) {
        if (have == bytes.size()) {
            // All of it is in: one more read tells the end from a file that grew meanwhile.
            char more[4096];
            const ssize_t n = readSome(more, sizeof more);
            if (n == 0) return true;
            if (n < 0) break;
            bytes.append(more, static_cast<size_t>(n));
            have += static_cast<size_t>(n);
            continue;
        }
        const ssize_t n = readSome(bytes.data() + have, bytes.size() - have);
        if (n < 0) break;
        if (n == 0) {  // it shrank
            bytes.resize(have);
            return true;
        }
        have += static_cast<size_t>(n);
    }
    bytes.clear();
    return false;
}

}  // namespace engine
