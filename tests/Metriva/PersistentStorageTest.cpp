/*
 * Checks that PersistentStorage keeps its JSON tree intact between openings, and what it does with
 * damaged, locked or closed files. A storage is opened for update or for reading, views read and
 * change parts of the open tree, and closing decides whether the tree goes back to the file. Open
 * can return true without usable file content: the caller then works on an empty tree, and
 * IsCorrupt or CouldNotOpen tells why.
 */
#include "PersistentStorage.h"

#include "LogCapture.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <jansson.h>
#include <thread>

namespace {

using Metriva::PersistentStorage;
using Metriva::TypedValue;

// The folder is declared first, so it exists before the storage and outlives it. The storage's
// main file lies in that folder.
class PersistentStorageTest : public ::testing::Test {
protected:
    std::string mainFile() const { return folder.file("MetrivaData"); }

    TemporaryFolder folder;
    PersistentStorage storage;
};

TEST_F(PersistentStorageTest, ANewFileSavedHoldsTheEmptyStorage) {
    ASSERT_TRUE(storage.Open(true));
    EXPECT_TRUE(storage.CloseAndSave());
    EXPECT_EQ(fileText(mainFile()), "{\n    \"Products\": []\n}");
}

TEST_F(PersistentStorageTest, WhatIsWrittenReadsBackAndWritesTheSameText) {
    ASSERT_TRUE(storage.Open(true));
    {
        // The block ends the views before the storage they refer to is closed.
        PersistentStorage::ClientView client(storage);
        EXPECT_TRUE(client.SetValue("OsName", "Linux"));
        EXPECT_TRUE(client.SetValue("TZ", std::string("UTC\xC3\xBC")));
        PersistentStorage::ProductView product(storage, "Korvant", "14.0", "win-x64");
        // Making the view added the product's entry, which created reports. After reopening, the
        // same view finds the entry and created is false.
        EXPECT_TRUE(product.created());
        EXPECT_TRUE(product.SetValue("Server", "test://here"));
        PersistentStorage::ProductEnvView values(storage, "Korvant", "14.0", "win-x64", false);
        EXPECT_TRUE(values.SetValue("Edition", TypedValue::ofNumber(2.5)));
        PersistentStorage::InhibitEventView inhibit(storage, "Korvant", "14.0", "win-x64");
        EXPECT_TRUE(inhibit.AppendText("Noisy"));
    }
    storage.CloseAndSave();
    const std::string first = fileText(mainFile());
    // The two bytes C3 BC are the UTF-8 form of U+00FC. In the file the character stands as an
    // escape, and reading turns it back into the bytes.
    EXPECT_NE(first.find("\"UTC\\u00FC\""), std::string::npos) << first;

    ASSERT_TRUE(storage.Open(true));
    EXPECT_FALSE(storage.IsCorrupt());
    {
        const PersistentStorage::ClientView client(storage);
        EXPECT_TRUE(client.GetValue("TZ", "UTC\xC3\xBC"));
        const PersistentStorage::ProductView product(storage, "Korvant", "14.0", "win-x64");
        EXPECT_FALSE(product.created());
        const PersistentStorage::ProductEnvView values(storage, "Korvant", "14.0", "win-x64",
                                                       false);
        EXPECT_TRUE(values.VerifyValue("Edition", TypedValue::ofNumber(2.5)));
        const PersistentStorage::InhibitEventView inhibit(storage, "Korvant", "14.0", "win-x64");
        EXPECT_EQ(inhibit.TextAt(0), "Noisy");
    }
    storage.CloseAndSave();
    // Saving unchanged content must give the same text byte for byte, so neither order nor number
    // format may drift.
    EXPECT_EQ(fileText(mainFile()), first);
}

// Counts the JSON values made and not yet freed while it lives.
class JsonAllocationCount {
public:
    // The allocation functions are global to jansson and take no user data, which is why the
    // counter is static. The count starts at zero here, so a value made earlier and freed later
    // would push it below zero.
    JsonAllocationCount() {
        json_get_alloc_funcs(&previousMalloc_, &previousFree_);
        outstanding_ = 0;
        json_set_alloc_funcs(
            [](std::size_t size) {
                ++outstanding_;
                return std::malloc(size);
            },
            [](void* pointer) {
                // Freeing null is permitted and releases nothing, so it must not lower the count.
                if (pointer != nullptr)
                    --outstanding_;
                std::free(pointer);
            });
    }
    // Puts the earlier functions back, because later tests would otherwise go on using the
    // counting ones.
    ~JsonAllocationCount() { json_set_alloc_funcs(previousMalloc_, previousFree_); }
    static int outstanding() { return outstanding_; }

private:
    static inline int outstanding_ = 0;
    json_malloc_t previousMalloc_ = nullptr;
    json_free_t previousFree_ = nullptr;
};

TEST_F(PersistentStorageTest, AnInhibitedEventAddedToAClosedStorageIsRefusedAndLeavesNothing) {
    PersistentStorage::InhibitEventView inhibit(storage, "Korvant", "14.0", "win-x64");
    // Begins after the view is made, so it covers just the call below. A total of zero means that
    // whatever the refused call allocated was freed again.
    const JsonAllocationCount count;
    EXPECT_FALSE(inhibit.AppendText("Noisy"));
    EXPECT_EQ(JsonAllocationCount::outstanding(), 0);
}

TEST_F(PersistentStorageTest, DamagedFilesAreReportedAndReplacedByTheEmptyStorage) {
    // Blanks inside an array are valid JSON, so this text can be turned down for its size alone.
    const std::string large(PersistentStorage::largestFile + 10, ' ');
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "this is not json"},
        {"cut short", "{\"Products\": [{\"Name\": \"K\""},
        {"duplicate key", "{\"Products\": [], \"Products\": []}"},
        {"too large", "{\"Products\": [" + large + "]}"},
    };
    for (const auto& [what, text] : cases) {
        // A new capture empties the collected lines, so a warning from one case cannot pass for
        // that of the next.
        const LogCapture log;
        writeFile(mainFile(), text);
        // Damage does not make Open fail: it returns true with an empty product list, and
        // IsCorrupt carries the news.
        ASSERT_TRUE(storage.Open(true)) << what;
        EXPECT_TRUE(storage.IsCorrupt()) << what;
        EXPECT_TRUE(storage.ListProducts().empty()) << what;
        // Must stop the test when nothing was logged, since back on an empty vector is undefined.
        ASSERT_FALSE(LogCapture::lines().empty()) << what;
        EXPECT_EQ(LogCapture::lines().back().rfind(
                      "warning: PS: Open: error parsing JSON data for PS: ", 0),
                  0u)
            << what << ": " << LogCapture::lines().back();
        storage.CloseAndSave();
        EXPECT_EQ(fileText(mainFile()), "{\n    \"Products\": []\n}") << what;
    }
}

