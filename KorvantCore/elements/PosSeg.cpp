#include "KorvantCore/elements/PosSeg.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/PoolPoisoning.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/SegmentChainCheck.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr double tolerance = 1e-6;

struct FreeSegment {
    FreeSegment* next;
};
static_assert(sizeof(FreeSegment) <= sizeof(PosSeg));

FreeSegment* freeSegments = nullptr;
std::size_t freeSegmentCount = 0;

// The offsets and position of one set of values, committed or current.
struct Values {
    double PosSeg::*front;
    double PosSeg::*rear;
    double PosSeg::*position;
};

constexpr Values committed{&PosSeg::frontOffset, &PosSeg::rearOffset, &PosSeg::pos};
constexpr Values current{&PosSeg::curFrontOffset, &PosSeg::curRearOffset, &PosSeg::curPos};

// Moves the chain of segments starting at `first` by the distance, as one set of values;
// answers the distance left once the ends are kept on the element.
double move(PosSeg& first, double distance, const Values& v) {
    MatToken& unit = *first.unit;
    const bool frontBeyond = unit.hasFlag(MatToken::frontBeyondLine);
    const bool backBeyond = unit.hasFlag(MatToken::backBeyondLine);
    PosSeg& last = *first.lastOfUnit();
    // The leading end: a front sticking out over the element's end comes in first.
    if (first.*v.front >= tolerance) {
        first.*v.front += distance;
        if (first.*v.front < 0) {
            distance -= first.*v.front;
            first.*v.front = 0;
        }
    } else if (!first.differentDir) {
        first.*v.position += distance;
    } else if (&first == &last && !frontBeyond && !backBeyond) {
        first.*v.position -= distance;
    }
    if (first.*v.position < 0 && first.*v.position > -tolerance) {
        distance -= first.*v.position;
        first.*v.position = 0;
    }
    const double length = first.element->length();
    if (first.*v.position > length) {
        distance -= first.*v.position - length;
        first.*v.position = length;
    }
    // The trailing end follows up to the unit's extent.
    const double extent = unit.extent();
    if (extent > last.*v.rear) {
        if (&first == &last && !backBeyond && distance < 0) {
            last.*v.rear = extent;
            if (last.*v.position < extent && !frontBeyond)
                last.*v.position = extent;
        } else {
            last.*v.rear += distance;
            if (last.*v.rear > extent)
                last.*v.rear = extent;
        }
    } else if (extent < last.*v.rear) {
        last.*v.rear = extent;
    }
    if (&first == &last)
        return distance;
    // The parts between: each boundary moves along the unit by the distance.
    first.*v.rear += distance;
    for (PosSeg* middle = first.nextOfUnit; middle != &last; middle = middle->nextOfUnit) {
        middle->*v.rear += distance;
        middle->*v.front += distance;
    }
    last.*v.front += distance;
    if (last.differentDir && !frontBeyond && !backBeyond)
        last.*v.position -= distance;
    return distance;
}

// Occupation

// An area of occupied length over time as a share of the element's length.
void bookArea(const PosSeg& segment, double area) {
    const double length = segment.element->length();
    segment.element->addOccupation(length > 0 ? area / length : area);
}

double standingArea(const PosSeg& segment, double duration) {
    return std::min(segment.pos, segment.stretch()) * duration;
}

// The area a moving end sweeps: from the speed and the unit's last acceleration, or evenly
// over the distance at infinite speed.
double sweptArea(const MatToken& unit, double speed, double distance, double duration) {
    if (std::isfinite(speed))
        return std::abs((unit.currentAcceleration() / 3 * duration + speed) * duration * duration *
                        0.5);
    return std::abs(distance) * 0.5 * duration;
}

// The unit reaches over an element's end: its front part moves into the element it enters.
bool reachesOver(const PosSeg& first) {
    return first.nextOfUnit || first.unit->hasFlag(MatToken::frontBeyondLine) ||
           first.unit->hasFlag(MatToken::backBeyondLine);
}

PosSeg* takeFromPool() {
    void* block;
    if (FreeSegment* free = freeSegments) {
        BaseDLL::unpoisonPooled(free, sizeof(PosSeg));
        freeSegments = free->next;
        --freeSegmentCount;
        block = free;
    } else {
        block = BaseDLL::FastMallocFixed(sizeof(PosSeg));
    }
    return static_cast<PosSeg*>(block);
}

// A segment read from a file holds numbers in its unit and chain fields until relocation.
std::uint64_t numberIn(const void* field) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(field));
}

template <class T> T* numberAsPointer(std::uint64_t number) {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(number));
}

