// The completion list of the method editor: which names fit the typed start, how members are
// classed, which keywords are offered, on which lines the method's own variables count and show,
// and how typing narrows the list.
#include "KorvantCore/methods/PathExtensionList.h"

#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/KeywordHash.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> namesOf(const PathExtensionList& list) {
    std::vector<std::string> names;
    for (std::size_t index = 0; index < list.size(); ++index)
        names.push_back(list.at(index).name);
    return names;
}

MemberRow row(const char* name, std::int32_t writable, std::int32_t argumentCount,
              std::uint8_t resultType, std::uint8_t category = categoryGeneral) {
    MemberRow made{};
    made.id = 1;
    made.name = name;
    made.language = memberBothLanguages;
    made.resultType = resultType;
    made.writable = writable;
    made.argumentCount = argumentCount;
    made.minimumCount = argumentCount < 0 ? 0 : argumentCount;
    made.category = category;
    return made;
}

class PathExtensions : public testing::Test {
protected:
    // The keywords come with the core's start, which every other test of the program shares.
    static void SetUpTestSuite() { startObjectModel(); }
    PathExtensionList list;
};

TEST_F(PathExtensions, KeywordsFitTheTypedStartButTheCompilersOwnIsNeverOffered) {
    struct Case {
        const char* prefix;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"wait", {"wait", "waituntil"}},
        {"WAITE", {}},
        {"ro", {"root", "rootfolder"}},
        {"Whi", {"while"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        list.start(c.prefix);
        list.addKeywords();
        list.finish();
        EXPECT_EQ(namesOf(list), c.names);
    }
    list.start("");
    list.addKeywords();
    list.finish();
    EXPECT_EQ(list.size(), KeywordHash::newSyntax().size() - 1);
}

TEST_F(PathExtensions, MembersAreClassedByWhatTheyAllow) {
    const MemberRow rows[] = {
        row("name", 1, 0, dtString),    row("numMU", 0, 0, dtInteger),
        row("insert", 0, 2, dtBoolean), row("reset", 0, 0, dtVoid),
        row("print", 0, -99, dtVoid),   row("animated", 1, 0, dtBoolean, categoryAnimation),
    };
    MemberList members;
    for (const MemberRow& each : rows)
        members.append(&each);
    struct Case {
        const char* name;
        int kind;
        int extra;
    };
    const Case cases[] = {
        {"animated", PathExtension::writableAttribute, -1},
        {"insert", PathExtension::method, 2},
        {"name", PathExtension::writableAttribute, -1},
        {"numMU", PathExtension::readOnlyAttribute, 0},
        {"print", PathExtension::method, 99},
        {"reset", PathExtension::method, 0},
    };
    list.start("");
    list.addMembers(members, false);
    list.finish();
    ASSERT_EQ(list.size(), std::size(cases));
    for (std::size_t index = 0; index < list.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        EXPECT_EQ(list.at(index).name, cases[index].name);
        EXPECT_EQ(list.at(index).kind, cases[index].kind);
        EXPECT_EQ(list.at(index).extra, cases[index].extra);
    }
    list.start("");
    list.addMembers(members, true);
    list.finish();
    EXPECT_EQ(namesOf(list),
              (std::vector<std::string>{"insert", "name", "numMU", "print", "reset"}));
}

TEST_F(PathExtensions, EntriesSortByNameLetterCaseAsideAndEachDisplayTextShowsOnce) {
    list.start("");
    list.add({.kind = PathExtension::otherObject, .name = "Drain", .displayText = "Drain"});
    list.add({.kind = PathExtension::otherObject, .name = "buffer", .displayText = "buffer"});
    list.add({.kind = PathExtension::method, .name = "Count", .displayText = "count()"});
    list.add({.kind = PathExtension::method, .name = "count", .displayText = "count()"});
    list.add({.kind = PathExtension::keyword, .name = "any", .displayText = "any"});
    list.finish();
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"any", "buffer", "Count", "Drain"}));
}

