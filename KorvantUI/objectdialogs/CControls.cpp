/*
 * Lays out the Controls page, binds its fields to the layout's controls and stacks the visible
 * rows without gaps. The constructor registers the layout, OnInitDialog creates the fields and
 * sets which rows start hidden, and showRows changes that later. arrangeRows reads the visibility
 * and the exit row's order, so it belongs after the calls that set them. The tables below tie the
 * controls of a row together, and a control new to a row needs an entry there to move with it.
 */
#include "KorvantUI/objectdialogs/CControls.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>

#include <array>
#include <iterator>
#include <utility>

namespace {

constexpr std::string_view kPageClass = "CControls";

using Kind = DialogControlKind;

// Rows of 15 dialog units, as the page first lays them out: the exit row and the backward
// entrance row share the second, the speed row holds the two target fields hidden; the last
// column holds "Before actions" and "Exit control once". arrangeRows stacks the rows shown.
constexpr std::array<DialogControlRow, 33> controlsRows = {{
    {CControls::entranceLabelId, Kind::staticText, 0, 7, 9, 70, 10, u"Entrance:"},
    {CControls::entranceId, Kind::placeholder, 0, 80, 7, 140, 12},
    {CControls::entranceFrontId, Kind::checkBox, 0, 224, 8, 30, 10, u"Front"},
    {CControls::entranceRearId, Kind::placeholder, 0, 256, 7, 40, 12, u"Rear"},
    {CControls::beforeActionsId, Kind::placeholder, 0, 300, 7, 70, 12, u"Before actions"},
    {CControls::exitLabelId, Kind::staticText, 0, 7, 24, 70, 10, u"Exit:"},
    {CControls::exitId, Kind::placeholder, 0, 80, 22, 140, 12},
    {CControls::exitFrontId, Kind::checkBox, 0, 224, 23, 30, 10, u"Front"},
    {CControls::exitRearId, Kind::placeholder, 0, 256, 22, 40, 12, u"Rear"},
    {CControls::exitControlOnceId, Kind::placeholder, 0, 300, 22, 70, 12, u"Exit control once"},
    {CControls::backwardEntranceLabelId, Kind::staticText, 0, 7, 24, 70, 10, u"Backward entrance:"},
    {CControls::backwardEntranceId, Kind::placeholder, 0, 80, 22, 140, 12},
    {CControls::backwardEntranceFrontId, Kind::checkBox, 0, 224, 23, 30, 10, u"Front"},
    {CControls::backwardEntranceRearId, Kind::placeholder, 0, 256, 22, 40, 12, u"Rear"},
    {3173, Kind::placeholder, 0, 300, 22, 10, 10},
    {CControls::backwardExitLabelId, Kind::staticText, 0, 7, 39, 70, 10, u"Backward exit:"},
    {CControls::backwardExitId, Kind::placeholder, 0, 80, 37, 140, 12},
    {CControls::backwardExitFrontId, Kind::checkBox, 0, 224, 38, 30, 10, u"Front"},
    {CControls::backwardExitRearId, Kind::placeholder, 0, 256, 37, 40, 12, u"Rear"},
    {3174, Kind::placeholder, 0, 300, 37, 10, 10},
    {CControls::setUpLabelId, Kind::staticText, 0, 7, 54, 70, 10, u"Set-up:"},
    {CControls::setUpId, Kind::placeholder, 0, 80, 52, 140, 12},
    {CControls::speedLabelId, Kind::staticText, 0, 7, 69, 70, 10, u"Speed:"},
    {CControls::speedId, Kind::placeholder, 0, 80, 67, 140, 12},
    {CControls::targetId, Kind::placeholder, 0, 80, 67, 140, 12},
    {CControls::robotTargetId, Kind::placeholder, 0, 80, 67, 140, 12},
    {CControls::sensorsId, Kind::button, 0, 224, 66, 50, 14, u"Sensors"},
    {CControls::pullLabelId, Kind::staticText, 0, 7, 84, 70, 10, u"Pull:"},
    {CControls::pullId, Kind::placeholder, 0, 80, 82, 140, 12},
    {CControls::shiftCalendarLabelId, Kind::staticText, 0, 7, 99, 70, 10, u"Shift calendar:"},
    {CControls::shiftCalendarId, Kind::placeholder, 0, 80, 97, 140, 12},
    {3522, Kind::groupBox, 0, 222, 4, 1, 30},
    {3523, Kind::groupBox, 0, 222, 4, 1, 60},
}};
// Tall enough for every row at once, as a line's dialog shows them.
constexpr DialogTemplate controlsLayout{CControls::templateId, 0, 380, 130, controlsRows};

// Row n from the top starts at 7 + 15 * n dialog units: place 0 at 7, place 1 at 22, place 2 at
// 37, the same tops the layout table uses for its fields.
constexpr int firstRowTop = 7;
constexpr int rowPitch = 15;

// The rows from the top, each by the field that sets its place, the fields that take its place
// in some dialogs, and the others beside it.
struct PageRow {
    int fieldId;
    // Entries not filled in are 0, so a row may name fewer than five controls.
    std::array<int, 5> besideIds; // 0: no control
    // Tried in order when the row's own field is hidden; the first one shown sets the place.
    std::array<int, 2> standInIds = {};
};
constexpr PageRow pageRows[] = {
    {CControls::entranceId,
     {CControls::entranceLabelId, CControls::entranceFrontId, CControls::entranceRearId,
      CControls::beforeActionsId}},
    {CControls::exitId,
     {CControls::exitLabelId, CControls::exitFrontId, CControls::exitRearId,
      CControls::exitControlOnceId}},
    {CControls::backwardEntranceId,
     {CControls::backwardEntranceLabelId, CControls::backwardEntranceFrontId,
      CControls::backwardEntranceRearId, 3173}},
    {CControls::backwardExitId,
     {CControls::backwardExitLabelId, CControls::backwardExitFrontId, CControls::backwardExitRearId,
      3174}},
    {CControls::setUpId, {CControls::setUpLabelId}},
    {CControls::speedId,
     {CControls::speedLabelId, CControls::targetId, CControls::robotTargetId, CControls::sensorsId},
     {CControls::targetId, CControls::robotTargetId}},
    {CControls::pullId, {CControls::pullLabelId}},
    {CControls::shiftCalendarId, {CControls::shiftCalendarLabelId}},
};

// Each "Front" and the "Rear" of its row.
struct TriggerRow {
    int frontId;
    // A pointer to member lets one constant table serve every page object; OnInitDialog applies it
    // to its own page.
    CheckChCtrl CControls::*rear;
};
constexpr TriggerRow triggerRows[] = {
    {CControls::entranceFrontId, &CControls::entranceRear},
    {CControls::exitFrontId, &CControls::exitRear},
    {CControls::backwardEntranceFrontId, &CControls::backwardEntranceRear},
    {CControls::backwardExitFrontId, &CControls::backwardExitRear},
};

} // namespace

