/*
 * Copies the needed parts of the configuration into a working copy and loads the settings from
 * there. The steps share the two streams and the working copy's path, so their order matters:
 * preparing opens both files and copies the leading lines, the blocks follow in a fixed order, and
 * both streams are closed before the copy is read back.
 */
#include "Solvert/SolvertConfig.h"

#include "Solvert/AbsolutePath.h"
#include "Solvert/ConsoleLine.h"
#include "Solvert/TextRules.h"

#include <filesystem>

namespace {

constexpr const char* sourceName = "CAD_Convert.config";
constexpr const char* workingCopyName = "tmpCAD_Convert.config";
constexpr const char* translatorHeader = "TavrelTranslator {";
constexpr int levelCount = 9;

// A line without the carriage return a file written elsewhere ends it with.
bool readLine(std::istream& stream, std::string& line) {
    if (!std::getline(stream, line))
        return false;
    // The test for an empty line is needed because back() on an empty string is undefined. A
    // carriage return left in place would end up in the setting values, since their trimming does
    // not cover it.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace

bool SolvertConfig::buildConfiguration() {
    const bool prepared = prepareWorkingCopy();
    if (prepared)
        copyBlocks();
    // Closing flushes the buffered lines; without it readSettings could read an incomplete copy.
    if (output_.is_open())
        output_.close();
    if (input_.is_open())
        input_.close();
    readSettings();
    return prepared;
}

bool SolvertConfig::prepareWorkingCopy() {
    // The configuration is optional, so its absence is not reported on the console.
    if (!std::filesystem::exists(sourceName))
        return false;
    std::string sourcePath = sourceName;
    makeAbsolute(sourcePath);
    // A destination "/out" gives "/out/tmpCAD_Convert.config"; with an empty one the bare name is
    // left for makeAbsolute to resolve.
    std::string workingCopy = options_.destinationFolder;
    if (!workingCopy.empty() && workingCopy.back() != '/')
        workingCopy += '/';
    workingCopy += workingCopyName;
    if (!makeAbsolute(workingCopy))
        return false;
    // Set before the files are opened, so readSettings tries this path even when one of them fails
    // to open.
    workingCopyPath_ = workingCopy;
    if (!openSource(sourcePath) || !openWorkingCopy())
        return false;
    std::string line;
    // Stops at the translator's header, which is read but not written here; copyBlock finds it
    // again from the top. Without such a header all lines are copied.
    while (readLine(input_, line) && line.find(translatorHeader) == std::string::npos)
        writeLine(line);
    return true;
}

bool SolvertConfig::openSource(const std::string& sourcePath) {
    if (!input_.is_open())
        input_.open(sourcePath);
    if (!input_.is_open()) {
        writeConsoleLine(Severity::fatal, "Failed to open file: " + sourcePath);
        return false;
    }
    writeConsoleLine(Severity::info, "Using configuration file: " + sourcePath);
    return true;
}

bool SolvertConfig::openWorkingCopy() {
    if (!output_.is_open())
        output_.open(workingCopyPath_, std::ios::out | std::ios::trunc);
    if (!output_.is_open()) {
        writeConsoleLine(Severity::fatal, "Failed to open file: " + workingCopyPath_);
        return false;
    }
    return true;
}

// The blocks come out in this order wherever they stand in the source. A missing block is passed
// over, as the result of copyBlock is not used.
void SolvertConfig::copyBlocks() {
    copyBlock(translatorHeader);
    for (int level = 1; level <= levelCount; ++level)
        copyBlock("LOD \"" + std::to_string(level) + "\" {");
}

bool SolvertConfig::copyBlock(const std::string& header) {
    // The previous search may have run to the end of the file, and seekg fails on a stream whose
    // fail bit is still set, so the state is cleared before going back to the start.
    input_.clear();
    input_.seekg(0);
    std::string line;
    bool headerFound = false;
    while (readLine(input_, line))
        if (line.find(header) != std::string::npos) {
            headerFound = true;
            break;
        }
    if (!headerFound)
        return false;
    writeLine(line);
    // The block ends with the first line after the header that holds a "}"; nested braces are not
    // counted.
    while (readLine(input_, line)) {
        writeLine(line);
        if (line.find('}') != std::string::npos)
            return true;
    }
    return false;
}

void SolvertConfig::writeLine(const std::string& line) {
    if (output_)
        output_ << line << '\n';
}

bool SolvertConfig::readSettings() {
    // Cleared before the file is opened, so a failed reading leaves no settings from an earlier
    // one.
    settings_.clear();
    std::ifstream file(workingCopyPath_);
    if (!file.is_open()) {
        if (!workingCopyPath_.empty())
            writeConsoleLine(Severity::fatal, "Failed to open file: " + workingCopyPath_);
        return false;
    }
    std::string section;
    std::string line;
    while (readLine(file, line)) {
        if (line.empty())
            continue;
        // A line with "{" opens a section, even if it also holds "=". The lines LOD "1" { and
        // Chordal = "0.5" give the key lod "1"/chordal with the value 0.5. A line with only "}"
        // matches neither test, so the section name lasts until the next header.
        if (const std::string::size_type brace = line.find('{'); brace != std::string::npos) {
            section = trimmed(line.substr(0, brace), " ");
        } else if (const std::string::size_type equals = line.find('=');
                   equals != std::string::npos) {
            const std::string key = trimmed(line.substr(0, equals), " \t");
            settings_.emplace_back(lowerCased(section + "/" + key),
                                   trimmed(line.substr(equals + 1), " \t\""));
        }
    }
    return true;
}

// With duplicate keys the earliest line wins. A key without a value gives an empty string, which
// differs from no result.
std::optional<std::string> SolvertConfig::findSetting(const std::string& key) const {
    for (const auto& [settingKey, value] : settings_)
        if (equalIgnoringCase(settingKey, key))
            return value;
    return std::nullopt;
}
