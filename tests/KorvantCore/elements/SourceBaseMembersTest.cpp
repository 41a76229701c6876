// The source's settings through the method language: names of the modes, refused values, the
// number kept consistent with the mode, and writes that only make a value the source's own.
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/CommonMessages.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/OriginSettingsCounter.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Calls and assigns a source's members by name through Request, then compares the error number
// with what the getters show. Many tests derive further sources with cloneObject: a derived source
// follows the one above it until a setting becomes its own, and the owns flags tell the two states
// apart. Others change the settings objects directly, which hands nothing down until
// propagateToDerivatives is called. The fixture's source keeps its defaults, among them the
// interval mode and a number of 1, and several expectations rest on these.
class SourceBaseMembersTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        source = new NwSource(nullptr, NwObj::modeDerive);
        models->adopt(source, false);
    }

    NwSource* source = nullptr;
};

TEST_F(SourceBaseMembersTest, LeavingTheIntervalModeEndsAnEndlessNumber) {
    // The endless number has to be set first, as -1 is accepted only while the source is in the
    // interval mode.
    ASSERT_EQ(Request("Number").integer(-1).assign(*source).getErrorNumber(), 0u);
    EXPECT_EQ(source->number(), -1) << "without end in the interval mode";
    ASSERT_EQ(Request("TimeOfGeneration").text("DeliveryTable").assign(*source).getErrorNumber(),
              0u);
    EXPECT_EQ(source->timeOfGeneration(), SourceBase::timingDeliveryTable);
    // An endless number cannot stay in the new mode, so the change of mode itself turns -1 into 1.
    EXPECT_EQ(source->number(), 1);
    EXPECT_TRUE(source->owns(SourceBase::ownNumber));
    EXPECT_STREQ(Request("TimeOfGeneration").call(*source).getString(), "DeliveryTable");
}

struct NumberCase {
    const char* mode;
    std::int32_t number;
    // The error number expected from the assignment; 0 means the number was accepted.
    std::uint32_t error;
    // The number held afterwards. After a refusal it is the one from before, here the default 1.
    std::int32_t stored;
};

class NumberTest : public SourceBaseMembersTest, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberTest, NumbersAreCheckedAgainstTheMode) {
    const NumberCase& c = GetParam();
    ASSERT_EQ(Request("TimeOfGeneration").text(c.mode).assign(*source).getErrorNumber(), 0u);
    EXPECT_EQ(Request("Number").integer(c.number).assign(*source).getErrorNumber(), c.error);
    EXPECT_EQ(source->number(), c.stored);
}

// The same -1 is kept in the interval mode and refused in the number mode, where the 1 stays. -2
// is refused even in the interval mode, as -1 is the one negative number with a meaning. "Anzahl"
// shows that a mode answers to a second name.
INSTANTIATE_TEST_SUITE_P(Modes, NumberTest,
                         testing::Values(NumberCase{"Interval", -1, 0, -1},
                                         NumberCase{"Number", -1, CommonMessages::outOfRange, 1},
                                         NumberCase{"Anzahl", 7, 0, 7},
                                         NumberCase{"Interval", -2, CommonMessages::outOfRange,
                                                    1}));

TEST_F(SourceBaseMembersTest, UnknownNamesAreRefusedAndChangeNothing) {
    EXPECT_EQ(Request("TimeOfGeneration").text("Sometimes").assign(*source).getErrorNumber(),
              CommonMessages::outOfRange);
    EXPECT_EQ(Request("MUSelection").text("Whatever").assign(*source).getErrorNumber(),
              CommonMessages::outOfRange);
    // The defaults still stand, so a refused name leaves no half-made change behind.
    EXPECT_EQ(source->timeOfGeneration(), SourceBase::timingInterval);
    EXPECT_EQ(source->muSelection(), SourceBase::selectionConstant);
}

TEST_F(SourceBaseMembersTest, TheValueAlreadyInheritedOnlyBecomesOwn) {
    auto* derived = static_cast<NwSource*>(source->cloneObject(NwObj::modeDeriveClass));
    models->adopt(derived, false);
    ASSERT_FALSE(derived->owns(SourceBase::ownNumber));
    ASSERT_EQ(Request("Number").integer(source->number()).assign(*derived).getErrorNumber(), 0u);
    EXPECT_TRUE(derived->owns(SourceBase::ownNumber));
    // The rebuild mark is asked for through owns like the ownership flags. An assignment that
    // leaves the value as it was sets the ownership but not this mark.
    EXPECT_FALSE(derived->owns(SourceBase::replanNeeded)) << "nothing to rebuild";
}

