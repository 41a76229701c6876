/*
 * Writes scenes to bytes and reads them back, to check that groups of registered classes keep
 * their class, fields and children. A class hands its own values to the writer as 32-bit integers
 * through storedFields() and takes them back in restoreFields(), which can refuse them and so fail
 * the whole file. Writer and reader both need the class to be registered with the factory, so the
 * fixture registers it before each test and removes it afterwards.
 */
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtFileWriter.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtHierarchy.h"
#include "platform/jt/JtRangeLOD.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

namespace {

// A group class of an application, with two fields of its own.
class FlaggedGroup : public JtGroup {
    JT_DECLARE_TYPE
public:
    JtRef<JtBase> _virtualClone() const override { return new FlaggedGroup(*this); }
    // The order of the values is the order in the file and must match the indices used in
    // restoreFields().
    std::vector<std::int32_t> storedFields() const override { return {flags, level}; }
    bool restoreFields(std::span<const std::int32_t> fields) override {
        // Both checks come before the first assignment, so refused fields leave the object
        // unchanged.
        if (fields.size() != 2 || fields[1] < 0)
            return false;
        flags = fields[0];
        level = fields[1];
        return true;
    }

    std::int32_t flags = 0;
    std::int32_t level = 0;
};

const JtType* FlaggedGroup::classType() {
    // The type is built once, on the first call, and its address stays the same, which lets the
    // tests compare types by pointer.
    static const JtType type(
        JtTypeId::fromGuid(0x5A5A0001, 0x1234, 0x5678, {1, 1, 2, 3, 5, 8, 13, 21}), "FlaggedGroup",
        JtGroup::classType(), sizeof(FlaggedGroup), Jt::createDefault<FlaggedGroup>);
    return &type;
}

class ClassGroupFile : public ::testing::Test {
protected:
    // If registration fails, the fatal check here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(JtFactory::addType(FlaggedGroup::classType())); }
    void TearDown() override { JtFactory::removeType(FlaggedGroup::classType()); }

    // A plain group holding a flagged group that holds a part.
    static JtRef<JtGroup> scene() {
        JtRef<JtGroup> top(new JtGroup);
        JtRef<FlaggedGroup> flagged(new FlaggedGroup);
        flagged->flags = 9;
        flagged->level = 4;
        flagged->setTravMask(0x5);
        flagged->appendChild(JtRef<JtNode>(new JtPartNode));
        top->appendChild(flagged);
        return top;
    }
    // Shared by the tests that need bytes; a failed write is reported here with the writer's error
    // text.
    static std::string written(const JtNode& root) {
        std::string bytes;
        std::string error;
        EXPECT_TRUE(JtFileWriter::writeBytes(root, {}, bytes, error)) << error;
        return bytes;
    }
};

TEST_F(ClassGroupFile, AGroupOfARegisteredClassReadsBackWithItsClassAndFields) {
    const std::string bytes = written(*scene());
    JtFileContents contents;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(bytes, contents, error)) << error;
    auto* top = static_cast<JtGroup*>(contents.root.get());
    ASSERT_EQ(top->numChildren(), 1);
    // This check must come before the cast below, since static_cast does not test the class at run
    // time.
    ASSERT_EQ(top->child(0)->type(), FlaggedGroup::classType());
    const auto& flagged = static_cast<const FlaggedGroup&>(*top->child(0));
    EXPECT_EQ(flagged.flags, 9);
    EXPECT_EQ(flagged.level, 4);
    EXPECT_EQ(flagged.travMask(), 0x5u);
    ASSERT_EQ(flagged.numChildren(), 1);
    EXPECT_EQ(flagged.child(0)->type(), JtPartNode::classType());
    // Writing the scene that was read gives the same bytes, which also covers what the checks
    // above do not look at.
    EXPECT_EQ(written(*top), bytes);
}

TEST_F(ClassGroupFile, AClassTheReaderDoesNotKnowOrFieldsItRefusesFailTheFile) {
    const std::string bytes = written(*scene());
    JtFileContents contents;
    std::string error;
    // Fields the class refuses: the level is stored right after the flags.
    std::string refused = bytes;
    // The count 2, the flags 9 and the level 4, each as four bytes with the lowest first. The
    // length 12 is given because the text would otherwise end at its first zero byte.
    const std::string fields = std::string("\x02\0\0\0\x09\0\0\0\x04\0\0\0", 12);
    const std::size_t at = refused.find(fields);
    ASSERT_NE(at, std::string::npos);
    // The level starts 8 bytes in. Setting its lowest and highest byte makes it 0xFF0000FF, which
    // is negative, so restoreFields() refuses it.
    refused[at + 8] = '\xFF';
    refused[at + 11] = '\xFF';
    EXPECT_FALSE(JtFileReader::readBytes(refused, contents, error));
    EXPECT_EQ(contents.root, nullptr);

    // The same bytes that read well with the class registered must fail without it, and leave no
    // root behind.
    JtFactory::removeType(FlaggedGroup::classType());
    EXPECT_FALSE(JtFileReader::readBytes(bytes, contents, error));
    EXPECT_EQ(contents.root, nullptr);
    // Registered again so that the factory is as SetUp() left it when TearDown() removes the
    // class.
    ASSERT_TRUE(JtFactory::addType(FlaggedGroup::classType()));
}

TEST_F(ClassGroupFile, AnUnregisteredClassIsNotWritten) {
    JtFactory::removeType(FlaggedGroup::classType());
    std::string bytes;
    std::string error;
    EXPECT_FALSE(JtFileWriter::writeBytes(*scene(), {}, bytes, error));
    // The error text has to name the class that stopped the writing.
    EXPECT_NE(error.find("FlaggedGroup"), std::string::npos) << error;
    ASSERT_TRUE(JtFactory::addType(FlaggedGroup::classType()));
}

} // namespace

namespace {

TEST(RangeLODFile, ARangeLODReadsBackWithItsRanges) {
    // The toolkit registers the class itself.
    ASSERT_EQ(JtFactory::findType(JtRangeLOD::classType()->id()), JtRangeLOD::classType());
    JtRef<JtRangeLOD> lod(new JtRangeLOD);
    ASSERT_TRUE(lod->setRanges({2.5f, 40}));
    lod->appendChild(JtRef<JtNode>(new JtPartNode));
    lod->appendChild(JtRef<JtNode>(new JtPartNode));
    std::string bytes;
    std::string error;
    ASSERT_TRUE(JtFileWriter::writeBytes(*lod, {}, bytes, error)) << error;
    JtFileContents contents;
    ASSERT_TRUE(JtFileReader::readBytes(bytes, contents, error)) << error;
    ASSERT_EQ(contents.root->type(), JtRangeLOD::classType());
    const auto& read = static_cast<const JtRangeLOD&>(*contents.root);
    EXPECT_EQ(read.ranges(), (std::vector<float>{2.5f, 40}));
    EXPECT_EQ(read.numChildren(), 2);
    std::string again;
    ASSERT_TRUE(JtFileWriter::writeBytes(read, {}, again, error)) << error;
    EXPECT_EQ(again, bytes);

    // Ranges that do not rise are refused as the file's.
    const std::array<std::int32_t, 2> falling{std::bit_cast<std::int32_t>(5.0f),
                                              std::bit_cast<std::int32_t>(1.0f)};
    // The fields carry the bit patterns of the floats, so 5 followed by 1 arrives as two integers
    // and is only seen to fall once turned back.
    EXPECT_FALSE(JtRef<JtRangeLOD>(new JtRangeLOD)->restoreFields(falling));
}

} // namespace
