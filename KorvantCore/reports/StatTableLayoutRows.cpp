// The table kinds, header layouts, data columns and views of the statistics report, one a row.
#include "KorvantCore/reports/StatTableLayouts.h"

#include <array>

namespace {

using namespace StatTableLayouts;
using H = HeaderCell;
using C = RowCell;

// clang-format off
namespace t {
// Numbers of string-table texts, which writeHeaderCell passes to loadResourceStringUtf8. The
// values 0 to 3 are taken by noText, labelText, invisibleText and rowBreak, so a real text can't
// use them in a header cell.
constexpr std::uint32_t object = 9323, className = 9324, count = 9325, portion = 9326, working = 9365,
    setup = 9144, waiting = 9366, blocked = 9412, powering = 8994, failed = 9017, stopped = 9579,
    paused = 9092, unplanned = 9345, sum = 9353, mean = 9354, deviation = 9355, operational = 9607,
    standby = 9608, off = 9076, meanLifeTime = 9378, perHourThroughput = 9381, production = 9383,
    transport = 9385, storage = 9384, throughput = 9439, minimum = 8143, maximum = 8142,
    deleted = 9406, services = 9337, battery = 9334, distance = 9180, entries = 9831, exits = 9832,
    minContents = 9833, maxContents = 9834, relEmpty = 9835, relFull = 9836, relOcc = 9837,
    relOccIR = 9838, waitParts = 9839, waitServicesParts = 9840, waitSetupExporters = 9841,
    whileWaited = 9842, whileWorked = 9843, whileBlocked = 9844, totalConsumption = 9845,
    meanExitTime = 9846, totalThroughput = 9847, perDayThroughput = 9848, allTypes = 9849,
    lifeTime = 9850, exitTime = 9851, total = 9852, perHour = 9853, perDay = 9854,
    occupiedWithOrder = 9855, emptyWithOrder = 9856, returnToBase = 9857, batteryCapacity = 9858,
    chargingCurrent = 9859, charges = 9860, drivingConsumption = 9861, basicConsumption = 9862,
    rotationEmpty = 9863, rotationLoaded = 9864, movingEmpty = 9865, movingLoaded = 9866,
    openRequests = 9867, satisfiedRequests = 9868, openCapacity = 9869, mediatedCapacity = 9870,
    totalDelay = 9871, delayReason = 9872, capacity = 9873, statisticsStart = 9874,
    sumFree = 9875, sumMediated = 9876, minFree = 9877, maxFree = 9878, minMediated = 9879,
    maxMediated = 9880, settingUp = 9881, repairing = 9882, transporting = 9883, enRoute = 9884,
    waitImporters = 9885, waitUnits = 9886, mediationTime = 9404, dwellingTime = 9405;
} // namespace t

// The column supplies only the tooltip, through StatisticColumns::shownName; it does not choose
// what the data rows print. A header and its row array are separate lists, so a cell that is added
// or moved in one has to be added or moved in the other.
constexpr H titled(std::uint32_t text, std::int16_t column, bool bordered = false) { return {text, column, bordered}; }
// With neither a column nor a fixed title the cell gets no tooltip.
constexpr H plain(std::uint32_t text, bool bordered = false) { return {text, noColumn, bordered}; }
// The fixed title is shown in both member languages, since no German form is given.
constexpr H named(std::uint32_t text, const char* title, bool bordered = false) { return {text, noColumn, bordered, 1, 1, title}; }
// Spans both header rows, so the second row begins directly with the cells under the groups. The
// arguments are positional and depend on the member order of HeaderCell.
constexpr H rowIndex(std::uint32_t text) { return {text, noColumn, false, 2, 1, nullptr, nullptr, true}; }
// Heads several columns from the first row; the second row has to supply exactly this many cells
// beneath it.
constexpr H group(std::uint32_t text, std::uint8_t columns, bool bordered = false) { return {text, noColumn, bordered, 1, columns}; }
// Stands beside the groups and covers both header rows, so it has no cell in the second row.
constexpr H tall(std::uint32_t text, const char* title, const char* german, bool bordered = false) { return {text, noColumn, bordered, 2, 1, title, german}; }
// Ends the first row instead of producing a cell; needed where groups have their own cells
// underneath.
constexpr H endOfFirstRow{rowBreak};

// A row cell names a statistic column or one of the negative RowCellKind values, which
// Generation::addRow works out itself. In a row cell -1 means resourceBar, although the same
// number is noColumn in a header cell.
constexpr C v(std::int16_t column) { return {column, false}; }
constexpr C b(std::int16_t column) { return {column, true}; }

// Covers five consecutive columns starting at a: the leading figure, then count, sum, mean and
// deviation. With a = 2 these are columns 2 to 6, and the next block starts at 7.
template <std::int16_t a, std::uint32_t first, bool borderedFirst = false>
constexpr std::array<H, 6> timeHeader = {plain(t::object), titled(first, a, borderedFirst), titled(t::count, a + 1), titled(t::sum, a + 2), titled(t::mean, a + 3), titled(t::deviation, a + 4)};
// Has one cell fewer than the header, because StatTableWriter::addRow writes the label as the
// first cell. The other row arrays leave it out for the same reason.
template <std::int16_t a>
constexpr std::array<C, 5> timeRow = {v(a), v(a + 1), v(a + 2), v(a + 3), v(a + 4)};

// Takes just the leading column of each five-column block. Column 32 stands before 27 here and in
// stateRow, so failed precedes stopped in both.
constexpr H stateHeader[] = {plain(t::object), titled(t::working, 2), titled(t::setup, 7), titled(t::waiting, 12), titled(t::blocked, 17), titled(t::powering, 22), titled(t::failed, 32), titled(t::stopped, 27), titled(t::paused, 37), titled(t::unplanned, 42), plain(t::portion, true)};
// The closing bar draws the same nine portions again: barMarkup reads them from the cells of the
// current object, not from this list.
constexpr C stateRow[] = {v(2), v(7), v(12), v(17), v(22), v(32), v(27), v(37), v(42), b(resourceBar)};
// Columns 0 and 1 are ordinary statistic ids here; a missing column is noColumn, not 0.
constexpr H flowHeader[] = {plain(t::object), titled(t::entries, 57), titled(t::exits, 58), titled(t::minContents, 55), titled(t::maxContents, 54), titled(t::relEmpty, 48, true), titled(t::relFull, 47, true), titled(t::relOcc, 0, true), titled(t::relOccIR, 1)};
constexpr C flowRow[] = {v(57), v(58), v(55), v(54), b(48), b(47), b(0), v(1)};
constexpr H energyHeader[] = {plain(t::object), titled(t::totalConsumption, 63, true), titled(t::working, 64, true), titled(t::setup, 65), titled(t::operational, 66), titled(t::failed, 67), titled(t::standby, 68), titled(t::off, 69), plain(t::portion, true)};
// The bar draws the columns 64 to 69. The total in column 63 has no segment.
constexpr C energyRow[] = {b(63), b(64), v(65), v(66), v(67), v(68), v(69), b(energyBar)};
constexpr const char* typeStatistics = "typeStatistics";
constexpr const char* cumulated = "typeStatisticsCumulated";
// Eleven cells follow the first: six portions and five values. addDrainRows fills them from
// cumulatedPortionColumns and cumulatedValueColumns, so a change of order here needs the same
// change there.
constexpr H drainCumulatedHeader[] = {plain(t::object), named(t::working, cumulated), named(t::setup, cumulated), named(t::waiting, cumulated), named(t::stopped, cumulated), named(t::failed, cumulated), named(t::paused, cumulated), titled(t::meanLifeTime, 118, true), titled(t::meanExitTime, 119), titled(t::totalThroughput, 120), titled(t::perHourThroughput, 121), titled(t::perDayThroughput, 122)};
// The part types follow as the drains give them.
constexpr H drainTypesHeader[] = {plain(t::object), titled(t::allTypes, 120)};
// Six states and their sum. The second and third group reuse these cells but build their own
// bordered first cell, which marks where the group begins.
constexpr H groupOfTypes[] = {named(t::working, typeStatistics), named(t::setup, typeStatistics), named(t::waiting, typeStatistics), named(t::stopped, typeStatistics), named(t::failed, typeStatistics), named(t::paused, typeStatistics), named(t::sum, typeStatistics, true)};
// The second header row holds 3 x 7 = 21 cells. addDrainRows has to deliver its portions group by
// group, each group closed by its sum, to line up with them.
constexpr H drainDetailHeader[] = {rowIndex(labelText), group(t::production, 7), group(t::transport, 7, true), group(t::storage, 7, true), endOfFirstRow,
    groupOfTypes[0], groupOfTypes[1], groupOfTypes[2], groupOfTypes[3], groupOfTypes[4], groupOfTypes[5], groupOfTypes[6],
    named(t::working, typeStatistics, true), groupOfTypes[1], groupOfTypes[2], groupOfTypes[3], groupOfTypes[4], groupOfTypes[5], groupOfTypes[6],
    named(t::working, typeStatistics, true), groupOfTypes[1], groupOfTypes[2], groupOfTypes[3], groupOfTypes[4], groupOfTypes[5], groupOfTypes[6]};
// Four, four and three cells stand under the groups, matching the eleven entries of
// drainTimeColumns in order and in their borders.
constexpr H drainTimesHeader[] = {rowIndex(labelText), group(t::lifeTime, 4), group(t::exitTime, 4, true), group(t::throughput, 3, true), endOfFirstRow,
    named(t::mean, typeStatistics), named(t::deviation, typeStatistics), named(t::minimum, typeStatistics), named(t::maximum, typeStatistics),
    named(t::mean, typeStatistics, true), named(t::deviation, typeStatistics), named(t::minimum, typeStatistics), named(t::maximum, typeStatistics),
    named(t::total, typeStatistics, true), named(t::perHour, typeStatistics), named(t::perDay, typeStatistics)};
constexpr H classHeader[] = {plain(t::className), titled(t::count, 97), titled(t::deleted, 98), titled(t::meanLifeTime, 99, true)};
constexpr C classRow[] = {v(97), v(98), b(99)};
// The two headers made from this differ only in their first cell. Each group has six states, in
// the columns 100 to 105, 106 to 111 and 112 to 117.
#define KORVANT_LIFE_SPAN_HEADER(first) {rowIndex(first), group(t::production, 6), group(t::transport, 6, true), group(t::storage, 6, true), endOfFirstRow, \
    titled(t::working, 100), titled(t::setup, 101), titled(t::waiting, 102), titled(t::stopped, 103), titled(t::failed, 104), titled(t::paused, 105), \
    titled(t::working, 106, true), titled(t::setup, 107), titled(t::waiting, 108), titled(t::stopped, 109), titled(t::failed, 110), titled(t::paused, 111), \
    titled(t::working, 112, true), titled(t::setup, 113), titled(t::waiting, 114), titled(t::stopped, 115), titled(t::failed, 116), titled(t::paused, 117)}
