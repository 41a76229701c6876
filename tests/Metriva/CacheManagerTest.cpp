/*
 * Checks how CacheManager keeps chains of records in numbered files and hands them back. Tests
 * either append a chain built in memory or write the file bytes themselves, then call scan to find
 * the files and loadOldest to take the records of the lowest-numbered file, which removes that
 * file. Outcomes are read from the returned chain, the file list and byte total, the files on
 * disk, the log lines and the global statistics, which are reset before each test.
 */
#include "CacheManager.h"

#include "GzipReader.h"
#include "GzipWriter.h"
#include "LogCapture.h"
#include "MetrivaStatistics.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <utime.h>

namespace {

using Metriva::CacheManager;
using Metriva::JsonRecord;

// All bytes of a record are equal, so looking at one byte later is enough to tell which record
// came back.
std::unique_ptr<JsonRecord> recordOf(std::size_t length, std::uint8_t fill) {
    auto record = std::make_unique<JsonRecord>();
    record->data.assign(length, fill);
    return record;
}

// A chain of records of the given lengths, each filled with its position.
std::unique_ptr<JsonRecord> chainOf(std::initializer_list<std::size_t> lengths) {
    std::unique_ptr<JsonRecord> first;
    // Points at the tail without owning it; every record is owned by the one before it, and the
    // first by the returned pointer.
    JsonRecord* last = nullptr;
    std::uint8_t fill = 1;
    for (const std::size_t length : lengths) {
        auto record = recordOf(length, fill++);
        // The address is taken before the move, because record is null afterwards.
        JsonRecord* added = record.get();
        (last == nullptr ? first : last->next) = std::move(record);
        last = added;
    }
    return first;
}

// A null chain gives an empty list, so the result of loadOldest can be passed straight in, even
// when nothing was loaded.
std::vector<std::size_t> lengthsOf(const JsonRecord* records) {
    std::vector<std::size_t> lengths;
    for (; records != nullptr; records = records->next.get())
        lengths.push_back(records->length());
    return lengths;
}

// Builds by hand what the cache writes for one record: a start mark, three length bytes with the
// lowest first, the payload and an end mark. That is 5 bytes more than the payload, so 400000
// bytes take up 400005. "third record" has 12 characters and gets the length bytes 0C 00 00.
std::string frame(const std::string& payload) {
    std::string bytes = "\x1C";
    bytes.push_back(static_cast<char>(payload.size() & 0xFF));
    bytes.push_back(static_cast<char>((payload.size() >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(payload.size() >> 16));
    return bytes + payload + "\x1D";
}

class CacheManagerTest : public ::testing::Test {
protected:
    // The counters are shared by the whole program, so counts left by an earlier test would upset
    // the exact comparisons.
    void SetUp() override { Metriva::statistics().reset(); }

    // File numbers are padded to four digits, so number 3 ends in "0003".
    std::string cacheFile(const CacheManager& cache, int number) const {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d", number);
        return folder.file(cache.prefix() + digits);
    }

    // The managers are given no path, yet are expected to find the files written here. As a
    // fixture member, the folder exists before the test body makes its first manager.
    TemporaryFolder folder;
};

TEST_F(CacheManagerTest, ThePrefixHashesNameAndVersionTogether) {
    const CacheManager a1("A", "1", 50, 1048576);
    // Name and version are joined without a separator, so "A" with "1" and "A1" with "" share one
    // prefix and thus the same files.
    const CacheManager concatenated("A1", "", 50, 1048576);
    const CacheManager other("A", "2", 50, 1048576);
    EXPECT_EQ(a1.prefix(), concatenated.prefix());
    EXPECT_NE(a1.prefix(), other.prefix());
    // 'A' * 31 + '1' = 65 * 31 + 49 = 0x810
    EXPECT_EQ(a1.prefix(), "MetrivaCache_00000810_");
}

TEST_F(CacheManagerTest, RecordsGoIntoTheOldestFileWithRoomAndComeBackInOrder) {
    CacheManager cache("Korvant", "14.0", 50, 1048576);
    cache.scan();
    // Room is judged by the size before the write. After two records file 1 holds 800010 bytes,
    // still below 1048576, so the third goes in and takes it to 1200015. Only then is it full, and
    // the fourth record starts file 2.
    const auto records = chainOf({400000, 400000, 400000, 100});
    ASSERT_TRUE(cache.append(records.get()));
    EXPECT_EQ(cache.fileCount(), 2);
    EXPECT_EQ(cache.numberAt(0), 1);
    EXPECT_EQ(cache.numberAt(1), 2);
    EXPECT_EQ(cache.totalBytes(), 3 * 400005 + 105);
    EXPECT_EQ(fileText(cacheFile(cache, 1)).size(), 3u * 400005u);

    // A second manager knows nothing of the first one's list, so whatever it returns must have
    // come from the files.
    CacheManager reader("Korvant", "14.0", 50, 1048576);
    reader.scan();
    ASSERT_EQ(reader.fileCount(), 2);
    const auto loaded = reader.loadOldest();
    EXPECT_EQ(lengthsOf(loaded.get()), (std::vector<std::size_t>{400000, 400000, 400000}));
    // Records are filled with their position, so a 3 here shows that the order was kept.
    EXPECT_EQ(loaded->next->next->data[0], 3);
    EXPECT_FALSE(Metriva::fileExists(cacheFile(cache, 1)));
    EXPECT_EQ(lengthsOf(reader.loadOldest().get()), (std::vector<std::size_t>{100}));
    EXPECT_EQ(reader.loadOldest(), nullptr);
    EXPECT_EQ(reader.totalBytes(), 0);
}

TEST_F(CacheManagerTest, ATruncatedFrameLosesOnlyItselfAndTheFileGoes) {
    CacheManager cache("Korvant", "14.0", 50, 1048576);
    const std::string path = cacheFile(cache, 3);
    const std::string third = frame("third record");
    // The last frame is 12 + 5 = 17 bytes long. Leaving off 4 removes the end mark and three
    // characters of the payload.
    writeFile(path, frame("first") + frame("second") + third.substr(0, third.size() - 4));
    cache.scan();
    const auto loaded = cache.loadOldest();
    EXPECT_EQ(lengthsOf(loaded.get()), (std::vector<std::size_t>{5, 6}));
    EXPECT_FALSE(Metriva::fileExists(path));
}

TEST_F(CacheManagerTest, DamagedFramesAndFilesGiveTheirErrorsWithoutACrash) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t records;
        int cacheErrors;
        const char* message;
    };
    // The first row cuts the end mark off a 7-byte frame and puts X, code 88, in its place; the
    // good frame behind it is not reached. In the second, the length bytes after the 5 are missing
    // and show as -1. Three FF bytes make a length of 16777215 with only 3 bytes behind it. Only
    // the foreign first byte counts as a cache error.
    const Case cases[] = {
        {"missing end mark", frame("ab").substr(0, 6) + "X" + frame("cd"), 0, 0,
         "warning: CM: Error reading chunk data: End of chunk mark expected. Found (88)"},
        {"cut length", std::string("\x1C\x05", 2), 0, 0,
         "warning: CM: Error reading chunk data: Chunk size expected. Found (5,-1,-1)"},
        {"garbage after a frame", frame("ab") + "Z", 1, 0,
         "warning: CM: Error reading chunk data: Beginning of chunk mark expected. Found (0x5a)"},
        {"length beyond the file", std::string("\x1C\xFF\xFF\xFF", 4) + "abc", 0, 0,
         "warning: CM: Error reading cache file stream. Wanted 16777215 and got 3"},
        {"foreign first byte", "Hello", 0, 1,
         "warning: CM: Unrecognized cache file. First byte is (0x48)"},
        {"empty", "", 0, 0, "CM: Zero length cache file found"},
    };
    for (const Case& c : cases) {
        const LogCapture log;
        // SetUp runs once for the test, not once per round, so the counters are cleared here as
        // well.
        Metriva::statistics().reset();
        CacheManager cache("Korvant", "14.0", 50, 1048576);
        writeFile(cacheFile(cache, 1), c.bytes);
        cache.scan();
        EXPECT_EQ(lengthsOf(cache.loadOldest().get()).size(), c.records) << c.what;
        EXPECT_EQ(Metriva::statistics().cacheErrors, c.cacheErrors) << c.what;
        EXPECT_FALSE(Metriva::fileExists(cacheFile(cache, 1))) << c.what;
        const auto& lines = LogCapture::lines();
        // Other log lines may surround the message, but one line has to match it exactly.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.message), lines.end()) << c.what;
    }
}

// The spaces between the JSON tokens are dropped, and the third line, which repeats a key, gives
// no record. Each remaining line is compressed by itself, so each record can be inflated by a new
// reader.
TEST_F(CacheManagerTest, AnOlderTextCacheFileBecomesOneCompressedRecordPerLine) {
    CacheManager cache("Korvant", "14.0", 50, 1048576);
    writeFile(cacheFile(cache, 1),
              "{\"pn\": \"K\", \"rt\": [1, 2]}\n{\"pn\":\"L\"}\n{\"a\":1,\"a\":2}\n");
    cache.scan();
    const auto loaded = cache.loadOldest();
    ASSERT_EQ(lengthsOf(loaded.get()).size(), 2u);
    std::vector<std::string> texts;
    for (const JsonRecord* record = loaded.get(); record; record = record->next.get()) {
        std::string text;
        Metriva::GzipReader reader;
        EXPECT_TRUE(reader.inflate(record->data.data(), record->length(), text));
        texts.push_back(text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"{\"pn\":\"K\",\"rt\":[1,2]}", "{\"pn\":\"L\"}"}));
}

