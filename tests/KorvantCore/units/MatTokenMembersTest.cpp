/*
 * Units and their classes are exercised here through the names of their members. A request is made
 * with a member name, filled with arguments in order, and then run with assign for a write or call
 * for a read or a method. Both return whether the name was answered at all, so a refusal shows in
 * the error text or in a result of the error kind instead. The tests go from single writes and
 * reads, through values passed from a class to what derives from it, to methods, member ids and
 * statistics, and start from a class of 2 by 1 by 0.5.
 */
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/units/TokenMeasurements.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/OriginSettingsCounter.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The base SetUp has to run first, since the class and the unit are built with what it prepares. A
// test that writes on `part` changes what `unit` inherits, so the order of writes and checks
// within a test matters.
class MatTokenMembersTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        part = pieceClass("Part");
        // Set before the unit is made, so the unit starts with these measures as inherited ones.
        // The expected numbers in the tables rest on them: a relative booking point of 0.25 reads
        // as 0.25 * 2 = 0.5 along the length.
        part->setDimensions(2, 1, 0.5);
        unit = unitOf(part);
    }

    Piece* part = nullptr;
    Piece* unit = nullptr;
};

// The texts are compared whole, so a change of wording breaks the tables. This one is expected for
// finite values below 0.
constexpr const char* negative = "Negative values are not allowed.";
// Expected for NaN and for both infinities. Minus infinity on MUWidth gives this text and not the
// one for negative values, so the test for a finite number has to come before the test of the
// sign.
constexpr const char* notANumberOrEndless = "Value is out of allowed range.";
// Expected for a relative booking point above 1. The limit itself is allowed: 1 on
// BookPntHRelative is taken, and 1.2 on BookPntLRelative is not.
constexpr const char* outsideTheUnit =
    "Setting the desired value would leave the booking point outside of the MU.";

// One write on a fresh unit of length 2, width 1 and height 0.5: the error it gives ("" for
// none), then the member read back and its value.
struct WriteCase {
    const char* member;
    double value;
    const char* error;
    // Often another name than the one written, so a row can check a second name of the same member
    // or the effect on a related one.
    const char* readBack;
    double expected;
};

const WriteCase writes[] = {
    {"ConveyingDirection", 5, "", "ConveyingDirection", 1},
    {"ConveyingDirection", 256, "", "ConveyingDirection", 0},
    {"ConveyingDirection", -4, "", "ConveyingDirection", 0},
    {"ConveyingDirection", -1, negative, "ConveyingDirection", 0},
    // No 32-bit number: the lowest one, whose byte turns the unit to no new side.
    {"ConveyingDirection", 1e300, "", "ConveyingDirection", 0},
    {"ConveyingDirection", -1e300, "", "ConveyingDirection", 0},
    {"ConveyingDirection", std::numeric_limits<double>::infinity(), "", "ConveyingDirection", 0},
    {"ConveyingDirection", std::nan(""), "", "ConveyingDirection", 0},
    {"Förderrichtung", 3, "", "Length", 1},
    {"MULength", 3, "", "Länge", 3},
    {"Laenge", 2.5, "", "MULength", 2.5},
    {"MULength", -1, negative, "MULength", 2},
    {"MUWidth", 0.75, "", "BEBreite", 0.75},
    {"MUHeight", -0.5, negative, "MUHeight", 0.5},
    {"MULength", std::nan(""), notANumberOrEndless, "MULength", 2},
    {"Length", std::numeric_limits<double>::infinity(), notANumberOrEndless, "Length", 2},
    {"MUWidth", std::nan(""), notANumberOrEndless, "MUWidth", 1},
    {"MUWidth", -std::numeric_limits<double>::infinity(), notANumberOrEndless, "MUWidth", 1},
    {"MUHeight", std::numeric_limits<double>::infinity(), notANumberOrEndless, "MUHeight", 0.5},
    {"MUHeightWithContent", 1.25, "", "MUHeightWithContent", 1.25},
    {"BookPntLRelative", 1.2, outsideTheUnit, "BookPntLRelative", 0},
    {"BookPntLRelative", -0.1, negative, "BookPntLRelative", 0},
    {"BookPntLRelative", 0.25, "", "BookPntL", 0.5},
    {"BookPntHRelative", 1.5, outsideTheUnit, "BookPntHRelative", 0},
    {"BookPntHRelative", 1, "", "BuchPktH", 0.5},
    {"BookPntW", 0.5, "", "BookPntWRelative", 0.5},
    {"BuchPkt", 1, "", "BookPntLRelative", 0.5},
    {"XPos", 10, "This operation is not supported by the object.", "ZPos", 0},
    {"YPos", 10, "This operation is not supported by the object.", "ZPos", 0},
    {"CurrentSpeed", 1, "", "CurrentSpeed", 0},
};

