// The route length a transporter asks for: the shortest drive over the tracks from its front to
// a destination, tracks weighted by one of their user-defined attributes.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/TransporterModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Asks a transporter and a track for route lengths in a small forked network and compares them
// with sums worked out by hand. SetUp builds the network anew for each test, runs it until the
// transporter stands on A, and keeps the front position from which the expected lengths are
// derived. The tests then send getRouteLength through Request and read a length, -1 or an error
// number. Weighting takes two steps: weight puts the attribute on a track, weighBy names it on the
// transporter class. One test passes routes through setRoute instead and reads the stored entries.
class VehicleRouteTest : public TransporterModelTest {
protected:
    // Source -> A (10 m), which forks to B (20 m) and C (5 m); both join D (10 m) -> drain. The
    // drain "Aside" stands unconnected. The transporter is on A at 2 s.
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = transporterSource(1);
        a = addTrack("A", 10);
        b = addTrack("B", 20);
        c = addTrack("C", 5);
        d = addTrack("D", 10);
        auto* drain = add<Drain>("Drain");
        aside = add<Drain>("Aside");
        connect(source, a);
        // The longer branch is connected first, so merely taking the first connected exit would
        // not give the expected lengths.
        connect(a, b);
        connect(a, c);
        connect(b, d);
        connect(c, d);
        connect(d, drain);
        run(2);
        // The run has to come first, since the source must have made a transporter to find. The
        // cast is unchecked but keeps a null, which the next line catches.
        vehicle = static_cast<Vehicle*>(transporter->findInstance(1));
        ASSERT_NE(vehicle, nullptr);
        ASSERT_EQ(vehicle->element(), MatCarrier::carrierOf(a)->getElement());
        // Distance from the entrance of A while driving forwards, so 10 - front is still to be
        // driven on A.
        front = vehicle->leadingSegment()->pos;
    }
    // Any type but typeReal is stored as an integer, with the fraction of the value cut off. A
    // failed ASSERT returns from this helper only: the track stays without the attribute and the
    // calling test runs on.
    static void weight(NW_Way* on, std::uint32_t type, double value) {
        std::unique_ptr<FreeAttr> attribute = on->newAttribute("Weight", type);
        TransientObject given;
        if (type == FreeAttr::typeReal)
            given.setNumber(TransientObject::kindReal, value);
        else
            given.setInteger(static_cast<std::int32_t>(value));
        ASSERT_TRUE(attribute->setValue(given));
        // Ownership leaves with the move, so the value has to be set before.
        on->insertAttribute(std::move(attribute), -1);
    }
    // The name is assigned on the class, yet it governs the searches asked of its instance.
    void weighBy(const char* name) {
        ASSERT_EQ(Request("RouteWeightingAttr").text(name).assign(*transporter).getErrorNumber(),
                  0u);
    }

    Vehicle* vehicle = nullptr;
    NW_Way* a = nullptr;
    NW_Way* b = nullptr;
    NW_Way* c = nullptr;
    NW_Way* d = nullptr;
    Drain* aside = nullptr;
    double front = 0;
};

TEST_F(VehicleRouteTest, TheRouteLengthFollowsTheShorterBranchFromTheFront) {
    auto* tracks = new Table(nullptr, List::copyMode);
    // The result is held by reference over several checks, so the request is a named object that
    // outlives them; the one-line calls read their result before the temporary request ends.
    Request request("getRouteLength");
    const TransientObject& length = request.object(d).list(tracks).call(*vehicle);
    EXPECT_EQ(length.getErrorNumber(), 0u);
    // The rest of A plus C: (10 - front) + 5. Over B it would be 30 - front. D is reached at its
    // entrance, so its own 10 m do not count.
    EXPECT_DOUBLE_EQ(length.numericValue(), 15 - front);
    EXPECT_EQ(length.getKind(), TransientObject::kindLength);
    ASSERT_EQ(tracks->lastUsedRow(), 3);
    TransientObject cell;
    // The start track and the destination are both listed, although D adds no length.
    const std::vector<NwObj*> expected{a, c, d};
    for (std::int32_t row = 1; row <= 3; ++row) {
        tracks->getCell(1, row, cell);
        EXPECT_EQ(cell.getObjectIfObject(), expected[static_cast<std::size_t>(row - 1)]) << row;
    }
    tracks->releaseFrom(nullptr);
    EXPECT_DOUBLE_EQ(Request("getRouteLength").text("D").call(*vehicle).numericValue(), 15 - front)
        << "a path text names the destination from the track's frame";
}

