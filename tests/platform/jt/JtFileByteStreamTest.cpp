/*
 * Checks that a file stream opened for writing puts its file in the old one's place in one step,
 * when it is closed. Until then the written bytes sit in a second file in the same folder and the
 * old file keeps its content. The fixture lays down a good file, and the failing tests cut the
 * work off at a different point each, then look for the old bytes and for no leftover beside them.
 */
#include "platform/jt/JtFileByteStream.h"

#include "platform/jt/JtErrorState.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class JtFileByteStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Errors are kept so that the tests can read their text. The one taken and dropped here
        // may stem from an earlier test and would otherwise be mistaken for this one's.
        JtErrorState::setKeepErrors(true);
        JtErrorState::takeLastError();
        TempFolder::write(target_, good_);
    }
    void TearDown() override { JtErrorState::setKeepErrors(false); }

    // The folder holds the good file and nothing beside it.
    void expectGoodFileKept() const {
        EXPECT_EQ(TempFolder::read(target_), good_);
        int entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder_.path()))
            ++entries;
        EXPECT_EQ(entries, 1);
    }

    // Declared before target_, whose initialiser needs the folder: members are built in the order
    // of their declaration.
    TempFolder folder_;
    const std::filesystem::path target_ = folder_ / "model.jt";
    const std::string good_ = "the good file's bytes";
    const std::string fresh_ = std::string(64, 'n');
};

TEST_F(JtFileByteStreamTest, AClosedFileTakesTheOldOnesPlace) {
    {
        JtFileByteStream file(JtString(target_.c_str()), false);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.writeBytes(fresh_.data(), fresh_.size()));
        EXPECT_EQ(TempFolder::read(target_), good_) << "replaced before it is complete";
        ASSERT_TRUE(file.close());
    }
    EXPECT_EQ(TempFolder::read(target_), fresh_);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(JtFileByteStreamTest, AWriteThatBreaksOffLeavesTheOldFile) {
    {
        JtFileByteStream file(JtString(target_.c_str()), false);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.writeBytes(fresh_.data(), 10));
        // Gone without being closed, as when the writer's work throws.
    }
    expectGoodFileKept();
}

TEST_F(JtFileByteStreamTest, ACloseThatCannotWriteTheLastBytesLeavesTheOldFile) {
    JtFileByteStream file(JtString(target_.c_str()), false);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.writeBytes(fresh_.data(), fresh_.size()));
    {
        // The 64 bytes were accepted by writeBytes but are still held back in the stream, so it is
        // the closing that has to put them on the disk and runs into the limit of 16.
        const FileSizeLimit limit(16);
        EXPECT_FALSE(file.close());
    }
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->condition().find("cannot close"), std::string::npos) << error->condition();
    expectGoodFileKept();
}

TEST_F(JtFileByteStreamTest, AFileWhoseWriteFailedIsNotPutInTheOldOnesPlace) {
    JtFileByteStream file(JtString(target_.c_str()), false);
    ASSERT_TRUE(file.open());
    // More than the stream holds back, so that the write itself reaches the disk and fails.
    const std::string many(1 << 16, 'm');
    {
        const FileSizeLimit limit(16);
        // 65536 bytes against a limit of 16: here writeBytes itself reports the failure, unlike in
        // the test above.
        EXPECT_FALSE(file.writeBytes(many.data(), many.size()));
    }
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->condition().find("cannot write"), std::string::npos) << error->condition();
    // Closing after a failed write must fail as well, since a success would mean that the
    // incomplete file had replaced the good one.
    EXPECT_FALSE(file.close());
    expectGoodFileKept();
}

TEST_F(JtFileByteStreamTest, AFileThatCannotTakeTheOldOnesPlaceLeavesItAndSaysSo) {
    JtFileByteStream file(JtString(target_.c_str()), false);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.writeBytes(fresh_.data(), fresh_.size()));
    // The written file is lost before it is closed: there is nothing to put in the old one's
    // place.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        if (entry.path() != target_)
            std::filesystem::remove(entry.path());
    EXPECT_FALSE(file.close());
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->condition().find("cannot replace"), std::string::npos) << error->condition();
    expectGoodFileKept();
}

} // namespace
