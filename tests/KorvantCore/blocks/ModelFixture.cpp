/*
 * Builds small simulation models in memory, runs them through the event loop and hands back the
 * controller's trace as lines of text. SetUp makes the frame, the controller and the part class;
 * the add helpers then place blocks and join them, and a run pumps queued commands and events
 * until no controller is active. The helpers share the members frame, controller, part and log. A
 * reload frees the whole model and sets these members anew, so a pointer to a block taken earlier
 * must be looked up again. On top of the runs stand the comparison of both ways of moving units
 * and the digest of a trace.
 */
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include "KorvantBase/Sha3Digest.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/AccessObjectLinks.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelDump.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

// The bound itself is left out: with deletions at 3, 10 and 10, a time of 10 gives just the 3.
std::vector<double> LoggedPart::Log::deletedBefore(double time) const {
    std::vector<double> before;
    std::copy_if(deleted.begin(), deleted.end(), std::back_inserter(before),
                 [time](double at) { return at < time; });
    return before;
}

// The log is held by reference and the destructor still writes to it, so it must outlive the class
// and its units.
LoggedPart::LoggedPart(Log& log) : Piece(nullptr, modeDerive), log_(log) {
    setName("Part", 4);
}

// A copy takes over its template's log, so units and derived classes all write to the one the
// first class was given. Classes themselves are not recorded.
LoggedPart::LoggedPart(LoggedPart* templateObject, int mode)
    : Piece(templateObject, mode), log_(templateObject->log_) {
    if (!isClass())
        log_.created.push_back(now());
}

LoggedPart::~LoggedPart() {
    if (!isClass())
        log_.deleted.push_back(now());
}

// A class passes the mode on as asked. A unit asked for a mode up to modeDeriveClass gives a
// duplicate instead, so no class is derived from a unit.
NwObj* LoggedPart::cloneObject(int mode) {
    return new LoggedPart(this, isClass() || mode > modeDeriveClass ? mode : modeDuplicate);
}

// Without a controller the time is -1. Such entries lie before any time from 0 on, so
// deletedBefore counts them.
double LoggedPart::now() const {
    return log_.controller ? log_.controller->absoluteTime() : -1;
}

void ModelTest::SetUp() {
    ObjectModelTest::SetUp();
    // Each model starts with the seed counter of a new model, so its random streams do not
    // depend on the models the tests before it built in the same program.
    ObjectSeed::seedCounter = 10;
    frame = new Network(nullptr, NwObj::modeDerive);
    frame->setName("Model", 4);
    ASSERT_TRUE(root->adopt(frame, false));
    // The frame is a class; its controller runs it as an instance does.
    controller = new EventCtl(0);
    controller->setClass(false);
    controller->setName("EventController", 4);
    ASSERT_TRUE(frame->insertChild(controller, false));
    log.controller = controller;
    part = new LoggedPart(log);
    ASSERT_TRUE(root->adopt(part, false));
}

void ModelTest::TearDown() {
    // Commands still queued run out first, while the objects of the model are still there.
    while (executeNextCommand()) {
    }
    // The units go before the log's controller does.
    log.controller = nullptr;
    ObjectModelTest::TearDown();
}

// A failed insertion ends just this method: the test is marked as failed, but add still hands its
// block back.
void ModelTest::place(NwObj* block, const char* name) {
    block->setName(name, 4);
    // Where the user puts it: its position is its own, also for an object derived from a class.
    block->setPosition(0, 0, false, true);
    ASSERT_TRUE(frame->insertChild(block, false)) << name;
}

// The expectations do not stop the test, so the answer may be null after a refused request; a
// caller that needs the connector checks it.
NwArc* ModelTest::connect(NwObj* from, NwObj* to) {
    NwObjRequest request("connect");
    EXPECT_TRUE(request.object(from).object(to).call(*connectorClass()));
    EXPECT_EQ(request.error(), 0u) << request.errorText();
    return static_cast<NwArc*>(request.result().getObjectIfObject());
}

// The source keeps the interval it was made with, as just its number of parts is set here. A test
// that needs another pace sets it afterwards.
Place* ModelTest::addSourcePlaceDrain(const char* placeName, std::int32_t parts, double seconds) {
    auto* source = add<NwSource>("Source");
    auto* station = add<Place>(placeName);
    auto* drain = add<Drain>("Drain");
    connect(source, station);
    connect(station, drain);
    source->path().assignObject(part);
    source->setNumber(parts);
    static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(seconds);
    return station;
}

// The source is not joined to anything yet. The caller connects it, and so decides the order of
// the connectors.
NwSource* ModelTest::addSource(const char* name, double interval, std::int32_t parts) {
    auto* made = add<NwSource>(name);
    made->path().assignObject(part);
    made->setNumber(parts);
    made->interval().setConstant(interval);
    return made;
}

