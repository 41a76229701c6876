// The layouts of the statistic table types, one definition per type: the header of the row index
// column, the group headers above the leaves and the leaves, each reading one statistic value in
// a fixed format. Types that show the same columns share their rows.
#include "KorvantCore/attributes/StatisticTableDefinition.h"

namespace {

using Leaf = TableAccessColumnHeader;
using Group = TableColumnHeader;

// Short names for the formats, used in the leaf rows below. There the format and the cell style go
// together: percent and real with cellReal, integer with cellInteger, time with cellTime, text
// with cellName or cellCentred. A new leaf should keep these pairs.
constexpr std::int8_t percent = TableAccessColumnHeader::formatPercent;
constexpr std::int8_t integer = TableAccessColumnHeader::formatInteger;
constexpr std::int8_t real = TableAccessColumnHeader::formatReal;
// Goes with the name leaves, which read column 1 of a table, and with the two leaves whose
// statistic name is null and which therefore have no value to read.
constexpr std::int8_t text = TableAccessColumnHeader::formatText;
// Inside this unnamed namespace the constant hides the C library's function of the same name, so
// the rows can use the bare word even when a header brings that function in.
constexpr std::int8_t time = TableAccessColumnHeader::formatTime;

// clang-format off
constexpr Leaf leaves1[] = {
    {{1, 1, "Working", "Arbeiten", {}}, "StatWorkingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Set-up", "Rüsten", {}}, "StatSetupPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Waiting", "Warten", {}}, "StatWaitingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Blocked", "Blockiert", {}}, "StatBlockingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Powering up/down", "Hoch-/Herunterfahren", {}}, "StatPoweringUpDownPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "StatFailPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Stopped", "Angehalten", {}}, "StatStoppedPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Paused", "Pausiert", {}}, "StatPausingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Unplanned", "Ungeplant", {}}, "StatUnplannedPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Portion", "Anteil", {}}, nullptr, -1, text, Leaf::cellCentred},
};
// Serves types 2 and 14, so a change here shows in both. The -1 after a statistic's name means
// that no table column is chosen: the name alone gives the value. The two occupation leaves differ
// only by the ending IR in the name, which belongs to the header with interruptions.
constexpr Leaf leaves2[] = {
    {{1, 1, "Number of Entries", "Anzahl Eintritte", {}}, "StatNumIn", -1, integer, Leaf::cellInteger},
    {{1, 1, "Number of Exits", "Anzahl Austritte", {}}, "StatNumOut", -1, integer, Leaf::cellInteger},
    {{1, 1, "Minimum Contents", "Minimaler Inhalt", {}}, "StatMinNumMU", -1, integer, Leaf::cellInteger},
    {{1, 1, "Maximum Contents", "Maximaler Inhalt", {}}, "StatMaxNumMU", -1, integer, Leaf::cellInteger},
    {{1, 1, "Relative Empty", "Relativ leer", {}}, "StatRelativeEmptyPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Relative Full", "Relativ voll", {}}, "StatRelativeFullPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Relative Occupation without Interruptions", "Relative Belegung ohne Unterbrechungen", {}}, "StatRelativeOccupation", -1, percent, Leaf::cellReal},
    {{1, 1, "Relative Occupation with Interruptions", "Relative Belegung mit Unterbrechungen", {}}, "StatRelativeOccupationIR", -1, percent, Leaf::cellReal},
};
// The second number of a group counts the leaves it covers, taken from left to right. Here 2 + 2
// covers the four leaves of leaves3. When a leaf is added or removed, the count of its group has
// to follow, or the later groups stand above the wrong columns.
constexpr Group groups3[] = {
    {1, 2, "Rotation Empty", "Drehung leer", {}},
    {1, 2, "Rotation Loaded", "Drehung beladen", {}},
};
// The headers Portion and Sum occur twice, so only the position under a group tells the pairs
// apart. Swapping the second and third leaf would still compile, but would show the loaded portion
// under Rotation Empty.
constexpr Leaf leaves3[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatRotationEmptyPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Sum", "Summe", {}}, "StatRotationEmptyTime", -1, time, Leaf::cellTime},
    {{1, 1, "Portion", "Anteil", {}}, "StatRotationLoadedPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Sum", "Summe", {}}, "StatRotationLoadedTime", -1, time, Leaf::cellTime},
};
// Split 2 + 2 like groups3: the first two leaves of leaves4 are the empty moves, the last two the
// loaded ones.
constexpr Group groups4[] = {
    {1, 2, "Moving Empty", "Umsetzen leer", {}},
    {1, 2, "Moving Loaded", "Umsetzen beladen", {}},
};
// The same shape as leaves3, with Moving in place of Rotation in the statistic names. The header
// Sum reads the statistic that ends in Time, here as in the other tables of this kind.
constexpr Leaf leaves4[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatMovingEmptyPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Sum", "Summe", {}}, "StatMovingEmptyTime", -1, time, Leaf::cellTime},
    {{1, 1, "Portion", "Anteil", {}}, "StatMovingLoadedPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Sum", "Summe", {}}, "StatMovingLoadedTime", -1, time, Leaf::cellTime},
};
// The first of nine detail tables, types 5 to 13, with the same five columns. Each name is a
// state's prefix and an ending: Portion, Count, Time for the sum, Mu for the mean value and Delta
// for the standard deviation. StatWorking thus gives StatWorkingPortion up to StatWorkingDelta.
// The portion is the same statistic that leaves1 shows under Working, so both tables agree on it.
constexpr Leaf leaves5[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatWorkingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatWorkingCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatWorkingTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatWorkingMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatWorkingDelta", -1, time, Leaf::cellTime},
};
// The headers do not name the state; only the prefix StatSetup ties these columns to set-up. A row
// copied from another detail table therefore looks right on screen even when its prefix was not
// changed.
constexpr Leaf leaves6[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatSetupPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatSetupCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatSetupTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatSetupMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatSetupDelta", -1, time, Leaf::cellTime},
};
// StatWaiting is a state of its own here. The names in leaves36 to leaves39 begin with the same
// letters, such as StatWaitingResPortion, but are other statistics, so a search and replace on the
// prefix would hit them too.
constexpr Leaf leaves7[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatWaitingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatWaitingCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatWaitingTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatWaitingMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatWaitingDelta", -1, time, Leaf::cellTime},
};
// The statistics say Blocking where leaves1 shows the header Blocked. The names are plain strings
// that the compiler cannot check, so a name adapted to its header would only show up as a wrong or
// missing value at run time.
constexpr Leaf leaves8[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatBlockingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatBlockingCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatBlockingTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatBlockingMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatBlockingDelta", -1, time, Leaf::cellTime},
};
// One prefix covers both directions, so powering up and powering down share one count, one sum and
// one mean value in this table.
constexpr Leaf leaves9[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatPoweringUpDownPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatPoweringUpDownCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatPoweringUpDownTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatPoweringUpDownMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatPoweringUpDownDelta", -1, time, Leaf::cellTime},
};
// Stopped is type 10 and Failed type 11, while leaves1 shows Failed before Stopped. The type of a
// detail table can therefore not be worked out from the position of the state's column in leaves1.
constexpr Leaf leaves10[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatStoppedPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatStoppedCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatStoppedTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatStoppedMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatStoppedDelta", -1, time, Leaf::cellTime},
};
// The prefix is StatFail, without the ending of the header Failed. leaves22 and leaves27 follow
// this form, but leaves33 and leaves34 read names with Failed, such as StatExporterFailedPortion,
// so the spelling has to be taken from the row in question.
constexpr Leaf leaves11[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatFailPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatFailCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatFailTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatFailMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatFailDelta", -1, time, Leaf::cellTime},
};
// The last detail table for a state of leaves1. Unplanned, which leaves1 also shows, has its
// portion there but no table of this kind.
constexpr Leaf leaves12[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatPausingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatPausingCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatPausingTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatPausingMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatPausingDelta", -1, time, Leaf::cellTime},
};
// Serves types 13 and 15. StatEmptyPortion is not the same statistic as StatRelativeEmptyPortion
// in leaves2, and leaves1 has no column for it, so this portion appears in no overview table.
constexpr Leaf leaves13[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatEmptyPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatEmptyCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatEmptyTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatEmptyMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatEmptyDelta", -1, time, Leaf::cellTime},
};
// Here the number after the name picks a column of the table typeStatisticsCumulated. The six
// portions lie four columns apart: Working is 21, Set-up 21 + 4 = 25 and Paused 21 + 5 * 4 = 41.
// The leaves do not follow the column order: after 41 come 5 and 17, then 3, 9 and 13.
constexpr Leaf leaves16[] = {
    {{1, 1, "Working", "Arbeiten", {}}, "typeStatisticsCumulated", 21, percent, Leaf::cellReal},
    {{1, 1, "Set-up", "Rüsten", {}}, "typeStatisticsCumulated", 25, percent, Leaf::cellReal},
    {{1, 1, "Waiting", "Warten", {}}, "typeStatisticsCumulated", 29, percent, Leaf::cellReal},
    {{1, 1, "Stopped", "Angehalten", {}}, "typeStatisticsCumulated", 33, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "typeStatisticsCumulated", 37, percent, Leaf::cellReal},
    {{1, 1, "Paused", "Pausiert", {}}, "typeStatisticsCumulated", 41, percent, Leaf::cellReal},
    {{1, 1, "Mean Life Time", "Mittlere Lebensdauer", {}}, "typeStatisticsCumulated", 5, time, Leaf::cellTime},
    {{1, 1, "Mean Exit Time", "Mittlere Taktzeit", {}}, "typeStatisticsCumulated", 17, time, Leaf::cellTime},
    {{1, 1, "Total Throughput", "Durchsatz gesamt", {}}, "typeStatisticsCumulated", 3, integer, Leaf::cellInteger},
    {{1, 1, "Throughput per Hour", "Durchsatz pro Stunde", {}}, "typeStatisticsCumulated", 9, real, Leaf::cellReal},
    {{1, 1, "Throughput per Day", "Durchsatz pro Tag", {}}, "typeStatisticsCumulated", 13, real, Leaf::cellReal},
};
// A table with a single value column. It reads the same statistic as the leaf Deleted in leaves21,
// only under another header.
constexpr Leaf leaves17[] = {
    {{1, 1, "All Types", "Alle Typen", {}}, "StatDeleted", -1, integer, Leaf::cellInteger},
};
// Each group covers seven leaves, six states and their sum. 3 * 7 = 21 is one less than the 22
// leaves of leaves18, because the leaf Name stands before the first group and belongs to none. The
// groups thus start at the second leaf.
constexpr Group groups18[] = {
    {1, 7, "Production", "Produktion", {}},
    {1, 7, "Transport", "Transport", {}},
    {1, 7, "Storage", "Lagerung", {}},
};
// The column of a portion is 45 + 24 * group + 4 * state, both counted from 0. Failed under
// Transport is group 1 and state 4, so 45 + 24 + 16 = 85; Paused under Storage is 45 + 48 + 20 =
// 113. The three Sum leaves name the table but carry -1, as no single column belongs to them. This
// pairing of a table with -1 occurs only in these leaves, so code that reads leaves has to tell it
// from a plain statistic.
constexpr Leaf leaves18[] = {
    {{1, 1, "Name", "Name", {}}, "typeStatistics", 1, text, Leaf::cellName},
    {{1, 1, "Working", "Arbeiten", {}}, "typeStatistics", 45, percent, Leaf::cellReal},
    {{1, 1, "Set-up", "Rüsten", {}}, "typeStatistics", 49, percent, Leaf::cellReal},
    {{1, 1, "Waiting", "Warten", {}}, "typeStatistics", 53, percent, Leaf::cellReal},
    {{1, 1, "Stopped", "Angehalten", {}}, "typeStatistics", 57, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "typeStatistics", 61, percent, Leaf::cellReal},
    {{1, 1, "Paused", "Pausiert", {}}, "typeStatistics", 65, percent, Leaf::cellReal},
    {{1, 1, "Sum", "Summe", {}}, "typeStatistics", -1, percent, Leaf::cellReal},
    {{1, 1, "Working", "Arbeiten", {}}, "typeStatistics", 69, percent, Leaf::cellReal},
    {{1, 1, "Set-up", "Rüsten", {}}, "typeStatistics", 73, percent, Leaf::cellReal},
    {{1, 1, "Waiting", "Warten", {}}, "typeStatistics", 77, percent, Leaf::cellReal},
    {{1, 1, "Stopped", "Angehalten", {}}, "typeStatistics", 81, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "typeStatistics", 85, percent, Leaf::cellReal},
    {{1, 1, "Paused", "Pausiert", {}}, "typeStatistics", 89, percent, Leaf::cellReal},
    {{1, 1, "Sum", "Summe", {}}, "typeStatistics", -1, percent, Leaf::cellReal},
    {{1, 1, "Working", "Arbeiten", {}}, "typeStatistics", 93, percent, Leaf::cellReal},
    {{1, 1, "Set-up", "Rüsten", {}}, "typeStatistics", 97, percent, Leaf::cellReal},
    {{1, 1, "Waiting", "Warten", {}}, "typeStatistics", 101, percent, Leaf::cellReal},
    {{1, 1, "Stopped", "Angehalten", {}}, "typeStatistics", 105, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "typeStatistics", 109, percent, Leaf::cellReal},
    {{1, 1, "Paused", "Pausiert", {}}, "typeStatistics", 113, percent, Leaf::cellReal},
    {{1, 1, "Sum", "Summe", {}}, "typeStatistics", -1, percent, Leaf::cellReal},
};
// 4 + 4 + 3 = 11 groups' leaves against 12 in leaves19: as in type 18, the leaf Name comes first
// and lies outside the groups.
constexpr Group groups19[] = {
    {1, 4, "Life Time", "Lebensdauer", {}},
    {1, 4, "Exit Time", "Taktzeit", {}},
    {1, 3, "Throughput", "Durchsatz", {}},
};
// The columns 5 to 8 and 17 to 20 each hold mean value, standard deviation, minimum and maximum in
// this order. Throughput takes 3 for the total, 9 per hour and 13 per day. leaves16 uses the same
// numbers 5, 17, 3, 9 and 13 on typeStatisticsCumulated, so a change of the column order concerns
// both arrays. The total is a whole number, while the rates can have a fraction and are reals.
constexpr Leaf leaves19[] = {
    {{1, 1, "Name", "Name", {}}, "typeStatistics", 1, text, Leaf::cellName},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "typeStatistics", 5, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "typeStatistics", 6, time, Leaf::cellTime},
    {{1, 1, "Minimum", "Minimum", {}}, "typeStatistics", 7, time, Leaf::cellTime},
    {{1, 1, "Maximum", "Maximum", {}}, "typeStatistics", 8, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "typeStatistics", 17, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "typeStatistics", 18, time, Leaf::cellTime},
    {{1, 1, "Minimum", "Minimum", {}}, "typeStatistics", 19, time, Leaf::cellTime},
    {{1, 1, "Maximum", "Maximum", {}}, "typeStatistics", 20, time, Leaf::cellTime},
    {{1, 1, "Total", "Gesamt", {}}, "typeStatistics", 3, integer, Leaf::cellInteger},
    {{1, 1, "Per Hour", "Pro Stunde", {}}, "typeStatistics", 9, real, Leaf::cellReal},
    {{1, 1, "Per Day", "Pro Tag", {}}, "typeStatistics", 13, real, Leaf::cellReal},
};
// The first leaf is an amount and so a real; the six after it are portions in percent. Swapping
// only the statistic names between the two kinds would show an amount as a percentage. The last
// leaf reads no statistic, like the one that closes leaves1.
constexpr Leaf leaves20[] = {
    {{1, 1, "Total Consumption", "Gesamtverbrauch", {}}, "StatEnergyTotalConsumption", -1, real, Leaf::cellReal},
    {{1, 1, "Working", "Arbeiten", {}}, "StatEnergyWorkingConsumptionPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Set-up", "Rüsten", {}}, "StatEnergySetupConsumptionPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Operational", "Betriebsbereit", {}}, "StatEnergyOperationalConsumptionPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "StatEnergyFailConsumptionPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Standby", "Standby", {}}, "StatEnergyStandbyConsumptionPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Off", "Aus", {}}, "StatEnergyOffConsumptionPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Portion", "Anteil", {}}, nullptr, -1, text, Leaf::cellCentred},
};
// Mean Life Time comes from the single statistic StatAvgLifeSpan, whereas leaves16 takes the leaf
// with the same header from column 5 of a table. The two need not change together.
constexpr Leaf leaves21[] = {
    {{1, 1, "Count", "Anzahl", {}}, "StatCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Deleted", "Vernichtet", {}}, "StatDeleted", -1, integer, Leaf::cellInteger},
    {{1, 1, "Mean Life Time", "Mittlere Lebensdauer", {}}, "StatAvgLifeSpan", -1, time, Leaf::cellTime},
};
// Six leaves per group, not seven as in groups18, because leaves22 has no Sum. It has no Name leaf
// either, so 3 * 6 = 18 covers all its leaves from the first one on.
constexpr Group groups22[] = {
    {1, 6, "Production", "Produktion", {}},
    {1, 6, "Transport", "Transport", {}},
    {1, 6, "Storage", "Lagerung", {}},
};
// Serves types 22 and 23, which differ only in the text number of the row index header, 9324 and
// 9323. The states come in the order of leaves18, but each value is a statistic of its own instead
// of a table column. The prefixes StatProd, StatTransp and StatStore have to match the order of
// groups22, since the headers inside the groups are the same.
constexpr Leaf leaves22[] = {
    {{1, 1, "Working", "Arbeiten", {}}, "StatProdWorkingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Set-up", "Rüsten", {}}, "StatProdSetupPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Waiting", "Warten", {}}, "StatProdWaitingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Stopped", "Angehalten", {}}, "StatProdStoppedPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "StatProdFailPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Paused", "Pausiert", {}}, "StatProdPausingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Working", "Arbeiten", {}}, "StatTranspWorkingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Set-up", "Rüsten", {}}, "StatTranspSetupPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Waiting", "Warten", {}}, "StatTranspWaitingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Stopped", "Angehalten", {}}, "StatTranspStoppedPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "StatTranspFailPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Paused", "Pausiert", {}}, "StatTranspPausingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Working", "Arbeiten", {}}, "StatStoreWorkingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Set-up", "Rüsten", {}}, "StatStoreSetupPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Waiting", "Warten", {}}, "StatStoreWaitingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Stopped", "Angehalten", {}}, "StatStoreStoppedPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "StatStoreFailPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Paused", "Pausiert", {}}, "StatStorePausingPortion", -1, percent, Leaf::cellReal},
};
// Three of the seven portions have a detail table: Operational in leaves25, Paused in leaves26 and
// Failed in leaves27. The header Operational reads a statistic named Ready, so the link to
// leaves25 shows only in the name.
constexpr Leaf leaves24[] = {
    {{1, 1, "Occupied with Order", "Belegt mit Auftrag", {}}, "StatOrderOccPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Empty with Order", "Leer mit Auftrag", {}}, "StatOrderEmptyPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Return to Base", "Heimfahrt", {}}, "StatHomeDrivingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Operational", "Betriebsbereit", {}}, "StatTspReadyPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Paused", "Pausiert", {}}, "StatTspPausingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "StatTspFailPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Unplanned", "Ungeplant", {}}, "StatTspUnplannedPortion", -1, percent, Leaf::cellReal},
};
// The five endings of leaves5 on the prefix StatTspReady. The portion is the one that leaves24
// shows as Operational.
constexpr Leaf leaves25[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatTspReadyPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatTspReadyCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatTspReadyTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatTspReadyMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatTspReadyDelta", -1, time, Leaf::cellTime},
};
// On screen the columns equal those of leaves12, but the statistics with Tsp are separate from the
// ones without it. Sharing the rows between types 12 and 26 would show the wrong values.
constexpr Leaf leaves26[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatTspPausingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatTspPausingCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatTspPausingTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatTspPausingMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatTspPausingDelta", -1, time, Leaf::cellTime},
};
// The same relation holds to leaves11: equal headers, but StatTspFail in place of StatFail.
constexpr Leaf leaves27[] = {
    {{1, 1, "Portion", "Anteil", {}}, "StatTspFailPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatTspFailCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatTspFailTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatTspFailMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatTspFailDelta", -1, time, Leaf::cellTime},
};
// Serves types 28 and 35, so both show the distance under the same header. The plain real format
// is used, and the header names no unit.
constexpr Leaf leaves28[] = {
    {{1, 1, "Traveled Distance", "Wegstrecke", {}}, "StatTraveledDistance", -1, real, Leaf::cellReal},
};
// Names with and without the beginning Stat stand side by side here, so that beginning is no rule
// a lookup could rely on. Portion has no group above it and follows Number of Charges; its name,
// StatBatChargePortion, shows that it belongs to charging.
constexpr Leaf leaves29[] = {
    {{1, 1, "Battery Capacity", "Batteriekapazität", {}}, "BatCapacity", -1, integer, Leaf::cellInteger},
    {{1, 1, "Charging Current", "Ladestrom", {}}, "BatChargeCurrent", -1, real, Leaf::cellReal},
    {{1, 1, "Number of Charges", "Anzahl Ladungen", {}}, "StatBatChargeCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Portion", "Anteil", {}}, "StatBatChargePortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Driving Consumption", "Fahrverbrauch", {}}, "BatDriveCons", -1, real, Leaf::cellReal},
    {{1, 1, "Basic Consumption", "Grundverbrauch", {}}, "BatBasicCons", -1, real, Leaf::cellReal},
};
// 4 + 3 + 3 covers the ten leaves of leaves30. Sum is a group header here and also a leaf header
// under the other two groups, so a header text alone does not identify a column.
constexpr Group groups30[] = {
    {1, 4, "Sum", "Summe", {}},
    {1, 3, "Mediation Time", "Vermittlungsdauer", {}},
    {1, 3, "Dwelling Time", "Verweildauer", {}},
};
// The two time groups have no portion and no count. Their sums are named StatMediationtime and
// StatStaytime, with a small t, and Mu and Delta are added to the whole word. leaves5 instead
// replaces Time by the ending, as in StatWorkingTime and StatWorkingMu. The header Dwelling Time
// belongs to the names with Staytime.
constexpr Leaf leaves30[] = {
    {{1, 1, "Open Requests", "Offene Anfragen", {}}, "StatOpenRequests", -1, integer, Leaf::cellInteger},
    {{1, 1, "Satisfied Requests", "Befriedigte Anfragen", {}}, "StatSatisfiedRequests", -1, integer, Leaf::cellInteger},
    {{1, 1, "Open Capacity", "Offene Kapazität", {}}, "StatOpenCapacity", -1, integer, Leaf::cellInteger},
    {{1, 1, "Mediated Capacity", "Vermittelte Kapazität", {}}, "StatMediatedCapacity", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatMediationtime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatMediationtimeMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatMediationtimeDelta", -1, time, Leaf::cellTime},
    {{1, 1, "Sum", "Summe", {}}, "StatStaytime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatStaytimeMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatStaytimeDelta", -1, time, Leaf::cellTime},
};
// Column 1 of serviceStat names the service, and columns 8 to 13 hold count, sum, mean value,
// standard deviation, minimum and maximum. The first leaf is a name cell like the one in leaves18,
// yet type 31 also has a header for the row index column.
constexpr Leaf leaves31[] = {
    {{1, 1, "Services", "Dienste", {}}, "serviceStat", 1, text, Leaf::cellName},
    {{1, 1, "Count", "Anzahl", {}}, "serviceStat", 8, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "serviceStat", 9, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "serviceStat", 10, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "serviceStat", 11, time, Leaf::cellTime},
    {{1, 1, "Minimum", "Minimum", {}}, "serviceStat", 12, time, Leaf::cellTime},
    {{1, 1, "Maximum", "Maximum", {}}, "serviceStat", 13, time, Leaf::cellTime},
};
// The same headers as leaves31 on the first block of serviceStat, columns 2 to 7. Each value lies
// six columns before its partner there: the mean value is 4 here and 10 in leaves31. As the
// headers are equal, only these numbers keep the two types apart.
constexpr Leaf leaves32[] = {
    {{1, 1, "Services", "Dienste", {}}, "serviceStat", 1, text, Leaf::cellName},
    {{1, 1, "Count", "Anzahl", {}}, "serviceStat", 2, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "serviceStat", 3, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "serviceStat", 4, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "serviceStat", 5, time, Leaf::cellTime},
    {{1, 1, "Minimum", "Minimum", {}}, "serviceStat", 6, time, Leaf::cellTime},
    {{1, 1, "Maximum", "Maximum", {}}, "serviceStat", 7, time, Leaf::cellTime},
};
// 6 + 4 covers the ten leaves of leaves33. The third group is two rows high, so it fills both
// header rows and has no leaf below it. The widths therefore add up to 11, one more than the
// number of leaves, and a check of the widths against the leaves has to allow for this.
constexpr Group groups33[] = {
    {1, 6, "Capacities", "Kapazitäten", {}},
    {1, 4, "Portions", "Anteile", {}},
    {2, 1, "Start of Statistics Collection", "Beginn der Statistikerfassung", {}},
};
// The first six leaves are whole numbers under Capacities, the last four percentages under
// Portions. A leaf added at the end needs the width of Portions raised to 5, as the group after it
// takes no leaf.
constexpr Leaf leaves33[] = {
    {{1, 1, "Sum Free Capacity", "Summe freie Kapazität", {}}, "StatSumFreeCapacity", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum Mediated Capacity", "Summe vermittelte Kapazität", {}}, "StatSumMediatedCapacity", -1, integer, Leaf::cellInteger},
    {{1, 1, "Minimum Free Capacity", "Minimale freie Kapazität", {}}, "StatMinFreeCapacity", -1, integer, Leaf::cellInteger},
    {{1, 1, "Maximum Free Capacity", "Maximale freie Kapazität", {}}, "StatMaxFreeCapacity", -1, integer, Leaf::cellInteger},
    {{1, 1, "Minimum Mediated Capacity", "Minimale vermittelte Kapazität", {}}, "StatMinMediatedCapacity", -1, integer, Leaf::cellInteger},
    {{1, 1, "Maximum Mediated Capacity", "Maximale vermittelte Kapazität", {}}, "StatMaxMediatedCapacity", -1, integer, Leaf::cellInteger},
    {{1, 1, "Operational", "Betriebsbereit", {}}, "StatExporterOperationalPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Paused", "Pausiert", {}}, "StatExporterPausedPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Unplanned", "Ungeplant", {}}, "StatExporterUnplannedPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "StatExporterFailedPortion", -1, percent, Leaf::cellReal},
};
// Eight portions without groups, although Waiting is split into two causes, importers and moving
// units. The statistic for the latter is spelled with MU.
constexpr Leaf leaves34[] = {
    {{1, 1, "Working", "Arbeiten", {}}, "StatServicesWorkingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Set-up", "Rüsten", {}}, "StatServicesSetupPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Repairing", "Entstören", {}}, "StatServicesRepairingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Transporting", "Transportieren", {}}, "StatServicesTransportingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "En-route to job", "Unterwegs zum Auftrag", {}}, "StatServicesEnRouteToJobPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Waiting for Importers", "Warten auf Importeure", {}}, "StatServicesWaitingImpPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Waiting for MUs", "Warten auf BEs", {}}, "StatServicesWaitingMUPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Failed", "Gestört", {}}, "StatServicesFailedPortion", -1, percent, Leaf::cellReal},
};
// 1 + 2 covers the three leaves of leaves36. These are the only headers in this table of layouts
// whose last braces are not empty: they hold names of statistics, not header texts, and so must
// not be translated or reworded. StatExporterOperationalPortion is the value that leaves33 shows
// as Operational.
constexpr Group groups36[] = {
    {1, 1, "Total Delay", "Gesamtverzögerung", {"StatWaitingResPortion", "StatWaitingSetupExpPortion"}},
    {1, 2, "Reason for the Delay", "Grund der Verzögerung", {"StatExporterOperationalPortion"}},
};
// The order follows groups36: the first leaf is the total delay, the other two are its reasons.
// Types 37, 38 and 39 give the details of the three in the same order.
constexpr Leaf leaves36[] = {
    {{1, 1, "Waiting for Services and Parts", "Warten auf Dienste und Teile", {}}, "StatWaitingResPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Waiting for Parts", "Warten auf Teile", {}}, "StatWaitingPartsPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Waiting for Set-up Exporters", "Warten auf Rüst-Exporter", {}}, "StatWaitingSetupExpPortion", -1, percent, Leaf::cellReal},
};
// The first header repeats the text from leaves36 where leaves5 has Portion, so the table itself
// says which delay it shows. The other four columns follow the pattern of leaves5.
constexpr Leaf leaves37[] = {
    {{1, 1, "Waiting for Services and Parts", "Warten auf Dienste und Teile", {}}, "StatWaitingResPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatWaitingResCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatWaitingResTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatWaitingResMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatWaitingResDelta", -1, time, Leaf::cellTime},
};
// The same five columns for the first of the two reasons; the prefix StatWaitingParts replaces
// StatWaitingRes in every name.
constexpr Leaf leaves38[] = {
    {{1, 1, "Waiting for Parts", "Warten auf Teile", {}}, "StatWaitingPartsPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatWaitingPartsCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatWaitingPartsTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatWaitingPartsMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatWaitingPartsDelta", -1, time, Leaf::cellTime},
};
// After the usual five columns come three portions that split the waiting time by what the
// resource did meanwhile: waiting, working or being blocked. Their names add that state between
// StatWaitingSetupExp and Portion, so StatWaitingSetupExpWaitingPortion is not a doubled word.
constexpr Leaf leaves39[] = {
    {{1, 1, "Waiting for Set-up Exporters", "Warten auf Rüst-Exporter", {}}, "StatWaitingSetupExpPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Count", "Anzahl", {}}, "StatWaitingSetupExpCount", -1, integer, Leaf::cellInteger},
    {{1, 1, "Sum", "Summe", {}}, "StatWaitingSetupExpTime", -1, time, Leaf::cellTime},
    {{1, 1, "Mean Value", "Mittelwert", {}}, "StatWaitingSetupExpMu", -1, time, Leaf::cellTime},
    {{1, 1, "Standard Deviation", "Standardabweichung", {}}, "StatWaitingSetupExpDelta", -1, time, Leaf::cellTime},
    {{1, 1, "Waiting Time while the Resource Waited", "Wartezeit, während die Ressource wartete", {}}, "StatWaitingSetupExpWaitingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Waiting Time while the Resource Worked", "Wartezeit, während die Ressource arbeitete", {}}, "StatWaitingSetupExpWorkingPortion", -1, percent, Leaf::cellReal},
    {{1, 1, "Waiting Time while the Resource was Blocked", "Wartezeit, während die Ressource blockiert war", {}}, "StatWaitingSetupExpBlockingPortion", -1, percent, Leaf::cellReal},
};

