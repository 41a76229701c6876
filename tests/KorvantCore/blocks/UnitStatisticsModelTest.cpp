// A unit's statistics in a running model: each stretch of its life goes to the group of the
// station it spends it in, working in places and being transported or stored on lines.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Figure {
    const char* member;
    double expected;
};

class UnitStatisticsModelTest : public ModelTest {
protected:
    NwSource* sourceEvery(double interval) {
        auto* source = add<NwSource>("Source");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(interval);
        return source;
    }
    Place* placeWorking(const char* name, double seconds) {
        auto* place = add<Place>(name);
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(seconds);
        return place;
    }
    Line* lineOf(const char* name, double length) {
        auto* line = add<Line>(name);
        EXPECT_EQ(Request("Length")
                      .number(length, TransientObject::kindLength)
                      .assign(*MatCarrier::carrierOf(line)->getElement())
                      .getErrorNumber(),
                  0u);
        return line;
    }
    // Each figure of the one unit the node holds.
    static void expectFigures(Node* node, const std::vector<Figure>& figures) {
        const ProdElement* element = MatCarrier::carrierOf(node)->getElement();
        ASSERT_EQ(element->unitCount(), 1);
        MatToken* unit = element->unitAt(0);
        ASSERT_EQ(unit->number(), 1);
        for (const Figure& f : figures) {
            SCOPED_TRACE(f.member);
            Request read(f.member);
            const TransientObject& result = read.call(*unit);
            EXPECT_NE(result.getKind(), TransientObject::kindError);
            EXPECT_DOUBLE_EQ(result.numericValue(), f.expected);
        }
    }
};

TEST_F(UnitStatisticsModelTest, TimeInPlacesIsProductionAndTimeOnALineTransport) {
    auto* placeA = placeWorking("PlaceA", 60);
    auto* line = lineOf("Line", 10);
    auto* placeB = placeWorking("PlaceB", 1000);
    connect(sourceEvery(100), placeA);
    connect(placeA, line);
    connect(line, placeB);
    run(80);
    // Working 60 s in Place A and 10 s in Place B, 10 s on the line at 1 m/s.
    expectFigures(placeB, {
                              {"StatProductionTimePortion", 0.875},
                              {"StatTransportTimePortion", 0.125},
                              {"StatStorageTimePortion", 0},
                              {"StatWorkTimePortion", 1},
                              {"StatWaitTimePortion", 0},
                              {"StatProdWorkingTime", 70},
                              {"StatTranspWorkingTime", 10},
                          });
}

TEST_F(UnitStatisticsModelTest, TheBookingPointPassingToAnotherLineChangesTheGroup) {
    auto* lineA = lineOf("LineA", 5);
    auto* lineB = lineOf("LineB", 5);
    MatCarrier::carrierOf(lineB)->setResourceType(UnitStatistics::storage, true);
    auto* place = placeWorking("Place", 1000);
    connect(sourceEvery(100), lineA);
    connect(lineA, lineB);
    connect(lineB, place);
    run(12);
    expectFigures(place, {
                             {"StatTranspWorkingTime", 5},
                             {"StatLagerArbeitsZeit", 5},
                             {"StatProdWorkingTime", 2},
                             {"StatStorageTimePortion", 5.0 / 12},
                         });
}

// A part that goes at a drain adds its record to its class's sums; one that goes the moment it
// is made, straight behind its source, adds only its count, as its record would book nothing.
TEST_F(UnitStatisticsModelTest, APartThatGoesAddsItsLifeToItsClass) {
    struct Case {
        const char* name;
        double workSeconds; // at a place between source and drain; 0: no place
        std::int32_t destructions;
        double lifeTime;
        double productionWork;
    };
    const Case cases[] = {
        {"worked on for a minute", 60, 2, 120, 120},
        {"gone at once", 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NwSource* source = sourceEvery(100);
        auto* drain = add<Drain>("Drain");
        if (c.workSeconds > 0) {
            Place* place = placeWorking("Place", c.workSeconds);
            connect(source, place);
            connect(place, drain);
        } else {
            connect(source, drain);
        }
        run(250);
        const UnitStatistics& sums = *part->statistics();
        EXPECT_EQ(sums.noOfDestructions, c.destructions);
        EXPECT_DOUBLE_EQ(sums.lifeTime, c.lifeTime);
        EXPECT_DOUBLE_EQ(sums.of(UnitStatistics::production).work, c.productionWork);
        TearDown();
        SetUp();
    }
}

} // namespace
