/*
 * Maps values to heights on the value axis of a trigger graph and labels its steps. The factory
 * chooses an axis by the table's value type, and its constructor derives unit, base and step range
 * from the trigger's extremes or from the table's rows. Afterwards drawing and value lookup share
 * that scale, so curve points and ticks agree. Numeric and date axes keep the scale they were
 * built with, while string and object axes follow values added or removed. The editor is held by
 * reference and must outlive the axis.
 */
#include "KorvantCore/infoflow/TriggerYAxis.h"

#include "KorvantBase/Date.h"
#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/infoflow/TriggerEditor.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

std::u16string axisText(const std::string& text) {
    return BaseDLL::toUnicodeString(text.c_str());
}

// The time-axis ranges: up to the limit, steps of the unit on an axis of the width.
struct TimeScale {
    double limit;
    double unit;
    int width;
};
// Ordered by rising limit, since the first entry that holds the range is taken. Each divides its
// limit into 6 or 8 steps, such as 3600 / 600 = 6.
constexpr TimeScale timeScales[] = {
    {60, 10, 45}, {3600, 600, 60}, {86400, 10800, 80}, {864000, 108000, 85}};
constexpr double longTimeStart = 8640000;
constexpr int longTimeWidth = 100;

constexpr int labelWidthMinimum = 58;
constexpr int stringWidthMaximum = 120;
constexpr int objectWidthMaximum = 250;

double secondsOfMode(int mode) {
    switch (mode) {
    case TrigYAxisDate::seconds:
        return 1;
    case TrigYAxisDate::minutes:
        return 60;
    case TrigYAxisDate::hours:
        return 3600;
    // Stands for days; months and years vary in length, so callers handle those modes before
    // asking here.
    default:
        return 86400;
    }
}

// Months from January of year 0 to the date's month, and the fraction of the month it lies in.
double monthsOf(double date) {
    const Date day(date);
    // Date counts years from 1900, while the PhysDate calls take the full year; hence the offset
    // is added here and taken off again for the constructor.
    const int year = day.inqYear() + 1900;
    const int month = day.inqMonth(); // 1 to 12
    const double first = Date(1, month, year - 1900).inqValue();
    // inqDaysOfMonth() takes months from 0, inqMonth() gives them from 1. The start of 16 March
    // 2024 gives 2024 * 12 + 2 + 15 / 31, about 24290.48, so dates within a month are spread
    // evenly over one step.
    const double length = PhysDate::inqDaysOfMonth(year, month - 1) * 86400.0;
    return year * 12.0 + (month - 1) + (length > 0 ? (date - first) / length : 0);
}

double yearsOf(double date) {
    const Date day(date);
    const int year = day.inqYear() + 1900;
    const double first = Date(1, 1, year - 1900).inqValue();
    // Dividing by the year's own length keeps the fraction running from 0 to 1 in leap years too.
    return year + (date - first) / (PhysDate::inqDaysOfYear(year) * 86400.0);
}

} // namespace

std::unique_ptr<TriggerYAxis> TriggerYAxis::make(const TriggerEditor& editor) {
    const TimeSequence* table = editor.trigger().valueTable();
    // A missing table is treated as type none and ends in the null result, which callers have to
    // expect.
    const std::uint8_t type = table ? table->valueType() : std::uint8_t{ldtNone};
    switch (type) {
    case ldtBoolean:
        return std::make_unique<TrigYAxisBoolean>(editor);
    case ldtInteger:
        return std::make_unique<TrigYAxisInteger>(editor);
    case ldtReal:
    case ldtMoney:
    case ldtLength:
    case ldtWeight:
    case ldtSpeed:
    case ldtAcceleration:
        return std::make_unique<TrigYAxisReal>(editor, type);
    case ldtTime:
        return std::make_unique<TrigYAxisTime>(editor);
    case ldtDate:
        return std::make_unique<TrigYAxisDate>(editor);
    case ldtDateTime:
        return std::make_unique<TrigYAxisDateTime>(editor);
    case ldtString:
        return std::make_unique<TrigYAxisString>(editor);
    case ldtObject:
        return std::make_unique<TrigYAxisObject>(editor);
    default:
        return nullptr;
    }
}

TriggerYAxis::TriggerYAxis(const TriggerEditor& editor, std::uint8_t dataType)
    : editor_(editor), dataType_(dataType) {}

