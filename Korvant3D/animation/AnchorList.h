// The anchors of one path or profile as its editor holds them, with the rows the user selected.
// Operations on a row refuse rows outside the list and answer false. After every change the
// list brings itself in order again as its kind needs: lines and spline paths measure their
// segments, a profile closes itself, robot-arm and crossing points stay as they are.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/animation/AnchorBaseData.h"
#include "Korvant3D/model/PolylineGeometry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// What each kind does to bring a list in order; coordinates need nothing.
KORVANT_3D_API void recomputeAnchors(std::vector<AnchorData_Lines>& anchors);
KORVANT_3D_API void recomputeAnchors(std::vector<AnchorData_Spline>& anchors);
KORVANT_3D_API void recomputeAnchors(std::vector<AnchorData_Profile>& anchors);
inline void recomputeAnchors(std::vector<AnchorData_Coordinate>&) {}

// Rows of doubles as the animation paths hold them: lines x, y, z, angle, axis x, y, z, time;
// spline x, y, z, time. Missing values read as 0, a missing time as not set.
KORVANT_3D_API AnchorData_Lines anchorFromRow(const std::vector<double>& row,
                                              const AnchorData_Lines& kind);
KORVANT_3D_API AnchorData_Spline anchorFromRow(const std::vector<double>& row,
                                               const AnchorData_Spline& kind);
// A time not set is written as -99.99.
KORVANT_3D_API std::vector<double> rowFromAnchor(const AnchorData_Lines& anchor);
KORVANT_3D_API std::vector<double> rowFromAnchor(const AnchorData_Spline& anchor);

template <class Anchor> class AnchorList {
public:
    using Row = std::int32_t;

    std::vector<Anchor>& anchors() { return anchors_; }
    const std::vector<Anchor>& anchors() const { return anchors_; }
    const std::vector<Row>& selection() const { return selection_; }
    Row count() const { return static_cast<Row>(anchors_.size()); }
    bool contains(Row row) const { return row >= 0 && row < count(); }

    void recompute() { recomputeAnchors(anchors_); }

    // New anchors are default ones; rows beyond the count leave the selection.
    void resize(Row count) {
        anchors_.resize(static_cast<std::size_t>(std::max<Row>(count, 0)));
        std::erase_if(selection_, [this](Row row) { return !contains(row); });
        recompute();
    }
    bool insertBefore(Row row) {
        if (!contains(row))
            return false;
        anchors_.insert(anchors_.begin() + row, Anchor());
        for (Row& selected : selection_)
            if (selected >= row)
                ++selected;
        recompute();
        return true;
    }
    bool moveUp(Row row) { return exchange(row - 1, row); }
    bool moveDown(Row row) { return exchange(row, row + 1); }
    bool duplicate(Row row) {
        if (!contains(row))
            return false;
        anchors_.insert(anchors_.begin() + row + 1, anchors_[static_cast<std::size_t>(row)]);
        for (Row& selected : selection_)
            if (selected > row)
                ++selected;
        selection_.push_back(row + 1);
        recompute();
        return true;
    }
    bool deleteSelected() {
        std::vector<Row> rows = selection_;
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        if (std::any_of(rows.begin(), rows.end(), [this](Row row) { return !contains(row); }))
            return false;
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            anchors_.erase(anchors_.begin() + *row);
            recompute();
        }
        selection_.clear();
        return true;
    }

    // Selection in the order the rows were chosen.
    bool select(Row row) {
        if (!contains(row))
            return false;
        if (std::find(selection_.begin(), selection_.end(), row) == selection_.end())
            selection_.push_back(row);
        return true;
    }
    // The last entry takes the place of the one removed.
    void deselect(Row row) {
        auto found = std::find(selection_.begin(), selection_.end(), row);
        if (found == selection_.end())
            return;
        *found = selection_.back();
        selection_.pop_back();
    }
    void clearSelection() { selection_.clear(); }
    // The single selected row, or -1.
    Row singleSelected() const { return selection_.size() == 1 ? selection_.front() : -1; }
    // In selection order; none when a selected row lies outside the list.
    std::vector<Anchor*> selectedAnchors() {
        std::vector<Anchor*> chosen;
        for (Row row : selection_) {
            if (!contains(row))
                return {};
            chosen.push_back(&anchors_[static_cast<std::size_t>(row)]);
        }
        return chosen;
    }

    // The rows of an animation path, brought in order.
    void load(const PolylinePoints& rows) {
        anchors_.clear();
        selection_.clear();
        for (const std::vector<double>& row : rows)
            anchors_.push_back(anchorFromRow(row, Anchor()));
        recompute();
    }
    PolylinePoints store() const {
        PolylinePoints rows;
        for (const Anchor& anchor : anchors_)
            rows.push_back(rowFromAnchor(anchor));
        return rows;
    }

private:
    // The two neighbours change places and the selection follows them.
    bool exchange(Row upper, Row lower) {
        if (!contains(upper) || !contains(lower))
            return false;
        std::swap(anchors_[static_cast<std::size_t>(upper)],
                  anchors_[static_cast<std::size_t>(lower)]);
        for (Row& selected : selection_)
            if (selected == upper)
                selected = lower;
            else if (selected == lower)
                selected = upper;
        recompute();
        return true;
    }

    std::vector<Anchor> anchors_;
    std::vector<Row> selection_;
};
