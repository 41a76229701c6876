/*
 * Builds the catalogue in two steps: a worker thread fills a private ScanResult from the library
 * files, then scanFinished joins it and takeOver moves the list into entries_, merges the open
 * model's folders and sorts. New entries go to the end only, so the sizes noted after each
 * standard folder serve as bounds of the groups, and sorting stays inside those bounds. Versions
 * are kept highest first, which the lookups at the end rely on. Until the takeover the catalogue
 * is empty, so code that needs the files calls waitForLibraryScan first.
 */
#include "KorvantCore/objects/ClassLibraryCatalog.h"

#include "KorvantCore/objects/LibraryHeaderStream.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiMailbox.h"

#include <algorithm>
#include <cwctype>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

using EntryList = std::vector<std::unique_ptr<ClassLibraryEntry>>;

// The views are copied into strings because the comparison takes zero-terminated text, which a
// view does not guarantee.
bool sameName(std::string_view first, std::string_view second) {
    return compareNamesNoCase(std::string(first).c_str(), std::string(second).c_str()) == 0;
}

// Empty lines are skipped and do not count towards the limit: "A\n\nB" gives "A" and "B". A last
// line without a line break still counts.
std::vector<std::string> linesOf(std::string_view text, std::size_t limit) {
    std::vector<std::string> lines;
    while (!text.empty() && lines.size() < limit) {
        const std::size_t end = text.find('\n');
        if (end != 0)
            lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A match in an earlier group is reused, so a library found under "Tools" and again in an
// additional folder stays one entry in the tools group and gains a version.
ClassLibraryEntry& findOrCreateIn(EntryList& entries, std::string_view path,
                                  std::string_view alternatives) {
    std::vector<std::string> candidates{std::string(path)};
    for (std::string& line : linesOf(alternatives, ClassLibraryCatalog::maxAlternativeNames))
        candidates.push_back(std::move(line));
    ClassLibraryEntry* found = nullptr;
    // Searched from the back, so when several entries match, the one added last wins.
    for (auto entry = entries.rbegin(); entry != entries.rend() && !found; ++entry)
        if (std::ranges::any_of(candidates,
                                [&](const std::string& name) { return (*entry)->hasName(name); }))
            found = entry->get();
    if (!found)
        found = entries.emplace_back(std::make_unique<ClassLibraryEntry>()).get();
    // Each name is checked against the list as it grows, so a path repeated among the alternatives
    // is added once.
    for (std::string& name : candidates)
        if (!found->hasName(name))
            found->names.push_back(std::move(name));
    return *found;
}

// The extension is compared without case, and a file called just ".lib" does not count because
// nothing stands before its extension.
bool isLibraryFileName(const fs::path& file) {
    const std::string name = file.filename().string();
    if (name.size() <= 4)
        return false;
    std::string extension = name.substr(name.size() - 4);
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".lib";
}

// A file without a readable record is skipped. Otherwise it joins the entry of its library, which
// may already hold other versions from other files.
void readLibraryFile(EntryList& entries, const fs::path& file) {
    std::optional<LibraryFileRecord> record = LibraryHeaderStream::readCatalogueRecord(file);
    if (!record)
        return;
    ClassLibraryEntry& entry = findOrCreateIn(entries, record->path, record->alternatives);
    // Name and description come from the highest version read so far. This has to be decided
    // before the version is added: afterwards the front could be this very version, and the
    // comparison would no longer find it newer.
    if (entry.versions.empty() ||
        LibraryInfo::compareVersions(record->version, entry.versions.front().version) > 0) {
        entry.name = record->name;
        entry.description = record->description;
    }
    ClassLibraryCatalog::addFileVersion(entry, record->version, file.u16string(), record->path);
    // The used libraries are the union over all versions of the library, not just those of the
    // highest.
    for (std::string& used : record->usedLibraries)
        if (std::ranges::find(entry.usedLibraries, used) == entry.usedLibraries.end())
            entry.usedLibraries.push_back(std::move(used));
}

// Sub-folders whose names start with "." are left alone; a folder that cannot be listed
// gives nothing.
void scanLibraryFolder(EntryList& entries, const fs::path& folder) {
    std::error_code error;
    std::vector<fs::directory_entry> children;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        children.push_back(*it);
    // The order of a directory listing is unspecified. Sorting by path makes the result
    // repeatable, which matters because the first file of a given version is kept and later ones
    // are dropped.
    std::ranges::sort(children, {}, [](const fs::directory_entry& e) { return e.path(); });
    for (const fs::directory_entry& child : children) {
        const std::string name = child.path().filename().string();
        if (child.is_directory(error)) {
            if (!name.starts_with('.'))
                scanLibraryFolder(entries, child.path());
        } else if (isLibraryFileName(child.path())) {
            readLibraryFile(entries, child.path());
        }
    }
}

// Changes ASCII letters only; other characters keep their case and so still differ when compared.
std::u16string lowered(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& c : result)
        if (c < 128)
            c = static_cast<char16_t>(std::tolower(static_cast<int>(c)));
    return result;
}

// Compares the first four characters without case: "statistics.lib" gives "stat", matches the last
// of the 15 listed starts and ranks 14.
std::size_t toolRank(const std::u16string& fileName) {
    const std::u16string start = lowered(std::u16string_view(fileName).substr(0, 4));
    for (std::size_t rank = 0; rank < std::size(ClassLibraryCatalog::toolOrder); ++rank) {
        const std::string_view listed = ClassLibraryCatalog::toolOrder[rank];
        if (start == lowered(std::u16string(listed.begin(), listed.end())))
            return rank;
    }
    // Unlisted names, and the empty name of an entry without a file, rank behind all listed ones.
    return std::size(ClassLibraryCatalog::toolOrder);
}

} // namespace

