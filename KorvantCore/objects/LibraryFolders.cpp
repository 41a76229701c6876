#include "KorvantCore/objects/LibraryFolders.h"

#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <string_view>

namespace {

bool isOneOf(std::string_view path, const std::vector<std::string>& names) {
    const std::string text(path);
    return std::any_of(names.rbegin(), names.rend(), [&text](const std::string& name) {
        return compareNamesNoCase(text.c_str(), name.c_str()) == 0;
    });
}

bool isNamedBy(const NwObjFolder& folder, const std::vector<std::string>& names) {
    if (isOneOf(folder.getPath().value_or(""), names))
        return true;
    const LibraryInfo* info = folder.libraryInfo();
    if (!info)
        return false;
    const std::vector<std::string>& alternatives = info->alternativePaths();
    return std::any_of(alternatives.begin(), alternatives.end(), [&names](const std::string& path) {
        std::optional<std::string_view> untagged = LibraryInfo::withoutLanguageTag(path);
        return untagged && isOneOf(*untagged, names);
    });
}

} // namespace

NwObjFolder* LibraryFolders::findLibraryFolder(NwObjFolder& folder,
                                               const std::vector<std::string>& names) {
    NwObjFolder* found = nullptr;
    folder.visitFolders([&](NwObjFolder* candidate) {
        if (isNamedBy(*candidate, names))
            found = candidate;
        return found == nullptr;
    });
    return found;
}
