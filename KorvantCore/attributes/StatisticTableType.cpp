/*
 * Holds one row per table type and finds it by number or by keyword. A type's number is its
 * position in the array plus one, so the order of the rows is part of their meaning: a row put in
 * the middle would shift the types after it, along with the rules and sections that refer to them
 * by number. The assertion guards the number of rows, not their order.
 */
#include "KorvantCore/attributes/StatisticTableType.h"

#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/util/NameCompare.h"

#include <iterator>
#include <string>

namespace {

// clang-format off
constexpr StatisticTableType types[] = {
    {"States", "Stati", 9420},
    {"MatflowProperties", "Matflusseigenschaften", 9419},
    {"RotationTime", "Drehungszeit", 9457},
    {"MovingTime", "Umsetzzeit", 9583},
    {"WorkingTime", "Arbeitszeit", 9340},
    {"SetupTime", "Rüstzeit", 9346},
    {"WaitingTime", "Wartezeit", 9341},
    {"BlockedTime", "Blockiertzeit", 9342},
    {"PowerUpDownTime", "HochHerunterfahrzeit", 8837},
    {"StoppedTime", "Angehaltenzeit", 9578},
    {"FailedTime", "Störungszeit", 9343},
    {"PausedTime", "Pausenzeit", 9344},
    {"EmptyTime", "Leerzeit", 9347},
    {"MUMatflowProperties", "BEMatflusseigenschaften", 9697},
    {"MuEmptyTime", "BELeerzeit", 9698},
    {"DrainCumulated", "SenkeKumuliert", 9422},
    {"DrainAllTypes", "SenkeAlleTypen", 9423},
    {"DrainTypesPortions", "SenkeTypenanteile", 9696},
    {"DrainTypesTimes", "SenkeTypenzeiten", 9695},
    {"Energy", "Energie", 9629},
    {"MUClassStatistics", "BEKlassenStatistik", 9425},
    {"MUClassTimePortions", "BEKlassenZeitanteile", 9426},
    {"MUTimePortions", "BEZeitanteile", 9427},
    {"TransUsageTime", "TransVerwendungszeit", 9333},
    {"TransReadyTime", "TransBereitzeit", 9349},
    {"TransPausedTime", "TransPausenzeit", 9344},
    {"TransFailedTime", "TransStörungszeit", 9343},
    {"TransTraveledDistance", "TransWegstrecke", 9180},
    {"TransBatteryTime", "TransBatterieZeit", 9334},
    {"Broker", "Broker", 8122},
    {"BrokerMediationTime", "BrokerVermittlungsdauer", 9404},
    {"BrokerDwellTime", "BrokerVerweildauer", 9405},
    {"Exporter", "Exporter", 9430},
    {"ExporterTimePortions", "ExporterZeitanteile", 9431},
    {"WorkerTraveledDistance", "WerkerWegstrecke", 9178},
    {"ImporterWaiting", "ImporterWartend", 9432},
    {"ImporterWaitingTime", "ImporterWartezeit", 9433},
    {"ImporterMUWaitingTime", "ImporterBEWartezeit", 9434},
    {"ImporterSetupWaitingTime", "ImporterRüstWartezeit", 9435},
};
// clang-format on

static_assert(std::size(types) == StatisticTableType::count);

} // namespace

// Type 3 reads types[2], the rotation time. The number is not checked, so callers must rule out
// the 0 that byName gives for an unknown name.
const StatisticTableType& StatisticTableType::of(int type) {
    return types[type - 1];
}

int StatisticTableType::byName(std::string_view name) {
    // The comparison takes C strings and a view need not end in a null character, hence the copy.
    std::string text(name);
    // The lowest matching number wins; "drehungszeit" matches the German keyword of row 3 and
    // gives 3.
    for (int type = 1; type <= count; ++type) {
        const StatisticTableType& row = of(type);
        if (compareNamesNoCase(text.c_str(), row.german) == 0 ||
            compareNamesNoCase(text.c_str(), row.english) == 0)
            return type;
    }
    return 0;
}

// Reads the language at each call, so the answer follows a later change of it.
const char* StatisticTableType::keyword() const {
    return modelLanguage == memberGerman ? german : english;
}
