/*
 * Holds the one set of model settings in effect and passes values used elsewhere on to the
 * interpreter, the dates and the unit classes. Settings arrive as a whole through
 * applyModelSettings, keyword by keyword through readPredestBlock, or one at a time through the
 * setters. captureModelSettings and writePredestBlock take them out again. Unit indices, the LU
 * factor and the time scale reach the unit classes through applyUnitSystem, so it must run after
 * they change.
 */
#include "KorvantCore/startup/PredestSettings.h"

#include "KorvantBase/PhysAcceleration.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantBase/PhysSpeed.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/PhysWeight.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/events/BoundedDistributionGenerator.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/TruncatedInteger.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// The place in the table is the index saved with a model, so entries must keep their order.
// formatLength relies on it too: from km to mm and from yd to in, the entry before is the larger
// unit. The factor is metres per unit; LU has 0 because its size comes from the settings, and
// unitSize and formatLength put that in before anything is divided.
constexpr PredestSettings::Unit lengthTable[] = {
    {"km", 1000},   {"m", 1},       {"cm", 0.01},   {"mm", 0.001},
    {"yd", 0.9144}, {"ft", 0.3048}, {"in", 0.0254}, {"LU", 0},
};
// Values are kept in SI units: one mile per hour is 0.44704 m/s.
constexpr PredestSettings::Unit speedTable[] = {
    {"km/h", 1 / 3.6}, {"m/s", 1},       {"cm/s", 0.01},   {"mm/s", 0.001},  {"m/min", 1.0 / 60},
    {"yd/s", 0.9144},  {"ft/s", 0.3048}, {"in/s", 0.0254}, {"mph", 0.44704}, {"LU/s", 0},
};
// The time part counts squared: 1 km/h² is 1000 m divided by 3600 s twice, about 0.0000772 m/s².
constexpr PredestSettings::Unit accelerationTable[] = {
    {"km/h²", 1000 / (3600.0 * 3600)},
    {"m/s²", 1},
    {"cm/s²", 0.01},
    {"mm/s²", 0.001},
    {"m/min²", 1 / 3600.0},
    {"yd/s²", 0.9144},
    {"ft/s²", 0.3048},
    {"in/s²", 0.0254},
    {"LU/s²", 0},
};
constexpr PredestSettings::Unit massTable[] = {
    {"kg", 1}, {"g", 0.001}, {"t", 1000}, {"lb", 0.45359237}, {"oz", 0.028349523125},
};
// readPredestBlock can take a currency by its place here, so the order belongs to the file format.
constexpr const char16_t* currencyTable[] = {u"$",   u"€",   u"£", u"¥", u"CHF",
                                             u"CNY", u"RUB", u"R", u"₹", u"₩"};

// The unit of lengths, speeds and accelerations given in "LU": the last entry of each table.
template <std::size_t N> constexpr std::uint8_t luIndex(const PredestSettings::Unit (&)[N]) {
    // Eight lengths give 7, ten speeds 9 and nine accelerations 8; a unit added after LU would
    // break this.
    return N - 1;
}

PredestSettings& settingsInEffect() {
    // Built at the first call, with the date format and daylight saving the dates hold at that
    // moment.
    static PredestSettings settings = [] {
        PredestSettings initial;
        initial.dateFormat = PhysDate::getDateFormat();
        initial.withDayLight = PhysDate::isDayLightSaving();
        PhysDate::getDayLight(initial.dayLight);
        return initial;
    }();
    return settings;
}

// The UTF-8 form of the currency in effect, kept so that currencyUtf8 can return a reference.
// setCurrency renews it.
std::string& currencyText() {
    static std::string text = "$";
    return text;
}

// Set afresh by each applyModelSettings; reading a model's block leaves it as it was.
bool unitsChangedMark = false;

// A stored unit index is taken only when its table has it.
void takeUnitIndex(std::uint8_t& field, std::int64_t index, std::size_t tableSize) {
    // The sign is tested first because the cast would turn -1 into a huge number. A refused index
    // leaves the old unit in place.
    if (index >= 0 && static_cast<std::size_t>(index) < tableSize)
        field = static_cast<std::uint8_t>(index);
}

