/*
 * Turns calls that describe a chart into numbered properties of a chart control, and shows the
 * result in a frame, a memory bitmap, the clipboard, a file, a PNG or SVG block, or on a printer.
 * setType comes first: it makes or reuses the control, without which the setters change nothing.
 * Data, scales and annotations follow, and endPropertySetting then draws the bitmap or asks the
 * frame to repaint. The output paths meet in Impl::paintOn, so they show the same properties at
 * different sizes. The counters that number the annotations are shared by the windows of the
 * process, so one chart has to be finished before the next is begun.
 */
#include "Plotwell/ChartWindow.h"

#include "Plotwell/ChartControl.h"
#include "Plotwell/ChartFrame.h"
#include "Plotwell/ChartPainter.h"
#include "Plotwell/ChartProperty.h"
#include "platform/ui/ImageClipboard.h"
#include "platform/ui/UiApplication.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSvgGenerator>
#ifdef KORVANT_PRINT_SUPPORT
#include <QPrintDialog>
#include <QPrinter>
#endif

#include <algorithm>
#include <array>
#include <cfenv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace P = ChartProperty;

// Shared by the windows of the process. While it is null, notices are dropped.
ChartWindow::NoticeHook ChartWindow::noticeHook = nullptr;
std::u16string (*ChartWindow::callbackPrintTime)(const double& seconds) = nullptr;

namespace {
// Callers pass these two values for a limit they leave open. They are compared exactly, so a value
// merely close to them counts as a real limit.
constexpr double absentMinimum = 1e308;
constexpr double absentMaximum = -1e308;
constexpr unsigned opaqueBlack = 0xFF000000u;
// Above this many subsets addMissingColours leaves the colour array as it is.
constexpr unsigned mostSubsetColours = 65000;
// A time grid of more lines than this would be a solid band; the rest are left out.
constexpr int mostTimeGridLines = 1000;
// At this side length a square image already takes 16384 x 16384 x 4 bytes, which is 1 GiB. getPng
// and getSvg refuse larger sizes instead of shrinking them.
constexpr int mostOutputSide = 16384;

// Per process, not per window: a chart's annotations are written between its setType and its
// endPropertySetting, one chart at a time.
struct AnnotationCounters {
    // Each counter is the next free index in the property arrays of its annotation kind.
    int horizontalLines = 0;
    int verticalLines = 0;
    int xAxisMarks = 0;
    int yAxisMarks = 0;
    int graphMarks = 0;
};
AnnotationCounters counters;

struct EffectMethod {
    // INT_MIN marks an unused slot. With 0 here, a row without exceptions would match effect 0 and
    // return method 0 instead of its own method.
    int effect = INT_MIN;
    int method = 0;
};

// One row per chart type: which kind of control it needs, its plotting method with exceptions for
// up to two effects, its decimal places, and whether its subsets are stacked or form a surface.
struct ChartTypeRow {
    int type;
    enum Shape { twoD, pie, threeD } shape;
    int method;
    std::array<EffectMethod, 2> byEffect;
    int decimals;
    bool stacked;
    bool surface;
};

// Looked up by type, so the order of the rows carries no meaning. With decimals of 2 or fewer, a
// row also fixes the precision and shuts the type out of the time scale.
constexpr ChartTypeRow chartTypes[] = {
    {3, ChartTypeRow::threeD, 2, {{{1, 1}, {5, 4}}}, 3, false, false},
    {5, ChartTypeRow::pie, 0, {}, 1, false, false},
    {23, ChartTypeRow::threeD, 0, {}, 3, false, true},
    {24, ChartTypeRow::threeD, 2, {{{1, 1}, {5, 4}}}, 3, false, true},
    {2, ChartTypeRow::twoD, 1, {}, 3, false, false},
    {4, ChartTypeRow::twoD, 0, {{{3, 22}}}, 3, false, false},
    {8, ChartTypeRow::twoD, 34, {{{3, 1}}}, 3, false, false},
    {10, ChartTypeRow::twoD, 3, {}, 3, false, false},
    {11, ChartTypeRow::twoD, 4, {}, 3, true, false},
    {12, ChartTypeRow::twoD, 5, {}, 2, false, false},
    {13, ChartTypeRow::twoD, 7, {}, 2, false, false},
    {14, ChartTypeRow::twoD, 17, {}, 3, false, false},
    {15, ChartTypeRow::twoD, 15, {}, 3, false, false},
    {16, ChartTypeRow::twoD, 2, {}, 3, false, false},
    {17, ChartTypeRow::twoD, 8, {}, 3, false, false},
    {18, ChartTypeRow::twoD, 13, {}, 3, false, false},
    {19, ChartTypeRow::twoD, 16, {}, 3, false, false},
    {20, ChartTypeRow::twoD, 18, {}, 3, false, false},
    {21, ChartTypeRow::twoD, 19, {}, 3, true, false},
    {22, ChartTypeRow::twoD, 20, {}, 2, false, false},
};
// Serves every type without a row of its own, so an unknown type still gives a chart: a stacked
// one with method 6.
constexpr ChartTypeRow otherChartType{0, ChartTypeRow::twoD, 6, {}, 3, true, false};

const ChartTypeRow& chartTypeRow(int type) {
    for (const ChartTypeRow& row : chartTypes)
        if (row.type == type)
            return row;
    return otherChartType;
}

// An exception for the effect wins over the row's own method. Type 4 gives method 22 with effect 3
// and method 0 with any other effect.
int plottingMethod(const ChartTypeRow& row, int effect) {
    for (const EffectMethod& exception : row.byEffect)
        if (exception.effect == effect)
            return exception.method;
    return row.method;
}

struct EffectRow {
    int effect;
    std::array<int, 5> values;
};
// The values in an EffectRow belong to these properties by position, so a property added or moved
// here needs the same change in each row.
constexpr int effectProperties[] = {P::effectShadows, P::effectBorders, P::effectGradient,
                                    P::effectGradientStyle, P::effectBevel};
constexpr EffectRow effects[] = {{2, {1, 1, 0, 0, 0}}, {3, {2, 0, 0, 0, 0}}, {4, {0, 0, 1, 4, 13}}};
// Used for an effect without a row. It writes zeros, so switching from another effect also clears
// what that one had set.
constexpr EffectRow otherEffect{0, {0, 0, 0, 0, 0}};

// What a new control starts with, in this order; the two that depend on the display type
// follow in setType.
struct PropertyValue {
    int property;
    int value;
};
// The defaults are split in two because the memory bitmap's own default is written between them.
constexpr PropertyValue newControlDefaultsBefore[] = {{2153, 2}, {3252, 999999}, {2155, 1}};
constexpr PropertyValue memoryBitmapDefault{2574, 1};
// Includes 0 for xZoomed (3283), so a new control starts without a zoom.
constexpr PropertyValue newControlDefaultsAfter[] = {
    {3110, 0}, {2632, 0}, {2165, 0}, {2180, 0}, {3305, 0},  {3422, 1},  {4002, 0},  {3282, 1},
    {3652, 1}, {3283, 0}, {3290, 1}, {2944, 1}, {3242, 90}, {3244, 90}, {3243, 90}, {2973, 1}};
constexpr int memoryFor3DProperty = 2154;

// Factors relative to size 3, which is 1.00. Users of the table mask the size with 7, so size 8
// wraps round to the first entry and the index stays inside the eight entries.
constexpr float fontSizeFactors[] = {0.51f, 0.70f, 0.85f, 1.00f, 1.11f, 1.22f, 1.35f, 1.50f};

// Makes a null text an empty one, because building a string view from a null pointer is undefined.
std::u16string_view textOf(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

void postNotice(ChartWindow* window, const QPointer<ChartFrame>& frame, unsigned notice) {
    // Posted, not called: the core may delete the window on it, which must not happen while
    // the frame is still handling the event. The window deletes its frame: a notice that
    // outlives the frame names a window that is gone.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [window, frame, notice] {
            // The hook is read when the notice runs, not when it is posted, so a hook set or
            // cleared in between takes effect.
            if (frame && ChartWindow::noticeHook)
                ChartWindow::noticeHook(window, notice);
        },
        Qt::QueuedConnection);
}

