/*
 * Runs a whole conversion, from the command line to the exit code, for one input or for a list of
 * them. Kinds that need no translation go straight into the JT pipeline; the others become a
 * temporary text XT file, which a second process of the same program converts. The options record
 * is the state these steps share: the command line fills it in place, and in list mode it is
 * filled anew before each entry is converted.
 */
#include "Solvert/SolidConversion.h"

#include "Solvert/AbsolutePath.h"
#include "Solvert/CommandLine.h"
#include "Solvert/ConsoleLine.h"
#include "Solvert/InputKinds.h"
#include "Solvert/JtPipeline.h"
#include "Solvert/XtTranslation.h"
#include "platform/paths/ModuleFiles.h"
#include "platform/process/ProcessLauncher.h"

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The caller's own code for a conversion it ended; a second instance that did not exit
// normally counts as that.
constexpr int ended = 999;

struct ConsoleMessage {
    Severity severity;
    std::string text;
};

// The test for no success comes first, so a list of blank lines (0 and 0) reads "All 0 files
// failed." as an error. Counts of 3 and 1 give a warning with both numbers, and 3 and 0 an info
// line.
ConsoleMessage summaryOfList(int succeeded, int failed) {
    std::array<char, 255> line{};
    if (succeeded == 0) {
        std::snprintf(line.data(), line.size(), "Conversion result: All %d files failed.", failed);
        return {Severity::error, line.data()};
    }
    if (failed != 0) {
        std::snprintf(line.data(), line.size(),
                      "Conversion result: %d files succeeded, %d files failed.", succeeded, failed);
        return {Severity::warning, line.data()};
    }
    std::snprintf(line.data(), line.size(), "Conversion result: All %d files succeeded.",
                  succeeded);
    return {Severity::info, line.data()};
}

int convertList(ConverterOptions& options, const std::vector<std::string>& arguments,
                const std::string& program) {
    int code = SolvertExit::succeeded;
    int succeeded = 0;
    int failed = 0;
    CommandLine commandLine(options);
    // A copy, because readListEntry works on the same options record while the loop runs; a change
    // to listEntries there would invalidate the loop's references.
    const std::vector<std::string> entries = options.listEntries;
    for (const std::string& entry : entries) {
        // Blank lines separate nothing and are no files.
        if (entry.empty())
            continue;
        if (commandLine.readListEntry(entry, arguments)) {
            code = convertOne(options, program);
        } else {
            writeConsoleLine(Severity::error, "Invalid list entry: " + entry);
            code = SolvertExit::usage;
        }
        // A refused entry counts as failed, just like a conversion that went wrong. The code
        // itself is overwritten by the next entry that is not blank, so a failure followed by a
        // success returns 0 although the summary is a warning.
        ++(code == SolvertExit::succeeded ? succeeded : failed);
    }
    // A list that names no file converted nothing, which its summary calls a failure.
    if (succeeded + failed == 0)
        code = SolvertExit::usage;
    const ConsoleMessage summary = summaryOfList(succeeded, failed);
    writeConsoleLine(summary.severity, summary.text);
    return code;
}

int runSecondInstance(const ConverterOptions& options, const std::string& program,
                      const std::string& xtFile) {
    // The second process has its own options, so the output name and the monolithic wish must be
    // handed over. The ".x_t" ending of the input stands for text XT, a kind that goes straight to
    // JT, so no further process is needed.
    std::vector<std::string> arguments{program, xtFile, "-output", options.outputName};
    if (options.monolithic)
        arguments.emplace_back("-monolithicJT");
    auto instance =
        ProcessLauncher::Child::start(arguments, fs::path(program).parent_path().string());
    if (!instance)
        return SolvertExit::secondInstanceNotStarted;
    // Blocks until the second process ends. Its exit code is passed on unchanged, for example 94
    // when its SDK did not start.
    const ProcessLauncher::Outcome outcome = instance->wait();
    return outcome.ending == ProcessLauncher::Outcome::Ending::exited ? outcome.code : ended;
}

} // namespace

