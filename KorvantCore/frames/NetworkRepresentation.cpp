// The frame's side of its representation dialog: filling it, previewing and applying its mode,
// section and axes origin, spreading them to the derived frames that share them, and Cancel.
#include "KorvantCore/api/RepresentationDialogView.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NetworkMembers.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint32_t originOutsideAreaMessage = 9598;
constexpr std::uint32_t badRepresentationValueMessage = 9599;
constexpr int germanLanguageCode = 10;
// The modes from 1: icon, section, section with background.
constexpr int lastMode = 3;

// The mode counts from 1 and so stands one above the visibility_ it sets: mode 1 becomes 0, the
// icon, and mode 3 becomes 2. readDialog hands these values out only after its range checks.
struct DialogValues {
    int mode;
    Network::ContentRectangle area;
    NwObj::Pair origin;
};

// The dialog's mode, area and origin; none, with the error shown, while one is out of range.
std::optional<DialogValues> readDialog(const RepresentationDialogView& dialog) {
    const int mode = dialog.selectedMode();
    const std::optional<Network::ContentRectangle> area = dialog.getPosAndSize();
    const std::optional<NwObj::Pair> origin = dialog.getOriginCoord();
    // Positions and the origin may be negative down to -extentLimit, while sizes start at 0.
    const auto inArea = [](std::int32_t value) {
        return value >= -Network::extentLimit && value <= Network::extentLimit;
    };
    const auto isSize = [](std::int32_t value) {
        return value >= 0 && value <= Network::extentLimit;
    };
    const bool areaFits =
        area && inArea(area->x) && inArea(area->y) && isSize(area->width) && isSize(area->height);
    if (mode < 1 || mode > lastMode || !areaFits || !origin || !inArea(origin->first) ||
        !inArea(origin->second)) {
        ResMessage::loadUtf8(badRepresentationValueMessage).showBoxUtf8(buttonsOk, iconError);
        return std::nullopt;
    }
    return DialogValues{mode, *area, *origin};
}

// The section's start and extent along one axis moved and cut so that they hold the origin;
// true when they changed.
bool holdOrigin(std::int16_t& start, std::int16_t& extent, std::int32_t origin) {
    // A start beyond the origin is pulled back with the extent kept, so the far end moves too:
    // start 10, extent 20 and origin 5 give 5 and 20, not 5 and 25. An origin past the end
    // stretches the extent instead: origin 50 gives 10 and 40.
    const std::int16_t oldStart = start;
    const std::int16_t oldExtent = extent;
    if (start > origin)
        start = static_cast<std::int16_t>(origin);
    if (start + extent < origin)
        extent = static_cast<std::int16_t>(
            std::min<std::int32_t>(origin - start, std::numeric_limits<std::int16_t>::max()));
    return start != oldStart || extent != oldExtent;
}

} // namespace

std::string Network::representationDialogTitle() const {
    const bool german =
        LanguageResources::languageCodeOf(LanguageResources::uiLanguage()) == germanLanguageCode;
    return getPath().value_or("") + (german ? ".Darstellung" : ".Representation");
}

void Network::openRepresentationDialog() {
    if (FrameWindows* windows = FrameWindows::installed())
        windows->openRepresentationDialog(*this, representationDialogTitle());
}

