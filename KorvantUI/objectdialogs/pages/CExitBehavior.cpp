/*
 * Runs a page on which two sets of rows share the same space: the strategy with its extra data,
 * and the target object with its sensor. OnInitDialog creates the controls, hides the target rows
 * and wires the signals; OnToggleTargetDefine then swaps the sets by the target selection and asks
 * the core which extra data the strategy uses. Filling a list from code does not trigger the swap,
 * so it has to be called after a fill. Once showStrategyOnly has set strategyOnly_, the swap no
 * longer brings back the extra strategy rows.
 */
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

#include <array>

namespace {

constexpr std::string_view exitPageClass = "CExitBehavior";

// The kinds of data an exit strategy uses beside its kind.
constexpr int listData = 1;
constexpr int attributeData = 2;

using Page = CExitBehavior;
// Several rows overlap on purpose. The strategy list and the target object both start at 80, 20,
// the attribute type and the target sensor both at 80, 36, and "Open List" lies within the width
// of the target object. A row added to one set must therefore be hidden whenever the other is
// shown.
constexpr std::array<DialogControlRow, 29> exitRows = {{
    {Page::targetSelectionLabelId, DialogControlKind::staticText, 0, 7, 6, 70, 10,
     u"Target selection:"},
    {Page::targetSelectionId, DialogControlKind::placeholder, 0, 80, 4, 110, 12},
    {Page::strategyLabelId, DialogControlKind::staticText, 0, 7, 6, 70, 10, u"Strategy:"},
    {Page::blockingId, DialogControlKind::placeholder, 0, 200, 4, 55, 12, u"Blocking"},
    {Page::strategyId, DialogControlKind::placeholder, 0, 80, 20, 110, 12},
    {Page::targetObjectLabelId, DialogControlKind::staticText, 0, 7, 22, 70, 10, u"Target object:"},
    {Page::targetObjectId, DialogControlKind::placeholder, 0, 80, 20, 170, 12},
    {Page::targetSensorLabelId, DialogControlKind::staticText, 0, 7, 38, 70, 10,
     u"Target sensor ID:"},
    {Page::targetSensorId, DialogControlKind::placeholder, 0, 80, 36, 60, 12},
    {Page::openListId, DialogControlKind::button, 0, 196, 19, 45, 14, u"Open List"},
    {Page::listInheritId, DialogControlKind::placeholder, 0, 244, 21, 10, 10},
    {Page::attributeTypeLabelId, DialogControlKind::staticText, 0, 7, 38, 70, 10,
     u"Attribute type:"},
    {Page::attributeTypeId, DialogControlKind::placeholder, 0, 80, 36, 110, 12},
    {Page::defaultSuccessorLabelId, DialogControlKind::staticText, 0, 7, 54, 70, 10,
     u"Default successor:"},
    {Page::defaultSuccessorId, DialogControlKind::placeholder, 0, 80, 52, 50, 12},
    {Page::servicesId, DialogControlKind::button, 0, 7, 72, 50, 14, u"Services"},
    {Page::servicesInheritId, DialogControlKind::placeholder, 0, 60, 74, 10, 10},
    {3577, DialogControlKind::staticText, 0, 7, 92, 110, 10, u"Can be interrupted and drawn off:"},
    {Page::interruptibleId, DialogControlKind::placeholder, 0, 120, 90, 70, 12, u"Interruptible"},
    {1668, DialogControlKind::staticText, 0, 7, 108, 70, 10, u"Priority:"},
    {Page::priorityId, DialogControlKind::placeholder, 0, 80, 106, 50, 12},
    {3183, DialogControlKind::staticText, 0, 7, 124, 70, 10, u"Broker:"},
    {Page::brokerId, DialogControlKind::placeholder, 0, 80, 122, 170, 12},
    {3186, DialogControlKind::staticText, 0, 7, 140, 70, 10, u"MU target:"},
    {Page::unitTargetId, DialogControlKind::placeholder, 0, 80, 138, 170, 12},
    {3184, DialogControlKind::staticText, 0, 7, 156, 70, 10, u"Maximum dwell time:"},
    {Page::maxDwellTimeId, DialogControlKind::placeholder, 0, 80, 154, 170, 12},
    {Page::dwellTimeHintId, DialogControlKind::staticText, 0, 100, 168, 150, 10},
    {1702, DialogControlKind::staticText, 0, 140, 54, 110, 10},
}};
constexpr DialogTemplate exitLayout{Page::templateId, 0, 260, 182, exitRows};

// Hidden by the template.
constexpr int hiddenRows[] = {Page::targetSelectionLabelId,
                              Page::targetSelectionId,
                              Page::targetObjectLabelId,
                              Page::targetObjectId,
                              Page::targetSensorLabelId,
                              Page::targetSensorId,
                              1702};

} // namespace

CExitBehavior::CExitBehavior() : CBasePropertyPage(templateId) {
    DialogTemplates::add(exitLayout);
    setWindowTitle(SharedPages::tabTitle(exitPageClass));
}

std::optional<QColor> CExitBehavior::getTabColor() const {
    return SharedPages::tabColor(exitPageClass);
}

