#include "KorvantCore/displays/ui/NwSankeyDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/ui/ColorRef.h"
#include "KorvantUI/objectdialogs/CNwSankey_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CNwSankey_Attribute.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

CVantrixDialog* createSankeyDialog(NwObj& object) {
    return new CNwSankey_Dialog(object.getObjLink());
}

void fill(NwSankey& diagram, CNwSankey_Dialog& dialog, CNwSankey_Attribute& page) {
    const NwSankey::DialogSettings settings = diagram.dialogSettings();
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    dialog.collectData.WriteChBox(settings.collectData,
                                  settings.local & NwSankey::localCollectData);
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", settings.maximumWidth / unit.factor);
    page.maximumWidth.SetEditField(BaseDLL::toUnicodeString(text).c_str());
    page.maximumWidth.SetChangeFlag(settings.local & NwSankey::localMaximumWidth);
    page.showLengthUnit(QString::fromUtf8(unit.name));
    page.color.WriteBox(ColorRef::toQColor(settings.color));
    page.colorInherit.SetChangeFlag(settings.local & NwSankey::localColor);
}

void apply(NwSankey& diagram, CNwSankey_Dialog& dialog, CNwSankey_Attribute& page) {
    NwSankey::DialogSettings wanted = diagram.dialogSettings();
    bool localCollect = false;
    dialog.collectData.ReadChBox(wanted.collectData, localCollect);
    const std::string text = page.maximumWidth.GetEditFieldUtf8();
    char* end = nullptr;
    const double width = std::strtod(text.c_str(), &end);
    // A field without a number keeps the width: a negative one is not taken.
    wanted.maximumWidth =
        end != text.c_str()
            ? static_cast<float>(width * PredestSettings::lengthUnitInEffect().factor)
            : -1.0F;
    wanted.color = ColorRef::fromQColor(page.color.colour());
    wanted.local = static_cast<std::uint8_t>(
        (localCollect ? NwSankey::localCollectData : 0) |
        (page.maximumWidth.GetChangeFlag() ? NwSankey::localMaximumWidth : 0) |
        (page.colorInherit.GetChangeFlag() ? NwSankey::localColor : 0));
    diagram.applyDialogSettings(wanted);
}

} // namespace

void NwSankeyDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* diagram = dynamic_cast<NwSankey*>(&object);
    auto* sankeyDialog = dynamic_cast<CNwSankey_Dialog*>(dialog);
    CNwSankey_Attribute* page = sankeyDialog ? sankeyDialog->GetNwSankeyAttributePage() : nullptr;
    if (!diagram || !page || !page->isCreated())
        return;
    if (code == actionFill)
        fill(*diagram, *sankeyDialog, *page);
    else if (code == actionApply)
        apply(*diagram, *sankeyDialog, *page);
    else if (code == CNwSankey_Dialog::showDiagramAction)
        diagram->handleMenuCommand(NwSankey::toggleCommand);
}

void NwSankeyDialog::install() {
    ObjectDialogs::registerClass({NwSankey::Class(), createSankeyDialog, onDialogEvent, false});
}
