// An event controller's breakpoints: which events they stop, how a breakpoint with a trace file
// writes events instead, how the list stands in a model file, and the list dialog's commands and
// edit form.
#include "KorvantCore/events/BreakpointList.h"

#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/FileText.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A folder "Model" with its controller, a station, a part class and, in a folder "Inner", two
// parts derived from it.
class BreakpointListTest : public BoxesOff {
protected:
    // The base class is set up before the events core, and the model becomes the root folder
    // before objects are put into it. Each test gets a fresh model, and text paths such as
    // "Station" and "Inner.P1" are resolved from it.
    void SetUp() override {
        BoxesOff::SetUp();
        startEventsCore();
        model = new NwObjFolder("Model", false);
        NwObjFolder::setRootFolder(model);
        controller = new EventCtl(0);
        controller->setClass(false);
        controller->setName("EventController", 4);
        model->appendChild(controller);
        station = new Recorder("Station");
        model->appendChild(station);
        partClass = new Recorder("Part");
        partClass->setClass(true);
        model->appendChild(partClass);
        inner = new NwObjFolder("Inner", false);
        model->appendChild(inner);
        p1 = new Recorder("P1", *partClass);
        inner->appendChild(p1);
        p2 = new Recorder("P2", *partClass);
        inner->appendChild(p2);
    }

    // Queued commands and pending interpreter runs may still refer to objects of the model, so
    // both are dropped before the model is destroyed. The root is reset first too, or it would
    // point at a destroyed folder. The base class comes last, mirroring SetUp.
    void TearDown() override {
        clearCommandQueue();
        Interpreter::discardPending();
        NwObjFolder::setRootFolder(nullptr);
        model->destroyNow();
        BoxesOff::TearDown();
    }

    // Whether the list's first breakpoint, set up by `set`, matches an event of type 6 at the
    // absolute time for the receiver, sent by the sender.
    bool matches(const std::function<void(BreakpointList::Entry&)>& set, Recorder& receiver,
                 Recorder* sender, double time) {
        // A list of its own, separate from the controller's, keeps one call's settings out of the
        // next. line(1) on the new, empty list adds the breakpoint that `set` then fills in.
        BreakpointList list(*controller);
        set(*list.line(1));
        EventRecord* record = (new EventRecord)->init(time, eventTimeEnds, receiver, sender);
        const bool found = list.findMatch(*record, time) != nullptr;
        record->release();
        return found;
    }

    NwObjFolder* model = nullptr;
    EventCtl* controller = nullptr;
    Recorder* station = nullptr;
    Recorder* partClass = nullptr;
    NwObjFolder* inner = nullptr;
    Recorder* p1 = nullptr;
    Recorder* p2 = nullptr;
};