TEST_F(SourceBaseMembersTest, TimesAreWrittenAsOwnConstants) {
    ASSERT_EQ(
        Request("Interval").number(90, TransientObject::kindTime).assign(*source).getErrorNumber(),
        0u);
    EXPECT_EQ(source->interval().getValue(), 90);
    // Another name of the same member, so it reads the 90 just written under "Interval".
    EXPECT_EQ(Request("Abstand").call(*source).getNumber(), 90);
    EXPECT_EQ(
        Request("Stop").number(-5, TransientObject::kindTime).assign(*source).getErrorNumber() != 0,
        true)
        << "a negative time is refused";
    EXPECT_EQ(source->stop().getValue(), 0);
}

// A class, a source derived from it and one derived from that: what the class sets reaches
// every source below it that inherits the setting, and stops at one that owns it.
TEST_F(SourceBaseMembersTest, SettingsPassOnToTheSourcesInheritingThem) {
    auto* child = static_cast<NwSource*>(source->cloneObject(NwObj::modeDeriveClass));
    models->adopt(child, false);
    auto* grandchild = static_cast<NwSource*>(child->cloneObject(NwObj::modeDeriveClass));
    models->adopt(grandchild, false);
    // The child's own 9 is set before the class gets its 4, so the 4 has to stop at the child. The
    // grandchild owns no number and keeps following the child.
    ASSERT_EQ(Request("Number").integer(9).assign(*child).getErrorNumber(), 0u);

    ASSERT_EQ(Request("Number").integer(4).assign(*source).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TimeOfGeneration").text("Number").assign(*source).getErrorNumber(), 0u);
    ASSERT_EQ(Request("GenerateAsBatch").boolean(true).assign(*source).getErrorNumber(), 0u);
    ASSERT_EQ(
        Request("Interval").number(75, TransientObject::kindTime).assign(*source).getErrorNumber(),
        0u);
    ASSERT_EQ(Request("Path").object(source).assign(*source).getErrorNumber(), 0u);

    EXPECT_EQ(child->number(), 9) << "the child owns its number";
    EXPECT_EQ(grandchild->number(), 9) << "and hands it on";
    for (NwSource* derived : {child, grandchild}) {
        EXPECT_EQ(derived->timeOfGeneration(), SourceBase::timingNumber);
        // The true assigned as a boolean is kept as the number 2.
        EXPECT_EQ(derived->generateAsBatch(), 2);
        EXPECT_EQ(derived->interval().getValue(), 75);
        EXPECT_EQ(derived->path().linkedObject(), source);
        // Receiving the path from above does not make it the derived source's own; otherwise the
        // next change of the class would no longer reach it.
        EXPECT_FALSE(derived->owns(SourceBase::ownPath));
    }
    // A later change of the child's own interval reaches the grandchild only.
    ASSERT_EQ(
        Request("Interval").number(20, TransientObject::kindTime).assign(*child).getErrorNumber(),
        0u);
    EXPECT_EQ(grandchild->interval().getValue(), 20);
    EXPECT_EQ(source->interval().getValue(), 75);
}

TEST_F(SourceBaseMembersTest, ThePathReadsRelativeToTheSourcesFrameAndWritesAsOwn) {
    auto* derived = static_cast<NwSource*>(source->cloneObject(NwObj::modeDeriveClass));
    models->adopt(derived, false);
    ASSERT_EQ(Request("Pfad").object(derived).assign(*source).getErrorNumber(), 0u);
    // The request is a named object so that it outlives the reference to its result, which is read
    // in the lines below.
    Request path("Path");
    const TransientObject& read = path.call(*source);
    ASSERT_EQ(read.getKind(), TransientObject::kindPathVar);
    EXPECT_EQ(read.getPathVar()->getPath(), derived->relativePath(models));
    EXPECT_TRUE(source->owns(SourceBase::ownPath));
    EXPECT_EQ(derived->path().linkedObject(), derived) << "handed down to the inheriting source";
    EXPECT_EQ(Request("Path").call(*derived).getErrorNumber(), 0u);
}

TEST_F(SourceBaseMembersTest, AutoFormatIsAlwaysOnAndWithoutOwner) {
    // Kept in a variable because access() is asked of the same request after the call.
    Request autoFormat("AutoFormat");
    EXPECT_TRUE(autoFormat.call(*source).getBoolean());
    EXPECT_EQ(autoFormat.access().ownership, -1);
}

TEST_F(SourceBaseMembersTest, PropagationHandsTheClassesSettingsToInheritingSources) {
    auto* derived = static_cast<NwSource*>(source->cloneObject(NwObj::modeDeriveClass));
    models->adopt(derived, false);
    // Changed behind the setters' backs, as a reading or an editor does.
    source->path().assignObject(source);
    source->interval().setConstant(5);
    // Setting the constant on the interval object itself has not reached the derived source yet.
    // Without this check the test would pass even if propagateToDerivatives did nothing.
    ASSERT_NE(derived->interval().getValue(), 5);
    source->propagateToDerivatives();
    EXPECT_EQ(derived->path().linkedObject(), source);
    EXPECT_EQ(derived->interval().getValue(), 5);
    // Compares the pointers, not the values: the inheriting source uses the very generator of its
    // class.
    EXPECT_EQ(derived->interval().getGenerator(), source->interval().getGenerator()) << "shared";
}

using CountingSource = OriginSettingsCounter<NwSource>;

// Sources of a kind derived from the plain source, three levels deep: each derived one takes
// the settings once, from the one it derives from.
TEST_F(SourceBaseMembersTest, EachSourceDownAChainTakesTheSettingsOnce) {
    auto* first = new CountingSource(nullptr, NwObj::modeDerive);
    models->adopt(first, false);
    auto* middle = first->derive(NwObj::modeDeriveClass);
    models->adopt(middle, false);
    auto* last = middle->derive(NwObj::modeDerive);
    models->adopt(last, false);
    // Changed behind the setters' backs, as a reading does.
    first->path().assignObject(first);
    first->interval().setConstant(5);
    // Building the chain may already have counted, so the counters start again from 0 just before
    // the propagation.
    for (CountingSource* counted : {first, middle, last})
        counted->taken = 0;

    first->propagateToDerivatives();
    // The source that starts the propagation takes nothing itself. The other two must show 1 each:
    // a last source served both by the first and by the middle one would show 2.
    EXPECT_EQ(first->taken, 0);
    EXPECT_EQ(middle->taken, 1);
    EXPECT_EQ(last->taken, 1);
    for (CountingSource* derived : {middle, last}) {
        EXPECT_EQ(derived->path().linkedObject(), first);
        EXPECT_EQ(derived->interval().getGenerator(), first->interval().getGenerator());
    }
    EXPECT_EQ(last->interval().getValue(), 5);
}

TEST_F(SourceBaseMembersTest, CopyingTakesTheTimesAndPathOfAnotherSourceOrMakesSharedOnesOwn) {
    auto* other = new NwSource(nullptr, NwObj::modeDerive);
    models->adopt(other, false);
    ASSERT_EQ(other->interval().setNegExp(33), 0);
    other->path().assignObject(other);
    other->setNumber(7);
    std::unique_ptr<MemberList> list = source->memberTable();
    source->copyMemberValuesFrom(other, *list, true);
    EXPECT_EQ(source->interval().getGenerator()->kindNumber(),
              other->interval().getGenerator()->kindNumber())
        << "the distribution, not just its last value";
    // The kind is the same but the generator is a separate one, so a later change of either
    // source's interval leaves the other alone.
    EXPECT_NE(source->interval().getGenerator(), other->interval().getGenerator()) << "a copy";
    EXPECT_EQ(source->path().linkedObject(), other);
    EXPECT_EQ(source->number(), 7) << "the node's step copies the other settings";

    auto* derived = static_cast<NwSource*>(source->cloneObject(NwObj::modeDeriveClass));
    models->adopt(derived, false);
    // Derived sources start out sharing the generator; the copy below has to end that.
    ASSERT_FALSE(derived->interval().ownsGenerator());
    list = derived->memberTable();
    // The object copied from is no source here, so there are no times to take over. The derived
    // source keeps its distribution but gets a generator of its own, and its path becomes its own
    // as well.
    derived->copyMemberValuesFrom(models, *list, false);
    EXPECT_TRUE(derived->interval().ownsGenerator());
    EXPECT_EQ(derived->interval().getGenerator()->kindNumber(),
              other->interval().getGenerator()->kindNumber());
    EXPECT_TRUE(derived->owns(SourceBase::ownPath));
}

TEST_F(SourceBaseMembersTest, SettingNamesAreNoUserAttributeNames) {
    // A setting blocks each name it answers to, so "Pfad" is refused as well as "Path".
    for (const char* name : {"Path", "Pfad", "creationTable", "CreationTableActive", "Number"})
        EXPECT_FALSE(source->canAddUserAttribute(ZYQ_TableString(name).getEntry())) << name;
    // The counter-check: a source that refused every name would pass the loop above.
    EXPECT_TRUE(source->canAddUserAttribute(ZYQ_TableString("Colour").getEntry()));
}

} // namespace
