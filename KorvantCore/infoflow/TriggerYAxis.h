// The value axis of a trigger's graph, one class per kind of value in the value table: where a
// value stands, how high a step is, what each step is labelled and how wide the axis is. The
// numeric axes scale themselves to the greatest and smallest value, the date axes count days,
// months or years (or seconds, minutes, hours), and the string and object axes keep the
// distinct values of the table with their counts, one step each.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/ListDataType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DeviceContext;
class TransientObject;
class TriggerEditor;

class KORVANT_CORE_API TriggerYAxis {
public:
    // Above and below the steps: the band of the time axis and room for the type's name.
    static constexpr int unusableHeight = 47;

    // The axis for the value table's data type; none for types no axis shows.
    static std::unique_ptr<TriggerYAxis> make(const TriggerEditor& editor);
    virtual ~TriggerYAxis();

    // The line at the margin, the type's name and a tick with its label for every step.
    void draw(DeviceContext& dc) const;
    virtual int valueToY(const TransientObject& value) const;
    virtual double stepHeight() const;
    virtual std::string label(std::int32_t step) const;
    virtual int axisWidth() const = 0;
    // The table gained or lost a value (only the axes that keep the table's values care).
    virtual void addValue(const TransientObject& value);
    virtual void removeValue(const TransientObject& value);

    std::int32_t topStep() const { return topStep_; }
    std::int32_t bottomStep() const { return bottomStep_; }
    double unit() const { return unit_; }
    int decimals() const { return decimals_; }

protected:
    TriggerYAxis(const TriggerEditor& editor, std::uint8_t dataType);
    int usableHeight() const;
    int zeroY() const;
    // The y of a number of steps above the bottom step's place.
    int yOfSteps(double steps) const;
    // The top and bottom step indexes that hold the range at the unit.
    void fitSteps(double greatest, double smallest);

    const TriggerEditor& editor_;
    std::uint8_t dataType_;
    std::int32_t topStep_ = 1;
    std::int32_t bottomStep_ = 0;
    double unit_ = 1;
    int decimals_ = 0;
};

// Integers, reals and times: steps of a unit found from the range, labels the step's value.
class KORVANT_CORE_API TrigYAxisScaled : public TriggerYAxis {
public:
    int valueToY(const TransientObject& value) const override;
    std::string label(std::int32_t step) const override;
    int axisWidth() const override { return width_; }

protected:
    TrigYAxisScaled(const TriggerEditor& editor, std::uint8_t dataType, int width);
    // Powers of ten from the start value until they hold the range on either side; each power
    // takes one decimal off.
    void scaleByPowers(double start, int decimals, double greatest, double smallest);

    int width_;
};

class KORVANT_CORE_API TrigYAxisInteger final : public TrigYAxisScaled {
public:
    explicit TrigYAxisInteger(const TriggerEditor& editor);
};

class KORVANT_CORE_API TrigYAxisReal final : public TrigYAxisScaled {
public:
    TrigYAxisReal(const TriggerEditor& editor, std::uint8_t dataType);
};

class KORVANT_CORE_API TrigYAxisTime final : public TrigYAxisScaled {
public:
    explicit TrigYAxisTime(const TriggerEditor& editor);
    std::string label(std::int32_t step) const override;
};

class KORVANT_CORE_API TrigYAxisBoolean final : public TriggerYAxis {
public:
    explicit TrigYAxisBoolean(const TriggerEditor& editor);
    int valueToY(const TransientObject& value) const override;
    double stepHeight() const override;
    int axisWidth() const override { return 55; }
};

// Dates, and dates with times: labels from a base date in steps of days, months or years
// (seconds, minutes or hours), as many as fit.
class KORVANT_CORE_API TrigYAxisDate : public TriggerYAxis {
public:
    enum Mode : int { seconds = 1, minutes = 2, hours = 3, days = 4, months = 5, years = 6 };

    explicit TrigYAxisDate(const TriggerEditor& editor, std::uint8_t dataType = ldtDate);
    int valueToY(const TransientObject& value) const override;
    std::string label(std::int32_t step) const override;
    int axisWidth() const override { return 60; }
    Mode mode() const { return mode_; }
    double baseDate() const { return base_; }

protected:
    // The mode and base from the smallest and greatest value; `withTime` tries the clock
    // steps first.
    void setRange(double smallest, double greatest, bool withTime);
    // Steps of the mode from the base to the date.
    double stepsTo(double date) const;
    double dateOfStep(std::int32_t step) const;

    Mode mode_ = days;
    double base_ = 0;
};

class KORVANT_CORE_API TrigYAxisDateTime final : public TrigYAxisDate {
public:
    explicit TrigYAxisDateTime(const TriggerEditor& editor);
    std::string label(std::int32_t step) const override;
    int axisWidth() const override { return mode_ >= days ? 60 : 130; }
};

// Strings and objects: step 0 the default value, then each distinct value of the table.
class KORVANT_CORE_API YAxisWithValueTable : public TriggerYAxis {
public:
    int valueToY(const TransientObject& value) const override;
    std::string label(std::int32_t step) const override;
    int axisWidth() const override;
    void addValue(const TransientObject& value) override;
    void removeValue(const TransientObject& value) override;

    struct Entry {
        std::string text;
        std::int32_t count = 0;
    };
    const std::vector<Entry>& values() const { return values_; }

protected:
    YAxisWithValueTable(const TriggerEditor& editor, std::uint8_t dataType, int widest);
    // Every value of the table's column 2.
    void fill();
    // The text that orders and labels a value; none for values the axis ignores.
    virtual bool keyOf(const TransientObject& value, std::string& key) const = 0;

private:
    // Where the key stands or would go in the ordered values.
    std::size_t placeOf(const std::string& key) const;
    std::int32_t stepOf(const std::string& key) const;

    int widest_;
    std::vector<Entry> values_; // in byte order of their texts
};

class KORVANT_CORE_API TrigYAxisString final : public YAxisWithValueTable {
public:
    explicit TrigYAxisString(const TriggerEditor& editor);

private:
    bool keyOf(const TransientObject& value, std::string& key) const override;
};

// Objects by the path of the object a value resolves to from the trigger's frame.
class KORVANT_CORE_API TrigYAxisObject final : public YAxisWithValueTable {
public:
    explicit TrigYAxisObject(const TriggerEditor& editor);

private:
    bool keyOf(const TransientObject& value, std::string& key) const override;
};
