/*
 * Checks how a FreeAttr record holds a typed value, which parts of it are its own and which come
 * from its origin, and how a FreeAttrList stores such records and writes them to text. Values go
 * in through a TransientObject or through setFromText, and come back through getValue, asString or
 * realValue, so many tests set by one path and compare by another. The file tests write to a
 * KeywordTextFile and read that same text back into a second list. Day light, date format, base
 * year and the length display unit are settings outside the records, so a test that needs one sets
 * it through ScopedSetting before it makes any value.
 */
#include "KorvantCore/attributes/FreeAttr.h"

#include "KorvantBase/Date.h"
#include "KorvantBase/DateTime.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// The fixture has no state of its own. What the tests share is the started object model and the
// record() helper, so a test that needs a special setting has to set it itself.
class FreeAttrTest : public testing::Test {
protected:
    // The program also runs model tests, whose classes join the one start of the core.
    static void SetUpTestSuite() { startObjectModel(); }

    // Makes a named record that is not in a list and passes it to the caller. The null second
    // argument of setType means that no object holds the record, so typeMethod cannot be made this
    // way. The check is an EXPECT because an ASSERT returns without a value and would not compile
    // in a function that returns one.
    static std::unique_ptr<FreeAttr> record(const char* name, std::uint32_t type) {
        auto made = std::make_unique<FreeAttr>();
        made->rename(name);
        EXPECT_TRUE(made->setType(type, nullptr));
        return made;
    }
};

// Two lookups meet here: from a name to a type, and between a type and the code that stands for it
// in a file. The file codes are part of saved files, so changing one of these numbers changes how
// files already written are read.
TEST_F(FreeAttrTest, TypeNamesAndFileCodesMapBothWays) {
    struct Case {
        const char* name;
        std::uint32_t type;
        std::uint32_t fileCode;
    };
    // The names are given in small, capital and mixed letters on purpose: the lookup has to find
    // the type whatever the case.
    for (const Case& c :
         {Case{"boolean", FreeAttr::typeBoolean, 1}, Case{"INTEGER", FreeAttr::typeInteger, 2},
          Case{"Object", FreeAttr::typeObject, 5}, Case{"money", FreeAttr::typeMoney, 11},
          Case{"acceleration", FreeAttr::typeAcceleration, 18},
          Case{"date", FreeAttr::typeDate, 15}, Case{"DateTime", FreeAttr::typeDateTime, 16},
          Case{"randtime", FreeAttr::typeRandTime, 17}, Case{"method", FreeAttr::typeMethod, 19}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FreeAttr::typeFromName(c.name), c.type);
        EXPECT_EQ(FreeAttr::fileCodeOf(c.type), c.fileCode);
        EXPECT_EQ(FreeAttr::typeOfFileCode(c.fileCode), c.type);
    }
    // A name or code that is not known gives typeNone instead of an error, so a caller has to
    // compare with typeNone before it uses the result.
    EXPECT_EQ(FreeAttr::typeFromName("number"), FreeAttr::typeNone);
    EXPECT_EQ(FreeAttr::typeFromName(""), FreeAttr::typeNone) << "type 0 has no name to ask by";
    EXPECT_EQ(FreeAttr::typeOfFileCode(42), FreeAttr::typeNone);
}

