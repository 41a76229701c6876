/*
 * Reads a drain's type statistics by way of a table: the drain fills a local statistics table, and
 * Cells picks the figures out of it by the column constants of PE_Drain. A drain without type
 * statistics and a table that cannot be prepared both give no rows.
 */
#include "KorvantCore/elements/DrainTypeRows.h"

#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"

namespace {

class Cells {
public:
    explicit Cells(const List& table) : table_(table) {}

    double number(std::int32_t row, std::int32_t column) const {
        TransientObject cell;
        table_.getCell(column, row, cell);
        return cell.numericValue();
    }
    std::string text(std::int32_t row, std::int32_t column) const {
        TransientObject cell;
        table_.getCell(column, row, cell);
        const char* shown = cell.getString();
        // A cell without text reads as empty, since a std::string must not be built from null.
        return shown ? shown : "";
    }
    double categorySum(std::int32_t row, std::int32_t firstColumn) const {
        double sum = 0;
        // The states of one category lie typeStateColumnStep columns apart, starting at
        // firstColumn.
        for (std::int32_t state = 0; state < PE_Drain::typeStatesPerCategory; ++state)
            sum += number(row, firstColumn + state * PE_Drain::typeStateColumnStep);
        return sum;
    }

private:
    const List& table_;
};

} // namespace

std::vector<DrainTypeRows::Row> DrainTypeRows::of(const PE_Drain& drain) {
    if (!drain.typeStatistics())
        return {};
    Table table(nullptr, List::copyMode);
    if (!List::prepareStatisticsTable(&table, PE_Drain::perTypeStatisticsKind))
        return {};
    const std::int32_t first = table.lastUsedRow() + 1;
    // The fill moves end past the rows it writes; if it writes none, end still equals first and
    // the loop makes no rows.
    std::int32_t end = first;
    drain.fillTypeStatisticsTable(table, end, true);
    const Cells cells(table);
    std::vector<Row> rows;
    for (std::int32_t row = first; row < end; ++row) {
        Row& read = rows.emplace_back();
        read.name = cells.text(row, PE_Drain::typeNameColumn);
        read.meanLifeTime = cells.number(row, PE_Drain::typeMeanLifeTimeColumn);
        read.throughput = cells.number(row, PE_Drain::typeThroughputColumn);
        read.throughputPerHour = cells.number(row, PE_Drain::typeThroughputPerHourColumn);
        read.covered = cells.number(row, PE_Drain::typeCoveredColumn);
        for (std::size_t i = 0; i < categories.size(); ++i)
            read.categorySums[i] = cells.categorySum(row, PE_Drain::typeCategoryColumns[i]);
        // The column of the first state alone, so this time is also contained in categorySums[0].
        read.valueAdded = cells.number(row, PE_Drain::typeCategoryColumns[0]);
    }
    return rows;
}
