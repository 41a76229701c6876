#include "KorvantCore/startup/ReaderRegistries.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/CarrierFactory.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/ElementFactory.h"
#include "KorvantCore/registry/ListFactory.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

const std::string header = "Tolvane\nVersion: " + ObjFileWriter::versionText() + "\n";

// Reads its length and passes over the rest of its block; its reader answers 1 only for a
// length above 0.
class Sequence : public TolvaneObject {
public:
    explicit Sequence(NwObj* owner) : owner(owner) {}

    int readFrom(ObjFileReader& reader) override {
        if (std::string_view(reader.peekKeyword()) == "length")
            length = reader.readInt();
        reader.skipBlock();
        return length > 0 ? 1 : 0;
    }

    NwObj* owner;
    int length = 0;
};

TolvaneObject* createSequence(NwObj* owner) {
    return new Sequence(owner);
}

TolvaneObject* createElement() {
    return new Sequence(nullptr);
}

// A creator that gives nothing.
TolvaneObject* createNoStructure(NwObj*) {
    return nullptr;
}

NwObj* createNoObject(int) {
    return nullptr;
}

// A node that reads its width; its reader answers 1 only for a width above 0.
class Toolbar : public NwObj {
public:
    explicit Toolbar(int mode) : NwObj(nullptr, mode), mode(mode) {
        ++created;
        last = this;
    }

    NwObj* cloneObject(int cloneMode) override { return new Toolbar(cloneMode); }
    int readFrom(ObjFileReader& reader) override {
        if (std::string_view(reader.peekKeyword()) == "width")
            width = reader.readInt();
        reader.skipBlock();
        return width > 0 ? 1 : 0;
    }

    static inline int created = 0;
    static inline Toolbar* last = nullptr;
    int mode;
    int width = 0;
};

NwObj* createToolbar(int mode) {
    return new Toolbar(mode);
}

struct Started {
    explicit Started(const std::string& text) : reader("Tolvane") {
        reader.stream().startInflate(std::make_unique<MemorySource>(plainStream(text)));
        EXPECT_EQ(reader.start(), 0);
    }
    ObjFileReader reader;
};

TEST(ReaderRegistriesTest, AKeywordCreatesItsObjectWhichReadsItsBlock) {
    ListFactory::add({"test_1d", createSequence});
    // A keyword registered again is appended behind the first entry, which keeps winning.
    ListFactory::add({"test_1d", createNoStructure});
    EXPECT_EQ(ListFactory::find("test_1d"), createSequence);

    Started text(header + "\ntest_1d {\nlength 12\n}\nTest_1d {\n}\nnext");
    std::unique_ptr<TolvaneObject> read(ReaderRegistries::readListObject(text.reader));
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<Sequence*>(read.get())->length, 12);
    // Keywords other than class names compare byte for byte; an unknown one stays unread.
    EXPECT_EQ(ReaderRegistries::readListObject(text.reader), nullptr);
    EXPECT_STREQ(text.reader.peekKeyword(), "Test_1d");
}

TEST(ReaderRegistriesTest, AListKindReadInACarriersPlaceIsCreatedForTheNode) {
    ListFactory::add({"test_2d", createSequence});
    // A keyword of its own: the core's carriers are registered once another test starts it.
    CarrierFactory::add("test_carr", createSequence);
    Toolbar node(NwObj::modeDerive);

    Started text(header + "\ntest_2d {\nlength 3\n}\ntest_carr {\nlength 4\n}\ntest_carr {\n}");
    std::unique_ptr<TolvaneObject> list(ReaderRegistries::readCarrier(text.reader, &node));
    ASSERT_TRUE(list);
    EXPECT_EQ(static_cast<Sequence*>(list.get())->owner, &node);
    EXPECT_EQ(static_cast<Sequence*>(list.get())->length, 3);
    std::unique_ptr<TolvaneObject> carrier(ReaderRegistries::readCarrier(text.reader, &node));
    ASSERT_TRUE(carrier);
    EXPECT_EQ(static_cast<Sequence*>(carrier.get())->length, 4);
    // A carrier is no list of its own.
    EXPECT_EQ(ReaderRegistries::readListObject(text.reader), nullptr);
    EXPECT_STREQ(text.reader.peekKeyword(), "test_carr");
}

TEST(ReaderRegistriesTest, ProductionElementsComeFromTheElementFactory) {
    ElementFactory::add({"test_stack", createElement});
    Started text(header + "\ntest_stack {\nlength 7\n}\nTEST_STACK {\n}");
    std::unique_ptr<TolvaneObject> element(ReaderRegistries::readElement(text.reader));
    ASSERT_TRUE(element);
    EXPECT_EQ(static_cast<Sequence*>(element.get())->length, 7);
    EXPECT_EQ(ReaderRegistries::readElement(text.reader), nullptr);
    EXPECT_STREQ(text.reader.peekKeyword(), "TEST_STACK");
}

