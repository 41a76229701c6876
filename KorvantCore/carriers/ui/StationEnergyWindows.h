// The energy statistics windows of the stations, at most one for each: opened from the
// station's Statistics page, brought to the front when asked again, forgotten when closed and
// closed with the station's dialog.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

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
    // Closes the station's windows with its dialog.
    static void closeAll(const NwObj& station);
    static CEnergyStatisticDialog* statisticsOf(const NwObj& station);

private:
    static void fill(const MatCarrier& carrier, CEnergyStatisticDialog& dialog);
};