constexpr H classLifeSpanHeader[] = KORVANT_LIFE_SPAN_HEADER(t::className);
constexpr H unitLifeSpanHeader[] = KORVANT_LIFE_SPAN_HEADER(t::object);
#undef KORVANT_LIFE_SPAN_HEADER
// Serves P_M and P_I alike. The borders at 106 and 112 fall on the first cell of the second and
// third group.
constexpr C lifeSpanRow[] = {v(100), v(101), v(102), v(103), v(104), v(105), b(106), v(107), v(108), v(109), v(110), v(111), b(112), v(113), v(114), v(115), v(116), v(117)};
// The columns 135, 130 and 125 are the leading ones of the blocks that F_R, F_P and F_S show in
// full.
constexpr H usageHeader[] = {plain(t::object), titled(t::occupiedWithOrder, 141), titled(t::emptyWithOrder, 142), titled(t::returnToBase, 143), titled(t::operational, 135), titled(t::paused, 130), titled(t::failed, 125), titled(t::unplanned, 140)};
constexpr C usageRow[] = {v(141), v(142), v(143), v(135), v(130), v(125), v(140)};
constexpr H batteryHeader[] = {plain(t::object), titled(t::batteryCapacity, 145), titled(t::chargingCurrent, 150), titled(t::charges, 123), titled(t::portion, 124), titled(t::drivingConsumption, 147), titled(t::basicConsumption, 148)};
constexpr C batteryRow[] = {v(145), v(150), v(123), v(124), v(147), v(148)};
// The blank first cell keeps the header aligned with the label that begins a data row. F_D and W_D
// share this layout.
constexpr H distanceHeader[] = {plain(invisibleText), titled(t::distance, 211)};
constexpr C distanceRow[] = {v(211)};
// The columns are interleaved: portions sit at a and a + 1, sums at a + 2 and a + 3. With a = 70
// the printed order is 70, 72, 71, 73, which is portion and sum of the first movement, then of the
// second.
template <std::int16_t a, std::uint32_t first, std::uint32_t second>
constexpr std::array<H, 8> movementHeader = {rowIndex(t::object), group(first, 2), group(second, 2, true), endOfFirstRow, titled(t::portion, a), titled(t::sum, a + 2, true), titled(t::portion, a + 1, true), titled(t::sum, a + 3)};
template <std::int16_t a>
constexpr std::array<C, 4> movementRow = {v(a), v(a + 2), b(a + 1), v(a + 3)};
// Four, three and three cells make up the second row, the ten columns of brokerRow.
constexpr H brokerHeader[] = {rowIndex(t::object), group(t::sum, 4), group(t::mediationTime, 3, true), group(t::dwellingTime, 3, true), endOfFirstRow,
    titled(t::openRequests, 153), titled(t::satisfiedRequests, 155), titled(t::openCapacity, 157), titled(t::mediatedCapacity, 159), titled(t::sum, 160, true), titled(t::mean, 161), titled(t::deviation, 162), titled(t::sum, 163, true), titled(t::mean, 164), titled(t::deviation, 165)};
