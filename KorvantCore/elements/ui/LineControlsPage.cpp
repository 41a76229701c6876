#include "KorvantCore/elements/ui/LineControlsPage.h"

#include "KorvantCore/carriers/ui/ControlPathField.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/objectdialogs/CControls.h"

#include <QAbstractButton>
#include <QString>

namespace {

using Control = PE_Line::BackwardControl;
using Flag = PE_Line::LineFlag;

struct PathRow {
    EditChCtrl CControls::*field;
    int id;
    Control control;
    Flag own;
};

constexpr PathRow pathRows[] = {
    {&CControls::backwardEntrance, CControls::backwardEntranceId, Control::entrance,
     PE_Line::ownBwEntryCtrl},
    {&CControls::backwardExit, CControls::backwardExitId, Control::exit, PE_Line::ownBwExitCtrl},
};

// A row's ends: the plain "Front" box and the "Rear" box, which shows the row's inherit state.
struct EndRow {
    int frontId;
    Flag front;
    Flag ownFront;
    CheckChCtrl CControls::*rear;
    Flag rearBit;
    Flag ownRear;
};

constexpr EndRow endRows[] = {
    {CControls::backwardEntranceFrontId, PE_Line::bwEntryBegin, PE_Line::ownBwEntryBegin,
     &CControls::backwardEntranceRear, PE_Line::bwEntryEnd, PE_Line::ownBwEntryEnd},
    {CControls::backwardExitFrontId, PE_Line::bwExitBegin, PE_Line::ownBwExitBegin,
     &CControls::backwardExitRear, PE_Line::bwExitEnd, PE_Line::ownBwExitEnd},
};

} // namespace

void LineControlsPage::fill(const PE_Line& line, CControls& page) {
    for (const PathRow& row : pathRows) {
        ControlPathField::show(page.*row.field, line.backwardControl(row.control),
                               line.hasLineFlag(row.own));
    }
    for (const EndRow& row : endRows) {
        if (QAbstractButton* front = page.button(row.frontId))
            front->setChecked(line.hasLineFlag(row.front));
        (page.*row.rear)
            .WriteChBox(line.hasLineFlag(row.rearBit),
                        line.hasLineFlag(row.ownFront) || line.hasLineFlag(row.ownRear));
    }
    showSensorsCaption(line, page);
}

void LineControlsPage::apply(PE_Line& line, CControls& page) {
    for (const PathRow& row : pathRows) {
        if (!page.isShown(row.id))
            continue;
        EditChCtrl& field = page.*row.field;
        PathVar control = ControlPathField::read(field);
        line.setBackwardControl(row.control, &control, field.GetChangeFlag());
    }
    for (const EndRow& row : endRows) {
        QAbstractButton* front = page.button(row.frontId);
        if (!front || !page.isShown(row.frontId))
            continue;
        bool rear = false;
        bool own = false;
        (page.*row.rear).ReadChBox(rear, own);
        line.setControlEnd(row.front, row.ownFront, front->isChecked(), own);
        line.setControlEnd(row.rearBit, row.ownRear, rear, own);
    }
}

std::string LineControlsPage::sensorsCaption(const PE_Line& line) {
    return std::string(loadResourceStringUtf8(sensorsText)) + " (" +
           std::to_string(line.sensors().count()) + ")";
}

void LineControlsPage::showSensorsCaption(const PE_Line& line, CControls& page) {
    if (QAbstractButton* sensors = page.button(CControls::sensorsId))
        sensors->setText(QString::fromStdString(sensorsCaption(line)));
}