// QRect's right and bottom name the last pixel inside, while ChartRect's lie one past it. A QRect
// at x 10 with width 100 has right 109 and becomes 10 to 110, so right minus left is the width
// again.
ChartRect toRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

// The size limits of the clipboard and of files.
void limitOutputSize(int& width, int& height) {
    // Each side is first brought into 32 to 2000, then the shape is limited to ten times as wide
    // as high and three times as high as wide. A request of 2000 x 32 becomes 320 x 32, and 32 x
    // 2000 becomes 32 x 96.
    width = std::clamp(width, 32, 2000);
    height = std::clamp(height, 32, 2000);
    width = std::min(width, 10 * height);
    height = std::min(height, 3 * width);
}

// Returns a malloc block that the caller owns and has to release with free. For empty input or
// when memory runs out it returns null and leaves the length untouched; the length pointer itself
// may be null.
void* copyToBlock(const void* bytes, std::size_t size, unsigned long* length) {
    if (size == 0)
        return nullptr;
    void* block = std::malloc(size);
    if (!block)
        return nullptr;
    std::memcpy(block, bytes, size);
    if (length)
        *length = static_cast<unsigned long>(size);
    return block;
}

// Without the core's formatter a duration still shows, in seconds.
std::u16string durationText(double seconds) {
    if (ChartWindow::callbackPrintTime)
        return ChartWindow::callbackPrintTime(seconds);
    return QString::number(seconds, 'g', 10).toStdU16String();
}

// Finds a round step in seconds that is no longer g, by starting from a round unit and shrinking
// it. g must not be negative: the step shrinks towards zero and could never get down to it.
double timeGridStep(double g) {
    double step;
    if (g <= 1 || g >= 86400) {
        // From a day upwards the start is 100 or 10000 days, so that the shrinking below gives
        // round numbers of days. A g of 200000 goes 100, 50, 20, 10, 5 and ends at 2 days.
        step = g > 8640000 ? 864000000 : g >= 86400 ? 8640000 : 1;
    } else if (g <= 3600) {
        // Minutes and hours divide by sixty, so they are halved twice and then cut by a third: 60,
        // 30, 15, 10. For g = 20 the result is 15, for g = 12 it is 10.
        step = g > 60 ? 3600 : 60;
        for (int halving = 0; halving < 2 && step > g; ++halving)
            step *= 0.5;
        if (step > g)
            step = step * 2 / 3;
    } else {
        step = 3600;
        // Tried from longest to shortest, so the first that fits is the largest: 12, 6 or 2 hours,
        // and otherwise one hour.
        for (double start : {43200.0, 21600.0, 7200.0})
            if (start <= g) {
                step = start;
                break;
            }
    }
    // Repeating these three divides by ten per round and passes through 5, 2 and 1 on the way: 1,
    // 0.5, 0.2, 0.1, 0.05. For g = 0.3 the step is 0.2.
    constexpr double factors[] = {0.5, 0.4, 0.5};
    for (int turn = 0; step > g; turn = (turn + 1) % 3)
        step *= factors[turn];
    return step;
}
} // namespace

// The state behind a window. It lives on the heap and keeps its address, which the frame's
// handlers depend on because they hold a reference to it.
struct ChartWindow::Impl {
    // Null until the first setType, and replaced whenever a chart type needs another kind of
    // control. Pointers from getHWND_PE do not survive that.
    std::unique_ptr<ChartControl> control;
    // A guarded pointer, because a Qt parent deletes its children: it turns null if the frame goes
    // before the window does.
    QPointer<ChartFrame> frame;
    int controlKind = 0;
    bool surface = false;
    // Set when the chart type has 2 decimals or fewer. setPrecision and setTimeYScale then do
    // nothing.
    bool fixedPrecision = false;
    bool stacked = false;
    bool timeScale = false;
    bool reversedLegend = false;
    DisplayWindowType displayType = window;
    // Minus one means that no data has arrived, so the first setYValues call counts as a change
    // whatever its size.
    int subsetCount = -1;
    int pointCount = -1;
    // How many entries of the colour array are settled, either by setColors or filled in by
    // addMissingColours.
    unsigned colourCount = 0;
    // Kept outside the control as well, because grid lines drawn as annotations need it for their
    // own colour.
    unsigned gridColour = 0;
    // Never below 1, because setXScale divides by it.
    int labelCount = 1;
    float oversamplingUnzoom = 1.0f;
    bool hasMemory = false;
    ImageFile::Picture bitmap;
    // The size of the last rendering, which endPropertySetting uses again.
    int bitmapWidth = 10;
    int bitmapHeight = 10;
    QRect placement;
    // Where the window stood before it was minimized. The clipboard and inqRect use these because
    // a minimized frame no longer has a useful size.
    ChartRect preMinClient;
    ChartRect preMinWindow;
    void* caller = nullptr;
    CDropTarget* dropTarget = nullptr;

    QImage render(int width, int height) const {
        // A QImage with a zero side is null and cannot be painted on, so each side is at least 1.
        QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintOn(painter, image.rect());
        return image;
    }

    // The common path for screen, bitmap, print and SVG. Before the first setType it gives a white
    // area, not an error.
    void paintOn(QPainter& painter, const QRect& area) const {
        if (control)
            ChartPainter::paint(*control, painter, area);
        else
            painter.fillRect(area, Qt::white);
    }

    void renderBitmap(int width, int height) {
        bitmapWidth = width;
        bitmapHeight = height;
        bitmap = ImageFile::fromImage(render(width, height));
    }

    // The bitmap is rendered at the size asked for even when no frame exists, so a chart without a
    // window takes the same path.
    void resizeTo(int width, int height) {
        if (frame)
            frame->resize(std::max(width, 1), std::max(height, 1));
        renderBitmap(width, height);
    }

    // Writes the mode even when neither limit is given, which hands both ends back to the control.
    // A limit not given keeps its old number in the property, but the mode leaves it out.
    void setScale(int mode, double min, double max, bool minGiven, bool maxGiven) {
        control->setInteger(P::yLimitMode, mode);
        for (int property : {P::yMinimum, P::yMinimumToo, P::yMinimumAlso})
            if (minGiven)
                control->setArray(property, &min, 1);
        for (int property : {P::yMaximum, P::yMaximumToo, P::yMaximumAlso})
            if (maxGiven)
                control->setArray(property, &max, 1);
    }

    // setYValues calls this before it writes a reversed order, so the reversed order has the last
    // word.
    void writeLegendOrder() {
        if (subsetCount == 1) {
            const double first = 0;
            control->setArray(P::legendOrder, &first, 1);
        } else {
            control->setArrayElement(P::legendOrder, -1, 0);
        }
    }

