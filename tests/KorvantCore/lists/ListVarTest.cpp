// List variables: declared types and their names, instantiation for the method language, where a
// variable sits (location and path), sharing and unsharing their lists, the stream form and the
// record pool.
#include "KorvantCore/lists/ListVar.h"

#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVarType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/BlockPool.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/lists/MemberCall.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using T = TransientObject;

// Packs a list type and its column types into the 64-bit declared type that a ListVar is made
// with. An empty column list passes a count of 0, which the cases below name without brackets, as
// in "Stack".
std::uint64_t declared(std::uint8_t dataType, std::vector<std::uint8_t> columns) {
    return ListVarType::make(dataType, columns.data(), static_cast<int>(columns.size()));
}

// written() and readBack() are counterparts on one KeywordTextFile: the text the first returns is
// a body the second accepts, so a test can save, read, save again and compare the two texts.
class ListVarTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }

    // Starts a new save pass before writing. Within one pass a list's body is written once and
    // then referred to by number, so without the new pass a second call on the same variable could
    // give a "ptr" line in place of the list.
    std::string written(ListVar& variable) {
        List::nextSavePass();
        return file.write([&](ObjFileWriter& writer) { variable.writeTo(writer); });
    }

    // The body comes without a file header, so one is put in front. Relocation runs after the
    // record is read and is skipped for a null result, which goes back to the caller; tests
    // therefore assert the pointer before they use it.
    std::unique_ptr<ListVar> readBack(const std::string& body) {
        file.writeText(KeywordTextFile::header("17.2.0") + "\n" + body);
        std::unique_ptr<ListVar> variable(ListVar::createFromStream(file.read()));
        if (variable)
            variable->relocate();
        return variable;
    }

    KeywordTextFile file;
};

