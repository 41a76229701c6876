// Conveyor lines in running models: Source -> Line -> (Place ->) Drain, with units 1 m long
// whose booking point lies at the front, and the questions the tests ask of the line.
#pragma once

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <cstdint>

class LineModelTest : public ModelTest {
public:
    static void setLength(Line* of, double length) {
        ASSERT_EQ(Request("Length")
                      .number(length, TransientObject::kindLength)
                      .assign(conveyorOf(of))
                      .getErrorNumber(),
                  0u);
    }
    static PE_ActiveLine& conveyorOf(Line* of) {
        return static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(of)->getElement());
    }

protected:
    // Source -> Line -> (Place ->) Drain, the source making a unit every `interval` seconds.
    void build(double interval, double length, bool withPlace) {
        source = add<NwSource>("Source");
        line = add<Line>("Line");
        auto* drain = add<Drain>("Drain");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(interval);
        connect(source, line);
        if (withPlace) {
            place = add<Place>("Place");
            static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(5);
            connect(line, place);
            connect(place, drain);
        } else {
            connect(line, drain);
        }
        setLength(line, length);
    }

    // A transporter of a class of its own, 4 m long, whose load bay is an accumulating belt.
    void addTransporter(Vehicle*& transporter) {
        auto* transporterClass = new Vehicle(nullptr, NwObj::modeNewClass);
        transporterClass->setName("Transporter", 4);
        ASSERT_TRUE(root->adopt(transporterClass, false));
        transporterClass->setDimensions(4, 1, transporterClass->height());
        ASSERT_TRUE(transporterClass->setLoadBayType(Vehicle::accumulatingLineBay));
        transporter = static_cast<Vehicle*>(transporterClass->cloneObject(NwObj::modeDerive));
    }

    // A source ticking a unit a second into its own drain: the clock for units a method makes.
    void addClock() {
        source = add<NwSource>("Ticks");
        auto* sink = add<Drain>("Sink");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(1);
        connect(source, sink);
    }

    // A 10 m line into a drain, beside the clock.
    void buildLineAndClock() {
        addClock();
        line = add<Line>("Line");
        connect(line, add<Drain>("Drain"));
        setLength(line, 10);
    }

    PE_ActiveLine& conveyor() const { return conveyorOf(line); }
    double now() const { return controller->now(); }
    // The unit of that number on the line; null when it is not there.
    MatToken* unitOnLine(std::int32_t number) const {
        for (int i = 0; i < conveyor().unitCount(); ++i)
            if (conveyor().unitAt(i)->number() == number)
                return conveyor().unitAt(i);
        return nullptr;
    }
    static double front(const MatToken& unit) { return unit.firstSegment()->pos; }

    NwSource* source = nullptr;
    Line* line = nullptr;
    Place* place = nullptr;
};
