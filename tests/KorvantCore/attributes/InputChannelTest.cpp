// Input channels in a model: what a channel on a frame's attribute hands its owner, how a polled
// text that names nothing becomes a formula, what a lost object reads, and the saved channel.
#include "KorvantCore/attributes/FormulaInputChannel.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/attributes/PrimitiveInputChannel.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/script/CompilerState.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The display that owns a channel: it records the messages the channel sends it.
class ChannelOwner : public Object {
public:
    // The id is 0 for each notice, so an owner of several channels cannot tell them apart by it.
    // The message is stored as an int so that a whole sequence compares with a plain vector.
    void NotifyObserver(std::uint64_t id, SubjectMessage message, const ZYQ_TableString*) override {
        EXPECT_EQ(id, 0u);
        messages.push_back(static_cast<int>(message));
    }
    std::vector<int> messages;
};

// Gives the frame an integer "n", which scripts reach as .Model.n and channels on the frame as
// "n". Channels are locals of the test bodies and so are destroyed before display, whose address
// they hold.
class InputChannelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        attribute(frame, "n", "integer");
    }
    // An ASSERT in a helper leaves only the helper: the test that called it goes on, with the
    // failure recorded.
    static void attribute(NwObj* object, const char* name, const char* type) {
        NwObjRequest request("createAttr");
        request.text(name).text(type);
        ASSERT_TRUE(request.call(*object));
        ASSERT_EQ(request.error(), 0u) << name;
    }
    // The scripts name everything by absolute paths such as .Model.n. A failed run is only
    // recorded, not fatal, so the result is recycled in that case too.
    void run(const char* text) {
        Interpreter::TextRun outcome = Interpreter::runText(text, nullptr);
        EXPECT_TRUE(outcome.compiled && !outcome.failed) << text;
        TransientObject::recycle(outcome.result);
    }
    // Gives a string value as it is and any other as its integer in decimal. A channel that
    // connected against expectation would thus read as something like "0" and differ from the text
    // of an unconnected one.
    static std::string text(const TransientObject& value) {
        TransientObject copy;
        copy.assign(value);
        return copy.getKind() == TransientObject::kindString ? copy.getString()
                                                             : std::to_string(copy.getInteger());
    }

    ChannelOwner display;
};

constexpr int changeNotice = static_cast<int>(ObserverList::valueChanged);

TEST_F(InputChannelTest, ANotifiedChannelTellsItsOwnerOfRealChangesOnly) {
    PrimitiveInputChannel channel(&display, frame);
    ASSERT_TRUE(channel.setExpression("n", false));
    EXPECT_FALSE(channel.isFormula());
    // Of the four writes two change the value: 0 to 3 and 3 to 4. Writing the attribute to itself
    // and writing 3 over 3 send nothing, which leaves two notices.
    run(".Model.n := 3");
    run(".Model.n := .Model.n");
    run(".Model.n := 3");
    run(".Model.n := 4");
    EXPECT_EQ(display.messages, (std::vector<int>{changeNotice, changeNotice}));
    EXPECT_EQ(channel.channelValue().getInteger(), 4);
}

// A polled channel connects to any member it can read, observable or not, and is told of no
// change: its owner asks.
TEST_F(InputChannelTest, APolledChannelReadsWhenAskedAndHearsOfNoChange) {
    attribute(frame, "grid", "table");
    PrimitiveInputChannel rows(&display, frame);
    // The second argument chooses the mode: true for a polled channel, false for a notified one.
    // The new table has no rows, so YDim reads 0.
    ASSERT_TRUE(rows.setExpression("grid.YDim", true));
    EXPECT_FALSE(rows.isFormula()) << "a member that cannot be observed is still read";
    EXPECT_EQ(rows.channelValue().getInteger(), 0);
    PrimitiveInputChannel channel(&display, frame);
    ASSERT_TRUE(channel.setExpression("n", true));
    run(".Model.n := 3");
    run(".Model.n := 4");
    // Both channels report to the same display, so the empty list speaks for the table channel as
    // well as for the one on "n".
    EXPECT_EQ(display.messages, std::vector<int>{});
    EXPECT_EQ(channel.channelValue().getInteger(), 4);
}

TEST_F(InputChannelTest, APolledTextThatNamesNothingIsEvaluatedAsAFormula) {
    PrimitiveInputChannel channel(&display, frame);
    // The text is tried as a path first, and only in polled mode does a failure lead on to a
    // formula. The variable then answers as a FormulaInputChannel although it is declared as a
    // primitive one, so code that must tell the two apart has to ask isFormula or getClass.
    EXPECT_TRUE(channel.setExpression("3 + 4", true));
    EXPECT_TRUE(channel.isFormula());
    EXPECT_EQ(channel.getClass(), FormulaInputChannel::Class());
    EXPECT_EQ(channel.channelValue().getInteger(), 7);

    // The same variable turns back from a formula into a path channel. The refused call also drops
    // the old formula: the channel reads as unconnected and no longer as 7.
    EXPECT_FALSE(channel.setExpression("3 + 4", false)) << "a notified channel stays a path";
    EXPECT_FALSE(channel.isFormula());
    EXPECT_EQ(text(channel.channelValue()), Observer::unconnectedText);
}