TEST_F(ListVarTest, DeclaredTypesPackTheirColumnsAndNameThem) {
    struct Case {
        std::uint8_t dataType;
        std::vector<std::uint8_t> columns;
        const char* name;
    };
    const Case cases[] = {
        {ldtTable, {ldtInteger, ldtString}, "Table[integer,string]"},
        {ldtStack, {}, "Stack"},
        {ldtQueue, {ldtDateTime}, "Queue[datetime]"},
        {ldtSequence, {ldtMoney, ldtAcceleration}, "Sequence[money,acceleration]"},
        {ldtTable,
         {ldtBoolean, ldtInteger, ldtReal, ldtString, ldtObject, ldtTime, ldtLength},
         "Table[boolean,integer,real,string,object,time,length]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t type = declared(c.dataType, c.columns);
        EXPECT_EQ(ListVarType::name(type), c.name);
        EXPECT_EQ(ListVar(type).getTypeName(), c.name);
        ASSERT_EQ(ListVarType::columnCount(type), static_cast<int>(c.columns.size()));
        for (std::size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(ListVarType::columnType(type, static_cast<int>(i)), c.columns[i]);
    }
    // Seven columns go through the global table; equal lists share one entry.
    std::vector<std::uint8_t> seven{ldtWeight, ldtSpeed, 1, 2, 3, 4, 5};
    std::uint64_t first = declared(ldtTable, seven);
    // The table is global and may hold entries already, so the count is taken after the first
    // declaration and compared by difference: the same seven columns add nothing, and changing the
    // last code from 5 to 6 adds exactly one.
    std::size_t entries = ListVarType::longColumnListCount();
    EXPECT_EQ(declared(ldtTable, seven), first);
    EXPECT_EQ(ListVarType::longColumnListCount(), entries);
    seven.back() = 6;
    EXPECT_NE(declared(ldtTable, seven), first);
    EXPECT_EQ(ListVarType::longColumnListCount(), entries + 1);
}

TEST_F(ListVarTest, AVariableWithoutListSaysSoAndAnUntypedOneNamesItsList) {
    char text[80];
    ListVar none(declared(ldtList, {ldtInteger}), "L");
    none.printOn(text, sizeof text);
    EXPECT_STREQ(text, "List[integer] : not instantiated");
    // Ten bytes leave room for nine characters and the terminator: "List[inte" is exactly nine.
    none.printOn(text, 10);
    EXPECT_STREQ(text, "List[inte") << "cut to the buffer, suffix left out";
    ListVar unknown;
    EXPECT_EQ(unknown.getTypeName(), "Unknown");
    std::unique_ptr<ListVar> queue(ListVar::withNewList(ldtQueue, "Q"));
    queue->printOn(text, sizeof text);
    EXPECT_STREQ(text, "Queue : instantiated");
}

// create() takes at most one argument, the row limit, and reports refusals through the shared
// result: 9211 for a wrong type, 9206 for too many arguments, 8634 for a limit out of range.
TEST_F(ListVarTest, CreateMakesAListOfTheDeclaredTypeWithARowLimit) {
    ListVar stack(declared(ldtStack, {ldtInteger}), "S");
    T limit;
    // A real is accepted as the limit and its fraction is cut, not rounded: 2.9 becomes a limit of
    // 2.
    limit.setNumber(T::kindReal, 2.9);
    T* arguments[] = {&limit};
    T result;
    ASSERT_TRUE(stack.create(arguments, 1, result, nullptr));
    ASSERT_NE(stack.list(), nullptr);
    auto* made = dynamic_cast<List_1D*>(stack.list());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->dataType(), ldtStack);
    EXPECT_EQ(made->rowLimit(), 2);
    EXPECT_EQ(made->format()->getColumnDataType(1), ldtInteger);
    EXPECT_TRUE(stack.typeMatches(made));

    T text;
    text.setString("two");
    T* wrong[] = {&text};
    EXPECT_FALSE(stack.create(wrong, 1, result, nullptr));
    EXPECT_EQ(result.getErrorNumber(), 9211u);
    EXPECT_EQ(result.getErrorText(),
              std::string("Incompatible types of argument 1: expecting integer, passed string."));
    T* two[] = {&limit, &limit};
    EXPECT_FALSE(stack.create(two, 2, result, nullptr));
    EXPECT_EQ(result.getErrorNumber(), 9206u);
    T beyond;
    beyond.setInteger(ListBounds::maxRow + 1);
    T* huge[] = {&beyond};
    EXPECT_FALSE(stack.create(huge, 1, result, nullptr));
    EXPECT_EQ(result.getErrorNumber(), 8634u) << "no list reaches that row limit";

    // Without an argument the format has no row limit, shown as -1, while its greatest column is
    // the number of declared columns, here 2.
    ListVar table(declared(ldtTable, {ldtInteger, ldtString}), "T");
    ASSERT_TRUE(table.create(nullptr, 0, result, nullptr));
    ListFormat* format = table.list()->format();
    EXPECT_EQ(format->maxColumn(), 2);
    EXPECT_EQ(format->maxRow(), -1);
    EXPECT_EQ(format->getColumnDataType(2), ldtString);
    EXPECT_TRUE(table.typeMatches(table.list()));
    // Being a table is not enough to match: the declared type fixes two columns and this one has
    // none. For the stack variable the kind of list differs already.
    Table other(nullptr, List::copyMode);
    EXPECT_FALSE(table.typeMatches(&other)) << "no fixed columns";
    EXPECT_FALSE(stack.typeMatches(&other));
}

// The list's reference count is the number of variables that hold it here, so each step can be
// followed by it: 1 after creation, 2 after clone, 3 after copy, 2 once the copy is gone, and 1 on
// each side after unshare.
TEST_F(ListVarTest, ClonesShareTheListAndUnshareTakesACopy) {
    std::unique_ptr<ListVar> first(ListVar::withNewList(ldtList, "A"));
    List* list = first->list();
    ASSERT_EQ(list->refCount(), 1);
    std::unique_ptr<ListVar> second(first->clone());
    EXPECT_EQ(second->list(), list);
    EXPECT_EQ(list->refCount(), 2);
    std::unique_ptr<Object> third(first->copy());
    EXPECT_EQ(list->refCount(), 3);
    third.reset();
    EXPECT_EQ(list->refCount(), 2);
    EXPECT_EQ(MemberCall("unshare").onVariable(*second), 0u);
    EXPECT_NE(second->list(), list);
    EXPECT_EQ(list->refCount(), 1);
    EXPECT_EQ(second->list()->refCount(), 1);
    second->unshare();
    EXPECT_EQ(second->list()->refCount(), 1) << "a list of its own stays";
}

// A table names a cell by column and row, "Outer[2,4]", a one-column list by row alone,
// "Inner[4]". Both answer XLocation with the column, which is 1 for the one-column list.
TEST_F(ListVarTest, LocationAndPathComeFromTheCellOrTheOwner) {
    Table outer(nullptr, List::copyMode);
    outer.setName("Outer");
    outer.setColumnDataType(2, ldtList);
    List_1D inner(nullptr, List::copyMode, ldtList);
    inner.setName("Inner");
    inner.setColumnDataType(1, ldtTable);
    for (List* container : std::initializer_list<List*>{&outer, &inner}) {
        T cell;
        cell.setOwnedObject(T::kindListVar,
                            ListVar::withNewList(container == &outer ? ldtList : ldtTable, "V"),
                            true);
        std::int32_t column = container == &outer ? 2 : 1;
        for (std::int32_t row = 1; row <= 4; ++row)
            ASSERT_TRUE(container->setCell(column, row, cell, false));
    }
    struct Case {
        List* container;
        std::int32_t column;
        const char* path;
    };
    const Case cases[] = {{&outer, 2, "Outer[2,4]"}, {&inner, 1, "Inner[4]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        T cell;
        c.container->getCell(c.column, 4, cell);
        c.container->resolveCellValue(cell);
        ASSERT_EQ(cell.getKind(), T::kindListVar);
        auto& variable = *static_cast<ListVar*>(cell.getPointer());
        EXPECT_EQ(variable.containingList(), c.container);
        EXPECT_EQ(variable.getPath().value_or(""), c.path);
        MemberCall x("XLocation");
        EXPECT_EQ(x.onVariable(variable), 0u);
        EXPECT_EQ(x.result.getInteger(), c.column);
        MemberCall y("YStandort");
        EXPECT_EQ(y.onVariable(variable), 0u);
        EXPECT_EQ(y.result.getInteger(), 4);
        // The container has neither a variable nor an owner.
        EXPECT_EQ(MemberCall("Location").onVariable(variable), 8735u);
    }

    // A variable that sits in no list has no coordinates, so XLocation answers with an error that
    // names it, while its path is still its plain name.
    ListVar loose(0, "Free");
    MemberCall x("XLocation");
    EXPECT_EQ(x.onVariable(loose), 8735u);
    EXPECT_EQ(x.result.getErrorText(), std::string("No location for Free."));
    EXPECT_EQ(loose.getPath().value_or(""), "Free");
}

// A list that notes, as its deletion begins, the path by which it is known, and its end.
class NotingList : public TestList {
public:
    // Both references are kept and written to during deletion, so the string and the flag have to
    // outlive the last variable that holds this list.
    NotingList(std::string& path, bool& deleted)
        : TestList(nullptr, List::copyMode), path_(path), deleted_(deleted) {}
    ~NotingList() override { deleted_ = true; }
    void prepareDelete(TolvaneObject* root) override {
        // Read before the base class takes its turn, so that nothing the base does at the start of
        // deletion can change the path noted here.
        path_ = getPath().value_or("");
        TestList::prepareDelete(root);
    }

private:
    std::string& path_;
    bool& deleted_;
};

TEST_F(ListVarTest, AClearedCellDeletesItsVariableWhileItsListStillKnowsTheCell) {
    Table outer(nullptr, List::copyMode);
    outer.setName("Outer");
    outer.setColumnDataType(2, ldtTable);
    std::string notedPath;
    bool deleted = false;
    auto* held = new NotingList(notedPath, deleted);
    std::unique_ptr<ListVar> keeper(ListVar::constructForList(held, true));
    T cell;
    cell.setOwnedObject(T::kindListVar, ListVar::constructForList(held, false), true);
    ASSERT_TRUE(outer.setCell(2, 3, cell, false));
    // The test's own value lets its variable go first, so that the count of 2 stands for the
    // keeper and the table cell alone.
    cell.setVoid();
    ASSERT_EQ(held->refCount(), 2);

    // The first clearing leaves the keeper as holder: no deletion begins, so the noted path stays
    // empty, yet the list must forget the cell's variable, which no longer exists.
    outer.clearCell(2, 3, false);
    EXPECT_EQ(held->refCount(), 1) << "the cell's variable gave its hold up";
    EXPECT_EQ(held->variable(), nullptr) << "no link to the variable that went";
    EXPECT_TRUE(notedPath.empty()) << "another holder keeps the list";

    cell.setOwnedObject(T::kindListVar, ListVar::constructForList(held, false), true);
    ASSERT_TRUE(outer.setCell(2, 3, cell, false));
    cell.setVoid();
    // Dropping the keeper first makes the cell the last holder, so this time clearing it deletes
    // the list. The path must still be found then, which requires the variable's link to its cell
    // to last until the list's deletion has begun. After the clearing, held must not be used.
    keeper.reset();
    outer.clearCell(2, 3, false);
    EXPECT_EQ(notedPath, "Outer[2,3]") << "the cell it is leaving";
    EXPECT_TRUE(deleted);
}

TEST_F(ListVarTest, AVariableTakenOutOfItsCellOutlivesTheListItCameFrom) {
    auto stack = std::make_unique<List_1D>(nullptr, List::copyMode, ldtStack);
    stack->setName("Stack");
    stack->setDataType(ldtTable);
    T entry;
    entry.setOwnedObject(T::kindListVar, ListVar::withNewList(ldtTable, "Plan"), true);
    ASSERT_TRUE(stack->pushEntry(entry));
    T taken;
    stack->popFront(taken);
    ASSERT_EQ(taken.getKind(), T::kindListVar);
    auto& variable = *static_cast<ListVar*>(taken.getPointer());
    stack.reset();
    // The link to the container has to be gone, since the list it pointed to is destroyed. The
    // path falls back to the variable's own name, and a location is refused as for a variable that
    // never sat in a list.
    EXPECT_EQ(variable.containingList(), nullptr);
    EXPECT_EQ(variable.getPath().value_or(""), "Plan");
    EXPECT_EQ(MemberCall("XLocation").onVariable(variable), 8735u);
}

TEST_F(ListVarTest, VariablesMovedWithTheCellsOfATableSitInTheirNewTable) {
    auto source = std::make_unique<Table>(nullptr, List::copyMode);
    source->setColumnDataType(1, ldtList);
    T cell;
    cell.setOwnedObject(T::kindListVar, ListVar::withNewList(ldtList, "L"), true);
    ASSERT_TRUE(source->setCell(1, 2, cell, false));
    Table target(nullptr, List::copyMode);
    target.setName("Target");
    target.assignFrom(*source, false);
    // The old table goes before the check, so a variable that still pointed to it would be found
    // out below: it has to name the target and its place there, column 1 and row 2.
    source.reset();
    T moved;
    target.getCell(1, 2, moved);
    ASSERT_EQ(moved.getKind(), T::kindListVar);
    auto& variable = *static_cast<ListVar*>(moved.getPointer());
    EXPECT_EQ(variable.containingList(), &target);
    EXPECT_EQ(variable.getPath().value_or(""), "Target[1,2]");
}

TEST_F(ListVarTest, OwnMembersFirstThenThoseOfTheList) {
    std::unique_ptr<ListVar> variable(ListVar::withNewList(ldtStack, "S"));
    variable->list()->setDataType(ldtInteger);
    MemberCall name("Name");
    EXPECT_EQ(name.onVariable(*variable), 0u);
    EXPECT_STREQ(name.result.getString(), "S");
    EXPECT_EQ(MemberCall("setName").text("Jobs").onVariable(*variable), 0u);
    EXPECT_STREQ(variable->name(), "Jobs");
    EXPECT_EQ(MemberCall("push").integer(4).onVariable(*variable), 0u);
    MemberCall top("top");
    EXPECT_EQ(top.onVariable(*variable), 0u);
    EXPECT_EQ(top.result.getInteger(), 4);
    ListVar unbound(declared(ldtStack, {}), "U");
    // answers() is used in place of onVariable(), which expects the request to be answered; here
    // the missing answer is the point.
    EXPECT_FALSE(MemberCall("push").integer(4).answers(unbound)) << "no list, no list members";
}

TEST_F(ListVarTest, TheStreamFormKeepsNameTypeAndList) {
    ListVar variable(declared(ldtTable, {ldtInteger, ldtString}), "Prices");
    T result;
    ASSERT_TRUE(variable.create(nullptr, 0, result, nullptr));
    T seven;
    seven.setInteger(7);
    variable.list()->setCell(1, 2, seven, false);
    std::string text = written(variable);
    EXPECT_NE(text.find("\nlist {\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nname \"Prices\""), std::string::npos) << text;
    // The first number is the list type and the second stands for the columns; a table without
    // columns writes "typ 6" alone, as EachSaveWritesTheListInFullOnce shows.
    EXPECT_NE(text.find("\ntyp 6 24\n"), std::string::npos) << text;
    EXPECT_NE(text.find("list_2d {"), std::string::npos) << text;

    std::unique_ptr<ListVar> read = readBack(text);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->name(), "Prices");
    EXPECT_EQ(read->declaredType(), variable.declaredType());
    EXPECT_EQ(read->getTypeName(), "Table[integer,string]");
    ASSERT_NE(read->list(), nullptr);
    T cell;
    read->list()->getCell(1, 2, cell);
    EXPECT_EQ(cell.getInteger(), 7);
    EXPECT_EQ(written(*read), text);

    // A second variable on a list written in the same pass refers to it by number.
    ListVar other(0, "Other");
    other.setList(variable.list());
    // One pass covers both variables. Calling written() for each would start a pass each time and
    // write the list's body twice.
    List::nextSavePass();
    std::string both = file.write([&](ObjFileWriter& writer) {
        variable.writeTo(writer);
        other.writeTo(writer);
    });
    EXPECT_EQ(both.find("list_2d {"), both.rfind("list_2d {")) << both;
    EXPECT_NE(both.find("\nptr "), std::string::npos) << both;

    // Older files: "type" with codes counted from -105.
    std::unique_ptr<ListVar> old = readBack("list {\nname \"Old\"\ntype -97 -103 12\n}\n");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getTypeName(), "Stack[integer,string]");
}