// A carrier, a list and an element whose reader fails are kept with what they took, and the
// loss is noted as a read error; a good read notes nothing.
TEST(ReaderRegistriesTest, AStructureWhoseReaderFailsIsKeptAndNoted) {
    ListFactory::add({"test_1d", createSequence});
    CarrierFactory::add("test_carr", createSequence);
    ElementFactory::add({"test_stack", createElement});
    using Read = TolvaneObject* (*)(ObjFileReader&);
    const struct {
        const char* keyword;
        Read read;
    } cases[] = {
        {"test_1d", [](ObjFileReader& reader) { return ReaderRegistries::readListObject(reader); }},
        {"test_carr",
         [](ObjFileReader& reader) { return ReaderRegistries::readCarrier(reader, nullptr); }},
        {"test_stack", [](ObjFileReader& reader) { return ReaderRegistries::readElement(reader); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        const std::string keyword = c.keyword;
        Started text(header + "\n" + keyword + " {\nlength 2\n}\n" + keyword +
                     " {\nlength 0\n}\nafter");
        ConsoleRecorder console;
        std::unique_ptr<TolvaneObject> good(c.read(text.reader));
        ASSERT_TRUE(good);
        EXPECT_EQ(console.output, "");
        std::unique_ptr<TolvaneObject> damaged(c.read(text.reader));
        ASSERT_TRUE(damaged);
        EXPECT_EQ(console.output,
                  "Read error. Last Keyword was " + std::string(damaged->getClassName()) + "\n");
        EXPECT_STREQ(text.reader.peekKeyword(), "after");
    }
}

TEST(ReaderRegistriesTest, ClassNamesCompareWithoutRegardToCase) {
    std::uint32_t count = ClassFactory::add("TestToolbar", createToolbar);
    // Registering a class name again appends to the same bucket; the first entry stays found.
    EXPECT_EQ(ClassFactory::add("TESTTOOLBAR", createNoObject), count + 1);
    EXPECT_EQ(ClassFactory::find("testtoolbar"), createToolbar);
    EXPECT_EQ(ClassFactory::find("TestToolbars"), nullptr);

    Started text(header + "\ntestTOOLBAR {\n a 1\n}\nTestToolBar {\n width 5\n}\nafter");
    int before = Toolbar::created;
    // The object whose reader fails is not answered; it stays to its creator's test.
    EXPECT_EQ(ReaderRegistries::readObject(text.reader), nullptr);
    EXPECT_EQ(Toolbar::created, before + 1);
    Toolbar::last->destroyNow();
    NwObj* read = ReaderRegistries::readObject(text.reader);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<Toolbar*>(read)->mode, NwObj::modeCopy);
    EXPECT_EQ(static_cast<Toolbar*>(read)->width, 5);
    read->destroyNow();
    EXPECT_STREQ(text.reader.peekKeyword(), "after");
}

TEST(ReaderRegistriesTest, AHeldObjectIsKeptWhateverItsReaderAnswers) {
    ClassFactory::add("TestToolbar", createToolbar);
    ClassFactory::add("NwNothing", createNoObject);
    Started text(header + "\nTESTTOOLBAR {\n a 1\n}\nNwNothing {\n b { c }\n}\nNwUnknown {\n}");
    NwObj* read = ReaderRegistries::readHeldObject(text.reader);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(static_cast<Toolbar*>(read)->mode, NwObj::modeCopy);
    EXPECT_EQ(static_cast<Toolbar*>(read)->width, 0);
    read->destroyNow();
    EXPECT_EQ(ReaderRegistries::readHeldObject(text.reader), nullptr);
    EXPECT_EQ(ReaderRegistries::readHeldObject(text.reader), nullptr);
    EXPECT_STREQ(text.reader.peekKeyword(), "NwUnknown");
}

// A structure that is not created is lost to the node that would own it: noted as a read error.
TEST(ReaderRegistriesTest, TheBlockOfAnObjectThatIsNotCreatedIsPassedOver) {
    ClassFactory::add("NwNothing", createNoObject);
    CarrierFactory::add("no_carr", createNoStructure);
    Started text(header + "\nNwNothing {\n a { b }\n}\nno_carr {\n c 1\n}\nafter");
    ConsoleRecorder console;
    EXPECT_EQ(ReaderRegistries::readObject(text.reader), nullptr);
    EXPECT_EQ(console.output, "");
    EXPECT_EQ(ReaderRegistries::readCarrier(text.reader, nullptr), nullptr);
    EXPECT_EQ(console.output, "Read error. Last Keyword was no_carr\n");
    EXPECT_STREQ(text.reader.peekKeyword(), "after");
}

} // namespace
