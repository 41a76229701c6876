/*
 * Passes chart calls on to the ChartWindow it owns, converting where the types on the two sides
 * differ. Strings become null-terminated pointers, colours are widened from 32 bits to unsigned
 * long, and vectors become bare pointers. Pictures come back the other way: drawMemPicture scales
 * the window's bitmap onto a device context, while getPng and getSvg copy a block they receive and
 * free it. The methods use the window without testing the pointer, so the constructor must be
 * given one.
 */
#include "KorvantCore/displays/ui/ChartWindowAdapter.h"

#include "Plotwell/ChartWindow.h"
#include "platform/ui/DeviceContext.h"

#include <cstdlib>

namespace {

// unsigned long is 64 bits wide on some platforms and 32 on others, so the colours are copied one
// by one instead of handing on the array under another type.
std::vector<unsigned long> widened(const std::vector<std::uint32_t>& colours) {
    return {colours.begin(), colours.end()};
}

} // namespace

ChartWindowAdapter::ChartWindowAdapter(std::unique_ptr<ChartWindow> window)
    : window_(std::move(window)) {}

// The header included above gives unique_ptr the full type it needs to delete the window.
ChartWindowAdapter::~ChartWindowAdapter() = default;

bool ChartWindowAdapter::is3DChart() const {
    return window_->is3DChart();
}
void ChartWindowAdapter::setType(int type, int effect, bool xValuesGiven) {
    window_->setType(type, effect, xValuesGiven);
}
void ChartWindowAdapter::setWindowTitle(const std::u16string& text) {
    // The pointer leads into the caller's string, so it holds only while that string lives
    // unchanged, and a null character inside the text would end it early. The other methods that
    // take text work alike.
    window_->setWindowTitle(text.c_str());
}
void ChartWindowAdapter::setTitle(const std::u16string& text) {
    window_->setTitle(text.c_str());
}
void ChartWindowAdapter::setSubtitle(const std::u16string& text) {
    window_->setSubtitle(text.c_str());
}
void ChartWindowAdapter::setLegendLocation(int location) {
    window_->setLegendLocation(location);
}
void ChartWindowAdapter::setXAxisLabel(const std::u16string& text) {
    window_->setXAxisLabel(text.c_str());
}
void ChartWindowAdapter::setYAxisLabel(const std::u16string& text) {
    window_->setYAxisLabel(text.c_str());
}
void ChartWindowAdapter::setZAxisLabel(const std::u16string& text) {
    window_->setZAxisLabel(text.c_str());
}
void ChartWindowAdapter::setMetricPrefixes(const char16_t* prefixes) {
    window_->setMetricPrefixes(prefixes);
}
void ChartWindowAdapter::setXLogScale(bool on) {
    window_->setXLogScale(on);
}
void ChartWindowAdapter::setYLogScale(bool on) {
    window_->setYLogScale(on);
}
void ChartWindowAdapter::setYScale(double min, double max) {
    window_->setYScale(min, max);
}
void ChartWindowAdapter::setCamera(int rotation, int height) {
    window_->setCamera(rotation, height);
}
void ChartWindowAdapter::setGridEnable(bool xGrid, bool yGrid) {
    window_->setGridEnable(xGrid, yGrid);
}
void ChartWindowAdapter::setNumLabels(unsigned count, double spacing) {
    window_->setNumLabels(count, spacing);
}
void ChartWindowAdapter::setSpecialColors(const std::uint32_t colours[4]) {
    // Four entries are read in any case: the language treats the parameter as a plain pointer and
    // does not check the 4.
    const unsigned long special[4] = {colours[0], colours[1], colours[2], colours[3]};
    window_->setSpecialColors(special);
}
void ChartWindowAdapter::setShowGraphOrTable(int show) {
    window_->setShowGraphOrTable(show);
}
void ChartWindowAdapter::setColors(const std::vector<std::uint32_t>& colours) {
    std::vector<unsigned long> values = widened(colours);
    window_->setColors(values.data(), static_cast<unsigned>(values.size()));
}
void ChartWindowAdapter::setLineStyles(const std::vector<int>& styles) {
    // The copy gives the window writable numbers, so the caller's const vector stays as it was
    // whatever the call does with them. The point types below are copied for the same reason.
    std::vector<int> values = styles;
    window_->setLineStyles(values.data(), static_cast<unsigned>(values.size()));
}
void ChartWindowAdapter::setPointTypes(const std::vector<int>& types, unsigned symbolSize) {
    std::vector<int> values = types;
    window_->setPointTypes(values.data(), static_cast<unsigned>(values.size()), symbolSize);
}
void ChartWindowAdapter::setLabelFont(const Font& font) {
    window_->setLabelFont(font.face.c_str(), font.size, font.bold, font.italic);
}
void ChartWindowAdapter::setTitleFont(const Font& font) {
    window_->setTitleFont(font.face.c_str(), font.size, font.bold, font.italic);
}
void ChartWindowAdapter::setSubtitleFont(const Font& font) {
    // The font's size is not passed on, so setting it has no effect on the subtitle.
    window_->setSubtitleFont(font.face.c_str(), font.bold, font.italic);
}
void ChartWindowAdapter::setTableFont(const Font& font) {
    // Only face and size go on; bold and italic have no effect here.
    window_->setTableFont(font.face.c_str(), font.size);
}
void ChartWindowAdapter::setNullData(double value, bool on) {
    window_->setNullData(value, on);
}
void ChartWindowAdapter::setPrecision(float range) {
    window_->setPrecision(range);
}
bool ChartWindowAdapter::setYValues(std::vector<float>& values, unsigned series, unsigned points) {
    // The vector's length is not passed on: series and points alone describe the data, so they
    // must fit what the vector holds. The window gets the caller's own storage, not a copy.
    return window_->setYValues(values.data(), series, points);
}
void ChartWindowAdapter::setXValues(std::vector<float>& values) {
    window_->setXValues(values.data());
}
void ChartWindowAdapter::setPointLabel(const std::u16string& text, unsigned index) {
    window_->setPointLabel(text.c_str(), index);
}
void ChartWindowAdapter::setSubsetLabel(const std::u16string& text, unsigned index) {
    window_->setSubsetLabel(text.c_str(), index);
}
void ChartWindowAdapter::setXScale(int first, int last) {
    window_->setXScale(first, last);
}
void ChartWindowAdapter::setXScale(double from, double to, double origin) {
    window_->setXScale(from, to, origin);
}
void ChartWindowAdapter::setTimeYScale(double min, double max, std::vector<float>& values,
                                       int series, int points) {
    window_->setTimeYScale(min, max, values.data(), series, points);
}
bool ChartWindowAdapter::hasTimeYScale() const {
    return window_->hasTimeYScale();
}
void ChartWindowAdapter::enableDefaultYScale() {
    window_->enableDefaultYScale();
}
void ChartWindowAdapter::drawVerticalGridLine(double x, const std::u16string& text) {
    window_->drawVerticalGridLine(x, text.c_str());
}
void ChartWindowAdapter::drawHorizntlLine(double y, const std::u16string& text,
                                          std::uint32_t colour, int style) {
    // The last argument is fixed at 0; callers of the adapter cannot choose it.
    window_->drawHorizntlLine(y, text.c_str(), colour, style, 0);
}
void ChartWindowAdapter::drawVerticalLine(double x, const std::u16string& text,
                                          std::uint32_t colour, int style) {
    window_->drawVerticalLine(x, text.c_str(), colour, style);
}
void ChartWindowAdapter::drawXAxisAnnotation(double x, const std::u16string& text,
                                             std::uint32_t colour) {
    window_->drawXAxisAnnotation(x, text.c_str(), colour);
}
void ChartWindowAdapter::drawYAxisAnnotation(double y, const std::u16string& text,
                                             std::uint32_t colour) {
    window_->drawYAxisAnnotation(y, text.c_str(), colour);
}
void ChartWindowAdapter::drawPoint(double x, double y, const std::u16string& text,
                                   std::uint32_t colour, int style) {
    // The window takes an unsigned style, so a negative one would arrive as a very large number.
    // beginLine and drawLine convert in the same way.
    window_->drawPoint(x, y, text.c_str(), colour, static_cast<unsigned>(style));
}
void ChartWindowAdapter::beginLine(double x, double y, const std::u16string& text,
                                   std::uint32_t colour, int style) {
    window_->beginLine(x, y, text.c_str(), colour, static_cast<unsigned>(style));
}
void ChartWindowAdapter::extndLine(double x, double y, const std::u16string& text,
                                   std::uint32_t colour) {
    window_->extndLine(x, y, text.c_str(), colour);
}
void ChartWindowAdapter::drawLine(double x1, double y1, double x2, double y2,
                                  const std::u16string& text, std::uint32_t colour, int style) {
    window_->drawLine(x1, y1, x2, y2, text.c_str(), colour, static_cast<unsigned>(style));
}
void ChartWindowAdapter::endPropertySetting() {
    window_->endPropertySetting();
}
void ChartWindowAdapter::resizeMemBitmap(int width, int height, float zoom) {
    // Each side is narrowed to 16 bits, so width and height must lie between 0 and 65535 to arrive
    // unchanged.
    const SizeUShort size{static_cast<unsigned short>(width), static_cast<unsigned short>(height)};
    window_->resizeMemBitmap(&size, zoom);
}

