/*
 * Turns configuration keys into settings_ through tables of names, member pointers, codes and
 * ranges. readConfig declares the keys and reads a file; the block file is given onTranslatorKey
 * and onLODKey as callbacks with this object as context, and they pass the values on to be checked
 * and stored. An exporter receives the settings after a successful read, or at once when it is set
 * later. Order matters for the LOD keys: a level has to be selected before its values, and numLODs
 * has to be set before the levels it admits.
 */
#include "Meshvert/frontend/xlatorCADconfig.h"

#include "Meshvert/frontend/ExporterOptions.h"
#include "Meshvert/frontend/NumericLocale.h"
#include "Meshvert/frontend/ToolkitStrings.h"
#include "platform/codepage/CodePageConverter.h"
#include "platform/mshk/MshkCADExporter.h"
#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

namespace meshvert {

namespace {

constexpr const char* translatorBlock = "TavrelTranslator";
constexpr const char* lodBlock = "LOD";

using Settings = TranslatorSettings;

struct BoolKey {
    std::string_view name;
    bool Settings::*member;
};

// A flag needs a row here to be stored and a Bool row in translatorKeys to be declared;
// takeTranslatorKey itself then needs no new branch.
constexpr BoolKey boolKeys[] = {
    {"compression", &Settings::compression},
    {"triStripOpt", &Settings::triStripOpt},
    {"seamSewing", &Settings::seamSewing},
    {"partMonitor", &Settings::partMonitor},
    {"includeBrep", &Settings::includeBrep},
    {"useQuillonFormat", &Settings::useQuillonFormat},
    {"includeGeom", &Settings::includeGeom},
    {"autoNameSanitize", &Settings::autoNameSanitize},
    {"deleteUnusedParts", &Settings::deleteUnusedParts},
    {"updateChangedPartsOnly", &Settings::updateChangedPartsOnly},
    {"verboseReporting", &Settings::verboseReporting},
    {"writeAsciiAssembly", &Settings::writeAsciiAssembly},
    {"singlePartsNoAssem", &Settings::singlePartsNoAssem},
    {"autoLowLODgeneration", &Settings::autoLowLODgeneration},
    {"smartLODgeneration", &Settings::smartLODgeneration},
};

// Words are matched exactly, case included, so "relative" is not taken for "RELATIVE".
struct WordCode {
    std::string_view word;
    std::int32_t code;
};

// A key whose text must be one of a fixed set of words; the code of the matching word goes to the
// member.
struct WordKey {
    std::string_view name;
    std::int32_t Settings::*member;
    std::initializer_list<WordCode> words;
};

const WordKey wordKeys[] = {
    {"chordalOption", &Settings::chordalOption, {{"RELATIVE", 32}, {"ABSOLUTE", 33}}},
    {"structureOption",
     &Settings::structureOption,
     {{"MONOLITHIC", 7}, {"PER_PART", 4}, {"FULL_SHATTER", 6}, {"MIMIC", 5}}},
    {"pmiOption",
     &Settings::pmiOption,
     {{"PART_AND_ASM", 0}, {"ASM_ONLY", 1}, {"PART_ONLY", 2}, {"NONE", 3}}},
    {"brepPrecision", &Settings::brepPrecision, {{"SINGLE", 0}, {"DOUBLE", 1}}},
};

// JtFileFormat texts and the format each sets; "AUTO" and the empty text keep automatic.
constexpr WordCode jtFormats[] = {
    {"AUTO", 0}, {"", 0},    {"64", 64}, {"70", 70},   {"80", 80},  {"81", 81},   {"90", 90},
    {"91", 91},  {"92", 92}, {"93", 93}, {"94", 94},   {"82", 82},  {"8", 82},    {"8x", 82},
    {"95", 95},  {"9", 95},  {"9x", 95}, {"100", 100}, {"10", 100}, {"10x", 100},
};

// The order in which the "TavrelTranslator" keys are declared, with their kinds.
enum class KeyKind { Text, Bool, Number };

// The kind must agree with how takeTranslatorKey reads the key: a Number through floatValue, a
// Bool through boolean(), a Text through its text pointer.
struct DeclaredKey {
    const char* name;
    KeyKind kind;
};

constexpr DeclaredKey translatorKeys[] = {
    {"OutputDirectory", KeyKind::Text},    {"CommonPartsPath", KeyKind::Text},
    {"compression", KeyKind::Bool},        {"triStripOpt", KeyKind::Bool},
    {"seamSewing", KeyKind::Bool},         {"seamSewingTol", KeyKind::Number},
    {"partMonitor", KeyKind::Bool},        {"chordalOption", KeyKind::Text},
    {"structureOption", KeyKind::Text},    {"writeWhichFiles", KeyKind::Text},
    {"pmiOption", KeyKind::Text},          {"includeBrep", KeyKind::Bool},
    {"JtFileFormat", KeyKind::Text},       {"useQuillonFormat", KeyKind::Bool},
    {"includeGeom", KeyKind::Bool},        {"brepPrecision", KeyKind::Text},
    {"autoNameSanitize", KeyKind::Bool},   {"nameSanitizeMacro", KeyKind::Text},
    {"deleteUnusedParts", KeyKind::Bool},  {"updateChangedPartsOnly", KeyKind::Bool},
    {"verboseReporting", KeyKind::Bool},   {"writeAsciiAssembly", KeyKind::Bool},
    {"singlePartsNoAssem", KeyKind::Bool}, {"autoLowLODgeneration", KeyKind::Bool},
    {"smartLODgeneration", KeyKind::Bool}, {"numLODs", KeyKind::Number},
};

constexpr const char* lodKeys[] = {"Level",   "Chordal", "Angular", "Length", "FeatureSuppression",
                                   "Simplify"};

// One value kept per level of detail. The message and the range enclose the refused number in the
// report, and the fallback is what the level then receives.
struct LevelKey {
    std::string_view name;
    Settings::LevelValues Settings::*values;
    const char* message;
    const char* range;
    float fallback;
    bool (*accepts)(float);
};

// A refused value is replaced, not skipped: Simplify 1.5 is reported and stored as 1.0,
// FeatureSuppression 1.0 is reported and stored as 0.0. A NaN fails these comparisons and so ends
// as the fallback too.
const LevelKey levelKeys[] = {
    {"Chordal", &Settings::chordal, "  Config file error: chordal of ",
     " (must be greater than 0).", 0.0f, [](float v) { return v >= 0.0f; }},
    {"Angular", &Settings::angular, "  Config file error: angular value of ",
     " (must be between 0 and 180).", 0.0f, [](float v) { return v >= 0.0f && v <= 180.0f; }},
    {"Length", &Settings::length, "  Config file error: length value of ",
     " (must be greater than 0).", 0.0f, [](float v) { return v >= 0.0f; }},
    {"FeatureSuppression", &Settings::featureSuppression,
     "  Config file error: feature suppression value of ", " (must be >= 0.0 and < 1.0).", 0.0f,
     [](float v) { return v >= 0.0f && v < 1.0f; }},
    {"Simplify", &Settings::simplify, "  Config file error: simplify value of ",
     " (must be >0 and <= 1.0).", 1.0f, [](float v) { return v > 0.0f && v <= 1.0f; }},
};

constexpr const char* makers[] = {"Velmora", "Trenholt", "Tavrel"};
constexpr const char* viewerEnvironmentKey = "Software\\Velmora\\Viewmark\\11.3\\Environment";
// Names and data longer than this, with their terminator, end the enumeration.
constexpr std::size_t registryTextBytes = 128;

// Converts in two steps, measuring first so that the string has its final size before the
// conversion writes into it.
std::u16string wide(const std::string& text) {
    const std::size_t bytes = CodePageConverter::measure(
        CodePageConverter::systemCodePage, CodePageConverter::utf16, text.data(), text.size());
    // The measure is in bytes while the string counts 16-bit units: 10 bytes make 5 units.
    std::u16string converted(bytes / sizeof(char16_t), u'\0');
    CodePageConverter::convert(CodePageConverter::systemCodePage, CodePageConverter::utf16,
                               text.data(), text.size(), converted.data(), bytes);
    return converted;
}

// The text in the system code page with its terminator, when it fits the buffer.
std::optional<std::string> narrowInBuffer(const std::u16string& text) {
    char buffer[registryTextBytes];
    // One byte of the buffer is held back for the terminator, so at most 127 bytes of converted
    // text fit.
    const std::optional<std::size_t> written = CodePageConverter::convert(
        CodePageConverter::utf16, CodePageConverter::systemCodePage, text.data(),
        text.size() * sizeof(char16_t), buffer, sizeof buffer - 1);
    if (!written)
        return std::nullopt;
    // Built from the written length, since the conversion is not relied on to terminate the
    // buffer.
    return std::string(buffer, *written);
}

// The installation environment keys in the order they are tried.
std::vector<std::string> environmentKeys(const char* translatorName) {
    // The order runs from the specific to the general, and the caller stops at the first key that
    // opens. With a translator name there are seven paths: three makers' own, three common ones,
    // the viewer's. Without a name the first three drop out and four remain.
    std::vector<std::string> keys;
    if (translatorName)
        for (const char* maker : makers)
            keys.push_back(std::string("Software\\") + maker + "\\" + translatorName +
                           " Translator\\CurrentVersion\\Environment");
    for (const char* maker : makers)
        keys.push_back(std::string("Software\\") + maker +
                       "\\Translator\\CurrentVersion\\Environment");
    keys.push_back(viewerEnvironmentKey);
    return keys;
}

// Default stream formatting keeps six significant digits: 0.25 gives "0.25", 1234567 gives
// "1.23457e+06".
std::string numberText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The value truncated toward zero as an integer; a value beyond the integers (an infinity, a
// huge number) keeps its own text rather than an undefined conversion.
std::string truncatedText(float value) {
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. 12.9 gives "12" and -0.5 gives "0", while 3e9 falls through to numberText and
    // gives "3e+09".
    const double truncated = std::trunc(static_cast<double>(value));
    if (std::isfinite(truncated) && std::fabs(truncated) < 2147483648.0)
        return std::to_string(static_cast<int>(truncated));
    return numberText(value);
}

// Reports and changes nothing; a caller that wants the previous setting kept simply does not
// assign. The flag affects the blank at the end of the heading line alone.
void configError(const std::string& detail, bool trailingBlank = false) {
    std::cout << (trailingBlank ? "  Config file error: \n" : "  Config file error:\n") << detail
              << "\n";
}

// The pointer is borrowed from the value, so it must not be kept beyond the callback.
const char* textOf(const FieldValue& value) {
    return value.text ? value.text->c_str() : nullptr;
}

} // namespace

// The blanks belong to the separator: "a --> b" splits into "a" and "b", "a-->b" does not split.
// Later arrows stay in the replacement, so "a --> b --> c" gives "a" and "b --> c". A null macro
// counts as empty and yields none.
std::optional<std::pair<Text, Text>> splitNameSanitizeMacro(const char* macro) {
    const std::string_view text = macro ? macro : "";
    constexpr std::string_view arrow = " --> ";
    const std::size_t at = text.find(arrow);
    if (at == std::string_view::npos)
        return std::nullopt;
    // Copied into a string first because a substring view has no terminator of its own, and Text
    // is built here from a C string.
    const std::string pattern(text.substr(0, at));
    const std::string replacement(text.substr(at + arrow.size()));
    return std::pair<Text, Text>{Text(pattern.c_str()), Text(replacement.c_str())};
}

xlatorCADconfig::xlatorCADconfig(const char* sourceName, const char* cadType,
                                 const char* translatorVersion)
    : sourceName_(sourceName), cadType_(cadType), translatorVersion_(translatorVersion),
      blockFile_(1, 0, 0, translatorBlock, translatorBlock) {}

// Hands the address of this object to the block file as callback context, so the object must stay
// where it is while its block file can still be read.
void xlatorCADconfig::declareConfigKeys() {
    blockFile_.registerSystemBlock(translatorBlock);
    for (const DeclaredKey& key : translatorKeys) {
        if (key.kind == KeyKind::Text)
            blockFile_.registerTextToken(translatorBlock, key.name);
        else if (key.kind == KeyKind::Bool)
            blockFile_.registerBoolToken(translatorBlock, key.name);
        else
            blockFile_.registerFloatToken(translatorBlock, key.name);
    }
    // Set after the tokens of the block are registered; the same sequence is repeated for the LOD
    // block below.
    blockFile_.setCallbacks(translatorBlock, nullptr, nullptr, onTranslatorKey, this);
    blockFile_.registerObjectBlock(lodBlock);
    for (const char* key : lodKeys)
        blockFile_.registerFloatToken(lodBlock, key);
    blockFile_.setCallbacks(lodBlock, nullptr, nullptr, onLODKey, this);
    filterAndMetadata_.declare(blockFile_);
    // A virtual call, which reaches a derived override because readConfig runs on a finished
    // object. Made from this class's constructor it would stop at the empty base version.
    registerExtraBlocks();
}

void xlatorCADconfig::verbose(const char* line) const {
    if (settings_.verboseReporting)
        std::cout << line << "\n";
}

// The verbose flag can change during the read. A file that switches verboseReporting on gets the
// "found and read" line although the "Looking for" line was not printed.
int xlatorCADconfig::readOneFile(const char* path, const char* lookingFor) {
    verbose((std::string(lookingFor) + path).c_str());
    const int result = blockFile_.read(path);
    if (result == 0)
        verbose("Config file found and read");
    return result;
}

// With a path, that file alone is tried and a failure is printed whether or not reporting is
// verbose. Without one, the candidates are tried in turn and finding none is mentioned in verbose
// mode only.
int xlatorCADconfig::readConfig(const char* path) {
    // Lives until the function returns, so it covers the reading as well as the hand-over to the
    // exporter.
    const NumericLocaleGuard classicNumbers;
    declareConfigKeys();
    // A level left over from an earlier read would otherwise receive the values of an LOD block
    // that names no level.
    currentLevel_.reset();
    int result = 0;
    if (path) {
        verbose((std::string("Reading config file: ") + path).c_str());
        result = blockFile_.read(path);
        if (result != 0)
            std::cout << "ERROR: " << result << "\nError reading config file: " << path
                      << "\nDefault parameters will be used\n";
        verbose("");
        if (result == 0 && exporter_)
            applyToExporter();
        return result;
    }
    // The two lists run in parallel, so a candidate and its announcement have to be added
    // together. For the type "WRL" the order is tessWRL.config, tess.config, then tessWRL.config
    // and tess.config under the installation's etc directory.
    std::vector<std::string> candidates;
    std::vector<std::string> shownAs;
    if (cadType_) {
        candidates.push_back(std::string("tess") + cadType_ + ".config");
        shownAs.push_back("Looking for config file: ./");
    }
    candidates.push_back("tess.config");
    shownAs.push_back("Looking for config file: ./");
    // Looked up at read time, so a value that loadRegistryEnvironment has put into the process
    // environment beforehand counts here.
    if (const char* install = std::getenv("TAVREL_INSTALL")) {
        if (cadType_) {
            candidates.push_back(std::string(install) + "/etc/tess" + cadType_ + ".config");
            shownAs.push_back("Looking for config file: ");
        }
        candidates.push_back(std::string(install) + "/etc/tess.config");
        shownAs.push_back("Looking for config file: ");
    }
    // Must start as a non-zero result, or the loop would end before the first candidate. A
    // candidate that opens but fails to read also moves the search on to the next.
    result = BlockFile::inputNotOpened;
    for (std::size_t i = 0; i < candidates.size() && result != 0; ++i)
        result = readOneFile(candidates[i].c_str(), shownAs[i].c_str());
    if (result != 0)
        verbose("No config file found - default parameters will be used");
    verbose("");
    // Skipped after a failed search; an exporter that is already set then keeps what it was last
    // given.
    if (result == 0 && exporter_)
        applyToExporter();
    return result;
}

xlatorCADconfig::~xlatorCADconfig() {
    if (exporter_)
        exporter_->unref();
}

// Passing null releases the current exporter and sets none.
void xlatorCADconfig::setCADExporter(MshkCADExporter* exporter) {
    // The new reference is taken before the old one is dropped. Setting the same exporter again
    // could otherwise release its last reference before it is taken back.
    if (exporter)
        exporter->ref();
    if (exporter_)
        exporter_->unref();
    exporter_ = exporter;
    if (exporter_)
        applyToExporter();
}

void xlatorCADconfig::applyToExporter() {
    if (!exporter_) {
        std::cout << "CADExporter is not set.\n";
        return;
    }
    // With no directory configured the exporter is left with the one it has.
    if (settings_.OutputDirectory.length() > 0)
        exporter_->setOutputDirectory(toMshkString(settings_.OutputDirectory.c_str()));
    if (!settings_.includeBrep && !settings_.includeGeom)
        std::cout << "WARNING:\nBoth 'includeGeom' and 'includeBrep' are false.\n"
                     "Forcing 'includeGeom' to true...\n";
    for (const int code : exporterOptionCodes(settings_))
        exporter_->setOption(code);
}

// Uses no object state, so it can run before a configuration is read. One key supplies the whole
// environment: the values of later paths are not merged in.
void xlatorCADconfig::loadRegistryEnvironment(const char* translatorName) {
    RegistryStore::Handle key = 0;
    bool opened = false;
    // The loop leaves the handle of the first path that opens in key; failures are passed over
    // silently.
    for (const std::string& path : environmentKeys(translatorName))
        if (RegistryStore::openKey(RegistryStore::localMachine, wide(path), RegistryStore::keyRead,
                                   key) == RegistryStore::success) {
            opened = true;
            break;
        }
    if (!opened)
        return;
    std::vector<std::u16string> names;
    // The names are gathered before the values are queried, so the loop below works on a fixed
    // list.
    RegistryStore::valueNames(key, names);
    for (const std::u16string& name : names) {
        RegistryValue value;
        if (RegistryStore::queryValue(key, name, value) != RegistryStore::success)
            break;
        const std::optional<std::string> narrowName = narrowInBuffer(name);
        const auto* text = std::get_if<std::u16string>(&value);
        const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value);
        const std::optional<std::string> narrowData =
            text ? narrowInBuffer(*text) : std::optional<std::string>("");
        // An oversized entry stops the loop rather than being skipped, so the entries behind it
        // are not taken. Binary data needs no terminator and may fill the full 128 bytes, against
        // 127 for names and strings.
        if (!narrowName || !narrowData || (bytes && bytes->size() > registryTextBytes))
            break;
        // The last argument makes the registry value replace a variable already in the
        // environment. Non-string values and the unnamed default value are passed over.
        if (text && !narrowName->empty())
            setenv(narrowName->c_str(), narrowData->c_str(), 1);
    }
    // The error exits above leave the loop with break rather than return so that the key is closed
    // here.
    RegistryStore::closeKey(key);
}

// The file's OutputDirectory key comes through here as well, so an empty text in a file leaves the
// earlier directory in force.
void xlatorCADconfig::setOutputDirectory(const char* directory) {
    if (!directory || !*directory)
        return;
    settings_.OutputDirectory = directory;
    if (exporter_)
        exporter_->setOutputDirectory(toMshkString(directory));
}

// Unlike the output directory, this is stored without telling the exporter.
void xlatorCADconfig::setCommonPartsPath(const char* path) {
    if (path && *path)
        settings_.CommonPartsPath = path;
}

int xlatorCADconfig::onTranslatorKey(void* configuration, void*, const Text* key,
                                     FieldValue* value) {
    static_cast<xlatorCADconfig*>(configuration)->takeTranslatorKey(key->c_str(), *value);
    return 1;
}

// Tries the flags, then the two numbers, then the texts. The numbers have to come before the text
// test, which returns at once for a value that carries no text.
void xlatorCADconfig::takeTranslatorKey(const char* keyName, const FieldValue& value) {
    const std::string_view key = keyName;
    for (const BoolKey& boolKey : boolKeys)
        if (key == boolKey.name) {
            settings_.*boolKey.member = value.boolean();
            return;
        }
    if (key == "seamSewingTol") {
        const float v = value.floatValue;
        // Both ends are excluded: 0.5 is taken, 0.0 and 1.0 are reported and the previous
        // tolerance stays.
        if (v > 0.0f && v < 1.0f)
            settings_.seamSewingTol = v;
        else
            configError("  Invalid value for seamSewingTol: " + numberText(v) +
                            "\n  Valid range: (0.0, 1.0)",
                        true);
        return;
    }
    if (key == "numLODs") {
        const float v = value.floatValue;
        // The range is tested on the number as read and the fraction is dropped afterwards: 9.7 is
        // stored as 9, while 0.9 and 10.5 are refused.
        if (v >= 1.0f && v <= 10.0f)
            settings_.numLODs = static_cast<std::int32_t>(v);
        else
            configError("  Invalid value for numLODs: " + truncatedText(v) +
                            "  (must be between 1-10.)",
                        true);
        return;
    }
    const char* text = textOf(value);
    if (!text)
        return;
    if (key == "OutputDirectory") {
        setOutputDirectory(text);
        return;
    }
    if (key == "CommonPartsPath") {
        setCommonPartsPath(text);
        return;
    }
    // A key found in this table is finished here. A word that is not listed is reported and the
    // previous code stays.
    for (const WordKey& wordKey : wordKeys) {
        if (key != wordKey.name)
            continue;
        for (const WordCode& word : wordKey.words)
            if (word.word == text) {
                settings_.*wordKey.member = word.code;
                return;
            }
        configError("  Invalid value for " + std::string(key) + ": " + text);
        return;
    }
    // Takes a comma-separated list, and the words add up: "JTPARTS,JTASSEMBLY" has the same effect
    // as "ALL".
    if (key == "writeWhichFiles") {
        Vec<Text> words;
        Text(text).split(words, ',');
        bool parts = false;
        bool assembly = false;
        bool unknown = false;
        for (const Text& word : words) {
            const std::string_view w = word.c_str();
            if (w == "JTPARTS" || w == "PARTS_ONLY")
                parts = true;
            else if (w == "JTASSEMBLY" || w == "ASSEMBLY_ONLY")
                assembly = true;
            else if (w == "ALL")
                parts = assembly = true;
            else
                unknown = true;
        }
        if (unknown)
            configError(std::string("  Invalid value for writeWhichFiles: ") + text);
        // Stores 0 for both, 1 for the assembly alone and 2 for the parts alone. Known words count
        // even beside an unknown one, so "JTPARTS,X" is reported and still stores 2; a list of
        // unknown words leaves the setting unchanged.
        if (parts || assembly)
            settings_.writeWhichFiles = parts && assembly ? 0 : (assembly ? 1 : 2);
        return;
    }
    if (key == "JtFileFormat") {
        // Reset first, so an unknown format ends as automatic and does not keep the previous one:
        // "8x" stores 82, "77" is reported and stores 0.
        settings_.JtFileFormat = 0;
        for (const WordCode& format : jtFormats)
            if (format.word == text)
                settings_.JtFileFormat = format.code;
        // Zero is also the proper result for "AUTO" and the empty text, so these two are told
        // apart from a failed lookup here.
        if (settings_.JtFileFormat == 0 && text != std::string_view("AUTO") && *text)
            configError(std::string("  Invalid value for JtFileFormat: ") + text);
        // An exporter that is already set learns the format during the read, without waiting for
        // applyToExporter.
        if (exporter_) {
            for (const int code : fileFormatOptionCodes(settings_.JtFileFormat))
                exporter_->setOption(code);
        }
        return;
    }
    if (key == "nameSanitizeMacro" && !splitNameSanitizeMacro(text))
        configError(std::string("  Invalid value for nameSanitizeMacro: ") + text);
}

// "Level" selects where the following keys go; the others are stored under the level selected
// last.
int xlatorCADconfig::onLODKey(void* configuration, void*, const Text* key, FieldValue* value) {
    auto& self = *static_cast<xlatorCADconfig*>(configuration);
    const float v = value->floatValue;
    if (std::string_view(key->c_str()) != "Level") {
        self.takeLevelValue(key->c_str(), v);
        return 1;
    }
    // The fraction is dropped before the test, so 2.7 selects level 2, which is index 1. A NaN or
    // an infinity fails the test below.
    const double level = std::trunc(static_cast<double>(v));
    // A caller may set numLODs beyond the levels the settings hold.
    if (level >= 1.0 && level <= std::min(self.settings_.numLODs, maxLevelsOfDetail)) {
        self.currentLevel_ = static_cast<int>(level) - 1;
        return 1;
    }
    std::cout << "  Config file error: LOD " << truncatedText(v) << " is not a valid level.\n";
    // With no level selected, takeLevelValue drops the keys that follow; otherwise they would
    // overwrite the level chosen before.
    self.currentLevel_.reset();
    return 1;
}

// Without a selected level the value is dropped silently, the invalid level having been reported
// by onLODKey.
void xlatorCADconfig::takeLevelValue(const char* keyName, float value) {
    if (!currentLevel_)
        return;
    for (const LevelKey& key : levelKeys) {
        if (key.name != keyName)
            continue;
        // A refused value still goes on to the assignment below, as the fallback, so the level's
        // earlier value is lost.
        if (!key.accepts(value)) {
            std::cout << key.message << numberText(value) << key.range << "\n";
            value = key.fallback;
        }
        (settings_.*key.values)[static_cast<std::size_t>(*currentLevel_)] = value;
        return;
    }
}

} // namespace meshvert