TEST_F(CacheManagerTest, ATextCacheFileIsReadNoFurtherThanTheLargestFileRead) {
    CacheManager cache("Korvant", "14.0", 50, 1048576);
    const std::string line = "{\"a\": \"" + std::string((1u << 20) - 10, 'x') + "\"}\n";
    std::string text;
    for (int i = 0; i < 65; ++i)
        text += line;
    writeFile(cacheFile(cache, 1), text);
    cache.scan();
    EXPECT_EQ(lengthsOf(cache.loadOldest().get()).size(), 64u);
}

// A new file takes a record whatever the limit is. With a limit of 1, the 8-byte frame of the
// first record fills file 1, and the second record goes to file 2. Loading both removes the files,
// so the next limit starts with an empty folder.
TEST_F(CacheManagerTest, AFileLimitBelowOneFrameStillPutsOneRecordInEachFile) {
    for (const std::int32_t limit : {0, -1, 1}) {
        CacheManager cache("Korvant", "14.0", 50, limit);
        const auto records = chainOf({3, 4});
        EXPECT_TRUE(cache.append(records.get())) << limit;
        EXPECT_EQ(cache.fileCount(), 2) << limit;
        EXPECT_EQ(lengthsOf(cache.loadOldest().get()), std::vector<std::size_t>{3}) << limit;
        EXPECT_EQ(lengthsOf(cache.loadOldest().get()), std::vector<std::size_t>{4}) << limit;
    }
}