// The position of a row is its type: row 1 is type 1. The check below compares only the number of
// rows with typeCount, so two swapped rows would pass unnoticed. Types 14, 15, 23 and 35 reuse the
// leaves of 2, 13, 22 and 28, which is why no arrays carry their numbers. The third value is 2
// where a type has groups and 1 where it has none, so that the row index header is as high as the
// header rows. Types 18 and 19 have no such header, and their first leaf gives the name instead.
constexpr StatisticTableDefinition definitions[] = {
    {true, 9323, 1, {}, leaves1},
    {true, 9323, 1, {}, leaves2},
    {true, 9323, 2, groups3, leaves3},
    {true, 9323, 2, groups4, leaves4},
    {true, 9323, 1, {}, leaves5},
    {true, 9323, 1, {}, leaves6},
    {true, 9323, 1, {}, leaves7},
    {true, 9323, 1, {}, leaves8},
    {true, 9323, 1, {}, leaves9},
    {true, 9323, 1, {}, leaves10},
    {true, 9323, 1, {}, leaves11},
    {true, 9323, 1, {}, leaves12},
    {true, 9323, 1, {}, leaves13},
    {true, 9323, 1, {}, leaves2},
    {true, 9323, 1, {}, leaves13},
    {true, 9323, 1, {}, leaves16},
    {true, 9323, 1, {}, leaves17},
    {false, 0, 2, groups18, leaves18},
    {false, 0, 2, groups19, leaves19},
    {true, 9323, 1, {}, leaves20},
    {true, 9324, 1, {}, leaves21},
    {true, 9324, 2, groups22, leaves22},
    {true, 9323, 2, groups22, leaves22},
    {true, 9323, 1, {}, leaves24},
    {true, 9323, 1, {}, leaves25},
    {true, 9323, 1, {}, leaves26},
    {true, 9323, 1, {}, leaves27},
    {true, 9323, 1, {}, leaves28},
    {true, 9323, 1, {}, leaves29},
    {true, 9323, 2, groups30, leaves30},
    {true, 9337, 1, {}, leaves31},
    {true, 9337, 1, {}, leaves32},
    {true, 9323, 2, groups33, leaves33},
    {true, 9443, 1, {}, leaves34},
    {true, 9323, 1, {}, leaves28},
    {true, 9323, 2, groups36, leaves36},
    {true, 9323, 1, {}, leaves37},
    {true, 9323, 1, {}, leaves38},
    {true, 9323, 1, {}, leaves39},
};
// clang-format on

static_assert(std::size(definitions) == StatisticTableDefinition::typeCount);

} // namespace

// Type 1 is element 0 and type 39 element 38. The number is not checked, so the caller has to keep
// it within 1 to typeCount. The reference and the spans in it point to constants that live as long
// as the program, so they may be kept.
const StatisticTableDefinition& StatisticTableDefinition::of(int type) {
    return definitions[type - 1];
}
