// The converter element's share of its station's dialog: the speed, length, width and relative
// converting points with their own states, the converting time and the automatic stop, filled
// and applied; a typed speed checked.
#include "KorvantCore/elements/ConverterLinePage.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

namespace {

// A refusal in a message box, naming the station or element.
void reportNaming(std::uint32_t message, const std::string& name) {
    ResMessage::loadUtf8With1(message, MsgArg::fromString(name.c_str())).reportErrorUtf8();
}

} // namespace

void PE_ConverterLine::onDialogEvent(int code, ConverterLinePage& page) {
    using Box = ConverterLinePage::Box;
    auto* node = dynamic_cast<NwPolyNode*>(stationNode());
    const PE_ConverterLine* from = originConverter();
    switch (code) {
    case dialogApply: {
        // A box whose own state is clear takes the origin's value.
        takeSpeedBox(page, Box::speed, from);
        std::uint32_t message = 0;
        if (!setLengthFromDialog(page.value(Box::length), page.own(Box::length), message))
            reportNaming(message ? message : cannotChangeLengthMessage,
                         node ? node->getName() : std::string{});
        if (node && page.own(Box::width) && page.value(Box::width) != node->width()) {
            message = 0;
            if (!node->takeWidth(page.value(Box::width), message))
                reportNaming(message ? message : NwPolyNode::widthRefusedMessage, node->getName());
        }
        for (const auto& [box, lengthAxis] :
             {std::pair{Box::relPointL, true}, std::pair{Box::relPointW, false}}) {
            message = 0;
            if (!setRelPointFromDialog(lengthAxis, page.value(box), page.own(box), message))
                reportNaming(message ? message : onlyWhenEmptyMessage,
                             getPath().value_or(std::string{}));
        }
        setChangingTimeFromDialog(page.changingTime(), page.changingTimeOwn());
        takeAutomaticStop(page, from);
        // The page shows what the converter took.
        [[fallthrough]];
    }
    case dialogFill:
        page.show(Box::speed, shownSpeed(configuredSpeed()), ownsValue(ownSpeed));
        page.show(Box::length, cvLength_, hasFlag(ownCvLength));
        if (node)
            page.show(Box::width, node->width(), node->ownsWidth());
        page.show(Box::relPointL, relPointL_, hasFlag(ownLPoint));
        page.show(Box::relPointW, relPointW_, hasFlag(ownWPoint));
        page.showChangingTime(changing_.time(), changing_.time().ownsGenerator());
        page.showAutomaticStop(savesEnergy(), ownsValue(ownSaveEnergy));
        return;
    case speedTyped:
        takeTypedSpeed(page, Box::speed, configuredSpeed());
        return;
    default:
        return;
    }
}
