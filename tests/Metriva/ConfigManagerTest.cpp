/*
 * Checks how ConfigManager turns a JSON reply into settings and a list of inhibited names, and how
 * these survive from one session to the next. The usual path is parseSettings into two empty
 * containers, saveToStorage, then loadFromStorage into a new manager whose getters are tested. The
 * last test covers the access day kept in the same storage.
 */
#include "ConfigManager.h"

#include "PersistentStorage.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using Metriva::ConfigManager;
using Metriva::PersistentStorage;
using Metriva::TypedValueMap;

class ConfigManagerTest : public ::testing::Test {
protected:
    // The reply stored and loaded again, as the next session sees it.
    ConfigManager nextSessionAfter(const std::string& reply) {
        TypedValueMap settings;
        std::vector<std::string> inhibited;
        configuration.parseSettings(settings, inhibited, reply);
        // The storage must be open around both the save and the load, and the save is closed
        // before it is opened again for reading.
        storage.Open(true);
        configuration.saveToStorage(storage, settings, inhibited);
        storage.CloseAndSave();
        // Name, version and platform equal those of the saving manager, because stored values are
        // kept per product under these three.
        ConfigManager next("Korvant", "14.0", "win-x64");
        storage.Open(false);
        next.loadFromStorage(storage);
        storage.Close(false);
        return next;
    }

    TemporaryFolder folder;
    PersistentStorage storage;
    ConfigManager configuration{"Korvant", "14.0", "win-x64"};
};

// A fraction is cut off, so 600.9 gives 600. The text "5" is found but is not a number and gives
// 0, not the default 1. The value true is not kept, so its key gives the default, as a missing key
// does.
TEST_F(ConfigManagerTest, NumbersAreTruncatedAndTextsStayTexts) {
    const ConfigManager next = nextSessionAfter(
        R"({"flush_time": 600.9, "pause_time": "5", "gateway": "test://g", "odd": true})");
    EXPECT_EQ(next.getInt("flush_time", 360), 600);
    EXPECT_EQ(next.getInt("pause_time", 1), 0);
    EXPECT_EQ(next.getString("gateway", ""), "test://g");
    EXPECT_EQ(next.getInt("odd", 7), 7);
    EXPECT_EQ(next.getInt("resend_time", 300), 300);
}

TEST_F(ConfigManagerTest, InhibitTakesOneStringOrTheStringsOfAnArray) {
    const ConfigManager single = nextSessionAfter(R"({"inhibit": "Noisy"})");
    EXPECT_TRUE(single.isInhibited("Noisy"));
    EXPECT_FALSE(single.isInhibited("Noisy2"));
    // The second reply replaces the stored list, so "Noisy" is no longer inhibited. The number 3
    // is skipped, not turned into text.
    const ConfigManager list = nextSessionAfter(R"({"inhibit": ["A", 3, "B"]})");
    EXPECT_TRUE(list.isInhibited("A"));
    EXPECT_TRUE(list.isInhibited("B"));
    EXPECT_FALSE(list.isInhibited("3"));
    EXPECT_FALSE(list.isInhibited("Noisy"));
}

// The replies are a repeated key, text that is not JSON, an array at the top and nothing at all.
// The containers stay empty and so match a manager that has loaded nothing.
TEST_F(ConfigManagerTest, AnInvalidReplyChangesNothing) {
    for (const char* reply : {R"({"flush_time": 1, "flush_time": 2})", "not json", "[1, 2]", ""}) {
        TypedValueMap settings;
        std::vector<std::string> inhibited;
        configuration.parseSettings(settings, inhibited, reply);
        EXPECT_TRUE(settings.empty()) << reply;
        EXPECT_FALSE(configuration.settingsDiffer(settings, inhibited)) << reply;
    }
}

TEST_F(ConfigManagerTest, SettingsDifferWhenKeysValuesOrInhibitsDo) {
    const ConfigManager next = nextSessionAfter(R"({"flush_time": 600, "inhibit": ["A"]})");
    // New containers for each call keep one reply's keys from mixing with the next.
    const auto differs = [&next](const char* reply) {
        TypedValueMap settings;
        std::vector<std::string> inhibited;
        next.parseSettings(settings, inhibited, reply);
        return next.settingsDiffer(settings, inhibited);
    };
    // The same reply is the baseline; each one after it changes a single thing: a value, the
    // missing inhibit list, or one more key.
    EXPECT_FALSE(differs(R"({"flush_time": 600, "inhibit": ["A"]})"));
    EXPECT_TRUE(differs(R"({"flush_time": 601, "inhibit": ["A"]})"));
    EXPECT_TRUE(differs(R"({"flush_time": 600})"));
    EXPECT_TRUE(differs(R"({"flush_time": 600, "pause_time": 2, "inhibit": ["A"]})"));
}

TEST_F(ConfigManagerTest, TheAccessDayIsTouchedOncePerDay) {
    storage.OpenTimestamp(true);
    EXPECT_TRUE(configuration.touchAccessDay(storage));
    EXPECT_FALSE(configuration.touchAccessDay(storage));
    // Overwrites the stored day of the same product. A value that cannot be read as a number
    // counts as not touched today, so the next call returns true again.
    PersistentStorage::ProductView(storage, "Korvant", "14.0", "win-x64")
        .SetValue("LastAccess", "not a number");
    EXPECT_TRUE(configuration.touchAccessDay(storage));
    storage.Close(false);
}

} // namespace
