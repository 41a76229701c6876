/*
 * Decides which of the numbered table types fit an object, which it offers, and whether the data
 * for one has been gathered. A table of number ranges turns a type into a requirement, and one
 * switch tests an object against it. The list of offered types is built the other way round, from
 * the object's class and carrier to groups of numbers, so a change to a requirement usually has to
 * be made in both places. Frames stand for their references, which are visited recursively, both
 * when types are listed and when one is tested.
 */
#include "KorvantCore/attributes/StatisticTableRules.h"

#include "KorvantCore/attributes/TableReferences.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"

#include <algorithm>

namespace {

// What a type asks of a row's object.
enum class Needs {
    station,      // a material carrier, not a moving unit
    rotating,     // a turntable, turnplate or robot with a material carrier
    converter,    // a converter with a material carrier
    carryingUnit, // a moving unit with a material carrier
    drain,        // a drain with a material carrier
    anything,
    energy,      // a material carrier with energy statistics on
    unitOfClass, // a moving unit whose class is a moving unit
    unit,        // a moving unit
    vehicle,
    broker,
    exporter,  // a node with a resource exporter
    importers, // a material carrier and importers
    noType,    // a number that names no type: no object fits
};

// Both ends of the range belong to it. The rows below cover 1 to 39 without gap or overlap, so
// their order does not affect the result.
struct TypeRule {
    int firstType;
    int lastType;
    Needs needs;
};

// clang-format off
constexpr TypeRule rules[] = {
    {1, 2, Needs::station},
    {3, 3, Needs::rotating},
    {4, 4, Needs::converter},
    {5, 13, Needs::station},
    {14, 15, Needs::carryingUnit},
    {16, 16, Needs::drain},
    {17, 17, Needs::anything},
    {18, 19, Needs::drain},
    {20, 20, Needs::energy},
    {21, 22, Needs::unitOfClass},
    {23, 23, Needs::unit},
    {24, 29, Needs::vehicle},
    {30, 32, Needs::broker},
    {33, 35, Needs::exporter},
    {36, 39, Needs::importers},
};
// clang-format on

Needs needsOf(int type) {
    // Type 18, for example, passes over {17, 17} and stops at {18, 19}, which gives Needs::drain.
    for (const TypeRule& rule : rules)
        if (type >= rule.firstType && type <= rule.lastType)
            return rule.needs;
    // Numbers such as 0 or 40 end here, and the callers then answer false.
    return Needs::noType;
}

// A workplace's carrier only holds the workers at work there: it counts as none.
MatCarrier* materialCarrier(NwObj* object) {
    // The cast of a null object gives null, so the function takes null and answers null for it.
    auto* node = dynamic_cast<Node*>(object);
    if (!node || dynamic_cast<NwWorkplace*>(object))
        return nullptr;
    // A node without a carrier, or with one of another kind, also gives null.
    return dynamic_cast<MatCarrier*>(node->getCarrier());
}

const ResExporter* resourceExporterOf(NwObj* object) {
    auto* node = dynamic_cast<Node*>(object);
    return node ? node->resourceExporter() : nullptr;
}

// Every station holds its importers, but only those switched on (and the transport importer,
// whenever there is one) ask for resources and make the station wait for them.
bool hasImportersOn(NwObj* object) {
    // Null objects and objects that are no nodes leave the importers null, which ends the test
    // below before the node is used.
    auto* node = dynamic_cast<Node*>(object);
    const ImporterCollection* importers = node ? node->importers() : nullptr;
    return importers && (node->activeProcessingImporter() || node->activeSetUpImporter() ||
                         node->activeFailureImporter() || importers->transportImporter());
}

MatToken* unitOf(NwObj* object) {
    return dynamic_cast<MatToken*>(object);
}

// Tests the class alone; where a carrier is needed too, the caller checks it.
bool isRotating(NwObj* object) {
    return dynamic_cast<NwTurnTable*>(object) || dynamic_cast<NwTurnplate*>(object) ||
           dynamic_cast<NwRoboter*>(object);
}

bool appliesDirectly(Needs needs, NwObj* object) {
    // Fetched once for the many cases that need it; it is null for a null object, a workplace or
    // anything without a material carrier, and those cases then fail.
    MatCarrier* carrier = materialCarrier(object);
    switch (needs) {
    case Needs::station:
        return carrier && !unitOf(object);
    case Needs::rotating:
        return carrier && isRotating(object);
    case Needs::converter:
        return carrier && dynamic_cast<NwConverter*>(object);
    case Needs::carryingUnit:
        return carrier && unitOf(object);
    case Needs::drain:
        return carrier && dynamic_cast<Drain*>(object);
    case Needs::anything:
        return true;
    case Needs::energy:
        return carrier && carrier->energyOn();
    case Needs::unitOfClass:
        // The walk along the origins may end at an object that is no unit, so its end is tested as
        // well as the object itself.
        return unitOf(object) && unitOf(StatisticTableRules::classOf(object));
    case Needs::unit:
        return unitOf(object) != nullptr;
    case Needs::vehicle:
        return dynamic_cast<Vehicle*>(object) != nullptr;
    case Needs::broker:
        return dynamic_cast<NwBroker*>(object) != nullptr;
    case Needs::exporter:
        return resourceExporterOf(object) != nullptr;
    case Needs::importers:
        return carrier && hasImportersOn(object);
    case Needs::noType:
        return false;
    }
    return false;
}

// Null both for a carrier whose element is no PE_Drain and for a drain element that has no type
// statistics.
const DrainTypeStatistics* drainTypeStatistics(MatCarrier& carrier) {
    auto* element = dynamic_cast<PE_Drain*>(carrier.getElement());
    return element ? element->typeStatistics() : nullptr;
}

// Looks only for the group's first number: groups are added whole and no number stands in two of
// them, so the first proves the rest. This keeps a frame with two stations from listing 1, 2, 5
// and so on twice. A group must not be empty, and a new one must not share numbers with another.
void addGroup(std::vector<int>& types, std::initializer_list<int> group) {
    if (std::find(types.begin(), types.end(), *group.begin()) == types.end())
        types.insert(types.end(), group);
}

// Appends the groups in the order of the tests, so the result is unsorted. A frame adds only what
// its references offer and nothing of its own. Type 17 is never added, although its rule accepts
// any object.
void collectTypes(NwObj* object, std::vector<int>& types) {
    if (auto* frame = dynamic_cast<Network*>(object)) {
        for (const TableReference& reference : collectTableReferences(*frame))
            collectTypes(reference.object, types);
        return;
    }
    MatCarrier* carrier = materialCarrier(object);
    MatToken* unit = unitOf(object);
    if (carrier) {
        if (unit) {
            addGroup(types, {14, 15});
        } else {
            // Types 3 and 4 are left out because they need a special class: a turntable gets this
            // group and then 3, a converter this group and then 4.
            addGroup(types, {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13});
            if (isRotating(object))
                addGroup(types, {3});
            if (dynamic_cast<NwConverter*>(object))
                addGroup(types, {4});
            if (dynamic_cast<Drain*>(object))
                addGroup(types, {16, 18, 19});
        }
        // Stands outside the branch above, so a unit with a carrier can get the energy and
        // importer types too.
        if (carrier->energyOn())
            addGroup(types, {20});
        if (hasImportersOn(object))
            addGroup(types, {36, 37, 38, 39});
    }
    // Needs no carrier: a unit without one still gets 23, and 21 and 22 if its class is a unit.
    if (unit) {
        addGroup(types, {23});
        if (unitOf(StatisticTableRules::classOf(object)))
            addGroup(types, {21, 22});
        if (dynamic_cast<Vehicle*>(object))
            addGroup(types, {24, 25, 26, 27, 28, 29});
    }
    if (dynamic_cast<NwBroker*>(object))
        addGroup(types, {30, 31, 32});
    // Independent of the carrier, so a station with an exporter offers these besides its own
    // types.
    if (resourceExporterOf(object))
        addGroup(types, {33, 34, 35});
}

} // namespace

