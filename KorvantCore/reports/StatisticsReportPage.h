// The parts of the statistics report's page around its tables: the head with its style sheet
// and script, the form with the view drop-down and the buttons, the timing table.
#pragma once

#include <span>
#include <string_view>

class HtmlTextBuffer;

namespace StatisticsReportPage {

void writeHead(HtmlTextBuffer& html);
// The body's start and the heading that only a print shows.
void writeBodyStart(HtmlTextBuffer& html);
// `shown` tells by view index whether the view is on the page.
void writeForm(HtmlTextBuffer& html, std::span<const bool> shown);
void writeTiming(HtmlTextBuffer& html, std::string_view simulationTime);

} // namespace StatisticsReportPage
