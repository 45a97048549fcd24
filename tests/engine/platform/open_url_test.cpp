// Opening links: which links may leave the game, the headless path that only logs them, and the browser start
// that hands the link to the opener as its one argument, with no shell in between.
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "support/engine_test.h"
#include "support/environment_value.h"

namespace {

// Checks engine::openUrl by its returned outcome and by the diagnostics it leaves. The fixture
// forces headless links, so a permitted link is only logged unless a test turns that off. Two
// tests do so and then steer the decision through DISPLAY, WAYLAND_DISPLAY and PATH, which
// EnvironmentValue objects hold for the length of a scope. To see what really reaches the opener,
// one of them puts its own xdg-open script first on PATH and reads back the arguments it was
// given.
struct OpenUrlTest : testsupport::EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        engine::setHeadlessLinks(true);
    }
};

TEST_F(OpenUrlTest, OnlyWellFormedHttpAndHttpsLinksAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/apps", true},
        {"http://example.org", true},
        {"https://example.org/?q=$(id);x=`id`", true},  // odd but harmless: no shell ever sees it
        {"", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Each link must leave exactly one diagnostic, so those of the previous link have to go
        // first.
        engine::Log::clear();
        const auto outcome = engine::openUrl(c.url);
        EXPECT_EQ(outcome, c.allowed ? engine::UrlOutcome::Logged : engine::UrlOutcome::Refused);
        ASSERT_EQ(engine::Log::diagnostics().size(), 1u);
        EXPECT_NE(engine::Log::diagnostics()[0].find(c.allowed ? "no browser" : "nothing is opened"), std::string::npos)
            << engine::Log::diagnostics()[0];
        EXPECT_TRUE(engine::Log::lines().empty());  // never in the game's own log
    }
}

using testsupport::EnvironmentValue;

TEST_F(OpenUrlTest, WithADisplayTheOpenerGetsTheLinkAsItsOneArgument) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("busline_open_url_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto out = dir / "argv.txt";
    {
        // The inner scope closes the stream, so the script is fully on disk before anything starts
        // it.
        std::ofstream opener(dir / "xdg-open");
        // The script writes the argument count and the first argument to a ".part" file and then
        // renames it. The awaited file therefore appears only when complete, and the reader never
        // sees half of it.
        opener << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".part\"\nmv \"" << out.string()
               << ".part\" \"" << out.string() << "\"\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    {
        // The test folder comes first, so its script is found before an installed xdg-open. The
        // system folders stay on the path because the script itself calls mv.
        EnvironmentValue path("PATH", (dir.string() + ":/usr/bin:/bin").c_str());
        EnvironmentValue display("DISPLAY", ":99");
        EnvironmentValue driver("SDL_VIDEODRIVER", nullptr);
        engine::setHeadlessLinks(false);
        ASSERT_FALSE(engine::linksAreHeadless());
        // A shell would expand or split this at "$(", the backquotes, ";" and "&". Getting it back
        // unchanged, with a count of 1, shows that it travelled as a single argument.
        const std::string link = "https://example.org/?q=$(touch%20x);y=`id`&z=1";
        EXPECT_EQ(engine::openUrl(link), engine::UrlOutcome::Opened);
        // The opener runs as a process of its own, so its output is polled for, up to 500 times 10
        // ms or 5 seconds, ending as soon as the file exists.
        for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream got;
        got << in.rdbuf();
        EXPECT_EQ(got.str(), "1\n" + link + "\n");
    }
    std::filesystem::remove_all(dir);
}

TEST_F(OpenUrlTest, WithoutADisplayOrWithoutTheOpenerNothingStarts) {
    EnvironmentValue display("DISPLAY", nullptr);
    EnvironmentValue wayland("WAYLAND_DISPLAY", nullptr);
    // Headless links are no longer forced here; the missing display alone has to lead to the same
    // result.
    engine::setHeadlessLinks(false);
    EXPECT_TRUE(engine::linksAreHeadless());
    EXPECT_EQ(engine::openUrl("https://example.org"), engine::UrlOutcome::Logged);

    // Lies over the unset DISPLAY above. Locals are destroyed in reverse order, so the values are
    // put back layer by layer.
    EnvironmentValue withDisplay("DISPLAY", ":99");
    EnvironmentValue driver("SDL_VIDEODRIVER", nullptr);
    // With a display but no opener on the path, the outcome is Refused and not Logged: a browser
    // was wanted and could not be started.
    EnvironmentValue path("PATH", "/nonexistent");
    engine::Log::clear();
    EXPECT_EQ(engine::openUrl("https://example.org"), engine::UrlOutcome::Refused);
    ASSERT_EQ(engine::Log::diagnostics().size(), 1u);
    EXPECT_NE(engine::Log::diagnostics()[0].find("xdg-open is not installed"), std::string::npos);
}

}  // namespace
