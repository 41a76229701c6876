#include "KorvantCore/elements/SegmentChainCheck.h"

#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

std::vector<ProdElement*> pendingElements;
std::vector<MatToken*> placedUnits;
std::vector<MatToken*> linkedUnits;
std::vector<MatToken*> unitsToDelete;
std::vector<PosSeg*> segmentsToRelease;

bool contains(const std::vector<MatToken*>& units, const MatToken* unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

// Walks the unit's chain from its first segment and keeps the part that fits; answers whether
// the whole chain did.
bool keepFittingChain(MatToken& unit, const std::unordered_map<PosSeg*, ProdElement*>& read,
                      std::unordered_set<PosSeg*>& chained) {
    PosSeg* first = unit.firstSegment();
    PosSeg* last = nullptr;
    bool whole = true;
    for (PosSeg* segment = first; segment; segment = segment->nextOfUnit) {
        const bool fits = read.contains(segment) && !chained.contains(segment) &&
                          segment->unit == &unit && (!last || segment->prevOfUnit == last);
        if (!fits) {
            whole = false;
            break;
        }
        chained.insert(segment);
        last = segment;
    }
    if (!last) {
        unit.setFirstSegment(nullptr);
        unit.setBookingSegment(nullptr);
        return whole;
    }
    last->nextOfUnit = nullptr;
    first->prevOfUnit = last;
    return whole;
}

// The unit loses its place: the file no longer knows it, and whoever watched its location is
// told.
void detach(MatToken& unit) {
    unit.setFirstSegment(nullptr);
    unit.setBookingSegment(nullptr);
    unit.setElement(nullptr);
    if (unit.location()) {
        unit.setLocation(nullptr);
        unit.notifyObservers((NwObj::classNumber << 16) + NwObj::locationMemberId);
    }
    ObjFileReader::forgetSavedObject(&unit);
}

void reportBrokenChain(const MatToken& unit) {
    const std::string note = std::string("Wrong token in PosSeg for '") + unit.getName() + ":" +
                             std::to_string(unit.number()) + "'\n\n";
    consoleWrite(note.c_str(), consolePrint);
}

// A unit lies on the element that lists its booking segment, or its first one when the booking
// segment fell off the chain. On any other element, even one that lists another of its
// segments, its place would outlive that element's station: only the element under the booking
// point deletes the unit when it goes.
void placeUnderBookingPoint(MatToken& unit, const std::unordered_map<PosSeg*, ProdElement*>& read) {
    PosSeg* booking = unit.firstSegment();
    for (PosSeg* segment = unit.firstSegment(); segment; segment = segment->nextOfUnit)
        if (segment == unit.bookingSegment())
            booking = segment;
    if (read.at(booking) == unit.element())
        return;
    unit.reportWrongElement();
    unit.setElement(read.at(booking));
}

// Whether the unit, once every unit is moved into the one carrying it, would lie inside itself
// or inside units that do: paths up its locations would never end. A second walker going twice
// as fast meets the first only on a loop.
bool liesInLoop(MatToken& unit) {
    MatToken* slow = &unit;
    MatToken* fast = &unit;
    for (;;) {
        for (int step = 0; step < 2; ++step)
            if (fast = fast->carryingUnitOnceRead(); !fast)
                return false;
        slow = slow->carryingUnitOnceRead();
        if (slow == fast)
            return true;
    }
}

// "The MU 'name:no'" and what became of it.
void reportUnit(const MatToken& unit, const char* what) {
    const std::string note = std::string("The MU '") + unit.getName() + ":" +
                             std::to_string(unit.number()) + "' " + what + "\n";
    consoleWrite(note.c_str(), consolePrint);
}

void check() {
    // Each segment of the lists with the element that lists it.
    std::unordered_map<PosSeg*, ProdElement*> read;
    // In the order of the lists, so that the notes come in that order.
    std::vector<MatToken*> named;
    std::unordered_set<MatToken*> seen;
    for (ProdElement* element : pendingElements)
        for (PosSeg* segment = element->firstSegment(); segment; segment = segment->nextInElement) {
            read.emplace(segment, element);
            // A segment lies on the element that lists it, whatever element a damaged file
            // names for it: leaving, it must leave that list.
            segment->element = element;
            if (segment->unit && seen.insert(segment->unit).second)
                named.push_back(segment->unit);
        }
    for (MatToken* unit : linkedUnits)
        if (seen.insert(unit).second)
            named.push_back(unit);
    std::unordered_set<PosSeg*> chained;
    std::vector<MatToken*> broken;
    for (MatToken* unit : named)
        if (!contains(unitsToDelete, unit) && !keepFittingChain(*unit, read, chained))
            broken.push_back(unit);
    // Segments outside every chain leave their element; the unit link is cleared first, since
    // the unit does not hold them.
    for (ProdElement* element : pendingElements)
        for (PosSeg* segment = element->firstSegment(); segment;) {
            PosSeg* next = segment->nextInElement;
            if (!chained.contains(segment)) {
                if (MatToken* unit = segment->unit;
                    unit && !contains(unitsToDelete, unit) && !contains(broken, unit))
                    broken.push_back(unit);
                segment->unit = nullptr;
                PosSeg::release(segment);
            }
            segment = next;
        }
    for (MatToken* unit : broken)
        reportBrokenChain(*unit);
    for (MatToken* unit : named)
        if (unit->firstSegment())
            placeUnderBookingPoint(*unit, read);
    // Every unit of a loop is found before any leaves it.
    std::vector<MatToken*> looping;
    for (MatToken* unit : named)
        if (!contains(unitsToDelete, unit) && liesInLoop(*unit))
            looping.push_back(unit);
    for (MatToken* unit : looping) {
        reportUnit(*unit, "would lie inside itself and was taken off its element.");
        SegmentChainCheck::takeOffElement(*unit);
    }
    for (MatToken* unit : placedUnits)
        if (!unit->firstSegment() && !contains(unitsToDelete, unit)) {
            detach(*unit);
            unitsToDelete.push_back(unit);
        }
    for (MatToken* unit : unitsToDelete)
        unit->destroyNow();
    for (PosSeg* segment : segmentsToRelease)
        PosSeg::release(segment);
}

} // namespace

