/*
 * Turns the command line into options_ by a small state machine. read sends each argument to
 * takeOption or takeValue, and the Awaiting state says what the next value means; settle then
 * fills in the paths, the output name, the input kind and the list entries. readListEntry runs
 * read twice over the same options_, first with the program's arguments and then with the entry's
 * words, so options_ carries values from one reading to the next while Reading starts afresh.
 */
#include "Solvert/CommandLine.h"

#include "Solvert/AbsolutePath.h"
#include "Solvert/ConsoleLine.h"
#include "Solvert/InputKinds.h"
#include "Solvert/TextRules.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 7> shortUsage{
    "Usage:",
    "Solvert <X_T file>",
    "    [-output       | /output <output name>            ]",
    "    [-dest         | /dest   <destination folder>     ]",
    "    [-f            | /f      <batch convert text file>]",
    "    [-monolithicJT | /monolithicJT]",
    "    [-h | -?       | /h | /?      ]",
};

constexpr std::array<const char*, 12> extendedUsage{
    "Solvert:     Converts X_T files to JT files.",
    "X_T file(s): Name (or names separated by space) of input X_T file.",
    "",
    "-output or /output:   Specify the name of the output JT file.",
    "-dest or /dest:       Specify a destination folder for the output files.",
    "-f or /f:             Specify a file list containing names and parameters of",
    "                      input X_T files; <X_T files> are not required with this",
    "                      option.",
    "-monolithicJT or /monolithicJT:",
    "                      Create monolithic JT assembly instead of per part",
    "                      assembly.",
    "-h or -? or /h or /?: Display extended usage.",
};

// What the reading waits for next.
enum class Awaiting { inputNames, outputName, destination, listFile, option, strayValue };

// The options and the state each leaves the reading in; help and monolithic take no value.
enum class OptionAction {
    valueOfOutput,
    valueOfDestination,
    valueOfListFile,
    help,
    monolithic,
    // Accepted without effect, but it still ends the input names like other known options.
    none
};

struct OptionName {
    const char* name;
    OptionAction action;
};

constexpr std::array<OptionName, 7> optionNames{{
    {"output", OptionAction::valueOfOutput},
    {"dest", OptionAction::valueOfDestination},
    {"f", OptionAction::valueOfListFile},
    {"h", OptionAction::help},
    {"?", OptionAction::help},
    {"monolithicJT", OptionAction::monolithic},
    {"debug", OptionAction::none},
}};

const OptionName* optionNamed(const std::string& name) {
    for (const OptionName& option : optionNames)
        if (equalIgnoringCase(name, option.name))
            return &option;
    return nullptr;
}

// "/" begins an absolute path as well as an option: it makes an option only before a known
// option's name, so the paths the engine passes in are read as values.
bool isOption(const std::string& argument) {
    if (argument.empty())
        return false;
    // "/home/a.x_t" leaves "home/a.x_t", which names no option, so it is a value; "/F" is an
    // option because case is ignored. A leading "-" makes an option even of an unknown name.
    return argument[0] == '-' || (argument[0] == '/' && optionNamed(argument.substr(1)));
}

// A list entry holds at most this many words.
constexpr std::size_t maxEntryWords = 127;

} // namespace

bool CommandLine::readOrPrintUsage(const std::vector<std::string>& arguments) {
    // Help counts as a reason to stop even when the rest of the line was read without trouble.
    if (read(arguments) && !options_.showExtendedUsage)
        return true;
    for (const char* line : shortUsage)
        std::cout << line << '\n';
    if (options_.showExtendedUsage) {
        std::cout << '\n';
        for (const char* line : extendedUsage)
            std::cout << line << '\n';
    }
    std::cout.flush();
    return false;
}

// What one reading of a command line has gathered so far.
struct CommandLine::Reading {
    std::vector<std::string> inputNames;
    bool outputGiven = false;
    // Tells of this reading only; the folder in options_ may already come from an earlier one.
    bool destinationGiven = false;
    Awaiting awaiting = Awaiting::inputNames;
};

bool CommandLine::read(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) {
        options_.showExtendedUsage = true;
        return false;
    }
    Reading reading;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!(isOption(argument) ? takeOption(argument, reading) : takeValue(argument, reading)))
            return false;
    }
    if (reading.awaiting == Awaiting::strayValue) {
        options_.showExtendedUsage = true;
        return false;
    }
    return settle(reading);
}

