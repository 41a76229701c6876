/*
 * Connects text-file interfaces with their dialog: install registers the creating function and the
 * event handler, and the handler passes each action code on. Filling and applying share one
 * convention, in which a field's change flag says that the object has its own value instead of its
 * origin's. Deleting the file works on the object alone and needs no open page.
 */
#include "KorvantCore/infoflow/ui/FileSSDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/EnumTable.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ui/EnumTableCombo.h"
#include "KorvantUI/objectdialogs/CFileSS_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CFileSS_Attr.h"

namespace {

CVantrixDialog* createFileDialog(NwObj& object) {
    return new CFileSS_Dialog(object.getObjLink());
}

void fill(const FileSS& file, CFileSS_Attr& page) {
    const bool derived = file.origin() != nullptr;
    page.fileName.SetEditField(BaseDLL::toUnicodeString(file.fileName().c_str()).c_str());
    page.fileName.SetChangeFlag(!derived || file.ownsFileName());
    // The combo's values are the code pages plus one.
    EnumTableCombo::selectInComboOneBased(FileSS::encodings, page.encoding, file.codePage(),
                                          !derived || file.ownsEncoding());
}

// A cleared flag on a derived object gives the setting back to the origin, while an object without
// origin stores the field whatever its flag says.
void apply(FileSS& file, CFileSS_Attr& page) {
    const bool derived = file.origin() != nullptr;
    if (!derived || page.fileName.GetChangeFlag())
        file.setFileName(page.fileName.GetEditFieldUtf8());
    else
        file.inheritFileName();
    if (derived && !page.encoding.GetChangeFlag())
        file.inheritCodePage();
    else
        // The combo's values are the code pages plus one.
        file.setCodePage(static_cast<std::uint16_t>(
            EnumTableCombo::valueAtComboIndex(FileSS::encodings, page.encoding) - 1));
    // Comes last, so that the derived objects are updated from the final file name and encoding.
    file.propagateToDerivatives();
}

void deleteAfterQuestion(FileSS& file) {
    // Any answer other than yes leaves the file alone.
    if (showMessageId(FileSSDialog::deleteQuestion, buttonsYesNo, iconQuestion) == answerYes)
        file.deleteFile();
}

} // namespace

void FileSSDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* file = dynamic_cast<FileSS*>(&object);
    if (!file)
        return;
    // Handled before the page is looked up, since the dialog may be null here.
    if (code == actionDeleteFile) {
        deleteAfterQuestion(*file);
        return;
    }
    auto* fileDialog = dynamic_cast<CFileSS_Dialog*>(dialog);
    CFileSS_Attr* page = fileDialog ? fileDialog->GetFileSSPage() : nullptr;
    if (!page || !page->isCreated())
        return;
    if (code == actionFill)
        fill(*file, *page);
    else if (code == actionApply)
        apply(*file, *page);
}

void FileSSDialog::install() {
    ObjectDialogs::registerClass({FileSS::Class(), createFileDialog, onDialogEvent, false});
}