bool ChartWindowAdapter::drawMemPicture(DeviceContext& dc, int x, int y, int width, int height) {
    const ImageFile::Picture* picture = window_->getMemDC();
    // Besides answering that there is nothing to draw, the test keeps the divisions below away
    // from 0.
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return false;
    // The picture may be drawn at the zoom and oversampled: scale it onto the chart's rectangle.
    const DeviceContext::Transform saved = dc.worldTransform();
    // A picture of 800 by 600 for a rectangle of 400 by 300 gives 0.5 both ways; other proportions
    // stretch the picture, since each axis has its own factor.
    const float sx = static_cast<float>(width) / static_cast<float>(picture->width);
    const float sy = static_cast<float>(height) / static_cast<float>(picture->height);
    DeviceContext::Transform copy;
    copy.m11 = saved.m11 * sx;
    copy.m12 = saved.m12 * sx;
    copy.m21 = saved.m21 * sy;
    copy.m22 = saved.m22 * sy;
    // The corner goes through the saved transform alone, because the picture's scale must not move
    // it. With a saved scale of 2 and dx of 10, x = 5 gives 20; a picture 800 wide, scaled by 0.5,
    // then ends at 820, just where the saved transform puts 405.
    copy.dx = saved.m11 * static_cast<float>(x) + saved.m21 * static_cast<float>(y) + saved.dx;
    copy.dy = saved.m12 * static_cast<float>(x) + saved.m22 * static_cast<float>(y) + saved.dy;
    dc.setWorldTransform(copy);
    // The transform already holds the position, so the picture goes at the origin.
    dc.drawPicture(*picture, {0, 0});
    // Without this, whatever the caller draws next would be scaled and moved like the picture.
    dc.setWorldTransform(saved);
    return true;
}

