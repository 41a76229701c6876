/*
 * Collects statistics of model objects and shows them as one HTML page in a window that later
 * calls reuse. StatisticsReport keeps links and labels side by side; generate first drops entries
 * whose object is gone and then hands the rest to a Generation that lives for one page. Its
 * constructor reads each object's columns into text cells, spreads them over the table writers and
 * closes these; page then selects the views with rows and joins the finished texts. The report
 * deletes itself when its window closes or can't be opened.
 */
#include "KorvantCore/reports/StatisticsReport.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/attributes/StatisticTableRules.h"
#include "KorvantCore/attributes/TableReferences.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/StatTableLayouts.h"
#include "KorvantCore/reports/StatTableWriter.h"
#include "KorvantCore/reports/StatisticsReportPage.h"
#include "KorvantCore/reports/StatisticsReportWindows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace StatTableLayouts;

constexpr std::size_t pageCapacity = 256000;
constexpr std::size_t longLabel = 32;
// A shortened label has 3 dots and 28 characters, 31 in all, and so stays below longLabel.
constexpr std::size_t labelTail = 28;
constexpr const char* notAvailable = "-&nbsp;";
constexpr const char* voidValue = "&nbsp;";
// D_C: the portions of the cumulated row, then its values.
constexpr std::int32_t cumulatedPortionColumns[] = {21, 25, 29, 33, 37, 41};
// These are columns of the drain's own statistics table, not statistic ids. They follow the last
// five header cells of D_C, and the border marks where the values begin after the portions.
constexpr RowCell cumulatedValueColumns[] = {{5, true}, {17}, {3}, {9}, {13}};
// Same order as the second header row of D_DD: four life time, four exit time and three throughput
// values, with a border at the start of the second and third group.
constexpr RowCell drainTimeColumns[] = {{5},  {6},  {7},       {8}, {17, true}, {18},
                                        {19}, {20}, {3, true}, {9}, {13}};
// B_SM and B_SW: the columns of a broker's service table.
constexpr std::int32_t dwellingColumns = 2;
// The two blocks adjoin: 2 to 7 for B_SM and 8 to 13 for B_SW, six columns each.
constexpr std::int32_t mediationColumns = 8;
constexpr std::int32_t serviceColumnCount = 6;

// The state becomes a class name of the segment, the column says which cell gives its width.
struct BarSegment {
    const char* state;
    std::int16_t column;
    const char* colour;
};
constexpr BarSegment resourceSegments[] = {
    {"working", 2, "#00F500"},   {"setup", 7, "#BE8E32"},     {"waiting", 12, "#BEBEBE"},
    {"blocking", 17, "#F5EB00"}, {"powering", 22, "#BE1EFF"}, {"failure", 32, "#FF0000"},
    {"stopped", 27, "#FF9BAA"},  {"paused", 37, "#0000FF"},   {"unplanned", 42, "#40A0FF"}};
constexpr BarSegment energySegments[] = {{"working", 64, "#62F562"}, {"setup", 65, "#D4B780"},
                                         {"ready", 66, "#DBEE9C"},   {"failure", 67, "#FB6262"},
                                         {"standby", 68, "#B3B3B3"}, {"off", 69, "#808080"}};

// Holds the one open report. Returning a reference lets showStatisticsReportFor set the pointer
// and the destructor clear it.
StatisticsReport*& currentReport() {
    static StatisticsReport* report = nullptr;
    return report;
}

// Null for a missing link, a link without an object and an object that is no NwObj.
// dropDeadEntries takes null as the sign that an entry is dead.
NwObj* objectOf(ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    return object && object->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(object) : nullptr;
}

std::string nameOf(const NwObj* object) {
    // The name may be null, from which a std::string must not be built.
    const char* name = object ? object->getName() : nullptr;
    return name ? name : "";
}

// Compares the class record itself, so objects of derived classes do not match.
bool isExactly(const NwObj& object, const XQHRuntimeClass* record) {
    return object.getClass() == record;
}

