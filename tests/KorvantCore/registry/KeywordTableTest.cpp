#include "KorvantCore/registry/KeywordTable.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/registry/BrokerListName.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/WordValue.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/Console.h"
#include "tests/KorvantCore/registry/StartedNames.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Keywords : public testing::Test {
protected:
    void SetUp() override { startNames(); }
    const KeywordTable& comment = TestClasses::commentKeywords;
};

TEST(KeywordBuckets, FirstByteFoldedToLowerCaseLowFiveBits) {
    struct Case {
        const char* keyword;
        std::uint32_t bucket;
    };
    for (Case c : {Case{"ident", 9}, Case{"Ident", 9}, Case{"IDENT", 9}, Case{"_hidden", 31},
                   Case{"0offset", 16}, Case{"plaintext", 16}, Case{"a", 1}, Case{"Z", 26},
                   Case{"9", 25}, Case{"\303\204", 3}, Case{"", 0}})
        EXPECT_EQ(KeywordTable::bucketOf(c.keyword), c.bucket) << c.keyword;
    // Latin-1 capitals fold, the multiplication sign does not.
    EXPECT_EQ(KeywordTable::foldLatin1(0xC4), 0xE4);
    EXPECT_EQ(KeywordTable::foldLatin1(0xDE), 0xFE);
    EXPECT_EQ(KeywordTable::foldLatin1(0xD7), 0xD7);
    EXPECT_EQ(KeywordTable::foldLatin1(0xDF), 0xDF);
}

TEST_F(Keywords, FindGivesTheIdInAnyLetterCase) {
    EXPECT_EQ(comment.find("ident"), 1);
    EXPECT_EQ(comment.find("IdEnT"), 1);
    EXPECT_EQ(comment.find("PLAINTEXT"), 5);
    EXPECT_EQ(comment.find("0offset"), 6);
    EXPECT_EQ(comment.find("identity"), 0);
    // No keyword begins with "q": an empty bucket.
    EXPECT_TRUE(comment.bucket(KeywordTable::bucketOf("query")).empty());
    EXPECT_EQ(comment.find("query"), 0);
}

TEST_F(Keywords, RowsKeepTheirOrderWithinABucketAndById) {
    const std::vector<const KeywordRow*>& i = comment.bucket(9);
    ASSERT_EQ(i.size(), 2u);
    EXPECT_STREQ(i[0]->keyword, "ident");
    EXPECT_STREQ(i[1]->keyword, "icon");
    // "0offset" shares the bucket of "plaintext", after it.
    const std::vector<const KeywordRow*>& p = comment.bucket(16);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_STREQ(p[0]->keyword, "plaintext");
    EXPECT_STREQ(p[1]->keyword, "0offset");
    EXPECT_EQ(comment.rowCount(), 6);
    EXPECT_STREQ(comment.byId(1).keyword, "ident");
    EXPECT_STREQ(comment.byId(6).keyword, "0offset");
}

TEST(WordValues, DirectionsInEitherLanguage) {
    EXPECT_EQ(findWordValue(sortDirectionWords, "UP"), 1);
    EXPECT_EQ(findWordValue(sortDirectionWords, "Auf"), 1);
    EXPECT_EQ(findWordValue(sortDirectionWords, "ab"), 2);
    EXPECT_EQ(findWordValue(sortDirectionWords, "sideways"), 0);
    EXPECT_EQ(findWordValue(shiftDirectionWords, "R\303\234CKW\303\204RTS"), 2);
    EXPECT_EQ(findWordValue(shiftDirectionWords, "Forward"), 1);
}

TEST(BrokerListNames, InTheModelLanguageWithEnglishFallback) {
    {
        ScopedSetting german(modelLanguage, memberGerman);
        EXPECT_STREQ(brokerListName(1), "UnbefriedigteImporter");
        EXPECT_STREQ(brokerListName(4), "AngeboteneDienste");
    }
    {
        ScopedSetting unknown(modelLanguage, 12);
        EXPECT_STREQ(brokerListName(2), "SatisfiedImporters");
    }
    EXPECT_STREQ(brokerListName(3), "AdministratedExporters");
    EXPECT_EQ(brokerListName(5), nullptr);
    EXPECT_EQ(brokerListName(0), nullptr);
}

// The console lines, as the main program's output window would receive them.
class OutputWindow : public IFrameWindowViewers {
public:
    OutputWindow() {
        install(this);
        setConsoleVisible(true);
    }
    ~OutputWindow() override {
        setConsoleVisible(false);
        install(nullptr);
    }
    void WriteToOutputA(const char* text, bool) override { written += text; }
    void WriteToOutput(const char16_t*, bool) override {}

    std::string written;
};

struct KeywordText {
    explicit KeywordText(const std::string& body) : reader("Tolvane") {
        std::string text = "Tolvane\nVersion: 18.0.2.1258\n\n" + body;
        reader.stream().startInflate(std::make_unique<MemorySource>(plainStream(text)));
        EXPECT_EQ(reader.start(), 0);
    }
    ObjFileReader reader;
};

// How a folder reads its object list: known class keywords create their objects, which read
// their blocks; any other keyword is skipped.
int readObjectList(ObjFileReader& reader) {
    int objects = 0;
    for (std::string keyword = reader.peekKeyword(); !keyword.empty() && keyword != "}";
         keyword = reader.peekKeyword()) {
        ClassFactory::Creator creator = ClassFactory::find(keyword.c_str());
        if (!creator) {
            KeywordTable::skipUnknown(reader);
            continue;
        }
        reader.consumeKeyword();
        creator(3);
        reader.skipBlock();
        ++objects;
    }
    return objects;
}

TEST_F(Keywords, AnUnknownKeywordInAListIsSkippedWithANoteAndTheRestIsRead) {
    OutputWindow window;
    int before = TestClasses::created.count;
    KeywordText text("TestNote {\n ident 1\n}\nNwGizmo {\n size 3\n inner {\n a 1\n }\n}\n"
                     "dummy 5\nTESTNOTE {\n text \"x\"\n}\n}\n");
    EXPECT_EQ(readObjectList(text.reader), 2);
    EXPECT_EQ(TestClasses::created.count, before + 2);
    EXPECT_EQ(TestClasses::created.mode, 3);
    // "dummy" is skipped without a note.
    EXPECT_EQ(window.written, "Keyword NwGizmo skipped.\n");
    EXPECT_STREQ(text.reader.peekKeyword(), "}");
}

} // namespace
