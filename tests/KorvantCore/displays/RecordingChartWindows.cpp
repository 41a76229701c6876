/*
 * Turns chart calls into text: the setters, drawing and output calls each build a line from the
 * call's name and its arguments, separated by spaces, and add it to a log that belongs to
 * RecordingChartWindows. Since create passes that one log to each window, the lines of several
 * windows stand in call order with nothing to tell the windows apart. refreshes and called answer
 * from this text, so a changed line format changes what they find. Besides the log, a window keeps
 * the last y values, their shape and whether a time y scale is set.
 */
#include "tests/KorvantCore/displays/RecordingChartWindows.h"

#include "KorvantBase/TextConversion.h"
#include "platform/ui/ImageFile.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string utf8(const std::u16string& text) {
    return BaseDLL::toUtf8String(text);
}

// Ten significant digits without trailing zeros: 100 gives "100" and 0.5 gives "0.5". Floats are
// widened to double first, so their rounding shows: 0.1f gives "0.1000000015". Expected lines need
// values that a float holds exactly, or this longer text.
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Eight digits with leading zeros and capital letters, so that 0x00FF0000 reads "00FF0000" and
// colours keep one width in the log.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

} // namespace

void RecordingChartCalls::setType(int type, int effect, bool xValuesGiven) {
    // A new type drops the time y scale, so hasTimeYScale answers false until setTimeYScale is
    // called again. The log shows no line of its own for this.
    timeYScale_ = false;
    // std::to_string takes a bool as an int, so flags read 1 or 0 here and in the other lines.
    add("setType " + std::to_string(type) + " " + std::to_string(effect) + " " +
        std::to_string(xValuesGiven));
}
void RecordingChartCalls::setWindowTitle(const std::u16string& text) {
    add("setWindowTitle " + utf8(text));
}
void RecordingChartCalls::setTitle(const std::u16string& text) {
    add("setTitle " + utf8(text));
}
void RecordingChartCalls::setSubtitle(const std::u16string& text) {
    add("setSubtitle " + utf8(text));
}
void RecordingChartCalls::setLegendLocation(int location) {
    add("setLegendLocation " + std::to_string(location));
}
void RecordingChartCalls::setXAxisLabel(const std::u16string& text) {
    add("setXAxisLabel " + utf8(text));
}
void RecordingChartCalls::setYAxisLabel(const std::u16string& text) {
    add("setYAxisLabel " + utf8(text));
}
void RecordingChartCalls::setZAxisLabel(const std::u16string& text) {
    add("setZAxisLabel " + utf8(text));
}
void RecordingChartCalls::setMetricPrefixes(const char16_t* prefixes) {
    // A null pointer is logged as "none", because a std::u16string must not be built from null.
    add("setMetricPrefixes " + (prefixes ? utf8(std::u16string(prefixes)) : std::string("none")));
}
void RecordingChartCalls::setXLogScale(bool on) {
    add("setXLogScale " + std::to_string(on));
}
void RecordingChartCalls::setYLogScale(bool on) {
    add("setYLogScale " + std::to_string(on));
}
void RecordingChartCalls::setYScale(double min, double max) {
    add("setYScale " + number(min) + " " + number(max));
}
void RecordingChartCalls::setCamera(int rotation, int height) {
    add("setCamera " + std::to_string(rotation) + " " + std::to_string(height));
}
void RecordingChartCalls::setGridEnable(bool xGrid, bool yGrid) {
    add("setGridEnable " + std::to_string(xGrid) + " " + std::to_string(yGrid));
}
void RecordingChartCalls::setNumLabels(unsigned count, double spacing) {
    add("setNumLabels " + std::to_string(count) + " " + number(spacing));
}
// The parameter is really a plain pointer, so the caller must provide at least four colours.
void RecordingChartCalls::setSpecialColors(const std::uint32_t colours[4]) {
    add("setSpecialColors " + hex(colours[0]) + " " + hex(colours[1]) + " " + hex(colours[2]) +
        " " + hex(colours[3]));
}
void RecordingChartCalls::setShowGraphOrTable(int show) {
    add("setShowGraphOrTable " + std::to_string(show));
}
void RecordingChartCalls::setColors(const std::vector<std::uint32_t>& colours) {
    // An empty list leaves the bare name without a space after it, so a search for "setColors "
    // finds only calls that passed a colour.
    std::string line = "setColors";
    for (std::uint32_t colour : colours)
        line += " " + hex(colour);
    add(line);
}
void RecordingChartCalls::setLineStyles(const std::vector<int>& styles) {
    std::string line = "setLineStyles";
    for (int style : styles)
        line += " " + std::to_string(style);
    add(line);
}
void RecordingChartCalls::setPointTypes(const std::vector<int>& types, unsigned symbolSize) {
    // The size comes before the types, unlike in the parameters, because the list has no fixed
    // length: types 1 and 5 with size 7 give "setPointTypes 7 1 5".
    std::string line = "setPointTypes " + std::to_string(symbolSize);
    for (int type : types)
        line += " " + std::to_string(type);
    add(line);
}
void RecordingChartCalls::setLabelFont(const Font& font) {
    add("setLabelFont " + utf8(font.face) + " " + std::to_string(font.size) + " " +
        std::to_string(font.bold) + " " + std::to_string(font.italic));
}
void RecordingChartCalls::setTitleFont(const Font& font) {
    add("setTitleFont " + utf8(font.face) + " " + std::to_string(font.size) + " " +
        std::to_string(font.bold) + " " + std::to_string(font.italic));
}
// The size is left out of this line, so a test can't see it in the log.
void RecordingChartCalls::setSubtitleFont(const Font& font) {
    add("setSubtitleFont " + utf8(font.face) + " " + std::to_string(font.bold) + " " +
        std::to_string(font.italic));
}
// Only face and size are logged here, not bold or italic.
void RecordingChartCalls::setTableFont(const Font& font) {
    add("setTableFont " + utf8(font.face) + " " + std::to_string(font.size));
}
void RecordingChartCalls::setNullData(double value, bool on) {
    add("setNullData " + number(value) + " " + std::to_string(on));
}
void RecordingChartCalls::setPrecision(float range) {
    add("setPrecision " + number(range));
}
// The answer tells whether the shape differs from the previous call; the values play no part in
// it. The shape starts as 0 by 0, so a first call with 2x3 answers true, a second 2x3 false, and
// 3x2 true again although it also holds six values.
bool RecordingChartCalls::setYValues(std::vector<float>& values, unsigned series, unsigned points) {
    std::string line = "setYValues " + std::to_string(series) + "x" + std::to_string(points);
    // The line lists what the vector holds, whatever its length; it isn't compared with series
    // times points.
    for (float value : values)
        line += " " + number(value);
    add(line);
    yValues = values;
    // Must be worked out before the two fields below take the new shape, or it would always be
    // false.
    const bool changed = series != series_ || points != points_;
    series_ = series;
    points_ = points;
    return changed;
}
void RecordingChartCalls::setXValues(std::vector<float>& values) {
    std::string line = "setXValues";
    for (float value : values)
        line += " " + number(value);
    add(line);
}
// The index is logged before the text, so a label with spaces in it still ends the line: index 3
// and "Mo" give "setPointLabel 3 Mo".
void RecordingChartCalls::setPointLabel(const std::u16string& text, unsigned index) {
    add("setPointLabel " + std::to_string(index) + " " + utf8(text));
}
void RecordingChartCalls::setSubsetLabel(const std::u16string& text, unsigned index) {
    add("setSubsetLabel " + std::to_string(index) + " " + utf8(text));
}
void RecordingChartCalls::setXScale(int first, int last) {
    add("setXScale " + std::to_string(first) + " " + std::to_string(last));
}
// Shares its name in the log with the overload for whole numbers; the two differ in having three
// numbers or two.
void RecordingChartCalls::setXScale(double from, double to, double origin) {
    add("setXScale " + number(from) + " " + number(to) + " " + number(origin));
}
// The vector is neither logged nor changed; what lasts is the flag that hasTimeYScale reports.
void RecordingChartCalls::setTimeYScale(double min, double max, std::vector<float>&, int series,
                                        int points) {
    timeYScale_ = true;
    add("setTimeYScale " + number(min) + " " + number(max) + " " + std::to_string(series) + "x" +
        std::to_string(points));
}
void RecordingChartCalls::enableDefaultYScale() {
    timeYScale_ = false;
    add("enableDefaultYScale");
}
void RecordingChartCalls::drawVerticalGridLine(double x, const std::u16string& text) {
    add("drawVerticalGridLine " + number(x) + " " + utf8(text));
}
// The log uses the method's own spelling, so a search must use it too.
void RecordingChartCalls::drawHorizntlLine(double y, const std::u16string& text,
                                           std::uint32_t colour, int style) {
    add("drawHorizntlLine " + number(y) + " " + utf8(text) + " " + hex(colour) + " " +
        std::to_string(style));
}
// The text stands unquoted between the numbers. An empty one leaves two spaces in a row, as in
// "drawVerticalLine 5  FF336699 1".
void RecordingChartCalls::drawVerticalLine(double x, const std::u16string& text,
                                           std::uint32_t colour, int style) {
    add("drawVerticalLine " + number(x) + " " + utf8(text) + " " + hex(colour) + " " +
        std::to_string(style));
}
void RecordingChartCalls::drawXAxisAnnotation(double x, const std::u16string& text,
                                              std::uint32_t colour) {
    add("drawXAxisAnnotation " + number(x) + " " + utf8(text) + " " + hex(colour));
}
void RecordingChartCalls::drawYAxisAnnotation(double y, const std::u16string& text,
                                              std::uint32_t colour) {
    add("drawYAxisAnnotation " + number(y) + " " + utf8(text) + " " + hex(colour));
}
void RecordingChartCalls::drawPoint(double x, double y, const std::u16string& text,
                                    std::uint32_t colour, int style) {
    add("drawPoint " + number(x) + " " + number(y) + " " + utf8(text) + " " + hex(colour) + " " +
        std::to_string(style));
}
void RecordingChartCalls::beginLine(double x, double y, const std::u16string& text,
                                    std::uint32_t colour, int style) {
    add("beginLine " + number(x) + " " + number(y) + " " + utf8(text) + " " + hex(colour) + " " +
        std::to_string(style));
}
void RecordingChartCalls::extndLine(double x, double y, const std::u16string& text,
                                    std::uint32_t colour) {
    add("extndLine " + number(x) + " " + number(y) + " " + utf8(text) + " " + hex(colour));
}
void RecordingChartCalls::drawLine(double x1, double y1, double x2, double y2,
                                   const std::u16string& text, std::uint32_t colour, int style) {
    add("drawLine " + number(x1) + " " + number(y1) + " " + number(x2) + " " + number(y2) + " " +
        utf8(text) + " " + hex(colour) + " " + std::to_string(style));
}
void RecordingChartCalls::endPropertySetting() {
    // refreshes compares the whole line with this word, so anything added to it would bring that
    // count to 0.
    add("endPropertySetting");
}
void RecordingChartCalls::resizeMemBitmap(int width, int height, float zoom) {
    add("resizeMemBitmap " + std::to_string(width) + " " + std::to_string(height) + " " +
        number(zoom));
}
bool RecordingChartCalls::drawMemPicture(DeviceContext&, int x, int y, int width, int height) {
    add("drawMemPicture " + std::to_string(x) + " " + std::to_string(y) + " " +
        std::to_string(width) + " " + std::to_string(height));
    // Reports success with the device context untouched.
    return true;
}
bool RecordingChartCalls::copyToClipboard(int width, int height) {
    add("copyToClipboard " + std::to_string(width) + " " + std::to_string(height));
    return true;
}
void RecordingChartCalls::print(double width, double height, int orientation) {
    add("print " + number(width) + " " + number(height) + " " + std::to_string(orientation));
}
void RecordingChartCalls::showPrinterDialog(double width, double height) {
    add("showPrinterDialog " + number(width) + " " + number(height));
}
// No file is written; the path appears in the log only, and the answer is true for any path.
bool RecordingChartCalls::copyToFile(const std::u16string& path, int width, int height) {
    add("copyToFile " + utf8(path) + " " + std::to_string(width) + " " + std::to_string(height));
    return true;
}
std::string RecordingChartCalls::getSvg(int width, int height) {
    add("getSvg " + std::to_string(width) + " " + std::to_string(height));
    // The same empty drawing for every size; the size asked for is in the log alone.
    return "<?xml version=\"1.0\"?>\n<svg/>";
}

