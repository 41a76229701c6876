// A method deletes a station while one of its units is being handled: the station's entrance or
// exit control, an observer of its contents, or an observer of the location of the part that
// comes, deletes the station, the frame around it, all units of that frame or the part, or first
// moves the part off and then deletes the station. The run goes on to its end, and every unit
// left is one that a station holds; a part moved off keeps the time it was made, its statistics
// begin then, and it is worked on where it went; a part deleted at its making books no time into
// its class.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace handled_unit_deletion_test {

// The station whose method deletes: the one between source and drain, or the source or drain.
enum class Kind { place, buffer, line, source, drain };
enum class Trigger { entry, exit, observer, partObserver };
enum class Action { station, frame, moveOffFirst, movables, unit };

struct Case {
    const char* name;
    Kind kind;
    Trigger trigger;
    Action action;
    // The part comes from the source's exit, where it waited for the station to have room: it is
    // pulled in as the part before it leaves, in that part's move, and the method acts on it.
    bool pulledIn = false;
};

constexpr std::int32_t parts = 3;

class HandledUnitDeletionTest : public TimedRunTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        TimedRunTest::SetUp();
        spare = add<Buffer>("Spare");
        std::uint32_t refusal = 0;
        ASSERT_TRUE(MatCarrier::carrierOf(spare)->changeCapacity(-1, true, refusal)) << refusal;
        MatCarrier::carrierOf(spare)->procTime().setConstant(30);
        cell = add<Network>("Cell");
        auto* source = inside<NwSource>("Source");
        source->path().assignObject(part);
        source->setNumber(parts);
        // Made from 10 on, a unit shows whether its creation time is its own or its class's.
        source->start().setConstant(10);
        source->interval().setConstant(10);
        Node* middle = nullptr;
        switch (GetParam().kind) {
        case Kind::buffer: {
            middle = inside<Buffer>("Middle");
            ASSERT_TRUE(MatCarrier::carrierOf(middle)->changeCapacity(GetParam().pulledIn ? 1 : 3,
                                                                      true, refusal));
            break;
        }
        case Kind::line:
            middle = inside<Line>("Middle");
            ASSERT_EQ(Request("Length")
                          .number(4, TransientObject::kindLength)
                          .assign(*MatCarrier::carrierOf(middle)->getElement())
                          .getErrorNumber(),
                      0u);
            break;
        default:
            middle = inside<Place>("Middle");
            break;
        }
        if (GetParam().kind != Kind::line)
            MatCarrier::carrierOf(middle)->procTime().setConstant(GetParam().pulledIn ? 15 : 5);
        auto* drain = inside<Drain>("Drain");
        ASSERT_NE(connect(source, middle), nullptr);
        ASSERT_NE(connect(middle, drain), nullptr);
        victim = GetParam().kind == Kind::source  ? static_cast<Node*>(source)
                 : GetParam().kind == Kind::drain ? static_cast<Node*>(drain)
                                                  : middle;
        unitsBefore = MatToken::liveCount();
    }

    template <class Block> Block* inside(const char* name) {
        auto* block = namedBlock<Block>(name);
        EXPECT_TRUE(cell->insertChild(block, false)) << name;
        return block;
    }

    // The method's text: what it does to the unit it was called for, or to the station.
    static std::string actionText(Action action, const std::string& unit,
                                  const std::string& station = "?") {
        switch (action) {
        case Action::station:
            return station + ".deleteObject\n";
        case Action::frame:
            return station + ".Location.deleteObject\n";
        case Action::moveOffFirst:
            return unit + ".move(.Model.Spare)\n" + station + ".deleteObject\n";
        case Action::movables:
            return station + ".Location.deleteMovables\n";
        case Action::unit:
            return unit + ".deleteObject\n";
        }
        return "";
    }

    void installMethod() {
        const Case& c = GetParam();
        if (c.trigger == Trigger::partObserver) {
            // Every part made inherits the observer of its class, told as the part comes to
            // the station.
            // Pulled in, the second part is the first to find an entry counted.
            methodInFrame("Deleting",
                          "param attribute: string, old, new: any\nif new = " + *victim->getPath() +
                              (c.pulledIn ? " and new.StatNumIn > 0" : "") + " then\n" +
                              actionText(c.action, "?", "new") + "end\n");
            ASSERT_EQ(runText(*part->getPath() + ".addObserver(\"Location\", \".Model.Deleting\")"),
                      Lines{});
            return;
        }
        if (c.trigger == Trigger::observer) {
            // Told of a unit that came, while it comes.
            methodInFrame("Deleting", "param attribute: string, old, new: any\nif new > 0 then\n" +
                                          actionText(c.action, "?.MU(1)") + "end\n");
            ASSERT_EQ(runText(*victim->getPath() + ".addObserver(\"NumMU\", \".Model.Deleting\")"),
                      Lines{});
            return;
        }
        methodInFrame("Deleting", actionText(c.action, "@"));
        PathVar control;
        control.assignText(".Model.Deleting");
        MatCarrier::carrierOf(victim)->setControl(
            c.trigger == Trigger::entry ? MatCarrier::Control::entry : MatCarrier::Control::exit,
            &control, true);
    }

    // The units that the stations of the model hold, wherever they are.
    std::int64_t unitsHeld() {
        std::int64_t held = 0;
        frame->visitWith([&](NwObj* object) {
            if (!object->isKindOf(MatToken::Class()))
                if (const MatCarrier* carrier = MatCarrier::carrierOf(object))
                    held += carrier->unitCount();
            return true;
        });
        return held;
    }

    // Every second the record booked, in every category and state.
    static double bookedSeconds(const UnitStatistics& record) {
        double seconds = 0;
        for (int category = 1; category <= UnitStatistics::categoryCount; ++category) {
            const UnitStatistics::Times times = record.of(category);
            seconds +=
                times.work + times.wait + times.fault + times.stopped + times.pause + times.setUp;
        }
        return seconds;
    }

    Buffer* spare = nullptr;
    Network* cell = nullptr;
    Node* victim = nullptr;
    std::int64_t unitsBefore = 0;
};

