// The player's folders: where the data folder and the pictures folder are found (the environment, the
// desktop's user-dirs.dirs, the home folder), and that they are made on first use or named when they cannot be.
#include "engine/platform/user_dirs.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/engine_test.h"
#include "support/environment_value.h"
#include "support/temp_dir.h"

namespace {

using testsupport::EnvironmentValue;
namespace fs = std::filesystem;

// Gives each test a temporary home folder and unsets the XDG variables, so that the folders found
// depend on nothing but what the test sets up. The order of the members matters: the folder must
// exist before HOME is pointed at it, and HOME is restored before the folder goes. Tests lay
// further EnvironmentValue objects over these for a scope and write user-dirs.dirs into the home
// folder where they need one. The data folder and the pictures folder are checked first by
// themselves, then together through the screenshot folder, which prefers the second and falls back
// to the first.
struct UserDirsTest : testsupport::EngineTest {
    testsupport::TempDir home;
    EnvironmentValue homeVar{"HOME", home.path().c_str()};
    EnvironmentValue data{"XDG_DATA_HOME", nullptr};
    EnvironmentValue config{"XDG_CONFIG_HOME", nullptr};
    EnvironmentValue pictures{"XDG_PICTURES_DIR", nullptr};
};

TEST_F(UserDirsTest, TheDataFolderIsMadeUnderXdgDataHomeElseUnderTheHomeFolder) {
    EXPECT_EQ(engine::userDataDir(), home / ".local/share/busline");
    EXPECT_TRUE(fs::is_directory(home / ".local/share/busline"));
    {
        EnvironmentValue relative("XDG_DATA_HOME", "not/absolute");  // to be ignored
        EXPECT_EQ(engine::userDataDir(), home / ".local/share/busline");
    }
    // Set after the block above has ended, so it replaces the unset variable and not the relative
    // one.
    EnvironmentValue xdg("XDG_DATA_HOME", (home / "xdg").c_str());
    EXPECT_EQ(engine::userDataDir(), home / "xdg/busline");
    EXPECT_TRUE(fs::is_directory(home / "xdg/busline"));
    // Covers the relative path as well: it is passed over without a message.
    EXPECT_TRUE(engine::Log::diagnostics().empty());
}

TEST_F(UserDirsTest, AFolderThatCannotBeMadeIsNamedAndStillReturned) {
    // A plain file in the parent's place makes creating the folder fail whatever rights the user
    // has, which a read-only folder would not do for root.
    home.write("blocked", "a file where the folder should go");
    EnvironmentValue xdg("XDG_DATA_HOME", (home / "blocked").c_str());
    // The caller gets the path it would have had; the failure shows only in the diagnostics.
    EXPECT_EQ(engine::userDataDir(), home / "blocked/busline");
    ASSERT_EQ(engine::Log::diagnostics().size(), 1u);
    EXPECT_NE(engine::Log::diagnostics()[0].find("cannot create the folder " + (home / "blocked/busline").string()),
              std::string::npos)
        << engine::Log::diagnostics()[0];
}

TEST_F(UserDirsTest, ThePicturesFolderComesFromTheEnvironmentElseFromUserDirsDirs) {
    struct Case {
        const char* environment;  ///< XDG_PICTURES_DIR, or nullptr
        const char* userDirs;     ///< the text of ~/.config/user-dirs.dirs, or nullptr for no file
        std::string expected;     ///< relative to the home folder; "" for none, "/..." absolute
    };
    const Case cases[] = {
        {nullptr, nullptr, ""},
        {nullptr, "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "Pictures"},
        {nullptr,
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "Bilder"},
        {nullptr, "XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {nullptr, "XDG_PICTURES_DIR=\"$HOME/\"\n", ""},         // the home folder: the desktop has none
        {nullptr, "XDG_PICTURES_DIR=\"$HOMEPictures\"\n", ""},  // not the home folder's child
        {nullptr, "XDG_PICTURES_DIR=\"Pictures\"\n", ""},       // relative
        {nullptr, "XDG_PICTURES_DIR=$HOME/Pictures\n", ""},     // unquoted
        {nullptr, "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "B"},  // the last one counts
        {"/media/shots", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/media/shots"},
        {"relative/shots", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "Pictures"},
    };
    for (const Case& c : cases) {
        // A null pointer must not be turned into a std::string, so missing values are shown as
        // "-".
        SCOPED_TRACE(std::string(c.environment ? c.environment : "-") + " | " + (c.userDirs ? c.userDirs : "-"));
        // Removes what the previous case wrote. A missing file is no error here, which the first
        // case relies on.
        fs::remove(home / ".config/user-dirs.dirs");
        if (c.userDirs) home.write(".config/user-dirs.dirs", c.userDirs);
        // Lives for one round of the loop, so no case sees the variable of the one before. A
        // relative value counts as unset: "relative/shots" falls through to the file and gives
        // "Pictures".
        EnvironmentValue env("XDG_PICTURES_DIR", c.environment);
        const auto found = engine::userPicturesDir();
        if (c.expected.empty()) {
            // The message is evaluated only when the check fails, and then there is a value to
            // read.
            EXPECT_FALSE(found) << found->string();
        } else {
            ASSERT_TRUE(found);
            // "Bilder" is expected below the temporary home folder, "/srv/photos" exactly as
            // written.
            EXPECT_EQ(*found, c.expected[0] == '/' ? fs::path(c.expected) : home / c.expected);
        }
    }
}

TEST_F(UserDirsTest, XdgConfigHomeHoldsUserDirsDirsWhenSet) {
    // Both places get a file with a different folder in it, so the answer tells which of them was
    // read.
    home.write("cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/FromConfigHome\"\n");
    home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/FromDotConfig\"\n");
    EnvironmentValue xdg("XDG_CONFIG_HOME", (home / "cfg").c_str());
    EXPECT_EQ(engine::userPicturesDir(), home / "FromConfigHome");
}

TEST_F(UserDirsTest, ScreenshotsGoToThePicturesFolderElseToTheDataFolderAndTheFolderIsMade) {
    // With no user-dirs.dirs there is no pictures folder, so the screenshots get a subfolder of
    // the data folder.
    EXPECT_EQ(engine::userScreenshotDir(), home / ".local/share/busline/screenshots");
    EXPECT_TRUE(fs::is_directory(home / ".local/share/busline/screenshots"));
    home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    // The file was written after the first call, so the folder has to be looked up anew and not
    // remembered. Pictures does not exist yet either; it is made together with the subfolder.
    EXPECT_EQ(engine::userScreenshotDir(), home / "Pictures/busline");
    EXPECT_TRUE(fs::is_directory(home / "Pictures/busline"));
}

}  // namespace
