// A read of XDim or YDim remembers at its site what the name reads on the list's class: another
// name or another class at the same site is asked anew, and a table read at once gives what its
// members give, whatever the local holds at each pass.
#include "KorvantCore/script/ExtentCallSiteCache.h"

#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "tests/KorvantCore/script/ListRunFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Extent = List2D::Extent;

using ExtentCallSiteCacheTest = ListRunTest;

// One site in turn: each row finds what the one before left remembered.
TEST_F(ExtentCallSiteCacheTest, ASiteAsksAnewForAnotherNameOrClass) {
    struct Case {
        const char* what;
        const XQHRuntimeClass* type;
        const char* name;
        Extent extent;
    };
    const Case cases[] = {
        {"a table's row count", Table::Class(), "YDim", Extent::rows},
        {"another name", Table::Class(), "XDim", Extent::columns},
        {"another spelling of it", Table::Class(), "xdim", Extent::columns},
        {"a one-column list", List_1D::Class(), "XDim", Extent::none},
        {"a two-dimensional list that is no table", List2D::Class(), "XDim", Extent::none},
        {"a table again", Table::Class(), "XDim", Extent::columns},
        {"a name that is no extent", Table::Class(), "MaxYDim", Extent::none},
        {"the rows after it", Table::Class(), "YDim", Extent::rows},
    };
    const ByteCode::Cell site[1] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExtentCallSiteCache::extentOf(site, c.type, ZYQ_TableStringEntry::intern(c.name)),
                  c.extent);
    }
}

// The read at once takes no member of a list variable first: no member of a variable bears the
// name of an extent.
TEST_F(ExtentCallSiteCacheTest, NoMemberOfAListVariableIsAnExtent) {
    const MemberRow* rows = ListVar::members.getRows();
    for (std::uint32_t i = 0; i < ListVar::members.rowCount() && !rows[i].isEnd(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(Table::extentNamed(ZYQ_TableStringEntry::intern(rows[i].name)), Extent::none);
    }
}

// A local's extent read at once: the site sees each list the local holds at each pass, another
// class of list behind the same site goes the members' way with its refusal, and so does a
// variable without a table.
TEST_F(ExtentCallSiteCacheTest, ALocalsExtentFollowsWhatTheLocalHolds) {
    struct Case {
        const char* caller; // of f, whose extent read is the site
        const char* result;
    };
    const Case cases[] = {
        {"var t: table := T\nreturn f(t) * 10 + f(t)", "33"},
        {"var t: table := T\nvar b: table\nb.create\nb[1, 5] := \"x\"\n"
         "return f(t) * 10 + f(b)",
         "35"},
        {"var t: table := T\nvar l: list := L\nreturn f(t) * 10 + f(l)",
         "error: Unknown identifier YDim"},
        {"var t: table := T\nvar u: table\nreturn f(t) * 10 + f(u)",
         "error: A 'list/table' cannot accept the method 'YDim'."},
    };
    TestMethod* f = methodWithSource("f", "param l: any -> integer\nreturn l.YDim\n");
    EXPECT_THAT(fusedNumbers(*f), testing::Contains(FusedInstructions::localExtentRead));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        EXPECT_EQ(result(c.caller), c.result);
    }
    f->destroyNow();
}

// Only a read of an extent's name fuses with the local's push: an assignment, the call form and
// other members stay as compiled.
TEST_F(ExtentCallSiteCacheTest, OnlyAnExtentsReadIsFused) {
    struct Case {
        const char* source;
        bool fused;
    };
    const Case cases[] = {
        {"param t: any -> integer\nreturn t.YDim\n", true},
        {"param t: any -> integer\nreturn t.xdim\n", true},
        {"param t: any -> integer\nt.YDim := 4\nreturn 1\n", false},
        {"param t: any -> integer\nreturn t.YDim(1)\n", false},
        {"param t: any -> integer\nreturn t.MaxYDim\n", false},
        {"param t: any -> integer\nreturn t.Dim\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TestMethod* m = methodWithSource("g", c.source);
        EXPECT_EQ(
            testing::Value(fusedNumbers(*m), testing::Contains(FusedInstructions::localExtentRead)),
            c.fused);
        m->destroyNow();
    }
}

} // namespace