TEST_F(MatTokenMembersTest, WritesCheckTheirValueAndReadBackExactly) {
    for (const WriteCase& c : writes) {
        SCOPED_TRACE(std::string(c.member) + " := " + std::to_string(c.value));
        // A new unit for each row, because a write that succeeds makes the value the unit's own
        // and would show in the rows after it.
        Piece* fresh = unitOf(part);
        NwObjRequest write(c.member);
        write.real(c.value);
        // True for the refused rows as well, since the name is answered. A false here means that
        // the member name is unknown, and the test ends there because the checks below would say
        // nothing.
        ASSERT_TRUE(write.assign(*fresh));
        EXPECT_EQ(write.errorText(), c.error);
        NwObjRequest read(c.readBack);
        ASSERT_TRUE(read.call(*fresh));
        // Equal to within four units in the last place, which leaves room for the rounding of a
        // relative value turned into an absolute one.
        EXPECT_DOUBLE_EQ(read.result().numericValue(), c.expected);
    }
}

// The reads of a new unit that lies nowhere.
struct ReadCase {
    const char* member;
    double expected;
};

// Times that have not come about yet read as -1, in both languages of a name, while positions read
// as 0. MUHeightWithContent gives -1 until a height is written to it; the measures come from the
// class.
const ReadCase reads[] = {
    {"Length", 2},
    {"MUWidth", 1},
    {"BEHöhe", 0.5},
    {"MUHeightWithContent", -1},
    {"ConveyingDirection", 0},
    {"ZPos", 0},
    {"FinishedTime", -1},
    {"Fertigzeit", -1},
    {"BlockingStarttime", -1},
    {"TimeToOutEvent", -1},
    {"FrontPos", 0},
    {"RearPos", 0},
    {"BookPos", 0},
};

TEST_F(MatTokenMembersTest, ReadsOfAUnitThatLiesNowhere) {
    for (const ReadCase& c : reads) {
        SCOPED_TRACE(c.member);
        NwObjRequest read(c.member);
        ASSERT_TRUE(read.call(*unit));
        // The number alone would not tell a proper reading from a failed one, so the kind of the
        // result is looked at as well.
        EXPECT_EQ(read.result().getKind() == TransientObject::kindError, false);
        EXPECT_DOUBLE_EQ(read.result().numericValue(), c.expected);
    }
    // A unit on no element counts as waiting, and within its production state too. Each state
    // stands here under two names that must agree.
    const char* trueOnNoElement[] = {"Waiting", "Wartend", "ProdWaiting", "ProdWartend"};
    // The remaining states have to be a plain false, not void and not an error, so that a caller
    // can use them in a condition without asking first where the unit lies.
    const char* falseOnNoElement[] = {"ProdInProcess", "ProdOnFailed", "ProdAufGestoert",
                                      "ProdOnPaused",  "Finished",     "Collided",
                                      "Bumped"};
    for (const char* member : trueOnNoElement) {
        NwObjRequest read(member);
        ASSERT_TRUE(read.call(*unit));
        EXPECT_EQ(read.result().getKind(), TransientObject::kindBoolean) << member;
        EXPECT_TRUE(read.result().getBoolean()) << member;
    }
    for (const char* member : falseOnNoElement) {
        NwObjRequest read(member);
        ASSERT_TRUE(read.call(*unit));
        EXPECT_EQ(read.result().getKind(), TransientObject::kindBoolean) << member;
        EXPECT_FALSE(read.result().getBoolean()) << member;
    }
}

