/*
 * Walks an arm path in either direction, and finds or renames its end stations by name. Lookup and
 * renaming share one comparison, in which a missing name and an empty one mean the same station.
 */
#include "Korvant3D/model/ArmPath.h"

#include "KorvantCore/util/NameCompare.h"

namespace {

bool isNoName(const char* name) {
    return !name || !*name;
}

bool sameStation(const std::optional<std::string>& stored, const char* name) {
    // Missing and empty stored names are settled here, and empty arguments below, so
    // compareNamesNoCase never gets a null pointer.
    if (!stored || stored->empty())
        return isNoName(name);
    return !isNoName(name) && compareNamesNoCase(stored->c_str(), name) == 0;
}

std::optional<std::string> stationName(const char* name) {
    return name ? std::optional<std::string>(name) : std::nullopt;
}

} // namespace

void ArmPath::forEachPoint(bool reversed,
                           const std::function<void(const DCoordinate3d&)>& visit) const {
    if (reversed)
        for (auto point = points.rbegin(); point != points.rend(); ++point)
            visit(*point);
    else
        for (const DCoordinate3d& point : points)
            visit(point);
}

void ArmPath::exchangeStation(const char* oldName, const char* newName) {
    // One call changes one end at most: on a path from A to A, exchanging A for B gives B to A.
    if (sameStation(fromName, oldName))
        fromName = stationName(newName);
    else if (sameStation(toName, oldName))
        toName = stationName(newName);
}

int findArmPath(const ArmPathList& list, const char* fromName, const char* toName) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (sameStation(list[std::size_t(i)].fromName, fromName) &&
            sameStation(list[std::size_t(i)].toName, toName))
            return i;
    return -1;
}