TEST_P(HandledUnitDeletionTest, TheRunGoesOnAndLeavesNoUnitOutsideAStation) {
    const Case& c = GetParam();
    installMethod();
    EXPECT_EQ(runWith(100, {}), Lines{}) << "the method ran without an error";
    EXPECT_FALSE(EventCtl::active()) << "the run came to its end";
    EXPECT_EQ(MatToken::liveCount() - unitsBefore, unitsHeld());
    switch (c.action) {
    case Action::station:
        EXPECT_EQ(cell->findChild(c.kind == Kind::source  ? "Source"
                                  : c.kind == Kind::drain ? "Drain"
                                                          : "Middle"),
                  nullptr);
        break;
    case Action::frame:
        EXPECT_EQ(frame->findChild("Cell"), nullptr);
        break;
    case Action::moveOffFirst: {
        ASSERT_EQ(MatCarrier::carrierOf(spare)->unitCount(), 1u) << "the unit moved off stays";
        const MatToken& movedOff = *MatCarrier::carrierOf(spare)->getElement()->unitAt(0);
        // The first unit, made at 10, or the second, pulled in.
        const double made = c.pulledIn ? 20 : 10;
        EXPECT_EQ(movedOff.creationTime(), made);
        EXPECT_EQ(movedOff.finishedTime() - movedOff.entryTime(), 30)
            << "the spare works on the unit";
        UnitStatistics fresh;
        const UnitStatistics* record = movedOff.statisticsAsBooked(fresh);
        ASSERT_NE(record, nullptr) << "the unit keeps statistics as its class does";
        EXPECT_EQ(record->start, made) << "its statistics begin with its making";
        break;
    }
    case Action::movables:
    case Action::unit:
        break;
    }
    if (c.kind == Kind::source && c.trigger == Trigger::partObserver) {
        // Every part that the observer did not move off was deleted at its making.
        UnitStatistics fresh;
        const UnitStatistics* sums = part->statisticsAsBooked(fresh);
        ASSERT_NE(sums, nullptr);
        EXPECT_EQ(bookedSeconds(*sums), 0) << "no part lived before it was made";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stations, HandledUnitDeletionTest,
    testing::Values(
        Case{"placeEntryStation", Kind::place, Trigger::entry, Action::station},
        Case{"placeEntryFrame", Kind::place, Trigger::entry, Action::frame},
        Case{"placeEntryMoveOff", Kind::place, Trigger::entry, Action::moveOffFirst},
        Case{"placeEntryMovables", Kind::place, Trigger::entry, Action::movables},
        Case{"placeExitStation", Kind::place, Trigger::exit, Action::station},
        Case{"placeExitFrame", Kind::place, Trigger::exit, Action::frame},
        Case{"placeExitMoveOff", Kind::place, Trigger::exit, Action::moveOffFirst},
        Case{"placeExitMovables", Kind::place, Trigger::exit, Action::movables},
        Case{"placeObserverStation", Kind::place, Trigger::observer, Action::station},
        Case{"placeObserverFrame", Kind::place, Trigger::observer, Action::frame},
        Case{"placeObserverMoveOff", Kind::place, Trigger::observer, Action::moveOffFirst},
        Case{"placeObserverMovables", Kind::place, Trigger::observer, Action::movables},
        Case{"placePartObserverMoveOff", Kind::place, Trigger::partObserver, Action::moveOffFirst},
        Case{"placePartObserverStation", Kind::place, Trigger::partObserver, Action::station},
        Case{"placePulledPartObserverStation", Kind::place, Trigger::partObserver, Action::station,
             true},
        Case{"placePulledPartObserverMoveOff", Kind::place, Trigger::partObserver,
             Action::moveOffFirst, true},
        Case{"bufferEntryStation", Kind::buffer, Trigger::entry, Action::station},
        Case{"bufferEntryFrame", Kind::buffer, Trigger::entry, Action::frame},
        Case{"bufferEntryMoveOff", Kind::buffer, Trigger::entry, Action::moveOffFirst},
        Case{"bufferEntryMovables", Kind::buffer, Trigger::entry, Action::movables},
        Case{"bufferExitStation", Kind::buffer, Trigger::exit, Action::station},
        Case{"bufferExitFrame", Kind::buffer, Trigger::exit, Action::frame},
        Case{"bufferExitMoveOff", Kind::buffer, Trigger::exit, Action::moveOffFirst},
        Case{"bufferExitMovables", Kind::buffer, Trigger::exit, Action::movables},
        Case{"bufferObserverStation", Kind::buffer, Trigger::observer, Action::station},
        Case{"bufferObserverFrame", Kind::buffer, Trigger::observer, Action::frame},
        Case{"bufferObserverMoveOff", Kind::buffer, Trigger::observer, Action::moveOffFirst},
        Case{"bufferObserverMovables", Kind::buffer, Trigger::observer, Action::movables},
        Case{"bufferPartObserverMoveOff", Kind::buffer, Trigger::partObserver,
             Action::moveOffFirst},
        Case{"bufferPartObserverStation", Kind::buffer, Trigger::partObserver, Action::station},
        Case{"bufferPulledPartObserverStation", Kind::buffer, Trigger::partObserver,
             Action::station, true},
        Case{"bufferPulledPartObserverMoveOff", Kind::buffer, Trigger::partObserver,
             Action::moveOffFirst, true},
        Case{"lineEntryStation", Kind::line, Trigger::entry, Action::station},
        Case{"lineEntryFrame", Kind::line, Trigger::entry, Action::frame},
        Case{"lineEntryMoveOff", Kind::line, Trigger::entry, Action::moveOffFirst},
        Case{"lineEntryMovables", Kind::line, Trigger::entry, Action::movables},
        Case{"lineExitStation", Kind::line, Trigger::exit, Action::station},
        Case{"lineExitFrame", Kind::line, Trigger::exit, Action::frame},
        Case{"lineExitMoveOff", Kind::line, Trigger::exit, Action::moveOffFirst},
        Case{"lineExitMovables", Kind::line, Trigger::exit, Action::movables},
        Case{"lineObserverStation", Kind::line, Trigger::observer, Action::station},
        Case{"lineObserverFrame", Kind::line, Trigger::observer, Action::frame},
        Case{"lineObserverMoveOff", Kind::line, Trigger::observer, Action::moveOffFirst},
        Case{"lineObserverMovables", Kind::line, Trigger::observer, Action::movables},
        Case{"linePartObserverMoveOff", Kind::line, Trigger::partObserver, Action::moveOffFirst},
        Case{"sourceExitStation", Kind::source, Trigger::exit, Action::station},
        Case{"sourceExitFrame", Kind::source, Trigger::exit, Action::frame},
        Case{"sourceExitMoveOff", Kind::source, Trigger::exit, Action::moveOffFirst},
        Case{"sourceExitMovables", Kind::source, Trigger::exit, Action::movables},
        Case{"sourceObserverStation", Kind::source, Trigger::observer, Action::station},
        Case{"sourceObserverFrame", Kind::source, Trigger::observer, Action::frame},
        Case{"sourceObserverMoveOff", Kind::source, Trigger::observer, Action::moveOffFirst},
        Case{"sourceObserverMovables", Kind::source, Trigger::observer, Action::movables},
        Case{"sourcePartObserverStation", Kind::source, Trigger::partObserver, Action::station},
        Case{"sourcePartObserverFrame", Kind::source, Trigger::partObserver, Action::frame},
        Case{"sourcePartObserverMoveOff", Kind::source, Trigger::partObserver,
             Action::moveOffFirst},
        Case{"sourcePartObserverMovables", Kind::source, Trigger::partObserver, Action::movables},
        Case{"sourcePartObserverUnit", Kind::source, Trigger::partObserver, Action::unit},
        Case{"drainEntryStation", Kind::drain, Trigger::entry, Action::station},
        Case{"drainEntryFrame", Kind::drain, Trigger::entry, Action::frame},
        Case{"drainEntryMovables", Kind::drain, Trigger::entry, Action::movables},
        Case{"drainObserverMoveOff", Kind::drain, Trigger::observer, Action::moveOffFirst},
        Case{"drainPartObserverMoveOff", Kind::drain, Trigger::partObserver, Action::moveOffFirst},
        Case{"drainPartObserverStation", Kind::drain, Trigger::partObserver, Action::station}),
    ParamName<&Case::name>());

} // namespace handled_unit_deletion_test
