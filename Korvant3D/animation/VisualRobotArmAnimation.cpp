/*
 * Edits the positions that an attribute stores for one pair of orientation names. Reading and
 * editing look the entry up anew through entryIndex, so no index is kept that a change of the list
 * could make stale. Edits pass through editPositions, which copies the list, lets a lambda alter
 * the entry's positions and stores the list back quietly. Of the edits here, removeDataPoint
 * announces its change; appendPoint and setPoint leave that to the caller.
 */
#include "Korvant3D/animation/VisualRobotArmAnimation.h"

#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"

namespace {

// Folds null and the empty string into no value, so that the other methods test a single state for
// the default orientation.
std::optional<std::string> orientationName(const char* name) {
    return name && *name ? std::optional<std::string>(name) : std::nullopt;
}

} // namespace

VisualRobotArmAnimation::VisualRobotArmAnimation(const char* from, const char* to,
                                                 AttrObjectNamePairIndexedAnimations* attribute)
    : VisualAttributes(pathKind, pathColour, pathName(from, to).c_str(), attribute),
      from_(orientationName(from)), to_(orientationName(to)) {
    // Without an entry points() is null and nothing is appended. The lookup reads from_ and to_,
    // so this has to come after the initialisers.
    if (const PolylinePoints* positions = points(); positions && positions->empty())
        appendPoint({0, 0, 0});
    commitPoints();
}

// Static because the constructor calls it before the base is built. From "Home" to null gives
// "##Home#0".
std::string VisualRobotArmAnimation::pathName(const char* from, const char* to) {
    const auto part = [](const char* name) { return name && *name ? std::string(name) : "0"; };
    return "##" + part(from) + "#" + part(to);
}

AttrObjectNamePairIndexedAnimations* VisualRobotArmAnimation::arm() const {
    return static_cast<AttrObjectNamePairIndexedAnimations*>(getAttribute());
}

int VisualRobotArmAnimation::entryIndex() const {
    const AttrObjectNamePairIndexedAnimations* attribute = arm();
    return attribute ? findArmPath(attribute->value(), from_ ? from_->c_str() : nullptr,
                                   to_ ? to_->c_str() : nullptr)
                     : -1;
}

// Appends to the text and leaves what it already holds.
bool VisualRobotArmAnimation::describe(std::string& text) const {
    if (from_ && to_)
        text += "Robot Arm Animation from '" + *from_ + "' to '" + *to_ + "'";
    else if (from_)
        text += "Robot Arm Animation from '" + *from_ + "' to the default orientation";
    else
        text += "Robot Arm Animation from the default orientation to '" + to_.value_or("") + "'";
    return true;
}

const PolylinePoints* VisualRobotArmAnimation::points() const {
    const int index = entryIndex();
    if (index < 0)
        return nullptr;
    // The caller gets a pointer into this member, which the next call clears and refills, so it
    // must not rely on the contents across calls.
    points_.clear();
    for (const DCoordinate3d& position : arm()->value()[static_cast<std::size_t>(index)].points)
        points_.push_back({position.x, position.y, position.z});
    return &points_;
}

template <class Edit> bool VisualRobotArmAnimation::editPositions(const Edit& edit) {
    const int index = entryIndex();
    if (index < 0)
        return false;
    // The edit works on a copy: when it answers false, the copy is dropped and the attribute stays
    // as it was.
    ArmPathList list = arm()->value();
    if (!edit(list[static_cast<std::size_t>(index)].points))
        return false;
    arm()->setQuietly(list);
    return true;
}

int VisualRobotArmAnimation::appendPoint(const DCoordinate3d& position) {
    // Stays -1 without an entry, as the lambda then does not run. With two positions stored, the
    // new one gets index 2.
    int appended = -1;
    editPositions([&](std::vector<DCoordinate3d>& positions) {
        positions.push_back(position);
        appended = static_cast<int>(positions.size()) - 1;
        return true;
    });
    return appended;
}

void VisualRobotArmAnimation::removeDataPoint(int index) {
    if (editPositions([index](std::vector<DCoordinate3d>& positions) {
            if (index < 0 || index >= static_cast<int>(positions.size()))
                return false;
            positions.erase(positions.begin() + index);
            return true;
        }))
        announceChange();
}

// An index out of range changes nothing.
void VisualRobotArmAnimation::setPoint(int index, const DCoordinate3d& position) {
    editPositions([&](std::vector<DCoordinate3d>& positions) {
        if (index < 0 || index >= static_cast<int>(positions.size()))
            return false;
        positions[static_cast<std::size_t>(index)] = position;
        return true;
    });
}
