#include "ServerSettings.h"

#include "ConfigManager.h"
#include "PersistentStorage.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Metriva::ConfigManager;
using Metriva::ServerSetting;
namespace rows = Metriva::serverSettings;

class ServerSettingsTest : public ::testing::Test {
protected:
    // A session's configuration after the server sent the reply.
    ConfigManager configurationAfter(const std::string& reply) {
        ConfigManager downloading("Korvant", "14.0", "win-x64");
        Metriva::TypedValueMap settings;
        std::vector<std::string> inhibited;
        downloading.parseSettings(settings, inhibited, reply);
        storage.Open(true);
        downloading.saveToStorage(storage, settings, inhibited);
        storage.CloseAndSave();
        ConfigManager next("Korvant", "14.0", "win-x64");
        storage.Open(false);
        next.loadFromStorage(storage);
        storage.Close(false);
        return next;
    }

    TemporaryFolder folder;
    Metriva::PersistentStorage storage;
};

struct Case {
    const ServerSetting* setting;
    std::int32_t zero;     // taken from a server value of 0
    std::int32_t negative; // and of -50
};

// Times and sizes from the server are held to sound least values, so that a failed send is not
// retried at once and for ever, the termination does not wait for ever, and the cache keeps a
// file; limits whose zero means "none" pass as they came.
TEST_F(ServerSettingsTest, ServerTimesAndSizesAreHeldToTheirLeastValues) {
    const Case cases[] = {
        {&rows::flushTime, 1, 1},     {&rows::pauseTime, 0, 0},    {&rows::recordSize, 1024, 1024},
        {&rows::maximumMemory, 0, 0}, {&rows::cacheFiles, 1, 1},   {&rows::sendThreshold, 1, 1},
        {&rows::terminateTime, 1, 1}, {&rows::resendTime, 10, 10}, {&rows::resendDelta, 0, 0},
        {&rows::perMinute, 0, -50},   {&rows::perHour, 0, -50},    {&rows::disabled, 0, -50},
    };
    for (const std::int32_t sent : {0, -50}) {
        std::string reply = "{";
        for (const Case& c : cases)
            reply += std::string(reply.size() > 1 ? ", " : "") + "\"" + c.setting->key +
                     "\": " + std::to_string(sent);
        const ConfigManager configuration = configurationAfter(reply + "}");
        for (const Case& c : cases) {
            EXPECT_EQ(resolveSetting(configuration, -1, *c.setting),
                      sent == 0 ? c.zero : c.negative)
                << c.setting->key << " " << sent;
            // The application's own value is its choice.
            EXPECT_EQ(resolveSetting(configuration, 0, *c.setting), 0) << c.setting->key;
        }
    }
    // Sound values from the server and the defaults without one are taken as they are.
    const ConfigManager configuration = configurationAfter(R"({"resend_time": 45})");
    EXPECT_EQ(resolveSetting(configuration, -1, rows::resendTime), 45);
    EXPECT_EQ(resolveSetting(configuration, -1, rows::flushTime), 360);
}

} // namespace
