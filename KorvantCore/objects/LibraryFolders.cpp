/*
 * Finds, deletes and checks library folders in the tree of loaded objects. The search visits
 * folders and compares their current and former paths with a list of names. The deletion works
 * outwards from the object: toolbox buttons first, then the object, then a folder left without
 * content, and at the end the methods that were queued meanwhile. The check looks up the locations
 * and then through the members, and hands back a finished message text as its reason for refusing.
 */
#include "KorvantCore/objects/LibraryFolders.h"

#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/Profiler.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/Toolbox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <string_view>

namespace {

// The view is copied into a string because the comparison takes C strings and a view need not end
// in a zero byte.
bool isOneOf(std::string_view path, const std::vector<std::string>& names) {
    const std::string text(path);
    return std::any_of(names.rbegin(), names.rend(), [&text](const std::string& name) {
        return compareNamesNoCase(text.c_str(), name.c_str()) == 0;
    });
}

bool isNamedBy(const NwObjFolder& folder, const std::vector<std::string>& names) {
    if (isOneOf(folder.getPath().value_or(""), names))
        return true;
    // The former paths count only for a folder with a library record; a plain folder can match by
    // its current path alone.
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
        // Returning false ends the visit, so the first match in visiting order is kept and no
        // later folder can replace it.
        return found == nullptr;
    });
    return found;
}

namespace {

bool holdsOnlyPaletteToolbar(const NwObjFolder& folder) {
    return folder.childCount() == 0 ||
           (folder.childCount() == 1 && folder.childAt(0)->isKindOf(NwToolbar::Class()));
}

// The condition is asked again after each run, so methods queued by a running method are run too.
// The loop ends when nothing is pending or the queued work has to wait.
void runQueuedMethods() {
    while (Interpreter::executionPending() && !Interpreter::queuedWorkWaits()) {
        const std::uint64_t start = Profiler::isActive() ? Profiler::now() : 0;
        Interpreter::runPending();
        if (Profiler::isActive())
            Profiler::addElapsed(Profiler::now() - start);
    }
}

} // namespace

void LibraryFolders::deleteLibraryFolder(NwObj& object, NwObjFolder*& parent) {
    bool buttonRemoved = false;
    // The call stands on the right of |=, which does not short-circuit, so each tab is asked to
    // drop the object even after one has done so.
    for (NwToolbar* toolbar : Toolbox::tabs())
        buttonRemoved |= toolbar->delObject(&object) > 0;
    if (buttonRemoved)
        Toolbox::refresh();
    // The location is fetched before the deletion, while the object can still be asked for it. The
    // cast gives null when the object does not lie directly in a folder, and then no folder is
    // removed after it.
    auto* location = dynamic_cast<NwObjFolder*>(object.location());
    object.deleteObject();
    if (location && location != NwObjFolder::rootFolder() && holdsOnlyPaletteToolbar(*location)) {
        location->deleteObject();
        parent = nullptr;
    }
    runQueuedMethods();
}

namespace {

std::string messageText(std::uint32_t number) {
    return ResMessage::loadUtf8(number).formatUtf8();
}

} // namespace

std::optional<std::string> LibraryFolders::checkCanBeLibrary(NwObj& object) {
    if (!object.isKindOf(NwObjFolder::Class()) || &object == NwObjFolder::rootFolder())
        return messageText(onlyFolderMessage);
    auto& folder = static_cast<NwObjFolder&>(object);
    // An enclosing library rules the object out, so this walk up the locations comes before the
    // costlier visit of the members.
    for (NwObj* place = folder.location(); place && place->isKindOf(NwObjFolder::Class());
         place = place->location())
        if (static_cast<NwObjFolder*>(place)->libraryInfo())
            return messageText(subLibraryMessage);
    folder.setFolderFlag(NwObjFolder::folderRoot, true);
    bool subLibrary = false;
    std::vector<NwObj*> outside;
    folder.visitWith([&](NwObj* member) {
        if (member != &folder && member->isKindOf(NwObjFolder::Class()) &&
            static_cast<NwObjFolder*>(member)->libraryInfo()) {
            subLibrary = true;
            return false;
        }
        // The checked folder counts as a library while it is checked.
        for (NwObj* origin = member->origin(); origin; origin = origin->origin()) {
            // Each member's origins are followed upwards past those inside the folder or in some
            // library. The first one that is neither is noted once and ends the chain: if two
            // members derive from the same outside class, its path is listed once.
            if (origin->isOrLiesIn(folder) || LibraryInfo::enclosing(*origin))
                continue;
            if (std::ranges::find(outside, origin) == outside.end())
                outside.push_back(origin);
            break;
        }
        return true;
    });
    if (subLibrary)
        return messageText(subLibraryMessage);
    if (outside.empty())
        return std::nullopt;
    std::string paths;
    // With 12 outside origins the message gets ten paths and a line of three dots; with exactly
    // ten it gets no dots.
    for (std::size_t i = 0; i < outside.size() && i < listedOrigins; ++i)
        paths += "\n" + outside[i]->getPath().value_or("");
    if (outside.size() > listedOrigins)
        paths += "\n...";
    return std::string(
        ResMessage::loadUtf8With1(outsideOriginsMessage, MsgArg::fromString(paths.c_str()))
            .formatUtf8());
}
