/*
 * Paints the time axis of a trigger graph and builds its label texts. The factory picks a subclass
 * that fixes the pixels per unit, the drawing routine walks the units inside the repaint bounds,
 * and the subclass decides mark and label for each tick. Positions travel as unit numbers, become
 * seconds for formatting, and get the reference date added when the value table counts from a
 * date. An axis stores nothing about the graph, so scroll position, margin and size are read
 * afresh from the editor on every draw.
 */
#include "KorvantCore/infoflow/TriggerXAxis.h"

#include "KorvantBase/Date.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/infoflow/TriggerEditor.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double secondsPerDay = 86400;

std::u16string wide(const std::string& text) {
    return BaseDLL::toUnicodeString(text.c_str());
}

// Hours, minutes and seconds of the day of a position, "%02d:%02d:%02d".
std::string timeOfDayText(double seconds) {
    const auto whole = static_cast<std::int64_t>(std::floor(seconds));
    // The second modulo lifts negative remainders into 0..86399: -1 gives 86399 and so "23:59:59",
    // which matches the floor to day -1 in daysOf().
    const std::int64_t inDay = ((whole % 86400) + 86400) % 86400;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return text;
}

std::int64_t daysOf(double seconds) {
    return static_cast<std::int64_t>(std::floor(seconds / secondsPerDay));
}

} // namespace

std::unique_ptr<TriggerXAxis> TriggerXAxis::make(int timeUnit) {
    // Just the low two bits choose the axis, so 5 gives minutes like 1.
    switch (timeUnit & 3) {
    case 1:
        return std::make_unique<TrigXAxisMinute>();
    case 2:
        return std::make_unique<TrigXAxisHour>();
    case 3:
        return std::make_unique<TrigXAxisDay>();
    default:
        return std::make_unique<TrigXAxisSecond>();
    }
}

TriggerXAxis::~TriggerXAxis() = default;

std::string TriggerXAxis::clockText(double seconds) {
    const auto whole = static_cast<std::int64_t>(std::floor(seconds));
    char text[48];
    // 90061 seconds become "1:01:01:01"; the day count is not limited to a month or year.
    std::snprintf(text, sizeof text, "%lld:%s", static_cast<long long>(daysOf(seconds)),
                  timeOfDayText(static_cast<double>(whole)).c_str());
    return text;
}

bool TriggerXAxis::isAbsolute(const TriggerEditor& editor) {
    // A trigger without a value table counts as relative.
    const TimeSequence* table = editor.trigger().valueTable();
    return table && table->isAbsolute();
}

double TriggerXAxis::dateOf(const TriggerEditor& editor, double seconds) {
    const TimeSequence* table = editor.trigger().valueTable();
    return (table ? table->referenceDate() : 0) + seconds;
}

std::string TriggerXAxis::dateText(double date) {
    char text[64];
    Date(date).printOn2(text, sizeof text);
    return text;
}

std::string TriggerXAxis::cornerText(const TriggerEditor& editor) const {
    const Trigger& trigger = editor.trigger();
    return cornerTextAt(editor, editor.firstUnit() * Trigger::secondsPerUnit(trigger.timeUnit()));
}

std::string TriggerXAxis::cornerTextAt(const TriggerEditor& editor, double seconds) const {
    if (isAbsolute(editor)) {
        const double date = dateOf(editor, seconds);
        // The same value serves as date and as clock time, which relies on midnights falling on
        // multiples of 86400.
        return dateText(date) + "   " + timeOfDayText(date);
    }
    return std::to_string(daysOf(seconds)) + timeOfDayText(seconds);
}