TEST_F(FreeAttrTest, EachTypeHasTheKindOfItsRealValueAndOfItsDisplayUnit) {
    using T = TransientObject;
    // A displayUnit of 0 means that the type has no display unit. Time shows that the two columns
    // are independent: its real kind is kindTime, yet it has no display unit kind.
    struct Case {
        std::uint32_t type;
        std::uint8_t real;
        std::uint8_t displayUnit;
    };
    for (const Case& c :
         {Case{FreeAttr::typeReal, T::kindReal, 0}, Case{FreeAttr::typeInteger, T::kindReal, 0},
          Case{FreeAttr::typeTime, T::kindTime, 0}, Case{FreeAttr::typeMoney, T::kindMagnitude, 0},
          Case{FreeAttr::typeLength, T::kindLength, T::kindLength},
          Case{FreeAttr::typeWeight, T::kindWeight, T::kindWeight},
          Case{FreeAttr::typeSpeed, T::kindSpeed, T::kindSpeed},
          Case{FreeAttr::typeAcceleration, T::kindAcceleration, T::kindAcceleration},
          Case{FreeAttr::typeDate, T::kindDate, 0},
          Case{FreeAttr::typeDateTime, T::kindDateTime, 0},
          Case{FreeAttr::typeRandTime, T::kindReal, 0},
          Case{FreeAttr::typeCount, T::kindReal, 0}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(FreeAttr::realKindOf(c.type), c.real);
        EXPECT_EQ(FreeAttr::displayUnitKindOf(c.type), c.displayUnit);
    }
}

// The default matters to the other tests: a record whose setType was refused is still an integer
// record holding 0, with every part its own.
TEST_F(FreeAttrTest, ANewRecordIsAnOwnIntegerZero) {
    FreeAttr fresh;
    EXPECT_EQ(fresh.type(), FreeAttr::typeInteger);
    EXPECT_EQ(fresh.flags(), FreeAttr::ownAll);
    TransientObject value;
    fresh.getValue(value, nullptr);
    ASSERT_EQ(value.getKind(), TransientObject::kindInteger);
    EXPECT_EQ(value.getInteger(), 0);
}

// Each value is given to a derived record, not to a fresh one, because a fresh record owns its
// value from the start. Only on a record that owns nothing can isValueOwn tell a value that was
// taken from one that was refused.
TEST_F(FreeAttrTest, SetValueChecksTheKindAgainstTheType) {
    struct Case {
        std::uint32_t type;
        // Each setter lambda has its own closure type, and std::function gives them one type so
        // that they fit in the same array.
        std::function<void(TransientObject&)> make;
        bool taken;
        std::string text; // asString afterwards
    };
    // Returns a second lambda that holds v by copy, so the setter is still valid when the loop
    // calls it after this call has ended.
    auto integer = [](std::int32_t v) { return [v](TransientObject& t) { t.setInteger(v); }; };
    auto number = [](TransientObject::Kind k, double v) {
        return [k, v](TransientObject& t) { t.setNumber(k, v); };
    };
    auto text = [](const char* v) { return [v](TransientObject& t) { t.setString(v); }; };
    auto boolean = [](bool v) { return [v](TransientObject& t) { t.setBoolean(v); }; };
    // Reals given to an integer are cut towards zero: 2.9 becomes 2 and -3.5 becomes -3. A
    // date-time given to a date loses its time of day: 86400 * 3 + 5000 is 264200 seconds, the
    // 5000 are dropped, and three whole days after 1970/01/01 give 1970/01/04. In the refused rows
    // the text is the starting value of the type, such as "0" or "false".
    const Case cases[] = {
        {FreeAttr::typeBoolean, boolean(true), true, "true"},
        {FreeAttr::typeBoolean, integer(1), false, "false"},
        {FreeAttr::typeInteger, integer(-7), true, "-7"},
        {FreeAttr::typeInteger, number(TransientObject::kindReal, 2.9), true, "2"},
        {FreeAttr::typeInteger, number(TransientObject::kindLength, -3.5), true, "-3"},
        {FreeAttr::typeInteger, text("5"), false, "0"},
        {FreeAttr::typeReal, integer(4), true, "4"},
        {FreeAttr::typeReal, number(TransientObject::kindTime, 1.25), true, "1.25"},
        {FreeAttr::typeReal, boolean(true), false, "0"},
        {FreeAttr::typeString, text("abc"), true, "abc"},
        {FreeAttr::typeString, integer(3), false, ""},
        {FreeAttr::typeObject, text(".Models.Frame"), true, ".Models.Frame"},
        {FreeAttr::typeObject, integer(3), false, ""},
        {FreeAttr::typeSpeed, number(TransientObject::kindMagnitude, 0.5), true, "0.5"},
        {FreeAttr::typeDate, number(TransientObject::kindDateTime, 86400.0 * 3 + 5000), true,
         "1970/01/04"},
        {FreeAttr::typeDate, integer(1), false, "1970/01/01"},
        {FreeAttr::typeDateTime, number(TransientObject::kindDate, 86400.0), true,
         "1970/01/02 12:00:00.0000 a.m."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FreeAttr::typeName(c.type)) + " -> " + c.text);
        FreeAttr attr;
        ASSERT_TRUE(attr.setType(c.type, nullptr));
        // Copy mode 0 makes a record that inherits name, type and value, so its flags start at 0.
        FreeAttr derived(attr, 0, nullptr);
        TransientObject value;
        c.make(value);
        EXPECT_EQ(derived.setValue(value), c.taken);
        EXPECT_EQ(derived.isValueOwn(), c.taken) << "a refused value leaves it inherited";
        EXPECT_EQ(derived.asString(), c.text);
    }
}

// In summer the clock's day starts an hour before the plain day boundary: a date attribute given
// a date-time takes the midnight of its clock day, as a date of that day holds.
TEST_F(FreeAttrTest, ADateAttributeTakesTheClockDayOfADateTimeInSummer) {
    ScopedSetting summer(
        [](bool on) {
            PhysDate::setDayLight(on, {3, -1, 0, 2, 10, -1, 0, 3});
        },
        true, false);
    // The current format is read as an argument, which happens before the constructor can change
    // it, so it is the earlier format that is handed over.
    ScopedSetting format(PhysDate::setDateFormat, PhysDate::YearMonthDay24Hour,
                         PhysDate::getDateFormat());
    // 00:30 is the time that tells the two rules apart. In summer it lies 30 minutes into the
    // clock's day but 30 minutes before the plain boundary, so cutting at the plain boundary would
    // give 14 July. Noon and 23:30 lie on 15 July by either rule.
    for (const char* clock : {"15.07.2024 00:30", "15.07.2024 12:00", "15.07.2024 23:30"}) {
        SCOPED_TRACE(clock);
        FreeAttr attr;
        ASSERT_TRUE(attr.setType(FreeAttr::typeDate, nullptr));
        TransientObject value;
        value.setDateTime(DateTime(clock).inqValue());
        ASSERT_TRUE(attr.setValue(value));
        EXPECT_EQ(attr.asString(), "2024/07/15");
        // Comparing the number as well as the text shows that the time of day is really gone: a
        // value that still held some hours could print the same date.
        EXPECT_EQ(attr.realValue(), Date("15.07.2024").inqValue());
    }
}