// A path that ends at a variable watches the variable's value, from its frame and from afar;
// any other object named whole cannot be watched.
TEST_F(InputChannelTest, AChannelEndingAtAVariableWatchesItsValue) {
    auto* counter = add<NwData>("Counter");
    auto* inner = add<Network>("Inner");
    // The frame names the variable directly, while the inner frame first goes one level out with
    // "~". Both must arrive at the same object.
    for (NwObj* context : {static_cast<NwObj*>(frame), static_cast<NwObj*>(inner)}) {
        SCOPED_TRACE(context->getName());
        // The display serves both passes, so notices of the first pass would be counted in the
        // second.
        display.messages.clear();
        PrimitiveInputChannel channel(&display, context);
        ASSERT_TRUE(channel.setExpression(context == frame ? "Counter" : "~.Counter", false));
        // The path gives only the object; the channel itself supplies "Value" as the member to
        // watch.
        EXPECT_EQ(channel.watchedObject(), counter);
        EXPECT_EQ(channel.memberName().getText(), std::string("Value"));
        run(".Model.Counter.Value := .Model.Counter.Value + 1");
        run(".Model.Counter.Value := .Model.Counter.Value");
        run(".Model.Counter.Value := 40");
        EXPECT_EQ(display.messages, (std::vector<int>{changeNotice, changeNotice}));
        EXPECT_EQ(channel.channelValue().getInteger(), 40);
        // The channel is still alive here, so this write sends one more notice; the clear at the
        // start of the next pass drops it.
        run(".Model.Counter.Value := 0");
    }
    PrimitiveInputChannel ofFrame(&display, frame);
    // "Inner" is found, but a frame has no value of its own to stand for it as a variable has, so
    // the call is refused.
    EXPECT_FALSE(ofFrame.setExpression("Inner", false));
    EXPECT_EQ(text(ofFrame.channelValue()), Observer::unconnectedText);
}

TEST_F(InputChannelTest, AFormulaThatDoesNotCompileIsAnErrorValue) {
    // The constructor has no result to report the failure with, so it shows in the kind of the
    // value. The channel stays usable, and setFormula can give it a valid text later.
    FormulaInputChannel channel(&display, frame, "3 +* 4");
    EXPECT_TRUE(channel.isFormula());
    EXPECT_EQ(channel.channelValue().getKind(), TransientObject::kindError);
    EXPECT_TRUE(channel.setFormula(".Model.n + 1"));
    // The write comes after the formula was set, so 5 + 1 = 6 shows that the formula is evaluated
    // with the current value of n.
    run(".Model.n := 5");
    EXPECT_EQ(channel.channelValue().getInteger(), 6);
}

// A formula that neither syntax takes, though neither says why (void as an operand), is refused
// as well when no compile of the run has left a message behind.
TEST_F(InputChannelTest, AFormulaRefusedWithoutAMessageIsRefused) {
    // The error text belongs to the one compiler state that the tests share and outlasts the
    // compile that set it. It is emptied so that a message of an earlier test cannot stand in for
    // the one that is absent here.
    CompilerState::instance().lastErrorText.clear();
    FormulaInputChannel channel(&display, frame, ".Model.n + 1");
    // The refused text takes the place of the valid formula: the channel reads as an error, not as
    // the earlier .Model.n + 1.
    EXPECT_FALSE(channel.setFormula("void + 1"));
    EXPECT_EQ(channel.channelValue().getKind(), TransientObject::kindError);
}

TEST_F(InputChannelTest, AChannelWhoseObjectIsDeletedReadsUnknown) {
    // The copy is derived from the frame and so has an "n" too. It can be deleted while the frame
    // that serves as the channel's context lives on.
    auto* other = static_cast<Network*>(NwObj::cloneAndRepair(frame, NwObj::modeDerive));
    other->setName("Other", 5);
    ASSERT_TRUE(root->adopt(other, false));
    PrimitiveInputChannel channel(&display, frame);
    ASSERT_TRUE(channel.setExpression(".Other.n", false));
    run(".Other.n := 2");
    EXPECT_EQ(channel.channelValue().getInteger(), 2);
    // Deleting the watched object disconnects the channel at once and passes the news to the
    // owner. Only the last message is compared, because the write of 2 has already sent a change
    // notice.
    other->deleteObject();
    EXPECT_FALSE(channel.isConnected());
    EXPECT_EQ(text(channel.channelValue()), Observer::unconnectedText);
    EXPECT_EQ(display.messages.back(), static_cast<int>(ObserverList::subjectGone));
}

