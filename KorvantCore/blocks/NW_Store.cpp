/*
 * Keeps units in an inactive grid and matches entering ones against the orders of assembly
 * stations. Once the node has accepted a unit, insertUnit hands it to sendToOrderingStation, which
 * counts the request down and lets the station's element fetch the part. Orders hold links to
 * their stations, released through forget. They are saved as station references, come back as
 * object numbers and turn into links in relocate, so they match no unit before that step.
 */
#include "KorvantCore/blocks/NW_Store.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/PE_Assembly.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <string>

XQHRuntimeClass NW_Store::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NW_Store",
                                               sizeof(NW_Store)};
const ClassFactory::Registration NW_Store::factory = {
    "store", "NW_Store", [](int mode) -> NwObj* { return new NW_Store(nullptr, mode); }};

namespace {

// Null when the link is missing, its object is gone or the object is no assembly station; callers
// treat all three as a dead order.
NwAssembler* stationOf(const NW_Store::Order& order) {
    OLObject* object = order.target ? order.target->getOLObject() : nullptr;
    return object && object->isKindOf(NwAssembler::Class()) ? static_cast<NwAssembler*>(object)
                                                            : nullptr;
}

// Clears the pointer after the release, so a second call on the same order does nothing.
void forget(NW_Store::Order& order) {
    if (order.target)
        order.target->forgetIt();
    order.target = nullptr;
}

} // namespace

NW_Store::NW_Store(NW_Store* templateObject, int mode) : Node(templateObject, mode) {
    if (templateObject || mode == modeCopy)
        return;
    auto carrier = std::make_unique<ArrayCarrier>(*this, nullptr, modeNewClass);
    std::string error;
    carrier->setDimensions(2, 2, error);
    // Units wait in the store until something takes them out.
    carrier->setActive(false);
    carrier->setResourceType(UnitStatistics::storage, true);
    setCarrier(std::move(carrier));
    setName(ClassKeywords::displayName(ClassKeywords::storeName).c_str(), 4);
}

NW_Store::~NW_Store() {
    dropOrders();
}

const XQHRuntimeClass* NW_Store::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NW_Store::cloneObject(int mode) {
    return new NW_Store(this, mode);
}

std::size_t NW_Store::memUsage() const {
    std::size_t total =
        Node::memUsage() - sizeof(Node) + sizeof(NW_Store) + orders_.capacity() * sizeof(Order);
    for (const Order& order : orders_)
        total += order.partName.capacity();
    return total;
}

// Orders

void NW_Store::addOrder(const char* partName, NwAssembler& station) {
    orders_.push_back({partName ? partName : "", station.getObjLink(), 0});
}

// Fills the gap with the last order instead of shifting the rest, so the sequence is not kept:
// removing index 0 of [a, b, c] leaves [c, b]. The size test avoids moving the last order onto
// itself.
void NW_Store::removeOrderAt(std::size_t index) {
    forget(orders_[index]);
    if (index + 1 != orders_.size())
        orders_[index] = std::move(orders_.back());
    orders_.pop_back();
    if (orders_.empty())
        orders_ = {};
}

void NW_Store::removeOrdersOf(const NwAssembler& station) {
    // Walking down is what makes the swap in removeOrderAt work here: the order moved into
    // position i comes from behind it and has been checked already.
    for (std::size_t i = orders_.size(); i-- > 0;)
        if (stationOf(orders_[i]) == &station)
            removeOrderAt(i);
}

void NW_Store::dropOrders() {
    for (Order& order : orders_)
        forget(order);
    orders_ = {};
}

void NW_Store::simReset(EventCtl& controller) {
    Node::simReset(controller);
    dropOrders();
}

// Unit traffic

MatToken* NW_Store::unboundUnitNamed(const char* name) const {
    TolvaneObject* carrier = getCarrier();
    return carrier && carrier->isKindOf(ArrayCarrier::Class())
               ? static_cast<ArrayCarrier*>(carrier)->findUnitByName(name, true)
               : nullptr;
}

bool NW_Store::insertUnit(MatToken& unit, ProdElement* place, double position, int mode) {
    if (!Node::insertUnit(unit, place, position, mode))
        return false;
    sendToOrderingStation(unit);
    return true;
}

// Hands the unit to at most one station. With orders [bolt for station 1, nut for station 2, bolt
// for station 3] and station 1 gone, an entering bolt drops the first order, finds station 3's
// order moved to position 0 and goes there.
void NW_Store::sendToOrderingStation(MatToken& unit) {
    for (std::size_t i = 0; i < orders_.size();) {
        if (compareNamesNoCase(orders_[i].partName.c_str(), unit.getName()) != 0) {
            ++i;
            continue;
        }
        NwAssembler* station = stationOf(orders_[i]);
        PE_Assembly* element = station ? station->assemblyElement() : nullptr;
        // A negative count means the station or its element is missing or wants no such part; zero
        // means this unit fills the last request, so the order goes after the fetch.
        const std::int32_t open = element ? element->countDownRequest(unit.getName()) : -1;
        if (open < 0) {
            // The walk goes on with the order moved into this position.
            removeOrderAt(i);
            continue;
        }
        element->fetchPart(unit);
        if (open == 0)
            removeOrderAt(i);
        return;
    }
}

// Persistence

bool NW_Store::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("store");
    if (!Node::writeTo(writer))
        return false;
    // An order whose station is gone is not written.
    const auto live = std::count_if(orders_.begin(), orders_.end(),
                                    [](const Order& order) { return stationOf(order); });
    // The count is written before the entries, so both passes use stationOf as filter: three
    // orders with one dead station give a count of 2 and two entries.
    if (live > 0) {
        writer.writeKeyword("orders");
        writer.writeSpacedInt(static_cast<int>(live));
        for (const Order& order : orders_)
            if (const NwAssembler* station = stationOf(order)) {
                writer.writeString(order.partName.c_str());
                writer.writeObjectRef(station);
            }
    }
    writer.endBlock();
    return true;
}

bool NW_Store::readOrders(ObjFileReader& reader) {
    reader.consumeKeyword();
    dropOrders();
    reader.readCounted([&] {
        const char* name = reader.readString();
        // Braced initialisers run left to right, so the name is copied into the order before
        // readHex64 moves the reader on.
        Order order{name ? name : "", nullptr, reader.readHex64()};
        orders_.push_back(std::move(order));
    });
    return true;
}

int NW_Store::readFrom(ObjFileReader& reader) {
    return BlockFrame::readBlock(*this, reader, [&](const char* keyword) {
        return compareNamesNoCase(keyword, "orders") == 0 && readOrders(reader);
    });
}

void NW_Store::relocate() {
    // Going down keeps the positions still to be visited valid when an order is erased.
    for (std::size_t i = orders_.size(); i-- > 0;) {
        Order& order = orders_[i];
        if (order.target)
            continue;
        // The bound is tested first because the 64-bit number is narrowed to int; a larger one
        // counts as not found.
        Object* found = order.saved <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(order.saved), true)
                            : nullptr;
        auto* station = dynamic_cast<NwAssembler*>(found);
        if (station) {
            order.target = station->getObjLink();
            order.saved = 0;
            continue;
        }
        // A saved number of zero is dropped without a note.
        if (order.saved != 0)
            reportMissingRelocation(order.saved);
        // The later orders keep their sequence.
        orders_.erase(orders_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (orders_.empty())
        orders_ = {};
    Node::relocate();
}

void NW_Store::setDialogPosition(std::optional<Pair> position) {
    frame_.setDialogPosition(position);
}
