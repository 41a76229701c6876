/*
 * Matches a library folder of the model with the records of a read file and carries the file's
 * name and place over to it. adaptUsedLibraryFolder picks the record and works out the new names,
 * with the file's own folder or a language variant as the source. It then stores the changed
 * library info, has moveLibraryFolderToPath change the parent where needed, and renames last. The
 * list of top-level objects is shared by these steps and is kept free of objects that have been
 * moved or deleted.
 */
#include "KorvantCore/objects/UsedLibraryFolders.h"

#include "KorvantCore/objects/LibraryHeaderStream.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/LibraryPathText.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/LoadProtocol.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/UniqueName.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace {

using LibraryPathText::lastComponent;
using LibraryPathText::samePath;

constexpr int renameAsLoaded = 3;

// The path up to and including its last "."; empty without one.
std::string_view parentWithDot(std::string_view path) {
    // ".A.B.C" gives ".A.B.", and a bare "C" gives an empty parent.
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : path.substr(0, dot + 1);
}

bool sameParent(std::string_view first, std::string_view second) {
    const std::string_view a = parentWithDot(first);
    const std::string_view b = parentWithDot(second);
    // The sizes are compared first, since the comparison by length alone would let a longer parent
    // match on its beginning. Case does not count.
    return a.size() == b.size() &&
           compareNamesNoCaseN(std::string(a).c_str(), std::string(b).c_str(), a.size()) == 0;
}

// The components of a dotted path, the leading "." dropped.
std::vector<std::string> componentsOf(std::string_view path) {
    // Empty components are skipped: ".A..B" gives "A" and "B", and "." gives no names at all.
    std::vector<std::string> names;
    std::size_t start = path.starts_with('.') ? 1 : 0;
    while (start <= path.size()) {
        const std::size_t dot = std::min(path.find('.', start), path.size());
        if (dot > start)
            names.emplace_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return names;
}

NwObjFolder* asFolder(NwObj* object) {
    return object && object->isKindOf(NwObjFolder::Class()) ? static_cast<NwObjFolder*>(object)
                                                            : nullptr;
}

// The file's own folder of the library: the read top-level folder of the path's first name,
// and so on inwards.
NwObjFolder* readFolderAt(std::string_view path, const std::vector<NwObj*>& tops) {
    const std::vector<std::string> names = componentsOf(path);
    if (names.empty())
        return nullptr;
    NwObjFolder* folder = nullptr;
    // Searched from the last object read. A top-level object of the right name that is no folder
    // yields null here, so the search goes on past it.
    for (auto top = tops.rbegin(); top != tops.rend() && !folder; ++top)
        if (samePath((*top)->getName(), names.front()))
            folder = asFolder(*top);
    // A missing or non-folder component ends the descent with null.
    for (std::size_t i = 1; i < names.size() && folder; ++i)
        folder = asFolder(folder->findChild(names[i].c_str()));
    return folder;
}

// The last element fills the gap, so the order of the list is not kept; an object that is not in
// it is ignored.
void removeFromTops(NwObj& object, std::vector<NwObj*>& tops) {
    auto at = std::ranges::find(tops, &object);
    if (at == tops.end())
        return;
    *at = tops.back();
    tops.pop_back();
}

// Changes are made on a copy that is then set as a whole. The folder must have library info, which
// adaptUsedLibraryFolder checks before anything else.
std::unique_ptr<LibraryInfo> copyOfInfo(const NwObjFolder& folder) {
    return std::make_unique<LibraryInfo>(*folder.libraryInfo());
}

// A language variant of the library's path under the same parent: its last name is the new one,
// and the current path takes the variant's place among the alternatives.
std::optional<std::string> languageVariantName(NwObjFolder& library, const std::string& path) {
    const std::vector<std::string>& alternatives = library.libraryInfo()->alternativePaths();
    for (std::size_t i = alternatives.size(); i-- > 0;) {
        const std::string& entry = alternatives[i];
        // For "$X$.Libs.B" the closing "$" is at 2, the language name is "X" and the variant is
        // ".Libs.B". An entry without a leading "$" gives 0 and one without a closing "$" gives
        // npos; both are skipped.
        const std::size_t close = entry.size() > 1 && entry[0] == '$' ? entry.find('$', 1) : 0;
        if (close == 0 || close == std::string::npos ||
            Preferences::languageFromName(std::string_view(entry).substr(1, close - 1)) !=
                Palete::modelLanguageCode())
            continue;
        const std::string_view variant = std::string_view(entry).substr(close + 1);
        if (!sameParent(variant, path))
            continue;
        // Copied out before the info is replaced, because the variant is only a view of text held
        // by the old info.
        std::string name(lastComponent(variant));
        std::unique_ptr<LibraryInfo> info = copyOfInfo(library);
        info->addAlternativePath(entry, path);
        library.setLibraryInfo(std::move(info));
        return name;
    }
    return std::nullopt;
}

// The name the library's main object takes from the file's folder: its own name when the file's
// folder holds an object of that name or the library has no alternative paths, else the last name
// of an alternative path under the same parent that names an object of the file's folder.
std::optional<std::string> mainObjectName(const NwObjFolder& library, NwObjFolder& used,
                                          const std::string& path) {
    const std::vector<std::string_view> alternatives =
        library.libraryInfo()->untaggedAlternativePaths();
    if (used.findChild(used.getName()) || alternatives.empty())
        return std::string(used.getName());
    // With the library at ".Libs.A" and an alternative ".Libs.B", the answer is "B" if the file's
    // folder has a child "B". Later alternatives win, and without a match the main object keeps
    // its name.
    for (auto at = alternatives.rbegin(); at != alternatives.rend(); ++at) {
        const std::string name(lastComponent(*at));
        if (sameParent(*at, path) && used.findChild(name.c_str()))
            return name;
    }
    return std::nullopt;
}

} // namespace

