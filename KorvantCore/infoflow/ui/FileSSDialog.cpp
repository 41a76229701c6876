#include "KorvantCore/infoflow/ui/FileSSDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/objectdialogs/CFileSS_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CFileSS_Attr.h"

#include <array>

namespace {

// The combo's entries in their order.
constexpr std::array<std::uint16_t, 3> encodings = {FileSS::ansi, FileSS::utf8, FileSS::utf16};

CVantrixDialog* createFileDialog(NwObj& object) {
    return new CFileSS_Dialog(object.getObjLink());
}

void fill(const FileSS& file, CFileSS_Attr& page) {
    const bool derived = file.origin() != nullptr;
    page.fileName.SetEditField(BaseDLL::toUnicodeString(file.fileName().c_str()).c_str());
    page.fileName.SetChangeFlag(!derived || file.ownsFileName());
    page.encoding.ResetContent();
    long selected = 0;
    for (std::size_t i = 0; i < encodings.size(); ++i) {
        page.encoding.AddString(
            BaseDLL::toUnicodeString(FileSS::encodingName(encodings[i])).c_str());
        if (encodings[i] == file.codePage())
            selected = static_cast<long>(i);
    }
    page.encoding.SetCurSel(selected);
    page.encoding.SetChangeFlag(!derived || file.ownsEncoding());
}

void apply(FileSS& file, CFileSS_Attr& page) {
    const bool derived = file.origin() != nullptr;
    if (!derived || page.fileName.GetChangeFlag())
        file.setFileName(page.fileName.GetEditFieldUtf8());
    else
        file.inheritFileName();
    const long selected = page.encoding.GetCurSel();
    if (derived && !page.encoding.GetChangeFlag())
        file.inheritCodePage();
    else if (selected >= 0 && selected < static_cast<long>(encodings.size()))
        file.setCodePage(encodings[static_cast<std::size_t>(selected)]);
    file.propagateToDerivatives();
}

void deleteAfterQuestion(FileSS& file) {
    if (showMessageId(FileSSDialog::deleteQuestion, buttonsYesNo, iconQuestion) == answerYes)
        file.deleteFile();
}

} // namespace

void FileSSDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* file = dynamic_cast<FileSS*>(&object);
    if (!file)
        return;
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
