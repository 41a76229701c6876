// The holder of the project settings sheet: it keeps the four dates the sheet edits (period and
// daylight-saving start and end), fills the sheet from the chart, applies it to the chart and
// ends itself, with the sheet, when the sheet closes. At most one per chart, held by the chart's
// dialogs.
#pragma once

#include "gantt/Object.h"

#include <optional>
#include <string>
#include <string_view>

namespace gantt {

class CPredestDialog;
class GanttChart;

class Predest : public Object {
public:
    // Takes the dates from the chart and opens the sheet.
    explicit Predest(GanttChart& chart);
    ~Predest() override;
    Predest(const Predest&) = delete;
    Predest& operator=(const Predest&) = delete;

    int typeCode() const override { return predestType; }

    // applyNotice applies the sheet; cancelNotice and closedAfterOk end the holder (do not touch
    // it afterwards).
    void onSheetNotice(int code);
    CPredestDialog* sheet() const { return sheet_; }

    // Each takes only a valid date-time text, else its default: the earliest date for the
    // starts, the latest for the ends.
    void setPeriodStart(std::string_view text);
    void setPeriodEnd(std::string_view text);
    void setDaylightSavingStart(std::string_view text);
    void setDaylightSavingEnd(std::string_view text);

    struct Dates {
        std::string periodStart, periodEnd, daylightSavingStart, daylightSavingEnd;
    };
    const Dates& dates() const { return dates_; }

private:
    void fillSheet();
    void applySheet();

    GanttChart& chart_;
    CPredestDialog* sheet_;
    Dates dates_;
    // The dates before the last apply, put back when it gives no period.
    std::optional<Dates> snapshot_;
};

} // namespace gantt
