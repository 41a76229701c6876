// The object search over a small model: a frame with a station, a method and a sub-frame that
// holds a table, a method named Buffer and a method derived from the frame's, which inherits
// its name and source.
#include "KorvantCore/objects/ObjectSearch.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/SearchText.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ObjectSearchTest : public ModelTest {
protected:
    // Spreads variants of one word so that each option finds something different: "Buffer ahead"
    // is a value with the whole word, "Buffer1" and "MyBuffer" are sources that hold it only as
    // part of a longer word, and the method named Buffer has a source without it. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        std::unique_ptr<FreeAttr> note = source->newAttribute("note", FreeAttr::typeString);
        ASSERT_TRUE(note->setFromText("Buffer ahead"));
        // The attribute is filled first and moved in last, because the pointer is empty after the
        // move.
        source->insertAttribute(std::move(note), -1);
        std::unique_ptr<FreeAttr> rule = source->newAttribute("rule", FreeAttr::typeMethod);
        rule->method()->setSource("print \"Buffer1\"\n");
        source->insertAttribute(std::move(rule), -1);
        std::unique_ptr<FreeAttr> plan = source->newAttribute("plan", FreeAttr::typeTable);
        List* planned = plan->listVariable() ? plan->listVariable()->list() : nullptr;
        ASSERT_NE(planned, nullptr);
        // Column 1 is made a string column before text is put into it. Cells are addressed as
        // column, then row, so "Widget" goes to column 1, row 2.
        planned->setColumnDataType(1, ldtString);
        TransientObject cell;
        cell.setString("Widget");
        ASSERT_TRUE(planned->setCell(1, 2, cell, false));
        source->insertAttribute(std::move(plan), -1);
        check = add<Method>("Check");
        check->core().setSource("print \"MyBuffer\"\n");
        cell_ = add<Network>("Cell");
        auto* buffer = namedBlock<Method>("Buffer");
        buffer->core().setSource("print 42\n");
        ASSERT_TRUE(cell_->insertChild(buffer, false));
        auto* parts = namedBlock<NwList2D>("Parts");
        ASSERT_TRUE(cell_->insertChild(parts, false));
        parts->list()->setColumnDataType(1, ldtString);
        // The same variable is used again for another table. "Widget" stays in the first one,
        // where a search case below looks for it.
        cell.setString("Gadget");
        ASSERT_TRUE(parts->list()->setCell(1, 3, cell, false));
        // Derived without a name of its own: name and source are the class's.
        auto* copy = static_cast<Method*>(NwObj::cloneAndRepair(check, NwObj::modeDerive));
        ASSERT_TRUE(cell_->insertChild(copy, false));
    }

    // Hits are reported with the full path, so expectations are given relative to the frame:
    // ".Cell.Parts" is added to whatever path the frame has.
    std::string pathOf(const char* relative) const {
        return frame->getPath().value_or("") + relative;
    }

    Method* check = nullptr;
    Network* cell_ = nullptr;
};

struct SearchCase {
    const char* name;
    // A plain integer, so that a case can also pass a number that is no mode, such as 7.
    int mode;
    const char* text;
    SearchText::Options options;
    bool subframes;
    bool ignoreInherited;
    // Relative to the frame's path.
    std::vector<std::string> lines;
};

// GoogleTest finds this function by the parameter's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.name;
}

class ObjectSearchCaseTest : public ObjectSearchTest,
                             public testing::WithParamInterface<SearchCase> {};

using Options = SearchText::Options;
// The three flags are given by position: match case, whole word, regular expression.
constexpr Options plain{};
constexpr Options wholeWord{false, true, false};
constexpr Options exactCase{true, false, false};
constexpr Options expression{false, false, true};
constexpr Options expressionAndWord{false, true, true};