const Object* savedIdentity(const PosSeg* segment) {
    return reinterpret_cast<const Object*>(segment);
}

// The unit blocks read behind the last segments of a list, until relocation claims them.
std::vector<std::pair<PosSeg*, MatToken*>> unitsRead;

// The part of one set of values that positions use: front and rear positions on the element.
double frontPosition(const PosSeg& segment, const Values& v) {
    const double length = segment.*v.rear - segment.*v.front;
    const double front = segment.differentDir ? segment.*v.position - length : segment.*v.position;
    return front < 0 && front > -tolerance ? 0 : front;
}

double rearPosition(const PosSeg& segment, const Values& v) {
    const double length = segment.*v.rear - segment.*v.front;
    const double rear = segment.differentDir ? segment.*v.position : segment.*v.position - length;
    return rear < 0 && rear > -tolerance ? 0 : rear;
}

// Whether the segment belongs to another unit brought up to the same time.
bool updatedTogether(const PosSeg* segment, const MatToken& unit, const MatToken::Clock& time,
                     bool preview) {
    if (!segment || !segment->unit || segment->unit == &unit)
        return false;
    const MatToken& other = *segment->unit;
    const auto same = [&](const MatToken::Clock& clock) {
        return clock.relative == time.relative && clock.base == time.base;
    };
    return same(other.lastUpdate()) && (!preview || same(other.lastPreview()));
}

// A unit moved onto another updated to the same time closes up to it instead, as far as the
// gap to the unit behind allows.
void correctOverlap(PosSeg& segment, const Values& v, bool preview) {
    const MatToken& unit = *segment.unit;
    const MatToken::Clock& time = preview ? unit.lastPreview() : unit.lastUpdate();
    constexpr double noLimit = 9999;
    if (!unit.movingBackwards()) {
        PosSeg* ahead = segment.towardsExit();
        if (!updatedTogether(ahead, unit, time, preview))
            return;
        const double overlap = frontPosition(segment, v) - rearPosition(*ahead, v);
        if (overlap <= 0)
            return;
        double limit = noLimit;
        if (PosSeg* behind = segment.nextInElement; updatedTogether(behind, unit, time, preview)) {
            limit = rearPosition(segment, v) - frontPosition(*behind, v);
            if (limit <= 0)
                return;
        }
        segment.*v.position -= std::min(overlap, limit);
        return;
    }
    PosSeg* ahead = segment.nextInElement;
    if (!updatedTogether(ahead, unit, time, preview))
        return;
    const double overlap = frontPosition(*ahead, v) - rearPosition(segment, v);
    if (overlap <= 0)
        return;
    double limit = noLimit;
    if (PosSeg* behind = segment.towardsExit(); updatedTogether(behind, unit, time, preview)) {
        limit = rearPosition(*behind, v) - frontPosition(segment, v);
        if (limit <= 0)
            return;
    }
    segment.*v.position += std::min(overlap, limit);
}

} // namespace

PosSeg* PosSeg::init(MatToken& owner, double rear, PosSeg* inFront, PosSeg* behind,
                     ProdElement& onElement, double position, PosSeg* previous, PosSeg* next) {
    PosSeg* segment = takeFromPool();
    segment->unit = &owner;
    segment->rearOffset = segment->curRearOffset = rear;
    segment->frontOffset = segment->curFrontOffset = 0;
    segment->element = &onElement;
    segment->pos = segment->curPos = position;
    segment->differentDir = false;

    // The unit's chain.
    PosSeg* first = owner.firstSegment();
    if (!first) {
        segment->prevOfUnit = segment;
        segment->nextOfUnit = nullptr;
        owner.setFirstSegment(segment);
    } else {
        if (inFront) {
            segment->frontOffset = segment->curFrontOffset = inFront->rearOffset;
            segment->prevOfUnit = inFront;
            inFront->nextOfUnit = segment;
        } else {
            segment->prevOfUnit = first->prevOfUnit;
            owner.setFirstSegment(segment);
        }
        segment->nextOfUnit = behind;
        if (behind)
            behind->prevOfUnit = segment;
        else
            owner.firstSegment()->prevOfUnit = segment;
    }

    // The element's list.
    PosSeg* head = onElement.firstSegment();
    if (!head) {
        segment->prevInElement = segment;
        segment->nextInElement = nullptr;
        onElement.setFirstSegment(segment);
    } else {
        if (previous) {
            segment->prevInElement = previous;
            previous->nextInElement = segment;
        } else {
            segment->prevInElement = head->prevInElement;
            onElement.setFirstSegment(segment);
        }
        segment->nextInElement = next;
        if (next)
            next->prevInElement = segment;
        else
            onElement.firstSegment()->prevInElement = segment;
    }
    return segment;
}