// The number a formatted cell shows; 0 for a cell that is no number.
double numberIn(const char* cell) {
    // strtod stops at the first character that is no part of a number: "12.50%" gives 12.5. The
    // text for an unavailable value starts with a minus but has no digits, so nothing is consumed
    // and the result is 0.
    char* end = nullptr;
    double value = std::strtod(cell, &end);
    return end == cell ? 0 : value;
}

std::string printed(const char* format, double value) {
    char text[64];
    // Cuts the output to 63 characters and the terminator.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string percentText(double portion) {
    // Takes a fraction: 0.125 becomes "12.50%".
    return printed("%.2f%%", portion * 100);
}

std::string timeText(double seconds) {
    // Sized like a cell of StatCellRow and starting out empty.
    char text[StatCellRow::cellSize] = "";
    PhysTime(seconds).printOn2(text, sizeof text);
    return text;
}

// A cell of a fetched table as an object's value cell shows it.
std::string valueText(const TransientObject& value) {
    switch (value.getKind()) {
    case TransientObject::kindReal:
        // Eight significant digits: 1234567.891 is shown as 1234567.9.
        return printed("%.8g", value.getNumber());
    case TransientObject::kindVoid:
    case TransientObject::kindError:
        return voidValue;
    default: {
        std::string text;
        value.printOn(text);
        return text;
    }
    }
}

bool isNumber(const TransientObject& value) {
    return TransientObject::isNumberKind(value.getKind());
}

double numberOf(const TransientObject& value) {
    // Assumes that isNumber has accepted the value. Integers have a getter of their own.
    return value.getKind() == TransientObject::kindInteger ? value.getInteger() : value.getNumber();
}

std::string barMarkup(const StatCellRow& cells, std::span<const BarSegment> segments,
                      const char* kind) {
    HtmlTextBuffer bar;
    bar.append("<DIV class=\"portionsbar ")
        .append(kind)
        .append("\" style=\"width:100px;margin-top:3px;nobr\">");
    for (const BarSegment& segment : segments) {
        // The bar is 100 pixels wide, so one percent is one pixel, rounded to the nearest:
        // "12.50%" gives 13. Each segment is rounded by itself, and the widths may therefore add
        // up to slightly more or less than 100.
        const int width = static_cast<int>(numberIn(cells[segment.column]) + 0.5);
        bar.append("<SPAN class=\"portion ")
            .append(kind)
            .append(" ")
            .append(segment.state)
            .append("\" style=\"width:")
            .appendDecimal(width)
            .append("px;background-color:")
            .append(segment.colour)
            .append(";height:8px;font-size:2px\"></SPAN>");
    }
    bar.append("</DIV>\n").append("<!-- bargraphics -->");
    return bar.takeText();
}

// A drain's or broker's statistics table, read through its member; none when it gives none.
std::unique_ptr<TransientObject> fetchTable(NwObj& object, const char* member) {
    // The table is reached through the returned value, so callers hold on to it for as long as
    // they read the table.
    auto value = std::make_unique<TransientObject>();
    ZYQ_TableString name(member);
    MemberAccess request;
    request.result = value.get();
    request.name = name.getEntry();
    // An unreadable member and a value that holds no table are treated alike.
    if (!object.accessMember(request) || !value->getTable())
        return nullptr;
    return value;
}

std::string cellText(const Table& table, std::int32_t column, std::int32_t row) {
    TransientObject value;
    table.getCell(column, row, value);
    return valueText(value);
}

double cellNumber(const Table& table, std::int32_t column, std::int32_t row) {
    TransientObject value;
    table.getCell(column, row, value);
    // Text and void cells count as 0, so sums and quotients need no special case.
    return isNumber(value) ? numberOf(value) : 0;
}

// A portion of a type table's row relative to its basis column, 0 without a positive basis.
double portionOf(const Table& table, std::int32_t column, std::int32_t row) {
    // With 30 in the column and a basis of 120 the result is 0.25. A type without covered time has
    // basis 0 and must not be divided by.
    const double basis = cellNumber(table, PE_Drain::typeCoveredColumn, row);
    return basis > 0 ? cellNumber(table, column, row) / basis : 0;
}

