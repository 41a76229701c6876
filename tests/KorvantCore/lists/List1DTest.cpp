/*
 * Exercises one-column lists, from pushing and popping up to sharing entries and surviving a write
 * and a read. The fixture starts the core before each test, builds typed lists and turns rows back
 * into plain integers, so that checks can compare short vectors. Round trips run through one text
 * file: a list is written to a string, the string gets a file header in front, and the list
 * created from it is relocated and then finished by afterLoad. Tests that need a list as the bare
 * reader leaves it stop before those last two steps.
 */
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/FormatAttributes.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListFormatVector.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Value = TransientObject;

// googletest makes a new fixture object for each test, so entries and file never carry over from
// one test to the next.
class List1DTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }

    // The list's kind decides where the number lands: a queue puts it in its last row, a stack and
    // an ldtList in row 1. That is why tests push 3, 2, 1 to get the entries 1, 2, 3. The answer
    // is false when the list is full.
    static bool push(List_1D& list, std::int32_t number) {
        Value value;
        value.setInteger(number);
        return list.pushEntry(value);
    }

    static bool pushText(List_1D& list, const char* text) {
        Value value;
        value.setString(text);
        return list.pushEntry(value);
    }

    // The entries from row 1 on, as integers.
    static std::vector<std::int32_t> entries(const List& list) {
        std::vector<std::int32_t> out;
        Value value;
        // Cell addresses give the column before the row, and rows count from 1 up to and including
        // rowExtent.
        for (std::int32_t row = 1; row <= list.rowExtent(); ++row) {
            list.getCell(1, row, value);
            // -999 marks a row that holds no integer, such as the void row made by insertRow, so
            // the vector keeps one element for each row.
            out.push_back(value.getKind() == Value::kindInteger ? value.getInteger() : -999);
        }
        return out;
    }

    // With a null origin the list starts out with entries and format of its own; the integer type
    // is set before anything is pushed.
    static std::unique_ptr<List_1D> integerList(std::uint8_t kind) {
        auto list = std::make_unique<List_1D>(nullptr, List::copyMode, kind);
        list->setDataType(ldtInteger);
        return list;
    }

    // The text is the list's block without a file header. Whoever reads it again must put one in
    // front, as readBack does.
    std::string written(List_1D& list) {
        return file.write([&](ObjFileWriter& writer) { list.writeTo(writer); });
    }

    // Answers null when createFromStream makes no list of the body. Otherwise relocate runs before
    // afterLoad, so tests see the finished list and not the state straight after reading.
    std::unique_ptr<List_1D> readBack(const std::string& body) {
        file.writeText(KeywordTextFile::header("17.2.0") + "\n" + body);
        std::unique_ptr<List_1D> list(List_1D::createFromStream(file.read()));
        if (list) {
            list->relocate();
            list->afterLoad(1);
        }
        return list;
    }

    KeywordTextFile file;
};

TEST_F(List1DTest, StacksPushAtTheFrontQueuesAtTheBackAndALimitRefusesMore) {
    auto stack = integerList(ldtStack);
    stack->setDimensions(1, 3);
    EXPECT_EQ(stack->rowLimit(), 3);
    for (std::int32_t n : {1, 2, 3})
        EXPECT_TRUE(push(*stack, n));
    EXPECT_TRUE(stack->isFull());
    // The fourth push meets the limit of 3 and is refused; it does not push out the oldest entry,
    // as insertRow does in a full list.
    EXPECT_FALSE(push(*stack, 4));
    EXPECT_EQ(entries(*stack), (std::vector<std::int32_t>{3, 2, 1}));
    Value top;
    // Row 1 is taken for both kinds: from the stack that is the newest entry (3), from the queue
    // below the oldest (1).
    stack->popFront(top);
    EXPECT_EQ(top.getInteger(), 3);
    EXPECT_EQ(entries(*stack), (std::vector<std::int32_t>{2, 1}));

    auto queue = integerList(ldtQueue);
    for (std::int32_t n : {1, 2, 3})
        push(*queue, n);
    EXPECT_EQ(entries(*queue), (std::vector<std::int32_t>{1, 2, 3}));
    queue->popFront(top);
    EXPECT_EQ(top.getInteger(), 1);
    Value none;
    // The push answers true although nothing is stored, so a true answer alone does not prove that
    // the list has grown.
    EXPECT_TRUE(queue->pushEntry(none));
    EXPECT_EQ(queue->usedRows(), 2) << "a void push changes nothing";
}