bool ClassLibraryEntry::hasName(std::string_view path) const {
    return std::ranges::any_of(names,
                               [&](const std::string& name) { return sameName(name, path); });
}

bool ClassLibraryEntry::usesOneOf(const std::vector<std::string>& paths) const {
    return std::ranges::any_of(usedLibraries, [&](const std::string& used) {
        return std::ranges::any_of(paths,
                                   [&](const std::string& path) { return sameName(used, path); });
    });
}

bool ClassLibraryEntry::hasFile() const {
    return std::ranges::any_of(versions,
                               [](const LibraryFileVersion& v) { return !v.filePath.empty(); });
}

// Owned by pending_ and filled by its thread alone; the user-interface thread reads the entries
// and bounds only after joining.
struct ClassLibraryCatalog::ScanResult {
    std::thread thread;
    EntryList entries;
    std::size_t toolsEnd = 0;
    std::size_t freeEnd = 0;
    std::size_t standardEnd = 0;
    std::vector<std::u16string> missingFolders;
};

ClassLibraryCatalog::ClassLibraryCatalog() = default;

// A std::thread destroyed while joinable ends the program, and the running scan still writes into
// the result, so the destructor waits for it.
ClassLibraryCatalog::~ClassLibraryCatalog() {
    if (pending_ && pending_->thread.joinable())
        pending_->thread.join();
}

ClassLibraryCatalog& ClassLibraryCatalog::instance() {
    static ClassLibraryCatalog catalog;
    return catalog;
}

void ClassLibraryCatalog::startLibraryScan() {
    std::vector<fs::path> additional;
    for (const std::u16string& folder : Preferences::libraryFolders())
        additional.emplace_back(folder);
    startLibraryScan(CoreStartUp::coreFolder() / "Libraries", std::move(additional));
}