std::int32_t deletedCount(const Table& table, std::int32_t row) {
    TransientObject value;
    table.getCell(PE_Drain::typeThroughputColumn, row, value);
    if (value.getKind() == TransientObject::kindInteger)
        return value.getInteger();
    // The range is tested first because converting a larger double to an integer is undefined. A
    // value in range loses its fraction: 12.9 counts as 12.
    if (isNumber(value) && value.getNumber() >= INT32_MIN && value.getNumber() <= INT32_MAX)
        return static_cast<std::int32_t>(value.getNumber());
    return 0;
}

// The rows of one generation: a writer per table kind (the per-drain kinds one per drain),
// filled in one pass over the objects and joined at the end.
class Generation {
public:
    // Does the whole collecting, so that page only has to put finished tables together.
    explicit Generation(std::span<NwObj* const> objects, const std::vector<std::string>& labels);
    std::string page();

private:
    void fillPartTypes();
    void addObject(NwObj& object, const std::string& label);
    void addRow(int kind, std::string_view label, const StatCellRow& cells);
    void addDrainRows(NwObj& drain, const std::string& label);
    void addServiceRows(NwObj& broker);
    std::string unitLabel(MatToken& unit, const std::string& label) const;
    bool tableHasRows(int kind) const;
    void writeView(HtmlTextBuffer& html, const View& view) const;

    // Objects and labels are borrowed from the caller and must outlive this object. An object and
    // its label share the same index.
    std::span<NwObj* const> objects_;
    const std::vector<std::string>& labels_;
    // One writer per kind, addressed by its number. The slots of D_D and D_DD stay null because
    // those tables exist once per drain.
    std::array<std::unique_ptr<StatTableWriter>, kindCount> writers_;
    // Grows together with drainTimes_: the same index in both belongs to the same drain.
    std::vector<std::unique_ptr<StatTableWriter>> drainDetails_;
    std::vector<std::unique_ptr<StatTableWriter>> drainTimes_;
    // Classes that already have their P_M and P_K rows, so that a second unit of a class does not
    // repeat them.
    std::vector<NwObj*> classes_;
    StatCellRow cells_;
    // Kept apart from cells_, because the unit's own cells are still needed after those of its
    // class have been read.
    StatCellRow classCells_;
    // Belongs to the object being added. addRow only refers to it, so it must not change while a
    // row is written.
    std::string statisticsStart_;
    std::string simulationTime_;
};

Generation::Generation(std::span<NwObj* const> objects, const std::vector<std::string>& labels)
    : objects_(objects), labels_(labels) {
    for (int kind = 0; kind < kindCount; ++kind)
        if (kind != D_D && kind != D_DD)
            writers_[static_cast<std::size_t>(kind)] = std::make_unique<StatTableWriter>(kind, 0);
    // The part types need a pass of their own, since the columns of D_A depend on all drains. It
    // has to run before the writers are closed.
    fillPartTypes();
    // A label missing at the end of the list becomes an empty one.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        addObject(*objects_[i], i < labels_.size() ? labels_[i] : std::string());
    // The per-drain tables are not in this array; addDrainRows closes them itself.
    for (auto& writer : writers_)
        if (writer)
            writer->close();
}

// Turns the current cells into one row by following the kind's layout. It must not be used for D_D
// and D_DD, whose slots in writers_ are null.
void Generation::addRow(int kind, std::string_view label, const StatCellRow& cells) {
    const std::span<const RowCell> layout = StatTableLayouts::kind(kind).row;
    std::vector<std::string> special;
    std::vector<StatCell> row;
    // The row cells only refer to these strings. Without the reserved space a push_back could move
    // them, and the earlier cells would point to text that is gone.
    special.reserve(layout.size());
    row.reserve(layout.size());
    for (const RowCell& cell : layout) {
        switch (cell.column) {
        case resourceBar:
            special.push_back(barMarkup(cells, resourceSegments, "resources"));
            // The last value marks the bar as markup; escaped, its tags would appear as text.
            row.push_back({special.back(), cell.bordered, true});
            break;
        case energyBar:
            special.push_back(barMarkup(cells, energySegments, "energy"));
            row.push_back({special.back(), cell.bordered, true});
            break;
        case totalDelay:
            // The cells hold percent texts, so the sum is divided by 100 before it is formatted
            // again: "12.50%" and "7.50%" add up to 20, go in as 0.2 and come out as "20.00%". An
            // unavailable cell counts as 0.
            special.push_back(percentText((numberIn(cells[86]) + numberIn(cells[78])) / 100));
            row.push_back({special.back(), cell.bordered});
            break;
        case statisticsStart:
            row.push_back({statisticsStart_, cell.bordered});
            break;
        default:
            row.push_back({cells[cell.column], cell.bordered});
        }
    }
    writers_[static_cast<std::size_t>(kind)]->addRow(label, row);
}

