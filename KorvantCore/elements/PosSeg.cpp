#include "KorvantCore/elements/PosSeg.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/units/MatToken.h"

#include <new>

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

// Moves the chain of segments starting at `first` by the distance, as one set of values.
void move(PosSeg& first, double distance, const Values& v) {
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
        return;
    // The parts between: each boundary moves along the unit by the distance.
    first.*v.rear += distance;
    for (PosSeg* middle = first.nextOfUnit; middle != &last; middle = middle->nextOfUnit) {
        middle->*v.rear += distance;
        middle->*v.front += distance;
    }
    last.*v.front += distance;
    if (last.differentDir && !frontBeyond && !backBeyond)
        last.*v.position -= distance;
}

} // namespace

PosSeg* PosSeg::init(MatToken& owner, double rear, PosSeg* inFront, PosSeg* behind,
                     ProdElement& onElement, double position, PosSeg* previous, PosSeg* next) {
    void* block;
    if (FreeSegment* free = freeSegments) {
        freeSegments = free->next;
        --freeSegmentCount;
        block = free;
    } else {
        block = BaseDLL::FastMalloc(sizeof(PosSeg));
    }
    auto* segment = static_cast<PosSeg*>(block);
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
    segment->unlink();
    if (freeSegmentCount >= poolLimit) {
        BaseDLL::FastFree(segment);
        return;
    }
    freeSegments = new (segment) FreeSegment{freeSegments};
    ++freeSegmentCount;
}

std::size_t PosSeg::poolSize() {
    return freeSegmentCount;
}

void PosSeg::advance(double distance) {
    move(*this, distance, committed);
    for (PosSeg* segment = this; segment; segment = segment->nextOfUnit)
        segment->takeCommitted();
}

void PosSeg::advanceCurrent(double distance) {
    // A preview always starts from the committed state: previews never add up.
    for (PosSeg* segment = this; segment; segment = segment->nextOfUnit)
        segment->takeCommitted();
    move(*this, distance, current);
}

void PosSeg::takeCommitted() {
    curFrontOffset = frontOffset;
    curRearOffset = rearOffset;
    curPos = pos;
}