void ClassLibraryCatalog::startLibraryScan(const fs::path& librariesFolder,
                                           std::vector<fs::path> additionalFolders) {
    if (scanning_)
        return;
    // The old entries go at once, so references and indexes taken from the catalogue before a scan
    // are no longer valid.
    entries_.clear();
    toolsEnd_ = freeEnd_ = standardEnd_ = 0;
    scanning_ = true;
    rescanRequested_ = false;
    // The number identifies this scan, so that a completion message from an earlier one can be
    // told apart from it.
    const std::uint64_t generation = ++generation_;
    pending_ = std::make_unique<ScanResult>();
    // The thread works through this plain pointer. It stays valid because pending_ keeps the
    // result until the thread has been joined.
    ScanResult* result = pending_.get();
    result->thread = std::thread(
        [this, result, generation, librariesFolder, additional = std::move(additionalFolders)] {
            // The order of the folders fixes the groups. With 15 entries after "Tools" and 4 new
            // ones from "Free", toolsEnd is 15 and freeEnd 19; what the additional folders add
            // lies behind standardEnd.
            scanLibraryFolder(result->entries, librariesFolder / "Tools");
            result->toolsEnd = result->entries.size();
            scanLibraryFolder(result->entries, librariesFolder / "Standard" / "Free");
            result->freeEnd = result->entries.size();
            scanLibraryFolder(result->entries, librariesFolder / "Standard" / "Licensed");
            result->standardEnd = result->entries.size();
            for (const fs::path& folder : additional) {
                std::error_code error;
                if (fs::is_directory(folder, error))
                    scanLibraryFolder(result->entries, folder);
                else
                    result->missingFolders.push_back(folder.u16string());
            }
            // Without an application the result waits for waitForLibraryScan.
            UiMailbox::post([this, generation] { scanFinished(generation); });
        });
}

// Reached from the posted message or from waitForLibraryScan, whichever comes first. The first
// takes pending_ away, so the other finds nothing to do, and a message of an older scan fails on
// its generation.
void ClassLibraryCatalog::scanFinished(std::uint64_t generation) {
    if (generation != generation_ || !pending_)
        return;
    std::unique_ptr<ScanResult> result = std::move(pending_);
    // The message is posted from inside the thread, which may still be finishing; joining makes
    // its writes visible here and allows the result to be destroyed.
    result->thread.join();
    takeOver(*result);
}

// Passing the current generation leaves pending_ as the only condition, so the call returns at
// once when no scan is pending.
void ClassLibraryCatalog::waitForLibraryScan() {
    scanFinished(generation_);
}

void ClassLibraryCatalog::takeOver(ScanResult& result) {
    // The bounds are taken over together with the entries and before the merge, since the merge
    // ends in a sort that uses them. Libraries known from the model alone are appended behind
    // standardEnd_.
    entries_ = std::move(result.entries);
    toolsEnd_ = result.toolsEnd;
    freeEnd_ = result.freeEnd;
    standardEnd_ = result.standardEnd;
    // The model's folder tree belongs to this thread: its libraries join here.
    mergeModelLibraries();
    // Cleared before the listener and the rescan below, because startLibraryScan returns without
    // effect while it is set.
    scanning_ = false;
    // Only the first missing folder is named, and the flag keeps later scans quiet until the
    // preferences change the folders.
    if (!result.missingFolders.empty() && !missingFolderReported_) {
        missingFolderReported_ = true;
        std::u16string folder = result.missingFolders.front();
        ResMessage::loadUtf8With1(missingFolderMessage,
                                  MsgArg::fromString(fs::path(folder).string().c_str()))
            .showErrorUtf8();
    }
    // The listener sees the finished catalogue; a requested rescan comes after it because starting
    // one empties the entries again.
    if (listener_)
        listener_();
    if (rescanRequested_)
        startLibraryScan();
}

// A running scan works on the folder list it was given at its start, so a change can only be
// honoured by another scan after it.
void ClassLibraryCatalog::libraryFoldersChanged() {
    missingFolderReported_ = false;
    if (scanning_)
        rescanRequested_ = true;
    else
        startLibraryScan();
}

void ClassLibraryCatalog::setCompletionListener(std::function<void()> listener) {
    listener_ = std::move(listener);
}

// Each bound is the index behind its group: with toolsEnd_ at 15, index 14 is a tool library and
// 15 belongs to the next group that is not empty.
ClassLibraryCatalog::Group ClassLibraryCatalog::groupOf(std::size_t index) const {
    if (index < toolsEnd_)
        return toolsGroup;
    if (index < freeEnd_)
        return freeGroup;
    return index < standardEnd_ ? licensedGroup : additionalGroup;
}

// Looks for the very object, by address, not for an entry with the same names.
std::optional<std::size_t> ClassLibraryCatalog::indexOf(const ClassLibraryEntry& entry) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].get() == &entry)
            return i;
    return std::nullopt;
}

