// One work item of a chart: a horizontal bar of a resource and an order, with a part number, an
// operation (the text shown in the bar), start and end, a duration, a lot size and a layer.
// Layer 0 is non-working time of its resource; the working durations of the other bars of that
// resource are measured against it. Each bar has at most one incoming and one outgoing link.
#pragma once

#include "gantt/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gantt {

class CBarDialog;
class Calendar;
class GanttChart;
struct DrawingGraphic;
struct DrawingLabel;
struct DrawingLink;

// What the user entered in a bar's item dialog, as its fields hold it, and which of end,
// duration and lot size the dialog's choice steers.
struct ItemEdit {
    enum Choice { endChosen, durationChosen, lotSizeChosen };
    std::string startDate, startTime;
    std::string endDate, endTime;
    std::string durationDays, durationTime;
    std::string lotSize;
    Choice choice = durationChosen;
    std::string operation;
    // The position in the layer list; the layer is one more.
    int layerPosition = 0;
};

class Bar : public Object {
public:
    // A bar with all texts empty, row 1 and layer -1. With a source the start, end, resource,
    // part number, order number, operation, layer and lot size are copied (not the row,
    // duration, group or links). With a graphic the bar gets its object and label in the chart's
    // drawing and owns the object.
    Bar(GanttChart& chart, const Bar* source, bool withGraphic);
    // Clears both links, deletes the graphic (which leaves its groups) and the label, and closes
    // the item dialog.
    ~Bar() override;
    Bar(const Bar&) = delete;
    Bar& operator=(const Bar&) = delete;

    int typeCode() const override { return barType; }

    // Texts are UTF-8. The start and end keep at most 29 characters and go into the label.
    void setStart(std::string_view text);
    void setEnd(std::string_view text);
    void setOperation(std::string_view text);
    void setResource(std::string_view text);
    void setOrderNumber(std::string_view text);
    // None when the chart has no part numbers.
    void setPartNumber(std::optional<std::string_view> text);
    // A negative lot size is stored as 0.
    void setLotSize(double value);
    // The old row; a placed bar is positioned in its new row.
    int setRow(int row);
    // The old layer; the graphic takes the new layer's style and minus the layer as stacking key.
    int setLayer(int layer);
    void setPlaced(bool placed) { placed_ = placed; }
    void setDuration(unsigned duration) { duration_ = duration; }

    // Places the graphic in its row; its extent comes from the label's start and end.
    void updatePosition();
    void computePlainDuration();
    // For a layer other than 0: the working seconds between start and end by the bar's calendar.
    void computeWorkingDuration();
    // For a layer other than 0: the end reached from the start after the duration in working time.
    void computeEndFromDuration();
    // Start strictly before end, both within the chart's period (bounds included).
    bool isWithinPeriod() const;
    // The group when the object is one (type code 4), else none; true when a group was set.
    bool setGroup(Object* object);

    // Links: the link object belongs to the bar at its end. Each returns the old neighbour.
    Bar* setSuccessor(Bar* bar, DrawingLink* link, int style);
    Bar* setPredecessor(Bar* bar, DrawingLink* link, int style);

    // Takes the edit in: a start and an end that form valid date-time texts, the duration or
    // the lot size by the choice (each scales the other), then for work the operation and the
    // layer.
    void applyItemEdit(const ItemEdit& edit);
    // Applies the edit and undoes it when the bar then does not start before it ends within
    // the chart's period; an accepted edit of non-working time replaces its interval in the
    // resource's calendar. The bar is placed anew either way. False when it was undone.
    bool applyItemEditChecked(const ItemEdit& edit);

    // The bar's modeless item dialog, filled from the bar; nothing when it is open. Non-working
    // time shows only its start, end and duration.
    void openItemDialog();
    // What the item dialog reports (ModelessDialog's notices): apply checks the edit, puts the
    // bar in place, checks plausibility when the chart does so automatically and redraws;
    // cancel and closed after OK close the dialog.
    void onItemDialogNotice(int code);
    // The open dialog shows the bar's values again; nothing without one.
    void fillItemDialog();
    CBarDialog* itemDialog() const { return itemDialog_; }

    // The editable values, copied before an edit is applied and put back when it is refused.
    void takeSnapshot();
    void restoreSnapshot();
    bool hasSnapshot() const { return snapshot_ != nullptr; }

    // The calendar of the bar's resource, or the chart's default one while that holds no interval.
    Calendar& calendar() const;

    GanttChart& chart() const { return chart_; }
    DrawingGraphic* graphic() const { return graphic_; }
    DrawingLabel* label() const { return label_; }
    const std::string& start() const { return start_; }
    const std::string& end() const { return end_; }
    long long startSeconds() const { return startSeconds_; }
    long long endSeconds() const { return endSeconds_; }
    const std::string& operation() const { return operation_; }
    const std::string& resource() const { return resource_; }
    const std::string& orderNumber() const { return orderNumber_; }
    const std::optional<std::string>& partNumber() const { return partNumber_; }
    double lotSize() const { return lotSize_; }
    int row() const { return row_; }
    int layer() const { return layer_; }
    unsigned duration() const { return duration_; }
    bool placed() const { return placed_; }
    // The innermost group that holds the bar (an Object of type code 4), or none.
    Object* group() const { return group_; }
    Bar* predecessor() const { return predecessor_; }
    Bar* successor() const { return successor_; }
    DrawingLink* predecessorLink() const { return predecessorLink_; }
    DrawingLink* successorLink() const { return successorLink_; }
    int predecessorLinkStyle() const { return predecessorLinkStyle_; }
    int successorLinkStyle() const { return successorLinkStyle_; }
    // For a layer-0 bar: the interval it added to its resource's calendar, 0 without.
    unsigned nonWorkingInterval() const { return nonWorkingInterval_; }
    void setNonWorkingInterval(unsigned interval) { nonWorkingInterval_ = interval; }

private:
    struct Snapshot;
    void applyLayerStyle(int layer, bool taking);
    // Puts the bar's start and end into its resource's calendar in place of its interval.
    void replaceNonWorkingInterval();
    void closeItemDialog();

    int predecessorLinkStyle_ = 0;
    int successorLinkStyle_ = 0;
    bool placed_ = false;
    GanttChart& chart_;
    DrawingGraphic* graphic_ = nullptr;
    long long startSeconds_ = 0;
    long long endSeconds_ = 0;
    Bar* predecessor_ = nullptr;
    Bar* successor_ = nullptr;
    DrawingLink* predecessorLink_ = nullptr;
    DrawingLink* successorLink_ = nullptr;
    std::string orderNumber_;
    std::string operation_;
    std::optional<std::string> partNumber_;
    std::string resource_;
    DrawingLabel* label_ = nullptr;
    double lotSize_ = 0;
    int row_ = 1;
    int layer_ = -1;
    std::string start_;
    std::string end_;
    unsigned duration_ = 0;
    Object* group_ = nullptr;
    unsigned nonWorkingInterval_ = 0;
    std::unique_ptr<Snapshot> snapshot_;
    CBarDialog* itemDialog_ = nullptr;
};

} // namespace gantt