void TriggerXAxis::draw(DeviceContext& dc, const TriggerEditor& editor, int left, int right) const {
    const int height = editor.height();
    const int lineY = height - TriggerEditor::timeBand;
    const int lineHeight = dc.lineHeight();
    dc.setTextColor(TriggerEditor::black);
    dc.setBackgroundTransparent(true);

    const std::u16string typeName =
        wide(List::dataTypeName(isAbsolute(editor) ? ldtDateTime : ldtTime));
    dc.text({editor.width() - 5 - dc.textExtent(typeName).width, height - lineHeight}, typeName);

    // Clipped at the margin, so a repaint that lies wholly in the value axis area draws no line.
    const int from = std::max(left, editor.margin());
    if (from < right)
        dc.fillRect(from, lineY, right, lineY + 2, TriggerEditor::black);

    const int perUnit = pixelsPerUnit();
    dc.setPen(DeviceContext::solid, 1, TriggerEditor::black);
    // Limits the loop to units inside the repaint bounds: with margin 60, 10 pixels per unit and
    // left 95, the walk starts 3 units after the first visible one.
    const std::int64_t firstInRect =
        editor.firstUnit() + std::max(0, (left - editor.margin()) / perUnit);
    const std::int64_t lastInRect =
        editor.firstUnit() + std::max(0, (right - editor.margin()) / perUnit);
    // The first visible unit gets no tick, since the corner callout drawn below states its
    // position.
    for (std::int64_t unit = std::max<std::int64_t>(firstInRect, editor.firstUnit() + 1);
         unit <= std::min<std::int64_t>(lastInRect, editor.lastUnit()); ++unit) {
        const int x = editor.xOfUnit(static_cast<double>(unit));
        const Tick tick = tickAt(editor, unit);
        dc.line({x, lineY}, {x, lineY + (tick.major ? majorTick : minorTick)});
        if (tick.label.empty())
            continue;
        const std::u16string label = wide(tick.label);
        const int gap = tick.major ? majorLabelGap : minorLabelGap;
        dc.text({x - dc.textExtent(label).width / 2, lineY + gap - lineHeight / 2}, label);
    }

    // The callout with the first visible position, from the axis origin to the lower left.
    const std::u16string corner = wide(cornerText(editor));
    const DeviceContext::Size extent = dc.textExtent(corner);
    // Drawn after the labels, because the white box has to cover whatever reaches into the corner;
    // text itself has a transparent background.
    const int boxTop = height - extent.height - 2;
    dc.line({editor.margin(), lineY}, {4, boxTop});
    dc.setBrush(TriggerEditor::white);
    const DeviceContext::Point box[] = {
        {0, boxTop}, {extent.width + 6, boxTop}, {extent.width + 6, height - 1}, {0, height - 1}};
    dc.polygon(box);
    dc.text({3, boxTop + 1}, corner);
}

TriggerXAxis::Tick TrigXAxisClock::tickAt(const TriggerEditor&, std::int64_t unit) const {
    // Tested first because each multiple of perLarger_ is also one of labelEvery_ (60 and 5, 24
    // and 3). On the seconds axis unit 60 is major with "0:00:01:00", 65 is minor with "5", and 61
    // is a bare minor tick.
    if (unit % perLarger_ == 0)
        return {true, clockText(static_cast<double>(unit) * Trigger::secondsPerUnit(timeUnit_))};
    if (unit % labelEvery_ == 0)
        return {false, std::to_string(unit % perLarger_)};
    return {};
}

TriggerXAxis::Tick TrigXAxisDay::tickAt(const TriggerEditor& editor, std::int64_t unit) const {
    if (!isAbsolute(editor))
        return {false, unit % 2 == 0 ? std::to_string(unit) : std::string()};
    const Date day(dateOf(editor, static_cast<double>(unit) * secondsPerDay));
    // Month starts are found from the calendar day, as months differ in length and no fixed modulo
    // would hit them.
    if (day.inqDay() == 1)
        return {true, dateText(day.inqValue())};
    return {false, std::to_string(day.inqDay())};
}

std::string TrigXAxisDay::cornerTextAt(const TriggerEditor& editor, double seconds) const {
    // Whole days need no time of day here, unlike in the base version.
    if (isAbsolute(editor))
        return dateText(dateOf(editor, seconds));
    return clockText(seconds);
}
