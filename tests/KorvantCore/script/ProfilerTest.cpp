// The profiler books each method's time per caller, the time of what it called to the methods
// below it on the chain, and its calls; the report groups and lists them.
#include "KorvantCore/script/Profiler.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/ProfileHolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Every test starts with an empty, running profiler. Its state is shared by the whole process, so
// it is cleared on the way in and on the way out.
class ProfilerTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        Profiler::reset();
        Profiler::setActive(true);
    }
    void TearDown() override {
        // Switched off before the reset, so that nothing can be booked between the two and reach
        // the next test.
        Profiler::setActive(false);
        Profiler::reset();
        ScriptRunTest::TearDown();
    }

    static std::string report(bool withCallCycles) {
        std::string html;
        Profiler::writeHtmlReport(html, withCallCycles);
        return html;
    }

    // Searches the called method's own list for the record of one caller; a null caller stands for
    // a call from the user, whose record has neither caller nor caller object. The core must
    // already have a profile holder, since it is used unchecked. A caller without a holder
    // compares as null and would match any record whose caller is null.
    static const CallRecord* recordCalledBy(const MethodCore& core, const MethodCore* caller) {
        for (const CallRecord* r = core.profileHolder()->firstRecord(); r; r = r->next)
            if (caller ? r->caller == caller->profileHolder() : !r->caller && !r->callerObject)
                return r;
        return nullptr;
    }
};

TEST_F(ProfilerTest, TimeAndCallsAreBookedPerCallerAndAsTimeOfDescendants) {
    TestMethod* f = methodWithSource("f", "param x: integer -> integer\nreturn x * 2\n");
    // f returns 2, 4 and 6, which g sums to 12: three calls of f from one call of g.
    TestMethod* g = methodWithSource(
        "g", "-> integer\nvar s: integer\nfor var i := 1 to 3 loop s := s + f(i) next\nreturn s\n");
    ASSERT_EQ(run(*g).result->getInteger(), 12);

    const CallRecord* fromG = recordCalledBy(f->core(), &g->core());
    const CallRecord* interactive = recordCalledBy(g->core(), nullptr);
    ASSERT_NE(fromG, nullptr);
    ASSERT_NE(interactive, nullptr) << "g ran for itself: a call from the user";
    EXPECT_EQ(fromG->calls, 3u);
    EXPECT_EQ(interactive->calls, 1u);
    EXPECT_GT(fromG->selfTicks, 0u);
    // The ticks can be compared exactly because f is all that g calls: the same measured time is
    // booked once as f's own and once below g.
    EXPECT_EQ(interactive->descendantTicks, fromG->selfTicks)
        << "every run of f counts below it for g";
    EXPECT_EQ(fromG->next, nullptr) << "one record per caller";
    EXPECT_GT(Profiler::elapsedTicks(), 0u);
}

TEST_F(ProfilerTest, ARecursiveMethodCountsItsOwnCallsApartAndItsDescendantsOnce) {
    // r(5) comes from the user and calls r(4), r(3), r(2) and r(1): one outer call and four
    // recursive ones, on two separate records.
    TestMethod* r = methodWithSource(
        "r", "param n: integer -> integer\nif n <= 1 then return 1 end\nreturn n * r(n - 1)\n");
    ASSERT_EQ(run(*r, {integerValue(5)}).result->getInteger(), 120);

    const CallRecord* recursive = recordCalledBy(r->core(), &r->core());
    const CallRecord* outer = recordCalledBy(r->core(), nullptr);
    ASSERT_NE(recursive, nullptr);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(recursive->calls, 4u);
    EXPECT_EQ(outer->calls, 1u);
    // r calls nothing but itself, so time booked here would be its own time counted a second time.
    EXPECT_EQ(recursive->descendantTicks + outer->descendantTicks, 0u)
        << "a method below itself on the chain is booked once, as itself";
    EXPECT_NE(report(true).find("<td>1+4</td>"), std::string::npos)
        << "calls shown as non-recursive + recursive";
}