const SearchCase searchCases[] = {
    {"NamesWithoutSubframes", ObjectSearch::byName, "buffer", plain, false, false, {}},
    {"NamesInSubframes", ObjectSearch::byName, "buffer", plain, true, false, {".Cell.Buffer"}},
    {"NamesFoldCase", ObjectSearch::byName, "CHECK", plain, true, false, {".Check", ".Cell.Check"}},
    {"NamesMatchCase", ObjectSearch::byName, "CHECK", exactCase, true, false, {}},
    {"InheritedNamesIgnored", ObjectSearch::byName, "Check", plain, true, true, {".Check"}},
    {"NamesAsExpression",
     ObjectSearch::byName,
     "^C.*k$",
     expression,
     true,
     false,
     {".Check", ".Cell.Check"}},
    {"SourceWholeWordOnly", ObjectSearch::bySourceCode, "Buffer", wholeWord, true, false, {}},
    {"SourceAnywhere",
     ObjectSearch::bySourceCode,
     "buffer",
     plain,
     true,
     false,
     {".Source.rule", ".Check", ".Cell.Check"}},
    {"InheritedSourceIgnored",
     ObjectSearch::bySourceCode,
     "buffer",
     plain,
     true,
     true,
     {".Source.rule", ".Check"}},
    {"ExpressionIgnoresWholeWord",
     ObjectSearch::bySourceCode,
     "Buffer1",
     expressionAndWord,
     false,
     false,
     {".Source.rule"}},
    {"UserAttributeValue",
     ObjectSearch::byAttribute,
     "Buffer",
     wholeWord,
     false,
     false,
     {".Source.note"}},
    {"AttributeValueAndMethodText",
     ObjectSearch::byAttribute,
     "buffer",
     plain,
     false,
     false,
     {".Source.note", ".Source.rule", ".Check (Program)"}},
    {"BuiltInAttribute",
     ObjectSearch::byAttribute,
     "^Parts$",
     expression,
     true,
     false,
     {".Cell.Parts (Name)"}},
    {"TableOfAListObject", ObjectSearch::byTable, "gadget", plain, true, false, {".Cell.Parts"}},
    {"TableOfAUserAttribute",
     ObjectSearch::byTable,
     "Widget",
     exactCase,
     false,
     false,
     {".Source.plan"}},
    {"TablesOutsideTheFrameAreNotSearched",
     ObjectSearch::byTable,
     "gadget",
     plain,
     false,
     false,
     {}},
    {"Condition",
     ObjectSearch::byCondition,
     "?.Name = \"Parts\"",
     plain,
     true,
     false,
     {".Cell.Parts"}},
    {"ConditionThatDoesNotCompile", ObjectSearch::byCondition, "?.Name = ", plain, true, false, {}},
    {"EmptyText", ObjectSearch::byName, "", plain, true, false, {}},
    {"UnknownMode", 7, "Check", plain, true, false, {}},
};

