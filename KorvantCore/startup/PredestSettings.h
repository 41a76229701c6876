// A model's settings: language, date format and time scale, the units in which values are shown
// and typed, the interpreter's limits, grid, animation timing, daylight saving, access to the
// computer and the 3D defaults. One record is the settings in effect, which the rest of the
// core reads; the preferences keep another that a new model starts from; a model file keeps
// its own in the block "Predest".
#pragma once

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/ModelSettings3D.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API PredestSettings {
public:
    // A unit: its name and its size in SI units (metres, seconds, kilograms).
    struct Unit {
        const char* name;
        double factor;
    };
    static std::span<const Unit> lengthUnits(); // the last, "LU", has no fixed size
    // The length unit in effect, its factor the metres it stands for.
    static Unit lengthUnitInEffect();
    // The speed and acceleration units in effect, likewise in metres per second (squared).
    static Unit speedUnitInEffect();
    static Unit accelerationUnitInEffect();
    static std::span<const Unit> speedUnits();        // the last is "LU/s"
    static std::span<const Unit> accelerationUnits(); // the last is "LU/s²"
    static std::span<const Unit> massUnits();
    // The currency symbols the settings dialog offers; older files name them by index.
    static std::span<const char16_t* const> currencySymbols();

    std::int32_t language = 7;
    std::int32_t dateFormat = PhysDate::YearMonthDay24Hour;
    std::int32_t savingHistory = 0;
    std::int32_t hoursPerDay = 24;
    std::int32_t minutesPerHour = 60;
    std::int32_t secondsPerMinute = 60;
    double timeScale = 1.0;
    std::int32_t animationInterval = 20; // ms, at least 10 in effect
    std::int32_t displayPanelDivider = 3;
    double epsilon = 1e-08;
    std::int32_t maxCallDepth = 5000;
    std::int32_t maxCallChains = 10000;
    std::int32_t maxSuspended = 5000;
    std::int32_t maxSamples = 10;
    double luFactor = 1.0; // one "LU" in the LU's unit
    std::array<char16_t, 4> currency = {u'$', 0, 0, 0};
    std::uint8_t lengthUnit = 1; // indexes into the tables above
    std::uint8_t luUnit = 1;
    std::uint8_t speedUnit = 1;
    std::uint8_t accelerationUnit = 1;
    std::uint8_t massUnit = 0;
    bool prohibitAccess = true;
    bool connectorDrawing = true;
    bool autoConnect = true;
    bool withDayLight = false;
    PhysDate::DayLightRule dayLight{};
    std::int32_t loopInterval = 7000; // ms, 0 off
    std::int32_t gridX = 20;
    std::int32_t gridY = 20;
    bool ignoreTransparentArea = false;
    std::uint8_t visualization = 0; // 0 ask, 1 2D, 2 2D and 3D, 3 3D only
    static constexpr std::uint8_t visualization3DOnly = 3;
    ModelSettings3D settings3D;

    bool operator==(const PredestSettings&) const = default;
    // A model shown in 3D only has no frame windows.
    bool shows3DOnly() const { return visualization == visualization3DOnly; }

    // The settings in effect.
    static const PredestSettings& inEffect();
    static void captureModelSettings(PredestSettings& record);
    // Makes the record the settings in effect. Unit indexes outside their tables are ignored.
    static void applyModelSettings(const PredestSettings& record);
    // The model's visualization (as the record's field), 3 making it a model shown in 3D only.
    static void setVisualization(std::uint8_t visualization);
    // The model setting epsilon, in force for the fuzzy comparisons of reals too.
    static void setEpsilon(double epsilon);
    // The model setting "prohibit access to the computer", in force for the interpreter too.
    static void setProhibitAccess(bool prohibited);
    // The model settings of the interpreter's limits, in force for the interpreter too: the
    // depth of calls, the call chains and the suspended methods.
    static void setMaxCallDepth(std::int32_t depth);
    static void setMaxCallChains(std::int32_t chains);
    static void setMaxSuspended(std::int32_t suspended);
    // The model setting "maximum number of samples" (1 .. 100000), in force for bounded draws.
    static void setMaxSamples(std::int32_t samples);
    // The animation's refresh interval in milliseconds; the pump takes at least 10.
    static void setAnimationInterval(std::int32_t milliseconds);
    // Whether the last apply changed how times, dates or physical values are shown.
    static bool unitsChanged();
    // Pushes the units, the LU and the time scale in effect into the value classes.
    static void applyUnitSystem();
    // A new model's dates: base year 2017, default date 1 January 1900.
    static void startNewModelDates();
    // The settings while no model is open: the defaults of new models in effect, dates counted
    // from 1970 with the default date 0.
    static void resetModelDefaults(const PredestSettings& defaults);

    // The currency symbol in effect as UTF-8.
    static const std::string& currencyUtf8();
    // Sets the symbol from a text, at most three characters kept.
    void setCurrency(std::u16string_view symbol);

    // A length in the unit in effect, or a larger one when it would be long: "12.3 m",
    // "123.5 km", "-500.0 mm".
    static std::string formatLength(double metres);
    // The same, cut to 8 characters.
    static std::u16string formatLengthWide(double metres);

    // The body of the block "Predest" from the settings in effect, and back; the reader ends
    // at the block's closing brace and applies the unit system.
    static void writePredestBlock(ObjFileWriter& writer);
    static void readPredestBlock(ObjFileReader& reader);
    // The line "dayLight" with the rule in effect, and the rule of such a line, its keyword
    // read.
    static void writeDayLight(ObjFileWriter& writer);
    static PhysDate::DayLightRule readDayLight(ObjFileReader& reader);
};