// A row limit is -1 (none) or a greatest row: below 1 no list could keep a row, and the first
// change of its format would drop every one. Such a limit is refused as "MaxDim" refuses it,
// and the variable keeps its list.
TEST_F(ListVarTest, CreateRefusesARowLimitNoListCouldKeep) {
    struct Case {
        std::int32_t limit;
        bool taken;
    };
    // The accepted -1 and 1 sit right beside the refused -2 and 0, so the edges of the refused
    // ranges are covered.
    const Case cases[] = {{-5, false}, {-2, false}, {0, false}, {-1, true}, {1, true}};
    for (const Case& c : cases) {
        ListVar stack(declared(ldtStack, {ldtInteger}), "S");
        T result;
        ASSERT_TRUE(stack.create(nullptr, 0, result, nullptr));
        const List* before = stack.list();
        T limit;
        limit.setInteger(c.limit);
        T* arguments[] = {&limit};
        EXPECT_EQ(stack.create(arguments, 1, result, nullptr), c.taken) << c.limit;
        if (!c.taken) {
            EXPECT_EQ(result.getErrorNumber(), 8634u) << c.limit;
            EXPECT_EQ(stack.list(), before) << c.limit;
            continue;
        }
        auto* made = dynamic_cast<List_1D*>(stack.list());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->rowLimit(), c.limit);
    }
}

