// What the frame's representation dialog offers the frame: the fields it shows and reads, and
// the values it keeps to restore on Cancel. The frame does all the work behind the dialog's
// events through it, so that the kernel needs no window.
#pragma once

#include "KorvantCore/api/ContentRectangle.h"

#include <cstdint>
#include <optional>
#include <utility>

class RepresentationDialogView {
public:
    using ContentRectangle = ::ContentRectangle;
    // A point of the frame, as the frame's own positions are.
    using Pair = std::pair<std::int32_t, std::int32_t>;

    virtual ~RepresentationDialogView() = default;

    // The representation mode as a value from 1 (the visibility + 1), with whether it is the
    // frame's own; the value selected now, and whether the user changed the choice.
    virtual void showMode(int value, bool own) = 0;
    virtual int selectedMode() const = 0;
    virtual bool modeChanged() const = 0;
    // Remembered for Cancel.
    virtual void setVisibility(std::uint8_t visibility) = 0;
    virtual std::uint8_t rememberedVisibility() const = 0;

    // Shows the area and remembers it for Cancel; shows it only; reads the four edits: none
    // while one holds no whole number in range.
    virtual void setPosAndSize(const ContentRectangle& area) = 0;
    virtual void setPosAndSizeEditfields(const ContentRectangle& area) = 0;
    virtual std::optional<ContentRectangle> getPosAndSize() const = 0;
    virtual ContentRectangle rememberedPosAndSize() const = 0;

    virtual void setOriginCoord(Pair origin) = 0;
    virtual std::optional<Pair> getOriginCoord() const = 0;
    virtual Pair rememberedOrigin() const = 0;

    // The inherit button beside area and origin: set, both are the frame's own.
    virtual void setSectionChangeFlag(bool own) = 0;
    virtual bool sectionChangeFlag() const = 0;
    // Set while "Calculate Area" asks for the default area.
    virtual bool calculateAnyway() const = 0;
};
