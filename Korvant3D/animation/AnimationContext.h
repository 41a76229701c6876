// The animation state of one event controller: the records of its registered moving units and
// the queues of own animations of its 3D objects, brought to the controller's time on every
// animation pass. The default context (no controller) runs on the real-time clock.
#pragma once

#include "Korvant3D/animation/CameraAnimationChains.h"
#include "Korvant3D/animation/CameraAnimationRuns.h"
#include "Korvant3D/animation/SelfAnimationQueue.h"
#include "Korvant3D/animation/UnitPlacement.h"

#include <array>
#include <memory>
#include <vector>

class EventCtl;
class MovableObject;

class KORVANT_3D_API AnimationContext {
public:
    static constexpr std::size_t selfBuckets = 43;

    explicit AnimationContext(EventCtl* controller) : controller_(controller) {}
    AnimationContext(const AnimationContext&) = delete;
    AnimationContext& operator=(const AnimationContext&) = delete;
    ~AnimationContext();

    EventCtl* controller() const { return controller_; }
    double time() const { return time_; }
    // The controller's simulation time, the real-time clock for the default context.
    double currentTime() const;

    // Units: the object's record index (tokenIndex) names its record here.
    UnitAnimationRecord& registerUnit(MovableObject& unit);
    // False when the record at the object's index is not the object's.
    bool unregisterUnit(MovableObject& unit);
    int unitCount() const { return static_cast<int>(units_.size()); }
    UnitAnimationRecord* unitRecord(int index) const;
    // Records move between contexts, indices renumbered.
    void adoptUnit(std::unique_ptr<UnitAnimationRecord> record);
    std::unique_ptr<UnitAnimationRecord> releaseUnit(int index);
    // Every record goes, its object unregistered.
    void clearUnits();

    // Own animations of objects, by the object's queue.
    SelfAnimationQueue* findSelfQueue(const GraphObject& object) const;
    SelfAnimationQueue& selfQueue(GraphObject& object);
    // Releases the object's entries and its queue; the number released.
    int resetSelfQueue(const GraphObject& object);
    // Every queue goes; each object's node loses its animation layer first.
    void resetSelfQueues();
    bool hasSelfAnimations() const;

    // The camera flights of frames played in this context.
    CameraAnimationRuns& cameraAnimations() { return cameraAnimations_; }
    // The camera animations queued for frames, played one after the other.
    CameraAnimationChains& cameraChains() { return cameraChains_; }

    // Everything brought to the time: units (when the animation of units is on), then own
    // animations, then camera flights and queued camera animations. Views are marked for redraw
    // only when there is something to update.
    void stepTo(double time);

private:
    static std::size_t bucketOf(const GraphObject& object);
    void stepSelfAnimations(double time);

    EventCtl* controller_;
    double time_ = -1;
    std::vector<std::unique_ptr<UnitAnimationRecord>> units_;
    std::array<std::vector<std::unique_ptr<SelfAnimationQueue>>, selfBuckets> selfQueues_;
    CameraAnimationRuns cameraAnimations_;
    CameraAnimationChains cameraChains_;
};
