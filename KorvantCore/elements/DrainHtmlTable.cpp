/*
 * Builds a temporary table of one title row and one row per part type, then lets ListHtmlTable
 * turn it into HTML. The rows come from DrainTypeRows::of; copyRow converts each into cells, with
 * times and counts as typed values and shares as ready text. layout fixes the column numbers, and
 * the constants after it must name the same columns.
 */
#include "KorvantCore/elements/DrainHtmlTable.h"

#include "KorvantCore/elements/DrainTypeRows.h"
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
// The three categories fill columns 4, 5 and 6 in the order of DrainTypeRows::categories, so a
// further category would run into the value added column.
constexpr std::int32_t firstShareColumn = 4;
constexpr std::int32_t valueAddedColumn = 7;
constexpr std::int32_t portionColumn = 8;

// The bar's titles, in the order of the categories.
constexpr std::array<const char*, DrainTypeRows::categories.size()> barTitles = {
    "Production", "Transport", "Storage"};

std::string percent(double value) {
    char text[120];
    std::snprintf(text, sizeof text, "%.2f%%", value);
    return text;
}

// The bar as raw HTML, which the table writer takes between "<<" and ">>" as it stands.
std::string portionBar(const DrainTypeRows::Row& row, double factor) {
    // The third bracket already belongs to the div tag, as does the first of the three that end
    // the bar.
    std::string bar = "<<<div class=\"portionsbar drain\" style=\"width: 100px\">";
    for (std::size_t i = 0; i < barTitles.size(); ++i) {
        bar += "<span class=\"portion drain ";
        bar += DrainTypeRows::categories[i].word;
        bar += "\" style=\"width: ";
        // The bar is 100 pixels wide, so one percent is one pixel, rounded to the nearest: a
        // covered time of 200 gives a factor of 0.5, and a sum of 45 then makes 22.5, drawn as 23
        // pixels.
        bar += std::to_string(static_cast<long long>(factor * row.categorySums[i] + 0.5));
        bar += "px; height: 9px; background-color: ";
        bar += DrainTypeRows::categories[i].colour;
        bar += "; font-size: 10px; float: left;\" title=\"";
        bar += barTitles[i];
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

void copyRow(const DrainTypeRows::Row& from, List& to, std::int32_t row) {
    setText(to, 0, row, from.name);
    TransientObject value;
    value.setNumber(TransientObject::kindTime, from.meanLifeTime);
    setCell(to, lifeTimeColumn, row, value);
    // The row keeps the count as a double, while the column holds integers.
    value.setInteger(static_cast<std::int32_t>(from.throughput));
    setCell(to, throughputColumn, row, value);
    value.setNumber(TransientObject::kindReal, from.throughputPerHour);
    setCell(to, perHourColumn, row, value);
    // Shares are of the time the units' statistics covered; without any the cells stay empty.
    if (from.covered <= 0)
        return;
    // Turns a mean time into a percentage of the covered time; the return above keeps 0 out of the
    // division.
    const double factor = 100 / from.covered;
    for (std::size_t category = 0; category < from.categorySums.size(); ++category)
        setText(to, firstShareColumn + static_cast<std::int32_t>(category), row,
                percent(from.categorySums[category] * factor));
    setText(to, valueAddedColumn, row, percent(from.valueAdded * factor));
    setText(to, portionColumn, row, portionBar(from, factor));
}

} // namespace

std::uint32_t DrainHtmlTable::write(const PE_Drain& drain, HtmlTextBuffer& html,
                                    const std::vector<std::string>& arguments) {
    if (!drain.typeStatistics())
        return 0;
    const std::vector<DrainTypeRows::Row> rows = DrainTypeRows::of(drain);

    // The table lives only for this call; the HTML text is what remains of it.
    Table shown(nullptr, List::copyMode);
    TableColumnSpec(&shown, layout).apply();
    shown.setColumnFormatString(perHourColumn, "-15.2");
    shown.storeIndexShown(true, true);
    shown.storeIndexShown(false, true);
    shown.setColumnWidth(0, nameWidth);
    setText(shown, 0, 0, "Name");
    // Row 0 holds the titles, so the first type goes into row 1.
    for (std::size_t i = 0; i < rows.size(); ++i)
        copyRow(rows[i], shown, static_cast<std::int32_t>(i) + 1);
    return ListHtmlTable::write(shown, html, arguments);
}
