// A transporter's side of the "Statistics" page of its dialog: with statistics on, the shares of
// its order and interruption states, the distance it travelled and its loading bay's figures;
// without, no figures. The switch itself is one of the page's member rows.
#pragma once

class CVehicleStat;
class Vehicle;

class VehicleStatisticsPage {
public:
    static void fill(Vehicle& vehicle, CVehicleStat& page);
};
