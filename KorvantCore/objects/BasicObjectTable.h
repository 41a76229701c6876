// The basic objects a new model can start with: nine groups in a fixed order, each a folder of
// the root folder named by its keyword with a palette toolbar of its own, holding classes that
// new models have or lack by default; and the library files that new models load, the first of
// them tool libraries. The defaults are read once per run from the user's settings
// ("ClassLibrary": "BasicObjects", "Libraries", "NumTools").
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_CORE_API BasicObjectTable {
public:
    static constexpr std::u16string_view key =
        u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0\\ClassLibrary";
    static constexpr std::size_t entryCount = 83;
    // Stored values of these sizes and beyond are not read.
    static constexpr std::size_t maxFlagsBytes = 2048;
    static constexpr std::size_t maxLibrariesBytes = 64000;

    struct Entry {
        std::uint32_t classKeyword;
        // The class's registration name; null for a class without one.
        const char* className;
        bool inNewModels;
    };
    struct Group {
        std::uint32_t folderKeyword;
        std::uint32_t toolbarKeyword; // 0: the group has no toolbar
        std::span<Entry> entries;
        std::uint32_t descriptionText;
    };

    static std::span<const Group> groups();

    // The first call of a run reads the defaults; later calls keep what this run decided.
    static void ensureNewModelDefaults();
    // The flags of the entries from the stored text (four entries a character), the library
    // files and the number of tool libraries; the built-in tool libraries when nothing usable
    // is stored.
    static void readNewModelDefaults();

    // The entries' flags, four entries a character: "a" plus the bits 8 to 1 of the next four
    // entries (1: in new models), the last character padded with zero bits.
    static std::u16string flagsText();
    // The libraries that new models load from now on, the first `toolCount` tool libraries.
    static void setDefaultLibraries(std::vector<std::u16string> files, std::size_t toolCount);
    // Stores the flags, the library files and the number of tool libraries for later runs;
    // false when the key cannot be made.
    static bool saveNewModelDefaults();

    static const std::vector<std::u16string>& defaultLibraryFiles();
    static std::size_t defaultToolCount();
    // Appends the core folder's "Libraries/Tools/" + name as one more tool library.
    static void addDefaultToolLibrary(std::u16string_view name);

private:
    // False when the text ends before the table does.
    static bool applyFlagsText(std::u16string_view text);
};
