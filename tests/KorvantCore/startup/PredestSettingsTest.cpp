#include "KorvantCore/startup/PredestSettings.h"

#include "KorvantBase/PhysLength.h"
#include "KorvantBase/PhysSpeed.h"
#include "KorvantBase/PhysWeight.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// The settings in effect are the process's; each test puts them back.
class PredestSettingsTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        PredestSettings::captureModelSettings(saved);
        savedBaseYear = PhysDate::getBaseYear();
        savedDefaultDate = PhysDate::inqDTValue();
    }
    void TearDown() override {
        PredestSettings::applyModelSettings(saved);
        PhysDate::setBaseYear(savedBaseYear);
        PhysDate::setDTValue(savedDefaultDate);
        Palete::setModelLanguage(7);
        BoxesOff::TearDown();
    }

    static PredestSettings withUnits(int length, int speed) {
        PredestSettings record = PredestSettings::inEffect();
        record.lengthUnit = static_cast<std::uint8_t>(length);
        record.speedUnit = static_cast<std::uint8_t>(speed);
        return record;
    }

    // Reads a block body (its lines and the closing brace) into the settings in effect.
    void readBlock(const std::string& body, const std::string& version = "18.0.2") {
        file.writeText(KeywordTextFile::header(version) + body + "\n}\n");
        PredestSettings::readPredestBlock(file.read());
    }

    std::string writtenBlock() {
        return file.write(
            [](ObjFileWriter& writer) { PredestSettings::writePredestBlock(writer); });
    }

    PredestSettings saved;
    int savedBaseYear = 1970;
    double savedDefaultDate = 0;
    KeywordTextFile file;
};

TEST_F(PredestSettingsTest, MilesPerHourAreMetresPerSecondInSI) {
    const auto& speeds = PredestSettings::speedUnits();
    EXPECT_STREQ(speeds[8].name, "mph");
    EXPECT_DOUBLE_EQ(speeds[8].factor, 0.44704);
    PredestSettings::applyModelSettings(withUnits(1, 8));
    EXPECT_DOUBLE_EQ(PhysSpeed::getCalcPropFactor(), 0.44704);
}

TEST_F(PredestSettingsTest, UnitIndexesOutsideTheirTablesAreIgnored) {
    PredestSettings record = withUnits(3, 2); // mm and cm/s
    PredestSettings::applyModelSettings(record);
    record.lengthUnit = 8;
    record.speedUnit = 200;
    record.massUnit = 5;
    PredestSettings::applyModelSettings(record);
    EXPECT_EQ(PredestSettings::inEffect().lengthUnit, 3);
    EXPECT_EQ(PredestSettings::inEffect().speedUnit, 2);
    EXPECT_EQ(PredestSettings::inEffect().massUnit, saved.massUnit);
    EXPECT_DOUBLE_EQ(PhysLength::getCalcPropFactor(), 0.001);

    readBlock("\nunits 12 1 1 1 7");
    EXPECT_EQ(PredestSettings::inEffect().lengthUnit, 3);
    EXPECT_EQ(PredestSettings::inEffect().massUnit, saved.massUnit);
}

TEST_F(PredestSettingsTest, LengthsInTheLengthUnitOfLU) {
    PredestSettings record = withUnits(7, 9); // LU and LU/s
    record.luUnit = 3;                        // one LU is 2.5 mm
    record.luFactor = 2.5;
    PredestSettings::applyModelSettings(record);
    EXPECT_DOUBLE_EQ(PhysLength::getCalcPropFactor(), 0.0025);
    EXPECT_DOUBLE_EQ(PhysSpeed::getCalcPropFactor(), 0.0025);
}

struct LengthCase {
    int unit;
    double metres;
    const char* text;
};

TEST_F(PredestSettingsTest, LengthTextsFitTheirWidth) {
    const LengthCase cases[] = {
        {1, 12.345, "12.3 m"},      {1, 1500, "1500 m"}, {1, 123456, "123.5 km"},
        {3, -0.5, "-500.0 mm"},     {0, 2.5, "0.0 km"},  {1, 0.25, "0.2 m"},
        {5, 1000000, "1093613 yd"},
    };
    for (const LengthCase& c : cases) {
        PredestSettings::applyModelSettings(withUnits(c.unit, 1));
        EXPECT_EQ(PredestSettings::formatLength(c.metres), c.text) << c.metres;
    }
    PredestSettings::applyModelSettings(withUnits(3, 1));
    EXPECT_EQ(PredestSettings::formatLengthWide(-0.5), u"-500.0 m"); // cut to 8 characters
}