// The record gets a type and a value that differ from the defaults first. A setTypeByName that
// cleared the record before it found the missing holder would then show up as an integer or as an
// empty text.
TEST_F(FreeAttrTest, AMethodWithoutTheObjectHoldingItIsRefused) {
    auto attr = record("x", FreeAttr::typeString);
    TransientObject value;
    value.setString("kept");
    attr->setValue(value);
    EXPECT_FALSE(attr->setTypeByName("method", nullptr));
    EXPECT_EQ(attr->type(), FreeAttr::typeString);
    EXPECT_EQ(attr->asString(), "kept");
    FreeAttr plain;
    EXPECT_FALSE(plain.setTypeByName("nonsense", nullptr));
    EXPECT_EQ(plain.type(), FreeAttr::typeInteger);
}

// The second constructor argument chooses the flags: 0 gives a record that owns nothing, 2 one
// that owns everything, and 4 one with the flags of its source. Modes 2 and 4 both copy the
// derived record, whose flags are 0, because from a source with ownAll the two results would look
// the same.
TEST_F(FreeAttrTest, CopyModesDecideTheFlags) {
    auto source = record("speed", FreeAttr::typeSpeed);
    FreeAttr derived(*source, 0, nullptr);
    EXPECT_EQ(derived.flags(), 0);
    EXPECT_EQ(derived.name(), source->name());
    EXPECT_EQ(derived.type(), FreeAttr::typeSpeed);
    FreeAttr newClass(derived, 2, nullptr);
    EXPECT_EQ(newClass.flags(), FreeAttr::ownAll);
    FreeAttr duplicate(derived, 4, nullptr);
    EXPECT_EQ(duplicate.flags(), 0) << "a copy keeps the source's flags";
}

// Changes to the origin do not reach the derived record by themselves: they arrive when
// propagateTo is called. Its result tells whether the name changed, not whether a value was passed
// on.
TEST_F(FreeAttrTest, ADerivedRecordFollowsItsOriginWhereItOwnsNothing) {
    auto origin = record("weight", FreeAttr::typeInteger);
    FreeAttr derived(*origin, 0, nullptr);
    TransientObject value;
    value.setInteger(5);
    origin->setValue(value);
    origin->rename("mass");
    EXPECT_TRUE(origin->propagateTo(derived, nullptr)) << "the name entry changed";
    EXPECT_STREQ(derived.nameText(), "mass");
    EXPECT_EQ(derived.asString(), "5");

    // From here the derived record owns its value, so the 6 set in the origin must not replace the
    // 9.
    value.setInteger(9);
    derived.setValue(value);
    value.setInteger(6);
    origin->setValue(value);
    EXPECT_FALSE(origin->propagateTo(derived, nullptr));
    EXPECT_EQ(derived.asString(), "9") << "an own value stays";

    // A change of type overrules an own value, since the integer 9 cannot stay in a string record.
    // The derived record gives it up, inherits again and shows the empty text of the origin.
    origin->setType(FreeAttr::typeString, nullptr);
    origin->propagateTo(derived, nullptr);
    EXPECT_EQ(derived.type(), FreeAttr::typeString) << "a new type brings the origin's value";
    EXPECT_FALSE(derived.isValueOwn());
    EXPECT_EQ(derived.asString(), "");
}

TEST_F(FreeAttrTest, TheMemberListDependsOnTheType) {
    // The members are looked up by their English names below, so the language has to be fixed
    // before memberList is called.
    ScopedSetting english(memberListLanguage, memberEnglish);
    struct Case {
        std::uint32_t type;
        bool increment;
    };
    // Of these types, integer and time offer increment. A date does not, although its value is
    // held as a number too.
    for (const Case& c : {Case{FreeAttr::typeString, false}, Case{FreeAttr::typeInteger, true},
                          Case{FreeAttr::typeTime, true}, Case{FreeAttr::typeDate, false},
                          Case{FreeAttr::typeBoolean, false}}) {
        SCOPED_TRACE(FreeAttr::typeName(c.type));
        auto attr = record("a", c.type);
        std::unique_ptr<MemberList> list = attr->memberList();
        EXPECT_EQ(list->findByName("increment") != nullptr, c.increment);
        EXPECT_EQ(list->findByName("RandomSeed"), nullptr);
        EXPECT_NE(list->findByName("attrType"), nullptr);
        EXPECT_EQ(list->findByName("ConnectTo3D"), nullptr) << "outdated names are not listed";
    }
}

