// The line's share of its station's dialog: the length, the backward controls and where they
// run, each with its inherit state, filled and applied; the sensors' button and list; the
// table of the units waiting at the exit end.
#include "KorvantCore/elements/LineDialogPage.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/elements/SensorTexts.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/UnitText.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

namespace {

// A row's ends: the "Front" bit and the "Rear" bit, and the own bits of both, of which the
// "Rear" box shows either.
struct EndRow {
    PE_Line::BackwardControl row;
    PE_Line::LineFlag ownControl;
    PE_Line::LineFlag front;
    PE_Line::LineFlag ownFront;
    PE_Line::LineFlag rear;
    PE_Line::LineFlag ownRear;
};

constexpr EndRow endRows[] = {
    {PE_Line::BackwardControl::entrance, PE_Line::ownBwEntryCtrl, PE_Line::bwEntryBegin,
     PE_Line::ownBwEntryBegin, PE_Line::bwEntryEnd, PE_Line::ownBwEntryEnd},
    {PE_Line::BackwardControl::exit, PE_Line::ownBwExitCtrl, PE_Line::bwExitBegin,
     PE_Line::ownBwExitBegin, PE_Line::bwExitEnd, PE_Line::ownBwExitEnd},
};

// Every digit, so that applying the page unchanged keeps the length.
std::string lengthWithUnit(double metres) {
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    return SensorTexts::number(unit.factor > 0 ? metres / unit.factor : metres) + " " + unit.name;
}

} // namespace

std::string PE_Line::sensorsCaption() const {
    return std::string(loadResourceStringUtf8(sensorsText)) + " (" +
           std::to_string(sensors().count()) + ")";
}

void PE_Line::onDialogEvent(int code, LineDialogPage& page) {
    switch (code) {
    case dialogApply: {
        if (page.lengthShown()) {
            const std::string typed = page.lengthText();
            const UnitText::Reading reading =
                UnitText::read(typed.c_str(), TransientObject::kindLength);
            std::uint32_t message = 0;
            if (reading.outcome == UnitText::Outcome::unknownUnit ||
                !setLengthFromDialog(reading.value, page.lengthOwn(), message))
                ResMessage::loadUtf8(message ? message : cannotChangeLengthMessage)
                    .reportErrorUtf8();
        }
        for (const EndRow& end : endRows) {
            if (!page.rowShown(end.row))
                continue;
            PathVar control;
            control.assignText(page.controlText(end.row).c_str());
            setBackwardControl(end.row, &control, page.controlOwn(end.row));
            const bool own = page.rearOwn(end.row);
            setControlEnd(end.front, end.ownFront, page.frontChecked(end.row), own);
            setControlEnd(end.rear, end.ownRear, page.rearChecked(end.row), own);
        }
        // The page shows what the line took.
        [[fallthrough]];
    }
    case dialogFill:
        if (page.lengthShown())
            page.showLength(lengthWithUnit(length()), hasLineFlag(ownLength));
        for (const EndRow& end : endRows) {
            const PathVar* control = backwardControl(end.row);
            page.showControl(end.row, control ? control->getPath().value_or("") : "",
                             hasLineFlag(end.ownControl));
            page.showFront(end.row, hasLineFlag(end.front));
            page.showRear(end.row, hasLineFlag(end.rear),
                          hasLineFlag(end.ownFront) || hasLineFlag(end.ownRear));
        }
        [[fallthrough]];
    case dialogSensorCount:
        page.showSensorsCaption(sensorsCaption());
        return;
    case dialogSensorList:
        // A second lane's sensors are edited with the first lane's.
        if (!sensors().isOnSecondLane())
            SensorListEditor::open(sensors());
        return;
    case dialogBackwardBlockList:
        // Kept by its editor alone: the table goes when the editor closes.
        ListEditor::openAlone(*newBackwardBlockingTable());
        return;
    default:
        return;
    }
}
