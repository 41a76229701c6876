#include "Korvant3D/dialogs/CrossingPointsOwner.h"

#include "Korvant3D/model/AttrVectorArray.h"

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
    rows.resize(points_.size());
    for (std::size_t index = 0; index < points_.size(); ++index) {
        std::vector<double>& row = rows[index];
        if (row.size() < 3)
            row.resize(3);
        row[0] = points_[index].x;
        row[1] = points_[index].y;
        row[2] = points_[index].z;
    }
    setting_.set(rows);
}
