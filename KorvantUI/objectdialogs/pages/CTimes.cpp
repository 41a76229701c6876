/*
 * Builds the page of times and offers methods that reduce it to the rows a kind of object needs.
 * OnInitDialog creates the fields, picks the place of the moving time by the kind of sheet, and
 * hides the dwell and moving times; the methods for the different looks therefore belong after it.
 * Those methods mostly hide rows and don't bring back what another one hid, so they aren't meant
 * to be switched between. One hint label follows the time field last focused or changed.
 */
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "KorvantUI/objectdialogs/pages/CNwConverterAttr.h"

#include <QEvent>
#include <QLabel>

#include <array>

namespace {

constexpr std::string_view timesPageClass = "CTimes";

// Two places are used twice: processing and dwell time at y 16, and the two moving time fields at
// y 96. Ids 1577 and 2469 are the recovery labels that the header names.
constexpr std::array<DialogControlRow, 15> timesRows = {{
    {CTimes::hintId, DialogControlKind::staticText, 0, 90, 4, 150, 10},
    {CTimes::processingLabelId, DialogControlKind::staticText, 0, 7, 18, 70, 10,
     u"Processing time:"},
    {CTimes::processingTimeId, DialogControlKind::placeholder, 0, 80, 16, 170, 12},
    {CTimes::dwellTimeId, DialogControlKind::placeholder, 0, 80, 16, 170, 12},
    {CTimes::setupLabelId, DialogControlKind::staticText, 0, 7, 34, 70, 10, u"Set-up time:"},
    {CTimes::setupTimeId, DialogControlKind::placeholder, 0, 80, 32, 170, 12},
    {1577, DialogControlKind::staticText, 0, 7, 50, 70, 10, u"Recovery time:"},
    {CTimes::recoveryTimeId, DialogControlKind::placeholder, 0, 80, 48, 170, 12},
    {2469, DialogControlKind::staticText, 0, 7, 66, 70, 10, u"Recovery time starts:"},
    {CTimes::recoveryStartId, DialogControlKind::placeholder, 0, 80, 64, 100, 12},
    {CTimes::cycleLabelId, DialogControlKind::staticText, 0, 7, 82, 70, 10, u"Cycle time:"},
    {CTimes::cycleTimeId, DialogControlKind::placeholder, 0, 80, 80, 170, 12},
    {CTimes::movingLabelId, DialogControlKind::staticText, 0, 7, 98, 70, 10, u"Moving time:"},
    {CTimes::movingTimeId, DialogControlKind::placeholder, 0, 80, 96, 170, 12},
    {CTimes::converterMovingTimeId, DialogControlKind::placeholder, 0, 80, 96, 170, 12},
}};
constexpr DialogTemplate timesLayout{CTimes::templateId, 0, 260, 115, timesRows};

// A converter's sheet begins with the converter's attributes.
bool onConverterSheet(const QWidget& page) {
    auto* sheet = dynamic_cast<CVtxd_PropertySheetDlg*>(CBasePropertyPage::findOwnerDialog(&page));
    // The count is checked before page 0 is fetched. Recognition rests on page order: a
    // converter's attributes in any other position wouldn't be found.
    return sheet && sheet->GetPageCount() > 0 &&
           dynamic_cast<CNwConverterAttr*>(sheet->GetPage(0)) != nullptr;
}

} // namespace

CTimes::CTimes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(timesLayout);
    setWindowTitle(SharedPages::tabTitle(timesPageClass));
}

std::optional<QColor> CTimes::getTabColor() const {
    return SharedPages::tabColor(timesPageClass);
}

bool CTimes::OnInitDialog() {
    struct Field {
        ChangeCtrl& control;
        int id;
    };
    const Field fields[] = {{processingTime, processingTimeId}, {dwellTime, dwellTimeId},
                            {setupTime, setupTimeId},           {recoveryTime, recoveryTimeId},
                            {recoveryStart, recoveryStartId},   {cycleTime, cycleTimeId}};
    for (const Field& field : fields)
        if (!field.control.createControl(*this, field.id, 0))
            return false;
    // The page must already belong to its sheet here, or the owner lookup finds none and the
    // ordinary id 3172 is used.
    movingTimeFieldId_ = onConverterSheet(*this) ? converterMovingTimeId : movingTimeId;
    if (!movingTime.createControl(*this, movingTimeFieldId_, 0))
        return false;
    // Only buffers show their dwell time, in place of the processing time.
    dwellTime.hide();
    showMovingTime(false);
    // The dwell time is missing from this list, so it gets just the event filter below: its hint
    // appears on focus, not on a change of distribution.
    for (ComboEditChCtrl* time :
         {&processingTime, &setupTime, &recoveryTime, &cycleTime, &movingTime}) {
        connect(time, &CVantrixCtrl::command, this, [this, time](int, int code) {
            if (code == CVantrixCtrl::selectionChange)
                showHintOf(*time);
        });
        time->field().installEventFilter(this);
    }
    dwellTime.field().installEventFilter(this);
    return true;
}

// Must follow OnInitDialog, which would hide the dwell time again. Only the field is exchanged;
// the label of the processing row stays visible.
void CTimes::showDwellTimeOnly() {
    processingTime.hide();
    dwellTime.show();
    dwellTime.SetComboBoxWindowVisible(false);
    setupTime.hide();
    if (QWidget* setupLabel = control(setupLabelId))
        setupLabel->hide();
}

void CTimes::hideProcessingAndSetUpTimes() {
    PageRows::show(*this, {processingLabelId, processingTimeId, setupLabelId, setupTimeId}, false);
}

// Leaves the recovery time and its start. The moving time isn't touched, so showMovingTime decides
// about it separately.
void CTimes::showRecoveryTimeOnly() {
    hideProcessingAndSetUpTimes();
    PageRows::show(*this, {cycleLabelId, cycleTimeId}, false);
}

// Works on the field object rather than an id, so it fits whichever of the two places OnInitDialog
// chose.
void CTimes::showMovingTime(bool shown) {
    movingTime.setVisible(shown);
    if (QWidget* label = control(movingLabelId))
        label->setVisible(shown);
}

// Calling this after showRecoveryTimeOnly would leave neither set-up nor recovery rows, since each
// hides what the other keeps.
void CTimes::showSetupTimeOnly() {
    PageRows::show(*this,
                   {processingLabelId, processingTimeId, cycleLabelId, cycleTimeId, recoveryLabelId,
                    recoveryTimeId, recoveryStartLabelId, recoveryStartId},
                   false);
}

// Differs from showSetupTimeOnly in keeping the recovery time with its label; the row for when
// recovery starts is hidden in both.
void CTimes::showSetUpAndRecoveryTimeOnly() {
    PageRows::show(*this,
                   {processingLabelId, processingTimeId, cycleLabelId, cycleTimeId,
                    recoveryStartLabelId, recoveryStartId},
                   false);
}

// Compares the watched object with the inner edit field of each time, since the filter is
// installed there and not on the whole control. The event is always passed on.
bool CTimes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (ComboEditChCtrl* time :
             {&processingTime, &dwellTime, &setupTime, &recoveryTime, &cycleTime, &movingTime})
            if (watched == &time->field())
                showHintOf(*time);
    return CBasePropertyPage::eventFilter(watched, event);
}

// Without a hint label on the page this does nothing.
void CTimes::showHintOf(ComboEditChCtrl& time) {
    if (auto* hint = qobject_cast<QLabel*>(control(hintId)))
        DialogHelpers::ShowSelectionHelpText(time.list(), *hint);
}
