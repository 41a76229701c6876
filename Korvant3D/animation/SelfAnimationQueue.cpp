/*
 * Plays queued motions block by block and composes their transforms into one matrix. Entries are
 * appended, a block is closed, and playing stamps the active block with the start time. Each
 * advance then adds the time since the last stamp to every entry's elapsed time. The front of the
 * queue is always the active block, so finishing one means erasing it and passing its state and
 * timing to the next.
 */
#include "Korvant3D/animation/SelfAnimationQueue.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/AnimationPathRow.h"

#include <algorithm>

namespace {

// The turn about the object's rotation axis through its rotation centre.
void rotateAboutOwnAxis(Matrix4d& matrix, const GraphObject& object, double angle) {
    // The later factor acts on a point first: the centre is moved to the origin, the turn applied,
    // and the centre moved back. Swapping the two translations would turn about another point.
    const DCoordinate3d centre =
        settingValue<Attribute_Coordinate>(object, StationaryObject::aniRotationCenterAttribute);
    appendTranslation(matrix, centre);
    rotateMatrix(
        matrix,
        settingValue<Attribute_Coordinate>(object, StationaryObject::aniRotationAxisAttribute),
        angle);
    appendTranslation(matrix, {-centre.x, -centre.y, -centre.z});
}

} // namespace

void SelfAnimationEntry::stepTo(double time, Matrix4d& matrix, GraphObject& object) {
    // An unset stamp or a time that runs backwards restarts the measuring without changing what
    // has elapsed. With stamp 10, time 12 adds 2 and time 8 adds 0.
    if (lastTime < 0 || lastTime > time)
        lastTime = time;
    elapsed += time - lastTime;
    lastTime = time;
    if (kind == path) {
        AttrIndexedAnimations* paths =
            AnimationPathRow::pathListOf(object, AnimationPathRow::selfPaths);
        if (AnimationData* data = paths ? paths->getAnimationData(pathName) : nullptr) {
            Matrix4d placement;
            data->placeAtTime(placement, pathTime(elapsed, speed, duration()), AnimationScaling{});
            matrix = matrix.mult(placement);
        }
        return;
    }
    // A zero duration is over at once.
    const double fraction = duration() > 0 ? std::min(elapsed / duration(), 1.0) : 1.0;
    // With duration 4, elapsed 1, start angle 30 and change 80, the fraction is 0.25 and the angle
    // 50. Beyond the end the fraction stays 1, which holds the final pose.
    const double angle = startAngle + fraction * angleChange;
    if (kind == rotation)
        rotateAboutOwnAxis(matrix, object, angle);
    else if (kind == axisRotation)
        rotateMatrix(matrix, vector, angle);
    else
        appendTranslation(matrix, {vector.x + fraction * displacement.x,
                                   vector.y + fraction * displacement.y,
                                   vector.z + fraction * displacement.z});
}

// Without a closing entry the block reaches to the end of the queue, so entries appended later
// still join it. An empty queue gives 0, and the loops over the block then do nothing.
std::size_t SelfAnimationQueue::blockEnd() const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].endOfBlock)
            return i + 1;
    return entries_.size();
}

bool SelfAnimationQueue::closeBlock() {
    if (entries_.empty())
        return false;
    entries_.back().endOfBlock = true;
    return true;
}

void SelfAnimationQueue::play(double time) {
    if (entries_.empty() || isPlaying())
        return;
    const std::size_t end = blockEnd();
    for (std::size_t i = 0; i < end; ++i) {
        entries_[i].state = SelfAnimationEntry::playing;
        // The fresh stamp keeps waiting time out of the motion. The elapsed time is left alone, so
        // a paused block resumes where it stopped.
        entries_[i].lastTime = time;
    }
}

void SelfAnimationQueue::pause() {
    const std::size_t end = blockEnd();
    for (std::size_t i = 0; i < end; ++i)
        if (entries_[i].state == SelfAnimationEntry::playing)
            entries_[i].state = SelfAnimationEntry::paused;
}

bool SelfAnimationQueue::advance(double time, Matrix4d& matrix) {
    while (!entries_.empty()) {
        const std::size_t end = blockEnd();
        const bool allEnded =
            std::all_of(entries_.begin(), entries_.begin() + std::ptrdiff_t(end),
                        [&](const SelfAnimationEntry& e) { return e.hasEndedAt(time); });
        // The last block is not dropped here, since the caller still needs its final matrix. The
        // loop repeats because one long time step can pass several blocks.
        if (allEnded && end < entries_.size()) {
            const SelfAnimationEntry& first = entries_.front();
            // With duration 5, elapsed 4 and stamp 10, time 13 gives an overflow of 2. It must be
            // computed before the drop, which erases the entry the reference points to.
            const double overflow = time + first.elapsed - (first.duration() + first.lastTime);
            dropBlock();
            const std::size_t nextEnd = blockEnd();
            for (std::size_t i = 0; i < nextEnd; ++i) {
                entries_[i].elapsed = overflow;
                entries_[i].lastTime = time;
            }
            continue;
        }
        for (std::size_t i = 0; i < end; ++i)
            entries_[i].stepTo(time, matrix, *object_);
        return allEnded;
    }
    return false;
}

bool SelfAnimationQueue::dropBlock() {
    if (entries_.empty())
        return false;
    // A copy, because the erase below destroys the entry while its state and times are still
    // needed.
    const SelfAnimationEntry first = entries_.front();
    entries_.erase(entries_.begin(), entries_.begin() + std::ptrdiff_t(blockEnd()));
    const std::size_t end = blockEnd();
    for (std::size_t i = 0; i < end; ++i) {
        entries_[i].state = first.state;
        // With stamp 10, duration 5 and elapsed 4, the next block is stamped 11, the moment the
        // old one ended, so its first step makes up the time since then.
        if (first.state != SelfAnimationEntry::queued)
            entries_[i].lastTime = first.lastTime + (first.duration() - first.elapsed);
    }
    return true;
}

double SelfAnimationQueue::estimatedTime(bool allBlocks) const {
    double total = 0;
    double longest = 0;
    for (const SelfAnimationEntry& entry : entries_) {
        longest = std::max(longest, entry.duration());
        // The last entry ends a block even when it is not closed. Durations 3 and 5 in one block
        // and 4 in the next give 9 for all blocks and 5 for the active one.
        if (entry.endOfBlock || &entry == &entries_.back()) {
            if (!allBlocks)
                return longest;
            total += longest;
            longest = 0;
        }
    }
    return total;
}

// Robots.

Matrix4d SelfAnimationQueue::transformAt(double time) const {
    Matrix4d matrix;
    const std::size_t end = blockEnd();
    for (std::size_t i = 0; i < end; ++i) {
        // Stepping a copy leaves the queue's elapsed times and stamps unchanged. Stamping an entry
        // that does not play with the asked time makes its step add nothing.
        SelfAnimationEntry entry = entries_[i];
        if (entry.state != SelfAnimationEntry::playing)
            entry.lastTime = time;
        entry.stepTo(time, matrix, *object_);
    }
    return matrix;
}
