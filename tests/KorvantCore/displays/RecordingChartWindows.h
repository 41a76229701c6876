// Chart windows that record what the charts ask of them, one line a call ("setTitle Läufe"),
// and whose rectangle moves as the user would move it.
#pragma once

#include "KorvantCore/displays/ChartWindowCalls.h"
#include "KorvantCore/displays/IChartWindows.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The recorder behind one chart window. It keeps little state of its own, and most answers are
// fixed, so that charts can run through their calls without drawing anything.
class RecordingChartCalls : public ChartWindowCalls {
public:
    // The one colour of the pictures getPng answers, 0xAARRGGBB.
    static constexpr std::uint32_t pngColour = 0xFF336699;
    // Keeps a reference to the log and not a copy, so the log must outlive this object.
    explicit RecordingChartCalls(std::vector<std::string>& log) : log_(log) {}

    // Fixed answer, so charts under test are always told that the window is not a 3D one.
    bool is3DChart() const override { return false; }
    void setType(int type, int effect, bool xValuesGiven) override;
    void setWindowTitle(const std::u16string& text) override;
    void setTitle(const std::u16string& text) override;
    void setSubtitle(const std::u16string& text) override;
    void setLegendLocation(int location) override;
    void setXAxisLabel(const std::u16string& text) override;
    void setYAxisLabel(const std::u16string& text) override;
    void setZAxisLabel(const std::u16string& text) override;
    void setMetricPrefixes(const char16_t* prefixes) override;
    void setXLogScale(bool on) override;
    void setYLogScale(bool on) override;
    void setYScale(double min, double max) override;
    void setCamera(int rotation, int height) override;
    void setGridEnable(bool xGrid, bool yGrid) override;
    void setNumLabels(unsigned count, double spacing) override;
    void setSpecialColors(const std::uint32_t colours[4]) override;
    void setShowGraphOrTable(int show) override;
    void setColors(const std::vector<std::uint32_t>& colours) override;
    void setLineStyles(const std::vector<int>& styles) override;
    void setPointTypes(const std::vector<int>& types, unsigned symbolSize) override;
    void setLabelFont(const Font& font) override;
    void setTitleFont(const Font& font) override;
    void setSubtitleFont(const Font& font) override;
    void setTableFont(const Font& font) override;
    void setNullData(double value, bool on) override;
    void setPrecision(float range) override;
    bool setYValues(std::vector<float>& values, unsigned series, unsigned points) override;
    void setXValues(std::vector<float>& values) override;
    void setPointLabel(const std::u16string& text, unsigned index) override;
    void setSubsetLabel(const std::u16string& text, unsigned index) override;
    void setXScale(int first, int last) override;
    void setXScale(double from, double to, double origin) override;
    void setTimeYScale(double min, double max, std::vector<float>& values, int series,
                       int points) override;
    // True from setTimeYScale until enableDefaultYScale or setType. setYScale leaves it as it is.
    bool hasTimeYScale() const override { return timeYScale_; }
    void enableDefaultYScale() override;
    void drawVerticalGridLine(double x, const std::u16string& text) override;
    void drawHorizntlLine(double y, const std::u16string& text, std::uint32_t colour,
                          int style) override;
    void drawVerticalLine(double x, const std::u16string& text, std::uint32_t colour,
                          int style) override;
    void drawXAxisAnnotation(double x, const std::u16string& text, std::uint32_t colour) override;
    void drawYAxisAnnotation(double y, const std::u16string& text, std::uint32_t colour) override;
    void drawPoint(double x, double y, const std::u16string& text, std::uint32_t colour,
                   int style) override;
    void beginLine(double x, double y, const std::u16string& text, std::uint32_t colour,
                   int style) override;
    void extndLine(double x, double y, const std::u16string& text, std::uint32_t colour) override;
    void drawLine(double x1, double y1, double x2, double y2, const std::u16string& text,
                  std::uint32_t colour, int style) override;
    void endPropertySetting() override;
    void resizeMemBitmap(int width, int height, float zoom) override;
    bool drawMemPicture(DeviceContext& dc, int x, int y, int width, int height) override;
    bool copyToClipboard(int width, int height) override;
    void print(double width, double height, int orientation) override;
    void showPrinterDialog(double width, double height) override;
    bool copyToFile(const std::u16string& path, int width, int height) override;
    std::string getSvg(int width, int height) override;
    // A PNG of the size, one colour.
    std::vector<unsigned char> getPng(int width, int height) override;

    // The values given last.
    std::vector<float> yValues;

private:
    // Every line goes through here and is appended at the end, which keeps the log in call order.
    void add(std::string line) { log_.push_back(std::move(line)); }

    // Owned by the RecordingChartWindows that made this object and shared with its other windows.
    std::vector<std::string>& log_;
    // Shape of the last setYValues call, kept to tell whether the next one changes it.
    unsigned series_ = 0;
    unsigned points_ = 0;
    bool timeYScale_ = false;
};

// Takes the place of the window system for as long as it lives: it makes the recorders, owns them
// together with their log, and counts the other requests. Tests read its public fields directly
// and set movedTo to steer what the charts see.
class RecordingChartWindows : public IChartWindows {
public:
    // Installing in the constructor means that the object must exist before the code under test
    // asks for its windows.
    RecordingChartWindows() { IChartWindows::install(this); }
    // Passes nullptr so that no pointer to the dead object stays installed. It does so whichever
    // object was installed last, so two of them should not overlap.
    ~RecordingChartWindows() override { IChartWindows::install(nullptr); }
    ChartWindow* create(NwChart&, DisplayKind kind, const Rect& rect) override;
    // Only counts. The recorder stays alive in windows_, so its state can still be read after the
    // chart has closed its window.
    void destroy(ChartWindow*) override { ++destroyed; }
    // The same rectangle for every window, not the one given to create. A test changes movedTo to
    // act as the user who moves or resizes a window.
    Rect inqRect(const ChartWindow*) const override { return movedTo; }
    ChartWindowCalls* calls(ChartWindow* window) override;
    std::size_t memUsage(const ChartWindow*) const override { return 0; }
    // No timer runs; a test that needs a redraw has to cause it itself.
    void startRedrawTimer() override { ++timerStarts; }
    void bringToTop(ChartWindow*) override { ++broughtToTop; }

    // How often a pass of calls ended.
    int refreshes() const;
    // Whether a line of the log starts with the text.
    bool called(const std::string& start) const;
    // The recorder of the latest create, even if that window has been destroyed since. At least
    // one window must have been created, as back() on an empty vector is undefined.
    RecordingChartCalls& lastCalls() { return *windows_.back(); }

    // The rectangles as asked for, in order of creation; later moves don't change them.
    std::vector<Rect> created;
    std::vector<DisplayKind> kinds;
    // Never cleared by this class. A test that looks at one step only can clear it first.
    std::vector<std::string> log;
    // Answered by inqRect even when no test has set it.
    Rect movedTo{300, 200, 400, 250};
    int destroyed = 0;
    int timerStarts = 0;
    int broughtToTop = 0;

private:
    // Held by pointer so that the handles given out stay valid when the vector grows. Declared
    // after log, so the recorders are destroyed before the log they refer to.
    std::vector<std::unique_ptr<RecordingChartCalls>> windows_;
};