constexpr C brokerRow[] = {v(153), v(155), v(157), v(159), b(160), v(161), v(162), b(163), v(164), v(165)};
constexpr const char* serviceStat = "serviceStat";
// Used by two kinds that read different columns of a broker's service table. The six cells after
// the first correspond to serviceColumnCount, and their tooltips are fixed because the values are
// no statistic columns.
constexpr H serviceHeader[] = {plain(t::services), named(t::count, serviceStat), named(t::sum, serviceStat), named(t::mean, serviceStat), named(t::deviation, serviceStat), named(t::minimum, serviceStat), named(t::maximum, serviceStat)};
// The total is no statistic column: Generation::addRow adds the columns 86 and 78 for it, so its
// tooltip is a fixed formula. Column 91 is listed among the reasons but does not enter the sum.
constexpr H importerHeader[] = {rowIndex(t::object), tall(t::totalDelay, "StatWaitingSetupExpPortion+StatWaitingResPortion", "StatWarteRüstExpAnteil+StatWarteResAnteil"), group(t::delayReason, 3, true), endOfFirstRow,
    titled(t::waitServicesParts, 86, true), titled(t::waitParts, 91), titled(t::waitSetupExporters, 78)};
constexpr C importerRow[] = {v(totalDelay), b(86), v(91), v(78)};
constexpr H setupWaitHeader[] = {plain(t::object), titled(t::waitSetupExporters, 78), titled(t::count, 79), titled(t::sum, 80), titled(t::mean, 81), titled(t::deviation, 82), titled(t::whileWaited, 83, true), titled(t::whileWorked, 84), titled(t::whileBlocked, 85)};
constexpr C setupWaitRow[] = {v(78), v(79), v(80), v(81), v(82), b(83), v(84), v(85)};
// Only the capacity group leaves room in the second row, as the tall cells already occupy theirs.
// The six cells after the break therefore land under it, and exporterRow starts with 168 to 173
// before the tall columns.
constexpr H exporterHeader[] = {rowIndex(t::object), group(t::capacity, 6), tall(t::operational, "StatExporterOperationalPortion", "StatExporterEinsatzbereitAnteil", true),
    tall(t::paused, "StatExporterPausedPortion", "StatExporterPausiertAnteil"), tall(t::unplanned, "StatExporterUnplannedPortion", "StatExporterUngeplantAnteil"),
    tall(t::failed, "StatExporterFailedPortion", "StatExporterGestörtAnteil"), {t::statisticsStart, noColumn, true, 2}, endOfFirstRow,
    titled(t::sumFree, 168), titled(t::sumMediated, 169), titled(t::minFree, 170), titled(t::maxFree, 171), titled(t::minMediated, 172), titled(t::maxMediated, 173)};
