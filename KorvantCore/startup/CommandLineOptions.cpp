#include "KorvantCore/startup/CommandLineOptions.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/FileTypeRegistration.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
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

using Values = CommandLineOptions::Values;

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

void refuse(std::uint32_t message, const char* argument, const char* other = nullptr) {
    ResMessage text = ResMessage::loadUtf8(message).addString(argument);
    if (other)
        text.addString(other);
    CommandLineOptions::values().refusals.emplace_back(text.formatUtf8());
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

void webServerOption(std::string_view option) {
    unsigned port = 0;
    std::sscanf(option.data() + 10, "%u", &port);
    CommandLineOptions::values().webServerPort = port;
}

void startModel(const char* file) {
    Values& values = CommandLineOptions::values();
    if (!values.startModel.empty())
        refuse(CommandLineOptions::secondModelMessage, file, values.startModel.c_str());
    else
        values.startModel = std::string(file).substr(0, maxPathBytes);
}

// How an option's text is compared with its name.
enum class Match {
    exact,
    firstExact,      // the first character exactly, the rest without regard to case
    noCase,          // the whole text without regard to case
    prefixNoCase,    // begins with the name, without regard to case
    prefixFirstExact // begins with the name, the first character exactly
};

enum class Value {
    none,     // a switch: the next argument is read on its own
    required, // the next argument, which must not begin with '-'
    optional, // the next argument unless it begins with '-'
    number,   // as optional, but a file after it stays a file
};

struct Option {
    const char* name;
    Match match;
    Value value;
    void (*apply)(std::string_view option, const char* value);
    const char* usage; // as the list of options shows it; null for a spelling not listed
    const char* help;
};

// The keywords are written in lower case after their first character.
constexpr const char* noMessageBoxName = "Nomessagebox";

// The options; the first whose name matches takes the option text.
constexpr Option options[] = {
    {"f", Match::exact, Value::required, [](std::string_view, const char* v) { startModel(v); },
     "-f <file>", "the model, object or library file to open"},
    {"a", Match::exact, Value::number,
     [](std::string_view, const char* v) {
         CommandLineOptions::values().autosaveInterval = autosaveMilliseconds(v);
     },
     "-a [minutes]", "autosave every so many minutes (30 without a number, 0 off)"},
    {"embedding", Match::noCase, Value::none,
     [](std::string_view o, const char*) { notAvailable(o, "the automation server"); },
     "-Embedding", "the automation server (not part of this version)"},
    {"e", Match::exact, Value::required,
     [](std::string_view, const char* v) { CommandLineOptions::values().startMethodTextFile = v; },
     "-e <file>", "a method text to run at start, or once the model is open"},
    {"E", Match::exact, Value::required,
     [](std::string_view, const char* v) { CommandLineOptions::values().startMethod = v; },
     "-E <path>", "a method to call once the model is open"},
    {"m", Match::exact, Value::required,
     [](std::string_view, const char* v) { CommandLineOptions::values().startController = v; },
     "-m <path>", "a frame whose event controller starts once the model is open"},
    {"Itemhost", Match::exact, Value::none,
     [](std::string_view o, const char*) { notAvailable(o, "the OPC server"); }, "-Itemhost",
     "the OPC server (not part of this version)"},
    {"hideBBL", Match::exact, Value::none,
     [](std::string_view, const char*) {
         CommandLineOptions::values().hideToNotificationArea = true;
     },
     "-hideBBL", "start hidden in the notification area"},
    {"logfile", Match::firstExact, Value::optional,
     [](std::string_view, const char* v) {
         if (!openConsoleLog(v ? widen(v).c_str()
                               : CommandLineOptions::defaultConsoleLogPath().c_str()))
             HiddenMessageWindow::noteFailure(CoreStartUp::fileUnreadableExit);
     },
     "-logfile [file]", "the console also into a log file (KorvantConsole.log without a file)"},
    {"cwd", Match::exact, Value::required,
     [](std::string_view, const char* v) {
         std::error_code error;
         std::filesystem::current_path(v, error);
     },
     "-cwd <folder>", "the working folder"},
    {"compare", Match::exact, Value::required,
     [](std::string_view, const char* v) { CommandLineOptions::values().comparisonFile = v; },
     "-compare <file>", "a model file to compare with the model once it is open"},
    {"cpu", Match::noCase, Value::required,
     [](std::string_view o, const char*) { notAvailable(o, "processor affinity"); }, "-cpu <mask>",
     "the processors to run on (not part of this version)"},
    {"CodePage:", Match::prefixNoCase, Value::none,
     [](std::string_view o, const char*) { codePageOption(o); }, "-CodePage:<number>",
     "the code page of narrow texts (0 the system's)"},
    {noMessageBoxName, Match::firstExact, Value::none,
     [](std::string_view, const char*) { CommandLineOptions::setNoMessageBox(true); },
     "-NoMessageBox", "messages to the console instead of boxes, for batch runs"},
    {"Nowarning", Match::firstExact, Value::none,
     [](std::string_view, const char*) {
         setConsoleFilter(getConsoleFilter() & ~std::uint32_t{consoleInfo | consoleDebug});
     },
     "-NoWarning", "no information and debug lines on the console"},
    {"Nobakfile", Match::firstExact, Value::none,
     [](std::string_view, const char*) { CommandLineOptions::values().noBackupFile = true; },
     "-NoBakFile", "saving writes no \".bak\" copy"},
    {"Nativeexcel", Match::firstExact, Value::none,
     [](std::string_view, const char*) { CommandLineOptions::values().excelAutomation = false; },
     "-NativeExcel", "tables go to Excel files through the program's own writer"},
    {"Registerfileextension", Match::firstExact, Value::none,
     [](std::string_view, const char*) { FileTypeRegistration::registerFileTypes(); },
     "-RegisterFileExtension", "register the file types of models with the desktop"},
    {"trustmodels", Match::noCase, Value::none,
     [](std::string_view, const char*) { CommandLineOptions::values().trustModels = true; },
     "-TrustModels", "every model may reach the computer"},
    {"Webserver", Match::firstExact, Value::none,
     [](std::string_view, const char*) { CommandLineOptions::values().webServerPort = 0; },
     "-WebServer[:port]",
     "the HTTP command server on the loopback address (port 30001 to "
     "30100 unless given)"},
    {"WebServer:", Match::prefixFirstExact, Value::none,
     [](std::string_view o, const char*) { webServerOption(o); }, nullptr, nullptr},
    {"h", Match::exact, Value::none,
     [](std::string_view, const char*) { CommandLineOptions::values().helpAsked = true; },
     "-h, --help", "this list"},
    {"-help", Match::exact, Value::none,
     [](std::string_view, const char*) { CommandLineOptions::values().helpAsked = true; }, nullptr,
     nullptr},
};

bool matches(const Option& entry, std::string_view option) {
    std::string_view name = entry.name;
    switch (entry.match) {
    case Match::exact:
        return option == name;
    case Match::firstExact:
        return !option.empty() && option.front() == name.front() &&
               compareKeywordNoCase(option.data() + 1, entry.name + 1) == 0;
    case Match::noCase:
        return compareKeywordNoCase(option.data(), entry.name) == 0;
    case Match::prefixNoCase:
        return startsWithNoCase(option, name);
    case Match::prefixFirstExact:
        return !option.empty() && option.front() == name.front() && startsWithNoCase(option, name);
    }
    return false;
}

const Option* optionFor(std::string_view option) {
    for (const Option& entry : options)
        if (matches(entry, option))
            return &entry;
    return nullptr;
}

// The value the option takes from the arguments at `index`, which moves past it; null for none.
const char* takeValue(const Option& entry, int argc, const char* const* argv, int& index) {
    if (entry.value == Value::none || index >= argc || !argv[index] || isOption(argv[index]))
        return nullptr;
    if (entry.value == Value::number && isFileArgument(argv[index]))
        return nullptr;
    return argv[index++];
}

} // namespace