    // Keeps the colours already set and makes the rest opaque black: with 2 colours and 4 subsets,
    // entries 2 and 3 become black.
    void addMissingColours(unsigned subsets) {
        if (subsets > mostSubsetColours)
            return;
        std::vector<double> colours = control->array(P::subsetColours);
        colours.resize(subsets, opaqueBlack);
        // The resize alone is not enough: the control's array may already be longer than
        // colourCount, and its entries beyond that count must be black too.
        std::fill(colours.begin() + std::min<std::size_t>(colourCount, subsets), colours.end(),
                  static_cast<double>(opaqueBlack));
        colourCount = subsets;
        control->setArray(P::subsetColours, colours.data(), colours.size());
    }

    // Gives a round value step for colouring a 3D chart by height, or 0 when the chart has 7
    // colours or fewer.
    double colourStep(const float* values, std::size_t count) const {
        if (colourCount <= 7)
            return 0;
        float min = FLT_MAX;
        float max = FLT_MIN;
        for (std::size_t index = 0; index < count; ++index) {
            min = std::min(min, values[index]);
            max = std::max(max, values[index]);
        }
        // The share of the value range that falls to one colour. Values from 0 to 100 with 10
        // colours give m = 10.
        double m = (static_cast<double>(max) - min) / colourCount;
        // Equal values leave no range to divide: no step rather than an endless search.
        if (!(m > 0) || m > 2147483647.0)
            return 0;
        // Brings m above 0.45 and up to 4.5 while counting the powers of ten, so that one small
        // table of digits serves every size of range.
        int up = 0;
        int down = 0;
        for (; m <= 0.45; ++up)
            m *= 10;
        for (; m > 4.5; ++down)
            m /= 10;
        // The digit is always larger than m, so the steps needed to span the range stay fewer than
        // the colours. For m = 10 the loop leaves 1 with down = 1, the digit is 2 and the step 20.
        const double digit = m > 1.8 ? 5 : m > 0.9 ? 2 : 1;
        return digit * std::pow(10.0, down) / std::pow(10.0, up);
    }

    void writeTextElement(int property, int index, const char16_t* text) {
        control->setTextElement(property, index, textOf(text));
    }

    // Points and line parts share one numbered list, so their order in the arrays is the order of
    // the calls. The index is taken after the check for a control, so a call without one uses up
    // no number.
    void writeGraphMark(double x, double y, const char16_t* text, unsigned colour, int kind) {
        if (!control)
            return;
        const int index = counters.graphMarks++;
        control->setArrayElement(P::graphMarkX, index, x);
        control->setArrayElement(P::graphMarkY, index, y);
        writeTextElement(P::graphMarkTexts, index, text);
        control->setArrayElement(P::graphMarkColours, index, colour);
        control->setArrayElement(P::graphMarkKinds, index, kind);
    }

    void applyDefaults() {
        for (const PropertyValue& row : newControlDefaultsBefore)
            control->setInteger(row.property, row.value);
        if (displayType != window)
            control->setInteger(memoryBitmapDefault.property, memoryBitmapDefault.value);
        for (const PropertyValue& row : newControlDefaultsAfter)
            control->setInteger(row.property, row.value);
        // The one default that differs between the two memory types: 0 for memoryBitmapFor3D, 1
        // for any other display type.
        control->setInteger(memoryFor3DProperty, displayType == memoryBitmapFor3D ? 0 : 1);
    }

    // Starts again with an empty control of another kind. Nothing is carried over from the old
    // one, so titles, colours and data have to be set again.
    void replaceControl(ChartControl::Kind kind) {
        // The old control goes before the new one is made; paintOn copes with the gap by filling
        // white.
        control.reset();
        if (frame)
            placement = frame->rect();
        timeScale = false;
        controlKind = kind;
        control = std::make_unique<ChartControl>(kind);
        if (frame)
            frame->setFocus();
        applyDefaults();
        // Forgetting the counts makes the next setYValues write the dimensions to the new control,
        // even when they equal the old ones.
        subsetCount = -1;
        pointCount = -1;
    }
};

ChartWindow::ChartWindow(int x, int y, short width, short height, QWidget* parent, void* caller,
                         DisplayWindowType type, CDropTarget* dropTarget)
    : impl_(std::make_unique<Impl>()) {
    // A chart that only renders needs the application's fonts as well.
    const bool canShowWindows = UiApplication::ensure();
    Impl& d = *impl_;
    d.caller = caller;
    d.dropTarget = dropTarget;
    // A memory chart ignores the placement it is given and starts small and far down. Its real
    // size comes with resizeMemBitmap or resizeMemBitmapFor3D.
    if (type != window) {
        d.displayType = type;
        d.hasMemory = true;
        x = 0;
        y = 16000;
        width = 10;
        height = 10;
    }
    d.placement = QRect(x, y, width, height);
    // Without a parent or a usable display there is no frame, but the chart can still render to
    // bitmaps, files and the clipboard.
    if (!parent || !canShowWindows)
        return;
    // The handlers refer to this window and its Impl, so the frame must not outlive them; the
    // destructor deletes it first.
    ChartFrame::Handlers handlers{
        [&d](QPainter& painter, const QRect& area) { d.paintOn(painter, area); },
        [this, &d](unsigned notice) { postNotice(this, d.frame, notice); },
        [&d](const QRect& windowRect, const QRect& client) {
            d.preMinWindow = toRect(windowRect);
            d.preMinClient = toRect(client);
        }};
    d.frame = new ChartFrame(parent, type != window, std::move(handlers));
    d.frame->setGeometry(d.placement);
    d.frame->show();
}

ChartWindow::~ChartWindow() {
    // The body runs before impl_ is destroyed, so control and frame go while the rest of the state
    // still exists. If the Qt parent has already deleted the frame, the pointer is null and the
    // delete does nothing.
    impl_->control.reset();
    delete impl_->frame.data();
}

void ChartWindow::bringToTop() {
    if (!impl_->frame)
        return;
    impl_->frame->showNormal();
    impl_->frame->raise();
    impl_->frame->activateWindow();
}

// Leaves the four outputs as they were when there is no frame, so callers should set them
// beforehand.
void ChartWindow::inqRect(short& x, short& y, unsigned short& width, unsigned short& height) {
    const Impl& d = *impl_;
    if (!d.frame)
        return;
    const ChartRect rect =
        d.frame->isMinimized() ? d.preMinWindow : toRect(d.frame->frameGeometry());
    x = static_cast<short>(rect.left);
    y = static_cast<short>(rect.top);
    width = static_cast<unsigned short>(rect.right - rect.left);
    height = static_cast<unsigned short>(rect.bottom - rect.top);
}

void ChartWindow::setPreMinWinRect(const ChartRect& rect) {
    impl_->preMinWindow = rect;
}

void ChartWindow::setPreMinClientRect(const ChartRect& rect) {
    impl_->preMinClient = rect;
}

