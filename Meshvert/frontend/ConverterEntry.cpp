/*
 * Runs the converter from command line to exit code. The arguments are sorted into a CommandLine,
 * then a translator and an exporter are set up from the configuration or from fallback settings.
 * One Conversion then takes the inputs in turn: the file's header picks the VRML 1 or VRML 2
 * reader, and the resulting assembly is exported. A failed translation does not stop later inputs,
 * but it does make the exit code 1. The toolkit session encloses all of this.
 */
#include "Meshvert/frontend/ConverterEntry.h"

#include "Meshvert/frontend/JtLibraryUse.h"
#include "Meshvert/frontend/Vrml1FileConverter.h"
#include "Meshvert/frontend/xlateGUI.h"
#include "Meshvert/parsers/vrml2/Vrml2Entry.h"
#include "platform/jt/JtString.h"
#include "platform/mshk/MshkCADExporter.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace meshvert {

namespace {

constexpr std::size_t maxInputs = 101;
constexpr int exporterOption38 = 38;
constexpr int allMessageStreams =
    MshkInfo::ERROR_STREAM | MshkInfo::BUILD_ERROR | MshkInfo::WARNING | MshkInfo::TRACE;
constexpr std::string_view vrml1Headers[] = {"#VRML V1.0 ascii", "#Inventor V2.0 ascii",
                                             "#Inventor V2.1 ascii"};

// Tests by really opening the file. The answer holds only for that moment, which is why
// translateFile asks again just before converting.
bool opensForReading(const char* path) {
    std::FILE* file = std::fopen(path, "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// The pointers refer to argv and are not copies, so argv must outlive this. inputDropped records a
// named input that was refused, which later forces exit code 1 even if the others succeed.
struct CommandLine {
    std::vector<const char*> inputs;
    const char* listFile = nullptr;
    const char* output = nullptr;
    const char* config = nullptr;
    bool help = false;
    bool information = false;
    bool inputDropped = false;
};

// A second -o, -l or -z is reported and its value skipped.
void takeValue(const char*& slot, const char* value, const char* repeated) {
    // The first value wins: with "-o a.jt -o b.jt" the output stays a.jt.
    if (!slot) {
        slot = value;
        return;
    }
    std::cerr << repeated << "ignoring " << value << "\n";
}

CommandLine scanArguments(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool takesValue = argument == "-o" || argument == "-l" || argument == "-z";
        if (takesValue) {
            if (i + 1 >= argc)
                break;
            // Taken as it stands, even with a leading dash: "-o -h" names the output -h and does
            // not ask for help.
            const char* value = argv[++i];
            if (argument == "-o")
                takeValue(line.output, value, "ERROR:  Output file already specified\n");
            else if (argument == "-l")
                takeValue(line.listFile, value, "ERROR:  Input list file already specified\n");
            else
                takeValue(line.config, value, "ERROR:  Config file already specified\n");
        } else if (argument == "-help" || argument == "-h") {
            line.help = true;
        } else if (argument == "-i") {
            line.information = true;
        } else if (argument.starts_with('-')) {
            // Reached only after the known options. Anything else with a leading dash is reported
            // and passed over, so such a name cannot be given as an input.
            std::cerr << "Unknown option: " << argument << "\n";
        } else if (line.inputs.size() >= maxInputs) {
            std::cerr << "ERROR: Too many input files specified\n       Exiting...\n";
            line.inputDropped = true;
        } else if (!opensForReading(argv[i])) {
            std::cerr << "ERROR: Unable to open " << argument << " for input\n"
                      << "       Skipping...\n";
            line.inputDropped = true;
        } else {
            line.inputs.push_back(argv[i]);
        }
    }
    return line;
}

void printUsage(const char* program) {
    std::cerr << "USAGE:\n\t" << program << " [options] <infile1> [<infile2> ...]\n"
              << "OPTIONS:\n"
              << "\t-help,-h      Print this help page\n"
              << "\t-l <file>     Use files listed in <file> for input\n"
              << "\t-o <file>     Direct output to the file/path in <file>\n"
              << "\t-z <file>     Load export config info from <file>\n";
}

void printInformation(const char* program) {
    std::cerr << "Compile information for " << program << ":\n"
              << "\n  MSHK interface to " << xlateGUI::sourceText << ", version "
              << xlateGUI::versionText << "\n"
              << "\tcreation date: " << __DATE__ << "\n"
              << "\tcreation time: " << __TIME__ << "\n";
}

std::string rootNameOf(const char* path) {
    JtString name(path);
    name.basename().removeExtension();
    return name.toUtf8();
}

// Failed lets the remaining inputs go on, while EndRun stops the run at once with exit code 1.
enum class Outcome { Written, Failed, EndRun };

// Translates and exports one file per call. It holds references, so the command line, translator
// and exporter must outlive it; run_ is a single VRML 1 state kept across all files of the run.
class Conversion {
public:
    Conversion(const CommandLine& line, xlateGUI& translator, MshkCADExporter& exporter)
        : line_(line), translator_(translator), exporter_(exporter) {}

    // Returns Written only when the reader delivered a root and the exporter accepted it.
    Outcome translateFile(const char* path) {
        MshkInfo::setFilter(allMessageStreams);
        if (!path || !*path) {
            std::cerr << "Input file not specified...\n";
            return Outcome::Failed;
        }
        std::string rootName = rootNameOf(line_.output ? line_.output : path);
        JtString directory(line_.output ? line_.output : "./");
        directory.dirname();
        std::string outputDirectory = directory.toUtf8();
        // Inputs were already probed by the callers, so this catches a file that has become
        // unreadable since, and ends the whole run.
        if (!opensForReading(path)) {
            std::cerr << "ERROR:  cannot open file " << path << "\n        Exiting...\n";
            return Outcome::EndRun;
        }
        // When the output path yields no name, the input's path supplies it.
        if (rootName.empty())
            rootName = rootNameOf(path);
        translator_.applyToExporter();
        MshkAssembly* root = nullptr;
        // Everything without one of the VRML 1 or Inventor headers goes to the VRML 2 reader,
        // whatever its extension.
        if (isVrml1File(path)) {
            const Vrml1Translation translation{translator_.vrmlSettings(), run_,
                                               translator_.identity()};
            root = convertVrml1File(path, rootName, translation);
        } else {
            // Lives for this branch only: created before the conversion and gone before the root
            // is exported.
            const JtLibraryUse use;
            root = convertVrml2File(path, rootName, translator_.vrmlSettings());
        }
        if (!root)
            return Outcome::Failed;
        // Without -o the translator's output directory is left as it was.
        if (line_.output) {
            std::replace(outputDirectory.begin(), outputDirectory.end(), '\\', '/');
            translator_.setOutputDirectory(outputDirectory.c_str());
        }
        // Applied a second time because the output directory may have changed since the call
        // before the translation.
        translator_.applyToExporter();
        const Outcome outcome = exportRoot(*root);
        // Given up only after the export, which still uses the root, and whether or not the export
        // succeeded.
        root->unref();
        return outcome;
    }

private:
    Outcome exportRoot(MshkAssembly& root) {
        // Has to be read after the translation, because the VRML 2.0 reader sets the flag while it
        // runs.
        if (translator_.vrmlSettings().sceneFlag == 1)
            exporter_.setOption(exporterOption38);
        // Only a return of 1 counts as written.
        if (exporter_.exportRoot(&root) == 1)
            return Outcome::Written;
        std::cerr << "ERROR:  cannot write " << exporter_.lastPath() << "\n";
        return Outcome::Failed;
    }

    const CommandLine& line_;
    xlateGUI& translator_;
    MshkCADExporter& exporter_;
    Vrml1RunState run_;
};

// The exit code of translating the inputs of the list file or the command line.
int translateInputs(const CommandLine& line, Conversion& conversion) {
    bool failed = false;
    // A list file replaces the command line's inputs; the two are not merged.
    if (!line.listFile) {
        for (const char* input : line.inputs) {
            const Outcome outcome = conversion.translateFile(input);
            if (outcome == Outcome::EndRun)
                return 1;
            // A failure sticks. If the second of three inputs fails, the third is still translated
            // and the result is 1; had the second ended the run, the third would not be tried.
            failed = failed || outcome == Outcome::Failed;
        }
        return failed ? 1 : 0;
    }
    std::ifstream list(line.listFile);
    if (!list) {
        std::cout << "ERROR:  Unable to open list file: " << line.listFile << "\n"
                  << "        Exiting...\n";
        return 1;
    }
    std::string word;
    // Words are split at white space, so a path containing a blank is read as two names.
    while (list >> word) {
        // Checked here so that an unreadable entry is skipped and counted as a failure;
        // translateFile would end the run over it.
        if (!opensForReading(word.c_str())) {
            std::cerr << "\nERROR:  cannot open file " << word << "\n        Continuing...\n";
            failed = true;
            continue;
        }
        // Flushed so that the progress line appears ahead of messages the translation writes to
        // the error stream.
        std::cout << "\nTranslating file: " << word << "\n" << std::flush;
        const Outcome outcome = conversion.translateFile(word.c_str());
        if (outcome == Outcome::EndRun)
            return 1;
        failed = failed || outcome == Outcome::Failed;
    }
    return failed ? 1 : 0;
}

// The toolkit's factory for the length of a run.
class ToolkitSession {
public:
    ToolkitSession() { MshkEntityFactory::init(0, 0, nullptr); }
    ~ToolkitSession() { MshkEntityFactory::fini(); }
    // A copy would shut the factory down a second time.
    ToolkitSession(const ToolkitSession&) = delete;
    ToolkitSession& operator=(const ToolkitSession&) = delete;
};

} // namespace

bool isVrml1File(const char* path) {
    std::FILE* file = std::fopen(path, "r");
    if (!file)
        return false;
    // The longest header has 20 characters, so reading 20 is enough, and a shorter first line ends
    // the loop earlier. A file beginning "#VRML V2.0 utf8" matches none of the headers.
    char first[21] = {};
    std::size_t count = 0;
    for (int c = 0; count < 20 && (c = std::fgetc(file)) != EOF;) {
        first[count++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    std::fclose(file);
    const std::string_view line(first, count);
    return std::any_of(std::begin(vrml1Headers), std::end(vrml1Headers),
                       [&](std::string_view header) { return line.starts_with(header); });
}

int runConverter(int argc, char** argv) {
    // Declared first and therefore destroyed last, so the factory stays up until the translator is
    // gone, on every return path.
    const ToolkitSession toolkit;
    const CommandLine line = scanArguments(argc, argv);
    const char* program = argc > 0 ? argv[0] : "Meshvert";
    // Build information takes precedence over help when both are asked for.
    if (line.information) {
        printInformation(program);
        return 0;
    }
    if (line.help || argc < 2) {
        printUsage(program);
        return 0;
    }
    if (line.inputs.empty() && !line.listFile) {
        // Inputs were named and none opens: nothing to do is no success.
        if (line.inputDropped)
            return 1;
        printUsage(program);
        return 0;
    }

    xlateGUI translator;
    translator.settings().singlePartsNoAssem = true;
    MshkCADExporter* exporter = MshkEntityFactory::createCADExporter();
    if (!exporter) {
        std::cout << "\nERROR: Unable to create the CADExporter object. Please make sure that "
                     "the JT toolkit is installed.\n\n";
        return -1;
    }
    translator.setCADExporter(exporter);
    // Zero means the configuration was read. Any other result brings the fallback below: one level
    // of detail, a simplify value of 1.0 and no smart generation.
    const bool configRead = translator.readConfig(line.config) == 0;
    if (!configRead) {
        TranslatorSettings& settings = translator.settings();
        settings.numLODs = 1;
        settings.simplify[0] = 1.0f;
        settings.smartLODgeneration = false;
    }
    // Comes after the fallback, so the exporter receives whichever settings are in force.
    translator.applyToExporter();

    Conversion conversion(line, translator, *exporter);
    int code = translateInputs(line, conversion);
    // Released only after the last input, since the Conversion exports through it; nothing may be
    // translated from here on.
    exporter->unref();
    // A configuration that was named and not read was not honoured.
    if (line.config && !configRead)
        code = 1;
    // Applies even when all remaining inputs were written, so the caller learns that a named file
    // was left out.
    if (line.inputDropped)
        code = 1;
    return code;
}

} // namespace meshvert