void CommandLineOptions::read(int argc, const char* const* argv) {
    if (!argv)
        return;
    // Boxes are off before any option acts: an option ahead of the switch that reports a fault
    // would otherwise wait in a box that a batch run never shows.
    if (asksNoMessageBox(argc, argv))
        setNoMessageBox(true);
    for (int index = 1; index < argc;) {
        const char* argument = argv[index++];
        if (!argument)
            continue;
        if (!isOption(argument)) {
            if (isFileArgument(argument))
                startModel(argument);
            else
                refuse(notAModelFileMessage, argument);
            continue;
        }
        std::string option = argument + 1;
        const Option* entry = optionFor(option);
        if (!entry) {
            refuse(unknownOptionMessage, argument);
            continue;
        }
        const char* value = takeValue(*entry, argc, argv, index);
        if (!value && entry->value == Value::required)
            refuse(valueMissingMessage, argument);
        else
            entry->apply(option, value);
    }
    std::error_code error;
    values().startFolder = std::filesystem::current_path(error);
}

bool CommandLineOptions::asksNoMessageBox(int argc, const char* const* argv) {
    // A value never begins with '-', so every argument that does is read as an option.
    for (int index = 1; argv && index < argc; ++index)
        if (isOption(argv[index]))
            if (const Option* entry = optionFor(argv[index] + 1);
                entry && entry->name == noMessageBoxName)
                return true;
    return false;
}

CommandLineOptions::Values& CommandLineOptions::values() {
    static Values options;
    return options;
}

void CommandLineOptions::printOptionList() {
    ResMessage::loadUtf8(usageMessage).printUtf8(consolePrint);
    for (const Option& entry : options) {
        if (!entry.usage)
            continue;
        char line[160];
        std::snprintf(line, sizeof line, "  %-24s %s", entry.usage, entry.help);
        consoleWriteLine(line, consolePrint);
    }
}

std::filesystem::path CommandLineOptions::fromStartFolder(const std::string& file) {
    return (values().startFolder / file).lexically_normal();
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