TEST_F(CacheManagerTest, ARecordTooLongForItsFrameLengthIsRefusedAndTheOthersKept) {
    CacheManager cache("Korvant", "14.0", 50, 64 << 20);
    // Three length bytes reach up to 2^24 - 1 = 16777215, so the middle record is one byte too
    // long. The result is false although the records around it are written.
    const auto records = chainOf({3, std::size_t{1} << 24, 4});
    EXPECT_FALSE(cache.append(records.get()));
    EXPECT_EQ(Metriva::statistics().cacheErrors, 1);
    EXPECT_EQ(lengthsOf(cache.loadOldest().get()), (std::vector<std::size_t>{3, 4}));
}

TEST_F(CacheManagerTest, ScanTakesOnlyItsOwnNamesAndDropsFilesOlderThanThirtyDays) {
    CacheManager cache("Korvant", "14.0", 50, 1048576);
    // The file names are matched without regard to case, so this lower-case one is counted as
    // number 4.
    std::string lower = cache.prefix();
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    writeFile(folder.file(lower + "0004"), frame("x"));
    // Five digits or the number zero do not make a cache file name. Such files are neither listed
    // nor removed.
    writeFile(folder.file(cache.prefix() + "00005"), frame("x"));
    writeFile(folder.file(cache.prefix() + "0000"), frame("x"));
    const std::time_t now = std::time(nullptr);
    // Writes a file and then sets its times back, in that order, since writing would set them to
    // now again.
    const auto age = [&](int number, std::time_t seconds) {
        const std::string path = cacheFile(cache, number);
        writeFile(path, frame("x"));
        const utimbuf times{now - seconds, now - seconds};
        utime(path.c_str(), &times);
    };
    // Thirty days are 30 * 86400 = 2592000 seconds. The minute on either side leaves room for the
    // time the test itself takes.
    age(7, 2592000 - 60);
    age(8, 2592000 + 60);
    cache.scan();
    EXPECT_EQ(cache.fileCount(), 2);
    EXPECT_EQ(cache.numberAt(0), 4);
    EXPECT_EQ(cache.numberAt(1), 7);
    EXPECT_EQ(Metriva::statistics().expiredCacheFiles, 1);
    EXPECT_FALSE(Metriva::fileExists(cacheFile(cache, 8)));
    EXPECT_TRUE(Metriva::fileExists(folder.file(cache.prefix() + "00005")));
    EXPECT_TRUE(Metriva::fileExists(folder.file(cache.prefix() + "0000")));
}

