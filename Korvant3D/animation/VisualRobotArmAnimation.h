// The intermediate positions a robot's tool passes when the arm moves from one named
// orientation to another, shown as a visual path under the robot whose handles the user drags.
#pragma once

#include "Korvant3D/animation/VisualAttributes.h"

#include <optional>
#include <string>

class AttrObjectNamePairIndexedAnimations;

class KORVANT_3D_API VisualRobotArmAnimation final : public VisualAttributes {
public:
    static constexpr int pathKind = 16;
    // Orange (0x00BBGGRR).
    static constexpr std::uint32_t pathColour = 0x008FFF;

    // No name, or an empty one, stands for the default orientation. An animation without
    // positions gets one at the robot's origin.
    VisualRobotArmAnimation(const char* from, const char* to,
                            AttrObjectNamePairIndexedAnimations* attribute);

    // "##", the from name, "#" and the to name, "0" standing for the default orientation.
    static std::string pathName(const char* from, const char* to);

    const std::optional<std::string>& fromName() const { return from_; }
    const std::optional<std::string>& toName() const { return to_; }

    GraphObject* getHandleParent() const override { return getTarget(); }
    bool describe(std::string& text) const override;
    // A copy of the positions, made on each call.
    const PolylinePoints* points() const override;
    int appendPoint(const DCoordinate3d& position) override;
    void removeDataPoint(int index) override;
    void setPoint(int index, const DCoordinate3d& position) override;

private:
    AttrObjectNamePairIndexedAnimations* arm() const;
    // The entry of the pair of names; -1 without attribute or entry.
    int entryIndex() const;
    // The positions of the entry changed by the edit, stored without announcement.
    template <class Edit> bool editPositions(const Edit& edit);

    std::optional<std::string> from_;
    std::optional<std::string> to_;
    mutable PolylinePoints points_;
};