// What create makes reads back as it was written, its row limit too: a one-column list's
// declared type is the type of its entries, as reading the list makes it, so the second save
// writes the text of the first.
TEST_F(ListVarTest, ACreatedListReadsBackAsItWasWritten) {
    struct Case {
        std::uint64_t type;
        std::int32_t limit;
    };
    const Case cases[] = {
        {declared(ldtStack, {ldtInteger}), -1},
        {declared(ldtQueue, {ldtString}), 3},
        {declared(ldtList, {ldtReal}), 5},
        {declared(ldtTable, {ldtInteger, ldtString}), 4},
    };
    for (const Case& c : cases) {
        ListVar variable(c.type, "Made");
        T limit;
        limit.setInteger(c.limit);
        T* arguments[] = {&limit};
        T result;
        ASSERT_TRUE(variable.create(arguments, 1, result, nullptr));
        T seven;
        seven.setInteger(7);
        // The same integer goes into column 1 whether that column is declared integer, string or
        // real; whatever the list makes of it has to survive the round trip.
        variable.list()->setCell(1, 1, seven, false);
        const std::string first = written(variable);
        std::unique_ptr<ListVar> read = readBack(first);
        ASSERT_NE(read, nullptr) << variable.getTypeName();
        ASSERT_NE(read->list(), nullptr) << variable.getTypeName();
        EXPECT_EQ(read->list()->format()->maxRow(), c.limit) << variable.getTypeName();
        EXPECT_EQ(written(*read), first) << variable.getTypeName();
    }
}