bool sameUnits(const PredestSettings& a, const PredestSettings& b) {
    return a.lengthUnit == b.lengthUnit && a.luUnit == b.luUnit && a.speedUnit == b.speedUnit &&
           a.accelerationUnit == b.accelerationUnit && a.massUnit == b.massUnit;
}

// Factor and scale of a unit that may be the table's "LU" entry.
template <std::size_t N>
std::pair<double, double> unitSize(const PredestSettings::Unit (&table)[N], std::uint8_t index,
                                   const PredestSettings& settings) {
    // An LU unit borrows the length behind LU: with luUnit at ft and luFactor 2, LU/s gives 0.3048
    // and 2, which is 0.6096 m/s. Other units have the scale 1.
    if (index == luIndex(table))
        return {lengthTable[settings.luUnit].factor, settings.luFactor};
    return {table[index].factor, 1.0};
}

double defaultDate() {
    PhysDate::dtStruct firstOf1900{0, 0, 0, 1, 1, 1900};
    double value = 0;
    PhysDate::mkTime(firstOf1900, value);
    return value;
}

// The block's predestKeywords; a keyword's id is its place here, counted from 1.
enum PredestKey : int {
    // The order must match predestKeywords entry for entry; a name added to one list alone shifts
    // the ids after it, and values would land in the wrong setting.
    keyLanguage = 1,
    keyDateFormat,
    keySavingHistory,
    keyMaxStackDepth,
    keyMaxCallChains,
    keyMaxSuspended,
    keyEpsilon,
    keyAnimationInterval,
    keyFpsDivider,
    keyMaxSamples,
    keyLoopInterval,
    keyLuFactor,
    keyTimeScale,
    keyHour,
    keyMinute,
    keySecond,
    keyWithDayLight,
    keyDayLight,
    keyBaseYear,
    keyUnits,
    keyMoneyUnit,
    keyConnectorDraw,
    keyAutoConnect,
    keyGridX,
    keyGridY,
    keyIgnoreTransparentArea,
    keyUse3DOnly,
    keyPermitAccess,
    keyCurvePrecision,
    keyScreenCoverage,
    keyShowStateColors,
    keyTime24h,
};

constexpr std::string_view predestKeywords[] = {
    "Language",
    "DateFormat",
    "modSavHistory",
    "maxStackDepth",
    "maxCallChains",
    "maxSuspended",
    "epsilon",
    "aniEvLoopTime",
    "fpsDivider",
    "maxSamples",
    "ILD_ivl",
    "le_prop",
    "timescale",
    "hour",
    "minute",
    "second",
    "withDayLight",
    "dayLight",
    "baseYear",
    "units",
    "moneyUnit",
    "connectorDraw",
    "autoconnect",
    "xrast",
    "yrast",
    "ignoreTransparentArea",
    "Use3DOnly",
    "permitAccess",
    "curvePrec3D",
    "screenCovThr3D",
    "showStateColors3D",
    "time24h",
};

int predestKeyOf(std::string_view keyword) {
    // DateFormat stands at place 1 and gives 2. Ids start at 1 so that 0 can mean an unknown
    // keyword.
    for (std::size_t i = 0; i < std::size(predestKeywords); ++i)
        if (predestKeywords[i] == keyword)
            return static_cast<int>(i) + 1;
    return 0;
}

void writePredestKey(ObjFileWriter& writer, PredestKey key) {
    writer.writeKeyword(predestKeywords[key - 1]);
}

void writePredestInt(ObjFileWriter& writer, PredestKey key, int value) {
    writePredestKey(writer, key);
    writer.writeSpacedInt(value);
}

void writePredestReal(ObjFileWriter& writer, PredestKey key, double value) {
    writePredestKey(writer, key);
    writer.writeSpacedDouble(value);
}

// A keyword that stands alone, or with a boolean, for true.
bool readPredestFlag(ObjFileReader& reader) {
    // The line end is tested first, so that readBool is not called for a bare keyword.
    return reader.atLineEnd() || reader.readBool();
}