bool PosSeg::isFirstOfUnit() const {
    return unit && unit->firstSegment() == this;
}

bool PosSeg::isFirstInElement() const {
    return element && element->firstSegment() == this;
}

void PosSeg::unlink() {
    // The unit's chain.
    if (unit) {
        PosSeg* first = unit->firstSegment();
        if (first == this) {
            if (nextOfUnit)
                nextOfUnit->prevOfUnit = prevOfUnit;
            unit->setFirstSegment(nextOfUnit);
        } else {
            prevOfUnit->nextOfUnit = nextOfUnit;
            if (nextOfUnit)
                nextOfUnit->prevOfUnit = prevOfUnit;
            else
                first->prevOfUnit = prevOfUnit;
        }
        if (unit->bookingSegment() == this)
            unit->setBookingSegment(unit->firstSegment());
    }
    // The element's list.
    if (element) {
        PosSeg* head = element->firstSegment();
        if (head == this) {
            if (nextInElement)
                nextInElement->prevInElement = prevInElement;
            element->setFirstSegment(nextInElement);
        } else {
            prevInElement->nextInElement = nextInElement;
            if (nextInElement)
                nextInElement->prevInElement = prevInElement;
            else
                head->prevInElement = prevInElement;
        }
    }
    unit = nullptr;
    element = nullptr;
    nextOfUnit = prevOfUnit = nextInElement = prevInElement = nullptr;
}

void PosSeg::release(PosSeg* segment) {
    if (!segment)
        return;
    BaseDLL::checkNotPooled(segment, sizeof(PosSeg), "segment pool");
    segment->unlink();
    if (freeSegmentCount >= poolLimit) {
        BaseDLL::FastFreeFixed(segment);
        return;
    }
    freeSegments = new (segment) FreeSegment{freeSegments};
    BaseDLL::poisonPooled(segment, sizeof(PosSeg));
    ++freeSegmentCount;
}

std::size_t PosSeg::poolSize() {
    return freeSegmentCount;
}

void PosSeg::advance(double distance, double duration, double speed) {
    const bool booking = duration > 0;
    if (booking)
        bookStanding(duration);
    const double moved = move(*this, distance, committed);
    if (booking) {
        if (reachesOver(*this) && !element->isCorner())
            bookArea(*this, sweptArea(*unit, speed, moved, duration));
        PosSeg* last = lastOfUnit();
        if (last != this) {
            for (PosSeg* middle = nextOfUnit; middle != last; middle = middle->nextOfUnit)
                if (!middle->element->isCorner())
                    middle->bookStanding(duration);
            if (!last->element->isCorner()) {
                last->bookStanding(duration);
                if (!unit->hasFlag(MatToken::backBeyondLine))
                    bookArea(*last, std::abs(moved) * 0.5 * duration);
            }
        }
        correctOverlap(*this, committed, false);
    }
    for (PosSeg* segment = this; segment; segment = segment->nextOfUnit)
        segment->takeCommitted();
}

void PosSeg::advanceCurrent(double distance, double duration) {
    // A preview always starts from the committed state: previews never add up.
    for (PosSeg* segment = this; segment; segment = segment->nextOfUnit)
        segment->takeCommitted();
    move(*this, distance, current);
    if (duration > 0)
        correctOverlap(*this, current, true);
}

void PosSeg::takeCommitted() {
    curFrontOffset = frontOffset;
    curRearOffset = rearOffset;
    curPos = pos;
}

void PosSeg::bookStanding(double duration) const {
    if (element->isCorner())
        element->addOccupation(duration);
    else
        bookArea(*this, standingArea(*this, duration));
}

void PosSeg::bookMoving(double speed, double distance, double duration,
                        const MatCarrier& carrier) const {
    const PosSeg* last = lastOfUnit();
    for (const PosSeg* segment = this; segment; segment = segment->nextOfUnit) {
        if (segment->element->carrier() != &carrier)
            continue;
        if (segment == this) {
            double area = standingArea(*this, duration);
            if (reachesOver(*this))
                area += sweptArea(*unit, speed, distance, duration);
            bookArea(*this, area);
        } else if (segment != last) {
            bookArea(*segment, standingArea(*segment, duration));
        } else {
            bookArea(*segment,
                     (segment->stretch() - distance + std::abs(distance) * 0.5) * duration);
        }
    }
}

// Persistence