TriggerYAxis::~TriggerYAxis() = default;

int TriggerYAxis::usableHeight() const {
    return editor_.height() - unusableHeight;
}

// This is the place of the bottom step, not of the value 0: on an axis that reaches below zero,
// the value 0 stands higher up.
int TriggerYAxis::zeroY() const {
    return editor_.height() - TriggerEditor::timeBand;
}

int TriggerYAxis::yOfSteps(double steps) const {
    // Screen y grows downwards, so steps are subtracted. stepHeight() is virtual, which lets an
    // axis change its spacing without replacing this.
    return static_cast<int>(std::lround(zeroY() - steps * stepHeight()));
}

double TriggerYAxis::stepHeight() const {
    const std::int32_t steps = topStep_ - bottomStep_;
    // With equal top and bottom, as when the last string or object value has been removed, the
    // full height avoids a division by zero.
    return steps > 0 ? static_cast<double>(usableHeight()) / steps : usableHeight();
}

int TriggerYAxis::valueToY(const TransientObject&) const {
    return zeroY();
}

std::string TriggerYAxis::label(std::int32_t step) const {
    return std::to_string(step);
}

// Axes with a scale fixed at construction ignore changes to the table.
void TriggerYAxis::addValue(const TransientObject&) {}

void TriggerYAxis::removeValue(const TransientObject&) {}

void TriggerYAxis::fitSteps(double greatest, double smallest) {
    // At least one step stands above zero, even for a range of only zeros or negatives. Zero
    // always stays on the axis: at unit 10, values from -30 to 5 give top 1 and bottom -3, and
    // values from 20 to 30 give top 3 and bottom 0.
    topStep_ = std::max(1, static_cast<std::int32_t>(std::ceil(greatest / unit_)));
    bottomStep_ = smallest >= 0 ? 0 : static_cast<std::int32_t>(std::floor(smallest / unit_));
}

void TriggerYAxis::draw(DeviceContext& dc) const {
    const int x = editor_.margin();
    dc.fillRect(x - 1, 12, x + 1, zeroY(), TriggerEditor::black);
    dc.setTextColor(TriggerEditor::black);
    dc.setBackgroundTransparent(true);
    const int lineHeight = dc.lineHeight();
    dc.text({3, std::max(0, 11 - lineHeight)}, axisText(List::dataTypeName(dataType_)));
    for (std::int32_t step = bottomStep_; step <= topStep_; ++step) {
        // yOfSteps() counts from the axis bottom, so the index is shifted: with bottom -3, step -3
        // lands at the bottom and step 0 three steps up.
        const int y = yOfSteps(step - bottomStep_);
        dc.fillRect(x - 3, y, x - 1, y + 1, TriggerEditor::black);
        const std::u16string text = axisText(label(step));
        dc.text({x - 4 - dc.textExtent(text).width, y - lineHeight / 2}, text);
    }
}

// Integers, reals, times

TrigYAxisScaled::TrigYAxisScaled(const TriggerEditor& editor, std::uint8_t dataType, int width)
    : TriggerYAxis(editor, dataType), width_(width) {}

// Grows one power for the positive side and one for the negative, then takes the larger so that a
// single unit serves both. For integers (start 10) a greatest value of 250 reaches 1000, giving
// unit 100 and 3 steps.
void TrigYAxisScaled::scaleByPowers(double start, int decimals, double greatest, double smallest) {
    double above = start;
    int aboveDecimals = decimals;
    while (above < greatest) {
        above *= 10;
        // Stops at 0, since a unit of 1 or more needs no decimals.
        aboveDecimals = std::max(0, aboveDecimals - 1);
    }
    double below = start;
    int belowDecimals = decimals;
    while (below < -smallest) {
        below *= 10;
        belowDecimals = std::max(0, belowDecimals - 1);
    }
    const bool aboveWins = above >= below;
    unit_ = (aboveWins ? above : below) / 10;
    decimals_ = aboveWins ? aboveDecimals : belowDecimals;
    fitSteps(greatest, smallest);
}