// The last cell shows the start time that Generation::addObject noted for the current object.
constexpr C exporterRow[] = {v(168), v(169), v(170), v(171), v(172), v(173), b(194), v(201), v(206), v(196), b(statisticsStart)};
constexpr H exporterTimesHeader[] = {plain(invisibleText), titled(t::working, 177), titled(t::settingUp, 174), titled(t::repairing, 180), titled(t::transporting, 183), titled(t::enRoute, 184), titled(t::waitImporters, 188), titled(t::waitUnits, 191), titled(t::failed, 185)};
constexpr C exporterTimesRow[] = {v(177), v(174), v(180), v(183), v(184), v(188), v(191), v(185)};

// Indexed by the Kind values, so a new kind goes to the same position here and in the enum, and
// kindCount grows with it. The spans refer to the arrays above, which must keep static storage.
// Kinds with an empty row get their rows from fillPartTypes, addDrainRows or addServiceRows; the
// general Generation::addRow would write nothing but their label.
constexpr TableKind kinds[kindCount] = {
    {"R_V", 9420, stateHeader, stateRow},
    {"R_M", 9419, flowHeader, flowRow},
    {"R_A", 9340, timeHeader<2, t::portion>, timeRow<2>},
    {"R_R", 9346, timeHeader<7, t::portion, true>, timeRow<7>},
    {"R_W", 9341, timeHeader<12, t::portion>, timeRow<12>},
    {"R_B", 9342, timeHeader<17, t::portion>, timeRow<17>},
    {"R_Pw", 8837, timeHeader<22, t::portion>, timeRow<22>},
    {"R_Stp", 9578, timeHeader<27, t::portion>, timeRow<27>},
    {"R_S", 9343, timeHeader<32, t::portion>, timeRow<32>},
    {"R_P", 9344, timeHeader<37, t::portion>, timeRow<37>},
    {"R_L", 9347, timeHeader<49, t::portion>, timeRow<49>},
    {"MR_M", 9419, flowHeader, flowRow},
    {"MR_L", 9347, timeHeader<49, t::portion>, timeRow<49>},
    {"E_E", 9629, energyHeader, energyRow},
    {"D_C", 9422, drainCumulatedHeader, {}},
    {"D_A", 9423, drainTypesHeader, {}},
    {"D_D", 9830, drainDetailHeader, {}},
    {"D_DD", noText, drainTimesHeader, {}},
    {"P_K", 9425, classHeader, classRow},
    {"P_M", 9426, classLifeSpanHeader, lifeSpanRow},
    {"P_I", 9427, unitLifeSpanHeader, lifeSpanRow},
    {"F_V", 9333, usageHeader, usageRow},
    {"F_R", 9349, timeHeader<135, t::portion>, timeRow<135>},
    {"F_P", 9344, timeHeader<130, t::portion>, timeRow<130>},
    {"F_S", 9343, timeHeader<125, t::portion>, timeRow<125>},
    {"F_B", 9334, batteryHeader, batteryRow},
    {"F_D", 9180, distanceHeader, distanceRow},
    {"T_T", 9457, movementHeader<70, t::rotationEmpty, t::rotationLoaded>, movementRow<70>},
    {"C_V", 9583, movementHeader<74, t::movingEmpty, t::movingLoaded>, movementRow<74>},
    {"B_W", 8122, brokerHeader, brokerRow},
    {"B_SM", 9405, serviceHeader, {}},
    {"B_SW", 9404, serviceHeader, {}},
    {"I_I", 9432, importerHeader, importerRow},
    {"I_BE", 9434, timeHeader<91, t::waitParts>, timeRow<91>},
    {"I_E", 9433, timeHeader<86, t::waitServicesParts>, timeRow<86>},
    {"I_R", 9435, setupWaitHeader, setupWaitRow},
    {"E_C", 9430, exporterHeader, exporterRow},
    {"E_S", 9431, exporterTimesHeader, exporterTimesRow},
    {"W_D", 9178, distanceHeader, distanceRow},
};

