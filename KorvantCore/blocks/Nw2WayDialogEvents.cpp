// The two-lane track's side of its dialog's Attributes page: the lanes' lengths through their
// elements, the width through the curve node, the pitch, traffic side and destination lists
// the track keeps, each own where the page says so and else its origin's.
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/TwoLaneTrackPage.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>

namespace {

constexpr Nw2Way::Lane lanes[] = {Nw2Way::laneA, Nw2Way::laneB};

// The track's name fills the message's one argument, so the user sees which track refused the
// value.
void report(std::uint32_t message, const Nw2Way& track) {
    ResMessage::loadUtf8With1(message, MsgArg::fromString(track.getName())).reportErrorUtf8();
}

} // namespace

TwoLaneTrackPage::~TwoLaneTrackPage() = default;

void Nw2Way::onDialogEvent(int code, TwoLaneTrackPage& page) {
    // Applying falls through to filling, so a typed value that was refused, such as a negative
    // pitch, is replaced on the page by the one the track kept.
    if (code == ObjectDialogWindows::dialogApply)
        applyPage(page);
    if (code == ObjectDialogWindows::dialogApply || code == ObjectDialogWindows::dialogFill)
        fillPage(page);
}

void Nw2Way::fillPage(TwoLaneTrackPage& page) const {
    page.showLengthUnit(PredestSettings::lengthUnitInEffect().name);
    // A track made for the reader has no lane elements until it is read; its length fields are
    // then left as they are.
    for (Lane lane : lanes)
        if (const PE_PassiveLane* element = laneElement(lane))
            page.showLaneLength(lane, element->length(), element->hasLineFlag(PE_Line::ownLength));
    page.showWidth(width(), ownsWidth());
    page.showPitch(pitch_, owns(ownPitch));
    page.showTraffic(leftHand_ ? 1 : 0, owns(ownTraffic));
    for (Lane lane : lanes) {
        const DestinationList& list = destinationList(lane);
        page.showList(lane, list.path() ? list.path()->getPath().value_or("") : "",
                      owns(lane == laneA ? ownListA : ownListB));
    }
}

void Nw2Way::applyPage(const TwoLaneTrackPage& page) {
    // Null when there is no origin or it is not a two-lane track. Nothing can be inherited then,
    // so every setting below counts as own, whatever the page marks.
    auto* from = dynamic_cast<Nw2Way*>(origin());
    std::uint32_t message = 0;
    if (!from || page.pitchOwn()) {
        if (!setPitch(page.typedPitch(), message))
            report(message, *this);
    } else {
        // Only the bit is cleared here; the origin's pitch arrives with takeOriginSettings below.
        own_ &= ~ownPitch;
    }
    if (!from || page.trafficOwn()) {
        const int chosen = page.chosenTraffic();
        // Any choice other than 1 counts as right-hand traffic.
        if (!setTraffic(chosen == 1 ? trafficNames[1] : trafficNames[0], message))
            report(message, *this);
    } else {
        own_ &= ~ownTraffic;
    }
    for (Lane lane : lanes) {
        const OwnBit bit = lane == laneA ? ownListA : ownListB;
        DestinationList& list = lane == laneA ? listA_ : listB_;
        if (!from || page.listOwn(lane)) {
            TransientObject typed;
            typed.setString(page.listText(lane).c_str());
            own_ |= bit;
            list.assign(typed);
        } else {
            own_ &= ~bit;
            list.derive(from->destinationList(lane), false);
        }
    }
    // Must follow the changes to the own bits, since it replaces only the settings whose bit is
    // clear.
    if (from)
        takeOriginSettings(*from);
    const double width = page.typedWidth();
    // A width within 1e-6 of the present one counts as unchanged: 2.0000005 typed against 2 leaves
    // the curve alone.
    if (page.widthOwn() && std::fabs(width - this->width()) >= 1e-6 && !takeWidth(width, message))
        report(message ? message : widthRefusedMessage, *this);
    for (Lane lane : lanes) {
        PE_PassiveLane* element = laneElement(lane);
        if (!element)
            continue;
        const double length = page.typedLaneLength(lane);
        const bool own = !from || page.laneLengthOwn(lane);
        // A changed own mark is enough to call the element: length 10 kept at 10 but newly marked
        // own still has to be stored.
        if ((length != element->length() || own != element->hasLineFlag(PE_Line::ownLength)) &&
            !element->setLengthFromDialog(length, own, message))
            report(message ? message : PE_Line::cannotChangeLengthMessage, *this);
    }
    // Comes last, so that what is passed on already includes everything taken from the page.
    passSettingsOn();
}