// The rule's eight fields in the order the block writes them.
std::int8_t* ruleFields(PhysDate::DayLightRule& rule, int index) {
    // The array is local, but its pointers lead into the caller's rule, so the result is good for
    // as long as that rule lives. The index runs from 0 to 7.
    std::int8_t* fields[] = {&rule.monthFrom, &rule.weekFrom, &rule.dayFrom, &rule.hourFrom,
                             &rule.monthTo,   &rule.weekTo,   &rule.dayTo,   &rule.hourTo};
    return fields[index];
}

// Switched off, the rule is still the model's: it is saved with the model and comes back when
// daylight saving is switched on. True when daylight saving changed.
bool applyDayLight(bool on, const PhysDate::DayLightRule& rule) {
    if (on)
        return PhysDate::setDayLight(true, rule);
    // The dates install a valid rule only as they switch daylight saving on.
    const bool wasOn = PhysDate::isDayLightSaving();
    // wasOn has to be read before this call, which turns daylight saving on for a moment. If it
    // was off before, nothing counts as changed, even with a new rule.
    PhysDate::setDayLight(true, rule);
    PhysDate::setDayLight(false, rule);
    return wasOn;
}

// A model shown in 3D only is the one just read or closed; the next is shown in 2D as well
// unless its own settings say otherwise.
void leave3DOnly(PredestSettings& now) {
    if (now.shows3DOnly())
        now.visualization = 2;
}

// A limit of call chains or suspended methods at or below what is in use would leave no room
// for them: the old limit stays, with a beep.
bool leavesRoom(std::int32_t wanted, std::int64_t inUse) {
    // Equal is refused as well: with 5 in use, a wanted 5 keeps the old limit and 6 is taken.
    if (wanted > inUse)
        return true;
    UiApplication::beep();
    return false;
}

void takeCallChainLimit(std::int32_t wanted) {
    if (leavesRoom(wanted, Interpreter::liveChains()))
        PredestSettings::setMaxCallChains(wanted);
}

void takeSuspendedLimit(std::int32_t wanted) {
    if (leavesRoom(wanted, static_cast<std::int64_t>(Interpreter::suspendedCount())))
        PredestSettings::setMaxSuspended(wanted);
}

} // namespace

std::span<const PredestSettings::Unit> PredestSettings::lengthUnits() {
    return lengthTable;
}

PredestSettings::Unit PredestSettings::lengthUnitInEffect() {
    const PredestSettings& settings = inEffect();
    // For LU the size is both parts multiplied: cm behind LU with a factor of 5 makes 0.05 m. The
    // name stays LU.
    const auto [factor, scale] = unitSize(lengthTable, settings.lengthUnit, settings);
    return {lengthTable[settings.lengthUnit].name, factor * scale};
}

PredestSettings::Unit PredestSettings::speedUnitInEffect() {
    const PredestSettings& settings = inEffect();
    const auto [factor, scale] = unitSize(speedTable, settings.speedUnit, settings);
    return {speedTable[settings.speedUnit].name, factor * scale};
}

PredestSettings::Unit PredestSettings::accelerationUnitInEffect() {
    const PredestSettings& settings = inEffect();
    const auto [factor, scale] = unitSize(accelerationTable, settings.accelerationUnit, settings);
    return {accelerationTable[settings.accelerationUnit].name, factor * scale};
}

std::span<const PredestSettings::Unit> PredestSettings::speedUnits() {
    return speedTable;
}

std::span<const PredestSettings::Unit> PredestSettings::accelerationUnits() {
    return accelerationTable;
}

std::span<const PredestSettings::Unit> PredestSettings::massUnits() {
    return massTable;
}

std::span<const char16_t* const> PredestSettings::currencySymbols() {
    return currencyTable;
}

// The reference follows later changes; captureModelSettings fills a copy that does not.
const PredestSettings& PredestSettings::inEffect() {
    return settingsInEffect();
}