// Each row builds one breakpoint through its `set` function and offers it one event of type
// eventTimeEnds, so a row shows the effect of one kind of setting. A setting left at its default
// excludes nothing, as the first row shows.
TEST_F(BreakpointListTest, ABreakpointMatchesTheEventsItsSettingsDescribe) {
    using Entry = BreakpointList::Entry;
    const auto any = [](Entry&) {};
    // Both ends belong to the window: 10 and 20 match, 9.5 and 20.5 do not.
    const auto window = [](Entry& entry) {
        entry.startTime = 10;
        entry.stopTime = 20;
    };
    const auto failures = [](Entry& entry) { entry.type = eventFailureBegins; };
    // The setting holds the class itself, yet it matches P1, which is derived from it; Station is
    // not, and does not match.
    const auto ofClass = [this](Entry& entry) { entry.receiver.assignObject(partClass); };
    // A folder as the receiver stands for what lies in it: P2 in Inner matches, Station beside
    // Inner does not.
    const auto inFrame = [](Entry& entry) { entry.receiver.assignText("Inner"); };
    const auto atStation = [](Entry& entry) { entry.receiver.assignText("Station"); };
    // Once a sender is set, an event without a sender no longer matches, just like one sent by
    // another object.
    const auto fromStation = [this](Entry& entry) { entry.sender.assignObject(station); };
    const auto fromParts = [this](Entry& entry) { entry.sender.assignObject(partClass); };
    // The ? in a condition stands for the event's receiver, so the same text is true for P1 and
    // false for P2.
    const auto onlyP1 = [](Entry& entry) { entry.setCondition("?.Name = \"P1\""); };
    struct Case {
        const char* what;
        std::function<void(Entry&)> set;
        Recorder* receiver;
        Recorder* sender;
        double time;
        bool matches;
    };
    const Case cases[] = {
        {"no settings, any event", any, station, nullptr, 3, true},
        {"at the start time", window, station, nullptr, 10, true},
        {"at the stop time", window, station, nullptr, 20, true},
        {"before the start time", window, station, nullptr, 9.5, false},
        {"after the stop time", window, station, nullptr, 20.5, false},
        {"another type", failures, station, nullptr, 3, false},
        {"a part of the receiver's class", ofClass, p1, nullptr, 3, true},
        {"an object of another class", ofClass, station, nullptr, 3, false},
        {"a part in the receiver's frame", inFrame, p2, nullptr, 3, true},
        {"an object beside that frame", inFrame, station, nullptr, 3, false},
        {"the receiver by its path", atStation, station, nullptr, 3, true},
        {"another receiver", atStation, p1, nullptr, 3, false},
        {"the sender", fromStation, p1, station, 3, true},
        {"another sender", fromStation, p1, p2, 3, false},
        {"no sender at all", fromStation, p1, nullptr, 3, false},
        {"a sender of the sender's class", fromParts, station, p2, 3, true},
        {"the condition holds for P1", onlyP1, p1, nullptr, 3, true},
        {"the condition fails for P2", onlyP1, p2, nullptr, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(matches(c.set, *c.receiver, c.sender, c.time), c.matches);
    }
}

// With the condition met, the run halts before P1's event at 10: by then P2 has handled 5 and P1
// nothing. The second start goes past that same event without stopping on it again and on to P2's
// event at 20, for which the condition is false.
TEST_F(BreakpointListTest, AConditionOnTheReceiverStopsTheRunOnlyBeforeItsEvents) {
    p1->firstEvents = {10};
    p2->firstEvents = {5, 20};
    BreakpointList& list = controller->breakpointList();
    list.line(1)->setCondition("?.Name = \"P1\"");
    controller->setBreakpointsActive(true);
    // Requests take effect when pumpSimulation runs, so each one is pumped before the next is made
    // and before results are looked at.
    controller->requestReset();
    pumpSimulation();
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(p2->handled, std::vector<double>{5});
    EXPECT_TRUE(p1->handled.empty());
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(p1->handled, std::vector<double>{10});
    EXPECT_EQ(p2->handled, (std::vector<double>{5, 20}));
}

// A breakpoint with a trace file does not halt the run while tracing is on, so one start takes the
// events at 10, 15 and 20. Station's breakpoint writes to a file and P1's, named ".", writes to
// the console.
TEST_F(BreakpointListTest, WithTracingOnATraceFileTakesTheEventsInsteadOfStopping) {
    TempFolder folder;
    // The relative name stops.txt is resolved from the working folder, so the trace lands in the
    // temporary folder.
    WorkingFolder beside(folder.path());
    station->firstEvents = {10, 20};
    p1->firstEvents = {15};
    BreakpointList& list = controller->breakpointList();
    list.line(1)->receiver.assignObject(station);
    list.line(1)->setTraceFile("stops.txt");
    list.line(2)->receiver.assignObject(p1);
    list.line(2)->setTraceFile(".");
    controller->setBreakpointsActive(true);
    controller->setTraceActive(true);
    controller->requestReset();
    pumpSimulation();
    console.output.clear();
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(station->handled, (std::vector<double>{10, 20}));
    EXPECT_EQ(p1->handled, std::vector<double>{15});
    const std::string traced = fileText(folder / "stops.txt");
    // One line for each of Station's events, at 10 and at 20; P1's event must not show up in this
    // file.
    EXPECT_EQ(std::count(traced.begin(), traced.end(), '\n'), 2) << traced;
    EXPECT_NE(traced.find("Station"), std::string::npos) << traced;
    EXPECT_EQ(traced.find("P1"), std::string::npos) << traced;
    EXPECT_NE(console.output.find(".Inner.P1"), std::string::npos) << console.output;
}

// The model names the file; beside the model is where it may write it.
TEST_F(BreakpointListTest, ATraceFileOutsideTheModelsFolderIsNotWritten) {
    // The working folder is the inner one, so both names lead to the same file one level up: once
    // by a relative path, once by an absolute one.
    TempFolder folder;
    std::filesystem::create_directory(folder / "inner");
    WorkingFolder beside(folder / "inner");
    const std::string outside = (folder / "outside.txt").string();
    station->firstEvents = {10};
    controller->setBreakpointsActive(true);
    controller->setTraceActive(true);
    for (const std::string& name : {std::string("../outside.txt"), outside}) {
        SCOPED_TRACE(name);
        BreakpointList& list = controller->breakpointList();
        list.line(1)->setTraceFile(name);
        console.output.clear();
        controller->requestReset();
        pumpSimulation();
        controller->requestStart(false);
        pumpSimulation();
        EXPECT_NE(console.output.find("the trace file " + name + " is not written"),
                  std::string::npos)
            << console.output;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    // An empty inner folder rules out that the trace was written under another name inside it.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "inner"));
}

TEST_F(BreakpointListTest, TheListIsSavedAndReadAsItStood) {
    BreakpointList list(*controller);
    // The first breakpoint has no settings. It must still take its place in the file, so that the
    // full one is number 2 again after reading.
    list.line(1);
    BreakpointList::Entry& full = *list.line(2);
    full.startTime = 10;
    full.stopTime = 3600;
    full.type = eventFailureBegins;
    full.receiver.assignText("Station");
    full.sender.assignText("Inner.P1");
    full.setTraceFile("trace.txt");
    full.setCondition("?.Name = \"Station\"");
    KeywordTextFile file;
    const std::string written = file.write([&](ObjFileWriter& writer) { list.write(writer); });
    // An empty breakpoint is written as a bare block, since settings at their defaults get no
    // keyword.
    EXPECT_NE(written.find("breakPointList {\nbreakPoint {\n}\nbreakPoint {\n"), std::string::npos)
        << written;

    file.read();
    std::unique_ptr<BreakpointList> read = BreakpointList::read(file.reader(), *controller);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->count(), 2);
    EXPECT_TRUE(read->find(1)->isEmpty());
    const BreakpointList::Entry& back = *read->find(2);
    EXPECT_EQ(back.startTime, 10);
    EXPECT_EQ(back.stopTime, 3600);
    EXPECT_EQ(back.type, eventFailureBegins);
    // The paths were set as text; resolving them from the model shows that they still lead to the
    // same objects.
    EXPECT_EQ(back.receiver.resolveObject(model), station);
    EXPECT_EQ(back.sender.resolveObject(model), p1);
    EXPECT_EQ(back.traceFile, "trace.txt");
    ASSERT_NE(back.condition, nullptr);
    EXPECT_STREQ(back.condition->text(), "?.Name = \"Station\"");
    KeywordTextFile again;
    // Writing the list that was read gives the same text again, so saving and loading repeatedly
    // changes nothing.
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) { read->write(writer); }), written);

    // A list without breakpoints is not written.
    KeywordTextFile nothing;
    EXPECT_EQ(
        nothing.write([&](ObjFileWriter& writer) { BreakpointList(*controller).write(writer); })
            .find("breakPointList"),
        std::string::npos);
}

