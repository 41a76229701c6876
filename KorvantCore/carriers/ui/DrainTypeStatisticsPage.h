// A drain's side of the "Type Statistics" page of its dialog: whether it keeps statistics by
// unit name, set here or following its origin, and, while it does, the figures of all units it
// deleted up to now.
#pragma once

class CTypeStat;
class MatCarrier;

class DrainTypeStatisticsPage {
public:
    static void fill(MatCarrier& carrier, CTypeStat& page);
    static void apply(MatCarrier& carrier, CTypeStat& page);
    // The shared per-type statistics table, with the drain's rows added after its last filled
    // row, in its window; nothing while the drain has no unit type booked.
    static void showDetailedTable(MatCarrier& carrier);
};