int TrigYAxisScaled::valueToY(const TransientObject& value) const {
    const std::optional<double> number = Trigger::numericValueOf(value);
    if (!number)
        return zeroY();
    // bottomStep_ is zero or negative, so its term raises the origin to the height of value 0.
    // With bottom -3, unit 10 and steps of 40 pixels, the value 0 stands 120 pixels above the
    // bottom and -30 exactly on it.
    return static_cast<int>(
        std::lround(zeroY() + bottomStep_ * stepHeight() - *number / unit_ * stepHeight()));
}

std::string TrigYAxisScaled::label(std::int32_t step) const {
    char format[16];
    // The number of decimals is printed into the format first: decimals_ 1 yields "%.1lf", and
    // step 3 at unit 0.1 reads "0.3".
    std::snprintf(format, sizeof format, "%%.%dlf", decimals_);
    char text[64];
    std::snprintf(text, sizeof text, format, step * unit_);
    return text;
}

TrigYAxisInteger::TrigYAxisInteger(const TriggerEditor& editor)
    : TrigYAxisScaled(editor, ldtInteger, 55) {
    // Starting at 10 keeps the unit at 1 or more, so no step falls on a fraction.
    scaleByPowers(10, 0, editor.trigger().greatestValue(), editor.trigger().smallestValue());
}

TrigYAxisReal::TrigYAxisReal(const TriggerEditor& editor, std::uint8_t dataType)
    : TrigYAxisScaled(editor, dataType, 55) {
    // The smallest unit is a tenth of the start, 0.0000001, which needs the 7 decimals. A greatest
    // value of 0.25 climbs to 1, leaving unit 0.1 and one decimal.
    scaleByPowers(0.000001, 7, editor.trigger().greatestValue(), editor.trigger().smallestValue());
}

// The width 0 passed on is a placeholder; both ways through the constructor replace it.
TrigYAxisTime::TrigYAxisTime(const TriggerEditor& editor) : TrigYAxisScaled(editor, ldtTime, 0) {
    const double greatest = editor.trigger().greatestValue();
    const double smallest = editor.trigger().smallestValue();
    // The larger distance from zero picks the range, so negative times count by their size. A
    // reach of 2000 seconds takes the 3600 entry with unit 600 and, if positive, 4 steps.
    const double reach = std::max(greatest, -smallest);
    for (const TimeScale& scale : timeScales) {
        if (scale.limit >= reach) {
            unit_ = scale.unit;
            width_ = scale.width;
            fitSteps(greatest, smallest);
            return;
        }
    }
    // Beyond 864000 seconds the powers start at 8640000, so the first unit is 864000, ten days,
    // and grows tenfold from there.
    width_ = longTimeWidth;
    scaleByPowers(longTimeStart, 0, greatest, smallest);
}

std::string TrigYAxisTime::label(std::int32_t step) const {
    char text[64];
    PhysTime(step * unit_).printTime(text, sizeof text);
    return text;
}

// Booleans

TrigYAxisBoolean::TrigYAxisBoolean(const TriggerEditor& editor)
    : TriggerYAxis(editor, ldtBoolean) {}

// Leaves a fifth of the height free above the line for true.
double TrigYAxisBoolean::stepHeight() const {
    return 0.8 * usableHeight();
}

int TrigYAxisBoolean::valueToY(const TransientObject& value) const {
    // The kind is checked before the value is read; other kinds of value count as false.
    const bool on = value.getKind() == TransientObject::kindBoolean && value.getBoolean();
    return on ? yOfSteps(1) : zeroY();
}

// Dates

TrigYAxisDate::TrigYAxisDate(const TriggerEditor& editor, std::uint8_t dataType)
    : TriggerYAxis(editor, dataType) {
    setRange(editor.trigger().smallestValue(), editor.trigger().greatestValue(),
             dataType == ldtDateTime);
}

