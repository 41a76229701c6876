/*
 * Plays queued camera animations by adding clock steps to the elapsed time of each frame's first
 * entry and setting the resulting matrix on the views of that frame. Chains are found through a
 * small hash table keyed by the frame's address. A chain is made with its first entry and removed
 * with its last, so its front can be read without a test for emptiness.
 */
#include "Korvant3D/animation/CameraAnimationChains.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/VectorOperations.h"

#include <algorithm>
#include <cstdint>

namespace {

void placeCameras(const GraphObject& frame, const Matrix4d& camera) {
    for (OptView* view : OptViewList::views())
        if (view->object() == &frame) {
            view->setCameraMatrix(camera);
            view->requestRedraw();
        }
}

} // namespace

bool CameraAnimationEntry::stepTo(double time, GraphObject& frame) {
    // The first step, and one after the clock went back, only sets the reference time: steps at
    // 10, 10.5 and 11 bring elapsed to 0, 0.5 and 1, and a following step at 4 leaves it at 1.
    if (lastTime < 0 || lastTime > time)
        lastTime = time;
    elapsed += time - lastTime;
    lastTime = time;
    Matrix4d camera;
    if (kind == path) {
        // The path is looked up by name at each step, so one that has been removed meanwhile ends
        // the entry without moving a camera.
        AttrIndexedAnimations* paths = AnimationPathRow::cameraPathsOf(&frame);
        AnimationData* data = paths ? paths->getAnimationData(pathName) : nullptr;
        if (!data)
            return true;
        data->placeAtTime(camera, pathTime(elapsed, speed, duration()), AnimationScaling{});
    } else {
        // An entry without duration goes straight to its end, which also avoids dividing by 0.
        const double fraction = duration() > 0 ? std::min(elapsed / duration(), 1.0) : 1.0;
        if (kind == rotation) {
            const DCoordinate3d centre = settingValue<Attribute_Coordinate>(
                frame, StationaryObject::aniRotationCenterAttribute);
            // The translations by the centre and back enclose the turn; without them it would go
            // about the origin.
            appendTranslation(camera, centre);
            rotateMatrix(camera,
                         settingValue<Attribute_Coordinate>(
                             frame, StationaryObject::aniRotationAxisAttribute),
                         startAngle + fraction * angleChange);
            appendTranslation(camera, {-centre.x, -centre.y, -centre.z});
        } else {
            appendTranslation(camera, {vector.x + fraction * displacement.x,
                                       vector.y + fraction * displacement.y,
                                       vector.z + fraction * displacement.z});
        }
    }
    placeCameras(frame, camera);
    // Tested after placing, so the last step still brings the cameras to the end position.
    return elapsed >= duration();
}

std::size_t CameraAnimationChains::bucketOf(const GraphObject& frame) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&frame)) % buckets;
}

// The result points into a bucket's vector: appending or removing chains can invalidate it.
CameraAnimationChains::Chain* CameraAnimationChains::chainOf(const GraphObject& frame) {
    for (Chain& chain : chains_[bucketOf(frame)])
        if (chain.frame->object() == &frame)
            return &chain;
    return nullptr;
}

void CameraAnimationChains::append(GraphObject& frame, const CameraAnimationEntry& entry) {
    if (Chain* chain = chainOf(frame)) {
        chain->entries.push_back(entry);
        return;
    }
    chains_[bucketOf(frame)].push_back(
        {std::make_unique<GenObjLink<GraphObject>>(&frame), {entry}});
}

CameraAnimationEntry* CameraAnimationChains::current(const GraphObject& frame) {
    Chain* chain = chainOf(frame);
    return chain ? &chain->entries.front() : nullptr;
}

bool CameraAnimationChains::dropCurrent(const GraphObject& frame) {
    auto& bucket = chains_[bucketOf(frame)];
    for (std::size_t i = 0; i < bucket.size(); ++i) {
        if (bucket[i].frame->object() != &frame)
            continue;
        std::vector<CameraAnimationEntry>& entries = bucket[i].entries;
        entries.erase(entries.begin());
        if (entries.empty()) {
            // The order of chains within a bucket has no meaning, so the last one fills the gap.
            bucket[i] = std::move(bucket.back());
            bucket.pop_back();
        }
        return true;
    }
    return false;
}

// Durations count in full, without taking off what has already elapsed; one entry with zero speed
// makes the sum infinite.
double CameraAnimationChains::estimatedTime(const GraphObject& frame, bool all) {
    Chain* chain = chainOf(frame);
    if (!chain)
        return 0;
    if (!all)
        return chain->entries.front().duration();
    double total = 0;
    for (const CameraAnimationEntry& entry : chain->entries)
        total += entry.duration();
    return total;
}

bool CameraAnimationChains::stepTo(double time) {
    bool moved = false;
    for (auto& bucket : chains_)
        std::erase_if(bucket, [&](Chain& chain) {
            GraphObject* frame = chain.frame->object();
            if (!frame)
                return true;
            CameraAnimationEntry& entry = chain.entries.front();
            // Queued and paused entries hold their chain: nothing behind them is played.
            if (entry.state != CameraAnimationEntry::playing)
                return false;
            moved = true;
            if (!entry.stepTo(time, *frame))
                return false;
            // The successor keeps its own state and is not stepped in this call, so time beyond
            // the end of the finished entry is not passed on to it.
            chain.entries.erase(chain.entries.begin());
            return chain.entries.empty();
        });
    return moved;
}

// A chain whose frame was deleted still counts until the next stepTo removes it.
bool CameraAnimationChains::empty() const {
    return std::all_of(chains_.begin(), chains_.end(),
                       [](const auto& bucket) { return bucket.empty(); });
}

void CameraAnimationChains::clear() {
    for (auto& bucket : chains_)
        bucket.clear();
}
