/*
 * Writes compound files into a temporary folder and reads them back through storages and streams.
 * An opened file gives its root storage, which gives streams and nested storages; the tests that
 * read back commit first and then open the file anew. The writers sit in inner scopes, so that the
 * file is closed before the next open. Failures show as an empty or false result, and opening or
 * creating also fills a StorageStatus with the reason.
 */
#include "platform/storage/CompoundFile.h"

#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

class CompoundFileTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test meets the files of another.
    const TempFolder folder_;
};

// The id is compared byte for byte, so a reordering on only one of the two ways, writing or
// reading, would show.
const CompoundFile::ClassId sampleId = {0xED, 0x92, 0xF1, 0x72, 0x39, 0x35, 0xD3, 0x11,
                                        0x98, 0x68, 0x08, 0x00, 0x09, 0xFC, 0xCD, 0x11};

// The standard fixes the output of mt19937, so the same count and seed give the same bytes again.
// A test can therefore call this a second time for its expected value instead of keeping the
// first.
std::string bytesOf(std::size_t count, unsigned seed) {
    std::string text(count, '\0');
    std::mt19937 random(seed);
    for (char& c : text)
        c = static_cast<char>(random());
    return text;
}

// An ASSERT needs a void function and returns from that function only, so the calling test goes on
// after a failure here.
void writeStream(CompoundStorage storage, const std::string& name, const std::string& bytes) {
    StorageStatus status;
    auto stream = storage.createStream(name, status);
    ASSERT_TRUE(stream) << name;
    ASSERT_TRUE(stream->write(bytes.data(), bytes.size()));
}

std::string readStream(const CompoundStorage& storage, const std::string& name) {
    StorageStatus status;
    auto stream = storage.openStream(name, status);
    // The marker text makes a missing stream show up in the caller's comparison, and keeps it
    // apart from an empty one.
    if (!stream)
        return "<missing>";
    std::string bytes(stream->size(), '\0');
    std::size_t total = 0;
    // Small steps check that each read goes on where the last one stopped: 5000 bytes take at
    // least five reads, and a read of 0 ends the loop.
    while (std::size_t count = stream->read(bytes.data() + total, 1000))
        total += count;
    // A count of 0 can mean the end or an error; failed() tells them apart.
    EXPECT_FALSE(stream->failed());
    // Cutting to the bytes that came turns a short read into a mismatch instead of trailing nulls.
    return bytes.substr(0, total);
}

TEST_F(CompoundFileTest, WrittenTreeReadsBackWithItsClassId) {
    auto path = folder_ / "model.tolv";
    // The sizes lie on both sides of 4096 bytes, below which the format keeps a stream in its mini
    // stream: 100 is below, 5000 and 200000 are above.
    const std::string big = bytesOf(200000, 1), small = bytesOf(100, 2), inner = bytesOf(5000, 3);
    StorageStatus status;
    {
        auto file = CompoundFile::open(path, CompoundFile::Mode::create, status);
        ASSERT_TRUE(file);
        file->setClassId(sampleId);
        writeStream(file->root(), "CoreData", big);
        writeStream(file->root(), "ModelInfo", small);
        auto sub = file->root().createStorage("3D", status);
        ASSERT_TRUE(sub);
        writeStream(*sub, "COMMON", inner);
        ASSERT_TRUE(file->commit());
    }
    EXPECT_TRUE(CompoundFile::isCompoundFile(path));
    auto file = CompoundFile::open(path, CompoundFile::Mode::read, status);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->classId(), sampleId);
    // Collecting into a map leaves the order of the entries open. An entry that is missing would
    // read as {false, 0} and fail the size checks below.
    std::map<std::string, std::pair<bool, std::uint64_t>> listed;
    for (const auto& entry : file->root().entries())
        listed[entry.name] = {entry.isStorage, entry.size};
    EXPECT_EQ(listed["CoreData"], std::make_pair(false, std::uint64_t{200000}));
    EXPECT_EQ(listed["ModelInfo"], std::make_pair(false, std::uint64_t{100}));
    EXPECT_TRUE(listed["3D"].first);
    EXPECT_EQ(readStream(file->root(), "CoreData"), big);
    EXPECT_EQ(readStream(file->root(), "ModelInfo"), small);
    auto sub = file->root().openStorage("3D", status);
    ASSERT_TRUE(sub);
    EXPECT_EQ(readStream(*sub, "COMMON"), inner);
}