// The four records cover a negative integer, a text with quotes inside, a real with a unit, and an
// inherited record. Text that is written, read and written again must be identical, which catches
// a loss in either direction.
TEST_F(FreeAttrTest, TheListWritesAndReadsBackTheSameText) {
    FreeAttrList list;
    auto count = record("count", FreeAttr::typeInteger);
    TransientObject value;
    value.setInteger(-12);
    count->setValue(value);
    list.insert(std::move(count), -1);
    auto label = record("label", FreeAttr::typeString);
    value.setString("say \"hi\"");
    label->setValue(value);
    list.insert(std::move(label), -1);
    auto push = record("push", FreeAttr::typeAcceleration);
    value.setNumber(TransientObject::kindAcceleration, 2.5);
    push->setValue(value);
    list.insert(std::move(push), -1);
    // The copy is complete before insert runs, so the reference from list.at(0) is no longer in
    // use when the list changes.
    list.insert(std::make_unique<FreeAttr>(list.at(0), 0, nullptr),
                -1); // inherited: no value written

    KeywordTextFile file;
    std::string first = file.write([&](ObjFileWriter& writer) { list.writeTo(writer); });
    // A row is the name, three ownership marks, the file code and then the value: 18 is the code
    // of acceleration and 2.5 its value. In the inherited row the line ends right after the code
    // 2.
    EXPECT_NE(first.find("\n- \"push\" True True True 18 2.5"), std::string::npos) << first;
    EXPECT_NE(first.find("\n- \"count\" False False False 2\n"), std::string::npos) << first;

    FreeAttrList read;
    ObjFileReader& reader = file.read();
    ASSERT_TRUE(read.readFrom(reader, nullptr));
    ASSERT_EQ(read.count(), 4);
    EXPECT_EQ(read.at(2).type(), FreeAttr::typeAcceleration);
    EXPECT_EQ(read.at(1).asString(), "say \"hi\"");
    // The same file is written again here. The first text is a string of its own, so it is still
    // there to compare with.
    std::string second = file.write([&](ObjFileWriter& writer) { read.writeTo(writer); });
    EXPECT_EQ(second, first);
}

// Emptying a list must leave no trace: count, memory use and written text have to equal those of a
// list that never held a record.
TEST_F(FreeAttrTest, AListEmptiedOfItsLastRecordWritesNothingAndTakesRecordsAgain) {
    FreeAttrList list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.indexOf(nullptr), -1);
    EXPECT_EQ(list.memUsage(), 0u);
    // Index 5 lies past the end of the empty list, and the record is simply appended. An index of
    // -1 appends as well.
    list.insert(record("first", FreeAttr::typeInteger), 5);
    list.insert(record("second", FreeAttr::typeReal), 0);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0).type(), FreeAttr::typeReal) << "index 0 inserts in front";
    const FreeAttr* kept = &list.at(1);
    EXPECT_EQ(list.indexOf(kept), 1);
    // remove hands the record out and nobody keeps it here, so from now on kept is good for
    // comparing addresses and must not be followed.
    EXPECT_EQ(list.remove(1).get(), kept);
    list.remove(0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.memUsage(), 0u);
    KeywordTextFile file;
    // The text of a list that was never filled is the measure, so this check does not depend on
    // what the writer itself adds around the data.
    const FreeAttrList fresh;
    const std::string none = file.write([&](ObjFileWriter& writer) { fresh.writeTo(writer); });
    const std::string emptied = file.write([&](ObjFileWriter& writer) { list.writeTo(writer); });
    EXPECT_EQ(emptied, none);
    EXPECT_EQ(emptied.find("freeAttr"), std::string::npos) << emptied;
    list.insert(record("again", FreeAttr::typeString), -1);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0).type(), FreeAttr::typeString);
}