TEST_F(ListVarTest, EachSaveWritesTheListInFullOnce) {
    ListVar variable(declared(ldtTable, {}), "Plan");
    T result;
    ASSERT_TRUE(variable.create(nullptr, 0, result, nullptr));
    // Counts a save in the model's state and does not call List::nextSavePass as written() does,
    // so the test shows that the count alone starts a new pass for the lists.
    auto save = [&](const std::function<void(ObjFileWriter&)>& body) {
        ModelState::countSave();
        return file.write(body);
    };
    auto writeVariable = [&](ObjFileWriter& writer) { variable.writeTo(writer); };
    // A second save must not take the list for written already: it would be lost.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(save(writeVariable).find("list_2d {"), std::string::npos) << "save " << i;
    // A list its holder wrote in full is named by number.
    std::string text = save([&](ObjFileWriter& writer) {
        // The list goes out directly first, as a holder other than the variable would write it;
        // the variable that follows in the same save then has only a "ptr" line after its type.
        variable.list()->writeTo(writer);
        variable.writeTo(writer);
    });
    EXPECT_EQ(text.find("list_2d {"), text.rfind("list_2d {")) << text;
    EXPECT_NE(text.find("\ntyp 6\nptr "), std::string::npos) << text;
}

TEST_F(ListVarTest, ReleasedRecordsBeyondTenThousandGoBackToTheHeap) {
    std::vector<std::unique_ptr<ListVar>> many;
    // More records than the pool keeps, so that releasing them fills it to its limit; the count
    // stops at maxPooled and the rest leave the pool.
    for (int i = 0; i < 10005; ++i)
        many.push_back(std::make_unique<ListVar>());
    many.clear();
    EXPECT_EQ(ListVar::pool().getPooledCount(), BlockPool::maxPooled);
    auto* reused = new ListVar();
    EXPECT_EQ(ListVar::pool().getPooledCount(), BlockPool::maxPooled - 1);
    delete reused;
}

} // namespace