std::string Generation::unitLabel(MatToken& unit, const std::string& label) const {
    std::string shown = label;
    // A class keeps the label it came with. An instance is named by its class path and number, as
    // in path:7, with an empty path when no class is found.
    if (!unit.isClass()) {
        NwObj* unitClass = StatisticTableRules::classOf(&unit);
        shown = (unitClass ? unitClass->getPath().value_or("") : std::string()) + ":" +
                std::to_string(unit.number());
    }
    // Keeps the end, where the unit's number stands: of 40 characters the last 28 remain behind
    // three dots.
    if (shown.size() >= longLabel)
        shown = "..." + shown.substr(shown.size() - labelTail);
    return shown;
}

void Generation::addObject(NwObj& object, const std::string& label) {
    auto* node = dynamic_cast<Node*>(&object);
    // Workplaces and worker pools are not treated as stations, so they get neither the resource
    // tables nor the energy table, even if they have a carrier.
    const bool personnel =
        dynamic_cast<NwWorkplace*>(&object) || dynamic_cast<NwWorkerPool*>(&object);
    auto* station = node && !personnel ? dynamic_cast<MatCarrier*>(node->getCarrier()) : nullptr;
    auto* unit = dynamic_cast<MatToken*>(&object);
    ResExporter* exporter = node ? node->getResExporter() : nullptr;
    // Has to come before the rows below, which pick their values from cells_. The call fills all
    // columns, so nothing of the previous object remains.
    StatisticsReport::readCells(object, cells_, exporter);
    const std::string shownUnit = unit ? unitLabel(*unit, label) : std::string();
    // Stays 0 for an object that is neither a station nor a unit with statistics switched on. An
    // object that is both uses the station's start.
    double start = 0;
    if (station)
        start = station->statistics() ? station->statistics()->start() : 0;
    else if (unit && unit->statisticsOn())
        start = unit->statisticsStart();
    statisticsStart_ = timeText(start);
    const EventCtl* controller = object.getEventCtl();
    simulationTime_ = timeText(controller ? controller->absoluteTime() : 0);

    // Relies on R_V to R_L standing together in the enum; a kind inserted between them would get
    // rows here as well. Units with a carrier are excluded and go to the MR tables below.
    if (station && !unit)
        for (int kind = R_V; kind <= R_L; ++kind)
            addRow(kind, label, cells_);
    if (isExactly(object, NwTurnTable::Class()) || isExactly(object, NwTurnplate::Class()) ||
        isExactly(object, NwRoboter::Class()))
        addRow(T_T, label, cells_);
    if (isExactly(object, NwConverter::Class()))
        addRow(C_V, label, cells_);
    if (station && station->energy())
        addRow(E_E, label, cells_);
    if (station && unit) {
        addRow(MR_M, shownUnit, cells_);
        addRow(MR_L, shownUnit, cells_);
    }
    if (isExactly(object, Drain::Class()))
        addDrainRows(object, label);
    if (unit && unit->statisticsOn()) {
        // For a unit that is itself a class, the class rows and the unit row describe the same
        // object.
        NwObj* unitClass = unit->isClass() ? unit : StatisticTableRules::classOf(unit);
        // The class rows are written when the first unit of the class turns up, so their order
        // follows the objects. A unit without a class still gets its own row.
        if (unitClass && std::find(classes_.begin(), classes_.end(), unitClass) == classes_.end()) {
            classes_.push_back(unitClass);
            StatisticsReport::readCells(*unitClass, classCells_, nullptr);
            addRow(P_M, nameOf(unitClass), classCells_);
            addRow(P_K, nameOf(unitClass), classCells_);
        }
        addRow(P_I, shownUnit, cells_);
    }
    if (unit && isExactly(object, Vehicle::Class()))
        for (int kind : {F_V, F_R, F_P, F_S, F_D, F_B})
            addRow(kind, shownUnit, cells_);
    if (dynamic_cast<NwBroker*>(&object)) {
        addRow(B_W, label, cells_);
        addServiceRows(object);
    }
    if (node && node->importers())
        for (int kind : {I_I, I_E, I_R, I_BE})
            addRow(kind, label, cells_);
    if (exporter) {
        addRow(E_C, label, cells_);
        addRow(E_S, label, cells_);
        // Only exporters of workers supply a distance. That column lies outside the range read
        // through the exporter and comes from the object itself.
        if (dynamic_cast<WorkerExporter*>(exporter))
            addRow(W_D, label, cells_);
    }
}

