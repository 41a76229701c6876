/*
 * Implements the track element on top of PE_Line: it saves and loads its block, counts units so
 * that a coupled train takes one place, and times the animation of units that move by their own
 * speed. Saving goes through the virtual blockKeyword, so a derived element can write its own
 * keyword with the same code. For the animation, updateUnitMovement asks timeToAnimationPosition
 * about its moving units, which solves the motion equation through animationRoot, and the shortest
 * positive time becomes the delay of the next step.
 */
#include "KorvantCore/elements/PE_PassiveLine.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>
#include <cmath>
#include <cstring>

XQHRuntimeClass PE_PassiveLine::myXQHRuntimeClass = {&PE_Line::myXQHRuntimeClass, 0, 0,
                                                     "PE_PassiveLine", sizeof(PE_PassiveLine)};
const ElementFactory::Registration PE_PassiveLine::factory = {
    "pe_passiveline",
    [] { return static_cast<TolvaneObject*>(new PE_PassiveLine(nullptr, NwObj::modeCopy)); }};

PE_PassiveLine::PE_PassiveLine(MatCarrier* carrier) : PE_Line(carrier) {}

PE_PassiveLine* PE_PassiveLine::ofNode(BaseNode* node) {
    MatCarrier* carrier = node ? MatCarrier::carrierOf(node) : nullptr;
    return carrier ? dynamic_cast<PE_PassiveLine*>(carrier->getElement()) : nullptr;
}

PE_PassiveLine::PE_PassiveLine(MatCarrier* carrier, int mode) : PE_Line(carrier, mode) {}

PE_PassiveLine::PE_PassiveLine(MatCarrier& carrier, const PE_PassiveLine& templateLine, int mode)
    : PE_Line(carrier, templateLine, mode) {}

const XQHRuntimeClass* PE_PassiveLine::getClass() const {
    return &myXQHRuntimeClass;
}

std::unique_ptr<ProdElement> PE_PassiveLine::cloneElement(MatCarrier& carrier, int mode) const {
    // Updating changes this line although cloning is const, hence the cast; it comes first so that
    // the copy is made from current positions.
    const_cast<PE_PassiveLine*>(this)->updateUnitPositions();
    return std::make_unique<PE_PassiveLine>(carrier, *this, mode);
}

bool PE_PassiveLine::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(blockKeyword());
    if (!writeLineKeys(writer))
        return false;
    writer.endBlock();
    return true;
}

// Gives 1 only when a "Ptr" key was met and no key failed. A failure does not end the loop, so the
// reader still gets past the rest of the block.
int PE_PassiveLine::readFrom(ObjFileReader& reader) {
    bool failed = false;
    bool keys = false;
    while (const char* keyword = reader.nextBlockKeyword()) {
        // The element's base keys, which every element block holds, begin with "Ptr".
        if (std::strcmp(keyword, "Ptr") == 0)
            keys = true;
        if (!readLineKey(reader, keyword, failed))
            reader.skipKeyword();
    }
    return keys && !failed ? 1 : 0;
}

// Counts a coupled unit only when its train head differs from the one last seen, so no other train
// may stand between the vehicles of one train. Two vehicles with head H, an uncoupled unit and one
// with head K give 3. A coupled unit without a head counts by itself.
int PE_PassiveLine::unitCountForCapacity() const {
    int count = 0;
    const MatToken* previousHead = nullptr;
    for (const PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance()) {
        const MatToken& unit = *segment->unit;
        if (!unit.isCoupled()) {
            ++count;
            continue;
        }
        const MatToken* head = unit.trainHead();
        if (!head || head != previousHead)
            ++count;
        previousHead = head;
    }
    return count;
}

void PE_PassiveLine::afterUnitReachedEnd(EventCtl* controller, MatToken& unit) {
    // Of a train only the last vehicle in its direction of travel frees the end.
    if (!unit.isLastOfTrain())
        return;
    PE_Line::afterUnitReachedEnd(controller, unit);
}

// Needs b other than zero, as both roots divide by it. With a = 6, v = 1, b = 2, D is 25 and the
// roots are 2 and -3, so 2 is taken. Braking with a = 4, v = 3, b = -1 gives the roots 2 and 4,
// and the earlier counts. A negative D means the unit turns back before the position.
std::optional<double> PE_PassiveLine::animationRoot(double D, double v, double b) {
    if (D < 0)
        return std::nullopt;
    const double r1 = (std::sqrt(D) - v) / b;
    const double r2 = (-v - std::sqrt(D)) / b;
    if (r1 > -tolerance && r2 <= -tolerance)
        return std::max(r1, 0.0);
    if (r1 > 0 && r2 > 0)
        return std::min(r1, r2);
    if (r1 > -tolerance)
        return 0.0;
    if (r2 <= -tolerance)
        return std::nullopt;
    return std::max(r2, 0.0);
}

std::optional<double> PE_PassiveLine::timeToAnimationPosition(const MatToken& unit) const {
    const double a = std::fabs(distanceToAnimationPosition(unit));
    const double v = std::fabs(unit.currentSpeed());
    const double b = unit.usesAcceleration() ? unit.currentAcceleration() : 0;
    if (b == 0)
        return v < tolerance ? std::nullopt : std::optional<double>(a / v);
    const double d = unit.desiredSpeed();
    // The distance covered until the desired speed is reached. With a = 10, v = 0, b = 2 and d = 4
    // it is 4: the unit accelerates for 2, then drives the other 6 at speed 4 for 1.5, in all 3.5.
    const double e = (d * d - v * v) / (2 * b);
    if (std::fabs(e) >= std::fabs(a))
        return animationRoot(2 * b * a + v * v, v, b);
    if (std::fabs(d) < tolerance)
        return std::nullopt;
    const std::optional<double> toDesired = animationRoot(2 * b * e + v * v, v, b);
    if (!toDesired)
        return std::nullopt;
    return *toDesired + std::fabs((a - e) / d);
}

void PE_PassiveLine::updateUnitMovement(EventCtl* controller) {
    if (!controller || !needsAnimationRefresh(controller))
        return;
    const int steps = animationPositions();
    if (steps <= 1)
        return;
    double delay = -1;
    forEachUnit([&](MatToken& unit) {
        if (unit.element() != this || unit.hasFlag(MatToken::stopped))
            return;
        // The position must be current, because the time is reckoned from where the unit stands
        // now.
        unit.updatePosition(*controller, true);
        const double v = std::fabs(unit.currentSpeed());
        if (!std::isfinite(v))
            return;
        if (!unit.usesAcceleration() && (v < tolerance || length() / steps / v < tolerance))
            return;
        const std::optional<double> time = timeToAnimationPosition(unit);
        if (time && *time > 0 && (delay < 0 || *time < delay))
            delay = *time;
    });
    if (delay > 0)
        scheduleAnimationStep(*controller, delay);
}
