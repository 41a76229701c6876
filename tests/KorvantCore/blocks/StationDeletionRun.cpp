/*
 * Builds parts of a model in the fixture's frame for a test to run, and sums the units held there.
 * The switch for plain moves is static in EventCtl and outlasts a test, so its earlier value is
 * kept here until TearDown.
 */
#include "tests/KorvantCore/blocks/StationDeletionRun.h"

#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/units/MatToken.h"

#include <gtest/gtest.h>

void StationDeletionRun::TearDown() {
    if (wasPlain_)
        EventCtl::setPlainMovesEnabled(*wasPlain_);
    TimedRunTest::TearDown();
}

void StationDeletionRun::usePlainMoves(bool plain) {
    // Only the first call saves the value: with true at the start, two calls with false still
    // leave true to restore.
    if (!wasPlain_)
        wasPlain_ = EventCtl::plainMovesEnabled();
    EventCtl::setPlainMovesEnabled(plain);
}

Place* StationDeletionRun::placeBefore(double interval, std::int32_t parts) {
    auto* before = add<Place>("Before");
    MatCarrier::carrierOf(before)->procTime().setConstant(1);
    connect(addSource("Source", interval, parts), before);
    return before;
}

void StationDeletionRun::putInCell(Node& station, Node& from, Node& to) {
    auto* cell = add<Network>("Cell");
    auto* in = namedBlock<Interface>("In");
    auto* out = namedBlock<Interface>("Out");
    // A failed insertion returns from this function only, leaving the blocks unconnected while the
    // calling test goes on.
    for (NwObj* inside :
         {static_cast<NwObj*>(in), static_cast<NwObj*>(&station), static_cast<NwObj*>(out)})
        ASSERT_TRUE(cell->insertChild(inside, false)) << inside->getName();
    connect(&from, in);
    connect(in, &station);
    connect(&station, out);
    connect(out, &to);
}

std::int64_t StationDeletionRun::unitsHeld() {
    std::int64_t held = 0;
    frame->visitWith([&](NwObj* object) {
        // What a MatToken itself carries is not counted.
        if (!object->isKindOf(MatToken::Class()))
            if (const MatCarrier* carrier = MatCarrier::carrierOf(object))
                held += carrier->unitCount();
        return true;
    });
    return held;
}