TEST_F(BreakpointListTest, TheListsMemoryCountsEachBreakpointWithItsPathsConditionAndFile) {
    // Measured before the first call of breakpointList(), which creates the list; afterwards the
    // controller's own count includes it.
    const std::size_t withoutList = controller->memUsage();
    BreakpointList& list = controller->breakpointList();
    const std::size_t emptyList = list.memUsage();
    EXPECT_EQ(controller->memUsage(), withoutList + emptyList);
    BreakpointList::Entry& entry = *list.line(1);
    const std::size_t oneEntry = list.memUsage();
    // 56 for the breakpoint, 16 for each of its two void paths, 8 for its slot at least.
    EXPECT_GE(oneEntry, emptyList + 56 + 2 * 16 + 8);
    entry.setTraceFile("trace.txt");
    // The 9 characters of trace.txt and the terminator make 10, at 2 bytes each: 20 bytes more.
    EXPECT_EQ(list.memUsage(), oneEntry + 10 * 2);
    entry.receiver.assignText("Station");
    // The 20 bytes are the file name's. The 16 bytes of a void path are already part of oneEntry,
    // so only what the receiver has beyond them is new.
    EXPECT_EQ(list.memUsage(), oneEntry + 20 + entry.receiver.contentSize() - 16);
    EXPECT_GT(entry.receiver.contentSize(), 16u);
    const std::size_t beforeCondition = list.memUsage();
    entry.setCondition("?.Name = \"Station\"");
    ASSERT_NE(entry.condition, nullptr);
    EXPECT_EQ(list.memUsage(), beforeCondition + entry.condition->memUsage());
    EXPECT_EQ(controller->memUsage(), withoutList + list.memUsage());
}

