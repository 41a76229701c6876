// The "LibData" stream of object and library files: a short keyword text (magic "Zqv") that
// tells, without the objects being read, which library a file holds (its path, alternative
// paths, name, description, version, whether it needs 3D and may reach the computer) and which
// other libraries its objects use. A library file writes the header lines and the used
// libraries; any other object file writes only the used libraries.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NwObjFolder;

// The library a file holds.
struct LibraryHeader {
    std::optional<std::string> name;
    // "0" when the file names none.
    std::string version = "0";
    bool requires3D = false;
    // The library's path in the model first, then the paths it had before.
    std::vector<std::string> paths;
    // The library's folder in the current model; null when the model has none.
    NwObjFolder* folder = nullptr;
};

// A library that the objects of a file use.
struct UsedLibraryRecord {
    std::string name;
    std::string version;
    bool requires3D = false;
    // Its folder's path first, then its alternative paths.
    std::vector<std::string> paths;
    NwObjFolder* folder = nullptr;
};

// What the class-library catalogue takes from a library file, read without the model.
struct LibraryFileRecord {
    std::string path;
    std::string alternatives;
    std::string name;
    std::string description;
    std::string version;
    // The paths of the libraries the file's objects use, one a line.
    std::vector<std::string> usedLibraries;
};

class KORVANT_CORE_API LibraryHeaderStream {
public:
    static constexpr std::string_view streamName = "LibData";
    static constexpr std::string_view magic = "Zqv";
    static constexpr std::size_t maxPaths = 8;

    // Writes the stream into the compound file: with a library folder its header lines first,
    // then a "UsedLib" line for every other library among the objects marked for this save.
    // False when the stream cannot be written.
    static bool writeLibraryHeader(const std::filesystem::path& file, NwObjFolder* library);
    // The header of the file's library; none when the file has no readable stream or the stream
    // names no library path. The used libraries are appended to `used` whenever the stream
    // could be read.
    static std::optional<LibraryHeader> readLibraryHeader(const std::filesystem::path& file,
                                                          std::vector<UsedLibraryRecord>& used);
    // Files written by later releases than this one (major × 65536 + minor × 256 + patch)
    // are not catalogued.
    static constexpr int newestCataloguedVersion = 0x1200C7;
    // The library of the file for the catalogue, read as a background reader (it takes turns
    // with the readers of the model); none when the file has no readable stream, a newer one,
    // or names no library path.
    static std::optional<LibraryFileRecord> readCatalogueRecord(const std::filesystem::path& file);
    // The version the file's stream names; empty without a stream or a version.
    static std::string libraryVersionFromFile(const std::filesystem::path& file);
};