// Sizes the bitmap for a zoom and enlarges small charts by a whole factor, so that text and lines
// have enough pixels. getOversamplingUnzoom gives the factor by which to shrink the picture again.
void ChartWindow::resizeMemBitmap(const SizeUShort* size, float zoom) {
    if (!size)
        return;
    Impl& d = *impl_;
    d.oversamplingUnzoom = 1.0f;
    int w = static_cast<int>(size->width * zoom);
    int h = static_cast<int>(size->height * zoom);
    // The bitwise or is never less than either side, so passing this test means that neither side
    // exceeds 4096.
    if ((w | h) <= 4096) {
        if (std::min(w, h) <= 75) {
            // Keeps the division below from dividing by zero. A size of 0 x 40 becomes 1 x 41.
            if (std::min(w, h) == 0) {
                w |= 1;
                h |= 1;
            }
            // Adding 0.999 before the cut rounds up, except for tiny excesses. A chart of 100 x 50
            // gives 76 / 50 + 0.999 = 2.519, so factor 2, a bitmap of 200 x 100 and an unzoom of
            // 0.5.
            const int factor = static_cast<int>(76.0 / std::min(w, h) + 0.999);
            w *= factor;
            h *= factor;
            d.oversamplingUnzoom = 1.0f / static_cast<float>(factor);
        }
    } else {
        w = std::min(w, 8192);
        h = std::min(h, 4096);
    }
    d.resizeTo(w, h);
}

void ChartWindow::resizeMemBitmapFor3D(const SizeUShort* size) {
    if (!size)
        return;
    int w = size->width;
    int h = size->height;
    if (w + h < 1200 && w + h > 0) {
        // Goes 0.6875 of the way towards a width and height that add up to 1200, keeping the
        // proportions. For 400 x 200 the factor is 1.6875 and the bitmap 675 x 337. The unzoom
        // value is not changed here.
        const double factor = (1200.0 / (w + h) - 1) * 0.6875 + 1;
        w = static_cast<int>(w * factor);
        h = static_cast<int>(h * factor);
    }
    impl_->resizeTo(w, h);
}

// Gives the picture's address even before the first rendering, unlike getBitmapHandle, which
// returns null until the picture has a width.
const ImageFile::Picture* ChartWindow::getMemDC() {
    return impl_->hasMemory ? &impl_->bitmap : nullptr;
}

std::size_t ChartWindow::memUsage() const {
    const Impl& d = *impl_;
    std::size_t bytes = sizeof(ChartWindow) + sizeof(Impl);
    // An estimate at 4 bytes for each value and pixel. The added ones make the product zero while
    // both counts are still -1.
    bytes += 4 * static_cast<std::size_t>(static_cast<long long>(d.pointCount + 1) *
                                          (d.subsetCount + 1));
    if (d.hasMemory)
        bytes += 4 * static_cast<std::size_t>(d.bitmap.width) * d.bitmap.height;
    return bytes;
}

ChartControl* ChartWindow::getHWND_PE() const {
    return impl_->control.get();
}

QWidget* ChartWindow::getHWND_Wnd() const {
    return impl_->frame.data();
}

const ImageFile::Picture* ChartWindow::getBitmapHandle() const {
    return impl_->hasMemory && impl_->bitmap.width > 0 ? &impl_->bitmap : nullptr;
}

float ChartWindow::getOversamplingUnzoom() const {
    return impl_->oversamplingUnzoom;
}

CDropTarget* ChartWindow::getDropTarget() const {
    return impl_->dropTarget;
}

void* ChartWindow::getCaller() const {
    return impl_->caller;
}

int ChartWindow::getNumPoints() const {
    return impl_->pointCount;
}

int ChartWindow::getNumSubsets() const {
    return impl_->subsetCount;
}

bool ChartWindow::hasTimeYScale() const {
    return impl_->timeScale;
}

bool ChartWindow::is3DChart() const {
    return impl_->controlKind == ChartControl::graph3D;
}

// Has to come before the other property calls. It also drops the annotations of the previous
// drawing, so each redraw begins here and ends with endPropertySetting.
void ChartWindow::setType(ChartType type, Effect effect, bool xyGraph) {
    Impl& d = *impl_;
    d.surface = false;
    const ChartTypeRow& row = chartTypeRow(type);
    d.surface = row.surface;
    const ChartControl::Kind kind = row.shape == ChartTypeRow::pie      ? ChartControl::pie
                                    : row.shape == ChartTypeRow::threeD ? ChartControl::graph3D
                                    : xyGraph                           ? ChartControl::xyGraph
                                                                        : ChartControl::graph;
    // A control of the right kind is kept along with its texts and colours. A kept 3D control gets
    // its defaults again; the flat kinds keep what they have.
    if (kind != d.controlKind || !d.control)
        d.replaceControl(kind);
    else if (kind == ChartControl::graph3D)
        d.applyDefaults();
    ChartControl& control = *d.control;

    // Numbering restarts at 0 together with the emptied position arrays below. Resetting one
    // without the other would leave old annotations on the chart or gaps in the arrays.
    counters = {};
    d.stacked = false;
    for (int property : {P::hLinePositions, P::vLinePositions, P::xMarkPositions, P::yMarkPositions,
                         P::graphMarkX})
        control.setArray<double>(property, nullptr, 0);

    if (kind != ChartControl::pie) {
        if (kind == ChartControl::graph3D) {
            control.setInteger(P::surfaceKind, type == 3 ? 2 : 1);
            control.setInteger(P::threeDMode, 1);
        }
        // A pie has no plotting method and skips this. setYValues reads the value back to decide
        // whether a 3D chart needs a colour step.
        control.setInteger(P::plottingMethod, plottingMethod(row, effect));
        if (kind != ChartControl::graph3D)
            d.stacked = row.stacked;
    }
    d.fixedPrecision = row.decimals <= 2;
    control.setInteger(P::decimalPlaces, row.decimals);

    const EffectRow* effectRow = &otherEffect;
    for (const EffectRow& candidate : effects)
        if (candidate.effect == effect)
            effectRow = &candidate;
    for (std::size_t index = 0; index < std::size(effectProperties); ++index)
        control.setInteger(effectProperties[index], effectRow->values[index]);
}

// Closes a round of property calls. A memory chart is rendered at once at its last size; a chart
// in a window is just marked for repainting, which Qt does later from the event loop.
void ChartWindow::endPropertySetting() {
    Impl& d = *impl_;
    // Users' values reach the drawing unchecked: no floating-point trap may end the program.
    std::fenv_t previous;
    std::feholdexcept(&previous);
    if (d.hasMemory)
        d.renderBitmap(d.bitmapWidth, d.bitmapHeight);
    else if (d.frame)
        d.frame->update();
    // Puts the caller's floating-point settings back and drops the exception flags that the
    // drawing raised.
    std::fesetenv(&previous);
}

void ChartWindow::setWindowTitle(const char16_t* text) {
    if (impl_->frame)
        impl_->frame->setWindowTitle(QString::fromStdU16String(std::u16string(textOf(text))));
}

// A setter before the first setType has no control to reach and changes nothing.
void ChartWindow::setTitle(const char16_t* text) {
    if (ChartControl* control = impl_->control.get())
        control->setText(P::title, textOf(text));
}

void ChartWindow::setSubtitle(const char16_t* text) {
    if (ChartControl* control = impl_->control.get())
        control->setText(P::subtitle, textOf(text));
}

void ChartWindow::setXAxisLabel(const char16_t* text) {
    if (ChartControl* control = impl_->control.get())
        control->setText(P::xAxisLabel, textOf(text));
}