TEST_F(ProfilerTest, MethodsCallingEachOtherAreFreedWithTheirProfilesOnReset) {
    // even(4) goes through odd(3), even(2) and odd(1) to even(0), so each method becomes a caller
    // of the other, and two holders exist.
    TestMethod* even = methodWithSource(
        "even", "param n: integer -> boolean\nif n = 0 then return true end\nreturn odd(n - 1)\n");
    methodWithSource("odd", "param n: integer -> boolean\nif n = 0 then return false end\n"
                            "return even(n - 1)\n");
    ASSERT_TRUE(run(*even, {integerValue(4)}).result->getBoolean());
    ASSERT_NE(recordCalledBy(even->core(), nullptr), nullptr);
    EXPECT_EQ(ProfileHolder::count(), 2u);
    // Each holds the other as its caller: the reset frees both all the same.
    Profiler::reset();
    // The core's pointer must be cleared along with the holder, or the next use of the profile
    // would reach freed memory.
    EXPECT_EQ(even->core().profileHolder(), nullptr);
    EXPECT_EQ(ProfileHolder::count(), 0u);
}

TEST_F(ProfilerTest, NothingIsBookedWhileTheProfilerIsOff) {
    // The fixture has switched the profiler on, so it has to go off before the run.
    Profiler::setActive(false);
    TestMethod* f = methodWithSource("f", "-> integer\nreturn 1\n");
    ASSERT_EQ(run(*f).result->getInteger(), 1);
    EXPECT_EQ(f->core().profileHolder(), nullptr);
    EXPECT_EQ(Profiler::elapsedTicks(), 0u);
}

// Its member "On" switches the profiler on from inside running code.
class ProfilerSwitch : public TestObject {
public:
    ProfilerSwitch() : TestObject("ProfilerSwitch") {}

    // Reading "On" is what switches the profiler on; the result is set as well, since the script
    // prints it. Any other name goes on to the base class.
    bool accessMember(MemberAccess& request) override {
        if (request.name != onName.getEntry())
            return TestObject::accessMember(request);
        Profiler::setActive(true);
        request.result->setBoolean(true);
        return true;
    }

private:
    ZYQ_TableString onName{"On"};
};

TEST_F(ProfilerTest, CallsReturningAfterTheProfilerWentOnInsideACalledMethodAreBooked) {
    Profiler::setActive(false);
    root->adopt(new ProfilerSwitch, false);
    // Only f(2) reads the member, so the loop's first call runs with the profiler off, the second
    // switches it on midway, and the third runs with it on throughout.
    TestMethod* f = methodWithSource("f", "param x: integer -> integer\nvar y: integer\n"
                                          "if x = 2 then print ProfilerSwitch.On end\n"
                                          "y := x + 1\nreturn y\n");
    TestMethod* g = methodWithSource(
        "g", "-> integer\nvar s: integer\nfor var i := 1 to 3 loop s := s + f(i) next\nreturn s\n");
    ASSERT_EQ(run(*g).result->getInteger(), 9);

    const CallRecord* fromG = recordCalledBy(f->core(), &g->core());
    ASSERT_NE(fromG, nullptr) << "f returned to g with the profiler on";
    EXPECT_EQ(fromG->calls, 2u) << "the call that switched it on and the one after it";
    const CallRecord* interactive = recordCalledBy(g->core(), nullptr);
    ASSERT_NE(interactive, nullptr);
    // g was entered while the profiler was off, yet its return is booked as one call from the
    // user.
    EXPECT_EQ(interactive->calls, 1u);
}

TEST_F(ProfilerTest, AReportWithoutDataSaysSoAndEndsAfterTheButtons) {
    // The run books data first, so the empty report below shows the effect of the reset and not of
    // a profiler that never ran.
    TestMethod* f = methodWithSource("f", "-> integer\nreturn 1\n");
    run(*f);
    Profiler::reset();
    EXPECT_EQ(f->core().profileHolder(), nullptr);
    std::string html = report(true);
    EXPECT_NE(html.find("<h1>Quandrel Korvant 14 Profiler</h1>"), std::string::npos);
    EXPECT_NE(html.find("<button onClick=\"printPage()\">Print All</button>"), std::string::npos);
    // The message is matched together with the closing tags, which proves that nothing is written
    // between them.
    EXPECT_NE(html.find("<h2>No profile data available!</h2>\n</body>\n</html>\n"),
              std::string::npos);
    EXPECT_EQ(html.find("MRM_Table\" border"), std::string::npos);
}

