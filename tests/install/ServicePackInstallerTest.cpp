#include "install/ServicePackInstaller.h"

#include "install/InstallCommandLine.h"
#include "install/InstallTexts.h"
#include "install/InstallationFinder.h"
#include "install/ServicePackRecord.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/MessageBoxWindow.h"
#include "tests/install/FinishClicker.h"
#include "tests/install/ScriptedQuestions.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using M = MessageBoxWindow;

// A pack of two files beside the installer, and an installation of the release given.
class ServicePackInstallerTest : public testing::Test {
protected:
    ServicePackInstallerTest() {
        fs::create_directories(pack / "bin");
        fs::create_directories(target);
        TempFolder::write(pack / "install", "the installer");
        TempFolder::write(pack / "bin" / "tool", "new tool");
        installCore(CORE_14_0_2);
        RegistryStore::deleteKey(RegistryStore::localMachine, u"SOFTWARE");
        RegistryStore::Handle key = 0;
        RegistryStore::createKey(RegistryStore::localMachine, ServicePackRecord::uninstallKey,
                                 RegistryStore::keyAllAccess, key);
        RegistryStore::closeKey(key);
    }
    ~ServicePackInstallerTest() override {
        RegistryStore::deleteKey(RegistryStore::localMachine, u"SOFTWARE");
    }

    void installCore(const char* library) {
        fs::copy_file(library, target / InstallationFinder::coreLibraryName,
                      fs::copy_options::overwrite_existing);
    }

    int run(const std::u16string& line, ScriptedQuestions& questions) {
        return ServicePackInstaller(questions, pack).run(InstallCommandLine(line), false);
    }
    std::u16string silentlyInto(int servicePack) const {
        return u"/s /t \"" + target.u16string() + u"\" " +
               fs::path(std::to_string(servicePack)).u16string();
    }

    static std::optional<std::u16string> displayVersion() {
        RegistryStore::Handle key = 0;
        if (RegistryStore::openKey(RegistryStore::localMachine, ServicePackRecord::uninstallKey,
                                   RegistryStore::keyRead, key) != RegistryStore::success)
            return std::nullopt;
        RegistryValue value;
        const bool read = RegistryStore::queryValue(key, ServicePackRecord::displayVersionValue,
                                                    value) == RegistryStore::success;
        RegistryStore::closeKey(key);
        if (!read || !std::holds_alternative<std::u16string>(value))
            return std::nullopt;
        return std::get<std::u16string>(value);
    }

    TempFolder temp;
    const fs::path pack = temp / "pack";
    const fs::path target = temp / "target";
};

// Installed release 14.0.2: service pack 2 or 3 goes on and records its level; service pack 1
// ends silently, or asks first with the window, where Yes installs it all the same.
TEST_F(ServicePackInstallerTest, TheInstalledLevelDecidesWhetherThePackGoesOn) {
    struct Case {
        int servicePack;
        bool silent;
        std::deque<int> answers;
        bool asksNewer;
        bool copies;
    };
    for (const Case& c : {Case{2, true, {}, false, true}, Case{3, true, {}, false, true},
                          Case{1, true, {}, false, false}, Case{1, false, {M::idNo}, true, false},
                          Case{1, false, {M::idYes}, true, true}}) {
        SCOPED_TRACE(c.servicePack);
        TempFolder::write(pack / "bin" / "tool", "new tool");
        fs::remove_all(target / "bin");
        RegistryStore::Handle key = 0;
        RegistryStore::openKey(RegistryStore::localMachine, ServicePackRecord::uninstallKey,
                               RegistryStore::keyAllAccess, key);
        RegistryStore::deleteValue(key, ServicePackRecord::displayVersionValue);
        RegistryStore::closeKey(key);

        ScriptedQuestions questions(c.answers);
        std::u16string line = silentlyInto(c.servicePack);
        if (!c.silent)
            line.replace(0, 3, u"");
        FinishClicker clicker;
        EXPECT_EQ(run(line, questions), ServicePackInstaller::installed);
        EXPECT_EQ(clicker.clicks, !c.silent && c.copies ? 1 : 0);
        EXPECT_EQ(questions.asked.size(), c.asksNewer ? 1u : 0u);
        if (c.asksNewer) {
            EXPECT_EQ(questions.asked[0], InstallTexts::newerInstalled);
            EXPECT_EQ(questions.styles[0], M::yesNo | M::iconWarning);
        }
        EXPECT_EQ(fs::exists(target / "bin" / "tool"), c.copies);
        EXPECT_EQ(displayVersion(),
                  c.copies ? std::optional<std::u16string>(
                                 u"14.0." + fs::path(std::to_string(c.servicePack)).u16string())
                           : std::nullopt);
    }
}

