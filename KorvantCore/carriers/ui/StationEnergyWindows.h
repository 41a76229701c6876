// The energy windows of the stations, at most one of each kind for each: the energy statistics
// opened from the station's Statistics page, the state transitions from its Energy page; each
// brought to the front when asked again, forgotten when closed, closed with the station's
// dialog.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class CEnergyStateTransitionDialog;
class CEnergyStatisticDialog;
class MatCarrier;
class NwObj;

class KORVANT_CORE_API StationEnergyWindows {
public:
    struct Consumption {
        std::string value;
        const char* unit;
    };
    // With "%.3f", in kWh below 100000 kWh, then in MWh below 100000000 kWh, else in GWh.
    static Consumption consumptionText(double kWh);

    // Books the station's energy up to now and shows it; an open window is filled again and
    // brought to the front.
    static void openStatistics(MatCarrier& carrier, NwObj& station);
    // The station's window has closed itself.
    static void forgetStatistics(const NwObj& station);
    // Shows the states the station's pauses and unplanned times begin and end in; an open
    // window is brought to the front. Nothing without energy.
    static void openTransitions(MatCarrier& carrier, NwObj& station);
    // OK of the station's window: its choices are applied and the window forgotten.
    static void applyTransitions(MatCarrier& carrier, const NwObj& station);
    // Cancel of the station's window.
    static void forgetTransitions(const NwObj& station);
    // Closes the station's windows with its dialog.
    static void closeAll(const NwObj& station);
    static CEnergyStatisticDialog* statisticsOf(const NwObj& station);
    static CEnergyStateTransitionDialog* transitionsOf(const NwObj& station);

private:
    static void fill(const MatCarrier& carrier, CEnergyStatisticDialog& dialog);
};