// A folder's unit class is named with its unit number, 0 for the class itself, and the member
// behind it; the walk goes along frames and folders, "~" and "root".
TEST_F(InputChannelTest, APathReachesAUnitClassItsUnitsAndTheObjectsOnTheWay) {
    // The attribute is added to the class before the unit is cloned, so the unit has an "x" as
    // well.
    attribute(part, "x", "integer");
    auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    const std::string ofUnit = ".Part:" + std::to_string(unit->number()) + ".x";
    auto* inner = add<Network>("Inner");
    struct Case {
        NwObj* context;
        std::string path;
        NwObj* written; // null: the path names nothing to watch
    };
    // From the inner frame "~" already arrives at Model, which has no Model inside it, so
    // "~.Model.n" fails where "*.Model.n" succeeds. Among the refused numbers, 99 belongs to no
    // unit, 1a is not a whole number, and a frame such as .Model takes none. A path must also end
    // at a member, not at a class or frame.
    const Case cases[] = {
        {frame, ".Part:0.x", part},
        {frame, "~.Part:0.x", part},
        {frame, ofUnit, unit},
        {inner, "~.n", frame},
        {inner, "root.n", frame},
        {inner, "*.Model.n", frame},
        {inner, "~.Model.n", nullptr},
        {frame, ".Part:0", nullptr},
        {frame, ".Part:99.x", nullptr},
        {frame, ".Part:1a.x", nullptr},
        {frame, ".Model:0.n", nullptr},
        {frame, ".Model.Inner", nullptr},
        {frame, ".Part:0.noSuch", nullptr},
    };
    int value = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PrimitiveInputChannel channel(&display, c.context);
        EXPECT_EQ(channel.setExpression(c.path.c_str(), false), c.written != nullptr);
        if (!c.written) {
            EXPECT_EQ(text(channel.channelValue()), Observer::unconnectedText);
            continue;
        }
        // The value is written to the expected object directly and read back through the channel.
        // It rises with each path that connects, from 11 for the first to 16 for the sixth, so a
        // value left by an earlier pass cannot satisfy the check.
        NwObjRequest write(c.written == frame ? "n" : "x");
        write.integer(++value).assign(*c.written);
        EXPECT_EQ(channel.channelValue().getInteger(), value);
    }
    // The unit was cloned by the test and put into no frame here, so the test destroys it itself.
    unit->destroyNow();
}

// Behind a list attribute the channel watches a member of the list; behind any other attribute
// only a polled channel reads the member of the attribute's value.
TEST_F(InputChannelTest, AMemberBehindAListAttributeIsWatchedOnTheList) {
    attribute(frame, "rows", "list");
    attribute(frame, "station", "object");
    // The attribute holds the object EventController, so "station.Name" is a member of that object
    // and not of the frame.
    run(".Model.station := .Model.EventController");
    for (bool polled : {false, true}) {
        SCOPED_TRACE(polled);
        PrimitiveInputChannel channel(&display, frame);
        ASSERT_TRUE(channel.setExpression("rows.Dim", polled));
        // The watched object is the list held by the attribute, not the frame that owns the
        // attribute, and this is so in both modes.
        EXPECT_EQ(channel.watchedObject(),
                  frame->findAttribute(ZYQ_TableString("rows").getEntry())->listVariable()->list());
        EXPECT_EQ(channel.memberName().getText(), std::string("Dim"));
        EXPECT_EQ(channel.channelValue().getInteger(), 0);
        PrimitiveInputChannel ofValue(&display, frame);
        // The expected result is the mode itself: the notified channel is refused and the polled
        // one connects.
        EXPECT_EQ(ofValue.setExpression("station.Name", polled), polled);
        if (polled) {
            EXPECT_EQ(text(ofValue.channelValue()), "EventController");
        }
    }
}

TEST_F(InputChannelTest, AListIsReadAsEmptyWithOneWarning) {
    attribute(frame, "rows", "list");
    PrimitiveInputChannel channel(&display, frame);
    ASSERT_TRUE(channel.setExpression("rows", true));
    // Output from the setup is dropped, so the comparison below sees only what reading the channel
    // prints.
    console.output.clear();
    EXPECT_EQ(channel.channelValue().getKind(), TransientObject::kindVoid);
    // The second read gives the same empty value but adds no line: the channel remembers that it
    // has warned.
    EXPECT_EQ(channel.channelValue().getKind(), TransientObject::kindVoid);
    EXPECT_EQ(console.output,
              "Expecting value of primitive type in channel 'rows' of object '.Model'.\n");
}

TEST_F(InputChannelTest, ASavedChannelIsReadAndConnectedAgain) {
    PrimitiveInputChannel saved(&display, frame);
    ASSERT_TRUE(saved.setExpression("n", true));
    KeywordTextFile file;
    std::string first = file.write([&](ObjFileWriter& writer) { saved.writeTo(writer); });

    PrimitiveInputChannel read(&display, frame);
    // The reading channel is given no expression beforehand; expression, mode and connection must
    // come from the saved text.
    ASSERT_TRUE(read.readFrom(file.read()));
    EXPECT_EQ(read.expression(), "n");
    EXPECT_EQ(read.mode(), Observer::polled);
    // The value is written after the reading, so 9 can come only from a live connection and not
    // from the file.
    run(".Model.n := 9");
    EXPECT_EQ(read.channelValue().getInteger(), 9);
    // Writing the channel that was read must give the same text again, which shows that the round
    // trip loses and adds nothing.
    std::string second = file.write([&](ObjFileWriter& writer) { read.writeTo(writer); });
    EXPECT_EQ(second, first);
}

} // namespace