// The vertical axis is y for the caller, but z for the 3D control. This method and setZAxisLabel
// therefore swap their targets on a 3D chart.
void ChartWindow::setYAxisLabel(const char16_t* text) {
    if (ChartControl* control = impl_->control.get())
        control->setText(is3DChart() ? P::zAxisLabel : P::yAxisLabel, textOf(text));
}

void ChartWindow::setZAxisLabel(const char16_t* text) {
    if (ChartControl* control = impl_->control.get())
        control->setText(is3DChart() ? P::yAxisLabel : P::zAxisLabel, textOf(text));
}

// Null switches the prefixes off and leaves the stored list alone.
void ChartWindow::setMetricPrefixes(const char16_t* prefixes) {
    if (ChartControl* control = impl_->control.get()) {
        control->setInteger(P::metricPrefixes, prefixes ? 1 : 0);
        if (prefixes)
            control->setText(P::metricPrefixList, prefixes);
    }
}

void ChartWindow::setXLogScale(bool on) {
    if (ChartControl* control = impl_->control.get())
        control->setInteger(P::xLogScale, on ? 2 : 1);
}

void ChartWindow::setYLogScale(bool on) {
    if (ChartControl* control = impl_->control.get())
        control->setInteger(P::yLogScale, on ? 2 : 1);
}

void ChartWindow::setGridEnable(bool xGrid, bool yGrid) {
    if (ChartControl* control = impl_->control.get())
        control->setInteger(P::gridLines, xGrid && yGrid ? 0 : xGrid ? 2 : yGrid ? 1 : 3);
}

// Locations 2 to 5 and 6 to 9 name the same four positions, the first group with the beside flag
// and the second without. Location 1 hides the legend, and 10 is position 2 with the subsets in
// reverse order.
void ChartWindow::setLegendLocation(LegendLoc location) {
    Impl& d = *impl_;
    if (!d.control)
        return;
    ChartControl& control = *d.control;
    int working;
    int beside;
    if (location == 10) {
        if (!d.reversedLegend) {
            d.reversedLegend = true;
            // The next data call rewrites the legend's order.
            d.subsetCount = 0;
        }
        working = 2;
        beside = 1;
    } else {
        if (d.reversedLegend) {
            d.reversedLegend = false;
            // Emptying the array removes the reversed order at once; writeLegendOrder then sets
            // the normal one for the valid locations.
            control.setArray<double>(P::legendOrder, nullptr, 0);
        }
        // Location 7 becomes position 3 with beside 0, and so takes the second entry of the table
        // below.
        working = location < 6 ? location : location - 4;
        beside = location < 6 ? 1 : 0;
    }
    control.setInteger(P::showLegend, working == 1 ? 0 : 1);
    constexpr int positions[] = {3, 2, 0, 1};
    // Keeps the index into the four positions in range. Other locations, the hidden legend among
    // them, leave position and order as they were.
    if (working < 2 || working > 5)
        return;
    d.writeLegendOrder();
    control.setInteger(P::legendPosition, positions[working - 2]);
    control.setInteger(P::legendBeside, beside);
}

// Expects four colours in the order grid, text, desk, graph. The first two go to two properties
// each.
void ChartWindow::setSpecialColors(const unsigned long colours[4]) {
    Impl& d = *impl_;
    if (!colours || !d.control)
        return;
    d.gridColour = static_cast<unsigned>(colours[0]);
    struct SpecialColour {
        int property;
        int colour;
    };
    constexpr SpecialColour specials[] = {{P::gridColour, 0}, {P::gridColourToo, 0},
                                          {P::textColour, 1}, {P::textColourToo, 1},
                                          {P::deskColour, 2}, {P::graphColour, 3}};
    for (const SpecialColour& special : specials)
        d.control->setInteger(special.property, static_cast<int>(colours[special.colour]));
}

void ChartWindow::setColors(unsigned long* colours, unsigned count) {
    Impl& d = *impl_;
    if (!d.control)
        return;
    d.colourCount = colours ? count : 0;
    d.control->setArray(P::subsetColours, colours, count);
}

void ChartWindow::setLineStyles(int* styles, unsigned count) {
    if (ChartControl* control = impl_->control.get())
        control->setArray(P::lineStyles, styles, count);
}

void ChartWindow::setPointTypes(int* types, unsigned count, unsigned symbolSize) {
    if (ChartControl* control = impl_->control.get()) {
        control->setInteger(P::symbolSize, static_cast<int>(symbolSize));
        control->setArray(P::pointTypes, types, count);
    }
}

namespace {
// A negative size leaves the size property unwritten. setSubtitleFont relies on this and can
// therefore pass 0 as the number of a size property it does not have.
void setFont(ChartControl& control, std::array<int, 4> properties, const char16_t* face, int size,
             bool bold, bool italic) {
    control.setText(properties[0], textOf(face));
    control.setInteger(properties[1], bold);
    control.setInteger(properties[2], italic);
    if (size >= 0)
        control.setArray(properties[3], &fontSizeFactors[size & 7], 1);
}
} // namespace

void ChartWindow::setLabelFont(const char16_t* face, unsigned char size, bool bold, bool italic) {
    if (ChartControl* control = impl_->control.get())
        setFont(*control,
                {P::labelFontFace, P::labelFontBold, P::labelFontItalic, P::labelFontSize}, face,
                size, bold, italic);
}

void ChartWindow::setTitleFont(const char16_t* face, unsigned char size, bool bold, bool italic) {
    if (ChartControl* control = impl_->control.get())
        setFont(*control,
                {P::titleFontFace, P::titleFontBold, P::titleFontItalic, P::titleFontSize}, face,
                size, bold, italic);
}

void ChartWindow::setSubtitleFont(const char16_t* face, bool bold, bool italic) {
    if (ChartControl* control = impl_->control.get())
        setFont(*control, {P::subtitleFontFace, P::subtitleFontBold, P::subtitleFontItalic, 0},
                face, -1, bold, italic);
}

void ChartWindow::setTableFont(const char16_t* face, unsigned char size) {
    if (ChartControl* control = impl_->control.get()) {
        control->setText(P::tableFontFace, textOf(face));
        control->setArray(P::tableFontSize, &fontSizeFactors[size & 7], 1);
    }
}

void ChartWindow::setLegendFontSize(unsigned char size) {
    if (ChartControl* control = impl_->control.get())
        control->setArray(P::legendFontSize, &fontSizeFactors[size & 7], 1);
}

void ChartWindow::setShowGraphOrTable(ShowGraphTable show) {
    if (ChartControl* control = impl_->control.get())
        control->setInteger(P::graphOrTable, show == 2 ? 1 : show == 3 ? 2 : 0);
}

void ChartWindow::setNullData(double value, bool on) {
    if (ChartControl* control = impl_->control.get()) {
        control->setArray(P::nullValue, &value, 1);
        control->setArray(P::nullValueToo, &value, 1);
        control->setInteger(P::nullDataGaps, on);
    }
}

// Picks fewer decimals as the range grows: a range of 50 shows 3, 500 shows 2, 5000 shows 1, and
// 10000 or more none.
void ChartWindow::setPrecision(float range) {
    Impl& d = *impl_;
    if (d.fixedPrecision || !d.control)
        return;
    d.control->setInteger(P::decimalPlaces, range < 100     ? 3
                                            : range < 1000  ? 2
                                            : range < 10000 ? 1
                                                            : 0);
}

