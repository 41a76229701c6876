/*
 * Runs the library information dialog on a folder and writes accepted fields back. A record made
 * for a folder that is no library yet stays in a local pointer and moves into the folder only
 * after OK, while an existing one is edited in place. An empty name then leads to a question that
 * can end the folder's being a library.
 */
#include "KorvantCore/objects/ui/LibraryInfoEditor.h"

#include "KorvantCore/objects/LibraryFolders.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/tooldialogs/CLibraryInfoDialog.h"
#include "platform/ui/KeyboardState.h"

#include <memory>

namespace {

// A folder inside or holding a library cannot become one.
bool mayBecomeLibrary(NwObjFolder& folder) {
    bool found = false;
    folder.visitFolders([&found](NwObjFolder* inside) {
        // Assigned anew for each folder, so the walk must stop at the first hit; a later folder
        // without a library would reset it to false.
        found = inside->libraryInfo() != nullptr;
        return !found;
    });
    return !found && !LibraryInfo::enclosing(folder);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    // The break goes in front of a line once there is text, so "a" and "b" become two lines with
    // no break at the end.
    for (const std::string& line : lines)
        text.append(text.empty() ? "" : "\n").append(line);
    return text;
}

} // namespace

bool LibraryInfoEditor::editLibraryInfo(NwObj& object, bool hideAlternativePaths) {
    if (!object.isKindOf(NwObjFolder::Class()))
        return false;
    auto& folder = static_cast<NwObjFolder&>(object);
    std::unique_ptr<LibraryInfo> made;
    LibraryInfo* info = const_cast<LibraryInfo*>(folder.libraryInfo());
    if (!info) {
        if (!mayBecomeLibrary(folder)) {
            ResMessage::loadUtf8(LibraryFolders::subLibraryMessage).showErrorUtf8();
            return false;
        }
        made = std::make_unique<LibraryInfo>();
        info = made.get();
    }
    CLibraryInfoDialog dialog(&folder);
    // With the left Shift key held the texts show raw, language blocks and all.
    if (KeyboardState::shiftHeld()) {
        dialog.name = info->name();
        dialog.description = info->description().value_or("");
    } else {
        dialog.name = std::string(info->displayName(Palete::modelLanguageCode()));
        dialog.description =
            LibraryInfo::displayDescription(info->description(), Preferences::GetUILanguage());
    }
    dialog.version = info->version();
    dialog.requires3D = info->requires3D();
    dialog.prohibitAccess = info->prohibitsAccess();
    dialog.hideAlternativePaths = hideAlternativePaths;
    if (!hideAlternativePaths)
        dialog.alternativePaths = joined(info->alternativePaths());
    dialog.locked = folder.lockText() && !folder.lockText()->empty();
    dialog.lockedWithoutPassword = dialog.locked && folder.isLockPassword("");
    dialog.existingLibrary = !made;
    dialog.readOnly = NwObjFolder::lockingFolder(folder.location()) != nullptr;
    const bool accepted = dialog.DoModal() == QDialog::Accepted;
    if (accepted) {
        info->setRequires3D(dialog.requires3D);
        info->setProhibitsAccess(dialog.prohibitAccess);
        info->setVersion(dialog.version);
        auto orNone = [](const std::string& text) {
            // An empty description is stored as none.
            return text.empty() ? std::optional<std::string>() : std::optional<std::string>(text);
        };
        // The dialog may show just one language of the raw text, so untouched texts are not
        // written back; that would replace all languages by the one shown.
        if (dialog.hasNameChanged()) {
            info->setName(dialog.name);
            info->setDescription(orNone(dialog.description));
        } else if (dialog.hasDescriptionChanged()) {
            info->setDescription(orNone(dialog.description));
        }
        // Null leaves the stored paths as they are.
        if (const char* paths = dialog.getAltPaths())
            info->setAlternativePaths(paths);
    }
    if (info->name().empty()) {
        if (ResMessage::loadUtf8(emptyNameQuestion).askYesNoUtf8()) {
            // A record just made is not in the folder yet, so there is nothing to take off.
            if (!made)
                folder.setLibraryInfo(nullptr);
            Palete::refreshAll();
            return false;
        }
        // Declining keeps the library, which then needs some name.
        info->setName("no-name");
    }
    if (made && accepted) {
        folder.setLibraryInfo(std::move(made));
        folder.setFolderFlag(NwObjFolder::folderRoot, true);
    }
    Palete::refreshAll();
    return accepted;
}