bool CExitBehavior::OnInitDialog() {
    // Holds a reference to the common base, so that check boxes, lists and edit fields can be
    // created in one loop.
    struct Created {
        ChangeCtrl& control;
        int id;
    };
    const Created controls[] = {
        {blocking, blockingId},
        {strategy, strategyId},
        {targetSelection, targetSelectionId},
        {targetObject, targetObjectId},
        {targetSensor, targetSensorId},
        {interruptible, interruptibleId},
        {priority, priorityId},
        {broker, brokerId},
        {unitTarget, unitTargetId},
        {maxDwellTime, maxDwellTimeId},
        {defaultSuccessor, defaultSuccessorId},
        {attributeType, attributeTypeId},
    };
    // The first control that cannot be created ends the initialisation, before any signal is
    // connected or event filter installed.
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    if (!PageRows::takePlace(*this, listInherit, listInheritId) ||
        !PageRows::takePlace(*this, servicesInherit, servicesInheritId))
        return false;
    blocking.SetCheckBoxName(QStringLiteral("Blocking"));
    interruptible.SetCheckBoxName(QStringLiteral("Interruptible"));
    targetSensor.SetCharSet(ValidSyntax::unsignedDecimal);
    priority.SetCharSet(ValidSyntax::signedDecimal);
    defaultSuccessor.SetCharSet(ValidSyntax::signedDecimal);
    // The page starts in the strategy look. Of these rows, OnToggleTargetDefine brings back only
    // the target object and the target sensor with their labels.
    for (int id : hiddenRows)
        if (QWidget* hidden = control(id))
            hidden->hide();
    // The first two are looked up by id and are skipped below when the layout has no such button;
    // the inherit button is a member and so is present.
    const struct {
        QAbstractButton* pressed;
        int action;
    } actions[] = {{button(openListId), actionOpenList},
                   {button(servicesId), actionServices},
                   {&servicesInherit, actionServicesInherit}};
    // The action number is copied into the lambda, because the table is local and gone by the time
    // a button is clicked.
    for (const auto& entry : actions)
        if (entry.pressed)
            connect(entry.pressed, &QAbstractButton::clicked, this,
                    [this, action = entry.action] { invokeOwnerAttribute(this, action, false); });
    // QComboBox::activated is sent when the user chooses an entry, not when code sets the index,
    // so filling the page does not send the action to the core.
    connect(&attributeType.list(), &QComboBox::activated, this,
            [this] { invokeOwnerAttribute(this, actionAttributeType, false); });
    // For the same reason a selection set by code swaps no rows; the caller has to run
    // OnToggleTargetDefine itself.
    connect(&targetSelection.list(), &QComboBox::activated, this,
            [this] { OnToggleTargetDefine(); });
    // The control reports several things through one command signal; the hint depends on the
    // selected distribution alone, so other codes are passed over.
    connect(&maxDwellTime, &CVantrixCtrl::command, this, [this](int, int code) {
        if (code == CVantrixCtrl::selectionChange)
            updateMaxDwellTimeParameterText();
    });
    // These two filters feed eventFilter below: focus events of the inner fields are not otherwise
    // seen by the page.
    maxDwellTime.field().installEventFilter(this);
    defaultSuccessor.field().installEventFilter(this);
    return true;
}

// Entering the dwell time refreshes its hint, and leaving the default successor limits the number
// typed there, so the value is not altered while the user is still typing. Neither case swallows
// the event: it goes on to the base class, whose answer is returned.
bool CExitBehavior::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == &maxDwellTime.field())
        updateMaxDwellTimeParameterText();
    if (event->type() == QEvent::FocusOut && watched == &defaultSuccessor.field())
        PageRows::limitDefaultSuccessor(defaultSuccessor);
    return CBasePropertyPage::eventFilter(watched, event);
}

void CExitBehavior::updateMaxDwellTimeParameterText() {
    if (auto* hint = qobject_cast<QLabel*>(control(dwellTimeHintId)))
        DialogHelpers::ShowSelectionHelpText(maxDwellTime.list(), *hint);
}

bool CExitBehavior::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

void CExitBehavior::show(std::initializer_list<int> ids, bool visible) {
    PageRows::show(*this, ids, visible);
}

// The flag is set as well as the rows hidden, because a later OnToggleTargetDefine would otherwise
// show the list and attribute rows again. Nothing here resets it, so it holds for the life of the
// page. The strategy, "Blocking" and the target rows are left as they are.
void CExitBehavior::showStrategyOnly() {
    strategyOnly_ = true;
    show({openListId, listInheritId, servicesId, servicesInheritId, 3577, interruptibleId, 1668,
          priorityId, 3183, brokerId, 3186, unitTargetId, 3184, maxDwellTimeId, dwellTimeHintId,
          defaultSuccessorLabelId, defaultSuccessorId, attributeTypeLabelId, attributeTypeId},
         false);
}

// Index 0, or a negative one for no selection, means the strategy decides; from index 1 on the
// target rows take over.
void CExitBehavior::OnToggleTargetDefine() {
    const bool byTarget = targetSelection.GetCurSel() > 0;
    if (byTarget) {
        // The list, attribute type and default successor go too, not just the strategy itself,
        // since they occupy the places of the target object and sensor.
        show({strategyLabelId, blockingId, strategyId, openListId, listInheritId,
              attributeTypeLabelId, attributeTypeId, defaultSuccessorLabelId, defaultSuccessorId},
             false);
        show({targetObjectLabelId, targetObjectId, targetSensorLabelId, targetSensorId}, true);
        return;
    }
    show({strategyLabelId, blockingId, strategyId}, true);
    show({targetObjectLabelId, targetObjectId, targetSensorLabelId, targetSensorId}, false);
    if (strategyOnly_)
        return;
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = getOwnerObjLink(this);
    // Without a facade or an owner link the answer is taken as 0, which adds no rows. A 1 shows
    // "Open List" with its inherit button; a 2 shows these and also the attribute type and the
    // default successor.
    const int data = facade && link ? facade->GetTypeOfAdditionalDataOfExitStrategy(link) : 0;
    if (data == listData || data == attributeData)
        show({openListId, listInheritId}, true);
    if (data == attributeData)
        show({attributeTypeLabelId, attributeTypeId, defaultSuccessorLabelId, defaultSuccessorId},
             true);
}
