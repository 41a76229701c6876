/*
 * Draws the values over time as steps: a horizontal line to the x of the next row, then a vertical
 * one to that row's value. The walk starts with the row and the count of periods in effect at the
 * first visible unit and takes both forward together, while the editor and its value axis turn
 * times and values into pixels.
 */
#include "KorvantCore/infoflow/TriggerGraph.h"

#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/infoflow/TriggerEditor.h"
#include "KorvantCore/infoflow/TriggerXAxis.h"
#include "KorvantCore/infoflow/TriggerYAxis.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>
#include <optional>

void TriggerGraph::draw(DeviceContext& dc) const {
    const Trigger& trigger = editor_.trigger();
    const TriggerYAxis* axis = editor_.valueAxis();
    if (!axis || (trigger.isPeriodic() && trigger.periodLength() == 0))
        return;
    const int right =
        (editor_.lastUnit() - editor_.firstUnit()) * editor_.timeAxis().pixelsPerUnit() +
        editor_.margin();
    const TimeSequence* table = trigger.valueTable();
    const double offset = table && !table->isAbsolute() ? table->referenceTime() : 0;
    const double unitSeconds = Trigger::secondsPerUnit(trigger.timeUnit());

    std::int32_t row = trigger.rowAtUnits(editor_.firstUnit());
    std::int64_t periods = trigger.periodsBefore(editor_.firstUnit());
    TransientObject value;
    trigger.valueOfRow(row, value);
    DeviceContext::Point at{editor_.margin(), axis->valueToY(value)};
    dc.setPen(DeviceContext::solid, 1, TriggerEditor::red);
    // Periods far shorter than a pixel would step without end: the line stops after as many
    // steps as the rows could make across every pixel.
    const std::int64_t rows = table ? table->rowCount() : 0;
    // With 260 pixels to go and 3 rows this allows 262 * 5 = 1310 steps. The cast comes before the
    // product, which could exceed 32 bits.
    std::int64_t stepsLeft = (static_cast<std::int64_t>(right - at.x) + 2) * (rows + 2);
    while (stepsLeft-- > 0) {
        bool newPeriod = false;
        const std::optional<double> next = trigger.nextRow(row, &newPeriod);
        if (!next)
            break;
        if (newPeriod)
            ++periods;
        // A row's time counts from the start of its period: 10 seconds, with offset 5 and 2
        // periods of 60 seconds passed, gives 135. Hence a new period is counted before this line.
        const double time = *next + offset + static_cast<double>(periods) * trigger.periodLength();
        if (time < 0)
            break;
        const int x = editor_.xOfUnit(time / unitSeconds);
        if (x >= right)
            break;
        trigger.valueOfRow(row, value);
        const DeviceContext::Point corner{x, at.y};
        dc.line(at, corner);
        at = {x, axis->valueToY(value)};
        dc.line(corner, at);
    }
    // The last value reached holds up to the right end, also when no further row follows.
    if (at.x < right)
        dc.line(at, {right, at.y});
}
