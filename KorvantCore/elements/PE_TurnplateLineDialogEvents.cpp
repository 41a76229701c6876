// The turnplate element's share of its station's dialog: the speed, length, width and rotation
// time with their own states and the automatic stop, filled and applied; a typed speed checked.
#include "KorvantCore/elements/PE_TurnplateLine.h"
#include "KorvantCore/elements/TurnplateLinePage.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

void PE_TurnplateLine::onDialogEvent(int code, TurnplateLinePage& page) {
    using Box = TurnplateLinePage::Box;
    auto* node = dynamic_cast<NwPolyNode*>(stationNode());
    const auto* from = dynamic_cast<const PE_TurnplateLine*>(originElement());
    switch (code) {
    case dialogApply: {
        // A box whose own state is clear takes the origin's value.
        takeSpeedBox(page, Box::speed, from);
        std::uint32_t message = 0;
        if (!setLengthFromDialog(page.value(Box::length), page.own(Box::length), message))
            ResMessage::loadUtf8(message ? message : cannotChangeLengthMessage).reportErrorUtf8();
        if (node && page.own(Box::width) && page.value(Box::width) != node->width()) {
            message = 0;
            if (!node->takeWidth(page.value(Box::width), message))
                ResMessage::loadUtf8(message ? message : NwPolyNode::widthRefusedMessage)
                    .reportErrorUtf8();
        }
        const bool timeOwn = !from || page.own(Box::rotationTime);
        ownRotationTime_ = timeOwn;
        setRotationTime(timeOwn ? page.value(Box::rotationTime) : from->rotationTime());
        takeAutomaticStop(page, from);
        // The page shows what the plate took.
        [[fallthrough]];
    }
    case dialogFill:
        page.show(Box::speed, shownSpeed(configuredSpeed()), ownsValue(ownSpeed));
        page.show(Box::length, length(), hasLineFlag(ownLength));
        if (node)
            page.show(Box::width, node->width(), node->ownsWidth());
        page.show(Box::rotationTime, rotationTime_, ownRotationTime_);
        page.showAutomaticStop(savesEnergy(), ownsValue(ownSaveEnergy));
        return;
    case speedTyped:
        takeTypedSpeed(page, Box::speed, configuredSpeed());
        return;
    default:
        return;
    }
}
