#include "KorvantBase/ObjLink.h"
#include "KorvantBase/Object.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/events/FailingNode.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A model of a controller and two failing machines, built afresh or read from keyword text.
struct Model {
    Model() {
        folder = new NwObjFolder("Model", false);
        controller = new EventCtl(0);
        controller->setClass(false);
        controller->setName("EventController", 4);
        folder->appendChild(controller);
        for (const char* name : {"Machine", "Press"}) {
            auto* node = new FailingNode(name);
            node->controller = controller;
            folder->appendChild(node);
            nodes.push_back(node);
        }
    }
    ~Model() { folder->destroyNow(); }

    // The controller's block, then the machines'.
    void writeTo(ObjFileWriter& writer) {
        controller->writeTo(writer);
        for (FailingNode* node : nodes)
            node->writeTo(writer);
    }

    // Reads into the model's own objects, relocates them and runs both after-load phases. The
    // folder stands where the written model's folder stood: its number is not in the text.
    void readFrom(ObjFileReader& reader, int folderNumber = 0) {
        ObjFileReader::registerSavedObject(folder, folderNumber);
        for (NwObj* object : std::vector<NwObj*>{controller, nodes[0], nodes[1]}) {
            reader.peekKeyword();
            reader.consumeKeyword();
            object->readFrom(reader);
        }
        // The interpreter's state follows; without it the wake-ups read wake nothing and go.
        Interpreter::readState(reader, false);
        for (NwObj* object : std::vector<NwObj*>{controller, nodes[0], nodes[1]})
            object->relocate();
        for (int phase : {0, 1})
            for (NwObj* object : std::vector<NwObj*>{controller, nodes[0], nodes[1]})
                object->afterLoad(phase);
        // As the model reader does once a model is loaded.
        ObjFileReader::savedObjects().release();
    }

    void runTo(double end) {
        controller->setEnd(end);
        controller->requestStart(false);
        pumpSimulation();
    }

    // One line per pending record in delivery order: time, type, receiver, flags and
    // parameter.
    std::vector<std::string> pending() const {
        std::vector<std::string> lines;
        controller->eventList().forEachEvent([&](const EventRecord& record) {
            if (record.isDead())
                return;
            std::ostringstream line;
            line << controller->timeBase() + record.time << ' ' << record.type << ' '
                 << static_cast<NwObj*>(record.receiver->getOLObject())->getName() << ' '
                 << record.alwaysFirst << ' ' << record.inserted;
            if (record.type == eventFailureBegins || record.type == eventFailureEnds)
                line << " profile " << static_cast<Failure*>(record.parameter.pointer)->name();
            std::string arguments;
            record.parameterText(nullptr, arguments);
            line << ' ' << arguments;
            lines.push_back(line.str());
        });
        return lines;
    }

    NwObjFolder* folder = nullptr;
    EventCtl* controller = nullptr;
    std::vector<FailingNode*> nodes;
};

class EventCtlFileTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        startEventsCore();
        ObjFileReader::savedObjects().release();
    }
    void TearDown() override {
        clearCommandQueue();
        Interpreter::discardPending();
        BoxesOff::TearDown();
    }

    // The trace of a run to the end, as lines.
    std::vector<std::string> traceTo(Model& model, double end, const std::string& name) {
        {
            WorkingFolder beside(folder.path());
            model.controller->setTraceFile(name.c_str());
            model.controller->setTraceActive(true);
            model.runTo(end);
        }
        std::vector<std::string> lines;
        std::istringstream text(TempFolder::read(folder / name));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    TempFolder folder;
    KeywordTextFile file;
};

