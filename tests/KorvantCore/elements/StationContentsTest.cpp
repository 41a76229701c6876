#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/lists/TestList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using StationContentsTest = StationTest;

// The object in a cell, held as an object or, as tables with columns keep it, as a link.
NwObj* objectIn(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    if (cell.getKind() == TransientObject::kindPathVar)
        return cell.getPathVar()->linkedObject();
    return cell.getObjectIfObject();
}

// A single place that takes no capacity but 1, and records the capacities it was asked about.
class OnePlaceOnly : public PE_Point {
public:
    static constexpr std::uint32_t refusal = 4711;

    using PE_Point::PE_Point;
    bool canSetCapacity(std::int32_t capacity, std::uint32_t& error) override {
        asked.push_back(capacity);
        if (capacity == 1)
            return true;
        error = refusal;
        return false;
    }

    std::vector<std::int32_t> asked;
};

// Capacity and observers

TEST_F(StationContentsTest, UnitTakenInLeavesTheFolderTheFrameOrTheStationItWasIn) {
    const std::int32_t unitsBefore = units->childCount();
    Piece* fromFolder = unitOf(part);
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(models->adopt(frame, false));
    auto* fromFrame = static_cast<Piece*>(part->cloneObject(NwObj::modeDerive));
    fromFrame->resetLinks();
    ASSERT_TRUE(frame->insertChild(fromFrame, false));
    TestNode* before = station("Before");
    Piece* fromStation = unitAt(before);

    const std::pair<Piece*, const char*> moves[] = {
        {fromFolder, "FromFolder"}, {fromFrame, "FromFrame"}, {fromStation, "FromStation"}};
    for (const auto& [unit, name] : moves) {
        TestNode* node = station(name);
        ASSERT_TRUE(carrierOf(node).takeUnitIn(*unit, nullptr, -1, MatToken::transferByInsert));
        EXPECT_EQ(unit->location(), node);
        EXPECT_EQ(placeOf(node).token(), unit);
    }
    EXPECT_EQ(units->childCount(), unitsBefore);
    EXPECT_EQ(frame->childCount(), 0);
    EXPECT_EQ(placeOf(before).token(), nullptr);
    EXPECT_EQ(carrierOf(before).unitCount(), 0u);
}

TEST_F(StationContentsTest, CapacityTheElementRefusesChangesNeitherTheStationNorItsOrigin) {
    TestNode* origin = station("Origin");
    auto* derived = static_cast<TestNode*>(origin->cloneObject(NwObj::modeDerive));
    models->adopt(derived, false);
    SingleCarrier& derivedCarrier = carrierOf(derived);
    derivedCarrier.setElement(std::make_unique<OnePlaceOnly>(&derivedCarrier));
    auto& narrow = static_cast<OnePlaceOnly&>(*derivedCarrier.getElement());

    std::uint32_t error = 0;
    EXPECT_FALSE(carrierOf(origin).changeCapacity(3, true, error));
    EXPECT_EQ(error, OnePlaceOnly::refusal);
    EXPECT_EQ(narrow.asked, std::vector<std::int32_t>{3}) << "the derived station inherits it";
    EXPECT_EQ(carrierOf(origin).capacity(), 1);
    EXPECT_EQ(derivedCarrier.capacity(), 1);
    error = 0;
    EXPECT_FALSE(derivedCarrier.changeCapacity(2, true, error));
    EXPECT_EQ(error, OnePlaceOnly::refusal);
    EXPECT_EQ(derivedCarrier.capacity(), 1);

    // Once the derived station holds its own capacity, the origin's change does not reach it.
    ASSERT_TRUE(derivedCarrier.changeCapacity(1, true, error));
    narrow.asked.clear();
    EXPECT_TRUE(carrierOf(origin).changeCapacity(3, true, error));
    EXPECT_TRUE(narrow.asked.empty());
    EXPECT_EQ(carrierOf(origin).capacity(), 3);
    EXPECT_EQ(derivedCarrier.capacity(), 1);
}

