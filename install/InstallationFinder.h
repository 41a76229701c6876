// Where the installed release lies: the folder of the command line, else the one the product's
// key in the settings store names, else one the user picks, asked again until a folder holds
// the core library or the user gives up.
#pragma once

#include "install/InstallQuestions.h"

#include <filesystem>
#include <optional>
#include <string_view>

class InstallCommandLine;

class InstallationFinder {
public:
    static constexpr const char* coreLibraryName = "libKorvantCore.so";
    static constexpr std::u16string_view productKey = u"SOFTWARE\\Quandrel\\Vantrix\\14.0";
    static constexpr std::u16string_view homeValue = u"VantrixHome";

    explicit InstallationFinder(InstallQuestions& questions) : questions_(questions) {}

    // None when the user declined to pick a folder. A folder from the settings store is taken
    // without looking for the core library in it.
    std::optional<std::filesystem::path> find(const InstallCommandLine& commandLine);

    static bool holdsCoreLibrary(const std::filesystem::path& folder);

private:
    static std::optional<std::filesystem::path> registeredFolder();

    InstallQuestions& questions_;
};