// Failures with random times on both machines, method calls with arguments, an always-first
// record and records of equal times.
void buildRunningModel(Model& model) {
    for (FailingNode* node : model.nodes) {
        Failure& profile = node->failures.addDefaultFailure();
        ASSERT_EQ(profile.setAvailability(node == model.nodes[0] ? 90 : 80), 0);
        Failure& second = node->failures.addNamedFailure("Wear");
        second.start().setConstant(300);
        second.interval().setConstant(250);
        second.duration().setConstant(40);
    }
    model.controller->requestReset();
    pumpSimulation();
    model.runTo(100);
    EventCtl& controller = *model.controller;
    for (double delay : {700.0, 700.0, 700.0, 650.0}) {
        EventRecord* record =
            (new EventRecord)->init(delay, eventTimeEnds, *model.nodes[1], model.nodes[0]);
        record->inserted = controller.now();
        ASSERT_TRUE(controller.insertEvent(record));
    }
    EventRecord* call = (new EventRecord)->init(900, eventMethodCall, *model.nodes[0], nullptr);
    auto* arguments = new EventRecord::MethodArguments;
    for (int i = 0; i < 3; ++i)
        arguments->push_back(TransientObject::allocate());
    (*arguments)[0]->setInteger(42);
    (*arguments)[1]->setString("a \"quoted\" text");
    (*arguments)[2]->setNumber(TransientObject::kindTime, 12.5);
    call->setMethodArguments(arguments);
    call->inserted = controller.now();
    ASSERT_TRUE(controller.insertEvent(call));
    EventRecord* first = (new EventRecord)->init(0, eventTimeEnds, *model.nodes[1], nullptr);
    first->time = controller.now() + 700;
    first->alwaysFirst = true;
    first->inserted = controller.now();
    ASSERT_TRUE(controller.insertEventAtHead(first));
    model.runTo(500);
}

TEST_F(EventCtlFileTest, ARunningModelSavedAndLoadedContinuesExactly) {
    Model original;
    buildRunningModel(original);
    ASSERT_EQ(original.controller->absoluteTime(), 500);
    int folderNumber = 0;
    file.write([&](ObjFileWriter& writer) {
        original.writeTo(writer);
        folderNumber = writer.objectNumber(original.folder);
    });

    Model loaded;
    loaded.readFrom(file.read(), folderNumber);
    EXPECT_EQ(loaded.controller->absoluteTime(), 500);
    EXPECT_TRUE(loaded.controller->isInitialized());
    const std::vector<std::string> pending = original.pending();
    EXPECT_EQ(loaded.pending(), pending);
    ASSERT_GE(pending.size(), 8u);
    EXPECT_FALSE(loaded.controller->hasFlag(EventCtl::flagNeedsReset));

    const std::vector<std::string> continued = traceTo(original, 2000, "original.txt");
    const std::vector<std::string> reloaded = traceTo(loaded, 2000, "loaded.txt");
    ASSERT_GT(continued.size(), 10u);
    EXPECT_EQ(reloaded, continued);
}