// The station has two predecessors, the source and the buffer, and no way out of the circle. Room
// for all parts keeps it from jamming: of 20 parts at most 19 can be in the buffer when the last
// one leaves the station, so that one finds a place.
Buffer* ModelTest::addCircleThroughBuffer(std::int32_t parts, double dwell, double placeSeconds) {
    auto* station = add<Place>("Station");
    connect(addSource("Source", 0, parts), station);
    auto* buffer = add<Buffer>("Buffer");
    connect(station, buffer);
    connect(buffer, station);
    auto* stock = static_cast<SingleCarrier*>(buffer->getCarrier());
    std::uint32_t refusal = 0;
    EXPECT_TRUE(stock->changeCapacity(parts, true, refusal)) << refusal;
    stock->procTime().setConstant(dwell);
    static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(placeSeconds);
    return buffer;
}

// The line fills when placeSeconds is above the source's interval of 1 s: at 2 s, 60 parts are
// offered in a minute and the place takes about 30.
Line* ModelTest::addLineBeforeAPlace(double length, double placeSeconds) {
    auto* line = add<Line>("Line");
    auto* station = add<Place>("Station");
    connect(addSource("Source", 1), line);
    connect(line, station);
    connect(station, add<Drain>("Drain"));
    static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(placeSeconds);
    // The casts are not checked at run time; they rely on a line having a SingleCarrier whose
    // element is a PE_Line.
    static_cast<PE_Line&>(*static_cast<SingleCarrier*>(line->getCarrier())->getElement())
        .setLength(length);
    return line;
}

Machine* ModelTest::addHoldOnAGrid(std::int32_t columns, std::int32_t rows) {
    auto* station = add<Machine>("Station");
    connect(addSource("Source", 0, 20), station);
    // Joined to itself, the machine gives its parts no way out, so all 20 go on moving. The grid
    // needs a free place for that: 7 columns by 3 rows make 21 places, one more than the parts.
    connect(station, station);
    auto& places = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(station));
    std::string error;
    EXPECT_TRUE(places.setDimensions(columns, rows, error)) << error;
    EXPECT_EQ(places.procTime().setKindAndParameters(2, "0, 40"), 0);
    return station;
}

// Looked up by name at each call and not kept in a member, so the answer also holds after reload
// has put another root in place.
NwArc* ModelTest::connectorClass() {
    // The connector class of the library, as the model reads it back.
    auto* found = dynamic_cast<NwArc*>(root->findChild("Connector"));
    if (found)
        return found;
    auto* made = new NwArc(nullptr, NwObj::modeDerive);
    made->setName("Connector", 4);
    EXPECT_TRUE(root->adopt(made, false));
    return made;
}

// The blocks must not stand in a frame yet, so they come from namedBlock and not from add. Each is
// inserted in the cell before it is joined, and the order of the connectors is the order in which
// the cyclic strategy serves them.
Interface* ModelTest::addCyclicEntrance(NwObj* from, const std::vector<Node*>& inside,
                                        bool blocking) {
    auto* cell = add<Network>("Cell");
    auto* entrance = new Interface(nullptr, NwObj::modeDerive);
    entrance->setName("Entrance", 4);
    EXPECT_TRUE(cell->insertChild(entrance, false));
    EXPECT_NE(connect(from, entrance), nullptr);
    for (Node* block : inside) {
        EXPECT_TRUE(cell->insertChild(block, false));
        EXPECT_NE(connect(entrance, block), nullptr);
    }
    entrance->exitStrategy().setKind(MatCarrierSelection::cyclic);
    entrance->exitStrategy().setBlocking(blocking);
    return entrance;
}

namespace {

// The simulation pump of a batch host: queued commands first, then event steps while a
// controller is active. False when it does not come to an end.
bool pump(const std::function<void()>& watch = {}) {
    // Commands and events both count as steps, so a model that keeps queuing commands at one
    // instant also meets the limit.
    for (int steps = 0; steps < 1000000; ++steps) {
        // Going back to the top after each command means that an event is handled only when the
        // queue is empty, and that the pump ends only with an empty queue and no active
        // controller.
        if (executeNextCommand())
            continue;
        if (!EventCtl::active())
            return true;
        eventStep();
        if (watch)
            watch();
    }
    return false;
}

} // namespace

std::size_t ModelTest::replaceKeyValue(std::string& text, std::size_t from, std::string_view key,
                                       std::string_view value) {
    // The line end before the key and the blank after it make it match as a whole word at the
    // start of a line: "Na" does not find "Name 5".
    const std::string line = "\n" + std::string(key) + " ";
    const std::size_t found = text.find(line, from);
    if (found == std::string::npos)
        return found;
    const std::size_t begin = found + line.size();
    // In "\nA 1\nB 2\n" the key B is found at 4, its value begins at 7 and ends before 8, so one
    // character is replaced. On a last line without a line end the count is npos less begin, which
    // replace cuts to the rest of the text.
    text.replace(begin, text.find('\n', begin) - begin, value);
    // The position after the line end, here 5. A search that goes on from it does not meet the
    // same line again.
    return found + 1;
}

