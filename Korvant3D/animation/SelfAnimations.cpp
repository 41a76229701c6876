/*
 * Offers the own animations of an object as free functions that find the object's queue through
 * its animation context. The schedule functions append an entry each, closing marks where a block
 * ends, and playing starts the first block at the context's current time. The other functions
 * accept an object without a queue and then report false or zero, or do nothing. Only pausing and
 * the full reset write the animation transform of the scene node.
 */
#include "Korvant3D/animation/SelfAnimations.h"

#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"

#include <cmath>

namespace {

constexpr double shortestDuration = 1e-6;

void append(GraphObject& object, const SelfAnimationEntry& entry) {
    AnimationContexts::of(object).selfQueue(object).append(entry);
}

SelfAnimationQueue* queueOf(GraphObject& object) {
    return AnimationContexts::of(object).findSelfQueue(object);
}

} // namespace

void scheduleSelfPath(GraphObject& object, double start, double end, const std::string& name,
                      double speed) {
    SelfAnimationEntry entry;
    entry.kind = SelfAnimationEntry::path;
    entry.pathName = name;
    entry.start = start;
    entry.end = end;
    entry.speed = speed;
    append(object, entry);
}

void scheduleSelfRotation(GraphObject& object, double startAngle, double endAngle, double speed) {
    SelfAnimationEntry entry;
    entry.setRotation(startAngle, endAngle, speed);
    append(object, entry);
}

void scheduleSelfAxisRotation(GraphObject& object, const DCoordinate3d& axis, double startAngle,
                              double endAngle, double duration) {
    SelfAnimationEntry entry;
    entry.kind = SelfAnimationEntry::axisRotation;
    entry.vector = axis;
    entry.startAngle = startAngle;
    entry.angleChange = endAngle - startAngle;
    // Turning from 90 to 0 in 3 gives a change of -90 and a speed of 30: the direction lies in the
    // change alone. A duration near zero takes speed 1 to avoid the division.
    entry.speed =
        std::abs(duration) < shortestDuration ? 1.0 : std::abs(entry.angleChange / duration);
    entry.end = std::abs(duration);
    append(object, entry);
}

void scheduleSelfTranslation(GraphObject& object, const DCoordinate3d& from,
                             const DCoordinate3d& to, double speed) {
    SelfAnimationEntry entry;
    entry.setTranslation(from, to, speed);
    append(object, entry);
}

bool closeSelfBlock(GraphObject& object) {
    SelfAnimationQueue* queue = queueOf(object);
    return queue && queue->closeBlock();
}

void playSelfAnimations(GraphObject& object) {
    AnimationContext& context = AnimationContexts::of(object);
    if (SelfAnimationQueue* queue = context.findSelfQueue(object))
        queue->play(context.currentTime());
}

// The queue is first brought to the given time, so that the node stands where the motion is held.
void pauseSelfAnimations(GraphObject& object, double time) {
    SelfAnimationQueue* queue = queueOf(object);
    if (!queue)
        return;
    Matrix4d matrix;
    const bool ended = queue->advance(time, matrix);
    // An empty queue leaves the matrix untouched, and writing it would wipe the node's present
    // pose.
    if (KvObject* node = object.sceneNode(); node && !queue->empty())
        setAnimationTransform(*node, matrix);
    // An end is reported only for the last block, so this drop empties the queue and the pause
    // below finds nothing to hold. The drop has to follow the use of the matrix.
    if (ended)
        queue->dropBlock();
    queue->pause();
}

double estimateSelfTime(GraphObject& object, bool allBlocks) {
    const SelfAnimationQueue* queue = queueOf(object);
    return queue ? queue->estimatedTime(allBlocks) : 0;
}

// Robots: the joints' own turns.

void selfRotationAt(GraphObject& object, double time, DCoordinate3d& axis, double& angle) {
    angle = 0;
    Matrix4d matrix;
    if (const SelfAnimationQueue* queue = queueOf(object); queue && !queue->empty())
        matrix = queue->transformAt(time);
    else if (KvObject* node = object.sceneNode())
        matrix = getAnimationTransform(*node);
    getMatrixAxisAngleOf(matrix, axis, angle);
}

bool hasSelfAnimations(GraphObject& object) {
    const SelfAnimationQueue* queue = queueOf(object);
    return queue && !queue->empty();
}

// The node keeps its present transform, unlike in the full reset below.
void clearSelfAnimations(GraphObject& object) {
    AnimationContexts::of(object).resetSelfQueue(object);
}

bool dropSelfBlock(GraphObject& object) {
    SelfAnimationQueue* queue = queueOf(object);
    return queue && queue->dropBlock();
}

// Empties the queue but keeps it in the context; false means there was nothing to remove.
bool clearSelfQueue(GraphObject& object) {
    SelfAnimationQueue* queue = queueOf(object);
    if (!queue || queue->empty())
        return false;
    queue->clear();
    return true;
}

void resetSelfAnimations(GraphObject& object) {
    if (KvObject* node = object.sceneNode()) {
        normalizeNodeTransforms(*node);
        setAnimationTransform(*node, Matrix4d());
    }
    // The queue is reset even when the object has no scene node.
    AnimationContexts::of(object).resetSelfQueue(object);
}