TEST_P(ObjectSearchCaseTest, ListsOneLinePerHit) {
    const SearchCase& c = GetParam();
    ObjectSearch::Settings settings;
    settings.text = c.text;
    settings.mode = c.mode;
    settings.options = c.options;
    settings.includeSubframes = c.subframes;
    settings.ignoreInherited = c.ignoreInherited;
    ObjectSearch search(settings);
    // Holds for the empty text, the unknown mode and the condition that doesn't compile as well.
    // They count as valid searches that report no line, so valid() alone doesn't tell that a
    // condition can be run.
    ASSERT_TRUE(search.valid());
    std::vector<std::string> lines;
    search.run(*frame, [&](const std::string& line) { lines.push_back(line); });
    std::vector<std::string> expected;
    // Built here and not in the table, since the frame and its path exist only after SetUp.
    for (const std::string& line : c.lines)
        expected.push_back(pathOf(line.c_str()));
    // Both sides are sorted, so the order of the hits doesn't matter, but their number does: an
    // object reported twice fails the comparison.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

// The case name becomes part of the test name, so it must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ObjectSearchCaseTest, testing::ValuesIn(searchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A table that shows its index column and header row is a hit on a name there, as on a cell.
TEST_F(ObjectSearchTest, TheIndexLinesATableShowsAreSearched) {
    auto* index = add<NwList2D>("Index");
    List& list = *index->list();
    // The flags are added to those already set, so the rest of the table's format stays as it was.
    list.format()->setFlags(list.format()->flags() | ListFormat::rowIndexFlag |
                            ListFormat::columnIndexFlag);
    list.setColumnDataType(1, ldtString);
    TransientObject cell;
    cell.setString("Sprocket");
    // Column 0 is the index column and row 0 the header row: "Sprocket" names row 2, "Cog" names
    // column 1, and "Body" is an ordinary cell where the two meet.
    ASSERT_TRUE(list.setCell(0, 2, cell, false));
    cell.setString("Cog");
    ASSERT_TRUE(list.setCell(1, 0, cell, false));
    cell.setString("Body");
    ASSERT_TRUE(list.setCell(1, 2, cell, false));
    for (const char* text : {"sprocket", "cog", "body"}) {
        ObjectSearch::Settings settings;
        settings.text = text;
        settings.mode = ObjectSearch::byTable;
        ObjectSearch search(settings);
        std::vector<std::string> lines;
        search.run(*frame, [&](const std::string& line) { lines.push_back(line); });
        // The line names the table and not the cell, so all three texts give the same single path.
        // The lower-case texts match because case is ignored unless an option asks for it.
        EXPECT_EQ(lines, std::vector<std::string>{pathOf(".Index")}) << text;
    }
}

// The three texts fail in different ways: a group that isn't closed, a character set that isn't
// closed, and a repetition with nothing before it.
TEST_F(ObjectSearchTest, AnExpressionThatDoesNotCompileSaysWhyAndFindsNothing) {
    for (const char* text : {"(Buffer", "[a-", "*"}) {
        SCOPED_TRACE(text);
        ObjectSearch::Settings settings;
        settings.text = text;
        settings.mode = ObjectSearch::byName;
        settings.options = expression;
        ObjectSearch search(settings);
        EXPECT_FALSE(search.valid());
        EXPECT_NE(search.failure(), TextPattern::Failure::none);
        int hits = 0;
        // Running a search that isn't valid is allowed and simply reports nothing, so a caller
        // that skips valid() gets no hits.
        search.run(*frame, [&](const std::string&) { ++hits; });
        EXPECT_EQ(hits, 0);
    }
}

// Unlike "?.Name = " in the cases above, this condition is complete and fails only when it is
// evaluated, because the objects have no such member. Such an object counts as no hit, and the
// error must not reach the console.
TEST_F(ObjectSearchTest, AConditionThatFailsOnTheObjectsReportsNothing) {
    ObjectSearch::Settings settings;
    settings.text = "?.NoSuchMember = 1";
    settings.mode = ObjectSearch::byCondition;
    ObjectSearch search(settings);
    int hits = 0;
    search.run(*frame, [&](const std::string&) { ++hits; });
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(console.output, "");
}

TEST_F(ObjectSearchTest, TheRootFolderIsListedAsADot) {
    ObjectSearch::Settings settings;
    // A condition that holds for whatever object it is asked about, so the starting folder itself
    // is among the hits.
    settings.text = "true";
    settings.mode = ObjectSearch::byCondition;
    ObjectSearch search(settings);
    std::vector<std::string> lines;
    search.run(*NwObjFolder::rootFolder(), [&](const std::string& line) { lines.push_back(line); });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "."), lines.end());
    // Nothing was set about sub-frames, so this also shows that the default settings go down into
    // them. The test looks for two lines only, as the model holds other objects too.
    EXPECT_NE(std::find(lines.begin(), lines.end(), pathOf(".Cell.Parts")), lines.end());
}

struct TextCase {
    const char* text;
    const char* searched;
    Options options;
    bool matches;
};

TEST(SearchTextTest, MatchesAsTheOptionsSay) {
    // In "BufferBuffer Buffer" the candidate at 0 is followed by a letter and the one at 6 is
    // preceded by one, so only the one at 13 stands alone and matches. An underscore counts as
    // part of a word, which rules out "x_Buffer", while a bracket or a full stop doesn't. Ignoring
    // case makes Ä equal to ä but doesn't turn ß into SS. In an expression, \< and \> mark the
    // start and end of a word.
    const TextCase cases[] = {
        {"Buffer", "Buffer", wholeWord, true},
        {"a Buffer.", "Buffer", wholeWord, true},
        {"Buffer1", "Buffer", wholeWord, false},
        {"MyBuffer", "Buffer", wholeWord, false},
        // A candidate that fails is left at its first character only.
        {"BufferBuffer Buffer", "Buffer", wholeWord, true},
        {"MyBuffer", "buffer", plain, true},
        {"MyBuffer", "buffer", exactCase, false},
        {"ÄRGER", "ärger", plain, true},
        {"Straße", "STRASSE", plain, false},
        {"x_Buffer", "Buffer", wholeWord, false},
        {"Buffer", "", plain, false},
        {"", "Buffer", plain, false},
        {"Buffer1", "Buffer", Options{true, true, false}, false},
        {"(Buffer)", "Buffer", Options{true, true, false}, true},
        {"Buffer1", "Buf+er\\d", expression, true},
        {"buffer", "BUFFER", Options{true, false, true}, false},
        {"My Buffer", "\\<Buffer\\>", expression, true},
        {"MyBuffer", "\\<Buffer\\>", expression, false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.searched);
        SearchText text(c.searched, c.options);
        // An empty search text passes here too: it is valid but matches nothing.
        ASSERT_TRUE(text.valid());
        EXPECT_EQ(text.matches(c.text), c.matches);
    }
}

} // namespace