bool ChartWindowAdapter::copyToClipboard(int width, int height) {
    return window_->copyToClipboard(width, height);
}

void ChartWindowAdapter::print(double width, double height, int orientation) {
    window_->print(width, height, orientation);
}

void ChartWindowAdapter::showPrinterDialog(double width, double height) {
    window_->showPrinterDialog(width, height);
}

bool ChartWindowAdapter::copyToFile(const std::u16string& path, int width, int height) {
    // The file is written as PNG whatever extension the path has.
    return window_->copyToFile(path.c_str(), width, height, ChartWindow::pngFile);
}

std::vector<unsigned char> ChartWindowAdapter::getPng(int width, int height) {
    unsigned long length = 0;
    void* block = window_->getPng({width, height}, &length);
    if (!block)
        return {};
    const auto* bytes = static_cast<const unsigned char*>(block);
    // The bytes must be copied before the block is freed. The block passes to this method, which
    // hands it back through std::free, not delete; a null block has already been answered with an
    // empty vector.
    std::vector<unsigned char> png(bytes, bytes + length);
    std::free(block);
    return png;
}

std::string ChartWindowAdapter::getSvg(int width, int height) {
    unsigned long length = 0;
    void* block = window_->getSvg({width, height}, &length);
    if (!block)
        return {};
    // The explicit length makes the copy independent of a terminating null in the block.
    std::string svg(static_cast<const char*>(block), length);
    std::free(block);
    return svg;
}