void SegmentChainCheck::noteList(ProdElement& element) {
    pendingElements.push_back(&element);
}

void SegmentChainCheck::notePlacedUnit(MatToken& unit) {
    placedUnits.push_back(&unit);
}

void SegmentChainCheck::noteLinkedUnit(MatToken& unit) {
    linkedUnits.push_back(&unit);
}

void SegmentChainCheck::forgetUnit(const MatToken& unit) {
    std::erase(placedUnits, &unit);
    std::erase(linkedUnits, &unit);
}

void SegmentChainCheck::noteUnitToDelete(MatToken& unit) {
    detach(unit);
    unitsToDelete.push_back(&unit);
}

void SegmentChainCheck::releaseLater(PosSeg& segment) {
    segmentsToRelease.push_back(&segment);
}

void SegmentChainCheck::forgetElement(const ProdElement& element) {
    if (pendingElements.empty())
        return;
    std::erase(pendingElements, &element);
    for (PosSeg* segment = element.firstSegment(); segment; segment = segment->nextInElement)
        std::erase(placedUnits, segment->unit);
}

void SegmentChainCheck::elementGone(const ProdElement& element) {
    // The units the element held went with it: one still naming it lay there only by a damaged
    // file's word.
    for (MatToken* unit : linkedUnits)
        if (unit->element() == &element) {
            reportUnit(*unit, "lay on an element that reading deleted and was taken off it.");
            unit->setElement(nullptr);
        }
}

void SegmentChainCheck::takeOffElement(MatToken& unit) {
    while (PosSeg* segment = unit.firstSegment())
        PosSeg::release(segment);
    unit.setBookingSegment(nullptr);
    unit.setElement(nullptr);
}

void SegmentChainCheck::runPending() {
    if (pendingElements.empty() && linkedUnits.empty() && unitsToDelete.empty() &&
        segmentsToRelease.empty())
        return;
    check();
    pendingElements.clear();
    placedUnits.clear();
    linkedUnits.clear();
    unitsToDelete.clear();
    segmentsToRelease.clear();
}
