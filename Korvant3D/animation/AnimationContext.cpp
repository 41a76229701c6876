/*
 * Holds the unit records and own-animation queues of one context and steps them to a given time.
 * Each unit stores the index of its record, and a freed slot is refilled with the last record, so
 * code that moves a record must also write the unit's new index. Queues lie in buckets chosen by
 * object address and are made on first request. stepTo takes camera animations first, then units,
 * then own animations.
 */
#include "Korvant3D/animation/AnimationContext.h"

#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <algorithm>
#include <cstdint>

AnimationContext::~AnimationContext() {
    clearUnits();
}

double AnimationContext::currentTime() const {
    return controller_ ? VantrixAPI::GetSimulationTime(controller_) : AnimationContexts::realTime();
}

UnitAnimationRecord& AnimationContext::registerUnit(MovableObject& unit) {
    auto record = std::make_unique<UnitAnimationRecord>(unit);
    UnitAnimationRecord& made = *record;
    const int index = unit.tokenIndex();
    // A unit registered again gets a fresh record in the same slot, which ends references to the
    // old one; an index outside the list, such as -1, appends.
    if (index >= 0 && index < unitCount()) {
        units_[std::size_t(index)] = std::move(record);
    } else {
        unit.setTokenIndex(unitCount());
        units_.push_back(std::move(record));
    }
    return made;
}

UnitAnimationRecord* AnimationContext::unitRecord(int index) const {
    return index >= 0 && index < unitCount() ? units_[std::size_t(index)].get() : nullptr;
}

std::unique_ptr<UnitAnimationRecord> AnimationContext::releaseUnit(int index) {
    // The index must lie inside the list, as it is not checked here. Ownership of the record
    // passes to the caller.
    std::unique_ptr<UnitAnimationRecord> released = std::move(units_[std::size_t(index)]);
    // The last record takes the freed slot.
    if (std::size_t(index) + 1 < units_.size()) {
        // With four records, releasing index 1 puts record 3 into slot 1 and gives its unit the
        // index 1.
        units_[std::size_t(index)] = std::move(units_.back());
        units_[std::size_t(index)]->unit->setTokenIndex(index);
    }
    units_.pop_back();
    released->unit->setTokenIndex(-1);
    return released;
}

bool AnimationContext::unregisterUnit(MovableObject& unit) {
    const int index = unit.tokenIndex();
    const UnitAnimationRecord* record = unitRecord(index);
    // The index may belong to a list in another context, where the same number names a different
    // unit; the pointer comparison keeps that unit's record from being released.
    if (!record || record->unit != &unit)
        return false;
    releaseUnit(index);
    return true;
}

void AnimationContext::adoptUnit(std::unique_ptr<UnitAnimationRecord> record) {
    // Set before the push, while the count still equals the slot the record is about to take.
    record->unit->setTokenIndex(unitCount());
    units_.push_back(std::move(record));
}

void AnimationContext::clearUnits() {
    // Units are reset first, so none keeps an index into the emptied list. The destructor relies
    // on this too.
    for (const auto& record : units_)
        record->unit->setTokenIndex(-1);
    units_.clear();
}

std::size_t AnimationContext::bucketOf(const GraphObject& object) {
    // Only the low 32 bits of the address count. Objects that share a bucket are told apart by
    // pointer in findSelfQueue.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&object)) % selfBuckets;
}

SelfAnimationQueue* AnimationContext::findSelfQueue(const GraphObject& object) const {
    for (const auto& queue : selfQueues_[bucketOf(object)])
        if (queue->object() == &object)
            return queue.get();
    return nullptr;
}

SelfAnimationQueue& AnimationContext::selfQueue(GraphObject& object) {
    if (SelfAnimationQueue* queue = findSelfQueue(object))
        return *queue;
    auto& bucket = selfQueues_[bucketOf(object)];
    bucket.push_back(std::make_unique<SelfAnimationQueue>(object));
    return *bucket.back();
}

int AnimationContext::resetSelfQueue(const GraphObject& object) {
    auto& bucket = selfQueues_[bucketOf(object)];
    const auto found = std::find_if(bucket.begin(), bucket.end(),
                                    [&](const auto& queue) { return queue->object() == &object; });
    if (found == bucket.end())
        return 0;
    // Read before the queue is overwritten by the last one of its bucket. The node's animation
    // transform stays as it is, unlike in resetSelfQueues.
    const int released = (*found)->size();
    *found = std::move(bucket.back());
    bucket.pop_back();
    return released;
}

void AnimationContext::resetSelfQueues() {
    for (auto& bucket : selfQueues_) {
        for (const auto& queue : bucket)
            if (KvObject* node = queue->object()->sceneNode()) {
                // The identity matrix clears the animation layer; without it the object would stay
                // in the pose of its last step.
                normalizeNodeTransforms(*node);
                setAnimationTransform(*node, Matrix4d());
            }
        bucket.clear();
    }
}

bool AnimationContext::hasSelfAnimations() const {
    return std::any_of(selfQueues_.begin(), selfQueues_.end(),
                       [](const auto& bucket) { return !bucket.empty(); });
}

void AnimationContext::stepTo(double time) {
    time_ = time;
    const bool updateUnits = VantrixAPI::IsMUAnimation() && !units_.empty();
    cameraAnimations_.stepTo(time);
    cameraChains_.stepTo(time);
    // Camera animations have been stepped by now, so they advance even when there is no unit or
    // own animation to update.
    if (!updateUnits && !hasSelfAnimations())
        return;
    OptViewList::requestRedraw();
    if (updateUnits)
        // Last to first: an update may drop its own record.
        for (int i = unitCount() - 1; i >= 0; --i)
            if (UnitAnimationRecord* record = unitRecord(i)) {
                // The core forgets a deleted unit's 3D object: its record goes with it.
                if (!isBoundToLiveUnit(*record))
                    releaseUnit(i);
                else
                    updateUnitPlacement(*record);
            }
    stepSelfAnimations(time);
}

void AnimationContext::stepSelfAnimations(double time) {
    for (auto& bucket : selfQueues_)
        for (const auto& queue : bucket) {
            if (!queue->isPlaying())
                continue;
            Matrix4d matrix;
            // The pose goes to the node before an ended block is dropped, so the block's closing
            // pose is still applied.
            const bool ended = queue->advance(time, matrix);
            if (!queue->empty())
                if (KvObject* node = queue->object()->sceneNode())
                    setAnimationTransform(*node, matrix);
            if (ended)
                queue->dropBlock();
        }
}