// Another layout id may be passed for a block with its own layout; the standard layout is
// registered in either case.
CControls::CControls(int layoutId) : CBasePropertyPage(layoutId) {
    DialogTemplates::add(controlsLayout);
    setWindowTitle(SharedPages::tabTitle(kPageClass));
}

std::optional<QColor> CControls::getTabColor() const {
    return SharedPages::tabColor(kPageClass);
}

// Creates a field for each control the layout really has. A control that is missing is skipped,
// but one that is there and cannot be created makes the page fail.
bool CControls::OnInitDialog() {
    // A layout of another block may hold only some of the rows.
    const struct {
        ChangeCtrl* control;
        int id;
    } fields[] = {
        {&entrance, entranceId},
        {&exit, exitId},
        {&backwardEntrance, backwardEntranceId},
        {&backwardExit, backwardExitId},
        {&setUp, setUpId},
        {&speed, speedId},
        {&target, targetId},
        {&robotTarget, robotTargetId},
        {&pull, pullId},
        {&shiftCalendar, shiftCalendarId},
        {&entranceRear, entranceRearId},
        {&exitRear, exitRearId},
        {&backwardEntranceRear, backwardEntranceRearId},
        {&backwardExitRear, backwardExitRearId},
        {&beforeActions, beforeActionsId},
        {&exitControlOnce, exitControlOnceId},
    };
    for (const auto& field : fields)
        if (control(field.id) && !field.control->createControl(*this, field.id, 0))
            return false;
    for (const TriggerRow& row : triggerRows)
        if (QAbstractButton* frontBox = button(row.frontId)) {
            // The lambda keeps this reference beyond the loop, which holds because the field is a
            // member of the page and the page is the context of the connection.
            CheckChCtrl& rear = this->*row.rear;
            // The core takes a row's front and rear as one setting.
            connect(frontBox, &QAbstractButton::clicked, this,
                    [&rear] { rear.SetChangeFlag(true); });
        }
    if (QAbstractButton* sensors = button(sensorsId))
        connect(sensors, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionSensors, false); });
    // These start hidden, among them the target fields that lie on the same place as the speed
    // field.
    showRows({targetId, robotTargetId, 3523, sensorsId}, false);
    auto* owner = dynamic_cast<BlockDialog*>(findOwnerDialog(this));
    // The set-up row shows only if the owner is a BlockDialog with a Setup page; with any other
    // owner the cast gives null and the row is hidden.
    showRows({setUpLabelId, setUpId}, owner && owner->GetSetupPage());
    return true;
}

void CControls::showRows(std::initializer_list<int> ids, bool visible) {
    PageRows::show(*this, ids, visible);
}

// Walks the rows from the top and gives a place only to those with a visible field. With just the
// entrance and speed rows shown, the entrance stays at 7 and the speed row moves from 67 up to 22.
void CControls::arrangeRows() {
    int place = 0;
    // The order is a local copy of pointers, so the swap affects this page and not the shared
    // table.
    std::array<const PageRow*, std::size(pageRows)> order;
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = &pageRows[i];
    // The exit's row and the backward entrance's follow the entrance's.
    if (exitBelowBackwardEntrance_)
        std::swap(order[1], order[2]);
    for (const PageRow* next : order) {
        const PageRow& row = *next;
        QWidget* field = isShown(row.fieldId) ? control(row.fieldId) : nullptr;
        for (int standIn : row.standInIds)
            if (!field && standIn && isShown(standIn))
                field = control(standIn);
        // A row without a visible field uses up no place, which is what closes the gaps.
        if (!field)
            continue;
        // Places are in dialog units and depend on the page's font, so they are converted to
        // pixels before being compared with widget positions.
        const int top =
            DialogTemplates::toPixels(font(), 0, firstRowTop + place * rowPitch, 0, 0).y();
        const int shift = top - field->y();
        field->move(field->x(), top);
        for (int id : row.besideIds)
            if (QWidget* beside = id ? control(id) : nullptr; beside && beside != field)
                beside->move(beside->x(), beside->y() + shift);
        ++place;
    }
}

bool CControls::isShown(int id) const {
    return PageRows::isShown(*this, id);
}
