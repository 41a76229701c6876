// The variable object: its value and type as the method language reads and writes them, the
// value that derived variables inherit, its watching and its block in the model file.
#include "KorvantCore/infoflow/NwData.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/attributes/FAStatistics.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/attributes/PrimitiveInputChannel.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameTextStyle.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/Generator.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The owner of a channel on a variable: it counts the change notices.
class VariableWatcher : public Object {
public:
    // Messages other than valueChanged are passed over, so a count of 2 means two changes of value
    // and not, for instance, a change and some other notice.
    void NotifyObserver(std::uint64_t, SubjectMessage message, const ZYQ_TableString*) override {
        if (message == ObserverList::valueChanged)
            ++changes;
    }
    int changes = 0;
};

// A 3D view in which every object has its counterpart: it notes what it is told.
class CounterpartNotes : public Vantrix3dAPI {
public:
    bool has3DObject(NwObj*) override { return true; }
    // The name is copied into the note at the time of the call. A later rename therefore leaves
    // earlier notes as they were, which lets a test tell notices before a rename from those after
    // it.
    void refreshObject(NwObj* object, bool now) override {
        notes.push_back(std::string(now ? "now " : "later ") + object->getName());
    }
    std::vector<std::string> notes;
};

// Gives each test a variable named Counter in the model's frame, which method sources reach as
// .Model.Counter. The helpers address members by name through NwObjRequest, the way the method
// language does. Two results have to be kept apart: assign and call return whether the object took
// the request at all, while error() holds the message number of a refusal and 0 on success. A
// refused value thus still gives true from assign.
class NwDataTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        variable = add<NwData>("Counter");
    }

    // The result is printed to text, so that values of different types can be compared in one way:
    // an integer as 5, a real as 2.5, a boolean as true. The error number is not looked at here;
    // tests that expect a refusal make their own request.
    static std::string read(NwObj& object, const char* member) {
        NwObjRequest request(member);
        EXPECT_TRUE(request.call(object)) << member;
        std::string text;
        request.result().printOn(text);
        return text;
    }
    static std::uint32_t writeType(NwObj& object, const char* type) {
        NwObjRequest request("DataType");
        EXPECT_TRUE(request.text(type).assign(object));
        return request.error();
    }
    static std::uint32_t writeInteger(NwObj& object, std::int32_t value) {
        NwObjRequest request("Value");
        EXPECT_TRUE(request.integer(value).assign(object));
        return request.error();
    }

    // Set anew by SetUp for each test. After a reload the tests look the object up by name instead
    // of going on with this pointer.
    NwData* variable = nullptr;
};

TEST_F(NwDataTest, ANewVariableIsAnIntegerNamedVariableOfValueZero) {
    // Made without a frame, so the name Variable comes from the object itself and not from a
    // placement. Value and Wert are two names that read the same value.
    NwData fresh(nullptr, NwObj::modeDerive);
    EXPECT_STREQ(fresh.getName(), "Variable");
    EXPECT_TRUE(fresh.hasOwnName());
    EXPECT_EQ(read(fresh, "DataType"), "integer");
    EXPECT_EQ(read(fresh, "Value"), "0");
    EXPECT_EQ(read(fresh, "Wert"), "0");
}

