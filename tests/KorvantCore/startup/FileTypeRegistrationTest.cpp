/*
 * Runs the registration of the model file type against data and settings folders inside a
 * temporary folder, then reads back the type description, the desktop entry and the defaults file
 * it leaves there. The fixture redirects the XDG variables before each test, so the user's own
 * settings stay untouched. Error messages are read from the console text that the base fixture
 * collects.
 */
#include "KorvantCore/startup/FileTypeRegistration.h"

#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The user's data and settings folders point into a folder of the test's own.
class FileTypeRegistrationTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        // The last argument 1 replaces a value already set, so a variable from the user's session
        // cannot win over the test folder.
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        BoxesOff::TearDown();
    }

    // Joins the contents of the three files, so one comparison shows a change in any of them.
    std::string all() const {
        return TempFolder::read(FileTypeRegistration::mimePackageFile()) + "|" +
               TempFolder::read(FileTypeRegistration::desktopEntryFile()) + "|" +
               TempFolder::read(FileTypeRegistration::defaultsFile());
    }

    TempFolder folder;
};

TEST_F(FileTypeRegistrationTest, WritesTheTypeTheEntryAndTheDefault) {
    FileTypeRegistration::registerFileTypes();
    EXPECT_NE(TempFolder::read(FileTypeRegistration::mimePackageFile())
                  .find("<glob pattern=\"*.tolv\"/>"),
              std::string::npos);
    std::string entry = TempFolder::read(FileTypeRegistration::desktopEntryFile());
    EXPECT_NE(entry.find("MimeType=application/x-quandrel-korvant-model;"), std::string::npos);
    // The command is closed with a quote before %f, the desktop entry placeholder for a single
    // file.
    EXPECT_NE(entry.find("\" %f\n"), std::string::npos);
    EXPECT_EQ(TempFolder::read(FileTypeRegistration::defaultsFile()),
              "[Default Applications]\napplication/x-quandrel-korvant-model="
              "Velmora.QuandrelKorvant.14.0.desktop;\n");
    EXPECT_TRUE(console.output.empty());
}

TEST_F(FileTypeRegistrationTest, TwiceLeavesIdenticalFiles) {
    FileTypeRegistration::registerFileTypes();
    std::string first = all();
    // The second run finds its own earlier entries, which it must neither repeat nor treat as
    // those of another program.
    FileTypeRegistration::registerFileTypes();
    EXPECT_EQ(all(), first);
}

TEST_F(FileTypeRegistrationTest, ThePreviousOwnerStaysOnOffer) {
    // Opening a stream creates no folders, so the settings folder has to exist before the defaults
    // file is written.
    std::filesystem::create_directories(folder / "config");
    std::ofstream(FileTypeRegistration::defaultsFile())
        << "[Default Applications]\ntext/plain=editor.desktop;\n"
           "application/x-quandrel-korvant-model=other.desktop;\n";
    FileTypeRegistration::registerFileTypes();
    // The first run moves other.desktop to the added associations; the second must not add it
    // again or list the new default beside it.
    FileTypeRegistration::registerFileTypes();
    EXPECT_EQ(TempFolder::read(FileTypeRegistration::defaultsFile()),
              "[Default Applications]\ntext/plain=editor.desktop;\n"
              "application/x-quandrel-korvant-model=Velmora.QuandrelKorvant.14.0.desktop;\n"
              "[Added Associations]\napplication/x-quandrel-korvant-model=other.desktop;\n");
}

TEST_F(FileTypeRegistrationTest, AFailureNamesTheFile) {
    // A file where the folder of the desktop entries belongs.
    std::filesystem::create_directories(folder / "data");
    // A plain file with the folder's name keeps the folder from being created, so the desktop
    // entry cannot be written.
    std::ofstream(folder / "data" / "applications") << "in the way";
    FileTypeRegistration::registerFileTypes();
    EXPECT_NE(console.output.find("applications"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(FileTypeRegistration::mimePackageFile()));
    // The type description is already there, but no default is set that would name a desktop entry
    // which was not written.
    EXPECT_FALSE(std::filesystem::exists(FileTypeRegistration::defaultsFile()));
}

} // namespace