TEST_F(FreeAttrTest, ReadingKeepsWhatItCannotHoldOutOfTheList) {
    KeywordTextFile file;
    file.write([](ObjFileWriter& writer) {
        // Four rows: an unknown code, a list whose block holds no list, a method with a block of
        // its own, and a plain integer. The braces inside the second and third rows must be
        // matched, or the first inner closing brace would end the freeAttr block too early. The
        // two lines after the last row are not records and must not be counted.
        const char body[] = "\nfreeAttr {\n- \"odd\" True True True 77\n- \"rows\" True True True "
                            "7 {\nsome list\n}\n- \"run\" True True True 19 0\n{\nprog2 \"x\"\n}"
                            "\n- \"n\" True True True 2 4\nMapTo3D False"
                            "\nChannelID \"x\"\n}\nnext";
        // The size of the array includes the closing zero byte, which does not belong in the file,
        // hence the - 1.
        writer.writeRaw(body, sizeof body - 1);
    });
    FreeAttrList read;
    ObjFileReader& reader = file.read();
    ASSERT_TRUE(read.readFrom(reader, nullptr));
    // Rows that cannot be held as written still take their place in the list, so the records after
    // them keep their index.
    ASSERT_EQ(read.count(), 4);
    EXPECT_EQ(read.at(0).type(), FreeAttr::typeNone) << "an unknown code reads as type 0";
    EXPECT_EQ(read.at(1).type(), FreeAttr::typeList) << "a block that is no list is passed over";
    ASSERT_NE(read.at(1).listVariable(), nullptr);
    EXPECT_TRUE(read.at(1).listVariable()->list()->isDataEmpty());
    EXPECT_EQ(read.at(2).type(), FreeAttr::typeNone) << "a method needs an object holding it";
    EXPECT_EQ(read.at(3).asString(), "4");
    // The reader has to stop right behind the closing brace of the block, because whatever reads
    // the file next starts from there.
    EXPECT_STREQ(reader.peekKeyword(), "next");
}

TEST_F(FreeAttrTest, ADateSavedAsTextReadsAsThatDate) {
    KeywordTextFile file;
    file.write([](ObjFileWriter& writer) {
        // The two dates are written in different notations, day first with dots and year first
        // with slashes. The integer row after them shows that reading a text leaves the reader at
        // the start of the next row.
        const char body[] = "\nfreeAttr {\n- \"due\" True True True 15 \"15.3.2024\""
                            "\n- \"stamp\" True True True 16 \"2024/03/15 10:30\""
                            "\n- \"n\" True True True 2 4\n}\nnext";
        writer.writeRaw(body, sizeof body - 1);
    });
    FreeAttrList read;
    ObjFileReader& reader = file.read();
    ASSERT_TRUE(read.readFrom(reader, nullptr));
    ASSERT_EQ(read.count(), 3);
    for (std::int32_t i : {0, 1}) {
        const FreeAttr& saved = read.at(i);
        SCOPED_TRACE(saved.nameText());
        auto expected = record("expected", saved.type());
        // The expected values come from the dotted form in both cases, so the date-time saved with
        // slashes is checked against another notation of the same moment.
        ASSERT_TRUE(expected->setFromText(i == 0 ? "15.3.2024" : "15.3.2024 10:30"));
        EXPECT_EQ(saved.realValue(), expected->realValue());
    }
    EXPECT_EQ(read.at(2).asString(), "4");
    EXPECT_STREQ(reader.peekKeyword(), "next");
}

// A date is saved as its number under the model's base year and read back through the
// correction for the base year of the file being read.
TEST_F(FreeAttrTest, ADateSavedAsANumberReadsAsTheSameDate) {
    ScopedSetting current(PhysDate::setBaseYear, 2017, PhysDate::getBaseYear());
    // Builds the list anew at each call, so the texts are turned into numbers under the base year
    // in force at that moment. Copying one finished list would carry the numbers of the earlier
    // year along.
    const auto dates = [] {
        FreeAttrList list;
        for (const auto& [type, text] : {std::pair{FreeAttr::typeDate, "15.3.2024"},
                                         std::pair{FreeAttr::typeDateTime, "15.3.2024 10:30"}}) {
            auto dated = record(FreeAttr::typeName(type), type);
            EXPECT_TRUE(dated->setFromText(text)) << text;
            list.insert(std::move(dated), -1);
        }
        return list;
    };
    const FreeAttrList expected = dates();
    KeywordTextFile file;
    const std::string first = file.write([&](ObjFileWriter& writer) { expected.writeTo(writer); });
    FreeAttrList again;
    ASSERT_TRUE(again.readFrom(file.read(), nullptr));
    // With the same base year for writing and reading no correction is due, and the text must come
    // back unchanged.
    EXPECT_EQ(file.write([&](ObjFileWriter& writer) { again.writeTo(writer); }), first);

    KeywordTextFile older;
    {
        // The year 1970 holds just for this block: at its closing brace the base year returns to
        // 2017, the year under which the file is read below.
        ScopedSetting fileYear(PhysDate::setBaseYear, 1970, 2017);
        const std::string text =
            older.write([&](ObjFileWriter& writer) { dates().writeTo(writer); });
        ASSERT_NE(text, first) << "the numbers count from another day";
    }
    FreeAttrList read;
    PhysDate::setObjFileBaseYear(1970, nullptr);
    // The base year of the file has to be set before reading and reset afterwards. The result is
    // kept in a variable because a failing ASSERT leaves the test at once, and the reset would
    // then be skipped and the year carried into later tests.
    const bool readable = read.readFrom(older.read(), nullptr);
    PhysDate::resetObjFileBaseYear();
    ASSERT_TRUE(readable);
    ASSERT_EQ(read.count(), 2);
    for (std::int32_t i : {0, 1}) {
        SCOPED_TRACE(read.at(i).nameText());
        // The numbers in the older file count from another year, yet after the correction they
        // must equal those made directly under 2017.
        EXPECT_EQ(read.at(i).realValue(), expected.at(i).realValue());
        EXPECT_EQ(read.at(i).asString(), expected.at(i).asString());
    }
}

