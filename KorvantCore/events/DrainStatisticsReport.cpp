#include "KorvantCore/events/DrainStatisticsReport.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/HtmlWindow.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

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
constexpr std::array<std::uint32_t, 4> leadingHeadings = {9323, 9443, 9378, 9439};
constexpr std::uint32_t throughputPerHourText = 9381;
constexpr std::uint32_t productionText = 9383;
constexpr std::uint32_t transportText = 9385;
constexpr std::uint32_t storageText = 9384;
constexpr std::uint32_t valueAddedText = 8014;
constexpr std::uint32_t portionText = 9326;

// Columns of the per-type statistics table.
constexpr std::int32_t nameColumn = PE_Drain::typeNameColumn;
constexpr std::int32_t throughputColumn = PE_Drain::typeThroughputColumn;
constexpr std::int32_t meanLifeTimeColumn = PE_Drain::typeMeanLifeTimeColumn;
constexpr std::int32_t throughputPerHourColumn = PE_Drain::typeThroughputPerHourColumn;
constexpr std::int32_t coveredColumn = PE_Drain::typeCoveredColumn;

// A share of the time the parts lived: the sum of the mean times of its category's states.
struct Share {
    std::int32_t firstColumn;
    const char* word;
    const char* colour;
    std::uint32_t title;
};
constexpr std::array<Share, 3> barShares = {{
    {PE_Drain::typeCategoryColumns[0], "production", "#049000", productionText},
    {PE_Drain::typeCategoryColumns[1], "transport", "#FFB90F", transportText},
    {PE_Drain::typeCategoryColumns[2], "storage", "#CD2626", storageText},
}};
// Working in production.
constexpr std::int32_t valueAddedColumn = PE_Drain::typeCategoryColumns[0];

std::string text(std::uint32_t number) {
    const char* found = loadResourceStringUtf8(number);
    return found ? found : "";
}

std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

class Rows {
public:
    explicit Rows(const List& table) : table_(table) {}

    double number(std::int32_t row, std::int32_t column) const {
        TransientObject cell;
        table_.getCell(column, row, cell);
        return cell.numericValue();
    }
    std::string string(std::int32_t row, std::int32_t column) const {
        TransientObject cell;
        table_.getCell(column, row, cell);
        const char* shown = cell.getString();
        return shown ? shown : "";
    }

private:
    const List& table_;
};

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
    for (std::uint32_t heading :
         {productionText, transportText, storageText, valueAddedText, portionText})
        page += "<th>" + text(heading) + "</th>";
    page += "</tr>\n";
}

void writeRow(std::string& page, const NwObj& drain, const Rows& rows, std::int32_t row) {
    const double covered = rows.number(row, coveredColumn);
    // Percentages of the covered time, meaningful only while some time is covered.
    std::array<double, barShares.size()> shares{};
    for (std::size_t i = 0; i < barShares.size(); ++i)
        for (std::int32_t state = 0; state < PE_Drain::typeStatesPerCategory; ++state)
            shares[i] +=
                rows.number(row, barShares[i].firstColumn + state * PE_Drain::typeStateColumnStep) *
                100 / covered;
    auto shareText = [&](double value) {
        return covered > 0 ? format("%.2f%%", value) : std::string("&nbsp;");
    };
    const std::string cell = "</td><td align=right>";
    page += "<tr><td align=left><a href=\"opendialog:";
    page += drain.getPath().value_or("");
    page += "\">";
    page += drain.getName();
    page += "</a></td><td align=left>";
    page += rows.string(row, nameColumn);
    page += cell + PhysTime(rows.number(row, meanLifeTimeColumn)).getTimeString();
    page += cell + format("%.0f", rows.number(row, throughputColumn));
    page += cell + format("%.0f", rows.number(row, throughputPerHourColumn));
    for (double share : shares)
        page += cell + shareText(share);
    page += cell + shareText(rows.number(row, valueAddedColumn) * 100 / covered) + "</td>";
    if (covered > 0) {
        page += "<td><div class=\"portionsbar drain\" style=\"margin-top: 1px; nobr; width: "
                "100px;\">";
        for (std::size_t i = 0; i < barShares.size(); ++i) {
            const Share& part = barShares[i];
            page += "<span class=\"portion drain ";
            page += part.word;
            page += "\" style=\"float: left; height: 9px; font-size: 2px; width: ";
            page += format("%.0f", std::round(shares[i]));
            page += "px; background-color: ";
            page += part.colour;
            page += ";\" title=\"" + text(part.title) + "\"></span>";
        }
        page += "</div>";
    } else {
        page += "<td>&nbsp;";
    }
    page += "</td></tr>\n";
}

// The rows of one drain's part types; false when it keeps no type statistics.
bool writeDrain(std::string& page, const NwObj& object) {
    const PE_Drain* drain = PE_Drain::ofStation(object);
    if (!drain || !drain->typeStatistics())
        return false;
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    if (!List::prepareStatisticsTable(table.get(), PE_Drain::perTypeStatisticsKind))
        return false;
    const std::int32_t first = table->lastUsedRow() + 1;
    std::int32_t end = first;
    drain->fillTypeStatisticsTable(*table, end, true);
    const Rows rows(*table);
    for (std::int32_t row = first; row < end; ++row)
        writeRow(page, object, rows, row);
    return end > first;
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
        written = writeDrain(page, *object) || written;
        return true;
    });
    if (!written)
        return {};
    page += "</table></body></html>";
    return page;
}

bool DrainStatisticsReport::show(EventCtl& controller) {
    const std::string page = html(controller);
    if (page.empty())
        return false;
    const NwObj* frame = controller.location();
    return HtmlWindow::showText(frame->getPath().value_or(""), {10, 10, 760, 410}, page);
}
