// The crossing's side of its dialog: the drawing settings on the curve page, the lengths on the
// crossing page through the carrier, and the crossing drawn again after an apply.
#include "KorvantCore/blocks/CrossingPage.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/carriers/CrossingCarrier.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// These lists drive fillPage only. The mid line and the animation divider are in none of them
// because they are chosen from lists and shown on their own. applyPage runs over all settings by
// number.
constexpr NwCrossing::Setting numbers[] = {NwCrossing::width, NwCrossing::penWidth};
constexpr NwCrossing::Setting boxes[] = {NwCrossing::rotateMovables,
                                         NwCrossing::transferLengthToObject,
                                         NwCrossing::transparent, NwCrossing::curveActive};
constexpr NwCrossing::Setting colours[] = {NwCrossing::color, NwCrossing::penColor};

// The widest arm the width field keeps: what fits its nine bits.
constexpr std::int32_t widestArm = 511;
constexpr std::int32_t noOutline = -1;
constexpr std::int32_t widestPen = 100;

} // namespace

CrossingPage::~CrossingPage() = default;

void NwCrossing::onDialogEvent(int code, CrossingPage& page) {
    if (code == ObjectDialogWindows::dialogFill)
        fillPage(page);
    else if (code == ObjectDialogWindows::dialogApply)
        applyPage(page);
    // The carrier applies its lengths before anything is drawn again, as the size of the cross
    // comes from them.
    if (auto* crossing = dynamic_cast<CrossingCarrier*>(getCarrier()))
        crossing->onDialogEvent(code, page);
    if (code != ObjectDialogWindows::dialogApply)
        return;
    propagateToDerivatives();
    updateDisplay(DrawRecord{});
    for (std::int32_t i = derivativeCount(); i-- > 0;)
        if (NwObj* derived = derivativeAt(i))
            derived->updateDisplay(DrawRecord{});
}

void NwCrossing::fillPage(CrossingPage& page) const {
    for (Setting which : numbers)
        page.showNumber(which, values_[which], ownsSetting(which));
    for (Setting which : boxes)
        page.showBox(which, values_[which] != 0, ownsSetting(which));
    // The last argument is the reverse of what the other controls get: true when the colour is
    // inherited.
    for (Setting which : colours)
        page.showColour(which, values_[which], !ownsSetting(which));
    // Styles count from 1 and list positions from 0, so style 3 is shown at position 2; pageValue
    // adds the one back.
    page.showMidLinePosition(values_[midLine] - 1, ownsSetting(midLine));
    const std::int32_t divider = values_[animationDivider];
    // A divider within the list is chosen by its position. Any other value takes the position
    // behind the listed ones and goes along as text.
    if (divider >= 1 && divider <= CrossingPage::listedDividers)
        page.showDivider(divider - 1, std::nullopt, ownsSetting(animationDivider));
    else
        page.showDivider(CrossingPage::listedDividers, std::to_string(divider),
                         ownsSetting(animationDivider));
    page.refreshActiveState();
}

void NwCrossing::applyPage(const CrossingPage& page) {
    const auto* from = dynamic_cast<const NwCrossing*>(origin());
    for (int i = 0; i < settingCount; ++i) {
        const auto which = static_cast<Setting>(i);
        // Without an origin crossing there is nothing to inherit, so every setting becomes own
        // whatever the page says.
        const bool own = !from || page.changed(which);
        values_[which] = own ? pageValue(which, page) : from->values_[which];
        // Value and flag change together. The flag of width, number 2, is the bit of value 4: with
        // own_ at 5 (colour and width own), inheriting the width leaves 1.
        own_ = own ? own_ | (1u << which) : own_ & ~(1u << which);
    }
}

std::int32_t NwCrossing::pageValue(Setting which, const CrossingPage& page) const {
    switch (which) {
    case color:
    case penColor:
        return page.chosenColour(which);
    case width:
        return std::clamp(page.typedNumber(which), 1, widestArm);
    case penWidth:
        // The lower bound -1 means no outline, while 0 still draws one. An entry of -5 is kept as
        // -1 and 250 as 100.
        return std::clamp(page.typedNumber(which), noOutline, widestPen);
    case midLine: {
        const int style = page.chosenMidLinePosition() + 1;
        // A position outside the six styles leaves the mid line as it was.
        return style >= 1 && style <= 6 ? style : values_[midLine];
    }
    case animationDivider:
        // Text that does not begin with a number reads as 0 and is raised to 1, so the divider is
        // never below 1; "12x" reads as 12.
        return std::max<std::int32_t>(
            static_cast<std::int32_t>(std::strtol(page.typedDivider().c_str(), nullptr, 10)), 1);
    default:
        return page.boxChecked(which) ? 1 : 0;
    }
}
