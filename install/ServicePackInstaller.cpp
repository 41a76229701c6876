#include "install/ServicePackInstaller.h"

#include "install/ChangeLog.h"
#include "install/CoreLibraryUse.h"
#include "install/InstallCommandLine.h"
#include "install/InstallTexts.h"
#include "install/InstallWindow.h"
#include "install/InstallationFinder.h"
#include "install/PayloadCopy.h"
#include "install/ReleaseCheck.h"
#include "install/ServicePackRecord.h"
#include "platform/paths/PathContainment.h"
#include "platform/ui/MessageBoxWindow.h"
#include "platform/ui/UiApplication.h"

#include <memory>
#include <optional>

namespace fs = std::filesystem;

int ServicePackInstaller::run(const InstallCommandLine& commandLine, bool german) {
    if (commandLine.missingQuote()) {
        tell(InstallTexts::missingQuote, MessageBoxWindow::ok | MessageBoxWindow::iconStop);
        return notInstalled;
    }
    std::unique_ptr<InstallWindow> window;
    if (!commandLine.silent() && UiApplication::ensure()) {
        window = std::make_unique<InstallWindow>(
            german, ChangeLog::read(payload_ / ChangeLog::fileName(german)));
        window->show();
    }
    std::optional<fs::path> installation = InstallationFinder(questions_).find(commandLine);
    if (!installation)
        return notInstalled;
    std::error_code error;
    installation = fs::absolute(*installation, error);
    // Copied into its own folder, each file would replace itself and then be deleted.
    if (PathContainment::liesWithin(*installation, payload_)) {
        tell(InstallTexts::targetInPayload, MessageBoxWindow::ok | MessageBoxWindow::iconStop);
        return notInstalled;
    }
    return installInto(*installation, commandLine, window.get());
}

int ServicePackInstaller::installInto(const fs::path& installation, const InstallCommandLine& line,
                                      InstallWindow* window) {
    const fs::path coreLibrary = installation / InstallationFinder::coreLibraryName;
    switch (ReleaseCheck::judge(coreLibrary, line.servicePack())) {
    case ReleaseCheck::Verdict::otherRelease:
        tell(InstallTexts::versionMismatch, MessageBoxWindow::ok | MessageBoxWindow::iconStop);
        return notInstalled;
    case ReleaseCheck::Verdict::newerInstalled:
        if (line.silent() ||
            questions_.ask(InstallTexts::newerInstalled,
                           MessageBoxWindow::yesNo | MessageBoxWindow::iconWarning) !=
                MessageBoxWindow::idYes)
            return installed;
        break;
    case ReleaseCheck::Verdict::goOn:
        break;
    }
    while (!CoreLibraryUse::replaceable(coreLibrary))
        if (questions_.ask(InstallTexts::inUse,
                           MessageBoxWindow::retryCancel | MessageBoxWindow::iconWarning) !=
            MessageBoxWindow::idRetry)
            return notInstalled;

    PayloadCopy copy(questions_, window);
    copy.copy(payload_, installation);
    if (copy.failed()) {
        tell(InstallTexts::updateFailed, MessageBoxWindow::ok | MessageBoxWindow::iconWarning);
        return notInstalled;
    }
    ServicePackRecord::write(line.servicePack());
    if (window) {
        window->showCompleted();
        window->waitForFinish();
    }
    return installed;
}

void ServicePackInstaller::tell(std::u16string_view text, std::uint32_t style) {
    questions_.ask(text, style);
}