TEST_F(BreakpointListTest, StoredValuesOutsideTheirRangeReadAsDefaultsAndUnknownKeysAreNamed) {
    KeywordTextFile file;
    // The block is put together keyword by keyword: a stop time of -5 becomes noStopTime, type 1
    // becomes 0, and shade is reported by name while its value 3 is passed over.
    file.write([](ObjFileWriter& writer) {
        writer.beginBlock("breakPointList");
        writer.beginBlock("breakPoint");
        writer.writeKeyword("stoptime");
        writer.writeSpacedDouble(-5);
        writer.writeKeyword("type");
        writer.writeSpacedInt(1);
        writer.writeKeyword("shade");
        writer.writeSpacedInt(3);
        writer.endBlock();
        writer.endBlock();
        // A keyword behind the list. Finding it next after reading shows that both blocks were
        // consumed to their ends, even with an unknown key inside.
        writer.writeKeyword("end");
    });
    file.read();
    std::unique_ptr<BreakpointList> read = BreakpointList::read(file.reader(), *controller);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->count(), 1);
    EXPECT_EQ(read->find(1)->stopTime, BreakpointList::noStopTime);
    EXPECT_EQ(read->find(1)->type, 0);
    EXPECT_NE(console.output.find("BreakPoint::read: Unknown Key: shade"), std::string::npos)
        << console.output;
    EXPECT_STREQ(file.reader().peekKeyword(), "end");
}

TEST_F(BreakpointListTest, TheControllerKeepsItsListInTheModelFile) {
    controller->breakpointList().line(1)->receiver.assignText("Station");
    KeywordTextFile file;
    const std::string written =
        file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(controller->writeTo(writer)); });
    // Only the receiver was set, so recv is the one entry in the block; the two closing braces end
    // the breakpoint and the list.
    EXPECT_NE(written.find("\nbreakPointList {\nbreakPoint {\nrecv \"Station\"\n}\n}\n"),
              std::string::npos)
        << written;
}

