// The one open chart, its model half: the option bytes, the resource, order and part lists,
// the bars with their graphics in the chart's drawing, the period and time mark, the layer
// styles, the zoom, and the sizes and offsets the window keeps. The window half (set-up in the
// drawing's panes, painting, scrolling) builds on it.
#pragma once

#include "gantt/DateTimeText.h"
#include "gantt/TimeScale.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gantt {

class Bar;
class Calendar;
class ChartDialogs;
class ChartWindow;
class CMainFrame;
class Drawing;
class Group;
class Object;
class VectorLibrary;
struct DrawingGraphic;
struct DrawingStyle;

class GanttChart {
public:
    // Names are kept cut to this many bytes; a lookup of a longer name compares it uncut.
    static constexpr std::size_t maxNameBytes = 99;
    static constexpr int layerCount = 255;
    enum View : int { resourcesView = 0, ordersView = 1 };

    struct ResourceEntry {
        std::string name;
        std::unique_ptr<Calendar> calendar;
        // 1 when made for a bar or by Insert Resource; 0 when declared by a chart file, and
        // only those are written back as declarations.
        bool declared = true;
    };

    // A chart named `name` with its drawing made in the library; empty lists, period
    // "01.01.1990;00:00:00;" to "31.12.2035;23:59:59;", zoom 1000, its default calendar, the
    // bar collection and the styles of the layers and of non-working time.
    GanttChart(VectorLibrary& library, std::string name);
    ~GanttChart();

    // The pixel sizes of the layout: a chart row and a unit row of the time scale are this
    // high, a scale step is this wide; table widths are in 1/50 pixel, bar heights in 1/37.5.
    static constexpr int rowPixels = 20;
    static constexpr int stepPixels = 20;
    static constexpr int widthUnitsPerPixel = 50;
    static constexpr int fullBarUnits = 600;
    static constexpr int fullBarPixels = 16;
    static int barPixels(int units) { return units * fullBarPixels / fullBarUnits; }
    GanttChart(const GanttChart&) = delete;
    GanttChart& operator=(const GanttChart&) = delete;

    // The index of the first entry 1 .. last whose name equals the name with letter case
    // ignored, else of a new entry with the name cut to 99 bytes.
    int findOrAddResource(std::string_view name, bool declared);
    int findOrAddOrder(std::string_view name);
    int findOrAddPart(std::string_view name);
    // Entries 1 .. the last index; null outside.
    ResourceEntry* resourceAt(int index);
    const std::string* orderAt(int index) const;
    const std::string* partAt(int index) const;
    int lastResource() const { return static_cast<int>(resources_.size()) - 1; }
    int lastOrder() const { return static_cast<int>(orders_.size()) - 1; }
    int lastPart() const { return static_cast<int>(parts_.size()) - 1; }
    // Empties the three lists (StartChart), keeping their storage.
    void clearNameLists();

    // A new bar with its graphic in the bar collection, copied from the source when given; the
    // chart owns it until deleteBar.
    Bar& newBar(const Bar* source);
    void deleteBar(Bar& bar);
    int barCount() const;
    // The end of every bar above layer 0 from its start and duration in working time.
    void recomputeWorkingEnds();
    // A new group, owned by the chart until destroyGroup or the chart's end.
    Group& newGroup();
    // Unbinds its members and children; a selection group stops being one.
    void destroyGroup(Group& group);
    int groupCount() const { return static_cast<int>(groups_.size()); }
    // The bar of the i-th bar handle, 1 .. barCount, or none.
    Bar* barAt(int i) const;
    // For kind 101 the bar that owns the graphic, for 107 its group; else none.
    Object* ownerOf(const DrawingGraphic* graphic, int kind) const;