void ChartWindow::setCamera(int rotation, int height) {
    if (ChartControl* control = impl_->control.get()) {
        control->setInteger(P::cameraHeight, height);
        control->setInteger(P::cameraRotation, rotation);
    }
}

// Hands the values to the control and returns whether the dimensions changed. The array is also
// work space: on a pie negative values come back positive, and on a surface with new dimensions it
// ends up holding subset numbers. Callers who need the values later must keep a copy.
bool ChartWindow::setYValues(float* values, unsigned subsets, unsigned points) {
    Impl& d = *impl_;
    if (!d.control)
        return false;
    ChartControl& control = *d.control;
    if (subsets > d.colourCount)
        d.addMissingColours(subsets);
    // Compared in a wider type: a plain comparison would turn the stored -1 into the largest
    // unsigned number.
    const bool changed = static_cast<long long>(subsets) != d.subsetCount ||
                         static_cast<long long>(points) != d.pointCount;
    if (changed) {
        d.subsetCount = static_cast<int>(subsets);
        d.pointCount = static_cast<int>(points);
        control.setInteger(P::subsetCount, d.subsetCount);
        control.setInteger(P::pointCount, d.pointCount);
        d.writeLegendOrder();
        // Counts down from the last subset: three subsets give the order 2, 1, 0.
        if (d.reversedLegend) {
            std::vector<double> order(subsets);
            for (unsigned index = 0; index < subsets; ++index)
                order[index] = subsets - 1 - index;
            control.setArray(P::legendOrder, order.data(), order.size());
        }
    }
    const std::size_t count = values ? static_cast<std::size_t>(subsets) * points : 0;
    int valueProperty = P::yValues;
    // A slice cannot have a negative size, so the sign moves to a separate array of marks. A value
    // of -4 is passed on as 4 with the mark 1.
    if (d.controlKind == ChartControl::pie) {
        std::vector<float> marks(count, 0.0f);
        for (std::size_t index = 0; index < count; ++index)
            if (values[index] < 0) {
                values[index] = -values[index];
                marks[index] = 1.0f;
            }
        control.setArray(P::pieNegativeMarks, marks.data(), count);
        valueProperty = P::xValues;
    } else if (d.controlKind == ChartControl::graph3D && control.integer(P::plottingMethod) == 4 &&
               count > 0) {
        const double step = d.colourStep(values, count);
        control.setArray(P::colourStep, &step, 1);
    }
    control.setInteger(P::dataChanged, 0);
    control.setArray(valueProperty, values, count);
    // A surface needs a grid position for every value, and it depends on the dimensions alone, so
    // it is written just when they change. This overwrites the values, so it must come after they
    // have been handed over. With 2 subsets of 3 points, x is 0, 1, 2, 0, 1, 2 and z is 0, 0, 0,
    // 1, 1, 1.
    if (changed && d.surface && count > 0) {
        for (std::size_t index = 0; index < count; ++index)
            values[index] = static_cast<float>(index % points);
        control.setArray(P::xValues, values, count);
        for (std::size_t index = 0; index < count; ++index)
            values[index] = static_cast<float>(index / points);
        control.setArray(P::zValues, values, count);
    }
    return changed;
}

// Takes its length from the last setYValues call, so it has to follow it; before that the length
// is 0. The array needs one x for each value of each subset.
void ChartWindow::setXValues(float* values) {
    const Impl& d = *impl_;
    if (!d.control)
        return;
    const std::size_t count =
        values ? static_cast<std::size_t>(std::max(d.pointCount, 0)) * std::max(d.subsetCount, 0)
               : 0;
    d.control->setArray(P::xValues, values, count);
}

// The control takes a signed index, so an index that does not fit is ignored and does not turn
// negative.
void ChartWindow::setPointLabel(const char16_t* text, unsigned index) {
    if (impl_->control && index <= INT_MAX)
        impl_->writeTextElement(P::pointLabels, static_cast<int>(index), text);
}

void ChartWindow::setSubsetLabel(const char16_t* text, unsigned index) {
    if (impl_->control && index <= INT_MAX)
        impl_->writeTextElement(P::subsetLabels, static_cast<int>(index), text);
}

// Call it before the setXScale with whole numbers, which uses the count to choose the tick steps.
// A spacing of 0 returns the y grid to the control's own step.
void ChartWindow::setNumLabels(unsigned count, double spacing) {
    Impl& d = *impl_;
    d.labelCount = count == 0 ? 1 : static_cast<int>(std::min<unsigned>(count, INT_MAX));
    if (!d.control)
        return;
    ChartControl& control = *d.control;
    if (d.controlKind == ChartControl::graph) {
        control.setInteger(P::xLabelCount, static_cast<int>(std::min<unsigned>(count, INT_MAX)));
        control.setInteger(P::xLabelCountToo, static_cast<int>(std::min<unsigned>(count, INT_MAX)));
    }
    if (spacing != 0) {
        control.setArray(P::yGridStepToo, &spacing, 1);
        control.setArray(P::yGridStep, &spacing, 1);
        control.setInteger(P::yGridStepOn, 1);
    } else {
        control.setInteger(P::yGridStepOn, 0);
    }
}

// On a plain graph this selects a range of points counted from 1. On the other kinds it sets the x
// limits, where -1 leaves an end open, and chooses tick steps if both ends are given.
void ChartWindow::setXScale(int first, int last) {
    Impl& d = *impl_;
    if (!d.control)
        return;
    ChartControl& control = *d.control;
    if (d.controlKind == ChartControl::graph) {
        first = std::max(first, 1);
        if (first == 1 && last <= 0) {
            control.setInteger(P::visiblePoints, 0);
            return;
        }
        // A last point before the first means up to the end: with 20 points, first 5 and last 0
        // show 16 points starting at point 5.
        if (first > last)
            last = d.pointCount;
        control.setInteger(P::visiblePoints, last - first + 1);
        control.setInteger(P::firstVisiblePoint, first);
        return;
    }
    const double from = first;
    const double to = last;
    if (first == -1 && last == -1) {
        control.setInteger(P::xLimitMode, 0);
        return;
    }
    if (first == -1) {
        control.setInteger(P::xLimitMode, 2);
        control.setArray(P::xMaximum, &to, 1);
        return;
    }
    if (last == -1) {
        control.setInteger(P::xLimitMode, 1);
        control.setArray(P::xMinimum, &from, 1);
        return;
    }
    control.setInteger(P::xLimitMode, 3);
    control.setArray(P::xMinimum, &from, 1);
    control.setArray(P::xMaximum, &to, 1);
    // The distance between labels if they were spread evenly. Equal or reversed ends give nothing
    // to divide, and the ticks keep their earlier setting.
    double g = (to - from) / d.labelCount;
    if (!(g > 0))
        return;
    // Moves g into about 0.7 to 7 and keeps the power of ten in h, in steps of a hundred and then
    // one of ten. A range of 0 to 100 with 10 labels gives g = 10, which becomes 1 with h = 10.
    double h = 1;
    while (g < 0.07) {
        g *= 100;
        h *= 0.01;
    }
    if (g < 0.7) {
        g *= 10;
        h *= 0.1;
    }
    while (g > 70) {
        g *= 0.01;
        h *= 100;
    }
    if (g > 7) {
        g *= 0.1;
        h *= 10;
    }
    // With many labels the minor ticks are set wider apart so that they do not crowd. For g = 1
    // and h = 10 the major step is 10 and the minor step 2, or 5 with more than 12 labels.
    const bool many = d.labelCount > 12;
    const double major = g <= 1.4 ? 1 : g <= 3.3 ? 2 : 5;
    const double minor = g <= 1.4   ? (many ? 0.5 : 0.2)
                         : g <= 3.3 ? (many ? 1 : 0.5)
                                    : (many ? 2.5 : 1);
    const double majorStep = major * h;
    const double minorStep = minor * h;
    control.setArray(P::xMajorTick, &majorStep, 1);
    control.setArray(P::xMinorTick, &minorStep, 1);
    control.setInteger(P::xTicksManual, 1);
}