// A list-typed record reaches its list through a list variable. A new record has an empty list of
// its type, while one given void has no list at all, and getValue tells the two apart by
// kindListVar and kindVoid.
TEST_F(FreeAttrTest, ListTypedValuesHoldListsOfTheirType) {
    struct Case {
        std::uint32_t type;
        std::uint8_t dataType;
    };
    for (Case c : {Case{FreeAttr::typeTable, ldtTable}, Case{FreeAttr::typeList, ldtList},
                   Case{FreeAttr::typeStack, ldtStack}, Case{FreeAttr::typeQueue, ldtQueue}}) {
        SCOPED_TRACE(FreeAttr::typeName(c.type));
        auto attr = record("rows", c.type);
        ASSERT_NE(attr->listVariable(), nullptr);
        ASSERT_NE(attr->listVariable()->list(), nullptr) << "a new attribute has an empty list";
        EXPECT_EQ(attr->listVariable()->list()->dataType(), c.dataType);
        TransientObject value;
        attr->getValue(value, nullptr);
        EXPECT_EQ(value.getKind(), TransientObject::kindListVar);
        // The value points to the very list of the attribute, so a change made through the value
        // is a change to the attribute.
        EXPECT_EQ(value.getList(), attr->listVariable()->list());
    }

    auto attr = record("rows", FreeAttr::typeTable);
    Table table(nullptr, List::copyMode);
    List_1D stack(nullptr, List::copyMode, ldtStack);
    TransientObject value;
    // The type of the list must match the type of the attribute: the refused stack is a valid
    // list, but not a table.
    value.setList(&stack);
    EXPECT_FALSE(attr->setValue(value)) << "a stack is no table";
    value.setList(&table);
    ASSERT_TRUE(attr->setValue(value));
    EXPECT_EQ(attr->listVariable()->list(), &table) << "the attribute names the table itself";
    // A table that no attribute names stands at 1. The attribute adds one, while the
    // TransientObject that also points to the table does not count.
    EXPECT_EQ(table.refCount(), 2);
    value.setVoid();
    ASSERT_TRUE(attr->setValue(value));
    EXPECT_EQ(attr->listVariable()->list(), nullptr);
    EXPECT_EQ(table.refCount(), 1) << "void lets the table go";
    attr->getValue(value, nullptr);
    EXPECT_EQ(value.getKind(), TransientObject::kindVoid) << "without a list it reads as void";
}

// A unit's attribute table names each attribute with its value: the value's kind gives the
// type, a list of a list type is shared, and every part of the record is its own.
TEST_F(FreeAttrTest, ARecordMadeFromAValueTakesTheTypeOfItsKind) {
    // Both lists are declared before the cases because the lambdas hold them by reference, and the
    // loop later calls those lambdas.
    Table table(nullptr, List::copyMode);
    List_1D stack(nullptr, List::copyMode, ldtStack);
    struct Case {
        std::function<void(TransientObject&)> make;
        std::uint32_t type;
        std::string text; // asString
    };
    auto number = [](TransientObject::Kind k, double v) {
        return [k, v](TransientObject& t) { t.setNumber(k, v); };
    };
    // A magnitude becomes a real, not money, even though money also keeps its number as a
    // magnitude. Void and an error have no matching type, yet a record is still made, with type 0.
    // An empty text in a row means that asString is not compared.
    const Case cases[] = {
        {[](TransientObject& t) { t.setInteger(3); }, FreeAttr::typeInteger, "3"},
        {number(TransientObject::kindReal, 2.5), FreeAttr::typeReal, "2.5"},
        {number(TransientObject::kindMagnitude, 4.5), FreeAttr::typeReal, "4.5"},
        {number(TransientObject::kindLength, 2), FreeAttr::typeLength, ""},
        {number(TransientObject::kindWeight, 2), FreeAttr::typeWeight, ""},
        {number(TransientObject::kindSpeed, 2), FreeAttr::typeSpeed, ""},
        {number(TransientObject::kindTime, 60), FreeAttr::typeTime, ""},
        {number(TransientObject::kindAcceleration, 2), FreeAttr::typeAcceleration, ""},
        {number(TransientObject::kindDate, 0), FreeAttr::typeDate, ""},
        {number(TransientObject::kindDateTime, 0), FreeAttr::typeDateTime, ""},
        {[](TransientObject& t) { t.setBoolean(true); }, FreeAttr::typeBoolean, "true"},
        {[](TransientObject& t) { t.setString("Red"); }, FreeAttr::typeString, "Red"},
        {[&](TransientObject& t) { t.setList(&table); }, FreeAttr::typeTable, ""},
        {[&](TransientObject& t) { t.setList(&stack); }, FreeAttr::typeStack, ""},
        {[](TransientObject& t) { t.setVoid(); }, FreeAttr::typeNone, ""},
        {[](TransientObject& t) { t.setErrorId(8048); }, FreeAttr::typeNone, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FreeAttr::typeName(c.type));
        TransientObject value;
        c.make(value);
        std::unique_ptr<FreeAttr> made = FreeAttr::fromValue("color", value, nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->nameText(), "color");
        EXPECT_EQ(made->type(), c.type);
        EXPECT_EQ(made->flags(), FreeAttr::ownAll);
        if (!c.text.empty()) {
            EXPECT_EQ(made->asString(), c.text);
        }
        // A shared list is checked by its address. The other types are read back and compared by
        // kind and value, and type 0 is left out because there is no value to read back.
        if (c.type == FreeAttr::typeTable || c.type == FreeAttr::typeStack) {
            ASSERT_NE(made->listVariable(), nullptr);
            EXPECT_EQ(made->listVariable()->list(), value.getList()) << "the list is shared";
        } else if (c.type != FreeAttr::typeNone) {
            TransientObject back;
            made->getValue(back, nullptr);
            // A real with a unit signature is held as a real.
            EXPECT_EQ(back.getKind(), c.type == FreeAttr::typeReal
                                          ? std::uint8_t{TransientObject::kindReal}
                                          : value.getKind());
            EXPECT_TRUE(back.equals(value));
        }
    }
    // The record of each pass ends with that pass, so a count above 1 here would mean that one of
    // them kept its hold on the table.
    EXPECT_EQ(table.refCount(), 1) << "the made records let the table go";
}