    Calendar& defaultCalendar() const { return *defaultCalendar_; }
    Drawing& drawing() const { return *drawing_; }
    // The style of a layer 1 .. 255, else the style of non-working time.
    DrawingStyle* layerStyle(int layer) const;
    DrawingStyle* nonWorkingStyle() const { return nonWorkingStyle_; }
    // A layer's look in the units of the chart file's layer lines: a palette colour, a fill
    // pattern 1 .. 7, a height 0 .. 500 (100 the full bar) and an offset -500 .. 500.
    struct LayerLook {
        int colour = 0;
        int pattern = 1;
        int height = 100;
        int offset = 0;
        // The offset as the bar style gives it back: it keeps it in 1/200 of six times the
        // height, truncated.
        int shownOffset() const {
            const int stored = height * 6;
            return stored == 0 ? 0 : offset * stored / 200 * 200 / stored;
        }
    };
    // Layers 1 .. 255; false outside. The height and offset are clamped, the style follows.
    bool setLayerLook(int layer, const LayerLook& look);
    const LayerLook& layerLook(int layer) const;

    const std::string& name() const { return name_; }
    void setChartName(std::string_view name) { name_ = name; }
    const std::string& title() const { return title_; }
    void setTitleText(std::string_view title) { title_ = title; }
    const std::string& periodStart() const { return periodStart_; }
    const std::string& periodEnd() const { return periodEnd_; }
    // Only the texts; the window half moves the time axis.
    void setPeriodTexts(std::string_view start, std::string_view end);
    const std::string& timeMarkDate() const { return timeMarkDate_; }
    void setTimeMarkDate(std::string_view date) { timeMarkDate_ = date; }

    // The window half. Builds the layout (table widths, header height) and, with a main frame,
    // the chart window in the frame's view.
    void setUp(CMainFrame* frame);
    ChartWindow* window() const { return window_.get(); }
    // Repaints the chart's window, when it has one.
    void redraw() const;
    // The project settings, display settings and layer dialogs.
    ChartDialogs& dialogs() const { return *dialogs_; }
    // The left edge of the time area from the table's column widths.
    void measureTable();
    // Empties the chart for the core's DeleteAll: bars, rows and the resources' calendars;
    // updates stay suspended until the next completion.
    void deleteAll();
    // Starts a transmission of the core (StartChart): the reading state, the name lists and
    // the item counter are reset, updates suspended.
    void startTransmission();
    // The reset before reading a chart file: the given flags, a pending link, no-modify and
    // no-change-view, the file period and the earliest start and latest end.
    void resetLoadState();
    // Completes a transmission or a load: rows, table geometry, period, zoom, layout state 2;
    // the window scrolls, checks its menu and starts its clock; updates resume.
    void complete();
    // Ignored unless the start is before 31.12.2035 23:59:59 and the end after 01.01.1990; false
    // then and when the start does not read (the axis keeps its old values).
    bool setPeriod(std::string_view start, std::string_view end);
    void setTimeMark(std::string_view text);
    // "%d.%d.%d;%d:%d:%d" with any year: that day and time in every year; nothing when the six
    // numbers do not read.
    void setDaylightSavingStart(std::string_view text);
    void setDaylightSavingEnd(std::string_view text);
    // The daylight-saving start or end in the year of the period start (1998 when that does
    // not read); empty when never set.
    std::string daylightSavingStart() const;
    std::string daylightSavingEnd() const;
    // Sets the time scale and, with the automatic grid setting, the grid from the zoom value.
    void applyZoom();
    const TimeScale& timeScale() const { return timeScale_; }
    // The grid unit in force: the set one, or the automatic one of the zoom value.
    int effectiveGridUnit() const;

    // Rows: label texts per row from 1; the number of rows follows the current view's list.
    struct Row {
        std::string number;
        std::string name;
    };
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const Row* rowAt(int row) const;
    void addRow();
    // Nothing without rows; else as many rows as the last index of the current view's list.
    void updateRows();
    // After a change of view: rows relabelled and every bar moved to the row of its entry.
    void restructure();

