// A model built in memory for the tests that run one: a class frame in the root folder with its
// controller, a unit class beside it, and building blocks placed in the frame and joined by
// connectors, as the editor places them. A run goes from a reset to its end through the event
// steps, as a batch host pumps them, and records the controller's trace.
#pragma once

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Buffer;
class Interface;
class KeywordTextFile;
class Line;
class Machine;
class NwSource;
class Place;

// A part that tells when units of its class are made and deleted, in absolute simulation time.
class LoggedPart : public Piece {
public:
    struct Log {
        const EventCtl* controller = nullptr;
        std::vector<double> created;
        std::vector<double> deleted;

        // The deletions before the time: those of runs that end then, without the units a
        // reset deletes at the end of the run before it.
        std::vector<double> deletedBefore(double time) const;
    };

    // A class that logs into the log.
    explicit LoggedPart(Log& log);
    LoggedPart(LoggedPart* templateObject, int mode);
    ~LoggedPart() override;

    NwObj* cloneObject(int mode) override;

private:
    double now() const;

    Log& log_;
};

class ModelTest : public ObjectModelTest {
public:
    // Replaces the value of the first line "<key> <value>" at or after `from` in a model's
    // text; where that line starts, npos with the text as it was when there is none.
    static std::size_t replaceKeyValue(std::string& text, std::size_t from, std::string_view key,
                                       std::string_view value);

protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh block of the class, named and placed in the frame.
    template <class Block> Block* add(const char* name) {
        auto* block = new Block(nullptr, NwObj::modeDerive);
        place(block, name);
        return block;
    }
    // A fresh block of the class, named, to be placed where the test puts it.
    template <class Block> static Block* namedBlock(const char* name) {
        auto* block = new Block(nullptr, NwObj::modeDerive);
        block->setName(name, 4);
        return block;
    }
    // Names the block and inserts it in the frame, at a position of its own.
    void place(NwObj* block, const char* name);
    // A connector from one object to the other, made as a method makes it with the member
    // "connect" of the connector class; an interface at an end stands for its frame where the
    // connector leaves or enters the frame.
    NwArc* connect(NwObj* from, NwObj* to);
    // "Source" -> a place of the name -> "Drain", joined: the source makes that many parts of
    // the part class (-1 without end), the place works on each for the seconds; the place.
    Place* addSourcePlaceDrain(const char* placeName, std::int32_t parts, double seconds);
    // A source of parts of the part class at the interval (-1 parts: without end), placed and
    // named.
    NwSource* addSource(const char* name, double interval, std::int32_t parts = -1);
    // That many parts fed at once from "Source" into the place "Station" of the seconds circle
    // through "Buffer", a buffer of room for all of them, which holds each for the dwell time:
    // the parts wait there for the place. The buffer.
    Buffer* addCircleThroughBuffer(std::int32_t parts, double dwell, double placeSeconds);
    // A part a second from "Source" onto "Line", a line of the length in metres, whose place
    // "Station" at the end holds each for the seconds and hands it to "Drain"; the line.
    Line* addLineBeforeAPlace(double length, double placeSeconds);
    // Twenty parts fed at once from "Source" into the machine "Station" of columns x rows
    // places, which is its own successor and holds each part for a time drawn from [0, 40] s.
    Machine* addHoldOnAGrid(std::int32_t columns, std::int32_t rows = 1);
    // The connector class "Connector" in the root folder, made when missing.
    NwArc* connectorClass();
    // A frame "Cell" in the frame, whose entrance, joined from the block, shares the units out
    // among the blocks placed inside, in their order, by a cyclic exit strategy, blocking or not.
    Interface* addCyclicEntrance(NwObj* from, const std::vector<Node*>& inside, bool blocking);

    // Resets the model and runs it to the end time (absolute seconds); the trace, one line per
    // handled event. A run that does not come to its end fails the test, and so does an end
    // that does not lie ahead (0 is the controller's "no end"). `watch` looks at the model
    // after every event.
    std::vector<std::string> run(double end, const std::function<void()>& watch = {});
    // Runs on from where the model stands to the end time; the trace of this part.
    std::vector<std::string> runOn(double end, const std::function<void()>& watch = {});
    // run, or runOn with `goOn`, running the method calls the events queued as they come.
    std::vector<std::string> runWithQueuedMethods(double end, bool goOn = false);
    // Runs the model from a reset to the end time twice: with every move taken the general
    // way, then with the lean passes for plain moves allowed. Both must give the same trace
    // and leave the same statistics, states and icons (ModelDump), units named by their
    // number in the run; the first difference of either fails the test. Answers the trace of
    // the general way. The switch for plain moves is as before afterwards. `watch` looks at
    // the model after every event, in both runs. `start`, where given, readies the model for
    // each way's run in place of the reset: it may read the model from a file written during
    // a run, say, to run on from there.
    std::vector<std::string> runBothWays(double end, const std::function<void()>& watch = {},
                                         const std::function<void()>& start = {});
    // Runs both ways (runBothWays) to prove the short ways: a model that comes to no more than
    // 20 events fails, as it would agree with anything. Answers the short ways that the run
    // with plain moves took.
    ShortWays proveShortWays(double end, const std::function<void()>& watch = {},
                             const std::function<void()>& start = {});
    // Writes the whole model as keyword text, frees it and reads the text as a model is
    // loaded; from then on the frame and its controller are the ones read, and the unit class
    // is a plain one. Answers the text. `edit` changes the text, header included, before it is
    // read.
    std::string reload(const std::function<void(std::string&)>& edit = {});
    // As reload, the methods that wait saved and read with the model as a model file holds
    // them, so that they go on after the reading.
    std::string reloadWithMethods();
    // Resets the model without running it.
    void reset();
    // Runs the method-language text at once; the console lines it wrote, and its error text
    // after "error: " as the last line.
    std::vector<std::string> runText(const std::string& text);
    // Runs the method calls queued so far, as the interpreter runs them between two events;
    // the console lines they wrote, each followed by "@" and the whole seconds of the time.
    std::vector<std::string> runQueuedCalls();
    // Replaces the unit class by a fresh one of the same name, so that its parts are numbered
    // from 1 again; the blocks that name it are pointed at the new one by the caller.
    void renewPartClass();
    // The SHA3-256 digest of the trace's lines, each with its line end, in hexadecimal.
    static std::string fingerprint(const std::vector<std::string>& trace);

    Network* frame = nullptr;
    EventCtl* controller = nullptr;
    LoggedPart::Log log;
    LoggedPart* part = nullptr;
    TempFolder files;
    int runs = 0;

private:
    // Frees the model and reads the file's in its place; false when no model was read.
    bool readBack(KeywordTextFile& file, const std::string& text);
};
