// Observers of the stations' contents hear the same, value for value and at the same times,
// whether plain moves take their short ways or every move the general way: observers told of
// every notice, and observing methods, which hear of changed values.
#include "KorvantBase/Object.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelDump.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace observed_move_ways_test {

// Notes each notice it is told: when, of which member of which subject, and the member's value
// as an observer reads it then.
class ValueRecordingObserver : public Object {
public:
    void NotifyObserver(std::uint64_t token, SubjectMessage, const ZYQ_TableString*) override {
        std::string line = timeText() + " " + watched_.at(token).label + ":";
        for (const auto& [entry, watched] : watched_) {
            Request read(watched.member.c_str());
            line += " " + watched.label + " " + text(read.call(*watched.subject)) + ";";
        }
        heard.push_back(numbering->inRun(line));
    }
    bool watch(TolvaneObject& subject, const std::string& label, const char* member) {
        ZYQ_TableString name(member);
        std::uint64_t entry = 0;
        TolvaneObject* taken = subject.addObserver(entry, this, name.getEntry());
        if (!taken)
            return false;
        watched_[entry] = Watched{&subject, taken, label + "." + member, member};
        return true;
    }
    void stopWatching() {
        for (const auto& [entry, watched] : watched_)
            watched.registeredAt->removeObserver(this, entry);
        watched_.clear();
    }

    const EventCtl* controller = nullptr;
    // Names the units of the run under way from 1.
    std::unique_ptr<UnitNumbering> numbering;
    std::vector<std::string> heard;

private:
    struct Watched {
        TolvaneObject* subject;
        TolvaneObject* registeredAt;
        std::string label;
        std::string member;
    };

    std::string timeText() const { return std::to_string(controller->absoluteTime()); }
    static std::string text(const TransientObject& value) {
        switch (value.getKind()) {
        case TransientObject::kindBoolean:
            return value.getBoolean() ? "true" : "false";
        case TransientObject::kindInteger:
            return std::to_string(value.getInteger());
        case TransientObject::kindVoid:
            return "void";
        default:
            break;
        }
        if (NwObj* object = value.getObjectIfObject())
            return object->getPath().value_or("???");
        return "kind " + std::to_string(value.getKind());
    }

    std::map<std::uint64_t, Watched> watched_;
};

class ObservedMoveWaysTest;

// A notice one of the observers must hear: when and of what, and values read then.
struct Notice {
    const char* heard;
    const char* values;
};

struct Case {
    const char* label;
    void (ObservedMoveWaysTest::*build)();
    double end;
    std::vector<Notice> notices = {};
};

class ObservedMoveWaysTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    void TearDown() override {
        observer.stopWatching();
        ModelTest::TearDown();
    }

    static SingleCarrier& single(NwObj* station) {
        return static_cast<SingleCarrier&>(*MatCarrier::carrierOf(station));
    }
    void watchContents(TolvaneObject& subject, const std::string& label,
                       std::initializer_list<const char*> members) {
        for (const char* member : members) {
            ASSERT_TRUE(observer.watch(subject, label, member)) << label << "." << member;
            if (!dynamic_cast<Node*>(&subject))
                continue;
            if (!frame->findChild("Look"))
                method(frame, "Look")
                    ->core()
                    .setSource("param attribute: string, old, new: any\nprint "
                               ".Model.EventController.SimTime, \" \", ?.name, \".\", attribute, "
                               "\" = \", new\n");
            const auto said =
                runText(".Model." + label + ".addObserver(\"" + member + "\", \".Model.Look\")");
            ASSERT_TRUE(said.empty()) << said.front();
        }
    }
    // Parts fed at once into the station circle through a buffer of room for all of them,
    // which lets each go on at once: the station and the buffer are watched.
    void circleThroughBuffer(std::int32_t parts) {
        Buffer* buffer = addCircleThroughBuffer(parts, 0, 1);
        NwObj* station = frame->findChild("Station");
        watchContents(*station, "Station",
                      {"Cont", "NumMU", "Empty", "Full", "Occupied", "NumMUParts"});
        // The unit at a buffer's place is read, not observed.
        EXPECT_FALSE(observer.watch(*buffer, "Buffer", "Cont"));
        watchContents(*buffer, "Buffer", {"NumMU", "Empty", "Full", "Occupied", "NumMUParts"});
    }

    // Two parts share a place, held 1 s each.
    void seizeRelease() { circleThroughBuffer(2); }
    // Five parts queue in the buffer for the place.
    void bufferQueue() { circleThroughBuffer(5); }
    // A part a minute into a place of 50 s, and on into the drain.
    void sourcePlaceDrain() {
        Place* place = addSourcePlaceDrain("Place", -1, 50);
        watchContents(*place, "Place", {"Cont", "NumMU", "Empty"});
    }
    // The source makes a part a minute, the place holds each 150 s: the parts wait at the
    // source.
    void sourceWaitingForThePlace() {
        Place* place = addSourcePlaceDrain("Place", -1, 150);
        watchContents(*place, "Place", {"Cont", "NumMU", "Empty"});
    }
    // Four parts move from place to place of a machine of five places, its own successor; the
    // source puts them on it the short way, and the observed grid moves them the general way.
    void gridStation() {
        Machine* station = addHoldOnAGrid(5);
        static_cast<NwSource*>(frame->findChild("Source"))->setNumber(4);
        watchContents(*station, "Station", {"NumMU", "Empty"});
        auto& grid = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(station));
        for (std::int32_t x = 1; x <= 5; ++x)
            watchContents(*grid.placeAt(x, 1), "Place" + std::to_string(x), {"Cont", "Empty"});
    }

    ValueRecordingObserver observer;
};