ClassLibraryEntry& ClassLibraryCatalog::findOrCreateEntry(std::string_view path,
                                                          std::string_view alternatives) {
    return findOrCreateIn(entries_, path, alternatives);
}

// A new entry lands at the end and so in the additional group. An existing one is returned
// unchanged, without the folder's version being added to it.
ClassLibraryEntry& ClassLibraryCatalog::findOrCreateEntryForFolder(const std::string& folderPath,
                                                                   const LibraryInfo& info) {
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        if ((*entry)->hasName(folderPath))
            return **entry;
    auto& made = *entries_.emplace_back(std::make_unique<ClassLibraryEntry>());
    made.names.push_back(folderPath);
    made.name = info.name();
    made.description = info.description();
    made.versions.push_back({info.version(), {}, folderPath});
    return made;
}

// Walks past the higher versions and inserts there: 13.0 added to 14.0 and 12.0 goes between them.
// When the version is already listed, the file registered first stays.
void ClassLibraryCatalog::addFileVersion(ClassLibraryEntry& entry, std::string_view version,
                                         std::u16string filePath, std::string pathValue) {
    auto place = entry.versions.begin();
    while (place != entry.versions.end() &&
           LibraryInfo::compareVersions(place->version, version) > 0)
        ++place;
    if (place != entry.versions.end() && LibraryInfo::compareVersions(place->version, version) == 0)
        return;
    entry.versions.insert(place, {std::string(version.substr(0, LibraryInfo::maxVersionLength)),
                                  std::move(filePath), std::move(pathValue)});
}

void ClassLibraryCatalog::mergeModelLibraries() {
    if (NwObjFolder* root = NwObjFolder::rootFolder()) {
        root->visitFolders([this](NwObjFolder* folder) {
            if (const LibraryInfo* info = folder->libraryInfo()) {
                ClassLibraryEntry& entry =
                    findOrCreateEntryForFolder(folder->getPath().value_or(""), *info);
                // For a library that was also found on disk, the model's name and description
                // replace those read from the file.
                entry.name = info->name();
                entry.description = info->description();
            }
            return true;
        });
    }
    sortCatalog();
}

void ClassLibraryCatalog::sortCatalog() {
    for (const std::unique_ptr<ClassLibraryEntry>& entry : entries_) {
        // The file names are worked out anew first because the sorts below compare by them.
        // Versions run from high to low, so the name comes from the highest one that has a file.
        entry->fileName.clear();
        for (const LibraryFileVersion& version : entry->versions)
            if (!version.filePath.empty()) {
                entry->fileName = fs::path(version.filePath).filename().u16string();
                break;
            }
    }
    auto byName = [](const std::unique_ptr<ClassLibraryEntry>& first,
                     const std::unique_ptr<ClassLibraryEntry>& second) {
        return lowered(first->fileName) < lowered(second->fileName);
    };
    // Each group is sorted within its own range, so no entry crosses a bound. Tools of equal rank
    // keep their earlier order, because the sort is stable.
    std::stable_sort(entries_.begin(), entries_.begin() + toolsEnd_,
                     [](const auto& first, const auto& second) {
                         return toolRank(first->fileName) < toolRank(second->fileName);
                     });
    std::stable_sort(entries_.begin() + toolsEnd_, entries_.begin() + freeEnd_, byName);
    std::stable_sort(entries_.begin() + freeEnd_, entries_.begin() + standardEnd_, byName);
    // Entries without a file have an empty file name and come first in this group.
    std::stable_sort(entries_.begin() + standardEnd_, entries_.end(), byName);
}