TEST_F(PredestSettingsTest, BlockIsWrittenReadAndWrittenIdentically) {
    PredestSettings record = withUnits(3, 8);
    record.language = 10;
    record.epsilon = 1e-6;
    record.timeScale = 2.5;
    record.hoursPerDay = 8;
    record.prohibitAccess = false;
    record.ignoreTransparentArea = true;
    record.setCurrency(u"CHF");
    PredestSettings::applyModelSettings(record);
    std::string first = writtenBlock();

    PredestSettings::applyModelSettings(saved);
    file.writeText(KeywordTextFile::header("18.0.2") + first + "\n}\n");
    PredestSettings::readPredestBlock(file.read());
    EXPECT_EQ(PredestSettings::inEffect().lengthUnit, 3);
    EXPECT_EQ(PredestSettings::inEffect().hoursPerDay, 8);
    EXPECT_EQ(PredestSettings::currencyUtf8(), "CHF");
    EXPECT_EQ(writtenBlock(), first);
    EXPECT_NE(first.find("\npermitAccess"), std::string::npos);
    EXPECT_NE(first.find("\nignoreTransparentArea"), std::string::npos);
}

struct BlockCase {
    const char* name;
    const char* body;
    std::function<void()> check;
    const char* version = "18.0.2";
};

TEST_F(PredestSettingsTest, BlockValuesAsTheyAreRead) {
    const BlockCase cases[] = {
        {"ShortAnimationInterval", "\naniEvLoopTime 5",
         [] { EXPECT_EQ(PredestSettings::inEffect().animationInterval, 10); }},
        {"OlderCurrencyIndex", "\nunits 1 1 1 1 0 3",
         [] { EXPECT_EQ(PredestSettings::currencyUtf8(), "¥"); }},
        {"Clock24InGerman", "\nLanguage 10\ntime24h True",
         [] { EXPECT_EQ(PhysDate::getDateFormat(), 2); }},
        {"Clock24InEnglish", "\nLanguage 7\ntime24h True",
         [] { EXPECT_EQ(PhysDate::getDateFormat(), 1); }},
        {"Clock12InEnglish", "\nLanguage 7\ntime24h False",
         [] { EXPECT_EQ(PhysDate::getDateFormat(), 0); }},
        {"DayLightWithoutItsFlag", "\ndayLight 3 5 0 2 10 5 0 3",
         [] { EXPECT_FALSE(PhysDate::isDayLightSaving()); }},
        {"BaseYearWithDefaultDate", "\nbaseYear 2010 1",
         [] {
             EXPECT_EQ(PhysDate::getBaseYear(), 2010);
             EXPECT_LT(PhysDate::inqDTValue(), 0); // 1 January 1900 lies before 2010
         }},
        {"OldScreenCoverageIsAReal", "\nscreenCovThr3D 2500.7",
         [] { EXPECT_EQ(PredestSettings::inEffect().settings3D.screenCoverageThreshold, 1000); },
         "16.1.999"},
        {"OldScreenCoverageEndless", "\nscreenCovThr3D i",
         [] { EXPECT_EQ(PredestSettings::inEffect().settings3D.screenCoverageThreshold, 1000); },
         "16.1.999"},
        // No integer holds it: the lowest one.
        {"OldScreenCoverageFarBelow", "\nscreenCovThr3D -1e300",
         [] {
             EXPECT_EQ(PredestSettings::inEffect().settings3D.screenCoverageThreshold, INT32_MIN);
         },
         "16.1.999"},
        {"OldScreenCoverageEndlesslyBelow", "\nscreenCovThr3D -i",
         [] {
             EXPECT_EQ(PredestSettings::inEffect().settings3D.screenCoverageThreshold, INT32_MIN);
         },
         "16.1.999"},
        // The model asks for access; whether it gets it is the loader's to decide.
        {"PermitAccessIsOnlyAWish", "\npermitAccess",
         [] {
             EXPECT_FALSE(PredestSettings::inEffect().prohibitAccess);
             EXPECT_TRUE(Interpreter::isComputerAccessProhibited());
         }},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        PredestSettings::setProhibitAccess(true);
        readBlock(c.body, c.version);
        c.check();
        PredestSettings::applyModelSettings(saved);
    }
}