std::vector<unsigned char> RecordingChartCalls::getPng(int width, int height) {
    add("getPng " + std::to_string(width) + " " + std::to_string(height));
    ImageFile::Picture picture{width, height, false, {}};
    // One pixel value for each point, 1200 for a picture of 40 by 30. The cast comes first so that
    // the product is formed in std::size_t and not in int.
    picture.argb.assign(static_cast<std::size_t>(width) * height, pngColour);
    return ImageFile::encode("png", picture);
}

// The three lists grow together, so created[i], kinds[i] and windows_[i] belong to the same call.
// The chart itself isn't recorded.
ChartWindow* RecordingChartWindows::create(NwChart&, DisplayKind kind, const Rect& rect) {
    created.push_back(rect);
    kinds.push_back(kind);
    windows_.push_back(std::make_unique<RecordingChartCalls>(log));
    // ChartWindow serves only as an opaque handle here: the pointer really leads to a
    // RecordingChartCalls and must not be used as a ChartWindow.
    return reinterpret_cast<ChartWindow*>(windows_.back().get());
}

ChartWindowCalls* RecordingChartWindows::calls(ChartWindow* window) {
    // Casts back to the exact type that create started from and lets the compiler convert that to
    // the base class. Only pointers that came from create may be passed in.
    return reinterpret_cast<RecordingChartCalls*>(window);
}

int RecordingChartWindows::refreshes() const {
    // Counts over the shared log, so the passes of all windows are added together.
    return static_cast<int>(std::count(log.begin(), log.end(), "endPropertySetting"));
}

bool RecordingChartWindows::called(const std::string& start) const {
    // Compares beginnings, not whole names: "setTitle" also finds a "setTitleFont" line, while
    // "setTitle " with the space finds only titles.
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& line) { return line.starts_with(start); });
}
