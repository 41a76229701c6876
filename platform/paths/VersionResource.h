// The version stamp of a program or library file, as the system's version resources carry it:
// the product version in two 32-bit halves (major and minor in the upper one, release and
// build in the lower). A file carries it as an ELF note of owner "Korvant" in the section
// ".note.korvant.version", which KORVANT_VERSION_NOTE puts into the file it is compiled into.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>
#include <filesystem>
#include <optional>

struct VersionStamp {
    std::uint32_t productVersionMS = 0; // major << 16 | minor
    std::uint32_t productVersionLS = 0; // release << 16 | build

    std::uint16_t major() const { return static_cast<std::uint16_t>(productVersionMS >> 16); }
    std::uint16_t minor() const { return static_cast<std::uint16_t>(productVersionMS); }
    std::uint16_t release() const { return static_cast<std::uint16_t>(productVersionLS >> 16); }
    std::uint16_t build() const { return static_cast<std::uint16_t>(productVersionLS); }
};

// The note as it lies in the file: the ELF note header, the owner's name and the stamp.
struct VersionNote {
    std::uint32_t nameSize;
    std::uint32_t descriptionSize;
    std::uint32_t type;
    char name[8];
    VersionStamp stamp;
};

#define KORVANT_VERSION_NOTE(major, minor, release, build)                                         \
    [[gnu::section(".note.korvant.version"), gnu::used,                                            \
      gnu::aligned(4)]] static const VersionNote korvantVersionNote = {                            \
        8,                                                                                         \
        sizeof(VersionStamp),                                                                      \
        VersionResource::productVersionType,                                                       \
        {'K', 'o', 'r', 'v', 'a', 'n', 't', '\0'},                                                 \
        {(major) << 16 | (minor), (release) << 16 | (build)}};

class KORVANT_PLATFORM_API VersionResource {
public:
    static constexpr std::uint32_t productVersionType = 1;
    static constexpr const char* sectionName = ".note.korvant.version";

    // The file's stamp; none when the file cannot be read, is no ELF file of this machine's
    // kind or carries no stamp.
    static std::optional<VersionStamp> read(const std::filesystem::path& file);
};
