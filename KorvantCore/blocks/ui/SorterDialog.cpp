/*
 * Connects a sorter's window with the sorter's own logic: the Attributes page is wrapped in a
 * SorterDialogPage and handed to the sorter, which reads and writes it. Window events arrive
 * through the handler that install registers, group changes through onPropertyGroupChanged, and
 * both find the page with attributesPageOf.
 */
#include "KorvantCore/blocks/ui/SorterDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/blocks/ui/SorterDialogPage.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CSorterDialog.h"
#include "KorvantUI/objectdialogs/pages/CSorterAttributes.h"

namespace {

CVantrixDialog* createSorterDialog(NwObj& station) {
    return new CSorterDialog(station.getObjLink());
}

CSorterAttributes* attributesPageOf(CVantrixDialog* dialog) {
    auto* sorterDialog = dynamic_cast<CSorterDialog*>(dialog);
    CSorterAttributes* page = sorterDialog ? sorterDialog->GetSorterAttrPage() : nullptr;
    // A page not created yet counts as no page, so callers need to test just one pointer.
    return page && page->isCreated() ? page : nullptr;
}

} // namespace

void SorterDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    auto* sorter = dynamic_cast<Sorter*>(&station);
    if (CSorterAttributes* attributes = attributesPageOf(dialog); sorter && attributes) {
        SorterDialogPage page(*attributes);
        sorter->onDialogEvent(code, page);
    }
    // Outside the condition: the common station pages get the event even when there is no
    // Attributes page to serve.
    MatCarrierDialog::onDialogEvent(station, code, dialog);
}

void SorterDialog::onPropertyGroupChanged(Sorter& sorter) {
    if (CSorterAttributes* attributes = attributesPageOf(ObjectDialogs::dialogOf(sorter))) {
        SorterDialogPage page(*attributes);
        sorter.onPropertyGroupChanged(page);
    }
}

void SorterDialog::install() {
    ObjectDialogs::registerClass({Sorter::Class(), createSorterDialog, onDialogEvent, false});
}
