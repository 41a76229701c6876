// The path of a robot arm between two stations: the names of the start and the destination
// object, relative to the robot's place (none or empty: the arm's default orientation), and the
// points from the start to the destination.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct KORVANT_3D_API ArmPath {
    std::vector<DCoordinate3d> points;
    std::optional<std::string> fromName;
    std::optional<std::string> toName;

    bool operator==(const ArmPath&) const = default;

    // The points from the first, or from the last when `reversed`.
    void forEachPoint(bool reversed, const std::function<void(const DCoordinate3d&)>& visit) const;
    // The name that equals the old one (without regard to case; none or empty matches only
    // none or empty), the start name first, becomes the new one.
    void exchangeStation(const char* oldName, const char* newName);
};

using ArmPathList = std::vector<ArmPath>;

// The last entry of the pair of names, compared as exchangeStation compares; -1 for none.
KORVANT_3D_API int findArmPath(const ArmPathList& list, const char* fromName, const char* toName);