TEST_F(PathExtensions, TheMethodsVariablesCountBeforeTheirLastLineAndShowOnIt) {
    list.start("");
    // A loop's counter declared on line 5 of a loop ending on line 9; a local of line 5.
    list.addLocal("i", "integer", -5, 9);
    list.addLocal("total", "real", 5, 20);
    list.finish();
    ASSERT_EQ(namesOf(list), (std::vector<std::string>{"i", "total"}));
    const PathExtension& counter = list.at(0);
    const PathExtension& local = list.at(1);
    struct Case {
        int line;
        std::size_t counted;
        bool counterShown;
        bool localShown;
    };
    const Case cases[] = {
        {4, 0, false, false}, {5, 2, true, true},   {8, 2, true, true},
        {9, 1, true, true},   {10, 1, false, true}, {100000, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(list.countAtLine(c.line), c.counted);
        EXPECT_EQ(counter.shownAtLine(c.line), c.counterShown);
        EXPECT_EQ(local.shownAtLine(c.line), c.localShown);
    }
}

TEST_F(PathExtensions, TypingKeepsTheEntriesThatContinueWithTheTypedCharacter) {
    struct Case {
        const char* what;
        std::size_t position;
        char32_t typed;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"a small letter", 1, U'u', {"Buffer", "bug"}},
        {"a capital", 1, U'U', {"Buffer", "bug"}},
        {"a letter after an umlaut", 2, U'h', {"Bühne"}},
        {"an umlaut", 1, U'\u00dc', {"Bühne"}},
        {"nothing continues", 1, U'x', {}},
        {"past the end of every name", 9, U'a', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.start("b");
        for (const char* name : {"Buffer", "bug", "Bühne", "bar"})
            list.add({.kind = PathExtension::otherObject, .name = name, .displayText = name});
        list.finish();
        list.narrow(c.position, c.typed);
        std::vector<std::string> names = namesOf(list);
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

PathExtension entry(const char* name, int kind, std::uint8_t category, bool expert = false) {
    PathExtension made;
    made.kind = kind;
    made.name = name;
    made.displayText = name;
    made.memberCategory = category;
    made.secondFilterFlag = expert;
    return made;
}

TEST_F(PathExtensions, TheListBoxShowsTheEntriesWhoseCategoryAndKindTheFilterAdmits) {
    list.start("");
    list.add(entry("attr", PathExtension::writableAttribute, categoryGeneral));
    list.add(entry("expertAttr", PathExtension::writableAttribute, categoryGeneral, true));
    list.add(entry("anim", PathExtension::readOnlyAttribute, categoryAnimation));
    list.add(entry("call", PathExtension::method, 3));
    list.add(entry("frameMethod", PathExtension::methodObject, categoryGeneral));
    list.add(entry("dataObject", PathExtension::variableObject, categoryGeneral));
    list.add(entry("station", PathExtension::otherObject, categoryGeneral));
    list.add(entry("while", PathExtension::keyword, categoryGeneral));
    list.add(entry("sqrt", PathExtension::builtinFunction, categoryGeneral));
    list.add(entry("misc", PathExtension::writableAttribute, 5));
    list.add(entry("userMethod", PathExtension::userMethodAttribute, 7));
    list.add(entry("userValue", PathExtension::userAttribute, 6));
    list.addLocal("k", "integer", -5, 9);

    struct Case {
        PathExtensionFilter filter;
        int line;
        bool shownIn3DOnly;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> everyName = {
        "attr",  "expertAttr", "anim", "call",       "frameMethod", "dataObject", "station",
        "while", "sqrt",       "misc", "userMethod", "userValue",   "k"};
    std::vector<std::string> withoutLocal(everyName.begin(), everyName.end() - 1);
    std::vector<std::string> withoutAnimation = everyName;
    withoutAnimation.erase(withoutAnimation.begin() + 2);
    const Case cases[] = {
        {{0x03, 0xFF, 0xFF}, 5, false, everyName},
        {{0x03, 0xFF, 0xFF}, 9, false, everyName},
        {{0x03, 0xFF, 0xFF}, 4, false, withoutLocal},
        {{0x03, 0xFF, 0xFF}, 10, false, withoutLocal},
        {{0x03, 0xFF, 0xFF}, 5, true, withoutAnimation},
        {{0x02, 0xFF, 0xFF}, 5, false, {"expertAttr"}},
        {{0x01, 0x01, 0x01}, 5, false, {"attr", "dataObject", "k"}},
        {{0x03, 0xFF, 0x10}, 5, false, {"frameMethod", "dataObject", "station"}},
        {{0x03, 0xFF, 0x04}, 5, false, {"call", "frameMethod", "userMethod"}},
        {{0x03, 0xFF, 0x08}, 5, false, {"sqrt"}},
        {{0x03, 0xFF, 0x20}, 5, false, {"while"}},
        {{0x03, 0x02, 0xFF}, 5, false, {"anim"}},
        {{0x03, 0x04, 0xFF}, 5, false, {"call"}},
        {{0x03, 0x10, 0xFF}, 5, false, {"userValue"}},
        {{0x03, 0x20, 0xFF}, 5, false, {"userMethod"}},
        {{0x03, 0x40, 0xFF}, 5, false, {"misc"}},
        {{0x00, 0xFF, 0xFF}, 5, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.filter.sources) << "/" << int(c.filter.categories)
                                        << "/" << int(c.filter.kinds) << " line " << c.line);
        std::size_t count = list.applyFilter(c.filter, c.line, c.shownIn3DOnly);
        std::vector<std::string> shown;
        for (std::size_t index = 0; index < list.size(); ++index) {
            if (list.at(index).visible)
                shown.push_back(list.at(index).name);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(count, c.shown.size());
    }
}

} // namespace