// The weighting of the tracks decides the branch; a negative one closes its track.
TEST_F(VehicleRouteTest, WeightedTracksChangeTheRouteLength) {
    struct Case {
        const char* name;
        double onB;
        // Without a value C gets no attribute and counts with its plain length.
        std::optional<double> onC;
        double length;
    };
    // A is unweighted and adds 10, then the cheaper branch follows. B at 0.2 costs 4 against 5 for
    // C, giving 14; C at 5 costs 25 against 20 for B, giving 30; C at 3 costs 15, giving 25. The
    // result is the weighted sum, not the metres driven.
    const Case cases[] = {
        {"a light long branch", 0.2, std::nullopt, 14},
        {"an evenly weighted pair", 0.5, std::nullopt, 15},
        {"a closed short branch", 1, -1, 30},
        {"a heavy short branch", 1, 5, 30},
        {"a heavier short branch", 1, 3, 25},
    };
    weighBy("Weight");
    for (const Case& test : cases) {
        // The cases share one network, so the weights of the previous case must go first. In the
        // first pass there are none to delete.
        for (NW_Way* branch : {b, c})
            if (FreeAttr* old = branch->findAttribute(ZYQ_TableString("Weight").getEntry()))
                branch->deleteAttribute(old);
        weight(b, FreeAttr::typeReal, test.onB);
        if (test.onC)
            weight(c, FreeAttr::typeReal, *test.onC);
        EXPECT_DOUBLE_EQ(Request("getRouteLength").object(d).call(*vehicle).numericValue(),
                         test.length - front)
            << test.name;
    }
}

// An integer weight on B ends the search to D with an error, even though the branch over C carries
// no weight.
TEST_F(VehicleRouteTest, AnIntegerWeightingStopsTheSearchWithAMessage) {
    weighBy("Weight");
    weight(b, FreeAttr::typeInteger, 1);
    EXPECT_EQ(Request("getRouteLength").object(d).call(*vehicle).getErrorNumber(), 8116u);
    EXPECT_EQ(Request("getRouteLength").object(b).call(*vehicle).getErrorNumber(), 0u)
        << "a destination is not crossed";
}

// A destination out of reach, or an asker on no track, gives -1. A transporter as destination, or
// a path that names nothing, gives an error instead.
TEST_F(VehicleRouteTest, WithoutRouteOrTrackTheLengthIsMinusOne) {
    EXPECT_EQ(Request("getRouteLength").object(aside).call(*vehicle).numericValue(), -1);
    EXPECT_EQ(Request("getRouteLength").object(d).call(*transporter).numericValue(), -1)
        << "the class stands on no track";
    EXPECT_EQ(Request("getRouteLength").object(vehicle).call(*vehicle).getErrorNumber(), 8921u);
    EXPECT_EQ(Request("getRouteLength").text("Nowhere").call(*vehicle).getErrorNumber(), 8921u);
}

TEST_F(VehicleRouteTest, DrivingBackwardsTheRouteLeadsBackOverTheEntrance) {
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    // Read after the direction has changed. Backwards, the drive runs from here to the entrance of
    // A, so the coordinate itself is the expected length.
    const double rear = vehicle->leadingSegment()->rearCoordinate();
    EXPECT_DOUBLE_EQ(
        Request("getRouteLength").object(frame->findChild("Source")).call(*vehicle).numericValue(),
        rear);
    // D lies beyond the exit of A, and backwards A leads only to the source.
    EXPECT_EQ(Request("getRouteLength").object(d).call(*vehicle).numericValue(), -1);
}