TEST_F(EventCtlFileTest, EventsWithDamagedTimesOrOfRetiredKindsAreNotLoaded) {
    const char* body = "\nEventCtl {\nrealtimescale 1\nevents {"
                       "\nevent {\nptr 5\ntime 10\ntype 1\nrecv 0\n}"
                       "\nevent {\nptr 6\ntime 20\ntype 6\nrecv 0\n}"
                       "\nevent {\nptr 7\ntime 1e300\ntype 6\nrecv 0\n}"
                       "\nevent {\nptr 8\ntime 30\ntype 12\nrecv 0\nmethargs 2147483647\n- 0 7\n}"
                       "\n}\n}\nFailingNode {"
                       "\nfailures 1000000000 {\nfailure {\nname \"Only\"\n}\n}\n}\n";
    const struct {
        const char* version;
        std::vector<std::int32_t> types;
        bool needsReset;
    } cases[] = {
        // Version 11 drops the retired code 1; the damaged time goes in every version.
        {"11.0.0", {6, 12}, true},
        {"17.0.300", {1, 6, 12}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        file.writeText(KeywordTextFile::header(c.version) + body);
        Model model;
        ObjFileReader& reader = file.read();
        reader.peekKeyword();
        reader.consumeKeyword();
        model.controller->readFrom(reader);
        reader.peekKeyword();
        reader.consumeKeyword();
        model.nodes[0]->readFrom(reader);
        std::vector<std::int32_t> types;
        std::size_t arguments = 0;
        model.controller->eventList().forEachEvent([&](const EventRecord& record) {
            types.push_back(record.type);
            if (const auto* list = record.methodArguments())
                arguments = list->size();
        });
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(arguments, 1u);
        EXPECT_EQ(model.nodes[0]->failures.count(), 1);
        EXPECT_EQ(model.controller->hasFlag(EventCtl::flagNeedsReset), c.needsReset);
        model.controller->requestStart(false);
        EXPECT_FALSE(model.controller->isRunning());
        EXPECT_NE(console.output.find("reset the Event Controller"), std::string::npos);
    }
}

// The start date is saved as its number under the file's base year: read into a model of another
// base year, it is the same date and time.
TEST_F(EventCtlFileTest, TheStartDateOfAFileWithAnotherBaseYearIsTheSameDate) {
    const auto startDate = [] {
        double value = 0;
        PhysDate::mkTime({0, 30, 10, 15, 7, 2024}, value);
        return value;
    };
    ScopedSetting baseYear(PhysDate::setBaseYear, 2010, PhysDate::getBaseYear());
    std::ostringstream body;
    body.precision(17);
    body << "\nEventCtl {\ndate2 " << startDate() << "\nrealtimescale 1\n}\n";
    file.writeText(KeywordTextFile::header("18.0.2") + body.str());
    PhysDate::setBaseYear(2017);
    Model model;
    ObjFileReader& reader = file.read();
    reader.peekKeyword();
    reader.consumeKeyword();
    {
        PhysDate::DiskCorrectionScope fileDates(2010, nullptr);
        model.controller->readFrom(reader);
    }
    EXPECT_EQ(model.controller->startDate(), startDate());
}

// A damaged file whose failure profile names, by its number, an event the reader drops: the
// profile is left without an event instead of holding the dropped record.
TEST_F(EventCtlFileTest, AProfileNamingADroppedEventIsLeftWithoutIt) {
    const struct {
        const char* name;
        const char* version;
        const char* event;
        std::int32_t type;
    } cases[] = {
        {"wake-up", "17.0.300", "time 10\ntype 45", eventWakeUp},
        {"retired code", "11.0.0", "time 10\ntype 0", 0},
        {"damaged time", "17.0.300", "time 1e300\ntype 8\nfailPtr 9", eventFailureEnds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file.writeText(KeywordTextFile::header(c.version) +
                       "\nEventCtl {\nrealtimescale 1\nevents {\nevent {\nptr 5\n" + c.event +
                       "\nrecv 0\n}\n}\n}\nFailingNode {\nfailures 1 {\nfailure {"
                       "\nname \"Only\"\nptr 9\nfailEv 5\n}\n}\n}"
                       "\nFailingNode {\n}\n");
        Model model;
        model.readFrom(file.read());
        std::size_t dropped = 0;
        model.controller->eventList().forEachEvent(
            [&](const EventRecord& record) { dropped += record.type == c.type; });
        EXPECT_EQ(dropped, 0u);
        ASSERT_EQ(model.nodes[0]->failures.count(), 1);
        EXPECT_EQ(model.nodes[0]->failures.at(0).failEvent(), nullptr);
    }
}

// The free list takes no record while a model is read: one dropped then leaves the numbers
// read with it first, also when the list has room (an earlier test may have filled it).
TEST_F(EventCtlFileTest, ARecordDroppedWhileAModelIsReadIsForgottenWithRoomOnTheFreeList) {
    auto* spare = new EventRecord;
    ASSERT_LT(EventRecord::freeListSize(), EventRecord::freeListLimit);
    file.writeText(KeywordTextFile::header("17.0.300") +
                   "\nEventCtl {\nrealtimescale 1\nevents {\nevent {\nptr 5\ntime 1e300\ntype 8"
                   "\nfailPtr 9\nrecv 0\n}\n}\n}\nFailingNode {\nfailures 1 {\nfailure {"
                   "\nname \"Only\"\nptr 9\nfailEv 5\n}\n}\n}\nFailingNode {\n}\n");
    Model model;
    model.readFrom(file.read());
    ASSERT_EQ(model.nodes[0]->failures.count(), 1);
    EXPECT_EQ(model.nodes[0]->failures.at(0).failEvent(), nullptr);
    delete spare;
}

TEST_F(EventCtlFileTest, ACancelledMethodCallIsNotSavedAndNoEndIsWrittenAsNone) {
    Model model;
    auto* method = new NamedMethod("Later");
    model.folder->appendChild(method);
    model.controller->requestReset();
    pumpSimulation();
    EventRecord* call = (new EventRecord)->init(50, eventMethodCall, *method, nullptr);
    call->callStamp = model.controller->nextCallStamp();
    ASSERT_TRUE(model.controller->insertEvent(call));
    method->core().cancelPendingCalls(model.controller->callCounter());
    const std::string text = file.write([&](ObjFileWriter& writer) { model.writeTo(writer); });
    EXPECT_EQ(text.find("type 12"), std::string::npos);
    EXPECT_EQ(text.find("\nend "), std::string::npos);
    Model loaded;
    loaded.readFrom(file.read());
    EXPECT_EQ(loaded.controller->end(), EventCtl::noEnd);
}

TEST_F(EventCtlFileTest, OlderFilesGetTheirStartEventsAndFailureEventsTheirProfile) {
    // A failure end without profile, an arrival carrying the machine; the press holds the
    // single failure of older files directly in its block.
    const char* body = "\nEventCtl {\nrealtimescale 1\nstartStat 300\nevents {"
                       "\nevent {\nptr 5\ntime 40\ntype 8\nrecv 10\n}"
                       "\nevent {\nptr 6\ntime 60\ntype 2\nrecv 11\nfailPtr 10\n}"
                       "\n}\n}\nFailingNode {\nPtr 10\n}"
                       "\nFailingNode {\nPtr 11\nfailMode 3\nfailIV 100 1 1 100\n}\n";
    const struct {
        const char* version;
        std::vector<std::string> events;
    } cases[] = {
        // Files before 14.0.0 kept neither the start event nor the statistics reset.
        {"13.0.1", {"0 15", "40 8", "60 2", "300 22"}},
        {"17.0.300", {"40 8", "60 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        file.writeText(KeywordTextFile::header(c.version) + body);
        Model model;
        model.readFrom(file.read());
        std::vector<std::string> events;
        model.controller->eventList().forEachEvent([&](const EventRecord& record) {
            events.push_back(std::to_string(static_cast<int>(record.time)) + " " +
                             std::to_string(record.type));
            if (record.type == eventFailureEnds) {
                // Without a profile the end would never be handled.
                ASSERT_EQ(model.nodes[0]->failures.count(), 1);
                EXPECT_EQ(record.parameter.pointer, &model.nodes[0]->failures.at(0));
                EXPECT_EQ(model.nodes[0]->failures.at(0).failEvent(), &record);
            }
            if (record.type == eventUnitArrives) {
                EXPECT_EQ(record.parameter.pointer, static_cast<Object*>(model.nodes[0]));
            }
        });
        EXPECT_EQ(events, c.events);

        // Saved again, the arrival keeps its object and the press its profile's name.
        const std::string text = file.write([&](ObjFileWriter& writer) { model.writeTo(writer); });
        EXPECT_NE(text.find("\nfailPtr"), std::string::npos);
        Model again;
        again.readFrom(file.read());
        again.controller->eventList().forEachEvent([&](const EventRecord& record) {
            if (record.type == eventUnitArrives) {
                EXPECT_EQ(record.parameter.pointer, static_cast<Object*>(again.nodes[0]));
            }
        });
        ASSERT_EQ(again.nodes[1]->failures.count(), 1);
        EXPECT_STREQ(again.nodes[1]->failures.at(0).name(), "Failure");
        EXPECT_TRUE(again.nodes[1]->failures.at(0).isDefinedHere());
        EXPECT_EQ(again.nodes[1]->failures.at(0).mode(), Failure::modeAvailableTime);
        EXPECT_DOUBLE_EQ(again.nodes[1]->failures.at(0).interval().getValue(), 100);
    }
}

// The model's folder stands as the root folder, so that saved paths name its objects.
struct RootedAt {
    explicit RootedAt(Model& model) : previous(NwObjFolder::rootFolder()) {
        NwObjFolder::setRootFolder(model.folder);
    }
    ~RootedAt() { NwObjFolder::setRootFolder(previous); }
    NwObjFolder* previous;
};

TEST_F(EventCtlFileTest, ACallOfAMethodThatIsGoneAfterLoadingIsDroppedAndReported) {
    {
        Model original;
        RootedAt rooted(original);
        auto* method = new NamedMethod("Later");
        original.folder->appendChild(method);
        original.controller->requestReset();
        pumpSimulation();
        // A call for the machine of the method its last argument refers to.
        EventRecord* call =
            (new EventRecord)->init(50, eventMethodCall, *original.nodes[0], nullptr);
        auto* arguments = new EventRecord::MethodArguments;
        for (int i = 0; i < 2; ++i)
            arguments->push_back(TransientObject::allocate());
        (*arguments)[0]->setInteger(7);
        (*arguments)[1]->setMethod(&method->core(), nullptr);
        call->setMethodArguments(arguments);
        call->callStamp = original.controller->nextCallStamp();
        ASSERT_TRUE(original.controller->insertEvent(call));
        file.write([&](ObjFileWriter& writer) { original.writeTo(writer); });
    }
    {
        Model loaded;
        RootedAt rooted(loaded);
        auto* method = new NamedMethod("Later");
        loaded.folder->appendChild(method);
        loaded.readFrom(file.read());
        EXPECT_EQ(AfterModelLoadAction::pending(), 0u);
        EventRecord* read = nullptr;
        loaded.controller->eventList().forEachEvent([&](EventRecord& record) {
            if (record.type == eventMethodCall)
                read = &record;
        });
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->calledMethod(), &method->core());
        // Handled, the call runs the method for the machine without the reference.
        read->queueMethodCall();
        ASSERT_EQ(Interpreter::pendingCount(), 1u);
        CallFrame* frame = Interpreter::pendingAt(0);
        EXPECT_EQ(&frame->method(), &method->core());
        EXPECT_EQ(frame->self(), loaded.nodes[0]);
        ASSERT_EQ(frame->arguments().size(), 1u);
        EXPECT_EQ(frame->arguments()[0]->getInteger(), 7);
        Interpreter::discardPending();
    }
    Model loaded;
    RootedAt rooted(loaded);
    loaded.readFrom(file.read());
    std::size_t live = 0;
    loaded.controller->eventList().forEachEvent([&](const EventRecord& record) {
        if (record.type == eventMethodCall && !record.isDead())
            ++live;
    });
    EXPECT_EQ(live, 0u);
    console.output.clear();
    setConsoleFilter(getConsoleFilter() | consoleDebug);
    AfterModelLoadAction::runAll();
    EXPECT_EQ(console.output, "Invalid MethCall event for '" +
                                  loaded.nodes[0]->getPath().value_or("") + "' was deleted.\n");
}

TEST(SplitTimeBase, KeepsTheRestBelowTheUnit) {
    const struct {
        double time, base, rest;
    } cases[] = {
        {65536, 65536, 0},
        {200000, 196608, 3392},
        {1e12, 999999995904, 4096},
        {2e17, 1e20, 0},
    };
    for (const auto& c : cases) {
        const auto [base, rest] = splitTimeBase(c.time);
        EXPECT_EQ(base, c.base) << c.time;
        EXPECT_EQ(rest, c.rest) << c.time;
        EXPECT_LT(rest, EventCtl::timeBaseUnit);
    }
}

} // namespace