TEST_F(BreakpointListTest, TheDialogMakesEditsAndDeletesBreakpoints) {
    BreakpointList& list = controller->breakpointList();
    BreakpointFields fields;

    // A new breakpoint is edited at once; a second form is refused.
    ASSERT_TRUE(controller->onBreakpointListCommand(BreakpointList::commandNew, 0));
    // editedLine is the number of the breakpoint whose form is open, counted from 1, and 0 when no
    // form is open.
    EXPECT_EQ(list.editedLine(), 1);
    EXPECT_FALSE(controller->onBreakpointListCommand(BreakpointList::commandNew, 0));
    EXPECT_EQ(list.count(), 1);
    // Filling copies the breakpoint into the fields; a void receiver and a missing stop time
    // appear as blank fields.
    ASSERT_TRUE(controller->onBreakpointEdit(BreakpointList::editFill, fields));
    EXPECT_EQ(fields.receiver, "");
    EXPECT_EQ(fields.stopTime, "");
    fields.receiver = "Station";
    // A time in the form is read as minutes and seconds: 1:00 becomes 60.
    fields.startTime = "1:00";
    fields.type = eventTimeEnds;
    fields.condition = "true";
    ASSERT_TRUE(controller->onBreakpointEdit(BreakpointList::editAccept, fields));
    EXPECT_EQ(list.editedLine(), 0);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.find(1)->startTime, 60);
    EXPECT_EQ(list.find(1)->receiver.resolveObject(model), station);
    // A row holds one breakpoint as display text: column 0 the type's name, 2 the stop time, 3 the
    // receiver and 5 the condition.
    const std::vector<BreakpointList::Row> rows = list.rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], eventTypeNameUtf8(eventTimeEnds));
    EXPECT_EQ(rows[0][2], "") << "no stop time";
    EXPECT_EQ(rows[0][3], "Station");
    EXPECT_EQ(rows[0][5], "true");

    // Editing fills the form with what stands; a first trace file switches tracing on.
    ASSERT_TRUE(controller->onBreakpointListCommand(BreakpointList::commandEdit, 1));
    ASSERT_TRUE(controller->onBreakpointEdit(BreakpointList::editFill, fields));
    EXPECT_EQ(fields.receiver, "Station");
    EXPECT_EQ(fields.condition, "true");
    fields.traceFile = "trace.txt";
    EXPECT_FALSE(controller->traceActive());
    controller->onBreakpointEdit(BreakpointList::editAccept, fields);
    EXPECT_TRUE(controller->traceActive());
    EXPECT_EQ(list.find(1)->traceFile, "trace.txt");

    // A new breakpoint cancelled goes again.
    controller->onBreakpointListCommand(BreakpointList::commandNew, 0);
    // The breakpoint already counts while its form is open, so cancelling has to take it out.
    EXPECT_EQ(list.count(), 2);
    controller->onBreakpointEdit(BreakpointList::editCancel, fields);
    EXPECT_EQ(list.count(), 1);

    // Accepted with every field empty, the breakpoint goes.
    controller->onBreakpointListCommand(BreakpointList::commandEdit, 1);
    BreakpointFields empty;
    controller->onBreakpointEdit(BreakpointList::editAccept, empty);
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(controller->onBreakpointListCommand(BreakpointList::commandDelete, 1));

    // The dialog closed on an empty list takes the list with it.
    controller->onBreakpointListCommand(BreakpointList::commandClose, 0);
    // From here on `list` refers to a list that is gone and must not be used.
    EXPECT_EQ(controller->breakpoints(), nullptr);
}

