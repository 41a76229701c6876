/*
 * Copies the setting's rows into a point buffer for editing and, once the editor reports a write,
 * merges the buffer back into the rows.
 */
#include "Korvant3D/dialogs/CrossingPointsOwner.h"

#include "Korvant3D/model/AttrVectorArray.h"
#include "Korvant3D/scene/VectorArithmetic.h"

#include <cstddef>

std::vector<DCoordinate3d>* CrossingPointsOwner::editedPoints() {
    points_.clear();
    for (const std::vector<double>& row : setting_.value()) {
        const auto at = [&row](std::size_t index) { return index < row.size() ? row[index] : 0.0; };
        points_.push_back({at(0), at(1), at(2)});
    }
    return &points_;
}

void CrossingPointsOwner::pointsWritten() {
    std::vector<std::vector<double>> rows = setting_.value();
    // Follows points added or removed at the end; new rows start empty.
    rows.resize(points_.size());
    for (std::size_t index = 0; index < points_.size(); ++index)
        VectorArithmetic::setLeadingCoordinate(rows[index], points_[index]);
    setting_.set(rows);
}