// Stops at the first class, which may be the object itself. If the chain has none, the last object
// without an origin is returned, so the result need not be a class; null gives null.
NwObj* StatisticTableRules::classOf(NwObj* object) {
    NwObj* found = object;
    while (found && !found->isClass() && found->origin())
        found = found->origin();
    return found;
}

bool StatisticTableRules::hasStatisticsTables(NwObj* object) {
    if (unitOf(object))
        return true;
    // A flow control is refused here although it has a carrier. A frame further down is accepted
    // without a look at its references.
    if (materialCarrier(object))
        return !dynamic_cast<FlowCtrl*>(object);
    return dynamic_cast<Network*>(object) || dynamic_cast<NwExporter*>(object) ||
           dynamic_cast<NwBroker*>(object);
}

// Chosen by class alone and not checked against tableAppliesTo, so the default does not promise
// that the table accepts the object.
int StatisticTableRules::defaultStatisticTableType(NwObj* object) {
    if (dynamic_cast<Piece*>(object))
        return 23;
    if (dynamic_cast<Goods*>(object))
        return 14;
    if (dynamic_cast<Vehicle*>(object))
        return 24;
    // Comes after the three special kinds of unit, so 35 is left for units that are none of them.
    if (unitOf(object))
        return 35;
    if (isRotating(object))
        return 3;
    if (dynamic_cast<NwConverter*>(object))
        return 4;
    if (dynamic_cast<Drain*>(object))
        return 16;
    // A frame with one reference takes over that object's default, for example 31 for a broker;
    // with several it gets 1, and with none 0.
    if (auto* frame = dynamic_cast<Network*>(object)) {
        std::vector<TableReference> references = collectTableReferences(*frame);
        if (references.empty())
            return 0;
        return references.size() == 1 ? defaultStatisticTableType(references.front().object) : 1;
    }
    if (dynamic_cast<NwExporter*>(object))
        return 33;
    if (dynamic_cast<NwBroker*>(object))
        return 31;
    return 1;
}

