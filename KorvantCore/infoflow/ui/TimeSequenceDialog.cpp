#include "KorvantCore/infoflow/ui/TimeSequenceDialog.h"

#include "KorvantCore/infoflow/ActiveTimeSequence.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/infoflow/ui/TimeSequencePages.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantUI/objectdialogs/TimeSequenceDlg.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceRecording.h"
#include "KorvantUI/objectdialogs/pages/TimeSequenceStartValue.h"

#include <QCheckBox>
#include <QString>

#include <string>

namespace {

using RecorderSetting = ActiveTimeSequence::Setting;

CVantrixDialog* createTimeSequenceDialog(NwObj& object) {
    return new TimeSequenceDlg(object.getObjLink());
}

// The recorder of the object's origin; null for an object of its own.
const ActiveTimeSequence* originRecorder(const NwTimeSequence& node) {
    const auto* origin = dynamic_cast<const NwTimeSequence*>(node.origin());
    return origin ? origin->recorder() : nullptr;
}

void fillRecording(NwTimeSequence& node, const ActiveTimeSequence& recorder, bool derived,
                   TimeSequenceRecording& page) {
    const auto own = [derived](bool ownBit) { return !derived || ownBit; };
    // Paths name objects from the frame that holds the object.
    PathFieldContext::linkToFrame(node, page.value);
    page.value.SetEditFieldUtf8(recorder.path());
    page.value.SetChangeFlag(own(recorder.ownsPath()));
    page.mode.SetCurSel(recorder.isSampling() ? 1 : 0);
    page.mode.SetChangeFlag(own(recorder.ownsSampling()));
    page.showMode(recorder.isSampling() ? 1 : 0);
    TimeSequencePages::showTime(page.interval, recorder.period(), own(recorder.ownsPeriod()));
    page.activeBox()->setChecked(recorder.isActive());
    for (ChangeCtrl* control :
         {static_cast<ChangeCtrl*>(&page.value), static_cast<ChangeCtrl*>(&page.mode),
          static_cast<ChangeCtrl*>(&page.interval)})
        control->SetEnableChangeFlagWindow(derived);
}

// Each setting the page decides is set when it changed or was the origin's; an inherited one
// is the origin's again. Active comes last, so that it starts with the settings applied.
bool applyRecording(ActiveTimeSequence& recorder, const ActiveTimeSequence* origin,
                    TimeSequenceRecording& page) {
    if (origin && !page.value.GetChangeFlag()) {
        recorder.followOrigin(RecorderSetting::path, *origin);
    } else {
        const std::string path = page.value.GetEditFieldUtf8();
        if (path != recorder.path() || !recorder.ownsPath())
            recorder.setPath(path);
    }
    if (origin && !page.mode.GetChangeFlag()) {
        recorder.followOrigin(RecorderSetting::sampling, *origin);
    } else {
        const bool sampling = page.mode.GetCurSel() == 1;
        if (sampling != recorder.isSampling() || !recorder.ownsSampling())
            recorder.setSampling(sampling);
    }
    bool periodRead = true;
    if (origin && !page.interval.GetChangeFlag()) {
        recorder.followOrigin(RecorderSetting::period, *origin);
    } else {
        double period = recorder.period();
        periodRead = TimeSequencePages::readTime(page.interval, period);
        if (periodRead && (period != recorder.period() || !recorder.ownsPeriod()))
            recorder.setPeriod(period);
    }
    const bool active = page.activeBox()->isChecked();
    if (active != recorder.isActive())
        recorder.applySettings(active);
    return periodRead;
}

} // namespace

void TimeSequenceDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* node = dynamic_cast<NwTimeSequence*>(&object);
    auto* sequenceDialog = dynamic_cast<TimeSequenceDlg*>(dialog);
    ActiveTimeSequence* recorder = node ? node->recorder() : nullptr;
    if (!recorder || !sequenceDialog)
        return;
    if (TimeSequencePages::onContentsAction(*recorder, code))
        return;
    TimeSequenceStartValue* start = sequenceDialog->GetTimeSequenceStartValuePage();
    TimeSequenceRecording* recording = sequenceDialog->GetTimeSequenceRecordingPage();
    if (!start || !recording || !start->isCreated() || !recording->isCreated())
        return;
    const ActiveTimeSequence* origin = originRecorder(*node);
    if (code == actionFill) {
        TimeSequencePages::fillStartValues(*recorder, origin != nullptr, *start);
        fillRecording(*node, *recorder, origin != nullptr, *recording);
    } else if (code == actionApply) {
        TimeSequencePages::applyStartValues(*recorder, origin, *start);
        applyRecording(*recorder, origin, *recording);
    }
}

void TimeSequenceDialog::install() {
    ObjectDialogs::registerClass(
        {NwTimeSequence::Class(), createTimeSequenceDialog, onDialogEvent, false});
}