TEST_F(List1DTest, TheCursorFollowsItsEntry) {
    auto list = integerList(ldtList);
    for (std::int32_t n : {3, 2, 1})
        push(*list, n);
    ASSERT_EQ(list->cursorRow(), 1);
    // The entries are now 2, 3. The cursor stood on the removed row and goes to 0 instead of
    // passing to the entry that moved up.
    EXPECT_TRUE(list->deleteRow(1));
    EXPECT_EQ(list->cursorRow(), 0) << "removing the cursor's row";
    // The cursor now stands on the entry 3, and the steps below follow that entry through
    // insertions and removals before and behind it.
    list->setCursor(1, 2);
    Value value;
    value.setInteger(9);
    EXPECT_TRUE(list->insertAt(1, value, true));
    EXPECT_EQ(list->cursorRow(), 3);
    // Row 50 becomes row 4, the first one behind the entries. That lies behind the cursor, which
    // therefore stays at 3.
    EXPECT_TRUE(list->insertAt(50, value, true));
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{9, 2, 3, 9})) << "clamped to the end";
    EXPECT_EQ(list->cursorRow(), 3);
    Value taken;
    // Taking row 2 hands its value out and closes the gap: 9, 3, 9 remain, and the cursor moves up
    // with its entry from row 3 to row 2.
    EXPECT_TRUE(list->takeRow(2, taken));
    EXPECT_EQ(taken.getInteger(), 2);
    EXPECT_EQ(list->cursorRow(), 2);
    // A row that does not exist must also empty the output; otherwise the 2 taken before would
    // look like a result.
    EXPECT_FALSE(list->takeRow(9, taken));
    EXPECT_EQ(taken.getKind(), Value::kindVoid);
}

TEST_F(List1DTest, ARowLimitTrimsTheEntriesBeyondIt) {
    auto list = integerList(ldtList);
    for (std::int32_t n : {5, 4, 3, 2, 1})
        push(*list, n);
    // Lowering the limit cuts from the end, so the rows in front keep their entries and their
    // order.
    list->setDimensions(1, 2);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{1, 2}));
    Value value;
    value.setInteger(7);
    EXPECT_FALSE(list->setCell(1, 3, value, false)) << "beyond the limit";
    EXPECT_TRUE(list->setCell(1, 2, value, false));
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{1, 7}));
}

// A row inserted into a full list pushes the last entry out, and the looks of its row go with
// it: an entry later stored in that row looks as any new row does.
TEST_F(List1DTest, AnEntryPushedOutOfAFullListTakesItsRowsLooksWithIt) {
    auto list = integerList(ldtList);
    for (std::int32_t n : {3, 2, 1})
        push(*list, n);
    list->setDimensions(1, 3);
    CellFormat look;
    look.fontColour = 0x123456;
    list->format()->setRowFormat(3, look, FormatChange::rowFontColour);
    CellFormat plain;
    // Row 4 has no look of its own yet. Its look is taken before the insertion, as the measure for
    // a new row.
    list->getFormat(plain, 1, 4);
    // The entries 1, 2, 3 move down by one and 3 falls out. The look of row 3 would move to row 4,
    // which the limit no longer admits.
    list->insertRow(1);
    EXPECT_EQ(entries(*list), (std::vector<std::int32_t>{-999, 1, 2}));
    // Only a higher limit makes row 4 storable again, and so lets a look left behind there come to
    // light.
    list->setDimensions(1, 4);
    Value value;
    value.setInteger(9);
    ASSERT_TRUE(list->setCell(1, 4, value, false));
    CellFormat fourth;
    list->getFormat(fourth, 1, 4);
    EXPECT_EQ(fourth.fontColour, plain.fontColour);
    EXPECT_TRUE(list->format()->ownEntriesOfRow(4).empty());
}