// The order here is the order on the page, not that of the enum: T_T and C_V come right after R_M.
constexpr std::uint8_t resStat[] = {R_V, R_M, T_T, C_V, R_A, R_R, R_W, R_B, R_Pw, R_Stp, R_S, R_P, R_L};
// Leaves out T_T and C_V, so rows in those two alone do not bring up the view.
constexpr std::uint8_t resStatShownBy[] = {R_V, R_M, R_A, R_R, R_W, R_B, R_Pw, R_Stp, R_S, R_P, R_L};
// Only few block classes fill these two; without this entry their empty tables would appear in the
// view.
constexpr std::uint8_t resStatOnlyWithRows[] = {T_T, C_V};
constexpr std::uint8_t resMov[] = {MR_M, MR_L};
// D_D and D_DD stand for every drain's pair; as a cause to show the view, for the first drain's.
constexpr std::uint8_t resDrain[] = {D_C, D_A, D_D, D_DD};
// D_DD is left out because addDrainRows gives the time table a row whenever the detail table gets
// one, so D_D answers for both.
constexpr std::uint8_t resDrainShownBy[] = {D_C, D_A, D_D};
constexpr std::uint8_t energy[] = {E_E};
constexpr std::uint8_t prodCumul[] = {P_K, P_M};
constexpr std::uint8_t prodIndiv[] = {P_I};
constexpr std::uint8_t fahrEinsatz[] = {F_V, F_R, F_P, F_S, F_D};
constexpr std::uint8_t fahrBatterie[] = {F_B};
constexpr std::uint8_t dienstExp[] = {E_C, E_S, W_D};
// Only worker exporters add rows to this table, so it is dropped when the report has none of them.
constexpr std::uint8_t dienstExpOnlyWithRows[] = {W_D};
constexpr std::uint8_t dienstImp[] = {I_I, I_E, I_BE, I_R};
constexpr std::uint8_t dienstBrok[] = {B_W, B_SM, B_SW};