TEST_F(StationContentsTest, ObserversOfAStationAreToldByItsElementOrByItsCarrier) {
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    RecordingObserver observer;
    EXPECT_EQ(observer.watch(*node, "NumMU"), carrier.getElement());
    EXPECT_EQ(observer.watch(*node, "Full"), carrier.getElement());
    EXPECT_EQ(observer.watch(*node, "Pause"), &carrier);

    unitAt(node);
    ASSERT_FALSE(observer.told.empty());
    EXPECT_EQ(observer.told.front(), "NumMU");
    observer.told.clear();
    std::uint32_t error = 0;
    ASSERT_TRUE(carrier.changeCapacity(2, true, error));
    EXPECT_EQ(observer.told, std::vector<std::string>{"Full"});
    observer.told.clear();
    ASSERT_EQ(Request("Pause").boolean(true).assign(*node).getErrorNumber(), 0u);
    EXPECT_EQ(observer.told, std::vector<std::string>{"Pause"});

    carrier.getElement()->removeObserver(&observer, 0);
    carrier.removeObserver(&observer, 0);
}

// Copies

TEST_F(StationContentsTest, CopiedStationHoldsACopyOfItsUnitAndCountsIt) {
    TestNode* node = station("Station");
    Piece* unit = unitAt(node);

    auto* copy = static_cast<TestNode*>(NwObj::cloneAndRepair(node, NwObj::modeCopy));
    ASSERT_NE(copy, nullptr);
    models->adopt(copy, false);
    PE_Point& place = placeOf(copy);
    MatToken* held = place.token();
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, unit);
    EXPECT_EQ(held->element(), &place);
    EXPECT_EQ(held->location(), copy);
    EXPECT_EQ(carrierOf(copy).unitCount(), 1u);
    EXPECT_EQ(place.unitCount(), 1);

    // The copy's unit goes with the copy; the template keeps its own.
    copy->destroyNow();
    EXPECT_EQ(placeOf(node).token(), unit);
    EXPECT_EQ(unit->element(), &placeOf(node));
    EXPECT_EQ(unit->location(), node);
    EXPECT_EQ(carrierOf(node).unitCount(), 1u);
}

TEST_F(StationContentsTest, CopiedEmptyStationIsEmptyAndTakesNoReservation) {
    TestNode* node = station("Station");
    Piece* reserved = unitAt(station("Other"));
    placeOf(node).setWaitingToken(reserved);

    auto* copy = static_cast<TestNode*>(NwObj::cloneAndRepair(node, NwObj::modeCopy));
    ASSERT_NE(copy, nullptr);
    models->adopt(copy, false);
    EXPECT_EQ(placeOf(copy).token(), nullptr);
    EXPECT_EQ(placeOf(copy).waitingToken(), nullptr);
    EXPECT_EQ(carrierOf(copy).unitCount(), 0u);
}

TEST_F(StationContentsTest, CounterpartIsTheElementAtTheSamePlaceOfTheOtherStation) {
    TestNode* first = station("First");
    TestNode* second = station("Second");
    auto* plain = new TestNode("Plain");
    models->adopt(plain, false);
    auto* foreign = new TestNode("Foreign");
    models->adopt(foreign, false);
    foreign->setCarrier(std::make_unique<TestCarrier>());

    EXPECT_EQ(placeOf(first).counterpartIn(*second), &placeOf(second));
    EXPECT_EQ(placeOf(first).counterpartIn(*first), &placeOf(first));
    EXPECT_EQ(placeOf(first).counterpartIn(*plain), nullptr) << "no carrier";
    EXPECT_EQ(placeOf(first).counterpartIn(*foreign), nullptr) << "no station carrier";
    ProdElement loose(&carrierOf(first));
    EXPECT_EQ(loose.counterpartIn(*second), nullptr) << "not placed in its carrier";
}

TEST_F(StationContentsTest, NeighbourElementsAreThoseOfTheFirstConnectedStations) {
    TestNode* first = station("First");
    TestNode* second = station("Second");
    for (auto [from, to] : {std::pair<TestNode*, TestNode*>{first, second}, {second, clock}}) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(from, to);
        arc->attachToNodes();
        models->adopt(arc, false);
    }
    EXPECT_EQ(placeOf(first).successorElement(), &placeOf(second));
    EXPECT_EQ(placeOf(second).predecessorElement(), &placeOf(first));
    EXPECT_EQ(placeOf(first).predecessorElement(), nullptr) << "no predecessor";
    EXPECT_EQ(placeOf(second).successorElement(), nullptr) << "a successor that is no station";
}

// The exit block list