void ModelTest::reset() {
    controller->requestReset();
    EXPECT_TRUE(pump());
}

std::vector<std::string> ModelTest::runText(const std::string& text) {
    // Cleared first, so the lines answered are those of this text alone. Empty lines are dropped
    // below.
    console.output.clear();
    Interpreter::TextRun outcome = Interpreter::runText(text.c_str(), nullptr);
    EXPECT_TRUE(outcome.compiled) << text;
    TransientObject::recycle(outcome.result);
    std::vector<std::string> lines;
    std::istringstream written(console.output);
    for (std::string line; std::getline(written, line);)
        if (!line.empty())
            lines.push_back(line);
    if (outcome.failed)
        lines.push_back("error: " + Interpreter::lastSynchronousError());
    return lines;
}

std::vector<std::string> ModelTest::runWithQueuedMethods(double end, bool goOn) {
    // Called after each event, so the methods an event queued run before the next command or event
    // is taken.
    const auto runQueued = [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    };
    return goOn ? runOn(end, runQueued) : run(end, runQueued);
}

std::vector<std::string> ModelTest::runQueuedCalls() {
    std::vector<std::string> lines;
    // With nothing pending the console keeps what it holds and the answer is empty.
    if (!Interpreter::executionPending())
        return lines;
    console.output.clear();
    Interpreter::runPending();
    // The cast cuts the fraction off: "done" written at 12.9 s becomes "done@12".
    const std::string at = "@" + std::to_string(static_cast<int>(controller->absoluteTime()));
    std::istringstream written(console.output);
    for (std::string line; std::getline(written, line);)
        if (!line.empty())
            lines.push_back(line + at);
    return lines;
}

void ModelTest::renewPartClass() {
    // The old class goes before the new one is adopted, so the root does not hold two classes
    // named "Part" at once.
    part->destroyNow();
    part = new LoggedPart(log);
    ASSERT_TRUE(root->adopt(part, false));
}

std::vector<std::string> ModelTest::run(double end, const std::function<void()>& watch) {
    reset();
    return runOn(end, watch);
}

std::vector<std::string> ModelTest::runOn(double end, const std::function<void()>& watch) {
    // The controller takes an end of 0 as none and one already passed as reached: such a run
    // would only stop at the pump's limit.
    if (!(end > controller->absoluteTime())) {
        // The negated comparison also refuses an end that is not a number. The failure does not
        // leave the method by itself, hence the return, before a trace file is named or the
        // controller changed.
        ADD_FAILURE() << "the end " << end << " does not lie ahead of "
                      << controller->absoluteTime();
        return {};
    }
    // A model writes its trace beside itself, in the working folder.
    const std::string name = "trace" + std::to_string(++runs) + ".txt";
    {
        WorkingFolder beside(files.path());
        controller->setTraceFile(name.c_str());
        // Tracing is on before the start is requested, so the trace holds the first events too,
        // and off again before the file is read.
        controller->setTraceActive(true);
        controller->setEnd(end);
        controller->requestStart(false);
        EXPECT_TRUE(pump(watch)) << "the run does not come to an end";
        controller->setTraceActive(false);
    }
    std::vector<std::string> lines;
    // Each run has a file of its own, trace1.txt, trace2.txt and so on, so runOn answers just its
    // own part of a longer run.
    std::istringstream text(TempFolder::read(files / name));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> ModelTest::runBothWays(double end, const std::function<void()>& watch,
                                                const std::function<void()>& start) {
    struct Outcome {
        std::vector<std::string> trace;
        std::vector<std::string> dump;
    };
    const auto runWay = [&](bool plainMoves) {
        // The switch is set before the model is readied, so whatever start or the reset does
        // already goes the way under test.
        EventCtl::setPlainMovesEnabled(plainMoves);
        if (start)
            start();
        else
            reset();
        // A unit class's record gathers the units deleted in every run since its statistics
        // started; each way starts it anew.
        for (MatToken* unitClass : unitClassesUnder(*root))
            if (UnitStatistics* record = unitClass->statistics())
                record->reset(controller->absoluteTime(), false);
        // Taken after the reset and before the run, and used for trace and dump alike. If the
        // class's next number is 41 here, the unit 43 reads as 3 in both, whatever the other way's
        // run had counted up to.
        const UnitNumbering numbering(*root);
        Outcome outcome;
        for (const std::string& line : runOn(end, watch))
            outcome.trace.push_back(numbering.inRun(line));
        outcome.dump = ModelDump::of(*root, numbering);
        return outcome;
    };
    // Both ways start from the model without the units a run leaves.
    const bool deletedUnits = controller->hasFlag(EventCtl::flagDeleteUnitsOnReset);
    // The flag is set before the first reset, and the switch's old value is read before runWay
    // changes it; both are put back after the second run.
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, true);
    const bool wasEnabled = EventCtl::plainMovesEnabled();
    const Outcome general = runWay(false);
    const Outcome plain = runWay(true);
    EventCtl::setPlainMovesEnabled(wasEnabled);
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, deletedUnits);
    // Trace and dump are compared apart, so a failure tells whether the events, the state left at
    // the end, or both differ.
    if (const auto difference = ModelDump::firstDifference(general.trace, plain.trace))
        ADD_FAILURE() << "the traces part at " << *difference;
    if (const auto difference = ModelDump::firstDifference(general.dump, plain.dump))
        ADD_FAILURE() << "the models part at " << *difference;
    return general.trace;
}