// Tries ever coarser steps and keeps the first that leaves about 10 pixels or more for each.
// bottomStep_ stays 0, because the base date itself marks the bottom.
void TrigYAxisDate::setRange(double smallest, double greatest, bool withTime) {
    const int fit = std::max(1, usableHeight() / 10);
    const double span = greatest - smallest;
    if (withTime) {
        for (const Mode clock : {seconds, minutes, hours}) {
            // With a usable height of 200, 20 steps fit: a span of 90 seconds is too long for
            // seconds but takes 2 steps of a minute.
            const double steps = std::ceil(span / secondsOfMode(clock));
            if (steps <= fit) {
                mode_ = clock;
                base_ = smallest;
                topStep_ = std::max(1, static_cast<std::int32_t>(steps));
                return;
            }
        }
    }
    // Measured from the same value that becomes the base, so the last step reaches the greatest
    // date.
    const double daySpan = std::ceil((greatest - Date(smallest).inqValue()) / 86400.0);
    if (daySpan <= fit) {
        mode_ = days;
        base_ = Date(smallest).inqValue();
        topStep_ = std::max(1, static_cast<std::int32_t>(daySpan));
        return;
    }
    const Date first(smallest);
    // Counts the calendar months touched, both ends included: 15 January to 10 March gives 3, from
    // a base of 1 January to a top of 1 April.
    const double monthSpan = std::floor(monthsOf(greatest)) + 1 - std::floor(monthsOf(smallest));
    if (monthSpan <= fit) {
        mode_ = months;
        base_ = Date(1, first.inqMonth(), first.inqYear()).inqValue();
        topStep_ = std::max(1, static_cast<std::int32_t>(monthSpan));
        return;
    }
    // The last resort, taken without testing whether the steps fit, so a very long range gets
    // closer ticks.
    mode_ = years;
    base_ = Date(1, 1, first.inqYear()).inqValue();
    topStep_ =
        std::max(1, static_cast<std::int32_t>(std::ceil(yearsOf(greatest) - yearsOf(base_))));
}

double TrigYAxisDate::stepsTo(double date) const {
    switch (mode_) {
    case months:
        // Differences of calendar positions keep month and year steps equally high although their
        // lengths in seconds differ.
        return monthsOf(date) - monthsOf(base_);
    case years:
        return yearsOf(date) - yearsOf(base_);
    default:
        return (date - base_) / secondsOfMode(mode_);
    }
}

double TrigYAxisDate::dateOfStep(std::int32_t step) const {
    if (mode_ != months && mode_ != years)
        return base_ + step * secondsOfMode(mode_);
    const Date base(base_);
    const int monthsOn = mode_ == months ? step : step * 12;
    // Counts months from January 1900, so carrying into the next year falls out of the division.
    // Base November 1999 and step 3 give 99 * 12 + 10 + 3 = 1201, which is month 2 of year 100,
    // February 2000.
    const int total = base.inqYear() * 12 + (base.inqMonth() - 1) + monthsOn;
    return Date(1, total % 12 + 1, total / 12).inqValue();
}

int TrigYAxisDate::valueToY(const TransientObject& value) const {
    const std::optional<double> number = Trigger::numericValueOf(value);
    return number ? yOfSteps(stepsTo(*number)) : zeroY();
}

std::string TrigYAxisDate::label(std::int32_t step) const {
    char text[64];
    Date(dateOfStep(step)).printOn2(text, sizeof text);
    return text;
}

TrigYAxisDateTime::TrigYAxisDateTime(const TriggerEditor& editor)
    : TrigYAxisDate(editor, ldtDateTime) {}

std::string TrigYAxisDateTime::label(std::int32_t step) const {
    // Relies on the order of Mode, where the clock modes come before days; from days on the time
    // is left out. The axis width uses the same test.
    if (mode_ >= days)
        return TrigYAxisDate::label(step);
    char text[64];
    DateTime(dateOfStep(step)).printOn2(text, sizeof text);
    return text;
}

// Strings and objects

YAxisWithValueTable::YAxisWithValueTable(const TriggerEditor& editor, std::uint8_t dataType,
                                         int widest)
    : TriggerYAxis(editor, dataType), widest_(widest) {}

// Called from the constructors of the final classes, not from this one's: addValue() needs
// keyOf(), which is still pure virtual while the base is being built.
void YAxisWithValueTable::fill() {
    const TimeSequence* table = editor_.trigger().valueTable();
    TransientObject cell;
    // Rows count from 1; without a table the loop does not run.
    for (std::int32_t row = 1, n = table ? table->rowCount() : 0; row <= n; ++row) {
        table->getCell(2, row, cell);
        addValue(cell);
    }
}

void YAxisWithValueTable::addValue(const TransientObject& value) {
    std::string key;
    if (!keyOf(value, key))
        return;
    // The place is either the key's entry or the slot that keeps the order, which the binary
    // search depends on. Adding "b" to "a" and "c" makes it step 2 and moves "c" to step 3.
    const std::size_t at = placeOf(key);
    if (at < values_.size() && values_[at].text == key)
        ++values_[at].count;
    else
        values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(at), Entry{key, 1});
    topStep_ = static_cast<std::int32_t>(values_.size());
}

