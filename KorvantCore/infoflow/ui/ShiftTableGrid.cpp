#include "KorvantCore/infoflow/ui/ShiftTableGrid.h"

#include "KorvantCore/infoflow/ShiftPlan.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantUI/objectdialogs/pages/ShiftGridPage.h"
#include "platform/ui/QtText.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

// A time typed as hours and minutes is read with its seconds added.
constexpr std::size_t longestTimeText = 117;
constexpr const char* errorMark = " : ERROR ";
constexpr const char* errorKinds[] = {"DATA TYPE!", "FORMAT!", "VALUE!"};

bool isTimeColumn(const List& table, std::int32_t column) {
    return table.cellFormatType(column, 1) == ldtTime;
}

std::u16string shownErrorText(const std::string& text) {
    const std::size_t at = text.find(errorMark);
    if (at != std::string::npos) {
        const std::string rest = text.substr(at + std::char_traits<char>::length(errorMark));
        for (const char* kind : errorKinds)
            if (rest.rfind(kind, 0) == 0)
                return QString::fromStdString(text.substr(0, at)).toStdU16String();
    }
    return QString::fromStdString(text).toStdU16String();
}

std::u16string cellText(List& table, std::int32_t column, std::int32_t row) {
    TransientObject value;
    List::CellText record{column, row};
    table.getCellText(record, false, value);
    if (isTimeColumn(table, column) && row > 0 && value.getKind() == TransientObject::kindTime)
        return QString::fromStdString(ShiftTableGrid::timeOfDayText(value.getNumber()))
            .toStdU16String();
    return shownErrorText(record.text ? record.text : "");
}

} // namespace

std::string ShiftTableGrid::timeOfDayText(double seconds) {
    if (seconds == ShiftPlan::day)
        return "24:00";
    const long whole = static_cast<long>(seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 3600, whole / 60 % 60);
    return text;
}

void ShiftTableGrid::tableToGrid(ShiftGridPage& page, List& table, bool inherited) {
    const int columns = page.grid.GetColumnCount() - 1;
    AttrExplGridPage::Rows rows;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        rows.emplace_back();
        for (std::int32_t column = 1; column <= columns; ++column)
            rows.back().push_back(cellText(table, column, row));
    }
    const CCellID focus = page.grid.GetFocusCell();
    page.showRows(rows, inherited);
    for (std::int32_t column = 1; column <= columns; ++column) {
        page.grid.SetItemText(0, column, toStdWString(cellText(table, column, 0)).c_str());
    }
    if (focus.row > 0)
        page.grid.SetFocusCell(
            CCellID{std::min(focus.row, page.grid.GetRowCount() - 1), focus.col});
}

void ShiftTableGrid::gridToTable(ShiftGridPage& page, List& table) {
    table.deleteContents();
    std::int32_t row = 0;
    for (const auto& cells : page.rows()) {
        if (std::all_of(cells.begin(), cells.end(), [](const auto& text) { return text.empty(); }))
            continue;
        ++row;
        for (std::size_t at = 0; at < cells.size(); ++at) {
            const auto column = static_cast<std::int32_t>(at + 1);
            std::string text = QString::fromStdU16String(cells[at]).toStdString();
            if (isTimeColumn(table, column) && !text.empty())
                text = text.substr(0, longestTimeText) + ":0";
            table.setCellText({column, row, text.c_str()}, false, false);
        }
    }
}