void PredestSettings::captureModelSettings(PredestSettings& record) {
    record = settingsInEffect();
    // Date format and daylight saving come from the dates themselves, which have the last word
    // over the stored fields.
    record.dateFormat = PhysDate::getDateFormat();
    record.withDayLight = PhysDate::isDayLightSaving();
    PhysDate::getDayLight(record.dayLight);
    // A 3D-only setting is kept; otherwise the value tells what is there now: 2 with a bound 3D
    // view, 1 without.
    if (!settingsInEffect().shows3DOnly())
        record.visualization = View3DBinding::bound() ? 2 : 1;
}

void PredestSettings::applyModelSettings(const PredestSettings& record) {
    PredestSettings& now = settingsInEffect();
    // Compared before any field is taken over, or the two would already be equal.
    unitsChangedMark = !sameUnits(record, now);
    // These fields change how lengths, dates or times read even when the unit indices are the
    // same, so a difference in one of them marks the units as changed too.
    if (record.dateFormat != now.dateFormat || record.luFactor != now.luFactor ||
        record.timeScale != now.timeScale || record.hoursPerDay != now.hoursPerDay ||
        record.minutesPerHour != now.minutesPerHour ||
        record.secondsPerMinute != now.secondsPerMinute) {
        now.dateFormat = record.dateFormat;
        now.luFactor = record.luFactor;
        now.timeScale = record.timeScale;
        now.hoursPerDay = record.hoursPerDay;
        now.minutesPerHour = record.minutesPerHour;
        now.secondsPerMinute = record.secondsPerMinute;
        unitsChangedMark = true;
    }
    PhysDate::setDateFormat(static_cast<PhysDate::DateFormat>(std::clamp(now.dateFormat, 0, 2)));
    now.language = record.language;
    Palete::setModelLanguage(record.language);
    now.savingHistory = record.savingHistory;
    now.displayPanelDivider = record.displayPanelDivider;
    setMaxCallDepth(record.maxCallDepth);
    setEpsilon(record.epsilon);
    // Never below 10, the floor readPredestBlock uses too.
    now.animationInterval = std::max(record.animationInterval, 10);
    // This limit and the next can be refused: one too low for what is running leaves both the
    // setting and the interpreter's limit as they were.
    takeCallChainLimit(record.maxCallChains);
    takeSuspendedLimit(record.maxSuspended);
    setMaxSamples(record.maxSamples);
    now.prohibitAccess = record.prohibitAccess;
    Interpreter::setComputerAccessProhibited(record.prohibitAccess);
    now.connectorDrawing = record.connectorDrawing;
    now.autoConnect = record.autoConnect;
    now.loopInterval = record.loopInterval;
    now.gridX = record.gridX;
    now.gridY = record.gridY;
    now.ignoreTransparentArea = record.ignoreTransparentArea;
    now.withDayLight = record.withDayLight;
    now.dayLight = record.dayLight;
    if (applyDayLight(record.withDayLight, record.dayLight))
        unitsChangedMark = true;
    takeUnitIndex(now.lengthUnit, record.lengthUnit, std::size(lengthTable));
    // One less than the table size, so LU cannot be chosen as the length behind itself, which
    // would give the factor 0.
    takeUnitIndex(now.luUnit, record.luUnit, std::size(lengthTable) - 1);
    takeUnitIndex(now.speedUnit, record.speedUnit, std::size(speedTable));
    takeUnitIndex(now.accelerationUnit, record.accelerationUnit, std::size(accelerationTable));
    takeUnitIndex(now.massUnit, record.massUnit, std::size(massTable));
    now.setCurrency(std::u16string_view(record.currency.data()));
    now.settings3D = record.settings3D;
    // Comes last because it reads the indices, LU factor and time settings taken above.
    applyUnitSystem();
}

void PredestSettings::setVisualization(std::uint8_t visualization) {
    settingsInEffect().visualization = visualization;
}

void PredestSettings::setMaxCallDepth(std::int32_t depth) {
    settingsInEffect().maxCallDepth = depth;
    // The saved setting and the interpreter's limit change together; writing the field alone would
    // leave the interpreter at the old one.
    Interpreter::setCallDepthLimit(depth);
}

