// Link opening: fork and exec of xdg-open with the link as its one argument; the intermediate child exits at
// once so the browser is never our zombie.
#include "engine/platform/open_url.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
// Checks a link, then logs it or hands it to the browser. openUrl asks urlProblem first, so a
// malformed link is refused even in a headless run; only then do the headless test, the search for
// the opener and the launch follow, and the first that stops it settles the outcome. The flag here
// is the only state kept between calls, and it can force logging but never force a browser.
bool g_forcedHeadless = false;
constexpr const char* kOpener = "xdg-open";

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These SDL drivers show no window, so they count as no display even when DISPLAY is set.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    return (x && *x) || (wayland && *wayland);
}

/// Whether the opener is an executable on the PATH.
bool openerInstalled() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // For "/usr/bin:/bin" the first pass tries "/usr/bin" and leaves "/bin"; the next finds no
        // colon, takes the rest and empties the view, which ends the loop.
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        if (!dir.empty() && access((dir + "/" + kOpener).c_str(), X_OK) == 0) return true;
    }
    return false;
}

/// Starts the browser in a grandchild; false when no process could be made.
bool launchBrowser(const std::string& url) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            const char* argv[] = {kOpener, url.c_str(), nullptr};
            execvp(argv[0], const_cast<char* const*>(argv));
            // Reached only when execvp fails. _exit keeps the forked copy from running the game's
            // exit handlers or flushing its buffers a second time.
            _exit(127);
        }
        // The status tells the parent only whether the second fork worked, not whether the opener
        // ran.
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

std::string urlProblem(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return "only http:// and https:// links are opened";
    if (rest.empty() || rest.front() == '/') return "the link names no host";
    // The bytes are read as unsigned because the cctype functions are undefined for negative
    // values other than EOF.
    for (unsigned char c : url)
        if (std::iscntrl(c) || std::isspace(c)) return "the link holds a space or a control character";
    return {};
}

UrlOutcome openUrl(std::string_view url) {
    const std::string problem = urlProblem(url);
    if (!problem.empty()) {
        Log::error("open link \"" + std::string(url) + "\": " + problem + "; nothing is opened");
        return UrlOutcome::Refused;
    }
    if (linksAreHeadless()) {
        Log::warning("open link: no browser in this run; the link is " + std::string(url));
        return UrlOutcome::Logged;
    }
    if (!openerInstalled()) {
        Log::error("open link " + std::string(url) + ": " + kOpener + " is not installed; nothing is opened");
        return UrlOutcome::Refused;
    }
    if (!launchBrowser(std::string(url))) {
        Log::error("open link " + std::string(url) + ": the browser could not be started");
        return UrlOutcome::Refused;
    }
    return UrlOutcome::Opened;
}

void setHeadlessLinks(bool headless) { g_forcedHeadless = headless; }
bool linksAreHeadless() { return g_forcedHeadless || !hasDisplay(); }

BUSLINE_JOIN_RUNTIME(Service::Links, nullptr, [] { setHeadlessLinks(false); })

}  // namespace engine