bool CommandLine::takeOption(const std::string& argument, Reading& reading) {
    const OptionName* option = optionNamed(argument.substr(1));
    // An unknown option is passed over and leaves the state alone: in "-output -x part" the name
    // still goes to -output.
    if (!option)
        return true;
    // Refuses an option where a value is due, as in "-output -dest out", and a known option after
    // a stray value.
    if (reading.awaiting != Awaiting::inputNames && reading.awaiting != Awaiting::option) {
        options_.showExtendedUsage = true;
        return false;
    }
    switch (option->action) {
    case OptionAction::valueOfOutput:
        reading.awaiting = Awaiting::outputName;
        return true;
    case OptionAction::valueOfDestination:
        reading.awaiting = Awaiting::destination;
        return true;
    case OptionAction::valueOfListFile:
        reading.awaiting = Awaiting::listFile;
        return true;
    case OptionAction::help:
        options_.showExtendedUsage = true;
        break;
    case OptionAction::monolithic:
        options_.monolithic = true;
        break;
    case OptionAction::none:
        break;
    }
    // Input names have to come before the first known option: in "-monolithicJT a.x_t" the file
    // name meets this state and becomes a stray value, which makes read fail.
    reading.awaiting = Awaiting::option;
    return true;
}

bool CommandLine::takeValue(const std::string& argument, Reading& reading) {
    switch (reading.awaiting) {
    case Awaiting::inputNames:
        reading.inputNames.push_back(argument);
        return true;
    case Awaiting::outputName:
        deriveOutputName(argument);
        reading.outputGiven = true;
        break;
    case Awaiting::destination:
        takeDestination(argument);
        reading.destinationGiven = true;
        break;
    case Awaiting::listFile:
        // A second list file is refused. As this looks at options_, readListEntry has to clear the
        // path before each of its two readings.
        if (!options_.listFilePath.empty())
            return false;
        options_.listFilePath = argument;
        if (!makeAbsolute(options_.listFilePath))
            return false;
        break;
    case Awaiting::option:
    case Awaiting::strayValue:
        reading.awaiting = Awaiting::strayValue;
        return true;
    }
    reading.awaiting = Awaiting::option;
    return true;
}

bool CommandLine::settle(const Reading& reading) {
    const std::vector<std::string>& inputNames = reading.inputNames;
    // No name needs a list file, one name is the input itself, and several names become list
    // entries. Entries already present are left alone, so reading the same arguments again for a
    // list entry does not add them twice.
    if (inputNames.empty()) {
        if (options_.listFilePath.empty())
            return false;
    } else if (inputNames.size() == 1) {
        options_.inputPath = withoutQuotes(inputNames.front());
        if (!makeAbsolute(options_.inputPath))
            return false;
        if (!options_.listFilePath.empty()) {
            // The warning says the list is ignored, so it is: the one file is converted.
            writeConsoleLine(Severity::warning,
                             "Option -f is ignored when input file name is supplied.");
            options_.listFilePath.clear();
        }
    } else if (options_.listEntries.empty()) {
        // Each name becomes an entry read as a command line: one with blanks is quoted to
        // stay whole.
        for (const std::string& name : inputNames)
            options_.listEntries.push_back(name.find(' ') == std::string::npos ? name
                                                                               : '"' + name + '"');
    }
    // A list entry without a destination of its own keeps the program's.
    if (!reading.destinationGiven && options_.destinationFolder.empty()) {
        options_.destinationFolder = "./";
        // The result is not needed: on failure "./" stays and still means the current folder.
        makeAbsolute(options_.destinationFolder);
    }
    // Has to follow the choice of the destination, which deriveOutputName puts in front:
    // "/in/part.x_t" with destination "/out" gives "/out/part.jt".
    if (!options_.inputPath.empty() && !reading.outputGiven)
        deriveOutputName(fs::path(options_.inputPath).filename().string());
    return classifyInput() && readListFile();
}

void CommandLine::takeDestination(const std::string& argument) {
    options_.destinationFolder = withoutQuotes(argument);
    if (!makeAbsolute(options_.destinationFolder) || fs::exists(options_.destinationFolder))
        return;
    // create_directory makes the last folder only, so its parent has to exist. A failure is
    // reported, but the reading goes on.
    std::error_code error;
    if (!fs::create_directory(options_.destinationFolder, error))
        writeConsoleLine(Severity::fatal,
                         "Failed to create destination folder: " + options_.destinationFolder);
}

