/*
 * Runs whole sessions through SessionManager and compares the records that arrive at a test
 * sender. A test starts a manager, logs events, commits and finishes, while receive stores the
 * texts and answers with results the test has chosen. What one session leaves in the temporary
 * folder, such as stored settings and cached records, is what the next one starts from. Sender
 * callback, statistics and library settings are global, so managers must be finished before the
 * fixture resets them.
 */
#include "SessionManager.h"

#include "LibrarySettings.h"
#include "LogCapture.h"
#include "MetrivaStatistics.h"
#include "TemporaryFolder.h"
#include "TestDataSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <jansson.h>
#include <mutex>

namespace {

using Metriva::PersistentStorage;
using Metriva::SessionManager;
using Metriva::TypedValue;

// The sender may call back on a thread other than the test's, so the texts have a mutex and the
// two results are atomic. Zero stands for success in both.
std::mutex textsMutex;
std::vector<std::string> texts;
std::atomic<int> sendResult{0};
std::atomic<int> connectResult{0};

// The test sender's callback: a null text is a connect.
int receive(const char* text) {
    // Returns before the text list is touched, so connects do not show up among the received
    // records.
    if (text == nullptr)
        return connectResult;
    std::lock_guard<std::mutex> guard(textsMutex);
    // Stored before the result is given, so the list holds attempts to send, including those
    // answered with a failure.
    texts.emplace_back(text);
    return sendResult;
}

// Returns a copy made under the lock, which the test can examine while a manager is still running.
std::vector<std::string> received() {
    std::lock_guard<std::mutex> guard(textsMutex);
    return texts;
}

bool isUuidText(const json_t* json) {
    // Checks the length alone: 32 digits and 4 dashes.
    return json_is_string(json) && json_string_length(json) == 36;
}

// The record without what changes from run to run: time stamps, the session and endpoint
// identifiers and the client's own texts, each checked for its form first.
std::string stableRecord(const std::string& text) {
    json_error_t error;
    json_t* record = json_loads(text.c_str(), JSON_REJECT_DUPLICATES, &error);
    // The parser's message becomes the result, so a failed comparison shows why the record could
    // not be read.
    if (record == nullptr)
        return std::string("not JSON: ") + error.text;
    // A missing member has length 0 for jansson, so its absence fails this check without a crash.
    EXPECT_EQ(json_string_length(json_object_get(record, "ep")), 40u);
    json_object_del(record, "ep");
    if (json_t* product = json_object_get(record, "pe")) {
        EXPECT_TRUE(json_is_string(json_object_get(product, "t")));
        // Only the time stamp goes. The product's own values stay and are compared by the tests.
        json_object_del(product, "t");
    }
    if (json_t* client = json_object_get(record, "ce")) {
        for (const char* key : {"OsName", "OsVersion", "OsLocale", "OsArch", "TZ", "t"})
            EXPECT_TRUE(json_is_string(json_object_get(client, key))) << key;
        // Clearing instead of deleting leaves "ce":{} in the text, so the comparison still shows
        // whether the record had a client block.
        json_object_clear(client);
    }
    std::size_t index = 0;
    json_t* event = nullptr;
    // A record without events has no "rt", and the loop then runs zero times. Members are removed
    // from the event and not from the array, so the iteration is not disturbed.
    json_array_foreach(json_object_get(record, "rt"), index, event) {
        EXPECT_TRUE(json_is_string(json_object_get(event, "t")));
        EXPECT_TRUE(isUuidText(json_object_get(event, "s")));
        json_object_del(event, "t");
        json_object_del(event, "s");
    }
    // Keeping the order makes the sequence of the members part of what the tests compare.
    char* dumped = json_dumps(record, JSON_COMPACT | JSON_PRESERVE_ORDER);
    std::string result = dumped;
    std::free(dumped);
    json_decref(record);
    return result;
}

// Ends with a comma, so an expected text must go on with at least one more member and the closing
// brace.
constexpr const char* recordHeader = R"({"pn":"Korvant","pv":"14.0","pp":"win-x64","tv":3,)";

class SessionManagerTest : public ::testing::Test {
protected:
    // Results go back to success and the texts are emptied, because these variables outlive a
    // single test.
    void SetUp() override {
        Metriva::statistics().reset();
        Metriva::librarySettings().configurationUrl = "null://";
        Metriva::TestDataSender::setCallback(receive);
        sendResult = 0;
        connectResult = 0;
        std::lock_guard<std::mutex> guard(textsMutex);
        texts.clear();
    }

