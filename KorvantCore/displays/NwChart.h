// The chart object that a user places in a frame: it shows values of the model in a chart
// window of the chart server, as a chart of a table's cells or of input channels' values, an XY
// chart, a plotter of sampled channels over simulation time, or a histogram of the time each
// channel's value spent in each value class. A chart derived from another reads every setting
// whose own bit is clear from its origin; the tables, the path and the colour table are then
// shared with it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/ChartColorTable.h"
#include "KorvantCore/displays/IChartWindows.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChartWindow;
class ChartWindowCalls;
class Network;
class InputChannel;
class List;
class List2D;
class ObjLink;
class PathVar;
class PrimitiveInputChannel;
class Table;
class TransientObject;

class KORVANT_CORE_API NwChart : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static KeywordTable keywords;
    static MemberTable members;
    static std::int32_t classNumber;
    static constexpr std::int32_t activeMemberId = 1;

    static constexpr std::int32_t sampleEventType = 9;
    // "At least one of the input channels of the chart\n'%'\nis not watchable."
    static constexpr std::uint32_t notWatchableMessage = 8639;

    enum Category : std::uint8_t { chart = 1, xyChart = 2, plotter = 3, histogram = 4 };
    enum SampleMode : std::uint8_t { onChange = 0, atIntervals = 1, afterEveryEvent = 2 };

    // Own bits in ownFlags().
    enum Own : std::uint32_t {
        ownDataTable = 0x1,
        ownChannelTable = 0x2,
        ownColorTable = 0x4,
        ownAnnotations = 0x8,
        ownRange = 0x10,
        ownDisplayInFrame = 0x20,
        ownCategory = 0x40,
        ownChartType = 0x80,
        ownDataInColumns = 0x100,
        ownLegend = 0x200,
        ownEffect = 0x400,
        ownGraphOrTable = 0x800,
        ownMainTitle = 0x1000,
        ownSubtitle = 0x2000,
        ownXLabel = 0x4000,
        ownYLabel = 0x8000,
        ownZLabel = 0x10000,
        ownXLog = 0x20000,
        ownYLog = 0x40000,
        ownXGrid = 0x80000,
        ownYGrid = 0x100000,
        ownUseChannels = 0x200000,
        ownSampleMode = 0x400000,
        ownSampleInterval = 0x800000,
        ownXScaleAndClasses = 0x1000000,
        ownYScale = 0x2000000,
        ownCamera = 0x4000000,
        ownLabelFont = 0x8000000,
        ownTitleFont = 0x10000000,
        ownSubtitleFont = 0x20000000,
        ownTableFont = 0x40000000,
        ownNumValues = 0x80000000,
    };
    // Own bits in ownFlags2().
    enum Own2 : std::uint32_t {
        ownViewInterval = 0x1,
        ownNullHandling = 0x2,
        ownMarkerSize = 0x4,
        ownMetricPrefixes = 0x8,
        ownCollectData = 0x10,
        ownStatistics = 0x20,
        ownFrameSize = 0x40,
    };
    // statisticsOptions: apply the statistics set-up again at the start of a run.
    static constexpr std::uint32_t reApplyStatisticsBit = 1u << 10;
    // Bits of displayFlags() beside the fields of several bits.
    enum Display : std::uint32_t {
        legendMask = 0xF,
        effectMask = 0xF0,
        graphOrTableMask = 0x300,
        metricPrefixes = 1u << 10,
        useInputChannels = 1u << 11,
        channelsOutdated = 1u << 12,
        dataInColumns = 1u << 13,
        xLogarithmic = 1u << 14,
        yLogarithmic = 1u << 15,
        xGrid = 1u << 16,
        yGrid = 1u << 17,
        scrollBar = 1u << 18,
        accumulate = 1u << 19,
        gapIfNull = 1u << 20,
        stepCurve = 1u << 22,
        plottingTimes = 1u << 23,
        markerSizeMask = 3u << 24,
    };

    // A font of the fixed list of eleven names, and its style: bits 0-2 the size step, bit 3
    // bold, bit 4 italic.
    struct ChartFont {
        std::uint8_t index = 0;
        std::uint8_t style = 4;
        bool operator==(const ChartFont&) const = default;
    };
    static constexpr std::int32_t fontNameCount = 11;
    static const char* const fontNames[fontNameCount];
    // The own bits of the label, title, subtitle and table fonts.
    static constexpr std::uint32_t fontOwnBits[4] = {ownLabelFont, ownTitleFont, ownSubtitleFont,
                                                     ownTableFont};

    // Which chart types a category offers, and which effects a category and chart type offer.
    static bool showsChartType(std::uint8_t category, std::uint8_t type);
    static bool offersEffect(std::uint8_t category, std::uint8_t type, std::uint8_t effect);

    // The categories in the order the user picks them, and their names in the model language.
    static constexpr std::uint8_t categoryOrder[4] = {chart, histogram, plotter, xyChart};
    static const char* categoryName(std::uint8_t category);

    static constexpr std::int32_t minNumValues = 30;
    static constexpr std::int32_t maxNumValues = 100000;
    static constexpr std::int32_t maxClasses = 10000;
    static constexpr std::int32_t annotationColumns = 7;
    static constexpr std::int32_t showCommand = 34391;

    // Without source: mode 3 a bare chart owning nothing, without tables, path and colour
    // table (the reader's shell); any other mode a new chart owning everything. With a source
    // every setting is copied; mode 4 keeps the source's own bits, mode 2 owns everything,
    // every other mode nothing: what is not own is shared with the source.
    NwChart(NwChart* source, int mode);
    ~NwChart() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    // Settings. setChartType, setSampleMode, setSampleInterval, setDisplayBits and
    // setMainTitle make their setting own and pass it to the derived charts; the other setters
    // change only the chart, as inheriting calls them.
    std::uint8_t category() const { return category_; }
    // Plotter and histogram always use input channels, the XY chart never (that choice becomes
    // own); a new category frees the buffers, selects the category's icon and schedules
    // sampling again.
    void setCategory(std::uint8_t category);
    std::uint8_t chartType() const { return chartType_; }
    void setChartType(std::uint8_t type);
    std::uint8_t sampleMode() const { return sampleMode_; }
    void setSampleMode(std::uint8_t mode);
    double sampleInterval() const { return sampleInterval_; }
    void setSampleInterval(double seconds);
    bool collectsData() const { return collectData_; }
    // Pauses or resumes collecting: a histogram does not count the pause, a plotter shows it
    // as a gap.
    void setCollectData(bool on);
    std::int32_t numValues() const { return numValues_; }
    // The plotter's samples per channel, clamped to 30 to 100000; the newest samples stay.
    void setNumValues(std::int32_t count);
    // The histogram's classes: lower bound of class 1, fixed count (0 or less: growing) and
    // width; other values free the buffers.
    void setHistogramClasses(std::int32_t first, std::int32_t count, double width);
    std::int32_t firstInterval() const { return firstInterval_; }
    std::int32_t numIntervals() const { return numIntervals_; }
    double classWidth() const { return classWidth_; }
    std::int32_t numClasses() const { return numClasses_; }
    // Sets or clears the bits of displayFlags given in `mask`, with the own bits given.
    void setDisplayBits(std::uint32_t mask, bool on, std::uint32_t own, std::uint32_t own2 = 0);
    std::uint32_t displayFlags() const { return displayFlags_; }
    std::uint32_t ownFlags() const { return ownFlags_; }
    std::uint32_t ownFlags2() const { return ownFlags2_; }
    float nullValue() const { return nullValue_; }
    const std::u16string& mainTitle() const { return mainTitle_; }
    void setMainTitle(const std::u16string& text);
    const std::u16string& xLabel() const { return xLabel_; }
    const std::u16string& yLabel() const { return yLabel_; }
    ChartFont labelFont() const { return fonts_[0]; }
    const ChartColorTable* colorTable() const { return colorTable_.get(); }
    Table* annotations() const { return annotations_; }
    // The texts (paths or formulas) of the input channels, read column by column.
    Table* inputChannels() const { return inputChannels_; }
    const PathVar* dataTable() const { return dataTable_.get(); }
    IChartWindows::Rect windowRect() const { return windowRect_; }

    // "The x-range is too large.", "The number of values is too large."
    static constexpr std::uint32_t xRangeTooLargeMessage = 8230;
    static constexpr std::uint32_t tooManyValuesMessage = 8229;
    // The name of a sample mode in the model language.
    static const char* sampleModeName(std::uint8_t mode);
    // The name of a graph-or-table choice (1 to 3) in the model language.
    static const char* graphOrTableName(std::uint8_t choice);
    // The settings its dialog edits, each group with its own state.
    struct DialogSettings {
        bool useInputChannels = false;
        std::string dataTable;
        std::string range;
        bool dataInColumns = false;
        std::uint8_t sampleMode = onChange;
        double sampleInterval = 60.0;
        std::uint8_t category = chart;
        bool accumulate = false;
        bool stepCurve = false;
        bool displayInFrame = false;
        // 1 graph, 2 table, 3 both.
        std::uint8_t graphOrTable = 1;
        std::int32_t cameraRotation = 180;
        std::int32_t cameraHeight = 15;
        bool gapIfNull = false;
        float nullValue = -999999.0F;
        // In metres at the scale of the chart's frame.
        double frameWidth = 5;
        double frameHeight = 5;
        bool xGrid = false;
        bool yGrid = false;
        bool xLog = false;
        bool yLog = false;
        std::int32_t xGridLines = 25;
        // 0: none.
        double yGridInterval = 0;
        // 1e308 and -1e308: automatic.
        double yMin = 1e308;
        double yMax = -1e308;
        // The x range, -1 automatic; a histogram's is its classes' from the first class's lower
        // bound to the last one's, each classWidth wide.
        std::int32_t xFrom = -1;
        std::int32_t xTo = -1;
        double classWidth = 1.0;
        std::int32_t numValues = 200;
        bool scrollBar = false;
        double viewInterval = 3600.0;
        // In grid units per second, 0.1 to 12.
        double feedRate = 6.0;
        // Title, subtitle and the labels of the x, y and z axes.
        std::u16string texts[5];
        // Label, title, subtitle and table.
        ChartFont fonts[4];
        bool collectData = true;
        // The groups' own bits of ownFlags().
        std::uint32_t own = 0;
        bool ownCollectData = false;
        bool ownViewInterval = false;
        bool ownFrameSize = false;
        bool ownNullHandling = false;
        // The marker size step 0 to 3.
        std::uint8_t markerSize = 0;
        bool ownMarkerSize = false;
        ChartColorTable colors;
        bool ownColors = false;
    };
    static constexpr std::uint32_t dialogOwnBits =
        ownUseChannels | ownDataTable | ownRange | ownDataInColumns | ownSampleMode |
        ownGraphOrTable | ownCamera | ownSampleInterval | ownCategory | ownDisplayInFrame |
        ownXGrid | ownYGrid | ownXLog | ownYLog | ownYScale | ownXScaleAndClasses | ownNumValues |
        ownMainTitle | ownSubtitle | ownXLabel | ownYLabel | ownZLabel | ownLabelFont |
        ownTitleFont | ownSubtitleFont | ownTableFont;
    static constexpr std::uint32_t textOwnBits[5] = {ownMainTitle, ownSubtitle, ownXLabel,
                                                     ownYLabel, ownZLabel};
    DialogSettings dialogSettings() const;
    // The own groups take the wanted values, the others the origin's; a y maximum not above a
    // set minimum, and a minimum not above 0 on a logarithmic y axis, become automatic, and an
    // interval not above 0 keeps the chart's. Too many classes or values are told and limited;
    // a new plotter window ends at a step of the window after the current time. The camera
    // height lies within -50 to 50 and the frame size within 10 to 3000 pixels; a chart shown
    // in the frame is drawn again when it changes. Leaving the input
    // channels stops applying the statistics set-up again. The channels are rebuilt and the derived
    // charts follow.
    void applyDialogSettings(const DialogSettings& wanted);

    // The statistics set-up: the chart takes every object of chosen classes in its frame.
    static constexpr std::int32_t statisticsWizardCommand = 34397;
    // Entry k of the classes is bit k of statisticsClasses: the class (an object matches only
    // its very class) and the keyword of its display name.
    struct StatisticsClass {
        const XQHRuntimeClass* classRecord;
        std::uint32_t nameKeyword;
    };
    static constexpr std::int32_t statisticsClassCount = 19;
    static const StatisticsClass statisticsClassTable[statisticsClassCount];
    // The entries of a statistics chart: names, colours, markers and attributes.
    struct StatisticsTemplate;
    std::int32_t statisticsClasses() const { return statisticsClasses_; }
    // Bits 0-3 sort criterion, 4-6 resource types, 7 include sub-frames, 8-9 statistic type,
    // 10 apply again at every run start.
    std::uint32_t statisticsOptions() const { return statisticsOptions_; }
    // Asks the installed wizard; on OK the set-up becomes own (or the class's, when the chart
    // has one and inheriting was kept) and is applied. False when nothing was asked or the user
    // cancelled.
    bool runStatisticsWizard();
    // The channel table is filled with the statistics attributes of the matching objects of
    // the chart's frame, sorted by name or by the sort criterion's value, the chart is set up
    // for the statistics, and its window opens.
    void applyStatisticsSetup();

    // Dropping objects on the chart adds their statistics or values as channels.
    // "Adds the object to the channels to display", "Displays the object".
    static constexpr std::uint32_t addsChannelsHint = 8244;
    static constexpr std::uint32_t displaysObjectHint = 8245;
    // The choice of the statistics a first dropped station or exporter sets up.
    static constexpr std::uint32_t statisticsTypeTitle = 9626;
    static constexpr std::uint32_t statisticsTypePrompt = 9627;
    // The object's Drag&Drop control first; then dropped objects become channels (Shift held:
    // instead of the channels there were), and the question says so.
    bool onDrop(const CDragDropData& drop, Pair point, int mode, std::string* hint) override;
    // The dropped objects' channels: with `replace` the channel table is emptied first. When
    // any was added the chart's channels are rebuilt, its window opens and sampling starts;
    // false, with a warning beep, when none was.
    bool takeDroppedObjects(const std::vector<NwObj*>& objects, bool replace);

    // The member ids of Annotations and InputChannels.
    static constexpr std::int32_t annotationsMemberId = 26;
    static constexpr std::int32_t inputChannelsMemberId = 31;
    // A derived chart's annotations or channel table becomes a copy of the origin's (own) or
    // the origin's very table; leaving or taking the origin's channel table stops applying the
    // statistics set-up again. Nothing without an origin, whose tables are always own.
    void setTableOwn(bool channels, bool own);

    // The data range as "{from column,from row}..{to column,to row}", each 0 written as "*".
    std::string formatDataRange() const;
    // "{%d,%d}..{%d,%d}" or "`[%d,%d]..`[%d,%d]", "*" read as 0; a text of fewer than four
    // numbers gives 0, 0, 0, 0.
    void parseDataRange(const char* text);
    std::int32_t rangeFromColumn() const { return range_[0]; }

    // Data collection.
    std::int32_t channelCount() const { return static_cast<std::int32_t>(channels_.size()); }
    // Rebuilds the channels from the channel table (channel mode) or on the data table's
    // change attribute (table mode with sampling on change), then the buffers: a plotter keeps
    // its samples and a histogram its classes for the channels that stay. With `report` a
    // channel that cannot be watched is told to the user.
    void rebuildChannels(bool report);
    // The sampling events of the run: one at intervals, or a record after every event.
    void scheduleSampling();
    void samplePlotter();
    void sampleHistogram();
    void classifyChannel(std::int32_t channel);
    // As at the start of a run, then drawn.
    void resetValues();
    // The collected values into the table, whose rows below the header go first: the plotter's
    // samples from the first with a value on (column 1 the times, then a column a channel, in
    // base units), the histogram's classes in percent of the time counted (a row a class, row
    // names their bounds), or the channels' current values of a chart.
    void putValuesIntoTable(Table& table);
    // Plotter: N times, oldest first; channel i's samples at i x N, oldest first.
    const std::vector<double>& sampleTimes() const { return sampleTimes_; }
    const std::vector<float>& plotValues() const { return plotValues_; }
    // Histogram: class k of channel i at i + C x k, in seconds; the class of each channel.
    const std::vector<double>& classTimes() const { return classTimes_; }
    const std::vector<std::int32_t>& classIndexes() const { return classIndex_; }
    double scrollTime() const { return scrollTime_; }
    double histogramStart() const { return histogramStart_; }

    // The chart window.
    bool hasWindow() const { return window_ != nullptr; }
    // Makes the window when there is none, and draws.
    void openChartWindow();
    // Keeps the window's rectangle for the next opening, then destroys the window.
    void closeChartWindow();
    void destroyChartWindow();
    // The window takes the changed settings and the values of the category and repaints;
    // nothing without a window.
    void refreshChart();
    // A chart shown in the frame draws its window's picture there, making that window when
    // the frame first paints it; any other draws its icon.
    void updateDisplay(const DrawRecord& record) override;
    // Shown in the frame: its position and its frame size.
    std::optional<Rect> getIconRect(bool scaled) const override;
    // Shown in the frame (and no class): the rectangle drawn becomes the chart's place and
    // frame size, at least 10 pixels a side; else the icon is stretched.
    void fitInto(const Rect& rect) override;
    // Show: an open window comes to the top, else the window opens and sampling starts. The
    // statistics wizard command runs the wizard.
    bool handleMenuCommand(std::int32_t command) override;
    // The picture the 3D view shows of the chart, its width and height in metres at the scale
    // of its frame; the chart gets a window for the 3D view when it has none. False, with the
    // sizes set, when no picture can be drawn.
    bool getChartBitmap(double& width, double& height, ImageFile::Picture& picture);
    // A picture made by a windowless chart of the size in its place (the open window's own
    // without a size, its client size for 0 x 0; a size with one side 0 keeps the window's
    // aspect ratio); the end puts the window back. Answers the picture's size.
    IChartWindows::Rect beginOffscreenCopy(const IChartWindows::Rect* size);
    void endOffscreenCopy();
    // A PNG file of the chart; false when it was not written.
    bool copyChartToFile(const std::u16string& path, std::int32_t width, std::int32_t height);
    // The chart as SVG without its XML declaration; a side of 0 is completed as for the
    // off-screen copy.
    IChartWindows::Rect appendSvg(std::int32_t width, std::int32_t height, std::string& buffer);
    // "<figure>", the chart as an SVG image of the size (pixels, or millimetres), titled with
    // the caption or else the chart's path, the caption as the figure's caption, "</figure>".
    std::string htmlFigure(const std::string* caption, IChartWindows::Rect size,
                           bool inMillimetres);
    std::uint16_t frameWidth() const { return frameWidth_; }
    std::uint16_t frameHeight() const { return frameHeight_; }
    bool displaysInFrame() const { return displayInFrame_; }
    // The redraw timer's procedure: every chart queued since is drawn, the last first. False
    // when none was queued: the timer may stop.
    static bool redrawQueuedCharts();
    // Drops what waits for the timer and redraws, with their 3D pictures, the charts that show
    // a window or a picture and collect data: the end of a run shows them as it left them.
    static void redrawAllCharts();
    // A 3D view left the frame: unless a 2D window shows it, its charts that show a window or
    // a picture are redrawn with their 3D pictures, and so are those of its frames that no 2D
    // window shows.
    static void redrawChartsOfFrameLeftIn3D(const Network& frame);

    void simReset(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    // A channel tells of a change (1) or of something it watches going (2).
    void NotifyObserver(std::uint64_t id, SubjectMessage message,
                        const ZYQ_TableString* name) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // A write makes the setting own and passes it to the derived charts; Active opens or
    // closes the window.
    bool accessMember(MemberAccess& request) override;
    // A font member's name reaches one name further, into the font.
    MemberPathReach memberPathReach(const ZYQ_TableStringEntry* member,
                                    const ZYQ_TableStringEntry* next) const override;

    // "NwChart {", the icon's keys, the chart's own settings and its buffers, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // Phase 0: inherited settings, old files brought up to date; phase 1: the loaded buffers
    // get their channels.
    void afterLoad(int phase) override;
    // What the derived charts do not own follows this chart.
    void propagateToDerivatives() override;

private:
    // Adds the matching objects of the frame (of its sub-frames too when they count), the last
    // one first.
    void collectStatisticsObjects(const Network& frame, std::vector<NwObj*>& objects) const;
    // Category 1 (bars) or 4 (occupancy histogram) with the template's scales, labels and
    // series; what the user made own stays.
    void configureForStatistics(std::uint8_t category, const StatisticsTemplate& entries);
    // Cell (column, j) of the channel table: the path and the attribute of entry j.
    void fillStatisticsRow(const std::string& path, std::int32_t column,
                           const StatisticsTemplate& entries);
    // A frame adds each of its objects, named from the chart; a lockout zone the stations it
    // holds, as bars; any other object itself. A manual drop ends applying the statistics set-up
    // again.
    bool addDroppedObjects(NwObj& object, bool ask, int choices);
    // The channels of one object: statistics of stations, units, vehicles, worker pools and
    // resource exporters by the template the channel table already has (or, asking, the user's
    // choice among `choices`: bit 0 resource, bit 1 occupancy, bit 2 energy statistics), a
    // variable's value, or a table's data. `extra` replaces the new channel's header; `request`
    // forces a category (-1: none).
    bool addObjectChannels(NwObj& object, const std::string* extra, int request, bool ask,
                           int choices);
    // A table or time sequence shown as the chart's data.
    void showTable(NwObj& holder, const std::string& text);
    // A variable's value as a new channel row.
    void addVariableChannel(const std::string& text);
    // An inherited channel table gives way to an own empty one.
    void startOwnChannelTable();
    void setChannelCell(std::int32_t column, std::int32_t row, const std::string& text);
    ChartWindowCalls* windowCalls() const;
    void sendProperties(ChartWindowCalls& calls);
    // The annotation table's lines and marks, row by row.
    void sendAnnotations(ChartWindowCalls& calls);
    // Precision, y axis and values of S series of P points.
    void sendValues(ChartWindowCalls& calls, std::vector<float>& values, unsigned series,
                    unsigned points, double precision, bool allTimes);
    // The table that dataTable names, or null when it names none.
    List2D* resolvedDataTable() const;
    void drawTableData(ChartWindowCalls& calls);
    void drawChannelData(ChartWindowCalls& calls);
    void drawPlotter(ChartWindowCalls& calls);
    void drawHistogram(ChartWindowCalls& calls);
    // XY chart: the x values from the table's first column (or row); a first column of times
    // gives a time axis with round divisions and the series' labels.
    void sendXValuesFromTable(ChartWindowCalls& calls, const List& table, std::int32_t c1,
                              std::int32_t r1, unsigned series, unsigned points);
    // Labels from the headers of the table's range, then the x scale.
    void sendSeriesLabels(ChartWindowCalls& calls, const List& table, std::int32_t c1,
                          std::int32_t c2, std::int32_t r1, std::int32_t r2);
    // A series a channel, labelled by the row header of its row in the channel table.
    void sendChannelLabels(ChartWindowCalls& calls);
    Network* displayingFrame() const;
    // The scale of the chart's frame, 0.05 outside a frame.
    double frameMetresPerPixel() const;
    void invalidateFrameArea();
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // The dialog's x range: a histogram's classes, else the x scale.
    void takeXRange(const DialogSettings& wanted);
    // The dialog's feed rate (grid units per second) and window length (seconds).
    void takePlotterWindow(double viewInterval, double feedRate);
    // copyBitmapToClipboard and printChart through a windowless copy, showPrintDialog through
    // the window; false only for a print dialog of a chart shown in the frame without window.
    bool copyOrPrint(std::int32_t id, MemberAccess& request);
    // After a write: the window takes the settings again and the derived charts follow.
    void changedBySetting();
    // An inherited colour table becomes a copy of its own.
    void makeColorTableOwn();
    // setRGB and the colour getters.
    void accessColor(std::int32_t id, MemberAccess& request);
    // A series' line style, weight and marker by their names, and back into three variables.
    void setLineStyleByName(MemberAccess& request);
    void getLineStyleNames(MemberAccess& request) const;
    // The chart's picture as an icon of another object: the icon of that number or name gets
    // it, or a new one.
    void copyBitmapToIcon(MemberAccess& request);
    // getHTMLCode: the chart as an HTML figure, by the arguments' forms.
    void htmlCode(MemberAccess& request);
    // The object, or the object a path names, adds its channels as if dropped without asking.
    bool addObjectByMethod(const TransientObject& argument);
    bool accessDataTable(MemberAccess& request);
    // The chart's font members: the font's name, or with a member behind it the font's size,
    // bold or italic; false for a member a font does not have.
    bool accessFont(std::int32_t font, MemberAccess& request);
    // The members that read and write one setting.
    bool accessSetting(std::int32_t id, MemberAccess& request);
    // A copy of the table becomes the own channel table.
    void takeChannelTable(const Table& table);
    void setDisplayFlag(std::uint32_t bit, bool on) {
        displayFlags_ = on ? displayFlags_ | bit : displayFlags_ & ~bit;
    }
    void copySettingsFrom(const NwChart& source);
    void makeOwnParts();
    // The settings whose own bits are clear, from the origin.
    void takeInheritedFrom(const NwChart& origin);
    void initChartTable();
    // Freed buffers are made again by the next rebuild of the channels (at the latest at the
    // next reset).
    void freeBuffers();
    bool hasHistogramBuffers() const;
    bool hasPlotterBuffers() const;
    double now() const;
    // The channel's value as a plotter sample.
    float sampleOf(std::int32_t channel);
    double classValueOf(std::int32_t channel);
    void resetPlotterValues(std::int32_t firstChannel);
    void putPlotterValues(Table& table);
    void putHistogramValues(Table& table);
    void resetHistogramValues(std::int32_t firstChannel);
    void resizeBuffers(std::int32_t oldCount, bool hadBuffer);
    void growClasses(std::int32_t classes);
    void compressRepeats(bool& shift);
    void shiftSamples();
    // Queues the chart for the redraw timer, which the installed windows start.
    void queueRedraw();
    void forgetQueuedRedraw();
    // Listed while the chart shows a window or a picture.
    void enterOpenCharts();
    void leaveOpenCharts();
    std::string channelText(std::int32_t column, std::int32_t row) const;
    bool readOwnKeyword(std::int32_t id, ObjFileReader& reader);
    // The old colour list: the series' line styles and markers packed into the colours' top
    // bytes, or the markers by the series' positions.
    void readOldColors(ObjFileReader& reader, bool hex, bool mapByPosition);
    // The oldest form: a table of colour numbers (column 1) and line widths (column 2).
    void setColorsFromTable(const Table& table);
    void writeOwnKeywords(ObjFileWriter& writer);
    void writeBuffers(ObjFileWriter& writer) const;
    // The chart hears of every change of the channel table it holds (own or shared).
    void watchChannelTable();
    void unwatchChannelTable();
    // On change, the chart hears of every change of a data table that a method linked it to
    // as a table value, which no path names for a channel to watch.
    void watchDataList(List& list);
    void unwatchDataList();
    // Rebuilds the channels here and in the derived charts that use input channels and share
    // the channel table, recursively.
    void rebuildDerivedChannels();
    // Settings of files older than the current format brought up to date.
    void upgradeOlderFile();
    // Counts read from a file that do not fit the buffers' shape drop the buffers.
    void dropBuffersThatDoNotFit();

    double sampleInterval_ = 60.0;
    double classWidth_ = 1.0;
    double viewInterval_ = 3600.0;
    double yScaleMin_ = 1e308;
    double yScaleMax_ = -1e308;
    double yGridLineInterval_ = 0;
    double scrollTime_ = -1e300;
    double histogramStart_ = 0;
    std::int32_t xScale_[2] = {-1, -1};
    std::int32_t range_[4] = {0, 0, 0, 0};
    std::int32_t firstInterval_ = 0;
    std::int32_t numIntervals_ = 0;
    std::int32_t numValues_ = 200;
    std::int32_t numClasses_ = 0;
    std::int32_t loadedChannelCount_ = 0;
    // The product version of the file the chart was read from until it is brought up to date.
    std::int64_t readVersion_ = 0;
    std::int32_t statisticsClasses_ = -1;
    std::uint32_t statisticsOptions_ = 0xF0;
    std::uint32_t displayFlags_ = 0x2100512;
    std::uint32_t ownFlags_ = 0;
    std::uint32_t ownFlags2_ = 0;
    IChartWindows::Rect windowRect_{50, 50, 200, 200};
    float nullValue_ = -999999.0F;
    std::uint16_t frameWidth_ = 100;
    std::uint16_t frameHeight_ = 100;
    std::uint16_t cameraRotation_ = 180;
    std::int8_t cameraHeight_ = 15;
    bool collectData_ = true;
    bool displayInFrame_ = false;
    bool propertiesChanged_ = false;
    // The frame picture has the size of the zoom it was made for.
    bool frameBitmapSized_ = false;
    float frameBitmapZoom_ = 1.0F;
    bool activeInFile_ = false;
    std::uint8_t category_ = chart;
    std::uint8_t chartType_ = 2;
    std::uint8_t sampleMode_ = onChange;
    std::uint8_t feedRate_ = 60;
    std::uint8_t xGridLines_ = 25;
    // Label, title, subtitle and table.
    ChartFont fonts_[4];
    std::u16string mainTitle_;
    std::u16string subtitle_;
    std::u16string xLabel_ = u"x";
    std::u16string yLabel_ = u"y";
    std::u16string zLabel_;
    // Shared with the origin while not own.
    std::shared_ptr<PathVar> dataTable_;
    std::shared_ptr<ChartColorTable> colorTable_;
    // Held (List::addHolder) while shared.
    Table* annotations_ = nullptr;
    Table* inputChannels_ = nullptr;
    ChartWindow* window_ = nullptr;
    // While an off-screen copy draws: the copy, and the window it stands in for.
    ChartWindow* offscreenCopy_ = nullptr;
    ChartWindow* setAsideWindow_ = nullptr;
    // The observer entry on the channel table; 0 while there is none.
    std::uint64_t channelListObserverKey_ = 0;

    std::vector<std::unique_ptr<PrimitiveInputChannel>> channels_;
    // Table mode: watches the data table's change attribute.
    std::unique_ptr<InputChannel> tableChannel_;
    // Or the linked table value watched, and the observer entry on it (0 while there is none).
    ObjLink* watchedDataList_ = nullptr;
    std::uint64_t dataListObserverKey_ = 0;
    std::vector<double> sampleTimes_;
    std::vector<float> plotValues_;
    std::vector<double> classTimes_;
    std::vector<std::int32_t> classIndex_;
};