bool PosSeg::writeList(ObjFileWriter& writer, const PosSeg* first) {
    for (const PosSeg* segment = first; segment; segment = segment->nextInElement) {
        writer.beginBlock("PosSeg");
        writer.writeKeyword("Ptr");
        writer.writeObjectRef(savedIdentity(segment));
        writer.writeKeyword("PE");
        writer.writeObjectRef(segment->element);
        writer.writeSpacedDouble(segment->pos);
        if (segment->differentDir)
            writer.writeKeyword("DifferentDir");
        writer.writeKeyword("Token");
        writer.writeObjectRef(segment->unit);
        writer.writeSpacedDouble(segment->frontOffset);
        writer.writeSpacedDouble(segment->rearOffset);
        writer.writeKeyword("TokLink");
        writer.writeObjectRef(savedIdentity(segment->prevOfUnit));
        writer.writeObjectRef(savedIdentity(segment->nextOfUnit));
        if (!segment->nextOfUnit && segment->unit && !segment->unit->writeTo(writer))
            return false;
        writer.endBlock();
    }
    return true;
}

namespace {

bool isSegmentKey(const char* keyword) {
    for (const char* key : {"Ptr", "PE", "DifferentDir", "Token", "TokLink"})
        if (std::strcmp(keyword, key) == 0)
            return true;
    return false;
}

// A failed list is passed over up to its end, so that the element reads on behind it: the
// rest of the segment's block when it did not close, then the segment blocks that follow.
void skipFailedList(ObjFileReader& reader, bool insideSegment) {
    if (reader.textEnded())
        return;
    if (insideSegment)
        reader.skipBlock();
    while (std::strcmp(reader.peekKeyword(), "PosSeg") == 0)
        reader.skipKeyword();
}

} // namespace

PosSeg* PosSeg::readList(ObjFileReader& reader, bool& failed) {
    failed = false;
    PosSeg* first = nullptr;
    PosSeg* last = nullptr;
    while (std::strcmp(reader.peekKeyword(), "PosSeg") == 0) {
        reader.consumeKeyword();
        PosSeg* segment = takeFromPool();
        new (segment) PosSeg{};
        // The element list in the order of the blocks.
        segment->prevInElement = last ? last : segment;
        if (last)
            last->nextInElement = segment;
        else
            first = segment;
        last = segment;
        first->prevInElement = segment;
        const char* keyword = nullptr;
        while (!failed && (keyword = reader.nextBlockKeyword())) {
            if (!isSegmentKey(keyword)) {
                reader.skipKeyword();
                failed = true;
                break;
            }
            reader.consumeKeyword();
            if (std::strcmp(keyword, "Ptr") == 0) {
                const std::uint64_t number = reader.readHex64();
                if (number > static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber) ||
                    !ObjFileReader::registerSavedRecord(segment, static_cast<int>(number)))
                    failed = true;
            } else if (std::strcmp(keyword, "PE") == 0) {
                segment->element = numberAsPointer<ProdElement>(reader.readHex64());
                segment->pos = segment->curPos = reader.readDouble();
            } else if (std::strcmp(keyword, "DifferentDir") == 0) {
                segment->differentDir = true;
            } else if (std::strcmp(keyword, "Token") == 0) {
                segment->unit = numberAsPointer<MatToken>(reader.readHex64());
                segment->frontOffset = segment->curFrontOffset = reader.readDouble();
                segment->rearOffset = segment->curRearOffset = reader.readDouble();
            } else if (std::strcmp(keyword, "TokLink") == 0) {
                segment->prevOfUnit = numberAsPointer<PosSeg>(reader.readHex64());
                segment->nextOfUnit = numberAsPointer<PosSeg>(reader.readHex64());
                if (segment->nextOfUnit)
                    continue;
                // A unit of a class no element holds is skipped with the reader's note; its
                // segment then finds no unit and is dropped when the list is relocated.
                if (MatToken* unit = reader.readAnnouncedUnit())
                    unitsRead.emplace_back(segment, unit);
            }
        }
        // A segment the text breaks off in fails the list.
        failed = failed || reader.textEnded();
        if (failed) {
            skipFailedList(reader, keyword != nullptr);
            break;
        }
    }
    return first;
}

