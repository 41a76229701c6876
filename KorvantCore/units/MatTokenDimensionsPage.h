// The dimensions page of a unit's dialog as the unit fills and applies it: a field for each
// dimension and relative booking point with its inherit state, and beside each booking point
// its position from the unit's front. The window behind it belongs to the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class KORVANT_CORE_API MatTokenDimensionsPage {
public:
    enum Field { length, width, height, bookPntL, bookPntW, bookPntH };

    virtual ~MatTokenDimensionsPage();

    // The value typed, and whether the field is the unit's own (its inherit button clear).
    virtual double value(Field field) const = 0;
    virtual bool own(Field field) const = 0;
    virtual void show(Field field, double value, bool own) = 0;
    // The absolute position beside a booking point, such as "(0.50 m)".
    virtual void showAbsolute(Field bookingPoint, const std::string& text) = 0;
    // A refused field, reported as the user reads it; the other fields are applied all the same.
    virtual void showMessage(const char* text) = 0;
};
