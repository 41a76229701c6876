// A station's side of the "Statistics" page of its dialog: the statistics switch and the
// resource type, filled and applied, and the shares, occupation and counts of its statistics
// record up to now.
#pragma once

class CResStat;
class MatCarrier;

class StationStatisticsPage {
public:
    static void fill(MatCarrier& carrier, CResStat& page);
    static void apply(MatCarrier& carrier, CResStat& page);

private:
    static void fillValues(MatCarrier& carrier, CResStat& page);
};