// Daylight saving switched off keeps the model's rule: the model is saved with it and takes it
// up again when daylight saving is switched on.
TEST_F(PredestSettingsTest, ARuleOfDayLightSwitchedOffIsTheModelsStill) {
    const PhysDate::DayLightRule rule{4, 1, 0, 2, 9, -1, 0, 3};
    const PhysDate::DayLightRule another{3, -1, 0, 2, 10, -1, 0, 3};
    struct Way {
        const char* name;
        std::function<void()> apply;
    };
    const Way ways[] = {
        {"read without its flag", [this] { readBlock("\ndayLight 4 1 0 2 9 -1 0 3"); }},
        {"applied switched off",
         [&rule] {
             PredestSettings record = PredestSettings::inEffect();
             record.withDayLight = false;
             record.dayLight = rule;
             PredestSettings::applyModelSettings(record);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        PhysDate::setDayLight(false, another);
        ASSERT_TRUE(PhysDate::setDayLight(true, another));
        way.apply();
        EXPECT_FALSE(PhysDate::isDayLightSaving());
        PhysDate::DayLightRule inEffect{};
        PhysDate::getDayLight(inEffect);
        EXPECT_TRUE(inEffect == rule);
        EXPECT_NE(writtenBlock().find("\ndayLight 4 1 0 2 9 -1 0 3"), std::string::npos);
        PredestSettings switchedOn = PredestSettings::inEffect();
        switchedOn.withDayLight = true;
        PredestSettings::applyModelSettings(switchedOn);
        PhysDate::getDayLight(inEffect);
        EXPECT_TRUE(PhysDate::isDayLightSaving() && inEffect == rule);
    }
}

// No chain runs and no method is suspended here: a limit of 0 or less leaves no room for what
// is in use, and the limit in effect stays; the rest of the block is read all the same.
TEST_F(PredestSettingsTest, InterpreterLimitsAtOrBelowTheirUseAreRefused) {
    ASSERT_EQ(Interpreter::liveChains(), 0);
    ASSERT_EQ(Interpreter::suspendedCount(), 0U);
    struct Case {
        std::int32_t chains;
        std::int32_t suspended;
        std::int32_t chainsAfter;
        std::int32_t suspendedAfter;
    };
    const Case cases[] = {{0, -3, 10000, 5000}, {1, 1, 1, 1}, {-1, 20, 10000, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chains);
        PredestSettings record = PredestSettings::inEffect();
        record.maxCallChains = 10000;
        record.maxSuspended = 5000;
        PredestSettings::applyModelSettings(record);
        record.maxCallChains = c.chains;
        record.maxSuspended = c.suspended;
        PredestSettings::applyModelSettings(record);
        EXPECT_EQ(PredestSettings::inEffect().maxCallChains, c.chainsAfter);
        EXPECT_EQ(PredestSettings::inEffect().maxSuspended, c.suspendedAfter);

        PredestSettings::applyModelSettings(saved);
        record.maxCallChains = 10000;
        record.maxSuspended = 5000;
        PredestSettings::applyModelSettings(record);
        readBlock("\nmaxCallChains " + std::to_string(c.chains) + "\nmaxSuspended " +
                  std::to_string(c.suspended) + "\nmaxSamples 7");
        EXPECT_EQ(PredestSettings::inEffect().maxCallChains, c.chainsAfter);
        EXPECT_EQ(PredestSettings::inEffect().maxSuspended, c.suspendedAfter);
        EXPECT_EQ(PredestSettings::inEffect().maxSamples, 7);
    }
}

// The interpreter's limits are the model's: a method meets those its model's settings give,
// applied, read from its file or taken by a new model from the preferences; one a method sets is
// the model's from then on.
TEST_F(PredestSettingsTest, AMethodMeetsTheInterpreterLimitsOfItsModel) {
    startEventsCore();
    const auto run = [this](const char* text) {
        console.output.clear();
        TransientObject::recycle(Interpreter::executeText(text));
        return console.output;
    };
    const char* const limits = "print getMaxDepthOfCalls, \" \", getMaxNumberOfCallChains, \" \", "
                               "getMaxSuspendedMethods\n";
    PredestSettings record = PredestSettings::inEffect();
    record.maxCallDepth = 7;
    record.maxCallChains = 30;
    record.maxSuspended = 40;
    PredestSettings::applyModelSettings(record);
    EXPECT_EQ(run(limits), "7 30 40\n");

    readBlock("\nmaxStackDepth 8\nmaxCallChains 31\nmaxSuspended 41");
    EXPECT_EQ(run(limits), "8 31 41\n");

    record.maxCallDepth = 9;
    record.maxCallChains = 32;
    record.maxSuspended = 42;
    PredestSettings::resetModelDefaults(record);
    EXPECT_EQ(run(limits), "9 32 42\n");

    run("setMaxDepthOfCalls(10)\nsetMaxNumberOfCallChains(33)\nsetMaxSuspendedMethods(43)\n");
    EXPECT_EQ(PredestSettings::inEffect().maxCallDepth, 10);
    EXPECT_EQ(PredestSettings::inEffect().maxCallChains, 33);
    EXPECT_EQ(PredestSettings::inEffect().maxSuspended, 43);
}

TEST_F(PredestSettingsTest, CurrencyAloneLeavesTheUnitsUnchanged) {
    PredestSettings record = PredestSettings::inEffect();
    record.setCurrency(u"€");
    PredestSettings::applyModelSettings(record);
    EXPECT_FALSE(PredestSettings::unitsChanged());
    EXPECT_EQ(PredestSettings::currencyUtf8(), "€");
    PredestSettings::applyModelSettings(withUnits(0, 1));
    EXPECT_TRUE(PredestSettings::unitsChanged());
}

} // namespace
