/*
 * Moves a Sankey diagram's settings and its list of observed objects between the diagram and the
 * two pages of its dialog. The event handler sorts the action codes: fill writes both pages, apply
 * reads both back, and the remaining codes switch the object list between inherited and own, check
 * a single name or toggle the diagram. Settings travel as one struct whose local bits say which
 * values are the diagram's own. Lengths are converted with the unit in effect on the way out and
 * back, so the unit has to be the same for both.
 */
#include "KorvantCore/displays/ui/NwSankeyDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/ui/ColorRef.h"
#include "KorvantCore/util/ui/ObjectPathsGrid.h"
#include "KorvantUI/objectdialogs/CNwSankey_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CNwSankey_Attribute.h"
#include "KorvantUI/objectdialogs/pages/CNwSankey_Objects.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

CVantrixDialog* createSankeyDialog(NwObj& object) {
    return new CNwSankey_Dialog(object.getObjLink());
}

// "The object '%' is neither a workplace nor a worker pool."
constexpr std::uint32_t notObservableMessage = 9705;

// A path without text is shown as an empty row, which readObjects skips again.
void showObjects(CNwSankey_Objects& page, const std::vector<PathVar>& objects, bool inherited) {
    std::vector<std::string> paths;
    for (const PathVar& path : objects)
        paths.push_back(path.getPath().value_or(""));
    ObjectPathsGrid::show(page, paths, inherited);
}

// Inheriting needs both an origin and a cleared local bit; a diagram without an origin gives false
// whatever its bits say.
bool inheritsObjects(const NwSankey& diagram) {
    return diagram.origin() && !(diagram.localFlags() & NwSankey::localObjects);
}

// The paths of the grid: empty rows, repeated objects and objects that show no workers are
// left out, the first of these reported.
std::vector<PathVar> readObjects(NwSankey& diagram, CNwSankey_Objects& page) {
    // The result keeps the grid's order, and of several rows for one object the first stays.
    std::vector<PathVar> objects;
    bool reported = false;
    for (const std::string& text : ObjectPathsGrid::rows(page)) {
        PathVar path;
        path.assignText(text.c_str());
        if (path.isVoid())
            continue;
        if (!diagram.isValidObject(path)) {
            // The exchange returns the former value and sets the flag, so with three unsuitable
            // paths the message appears for the first and the other two are skipped silently.
            if (!std::exchange(reported, true))
                ResMessage::loadUtf8With1(notObservableMessage, MsgArg::fromString(text.c_str()))
                    .showErrorUtf8();
            continue;
        }
        // Paths are resolved from the diagram's location, so two different spellings that lead to
        // one object count as a repetition, just as two equal paths do.
        NwObj* object = path.resolveObject(diagram.location());
        if (std::none_of(objects.begin(), objects.end(), [&](const PathVar& listed) {
                return listed == path || listed.resolveObject(diagram.location()) == object;
            }))
            objects.push_back(std::move(path));
    }
    return objects;
}

// Writes each value together with its local bit, which becomes the change flag of its control.
void fill(NwSankey& diagram, CNwSankey_Dialog& dialog, CNwSankey_Attribute& page) {
    const NwSankey::DialogSettings settings = diagram.dialogSettings();
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    dialog.collectData.WriteChBox(settings.collectData,
                                  settings.local & NwSankey::localCollectData);
    char text[32];
    // The stored width is divided by the unit's factor and apply multiplies by it: with a factor
    // of 0.5 a stored 3 is shown as 6, and 6 is read back as 3. The format drops trailing zeros,
    // so it shows 6 and not 6.000.
    std::snprintf(text, sizeof text, "%.15g", settings.maximumWidth / unit.factor);
    page.maximumWidth.SetEditField(BaseDLL::toUnicodeString(text).c_str());
    page.maximumWidth.SetChangeFlag(settings.local & NwSankey::localMaximumWidth);
    page.showLengthUnit(QString::fromUtf8(unit.name));
    page.color.WriteBox(ColorRef::toQColor(settings.color));
    page.colorInherit.SetChangeFlag(settings.local & NwSankey::localColor);
}

// Takes the present settings as a base and overwrites them from the controls before handing the
// whole struct back in a single call.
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
    // Built from nothing and not from the old bits, so a value set back to inherited loses its
    // bit.
    wanted.local = static_cast<std::uint8_t>(
        (localCollect ? NwSankey::localCollectData : 0) |
        (page.maximumWidth.GetChangeFlag() ? NwSankey::localMaximumWidth : 0) |
        (page.colorInherit.GetChangeFlag() ? NwSankey::localColor : 0));
    diagram.applyDialogSettings(wanted);
}

// The grid is left unread when the box is checked and the diagram agrees to inherit. If
// inheritObjects returns false, the rows become the diagram's own list after all.
void applyObjects(NwSankey& diagram, CNwSankey_Objects& page) {
    if (page.inherit.GetCheck() && diagram.inheritObjects())
        return;
    diagram.setObjects(readObjects(diagram, page));
}

// The box shows the origin's list, read-only, or the diagram's own; without an origin there is
// only the own one.
void followObjectsInherit(NwSankey& diagram, CNwSankey_Objects& page) {
    const NwSankey* origin = dynamic_cast<const NwSankey*>(diagram.origin());
    if (!origin) {
        page.inherit.SetCheck(false);
        return;
    }
    // Both lists come from the objects as they are stored, not from the rows in the grid; the last
    // argument tells the grid whether it shows an inherited list.
    showObjects(page, page.inherit.GetCheck() ? origin->objects() : diagram.objects(),
                page.inherit.GetCheck());
}

} // namespace

void NwSankeyDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* diagram = dynamic_cast<NwSankey*>(&object);
    auto* sankeyDialog = dynamic_cast<CNwSankey_Dialog*>(dialog);
    CNwSankey_Attribute* page = sankeyDialog ? sankeyDialog->GetNwSankeyAttributePage() : nullptr;
    CNwSankey_Objects* objects = sankeyDialog ? sankeyDialog->GetNwSankeyObjectsPage() : nullptr;
    // Both pages must exist for any of the codes, since fill and apply touch the two of them
    // together.
    if (!diagram || !page || !page->isCreated() || !objects || !objects->isCreated())
        return;
    if (code == actionFill) {
        fill(*diagram, *sankeyDialog, *page);
        showObjects(*objects, diagram->objects(), inheritsObjects(*diagram));
    } else if (code == actionApply) {
        // The objects go first; apply then asks for the diagram's settings afresh and so starts
        // from the state the new list has left.
        applyObjects(*diagram, *objects);
        apply(*diagram, *sankeyDialog, *page);
    } else if (code == CNwSankey_Objects::inheritAction) {
        followObjectsInherit(*diagram, *objects);
    } else if (code == CNwSankey_Objects::validateAction) {
        // A question from the page: the name comes in checkedName and the answer goes back in
        // nameAccepted, using the same test that readObjects applies to the rows.
        PathVar path;
        path.assignText(objects->checkedName.c_str());
        objects->nameAccepted = diagram->isValidObject(path);
    } else if (code == CNwSankey_Dialog::showDiagramAction)
        diagram->handleMenuCommand(NwSankey::toggleCommand);
}

void NwSankeyDialog::install() {
    ObjectDialogs::registerClass({NwSankey::Class(), createSankeyDialog, onDialogEvent, false});
}