// Each write goes through the type's check: a value the type does not take is refused with
// 8048 and the value it had stays; an unknown type name changes nothing.
TEST_F(NwDataTest, TheValueTakesWhatItsTypeTakes) {
    struct Case {
        const char* type;
        std::function<void(NwObjRequest&)> value;
        std::uint32_t error;
        const char* reads;
    };
    // In a refused case the last column is the empty value of the type, because nothing was
    // stored: 0 for integer and an empty text for string. A real written to an integer variable
    // loses its fraction without rounding, so 7.9 gives 7, but 1e12 lies far beyond the 32-bit
    // limit of 2147483647 and is refused.
    const Case cases[] = {
        {"integer", [](NwObjRequest& r) { r.integer(3); }, 0, "3"},
        {"integer", [](NwObjRequest& r) { r.real(7.9); }, 0, "7"},
        {"integer", [](NwObjRequest& r) { r.text("x"); }, NwData::incompatibleMessage, "0"},
        {"integer", [](NwObjRequest& r) { r.real(1e12); }, NwData::incompatibleMessage, "0"},
        {"real", [](NwObjRequest& r) { r.real(2.5); }, 0, "2.5"},
        {"string", [](NwObjRequest& r) { r.text("Red"); }, 0, "Red"},
        {"string", [](NwObjRequest& r) { r.integer(4); }, NwData::incompatibleMessage, ""},
        {"boolean", [](NwObjRequest& r) { r.boolean(true); }, 0, "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.reads);
        // Through another type, so that each case starts from its type's empty value.
        ASSERT_EQ(writeType(*variable, "date"), 0u);
        ASSERT_EQ(writeType(*variable, c.type), 0u);
        EXPECT_EQ(read(*variable, "DataType"), c.type);
        NwObjRequest write("Value");
        c.value(write);
        EXPECT_TRUE(write.assign(*variable));
        EXPECT_EQ(write.error(), c.error);
        EXPECT_EQ(read(*variable, "Value"), c.reads);
    }
    // The last case left a boolean variable holding true. Both the type and the value must outlive
    // the unknown type name, which shows that the type is checked before the old value is given
    // up.
    EXPECT_EQ(writeType(*variable, "noSuchType"), NwData::incompatibleMessage);
    EXPECT_EQ(read(*variable, "DataType"), "boolean");
    EXPECT_EQ(read(*variable, "Value"), "true");
}

TEST_F(NwDataTest, AMethodReadsAndWritesTheValue) {
    // runText gives back the lines that the source printed. The second statement reads the 4 just
    // written and stores 40, so reading and writing within one statement do not disturb each
    // other.
    const std::vector<std::string> lines =
        runText(".Model.Counter.Value := 4\n.Model.Counter.Value := .Model.Counter.Value * 10\n"
                "print .Model.Counter.Value\nprint .Model.Counter.DataType");
    EXPECT_EQ(lines, (std::vector<std::string>{"40", "integer"}));
}

// A derived variable shows its origin's value and hears of each change as its own, until it
// is given a value of its own.
TEST_F(NwDataTest, ADerivedVariableFollowsItsOriginsValueUntilItHasItsOwn) {
    // Builds a chain of three: Counter, then Copy derived from it, then SecondCopy derived from
    // Copy. The channel watches the middle one, so its count shows what reaches a derived
    // variable, whether the change was made there or at its origin.
    auto* derived = static_cast<NwData*>(NwObj::cloneAndRepair(variable, NwObj::modeDerive));
    place(derived, "Copy");
    auto* second = static_cast<NwData*>(NwObj::cloneAndRepair(derived, NwObj::modeDerive));
    place(second, "SecondCopy");
    VariableWatcher watcher;
    PrimitiveInputChannel channel(&watcher, frame);
    ASSERT_TRUE(channel.setExpression("Copy", false));
    ASSERT_EQ(writeInteger(*variable, 5), 0u);
    EXPECT_EQ(read(*derived, "Value"), "5");
    EXPECT_EQ(read(*second, "Value"), "5") << "the value goes on to the derived variables' own";
    EXPECT_EQ(watcher.changes, 1);
    EXPECT_FALSE(derived->valueAttribute().isValueOwn());
    // A change of type at the origin passes on as well and brings the empty value of the new type.
    // As 5 turns into 0, the watcher counts it as a change of value.
    ASSERT_EQ(writeType(*variable, "real"), 0u);
    EXPECT_EQ(read(*derived, "DataType"), "real");
    EXPECT_EQ(read(*derived, "Value"), "0");
    EXPECT_EQ(watcher.changes, 2) << "the new type's empty value replaced 5";
    // Writing the value that is already there gives no notice, so the count stays at 2.
    ASSERT_EQ(writeInteger(*variable, 0), 0u);
    EXPECT_EQ(watcher.changes, 2) << "0 is the value it has";
    // The write of 8 gives Copy its own value and cuts it off from Counter. SecondCopy goes on
    // following Copy, its direct origin, so it reads 8 and is not reached by the 9 written to
    // Counter afterwards.
    ASSERT_EQ(writeInteger(*derived, 8), 0u);
    EXPECT_EQ(watcher.changes, 3);
    EXPECT_EQ(read(*second, "Value"), "8");
    ASSERT_EQ(writeInteger(*variable, 9), 0u);
    EXPECT_EQ(read(*derived, "Value"), "8");
    EXPECT_EQ(read(*second, "Value"), "8");
    EXPECT_EQ(watcher.changes, 3);
}

TEST_F(NwDataTest, AnObserverMethodHearsOfEveryChangeOfTheValue) {
    auto* observer = add<Method>("m");
    // The observer method gets the name of the attribute, the old value and the new one, and
    // prints them on one line with blanks between.
    observer->core().setSource(
        "param attr: string, old, new: any\nprint to_str(attr, \" \", old, \" \", new)\n");
    EXPECT_EQ(runText(".Model.Counter.addObserver(\"Value\", \".Model.m\")"),
              std::vector<std::string>{});
    // Two equal writes give one line only: the first goes from 0 to 3, the second finds 3 already
    // there and calls no observer.
    EXPECT_EQ(runText(".Model.Counter.Value := 3\n.Model.Counter.Value := 3"),
              std::vector<std::string>{"Value 0 3"});
}

TEST_F(NwDataTest, ARandomTimeOrAMethodValueCannotBeWatched) {
    const ZYQ_TableString value("Value");
    // An integer variable serves as the comparison: its Value is observable. For the two types
    // below the same member becomes a plain value, and a channel then refuses the expression
    // instead of waiting for notices.
    EXPECT_EQ(variable->memberKind(value.getEntry()), memberObservable);
    for (const char* type : {"randtime", "method"}) {
        SCOPED_TRACE(type);
        ASSERT_EQ(writeType(*variable, type), 0u);
        EXPECT_EQ(variable->memberKind(value.getEntry()), memberValue);
        VariableWatcher watcher;
        PrimitiveInputChannel channel(&watcher, frame);
        EXPECT_FALSE(channel.setExpression("Counter", false));
    }
}

// The block holds the name, the type and the own value; a derived variable holds only what it
// owns and takes the rest from its origin when read.
TEST_F(NwDataTest, AVariableIsSavedWithItsValueAndReadAlike) {
    ASSERT_EQ(writeType(*variable, "string"), 0u);
    NwObjRequest red("Value");
    ASSERT_TRUE(red.text("Red").assign(*variable));
    // Both derived variables start without a value of their own. Inheriting stays that way, while
    // Own is given Blue, so the file has to show the difference between an inherited and an own
    // value.
    auto* inheriting = static_cast<NwData*>(NwObj::cloneAndRepair(variable, NwObj::modeDerive));
    place(inheriting, "Inheriting");
    auto* own = static_cast<NwData*>(NwObj::cloneAndRepair(variable, NwObj::modeDerive));
    place(own, "Own");
    NwObjRequest blue("Value");
    ASSERT_TRUE(blue.text("Blue").assign(*own));

    // reload returns the text that was saved. The objects are then fetched by name from the frame,
    // as those read from the file are new ones.
    const std::string first = reload();
    EXPECT_NE(first.find("NwData {"), std::string::npos) << first;
    auto* counter = dynamic_cast<NwData*>(frame->findChild("Counter"));
    auto* readInheriting = dynamic_cast<NwData*>(frame->findChild("Inheriting"));
    auto* readOwn = dynamic_cast<NwData*>(frame->findChild("Own"));
    ASSERT_TRUE(counter && readInheriting && readOwn) << first;
    // The origin must be the Counter that was read, not just a variable with equal contents;
    // otherwise later changes would not come through.
    EXPECT_EQ(readInheriting->origin(), counter);
    for (auto [object, type, value] :
         {std::tuple{counter, "string", "Red"}, std::tuple{readInheriting, "string", "Red"},
          std::tuple{readOwn, "string", "Blue"}}) {
        SCOPED_TRACE(object->getName());
        EXPECT_EQ(read(*object, "DataType"), type);
        EXPECT_EQ(read(*object, "Value"), value);
    }
    EXPECT_FALSE(readInheriting->valueAttribute().isValueOwn());
    // A new value at the origin shows that the link works after loading and that Red was not
    // simply copied into the derived variable. Red is then put back, since the second save is
    // compared with the first text character by character.
    NwObjRequest green("Value");
    ASSERT_TRUE(green.text("Green").assign(*counter));
    EXPECT_EQ(read(*readInheriting, "Value"), "Green");
    NwObjRequest back("Value");
    ASSERT_TRUE(back.text("Red").assign(*counter));
    EXPECT_EQ(reload(), first);
}

TEST_F(NwDataTest, TheFrameShowsTheNameTheTypeAndTheValueWithItsDecimalPlaces) {
    EXPECT_EQ(variable->displayText(), "Counter=0");
    // Eight bytes hold the seven letters of Counter and the closing null, so the =0 that
    // displayText shows falls away.
    char shown[8];
    variable->printOn(shown, sizeof shown);
    EXPECT_STREQ(shown, "Counter") << "cut to the buffer";
    auto* real = add<NwData>("Variable");
    ASSERT_EQ(writeType(*real, "real"), 0u);
    NwObjRequest value("Value");
    ASSERT_TRUE(value.real(2.5).assign(*real));
    EXPECT_EQ(real->displayText(), "Variable=2.5");
    // A row uses just one of its two value columns; the member name decides in the loop which one
    // is written.
    const struct {
        const char* member;
        bool boolean;
        std::int32_t integer;
    } settings[] = {{"DecimalPlaces", false, 2}, {"ShowDataType", true, 0}};
    for (const auto& setting : settings) {
        NwObjRequest request(setting.member);
        if (std::string(setting.member) == "ShowDataType") {
            ASSERT_TRUE(request.boolean(setting.boolean).assign(*real));
        } else {
            ASSERT_TRUE(request.integer(setting.integer).assign(*real));
        }
        EXPECT_EQ(request.error(), 0u) << setting.member;
    }
    // The type stands between the name and the equals sign, and two decimal places turn 2.5 into
    // 2.50. Before the setting was made, the same value was shown as 2.5.
    EXPECT_EQ(real->displayText(), "Variable:real=2.50");
    ASSERT_EQ(writeType(*real, "table"), 0u);
    EXPECT_EQ(real->displayText(), "Variable:table") << "a list type shows no value";
}

TEST_F(NwDataTest, DecimalPlacesOutsideTheRangeAreRefused) {
    // These are the nearest values outside the accepted range of -1 to 16. A new variable has -1,
    // with which a real shows the places it needs and no fixed number. After both refusals the
    // setting must still read -1.
    for (const std::int32_t places : {17, -2}) {
        NwObjRequest request("DecimalPlaces");
        ASSERT_TRUE(request.integer(places).assign(*variable));
        EXPECT_EQ(request.error(), NwData::outOfRangeMessage) << places;
    }
    EXPECT_EQ(read(*variable, "DecimalPlaces"), "-1");
    NwObjRequest sixteen("DecimalPlaces");
    ASSERT_TRUE(sixteen.integer(16).assign(*variable));
    EXPECT_EQ(sixteen.error(), 0u);
    EXPECT_EQ(variable->decimalPlaces(), 16);
}

TEST_F(NwDataTest, TheInitValueComesBackAtEveryReset) {
    NwObjRequest init("InitValue");
    ASSERT_TRUE(init.integer(5).assign(*variable));
    ASSERT_EQ(init.error(), 0u);
    EXPECT_EQ(read(*variable, "InitValue"), "5");
    // Two rounds show that the init value is not used up by the first reset: each time 8 is
    // written and 5 comes back.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(writeInteger(*variable, 8), 0u);
        reset();
        EXPECT_EQ(read(*variable, "Value"), "5") << round;
    }
    // A refused init value leaves the former one in place, just as a refused Value does.
    NwObjRequest text("InitValue");
    ASSERT_TRUE(text.text("five").assign(*variable));
    EXPECT_EQ(text.error(), NwData::incompatibleMessage);
    EXPECT_EQ(read(*variable, "InitValue"), "5");
    // With the change to a list type the init value of 5 is gone, and a new one is refused with a
    // message of its own, not with the one for an incompatible value.
    ASSERT_EQ(writeType(*variable, "list"), 0u);
    EXPECT_FALSE(variable->hasInitValue());
    NwObjRequest list("InitValue");
    ASSERT_TRUE(list.integer(1).assign(*variable));
    EXPECT_EQ(list.error(), NwData::noInitValueMessage);
}

