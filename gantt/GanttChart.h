// The one open chart, its model half: the option bytes, the resource, order and part lists,
// the bars with their graphics in the chart's drawing, the period and time mark, the layer
// styles, the zoom, and the sizes and offsets the window keeps. The window half (set-up in the
// drawing's panes, painting, scrolling) builds on it.
#pragma once

#include "gantt/DateTimeText.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gantt {

class Bar;
class Calendar;
class Drawing;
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
    // The bar of the i-th bar handle, 1 .. barCount, or none.
    Bar* barAt(int i) const;
    // For kind 101 the bar that owns the graphic, for 107 its group; else none.
    Object* ownerOf(const DrawingGraphic* graphic, int kind) const;

    Calendar& defaultCalendar() const { return *defaultCalendar_; }
    Drawing& drawing() const { return *drawing_; }
    // The style of a layer 1 .. 255, else the style of non-working time.
    DrawingStyle* layerStyle(int layer) const;
    DrawingStyle* nonWorkingStyle() const { return nonWorkingStyle_; }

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
    int rowCount = 0;
    // Seconds per scale step, 2 to 100000.
    int zoom = 1000;
    int clientWidth = 0, clientHeight = 0;
    int scrollX = 0, scrollY = 0;
    std::string earliestStart{latestDateTime};
    std::string latestEnd{earliestDateTime};
    bool printing = false;
    int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;

private:
    template <class Entries> static int findName(const Entries& entries, std::string_view name);

    VectorLibrary& library_;
    Drawing* drawing_;
    std::unique_ptr<Calendar> defaultCalendar_;
    std::vector<DrawingGraphic*>* barCollection_;
    std::vector<std::unique_ptr<Bar>> bars_;
    std::array<DrawingStyle*, layerCount + 1> layerStyles_{};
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
