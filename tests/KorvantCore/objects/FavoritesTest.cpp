// The model's favourites: entries for objects and their attributes, their texts in the pane and
// the block of the model file that holds them.
#include "KorvantCore/objects/Favorites.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The numbers in a Favorites block are looked up in ObjFileReader's static table of saved objects,
// so the table is released before and after each test; an object registered by one test must not
// answer for a number read in the next.
class FavoritesTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        ObjFileReader::savedObjects().release();
    }
    void TearDown() override {
        // favourites is a member and outlives TearDown, so its entries are dropped here, ahead of
        // the base class's TearDown, while the objects they refer to are still there.
        favourites.clear();
        ObjFileReader::savedObjects().release();
        ObjectModelTest::TearDown();
    }

    TestNode* node(const char* name) {
        auto* made = new TestNode(name);
        root->adopt(made, false);
        return made;
    }

    static void addAttribute(NwIcon& holder, const char* name, std::uint32_t type) {
        holder.insertAttribute(holder.newAttribute(name, type), -1);
    }

    Favorites favourites;
};

TEST_F(FavoritesTest, TheSameEntryIsRefusedTheSecondTime) {
    TestObject* part = object(root, "Part");
    EXPECT_TRUE(favourites.add(*part));
    EXPECT_FALSE(favourites.add(*part));
    // Taken from the 3D view it is another entry, and so is one of its attributes.
    EXPECT_TRUE(favourites.add(*part, "", true));
    EXPECT_TRUE(favourites.add(*part, "Parts"));
    EXPECT_FALSE(favourites.add(*part, "Parts"));
    EXPECT_EQ(favourites.count(), 3u);
}

TEST_F(FavoritesTest, AListAttributeShowsThePathADotAndItsName) {
    TestNode* store = node("Store");
    addAttribute(*store, "Parts", FreeAttr::typeTable);
    addAttribute(*store, "Count", FreeAttr::typeInteger);
    ASSERT_TRUE(favourites.add(*store, "Parts"));
    ASSERT_TRUE(favourites.add(*store, "Count"));
    // add takes a name for which the object has no attribute; it is open that finds out, below at
    // index 2.
    ASSERT_TRUE(favourites.add(*store, "Missing"));
    const std::string path = store->getPath().value_or("");
    EXPECT_EQ(favourites.displayText(0), path + ".Parts");
    // Neither a method nor a list, nor an attribute of the object at all.
    EXPECT_FALSE(favourites.open(1));
    EXPECT_FALSE(favourites.open(2));
    // Three entries were added, so index 3 lies one past the last and open refuses it.
    EXPECT_FALSE(favourites.open(3));
}

TEST_F(FavoritesTest, ThreeDimensionalEntriesSayWhereTheyWereTaken) {
    TestObject* part = object(root, "Part");
    ASSERT_TRUE(favourites.add(*part, "", true));
    EXPECT_EQ(favourites.displayText(0), "3D - " + part->getPath().value_or(""));
    EXPECT_TRUE(favourites.open(0));
}

TEST_F(FavoritesTest, TheBlockHoldsEveryEntryWhoseObjectIsLeft) {
    TestObject* part = object(root, "Part");
    TestObject* gone = object(root, "Gone");
    ASSERT_TRUE(favourites.add(*part));
    ASSERT_TRUE(favourites.add(*gone));
    ASSERT_TRUE(favourites.add(*part, "Parts", true));
    gone->destroyNow();
    KeywordTextFile file;
    // Both lines carry the number 1 because they name the same object; then come the flag for the
    // 3D view and, where the entry has one, the attribute in quotes. The entry of the destroyed
    // object leaves no line.
    EXPECT_EQ(file.write([&](ObjFileWriter& writer) { favourites.writeTo(writer); }),
              "\nFavorites {\n- 1 False\n- 1 True \"Parts\"\n}\n");
}

TEST_F(FavoritesTest, AnUnknownObjectNumberIsReportedAndTheNextPaneUpdateDropsIt) {
    TestObject* part = object(root, "Part");
    ASSERT_TRUE(ObjFileReader::registerSavedObject(part, 0x1a));
    KeywordTextFile file;
    file.write([](ObjFileWriter& writer) {
        // The numbers are hexadecimal: 1a finds the object registered as 0x1a, and 7f is reported
        // as 127.
        const std::string body = "\nFavorites {\n- 1a False\n- 7f False\n- 1a True \"Parts\"\n}"
                                 "\nnext";
        writer.writeRaw(body.data(), body.size());
    });
    ObjFileReader& reader = file.read();
    // readFrom starts in front of the keyword Favorites, takes it itself and stops behind the
    // closing brace, so that the next block can be read.
    favourites.readFrom(reader);
    EXPECT_STREQ(reader.peekKeyword(), "next");
    EXPECT_EQ(console.output, "Internal error: Could not find new pointer for 127\n");
    ASSERT_EQ(favourites.count(), 3u);
    const std::string path = part->getPath().value_or("");
    EXPECT_EQ(favourites.displayText(0), path);
    EXPECT_EQ(favourites.displayText(1), "");
    EXPECT_EQ(favourites.displayText(2), "3D - " + path + ".Parts");

    // Until here the entry without an object keeps its place with an empty text; the update
    // removes it, and the last entry moves from index 2 to 1.
    favourites.showInPane();
    ASSERT_EQ(favourites.count(), 2u);
    EXPECT_EQ(favourites.displayText(1), "3D - " + path + ".Parts");
}

} // namespace