bool StatisticTableRules::validStatisticTableTypes(NwObj* object, std::vector<int>& types) {
    types.clear();
    if (!dynamic_cast<Node*>(object))
        return false;
    // The list was emptied before the node test, so it is also empty when the answer is false.
    collectTypes(object, types);
    std::sort(types.begin(), types.end());
    return true;
}

// One fitting reference is enough for a frame. A frame without references accepts no type, not
// even 17.
bool StatisticTableRules::tableAppliesTo(int type, NwObj* object) {
    if (auto* frame = dynamic_cast<Network*>(object)) {
        for (const TableReference& reference : collectTableReferences(*frame))
            if (tableAppliesTo(type, reference.object))
                return true;
        return false;
    }
    return appliesDirectly(needsOf(type), object);
}

// Judges the object itself and does not look into a frame's references. Types with statistics of
// their own are answered inside the switch; those that rest on the carrier leave it and go through
// the checks at the end.
bool StatisticTableRules::objectHasTableData(int type, NwObj* object) {
    MatCarrier* carrier = materialCarrier(object);
    MatToken* unit = unitOf(object);
    switch (needsOf(type)) {
    case Needs::anything:
    case Needs::energy:
        return true;
    case Needs::unitOfClass:
        return unit && unit->statisticsOn() && unitOf(StatisticTableRules::classOf(object)) &&
               unitOf(StatisticTableRules::classOf(object))->statisticsOn();
    case Needs::unit:
        return unit && unit->statisticsOn();
    case Needs::vehicle: {
        auto* vehicle = dynamic_cast<Vehicle*>(object);
        return vehicle && vehicle->statistics() &&
               (type != 29 || vehicle->hasVehicleFlag(Vehicle::batteryUsed));
    }
    case Needs::broker: {
        auto* broker = dynamic_cast<NwBroker*>(object);
        return broker && broker->resBroker() && broker->resBroker()->statistics();
    }
    case Needs::exporter: {
        const ResExporter* exporter = resourceExporterOf(object);
        // Types 33 and 34 are content with any exporter that has statistics; 35 needs a worker
        // exporter as well.
        return exporter && exporter->statistics() &&
               (type != 35 || dynamic_cast<const WorkerExporter*>(exporter));
    }
    case Needs::importers:
        // Importers that are switched on are not enough: the carrier's statistics are still tested
        // below.
        if (!hasImportersOn(object))
            return false;
        break;
    case Needs::noType:
        return false;
    default:
        break;
    }
    // From here on come the station, drain, carrying unit and importer types, which all need the
    // carrier's statistics.
    if (!carrier || !carrier->statistics())
        return false;
    if (type == 9 && !carrier->energyOn())
        return false;
    // These two need both the carrier's statistics and the unit's own.
    if ((type == 14 || type == 15) && !(unit && unit->statisticsOn()))
        return false;
    if ((type == 16 || type == 18 || type == 19) && !drainTypeStatistics(*carrier))
        return false;
    return true;
}