// A derived record has a List object of its own from the start, but its cells are those of the
// origin until the first write. This keeps derived records cheap and still lets one change without
// touching the origin.
TEST_F(FreeAttrTest, ADerivedListSharesTheOriginsCellsUntilItWrites) {
    auto origin = record("plan", FreeAttr::typeTable);
    List& originList = *origin->listVariable()->list();
    originList.setDataType(ldtInteger);
    TransientObject number;
    number.setInteger(4);
    originList.setCell(1, 1, number, false);

    FreeAttr derived(*origin, 0, nullptr);
    List& derivedList = *derived.listVariable()->list();
    ASSERT_NE(&derivedList, &originList);
    EXPECT_FALSE(derived.isValueOwn());
    TransientObject cell;
    derivedList.getCell(1, 1, cell);
    EXPECT_EQ(cell.getInteger(), 4);

    // Mode 2 makes the value its own at once, where mode 0 leaves it inherited.
    FreeAttr duplicate(*origin, 2, nullptr);
    EXPECT_TRUE(duplicate.isValueOwn()) << "a duplicate copies the cells";

    number.setInteger(9);
    // The cell is written through the list, not through setValue of the record, so the list itself
    // has to report the change for the record to mark its value as own.
    derivedList.setCell(1, 1, number, false);
    EXPECT_TRUE(derived.isValueOwn()) << "its own cell makes the value its own";
    originList.getCell(1, 1, cell);
    EXPECT_EQ(cell.getInteger(), 4);
    // Propagation keeps the derived list and its cells.
    origin->propagateTo(derived, nullptr);
    // The reference taken earlier must still name the list of the record: code that holds a
    // derived list relies on propagation not replacing it.
    EXPECT_EQ(derived.listVariable()->list(), &derivedList);
}

TEST_F(FreeAttrTest, AnIntegerRefusedForItsRangeKeepsTheValueItHad) {
    auto count = record("count", FreeAttr::typeInteger);
    TransientObject seven;
    seven.setInteger(7);
    ASSERT_TRUE(count->setValue(seven));
    // A 32-bit integer ends at 2147483647 and -2147483648, so both numbers fall outside. They are
    // refused as a whole, neither cut to the nearest limit nor wrapped, whereas a fraction in
    // range is merely cut off.
    for (double outside : {3e10, -3e9}) {
        SCOPED_TRACE(outside);
        TransientObject big;
        big.setNumber(TransientObject::kindReal, outside);
        EXPECT_FALSE(count->setValue(big));
        EXPECT_EQ(count->asString(), "7");
    }
}

