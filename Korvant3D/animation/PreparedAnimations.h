// The prepared paths of one list of MU animations, one per animation in the list's order, for
// the units that follow them. The list is brought up to date when its count differs from the
// definitions'; a path whose name stays keeps its holders' links.
#pragma once

#include "Korvant3D/animation/AnimationData.h"

#include <memory>
#include <string>
#include <vector>

class AttrIndexedAnimations;

class KORVANT_3D_API PreparedAnimations final : public AnimationSource {
public:
    explicit PreparedAnimations(const AttrIndexedAnimations& definitions)
        : definitions_(definitions) {}

    const PolylinePoints* findAnimation(const std::string& name) const override;

    void update();
    int count() const { return static_cast<int>(paths_.size()); }
    AnimationData* at(int index) const;
    // By name without regard to case; null for none.
    AnimationData* find(const char* name) const;

private:
    const AttrIndexedAnimations& definitions_;
    std::vector<std::unique_ptr<AnimationData>> paths_;
};