// A list that shares its origin's format removes and inserts rows of its own entries only: the
// origin's looks stay on the origin's rows.
TEST_F(List1DTest, RowsOfADerivedListLeaveTheLooksOfItsOriginWhereTheyAre) {
    auto origin = integerList(ldtList);
    for (std::int32_t n : {3, 2, 1})
        push(*origin, n);
    CellFormat look;
    look.fontColour = 0x123456;
    origin->format()->setRowFormat(2, look, FormatChange::rowFontColour);
    // One change removes a row and the other inserts one. The plus signs turn both lambdas into
    // plain function pointers, which gives the braced list a single element type.
    for (void (*change)(List_1D&) :
         {+[](List_1D& l) { l.clearCell(1, 1, true); }, +[](List_1D& l) { l.insertRow(1); }}) {
        // A new derived list for each change, so that the second one also starts from shared
        // entries and a shared format.
        List_1D derived(origin.get(), List::derived, ldtList);
        ASSERT_FALSE(derived.ownsFormat());
        change(derived);
        EXPECT_EQ(entries(*origin), (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_EQ(origin->format()->ownEntriesOfRow(2).size(), 1u);
        // A wrongly shifted look would show up on row 1 after the removal and on row 3 after the
        // insertion; so both rows are checked besides row 2.
        EXPECT_TRUE(origin->format()->ownEntriesOfRow(1).empty());
        EXPECT_TRUE(origin->format()->ownEntriesOfRow(3).empty());
    }
}

TEST_F(List1DTest, ADerivedListSharesItsEntriesUntilItChangesOne) {
    auto origin = integerList(ldtStack);
    push(*origin, 1);
    push(*origin, 2);
    List_1D derived(origin.get(), List::derived, ldtStack);
    EXPECT_EQ(derived.valueColumn(), origin->valueColumn());
    // The first change gives the derived list a column of its own that starts with the origin's
    // entries; hence it holds 3, 2, 1 while the origin stays at 2, 1.
    push(derived, 3);
    EXPECT_TRUE(derived.ownsContents());
    EXPECT_NE(derived.valueColumn(), origin->valueColumn());
    EXPECT_EQ(entries(derived), (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_EQ(entries(*origin), (std::vector<std::int32_t>{2, 1}));
    std::unique_ptr<List> copy(origin->clone(List::copyMode));
    EXPECT_EQ(entries(*copy), (std::vector<std::int32_t>{2, 1}));
}

// Taking over another list's shared parts: a list sharing its entries shows the other's, a list
// with its own keeps them; an owning other read without entries gets its column first.
TEST_F(List1DTest, TakingOverSharedPartsTakesTheOthersEntriesUnlessOwn) {
    auto origin = integerList(ldtStack);
    push(*origin, 1);
    // An empty list as written, without the line of its empty column.
    std::string text = written(*integerList(ldtStack));
    // In the written text the column's line starts with an exclamation mark. The erased piece runs
    // from the line break before it up to the one behind it, so the neighbouring lines stay apart.
    std::size_t line = text.find("\n!");
    ASSERT_NE(line, std::string::npos) << text;
    text.erase(line, text.find('\n', line + 1) - line);
    file.writeText(KeywordTextFile::header("17.2.0") + "\n" + text);
    // Read without relocate and afterLoad, because the test needs a list that owns its contents
    // and yet has no column.
    std::unique_ptr<List_1D> other(List_1D::createFromStream(file.read()));
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->ownsContents());
    ASSERT_FALSE(other->valueColumn());

    List_1D sharing(origin.get(), List::derived, ldtStack);
    // The column is made in the other list first and then shared. If it were made later, the two
    // lists would end up with separate ones.
    sharing.copySharedFrom(*other);
    ASSERT_TRUE(other->valueColumn());
    EXPECT_EQ(sharing.valueColumn(), other->valueColumn());
    EXPECT_EQ(sharing.format(), other->format());
    push(*other, 7);
    EXPECT_EQ(entries(sharing), (std::vector<std::int32_t>{7}));

    List_1D owning(origin.get(), List::derived, ldtStack);
    // This push makes the entries the list's own, 2 and 1, and from then on copySharedFrom must
    // leave them alone.
    push(owning, 2);
    owning.copySharedFrom(*other);
    EXPECT_NE(owning.valueColumn(), other->valueColumn());
    EXPECT_EQ(entries(owning), (std::vector<std::int32_t>{2, 1}));
}

// A list differs from another in kind (1) unless it is of the same class with an equal format;
// then in its entries (2) or not at all (0).
TEST_F(List1DTest, ListsDifferInKindOrInEntries) {
    auto stack = integerList(ldtStack);
    push(*stack, 1);
    auto same = integerList(ldtStack);
    push(*same, 1);
    EXPECT_EQ(stack->differsFrom(*same), 0);
    push(*same, 2);
    EXPECT_EQ(stack->differsFrom(*same), 2);
    auto texts = std::make_unique<List_1D>(nullptr, List::copyMode, ldtStack);
    // Class and list kind are the same as the stack's; the data type of the format alone makes the
    // answer 1 and not 2.
    texts->setDataType(ldtString);
    EXPECT_EQ(stack->differsFrom(*texts), 1) << "another format";
    Table table(nullptr, List::copyMode);
    EXPECT_EQ(stack->differsFrom(table), 1) << "another class";
}

TEST_F(List1DTest, EntriesAndTheirKindAreWrittenAndReadBack) {
    auto queue = integerList(ldtQueue);
    queue->setName("Jobs");
    for (std::int32_t n : {4, 5, 6})
        push(*queue, n);
    std::string text = written(*queue);
    EXPECT_NE(text.find("type \"Queue\""), std::string::npos) << text;
    std::unique_ptr<List_1D> read = readBack(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dataType(), ldtQueue);
    EXPECT_STREQ(read->name(), "Jobs");
    EXPECT_EQ(entries(*read), (std::vector<std::int32_t>{4, 5, 6}));
    push(*read, 7);
    EXPECT_EQ(entries(*read), (std::vector<std::int32_t>{4, 5, 6, 7})) << "still a queue";
    // Writing must leave the list as it was, so a second writing gives the same text.
    EXPECT_EQ(written(*queue), text);

    EXPECT_FALSE(readBack("list_1d {\ntype \"Heap\"\n}\n")) << "an unknown kind";
    EXPECT_FALSE(readBack("list_2d {\n}\n"));
}

TEST_F(List1DTest, AnUnknownKindIsNotedAndTheRestOfItsBlockStaysTheLists) {
    file.writeText(KeywordTextFile::header("17.2.0") +
                   "\nlist_1d {\ntype \"Heap\"\nname \"Jobs\"\n}\nlist_1d {\nname \"Next\"\n}\n");
    ObjFileReader& reader = file.read();
    ConsoleRecorder console;
    // Unlike createFromStream, which answers null for an unknown kind, the registry hands back an
    // object to stand for the damaged block.
    std::unique_ptr<TolvaneObject> damaged(ReaderRegistries::readListObject(reader));
    ASSERT_TRUE(damaged);
    EXPECT_EQ(console.output,
              "Read error. Last Keyword was " + std::string(damaged->getClassName()) + "\n");
    // This read succeeds only if the first one went on to the closing brace of its block, past the
    // name line behind the unknown kind.
    std::unique_ptr<TolvaneObject> next(ReaderRegistries::readListObject(reader));
    ASSERT_TRUE(next) << "the list behind is read as a list";
    EXPECT_STREQ(static_cast<List_1D&>(*next).name(), "Next");
}

TEST_F(List1DTest, CellAttributesKeptOnTheIndexColumnMoveToTheEntriesWhenRead) {
    // Older files kept them on the index column; the entries' column is where they show.
    struct Case {
        const char* what;
        bool onIndexColumn;
        bool onEntries;
    };
    for (Case c : {Case{"on the index column", true, false},
                   Case{"on the entries alone", false, true}, Case{"on both", true, true}}) {
        auto list = integerList(ldtList);
        ListFormat& format = *list->format();
        // The width sits on the entries' column in each case and must still be 12 after the index
        // column's attributes have joined it.
        format.setColumnWidth(1, 12);
        if (c.onIndexColumn) {
            format.setColumnFontColor(0, 0x0000FF);
            format.setColumnPermission(0, 2);
        }
        if (c.onEntries)
            format.setColumnFieldColor(1, 0x00FF00);
        std::unique_ptr<List_1D> read = readBack(written(*list));
        ASSERT_TRUE(read) << c.what;
        const ListFormatVector& columns = *read->format()->columnTable();
        EXPECT_FALSE(columns.findFromStart(0)) << c.what << ": the index column keeps nothing";
        const FormatAttributes* entries = columns.findFromStart(1);
        ASSERT_TRUE(entries) << c.what;
        EXPECT_EQ(entries->columnWidth(), 12) << c.what;
        EXPECT_EQ(entries->fontColour(),
                  c.onIndexColumn ? 0x0000FFu : FormatAttributes::unsetColour)
            << c.what;
        EXPECT_EQ(entries->permission(), c.onIndexColumn ? 2 : 0) << c.what;
        EXPECT_EQ(entries->fieldColour(), c.onEntries ? 0x00FF00u : FormatAttributes::unsetColour)
            << c.what;
    }
}

TEST_F(List1DTest, AnEmptyValueColumnOfEveryTypeReadsBack) {
    // Type 0 leaves the list as constructed, and its column is then one of strings.
    for (int type = 0; type <= ldtAcceleration; ++type) {
        List_1D list(nullptr, List::copyMode, ldtList);
        if (type != 0)
            list.setDataType(static_cast<std::uint8_t>(type));
        ASSERT_TRUE(list.valueColumn());
        ASSERT_EQ(list.valueColumn()->dataType(), type == 0 ? ldtString : type);
        std::string text = written(list);
        if (type == ldtString) {
            EXPECT_NE(text.find("\n!4\n"), std::string::npos) << text;
        }
        std::unique_ptr<List_1D> read = readBack(text);
        ASSERT_TRUE(read) << type;
        ASSERT_TRUE(read->valueColumn()) << type;
        EXPECT_EQ(read->valueColumn()->dataType(), list.valueColumn()->dataType()) << text;
        EXPECT_TRUE(read->ownsContents());
    }
}

TEST_F(List1DTest, AColumnTypeApartFromTheListsBecomesTheListsWhenReadAndStaysSo) {
    struct Case {
        std::uint8_t type;
        const XQHRuntimeClass* prototypeClass;
    };
    // A type that is itself a kind of list also brings a prototype of the matching class, while a
    // plain type such as integer has none.
    const Case cases[] = {
        {ldtTable, Table::Class()},
        {ldtStack, List_1D::Class()},
        {ldtInteger, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        List_1D list(nullptr, List::copyMode, ldtList);
        list.setName("Nested");
        // As older files have it: column 1 typed on its own, the list's type left as it was.
        list.format()->setColumnDataType(1, c.type);
        std::string older = written(list);
        std::unique_ptr<List_1D> read = readBack(older);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->format()->defaultType(), c.type);
        const Object* prototype = read->format()->prototype();
        EXPECT_EQ(prototype ? prototype->getClass() : nullptr, c.prototypeClass);
        std::string text = written(*read);
        std::unique_ptr<List_1D> again = readBack(text);
        ASSERT_TRUE(again);
        // The first read has settled the type, so another round trip must change nothing.
        EXPECT_EQ(written(*again), text);
    }
}

// A node whose carrier is a list, made new or derived from another.
class CarrierNode : public Node {
public:
    explicit CarrierNode(CarrierNode* origin) : Node(origin, origin ? modeDerive : modeNewClass) {}
    NwObj* cloneObject(int) override { return nullptr; }

    List_1D& carry(std::unique_ptr<List_1D> list) {
        // The reference is taken before the move, since the pointer is empty afterwards; the owner
        // is set before the node gets the list.
        List_1D& carried = *list;
        list->setOwner(this);
        setCarrier(std::move(list));
        return carried;
    }
};

TEST_F(List1DTest, ACarrierReadWithoutItsColumnTakesTheTypeThatItsOriginsFormatGives) {
    CarrierNode origin(nullptr);
    auto typed = std::make_unique<List_1D>(nullptr, List::copyMode, ldtQueue);
    typed->setDataType(ldtInteger);
    origin.carry(std::move(typed));
    CarrierNode derived(&origin);
    file.writeText(KeywordTextFile::header("17.2.0") +
                   "\nlist_1d {\ntype \"Queue\"\narray {\n}\n}\n");
    // The empty array block gives a list with neither column nor format. The steps of readBack are
    // left out, as the node's afterLoad has to complete the list.
    std::unique_ptr<List_1D> read(List_1D::createFromStream(file.read()));
    ASSERT_TRUE(read);
    ASSERT_FALSE(read->valueColumn());
    ASSERT_FALSE(read->format());
    List_1D& list = derived.carry(std::move(read));
    // The type can come only from the origin's carrier here: the list read names its kind but no
    // data type.
    derived.afterLoad(0);
    ASSERT_TRUE(list.valueColumn());
    EXPECT_EQ(list.valueColumn()->dataType(), ldtInteger);
}

TEST_F(List1DTest, UnexpectedArrayContentIsSkipped) {
    // The name behind the array shows that reading goes on at the right place after the stray
    // line.
    std::unique_ptr<List_1D> read =
        readBack("list_1d {\ntype \"Stack\"\narray {\n!4 stray words\n}\nname \"After\"\n}\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dataType(), ldtStack);
    EXPECT_STREQ(read->name(), "After");
}

TEST_F(List1DTest, AssigningCopiesTheEntriesOfColumnOne) {
    auto source = integerList(ldtQueue);
    for (std::int32_t n : {1, 2})
        push(*source, n);
    auto target = integerList(ldtStack);
    push(*target, 9);
    // The old entry 9 goes, and the order stays that of the source. Pushing the values one by one
    // onto this stack would give 2, 1.
    target->assignFrom(*source, false);
    EXPECT_EQ(entries(*target), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(entries(*source), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(target->format()->maxColumn(), 1);
}

} // namespace
