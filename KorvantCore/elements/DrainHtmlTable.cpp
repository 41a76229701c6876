#include "KorvantCore/elements/DrainHtmlTable.h"

#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListHtmlTable.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"

#include <array>
#include <cstdio>

namespace {

using Row = TableColumnSpec::Row;

constexpr std::int32_t nameWidth = 25;
// clang-format off
constexpr Row layout[] = {
    {1, ldtTime, -1, "Mean Life Time", "Mean Life Time"},
    {2, ldtInteger, -1, "Throughput", "Throughput"},
    {3, ldtReal, 9, "Throughput per Hour", "Throughput per Hour"},
    {4, ldtString, -1, "Production", "Production"},
    {5, ldtString, -1, "Transport", "Transport"},
    {6, ldtString, -1, "Storage", "Storage"},
    {7, ldtString, -1, "Value added", "Value added"},
    {8, ldtString, -1, "Portion", "Portion"},
};
// clang-format on
constexpr std::int32_t lifeTimeColumn = 1;
constexpr std::int32_t throughputColumn = 2;
constexpr std::int32_t perHourColumn = 3;
constexpr std::int32_t firstShareColumn = 4;
constexpr std::int32_t valueAddedColumn = 7;
constexpr std::int32_t portionColumn = 8;

// A category's part of the bar.
struct BarPart {
    const char* word;
    const char* colour;
    const char* title;
};
constexpr std::array<BarPart, 3> barParts = {{
    {"production", "#049000", "Production"},
    {"transport", "#FFB90F", "Transport"},
    {"storage", "#CD2626", "Storage"},
}};

class StatisticsRows {
public:
    explicit StatisticsRows(const List& table) : table_(table) {}

    double number(std::int32_t row, std::int32_t column) const {
        TransientObject cell;
        table_.getCell(column, row, cell);
        return cell.numericValue();
    }
    std::string text(std::int32_t row, std::int32_t column) const {
        TransientObject cell;
        table_.getCell(column, row, cell);
        const char* shown = cell.getString();
        return shown ? shown : "";
    }
    // The sum of the means of the category's six states.
    double categorySum(std::int32_t row, std::size_t category) const {
        double sum = 0;
        for (std::int32_t state = 0; state < PE_Drain::typeStatesPerCategory; ++state)
            sum += number(row, PE_Drain::typeCategoryColumns[category] +
                                   state * PE_Drain::typeStateColumnStep);
        return sum;
    }

private:
    const List& table_;
};

std::string percent(double value) {
    char text[120];
    std::snprintf(text, sizeof text, "%.2f%%", value);
    return text;
}

// The bar as raw HTML, which the table writer takes between "<<" and ">>" as it stands.
std::string portionBar(const std::array<double, 3>& sums, double factor) {
    std::string bar = "<<<div class=\"portionsbar drain\" style=\"width: 100px\">";
    for (std::size_t i = 0; i < barParts.size(); ++i) {
        bar += "<span class=\"portion drain ";
        bar += barParts[i].word;
        bar += "\" style=\"width: ";
        bar += std::to_string(static_cast<long long>(factor * sums[i] + 0.5));
        bar += "px; height: 9px; background-color: ";
        bar += barParts[i].colour;
        bar += "; font-size: 10px; float: left;\" title=\"";
        bar += barParts[i].title;
        bar += "\"></span>";
    }
    bar += "</div>>>";
    return bar;
}

void setCell(List& table, std::int32_t column, std::int32_t row, const TransientObject& value) {
    table.setCell(column, row, value, false);
}

void setText(List& table, std::int32_t column, std::int32_t row, const std::string& text) {
    TransientObject value;
    value.setString(text.c_str());
    setCell(table, column, row, value);
}

void copyRow(const StatisticsRows& from, std::int32_t source, List& to, std::int32_t row) {
    setText(to, 0, row, from.text(source, PE_Drain::typeNameColumn));
    TransientObject value;
    value.setNumber(TransientObject::kindTime,
                    from.number(source, PE_Drain::typeMeanLifeTimeColumn));
    setCell(to, lifeTimeColumn, row, value);
    value.setInteger(
        static_cast<std::int32_t>(from.number(source, PE_Drain::typeThroughputColumn)));
    setCell(to, throughputColumn, row, value);
    value.setNumber(TransientObject::kindReal,
                    from.number(source, PE_Drain::typeThroughputPerHourColumn));
    setCell(to, perHourColumn, row, value);
    const double covered = from.number(source, PE_Drain::typeCoveredColumn);
    // Shares are of the time the units' statistics covered; without any the cells stay empty.
    if (covered <= 0)
        return;
    const double factor = 100 / covered;
    std::array<double, 3> sums{};
    for (std::size_t category = 0; category < sums.size(); ++category) {
        sums[category] = from.categorySum(source, category);
        setText(to, firstShareColumn + static_cast<std::int32_t>(category), row,
                percent(sums[category] * factor));
    }
    setText(to, valueAddedColumn, row,
            percent(from.number(source, PE_Drain::typeCategoryColumns[0]) * factor));
    setText(to, portionColumn, row, portionBar(sums, factor));
}

} // namespace

std::uint32_t DrainHtmlTable::write(const PE_Drain& drain, HtmlTextBuffer& html,
                                    const std::vector<std::string>& arguments) {
    if (!drain.typeStatistics())
        return 0;
    Table statistics(nullptr, List::copyMode);
    if (!List::prepareStatisticsTable(&statistics, PE_Drain::perTypeStatisticsKind))
        return 0;
    const std::int32_t first = statistics.lastUsedRow() + 1;
    std::int32_t end = first;
    drain.fillTypeStatisticsTable(statistics, end, true);

    Table shown(nullptr, List::copyMode);
    TableColumnSpec(&shown, layout).apply();
    shown.setColumnFormatString(perHourColumn, "-15.2");
    shown.storeIndexShown(true, true);
    shown.storeIndexShown(false, true);
    shown.setColumnWidth(0, nameWidth);
    setText(shown, 0, 0, "Name");
    const StatisticsRows rows(statistics);
    for (std::int32_t source = first; source < end; ++source)
        copyRow(rows, source, shown, source - first + 1);
    return ListHtmlTable::write(shown, html, arguments);
}
