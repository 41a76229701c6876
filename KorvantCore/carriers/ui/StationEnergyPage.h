// A station's side of the "Energy" page of its dialog: the energy switch and the power inputs
// and transition times of its energy record, filled and applied; without a record the page
// shows what switching energy on would give the station.
#pragma once

class CEnergy;
class MatCarrier;

class StationEnergyPage {
public:
    static constexpr unsigned switchOffQuestion = 8665;

    static void fill(MatCarrier& carrier, CEnergy& page);
    // Switching energy off asks first and keeps it on when the user declines.
    static void apply(MatCarrier& carrier, CEnergy& page);
};