TEST_F(CacheManagerTest, AFullCacheDropsItsOldestFilesUntilBelowTheLimit) {
    CacheManager cache("Korvant", "14.0", 2, 100);
    // The contents are not valid frames, which does not matter here: scanning goes by names and
    // sizes and does not read the records.
    for (int number = 1; number <= 3; ++number)
        writeFile(cacheFile(cache, number), std::string(60, 'x'));
    cache.scan();
    ASSERT_EQ(cache.totalBytes(), 180);
    const auto records = chainOf({30});
    EXPECT_TRUE(cache.append(records.get()));
    // File 1 has room, as 60 is below 100, so the 35-byte frame goes there and the total rises to
    // 215. Dropping file 1 takes the new record with it and leaves 60 + 60.
    EXPECT_EQ(cache.totalBytes(), 120);
    EXPECT_EQ(cache.numberAt(0), 2);
    EXPECT_FALSE(Metriva::fileExists(cacheFile(cache, 1)));
}

TEST_F(CacheManagerTest, TheLastFileNumberWritesThenEmptiesTheCache) {
    CacheManager cache("Korvant", "14.0", 50, 100);
    // This file is exactly at its limit and so has no room, which sends the record to 9999, the
    // highest number that four digits can hold.
    writeFile(cacheFile(cache, 9998), std::string(100, 'x'));
    writeFile(cacheFile(cache, 9999), std::string(10, 'x'));
    cache.scan();
    const auto records = chainOf({10});
    // The record is written, but the whole cache is then emptied, so the result says that it was
    // not kept.
    EXPECT_FALSE(cache.append(records.get()));
    EXPECT_EQ(cache.fileCount(), 0);
    EXPECT_FALSE(Metriva::fileExists(cacheFile(cache, 9999)));
}

TEST_F(CacheManagerTest, ADisabledCacheSaysTheRecordsWereNotKept) {
    CacheManager cache("Korvant", "14.0", 50, 1048576);
    // A folder where the cache file should be: opening it fails hard.
    mkdir(cacheFile(cache, 1).c_str(), 0700);
    cache.scan();
    const auto records = chainOf({10});
    EXPECT_FALSE(cache.append(records.get()));
    EXPECT_TRUE(cache.isDisabled());
    // The disabled state lasts, so a later append is refused as well.
    EXPECT_FALSE(cache.append(records.get()));
}

} // namespace