TEST_F(NwDataTest, AGeneratorCountsFromTheInitValueAtEachInterval) {
    // The method adds 1 at each call, so the final value tells how often the generator called it.
    add<Method>("Tick")->core().setSource(".Model.Counter.Value := .Model.Counter.Value + 1");
    auto* generator = add<Generator>("Gen");
    for (const auto& [member, seconds] :
         {std::pair{"Start", 0.0}, std::pair{"Interval", 10.0}, std::pair{"Stop", 40.0}}) {
        NwObjRequest request(member);
        ASSERT_TRUE(request.real(seconds).assign(*generator)) << member;
    }
    generator->setControl(true, "Tick");
    NwObjRequest init("InitValue");
    ASSERT_TRUE(init.integer(5).assign(*variable));
    // The 100 must not count: the start of the run replaces it by the init value 5. With an
    // interval of 10 and a stop at 40, four calls follow, and 5 + 4 gives 9. The run goes on to
    // 100, well past the stop, so calls after it would show in the result.
    ASSERT_EQ(writeInteger(*variable, 100), 0u);
    run(100, [this] { runQueuedCalls(); });
    EXPECT_EQ(read(*variable, "Value"), "9");
}

TEST_F(NwDataTest, TheDisplayAndInitSettingsAreSavedWhenOwn) {
    NwObjRequest init("InitValue");
    ASSERT_TRUE(init.integer(5).assign(*variable));
    NwObjRequest places("DecimalPlaces");
    ASSERT_TRUE(places.integer(3).assign(*variable));
    NwObjRequest type("ShowDataType");
    ASSERT_TRUE(type.boolean(true).assign(*variable));
    const std::string first = reload();
    // The three entries are expected one after the other, so the order in which they are written
    // matters as well as their contents.
    EXPECT_NE(first.find("hasInitVal True\ninitVal 5\ndecimals 3"), std::string::npos) << first;
    auto* counter = dynamic_cast<NwData*>(frame->findChild("Counter"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(read(*counter, "InitValue"), "5");
    EXPECT_EQ(counter->decimalPlaces(), 3);
    // Loading does not apply the init value: Value is still 0, while InitValue reads 5. The value
    // is taken over at a reset or at the start of a run.
    EXPECT_EQ(counter->displayText(), "Counter:integer=0");
    EXPECT_EQ(counter->ownSettings(), NwData::ownAll);
    EXPECT_EQ(reload(), first);
}

// A money variable writes its init value and reads it back as it was set.
TEST_F(NwDataTest, TheInitValueOfAMoneyVariableIsReadBackFromTheFile) {
    ASSERT_EQ(writeType(*variable, "money"), 0u);
    NwObjRequest init("InitValue");
    // 2.5 is given as a real but stored as money. The later comparison of two saves would show a
    // value that changes its form on the way through the file.
    ASSERT_TRUE(init.real(2.5).assign(*variable));
    const std::string first = reload();
    auto* counter = dynamic_cast<NwData*>(frame->findChild("Counter"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(read(*counter, "DataType"), "money");
    EXPECT_EQ(read(*counter, "InitValue"), "2.5");
    EXPECT_EQ(reload(), first);
}

TEST_F(NwDataTest, ADerivedVariableFollowsTheSettingsItDoesNotOwn) {
    auto* derived = static_cast<NwData*>(NwObj::cloneAndRepair(variable, NwObj::modeDerive));
    place(derived, "Derived");
    // The mask starts at 0, so the derived variable owns no setting and takes all it shows from
    // its origin.
    EXPECT_EQ(derived->ownSettings(), 0);
    NwObjRequest places("DecimalPlaces");
    ASSERT_TRUE(places.integer(4).assign(*variable));
    NwObjRequest init("InitValue");
    ASSERT_TRUE(init.integer(5).assign(*variable));
    EXPECT_EQ(derived->decimalPlaces(), 4);
    EXPECT_EQ(read(*derived, "InitValue"), "5");
    // One own setting does not end the inheriting of the others: the number of places stays at 1
    // from here on, while the init value still comes from the origin.
    NwObjRequest own("DecimalPlaces");
    ASSERT_TRUE(own.integer(1).assign(*derived));
    NwObjRequest again("DecimalPlaces");
    ASSERT_TRUE(again.integer(2).assign(*variable));
    EXPECT_EQ(derived->decimalPlaces(), 1) << "its own setting stays";
    // Value and init value are inherited apart from each other. The derived variable owns the
    // value 8, yet the reset gives it 5, the init value it inherits.
    ASSERT_EQ(writeInteger(*derived, 8), 0u);
    reset();
    EXPECT_EQ(read(*derived, "Value"), "5");
}

TEST_F(NwDataTest, TheMemberListLeavesOutControlsAndStatistics) {
    // The list comes back in a unique_ptr and belongs to the caller. The test must hold it for as
    // long as it looks at rows found in it.
    const std::unique_ptr<MemberList> list = variable->memberTable();
    for (const char* hidden : {"InitCtrl", "FailCtrl", "statistics", "getHTMLCode"})
        EXPECT_EQ(list->findByName(hidden), nullptr) << hidden;
    for (const char* offered : {"Name", "Value", "InitValue", "DecimalPlaces", "ShowDataType"})
        EXPECT_NE(list->findByName(offered), nullptr) << offered;
}

// Each setting is stored with its mark, read back as the member gives it and taken by a
// derived variable that does not own it.
TEST_F(NwDataTest, TheDisplayCommentAndDdeSettingsAreStoredAndPassedOn) {
    auto* derived = static_cast<NwData*>(NwObj::cloneAndRepair(variable, NwObj::modeDerive));
    place(derived, "Derived");
    struct Case {
        const char* member;
        std::function<void(NwObjRequest&)> value;
        const char* reads;
        NwData::Own mark;
    };
    // The last two rows name the same setting under two names. The first turns it on and the
    // second turns it off again, which is why supportsDdeHotlinks gives false after the loop. Rows
    // run in order on the same variable, so a new row placed between them, or a swap, can change
    // the checks at the end.
    const Case cases[] = {
        {"Comment", [](NwObjRequest& r) { r.text("counts parts"); }, "counts parts",
         NwData::ownComment},
        {"Color", [](NwObjRequest& r) { r.integer(0x0000FF); }, "255", NwData::ownTextColor},
        {"Font", [](NwObjRequest& r) { r.integer(3); }, "3", NwData::ownFont},
        {"Transparent", [](NwObjRequest& r) { r.boolean(true); }, "true", NwData::ownTransparent},
        {"SupportDDEhotlinks", [](NwObjRequest& r) { r.boolean(true); }, "true",
         NwData::ownDdeHotlinks},
        {"DDEHotlinksUnterstützen", [](NwObjRequest& r) { r.boolean(false); }, "false",
         NwData::ownDdeHotlinks},
    };
    for (const Case& setting : cases) {
        SCOPED_TRACE(setting.member);
        NwObjRequest write(setting.member);
        setting.value(write);
        ASSERT_TRUE(write.assign(*variable));
        EXPECT_EQ(write.error(), 0u);
        // A fresh request reads the member back, so that neither the value nor the ownership can
        // be left over from the write. An ownership of 1 says that the variable itself holds the
        // setting.
        NwObjRequest back(setting.member);
        ASSERT_TRUE(back.call(*variable));
        std::string text;
        back.result().printOn(text);
        EXPECT_EQ(text, setting.reads);
        EXPECT_EQ(back.ownership(), 1);
        EXPECT_EQ(read(*derived, setting.member), setting.reads) << "passed on";
        // The derived variable shows the value but does not get the mark. If it did, it would no
        // longer follow its origin for this setting.
        EXPECT_EQ(derived->ownSettings() & setting.mark, 0);
    }
    EXPECT_EQ(variable->comment(), "counts parts");
    EXPECT_EQ(variable->textColor(), 0x0000FFu);
    // The member counts fonts from 1, the object from 0: the 3 written above is index 2.
    EXPECT_EQ(variable->fontIndex(), 2);
    EXPECT_TRUE(variable->transparent());
    EXPECT_FALSE(variable->supportsDdeHotlinks());
    // A font outside 1 to 4 is not refused: it selects the first.
    for (const std::int32_t font : {0, 5, -1}) {
        NwObjRequest request("Font");
        ASSERT_TRUE(request.integer(font).assign(*variable));
        EXPECT_EQ(request.error(), 0u);
        EXPECT_EQ(read(*variable, "Font"), "1") << font;
    }
}

TEST_F(NwDataTest, IncrementAddsToTheValueAndRunsTheChangeStep) {
    auto* derived = static_cast<NwData*>(NwObj::cloneAndRepair(variable, NwObj::modeDerive));
    place(derived, "Derived");
    VariableWatcher watcher;
    PrimitiveInputChannel channel(&watcher, frame);
    ASSERT_TRUE(channel.setExpression("Counter", false));
    ASSERT_EQ(writeInteger(*variable, 5), 0u);
    // Without an argument increment adds 1, so 5 becomes 6; with 3 it goes on to 9. Both names
    // print the new value, not the one before the addition.
    EXPECT_EQ(runText("print .Model.Counter.increment\nprint .Model.Counter.inkrementieren(3)"),
              (std::vector<std::string>{"6", "9"}));
    EXPECT_EQ(read(*derived, "Value"), "9") << "the derived variable follows";
    // asString gives a text, so the plus sign joins the exclamation mark to it instead of trying
    // to add numbers.
    EXPECT_EQ(runText("print .Model.Counter.asString + \"!\"\nprint .Model.Counter.alsString"),
              (std::vector<std::string>{"9!", "9"}));
    // The three changes are 5, 6 and 9. Each call of increment notifies watchers like a plain
    // write, while reading through asString does not.
    EXPECT_EQ(watcher.changes, 3);
    ASSERT_EQ(writeType(*variable, "real"), 0u);
    // A real variable takes a fraction as the step: 1.5 + 2.25 is 3.75.
    EXPECT_EQ(runText(".Model.Counter.Value := 1.5\nprint .Model.Counter.increment(2.25)"),
              std::vector<std::string>{"3.75"});
    ASSERT_EQ(writeType(*variable, "string"), 0u);
    // The call itself is taken, even with a string variable; the refusal is found in the error
    // number.
    NwObjRequest text("increment");
    ASSERT_TRUE(text.call(*variable));
    EXPECT_EQ(text.error(), FreeAttr::notIncrementableMessage);
}

TEST_F(NwDataTest, InheritValueTakesTheOriginsValueAndTypeBack) {
    auto* derived = static_cast<NwData*>(NwObj::cloneAndRepair(variable, NwObj::modeDerive));
    place(derived, "Derived");
    ASSERT_EQ(writeInteger(*variable, 4), 0u);
    EXPECT_EQ(read(*derived, "InheritValue"), "true");
    // From here the derived variable has its own type and value, so InheritValue turns to false
    // without being written.
    ASSERT_EQ(writeType(*derived, "string"), 0u);
    NwObjRequest red("Value");
    ASSERT_TRUE(red.text("Red").assign(*derived));
    EXPECT_EQ(read(*derived, "InheritValue"), "false");
    // Going back to inheriting drops both the own type and the own value: string and Red give way
    // to integer and 4, the present state of the origin.
    NwObjRequest inherit("InheritValue");
    ASSERT_TRUE(inherit.boolean(true).assign(*derived));
    EXPECT_EQ(read(*derived, "DataType"), "integer");
    EXPECT_EQ(read(*derived, "Value"), "4");
    ASSERT_EQ(writeInteger(*variable, 7), 0u);
    EXPECT_EQ(read(*derived, "Value"), "7");
    // Switching inheritance off keeps the value shown at that moment. The 7 becomes the variable's
    // own, so the 8 written to the origin no longer arrives.
    NwObjRequest own("ErbeWert");
    ASSERT_TRUE(own.boolean(false).assign(*derived));
    ASSERT_EQ(writeInteger(*variable, 8), 0u);
    EXPECT_EQ(read(*derived, "Value"), "7") << "its value is its own again";
    // Counter has no origin. The request is taken, but the setting stays false.
    NwObjRequest alone("InheritValue");
    ASSERT_TRUE(alone.boolean(true).assign(*variable));
    EXPECT_EQ(read(*variable, "InheritValue"), "false") << "no origin to inherit from";
}

// Whether a type offers unshare and RandomSeed, and what they do.
TEST_F(NwDataTest, UnshareAndRandomSeedBelongToTheirTypes) {
    // The list is asked for again at each call, because the members on offer depend on the type
    // the variable has at that moment.
    const auto offered = [this](const char* name) {
        return variable->memberTable()->findByName(name) != nullptr;
    };
    EXPECT_FALSE(offered("unshare"));
    EXPECT_FALSE(offered("RandomSeed"));
    EXPECT_TRUE(offered("increment"));
    // A member that is not offered can still be called by name; the call is taken and answers with
    // an error number.
    NwObjRequest none("unshare");
    ASSERT_TRUE(none.call(*variable));
    EXPECT_EQ(none.error(), NwData::notSupportedMessage);

    ASSERT_EQ(writeType(*variable, "list"), 0u);
    EXPECT_TRUE(offered("unshare"));
    auto* other = add<NwData>("Other");
    ASSERT_EQ(writeType(*other, "list"), 0u);
    // Assigning one list variable to another shares the list instead of copying it. Both then
    // point to the same List object, which the comparison of the pointers checks. The empty result
    // means that the source printed nothing and reported no error.
    ASSERT_EQ(runText(".Model.Other.Value := .Model.Counter.Value"), std::vector<std::string>{});
    const List* shared = variable->valueAttribute().listVariable()->list();
    ASSERT_EQ(other->valueAttribute().listVariable()->list(), shared);
    // The variable on which it is called gets a list of its own, while the other keeps the one
    // that was shared.
    NwObjRequest unshare("hebeGemeinsameVerwendungAuf");
    ASSERT_TRUE(unshare.call(*other));
    EXPECT_EQ(unshare.error(), 0u);
    EXPECT_NE(other->valueAttribute().listVariable()->list(), shared);
    EXPECT_EQ(variable->valueAttribute().listVariable()->list(), shared);

    ASSERT_EQ(writeType(*variable, "randtime"), 0u);
    EXPECT_TRUE(offered("RandomSeed"));
    EXPECT_FALSE(offered("unshare"));
    // A seed of 0 is out of range. The 3 that follows is accepted, and each of the two names
    // reaches the same setting.
    NwObjRequest zero("RandomSeed");
    ASSERT_TRUE(zero.integer(0).assign(*variable));
    EXPECT_EQ(zero.error(), FreeAttr::seedOutOfRangeMessage);
    NwObjRequest seed("ZufallszahlenStartwert");
    ASSERT_TRUE(seed.integer(3).assign(*variable));
    EXPECT_EQ(seed.error(), 0u);
    EXPECT_EQ(read(*variable, "RandomSeed"), "3");
}

TEST_F(NwDataTest, StatisticsCountTheValuesWhileActive) {
    auto* derived = static_cast<NwData*>(NwObj::cloneAndRepair(variable, NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_EQ(read(*variable, "StatisticsActive"), "false");
    NwObjRequest on("StatisticsActive");
    ASSERT_TRUE(on.boolean(true).assign(*variable));
    EXPECT_EQ(read(*variable, "StatisticsActive"), "true");
    // The derived variable reads true although only its origin was switched on, so the switch is
    // passed on like a setting.
    EXPECT_EQ(read(*derived, "StatisticsActive"), "true") << "the derived variable follows";
    NwObjRequest own("StatisticsActive");
    ASSERT_TRUE(own.call(*variable));
    EXPECT_EQ(own.ownership(), 1);
    ASSERT_EQ(writeInteger(*variable, 3), 0u);
    NwObjRequest table("getStatisticsTable");
    ASSERT_TRUE(table.call(*variable));
    EXPECT_EQ(table.error(), 0u);
    EXPECT_NE(table.result().getTable(), nullptr);
    // Switching off takes the statistics away, and the table request then yields a null pointer. A
    // caller has to check for it.
    NwObjRequest off("StatistikAktiv");
    ASSERT_TRUE(off.boolean(false).assign(*variable));
    NwObjRequest none("holeStatistikTabelle");
    ASSERT_TRUE(none.call(*variable));
    EXPECT_EQ(none.result().getTable(), nullptr) << "no statistics, no table";
}

TEST_F(NwDataTest, TheOwnDisplaySettingsAreSavedAndReadAlike) {
    // The settings are made by method lines here, not by requests. runText returns an empty list
    // when a line neither prints nor fails, so each line is checked by itself.
    for (const char* line :
         {".Model.Counter.Font := 2", ".Model.Counter.Color := 65280",
          ".Model.Counter.Transparent := true", ".Model.Counter.SupportDDEhotlinks := true",
          ".Model.Counter.Comment := \"from the line\""})
        ASSERT_EQ(runText(line), std::vector<std::string>{}) << line;
    const std::string first = reload();
    // The file holds the font counted from 0, so Font 2 is written as 1. The colour is written as
    // the decimal number that was set; 65280 is 0x00FF00.
    EXPECT_NE(first.find("font 1\ncolor 65280\n"), std::string::npos) << first;
    EXPECT_NE(first.find("isTransparent True\nisDDE True\ncomment \"from the line\""),
              std::string::npos)
        << first;
    auto* counter = dynamic_cast<NwData*>(frame->findChild("Counter"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->fontIndex(), 1);
    EXPECT_EQ(counter->textColor(), 65280u);
    EXPECT_TRUE(counter->transparent());
    EXPECT_TRUE(counter->supportsDdeHotlinks());
    EXPECT_EQ(counter->comment(), "from the line");
    EXPECT_EQ(reload(), first);
}

// Files up to 8.5 give the colour as an index into seven colours.
TEST_F(NwDataTest, AnOldFilesColourIndexReadsAsItsColour) {
    KeywordTextFile file;
    const std::string body =
        file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(variable->writeTo(writer)); });
    // The last closing brace ends the object's block. The colour line is put right before it, so
    // it becomes one more entry of an otherwise ordinary block.
    const std::size_t end = body.rfind('}');
    ASSERT_NE(end, std::string::npos) << body;
    // The same entry, color 1, is read in two ways. Under 8.5.0 the 1 is an index and gives
    // 0x00F500; under 8.6.0 it is the colour itself and stays 1.
    for (const auto& [version, colour] : {std::pair{"8.5.0", 0x00F500u}, std::pair{"8.6.0", 1u}}) {
        SCOPED_TRACE(version);
        file.writeText(KeywordTextFile::header(version) + body.substr(0, end) + "color 1\n" +
                       body.substr(end));
        // The object that was read belongs to the test, which has to delete it at the end of each
        // turn.
        NwData* read = dynamic_cast<NwData*>(file.readObjectGroup());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->textColor(), colour);
        delete read;
    }
}

TEST_F(NwDataTest, TheDisplayShowsTheUnitAndAnObjectThatIsGone) {
    ASSERT_EQ(writeType(*variable, "length"), 0u);
    NwObjRequest length("Value");
    ASSERT_TRUE(length.real(2.5).assign(*variable));
    // The unit follows the number after a blank. Its text is asked from TransientObject, so the
    // test does not depend on which unit is set for lengths.
    EXPECT_EQ(variable->displayText(),
              "Counter=2.5 " +
                  std::string(TransientObject::displayUnitText(TransientObject::kindLength)));
    NwObjRequest hide("ShowUnit");
    ASSERT_TRUE(hide.boolean(false).assign(*variable));
    EXPECT_EQ(variable->displayText(), "Counter=2.5");
    auto* target = add<NwData>("Target");
    ASSERT_EQ(writeType(*variable, "object"), 0u);
    PathVar path;
    path.assignText(".Model.Target");
    TransientObject value;
    value.setPathVar(&path, false);
    NwObjRequest object("Value");
    ASSERT_TRUE(object.value(value).assign(*variable));
    EXPECT_EQ(variable->displayText(), "Counter=.Model.Target");
    // The variable keeps the path of the object after its end. The display still shows it, with a
    // question mark behind it, instead of an empty value.
    target->destroyNow();
    EXPECT_EQ(variable->displayText(), "Counter=.Model.Target (?)");
    // A name of 300 letters is cut to 238, three dots mark the cut, and the value still follows.
    // The whole text has 238 + 3 + 2 = 243 characters.
    auto* longName = add<NwData>(std::string(300, 'n').c_str());
    const std::string cut = longName->displayText();
    EXPECT_EQ(cut, std::string(238, 'n') + "...=0");
}

// The text at the position, in the selection colours while selected, else on the frame's
// background or, transparent, on what lies below; the rectangle is the text's.
TEST_F(NwDataTest, TheTextIsDrawnAtThePositionAndHitThere) {
    // Drawing and measuring text need the user interface to be up, so the test stops here if it
    // cannot be started.
    ASSERT_TRUE(UiApplication::ensure());
    variable->setPosition(20, 10, false, true);
    const std::optional<NwObj::Rect> rect = variable->getIconRect(false);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->left, 20);
    EXPECT_EQ(rect->top, 10);
    EXPECT_GT(rect->right, 20);
    EXPECT_GT(rect->bottom, 10);
    // The left edge belongs to the rectangle and the right edge does not: x = 19 misses because
    // the text starts at 20, and x = rect->right is already one past the end.
    EXPECT_EQ(variable->hitTest(21, 11), variable);
    EXPECT_EQ(variable->hitTest(rect->right, 11), nullptr);
    EXPECT_EQ(variable->hitTest(19, 11), nullptr);
    // The text's first pixel column holds background only.
    const auto drawn = [this](bool selected, bool transparent) {
        variable->setFlag(NwObj::flagSelected, selected);
        NwObjRequest request("Transparent");
        EXPECT_TRUE(request.boolean(transparent).assign(*variable));
        // The image starts out in a colour that is neither the selection colour nor the frame's
        // background. If it is still there after drawing, the text was drawn transparently.
        DeviceContext image(200, 60, 0x123456);
        DrawRecord record;
        record.dc = &image;
        record.frame = frame;
        variable->updateDisplay(record);
        return image.pixel(20, 11);
    };
    // Being selected goes before transparency: the selection colour is painted although
    // Transparent is on.
    EXPECT_EQ(drawn(true, true), FrameTextStyle::selectionColor);
    EXPECT_EQ(drawn(false, false), frame->bgColor());
    EXPECT_EQ(drawn(false, true), 0x123456u);
    NwObjRequest font("Font");
    ASSERT_TRUE(font.integer(4).assign(*variable));
    // rect still holds the measure taken with the first font, so a greater lower edge shows that
    // the rectangle is worked out anew from the current font.
    EXPECT_GT(variable->getIconRect(false)->bottom, rect->bottom) << "a larger font";
}

TEST_F(NwDataTest, ANameThatIsNoIdentifierIsRefused) {
    // A blank inside the name and a digit at its start are both refused. Setting the name the
    // variable already has succeeds, so its own name does not count as taken.
    EXPECT_FALSE(variable->setName("two words", 2));
    EXPECT_FALSE(variable->setName("9", 0));
    EXPECT_TRUE(variable->setName("Counter", 2));
    EXPECT_STREQ(variable->getName(), "Counter");
}

// The change step tells a 3D view of the new value: at once outside a run, with the next
// animation pass during one, under the object's new name.
TEST_F(NwDataTest, TheThreeDViewHearsOfNewValuesAndNames) {
    CounterpartNotes view;
    // The installed view is a local object. It is taken out again with install(nullptr) after the
    // run, before its notes are checked, so that nothing goes on reporting to it.
    Vantrix3dAPI::install(&view);
    ASSERT_EQ(writeInteger(*variable, 3), 0u);
    // The rename comes after the first write, so the first note must carry the old name and the
    // last one the new. The method source below already uses the new name.
    ASSERT_TRUE(variable->setName("Renamed", 0));
    add<Method>("Tick")->core().setSource(".Model.Renamed.Value := .Model.Renamed.Value + 1");
    auto* generator = add<Generator>("Gen");
    for (const auto& [member, seconds] :
         {std::pair{"Start", 0.0}, std::pair{"Interval", 10.0}, std::pair{"Stop", 10.0}}) {
        NwObjRequest request(member);
        EXPECT_TRUE(request.real(seconds).assign(*generator)) << member;
    }
    generator->setControl(true, "Tick");
    run(100, [this] { runQueuedCalls(); });
    Vantrix3dAPI::install(nullptr);
    // The first note comes from the write outside the run, the last from the run. How many lie
    // between them is left open; only the two ends are checked.
    ASSERT_GE(view.notes.size(), 2u);
    EXPECT_EQ(view.notes[0], "now Counter");
    EXPECT_EQ(view.notes.back(), "later Renamed");
}

// A random-time variable answers its distribution's members as its own and offers them; a
// change of the distribution reaches the derived variables that inherit it.
TEST_F(NwDataTest, ARandomTimeVariableOffersItsDistributionsMembers) {
    ASSERT_EQ(writeType(*variable, "randtime"), 0u);
    auto* derived = static_cast<NwData*>(NwObj::cloneAndRepair(variable, NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_NE(variable->memberTable()->findByName("Type"), nullptr);
    EXPECT_NE(variable->memberTable()->findByName("rollDice"), nullptr);
    // A fresh random-time variable starts with the distribution Constant.
    EXPECT_EQ(runText("print .Model.Counter.Type"), std::vector<std::string>{"Constant"});
    EXPECT_EQ(runText(".Model.Counter.Type := \"Uniform\"\nprint .Model.Derived.Type"),
              std::vector<std::string>{"Uniform"});
    // The members of the distribution go with the type: after the change to integer, Type is no
    // longer in the list, and a method that asks for it fails.
    ASSERT_EQ(writeType(*variable, "integer"), 0u);
    EXPECT_EQ(variable->memberTable()->findByName("Type"), nullptr);
    const std::vector<std::string> unknown = runText("print .Model.Counter.Type");
    ASSERT_FALSE(unknown.empty());
    // runText reports a failure as a line of its output. Searching backwards from position 0 finds
    // the text only at the very start, so this checks what the line begins with.
    EXPECT_EQ(unknown.back().rfind("error: ", 0), 0u) << unknown.back();
}

// A reset, and the init value taken at the start of a run, leave the statistics with the
// current value only.
TEST_F(NwDataTest, AResetAndTheRunsStartCountNoChange) {
    NwObjRequest on("StatisticsActive");
    ASSERT_TRUE(on.boolean(true).assign(*variable));
    ASSERT_NE(variable->valueAttribute().statistics(), nullptr);
    // The count right after switching on is the measure for the rest of the test, which therefore
    // does not depend on how many entries fresh statistics hold.
    const std::int32_t fresh = variable->valueAttribute().statistics()->entryCount();
    for (const std::int32_t value : {1, 2, 3})
        ASSERT_EQ(writeInteger(*variable, value), 0u);
    // The three writes must first raise the count. Without this check the test would also pass if
    // changes were never counted at all.
    EXPECT_GT(variable->valueAttribute().statistics()->entryCount(), fresh);
    reset();
    EXPECT_EQ(variable->valueAttribute().statistics()->entryCount(), fresh);
    // This time the reset and the start of the run also change the value, from 8 to 5. The entry
    // count must still equal that of fresh statistics, so putting in the init value is not
    // recorded as a change.
    NwObjRequest init("InitValue");
    ASSERT_TRUE(init.integer(5).assign(*variable));
    ASSERT_EQ(writeInteger(*variable, 8), 0u);
    reset();
    run(10);
    EXPECT_EQ(read(*variable, "Value"), "5");
    EXPECT_EQ(variable->valueAttribute().statistics()->entryCount(), fresh);
}

TEST_F(NwDataTest, ARandomTimeVariableDrawsTheSameValuesAfterEveryReset) {
    ASSERT_EQ(writeType(*variable, "randtime"), 0u);
    // The default distribution is Constant, which would not show whether the random numbers start
    // over; Uniform gives draws that differ.
    ASSERT_EQ(runText(".Model.Counter.Type := \"Uniform\""), std::vector<std::string>{});
    const std::string draws = "print .Model.Counter.rollDice\nprint .Model.Counter.rollDice";
    // The reset before the first draws sets the same starting point as the one before the second.
    // Leaving it out would compare draws from two different states.
    reset();
    const std::vector<std::string> first = runText(draws);
    ASSERT_EQ(first.size(), 2u);
    // Two draws in a row must differ, or the comparison after the second reset would prove nothing
    // about the sequence.
    EXPECT_NE(first[0], first[1]);
    reset();
    EXPECT_EQ(runText(draws), first);
}

} // namespace
