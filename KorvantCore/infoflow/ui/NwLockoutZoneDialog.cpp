/*
 * Fills and applies the dialog of a lockout zone: its stop and resume controls, stop mode, member
 * list, active state and statistics. install registers the handler, which serves showing the
 * members without a dialog and needs the controls and resources pages for the rest. A derived zone
 * may own or inherit each setting separately; fill shows this through change flags and the inherit
 * box, and apply reads them back. Changes reach derived zones at the end of apply.
 */
#include "KorvantCore/infoflow/ui/NwLockoutZoneDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantCore/util/ui/ObjectPathsGrid.h"
#include "KorvantUI/objectdialogs/CNwLockoutZoneDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneControls.h"
#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneResources.h"
#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneStatistics.h"

#include <QLabel>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Zone = NwLockoutZone;

CVantrixDialog* createZoneDialog(NwObj& object) {
    return new CNwLockoutZoneDialog(object.getObjLink());
}

// An object without origin owns everything.
bool owns(const Zone& zone, std::uint32_t mark) {
    return !zone.origin() || (zone.marks() & mark);
}

// Null when there is no origin and also when the origin is of another class, so callers have to
// test the result.
const Zone* originZone(const Zone& zone) {
    return dynamic_cast<const Zone*>(zone.origin());
}

void fillControl(Zone& zone, EditPushChCtrl& field, const PathVar& control, bool own) {
    PathFieldContext::linkToFrame(zone, field);
    // A void path is passed as null, so the field is written as having no control.
    DialogFields::writeBoxPathVar(field, own, control.isVoid() ? nullptr : &control);
}

void fillControls(Zone& zone, CNwLockoutZoneControls& page) {
    fillControl(zone, page.stopControl, zone.stopControl(), owns(zone, Zone::ownStopControl));
    fillControl(zone, page.resumeControl, zone.resumeControl(), owns(zone, Zone::ownResumeControl));
    // The list is emptied first because fill can run again on the same page and would otherwise
    // add the modes twice.
    page.stopMode.ResetContent();
    for (std::int32_t mode : {1, 2})
        page.stopMode.AddString(BaseDLL::toUnicodeString(Zone::stopModeName(mode)).c_str());
    // Modes count from 1 and list positions from 0: mode 2 is position 1. apply adds the 1 back.
    page.stopMode.SetCurSel(zone.stopMode() - 1);
    page.stopMode.SetChangeFlag(owns(zone, Zone::ownStopMode));
}

// The zone's own list, or with the inherit box checked the origin's.
void showMembers(const Zone& zone, CNwLockoutZoneResources& page, bool inherited) {
    const Zone* origin = originZone(zone);
    // Without a usable origin the zone's own list is shown and marked as not inherited, even if
    // `inherited` is set.
    ObjectPathsGrid::show(page,
                          inherited && origin ? origin->memberPathTexts() : zone.memberPathTexts(),
                          inherited && origin);
}

void showTime(QLabel* label, double seconds) {
    if (label)
        DialogFields::writeBoxTimeSeconds(*label, seconds, false);
}

void fillStatistics(const Zone& zone, CNwLockoutZoneStatistics& page) {
    using Page = CNwLockoutZoneStatistics;
    // Taken once, so that the figures on the page come from the same record.
    const Zone::Statistics record = zone.statisticsNow();
    if (QLabel* portion = page.value(Page::portion)) {
        char text[32];
        // The portion is a fraction: 0.256 is shown as 25.60%.
        std::snprintf(text, sizeof text, "%.2f%%", record.stoppedPortion(zone.now()) * 100);
        portion->setText(QString::fromUtf8(text));
    }
    showTime(page.value(Page::totalTime), record.timeSum);
    if (QLabel* count = page.value(Page::count))
        count->setText(QString::number(record.stopCount));
    showTime(page.value(Page::durationMean), record.meanStop());
    showTime(page.value(Page::durationDeviation), record.stopDeviation());
    showTime(page.value(Page::intervalMean), record.meanInterval());
    showTime(page.value(Page::intervalDeviation), record.intervalDeviation());
}

// `stop` selects between the stop and the resume control. Only a derived zone can inherit, so
// without an origin the field's text is stored whatever its flag says.
void applyControl(Zone& zone, EditPushChCtrl& field, bool stop) {
    if (zone.origin() && !field.GetChangeFlag()) {
        zone.inheritSettings(stop ? Zone::ownStopControl : Zone::ownResumeControl);
        return;
    }
    zone.setControl(stop, field.GetEditFieldUtf8().c_str());
}

