// The vector-graphics page of a unit's dialog as the unit fills and applies it: the switch and
// the six settings, each with its inherit state. The window behind it belongs to the user
// interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API MatTokenVectorGraphicsPage {
public:
    // In the order of the settings' own bits: field f is own bit 1 << f.
    enum Field { fillColor, borderColor, borderWidth, directionArrow, showState, anilineDirection };
    static constexpr int fieldCount = 6;

    virtual ~MatTokenVectorGraphicsPage();

    // Whether the unit is drawn by vector graphics, and whether that choice is its own.
    virtual bool switchOn() const = 0;
    virtual bool switchOwn() const = 0;
    virtual void showSwitch(bool on, bool own) = 0;
    // A colour as 0x00BBGGRR, a width in pixels, a switch as 0 or 1, the aniline direction as 1
    // or 2; own while the field's inherit button is clear.
    virtual std::int32_t value(Field field) const = 0;
    virtual bool own(Field field) const = 0;
    virtual void show(Field field, std::int32_t value, bool own) = 0;
};