void ChartWindow::setXScale(double from, double to, double origin) {
    Impl& d = *impl_;
    if (!d.control)
        return;
    ChartControl& control = *d.control;
    control.setInteger(P::xLimitMode, 3);
    control.setArray(P::xMaximum, &to, 1);
    // When the view starts after the origin, the scale still begins at the origin and the view
    // becomes a zoom within it. Origin 0 with 10 to 60 gives a scale of 0 to 60 zoomed to 10 to
    // 60.
    if (from > origin) {
        control.setArray(P::xMinimum, &origin, 1);
        control.setArray(P::xZoomFrom, &from, 1);
        control.setArray(P::xZoomTo, &to, 1);
        control.setInteger(P::xZoomed, 1);
    } else {
        control.setArray(P::xMinimum, &from, 1);
        control.setInteger(P::xZoomed, 0);
    }
    // Vertical lines drawn after this call are numbered from 0 again, so they replace earlier
    // ones.
    counters.verticalLines = 0;
}

void ChartWindow::setYScale(double min, double max) {
    Impl& d = *impl_;
    if (!d.control)
        return;
    const bool minGiven = min != absentMinimum;
    const bool maxGiven = max != absentMaximum;
    d.setScale(minGiven && maxGiven ? 3
               : minGiven           ? 1
               : maxGiven           ? 2
                                    : 0,
               min, max, minGiven, maxGiven);
}

// Sets y limits for durations in seconds and replaces the axis numbers by labelled horizontal
// lines. Limits left open are found from the values, which are laid out subset after subset. Types
// with fixed precision are left unchanged.
void ChartWindow::setTimeYScale(double min, double max, float* values, int subsets, int points) {
    Impl& d = *impl_;
    if (d.fixedPrecision || !d.control)
        return;
    d.timeScale = true;
    const bool minGiven = min != absentMinimum;
    const bool maxGiven = max != absentMaximum;
    double low = min;
    double high = max;
    if (!minGiven || !maxGiven) {
        const long long count =
            values && subsets > 0 && points > 0 ? static_cast<long long>(subsets) * points : 0;
        // The first value is the starting point, so the loop for unstacked values can stop at
        // index 1. A negative first value counts as 0, because a duration scale does not go below
        // zero.
        low = count > 0 && values[0] >= 0 ? values[0] : 0;
        high = low;
        if (d.stacked) {
            for (int point = 0; point < points && count > 0; ++point) {
                double sum = 0;
                // In a stacked chart the height at a point is the sum over its subsets, so the
                // sums decide the limits. Negative values add nothing.
                for (int subset = 0; subset < subsets; ++subset)
                    sum += std::max(values[static_cast<long long>(subset) * points + point], 0.0f);
                high = std::max(high, sum);
                low = std::min(low, sum);
            }
        } else {
            for (long long index = count - 1; index >= 1; --index) {
                const double value = values[index];
                high = std::max(high, value);
                if (value >= 0)
                    low = std::min(low, value);
            }
        }
        if (minGiven)
            low = min;
        if (maxGiven)
            high = max;
        // Leaves a twentieth of the range free at both ends, without going below zero. Values of
        // 10 and 30 give limits of 9 and 31.
        const double margin = (high - low) * 0.05;
        high += margin;
        low = std::max(low - margin, 0.0);
    }
    // Repeated on purpose: the margin has just moved both ends, and a limit the caller gave must
    // hold exactly.
    if (minGiven)
        low = min;
    if (maxGiven)
        high = max;
    // Equal or reversed limits would leave no range to divide into steps, so a small one is made.
    if (low >= high)
        high = low + 0.001;
    ChartControl& control = *d.control;
    d.setScale(3, low, high, true, true);

    // Aims at about eight intervals; rounding the step down gives more lines. Limits of 9 and 31
    // ask for 2.75 and get a step of 2.
    const double step = timeGridStep((high - low) / 8);
    control.setInteger(P::yTimeFormat, 4);
    control.setText(P::timeYFormat, u"00:00:00.0000");
    control.setArray<double>(P::hLinePositions, nullptr, 0);
    control.setInteger(P::yNumbersShown, 0);

    const bool flat = d.controlKind != ChartControl::graph3D;
    int index = counters.horizontalLines;
    int lines = 0;
    // Starts at the multiple of the step at or below the lower limit, so that labels fall on round
    // times. With limits 9 and 31 and step 2 the lines run from 8 to 30.
    for (double v = low - std::fmod(low, step); v <= high && lines < mostTimeGridLines;
         v += step, ++index, ++lines) {
        control.setArrayElement(P::hLinePositions, index, v);
        control.setArrayElement(P::hLineAxes, index, 0);
        control.setArrayElement(P::hLineColours, index, d.gridColour);
        control.setArrayElement(P::hLineTypes, index, 8);
        std::u16string label = flat ? u"|L" : u"";
        // Cut to 61 characters, so a label with its two-character prefix has at most 63.
        label += durationText(v).substr(0, 61);
        control.setTextElement(P::hLineTexts, index, label);
    }
}

// Takes back the lines, the format and the hidden numbers of setTimeYScale. The limits it wrote
// stay in force until setYScale sets the mode anew.
void ChartWindow::enableDefaultYScale() {
    Impl& d = *impl_;
    d.timeScale = false;
    if (!d.control)
        return;
    d.control->setArray<double>(P::hLinePositions, nullptr, 0);
    d.control->setInteger(P::yTimeFormat, 0);
    d.control->setInteger(P::yNumbersShown, 1);
}

void ChartWindow::drawHorizntlLine(double y, const char16_t* text, unsigned colour, int lineType,
                                   int axis) {
    Impl& d = *impl_;
    if (!d.control)
        return;
    // The one index ties the entries in the five arrays together. Taking it before the writes
    // keeps the next line from overwriting this one.
    const int index = counters.horizontalLines++;
    d.control->setArrayElement(P::hLinePositions, index, y);
    d.writeTextElement(P::hLineTexts, index, text);
    d.control->setArrayElement(P::hLineColours, index, colour);
    d.control->setArrayElement(P::hLineTypes, index, lineType);
    d.control->setArrayElement(P::hLineAxes, index, axis);
}

void ChartWindow::drawVerticalLine(double x, const char16_t* text, unsigned colour, int lineType) {
    Impl& d = *impl_;
    if (!d.control)
        return;
    const int index = counters.verticalLines++;
    d.control->setArrayElement(P::vLinePositions, index, x);
    d.writeTextElement(P::vLineTexts, index, text);
    d.control->setArrayElement(P::vLineColours, index, colour);
    d.control->setArrayElement(P::vLineTypes, index, lineType);
}

