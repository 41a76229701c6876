/*
 * Loads the Metriva shared library once with dlopen and drives it through the table of function
 * pointers that its loader returns for interface version 6. Each test starts from a refused
 * initialisation and an empty message list, then calls table entries and compares the exact error
 * texts that collectMessage gathered. The order of the calls matters, because whole lists of
 * messages are compared. Tests that start analytics first set the gateway and the settings
 * address, and terminate() follows each test.
 */
#include "Backdoor.h"
#include "MetrivaLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Shared by the whole suite, so SetUp empties it before each test body runs.
std::vector<std::string> messages;
// The session thread reports too.
std::mutex messagesMutex;

// A plain function, since the table takes a C function pointer. The text is copied into a
// std::string, so the caller's buffer may go once this returns. It takes messagesMutex, so a test
// must not hold that lock while it calls an entry that may report.
void collectMessage(const char* line) {
    std::lock_guard<std::mutex> guard(messagesMutex);
    messages.emplace_back(line);
}

// The table as the host binds it: the shared library loaded by file name.
class FunctionTableTest : public ::testing::Test {
protected:
    // Runs once, before the first test. A failed ASSERT leaves the function at that point, so
    // later steps can count on a loaded library and a found loader.
    static void SetUpTestSuite() {
        // RTLD_NOW resolves the library's symbols at load, so a missing one fails here and not in
        // the middle of a test. RTLD_LOCAL keeps its symbols out of the global scope, so the
        // loader has to be found with dlsym.
        library = dlopen(METRIVA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        loader = reinterpret_cast<Loader>(dlsym(library, "MetrivaLoader"));
        ASSERT_NE(loader, nullptr);
        // A started library keeps its files in a folder of the test's own, sends nowhere.
        char folder[] = "/tmp/MetrivaTableXXXXXX";
        // mkdtemp writes the chosen name over the six X characters, which is why folder is a
        // writable array and not a pointer to a literal.
        ASSERT_NE(mkdtemp(folder), nullptr);
        // Copied because folder is a local array, while TearDownTestSuite needs the path after the
        // last test.
        storageFolder = folder;
        // The table is asked for directly here: the member table is set only in SetUp, which has
        // not run yet.
        auto* backdoor = static_cast<Metriva::Backdoor*>(loader(6)->getBackdoor());
        backdoor->setAlternateStorageDirectory(folder);
        backdoor->destroy();
    }

    static void TearDownTestSuite() { std::system(("rm -rf '" + storageFolder + "'").c_str()); }

    // A sound product starts analytics, sending nowhere.
    int initializeSound(const char* name, const char* version) {
        // Both addresses are in place before initialize() starts anything. The return value is
        // that of initialize(): 0 when started, 8 for a bad name or version.
        table->setGatewayUrl("null://");
        keepSettingsLocal();
        return table->initialize(name, version);
    }

    // The day's settings download goes nowhere either.
    void keepSettingsLocal() const {
        auto* backdoor = static_cast<Metriva::Backdoor*>(table->getBackdoor());
        backdoor->setConfigurationUrl("null://");
        backdoor->destroy();
    }

    // Leaves a test with a bound table, a working message sink and no analytics running.
    void SetUp() override {
        table = loader(6);
        ASSERT_NE(table, nullptr);
        // A refused initialisation still installs the message sink, so the entries' reports show.
        table->setMessageCallback(collectMessage);
        // The empty product name is refused with 8. That refusal is itself reported, so the list
        // is cleared afterwards; otherwise onlyMessage() would count one message too many.
        ASSERT_EQ(table->initialize("", "1"), 8);
        messages.clear();
    }

    // Also runs after tests that have already called terminate() and after those an ASSERT cut
    // short, so a second terminate() with nothing running has to be harmless.
    void TearDown() override { table->terminate(); }

    // Uses EXPECT because ASSERT needs a function returning void. With no message it fails the
    // count and returns an empty string, so back() is not called on an empty vector. It reads
    // without the lock, so it suits moments when no other thread is reporting.
    static std::string onlyMessage() {
        EXPECT_EQ(messages.size(), 1u);
        return messages.empty() ? std::string() : messages.back();
    }

    using Loader = const MetrivaFunctionTable* (*)(int);
    static inline void* library = nullptr;
    static inline Loader loader = nullptr;
    static inline std::string storageFolder;
    // Belongs to one test, as GoogleTest makes a new fixture object for each; the static members
    // above last for the whole suite.
    const MetrivaFunctionTable* table = nullptr;
};

TEST_F(FunctionTableTest, OnlyInterfaceVersionSixGivesTheTableAlwaysTheSame) {
    EXPECT_EQ(loader(5), nullptr);
    EXPECT_EQ(loader(7), nullptr);
    // Compares addresses: a second call has to give the very table that SetUp received, not an
    // equal copy.
    EXPECT_EQ(loader(6), table);
    EXPECT_STREQ(table->getSdkVersion(), "2.0.1.275");
    // Fixes the table at 39 pointer-sized slots, 312 bytes where a pointer has 8. Adding or
    // removing an entry stops compilation, but swapping two entries would not.
    static_assert(sizeof(MetrivaFunctionTable) == 39 * sizeof(void*));
}

TEST_F(FunctionTableTest, InitialiseChecksProductNameAndVersion) {
    struct Case {
        const char* name;
        const char* version;
        int result;
    };
    // The limit is tested from both sides: a name of 32 characters starts analytics, one of 33
    // gives 8.
    const std::string longest(32, 'a');
    const std::string tooLong(33, 'a');
    const std::string tooLongVersion(33, '1');
    // A bad name and a bad version share the result 8 and the same message. The fourth row has an
    // overlong version of 33 characters, while its name is merely padded with blanks.
    const Case cases[] = {
        {"", "14.0", 8},
        {"Korvant 14", "14.0", 8},
        {tooLong.c_str(), "14.0", 8},
        {"  Korvant.14  ", tooLongVersion.c_str(), 8},
        {longest.c_str(), "14.0", 0},
        {"Korvant.14", "14.0", 0},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(initializeSound(c.name, c.version), c.result) << c.name;
        if (c.result == 8) {
            EXPECT_EQ(onlyMessage(),
                      "error: Metriva: MetrivaInitialize called with a bad product/version")
                << c.name;
            continue;
        }
        // A started case has to be stopped before the next one, or the next initialize() would
        // return 7. The sink is then installed again for the following round.
        table->terminate();
        table->setMessageCallback(collectMessage);
        // Held to the end of this round only, so the next initialize() can report without waiting
        // on this thread's own lock.
        std::lock_guard<std::mutex> guard(messagesMutex);
        // Other messages are allowed. rfind with position 0 looks at the start of the text alone,
        // so only a line beginning with "error: " fails.
        for (const std::string& message : messages)
            EXPECT_NE(message.rfind("error: ", 0), 0u) << c.name << ": " << message;
    }
}

TEST_F(FunctionTableTest, ASecondInitialisationIsRefusedAndChangesNothing) {
    ASSERT_EQ(initializeSound("Korvant", "14.0"), 0);
    messages.clear();
    EXPECT_EQ(table->initialize("Other", "1.0"), 7);
    {
        // The braces release the lock before terminate(), whose reports, if there are any, would
        // need the same mutex.
        std::lock_guard<std::mutex> guard(messagesMutex);
        EXPECT_EQ(messages,
                  std::vector<std::string>(
                      {"error: Metriva: Oops, MetrivaInitialize has already been called"}));
    }
    table->terminate();
}

TEST_F(FunctionTableTest, AVersionSuffixCountsTowardsTheVersionLength) {
    // On its own this version just fits the limit of 32. With the suffix "beta" it has at least 36
    // characters and gives 8. After terminate() the same version is accepted without the suffix
    // being set again, so a suffix does not outlast terminate().
    const std::string version(32, '1');
    table->setVersionSuffix("beta");
    EXPECT_EQ(table->initialize("Korvant", version.c_str()), 8);
    table->terminate();
    table->setMessageCallback(collectMessage);
    EXPECT_EQ(initializeSound("Korvant", version.c_str()), 0);
}

TEST_F(FunctionTableTest, EntriesReportNullHandles) {
    table->logEvent(nullptr);
    table->addEventProperty(nullptr, "n", "v");
    table->addNumericEventProperty(nullptr, "n", 1);
    table->addStringValue(nullptr, "n", "v");
    table->addNumericValue(nullptr, "n", 1);
    table->addListValue(nullptr, "i");
    table->addProductInfoValue("key", nullptr);
    table->sessionEnd(nullptr);
    // One report for each call above, in the same order; a missing, extra or reordered message
    // fails the comparison.
    const std::vector<std::string> expected = {
        "error: Metriva: MetrivaLogEvent called with a null event",
        "error: Metriva: MetrivaAddEventProperty called with a null event",
        "error: Metriva: MetrivaAddNumericEventProperty (float) called with a null event",
        "error: Metriva: MetrivaAddStringValue called with a null list",
        "error: Metriva: MetrivaAddNumericValue called with a null list",
        "error: Metriva: MetrivaAddListValue called with a null list",
        "error: Metriva: MetrivaAddProductInfoValue called with a null value",
        "error: Metriva: MetrivaSessionEnd called with an invalid session",
    };
    EXPECT_EQ(messages, expected);
}

TEST_F(FunctionTableTest, AnEventLoggedTwiceIsReportedAsReUsed) {
    void* event = table->newEvent("Start");
    // Analytics is not running, so the event goes nowhere, yet logEvent still takes the handle:
    // from here on it counts as re-used.
    table->logEvent(event);
    EXPECT_EQ(onlyMessage(), "error: Metriva: MetrivaLogEvent called with no manager defined");
    messages.clear();
    // The handle is freed now: it is recognised without being read.
    table->logEvent(event);
    table->addEventProperty(event, "n", "v");
    table->addNumericEventProperty(event, "n", 1);
    const std::vector<std::string> expected = {
        "error: Metriva: MetrivaLogEvent called with a re-used event",
        "error: Metriva: MetrivaAddEventProperty called with a re-used event",
        "error: Metriva: MetrivaAddNumericEventProperty (float) called with a re-used event",
    };
    EXPECT_EQ(messages, expected);
}

TEST_F(FunctionTableTest, HandlesOfAnotherKindAreRefused) {
    void* map = table->newMapValue();
    void* list = table->newListValue();
    void* session = table->sessionBegin();
    // Its address is a valid pointer that the table never handed out, so it must be refused
    // without being treated as a value.
    int notAHandle = 0;
    // Drops whatever the creating calls reported, so that the refusals alone are compared.
    messages.clear();
    table->addNumericEventProperty(map, "n", 1);
    table->addEventProperty(list, "n", "v");
    table->addEventProperty(session, "n", "v");
    table->addStringValue(list, "n", "v");
    table->addNumericValue(session, "n", 1);
    table->addListValue(map, "i");
    table->addListValue(&notAHandle, "i");
    table->sessionEnd(map);
    table->sessionLogIdle(&notAHandle);
    // A live map or list in the wrong place is called "bad". A session or an unknown address is
    // called "re-used", the same wording a freed handle gets. The session entries say "invalid
    // session" in either case.
    const std::vector<std::string> expected = {
        "error: Metriva: MetrivaAddNumericEventProperty called with a bad event",
        "error: Metriva: MetrivaAddEventProperty called with a bad event",
        "error: Metriva: MetrivaAddEventProperty called with a re-used event",
        "error: Metriva: MetrivaAddStringValue called with a bad list",
        "error: Metriva: MetrivaAddNumericValue called with a re-used list",
        "error: Metriva: MetrivaAddListValue called with a bad list",
        "error: Metriva: MetrivaAddListValue called with a re-used list",
        "error: Metriva: MetrivaSessionEnd called with an invalid session",
        "error: Metriva: MetrivaSessionLogIdle called with an invalid session",
    };
    EXPECT_EQ(messages, expected);
    // The refusals took nothing over, so the three handles are still the test's to release. The
    // comparison is already done, so reports from here on do not matter.
    table->freeValue(map);
    table->freeValue(list);
    table->sessionEnd(session);
}

TEST_F(FunctionTableTest, AMapOrListLoggedAsAnEventIsRefusedAndLeftToItsOwner) {
    ASSERT_EQ(initializeSound("Korvant", "14.0"), 0);
    void* map = table->newMapValue();
    messages.clear();
    table->logEvent(map);
    {
        std::lock_guard<std::mutex> guard(messagesMutex);
        EXPECT_EQ(messages, std::vector<std::string>(
                                {"error: Metriva: MetrivaLogEvent called with a bad event"}));
    }
    // Writes to the map after the refusal; had logEvent freed it as it does an event, the map
    // would no longer be valid here.
    table->addStringValue(map, "still", "usable");
    table->freeValue(map);
    table->terminate();
}

std::vector<std::string> records;

// Skips a null text, from which a std::string must not be built, and answers 0. Its list has no
// lock: the test clears it before initialize() and reads it after terminate().
int receiveRecord(const char* text) {
    if (text != nullptr)
        records.emplace_back(text);
    return 0;
}

TEST_F(FunctionTableTest, AnEventLoggedThroughTheTableReachesTheTestSenderAsARecord) {
    auto* backdoor = static_cast<Metriva::Backdoor*>(table->getBackdoor());
    backdoor->setTestCallback(receiveRecord);
    records.clear();
    table->addProductInfo("Edition", "Pro");
    table->setGatewayUrl("Test://gateway");
    keepSettingsLocal();
    ASSERT_EQ(table->initialize("Korvant", "14.0"), 0);
    void* event = table->newEvent("Opened");
    table->addEventProperty(event, "File", "a.mod");
    table->logEvent(event);
    EXPECT_EQ(table->commit(), 0);
    char endpoint[64] = "";
    // Read while analytics runs, since without it the id comes back empty. The 40 characters and
    // the terminator fit in the 64 bytes.
    table->getEndpointId(endpoint, sizeof endpoint);
    EXPECT_EQ(std::string(endpoint).size(), 40u);
    table->terminate();
    backdoor->setTestCallback(nullptr);
    EXPECT_GE(backdoor->statistics()->recordsSent, 1);
    backdoor->destroy();
    ASSERT_FALSE(records.empty());
    const std::string& record = records.front();
    // The pattern fixes the order, Edition before SDKVersion, but has no closing brace, so more
    // keys may follow. The pattern for the event does close its brace, so File has to be its only
    // property.
    EXPECT_NE(record.find("\"pe\":{\"Edition\":\"Pro\",\"SDKVersion\":\"2.0.1.275\""),
              std::string::npos)
        << record;
    EXPECT_NE(record.find("\"m\":\"Opened\",\"v\":{\"File\":\"a.mod\"}"), std::string::npos)
        << record;
    EXPECT_NE(record.find(std::string("\"ep\":\"") + endpoint + "\""), std::string::npos);
}

TEST_F(FunctionTableTest, FreedValuesAndEndedSessionsAreNotTouchedAgain) {
    void* map = table->newMapValue();
    void* session = table->sessionBegin();
    table->freeValue(map);
    table->sessionEnd(session);
    messages.clear();
    table->freeValue(map);
    table->addStringValue(map, "n", "v");
    table->addProductInfoValue("key", map);
    table->sessionEnd(session);
    table->sessionLogPlace(session, "Place");
    // Five calls, four reports: the second freeValue of the map is passed over silently.
    const std::vector<std::string> expected = {
        "error: Metriva: MetrivaAddStringValue called with a re-used list",
        "error: Metriva: MetrivaAddProductInfoValue called with a re-used value",
        "error: Metriva: MetrivaSessionEnd called with an invalid session",
        "error: Metriva: MetrivaSessionLogPlace called with an invalid session",
    };
    EXPECT_EQ(messages, expected);
}

TEST_F(FunctionTableTest, AnEventNamedWithBlanksTakesPropertiesAndIsDroppedSilently) {
    void* event = table->newEvent("   ");
    // A blank name is reported, yet a handle still comes back, so the caller can carry on without
    // a null check. Logging it drops it without the "no manager defined" report that a named event
    // gets.
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(onlyMessage(), "error: Metriva: MetrivaNewEvent called with an invalid event");
    messages.clear();
    table->addEventProperty(event, "name", "value");
    table->addNumericEventProperty(event, "count", 3);
    table->logEvent(event);
    EXPECT_TRUE(messages.empty());
    table->logEvent(event);
    EXPECT_EQ(onlyMessage(), "error: Metriva: MetrivaLogEvent called with a re-used event");
}

TEST_F(FunctionTableTest, BadNamesKeysAndSettingsAreReported) {
    void* event = table->newEvent("Start");
    void* map = table->newMapValue();
    void* list = table->newListValue();
    table->addEventProperty(event, " ", "v");
    table->addNumericEventProperty(event, nullptr, 1);
    table->addStringValue(map, "", "v");
    table->addListValue(list, "");
    table->addProductInfo(" ", "v");
    table->addSessionEnvInfo(std::string(256, 'k').c_str(), "v");
    table->addProductInfoValue("", list);
    table->setCacheSize(0);
    table->logPlace("  ");
    // Messages that quote the key put it straight after "key: ", so the key " " makes the text end
    // in two blanks and the empty key in one. The overlong key of 256 characters is not quoted.
    const std::vector<std::string> expected = {
        "error: Metriva: MetrivaAddEventProperty called with a bad name",
        "error: Metriva: MetrivaAddNumericEventProperty (float) called with a bad name",
        "error: Metriva: MetrivaAddStringValue called with a bad name",
        "error: Metriva: MetrivaAddListValue called with a bad name",
        "error: Metriva: MetrivaAddProductInfo failed because of bad input key:  ",
        "error: Metriva: MetrivaAddSessionEnvInfo failed because of bad input data",
        "error: Metriva: MetrivaAddProductInfoValue failed because of bad input key: ",
        "error: Metriva: Invalid cache size",
        "error: Metriva: MetrivaLogPlace called with an invalid place",
    };
    EXPECT_EQ(messages, expected);
    messages.clear();
    // The list went with its bad key: it is no longer the caller's.
    table->addListValue(list, "i");
    EXPECT_EQ(onlyMessage(), "error: Metriva: MetrivaAddListValue called with a re-used list");
    // The event was never logged, so it is still the test's to free, and freeValue takes events as
    // well as maps.
    table->freeValue(event);
    table->freeValue(map);
}

TEST_F(FunctionTableTest, EntriesThatNeedAnalyticsRunningSayItIsNot) {
    table->logIdle();
    table->suspend();
    table->resume();
    // The result is 0 even though nothing runs; only the message tells that nothing was committed.
    EXPECT_EQ(table->commit(), 0);
    const std::vector<std::string> expected = {
        "error: Metriva: MetrivaLogIdle called with no manager defined",
        "error: Metriva: MetrivaSuspend called with no manager defined",
        "error: Metriva: MetrivaResume called with no manager defined",
        "error: Metriva: MetrivaCommit called with no manager defined",
    };
    EXPECT_EQ(messages, expected);
}

TEST_F(FunctionTableTest, EndpointIdWithoutAnalyticsIsEmpty) {
    char buffer[8] = "xxxxxxx";
    // A size of 1 leaves room for the terminator alone. The second byte has to stay 'x', which
    // shows that nothing is written past the given size.
    table->getEndpointId(buffer, 1);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');
}

} // namespace
