// What a chart tells its window of the chart server, and the pictures it asks of it: the
// kernel's view of one chart window, so that it draws without knowing the window library.
// Texts are UTF-16; the value arrays are work areas that the window may change.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class DeviceContext;

class KORVANT_CORE_API ChartWindowCalls {
public:
    struct Font {
        std::u16string face;
        std::uint8_t size = 0;
        bool bold = false;
        bool italic = false;
    };

    virtual ~ChartWindowCalls();

    virtual bool is3DChart() const = 0;
    virtual void setType(int type, int effect, bool xValuesGiven) = 0;
    virtual void setWindowTitle(const std::u16string& text) = 0;
    virtual void setTitle(const std::u16string& text) = 0;
    virtual void setSubtitle(const std::u16string& text) = 0;
    virtual void setLegendLocation(int location) = 0;
    virtual void setXAxisLabel(const std::u16string& text) = 0;
    virtual void setYAxisLabel(const std::u16string& text) = 0;
    virtual void setZAxisLabel(const std::u16string& text) = 0;
    // Null: no prefixes.
    virtual void setMetricPrefixes(const char16_t* prefixes) = 0;
    virtual void setXLogScale(bool on) = 0;
    virtual void setYLogScale(bool on) = 0;
    virtual void setYScale(double min, double max) = 0;
    virtual void setCamera(int rotation, int height) = 0;
    virtual void setGridEnable(bool xGrid, bool yGrid) = 0;
    virtual void setNumLabels(unsigned count, double spacing) = 0;
    // Colours 0xAABBGGRR.
    virtual void setSpecialColors(const std::uint32_t colours[4]) = 0;
    virtual void setShowGraphOrTable(int show) = 0;
    virtual void setColors(const std::vector<std::uint32_t>& colours) = 0;
    virtual void setLineStyles(const std::vector<int>& styles) = 0;
    virtual void setPointTypes(const std::vector<int>& types, unsigned symbolSize) = 0;
    virtual void setLabelFont(const Font& font) = 0;
    virtual void setTitleFont(const Font& font) = 0;
    virtual void setSubtitleFont(const Font& font) = 0;
    virtual void setTableFont(const Font& font) = 0;
    virtual void setNullData(double value, bool on) = 0;
    virtual void setPrecision(float range) = 0;

    // True when the number of series or points changed.
    virtual bool setYValues(std::vector<float>& values, unsigned series, unsigned points) = 0;
    virtual void setXValues(std::vector<float>& values) = 0;
    virtual void setPointLabel(const std::u16string& text, unsigned index) = 0;
    virtual void setSubsetLabel(const std::u16string& text, unsigned index) = 0;
    virtual void setXScale(int first, int last) = 0;
    virtual void setXScale(double from, double to, double origin) = 0;
    virtual void setTimeYScale(double min, double max, std::vector<float>& values, int series,
                               int points) = 0;
    virtual bool hasTimeYScale() const = 0;
    virtual void enableDefaultYScale() = 0;
    virtual void drawVerticalGridLine(double x, const std::u16string& text) = 0;

    // Annotations, drawn over the chart until the next setType.
    virtual void drawHorizntlLine(double y, const std::u16string& text, std::uint32_t colour,
                                  int style) = 0;
    virtual void drawVerticalLine(double x, const std::u16string& text, std::uint32_t colour,
                                  int style) = 0;
    virtual void drawXAxisAnnotation(double x, const std::u16string& text,
                                     std::uint32_t colour) = 0;
    virtual void drawYAxisAnnotation(double y, const std::u16string& text,
                                     std::uint32_t colour) = 0;
    virtual void drawPoint(double x, double y, const std::u16string& text, std::uint32_t colour,
                           int style) = 0;
    virtual void beginLine(double x, double y, const std::u16string& text, std::uint32_t colour,
                           int style) = 0;
    virtual void extndLine(double x, double y, const std::u16string& text,
                           std::uint32_t colour) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, const std::u16string& text,
                          std::uint32_t colour, int style) = 0;

    // Ends a pass of the calls above: the window repaints.
    virtual void endPropertySetting() = 0;

    // Pictures. A frame bitmap is drawn at the size times the zoom, perhaps oversampled.
    virtual void resizeMemBitmap(int width, int height, float zoom) = 0;
    // The frame bitmap drawn last into the context with its top-left corner at the logical
    // point, scaled to the logical size; false without a picture.
    virtual bool drawMemPicture(DeviceContext& dc, int x, int y, int width, int height) = 0;
    // Sizes in pixels (0 x 0: the window's choice) and for printing in millimetres.
    virtual bool copyToClipboard(int width, int height) = 0;
    virtual void print(double width, double height, int orientation) = 0;
    virtual void showPrinterDialog(double width, double height) = 0;
    // A PNG file; false when it could not be written.
    virtual bool copyToFile(const std::u16string& path, int width, int height) = 0;
    // Empty when drawing fails.
    virtual std::string getSvg(int width, int height) = 0;
    // The bytes of a PNG file; empty when drawing fails.
    virtual std::vector<unsigned char> getPng(int width, int height) = 0;
};