void PredestSettings::setMaxCallChains(std::int32_t chains) {
    // Sets the limit without asking what is in use; takeCallChainLimit makes that check before it
    // calls here.
    settingsInEffect().maxCallChains = chains;
    Interpreter::setCallChainLimit(chains);
}

void PredestSettings::setMaxSuspended(std::int32_t suspended) {
    settingsInEffect().maxSuspended = suspended;
    Interpreter::setSuspendedLimit(suspended);
}

void PredestSettings::setMaxSamples(std::int32_t samples) {
    settingsInEffect().maxSamples = samples;
    BoundedDistributionGenerator::maxSamples = samples;
}

void PredestSettings::setAnimationInterval(std::int32_t milliseconds) {
    settingsInEffect().animationInterval = milliseconds;
}

bool PredestSettings::unitsChanged() {
    return unitsChangedMark;
}

void PredestSettings::applyUnitSystem() {
    const PredestSettings& now = settingsInEffect();
    auto [lengthFactor, lengthScale] = unitSize(lengthTable, now.lengthUnit, now);
    PhysLength::setSystemUnit(lengthFactor, lengthScale);
    auto [speedFactor, speedScale] = unitSize(speedTable, now.speedUnit, now);
    PhysSpeed::setSystemUnit(speedFactor, speedScale);
    auto [accelerationFactor, accelerationScale] =
        unitSize(accelerationTable, now.accelerationUnit, now);
    PhysAcceleration::setSystemUnit(accelerationFactor, accelerationScale);
    PhysWeight::setSystemUnit(massTable[now.massUnit].factor);
    // The reciprocal is passed on: a time scale of 4 gives 0.25.
    double factor = now.timeScale == 1 ? 1 : 1 / now.timeScale;
    PhysTime::setTimeScale(now.hoursPerDay, now.minutesPerHour, now.secondsPerMinute, factor);
}

void PredestSettings::startNewModelDates() {
    PhysDate::setBaseYear(2017);
    // Worked out once, at the first call, and reused for each new model.
    static const double firstOf1900 = defaultDate();
    PhysDate::setDTValue(firstOf1900);
}

void PredestSettings::resetModelDefaults(const PredestSettings& defaults) {
    PhysDate::setBaseYear(1970);
    PhysDate::setDTValue(0);
    // applyModelSettings does not copy the visualization, so 3D only has to be left here.
    leave3DOnly(settingsInEffect());
    applyModelSettings(defaults);
}

const std::string& PredestSettings::currencyUtf8() {
    return currencyText();
}

void PredestSettings::setCurrency(std::u16string_view symbol) {
    // Cleared first, so that a shorter symbol leaves nothing of the old one behind. At most three
    // units are copied: CHF fits, EURO would become EUR.
    currency.fill(0);
    std::copy_n(symbol.begin(), std::min<std::size_t>(symbol.size(), 3), currency.begin());
    // A captured record has a currency of its own; only the settings in effect may change the
    // shared text.
    if (this == &settingsInEffect())
        currencyText() = BaseDLL::ConvertToUtf8(currency.data());
}