TEST_F(BreakpointListTest, AnAcceptedConditionIsCompiledARefusedOneKeepsTheOldAndEmptyRemovesIt) {
    BreakpointList::Entry entry;
    std::string refusal;
    ASSERT_TRUE(entry.acceptCondition("?.Name = \"P1\"", refusal));
    EXPECT_TRUE(refusal.empty());
    ASSERT_NE(entry.condition, nullptr);
    EXPECT_TRUE(entry.condition->isCompiled());
    EXPECT_STREQ(entry.condition->text(), "?.Name = \"P1\"");
    // Kept to compare addresses later: a refused text must leave the very same formula in place,
    // not an equal new one.
    const Formula* accepted = entry.condition.get();

    EXPECT_FALSE(entry.acceptCondition("?.Name = = 3", refusal));
    // rfind with start 0 gives 0 only if the text begins with the message, so this checks for the
    // message and a line break at the front; the place of the error follows.
    EXPECT_EQ(
        refusal.rfind(std::string(loadResourceStringUtf8(Formula::syntaxErrorMessage)) + "\n", 0),
        0u)
        << refusal;
    EXPECT_NE(refusal.find("line 1"), std::string::npos) << refusal;
    EXPECT_EQ(entry.condition.get(), accepted) << "the condition it had stays";
    EXPECT_STREQ(entry.condition->text(), "?.Name = \"P1\"");

    refusal.clear();
    EXPECT_TRUE(entry.acceptCondition("", refusal));
    EXPECT_EQ(entry.condition, nullptr);
    EXPECT_TRUE(refusal.empty());
}

TEST_F(BreakpointListTest, TheFormRefusesAConditionThatDoesNotCompileAndStaysOpen) {
    BreakpointList& list = controller->breakpointList();
    list.line(1)->setCondition("true");
    ASSERT_TRUE(controller->onBreakpointListCommand(BreakpointList::commandEdit, 1));
    BreakpointFields fields;
    ASSERT_TRUE(controller->onBreakpointEdit(BreakpointList::editFill, fields));
    // The receiver is valid by itself. It is changed along with the bad condition to show that a
    // refused form changes nothing: below, the breakpoint's receiver is still void.
    fields.receiver = "Station";
    fields.condition = "?.Name = = 3";
    console.output.clear();

    EXPECT_FALSE(controller->onBreakpointEdit(BreakpointList::editAccept, fields));
    EXPECT_EQ(list.editedLine(), 1) << "the form stays open";
    EXPECT_EQ(fields.refusal.rfind(loadResourceStringUtf8(Formula::syntaxErrorMessage), 0), 0u)
        << fields.refusal;
    EXPECT_NE(fields.refusal.find("line 1"), std::string::npos) << fields.refusal;
    EXPECT_NE(console.output.find(fields.refusal), std::string::npos)
        << "the message is shown: " << console.output;
    ASSERT_NE(list.find(1)->condition, nullptr);
    EXPECT_STREQ(list.find(1)->condition->text(), "true") << "the breakpoint is as it was";
    EXPECT_TRUE(list.find(1)->receiver.isVoid());

    // Mended, the same form takes the fields.
    fields.condition = "?.Name = \"Station\"";
    ASSERT_TRUE(controller->onBreakpointEdit(BreakpointList::editAccept, fields));
    // The fields still held the refusal of the first attempt, so a successful accept has to clear
    // it.
    EXPECT_TRUE(fields.refusal.empty());
    EXPECT_EQ(list.editedLine(), 0);
    ASSERT_NE(list.find(1)->condition, nullptr);
    EXPECT_TRUE(list.find(1)->condition->isCompiled());
    EXPECT_STREQ(list.find(1)->condition->text(), "?.Name = \"Station\"");
    EXPECT_EQ(list.find(1)->receiver.resolveObject(model), station);
}

TEST_F(BreakpointListTest, DeletingTheSelectedRowClosesTheOpenEditForm) {
    BreakpointList& list = controller->breakpointList();
    list.line(2)->type = eventTimeEnds;
    controller->onBreakpointListCommand(BreakpointList::commandEdit, 2);
    EXPECT_EQ(list.editedLine(), 2);
    EXPECT_TRUE(controller->onBreakpointListCommand(BreakpointList::commandDelete, 1));
    EXPECT_EQ(list.editedLine(), 0);
    BreakpointFields fields;
    EXPECT_FALSE(controller->onBreakpointEdit(BreakpointList::editFill, fields));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.find(1)->type, eventTimeEnds);
    controller->onBreakpointListCommand(BreakpointList::commandClose, 0);
    EXPECT_NE(controller->breakpoints(), nullptr) << "a list with breakpoints stays";
}

} // namespace
