// A moving unit's side of the "Product Statistics" page of its dialog: the switch with its
// inherit state and, while statistics are on, the shares of the unit's time in production,
// transport and storage; a class shows its units' counts and mean life span as well.
#pragma once

class CProdStat;
class MatToken;

class ProductStatisticsPage {
public:
    static void fill(MatToken& unit, CProdStat& page);
};