// Ownership reads as 0 for an inherited value and 1 for an own one. The test needs its order:
// `unit` takes its length as its own before the class changes, and `other` does not.
TEST_F(MatTokenMembersTest, OwnValuesAreMarkedByEveryWriteAndInheritedOnesFollowTheClass) {
    NwObjRequest inherited("MULength");
    ASSERT_TRUE(inherited.call(*unit));
    EXPECT_EQ(inherited.ownership(), 0);

    NwObjRequest same("MULength");
    // The value it inherits already. Ownership depends on the write and not on a difference, so
    // this 2 stays when the class goes to 4 below.
    same.real(2);
    ASSERT_TRUE(same.assign(*unit));
    EXPECT_TRUE(unit->hasFlag(MatToken::ownLength)) << "a write of the same value owns it";

    // Made after the write on `unit` and before the one on the class, so it still inherits and has
    // to go from 2 to 4.
    Piece* other = unitOf(part);
    NwObjRequest onClass("MULength");
    onClass.real(4);
    ASSERT_TRUE(onClass.assign(*part));
    EXPECT_EQ(other->length(), 4) << "an inheriting unit follows its class";
    EXPECT_EQ(unit->length(), 2) << "a unit that owns its length keeps it";

    NwObjRequest refused("BookPntLRelative");
    refused.real(1.2);
    // Answered but refused, as 1.2 lies beyond the end of the unit. The flag may be set only once
    // the value has passed its checks; otherwise `other` would stop following its class with a
    // value it never took.
    ASSERT_TRUE(refused.assign(*other));
    EXPECT_FALSE(other->hasFlag(MatToken::ownBookPntL)) << "a refused write owns nothing";
}

// Units hold their measures in one record with their class until one changes a measure: a
// write on one unit leaves the class and the other units as they were.
TEST_F(MatTokenMembersTest, AMeasureWrittenOnOneUnitLeavesItsClassAndTheOtherUnits) {
    struct MeasureCase {
        const char* member;
        double value;
        // A pointer to the field that the member writes, so one loop can check all six measures
        // without a branch for each.
        double TokenMeasurements::*field;
    };
    const MeasureCase cases[] = {
        {"MULength", 3, &TokenMeasurements::length},
        {"MUWidth", 0.75, &TokenMeasurements::width},
        {"MUHeight", 2, &TokenMeasurements::height},
        {"BookPntLRelative", 0.25, &TokenMeasurements::bookPntLRel},
        {"BookPntWRelative", 0.5, &TokenMeasurements::bookPntWRel},
        {"BookPntHRelative", 1, &TokenMeasurements::bookPntHRel},
    };
    // A copy and not a reference: a reference would follow a faulty write into the shared record,
    // and the comparisons below would then compare the record with itself.
    const TokenMeasurements before = part->measurements();
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.member);
        Piece* written = unitOf(part);
        // Made from the same class as `written` before the write, so a write into the shared
        // record would show here at once.
        Piece* other = unitOf(part);
        NwObjRequest write(c.member);
        write.real(c.value);
        ASSERT_TRUE(write.assign(*written));
        EXPECT_EQ(write.errorText(), "");
        // Exact equality is fine, as the value is stored as it is given and nothing is calculated
        // from it.
        EXPECT_EQ(written->measurements().*c.field, c.value);
        EXPECT_EQ(part->measurements(), before);
        EXPECT_EQ(other->measurements(), before);
        // The fixture's unit lives through all the rows, so it also shows a change that an earlier
        // row might have left behind.
        EXPECT_EQ(unit->measurements(), before);
    }
}

