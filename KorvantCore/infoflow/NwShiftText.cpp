// The shift calendar's tables as text files and its plan as HTML.
#include "KorvantCore/infoflow/AvailabilityCalendar.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/infoflow/ShiftPlan.h"
#include "KorvantCore/lists/ListCellTexts.h"
#include "KorvantCore/lists/ListTextFile.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/script/TransientObject.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The columns a calendar works out from the others: the parsed ranges and the error flags.
constexpr std::int32_t planRangesColumn = ShiftPlan::pausesColumn + 1;
constexpr std::int32_t calendarRangesColumn = AvailabilityCalendar::windowsColumn + 2;

// U+25CF and U+2011 in UTF-8.
constexpr const char* dayMark = "\xE2\x97\x8F";
constexpr const char* nonBreakingHyphen = "\xE2\x80\x91";
constexpr long minutesOfDay = static_cast<long>(ShiftPlan::day / 60);

void clearColumns(Table& table, std::int32_t first, std::int32_t last) {
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row)
        for (std::int32_t column = first; column <= last; ++column)
            table.clearCell(column, row, false);
}

} // namespace

bool NwShift::exportTable(TableKind kind, const char16_t* path, int codePage) const {
    const Table* table = kind == TableKind::plan ? plan_ : calendar_;
    if (!table)
        return false;
    std::unique_ptr<Table> copy(static_cast<Table*>(table->clone(List::copyMode)));
    if (kind == TableKind::plan)
        clearColumns(*copy, planRangesColumn, ShiftPlan::flagsColumn);
    else
        clearColumns(*copy, calendarRangesColumn, AvailabilityCalendar::flagsColumn);
    return ListTextFile::save(*copy, path, codePage);
}

bool NwShift::importTable(TableKind kind, const char16_t* path, int codePage) {
    const bool plan = kind == TableKind::plan;
    // Read into the table's format, so that each field is read as its column's type.
    std::unique_ptr<Table> read(plan ? ShiftPlan::create() : AvailabilityCalendar::create());
    if (!ListTextFile::read(*read, path, codePage))
        return false;
    if (!plan) {
        takeCalendar(read.get());
        return true;
    }
    takeShiftPlan(read.get());
    ShiftPlan::check(*plan_);
    handDown(false);
    return true;
}

void NwShift::appendHtml(HtmlTextBuffer& html) const {
    if (!plan_)
        return;
    Table& plan = *plan_;
    ShiftPlan::format(plan);
    html.append("<table>\n<thead><tr>");
    for (std::int32_t column = ShiftPlan::nameColumn; column <= ShiftPlan::pausesColumn; ++column)
        html.append("<th>")
            .appendEscaped(ListCellTexts::shownText(plan, column, 0))
            .append("</th>");
    html.append("</tr></thead>\n<tbody>\n");
    TransientObject cell;
    for (std::int32_t row = 1; row <= plan.lastUsedRow(); ++row) {
        html.append("<tr><td>")
            .appendEscaped(ListCellTexts::shownText(plan, ShiftPlan::nameColumn, row))
            .append("</td>");
        for (const double seconds : {ShiftPlan::fromOf(plan, row), ShiftPlan::toOf(plan, row)}) {
            // The time within its day, so that a whole day's end reads 0:00 and a time before
            // the start counts back from the day's end; a time that is not finite has none.
            char text[48] = "";
            if (std::isfinite(seconds)) {
                auto minutes =
                    static_cast<long>(std::floor(std::fmod(seconds, ShiftPlan::day) / 60));
                if (minutes < 0)
                    minutes += minutesOfDay;
                std::snprintf(text, sizeof text, "%ld:%02ld", minutes / 60, minutes % 60);
            }
            html.append("<td style=\"text-align:right\">").append(text).append("</td>");
        }
        const std::uint32_t days = ShiftPlan::dayMask(plan, row);
        for (int day = 0; day < 7; ++day)
            html.append("<td style=\"text-align:center\">")
                .append((days >> day) & 1 ? dayMark : "")
                .append("</td>");
        std::string pauses = ListCellTexts::shownText(plan, ShiftPlan::pausesColumn, row);
        for (std::size_t at = pauses.find('-'); at != std::string::npos;
             at = pauses.find('-', at + 3))
            pauses.replace(at, 1, nonBreakingHyphen);
        html.append("<td>").appendEscaped(pauses).append("</td></tr>\n");
    }
    html.append("</tbody>\n</table>\n");
}
