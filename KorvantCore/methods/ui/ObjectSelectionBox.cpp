/*
 * Shows the modal object selection, titled and started at a given object if wanted, and returns
 * the chosen text, or nothing when it is not accepted.
 */
#include "KorvantCore/methods/ui/ObjectSelectionBox.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/tooldialogs/CObjectSelection.h"

#include <QDialog>

std::optional<std::string> ObjectSelectionBox::choose(const std::string& caption, NwObj* start) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    ObjLink* link = start ? facade->GetObjLink(start) : nullptr;
    std::string chosen;
    CObjectSelection selection(nullptr, &chosen, nullptr, link, true);
    if (!caption.empty())
        selection.setWindowTitle(QString::fromStdString(caption));
    const bool accepted = selection.DoModal() == QDialog::Accepted;
    // The link is given back on both outcomes, so this precedes the accepted check.
    if (link)
        facade->ForgetObjLink(link);
    if (!accepted)
        return std::nullopt;
    return chosen;
}

void ObjectSelectionBox::install() {
    static ObjectSelectionBox box;
    ObjectSelectBox::install(&box);
}
