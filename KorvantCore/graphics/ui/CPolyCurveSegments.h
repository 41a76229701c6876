// "Segments": the table of one poly-curve's segments, edited numerically. One row per segment:
// tangential angle, length or curve angle and radius, vertical curve, height change, for an
// animation path the segment's time, and where the segment ends. OK and Apply read the table
// back by the rules of a drawable curve and hand the segments to the owner; a refused cell is
// named in a message and nothing changes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/PolyCurveSegmentRows.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CGridCellCheck;
class NwObj;
class CGridCtrl;
class PolyCurveSegmentsOwner;
class QPushButton;

class KORVANT_CORE_API CPolyCurveSegments : public QDialog {
public:
    static constexpr int templateId = 1542;
    static constexpr int gridId = 2344;
    static constexpr int applyId = 1568;
    // 9213 "Invalid value in cell (column %, row %)."
    static constexpr std::uint32_t invalidCellMessage = 9213;
    static constexpr int indexColumn = 0;
    // Behind the segment columns (and the time column of an animation path): X, Y and Z.
    int firstCoordinateColumn() const;

    struct Curve {
        std::vector<PolycurveSegment> segments;
        // An animation path's times; none for a curve of its own.
        std::optional<std::vector<double>> times;
        PolyCurveSegmentRows::Placement placement;
    };

    // `unit` names the display's length unit; `path` (may be empty) follows the caption.
    CPolyCurveSegments(QWidget* parent, Curve curve, const PolyCurveSegmentRows::Rules& rules,
                       std::u16string unit, std::u16string path, bool editable,
                       PolyCurveSegmentsOwner* owner);
    ~CPolyCurveSegments() override;

    // The modeless table of the object's curve as the owner has it now, by the rules of the
    // object's kind, keeping the owner until it closes; null when the owner has no curve.
    static CPolyCurveSegments* openFor(QWidget* parent, const NwObj& object,
                                       std::unique_ptr<PolyCurveSegmentsOwner> owner,
                                       bool editable);

    CGridCtrl& grid() const { return *grid_; }
    bool wasModified() const { return modified_; }
    const std::vector<PolycurveSegment>& getSegments() const { return curve_.segments; }
    const std::optional<std::vector<double>>& getSegmentTimes() const { return curve_.times; }
    void disableApplyButton();

    // The table back into the segments: what the rules made of it.
    PolyCurveSegmentRows::Result readTable();
    // The table shows the segments again, every cell unmodified.
    void fillTable();
    // OK hands the segments back as final and closes; Apply hands them back and stays.
    void accept() override;
    void apply();
    // F5: the curve as the owner has it now.
    void reload();
    // Row editing of the table's context menu, by table row (the header is row 0); the start
    // record stays.
    void appendRow();
    // An empty row before the row.
    void insertRow(int row);
    void deleteRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpColumns();
    void prepareRow(int row);
    void greyOut(int row, int column);
    CGridCellCheck* verticalCurveCell(int row) const;
    PolyCurveSegmentRow rowAt(int row, const std::vector<PolyCurveSegmentRow>& shown);
    std::optional<double> valueAt(int row, int column, std::optional<double> shown, bool modified);
    void handBack(bool final);
    // A row the table gained, by Enter or the menu: typed like the others, the window grows.
    static int rowAdded(int code, int row, std::int64_t dialog);
    void prepareAddedRow(int row);
    void layOut();
    void showContextMenu(const QPoint& at);

    CGridCtrl* grid_;
    QPushButton* apply_;
    QPushButton* cancel_;
    QPushButton* ok_;
    Curve curve_;
    PolyCurveSegmentRows::Rules rules_;
    std::u16string unit_;
    bool editable_;
    PolyCurveSegmentsOwner* owner_;
    bool modified_ = false;
    // The first typed cell (column, row) whose text is no number, while the table is read.
    std::optional<std::pair<int, int>> unreadable_;
};
