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
        const bool speedOwn = !from || page.own(Box::speed);
        setOwnValue(ownSpeed, speedOwn);
        if (!speedOwn)
            setSpeed(from->configuredSpeed());
        else if (const double typed = page.value(Box::speed); !speedRefused(typed))
            setSpeed(typedSpeed(typed));
        std::uint32_t message = 0;
        if (!setLengthFromDialog(page.value(Box::length), page.own(Box::length), message))
            ResMessage::loadUtf8(message ? message : cannotChangeLengthMessage).reportErrorUtf8();
        const bool stopOwn = !from || page.automaticStopOwn();
        setOwnValue(ownSaveEnergy, stopOwn);
        setAutomaticStop(stopOwn ? page.automaticStop() : from->savesEnergy());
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