    void TearDown() override {
        Metriva::TestDataSender::setCallback(nullptr);
        Metriva::librarySettings().configurationUrl.clear();
    }

    // Gives a running manager that the caller must hand to finish. The Edition value set here is
    // what later appears as the "pe" block of a record.
    static SessionManager* startManager(const char* gateway = "TEST://gateway",
                                        std::int32_t sendInterval = 300) {
        Metriva::SessionParameters parameters;
        parameters.productName = "Korvant";
        parameters.productVersion = "14.0";
        parameters.gatewayOverride = gateway;
        parameters.sendInterval = sendInterval;
        parameters.productInformation = std::make_unique<Metriva::TypedValueMap>();
        (*parameters.productInformation)["Edition"] = TypedValue::ofText("Pro");
        auto* manager = new SessionManager(std::move(parameters));
        EXPECT_EQ(manager->start(), 0);
        return manager;
    }

    // The event passes to the manager with the log call, so it is not disposed of here.
    static void logEvent(SessionManager& manager, const char* name, const char* file = nullptr) {
        MetrivaEvent_s* event = Metriva::makeEvent(name, std::string(), Metriva::namedEventKind);
        if (file != nullptr)
            Metriva::addTextProperty(*event, "File", file);
        manager.log(event);
    }

    // Stops first, which can still send or cache records, and then gives up the pointer. The
    // manager must not be used afterwards.
    static void finish(SessionManager* manager) {
        manager->stop();
        manager->release();
    }

    // The folder also holds the storage file and files written by the tests, so names without the
    // cache prefix are dropped.
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> names;
        Metriva::listFolder(folder.path(), names);
        std::erase_if(names,
                      [](const std::string& name) { return name.rfind("MetrivaCache_", 0) != 0; });
        return names;
    }

    TemporaryFolder folder;
};

TEST_F(SessionManagerTest, AFirstRunSendsItsEventsWithProductAndClientBlocks) {
    SessionManager* manager = startManager();
    logEvent(*manager, "Opened", "a.mod");
    EXPECT_EQ(manager->commit(), 0);
    EXPECT_EQ(manager->endpointId().size(), 40u);
    finish(manager);
    const std::vector<std::string> records = received();
    // The commit sends the session start with the event, and finishing sends a second record with
    // the session end. Product and client blocks travel in the first one alone.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(stableRecord(records[0]),
              std::string(recordHeader) + R"("pe":{"Edition":"Pro"},"ce":{},)" +
                  R"("rt":[{"g":"$b"},{"m":"Opened","v":{"File":"a.mod"}}]})");
    EXPECT_EQ(stableRecord(records[1]), std::string(recordHeader) + R"("rt":[{"g":"$e"}]})");
    EXPECT_EQ(Metriva::statistics().recordsSent, 2);
    // Everything was delivered, so nothing may remain in the cache.
    EXPECT_TRUE(cacheFiles().empty());
}

TEST_F(SessionManagerTest, InformationSentOnceIsSentAgainOnlyWhenTheGatewayChanges) {
    // Logs no event, so its one record carries the information blocks without any "rt".
    SessionManager* first = startManager();
    EXPECT_EQ(first->commit(), 0);
    finish(first);
    SessionManager* second = startManager();
    logEvent(*second, "Saved");
    EXPECT_EQ(second->commit(), 0);
    finish(second);
    // A different gateway has not had the information yet, so the blocks appear again.
    SessionManager* third = startManager("test://another");
    logEvent(*third, "Saved");
    EXPECT_EQ(third->commit(), 0);
    finish(third);
    const std::vector<std::string> records = received();
    // One record from the first session and two from each of the others, which puts the third
    // session's first record at index 3.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(stableRecord(records[0]),
              std::string(recordHeader) + R"("pe":{"Edition":"Pro"},"ce":{}})");
    EXPECT_EQ(stableRecord(records[1]),
              std::string(recordHeader) + R"("rt":[{"g":"$b"},{"m":"Saved"}]})");
    EXPECT_EQ(stableRecord(records[3]), std::string(recordHeader) +
                                            R"("pe":{"Edition":"Pro"},"ce":{},)" +
                                            R"("rt":[{"g":"$b"},{"m":"Saved"}]})");
}