TEST_P(ObservedMoveWaysTest, ObserversHearTheSameBothWays) {
    (this->*GetParam().build)();
    observer.controller = controller;
    std::map<bool, std::vector<std::string>> heard;
    // Each way from its reset on: what the observers hear of the reset itself, of the units of
    // the run before deleted, is not the run's.
    const auto start = [&] {
        reset();
        observer.numbering = std::make_unique<UnitNumbering>(*root);
        observer.heard.clear();
        console.output.clear();
    };
    // After each event: the observers' notices, then what the observing methods printed.
    const auto keep = [&] {
        std::vector<std::string>& way = heard[EventCtl::plainMovesEnabled()];
        way.insert(way.end(), observer.heard.begin(), observer.heard.end());
        observer.heard.clear();
        std::istringstream said(console.output);
        for (std::string line; std::getline(said, line);) {
            // An object prints as its reference, "*" and its path.
            if (const std::size_t at = line.find(" *"); at != std::string::npos)
                line.erase(at + 1, 1);
            way.push_back("method: " + observer.numbering->inRun(line));
        }
        console.output.clear();
    };
    const ShortWays taken = proveShortWays(GetParam().end, keep, start);
    EXPECT_GT(taken.total(), 0u) << "no move took a short way";
    EXPECT_GT(heard[false].size(), 20u) << "the observers heard nearly nothing";
    if (const auto difference = ModelDump::firstDifference(heard[false], heard[true]))
        ADD_FAILURE() << "the notices part at " << *difference;
    for (const Notice& notice : GetParam().notices)
        for (const bool plain : {false, true})
            EXPECT_TRUE(std::any_of(heard[plain].begin(), heard[plain].end(),
                                    [&](const std::string& line) {
                                        return line.starts_with(notice.heard) &&
                                               line.find(notice.values) != std::string::npos;
                                    }))
                << (plain ? "short ways" : "general way") << ": none " << notice.heard << " "
                << notice.values;
}

INSTANTIATE_TEST_SUITE_P(
    Models, ObservedMoveWaysTest,
    testing::Values(
        Case{"SeizeRelease",
             &ObservedMoveWaysTest::seizeRelease,
             30,
             // The first part comes into the buffer after its second at the place, and the
             // buffer reads occupied as its observers hear of it; the second part comes a
             // second later, and the buffer is full.
             {{"1.000000 Buffer.Empty:", "Buffer.NumMU 1; Buffer.Empty false; Buffer.Full false;"},
              {"1.000000 Buffer.Occupied:",
               "Buffer.NumMU 1; Buffer.Empty false; Buffer.Full false; Buffer.Occupied true;"},
              {"2.000000 Buffer.Empty:", "Buffer.NumMU 2; Buffer.Empty false; Buffer.Full true;"},
              {"2.000000 Buffer.Occupied:", "Buffer.Occupied true;"}}},
        Case{"BufferQueue", &ObservedMoveWaysTest::bufferQueue, 30},
        Case{"SourcePlaceDrain", &ObservedMoveWaysTest::sourcePlaceDrain, 600},
        Case{"SourceWaitingForThePlace", &ObservedMoveWaysTest::sourceWaitingForThePlace, 1200},
        Case{"GridStation", &ObservedMoveWaysTest::gridStation, 300}),
    ParamName<&Case::label>());

} // namespace observed_move_ways_test
