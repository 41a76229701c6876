/*
 * Builds an HTML page by appending to a single string, from the head through the table rows to the
 * closing tags. The html method visits the objects of the controller's frame and writes a table
 * row for each part type of each drain; show passes the finished page to a window. An empty string
 * means that there is nothing to show. The helpers rely on their order, because each leaves open
 * the tags that a later step fills or closes.
 */
#include "KorvantCore/events/DrainStatisticsReport.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/elements/DrainTypeRows.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/HtmlWindow.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Leaves the body and html elements open; html() closes them behind the table.
constexpr const char* pageHead =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"content-type\" content=\"text/html; "
    "charset=UTF-8\">\n<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">\n<style "
    "type=\"text/css\">\nbody, table {font-size: 10pt; font-family: Segoe UI, Tahoma, "
    "sans-serif; background-color: #FFFFFF;}\ntd {background-color: #F1F6F6; padding: 0.05em "
    "0.2em;}\nth {background-color: #ADBECB;}\na {text-decoration: none;}\n</style>\n</head>\n"
    "<body>\n";

// Texts of the page by number.
constexpr std::uint32_t simulationTimeText = 9339;
constexpr std::uint32_t captionText = 9422;
// Headings of the first four cells that writeRow fills: the drain, the part type, the mean life
// time and the throughput. A change of order here needs the same change there.
constexpr std::array<std::uint32_t, 4> leadingHeadings = {9323, 9443, 9378, 9439};
constexpr std::uint32_t throughputPerHourText = 9381;
constexpr std::uint32_t productionText = 9383;
constexpr std::uint32_t transportText = 9385;
constexpr std::uint32_t storageText = 9384;
constexpr std::uint32_t valueAddedText = 8014;
constexpr std::uint32_t portionText = 9326;

// The bar's titles, in the order of the categories.
constexpr std::array<std::uint32_t, DrainTypeRows::categories.size()> barTitles = {
    productionText, transportText, storageText};

// A text that isn't found becomes an empty one, since a std::string must not be made from a null
// pointer.
std::string text(std::uint32_t number) {
    const char* found = loadResourceStringUtf8(number);
    return found ? found : "";
}

// The pattern must take exactly one double. A result longer than 63 characters is cut to fit the
// buffer.
std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

void writeHead(std::string& page, EventCtl& controller, const std::string& framePath) {
    page += pageHead;
    page += "<h3 style='background-color: #ADBECB; color: #FFFFFF; text-align:center; '>";
    page += framePath;
    page += "</h3>\n<p><b>";
    page += text(simulationTimeText);
    page += ":</b> ";
    page += PhysTime(controller.absoluteTime()).getTimeString();
    page += "</p>\n<table border=1 cellspacing=0><caption><b>";
    page += text(captionText);
    page += "</b></caption>\n<tr>";
    for (std::uint32_t heading : leadingHeadings)
        page += "<th>" + text(heading) + "</th>";
    page += "<th title='" + text(throughputPerHourText) + "'>TPH</th>";
    // With the four leading headings and TPH these make ten columns, the last one for the bar.
    for (std::uint32_t heading :
         {productionText, transportText, storageText, valueAddedText, portionText})
        page += "<th>" + text(heading) + "</th>";
    page += "</tr>\n";
}

void writeRow(std::string& page, const NwObj& drain, const DrainTypeRows::Row& row) {
    // Percentages of the covered time, meaningful only while some time is covered.
    const double factor = 100 / row.covered;
    // With no covered time the factor is no usable number, so the value passed in is ignored and
    // the cell gets a blank.
    auto shareText = [&](double value) {
        return row.covered > 0 ? format("%.2f%%", value) : std::string("&nbsp;");
    };
    // Closes the cell before it and opens the next, so the first cell is opened by hand and the
    // last one closed by hand.
    const std::string cell = "</td><td align=right>";
    page += "<tr><td align=left><a href=\"opendialog:";
    page += drain.getPath().value_or("");
    page += "\">";
    page += drain.getName();
    page += "</a></td><td align=left>";
    page += row.name;
    page += cell + PhysTime(row.meanLifeTime).getTimeString();
    page += cell + format("%.0f", row.throughput);
    page += cell + format("%.0f", row.throughputPerHour);
    for (double sum : row.categorySums)
        page += cell + shareText(sum * factor);
    page += cell + shareText(row.valueAdded * factor) + "</td>";
    if (row.covered > 0) {
        page += "<td><div class=\"portionsbar drain\" style=\"margin-top: 1px; nobr; width: "
                "100px;\">";
        // The bar is 100 pixels wide, so one percent is one pixel: a sum of 50 in a covered time
        // of 200 gives the factor 0.5, the text 25.00% and a span of 25 pixels. The index i reads
        // titles, categories and sums alike, so the three must keep the same order.
        for (std::size_t i = 0; i < barTitles.size(); ++i) {
            page += "<span class=\"portion drain ";
            page += DrainTypeRows::categories[i].word;
            page += "\" style=\"float: left; height: 9px; font-size: 2px; width: ";
            page += format("%.0f", std::round(row.categorySums[i] * factor));
            page += "px; background-color: ";
            page += DrainTypeRows::categories[i].colour;
            page += ";\" title=\"" + text(barTitles[i]) + "\"></span>";
        }
        page += "</div>";
    } else {
        // The cell stays open here, as in the other branch, and the line after both closes it
        // together with the row.
        page += "<td>&nbsp;";
    }
    page += "</td></tr>\n";
}

// The rows of one drain's part types; false when it keeps no type statistics.
bool writeDrain(std::string& page, const NwObj& object) {
    const PE_Drain* drain = PE_Drain::ofStation(object);
    if (!drain)
        return false;
    const std::vector<DrainTypeRows::Row> rows = DrainTypeRows::of(*drain);
    for (const DrainTypeRows::Row& row : rows)
        writeRow(page, object, row);
    return !rows.empty();
}

} // namespace

std::string DrainStatisticsReport::html(EventCtl& controller) {
    NwObj* frame = controller.location();
    if (controller.absoluteTime() <= 0 || !frame)
        return {};
    std::string page;
    writeHead(page, controller, frame->getPath().value_or(""));
    bool written = false;
    frame->visitWith([&](NwObj* object) {
        // The call stands before the "or" on purpose: the other way round, the first drain with
        // rows would keep the later ones from being written.
        written = writeDrain(page, *object) || written;
        return true;
    });
    // The head is already in the page by now, so it is dropped here to keep an empty table from
    // being shown.
    if (!written)
        return {};
    page += "</table></body></html>";
    return page;
}

bool DrainStatisticsReport::show(EventCtl& controller) {
    const std::string page = html(controller);
    if (page.empty())
        return false;
    // Needs no null check: a page that isn't empty means that html() found a frame.
    const NwObj* frame = controller.location();
    return HtmlWindow::showText(frame->getPath().value_or(""), {10, 10, 760, 410}, page);
}
