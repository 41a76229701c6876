// The program itself, started silently in the pack's folder over a temporary installation.
#include "install/InstallationFinder.h"
#include "install/ServicePackRecord.h"
#include "platform/registry/RegistryStore.h"
#include "tests/support/TempFolder.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

int runInstaller(const fs::path& pack, const QStringList& arguments) {
    QProcess program;
    program.setWorkingDirectory(QString::fromStdString(pack.string()));
    program.start(QStringLiteral(INSTALL_PROGRAM), arguments);
    if (!program.waitForFinished(60000))
        return -1;
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

// Exit code 0, the pack's files in the installation (a folder with a blank in its name), the
// pack emptied but for the installer, and the level in the uninstall entry; with a file that
// cannot be put in place and no one to answer, exit code 1 and no level.
TEST(InstallProgramTest, TheSilentRunInstallsThePackAndSaysSoInItsExitCode) {
    TempFolder temp;
    const fs::path pack = temp / "pack";
    const fs::path target = temp / "my installation";
    fs::create_directories(pack / "bin");
    fs::create_directories(target);
    fs::copy_file(CORE_14_0_2, target / InstallationFinder::coreLibraryName);
    fs::copy_file(INSTALL_PROGRAM, pack / "install");
    TempFolder::write(pack / "bin" / "tool", "new tool");
    TempFolder::write(pack / "ChangeLog.txt", "changes");
    RegistryStore::Handle key = 0;
    ASSERT_EQ(RegistryStore::createKey(RegistryStore::localMachine, ServicePackRecord::uninstallKey,
                                       RegistryStore::keyAllAccess, key),
              RegistryStore::success);
    RegistryStore::closeKey(key);

    const QStringList arguments = {"/s", "/t", QString::fromStdString(target.string()), "4"};
    EXPECT_EQ(runInstaller(pack, arguments), 0);
    EXPECT_EQ(TempFolder::read(target / "bin" / "tool"), "new tool");
    EXPECT_EQ(TempFolder::read(target / "ChangeLog.txt"), "changes");
    EXPECT_FALSE(fs::exists(target / "install"));
    EXPECT_TRUE(fs::exists(pack / "install"));
    EXPECT_TRUE(fs::is_empty(pack / "bin"));
    RegistryValue value;
    RegistryStore::openKey(RegistryStore::localMachine, ServicePackRecord::uninstallKey,
                           RegistryStore::keyAllAccess, key);
    EXPECT_EQ(RegistryStore::queryValue(key, ServicePackRecord::displayVersionValue, value),
              RegistryStore::success);
    EXPECT_EQ(value, RegistryValue(std::u16string(u"14.0.4")));
    ASSERT_EQ(RegistryStore::deleteValue(key, ServicePackRecord::displayVersionValue),
              RegistryStore::success);
    RegistryStore::closeKey(key);

    TempFolder::write(pack / "bin" / "tool", "newer tool");
    fs::remove(target / "bin" / "tool");
    fs::create_directory(target / "bin" / "tool");
    EXPECT_EQ(runInstaller(pack, arguments), 1);
    EXPECT_TRUE(fs::is_directory(target / "bin" / "tool"));
    RegistryStore::openKey(RegistryStore::localMachine, ServicePackRecord::uninstallKey,
                           RegistryStore::keyRead, key);
    EXPECT_EQ(RegistryStore::queryValue(key, ServicePackRecord::displayVersionValue, value),
              RegistryStore::fileNotFound);
    RegistryStore::closeKey(key);
    RegistryStore::deleteKey(RegistryStore::localMachine, u"SOFTWARE");
}

} // namespace
