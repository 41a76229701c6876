// One chart, drawn as a top-level window of its own or as a picture in memory that the core
// copies into its drawings. A configuration pass is setType, any setters, endPropertySetting.
// Texts are UTF-16; a null text counts as empty.
#pragma once

#include "Plotwell/PlotwellExport.h"
#include "platform/ui/ImageFile.h"

#include <cstddef>
#include <memory>
#include <string>

class CDropTarget;
class ChartControl;
class QWidget;

// A size in pixels, width then height.
struct SizeUShort {
    unsigned short width = 0;
    unsigned short height = 0;
};

struct ChartRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct ChartSize {
    int cx = 0;
    int cy = 0;
};

class PLOTWELL_API ChartWindow {
public:
    enum DisplayWindowType : unsigned char { window = 0, memoryBitmap = 1, memoryBitmapFor3D = 2 };
    enum FileFormat : int { pngFile = 0, bmpFile = 1 };
    using ChartType = int;
    using Effect = int;
    using LegendLoc = int;
    using ShowGraphTable = int;

    // The notices a window gives the core, posted on the event loop with the window: the user
    // closes the window (it stays until the core deletes it), or presses the left button above
    // its bottom 20 pixels.
    static constexpr unsigned noticeClose = 16;
    static constexpr unsigned noticeLeftButton = 513;
    using NoticeHook = void (*)(ChartWindow* window, unsigned notice);
    // Installed by the core at start-up; no notice is given while it is null.
    static NoticeHook noticeHook;
    // The core's duration formatter, seconds to text, for time axes.
    static std::u16string (*callbackPrintTime)(const double& seconds);

    // The parent (the core's main window) or null: without one there is no frame, and the
    // chart only renders into memory. The memory-bitmap types ignore the geometry.
    ChartWindow(int x, int y, short width, short height, QWidget* parent, void* caller,
                DisplayWindowType type, CDropTarget* dropTarget);
    ~ChartWindow();
    ChartWindow(const ChartWindow&) = delete;
    ChartWindow& operator=(const ChartWindow&) = delete;

    void bringToTop();
    void inqRect(short& x, short& y, unsigned short& width, unsigned short& height);
    void setPreMinWinRect(const ChartRect& rect);
    void setPreMinClientRect(const ChartRect& rect);

    void resizeMemBitmap(const SizeUShort* size, float zoom);
    void resizeMemBitmapFor3D(const SizeUShort* size);
    // The picture rendered last (memory-bitmap types); null in a window.
    const ImageFile::Picture* getMemDC();
    std::size_t memUsage() const;

    ChartControl* getHWND_PE() const;
    QWidget* getHWND_Wnd() const;
    const ImageFile::Picture* getBitmapHandle() const;
    float getOversamplingUnzoom() const;
    CDropTarget* getDropTarget() const;
    void* getCaller() const;
    int getNumPoints() const;
    int getNumSubsets() const;
    bool hasTimeYScale() const;
    bool is3DChart() const;

    // Type and appearance.
    void setType(ChartType type, Effect effect, bool xyGraph);
    void endPropertySetting();
    void setWindowTitle(const char16_t* text);
    void setTitle(const char16_t* text);
    void setSubtitle(const char16_t* text);
    void setXAxisLabel(const char16_t* text);
    void setYAxisLabel(const char16_t* text);
    void setZAxisLabel(const char16_t* text);
    void setMetricPrefixes(const char16_t* prefixes);
    void setXLogScale(bool on);
    void setYLogScale(bool on);
    void setGridEnable(bool xGrid, bool yGrid);
    void setLegendLocation(LegendLoc location);
    void setSpecialColors(const unsigned long colours[4]);
    void setColors(unsigned long* colours, unsigned count);
    void setLineStyles(int* styles, unsigned count);
    void setPointTypes(int* types, unsigned count, unsigned symbolSize);
    void setLabelFont(const char16_t* face, unsigned char size, bool bold, bool italic);
    void setTitleFont(const char16_t* face, unsigned char size, bool bold, bool italic);
    void setSubtitleFont(const char16_t* face, bool bold, bool italic);
    void setTableFont(const char16_t* face, unsigned char size);
    void setLegendFontSize(unsigned char size);
    void setShowGraphOrTable(ShowGraphTable show);
    void setNullData(double value, bool on);
    void setPrecision(float range);
    void setCamera(int rotation, int height);

    // Data and scales. The value arrays are work areas: their contents are undefined after.
    bool setYValues(float* values, unsigned subsets, unsigned points);
    void setXValues(float* values);
    void setPointLabel(const char16_t* text, unsigned index);
    void setSubsetLabel(const char16_t* text, unsigned index);
    void setNumLabels(unsigned count, double spacing);
    void setXScale(int first, int last);
    void setXScale(double from, double to, double origin);
    // 1e308 as minimum and -1e308 as maximum leave that limit free.
    void setYScale(double min, double max);
    void setTimeYScale(double min, double max, float* values, int subsets, int points);
    void enableDefaultYScale();

    // Annotations, drawn over the chart until the next setType.
    void drawHorizntlLine(double y, const char16_t* text, unsigned colour, int lineType, int axis);
    void drawVerticalLine(double x, const char16_t* text, unsigned colour, int lineType);
    void drawVerticalGridLine(double x, const char16_t* text);
    void drawXAxisAnnotation(double x, const char16_t* text, unsigned colour);
    void drawYAxisAnnotation(double y, const char16_t* text, unsigned colour);
    void drawPoint(double x, double y, const char16_t* text, unsigned colour, unsigned symbol);
    void beginLine(double x, double y, const char16_t* text, unsigned colour, unsigned lineStyle);
    void extndLine(double x, double y, const char16_t* text, unsigned colour);
    void drawLine(double x1, double y1, double x2, double y2, const char16_t* text, unsigned colour,
                  unsigned lineStyle);

    // Output. Sizes of print are in millimetres, the others in pixels.
    void print(double width, double height, int orientation);
    void showPrinterDialog(double width, double height);
    bool copyToClipboard(int width, int height);
    bool copyToFile(const char16_t* path, int width, int height, FileFormat format);
    // A block of std::malloc that the caller frees with std::free; null when rendering fails.
    void* getPng(const ChartSize& size, unsigned long* length);
    void* getSvg(const ChartSize& size, unsigned long* length);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