// The rows' paths, empty rows left out; false, with the first faulty one reported, when one
// can't become a member.
bool readMembers(const Zone& zone, CNwLockoutZoneResources& page, std::vector<PathVar>& paths) {
    for (const std::string& text : ObjectPathsGrid::rows(page)) {
        if (text.empty())
            continue;
        PathVar path;
        path.assignText(text.c_str());
        if (!zone.acceptable(path)) {
            // The message quotes the row as it was typed, not the path parsed from it.
            ResMessage::loadUtf8With1(Zone::invalidPathMessage, MsgArg::fromString(text.c_str()))
                .showErrorUtf8();
            return false;
        }
        paths.push_back(std::move(path));
    }
    return true;
}

void applyMembers(Zone& zone, CNwLockoutZoneResources& page) {
    // The box counts only for a derived zone; without an origin the rows are read even if it is
    // checked.
    if (zone.origin() && page.inherit.GetCheck()) {
        zone.inheritSettings(Zone::ownMembers);
        return;
    }
    std::vector<PathVar> paths;
    // One faulty row leaves the whole member list as it was, but apply still carries out the other
    // settings.
    if (!readMembers(zone, page, paths))
        return;
    std::string refused;
    zone.replaceMembers(paths, refused);
}

void apply(Zone& zone, CNwLockoutZoneDialog& dialog, CNwLockoutZoneControls& controls,
           CNwLockoutZoneResources& resources) {
    if (zone.origin() && !controls.stopMode.GetChangeFlag())
        zone.inheritSettings(Zone::ownStopMode);
    else
        zone.setStopMode(controls.stopMode.GetCurSel() + 1);
    applyControl(zone, controls.stopControl, true);
    applyControl(zone, controls.resumeControl, false);
    applyMembers(zone, resources);
    bool active = zone.isActive();
    bool own = false;
    dialog.active.ReadChBox(active, own);
    if (zone.origin() && !own)
        zone.inheritSettings(Zone::ownActive);
    else
        zone.setActive(active);
    // Runs after every setting has been stored or given back, so that derived zones follow the
    // final state once.
    zone.propagateToDerivatives();
}

void fill(Zone& zone, CNwLockoutZoneDialog& dialog, CNwLockoutZoneControls& controls,
          CNwLockoutZoneResources& resources, CNwLockoutZoneStatistics* statistics) {
    fillControls(zone, controls);
    // The list is inherited when the zone has an origin and its mark for own members is not set.
    showMembers(zone, resources, zone.origin() && !(zone.marks() & Zone::ownMembers));
    // The statistics page is optional: the handler does not require it, so a missing or not yet
    // created one is passed over here.
    if (statistics && statistics->isCreated())
        fillStatistics(zone, *statistics);
    dialog.active.WriteChBox(zone.isActive(), owns(zone, Zone::ownActive));
}

// Question and answer both travel through the page: the name is read from checkedName and the
// result left in nameAccepted. An empty path is refused before the zone is asked.
void checkName(const Zone& zone, CNwLockoutZoneResources& page) {
    PathVar path;
    path.assignText(page.checkedName.c_str());
    page.nameAccepted = !path.isVoid() && zone.controllable(path) != nullptr;
}

} // namespace

void NwLockoutZoneDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* zone = dynamic_cast<Zone*>(&object);
    if (!zone)
        return;
    // Comes before the page checks because it needs only the zone and so also works with no dialog
    // open.
    if (code == CNwLockoutZoneResources::actionShowMembers) {
        zone->showMembers();
        return;
    }
    auto* zoneDialog = dynamic_cast<CNwLockoutZoneDialog*>(dialog);
    CNwLockoutZoneControls* controls =
        zoneDialog ? zoneDialog->GetLockoutZoneControlsPage() : nullptr;
    CNwLockoutZoneResources* resources =
        zoneDialog ? zoneDialog->GetLockoutZoneResourcesPage() : nullptr;
    if (!controls || !resources || !controls->isCreated() || !resources->isCreated())
        return;
    switch (code) {
    case actionFill:
        fill(*zone, *zoneDialog, *controls, *resources, zoneDialog->GetLockoutZoneStatisticsPage());
        return;
    case actionApply:
        apply(*zone, *zoneDialog, *controls, *resources);
        return;
    case CNwLockoutZoneResources::actionInheritChanged:
        // Changes only what the page shows; the zone keeps its members until the apply action.
        showMembers(*zone, *resources, resources->inherit.GetCheck());
        return;
    case CNwLockoutZoneResources::actionCheckName:
        checkName(*zone, *resources);
        return;
    default:
        return;
    }
}

void NwLockoutZoneDialog::install() {
    ObjectDialogs::registerClass({Zone::Class(), createZoneDialog, onDialogEvent, false});
}
