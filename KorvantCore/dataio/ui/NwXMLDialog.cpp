/*
 * Carries the file name, context and import method between an NwXML object and the Attributes page
 * of its dialog. Each field travels as a text with a flag that tells whether the value is the
 * object's own, and both directions use the same pairs.
 */
#include "KorvantCore/dataio/ui/NwXMLDialog.h"

#include "KorvantCore/dataio/NwXML.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CXMLDialog.h"
#include "KorvantUI/objectdialogs/pages/CXMLAttr.h"

#include <QString>

#include <string>

namespace {

CVantrixDialog* createXmlDialog(NwObj& object) {
    return new CXMLDialog(object.getObjLink());
}

void show(EditChCtrl& field, const std::string& text, bool own) {
    // Kept in a named variable because c_str() must stay valid during the call.
    const std::u16string wide = QString::fromStdString(text).toStdU16String();
    field.SetEditField(wide.c_str());
    // Set after the text, so that the object's state is what finally stands in the field.
    field.SetChangeFlag(own);
}

} // namespace

void NwXMLDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* xml = dynamic_cast<NwXML*>(&object);
    if (!xml)
        return;
    // Handled before the page is looked up, so deleting works without an open dialog.
    if (code == actionDeleteFile) {
        xml->deleteFileAfterQuestion();
        return;
    }
    auto* xmlDialog = dynamic_cast<CXMLDialog*>(dialog);
    CXMLAttr* page = xmlDialog ? xmlDialog->GetXMLAttrPage() : nullptr;
    // A page that is not created yet has no fields to read or write.
    if (!page || !page->isCreated())
        return;
    if (code == actionFill) {
        // One bit for each field; a nonzero result of the mask becomes true.
        const std::uint8_t own = xml->ownFlags();
        show(page->fileName, xml->fileName(), own & NwXML::ownFilename);
        show(page->context, xml->context(), own & NwXML::ownContext);
        show(page->importMethod, xml->readDestination().getPath().value_or(""),
             own & NwXML::ownReadDestination);
    } else if (code == actionApply) {
        // All three pairs go over in one call, so the object sees the whole change at once.
        xml->applyDialog(page->fileName.GetEditFieldUtf8(), page->fileName.GetChangeFlag(),
                         page->context.GetEditFieldUtf8(), page->context.GetChangeFlag(),
                         page->importMethod.GetEditFieldUtf8(), page->importMethod.GetChangeFlag());
    }
}

void NwXMLDialog::install() {
    ObjectDialogs::registerClass({NwXML::Class(), createXmlDialog, onDialogEvent, false});
}
