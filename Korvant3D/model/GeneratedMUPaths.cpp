#include "Korvant3D/model/GeneratedMUPaths.h"

#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <utility>

namespace GeneratedMUPaths {

PolylinePoints placed(const PolylinePoints& points, const DCoordinate3d& offset) {
    PolylinePoints result;
    result.reserve(points.size());
    for (const std::vector<double>& point : points) {
        std::vector<double> entry = point;
        entry.resize(pointSize, 0.0);
        entry[0] += offset.x;
        entry[1] += offset.y;
        entry[2] += offset.z;
        entry[pointSize - 1] = noDuration;
        result.push_back(std::move(entry));
    }
    return result;
}

void put(std::vector<NamedPointList>& animations, const char* name, PolylinePoints points) {
    const auto existing =
        std::find_if(animations.begin(), animations.end(), [name](const NamedPointList& animation) {
            return compareNamesNoCase(animation.name.c_str(), name) == 0;
        });
    if (existing != animations.end())
        existing->points = std::move(points);
    else
        animations.push_back({name, std::move(points)});
}

} // namespace GeneratedMUPaths
