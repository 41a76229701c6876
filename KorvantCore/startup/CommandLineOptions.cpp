#include "KorvantCore/startup/CommandLineOptions.h"

#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/NameCompare.h"
#include "platform/paths/UserFolders.h"

#include <filesystem>
#include <string_view>

namespace {

bool messageBoxesOff = false;

bool isOption(const char* argument) {
    return argument && argument[0] == '-';
}

std::u16string widen(const char* utf8) {
    return std::filesystem::path(utf8).u16string();
}

// The option text's first character exactly, the rest without regard to case.
bool optionIs(std::string_view option, const char* name) {
    return !option.empty() && option.front() == name[0] &&
           compareKeywordNoCase(option.data() + 1, name + 1) == 0;
}

} // namespace

void CommandLineOptions::read(int argc, const char* const* argv) {
    if (!argv)
        return;
    for (int index = 1; index < argc;) {
        const char* argument = argv[index++];
        if (!isOption(argument))
            continue;
        std::string option(argument + 1);
        const char* value = nullptr;
        if (index < argc && option.find(':') == std::string::npos && !isOption(argv[index]))
            value = argv[index++];
        // The keywords are written in lower case after their first character.
        if (optionIs(option, "Nomessagebox")) {
            setNoMessageBox(true);
        } else if (optionIs(option, "Nowarning")) {
            setConsoleFilter(getConsoleFilter() & ~std::uint32_t{consoleInfo | consoleDebug});
        } else if (optionIs(option, "logfile")) {
            openConsoleLog(value ? widen(value).c_str() : defaultConsoleLogPath().c_str());
        }
    }
}

bool CommandLineOptions::noMessageBox() {
    return messageBoxesOff;
}

void CommandLineOptions::setNoMessageBox(bool off) {
    messageBoxesOff = off;
}

std::u16string CommandLineOptions::defaultConsoleLogPath() {
    std::filesystem::path folder = UserFolders::state();
    return folder.empty() ? std::u16string() : (folder / "KorvantConsole.log").u16string();
}