ShortWays ModelTest::proveShortWays(double end, const std::function<void()>& watch,
                                    const std::function<void()>& start) {
    // The counts go on from run to run, so the figure from before is taken off to leave what these
    // two runs added.
    const ShortWays before = ShortWays::taken();
    EXPECT_GT(runBothWays(end, watch, start).size(), 20u) << "the model stands nearly still";
    return ShortWays::taken().since(before);
}

std::string ModelTest::reload(const std::function<void(std::string&)>& edit) {
    KeywordTextFile file;
    const std::string text =
        file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(root->writeTo(writer)); });
    // The edit works on a copy that is written back to the file. The text answered is the one
    // first written, without the edit.
    if (edit) {
        std::string edited = file.text();
        edit(edited);
        file.writeText(edited);
    }
    readBack(file, text);
    // As the loader does once the model is read: a later read finds none of these numbers.
    ObjFileReader::savedObjects().release();
    return text;
}

std::string ModelTest::reloadWithMethods() {
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) {
        // The object lives until the end of this block, so it stands while both the model and the
        // methods' state are written.
        const AccessObjectLinks heldPlaces;
        EXPECT_TRUE(root->writeTo(writer));
        // Written behind the model, in the order in which readBack takes them: first the objects,
        // then the methods' state.
        Interpreter::writeState(writer);
    });
    // Skipped when no model was read, as the state would have no objects to go on with.
    if (readBack(file, text))
        Interpreter::finishStateLoad();
    ObjFileReader::savedObjects().release();
    return text;
}

bool ModelTest::readBack(KeywordTextFile& file, const std::string& text) {
    // Queued commands may refer to objects that are freed below, so they run first.
    while (executeNextCommand()) {
    }
    // The old units are deleted with the root and ask the log for the time; without a controller
    // they note -1 instead of reaching for one that may already be gone.
    log.controller = nullptr;
    NwObjFolder::setRootFolder(nullptr);
    root->destroyNow();
    // As in a model load: the model's folder is the root as its objects find their references,
    // the methods' state is read before they do (without a state written, wake-ups read wake
    // nothing), and paths read into values become links before the objects relocate.
    NwObj* read = file.readObjectGroup([&](NwObj& top) {
        if (auto* folder = dynamic_cast<NwObjFolder*>(&top))
            NwObjFolder::setRootFolder(folder);
        Interpreter::readState(file.reader(), false);
        PathVar::relocatePending();
    });
    root = dynamic_cast<NwObjFolder*>(read);
    EXPECT_NE(root, nullptr) << text;
    if (!root)
        return false;
    NwObjFolder::setRootFolder(root);
    // Frame and controller are found by the names SetUp gave them, so an edit of the text must
    // keep "Model" and "EventController".
    frame = dynamic_cast<Network*>(root->findChild("Model"));
    controller = frame ? dynamic_cast<EventCtl*>(frame->findChild("EventController")) : nullptr;
    EXPECT_NE(controller, nullptr) << text;
    // The class read is no LoggedPart, so nothing more is logged, and helpers that hand out part,
    // such as addSource, need it set again first.
    part = nullptr;
    return true;
}

std::string ModelTest::fingerprint(const std::vector<std::string>& trace) {
    std::string text;
    for (const std::string& line : trace) {
        // The line end keeps the borders of the lines in the digest: without it "ab", "c" and "a",
        // "bc" would both be hashed as "abc".
        text += line;
        text += '\n';
    }
    std::uint8_t digest[BaseDLL::sha3DigestSize];
    BaseDLL::FIPS202_SHA3_256(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                              digest);
    static const char hex[] = "0123456789abcdef";
    std::string printed;
    for (std::uint8_t byte : digest) {
        // The high half of the byte comes first: 0xA7 gives 10 and 7, printed as "a7". The 32
        // bytes make 64 characters.
        printed += hex[byte >> 4];
        printed += hex[byte & 15];
    }
    return printed;
}
