/*
 * Connects a footpath with its dialog. Each event goes to the curve page's handler first, and only
 * then to the footpath's own part. Applying writes the length and width from the page to the
 * footpath and then fills the page again, so the boxes show what the footpath holds even after a
 * refusal. install() registers the dialog's factory and this handler for the footpath class.
 */
#include "KorvantCore/transport/ui/FootPathDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CNwFootPathDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwFootPathAttr.h"

#include <QLabel>
#include <QString>

#include <string>

namespace {

CVantrixDialog* createFootPathDialog(NwObj& footpath) {
    return new CNwFootPathDialog(footpath.getObjLink());
}

void reportRefusal(std::uint32_t message, const NwFootPath& footpath) {
    ResMessage::loadUtf8With1(message, MsgArg::fromString(footpath.getName())).reportErrorUtf8();
}

void fill(const NwFootPath& footpath, CNwFootPathAttr& page) {
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    for (int id : {CNwFootPathAttr::lengthUnitId, CNwFootPathAttr::widthUnitId})
        if (QLabel* shown = page.unit(id))
            shown->setText(QString::fromUtf8(unit.name));
    // The footpath's value is divided by the unit's factor here and multiplied by it in apply():
    // with a factor of 0.01, a length of 2.5 shows as 250.
    page.length.WriteBoxNumber(footpath.length() / unit.factor);
    // The change flag stands for ownership of the value, and apply() reads it back in that sense.
    page.length.SetChangeFlag(footpath.ownsLength());
    // While the curve gives the footpath its length, the length is the curve's to change.
    page.length.EnableWindow(!footpath.transfersCurveLength());
    page.width.WriteBoxNumber(footpath.width() / unit.factor);
    page.width.SetChangeFlag(footpath.ownsWidth());
}

void apply(NwFootPath& footpath, CNwFootPathAttr& page) {
    const double metresPerUnit = PredestSettings::lengthUnitInEffect().factor;
    const double length = page.length.ReadBoxDouble() * metresPerUnit;
    // A footpath without an origin has nothing to inherit from, so its length is its own whatever
    // the flag says.
    const bool lengthOwn = page.length.GetChangeFlag() || !footpath.origin();
    // A change of ownership alone is enough for the call, even with the same length. A result of 0
    // means accepted; anything else is the message to report.
    if (length != footpath.length() || lengthOwn != footpath.ownsLength())
        if (const std::uint32_t refused = footpath.setFootpathLength(length, lengthOwn))
            reportRefusal(refused, footpath);
    const double width = page.width.ReadBoxDouble() * metresPerUnit;
    if (page.width.GetChangeFlag() && width != footpath.width()) {
        std::uint32_t message = 0;
        // A refusal that leaves the message at 0 is reported with the general one.
        if (!footpath.takeWidth(width, message))
            reportRefusal(message ? message : NwPolyNode::widthRefusedMessage, footpath);
    }
}

void showWalkers(const NwFootPath& footpath) {
    auto* table = new Table(nullptr, List::copyMode);
    const std::optional<std::string> path = footpath.getPath();
    // Without a path the table is named just ".Contents".
    table->setName(((path ? *path : std::string()) + ".Contents").c_str());
    table->setEditMode(0); // read-only
    footpath.fillContentsList(*table);
    ListEditor::openAlone(*table);
}

} // namespace

void FootPathDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    PolyCurvePage::onDialogEvent(object, code, dialog);
    auto* footpath = dynamic_cast<NwFootPath*>(&object);
    if (!footpath)
        return;
    // Handled before the page is looked up, because the list of walkers needs no open dialog.
    if (code == actionContents) {
        showWalkers(*footpath);
        return;
    }
    auto* footPathDialog = dynamic_cast<CNwFootPathDialog*>(dialog);
    CNwFootPathAttr* page = footPathDialog ? footPathDialog->GetNwFootPathAttrPage() : nullptr;
    if (!page)
        return;
    // Must come before the fill, which would overwrite the user's input with the old values.
    if (code == ObjectDialogs::dialogApply)
        apply(*footpath, *page);
    if (code == ObjectDialogs::dialogApply || code == ObjectDialogs::actionFill)
        fill(*footpath, *page);
}

void FootPathDialog::install() {
    ObjectDialogs::registerClass({NwFootPath::Class(), createFootPathDialog, onDialogEvent, false});
}
