// The installer's run: the command line, the window (unless silent), the installation folder,
// the release and in-use tests, the copy of the service pack's tree and the record of its level.
// Its exit code says whether the installation now holds this service pack (or a newer one the
// user kept): 0 when it does, 1 when the run ended on a fault or the user gave up.
#pragma once

#include "install/InstallQuestions.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

class InstallCommandLine;
class InstallWindow;

class ServicePackInstaller {
public:
    enum ExitCode : int { installed = 0, notInstalled = 1 };

    // The service pack's tree lies in the payload folder.
    ServicePackInstaller(InstallQuestions& questions, std::filesystem::path payload)
        : questions_(questions), payload_(std::move(payload)) {}

    // With a language for the window when the run is not silent.
    int run(const InstallCommandLine& commandLine, bool german);

private:
    int installInto(const std::filesystem::path& installation, const InstallCommandLine& line,
                    InstallWindow* window);
    void tell(std::u16string_view text, std::uint32_t style);

    InstallQuestions& questions_;
    std::filesystem::path payload_;
};