TEST_F(SessionManagerTest, RecordsThatCannotBeSentAreCachedAndSentByTheNextRun) {
    sendResult = 1;
    SessionManager* failing = startManager();
    logEvent(*failing, "Saved", "b.mod");
    // A commit returns 1 when its records could not be delivered.
    EXPECT_EQ(failing->commit(), 1);
    finish(failing);
    EXPECT_EQ(Metriva::statistics().recordsSent, 0);
    // Both records of the failed session, the commit's and the one with the session end, share a
    // single cache file.
    EXPECT_EQ(cacheFiles().size(), 1u);

    sendResult = 0;
    {
        // The guard sits in its own block because receive locks the same mutex. Held any longer,
        // it would block the sender of the next manager.
        std::lock_guard<std::mutex> guard(textsMutex);
        texts.clear();
    }
    SessionManager* later = startManager();
    EXPECT_EQ(later->commit(), 0);
    finish(later);
    const std::vector<std::string> records = received();
    // The two cached records arrive at index 1 and 2, after the one at index 0. The information
    // blocks are still in the first of them, as when it was cached.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(stableRecord(records[1]),
              std::string(recordHeader) + R"("pe":{"Edition":"Pro"},"ce":{},)" +
                  R"("rt":[{"g":"$b"},{"m":"Saved","v":{"File":"b.mod"}}]})");
    EXPECT_EQ(stableRecord(records[2]), std::string(recordHeader) + R"("rt":[{"g":"$e"}]})");
    EXPECT_EQ(Metriva::statistics().recordsSent, 3);
    // The cache file is gone once its records have been delivered.
    EXPECT_TRUE(cacheFiles().empty());
}

TEST_F(SessionManagerTest, AFailedConnectSendsNothingAndKeepsTheRecords) {
    connectResult = 1;
    SessionManager* manager = startManager();
    logEvent(*manager, "Saved");
    EXPECT_EQ(manager->commit(), 1);
    finish(manager);
    EXPECT_TRUE(received().empty());
    // The commit and the finish together account for two failed connects.
    EXPECT_EQ(Metriva::statistics().connectionFailures, 2);
    EXPECT_EQ(cacheFiles().size(), 1u);
}

TEST_F(SessionManagerTest, ANegativeSendIntervalOnlyCaches) {
    SessionManager* manager = startManager("test://gateway", -1);
    logEvent(*manager, "Saved");
    EXPECT_EQ(manager->commit(), 1);
    finish(manager);
    EXPECT_TRUE(received().empty());
    // With a negative interval not even a connect is tried: the commit returns 1 and the records
    // go to the cache.
    EXPECT_EQ(Metriva::statistics().connectionAttempts, 0);
    EXPECT_EQ(cacheFiles().size(), 1u);
}

TEST_F(SessionManagerTest, StoredServerSettingsDisableAnalyticsOrSuppressEvents) {
    PersistentStorage storage;
    // Stored and saved before the manager starts, so that the new session finds it. The event
    // "Noisy" is then dropped, while the session start and "Kept" still go out.
    storage.Open(true);
    PersistentStorage::InhibitEventView(storage, "Korvant", "14.0", "win-x64").AppendText("Noisy");
    storage.CloseAndSave();
    SessionManager* inhibiting = startManager();
    logEvent(*inhibiting, "Noisy");
    logEvent(*inhibiting, "Kept");
    EXPECT_EQ(inhibiting->commit(), 0);
    finish(inhibiting);
    const std::vector<std::string> records = received();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(stableRecord(records[0]), std::string(recordHeader) +
                                            R"("pe":{"Edition":"Pro"},"ce":{},)" +
                                            R"("rt":[{"g":"$b"},{"m":"Kept"}]})");

    storage.Open(true);
    // The last argument true selects the server's settings, where the views in the storage tests
    // use false for the product's own values.
    PersistentStorage::ProductEnvView(storage, "Korvant", "14.0", "win-x64", true)
        .SetValue("disabled", TypedValue::ofNumber(1));
    storage.CloseAndSave();
    {
        std::lock_guard<std::mutex> guard(textsMutex);
        texts.clear();
    }
    SessionManager* disabled = startManager();
    logEvent(*disabled, "Kept");
    // A disabled session accepts the calls but delivers nothing, so the commit returns 1.
    EXPECT_EQ(disabled->commit(), 1);
    finish(disabled);
    EXPECT_TRUE(received().empty());
}