// Builds the table of part types per drain in two steps: first all drains are read and the
// distinct types gathered, then header and rows are written. Rows can't be written earlier, as a
// later drain may still add a column.
void Generation::fillPartTypes() {
    StatTableWriter& table = *writers_[D_A];
    table.writeHeader();
    std::vector<std::string> types;
    struct DrainCounts {
        std::string label;
        std::vector<std::int32_t> counts;
    };
    std::vector<DrainCounts> drains;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        NwObj& object = *objects_[i];
        if (!isExactly(object, Drain::Class()))
            continue;
        DrainCounts& drain = drains.emplace_back();
        drain.label = i < labels_.size() ? labels_[i] : std::string();
        // Starts with a zero for each type known so far. From here on the counts keep the same
        // length as the list of types.
        drain.counts.resize(types.size(), 0);
        const std::unique_ptr<TransientObject> fetched = fetchTable(object, "typeStatistics");
        // A drain without a statistics table keeps its zeros and still gets a row.
        if (!fetched)
            continue;
        const Table& source = *fetched->getTable();
        for (std::int32_t row = 1; row <= source.lastUsedRow(); ++row) {
            const std::string type = cellText(source, PE_Drain::typeNameColumn, row);
            auto found = std::find(types.begin(), types.end(), type);
            if (found == types.end()) {
                types.push_back(type);
                // A new type adds a zero to the drains read so far and to the current one, which
                // is already in the list. If the first drain has 3 of A and the second 2 of B, the
                // counts become 3, 0 and 0, 2.
                for (DrainCounts& counted : drains)
                    counted.counts.push_back(0);
                // push_back may have moved the elements, so the old iterator can't be used any
                // more.
                found = types.end() - 1;
            }
            // Adds instead of assigning, so table rows with the same type name are counted
            // together.
            drain.counts[static_cast<std::size_t>(found - types.begin())] +=
                deletedCount(source, row);
        }
    }
    for (const std::string& type : types)
        table.appendHeaderCell(type, "typeStatistics");
    // writeHeader left this header open, so it is ended here, even when there are no types.
    table.endHeader();
    for (const DrainCounts& drain : drains) {
        std::vector<std::string> texts;
        // Wider than the single counts, whose sum may exceed 32 bits.
        long long sum = 0;
        for (std::int32_t count : drain.counts)
            sum += count;
        texts.push_back(std::to_string(sum));
        for (std::int32_t count : drain.counts)
            texts.push_back(std::to_string(count));
        std::vector<StatCell> row;
        // The cells refer to the texts, so these are complete before the first cell is made. Index
        // 0 is the sum over all types and index 1 the first type, where the border separates the
        // two.
        for (std::size_t i = 0; i < texts.size(); ++i)
            row.push_back({texts[i], i == 1});
        table.addRow(drain.label, row);
    }
}