// Starts in the chosen unit and climbs to larger ones until the number is short enough. With mm
// chosen, 1234.567 m is 1234567 mm (7 digits), then about 123457 cm (6 digits), then 1234.567 m,
// whose 4 digits fit and give "1235 m".
std::string PredestSettings::formatLength(double metres) {
    const PredestSettings& now = settingsInEffect();
    std::string text;
    int budget = 9;
    if (metres < 0) {
        text = "-";
        metres = -metres;
        // The sign takes one of the nine places that digits and unit name may fill.
        budget = 8;
    }
    int index = now.lengthUnit;
    double perUnit = lengthTable[index].factor;
    if (index == luIndex(lengthTable)) {
        // Must be replaced before the loop divides by it: the table's factor for LU is 0.
        perUnit = lengthTable[now.luUnit].factor * now.luFactor;
        index = -1; // "LU" has no larger unit
    }
    const char* name = index < 0 ? "LU" : lengthTable[index].name;
    const char* format = nullptr;
    double value = 0;
    while (!format) {
        value = metres / perUnit;
        // Counts the digits before the point: 250 gives 3. Values below 1 count as one digit,
        // which also keeps 0 away from the logarithm.
        int digits = value < 1 ? 1 : static_cast<int>(std::floor(std::log10(value))) + 1;
        int nameLength = static_cast<int>(std::strlen(name));
        if (digits <= 3) {
            format = nameLength + digits + 1 < budget ? "%.1f %s" : "%.0f %s";
        } else if (digits <= 5 && nameLength + digits <= budget) {
            format = "%.0f %s";
        } else if (index > 0 && lengthTable[index - 1].factor > lengthTable[index].factor) {
            // One entry back is the next larger unit. Before km there is none, and before yd
            // stands mm, which is smaller, so the climb ends within its own system.
            --index;
            perUnit = lengthTable[index].factor;
            name = lengthTable[index].name;
        } else {
            // No larger unit is left: 123456 km is written whole, while 12345678 km is too long
            // and becomes "1e+07 km".
            format = nameLength + digits <= budget ? "%.0f %s" : "%.0g %s";
        }
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value, name);
    return text + buffer;
}

std::u16string PredestSettings::formatLengthWide(double metres) {
    std::u16string text = BaseDLL::ConvertToUnicode(formatLength(metres).c_str());
    // Cut to eight UTF-16 units; "1e+07 km" just fits.
    if (text.size() > 8)
        text.resize(8);
    return text;
}

void PredestSettings::setEpsilon(double epsilon) {
    settingsInEffect().epsilon = epsilon;
    TransientObject::setComparisonTolerance(epsilon);
}

void PredestSettings::setProhibitAccess(bool prohibited) {
    settingsInEffect().prohibitAccess = prohibited;
    Interpreter::setComputerAccessProhibited(prohibited);
}

void PredestSettings::writePredestBlock(ObjFileWriter& writer) {
    const PredestSettings& now = settingsInEffect();
    writePredestInt(writer, keyLanguage, now.language);
    writePredestInt(writer, keyDateFormat, PhysDate::getDateFormat());
    writePredestInt(writer, keySavingHistory, now.savingHistory);
    writePredestInt(writer, keyConnectorDraw, now.connectorDrawing ? 1 : 0);
    writePredestInt(writer, keyGridX, now.gridX);
    writePredestInt(writer, keyGridY, now.gridY);
    // Written only when true. The reader clears this flag and 3D only before it starts, so for
    // these two a missing keyword means false.
    if (now.ignoreTransparentArea)
        writePredestKey(writer, keyIgnoreTransparentArea);
    if (now.shows3DOnly())
        writePredestKey(writer, keyUse3DOnly);
    if (!now.prohibitAccess)
        writePredestKey(writer, keyPermitAccess);
    writePredestInt(writer, keyMaxStackDepth, now.maxCallDepth);
    writePredestInt(writer, keyMaxCallChains, now.maxCallChains);
    writePredestInt(writer, keyMaxSuspended, now.maxSuspended);
    writePredestReal(writer, keyEpsilon, now.epsilon);
    writePredestInt(writer, keyAnimationInterval, now.animationInterval);
    writePredestInt(writer, keyFpsDivider, now.displayPanelDivider);
    writePredestInt(writer, keyMaxSamples, now.maxSamples);
    writePredestInt(writer, keyLoopInterval, now.loopInterval);
    writePredestReal(writer, keyLuFactor, now.luFactor);
    writePredestReal(writer, keyTimeScale, now.timeScale);
    writePredestInt(writer, keyHour, now.hoursPerDay);
    writePredestInt(writer, keyMinute, now.minutesPerHour);
    writePredestInt(writer, keySecond, now.secondsPerMinute);
    // Must stand before the rule: the reader applies the flag at the moment it reads dayLight.
    if (PhysDate::isDayLightSaving())
        writePredestKey(writer, keyWithDayLight);
    writeDayLight(writer);
    writePredestInt(writer, keyBaseYear, PhysDate::getBaseYear());
    // A 1 behind the base year makes the reader set the date value to 1 January 1900.
    writer.writeSpacedInt(1);
    writePredestKey(writer, keyUnits);
    // The reader takes these five by position, so their order is fixed.
    for (std::uint8_t unit :
         {now.lengthUnit, now.luUnit, now.speedUnit, now.accelerationUnit, now.massUnit})
        writer.writeSpacedInt(unit);
    writePredestKey(writer, keyMoneyUnit);
    writer.writeWideString(now.currency.data());
    writePredestReal(writer, keyCurvePrecision, now.settings3D.curvePrecision);
    writePredestInt(writer, keyScreenCoverage, now.settings3D.screenCoverageThreshold);
    writePredestKey(writer, keyShowStateColors);
    // Written with its value in both cases, as the reader expects a boolean here and not a bare
    // keyword.
    writer.writeBool(now.settings3D.showStateColors);
}

