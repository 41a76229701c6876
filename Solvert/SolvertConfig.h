// The settings of the optional conversion configuration "CAD_Convert.config" in the current
// folder. Only what the converter needs is copied into a working copy,
// "tmpCAD_Convert.config" in the destination folder: the lines before the translator block,
// the translator block and the level blocks 1 to 9. The working copy is then read back as
// "section/key" = value settings; it stays on disk.
#pragma once

#include "Solvert/ConverterOptions.h"

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class SolvertConfig {
public:
    explicit SolvertConfig(const ConverterOptions& options) : options_(options) {}

    // Whether the working copy was prepared; the settings are read from the working copy's
    // path either way.
    bool buildConfiguration();

    // The first setting whose key ("section/key", lower-cased; "lod \"n\"/chordal") equals
    // `key` ignoring case.
    std::optional<std::string> findSetting(const std::string& key) const;

    const std::string& workingCopyPath() const { return workingCopyPath_; }

private:
    bool prepareWorkingCopy();
    bool openSource(const std::string& sourcePath);
    bool openWorkingCopy();
    void copyBlocks();
    bool copyBlock(const std::string& header);
    void writeLine(const std::string& line);
    bool readSettings();

    const ConverterOptions& options_;
    std::ofstream output_;
    std::ifstream input_;
    std::string workingCopyPath_;
    std::vector<std::pair<std::string, std::string>> settings_;
};