void Generation::addDrainRows(NwObj& drain, const std::string& label) {
    // Taken before the new tables are added, so the first drain gets 0.
    const int index = static_cast<int>(drainDetails_.size());
    auto& detail = drainDetails_.emplace_back(std::make_unique<StatTableWriter>(D_D, index));
    auto& times = drainTimes_.emplace_back(std::make_unique<StatTableWriter>(D_DD, index));
    // Written at once because only here is the drain's label at hand for the first cell. It also
    // gives a drain without part types its headers.
    detail->writeHeader(label);
    times->writeHeader(label);
    const std::unique_ptr<TransientObject> perType = fetchTable(drain, "typeStatistics");
    const std::unique_ptr<TransientObject> cumulated = fetchTable(drain, "typeStatisticsCumulated");
    if (cumulated) {
        const Table& totals = *cumulated->getTable();
        std::vector<std::string> texts;
        // The cumulated table is read in its first row only. The six portions come first, as in
        // the header of D_C.
        for (std::int32_t column : cumulatedPortionColumns)
            texts.push_back(percentText(portionOf(totals, column, 1)));
        for (const RowCell& cell : cumulatedValueColumns)
            texts.push_back(cellText(totals, cell.column, 1));
        std::vector<StatCell> row;
        // The first six cells are portions without a border. Behind them i - 6 leads to the entry
        // of cumulatedValueColumns, so i = 6 gets the border of the first value.
        for (std::size_t i = 0; i < texts.size(); ++i)
            row.push_back(
                {texts[i],
                 i >= std::size(cumulatedPortionColumns) &&
                     cumulatedValueColumns[i - std::size(cumulatedPortionColumns)].bordered});
        writers_[D_C]->addRow(label, row);
    }
    if (perType) {
        const Table& types = *perType->getTable();
        for (std::int32_t source = 1; source <= types.lastUsedRow(); ++source) {
            const std::string type = cellText(types, PE_Drain::typeNameColumn, source);
            std::vector<std::string> texts;
            std::vector<bool> bordered;
            for (std::size_t group = 0; group < std::size(PE_Drain::typeCategoryColumns); ++group) {
                double sum = 0;
                for (std::int32_t state = 0; state < PE_Drain::typeStatesPerCategory; ++state) {
                    // The column is the start of the category plus a fixed step per state. The
                    // basis in portionOf is the same for all categories of the type.
                    const double portion = portionOf(types,
                                                     PE_Drain::typeCategoryColumns[group] +
                                                         PE_Drain::typeStateColumnStep * state,
                                                     source);
                    // Adds the unrounded fractions, so the sum may differ in the last digit from
                    // the sum of the printed percentages.
                    sum += portion;
                    texts.push_back(percentText(portion));
                    // Marks the first state of the second and third group; the first group needs
                    // no line beside the label.
                    bordered.push_back(group > 0 && state == 0);
                }
                texts.push_back(percentText(sum));
                bordered.push_back(true);
            }
            std::vector<StatCell> row;
            for (std::size_t i = 0; i < texts.size(); ++i)
                row.push_back({texts[i], bordered[i]});
            detail->addRow(type, row);
            std::vector<std::string> values;
            for (const RowCell& cell : drainTimeColumns)
                values.push_back(cellText(types, cell.column, source));
            // The detail row has been written by now, so the cells can be replaced for the time
            // table. Both tables get one row per part type.
            row.clear();
            for (std::size_t i = 0; i < values.size(); ++i)
                row.push_back({values[i], drainTimeColumns[i].bordered});
            times->addRow(type, row);
        }
    }
    // Also done for a drain without rows, since its opening and header are already in the text.
    detail->close();
    times->close();
}

void Generation::addServiceRows(NwObj& broker) {
    writers_[B_SM]->writeHeader();
    writers_[B_SW]->writeHeader();
    const std::unique_ptr<TransientObject> fetched = fetchTable(broker, "serviceStat");
    if (!fetched)
        return;
    const Table& services = *fetched->getTable();
    for (std::int32_t source = 1; source <= services.lastUsedRow(); ++source) {
        const std::string service = cellText(services, 1, source);
        // Splits each service's record over two tables: the columns 2 to 7 go to B_SM and 8 to 13
        // to B_SW, both under the service name from column 1.
        for (auto [kind, first] : {std::pair{B_SM, dwellingColumns}, {B_SW, mediationColumns}}) {
            std::vector<std::string> texts;
            for (std::int32_t column = first; column < first + serviceColumnCount; ++column)
                texts.push_back(cellText(services, column, source));
            // Each text becomes a cell without a border that is escaped when written.
            std::vector<StatCell> row(texts.begin(), texts.end());
            writers_[kind]->addRow(service, row);
        }
    }
}