TEST_F(ProfilerTest, TheReportListsMethodsTheirCallersAndDeletedCallers) {
    methodWithSource("f", "param x: integer -> integer\nreturn x * 2\n");
    TestMethod* g = methodWithSource(
        "g", "-> integer\nvar s: integer\nfor var i := 1 to 3 loop s := s + f(i) next\nreturn s\n");
    run(*g);
    std::string html = report(true);
    // The strong link with the capital HREF marks a method's own row; callers and called methods
    // have indented rows with a plain link.
    EXPECT_NE(html.find("<td><strong><A HREF=opendialog:.f>.f</A></strong></td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>&nbsp;&nbsp;<a href=opendialog:.g>.g</a></td></tr>"),
              std::string::npos)
        << "g is f's parent";
    EXPECT_NE(html.find("<td>[INTERACTIVE]</td>"), std::string::npos);
    // f was called three times in all, each time by g, hence 3/3.
    EXPECT_NE(html.find("<td>3/3</td>"), std::string::npos) << "g's child row of f";
    EXPECT_NE(html.find("Top 50 Most Relevant Methods"), std::string::npos);

    // f's record outlives its caller: the three calls stay in the report, marked as coming from a
    // deleted caller and not from the user, and no link to g remains. The pointer g must not be
    // used from here on.
    g->destroyNow();
    html = report(true);
    EXPECT_NE(html.find("<td>3</td>\n<td>[CALLER DELETED]</td></tr>"), std::string::npos);
    EXPECT_EQ(html.find("opendialog:.g"), std::string::npos);
    EXPECT_EQ(report(false).find("CallCycles"), std::string::npos);
}

TEST_F(ProfilerTest, TheModelsFileNameIsWrittenAsTextNotAsMarkup) {
    // The model's path is shared state, so it is kept here and put back as soon as the report is
    // written, before the checks.
    const std::filesystem::path before = ModelState::path();
    const bool hadPath = ModelState::hasPath();
    ModelState::setPath("/models/R&D <img src=x onerror=\"alert(1)\">.kvm", true);
    methodWithSource("f", "-> integer\nreturn 1\n");
    run(*methodWithSource("g", "-> integer\nreturn f\n"));
    const std::string html = report(false);
    ModelState::setPath(before, hadPath);
    // The ampersand, the angle brackets and the quotes each become an entity, so a browser shows
    // the name and does not load an image from it.
    EXPECT_NE(html.find("/models/R&amp;D &lt;img src=x onerror=&quot;alert(1)&quot;&gt;.kvm</td>"),
              std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
}

TEST_F(ProfilerTest, MethodsSwitchTheProfilerResetItAndSaveItsReport) {
    // Undoes the fixture's switch, so that only the script's own call can have turned the profiler
    // on.
    Profiler::setActive(false);
    ASSERT_EQ(runSource("profiler(true)\n").error, "");
    methodWithSource("f", "param x: integer -> integer\nreturn x * 2\n");
    TestMethod* g = methodWithSource(
        "g", "-> integer\nvar s: integer\nfor var i := 1 to 3 loop s := s + f(i) next\nreturn s\n");
    ASSERT_EQ(run(*g).result->getInteger(), 12);
    // This pointer is read again after the save; it stays valid because no reset comes in between.
    const CallRecord* interactive = recordCalledBy(g->core(), nullptr);
    ASSERT_NE(interactive, nullptr) << "the method switched the profiler on";
    EXPECT_EQ(interactive->calls, 1u);

    const TempFolder folder;
    const std::filesystem::path file = folder / "profile.html";
    // Switched off first, so that the saving method books nothing that the report lacks.
    RunOutcome saved = runSource("-> boolean\nprofiler(false)\nreturn saveProfile(\"" +
                                 file.string() + "\", false)\n");
    ASSERT_TRUE(saved.result) << saved.error;
    EXPECT_TRUE(saved.result->getBoolean());
    ASSERT_EQ(run(*g).result->getInteger(), 12);
    EXPECT_EQ(interactive->calls, 1u) << "the method switched the profiler off";
    std::ifstream in(file, std::ios::binary);
    // Read in binary mode, so that the line ends are compared as the bytes in the file.
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    // A UTF-8 text file with its mark and Windows line ends.
    EXPECT_EQ(written.rfind("\xEF\xBB\xBF<!DOCTYPE html>\r\n", 0), 0u);
    EXPECT_TRUE(written.ends_with("</html>\r\n"));
    EXPECT_NE(written.find("<a href=opendialog:.f>.f</a>"), std::string::npos);
    EXPECT_NE(written.find("<a href=opendialog:.g>.g</a>"), std::string::npos);
    EXPECT_EQ(written.find("CallCycles"), std::string::npos);
    // By default the call cycles come with it.
    saved = runSource("-> boolean\nreturn saveProfile(\"" + file.string() + "\")\n");
    // This save goes to the same path, so finding the call cycles now also shows that the earlier
    // report was replaced.
    ASSERT_TRUE(saved.result) << saved.error;
    EXPECT_TRUE(saved.result->getBoolean());
    std::ifstream again(file, std::ios::binary);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(again), {}).find("CallCycles"),
              std::string::npos);

    // A folder that does not exist makes the call return false without a script error, whereas an
    // argument of the wrong type, below, stops the run with a message.
    RunOutcome nowhere = runSource("-> boolean\nreturn sichereProfile(\"" +
                                   (folder / "missing" / "p.html").string() + "\")\n");
    ASSERT_TRUE(nowhere.result) << nowhere.error;
    EXPECT_FALSE(nowhere.result->getBoolean());
    EXPECT_EQ(runSource("saveProfile(1)\n").error,
              "Incompatible types in saveProfile, argument 1: string expected.");
    EXPECT_EQ(runSource("saveProfile(\"p.html\", 1)\n").error,
              "Incompatible types in saveProfile, argument 2: boolean expected.");

    // The profiler has been off since the first save, so the resetting method books no new data of
    // its own after it has cleared the old.
    ASSERT_EQ(runSource("rücksetzeProfile\n").error, "");
    EXPECT_NE(report(false).find("No profile data available!"), std::string::npos);
}