ClassLibraryCatalog::LoadedVersion
ClassLibraryCatalog::loadedLibraryVersion(const ClassLibraryEntry& entry) const {
    // The name added last is tried first, and the first one that leads to a folder in the model
    // decides. Empty names and "*" are not looked up.
    for (auto name = entry.names.rbegin(); name != entry.names.rend(); ++name) {
        if (name->empty() || *name == "*")
            continue;
        NwObj* object = PathVar::findObjectByPath(name->c_str());
        if (!object || !object->isKindOf(NwObjFolder::Class()))
            continue;
        auto* folder = static_cast<NwObjFolder*>(object);
        const LibraryInfo* info = folder->libraryInfo();
        if (!info)
            return {"0", folder, true};
        // Compared with the highest known version, whether or not that one has a file.
        const bool newer =
            !entry.versions.empty() &&
            LibraryInfo::compareVersions(entry.versions.front().version, info->version()) > 0;
        return {info->version(), folder, newer};
    }
    return {};
}

// Going backwards makes a later pair override an earlier one for the same library.
std::optional<std::string>
ClassLibraryCatalog::versionInDefaults(const ClassLibraryEntry& entry,
                                       const std::vector<DefaultVersion>& pairs) {
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair)
        if (entry.hasName(pair->first))
            return pair->second;
    return std::nullopt;
}

std::u16string ClassLibraryCatalog::fileForVersion(const ClassLibraryEntry& entry,
                                                   std::string_view version) {
    const LibraryFileVersion* best = nullptr;
    std::size_t bestLength = 0;
    // Highest first: on a tie the first found stays.
    for (const LibraryFileVersion& candidate : entry.versions) {
        if (candidate.filePath.empty())
            continue;
        // The length of the common start is counted in characters. For version "2.1.5", a file of
        // "2.2.0" shares "2." and scores 2, while "2.1.9" shares "2.1." and scores 4 and is
        // chosen. A file is returned even when nothing matches, then the highest version that has
        // one.
        const auto mismatch = std::ranges::mismatch(candidate.version, version);
        const auto length = static_cast<std::size_t>(mismatch.in1 - candidate.version.begin());
        if (!best || length > bestLength) {
            best = &candidate;
            bestLength = length;
        }
    }
    return best ? best->filePath : std::u16string();
}

// Without the wait, a running scan would leave the catalogue empty and no file would be found. A
// library known from the model alone gives an empty path, as its version has no file.
std::u16string ClassLibraryCatalog::fileOfLibraryFolder(NwObjFolder& folder) {
    waitForLibraryScan();
    const LibraryInfo* info = folder.libraryInfo();
    if (!info)
        return {};
    return fileForVersion(findOrCreateEntryForFolder(folder.getPath().value_or(""), *info),
                          info->version());
}

// The caller starts with index 0 and repeats the call with the same variable until it returns
// null. The index moves on before the test, so an entry is never returned twice.
ClassLibraryEntry* ClassLibraryCatalog::nextDependant(const ClassLibraryEntry& entry,
                                                      std::size_t& index, bool onlyLoaded) {
    while (index < entries_.size()) {
        ClassLibraryEntry& candidate = *entries_[index++];
        // A folder that lost its library properties counts as loaded too, since its version is
        // then "0" and not absent.
        if (candidate.usesOneOf(entry.names) &&
            (!onlyLoaded || loadedLibraryVersion(candidate).version))
            return &candidate;
    }
    return nullptr;
}

std::string ClassLibraryCatalog::displayName(const ClassLibraryEntry& entry) {
    return std::string(
        LibraryInfo::displayName(entry.name, entry.description, Palete::modelLanguageCode()));
}

// Builds a quoted list such as 'A', 'B' from the dependants. The delete question counts only those
// present in the model, the other message every dependant in the catalogue.
bool ClassLibraryCatalog::confirmDependants(const ClassLibraryEntry& entry,
                                            std::uint32_t messageId) {
    std::string list;
    std::size_t index = 0;
    while (ClassLibraryEntry* dependant =
               nextDependant(entry, index, messageId == deleteUsedLibraryMessage))
        list.append(list.empty() ? "'" : ", '").append(displayName(*dependant)).append("'");
    if (list.empty())
        return false;
    const std::string name = displayName(entry);
    ResMessage message = ResMessage::loadUtf8With2(messageId, MsgArg::fromString(name.c_str()),
                                                   MsgArg::fromString(list.c_str()));
    // Only the delete message is a question whose answer is passed on.
    if (messageId == deleteUsedLibraryMessage)
        return message.askYesNoUtf8();
    message.showErrorUtf8();
    return false;
}