void UsedLibraryFolders::adaptUsedLibraryFolder(const std::vector<UsedLibraryRecord>& records,
                                                NwObjFolder& library, std::vector<NwObj*>& tops) {
    if (!library.libraryInfo())
        return;
    // A copy of the path before any change; the steps below still need the former path after the
    // library has moved.
    const std::string path = library.getPath().value_or("");
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (std::none_of(record->paths.rbegin(), record->paths.rend(),
                         [&path](const std::string& used) { return samePath(used, path); }))
            continue;
        // Looked up by the library's present name, so this has to come before the library is
        // renamed.
        NwObj* mainObject = library.findChild(library.getName());
        std::optional<std::string> mainName;
        std::optional<std::string> name;
        if (!record->folder) {
            name = languageVariantName(library, path);
        } else if (NwObjFolder* used = readFolderAt(record->paths.front(), tops)) {
            const std::string& usedPath = record->paths.front();
            name = used->getName();
            mainName = mainObjectName(library, *used, path);
            // From ".Libs.A" to ".Libs.B" only the alternative path and the name change; from
            // ".Libs.A" to ".Old.B" the parents differ and the folder moves as well.
            if (!samePath(path, usedPath)) {
                std::unique_ptr<LibraryInfo> info = copyOfInfo(library);
                info->addAlternativePath(usedPath, path);
                library.setLibraryInfo(std::move(info));
                if (!sameParent(path, usedPath))
                    moveLibraryFolderToPath(library, usedPath, tops);
            }
        }
        if (mainObject && mainName)
            mainObject->setName(mainName->c_str(), renameAsLoaded);
        if (name)
            library.setName(name->c_str(), renameAsLoaded);
        // The matching record ends the search even if it led to no new name.
        return;
    }
}

void UsedLibraryFolders::moveLibraryFolderToPath(NwObjFolder& library, const std::string& usedPath,
                                                 std::vector<NwObj*>& tops) {
    NwObjFolder* root = NwObjFolder::rootFolder();
    NwObj* place = library.location();
    if (place)
        place->release(&library);
    else
        removeFromTops(library, tops);
    // Climbs from the place left behind and deletes each folder that has become empty, stopping at
    // the root, at a folder that still has children or at an object that is no folder.
    while (NwObjFolder* emptied = asFolder(place)) {
        if (emptied == root || emptied->childCount() > 0)
            break;
        // Read before the deletion, since the next round goes on with the parent. An emptied
        // folder without a parent leaves the list first, so that no pointer to it stays there.
        place = emptied->location();
        if (!place)
            removeFromTops(*emptied, tops);
        emptied->deleteObject();
    }
    if (!root)
        return;
    std::vector<std::string> names = componentsOf(usedPath);
    // The last name is the library's own. There must be at least one: adaptUsedLibraryFolder calls
    // this only after readFolderAt has resolved the same path, which rules out an empty one.
    names.pop_back();
    NwObjFolder* into = root;
    // For ".A.B.Lib" with a folder A but no B under the root, the walk enters A, makes B in it and
    // the library goes into B. If a non-folder holds the name B, the new folder gets another name,
    // so the library's path then differs from usedPath.
    for (const std::string& name : names) {
        NwObj* held = into->findChild(name.c_str());
        if (NwObjFolder* existing = asFolder(held)) {
            into = existing;
            continue;
        }
        auto* made =
            new NwObjFolder(held ? freeNameIn(*into, name.c_str()).c_str() : name.c_str(), true);
        into->appendChild(made);
        if (held)
            LoadProtocol::write(("Name conflict: A parent folder of the library '" +
                                 std::string(library.getName()) + "' was renamed to '" +
                                 made->getName() + "'.\n")
                                    .c_str(),
                                false);
        into = made;
    }
    into->appendChild(&library);
}