TEST_F(CompoundFileTest, ReplacingOneStreamKeepsTheOthers) {
    auto path = folder_ / "object.obj";
    StorageStatus status;
    {
        auto file = CompoundFile::open(path, CompoundFile::Mode::create, status);
        ASSERT_TRUE(file);
        file->setClassId(sampleId);
        writeStream(file->root(), "CoreData", "old");
        writeStream(file->root(), "PreviewImage", bytesOf(70000, 4));
        ASSERT_TRUE(file->commit());
    }
    {
        auto file = CompoundFile::open(path, CompoundFile::Mode::readWrite, status);
        ASSERT_TRUE(file);
        EXPECT_EQ(readStream(file->root(), "CoreData"), "old");
        // Creating a stream under a taken name replaces its contents, here 3 bytes by 12.
        writeStream(file->root(), "CoreData", "new contents");
        ASSERT_TRUE(file->commit());
    }
    auto file = CompoundFile::open(path, CompoundFile::Mode::read, status);
    ASSERT_TRUE(file);
    // The second session never set the class id, so it must have been carried over from the file.
    EXPECT_EQ(file->classId(), sampleId);
    EXPECT_EQ(readStream(file->root(), "CoreData"), "new contents");
    EXPECT_EQ(readStream(file->root(), "PreviewImage"), bytesOf(70000, 4));
    // Two entries show that the replacement left no second CoreData behind.
    EXPECT_EQ(file->root().entries().size(), 2u);
}

TEST_F(CompoundFileTest, AStreamIsWrittenAnywhereUpToItsEnd) {
    auto path = folder_ / "header.obj";
    StorageStatus status;
    {
        auto file = CompoundFile::open(path, CompoundFile::Mode::create, status);
        ASSERT_TRUE(file);
        auto stream = file->root().createStream("CoreData", status);
        ASSERT_TRUE(stream->write("0000payload", 11));
        // The stream holds 11 bytes, so position 12 lies beyond its end and is refused; a seek
        // does not make a stream grow.
        EXPECT_FALSE(stream->seek(12));
        ASSERT_TRUE(stream->seek(0));
        // Four bytes are overwritten in place, and the seven of "payload" behind them must stay.
        ASSERT_TRUE(stream->write("HEAD", 4));
        ASSERT_TRUE(file->commit());
    }
    auto file = CompoundFile::open(path, CompoundFile::Mode::read, status);
    EXPECT_EQ(readStream(file->root(), "CoreData"), "HEADpayload");
}

TEST_F(CompoundFileTest, OpenFailuresTellWhy) {
    StorageStatus status;
    EXPECT_FALSE(CompoundFile::open(folder_ / "none.tolv", CompoundFile::Mode::read, status));
    EXPECT_EQ(status, StorageStatus::fileNotFound);
    // Here the folder itself is missing, which is told apart from a missing file in an existing
    // folder.
    EXPECT_FALSE(CompoundFile::open(folder_ / "no" / "x.tolv", CompoundFile::Mode::read, status));
    EXPECT_EQ(status, StorageStatus::pathNotFound);

    auto plain = folder_ / "plain.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is looked at.
    std::ofstream(plain) << "not a compound file, but long enough to be looked at by the reader";
    EXPECT_FALSE(CompoundFile::isCompoundFile(plain));
    EXPECT_FALSE(CompoundFile::open(plain, CompoundFile::Mode::read, status));
    EXPECT_EQ(status, StorageStatus::notCompoundFile);
    // Create mode never takes over an existing file, whatever it contains.
    EXPECT_FALSE(CompoundFile::open(plain, CompoundFile::Mode::create, status));
    EXPECT_EQ(status, StorageStatus::alreadyExists);

    auto file = CompoundFile::open(folder_ / "new.tolv", CompoundFile::Mode::create, status);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->root().openStream("CoreData", status));
    EXPECT_EQ(status, StorageStatus::entryNotFound);
    EXPECT_FALSE(file->root().createStream("a/b", status));
    EXPECT_EQ(status, StorageStatus::pathNotFound);
    // The format allows 31 characters for an entry name, so 100 must be refused.
    EXPECT_FALSE(file->root().createStream(std::string(100, 'x'), status));
}

TEST_F(CompoundFileTest, AReadOnlyFileRefusesChanges) {
    auto path = folder_ / "readonly.tolv";
    StorageStatus status;
    {
        auto file = CompoundFile::open(path, CompoundFile::Mode::create, status);
        writeStream(file->root(), "CoreData", "x");
        ASSERT_TRUE(file->commit());
    }
    auto file = CompoundFile::open(path, CompoundFile::Mode::read, status);
    ASSERT_TRUE(file);
    // The stream exists, yet opening it for replacement is already refused, before any byte is
    // written.
    EXPECT_FALSE(file->root().createStream("CoreData", status));
    EXPECT_EQ(status, StorageStatus::accessDenied);
    EXPECT_FALSE(file->root().remove("CoreData"));
    EXPECT_FALSE(file->commit());
}

TEST_F(CompoundFileTest, ACommitThatCannotWriteFails) {
    auto sub = folder_ / "gone";
    fs::create_directories(sub);
    auto path = sub / "model.tolv";
    StorageStatus status;
    auto file = CompoundFile::open(path, CompoundFile::Mode::create, status);
    ASSERT_TRUE(file);
    writeStream(file->root(), "CoreData", "x");
    // On POSIX an open file can still be written after its folder is gone, so successful writes
    // alone would not prove that the model was saved.
    fs::remove_all(sub);
    EXPECT_FALSE(file->commit());
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