// Without drains the lists are empty, so that is tested before the first entry is asked.
bool Generation::tableHasRows(int kind) const {
    if (kind == D_D)
        return !drainDetails_.empty() && drainDetails_.front()->hasRows();
    if (kind == D_DD)
        return !drainTimes_.empty() && drainTimes_.front()->hasRows();
    return writers_[static_cast<std::size_t>(kind)]->hasRows();
}

void Generation::writeView(HtmlTextBuffer& html, const View& view) const {
    html.append("<DIV id=\"").append(view.id).append("\">\n");
    html.append("<H3>")
        .append(loadResourceStringUtf8(view.group))
        .append(" - ")
        .append(loadResourceStringUtf8(view.heading))
        .append("</H3>\n");
    for (std::uint8_t kind : view.tables) {
        // The other tables of the view are written even when they have no rows.
        const bool onlyWithRows = std::find(view.onlyWithRows.begin(), view.onlyWithRows.end(),
                                            kind) != view.onlyWithRows.end();
        if (onlyWithRows && !tableHasRows(kind))
            continue;
        // Writes each drain's two tables one after the other. D_DD is passed over when its own
        // turn comes, otherwise the time tables would appear twice.
        if (kind == D_D)
            for (std::size_t drain = 0; drain < drainDetails_.size(); ++drain)
                html.append(drainDetails_[drain]->text()).append(drainTimes_[drain]->text());
        else if (kind != D_DD)
            html.append(writers_[kind]->text());
    }
    html.append("</DIV><!-- header -->\n");
}

std::string Generation::page() {
    const std::span<const View> all = views();
    // Decided before anything is written, because the form at the top of the page already needs
    // the flags.
    std::array<bool, viewCount> shown{};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::uint8_t kind : all[i].shownBy)
            shown[i] = shown[i] || tableHasRows(kind);
    // An outer view has no tables of its own and is shown as soon as one of its inner views is.
    // This needs the finished flags of the first loop.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (shown[i] && all[i].outer >= 0)
            shown[static_cast<std::size_t>(all[i].outer)] = true;

    HtmlTextBuffer html;
    html.reserve(pageCapacity);
    StatisticsReportPage::writeHead(html);
    StatisticsReportPage::writeBodyStart(html);
    StatisticsReportPage::writeForm(html, shown);
    // The time is that of the last object added. Without objects there is none, and an empty text
    // is passed.
    StatisticsReportPage::writeTiming(html, objects_.empty() ? std::string() : simulationTime_);
    for (std::size_t outer = 0; outer < all.size(); ++outer) {
        if (all[outer].outer >= 0 || !shown[outer])
            continue;
        html.append("<DIV id=\"").append(all[outer].id).append("\">\n");
        // Runs from the outer view to the next one, which is why the inner views must follow their
        // outer view directly in the list.
        for (std::size_t inner = outer + 1; inner < all.size() && all[inner].outer >= 0; ++inner)
            if (shown[inner])
                writeView(html, all[inner]);
        html.append("</DIV><!-- header -->\n");
    }
    html.append("\n</BODY>\n</HTML>");
    return html.takeText();
}

} // namespace