// Shares its counter and arrays with drawVerticalLine, so the two can be mixed in any order. The
// colour is the grid colour from setSpecialColors, which therefore has to be called first.
void ChartWindow::drawVerticalGridLine(double x, const char16_t* text) {
    Impl& d = *impl_;
    if (!d.control)
        return;
    d.control->setInteger(P::xTimeFormat, 4);
    d.control->setText(P::timeXFormat, u"0:00:00:00.0000");
    const int index = counters.verticalLines++;
    d.control->setArrayElement(P::vLinePositions, index, x);
    d.control->setArrayElement(P::vLineTypes, index, 8);
    std::u16string label = u"|B";
    // The label is cut to 29 characters, which makes 31 with the prefix.
    label += textOf(text).substr(0, 29);
    d.control->setTextElement(P::vLineTexts, index, label);
    d.control->setArrayElement(P::vLineColours, index, d.gridColour);
}

void ChartWindow::drawXAxisAnnotation(double x, const char16_t* text, unsigned colour) {
    Impl& d = *impl_;
    if (!d.control)
        return;
    const int index = counters.xAxisMarks++;
    d.control->setArrayElement(P::xMarkPositions, index, x);
    d.writeTextElement(P::xMarkTexts, index, text);
    d.control->setArrayElement(P::xMarkColours, index, colour);
}

void ChartWindow::drawYAxisAnnotation(double y, const char16_t* text, unsigned colour) {
    Impl& d = *impl_;
    if (!d.control)
        return;
    const int index = counters.yAxisMarks++;
    d.control->setArrayElement(P::yMarkPositions, index, y);
    d.writeTextElement(P::yMarkTexts, index, text);
    d.control->setArrayElement(P::yMarkColours, index, colour);
}

void ChartWindow::drawPoint(double x, double y, const char16_t* text, unsigned colour,
                            unsigned symbol) {
    // Kinds above 37 mean parts of lines, so a larger symbol number falls back to 0 and cannot be
    // taken for one.
    impl_->writeGraphMark(x, y, text, colour, symbol > 37 ? 0 : static_cast<int>(symbol));
}

void ChartWindow::beginLine(double x, double y, const char16_t* text, unsigned colour,
                            unsigned lineStyle) {
    // Styles 0 to 6 become kinds 38 to 44. A larger style is held at 6, because 45 already means
    // the continuation of a line.
    impl_->writeGraphMark(x, y, text, colour, 38 + static_cast<int>(std::min(lineStyle, 6u)));
}

// Carries no style of its own: kind 45 continues the line begun before it, so no other mark should
// be written in between.
void ChartWindow::extndLine(double x, double y, const char16_t* text, unsigned colour) {
    impl_->writeGraphMark(x, y, text, colour, 45);
}

void ChartWindow::drawLine(double x1, double y1, double x2, double y2, const char16_t* text,
                           unsigned colour, unsigned lineStyle) {
    beginLine(x1, y1, text, colour, lineStyle);
    // The text belongs to the first end, so the second gets an empty one and the label is not
    // drawn twice.
    extndLine(x2, y2, u"", colour);
}

#ifdef KORVANT_PRINT_SUPPORT
namespace {
template <typename Paint> void printOn(QPrinter& printer, const Paint& paint) {
    QPainter painter;
    // Starting fails when the printer cannot be opened; nothing is printed then, and the caller is
    // not told.
    if (!painter.begin(&printer))
        return;
    paint(painter, painter.viewport());
}

void preparePrinter(QPrinter& printer, double width, double height) {
    // The size is in millimetres. If either side is not positive, the printer keeps its own page
    // size.
    if (width > 0 && height > 0)
        printer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Millimeter));
}
} // namespace
#endif

// Prints to the default printer without asking. An orientation other than 1 or 2 keeps the
// printer's setting, and a build without print support does nothing.
void ChartWindow::print(double width, double height, int orientation) {
#ifdef KORVANT_PRINT_SUPPORT
    QPrinter printer;
    preparePrinter(printer, width, height);
    if (orientation == 1)
        printer.setPageOrientation(QPageLayout::Portrait);
    else if (orientation == 2)
        printer.setPageOrientation(QPageLayout::Landscape);
    printOn(printer,
            [this](QPainter& painter, const QRect& area) { impl_->paintOn(painter, area); });
#else
    (void)width;
    (void)height;
    (void)orientation;
#endif
}

void ChartWindow::showPrinterDialog(double width, double height) {
#ifdef KORVANT_PRINT_SUPPORT
    QPrinter printer;
    preparePrinter(printer, width, height);
    // Without a frame the parent is null and the dialog stands on its own. The page size is set
    // beforehand, so the dialog opens with it.
    QPrintDialog dialog(&printer, impl_->frame.data());
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer,
                [this](QPainter& painter, const QRect& area) { impl_->paintOn(painter, area); });
#else
    (void)width;
    (void)height;
#endif
}

bool ChartWindow::copyToClipboard(int width, int height) {
    Impl& d = *impl_;
    // Sides that add up to less than 64 mean that the chart's current size is wanted; callers can
    // pass 0 and 0.
    if (width + height < 64) {
        ChartRect client;
        if (d.frame && d.frame->isMinimized()) {
            client = d.preMinClient;
        } else {
            if (d.frame)
                d.placement = d.frame->rect();
            // A memory chart made without a parent still has its first placement of 10 x 10, which
            // limitOutputSize raises to 32 x 32.
            client = toRect(d.placement);
        }
        // As the rectangle's inclusive width and height.
        width = client.right - client.left + 1;
        height = client.bottom - client.top + 1;
    }
    limitOutputSize(width, height);
    return ImageClipboard::put(ImageFile::fromImage(d.render(width, height)));
}

bool ChartWindow::copyToFile(const char16_t* path, int width, int height, FileFormat format) {
    if (!path || !*path)
        return false;
    limitOutputSize(width, height);
    // A format other than pngFile is written as a bitmap file; the path's extension plays no part
    // in the choice made here.
    return ImageFile::save(std::filesystem::path(std::u16string(path)),
                           format == pngFile ? "png" : "bmp",
                           ImageFile::fromImage(impl_->render(width, height)));
}

// Renders afresh at the given size, independent of frame and bitmap. The result is null for a size
// outside 1 to 16384 and when encoding yields no bytes; otherwise the caller has to release it
// with free.
void* ChartWindow::getPng(const ChartSize& size, unsigned long* length) {
    if (size.cx < 1 || size.cy < 1 || size.cx > mostOutputSide || size.cy > mostOutputSide)
        return nullptr;
    const std::vector<unsigned char> bytes =
        ImageFile::encode("png", ImageFile::fromImage(impl_->render(size.cx, size.cy)));
    return copyToBlock(bytes.data(), bytes.size(), length);
}

void* ChartWindow::getSvg(const ChartSize& size, unsigned long* length) {
    if (size.cx < 1 || size.cy < 1 || size.cx > mostOutputSide || size.cy > mostOutputSide)
        return nullptr;
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(size.cx, size.cy));
    generator.setViewBox(QRect(0, 0, size.cx, size.cy));
    {
        // The painter has its own block because the SVG document is complete only once painting
        // has ended. Reading the buffer while the painter still exists would give an unfinished
        // document.
        QPainter painter;
        if (!painter.begin(&generator))
            return nullptr;
        impl_->paintOn(painter, QRect(0, 0, size.cx, size.cy));
    }
    return copyToBlock(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()),
                       length);
}