// A new measure of the class reaches the units that do not own it, which then share the
// class's record again rather than each keeping a copy.
TEST_F(MatTokenMembersTest, UnitsFollowingTheirClasssNewMeasureShareItsRecord) {
    Piece* other = unitOf(part);
    // Addresses are compared and not values, because two equal copies would pass a comparison of
    // values.
    EXPECT_EQ(&unit->measurements(), &part->measurements());
    EXPECT_EQ(&other->measurements(), &part->measurements());
    NwObjRequest own("MULength");
    own.real(3);
    // From here on `other` has a record of its own, with length 3 in place of 2.
    ASSERT_TRUE(own.assign(*other));

    NwObjRequest onClass("MUWidth");
    // Two measures are changed one after the other, so the units have to follow more than one
    // change and still end up on the class's record.
    onClass.real(0.75);
    ASSERT_TRUE(onClass.assign(*part));
    NwObjRequest point("BookPntLRelative");
    point.real(0.5);
    ASSERT_TRUE(point.assign(*part));
    EXPECT_EQ(unit->width(), 0.75);
    EXPECT_EQ(unit->bookPntLRel(), 0.5);
    // `unit` owns no measure, so nothing keeps it from the class's record after both changes.
    EXPECT_EQ(&unit->measurements(), &part->measurements());
    EXPECT_EQ(other->width(), 0.75);
    EXPECT_EQ(other->bookPntLRel(), 0.5);
    EXPECT_EQ(other->length(), 3) << "its own length stays";
    // Its width and booking point now match the class, but one record cannot hold both lengths, 3
    // and 2, so it has to stay apart.
    EXPECT_NE(&other->measurements(), &part->measurements());
}

// Values changed on a class without passing them on (as its dialog does) reach every object
// below it that does not own them, through a derived class too.
TEST_F(MatTokenMembersTest, AClassHandsItsValuesToEveryDerivativeThatDoesNotOwnThem) {
    auto* derivedClass = static_cast<Piece*>(part->cloneObject(NwObj::modeDeriveClass));
    models->adopt(derivedClass, false);
    // Clears the marks of all own values, so the derived class inherits everything. A mark left
    // here would keep that value from the derived class.
    derivedClass->setFlag(MatToken::ownValueFlags, false);
    Piece* below = unitOf(derivedClass);
    NwObjRequest ownWidth("MUWidth");
    ownWidth.real(0.25);
    // The one value that `below` owns. Its length and height are still to follow, so ownership has
    // to be asked value by value.
    ASSERT_TRUE(ownWidth.assign(*below));
    NwObjRequest destination("Destination");
    destination.object(units);
    ASSERT_TRUE(destination.assign(*part));

    // Changes the class alone; the derived objects get the values with the call after it.
    part->setDimensions(4, 3, 2);
    part->propagateToDerivatives();
    for (Piece* object : {static_cast<Piece*>(derivedClass), below, unit}) {
        SCOPED_TRACE(object->getName());
        EXPECT_EQ(object->length(), 4);
        EXPECT_EQ(object->height(), 2);
        // The same pointer is expected, so the derivatives refer to the class's destination
        // instead of holding copies.
        EXPECT_EQ(object->destination(), part->destination()) << "the path is shared";
    }
    EXPECT_EQ(derivedClass->width(), 3);
    EXPECT_EQ(below->width(), 0.25) << "its own width stays";
}

using CountingPiece = OriginSettingsCounter<Piece>;

// A counting unit that remembers the length of the unit it last took its values from, as that
// one had it then.
class LengthWitness : public CountingPiece {
public:
    using CountingPiece::CountingPiece;

    double originLength = 0;

protected:
    // The length is read before the base takes the values over. The cast needs an origin that is a
    // MatToken, which holds in the chain below, where `last` derives from `middle`.
    void takeOriginSettings(Node& origin) override {
        originLength = static_cast<const MatToken&>(origin).length();
        CountingPiece::takeOriginSettings(origin);
    }
};