// Answers false only when readDialog refuses the values, and the frame is then unchanged; unknown
// events answer true. Preview leaves the derived frames alone, apply also settles who owns mode
// and section and spreads them, and cancel puts back what the dialog remembers.
bool Network::representationDialogEvent(RepresentationDialogView& dialog, int event) {
    const std::uint8_t before = visibility_;
    auto* originFrame = dynamic_cast<Network*>(origin());
    switch (event) {
    case representationFill:
        dialog.setVisibility(visibility_);
        dialog.showMode(visibility_ + 1, owns(ownVisibility));
        dialog.setPosAndSize(contentRectangle_);
        dialog.setOriginCoord(getAxesOrigin());
        dialog.setSectionChangeFlag(owns(ownContentRectangle));
        return true;
    case representationPreview: {
        const std::optional<DialogValues> values = readDialog(dialog);
        if (!values)
            return false;
        const auto visibility = static_cast<std::uint8_t>(values->mode - 1);
        // Asked for while the old section still stands, since the members change next; the call
        // after the switch follows with the new one. Only an icon that stays an icon needs
        // neither.
        if (visibility != before || visibility != 0)
            redrawInParent();
        contentRectangle_ = values->area;
        axesOrigin_ = values->origin;
        visibility_ = visibility;
        const bool empty = contentRectangle_.width == 0 && contentRectangle_.height == 0;
        // A section counts as empty only without width and height; 0 by 50 is kept. defaultSection
        // reads axesOrigin_, so the new origin has to be stored before this.
        if ((visibility_ != 0 && empty) || dialog.calculateAnyway()) {
            defaultSection();
            dialog.setPosAndSizeEditfields(contentRectangle_);
            // With the flag set, a later apply keeps this computed section instead of going back
            // to the origin frame's.
            dialog.setSectionChangeFlag(true);
        }
        break;
    }
    case representationApply: {
        const std::optional<DialogValues> values = readDialog(dialog);
        if (!values)
            return false;
        // A frame without an origin frame has nothing to inherit and always owns its mode.
        // Otherwise an unchanged mode follows the origin frame, and clearing the flag lets later
        // spreads reach this frame again.
        const bool ownMode = !originFrame || dialog.modeChanged();
        const int mode = ownMode ? values->mode : originFrame->visibility_ + 1;
        const auto visibility = static_cast<std::uint8_t>(mode - 1);
        ownFlags_ = ownMode ? ownFlags_ | ownVisibility : ownFlags_ & ~ownVisibility;
        if (visibility != before || visibility > 0)
            redrawInParent();
        visibility_ = visibility;
        if (!originFrame || dialog.sectionChangeFlag()) {
            ownFlags_ |= ownContentRectangle;
            contentRectangle_ = values->area;
            axesOrigin_ = values->origin;
        } else {
            ownFlags_ &= ~ownContentRectangle;
            contentRectangle_ = originFrame->contentRectangle_;
            axesOrigin_ = originFrame->axesOrigin_;
        }
        if (visibility_ != 0) {
            ContentRectangle& area = contentRectangle_;
            // Both axes are adjusted before the results are joined: calling holdOrigin inside the
            // || would skip y whenever x had moved.
            const bool movedX = holdOrigin(area.x, area.width, axesOrigin_.first);
            const bool movedY = holdOrigin(area.y, area.height, axesOrigin_.second);
            if (movedX || movedY) {
                // An adjusted section may no longer equal the origin frame's, so it becomes the
                // frame's own.
                ownFlags_ |= ownContentRectangle;
                ResMessage::loadUtf8(originOutsideAreaMessage).showBoxUtf8(buttonsOk, iconWarning);
            }
        }
        // A preview may already have overwritten axesOrigin_, so the shift is measured from the
        // origin the dialog remembers. With 100 remembered and 120 applied dx is -20, and a
        // derived origin of 70 becomes 90.
        const Pair filled = dialog.rememberedOrigin();
        spreadRepresentation(filled.first - axesOrigin_.first, filled.second - axesOrigin_.second);
        break;
    }
    case representationCancel:
        if (dialog.rememberedVisibility() != visibility_ || visibility_ != 0)
            redrawInParent();
        contentRectangle_ = dialog.rememberedPosAndSize();
        axesOrigin_ = dialog.rememberedOrigin();
        visibility_ = dialog.rememberedVisibility();
        break;
    default:
        return true;
    }
    invalidateWindow();
    if (visibility_ != before || visibility_ != 0)
        redrawInParent();
    return true;
}

// Hands mode and section down the tree of derived frames. A frame that owns both ends the walk for
// its own derived frames too; one that owns just one of them takes the other and passes on its own
// values.
void Network::spreadRepresentation(std::int32_t dx, std::int32_t dy) {
    if (dx != 0 || dy != 0) {
        notifyObservers((classNumber << 16) + NetworkMember::xPosOrigin3D);
        notifyObservers((classNumber << 16) + NetworkMember::yPosOrigin3D);
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<Network*>(derivativeAt(i));
        if (!derived || (derived->owns(ownVisibility) && derived->owns(ownContentRectangle)))
            continue;
        if (!derived->owns(ownVisibility)) {
            derived->visibility_ = visibility_;
            if (visibility_ != 0)
                derived->redrawInParent();
        }
        if (!derived->owns(ownContentRectangle)) {
            // The origin moves by the same difference instead of being copied, so a derived frame
            // keeps any offset it had, while the section is copied whole.
            derived->axesOrigin_ = {derived->axesOrigin_.first - dx,
                                    derived->axesOrigin_.second - dy};
            derived->contentRectangle_ = contentRectangle_;
        }
        derived->spreadRepresentation(dx, dy);
    }
}
