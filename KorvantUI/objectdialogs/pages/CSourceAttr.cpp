/*
 * Builds the source's page and keeps its rows in step with the creation mode and the unit
 * selection. After filling, updateControlVisibility and showSelectedUnitControls derive the
 * visible rows from the current entries; when the user picks an entry, onCreationModeChanged or
 * onSelectionChanged does so and also sets change flags. Separately, one hint label serves the
 * three time fields, following whichever last got the focus or a new distribution. The trigger
 * button and its inherit box send actions to the dialog's owner.
 */
#include "KorvantUI/objectdialogs/pages/CSourceAttr.h"

#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

#include <array>

namespace {

constexpr std::string_view sourceAttrClass = "CSourceAttr";

// These label ids are needed here just to hide and show each label together with its field.
constexpr int startLabelId = 1658;
constexpr int stopLabelId = 1659;
constexpr int amountLabelId = 2048;
constexpr int selectionLabelId = 1660;
constexpr int unitLabelId = 1662;
constexpr int tableLabelId = 2062;
constexpr std::uint32_t intervalText = 1022;
constexpr std::uint32_t creationTimesText = 1023;

// Some rows overlap on purpose: the interval and the trigger button both start at y 46, the unit
// and the table at y 126. The visibility methods must therefore never show both of a pair.
constexpr std::array<DialogControlRow, 22> sourceRows = {{
    {1654, DialogControlKind::staticText, 0, 7, 6, 70, 10, u"Operating mode:"},
    {CSourceAttr::blockingId, DialogControlKind::placeholder, 0, 80, 4, 80, 12, u"Blocking"},
    {1655, DialogControlKind::staticText, 0, 7, 22, 70, 10, u"Time of creation:"},
    {CSourceAttr::timeOfCreationId, DialogControlKind::placeholder, 0, 80, 20, 100, 12},
    {CSourceAttr::hintId, DialogControlKind::staticText, 0, 90, 34, 150, 10},
    {CSourceAttr::intervalLabelId, DialogControlKind::staticText, 0, 7, 48, 70, 10, u"Interval:"},
    {CSourceAttr::intervalId, DialogControlKind::placeholder, 0, 80, 46, 170, 12},
    {startLabelId, DialogControlKind::staticText, 0, 7, 64, 70, 10, u"Start:"},
    {CSourceAttr::startId, DialogControlKind::placeholder, 0, 80, 62, 170, 12},
    {stopLabelId, DialogControlKind::staticText, 0, 7, 80, 70, 10, u"Stop:"},
    {CSourceAttr::stopId, DialogControlKind::placeholder, 0, 80, 78, 170, 12},
    {amountLabelId, DialogControlKind::staticText, 0, 7, 96, 70, 10, u"Amount:"},
    {CSourceAttr::amountId, DialogControlKind::placeholder, 0, 80, 94, 60, 12},
    {CSourceAttr::triggerId, DialogControlKind::button, 0, 80, 46, 60, 14, u"Trigger"},
    {CSourceAttr::triggerInheritId, DialogControlKind::placeholder, 0, 144, 48, 10, 10},
    {selectionLabelId, DialogControlKind::staticText, 0, 7, 112, 70, 10, u"MU selection:"},
    {CSourceAttr::selectionId, DialogControlKind::placeholder, 0, 80, 110, 100, 12},
    {unitLabelId, DialogControlKind::staticText, 0, 7, 128, 70, 10, u"MU:"},
    {CSourceAttr::unitId, DialogControlKind::placeholder, 0, 80, 126, 170, 12},
    {tableLabelId, DialogControlKind::staticText, 0, 7, 128, 70, 10, u"Table:"},
    {CSourceAttr::tableId, DialogControlKind::placeholder, 0, 80, 126, 170, 12},
    {CSourceAttr::batchId, DialogControlKind::placeholder, 0, 80, 142, 100, 12,
     u"Generate as batch"},
}};
constexpr DialogTemplate sourceLayout{CSourceAttr::templateId, 0, 260, 160, sourceRows};

} // namespace

CSourceAttr::CSourceAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(sourceLayout);
    setWindowTitle(SharedPages::tabTitle(sourceAttrClass));
}

std::optional<QColor> CSourceAttr::getTabColor() const {
    return SharedPages::tabColor(sourceAttrClass);
}