// Down a class, a class derived from it and a unit of that one each derived object takes the
// values once, from the one it derives from, which has taken them already; the unit keeps its
// own width.
TEST_F(MatTokenMembersTest, EachUnitDownAChainOfClassesTakesTheValuesOnce) {
    auto* first = new CountingPiece(nullptr, NwObj::modeDerive);
    first->setName("First", 4);
    models->adopt(first, false);
    auto* middle = first->derive(NwObj::modeDeriveClass);
    models->adopt(middle, false);
    // Without own values `middle` takes all three measures, and can hand them on to `last`.
    middle->setFlag(MatToken::ownValueFlags, false);
    auto* last = new LengthWitness(middle, NwObj::modeDerive);
    units->adopt(last, false);
    NwObjRequest ownWidth("MUWidth");
    ownWidth.real(0.25);
    ASSERT_TRUE(ownWidth.assign(*last));
    first->setDimensions(4, 3, 2);
    // Set to 0 after the chain is built and the width is written, so the counts below belong to
    // the propagation alone. The cast gives the list one pointer type, which the loop needs.
    for (CountingPiece* object : {first, middle, static_cast<CountingPiece*>(last)})
        object->taken = 0;

    first->propagateToDerivatives();
    // The class that starts the propagation is the source and takes nothing itself.
    EXPECT_EQ(first->taken, 0);
    // One take each. A count of 2 on `last` would mean that it was reached both from `first` and
    // through `middle`.
    EXPECT_EQ(middle->taken, 1);
    EXPECT_EQ(last->taken, 1);
    EXPECT_EQ(last->originLength, 4) << "the middle class had the new length already";
    for (CountingPiece* object : {middle, static_cast<CountingPiece*>(last)}) {
        EXPECT_EQ(object->length(), 4);
        EXPECT_EQ(object->height(), 2);
    }
    EXPECT_EQ(middle->width(), 3);
    EXPECT_EQ(last->width(), 0.25);
}

// A destination goes through the same steps as a measure: a refused write leaves no mark, a class
// hands its value down, and an own value ends the inheritance.
TEST_F(MatTokenMembersTest, DestinationTakesTextsAndObjectsOnlyAndReachesInheritingUnits) {
    NwObjRequest number("Destination");
    number.integer(12);
    ASSERT_TRUE(number.assign(*unit));
    EXPECT_EQ(number.errorText(),
              "Illegal assignment to Destination since the right side is not of data type "
              "string or object.");
    EXPECT_FALSE(unit->hasFlag(MatToken::ownDestination));

    // Written on the class and read on the unit under the other name, so one read checks both the
    // inheritance and the second name.
    NwObjRequest toUnits("Destination");
    toUnits.object(units);
    ASSERT_TRUE(toUnits.assign(*part));
    NwObjRequest read("Zielort");
    ASSERT_TRUE(read.call(*unit));
    EXPECT_EQ(read.result().getObjectIfObject(), units);
    EXPECT_EQ(read.ownership(), 0);

    NwObjRequest cleared("Destination");
    // Clearing is a write as well. The unit now reads void although its class still names `units`,
    // so an own empty destination must be kept apart from an inherited one.
    cleared.text("");
    ASSERT_TRUE(cleared.assign(*unit));
    NwObjRequest again("Destination");
    ASSERT_TRUE(again.call(*unit));
    EXPECT_EQ(again.result().getKind(), TransientObject::kindVoid);
    EXPECT_EQ(again.ownership(), 1) << "the empty Destination is the unit's own";
}