void YAxisWithValueTable::removeValue(const TransientObject& value) {
    std::string key;
    if (!keyOf(value, key))
        return;
    const std::int32_t step = stepOf(key);
    if (step == 0)
        return;
    Entry& entry = values_[static_cast<std::size_t>(step - 1)];
    // Equal values share one step, so it goes only with the last of them; the steps above then
    // move down by one.
    if (entry.count > 1)
        --entry.count;
    else
        values_.erase(values_.begin() + (step - 1));
    topStep_ = static_cast<std::int32_t>(values_.size());
}

std::size_t YAxisWithValueTable::placeOf(const std::string& key) const {
    return static_cast<std::size_t>(
        std::lower_bound(
            values_.begin(), values_.end(), key,
            [](const Entry& entry, const std::string& text) { return entry.text < text; }) -
        values_.begin());
}

std::int32_t YAxisWithValueTable::stepOf(const std::string& key) const {
    const std::size_t at = placeOf(key);
    // 0 means not found, which works because the entries' steps start at 1. In valueToY() such a
    // key lands at the bottom.
    if (at == values_.size() || values_[at].text != key)
        return 0;
    return static_cast<std::int32_t>(at) + 1;
}

int YAxisWithValueTable::valueToY(const TransientObject& value) const {
    std::string key;
    std::string fallback;
    const TimeSequence* table = editor_.trigger().valueTable();
    // A value equal to the table's default stands at the bottom, where step 0 carries the
    // default's label.
    if (!keyOf(value, key) || (table && keyOf(table->defaultValue(), fallback) && key == fallback))
        return zeroY();
    return yOfSteps(stepOf(key));
}

std::string YAxisWithValueTable::label(std::int32_t step) const {
    if (step >= 1 && step <= static_cast<std::int32_t>(values_.size()))
        return values_[static_cast<std::size_t>(step - 1)].text;
    // Step 0, and any step without an entry, shows the default value, or nothing if there is no
    // table or the default has no key.
    std::string fallback;
    const TimeSequence* table = editor_.trigger().valueTable();
    if (table)
        keyOf(table->defaultValue(), fallback);
    return fallback;
}

int YAxisWithValueTable::axisWidth() const {
    // A one-pixel context serves only to measure text; it needs the editor's font for the widths
    // to match what is drawn.
    DeviceContext measure(1, 1, TriggerEditor::white);
    TriggerEditor::useFont(measure);
    int widest = 0;
    for (std::int32_t step = 0; step <= topStep_; ++step)
        widest = std::max(widest, measure.textExtent(axisText(label(step))).width);
    // The clamp needs the minimum of 58 to stay at or below widest_. A widest string label of 30
    // pixels gives 58, one of 200 gives 120.
    return std::clamp(widest + 3, labelWidthMinimum, widest_);
}

TrigYAxisString::TrigYAxisString(const TriggerEditor& editor)
    : YAxisWithValueTable(editor, ldtString, stringWidthMaximum) {
    fill();
}

bool TrigYAxisString::keyOf(const TransientObject& value, std::string& key) const {
    const char* text = value.getString();
    // Values without a string get no step, and valueToY() puts them at the bottom.
    if (!text)
        return false;
    key = text;
    return true;
}

TrigYAxisObject::TrigYAxisObject(const TriggerEditor& editor)
    : YAxisWithValueTable(editor, ldtObject, objectWidthMaximum) {
    fill();
}

bool TrigYAxisObject::keyOf(const TransientObject& value, std::string& key) const {
    NwObj* object = nullptr;
    if (const PathVar* path = value.getPathVar()) {
        const NwObj* holder = editor_.trigger().holder();
        // The path is resolved from where the trigger's holder is, so the same path can name
        // different objects under different holders.
        object = path->resolveObject(holder ? holder->getLocation() : nullptr);
    } else {
        object = value.getObjectIfObject();
    }
    if (!object)
        return false;
    // An object without a path still counts as a value, under the empty key; such objects share
    // one step.
    key = object->getPath().value_or(std::string());
    return true;
}