namespace {

// Takes a segment of a list being relocated out of the element list; it goes back to the pool
// once every list is relocated, since other lists may still name it by its number.
void dropFromList(PosSeg*& first, PosSeg* segment) {
    if (segment == first) {
        first = segment->nextInElement;
        if (first)
            first->prevInElement = segment->prevInElement;
    } else {
        segment->prevInElement->nextInElement = segment->nextInElement;
        if (segment->nextInElement)
            segment->nextInElement->prevInElement = segment->prevInElement;
        else
            first->prevInElement = segment->prevInElement;
    }
    segment->unit = nullptr;
    segment->element = nullptr;
    segment->nextInElement = segment->prevInElement = nullptr;
    segment->nextOfUnit = segment->prevOfUnit = nullptr;
    SegmentChainCheck::releaseLater(*segment);
}

PosSeg* segmentNumbered(std::uint64_t number) {
    return number ? static_cast<PosSeg*>(ObjFileReader::lookupSavedRecord(number)) : nullptr;
}

} // namespace

PosSeg* PosSeg::relocateList(PosSeg* first) {
    std::vector<PosSeg*> segments;
    for (PosSeg* segment = first; segment; segment = segment->nextInElement)
        segments.push_back(segment);
    for (PosSeg* segment : segments) {
        const std::uint64_t unitNumber = numberIn(segment->unit);
        Object* unit = unitNumber <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                           ? ObjFileReader::lookupSavedObject(static_cast<int>(unitNumber), true)
                           : nullptr;
        segment->unit = dynamic_cast<MatToken*>(unit);
        if (!segment->unit && unitNumber != 0)
            reportMissingRelocation(unitNumber);
        const std::uint64_t elementNumber = numberIn(segment->element);
        Object* element =
            elementNumber <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                ? ObjFileReader::lookupSavedObject(static_cast<int>(elementNumber), true)
                : nullptr;
        segment->element = dynamic_cast<ProdElement*>(element);
    }
    // The chains: numbers of missing segments leave a segment without its neighbour.
    std::vector<PosSeg*> dropped;
    for (PosSeg* segment : segments) {
        const std::uint64_t frontNumber = numberIn(segment->prevOfUnit);
        const std::uint64_t behindNumber = numberIn(segment->nextOfUnit);
        PosSeg* front = segmentNumbered(frontNumber);
        PosSeg* behind = segmentNumbered(behindNumber);
        segment->prevOfUnit = front;
        segment->nextOfUnit = behind;
        if (!segment->unit || (frontNumber && !front) || (behindNumber && !behind))
            dropped.push_back(segment);
    }
    // Indexed: the vector grows while it is walked.
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        PosSeg* segment = dropped[i];
        // The rest of a broken chain on this element goes with the segment; a chain that loops
        // ends where it meets a segment already dropped. Segments of other elements are left
        // to the check of the chains once everything is relocated.
        for (PosSeg* behind = segment->nextOfUnit; behind; behind = behind->nextOfUnit) {
            if (std::find(dropped.begin(), dropped.end(), behind) != dropped.end() ||
                std::find(segments.begin(), segments.end(), behind) == segments.end())
                break;
            dropped.push_back(behind);
        }
        if (PosSeg* front = segment->prevOfUnit; front && front->nextOfUnit == segment)
            front->nextOfUnit = nullptr;
    }
    for (PosSeg* segment : dropped)
        dropFromList(first, segment);
    // The unit blocks read behind this list's segments: relocated with their last segment, or
    // deleted without one. Those of other lists wait for their own list.
    auto ofThisList = [&](const std::pair<PosSeg*, MatToken*>& read) {
        return std::find(segments.begin(), segments.end(), read.first) != segments.end();
    };
    for (auto [segment, unit] : unitsRead) {
        if (!ofThisList({segment, unit}))
            continue;
        const bool kept = std::find(dropped.begin(), dropped.end(), segment) == dropped.end();
        unit->relocate();
        if (kept && segment->unit == unit)
            SegmentChainCheck::notePlacedUnit(*unit);
        else
            SegmentChainCheck::noteUnitToDelete(*unit);
    }
    std::erase_if(unitsRead, ofThisList);
    return first;
}

void PosSeg::checkAfterLoad(PosSeg* first, ProdElement& element, int phase) {
    // A unit's own check may take it off the element, releasing its segments: the units get
    // the phase once the list is walked.
    std::vector<MatToken*> lastUnits;
    for (PosSeg* segment = first; segment; segment = segment->nextInElement) {
        if (segment->isLastOfUnit() && segment->unit)
            lastUnits.push_back(segment->unit);
        if (segment->element == &element)
            continue;
        segment->element = &element;
        if (!segment->unit)
            continue;
        const std::string note = std::string("Wrong PosSeg prodelement for Token '") +
                                 segment->unit->getName() + ":" +
                                 std::to_string(segment->unit->number()) + "'\n";
        consoleWrite(note.c_str(), consoleInfo);
    }
    for (MatToken* unit : lastUnits)
        unit->afterLoad(phase);
}