constexpr std::uint32_t resources = 8862, energyStatistics = 9628, products = 8825, driving = 8251, service = 9436;
// An outer view must be followed directly by its inner views, since Generation::page collects them
// up to the next outer one. The fourth value is a position in this array: View_Prod_Cumul names 6,
// the place of View_Prod. Inserting a view therefore shifts the numbers of those behind it. Outer
// views have no tables and are shown when one of their inner views is.
constexpr View viewRows[viewCount] = {
    {"View_Res", noText, noText, -1, {}, {}, {}},
    {"View_Res_Stat", resources, resources, 0, resStat, resStatShownBy, resStatOnlyWithRows},
    {"View_Res_Mov", resources, 9330, 0, resMov, resMov, {}},
    {"View_Res_Drain", resources, 9328, 0, resDrain, resDrainShownBy, {}},
    {"View_Energy", noText, noText, -1, {}, {}, {}},
    {"View_EnergyStat", energyStatistics, energyStatistics, 4, energy, energy, {}},
    {"View_Prod", noText, noText, -1, {}, {}, {}},
    {"View_Prod_Cumul", products, 9331, 6, prodCumul, prodCumul, {}},
    {"View_Prod_Indiv", products, 9332, 6, prodIndiv, prodIndiv, {}},
    {"View_Fahr", noText, noText, -1, {}, {}, {}},
    {"View_Fahr_Einsatz", driving, 9333, 9, fahrEinsatz, fahrEinsatz, {}},
    {"View_Fahr_Batterie", driving, 9334, 9, fahrBatterie, fahrBatterie, {}},
    {"View_Dienst", noText, noText, -1, {}, {}, {}},
    {"View_Dienst_Exp", service, 9335, 12, dienstExp, dienstExp, dienstExpOnlyWithRows},
    {"View_Dienst_Imp", service, 9329, 12, dienstImp, dienstImp, {}},
    {"View_Dienst_Brok", service, 8122, 12, dienstBrok, dienstBrok, {}},
};
// clang-format on

} // namespace

// The number is used directly as an index, so it must be a Kind value from 0 to 38. The reference
// stays valid for the whole run.
const TableKind& StatTableLayouts::kind(int kind) {
    return kinds[kind];
}

// The position in this span is the view's identity: View::outer and the shown flags of
// Generation::page both count by it.
std::span<const View> StatTableLayouts::views() {
    return viewRows;
}
