// The time axis of a trigger's graph, one class per unit of the trigger's time axis: how many
// pixels a unit takes, which ticks carry labels, and the text of the first visible position
// in the lower left corner. Units count from the value table's start.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>
#include <string>

class DeviceContext;
class TriggerEditor;

class KORVANT_CORE_API TriggerXAxis {
public:
    static constexpr int minorTick = 3;
    static constexpr int majorTick = 6;
    static constexpr int minorLabelGap = 12;
    static constexpr int majorLabelGap = 21;

    // The axis of the unit: 0 seconds, 1 minutes, 2 hours, 3 days.
    static std::unique_ptr<TriggerXAxis> make(int timeUnit);
    virtual ~TriggerXAxis();

    virtual int pixelsPerUnit() const = 0;
    // The line, ticks and labels between the x bounds, the type's name at the right and the
    // corner with the first visible position.
    void draw(DeviceContext& dc, const TriggerEditor& editor, int left, int right) const;
    // The first visible position as the corner shows it.
    std::string cornerText(const TriggerEditor& editor) const;

    // What stands at the tick of a unit: a major tick or a minor one, with its label or none.
    struct Tick {
        bool major = false;
        std::string label;
    };
    virtual Tick tickAt(const TriggerEditor& editor, std::int64_t unit) const = 0;

protected:
    // Days, hours, minutes and seconds of a position, "%d:%02d:%02d:%02d".
    static std::string clockText(double seconds);
    // Whether the editor's value table counts from a date.
    static bool isAbsolute(const TriggerEditor& editor);
    // The date and time of a position of an absolute table.
    static double dateOf(const TriggerEditor& editor, double seconds);
    static std::string dateText(double date);

private:
    virtual std::string cornerTextAt(const TriggerEditor& editor, double seconds) const;
};

// Seconds, minutes and hours: every unit a minor tick, every few a label with the unit's place
// in the next larger one, and a major tick with the clock text where that one is full.
class KORVANT_CORE_API TrigXAxisClock : public TriggerXAxis {
public:
    TrigXAxisClock(int timeUnit, int labelEvery, int perLarger)
        : timeUnit_(timeUnit), labelEvery_(labelEvery), perLarger_(perLarger) {}
    int pixelsPerUnit() const override { return 10; }
    Tick tickAt(const TriggerEditor& editor, std::int64_t unit) const override;

private:
    int timeUnit_;
    int labelEvery_;
    int perLarger_;
};

class KORVANT_CORE_API TrigXAxisSecond final : public TrigXAxisClock {
public:
    TrigXAxisSecond() : TrigXAxisClock(0, 5, 60) {}
};

class KORVANT_CORE_API TrigXAxisMinute final : public TrigXAxisClock {
public:
    TrigXAxisMinute() : TrigXAxisClock(1, 5, 60) {}
};

class KORVANT_CORE_API TrigXAxisHour final : public TrigXAxisClock {
public:
    TrigXAxisHour() : TrigXAxisClock(2, 3, 24) {}
};

// Days: for an absolute table each first of a month a major tick with the date and the other
// days their day of the month; for a relative one every even day its number.
class KORVANT_CORE_API TrigXAxisDay final : public TriggerXAxis {
public:
    int pixelsPerUnit() const override { return 15; }
    Tick tickAt(const TriggerEditor& editor, std::int64_t unit) const override;

private:
    std::string cornerTextAt(const TriggerEditor& editor, double seconds) const override;
};
