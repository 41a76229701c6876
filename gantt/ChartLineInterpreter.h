// Interprets one line of the chart line language into the chart: keyword statements of the
// settings file and the core's options, item lines that make bars, and "$LINK" lines that link
// the next bar to the one before. A faulty line is reported and skipped; reading goes on.
#pragma once

#include "gantt/MessageTexts.h"

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace gantt {

class GanttChart;

class ChartLineInterpreter {
public:
    // Shows a message key with its arguments; by default in a message box with an OK button.
    using Reporter =
        std::function<void(std::string_view key, std::initializer_list<MessageArgument>)>;
    static Reporter messageBoxes();

    ChartLineInterpreter(GanttChart& chart, Reporter report);

    // The line number is 0 for lines of the core. Always true; faults are reported.
    bool interpret(std::string_view line, int lineNumber, bool isItemLine);

private:
    void interpretStatement(int keyword, const std::string& line, int lineNumber);
    void interpretDateStatement(int keyword, const std::vector<std::string_view>& words,
                                int lineNumber);
    void interpretNumberStatement(int keyword, const std::vector<std::string_view>& words);
    void interpretItem(std::string_view line, int lineNumber);

    GanttChart& chart_;
    Reporter report_;
};

} // namespace gantt