TEST_F(StationContentsTest, UnitIsEnteredInTheExitBlockListOnceAndLeavesItWithTheStation) {
    TestNode* node = station("Station", 2);
    PE_Point& place = placeOf(node);
    Piece* unit = unitAt(node);
    Piece* other = unitAt(station("Other"));

    EXPECT_EQ(place.addToExitBlockList(*unit), 0);
    EXPECT_EQ(place.addToExitBlockList(*other), 1);
    EXPECT_EQ(place.addToExitBlockList(*unit), 0) << "entered once";
    ASSERT_NE(place.exitBlockList(), nullptr);
    EXPECT_EQ(*place.exitBlockList(), (std::vector<MatToken*>{unit, other}));

    ASSERT_TRUE(unit->transferTo(controller, station("Next"), nullptr, nullptr, -1, false,
                                 MatToken::transferByMove));
    EXPECT_EQ(*place.exitBlockList(), (std::vector<MatToken*>{other})) << "the unit has left";
    place.removeFromExitBlockList(*other);
    EXPECT_TRUE(place.exitBlockList()->empty());
}

// Tables

TEST_F(StationContentsTest, ContentsListWritesTheUnitIntoAnObjectColumn) {
    startCoreWithTestList();
    TestNode* node = station("Station");
    TestList table(nullptr, List::copyMode);

    placeOf(node).fillContentsList(table, 2, 3);
    EXPECT_EQ(table.cellCount(), 0u) << "an empty place writes nothing";

    Piece* unit = unitAt(node);
    placeOf(node).fillContentsList(table, 2, 3);
    EXPECT_EQ(table.cellCount(), 1u);
    EXPECT_EQ(objectIn(table, 2, 3), unit);
    EXPECT_EQ(table.cellFormatType(2, 3), ldtObject);
}

TEST_F(StationContentsTest, BlockedUnitsAreAppendedInOrderWithTheTimeTheyWaitSince) {
    startCoreWithTestList();
    TestNode* node = station("Station");
    unitAt(node);
    Piece* first = unitAt(station("Before"));
    Piece* second = unitAt(station("Beside"));
    first->registerAtStation(controller, node);
    tickAt(4);
    ASSERT_TRUE(runUntil(4));
    second->registerAtStation(controller, node);

    std::vector<MatToken*> units{nullptr};
    placeOf(node).collectBlockedUnits(units);
    EXPECT_EQ(units, (std::vector<MatToken*>{nullptr, first, second})) << "appended";

    TestList table(nullptr, List::copyMode);
    TransientObject title;
    title.setString("kept");
    table.setCell(1, 1, title, false);
    placeOf(node).fillBlockedUnitsTable(table);
    EXPECT_EQ(table.rowExtent(), 3);
    EXPECT_EQ(objectIn(table, 1, 2), first);
    EXPECT_EQ(objectIn(table, 1, 3), second);
    TransientObject since;
    table.getCell(2, 2, since);
    EXPECT_EQ(since.getKind(), TransientObject::kindTime);
    EXPECT_EQ(since.getNumber(), 0);
    table.getCell(2, 3, since);
    EXPECT_EQ(since.getNumber(), 4);
    table.getCell(1, 1, title);
    EXPECT_STREQ(title.getString(), "kept");
}

std::string headingOf(const List& table, std::int32_t column) {
    TransientObject name;
    table.getCell(column, 0, name);
    return name.getKind() == TransientObject::kindString ? name.getString() : "";
}

// The objects of an array value, in order.
std::vector<NwObj*> objectsOf(const TransientObject& array) {
    EXPECT_EQ(array.getKind(), TransientObject::kindArray);
    std::vector<NwObj*> objects;
    const auto* elements = static_cast<const PathVar*>(array.elementBlock());
    for (std::int32_t i = 0; i < array.elementCount(); ++i)
        objects.push_back(elements[i].linkedObject());
    return objects;
}

