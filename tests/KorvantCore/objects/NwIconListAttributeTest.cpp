// Objects holding lists: list objects carrying a table and a stack, and user-defined attributes
// of the list types, written, read into an empty model and written again.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using T = TransientObject;

// Holds the helpers that build lists and read them back. The table of saved objects and the copies
// belong to ObjFileReader as static state, so they are released around each test; otherwise
// objects registered by one test would still be found by the next.
class NwIconListAttributeTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        ObjFileReader::savedObjects().release();
    }
    void TearDown() override {
        ObjFileReader::savedObjects().release();
        ObjFileReader::clearCopies();
        ObjectModelTest::TearDown();
    }

    TestNode* node(NwObj* location, const char* name) {
        auto* made = new TestNode(name);
        location->adopt(made, false);
        return made;
    }

    // The raw pointer must come from new and have no other owner, because the holder takes it over
    // through the unique_ptr. The pointer handed back is for filling the list and is not to be
    // deleted.
    template <class ListClass> ListClass* carry(TestNode& holder, ListClass* carried) {
        carried->setOwner(&holder);
        holder.setCarrier(std::unique_ptr<TolvaneObject>(carried));
        return carried;
    }

    // The attribute is looked up again by name after the insertion, so the caller gets the record
    // as the holder keeps it. A failed insertion is not reported here.
    static FreeAttr& attribute(NwIcon& holder, const char* name, std::uint32_t type) {
        holder.insertAttribute(holder.newAttribute(name, type), -1);
        return *holder.findAttribute(ZYQ_TableString(name).getEntry());
    }

    // Works for attributes of a list type; both pointers are followed without a check. The list
    // can be changed even though the record is const.
    static List& listOf(const FreeAttr& record) { return *record.listVariable()->list(); }

    static void put(List& list, std::int32_t column, std::int32_t row, std::int32_t number) {
        T value;
        value.setInteger(number);
        list.setCell(column, row, value, false);
    }

    // Gives the text "void" for a cell of any kind but integer, so that an empty cell can be
    // compared in the same way as a number.
    static std::string cell(const List& list, std::int32_t column, std::int32_t row) {
        T value;
        list.getCell(column, row, value);
        return value.getKind() == T::kindInteger ? std::to_string(value.getInteger()) : "void";
    }

    KeywordTextFile file;
};

TEST_F(NwIconListAttributeTest, AModelPartWithListsIsWrittenReadAndWrittenAgainAlike) {
    NwObjFolder* part = root;
    TestNode* prices = node(part, "Prices");
    Table* table = carry(*prices, new Table(nullptr, List::copyMode));
    table->setDataType(ldtInteger);
    put(*table, 1, 1, 4);
    put(*table, 2, 3, 9);
    TestNode* jobs = node(part, "Jobs");
    auto* stack = carry(*jobs, new List_1D(nullptr, List::copyMode, ldtStack));
    stack->setDataType(ldtInteger);
    put(*stack, 1, 1, 11);
    put(*stack, 1, 2, 12);

    TestNode* lathe = node(part, "Lathe");
    List& plan = listOf(attribute(*lathe, "plan", FreeAttr::typeTable));
    plan.setDataType(ldtInteger);
    put(plan, 3, 2, 32);
    List& waiting = listOf(attribute(*lathe, "waiting", FreeAttr::typeQueue));
    waiting.setDataType(ldtInteger);
    put(waiting, 1, 1, 5);
    FreeAttr& linked = attribute(*lathe, "linked", FreeAttr::typeTable);
    T value;
    value.setList(table);
    ASSERT_TRUE(linked.setValue(value)) << "an attribute takes a table of the model";
    // The variable lets go of the table here, before the model is derived from and written.
    value.setVoid();
    attribute(*lathe, "count", FreeAttr::typeInteger);

    // A derived lathe shows the origin's lists; one of its own cells makes its plan its own.
    auto* derived = static_cast<TestNode*>(lathe->cloneObject(NwObj::modeDerive));
    part->adopt(derived, false);
    // The origin already uses "Lathe" in this folder, so the derived object needs another name
    // beside it.
    derived->setName("Lathe1", 2);
    FreeAttr* derivedPlan = derived->findAttribute(ZYQ_TableString("plan").getEntry());
    ASSERT_NE(derivedPlan, nullptr);
    EXPECT_EQ(cell(listOf(*derivedPlan), 3, 2), "32") << "the derived plan shows the origin's";
    EXPECT_FALSE(derivedPlan->isValueOwn());
    // Column 1, row 1 is empty in the origin's plan, which has its number at column 3, row 2. A
    // write that reached the shared list would therefore show up in the origin's cell.
    put(listOf(*derivedPlan), 1, 1, 7);
    EXPECT_TRUE(derivedPlan->isValueOwn()) << "a cell of its own makes the list its own";
    EXPECT_EQ(cell(plan, 1, 1), "void") << "the origin's plan is unchanged";

    // Each write is a save of its own, as a model save counts one.
    ModelState::countSave();
    std::string text = file.write([&](ObjFileWriter& writer) { part->writeTo(writer); });
    ASSERT_NE(text.find("\"plan\" True True True 6"), std::string::npos) << text;
    ASSERT_NE(text.find("\nlist {"), std::string::npos) << text;
    NwObj* read = file.readObjectGroup();
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->isKindOf(NwObjFolder::Class()));
    auto* readPart = static_cast<NwObjFolder*>(read);
    // The children keep the order of adoption: Prices 0, Jobs 1, Lathe 2 and Lathe1 3. The
    // accesses by index below rely on it.
    ASSERT_EQ(readPart->childCount(), 4);

    auto* readLathe = static_cast<TestNode*>(readPart->childAt(2));
    auto* readDerived = static_cast<TestNode*>(readPart->childAt(3));
    const FreeAttr* readPlan = readLathe->findAttribute(ZYQ_TableString("plan").getEntry());
    const FreeAttr* readLinked = readLathe->findAttribute(ZYQ_TableString("linked").getEntry());
    const FreeAttr* readWaiting = readDerived->findAttribute(ZYQ_TableString("waiting").getEntry());
    ASSERT_TRUE(readPlan && readLinked && readWaiting);
    EXPECT_EQ(cell(listOf(*readPlan), 3, 2), "32");
    EXPECT_EQ(cell(*readLinked->listVariable()->list(), 2, 3), "9");
    // Compares addresses, since a copied table would also show 9 at column 2, row 3 and pass the
    // check before.
    EXPECT_EQ(readLinked->listVariable()->list(),
              static_cast<Node*>(readPart->childAt(0))->getCarrier())
        << "the attribute holds the table of the read list object again";
    EXPECT_EQ(cell(listOf(*readWaiting), 1, 1), "5") << "the derived queue shows the origin's";
    EXPECT_EQ(cell(listOf(*readDerived->findAttribute(ZYQ_TableString("plan").getEntry())), 1, 1),
              "7");

    KeywordTextFile again;
    ModelState::countSave();
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) { read->writeTo(writer); }), text);
    // The group that was read has not been adopted by a folder, so the test frees it itself, while
    // the model of the fixture still exists.
    read->destroyNow();
}

} // namespace
