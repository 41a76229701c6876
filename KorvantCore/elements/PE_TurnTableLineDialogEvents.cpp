// The turntable element's share of its station's dialog: the conveyor's speed and the table's
// length with their own states and the automatic stop, filled and applied; a typed speed
// checked.
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/elements/TurnTableLinePage.h"
#include "KorvantCore/util/ResMessage.h"

void PE_TurnTableLine::onDialogEvent(int code, TurnTableLinePage& page) {
    using Box = TurnTableLinePage::Box;
    const auto* from = dynamic_cast<const PE_TurnTableLine*>(originElement());
    switch (code) {
    case dialogApply: {
        // A box whose own state is clear takes the origin's value.
        takeSpeedBox(page, Box::speed, from);
        std::uint32_t message = 0;
        if (!setLengthFromDialog(page.value(Box::length), page.own(Box::length), message))
            ResMessage::loadUtf8(message ? message : cannotChangeLengthMessage).reportErrorUtf8();
        takeAutomaticStop(page, from);
        // The page shows what the table took.
        [[fallthrough]];
    }
    case dialogFill:
        page.show(Box::speed, shownSpeed(configuredSpeed()), ownsValue(ownSpeed));
        page.show(Box::length, length(), hasLineFlag(ownLength));
        page.showAutomaticStop(savesEnergy(), ownsValue(ownSaveEnergy));
        return;
    case speedTyped:
        takeTypedSpeed(page, Box::speed, configuredSpeed());
        return;
    default:
        return;
    }
}