// A mode of setLength that is no whole number of a mode, even one beyond every integer, is
// refused and leaves the length.
TEST_F(MatTokenMembersTest, SetLengthRefusesAModeBeyondEveryInteger) {
    // Converting a double beyond the range of int, or a NaN, to an int is undefined in C++, so
    // such a mode has to be checked while it is still a double. 1.5 is within range but no whole
    // number.
    for (double mode : {1e300, -1e300, std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), std::nan(""), 1.5}) {
        SCOPED_TRACE(mode);
        NwObjRequest set("setLength");
        // Arguments count in the order they are added: the length 1.5 is the first and valid, the
        // mode is the second and the one complained about.
        set.real(1.5).real(mode);
        ASSERT_TRUE(set.call(*unit));
        EXPECT_EQ(set.errorText(), "Invalid value in setLength, argument 2.");
        // Still 2 and not 1.5, so the mode is checked before the length is applied.
        EXPECT_EQ(unit->length(), 2);
    }
}

TEST_F(MatTokenMembersTest, MethodsCheckTheirArgumentsAndClasses) {
    NwObjRequest badMode("setLength");
    // A whole number, and still no mode that setLength takes; 0 is one, as the call below shows.
    badMode.real(2).integer(3);
    ASSERT_TRUE(badMode.call(*unit));
    EXPECT_EQ(badMode.errorText(), "Invalid value in setLength, argument 2.");
    EXPECT_EQ(unit->length(), 2);

    NwObjRequest set("setzeLänge");
    set.real(1.5).integer(0);
    ASSERT_TRUE(set.call(*unit));
    EXPECT_EQ(set.errorText(), "");
    EXPECT_EQ(unit->length(), 1.5) << "a unit on no line takes any length";

    NwObjRequest self("num");
    // The number 0 asks a unit for itself; other numbers look for the unit that carries them.
    self.integer(0);
    ASSERT_TRUE(self.call(*unit));
    EXPECT_EQ(self.result().getObjectIfObject(), unit);
    NwObjRequest byNumber("kindId");
    byNumber.integer(unit->number());
    ASSERT_TRUE(byNumber.call(*part));
    EXPECT_EQ(byNumber.result().getObjectIfObject(), unit);
    NwObjRequest none("num");
    // No unit here has this number. The answer is void and not an error, so a caller has to test
    // the kind before using the object.
    none.integer(99);
    ASSERT_TRUE(none.call(*part));
    EXPECT_EQ(none.result().getKind(), TransientObject::kindVoid);

    // These need a single unit. Asked of the class they are answered, but with an error text that
    // names the member as it was called.
    for (const char* member : {"GetNo", "CreationTime", "delete"}) {
        NwObjRequest onClass(member);
        ASSERT_TRUE(onClass.call(*part));
        EXPECT_EQ(onClass.errorText(),
                  std::string("'") + member + "' is not applicable for classes.");
    }
    NwObjRequest stopNowhere("Stopped");
    // A unit that lies nowhere is refused with the text used for classes, and the flag must stay
    // clear.
    stopNowhere.boolean(true);
    ASSERT_TRUE(stopNowhere.assign(*unit));
    EXPECT_EQ(stopNowhere.errorText(), "'Stopped' is not applicable for classes.");
    EXPECT_FALSE(unit->hasFlag(MatToken::userStopped));

    NwObjRequest number("GetNo");
    ASSERT_TRUE(number.call(*unit));
    EXPECT_EQ(number.result().getInteger(), unit->number());

    NwObjRequest readOnly("GetNo");
    // A write to a member that can only be read is answered too, with a result of the error kind.
    readOnly.integer(3);
    ASSERT_TRUE(readOnly.assign(*unit));
    EXPECT_EQ(readOnly.result().getKind(), TransientObject::kindError);
}

