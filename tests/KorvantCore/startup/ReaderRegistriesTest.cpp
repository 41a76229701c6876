#include "KorvantCore/startup/ReaderRegistries.h"

#include "KorvantBase/Object.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "tests/KorvantCore/startup/KeywordTextFiles.h"

#include <gtest/gtest.h>

namespace {

const std::string header = "Tolvane\nVersion: 18.0.2.1258\n";

class Sequence : public Object {
public:
    int length = 0;
};

// Creates the object and lets it read its block, as the classes' factories do.
Object* readSequence(ObjFileReader& reader) {
    auto* sequence = new Sequence;
    if (std::string_view(reader.peekKeyword()) == "length")
        sequence->length = reader.readInt();
    reader.skipBlock();
    return sequence;
}

int nodesCreated = 0;

NwObj* countNode(ObjFileReader& reader) {
    ++nodesCreated;
    reader.skipBlock();
    return nullptr;
}

struct Started {
    explicit Started(const std::string& text) : reader("Tolvane") {
        reader.stream().startInflate(std::make_unique<MemorySource>(plainStream(text)));
        EXPECT_EQ(reader.start(), 0);
    }
    ObjFileReader reader;
};

TEST(ReaderRegistriesTest, AKeywordCreatesItsObjectWhichReadsItsBlock) {
    auto& lists = ReaderRegistries::lists();
    EXPECT_TRUE(lists.add("list_1d", readSequence));
    EXPECT_FALSE(lists.add("list_1d", readSequence));

    Started text(header + "\nlist_1d {\nlength 12\n}\nList_1d {\n}\nnext");
    std::unique_ptr<Object> read(lists.read(text.reader));
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<Sequence*>(read.get())->length, 12);
    // Keywords other than class names compare byte for byte; an unknown one stays unread.
    EXPECT_EQ(lists.read(text.reader), nullptr);
    EXPECT_STREQ(text.reader.peekKeyword(), "List_1d");
}

TEST(ReaderRegistriesTest, ClassNamesCompareWithoutRegardToCase) {
    auto& nodes = ReaderRegistries::nodeClasses();
    EXPECT_TRUE(nodes.add("NwToolbar", countNode));
    EXPECT_FALSE(nodes.add("NWTOOLBAR", countNode));
    EXPECT_EQ(nodes.find("nwtoolbar"), countNode);
    EXPECT_EQ(nodes.find("NwToolbars"), nullptr);

    Started text(header + "\nnwTOOLBAR {\n a 1\n}\nafter");
    EXPECT_EQ(nodes.read(text.reader), nullptr);
    EXPECT_EQ(nodesCreated, 1);
    EXPECT_STREQ(text.reader.peekKeyword(), "after");
}

} // namespace