// The record is given two accepted texts before the refused one. If the first two values were
// equal, a setFromText that stored nothing would pass the last check as well.
TEST_F(FreeAttrTest, ATextTheTypeDoesNotReadKeepsTheValueItHad) {
    struct Case {
        const char* name;
        std::uint32_t type;
        const char* first;
        const char* second; // read after the first, giving the value another text does
        const char* sameAsSecond;
        const char* refused;
    };
    // Slashes are read with the year first, so 2024/01/01 is a date and 31/12/2023 is not. A
    // number may have blanks around it, but the whole text must belong to it: " -42 " is read,
    // while "12abc" does not become 12. The integer 3000000000 is refused because it lies above
    // 2147483647.
    for (const Case& c :
         {Case{"date", FreeAttr::typeDate, "31.12.2023", "1.1.2024", "2024/01/01", "31/12/2023"},
          Case{"datetime", FreeAttr::typeDateTime, "31.12.2023 10:30", "1.1.2024 08:15",
               "2024/01/01 08:15", "no date"},
          Case{"boolean", FreeAttr::typeBoolean, "false", "TRUE", "true", "yes"},
          Case{"integer", FreeAttr::typeInteger, "7", "-42", "-42", "3000000000"},
          Case{"integer with letters", FreeAttr::typeInteger, "7", "-42", " -42 ", "12abc"},
          Case{"real", FreeAttr::typeReal, "1.5", "2.25", "2.25", "many"},
          Case{"length", FreeAttr::typeLength, "1.5", "2.25", "2.25", "2 metres"}}) {
        SCOPED_TRACE(c.name);
        auto attr = record(c.name, c.type);
        ASSERT_TRUE(attr->setFromText(c.first));
        TransientObject firstValue;
        attr->getValue(firstValue, nullptr);
        ASSERT_TRUE(attr->setFromText(c.second));
        TransientObject secondValue;
        attr->getValue(secondValue, nullptr);
        // compare with 0 as its first argument is the test for equality, so false here means that
        // the two values differ.
        EXPECT_FALSE(secondValue.compare(0, firstValue)) << "the second text gives a new value";

        auto other = record(c.name, c.type);
        ASSERT_TRUE(other->setFromText(c.sameAsSecond));
        TransientObject expected;
        other->getValue(expected, nullptr);
        EXPECT_TRUE(secondValue.compare(0, expected));

        EXPECT_FALSE(attr->setFromText(c.refused));
        TransientObject afterRefusal;
        attr->getValue(afterRefusal, nullptr);
        EXPECT_TRUE(afterRefusal.compare(0, secondValue)) << "the refused text changed nothing";
    }
}

// A refusal here comes from the type and not from the text, since "1" is a valid number.
TEST_F(FreeAttrTest, TypesWithoutATextFormReadNoText) {
    for (std::uint32_t type : {FreeAttr::typeRandTime, FreeAttr::typeTable, FreeAttr::typeNone}) {
        SCOPED_TRACE(type);
        auto attr = record("x", type);
        EXPECT_FALSE(attr->setFromText("1"));
    }
    auto text = record("label", FreeAttr::typeString);
    ASSERT_TRUE(text->setFromText("Red"));
    EXPECT_EQ(text->asString(), "Red");
}

// asString and setFromText must be inverse to each other, also where a display unit lies between
// the stored number and the text.
TEST_F(FreeAttrTest, AValueShownAsTextReadsBackAsTheSameValue) {
    using T = TransientObject;
    // Lengths are shown in millimetres: the text is the display unit's, as the language prints.
    ScopedSetting millimetres([](double factor) { T::setDisplayUnitFactor(T::kindLength, factor); },
                              0.001, T::displayUnitFactor(T::kindLength));
    struct Case {
        std::uint32_t type;
        T::Kind kind;
        double value;
        const char* text; // read as the type reads it instead of the value
    };
    // The length 1.25 is shown as 1250, since 1.25 / 0.001 is 1250, and reading has to multiply by
    // the same factor or the record would hold 1250. The time of 3725 seconds is 1 hour, 2 minutes
    // and 5 seconds, so no part of it is zero. The two dates start from a text, which spares the
    // table a number that depends on the base year.
    for (const Case& c : {Case{FreeAttr::typeReal, T::kindReal, 2.5, nullptr},
                          Case{FreeAttr::typeTime, T::kindTime, 3725, nullptr},
                          Case{FreeAttr::typeMoney, T::kindMagnitude, 12.75, nullptr},
                          Case{FreeAttr::typeLength, T::kindLength, 1.25, nullptr},
                          Case{FreeAttr::typeWeight, T::kindWeight, 80, nullptr},
                          Case{FreeAttr::typeDate, T::kindDate, 0, "24.12.2023"},
                          Case{FreeAttr::typeDateTime, T::kindDateTime, 0, "24.12.2023 18:30"}}) {
        SCOPED_TRACE(FreeAttr::typeName(c.type));
        auto attr = record("shown", c.type);
        T value;
        value.setNumber(c.kind, c.value);
        ASSERT_TRUE(c.text ? attr->setFromText(c.text) : attr->setValue(value));
        // Fetches the value from the record again, since for the dates it still holds the 0 of the
        // table and not what the text gave.
        attr->getValue(value, nullptr);
        char printed[64];
        value.printOn(printed, sizeof printed);
        EXPECT_EQ(attr->asString(), printed) << "the text is the language's";

        auto read = record("read", c.type);
        EXPECT_TRUE(read->setFromText(attr->asString().c_str())) << attr->asString();
        // A near match is enough because scaling by a display unit and back may change the last
        // bits of a double.
        EXPECT_DOUBLE_EQ(read->realValue(), attr->realValue()) << attr->asString();
    }
}

} // namespace