// An unknown name makes call return false, while a known member without behaviour returns true
// with an error. A caller tells the two apart by the return value.
TEST_F(MatTokenMembersTest, NamesThatAreNoMembersAreNotAnswered) {
    ZYQ_TableString unknown("NoSuchUnitMember");
    EXPECT_EQ(unit->memberKind(unknown.getEntry()), memberNone);
    EXPECT_EQ(unit->memberId(unknown.getEntry()), 0);
    ZYQ_TableString length("BookPntHRelative");
    // The id holds the class number in its upper 16 bits and the member's own number, here 16, in
    // the lower ones. Renumbering members changes the ids.
    EXPECT_EQ(unit->memberId(length.getEntry()), (MatToken::classNumber << 16) + 16);
    EXPECT_EQ(unit->memberKind(length.getEntry()), memberObservable);
    NwObjRequest read("NoSuchUnitMember");
    EXPECT_FALSE(read.call(*unit));
    // Members whose behaviour this version lacks say so at once.
    for (const char* member : {"Coordinate3D"}) {
        NwObjRequest lacking(member);
        ASSERT_TRUE(lacking.call(*unit)) << member;
        EXPECT_EQ(lacking.result().getKind(), TransientObject::kindError) << member;
    }
}

TEST_F(MatTokenMembersTest, StatisticsMembersReadTheRecordBookedUpToNow) {
    NwObjRequest switchOff("ProdStatOn");
    // Switched off first, as reading a figure that is not gathered has to give an error naming the
    // object and the member, not a 0.
    switchOff.boolean(false);
    ASSERT_TRUE(switchOff.assign(*unit));
    NwObjRequest off("StatCount");
    ASSERT_TRUE(off.call(*unit));
    EXPECT_EQ(off.errorText(), "The object " + std::string(unit->getName()) +
                                   " does not gather the statistical value 'StatCount'.");

    NwObjRequest on("ProdStatOn");
    on.boolean(true);
    ASSERT_TRUE(on.assign(*unit));
    // The record is asked for before it is dereferenced, and writes through the reference below go
    // straight into the unit's own record.
    ASSERT_NE(unit->statistics(), nullptr);
    UnitStatistics& record = *unit->statistics();
    // Portions are taken of this covered time. Production is (60 + 10) / 80 = 0.875, transport (8
    // + 2) / 80 = 0.125 and storage 4 / 80 = 0.05.
    record.coverage = 80;
    record.into(UnitStatistics::production, &UnitStatistics::Times::work) = 60;
    record.into(UnitStatistics::production, &UnitStatistics::Times::wait) = 10;
    record.into(UnitStatistics::transport, &UnitStatistics::Times::work) = 8;
    record.into(UnitStatistics::transport, &UnitStatistics::Times::fault) = 2;
    record.into(UnitStatistics::storage, &UnitStatistics::Times::pause) = 4;

    // Figures across the three kinds add the same state of each: work is (60 + 8) / 80 = 0.85, and
    // IntTimeStat is fault and pause together, (2 + 4) / 80 = 0.075. Figures named as times are
    // given undivided.
    const ReadCase figures[] = {
        {"StatProductionTimePortion", 0.875},
        {"StatTransportTimePortion", 0.125},
        {"StatStorageTimePortion", 0.05},
        {"StatWaitTimePortion", 0.125},
        {"BlockTimeStat", 0.125},
        {"StatWorkTimePortion", 0.85},
        {"StatFailTimePortion", 0.025},
        {"IntTimeStat", 0.075},
        {"StatProdWorkingTime", 60},
        {"StatProdWarteAnteil", 0.125},
        {"StatTranspFailPortion", 0.025},
        {"StatTranspStoerAnteil", 0.025},
        {"StatLagerPausenZeit", 4},
        {"StatStoreStoppedTime", 0},
        {"StatCount", 0},
    };
    for (const ReadCase& c : figures) {
        SCOPED_TRACE(c.member);
        NwObjRequest read(c.member);
        ASSERT_TRUE(read.call(*unit));
        EXPECT_EQ(read.errorText(), "");
        EXPECT_DOUBLE_EQ(read.result().numericValue(), c.expected);
    }
    EXPECT_EQ(record.coverage, 80) << "a read leaves the record as it is";
}

} // namespace
