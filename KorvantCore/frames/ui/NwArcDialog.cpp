/*
 * Moves a connector's line width and colour between the object and the drawing page of its dialog.
 * install registers the handler with ObjectDialogs, and dialog events then arrive in
 * onDialogEvent. Applying writes the page into the connector and then fills the page again from
 * it, so the page shows the values as stored.
 */
#include "KorvantCore/frames/ui/NwArcDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/ui/ColorRef.h"
#include "KorvantUI/objectdialogs/CNwArcDialog.h"
#include "KorvantUI/objectdialogs/pages/CDrawAttr.h"

#include <QColor>

#include <optional>

namespace {

constexpr int actionApply = -2;
constexpr int actionFill = ObjectDialogs::actionFill;

CVantrixDialog* createArcDialog(NwObj& object) {
    return new CNwArcDialog(object.getObjLink());
}

void fill(const NwArc& arc, CDrawAttr& page) {
    page.width.WriteBoxNumber(arc.width());
    // The change flag tells the connector's own width from an inherited one; the colour has its
    // flag on a separate control.
    page.width.SetChangeFlag(arc.hasFlag(NwArc::ownWidth));
    page.color.WriteBox(ColorRef::toQColor(arc.color()));
    page.colorInherit.SetChangeFlag(arc.hasFlag(NwArc::ownColor));
}

// A value that is not the connector's own is its class's.
void apply(NwArc& arc, CDrawAttr& page) {
    // The cast gives null when there is no origin or it is not a connector; both reads below then
    // get a null inherited value.
    const auto* from = dynamic_cast<const NwArc*>(arc.origin());
    std::optional<QColor> inheritedColor;
    if (from)
        inheritedColor = ColorRef::toQColor(from->color());
    QColor color;
    const bool ownColor = page.color.ReadChBox2(color, inheritedColor ? &*inheritedColor : nullptr,
                                                page.colorInherit);
    arc.setColor(ColorRef::fromQColor(color));
    // The own bits share the connector's flags with its ends'.
    arc.setEndFlag(NwArc::ownColor, ownColor);
    int width = arc.width();
    // The 0 is a mere placeholder: without an origin its address is not passed.
    const int inheritedWidth = from ? from->width() : 0;
    const bool ownWidth = page.width.ReadChBoxNumber2(width, from ? &inheritedWidth : nullptr);
    arc.setWidth(width);
    arc.setEndFlag(NwArc::ownWidth, ownWidth);
}

} // namespace

void NwArcDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* arc = dynamic_cast<NwArc*>(&object);
    auto* arcDialog = dynamic_cast<CNwArcDialog*>(dialog);
    CDrawAttr* page = arcDialog ? arcDialog->GetDrawAttrPage() : nullptr;
    // Events for other objects or dialogs, or before the page's controls exist, are ignored, since
    // both steps below use those controls.
    if (!arc || !page || !page->isCreated())
        return;
    if (code == actionApply)
        apply(*arc, *page);
    // Not an else branch: an apply must fall through to the refill.
    if (code == actionApply || code == actionFill)
        fill(*arc, *page);
}

void NwArcDialog::install() {
    ObjectDialogs::registerClass({NwArc::Class(), createArcDialog, onDialogEvent, false});
}
