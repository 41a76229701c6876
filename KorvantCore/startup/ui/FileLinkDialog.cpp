/*
 * Registers the file link's dialog with ObjectDialogs, which then gets it from
 * createFileLinkDialog and passes its actions to onDialogEvent. That function copies the name and
 * the embed state between link and page.
 */
#include "KorvantCore/startup/ui/FileLinkDialog.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantUI/objectdialogs/CNwFileLink_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CFileLinkAttr.h"

#include <QAbstractButton>
#include <QString>

namespace {

CVantrixDialog* createFileLinkDialog(NwObj& object) {
    return new CNwFileLink_Dialog(object.getObjLink());
}

} // namespace

void FileLinkDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* fileLink = dynamic_cast<NwFileLink*>(&object);
    auto* linkDialog = dynamic_cast<CNwFileLink_Dialog*>(dialog);
    CFileLinkAttr* page = linkDialog ? linkDialog->GetFileLinkAttrPage() : nullptr;
    // A wrong object type, a missing dialog or a page not yet created ends the action without a
    // change.
    if (!fileLink || !page || !page->isCreated())
        return;
    QAbstractButton* embed = page->embed();
    if (code == actionFill) {
        const std::u16string name = QString::fromStdString(fileLink->fileName()).toStdU16String();
        page->fileName.SetEditField(name.c_str());
        // The change flag carries whether the link has a name of its own; applying hands it back.
        page->fileName.SetChangeFlag(fileLink->ownsFileName());
        if (embed)
            embed->setChecked(fileLink->embeds());
    } else if (code == actionApply) {
        fileLink->applyDialog(page->fileName.GetEditFieldUtf8(), page->fileName.GetChangeFlag(),
                              embed && embed->isChecked());
        // Comes after applyDialog so that the icon is chosen from the new name.
        fileLink->showFileTypeIcon();
    }
}

void FileLinkDialog::install() {
    ObjectDialogs::registerClass({NwFileLink::Class(), createFileLinkDialog, onDialogEvent, false});
}