// An installation of release 14.1 or 15.0 is left alone with "Update aborted"; one whose core
// library carries no version is not judged.
TEST_F(ServicePackInstallerTest, AnotherReleaseIsLeftAloneAndAnUnversionedOneIsNotJudged) {
    for (const char* library : {CORE_14_1_0, CORE_15_0_0}) {
        installCore(library);
        ScriptedQuestions questions;
        EXPECT_EQ(run(silentlyInto(5), questions), ServicePackInstaller::notInstalled);
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_EQ(questions.asked[0], u"Update aborted:\nThe program version does not match. \n");
        EXPECT_EQ(questions.styles[0], M::ok | M::iconStop);
        EXPECT_FALSE(fs::exists(target / "bin" / "tool"));
        EXPECT_FALSE(displayVersion());
    }
    TempFolder::write(target / InstallationFinder::coreLibraryName, "no version here");
    ScriptedQuestions questions;
    EXPECT_EQ(run(silentlyInto(0), questions), ServicePackInstaller::installed);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(TempFolder::read(target / "bin" / "tool"), "new tool");
    EXPECT_EQ(displayVersion(), u"14.0.0");
}

// A file that could not be copied fails the update: "Update failed." and no level recorded.
TEST_F(ServicePackInstallerTest, AnIgnoredFileFailsTheUpdateWithoutRecordingIt) {
    fs::create_directories(target / "bin" / "tool");
    ScriptedQuestions questions({M::idIgnore});
    EXPECT_EQ(run(silentlyInto(3), questions), ServicePackInstaller::notInstalled);
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[1], u"Update failed.");
    EXPECT_EQ(questions.styles[1], M::ok | M::iconWarning);
    EXPECT_FALSE(displayVersion());
}

// Without a folder on the command line the product's key names it; without the key the user
// is asked and picks folders until one holds the core library.
TEST_F(ServicePackInstallerTest, TheFolderComesFromTheKeyElseTheUserPicksOne) {
    {
        RegistryStore::Handle key = 0;
        RegistryStore::createKey(RegistryStore::localMachine, InstallationFinder::productKey,
                                 RegistryStore::keyAllAccess, key);
        RegistryStore::setValue(key, InstallationFinder::homeValue, target.u16string());
        RegistryStore::closeKey(key);
        ScriptedQuestions questions;
        EXPECT_EQ(run(u"/s 3", questions), ServicePackInstaller::installed);
        EXPECT_TRUE(questions.asked.empty());
        EXPECT_EQ(TempFolder::read(target / "bin" / "tool"), "new tool");
        RegistryStore::deleteKey(RegistryStore::localMachine, InstallationFinder::productKey);
    }
    TempFolder::write(pack / "bin" / "tool", "newer tool");
    ScriptedQuestions questions({M::idYes, M::idYes}, {temp / "elsewhere", target});
    EXPECT_EQ(run(u"/s 3", questions), ServicePackInstaller::installed);
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[0], u"Quandrel Korvant 14.0 installation not found!\nDo you want "
                                  u"to manually select the installation folder?");
    EXPECT_EQ(questions.styles[0], M::yesNo | M::iconStop);
    EXPECT_EQ(questions.browsed,
              std::vector<std::u16string>(2, u"Select the folder where the program is located:"));
    EXPECT_EQ(TempFolder::read(target / "bin" / "tool"), "newer tool");

    ScriptedQuestions declined({M::idNo});
    EXPECT_EQ(run(u"/s /t \"" + (temp / "elsewhere").u16string() + u"\" 3", declined),
              ServicePackInstaller::notInstalled);
    EXPECT_EQ(declined.asked.size(), 1u);
    EXPECT_TRUE(declined.browsed.empty());
}

// An opening quote without its closing one ends the run before anything is looked at.
TEST_F(ServicePackInstallerTest, AMissingClosingQuoteEndsTheRun) {
    ScriptedQuestions questions;
    EXPECT_EQ(run(u"/s /t \"" + target.u16string() + u" 3", questions),
              ServicePackInstaller::notInstalled);
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.asked[0], u"Missing a closing double quote in command line argument /t");
    EXPECT_FALSE(fs::exists(target / "bin"));
}

// A core library that a running program holds is not replaced: the user retries or cancels.
TEST_F(ServicePackInstallerTest, ACoreLibraryInUseAsksUntilCancelled) {
    std::string failure;
    void* loaded =
        DynamicLibrary::open((target / InstallationFinder::coreLibraryName).string(), failure);
    ASSERT_TRUE(loaded) << failure;
    ScriptedQuestions questions({M::idRetry, M::idCancel});
    EXPECT_EQ(run(silentlyInto(3), questions), ServicePackInstaller::notInstalled);
    DynamicLibrary::close(loaded);
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[1], u"Cannot replace the files.\n\nPlease make sure that Quandrel "
                                  u"Korvant \nis not running before you try again.");
    EXPECT_EQ(questions.styles[1], M::retryCancel | M::iconWarning);
    EXPECT_FALSE(fs::exists(target / "bin"));
}

// The pack's own folder, or one below it, is no installation to copy into: each file would
// replace itself and then be deleted.
TEST_F(ServicePackInstallerTest, ThePacksOwnFolderIsRefused) {
    fs::copy_file(target / InstallationFinder::coreLibraryName,
                  pack / InstallationFinder::coreLibraryName);
    for (const fs::path& folder : {pack, pack / "bin" / ".."}) {
        ScriptedQuestions questions;
        EXPECT_EQ(run(u"/s /t \"" + folder.u16string() + u"\" 3", questions),
                  ServicePackInstaller::notInstalled);
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_EQ(questions.asked[0], InstallTexts::targetInPayload);
        EXPECT_EQ(TempFolder::read(pack / "bin" / "tool"), "new tool");
    }
}

} // namespace
