#include "KorvantCore/startup/CommandLineOptions.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/FileTypeRegistration.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/codepage/CodePageConverter.h"
#include "platform/paths/UserFolders.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

constexpr std::size_t maxPathBytes = 259;

bool messageBoxesOff = false;

bool isOption(const char* argument) {
    return argument && argument[0] == '-';
}

// Models end in ".tolv", object and library files in '.' and three characters.
bool isFileArgument(std::string_view argument) {
    return (argument.size() >= 4 && argument[argument.size() - 4] == '.') ||
           argument.ends_with(".tolv");
}

std::u16string widen(const char* utf8) {
    return std::filesystem::path(utf8).u16string();
}

// The option text's first character exactly, the rest without regard to case.
bool optionIs(std::string_view option, const char* name) {
    return !option.empty() && option.front() == name[0] &&
           compareKeywordNoCase(option.data() + 1, name + 1) == 0;
}

// The whole option text without regard to case.
bool optionIsNoCase(std::string_view option, const char* name) {
    return compareKeywordNoCase(option.data(), name) == 0;
}

bool startsWithNoCase(std::string_view option, std::string_view prefix) {
    if (option.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(option[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

void notAvailable(std::string_view option, const char* service) {
    ResMessage::loadUtf8(CommandLineOptions::notAvailableMessage)
        .addString(std::string(option).c_str())
        .addString(service)
        .printUtf8(consoleMessage);
}

// Minutes after "a": none gives the default, zero, a negative number or no number turns it off.
std::int32_t autosaveMilliseconds(const char* value) {
    if (!value)
        return CommandLineOptions::defaultAutosaveMinutes * 60000;
    long minutes = std::strtol(value, nullptr, 10);
    return minutes > 0 && minutes <= 35791 ? static_cast<std::int32_t>(minutes * 60000) : 0;
}

void codePageOption(std::string_view option) {
    unsigned codePage = 0;
    if (std::sscanf(option.data() + 9, "%u", &codePage) != 1 ||
        codePage == static_cast<unsigned>(-1))
        return;
    CommandLineOptions::setCodePage(codePage);
}

// The options that begin with 'c' or 'C'; "cwd" and "compare" only with a value.
void cOption(std::string_view option, const char* value) {
    CommandLineOptions::Values& values = CommandLineOptions::values();
    if (value && option == "cwd") {
        std::error_code error;
        std::filesystem::current_path(value, error);
    } else if (value && option == "compare") {
        values.comparisonFile = value;
    } else if (optionIsNoCase(option, "cpu")) {
        notAvailable(option, "processor affinity");
    } else if (startsWithNoCase(option, "CodePage:")) {
        codePageOption(option);
    }
}

} // namespace

void CommandLineOptions::read(int argc, const char* const* argv) {
    if (!argv)
        return;
    Values& options = values();
    for (int index = 1; index < argc;) {
        const char* argument = argv[index++];
        if (!argument)
            continue;
        std::string option = "f";
        const char* value = argument;
        if (isOption(argument)) {
            option = argument + 1;
            value = nullptr;
            if (index < argc && option.find(':') == std::string::npos && !isOption(argv[index]))
                value = argv[index++];
        } else if (!isFileArgument(argument)) {
            continue;
        }
        if (option.empty())
            continue;
        switch (option.front()) {
        case 'f':
            if (option.size() == 1 && value)
                options.startModel = std::string(value).substr(0, maxPathBytes);
            break;
        case 'a':
            if (option.size() == 1)
                options.autosaveInterval = autosaveMilliseconds(value);
            break;
        case 'e':
        case 'E':
            if (optionIsNoCase(option, "embedding"))
                notAvailable(option, "the automation server");
            else if (option.size() == 1 && value)
                (option == "e" ? options.startMethodTextFile : options.startMethod) = value;
            break;
        case 'm':
            if (option.size() == 1 && value)
                options.startController = value;
            break;
        case 'I':
            if (option == "Itemhost")
                notAvailable(option, "the OPC server");
            break;
        case 'h':
            if (option == "hideBBL")
                options.hideToNotificationArea = true;
            break;
        case 'l':
            if (optionIsNoCase(option, "logfile"))
                openConsoleLog(value ? widen(value).c_str() : defaultConsoleLogPath().c_str());
            break;
        case 'c':
        case 'C':
            cOption(option, value);
            break;
        case 'N':
            // The keywords are written in lower case after their first character.
            if (optionIs(option, "Nomessagebox"))
                setNoMessageBox(true);
            else if (optionIs(option, "Nowarning"))
                setConsoleFilter(getConsoleFilter() & ~std::uint32_t{consoleInfo | consoleDebug});
            else if (optionIs(option, "Nobakfile"))
                options.noBackupFile = true;
            else if (optionIs(option, "Nativeexcel"))
                options.excelAutomation = false;
            break;
        case 'R':
            if (optionIs(option, "Registerfileextension"))
                FileTypeRegistration::registerFileTypes();
            break;
        case 'T':
        case 't':
            if (optionIsNoCase(option, "trustmodels"))
                options.trustModels = true;
            break;
        case 'W':
            if (optionIs(option, "Webserver") || startsWithNoCase(option, "WebServer:"))
                notAvailable(option, "the web server");
            break;
        default:
            break;
        }
    }
}

CommandLineOptions::Values& CommandLineOptions::values() {
    static Values options;
    return options;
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

bool CommandLineOptions::setCodePage(std::uint32_t codePage) {
    if (codePage == CodePageConverter::systemCodePage)
        codePage = CodePageConverter::windows1252;
    if (!CodePageConverter::isSupported(codePage)) {
        ResMessage::loadUtf8(invalidCodePageMessage).addUnsigned(codePage).showErrorUtf8();
        return false;
    }
    BaseDLL::setCodePage(codePage);
    return true;
}