void CommandLine::deriveOutputName(const std::string& name) {
    fs::path output = withoutQuotes(name);
    // A name with a folder of its own ignores the destination: "sub/part" becomes "sub/part.jt".
    // The extension is replaced, not added to, so "bolt.v2" becomes "bolt.jt".
    const bool hasFolder = output.filename() != output;
    output.replace_extension(".jt");
    if (hasFolder || options_.destinationFolder.empty()) {
        options_.outputName = output.string();
        return;
    }
    std::string folder = options_.destinationFolder;
    if (folder.back() != '/')
        folder += '/';
    options_.outputName = folder + output.string();
}

bool CommandLine::classifyInput() {
    // Reset first, so that an early return does not leave the kind found by an earlier reading.
    options_.inputKind = InputKind::unknown;
    if (!options_.listFilePath.empty() && !fs::exists(options_.listFilePath))
        return false;
    // A list file or several names carry their inputs in their entries.
    if (options_.inputPath.empty())
        return !options_.listFilePath.empty() || !options_.listEntries.empty();
    if (!fs::exists(options_.inputPath))
        return false;
    options_.inputKind = inputKindOf(options_.inputPath);
    return options_.inputKind != InputKind::unknown;
}

bool CommandLine::readListFile() {
    // Entries already gathered mean the list was read before or several names were given; the file
    // is then not opened.
    if (options_.listFilePath.empty() || !options_.listEntries.empty())
        return true;
    if (!fs::exists(options_.listFilePath)) {
        writeConsoleLine(Severity::fatal, "Input file does not exist: " + options_.listFilePath);
        return false;
    }
    std::ifstream file(options_.listFilePath, std::ios::binary);
    if (!file) {
        writeConsoleLine(Severity::fatal, "Failed to open file: " + options_.listFilePath);
        return false;
    }
    std::string line;
    bool lastEndedLine = true;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        options_.listEntries.push_back(line);
        // End of file is set here only when the last line has no line feed. "a\nb" gives two
        // entries, while "a\nb\n" gives a third, empty one, and so does an empty file its single
        // entry; readListEntry returns false for these.
        lastEndedLine = !file.eof();
    }
    if (lastEndedLine)
        options_.listEntries.emplace_back();
    return true;
}

// The program's own arguments are read first so that its destination and monolithic setting hold
// for the entry, whose words are read over them. An output name is not handed on this way: without
// -output in the entry it is derived from the entry's input.
bool CommandLine::readListEntry(const std::string& entry,
                                const std::vector<std::string>& arguments) {
    if (entry.empty())
        return false;
    options_.listFilePath.clear();
    options_.destinationFolder.clear();
    options_.outputName.clear();
    options_.inputPath.clear();
    options_.showExtendedUsage = false;
    if (!read(arguments))
        return false;
    // The list was read; the entry names its own input.
    options_.listFilePath.clear();
    std::vector<std::string> words = listEntryWords(entry);
    if (words.empty())
        return false;
    // read skips the first argument as the program's name, so the words need one in front.
    words.insert(words.begin(), arguments.front());
    return read(words) && !options_.inputPath.empty();
}

std::vector<std::string> CommandLine::listEntryWords(const std::string& entry) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < entry.size()) {
        std::size_t end;
        // A quote counts only at the start of a word and stays part of it; withoutQuotes takes it
        // off later. In "a b.x_t" -dest out the quoted name is one word of three. A missing
        // closing quote takes the rest of the entry, and text right after a closing quote refuses
        // it all.
        if (entry[at] == '"') {
            const std::size_t closing = entry.find('"', at + 1);
            end = closing == std::string::npos ? entry.size() : closing + 1;
            if (end < entry.size() && entry[end] != ' ')
                return {};
        } else {
            end = std::min(entry.find(' ', at), entry.size());
        }
        words.push_back(entry.substr(at, end - at));
        if (words.size() > maxEntryWords)
            return {};
        // A run of blanks separates like a single one, and blanks at the end add no word.
        at = entry.find_first_not_of(' ', end);
        if (at == std::string::npos)
            break;
    }
    return words;
}