TEST_F(PersistentStorageTest, AProductEntryThatIsNoObjectIsSkippedAndANewOneAdded) {
    writeFile(mainFile(), "{\"Products\": [7, {\"Name\": \"korvant\", \"Version\": \"14.0\", "
                          "\"Platform\": \"win-x64\"}]}");
    ASSERT_TRUE(storage.Open(true));
    const PersistentStorage::ProductView product(storage, "Korvant", "14.0", "win-x64");
    EXPECT_TRUE(product.isAttached());
    // Names are compared with their case, so "korvant" is no match and a new entry is added.
    EXPECT_TRUE(product.created());
    const auto& products = storage.ListProducts();
    // The number 7 keeps its place in the list, which puts "korvant" at index 1 and the new entry
    // at index 2.
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[1].name, "korvant");
    EXPECT_EQ(products[2].name, "Korvant");
    storage.Close(false);
}

TEST_F(PersistentStorageTest, ReadingWithoutUpdateNeverWritesBack) {
    const std::string text = "{\"Products\": [], \"OsName\": \"Linux\"}";
    writeFile(mainFile(), text);
    ASSERT_TRUE(storage.Open(false));
    PersistentStorage::ClientView(storage).SetValue("OsName", "Changed");
    // Even a request to save leaves the file alone when it was opened without update.
    storage.Close(true);
    EXPECT_EQ(fileText(mainFile()), text);
}

TEST_F(PersistentStorageTest, ASecondUpdaterWorksOnAnEmptyTreeThatIsNeverWritten) {
    ASSERT_TRUE(storage.Open(true));
    PersistentStorage::ClientView(storage).SetValue("Endpoint", "mine");
    // Runs to its end while the first storage still holds the file open for update.
    std::thread([] {
        PersistentStorage other;
        // Returns true although the file is taken, so the caller can go on working. The tree it
        // gets is empty and does not show "mine".
        EXPECT_TRUE(other.Open(true));
        EXPECT_TRUE(other.CouldNotOpen());
        EXPECT_FALSE(PersistentStorage::ClientView(other).GetValue("Endpoint", "mine"));
        PersistentStorage::ClientView(other).SetValue("Endpoint", "theirs");
        // Saving here must not touch the file, as the value read back below confirms.
        other.CloseAndSave();
    }).join();
    storage.CloseAndSave();
    ASSERT_TRUE(storage.Open(false));
    EXPECT_TRUE(PersistentStorage::ClientView(storage).GetValue("Endpoint", "mine"));
    storage.Close(false);
}

TEST_F(PersistentStorageTest, ViewsOfAClosedStorageRefuseEverything) {
    PersistentStorage::ClientView client(storage);
    EXPECT_FALSE(client.isAttached());
    EXPECT_FALSE(client.SetValue("OsName", "Linux"));
    // Reading from a detached view gives a value of type none instead of failing.
    EXPECT_EQ(client.ReadValue("OsName").type, TypedValue::none);
    EXPECT_FALSE(client.RemoveValue("OsName"));
    EXPECT_FALSE(storage.RemoveProduct("Korvant", "14.0", "win-x64"));
}

TEST_F(PersistentStorageTest, TheTimestampFileSitsBesideTheMainFile) {
    EXPECT_EQ(PersistentStorage::timestampFilePath(), folder.file("TsMetrivaData"));
    // The prefix "Ts" goes before the file name and not before the whole path, so the folder part
    // stays the same.
    PersistentStorage::setAlternateFile(folder.path() + "/sub/Other");
    EXPECT_EQ(PersistentStorage::mainFilePath(), folder.path() + "/sub/Other");
    EXPECT_EQ(PersistentStorage::timestampFilePath(), folder.path() + "/sub/TsOther");
    // The file name is static and would otherwise carry over into later tests.
    PersistentStorage::setAlternateFile("MetrivaData");
}

} // namespace