TEST_F(ProfilerTest, AReportThatTheDiskRefusesIsFalseAndLeavesTheOldFile) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "profile.html";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the limit applies.
    std::ofstream(file, std::ios::binary) << "old report";
    RunOutcome saved;
    {
        // The limit ends with this block, so that it covers the save alone and not the checks that
        // follow.
        const FileSizeLimit limit(16);
        saved = runSource("-> boolean\nreturn saveProfile(\"" + file.string() + "\")\n");
    }
    ASSERT_TRUE(saved.result) << saved.error;
    EXPECT_FALSE(saved.result->getBoolean());
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old report");
    // No temporary file may stay beside the report after the failed write.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".~tmp~"));
}

TEST_F(ProfilerTest, NoProfileIsSavedWhileComputerAccessIsProhibited) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "prohibited.html";
    const ComputerAccessSwitch prohibited(true);
    RunOutcome outcome = runSource("saveProfile(\"" + file.string() + "\")\n");
    // Prohibited access is an error of the run, unlike a write that the disk refuses, which only
    // returns false.
    EXPECT_NE(outcome.error, "");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A site that kept its callee's shape from a call while the profiler was off books the call
// once the profiler is on: the plain call, which books nothing, steps aside.
TEST_F(ProfilerTest, ACallSiteThatKeptItsCalleesShapeBooksItsCallWhenTheProfilerGoesOn) {
    TestMethod* f = methodWithSource("f", "param x: integer -> integer\nreturn x + 1\n");
    TestMethod* g = methodWithSource("g", "-> integer\nvar k: integer := 2\nreturn f(k)\n");
    Profiler::setActive(false);
    // This first run, with the profiler off, is the one in which the call site in g gets to keep
    // f's shape; the same g then runs again.
    ASSERT_EQ(run(*g).result->getInteger(), 3);
    Profiler::setActive(true);
    ASSERT_EQ(run(*g).result->getInteger(), 3);
    const CallRecord* fromG = recordCalledBy(f->core(), &g->core());
    ASSERT_NE(fromG, nullptr);
    // One call and not two: the run made while the profiler was off is not booked afterwards.
    EXPECT_EQ(fromG->calls, 1u);
}

} // namespace
