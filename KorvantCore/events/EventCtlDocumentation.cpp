/*
 * Prints the event controller's part of a model documentation: the inherited icon entries come
 * first, then the current time, the end and the start of statistics, one label line each.
 */
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/startup/DocumentationPrinter.h"

#include <limits>

namespace {

constexpr std::uint32_t currentTimeLabel = 9157;
constexpr std::uint32_t endLabel = 9123;

} // namespace

void EventCtl::printDocumentation(DocumentationPrinter& printer) {
    NwIcon::printDocumentation(printer);
    printer.printLabelLine(DocumentationPrinter::labelWithColon(currentTimeLabel),
                           DocumentationPrinter::timeText(absoluteTime()), false);
    // An end at or above noEnd means that no end is set; timeText then gets infinity instead of
    // the internal marker.
    const double end = end_ >= noEnd ? std::numeric_limits<double>::infinity() : end_;
    printer.printLabelLine(DocumentationPrinter::labelText(endLabel),
                           DocumentationPrinter::timeText(end), false);
    printer.printLabelLine("Start of Statistic", DocumentationPrinter::timeText(startStat_), false);
}
