#include "TextUtilities.h"

#include "LogCapture.h"
#include "MetrivaStatistics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>

namespace {

using namespace Metriva;

TEST(TextUtilitiesTest, NormaliseInputTrimsOnlyWhenAsked) {
    EXPECT_EQ(normaliseInput(nullptr, true), "");
    EXPECT_EQ(normaliseInput("  ", true), "");
    EXPECT_EQ(normaliseInput(" a b ", false), " a b ");
    EXPECT_EQ(normaliseInput(" \t\na b\r\v\f", true), "a b");
}

TEST(TextUtilitiesTest, TextThatIsNotUtf8IsTakenAsLatin1) {
    struct Case {
        const char* input;
        const char* output;
        bool reported;
    };
    const Case cases[] = {
        {"Gr\xFC\xDF", "Gr\xC3\xBC\xC3\x9F", true},
        {"Gr\xC3\xBC\xC3\x9F", "Gr\xC3\xBC\xC3\x9F", false},
        {"x\xE2\x82", "x\xC3\xA2\xC2\x82", true},
        {"\x80", "\xC2\x80", true},
        {"\xF8", "\xC3\xB8", true},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(normaliseInput(c.input, false), c.output) << c.input;
        EXPECT_EQ(log.lines().size(), c.reported ? 1u : 0u) << c.input;
        if (c.reported && !log.lines().empty()) {
            EXPECT_EQ(log.lines()[0], "warning: String contains non-UTF-8 characters");
        }
    }
}

TEST(TextUtilitiesTest, ProductNamesKeysAndVersions) {
    EXPECT_TRUE(isValidProductName("Korvant.14"));
    EXPECT_TRUE(isValidProductName(std::string(32, 'x')));
    EXPECT_FALSE(isValidProductName(std::string(33, 'x')));
    EXPECT_FALSE(isValidProductName(""));
    EXPECT_FALSE(isValidProductName("Kor vant"));
    EXPECT_FALSE(isValidProductName("Korvant-14"));
    EXPECT_TRUE(isValidKey(std::string(255, 'k')));
    EXPECT_FALSE(isValidKey(std::string(256, 'k')));
    EXPECT_FALSE(isValidKey(""));
    EXPECT_TRUE(isValidVersion(std::string(32, '1')));
    EXPECT_FALSE(isValidVersion(std::string(33, '1')));
}

TEST(TextUtilitiesTest, PercentEncodeKeepsUnreservedBytes) {
    EXPECT_EQ(percentEncode("a Z/9-._~"), "a%20Z%2f9-._~");
    EXPECT_EQ(percentEncode("\xC3\xBC"), "%c3%bc");
}

TEST(TextUtilitiesTest, ServiceUrlTakesTheFirstRuleThatApplies) {
    unsetenv("METRIVA_TEST_URL");
    const auto choose = [](const std::string& override, const std::string& server) {
        return chooseServiceUrl(override, "METRIVA_TEST_URL", server, "ext", "int", "dev");
    };
    serviceAddressFlags() = ServiceAddressFlags();
    EXPECT_EQ(choose("", ""), "ext");
    EXPECT_EQ(statistics().urlSource, 6);
    serviceAddressFlags().internal = true;
    EXPECT_EQ(choose("", ""), "int");
    EXPECT_EQ(statistics().urlSource, 5);
    serviceAddressFlags().development = true;
    EXPECT_EQ(choose("", ""), "dev");
    EXPECT_EQ(statistics().urlSource, 4);
    EXPECT_EQ(choose("", "server"), "server");
    EXPECT_EQ(statistics().urlSource, 3);
    setenv("METRIVA_TEST_URL", "fromEnvironment", 1);
    EXPECT_EQ(choose("", "server"), "fromEnvironment");
    EXPECT_EQ(statistics().urlSource, 2);
    EXPECT_EQ(choose("override", "server"), "override");
    EXPECT_EQ(statistics().urlSource, 1);
    unsetenv("METRIVA_TEST_URL");
    serviceAddressFlags() = ServiceAddressFlags();
}

TEST(TextUtilitiesTest, UuidTextsAreLowerCaseAndNew) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const std::string first = newUuidText();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(newUuidText(), first);
}

TEST(TextUtilitiesTest, TimeStampsCarryTheOffsetFromUtc) {
    const char* saved = std::getenv("TZ");
    const std::string savedZone = saved == nullptr ? std::string() : saved;
    struct Case {
        const char* zone;
        const char* suffix;
    };
    for (const Case c :
         {Case{"UTC0", "Z"}, Case{"<+0530>-5:30", "+05:30"}, Case{"<-03>3", "-03:00"}}) {
        setenv("TZ", c.zone, 1);
        tzset();
        const std::string stamp = localTimeStamp();
        EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)"
                                                       R"((Z|[+-]\d\d:\d\d))")))
            << stamp;
        EXPECT_EQ(stamp.substr(19), c.suffix) << c.zone;
    }
    if (saved == nullptr)
        unsetenv("TZ");
    else
        setenv("TZ", savedZone.c_str(), 1);
    tzset();
}

TEST(MetrivaStatisticsTest, SmallestRecordAndFastestSendStartFromNothing) {
    MetrivaStatistics counted;
    counted.countRecordHandedOver(500);
    counted.countRecordHandedOver(200);
    counted.countRecordHandedOver(900);
    EXPECT_EQ(counted.smallestRecord, 200);
    EXPECT_EQ(counted.largestRecord, 900);
    EXPECT_EQ(counted.bytesSent, 1600);
    counted.countSuccessfulSend(0.5);
    counted.countSuccessfulSend(0.25);
    EXPECT_EQ(counted.fastestSend, 0.25);
    EXPECT_EQ(counted.slowestSend, 0.5);
    EXPECT_EQ(counted.totalSendTime, 0.75);
    counted.reset();
    EXPECT_EQ(counted.smallestRecord, 0);
    counted.countRecordHandedOver(700);
    EXPECT_EQ(counted.smallestRecord, 700);
}

} // namespace