bool CSourceAttr::OnInitDialog() {
    struct Created {
        ChangeCtrl& control;
        int id;
    };
    const Created controls[] = {
        {blocking, blockingId},   {timeOfCreation, timeOfCreationId},
        {amount, amountId},       {interval, intervalId},
        {start, startId},         {stop, stopId},
        {selection, selectionId}, {unit, unitId},
        {table, tableId},         {batch, batchId},
    };
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    // The inherit button is a member of the page, so it takes over the placeholder's geometry
    // instead of being created from the template.
    if (QWidget* placeholder = control(triggerInheritId)) {
        triggerInherit.setParent(this);
        triggerInherit.setGeometry(placeholder->geometry());
        // Deleted before its id is passed on, so two widgets never hold the same id; the geometry
        // has to be read before this.
        delete placeholder;
        DialogTemplates::setControlId(triggerInherit, triggerInheritId);
    }
    blocking.SetCheckBoxName(QStringLiteral("Blocking"));
    batch.SetCheckBoxName(QStringLiteral("Generate as batch"));
    amount.SetCharSet(ValidSyntax::signedDecimal);
    connect(&timeOfCreation.list(), &QComboBox::activated, this,
            [this] { onCreationModeChanged(); });
    connect(&selection.list(), &QComboBox::activated, this, [this] { onSelectionChanged(); });
    for (ComboEditChCtrl* time : {&interval, &start, &stop}) {
        // The lambda captures the pointer by value. It points to a member of the page, so it
        // outlives the loop variable.
        connect(time, &CVantrixCtrl::command, this, [this, time](int, int code) {
            if (code == CVantrixCtrl::selectionChange)
                showHintOf(*time);
        });
        time->field().installEventFilter(this);
    }
    if (auto* trigger = button(triggerId))
        connect(trigger, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionTrigger, false); });
    connect(&triggerInherit, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionTriggerInherit, false); });
    // Comes last because it looks up controls that must exist by now.
    updateControlVisibility();
    return true;
}

// Only watches: showing the hint doesn't consume the event, which goes on to the base class in
// every case.
bool CSourceAttr::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (ComboEditChCtrl* time : {&interval, &start, &stop})
            if (watched == &time->field())
                showHintOf(*time);
    return CBasePropertyPage::eventFilter(watched, event);
}

void CSourceAttr::showHintOf(ComboEditChCtrl& time) {
    if (auto* hint = qobject_cast<QLabel*>(control(hintId)))
        DialogHelpers::ShowSelectionHelpText(time.list(), *hint);
}

// isVisibleTo asks whether the control would show if the page did, so the answer holds even while
// the page lies behind another tab or the dialog isn't open yet. An unknown id counts as not
// shown.
bool CSourceAttr::isShown(int id) const {
    const QWidget* shown = control(id);
    return shown && shown->isVisibleTo(this);
}

// Ids without a control are skipped.
void CSourceAttr::show(std::initializer_list<int> ids, bool visible) {
    for (int id : ids)
        if (QWidget* shown = control(id))
            shown->setVisible(visible);
}

// Handles the rows that depend on the mode alone; unit, table and batch are left to the other
// methods. Mode 1, for example, shows the interval row with its creation times label, the
// selection and the amount, and hides start, stop and trigger.
void CSourceAttr::updateControlVisibility() {
    const long mode = timeOfCreation.GetCurSel();
    if (auto* label = qobject_cast<QLabel*>(control(intervalLabelId)))
        if (const std::u16string* text =
                DialogIF::LoadString(mode == atCreationTimes ? creationTimesText : intervalText))
            label->setText(QString::fromStdU16String(*text));
    show({intervalLabelId, intervalId, hintId, selectionLabelId, selectionId}, mode < fromTable);
    show({startLabelId, startId, stopLabelId, stopId}, mode == byInterval);
    show({amountLabelId, amountId}, mode == byInterval || mode == atCreationTimes);
    show({triggerId, triggerInheritId}, mode == byTrigger);
}

// Mode 0 with selection 0 shows the unit; mode 0 with selection 3 shows the table and the batch
// box; mode 2 shows the table whatever the selection; mode 3 shows none of them.
void CSourceAttr::showSelectedUnitControls() {
    const long mode = timeOfCreation.GetCurSel();
    const long selected = selection.GetCurSel();
    const bool timed = mode <= atCreationTimes;
    show({unitLabelId, unitId}, timed && selected == 0);
    show({tableLabelId, tableId}, mode == fromTable || (timed && selected != 0));
    show({batchId}, timed && selected != 0);
}

void CSourceAttr::onCreationModeChanged() {
    const long selected = selection.GetCurSel();
    updateControlVisibility();
    // Mode and selection are flagged as a pair: onSelectionChanged flags the mode in return.
    selection.SetChangeFlag(true);
    const long mode = timeOfCreation.GetCurSel();
    const bool timed = mode <= atCreationTimes;
    show({batchId}, timed && selected >= 1 && selected <= 4);
    show({unitLabelId, unitId}, timed && selected == 0);
    // Creation times don't keep an amount of -1 or selection entry 2: both become 1. Other amounts
    // stay, but the amount is flagged as changed either way.
    if (mode == atCreationTimes) {
        if (amount.GetEditFieldUtf8() == "-1")
            amount.SetEditField(u"1");
        amount.SetChangeFlag(true);
        // The local copy keeps the old 2, which doesn't matter below: 1 and 2 both show the table
        // and hide the unit.
        if (selected == 2)
            selection.SetCurSel(1);
    }
    const bool tableShown = mode == fromTable || (mode != byTrigger && selected != 0);
    show({tableLabelId, tableId}, tableShown);
}

// Doesn't need to ask for the mode, because updateControlVisibility hides the selection list in
// the table and trigger modes. With no entry selected, the rows stay as they are.
void CSourceAttr::onSelectionChanged() {
    timeOfCreation.SetChangeFlag(true);
    const long selected = selection.GetCurSel();
    if (selected < 0)
        return;
    const bool single = selected == 0;
    show({unitLabelId, unitId}, single);
    show({tableLabelId, tableId, batchId}, !single);
}