void PredestSettings::writeDayLight(ObjFileWriter& writer) {
    PhysDate::DayLightRule rule{};
    PhysDate::getDayLight(rule);
    writePredestKey(writer, keyDayLight);
    for (int i = 0; i < 8; ++i)
        writer.writeSpacedInt(*ruleFields(rule, i));
}

PhysDate::DayLightRule PredestSettings::readDayLight(ObjFileReader& reader) {
    PhysDate::DayLightRule rule{};
    for (int i = 0; i < 8; ++i)
        *ruleFields(rule, i) = static_cast<std::int8_t>(reader.readInt());
    return rule;
}

void PredestSettings::readPredestBlock(ObjFileReader& reader) {
    PredestSettings& now = settingsInEffect();
    now.ignoreTransparentArea = false;
    leave3DOnly(now);
    bool dayLightOn = false;
    // Each keyword is applied as it comes, so a later one can build on or override an earlier one.
    // A null keyword ends the block.
    while (const char* keyword = reader.nextBlockKeyword()) {
        int key = predestKeyOf(keyword);
        // An unknown keyword is skipped, so it does not keep the rest from being read.
        if (!key) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        switch (key) {
        case keyLanguage:
            // A language of 0 keeps the present one.
            if (int code = reader.readInt()) {
                now.language = code;
                Palete::setModelLanguage(code);
            }
            break;
        case keyDateFormat:
            // Values outside 0 to 2 go to the nearer end: 7 becomes 2.
            now.dateFormat = std::clamp(reader.readInt(), 0, 2);
            PhysDate::setDateFormat(static_cast<PhysDate::DateFormat>(now.dateFormat));
            break;
        case keySavingHistory:
            now.savingHistory = reader.readInt();
            break;
        case keyMaxStackDepth:
            setMaxCallDepth(reader.readInt());
            break;
        case keyMaxCallChains:
            takeCallChainLimit(reader.readInt());
            break;
        case keyMaxSuspended:
            takeSuspendedLimit(reader.readInt());
            break;
        case keyEpsilon:
            setEpsilon(reader.readDouble());
            break;
        case keyAnimationInterval:
            now.animationInterval = std::max(reader.readInt(), 10);
            break;
        case keyFpsDivider:
            now.displayPanelDivider = reader.readInt();
            break;
        case keyMaxSamples:
            now.maxSamples = reader.readInt();
            break;
        case keyLoopInterval:
            now.loopInterval = reader.readInt();
            break;
        case keyLuFactor:
            now.luFactor = reader.readDouble();
            break;
        case keyTimeScale:
            now.timeScale = reader.readDouble();
            break;
        case keyHour:
            now.hoursPerDay = reader.readInt();
            break;
        case keyMinute:
            now.minutesPerHour = reader.readInt();
            break;
        case keySecond:
            now.secondsPerMinute = reader.readInt();
            break;
        case keyWithDayLight:
            dayLightOn = readPredestFlag(reader);
            break;
        case keyDayLight: {
            applyDayLight(dayLightOn, readDayLight(reader));
            // Read back because the dates take only a valid rule; the settings then show what is
            // really in effect.
            now.withDayLight = PhysDate::isDayLightSaving();
            PhysDate::getDayLight(now.dayLight);
            break;
        }
        case keyBaseYear:
            PhysDate::setBaseYear(reader.readInt());
            // The digit is optional: a base year alone, or another digit, leaves the date value as
            // it is.
            if (!reader.atLineEnd() && reader.readDigit() == 1)
                PhysDate::setDTValue(defaultDate());
            break;
        case keyUnits:
            // Each number is read even if its index is then refused, so the ones after it stay in
            // step.
            takeUnitIndex(now.lengthUnit, reader.readInt(), std::size(lengthTable));
            takeUnitIndex(now.luUnit, reader.readInt(), std::size(lengthTable) - 1);
            takeUnitIndex(now.speedUnit, reader.readInt(), std::size(speedTable));
            takeUnitIndex(now.accelerationUnit, reader.readInt(), std::size(accelerationTable));
            takeUnitIndex(now.massUnit, reader.readInt(), std::size(massTable));
            // A sixth number, if there is one, names the currency by its place in currencyTable: 1
            // is €. writePredestBlock saves the symbol itself under moneyUnit instead.
            if (!reader.atLineEnd()) {
                int symbol = reader.readInt();
                if (symbol >= 0 && static_cast<std::size_t>(symbol) < std::size(currencyTable))
                    now.setCurrency(currencyTable[symbol]);
            }
            break;
        case keyMoneyUnit:
            // Without a string the currency becomes empty; the previous one is not kept.
            if (const char16_t* symbol = reader.readWideString())
                now.setCurrency(symbol);
            else
                now.setCurrency(u"");
            break;
        case keyConnectorDraw:
            now.connectorDrawing = reader.readInt() != 0;
            break;
        case keyAutoConnect:
            reader.readBool(); // read and ignored
            break;
        case keyGridX:
            now.gridX = reader.readInt();
            break;
        case keyGridY:
            now.gridY = reader.readInt();
            break;
        case keyIgnoreTransparentArea:
            now.ignoreTransparentArea = readPredestFlag(reader);
            break;
        case keyUse3DOnly:
            if (readPredestFlag(reader))
                now.visualization = 3;
            break;
        case keyPermitAccess:
            // The model's wish only: the interpreter stays shut away from the computer until
            // the loader has asked whether the model is trusted.
            reader.skipToNextLine();
            now.prohibitAccess = false;
            break;
        case keyCurvePrecision:
            now.settings3D.curvePrecision = reader.readDouble();
            break;
        case keyScreenCoverage:
            // Files from 16.2.0 on hold a whole number. Older ones hold a real, capped at 1000
            // before the conversion: 2500.0 becomes 1000.
            if (reader.fileVersion() > 16001999)
                now.settings3D.screenCoverageThreshold = reader.readInt();
            else
                now.settings3D.screenCoverageThreshold =
                    truncatedInt32(std::min(reader.readDouble(), 1000.0));
            break;
        case keyShowStateColors:
            now.settings3D.showStateColors = reader.readBool();
            break;
        case keyTime24h: {
            bool clock24 = reader.readBool();
            // Uses the language known so far: with language 10 the format is 2 whatever the flag
            // says, otherwise true gives 1 and false 0. writePredestBlock saves DateFormat and
            // does not write this keyword.
            now.dateFormat = now.language == 10 ? 2 : clock24 ? 1 : 0;
            PhysDate::setDateFormat(static_cast<PhysDate::DateFormat>(now.dateFormat));
            break;
        }
        default:
            break;
        }
    }
    // Called once after the loop: units, LU factor and time scale come under separate keywords,
    // and the unit classes need them together.
    applyUnitSystem();
}

// The 3D engine reads and writes the settings in effect themselves.
ModelSettings3D& VantrixAPI3D::getModelSettings3D() {
    // What is changed through this reference goes into the next saved block without a setter.
    return settingsInEffect().settings3D;
}