    // Pixels of the window pane, without scrolling: the table is leftEdge wide, the header
    // headerHeight high. 0 for an empty or unreadable date.
    int xOfDate(std::string_view text) const;
    int xOfPeriodEnd() const { return xOfDate(periodEnd()); }
    // The chart row at a pixel row of the window pane: 0 on the time scale and above, -1 past
    // row 10000.
    int rowAtY(int y) const;
    // From the top of row 1 to the bottom of the last row; 0 without rows.
    int rowsHeight() const { return rowCount() * rowPixels; }
    // The date-time text at a pixel column of the window pane; empty before the first
    // completion and left of the time area.
    std::string dateAtX(int x) const;
    void suspendUpdates();
    void resumeUpdates();

    // What reading chart lines keeps between lines (reset by a load and by StartChart).
    struct LoadState {
        int itemLines = 0;
        bool optionFaultShown = false;
        bool startGiven = false, endGiven = false;
        bool daylightSavingStartGiven = false, daylightSavingEndGiven = false;
        bool autoGroup = false, scrollGiven = false, plausibilityMethod = false;
        bool firstTitleGiven = false, secondTitleGiven = false;
        bool linkPending = false;
        int linkStyle = 0;
        std::string fileStart{earliestDateTime};
        std::string fileEnd{latestDateTime};
        std::string scrollPosition;
    };
    LoadState load;

    // The table: column widths (0 .. 10000), font sizes (0 .. 50) and titles.
    int numberColumnWidth = 1000;
    int nameColumnWidth = 5000;
    int tableFontSize = 12;
    int barFontSize = 12;
    // Whether bar texts are cut at the bars' ends.
    void setFitTextIntoBar(bool fits);
    bool fitTextIntoBar() const;
    std::string numberTitle;
    std::string nameTitle;
    int gridUnit = automaticUnit;
    // 0 after construction, 1 once an option changed the table geometry, 2 once completed.
    int layoutState = 0;

    // Option bytes of the chart file.
    bool noSave = false;
    bool noPartNumber = false;
    bool noModify = false;
    bool noChangeView = false;
    Object* selectionGroup = nullptr;
    int leftEdge = 0;
    int headerHeight = 120;
    int markedCount = 0;
    bool plausibilityByResource = true;
    bool plausibilityByOrder = true;
    bool plausibilityAutomatic = false;
    int snapUnit = 8;
    bool timeMarkAutomatic = false;
    bool remote = false;
    int clientSocket = -1;
    std::string comment;
    int view = resourcesView;
    bool noTimeScaleYet = true;
    // Seconds per scale step, 2 to 100000.
    int zoom = 1000;
    int clientWidth = 0, clientHeight = 0;
    int scrollX = 0, scrollY = 0;
    std::string earliestStart{latestDateTime};
    std::string latestEnd{earliestDateTime};
    bool printing = false;
    int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;

private:
    void applyAxis();
    std::string daylightSavingIn(const std::string& dayAndTime) const;

    std::unique_ptr<ChartWindow> window_;
    std::unique_ptr<ChartDialogs> dialogs_;
    std::vector<Row> rows_;
    TimeScale timeScale_ = TimeScale::forZoom(1000);
    bool suspended_ = false;
    // "%d.%d" day and month and the time of day, as given.
    std::string daylightSavingStart_;
    std::string daylightSavingEnd_;
    template <class Entries> static int findName(const Entries& entries, std::string_view name);

    VectorLibrary& library_;
    Drawing* drawing_;
    std::unique_ptr<Calendar> defaultCalendar_;
    std::vector<DrawingGraphic*>* barCollection_;
    std::vector<std::unique_ptr<Bar>> bars_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::array<DrawingStyle*, layerCount + 1> layerStyles_{};
    std::array<LayerLook, layerCount + 1> layerLooks_{};
    DrawingStyle* nonWorkingStyle_ = nullptr;
    std::string name_;
    std::string title_;
    std::string periodStart_{earliestDateTime};
    std::string periodEnd_{latestDateTime};
    std::string timeMarkDate_{earliestDateTime};
    // Index 0 is the reserved entry without a name, never found.
    std::vector<ResourceEntry> resources_;
    std::vector<std::string> orders_;
    std::vector<std::string> parts_;
};

} // namespace gantt
