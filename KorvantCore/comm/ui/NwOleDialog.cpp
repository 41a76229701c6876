#include "KorvantCore/comm/ui/NwOleDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/NwOle.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/objectdialogs/CNwOleDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwOleAttribute.h"

#include <QAbstractButton>

namespace {

CVantrixDialog* createOleDialog(NwObj& object) {
    return new CNwOleDialog(object.getObjLink());
}

void fill(NwOle& ole, CNwOleDialog& dialog, CNwOleAttribute& page) {
    const bool derived = ole.origin() != nullptr;
    auto own = [&](std::uint8_t mark) { return !derived || (ole.ownMarks() & mark); };
    if (QAbstractButton* active = dialog.activeBox())
        active->setChecked(ole.isActive());
    page.className.SetEditField(BaseDLL::toUnicodeString(ole.className().c_str()).c_str());
    page.className.SetChangeFlag(own(NwOle::ownClassName));
    PathFieldContext::linkToFrame(ole, page.callback);
    const PathVar& callback = ole.callback();
    DialogFields::writeBoxPathVar(page.callback, own(NwOle::ownCallback),
                                  callback.isVoid() ? nullptr : &callback);
    page.displayInFrame.WriteChBox(ole.displayedInNetwork(), own(NwOle::ownDisplayFlag));
}

void apply(NwOle& ole, CNwOleDialog& dialog, CNwOleAttribute& page) {
    NwOle::DialogValues values;
    values.className = page.className.GetEditFieldUtf8();
    values.classNameOwn = page.className.GetChangeFlag();
    values.callback = page.callback.GetEditFieldUtf8();
    values.callbackOwn = page.callback.GetChangeFlag();
    page.displayInFrame.ReadChBox(values.insideNetwork, values.insideNetworkOwn);
    QAbstractButton* active = dialog.activeBox();
    values.active = active ? active->isChecked() : ole.isActive();
    ole.applyDialog(values);
    // A start that failed leaves the object inactive.
    if (active)
        active->setChecked(ole.isActive());
}

} // namespace

void NwOleDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* ole = dynamic_cast<NwOle*>(&object);
    if (!ole)
        return;
    if (code == actionOverview) {
        ListEditor::open(NwOle::overview());
        return;
    }
    if (code == actionTypeInfo) {
        ListEditor::open(ole->typeInfoTable());
        return;
    }
    auto* oleDialog = dynamic_cast<CNwOleDialog*>(dialog);
    CNwOleAttribute* page = oleDialog ? oleDialog->GetNwOleAttributePage() : nullptr;
    if (!page || !page->isCreated())
        return;
    if (code == actionFill)
        fill(*ole, *oleDialog, *page);
    else if (code == actionApply)
        apply(*ole, *oleDialog, *page);
}

void NwOleDialog::install() {
    ObjectDialogs::registerClass({NwOle::Class(), createOleDialog, onDialogEvent, false});
}
