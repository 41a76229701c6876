// The pages of a crossing's dialog as the crossing and its carrier fill and read them: the five
// length fields of the crossing page (the arms of sides 0 to 3, then the centre), and on the
// curve page the fields, boxes and colour buttons of the drawing settings, the mid-line choice
// and the choice of the animation divider. Every control has its change flag: set when it shows
// a value of the crossing's own or the user changed it. The windows belong to the user
// interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/blocks/NwCrossing.h"

#include <cstdint>
#include <optional>
#include <string>

class KORVANT_CORE_API CrossingPage {
public:
    static constexpr int lengthFieldCount = 5;
    static constexpr int centreField = 4;
    // The divider choice lists 1 to 10; another value stands in an entry of its own after them.
    static constexpr int listedDividers = 10;

    virtual ~CrossingPage();

    // Lengths in metres; the fields show them in the unit named.
    virtual void showLengthUnit(const char* unitName) = 0;
    virtual void showLength(int field, double metres, bool own) = 0;
    virtual double typedLength(int field) const = 0;
    virtual bool lengthOwn(int field) const = 0;

    // The width and the pen width.
    virtual void showNumber(NwCrossing::Setting which, std::int32_t value, bool own) = 0;
    virtual std::int32_t typedNumber(NwCrossing::Setting which) const = 0;
    // The four switches.
    virtual void showBox(NwCrossing::Setting which, bool checked, bool own) = 0;
    virtual bool boxChecked(NwCrossing::Setting which) const = 0;
    // The colour and the pen colour; the inherit button is pressed while the colour is not own.
    virtual void showColour(NwCrossing::Setting which, std::int32_t colour, bool inherited) = 0;
    virtual std::int32_t chosenColour(NwCrossing::Setting which) const = 0;
    // The mid-line styles from position 0.
    virtual void showMidLinePosition(int position, bool own) = 0;
    virtual int chosenMidLinePosition() const = 0;
    // The divider's position in its choice, with the text of the extra entry when it needs one.
    virtual void showDivider(int position, const std::optional<std::string>& extraEntry,
                             bool own) = 0;
    virtual std::string typedDivider() const = 0;
    // Whether the user changed the control of the setting, or it shows an own value.
    virtual bool changed(NwCrossing::Setting which) const = 0;
    // The page enables its controls by what it shows.
    virtual void refreshActiveState() = 0;
};