int runSolidConversion(ConverterOptions& options, const std::vector<std::string>& arguments) {
    // Keeps std::tolower, on which the matching of extensions and setting keys rests, independent
    // of the user's locale.
    std::setlocale(LC_ALL, "C");
    // The CommandLine object is temporary, but it writes through its reference, so the readings
    // stay in `options`. A refused command line returns before the start line is written.
    if (!CommandLine(options).readOrPrintUsage(arguments))
        return SolvertExit::usage;
    writeConsoleLine(Severity::info, "********** Start Solvert **********");
    const std::string program = ModuleFiles::executable().string();
    int code;
    if (options.listEntries.empty()) {
        code = convertOne(options, program);
        if (code == SolvertExit::succeeded)
            writeConsoleLine(Severity::info, "The conversion process completed successfully.");
        else
            writeConsoleLine(Severity::error, "Conversion failed.");
    } else {
        code = convertList(options, arguments, program);
    }
    writeConsoleLine(Severity::info, "*********** End Solvert ***********");
    return code;
}

int convertOne(const ConverterOptions& options, const std::string& program) {
    // Reading the command line already asks for an existing input, but the file may have gone
    // since then.
    if (!fs::exists(options.inputPath)) {
        writeConsoleLine(Severity::fatal, "Input file not found: " + options.inputPath);
        return SolvertExit::inputNotFound;
    }
    // Only the last extension is dropped: "/out/gear.v2.jt" gives "gear.v2".
    const std::string baseName = fs::path(options.outputName).stem().string();
    if (goesStraightToJt(options.inputKind))
        return convertToJt(options.inputPath, options.outputName, baseName);
    const std::optional<std::string> xtFile = makeTemporaryXtName();
    if (!xtFile)
        return SolvertExit::noTemporaryFile;
    // Each nonzero code of the translation becomes 91. The temporary file is removed first, with
    // an error code so that a failing removal neither throws nor replaces that result.
    if (translateToXt(options.inputKind, options.inputPath, *xtFile) != 0) {
        std::error_code ignored;
        fs::remove(*xtFile, ignored);
        return SolvertExit::translationFailed;
    }
    return runSecondInstance(options, program, *xtFile);
}

std::optional<std::string> makeTemporaryXtName() {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error)
        return std::nullopt;
    // A random identifier's parts in hexadecimal, without leading zeros.
    std::random_device random;
    // Four draws of 32 bits make 128 bits, printed as one 32-bit part, two 16-bit parts and eight
    // single bytes.
    const std::uint32_t first = random();
    const std::uint32_t second = random();
    const std::uint32_t last = random();
    const std::uint32_t lastBytes = random();
    std::array<char, 128> name{};
    // At most 4 + 32 + 4 = 40 characters, well within the array. Without leading zeros different
    // parts can print alike (1 and 23 as well as 12 and 3 give "123"), so uniqueness rests on the
    // exclusive creation below.
    std::snprintf(name.data(), name.size(), "QVR_%X%X%X%X%X%X%X%X%X%X%X%.64s", first, second >> 16,
                  second & 0xFFFF, last >> 24, (last >> 16) & 0xFF, (last >> 8) & 0xFF, last & 0xFF,
                  lastBytes >> 24, (lastBytes >> 16) & 0xFF, (lastBytes >> 8) & 0xFF,
                  lastBytes & 0xFF, ".x_t");
    const fs::path path = folder / name.data();
    // Tested before the file is created, so that a refused path leaves nothing on disk.
    if (path.string().size() >= pathLimit)
        return std::nullopt;
    // O_EXCL makes the call fail when the name is already taken, so an existing file is not
    // overwritten. Mode 0600 limits access to the user. The empty file then holds the name until
    // the translation writes to it.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (file < 0)
        return std::nullopt;
    ::close(file);
    return path.string();
}