TEST_F(StationContentsTest, MembersGiveTheContentsAndTheWaitingUnitsAsTablesAndValues) {
    TestNode* node = station("Station");
    Piece* held = unitAt(node);
    Piece* first = unitAt(station("Before"));
    Piece* second = unitAt(station("Beside"));
    first->registerAtStation(controller, node);
    tickAt(4);
    ASSERT_TRUE(runUntil(4));
    second->registerAtStation(controller, node);
    SingleCarrier& carrier = carrierOf(node);

    Table table(nullptr, List::copyMode);
    TransientObject old;
    old.setString("old");
    table.setCell(3, 5, old, false);
    EXPECT_EQ(Request("fwBlockList").list(&table).call(carrier).getKind(),
              TransientObject::kindVoid);
    EXPECT_EQ(table.lastUsedRow(), 2) << "the table is emptied first";
    EXPECT_EQ(objectIn(table, 1, 1), first);
    EXPECT_EQ(objectIn(table, 1, 2), second);
    TransientObject since;
    table.getCell(2, 2, since);
    EXPECT_EQ(since.getKind(), TransientObject::kindTime);
    EXPECT_EQ(since.getNumber(), 4);
    EXPECT_EQ(headingOf(table, 1), "Object");
    EXPECT_EQ(headingOf(table, 2), "Time");

    Request("contentsList").list(&table).call(carrier);
    EXPECT_EQ(table.lastUsedRow(), 1);
    EXPECT_EQ(table.lastUsedColumn(), 1);
    EXPECT_EQ(objectIn(table, 1, 1), held);
    EXPECT_EQ(table.cellFormatType(1, 1), ldtObject);

    Request waiting("fwBlockList");
    EXPECT_EQ(objectsOf(waiting.call(carrier)), (std::vector<NwObj*>{first, second}));
    Request stopped("exitBlockList");
    EXPECT_TRUE(objectsOf(stopped.call(carrier)).empty());
    Request contentsRequest("contentsList");
    const TransientObject& contents = contentsRequest.call(carrier);
    ASSERT_EQ(contents.getKind(), TransientObject::kindList);
    EXPECT_EQ(objectIn(*contents.getList(), 1, 1), held) << "a table of its own";
}

// Selection

TEST_F(StationContentsTest, SelectedUnitIsFoundOnThePlaceAndInTheLoadOfAUnit) {
    TestNode* node = station("Station");
    Piece* container = unitAt(node);
    PE_Point& place = placeOf(node);
    MatToken* found = nullptr;
    EXPECT_FALSE(place.containsSelected());
    EXPECT_TRUE(place.findSelected(found));
    EXPECT_EQ(found, nullptr);

    container->setFlag(NwObj::flagSelected, true);
    EXPECT_TRUE(place.containsSelected());
    EXPECT_TRUE(place.findSelected(found));
    EXPECT_EQ(found, container);
    EXPECT_FALSE(place.findSelected(found)) << "a second selected unit";
    container->setFlag(NwObj::flagSelected, false);

    // The container carries a unit on a place of its own.
    auto load = std::make_unique<SingleCarrier>(*container, nullptr, NwObj::modeNewClass);
    load->setElement(std::make_unique<PE_Point>(load.get()));
    SingleCarrier& loadCarrier = *load;
    container->setCarrier(std::move(load));
    Piece* carried = unitOf(part);
    ASSERT_TRUE(loadCarrier.takeUnitIn(*carried, nullptr, -1, MatToken::transferByInsert));
    found = nullptr;
    EXPECT_FALSE(place.containsSelected());
    carried->setFlag(NwObj::flagSelected, true);
    EXPECT_TRUE(place.containsSelected());
    EXPECT_TRUE(place.findSelected(found));
    EXPECT_EQ(found, carried);

    container->setFlag(NwObj::flagSelected, true);
    found = nullptr;
    EXPECT_FALSE(place.findSelected(found)) << "the container and its load are both selected";
}

// A place whose figures fill the whole row of a statistics table.
class RowKeepingPlace : public PE_Point {
public:
    using PE_Point::PE_Point;
    bool writeStatistics(List& table, std::int32_t row) override {
        table.setCellInteger(row, 103, 42);
        return false;
    }
};

TEST_F(StationContentsTest, TheElementWritesItsFiguresIntoTheStationsStatisticsRowFirst) {
    struct Case {
        const char* name;
        bool keepsRow;
    };
    for (const Case& c : {Case{"place", false}, Case{"keeps the row", true}}) {
        SCOPED_TRACE(c.name);
        TestNode* node = station(c.name);
        SingleCarrier& carrier = carrierOf(node);
        if (c.keepsRow)
            carrier.setElement(std::make_unique<RowKeepingPlace>(&carrier));
        Table table(nullptr, List::copyMode);
        List::prepareStatisticsTable(&table, 2);
        carrier.fillStatisticsRow(&table, 1, 1);
        TransientObject name;
        table.getCell(1, 1, name);
        TransientObject figure;
        table.getCell(23, 1, figure);
        if (c.keepsRow) {
            EXPECT_EQ(name.getKind(), TransientObject::kindVoid) << "the station adds nothing";
            EXPECT_EQ(figure.getInteger(), 42);
        } else {
            ASSERT_EQ(name.getKind(), TransientObject::kindString);
            EXPECT_EQ(name.getString(), std::string("-") + c.name);
        }
    }
}

} // namespace
