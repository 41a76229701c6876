// The class libraries found on disk, for the library manager, new models and the libraries of a
// model: one entry a library (known by every path it had), each with the versions of its files.
// A scan reads the "LibData" stream of every ".lib" file under the installation's library
// folders ("Tools", "Standard/Free", "Standard/Licensed") and the user's additional folders on a
// thread of its own, into a list of its own; the user-interface thread takes that list over when
// the scan ends, merges the libraries of the open model into it and sorts it. The catalogue is
// read on the user-interface thread only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class LibraryInfo;
class NwObjFolder;

struct LibraryFileVersion {
    std::string version;
    // Empty for a version known only from the open model.
    std::u16string filePath;
    // The library's path as its file names it.
    std::string pathValue;
};

struct KORVANT_CORE_API ClassLibraryEntry {
    // Every path under which the library is known, compared without case.
    std::vector<std::string> names;
    // Highest version first, no two alike.
    std::vector<LibraryFileVersion> versions;
    std::string name;
    std::optional<std::string> description;
    // The paths of the libraries this one uses.
    std::vector<std::string> usedLibraries;
    // The file name of the first version with a file; empty when none has one.
    std::u16string fileName;

    bool hasName(std::string_view path) const;
    bool usesOneOf(const std::vector<std::string>& paths) const;
    bool hasFile() const;
};

class KORVANT_CORE_API ClassLibraryCatalog {
public:
    enum Group { toolsGroup, freeGroup, licensedGroup, additionalGroup };
    static constexpr std::uint32_t missingFolderMessage = 9060;
    static constexpr std::uint32_t deleteUsedLibraryMessage = 9317;
    static constexpr std::uint32_t onlyAsPartMessage = 9318;
    static constexpr std::size_t maxAlternativeNames = 63;
    // The tool libraries sort by the start of their file names in this order.
    static constexpr std::string_view toolOrder[] = {"Bott", "Sank", "Ener", "Expe", "GAWi",
                                                     "Neur", "Layo", "Tran", "Cros", "Vari",
                                                     "Work", "Gant", "Html", "Sequ", "Stat"};

    struct LoadedVersion {
        // None when the model has no folder of the library; "0" for a folder that lost its
        // library properties.
        std::optional<std::string> version;
        NwObjFolder* folder = nullptr;
        bool newerAvailable = false;
    };
    // A {path, version} pair of a library file of the defaults of new models.
    using DefaultVersion = std::pair<std::string, std::string>;

    static ClassLibraryCatalog& instance();

    // Scans the installation's "Libraries" folder beside the core library and the library
    // folders of the preferences.
    void startLibraryScan();
    // Empties the catalogue and scans these folders; nothing while a scan runs.
    void startLibraryScan(const std::filesystem::path& librariesFolder,
                          std::vector<std::filesystem::path> additionalFolders);
    bool isScanning() const { return scanning_; }
    // The preferences changed the additional folders: the missing-folder box may show again,
    // and a scan starts (after the running one, when one runs).
    void libraryFoldersChanged();
    // Waits for a running scan to end and takes its result over.
    void waitForLibraryScan();
    // Called on the user-interface thread when a scan's result was taken over.
    void setCompletionListener(std::function<void()> listener);

    std::size_t size() const { return entries_.size(); }
    ClassLibraryEntry& entry(std::size_t index) { return *entries_[index]; }
    const ClassLibraryEntry& entry(std::size_t index) const { return *entries_[index]; }
    std::size_t toolsEnd() const { return toolsEnd_; }
    std::size_t freeEnd() const { return freeEnd_; }
    std::size_t standardEnd() const { return standardEnd_; }
    Group groupOf(std::size_t index) const;
    std::optional<std::size_t> indexOf(const ClassLibraryEntry& entry) const;

    // The last entry known by the path or one of the lines of `alternatives`, else a new one;
    // it then knows all of them.
    ClassLibraryEntry& findOrCreateEntry(std::string_view path, std::string_view alternatives);
    // The entry known by the folder's path, else a new one made from its library properties
    // with one version that has no file.
    ClassLibraryEntry& findOrCreateEntryForFolder(const std::string& folderPath,
                                                  const LibraryInfo& info);
    // In version order; a version already there is dropped.
    static void addFileVersion(ClassLibraryEntry& entry, std::string_view version,
                               std::u16string filePath, std::string pathValue);
    // Every library folder of the open model gets its entry, the libraries the model alone
    // has at the end; then the groups are sorted.
    void mergeModelLibraries();
    void sortCatalog();

    LoadedVersion loadedLibraryVersion(const ClassLibraryEntry& entry) const;
    // The version that the defaults give the library, from the last pair whose path is one
    // of its names.
    static std::optional<std::string> versionInDefaults(const ClassLibraryEntry& entry,
                                                        const std::vector<DefaultVersion>& pairs);
    // The file of the version with the longest common start with `version`, the higher on a
    // tie; empty when no version has a file.
    static std::u16string fileForVersion(const ClassLibraryEntry& entry, std::string_view version);
    // The file that holds the folder's library in its version, after a running scan ended.
    std::u16string fileOfLibraryFolder(NwObjFolder& folder);
    // From `index` on, the next entry that uses one of the entry's names (only libraries the
    // model has, with `onlyLoaded`); `index` then stands behind it.
    ClassLibraryEntry* nextDependant(const ClassLibraryEntry& entry, std::size_t& index,
                                     bool onlyLoaded);
    // With dependants: 9317 asks whether to delete anyway (the answer), 9318 tells that the
    // library comes only with them (false). Without: false.
    bool confirmDependants(const ClassLibraryEntry& entry, std::uint32_t messageId);
    // The entry's name in the model's language.
    static std::string displayName(const ClassLibraryEntry& entry);

    ~ClassLibraryCatalog();

private:
    struct ScanResult;
    ClassLibraryCatalog();
    void scanFinished(std::uint64_t generation);
    void takeOver(ScanResult& result);

    std::vector<std::unique_ptr<ClassLibraryEntry>> entries_;
    std::size_t toolsEnd_ = 0;
    std::size_t freeEnd_ = 0;
    std::size_t standardEnd_ = 0;
    bool scanning_ = false;
    bool rescanRequested_ = false;
    bool missingFolderReported_ = false;
    std::uint64_t generation_ = 0;
    std::unique_ptr<ScanResult> pending_;
    std::function<void()> listener_;
};