// Three rows are kept as given, even over the longer B. A single row is taken as a destination and
// the tracks up to it are searched, which replaces the earlier route by A, C, D.
TEST_F(VehicleRouteTest, ARouteOfOneRowIsSearchedToTheDestination) {
    auto* given = new Table(nullptr, List::copyMode);
    given->setColumnDataType(1, ldtObject);
    TransientObject cell;
    const std::vector<NwObj*> set{a, b, d};
    for (std::size_t row = 0; row < set.size(); ++row) {
        cell.setObject(set[row]);
        // Table rows count from 1, route entries from 0.
        given->setCellConverted(1, static_cast<std::int32_t>(row + 1), cell);
    }
    ASSERT_EQ(Request("setRoute").list(given).call(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(vehicle->routeSize(), 3u);
    EXPECT_EQ(vehicle->routeEntry(1), MatCarrier::carrierOf(b)->getElement());
    given->releaseFrom(nullptr);
    given = new Table(nullptr, List::copyMode);
    given->setColumnDataType(1, ldtObject);
    cell.setObject(d);
    given->setCellConverted(1, 1, cell);
    ASSERT_EQ(Request("setRoute").list(given).call(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(vehicle->routeSize(), 3u);
    EXPECT_EQ(vehicle->routeEntry(0), MatCarrier::carrierOf(a)->getElement());
    EXPECT_EQ(vehicle->routeEntry(1), MatCarrier::carrierOf(c)->getElement())
        << "the shorter branch";
    EXPECT_EQ(vehicle->routeEntry(2), d);
    given->releaseFrom(nullptr);
}

// A track measures from leaving it, or from a position on it, in either direction.
TEST_F(VehicleRouteTest, ATrackMeasuresTheDriveFromLeavingIt) {
    // The arguments are destination, backwards, position on the start track, table to fill and
    // weighting attribute. Position 10 is the end of A, so only C counts.
    ProdElement& start = *MatCarrier::carrierOf(a)->getElement();
    ProdElement& end = *MatCarrier::carrierOf(d)->getElement();
    auto* tracks = new Table(nullptr, List::copyMode);
    {
        Request request("getRouteLength");
        const TransientObject& length = request.object(d)
                                            .boolean(false)
                                            .number(10, TransientObject::kindLength)
                                            .list(tracks)
                                            .call(start);
        EXPECT_EQ(length.getErrorNumber(), 0u);
        EXPECT_DOUBLE_EQ(length.numericValue(), 5);
    }
    ASSERT_EQ(tracks->lastUsedRow(), 3);
    TransientObject cell;
    tracks->getCell(1, 2, cell);
    EXPECT_EQ(cell.getObjectIfObject(), c);
    tracks->releaseFrom(nullptr);
    EXPECT_DOUBLE_EQ(Request("getRouteLength").text("D").call(start).numericValue(), 5);
    // From position 4, 6 m of A remain, plus 5 for C.
    EXPECT_DOUBLE_EQ(Request("getRouteLength")
                         .object(d)
                         .boolean(false)
                         .number(4, TransientObject::kindLength)
                         .call(start)
                         .numericValue(),
                     11);
    // Backwards D is left at its entrance, so C and A count: 5 + 10.
    EXPECT_DOUBLE_EQ(Request("getRouteLength")
                         .object(frame->findChild("Source"))
                         .boolean(true)
                         .call(end)
                         .numericValue(),
                     15);
    weight(c, FreeAttr::typeReal, -1);
    // The attribute is named in the call here, and the null list only holds its place before it.
    // With C closed, nothing of A and the 20 m of B remain.
    EXPECT_DOUBLE_EQ(Request("getRouteLength")
                         .object(d)
                         .boolean(false)
                         .number(10, TransientObject::kindLength)
                         .list(nullptr)
                         .text("Weight")
                         .call(start)
                         .numericValue(),
                     20)
        << "the closed short branch is passed by";
    EXPECT_EQ(Request("getRouteLength").object(aside).call(start).numericValue(), -1);
    EXPECT_EQ(Request("getRouteLength").text("Nowhere").call(start).getErrorNumber(), 8921u);
}

} // namespace
