// The service-pack installer, started by hand in the folder of the service pack: "/s" runs it
// without its window, "/t <folder>" names the installation, a number behind the switches gives
// the service-pack level.
#include "install/InstallCommandLine.h"
#include "install/InstallTexts.h"
#include "install/MessageBoxQuestions.h"
#include "install/ServicePackInstaller.h"
#include "platform/locale/UserLocale.h"
#include "platform/ui/MessageBoxWindow.h"

#include <QString>

#include <filesystem>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdU16String());
    const InstallCommandLine commandLine(InstallCommandLine::joined(arguments));
    MessageBoxQuestions questions;
    std::error_code error;
    const std::filesystem::path pack = std::filesystem::current_path(error);
    if (error) {
        questions.ask(InstallTexts::noPackFolder,
                      MessageBoxWindow::ok | MessageBoxWindow::iconStop);
        return ServicePackInstaller::notInstalled;
    }
    ServicePackInstaller installer(questions, pack);
    return installer.run(commandLine, platform::userLanguage() == "de");
}