TEST_F(SessionManagerTest, SettingsDownloadedOnceADayTakeEffectAtTheNextStart) {
    writeFile(folder.file("settings.json"), R"({"inhibit": "Noisy", "max_record_size": 900})");
    // Replaces the address from SetUp before the manager starts, so that the settings come from
    // the file just written.
    Metriva::librarySettings().configurationUrl = "FILE://" + folder.file("settings.json");
    SessionManager* downloading = startManager();
    logEvent(*downloading, "Noisy");
    EXPECT_EQ(downloading->commit(), 0);
    finish(downloading);
    EXPECT_EQ(Metriva::statistics().configLoadsStarted, 1);
    EXPECT_EQ(Metriva::statistics().settingsUpdates, 1);
    SessionManager* sameDay = startManager();
    logEvent(*sameDay, "Noisy");
    logEvent(*sameDay, "Kept");
    EXPECT_EQ(sameDay->commit(), 0);
    finish(sameDay);
    // The count stays at 1, so the second session relied on the settings stored by the first.
    EXPECT_EQ(Metriva::statistics().configLoadsStarted, 1);
    const std::vector<std::string> records = received();
    ASSERT_EQ(records.size(), 4u);
    // The first session still sends the event, since the settings it downloads do not apply to
    // itself. Each session sends two records, so index 2 is the second session's first. It has no
    // information blocks because they were delivered before.
    EXPECT_NE(records[0].find("\"m\":\"Noisy\""), std::string::npos);
    EXPECT_EQ(stableRecord(records[2]),
              std::string(recordHeader) + R"("rt":[{"g":"$b"},{"m":"Kept"}]})");
}

TEST_F(SessionManagerTest, AServerRecordSizeIsKeptWithinWhatTheCacheCanHold) {
    writeFile(folder.file("settings.json"), R"({"max_record_size": 2147483647})");
    Metriva::librarySettings().configurationUrl = "FILE://" + folder.file("settings.json");
    // This session just downloads and stores the setting. The one below is the first to run with
    // it.
    finish(startManager());
    // Installed before the second start, because the line looked for is written while that session
    // runs.
    const LogCapture log;
    finish(startManager());
    const auto banner = std::find_if(
        LogCapture::lines().begin(), LogCapture::lines().end(), [](const std::string& line) {
            return line.find("Record size (bytes):") != std::string::npos;
        });
    // Must stop the test when the line is absent, as the iterator is dereferenced next.
    ASSERT_NE(banner, LogCapture::lines().end());
    // The 2147483647 sent by the server is held to 16777215, which is 2 to the power of 24 less 1.
    EXPECT_NE(banner->find("Record size (bytes):       16777215\n"), std::string::npos) << *banner;
}

TEST_F(SessionManagerTest, AServerGatewayThatIsNoHttpsAddressIsIgnored) {
    const std::string victim = folder.file("victim");
    writeFile(victim, "the user's file");
    PersistentStorage storage;
    storage.Open(true);
    // The stored address names a file in the test's own folder, so any record written there would
    // show in the comparison at the end.
    PersistentStorage::ProductEnvView(storage, "Korvant", "14.0", "win-x64", true)
        .SetValue("gateway", "file://" + victim);
    storage.CloseAndSave();
    setenv("METRIVA_GATEWAY", "", 1);
    SessionManager* manager = startManager("");
    logEvent(*manager, "Saved");
    // The result is left unchecked, because what matters is that the file keeps its text.
    manager->commit();
    finish(manager);
    // The variable belongs to the process and would otherwise reach the tests that follow.
    unsetenv("METRIVA_GATEWAY");
    EXPECT_EQ(fileText(victim), "the user's file");
}

TEST_F(SessionManagerTest, ACommitWhileSuspendedStillSends) {
    SessionManager* manager = startManager();
    // Queued before the event and the commit, so both fall into the suspended time.
    manager->queueSuspend();
    logEvent(*manager, "Saved");
    EXPECT_EQ(manager->commit(), 0);
    manager->queueResume();
    finish(manager);
    EXPECT_EQ(Metriva::statistics().suspends, 1);
    EXPECT_EQ(Metriva::statistics().resumes, 1);
    // One record comes from the commit during the suspension and one from the end of the session
    // after resuming.
    EXPECT_EQ(Metriva::statistics().recordsSent, 2);
}

} // namespace