void StatCellRow::set(int id, std::string_view text) {
    // One byte is kept back for the terminator that lets numberIn read the cell as a C string.
    std::size_t length = std::min(text.size(), cellSize - 1);
    // Cut before a character that would be split.
    while (length < text.size() && length > 0 &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::array<char, cellSize>& cell = cells[static_cast<std::size_t>(id)];
    std::copy_n(text.data(), length, cell.data());
    cell[length] = '\0';
}

StatisticsReport::~StatisticsReport() {
    // Gives back each link that append took and dropDeadEntries has not already given back.
    for (ObjLink* link : links_)
        link->forgetIt();
    // Clears the pointer only if it is this report's.
    if (currentReport() == this)
        currentReport() = nullptr;
}

StatisticsReport* StatisticsReport::current() {
    return currentReport();
}

void StatisticsReport::showStatisticsReportFor(std::span<NwObj* const> objects) {
    if (StatisticsReport* report = current()) {
        // An open report is extended: earlier objects stay and the page is generated anew for all
        // of them.
        report->addObjects(objects);
        if (StatisticsReportWindows* windows = StatisticsReportWindows::installed())
            windows->replacePage(windowTitle, report->generate());
        return;
    }
    auto* report = new StatisticsReport;
    report->addObjects(objects);
    // Set before the window is opened, because openWindow deletes the report on failure and the
    // destructor then clears the pointer again. For the same reason the report is not touched
    // after that call.
    currentReport() = report;
    report->openWindow();
}

void StatisticsReport::append(NwObj& object, std::string label) {
    // Link and label are added together, as both lists are addressed by the same index. The link
    // has to be given back once with forgetIt.
    links_.push_back(object.getObjLink());
    labels_.push_back(std::move(label));
}

void StatisticsReport::addObjects(std::span<NwObj* const> objects) {
    for (NwObj* object : objects) {
        if (!object)
            continue;
        // A frame stands for the objects its table references name, each with the label found
        // there; the frame itself gets no entry. An object that is given twice is listed twice.
        if (auto* frame = dynamic_cast<Network*>(object)) {
            for (TableReference& reference : collectTableReferences(*frame))
                append(*reference.object, std::move(reference.label));
            continue;
        }
        append(*object, nameOf(object));
    }
}

void StatisticsReport::openWindow() {
    StatisticsReportWindows* windows = StatisticsReportWindows::installed();
    // generate runs only if there is a window system. Without one, or if opening fails, nobody
    // would report a close, so the report is deleted here and must not be used afterwards.
    if (!windows || !windows->open(windowTitle, generate(), [this] { onWindowClosed(this); }))
        onWindowClosed(this);
}

void StatisticsReport::onWindowClosed(StatisticsReport* report) {
    delete report;
}

// Closes the gaps in place and keeps the order. With the second of three entries dead, the third
// moves to position 1 and both lists shrink to two.
void StatisticsReport::dropDeadEntries() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < links_.size(); ++i) {
        if (!objectOf(links_[i])) {
            links_[i]->forgetIt();
            continue;
        }
        // Without a gap the entry would be moved onto itself, which could lose the label's text.
        if (kept != i) {
            links_[kept] = links_[i];
            labels_[kept] = std::move(labels_[i]);
        }
        ++kept;
    }
    links_.resize(kept);
    labels_.resize(kept);
}

std::string StatisticsReport::generate() {
    // Must come first: Generation dereferences its objects without a test and pairs them with
    // labels_ by index.
    dropDeadEntries();
    std::vector<NwObj*> objects;
    objects.reserve(links_.size());
    for (ObjLink* link : links_)
        objects.push_back(objectOf(link));
    // The temporary Generation lives until page has returned, so it can borrow the local list and
    // the labels.
    return Generation(objects, labels_).page();
}

void StatisticsReport::readCells(NwObj& object, StatCellRow& cells, ResExporter* exporter) {
    for (int id = 0; id < StatisticColumns::count; ++id) {
        TransientObject value;
        ZYQ_TableString name(StatisticColumns::rows[id].english);
        MemberAccess request;
        request.result = &value;
        request.name = name.getEntry();
        // Columns 166 to 210 come from the exporter if the object has one; all others, and these
        // too without an exporter, come from the object.
        const bool read = exporter && StatisticColumns::readsThroughExporter(id)
                              ? exporter->accessMember(request)
                              : object.accessMember(request);
        if (!read || value.getKind() == TransientObject::kindError) {
            cells.set(id, notAvailable);
            continue;
        }
        if (StatisticColumns::isPortion(id)) {
            // A portion arrives as a fraction: 0.25 becomes "25.00%". A value that is no number
            // counts as unavailable, not as zero.
            cells.set(id, isNumber(value) ? percentText(numberOf(value)) : notAvailable);
            continue;
        }
        if (id == StatisticColumns::distanceColumn) {
            cells.set(id, isNumber(value) ? PredestSettings::formatLength(numberOf(value))
                                          : notAvailable);
            continue;
        }
        cells.set(id, valueText(value));
    }
}
