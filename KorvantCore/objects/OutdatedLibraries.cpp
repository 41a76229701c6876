#include "KorvantCore/objects/OutdatedLibraries.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

namespace {

bool shown = false;

const ClassLibraryEntry* entryNaming(const ClassLibraryCatalog& catalog, const std::string& path) {
    for (std::size_t i = catalog.size(); i-- > 0;)
        if (catalog.entry(i).hasName(path))
            return &catalog.entry(i);
    return nullptr;
}

std::u16string text(std::uint32_t number) {
    return ResMessage::load(number).formatWide();
}

} // namespace

bool OutdatedLibraries::hasOutdatedLibrary(const NwObjFolder& folder,
                                           const ClassLibraryCatalog& catalog) {
    if (const LibraryInfo* info = folder.libraryInfo()) {
        const ClassLibraryEntry* entry = entryNaming(catalog, folder.getPath().value_or(""));
        return entry && !entry->versions.empty() &&
               LibraryInfo::compareVersions(entry->versions.front().version, info->version()) > 0;
    }
    for (std::int32_t i = folder.childCount(); i-- > 0;) {
        const NwObj* child = folder.childAt(i);
        if (child->isKindOf(NwObjFolder::Class()) &&
            hasOutdatedLibrary(static_cast<const NwObjFolder&>(*child), catalog))
            return true;
    }
    return false;
}

void OutdatedLibraries::checkOutdatedLibraries() {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    if (shell)
        shell->HideMessageBar();
    const NwObjFolder* root = NwObjFolder::rootFolder();
    if (!root || !hasOutdatedLibrary(*root, ClassLibraryCatalog::instance()))
        return;
    if (shell) {
        const std::u16string notice = text(noticeText);
        const std::u16string button = text(buttonText);
        const std::u16string tip = text(buttonToolTip);
        shell->ShowMessageBar(notice.c_str(), button.c_str(), tip.c_str());
    }
    shown = true;
}

bool OutdatedLibraries::noticeShown() {
    return shown;
}
