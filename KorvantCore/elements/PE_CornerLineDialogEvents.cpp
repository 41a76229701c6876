// The corner's share of its station's dialog: the speeds, lengths and width with their own
// states, the changing time and the automatic stop, filled and applied; a typed speed checked.
#include "KorvantCore/elements/CornerDialogPage.h"
#include "KorvantCore/elements/PE_CornerLine.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

// Fills the page from the corner, applies the page to the corner, or checks one speed while it is
// typed. Each box is applied on its own: a refused value leaves that setting at its old value and
// the remaining boxes are still taken. Other codes do nothing.
void PE_CornerLine::onDialogEvent(int code, CornerDialogPage& page) {
    using Box = CornerDialogPage::Box;
    NwPolyNode* node = cornerNode();
    const PE_CornerLine* from = originCorner();
    switch (code) {
    case dialogApply: {
        // A box whose own state is clear takes the origin's value.
        const bool entrySpeedOwn = !from || page.own(Box::entrySpeed);
        setOwnValue(ownSpeed, entrySpeedOwn);
        const double entrySpeed = page.value(Box::entrySpeed);
        // Without an origin entrySpeedOwn is true, so from is not null in this branch. The exit
        // speed below relies on the same rule.
        if (!entrySpeedOwn)
            setEntrySpeed(from->configuredSpeed());
        else if (!speedRefused(entrySpeed))
            setEntrySpeed(typedSpeed(entrySpeed));
        const bool exitSpeedOwn = !from || page.own(Box::exitSpeed);
        setFlag(ownExitSpeed, exitSpeedOwn);
        const double exitSpeed = page.value(Box::exitSpeed);
        if (!exitSpeedOwn)
            setExitSpeed(from->exitSpeed_);
        else if (!speedRefused(exitSpeed))
            setExitSpeed(typedSpeed(exitSpeed));
        for (const auto& [box, entry] :
             {std::pair{Box::entryLength, true}, std::pair{Box::exitLength, false}}) {
            // takeLength returns 0 when the length was taken and a message number when not. For a
            // box that is not own it fetches the origin's length itself and ignores the page's
            // value.
            if (const std::uint32_t refused = takeLength(entry, page.value(box), page.own(box)))
                ResMessage::loadUtf8With1(refused, MsgArg::fromString(stationNode()->getName()))
                    .reportErrorUtf8();
        }
        // An unchanged or inherited width is not handed to the node, so applying an untouched page
        // leaves the node's width alone.
        if (node && page.own(Box::width) && page.value(Box::width) != node->width()) {
            std::uint32_t message = 0;
            // takeWidth can refuse without setting a number; message is then still 0 and the
            // general text is shown.
            if (!node->takeWidth(page.value(Box::width), message))
                ResMessage::loadUtf8With1(message ? message : NwPolyNode::widthRefusedMessage,
                                          MsgArg::fromString(node->getName()))
                    .reportErrorUtf8();
        }
        setChangingTimeFromDialog(page.changingTime(), page.changingTimeOwn());
        takeAutomaticStop(page, from);
        // The page shows what the corner took.
        [[fallthrough]];
    }
    case dialogFill:
        page.show(Box::entrySpeed, shownSpeed(configuredSpeed()), ownsValue(ownSpeed));
        page.show(Box::exitSpeed, shownSpeed(exitSpeed_), ownsCornerValue(ownExitSpeed));
        page.show(Box::entryLength, entryLength_, ownsCornerValue(ownEntryLength));
        page.show(Box::exitLength, exitLength_, ownsCornerValue(ownExitLength));
        if (node)
            page.show(Box::width, node->width(), node->ownsWidth());
        page.showChangingTime(changing_.time(), changing_.time().ownsGenerator());
        page.showAutomaticStop(savesEnergy(), ownsValue(ownSaveEnergy));
        return;
    case exitSpeedTyped:
    case entrySpeedTyped: {
        // Both codes share one path, and the code picks the box together with the speed that the
        // corner holds for it now.
        const bool entry = code == entrySpeedTyped;
        takeTypedSpeed(page, entry ? Box::entrySpeed : Box::exitSpeed,
                       entry ? configuredSpeed() : exitSpeed_);
        return;
    }
    default:
        return;
    }
}
