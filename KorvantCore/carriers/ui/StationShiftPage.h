// A station's shift calendar on the Controls page of its dialog: the path of the calendar with
// whether it is the station's own, filled and applied; an inherited one follows the origin
// station's calendar again.
#pragma once

class CControls;
class EditInterface;
class MatCarrier;
class ShiftManager;

class StationShiftPage {
public:
    static void fill(const MatCarrier& carrier, CControls& page);
    static void apply(MatCarrier& carrier, CControls& page);
    // The calendar in a path field of another page.
    static void fill(const MatCarrier& carrier, EditInterface& field);
    static void apply(MatCarrier& carrier, EditInterface& field);
    // The same for any shift link; the origin's link is null for an object without origin.
    static void fill(const ShiftManager& link, const ShiftManager* origin, EditInterface& field);
    static void apply(ShiftManager& link, const ShiftManager* origin, EditInterface& field);
};
