// The camera animations queued for frames in one animation context: each frame has a chain of
// them, runs along its camera paths, turns about its rotation axis and translations, of which
// the first is the current one. Only the current one plays; it places the cameras of the views
// that show the frame, and once it has run its course its successor becomes current, waiting to
// be played.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/animation/AnimationMotion.h"
#include "Korvant3D/model/GenObjLink.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GraphObject;

struct KORVANT_3D_API CameraAnimationEntry : AnimationMotion {
    // Brought to the time: the cameras of the frame's views placed; true when it has run its
    // course.
    bool stepTo(double time, GraphObject& frame);
};

class KORVANT_3D_API CameraAnimationChains {
public:
    static constexpr std::size_t buckets = 7;

    void append(GraphObject& frame, const CameraAnimationEntry& entry);
    // The frame's current entry; null without one.
    CameraAnimationEntry* current(const GraphObject& frame);
    // The current entry goes; its successor becomes current as it stands. False without one.
    bool dropCurrent(const GraphObject& frame);
    // With all the sum of the chain's durations, else the current entry's; 0 without entry.
    double estimatedTime(const GraphObject& frame, bool all);
    // Every playing current entry to the time; one that has run its course hands over to its
    // successor. Chains of deleted frames go. True when any camera moved.
    bool stepTo(double time);
    bool empty() const;
    void clear();

private:
    struct Chain {
        std::unique_ptr<GenObjLink<GraphObject>> frame;
        std::vector<CameraAnimationEntry> entries;
    };
    static std::size_t bucketOf(const GraphObject& frame);
    Chain* chainOf(const GraphObject& frame);

    std::array<std::vector<Chain>, buckets> chains_;
};
