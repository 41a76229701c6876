/*
 * Paints one chart from a control's properties in a single pass. A Drawing is built for each
 * paint; run() fills the background, then hands a shrinking rectangle from titles to table, legend
 * and chart, each taking its share and leaving the rest to the next. drawGraph settles the axes,
 * then the plot rectangle and its slots, and pixelX, pixelY, drawSeries and drawAnnotations read
 * those members, so they must come after. drawLegend reserves space and stores a layout that
 * paintLegend draws at the end. Missing values travel through as NaN and are tested with isfinite.
 */
#include "Plotwell/ChartPainter.h"

#include "Plotwell/ChartControl.h"
#include "Plotwell/ChartProperty.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace P = ChartProperty;

namespace {
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// More ticks or grid lines than this would fill the plot; a coarser scale is taken instead.
constexpr int mostTicks = 200;

enum class Shape { line, bar, area, points, pointsAndLine, step };
enum class Stacking { none, stacked, percent };

struct MethodRow {
    int method;
    Shape shape;
    Stacking stacking;
};
// How each plotting method shows the subsets; unknown methods draw lines.
constexpr MethodRow methods[] = {
    {0, Shape::line, Stacking::none},          {1, Shape::bar, Stacking::none},
    {2, Shape::points, Stacking::none},        {3, Shape::area, Stacking::none},
    {4, Shape::area, Stacking::stacked},       {5, Shape::area, Stacking::percent},
    {6, Shape::bar, Stacking::stacked},        {7, Shape::bar, Stacking::percent},
    {8, Shape::pointsAndLine, Stacking::none}, {13, Shape::step, Stacking::none},
    {15, Shape::area, Stacking::none},         {16, Shape::bar, Stacking::none},
    {17, Shape::line, Stacking::none},         {18, Shape::pointsAndLine, Stacking::none},
    {19, Shape::bar, Stacking::stacked},       {20, Shape::bar, Stacking::percent},
    {22, Shape::bar, Stacking::none},          {34, Shape::pointsAndLine, Stacking::none},
};

// Looked up by number, not by position, because the table has gaps, such as 9 to 12.
MethodRow methodRow(int method) {
    for (const MethodRow& row : methods)
        if (row.method == method)
            return row;
    return {method, Shape::line, Stacking::none};
}

// Colours are 0xAABBGGRR: the top byte is the opacity.
QColor colourOf(double value) {
    // Going through a 64-bit integer keeps the bit pattern of a negative value: -1 becomes
    // 0xFFFFFFFF. Example: 0xFF0000C6 gives red 198, green 0, blue 0 at full opacity.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF, bits >> 24);
}

QColor paletteColour(int index) {
    static const QColor palette[] = {QColor(0, 0, 198),   QColor(198, 0, 0),   QColor(0, 148, 0),
                                     QColor(198, 148, 0), QColor(128, 0, 160), QColor(0, 148, 160),
                                     QColor(96, 96, 96),  QColor(224, 96, 0)};
    // Eight colours that repeat: index 8 takes the first again.
    return palette[index % std::size(palette)];
}

Qt::PenStyle penStyleOf(int lineType) {
    switch (lineType) {
    case 1:
        return Qt::DashLine;
    // Types 2 and 8 share the dots; drawAnnotations tells them apart by pen width.
    case 2:
    case 8:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

QString qText(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// A tick step of 1, 2 or 5 times a power of ten, about span / wanted.
double niceStep(double span, int wanted) {
    // Written as a negated comparison so that NaN is caught along with zero and negative spans.
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / std::max(wanted, 1);
    // Example: a span of 100 with 8 wanted gives raw 12.5, power 10 and digit 1.25, so the step is
    // 2 * 10 = 20.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double digit = raw / power;
    return (digit <= 1 ? 1 : digit <= 2 ? 2 : digit <= 5 ? 5 : 10) * power;
}

// A value range and its mapping to 0..1. toUnit divides by the width of the range, so the limits
// must differ, and on a log axis both must be positive; spanning prepares raw limits for this.
struct Axis {
    double min = 0;
    double max = 1;
    bool log = false;

    // Values outside the limits land below 0 or above 1; nothing is clamped here. Example: on a
    // log axis from 1 to 1000, the value 10 gives 1/3.
    double toUnit(double value) const {
        if (log)
            return (std::log10(value) - std::log10(min)) / (std::log10(max) - std::log10(min));
        return (value - min) / (max - min);
    }

    // Tick values from min to max: powers of ten on a log axis, else the given step or a nice one.
    std::vector<double> ticks(int wanted, double step = 0) const {
        std::vector<double> values;
        if (log) {
            // Starts at the first power of ten not below min. The small slack on max keeps a last
            // power that rounding has pushed just over it. Example: 5 to 1000 gives 10, 100, 1000.
            for (double power = std::pow(10.0, std::ceil(std::log10(min)));
                 power <= max * (1 + 1e-9) && values.size() < mostTicks; power *= 10)
                values.push_back(power);
            return values;
        }
        // A given step is replaced when it is zero, negative or not finite, or when it would cut
        // the range into more than mostTicks parts.
        if (!(step > 0) || !std::isfinite(step) || (max - min) / step > mostTicks)
            step = niceStep(max - min, wanted);
        // Starts at the first multiple of the step from min on. The slack of a billionth of a step
        // at both ends keeps a limit that is itself a tick, and a value that close to 0 is stored
        // as exactly 0, so it is not printed as a tiny or negative zero. Example: 3 to 17 by 5
        // gives 5, 10, 15.
        for (double value = std::ceil(min / step - 1e-9) * step;
             value <= max + step * 1e-9 && values.size() < mostTicks; value += step)
            values.push_back(std::abs(value) < step * 1e-9 ? 0 : value);
        return values;
    }

    static Axis spanning(double low, double high, bool log, bool includeZero) {
        Axis axis{low, high, log};
        if (log) {
            // A log axis needs a positive minimum. Example: 0 to 500 becomes 0.5 to 500; with no
            // positive limit at all the axis runs from 1 to 10.
            if (!(axis.min > 0))
                axis.min = axis.max > 0 ? axis.max / 1000 : 1;
            if (!(axis.max > axis.min))
                axis.max = axis.min * 10;
            return axis;
        }
        if (includeZero) {
            // Bars and areas grow from 0, so 0 must lie on the axis.
            axis.min = std::min(axis.min, 0.0);
            axis.max = std::max(axis.max, 0.0);
        }
        if (!std::isfinite(axis.min) || !std::isfinite(axis.max)) {
            axis.min = 0;
            axis.max = 1;
        }
        // Equal limits would make toUnit divide by zero. Example: values that are all 5 give an
        // axis from 4 to 6.
        if (axis.max <= axis.min) {
            axis.min -= 1;
            axis.max += 1;
        }
        return axis;
    }
};

// Smoothing while it lives.
class Smoothed {
public:
    // Remembers the hint it found and puts that back on destruction, so early returns and nested
    // use leave the painter as it was.
    explicit Smoothed(QPainter& painter)
        : painter_(painter), was_(painter.testRenderHint(QPainter::Antialiasing)) {
        painter_.setRenderHint(QPainter::Antialiasing, true);
    }
    ~Smoothed() { painter_.setRenderHint(QPainter::Antialiasing, was_); }
    Smoothed(const Smoothed&) = delete;
    Smoothed& operator=(const Smoothed&) = delete;

private:
    QPainter& painter_;
    bool was_;
};

// The state of one paint. It holds references to the control and the painter, so both must outlive
// it. The layout members keep their defaults until drawGraph or drawLegend fills them.
class Drawing {
public:
    Drawing(const ChartControl& control, QPainter& painter, const QRect& area)
        : c_(control), p_(painter), area_(area) {
        subsets_ = std::max(c_.integer(P::subsetCount, 0), 0);
        points_ = std::max(c_.integer(P::pointCount, 0), 0);
        // Values lie subset after subset, a value's index being subset * points + point. The
        // product is widened first so that large counts do not overflow an int. Example: 3 subsets
        // of 4 points with only 10 values are cut to 10 / 4 = 2 whole subsets.
        const std::size_t cells = static_cast<std::size_t>(subsets_) * points_;
        // A pie's values sit under xValues. value() makes the same choice; if the two differed,
        // the counts would be checked against the wrong array.
        const std::vector<double>& values =
            c_.array(c_.kind() == ChartControl::pie ? P::xValues : P::yValues);
        // Counts that the values do not fill are cut to what they hold.
        if (cells > values.size())
            subsets_ = points_ > 0 ? static_cast<int>(values.size() / points_) : 0;
        decimals_ = std::clamp(c_.integer(P::decimalPlaces, 3), 0, 9);
        // The base font size in pixels follows the height of the chart: 320 pixels give 10, with 6
        // as the floor below 192 and 14 as the ceiling above 448.
        base_ = std::clamp(area.height() / 32.0, 6.0, 14.0);
        textColour_ = colourAt(P::textColour, QColor(Qt::black));
    }

    void run() {
        // Paired with the restore at the end, so the caller's pen, font and hints survive the
        // paint.
        p_.save();
        // Axis-parallel lines, bars and texts stay crisp; curves and slopes are smoothed.
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.fillRect(area_, colourAt(P::deskColour, QColor(Qt::white)));
        QRect rest = drawTitles(area_.adjusted(4, 4, -4, -4));
        // Mode 1 shows the table alone, mode 2 the chart above the table, any other the chart
        // alone.
        const int mode = c_.integer(P::graphOrTable, 0);
        if (mode == 1) {
            drawTable(rest);
        } else {
            if (mode == 2) {
                const int tableHeight = rest.height() * 2 / 5;
                // QRect's bottom is its last row, top + height - 1, hence the + 1. Example: for
                // rows 0 to 99 the table is 40 high and takes 60 to 99; the chart then ends at row
                // 55, which leaves a gap of 4.
                drawTable(
                    QRect(rest.left(), rest.bottom() - tableHeight + 1, rest.width(), tableHeight));
                rest.setBottom(rest.bottom() - tableHeight - 4);
            }
            drawChart(rest);
        }
        p_.restore();
    }

private:
    QColor colourAt(int property, QColor fallback) const {
        // hasInteger tells a colour never set from a colour of 0. The cast to unsigned keeps
        // opacities from 0x80 upward, which are stored as negative integers, from being read as
        // negative numbers.
        return c_.hasInteger(property) ? colourOf(static_cast<std::uint32_t>(c_.integer(property)))
                                       : fallback;
    }

    // The single way to read a chart value: NaN stands for a cell outside the array and for the
    // null value.
    double value(int subset, int point) const {
        const std::vector<double>& values =
            c_.array(c_.kind() == ChartControl::pie ? P::xValues : P::yValues);
        const std::size_t index = static_cast<std::size_t>(subset) * points_ + point;
        if (index >= values.size())
            return nan;
        const double v = values[index];
        // When gaps are on but no null value is set, the fallback NaN equals nothing, so no value
        // is dropped.
        if (c_.integer(P::nullDataGaps) && v == c_.firstOf(P::nullValue, nan))
            return nan;
        return v;
    }

    double xValue(int subset, int point) const {
        const std::vector<double>& values = c_.array(P::xValues);
        const std::size_t index = static_cast<std::size_t>(subset) * points_ + point;
        // Points without an x value count from 1, as they do on a plain graph.
        return index < values.size() ? values[index] : point + 1;
    }

    // The index is a subset, a pie slice or a colour band, depending on the caller.
    QColor seriesColour(int index) const {
        const std::vector<double>& colours = c_.array(P::subsetColours);
        return index < static_cast<int>(colours.size()) ? colourOf(colours[index])
                                                        : paletteColour(index);
    }

    QString labelOf(int property, int index) const {
        const std::vector<std::u16string>& labels = c_.texts(property);
        // A missing label and an empty one both fall back to the number counted from 1, so index 0
        // shows "1".
        if (index < static_cast<int>(labels.size()) && !labels[index].empty())
            return qText(labels[index]);
        return QString::number(index + 1);
    }

    // The first four arguments are property numbers, not values; 0 for bold, italic or size means
    // that the text has no such property. Example: base 10, scale 1.4 and no size factor give 14
    // pixels.
    QFont fontOf(int face, int bold, int italic, int size, double scale = 1) const {
        QFont font;
        const QString family = qText(c_.text(face));
        if (!family.isEmpty())
            font.setFamily(family);
        font.setBold(bold && c_.integer(bold));
        font.setItalic(italic && c_.integer(italic));
        const double factor = size ? c_.firstOf(size, 1.0) : 1.0;
        // Qt takes only pixel sizes above 0, hence the floor of 1.
        font.setPixelSize(std::max(1, static_cast<int>(base_ * scale * factor)));
        return font;
    }

    QFont labelFont() const {
        return fontOf(P::labelFontFace, P::labelFontBold, P::labelFontItalic, P::labelFontSize);
    }

    QString number(double v, int decimals) const {
        if (c_.integer(P::metricPrefixes) && v != 0 && std::isfinite(v)) {
            const QStringList prefixes =
                qText(c_.text(P::metricPrefixList)).split(u' ', Qt::SkipEmptyParts);
            // Rounds the power of ten down to a multiple of 3. Example: 25000 has log10 of about
            // 4.4 and gives 3, so it prints as 25 with the fifth prefix; 0.002 gives -3.
            // Magnitudes from 1 up to 1000 give 0, which is not in the list, so they are printed
            // plainly.
            const int exponent = static_cast<int>(std::floor(std::log10(std::abs(v)) / 3)) * 3;
            constexpr int exponents[] = {-12, -9, -6, -3, 3, 6, 9, 12};
            // The prefix list is the chart's own text and may hold fewer than eight entries.
            for (int index = 0; index < 8 && index < prefixes.size(); ++index)
                if (exponents[index] == exponent)
                    return QString::number(v / std::pow(10.0, exponent), 'g', 4) + prefixes[index];
        }
        return QString::number(v, 'f', decimals);
    }

    // Decimals enough to tell ticks of this step apart, at most the chart's.
    int tickDecimals(double step) const {
        int decimals = 0;
        // Example: a step of 0.25 is tried as 0.25, 2.5 and 25, and the last is whole, so 2
        // decimals are used. The tolerance absorbs rounding in the products.
        while (decimals < decimals_ && std::abs(step * std::pow(10.0, decimals) -
                                                std::round(step * std::pow(10.0, decimals))) > 1e-6)
            ++decimals;
        return decimals;
    }

    QRect drawTitles(QRect area) {
        p_.setPen(textColour_);
        // Title and subtitle differ only in property and font; the subtitle has no size property,
        // hence its 0.
        for (auto [text, font] :
             {std::pair{P::title, fontOf(P::titleFontFace, P::titleFontBold, P::titleFontItalic,
                                         P::titleFontSize, 1.4)},
              std::pair{P::subtitle, fontOf(P::subtitleFontFace, P::subtitleFontBold,
                                            P::subtitleFontItalic, 0, 1.1)}}) {
            const QString line = qText(c_.text(text));
            if (line.isEmpty())
                continue;
            p_.setFont(font);
            const int height = QFontMetrics(font).height();
            p_.drawText(QRect(area.left(), area.top(), area.width(), height), Qt::AlignCenter,
                        line);
            // The next line, and finally the chart, starts below this one. An empty title is
            // skipped above and so takes no space.
            area.setTop(area.top() + height + 2);
        }
        return area;
    }

    // The legend's entries in its order: subsets, or the slices of a pie.
    std::vector<int> legendEntries(int count) const {
        std::vector<int> order;
        // Entries outside the count are dropped and duplicates kept; when nothing is left, the
        // natural order is used. Example: with 3 entries, the order 2, 7, 0 becomes 2, 0.
        for (double entry : c_.array(P::legendOrder))
            if (entry >= 0 && entry < count)
                order.push_back(static_cast<int>(entry));
        if (order.empty())
            for (int index = 0; index < count; ++index)
                order.push_back(index);
        return order;
    }

    // Reserves the legend's place and returns the area left for the chart. Nothing is painted
    // here; the layout goes into the legend members for paintLegend. A hidden legend leaves
    // legend_ empty, which paintLegend takes as its sign to do nothing.
    QRect drawLegend(QRect area, int count, int labelProperty) {
        if (!c_.integer(P::showLegend, 1) || count <= 0)
            return area;
        const QFont font = fontOf(P::labelFontFace, 0, 0, P::legendFontSize);
        const QFontMetrics metrics(font);
        const int swatch = metrics.height() * 2 / 3;
        const std::vector<int> order = legendEntries(count);
        int widest = 0;
        for (int entry : order)
            widest = std::max(widest, metrics.horizontalAdvance(labelOf(labelProperty, entry)));
        // The swatch, a gap of 4, room for the widest label and 10 before the next entry.
        const int entryWidth = swatch + 4 + widest + 10;
        const int position = c_.integer(P::legendPosition, 3);
        const bool beside = c_.integer(P::legendBeside, 1);
        const bool vertical = position == 2 || position == 3;
        // At the left or right the entries stack in one column. Otherwise as many columns as fit
        // are used, and at least one even when an entry is wider than the area, since the column
        // count is a divisor below.
        const int columns =
            vertical ? 1 : std::max(1, std::min<int>(order.size(), area.width() / entryWidth));
        // Rounded up: 7 entries in 3 columns need (7 + 2) / 3 = 3 rows.
        const int rows = (static_cast<int>(order.size()) + columns - 1) / columns;
        const int width = std::min(area.width(), columns * entryWidth);
        const int height = std::min(area.height(), rows * metrics.height());
        QRect box;
        QRect rest = area;
        // A legend beside the chart takes its space from rest. Otherwise it lies 8 pixels inside
        // the area, and rest stays whole, so the chart runs beneath it.
        const int inset = beside ? 0 : 8;
        // 0 is top, 1 bottom, 2 left, and any other value right.
        switch (position) {
        case 0:
            box = QRect(area.center().x() - width / 2, area.top() + inset, width, height);
            if (beside)
                rest.setTop(box.bottom() + 4);
            break;
        case 1:
            box =
                QRect(area.center().x() - width / 2, area.bottom() - height - inset, width, height);
            if (beside)
                rest.setBottom(box.top() - 4);
            break;
        case 2:
            box = QRect(area.left() + inset, area.center().y() - height / 2, width, height);
            if (beside)
                rest.setLeft(box.right() + 6);
            break;
        default:
            box =
                QRect(area.right() - width - inset, area.center().y() - height / 2, width, height);
            if (beside)
                rest.setRight(box.left() - 6);
            break;
        }
        legendBox_ = box;
        legend_ = order;
        legendProperty_ = labelProperty;
        legendFont_ = font;
        legendColumns_ = columns;
        return rest;
    }

    // Drawn last, so that a legend inside the plot stays readable.
    void paintLegend() {
        // Without this check a hidden legend would go on to use layout members that drawLegend
        // never set.
        if (legend_.empty())
            return;
        const QFontMetrics metrics(legendFont_);
        const int swatch = metrics.height() * 2 / 3;
        // Taken from the stored box, which may have been narrowed to the area, so entries shrink
        // with it.
        const int entryWidth = legendBox_.width() / legendColumns_;
        p_.setFont(legendFont_);
        for (std::size_t slot = 0; slot < legend_.size(); ++slot) {
            // Fills row by row: with 3 columns, slot 4 stands in column 1 of row 1.
            const int column = static_cast<int>(slot) % legendColumns_;
            const int row = static_cast<int>(slot) / legendColumns_;
            const QPoint at(legendBox_.left() + column * entryWidth,
                            legendBox_.top() + row * metrics.height());
            const int entry = legend_[slot];
            p_.fillRect(QRect(at.x(), at.y() + (metrics.height() - swatch) / 2, swatch, swatch),
                        seriesColour(entry));
            p_.setPen(textColour_);
            p_.drawText(
                QRect(at.x() + swatch + 4, at.y(), entryWidth - swatch - 4, metrics.height()),
                Qt::AlignLeft | Qt::AlignVCenter, labelOf(legendProperty_, entry));
        }
    }

    void drawChart(QRect area) {
        // A pie colours its points, so its legend lists the points; the other kinds list the
        // subsets. The legend is laid out first because it decides how much room the chart gets.
        switch (c_.kind()) {
        case ChartControl::pie:
            drawPie(drawLegend(area, points_, P::pointLabels));
            break;
        case ChartControl::graph3D:
            draw3D(drawLegend(area, subsets_, P::subsetLabels));
            break;
        default:
            drawGraph(drawLegend(area, subsets_, P::subsetLabels));
            break;
        }
        paintLegend();
    }

    void drawTable(const QRect& area) {
        const QFont font = fontOf(P::tableFontFace, 0, 0, P::tableFontSize, 0.9);
        const QFontMetrics metrics(font);
        const int rowHeight = metrics.height() + 2;
        // One extra column for the subset labels; row 0 likewise holds the point labels.
        const int columns = points_ + 1;
        // At least one pixel, even when there are more columns than pixels.
        const int columnWidth = std::max(1, area.width() / std::max(columns, 1));
        p_.setFont(font);
        QPen grid(colourAt(P::gridColour, QColor(160, 160, 160)));
        // Rows that do not fit whole are left out, while a column is drawn as long as it starts
        // within the area.
        for (int row = 0; row <= subsets_ && (row + 1) * rowHeight <= area.height(); ++row) {
            for (int column = 0; column < columns && column * columnWidth < area.width();
                 ++column) {
                const QRect cell(area.left() + column * columnWidth, area.top() + row * rowHeight,
                                 columnWidth, rowHeight);
                p_.setPen(grid);
                p_.drawRect(cell);
                QString text;
                // The corner cell matches no case and stays blank, as does a missing value.
                if (row == 0 && column > 0)
                    text = labelOf(P::pointLabels, column - 1);
                else if (row > 0 && column == 0)
                    text = labelOf(P::subsetLabels, row - 1);
                else if (row > 0) {
                    const double v = value(row - 1, column - 1);
                    text = std::isnan(v) ? QString() : number(v, decimals_);
                }
                // A subset's label takes its series colour, which ties the row to the chart.
                p_.setPen(row > 0 && column == 0 ? seriesColour(row - 1) : textColour_);
                p_.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, text);
            }
        }
    }

    void drawPie(const QRect& area) {
        const Smoothed smoothed(p_);
        // One pie per subset, side by side in equal parts of the width.
        const int pies = std::max(subsets_, 1);
        const int side = std::min(area.width() / pies, area.height()) - 8;
        if (side <= 4 || points_ == 0)
            return;
        const std::vector<double>& marks = c_.array(P::pieNegativeMarks);
        for (int subset = 0; subset < subsets_; ++subset) {
            // Magnitudes are summed, so a negative value gets a slice of its size instead of
            // cancelling others.
            double total = 0;
            for (int point = 0; point < points_; ++point)
                total += std::isfinite(value(subset, point)) ? std::abs(value(subset, point)) : 0;
            // Nothing to show, and the spans below divide by this total.
            if (!(total > 0))
                continue;
            const QRectF box(area.left() + subset * (area.width() / pies) +
                                 (area.width() / pies - side) / 2.0,
                             area.top() + (area.height() - side) / 2.0, side, side);
            // Qt measures angles counter-clockwise from three o'clock, so the first slice starts
            // at twelve.
            double angle = 90;
            for (int point = 0; point < points_; ++point) {
                const double v = value(subset, point);
                if (!std::isfinite(v))
                    continue;
                // Example: 1, -1 and 2 add up to 4 and span 90, 90 and 180 degrees.
                const double span = std::abs(v) / total * 360;
                const std::size_t index = static_cast<std::size_t>(subset) * points_ + point;
                // A value that was negative is pulled out of the pie.
                const double pull = index < marks.size() && marks[index] ? side * 0.05 : 0;
                // The direction of the slice's middle, in radians. Screen y grows downward, so the
                // shift below subtracts the sine.
                const double middle = (angle + span / 2) * std::numbers::pi / 180;
                const QRectF slice =
                    box.translated(pull * std::cos(middle), -pull * std::sin(middle));
                p_.setPen(QPen(textColour_, 0.5));
                p_.setBrush(seriesColour(point));
                // drawPie takes sixteenths of a degree.
                p_.drawPie(slice, static_cast<int>(angle * 16), static_cast<int>(span * 16));
                angle += span;
            }
        }
    }

    // Maps a unit cube to the screen: x runs along the points, y up with the value and z along the
    // subsets. raw turns the cube about its upright axis and tilts it; at adds scale and offset.
    // These two are worked out from raw's extent of the cube, so at gives its final positions only
    // once they are set.
    struct Projection {
        double cosR, sinR, cosE, sinE;
        double scale = 1;
        QPointF offset;
        QPointF raw(double x, double y, double z) const {
            const double sx = x * cosR - z * sinR;
            const double depth = x * sinR + z * cosR;
            // Negated because screen y grows downward. Raising the camera shortens heights by the
            // cosine and spreads the floor by half the sine.
            return QPointF(sx, -(y * cosE - depth * sinE * 0.5));
        }
        QPointF at(double x, double y, double z) const { return raw(x, y, z) * scale + offset; }
        // Larger means farther from the viewer; the sorting of faces and the choice of near sides
        // rely on this.
        double depth(double x, double z) const { return x * sinR + z * cosR; }
    };

    // A 3D chart in parallel projection: boxes for bars, else a surface of coloured cells.
    void draw3D(const QRect& area) {
        const Smoothed smoothed(p_);
        if (subsets_ == 0 || points_ == 0 || area.width() < 8 || area.height() < 8)
            return;
        const double rotation = c_.integer(P::cameraRotation, 30) * std::numbers::pi / 180;
        const double elevation =
            std::clamp(c_.integer(P::cameraHeight, 30), 0, 90) * std::numbers::pi / 180;
        Projection projection{
            std::cos(rotation), std::sin(rotation), std::cos(elevation), std::sin(elevation), 1,
            QPointF()};
        QRectF bounds;
        for (int corner = 0; corner < 8; ++corner) {
            // The bits of the number are the coordinates: corner 5, binary 101, is x 1, y 0, z 1.
            const QPointF point = projection.raw(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
            // The points get a tiny size because united ignores a rectangle whose width and height
            // are both zero.
            bounds = corner ? bounds.united(QRectF(point, QSizeF(1e-9, 1e-9)))
                            : QRectF(point, QSizeF(1e-9, 1e-9));
        }
        // The smaller ratio lets the cube fit both ways, with 8 pixels to spare on each side.
        projection.scale =
            std::min((area.width() - 16) / bounds.width(), (area.height() - 16) / bounds.height());
        projection.offset = QPointF(area.center()) - bounds.center() * projection.scale;
        // Both start at the opposite extreme so that the first finite value replaces them. With no
        // finite value, the zero included below turns them into 0 and 0, which spanning widens to
        // -1 to 1.
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        for (int subset = 0; subset < subsets_; ++subset)
            for (int point = 0; point < points_; ++point)
                if (std::isfinite(value(subset, point))) {
                    low = std::min(low, value(subset, point));
                    high = std::max(high, value(subset, point));
                }
        const Axis axis = Axis::spanning(low, high, false, true);
        auto unit = [&](double v) { return std::clamp(axis.toUnit(v), 0.0, 1.0); };
        p_.setPen(QPen(colourAt(P::gridColour, QColor(160, 160, 160)), 0.5));
        p_.setBrush(colourAt(P::graphColour, QColor(Qt::white)));
        // The floor, drawn before the data so that the faces cover it.
        p_.drawPolygon(QPolygonF{projection.at(0, 0, 0), projection.at(1, 0, 0),
                                 projection.at(1, 0, 1), projection.at(0, 0, 1)});
        // Polygons are gathered first and painted later, as their order depends on depth and not
        // on subset and point.
        struct Face {
            double depth;
            QPolygonF corners;
            QColor colour;
        };
        std::vector<Face> faces;
        const double step = c_.firstOf(P::colourStep, 0);
        // Method 1 draws bars; every other method draws the surface.
        const bool bars = c_.integer(P::plottingMethod) == 1;
        // Bars stand in cells of the floor; a surface's vertices reach its edges.
        const double dx = 1.0 / std::max(bars ? points_ : points_ - 1, 1);
        // With 4 subsets, bars stand 1/4 apart and the rows of a surface 1/3. The floor of 1
        // avoids dividing by zero for a single row.
        const double dz = 1.0 / std::max(bars ? subsets_ : subsets_ - 1, 1);
        auto cellColour = [&](int subset, double v) {
            // Method 4 with a positive step colours by height, in bands counted from the axis
            // minimum that reuse the subset colours in turn. Example: with minimum 0, step 10 and
            // 3 colours, 37 falls in band 3 and takes colour 0.
            if (c_.integer(P::plottingMethod) == 4 && step > 0) {
                // Clamped as a real: a tiny step puts the band beyond every integer.
                const int band = static_cast<int>(
                    std::clamp(std::floor((v - axis.min) / step), 0.0,
                               static_cast<double>(std::numeric_limits<int>::max())));
                return seriesColour(band % std::max<int>(c_.array(P::subsetColours).size(), 1));
            }
            return seriesColour(subset);
        };
        for (int subset = 0; subset < subsets_; ++subset)
            for (int point = 0; point < points_; ++point) {
                const double v = value(subset, point);
                if (!std::isfinite(v))
                    continue;
                const double x0 = point * dx;
                const double z0 = subset * dz;
                if (bars) {
                    // A bar fills 80 percent of its cell each way, which leaves gaps between
                    // neighbours.
                    const double x1 = x0 + dx * 0.8;
                    const double z1 = z0 + dz * 0.8;
                    const double top = unit(v);
                    // The level of zero, not the floor, so a negative bar hangs down from it.
                    const double bottom = unit(0);
                    const QColor colour = seriesColour(subset);
                    // The faces toward the viewer: the near side, the front and the top, in
                    // that order, all at the box's depth so that the box stays whole.
                    const double depth = projection.depth((x0 + x1) / 2, (z0 + z1) / 2);
                    // Depth grows with x when sinR is positive, so the smaller x is then the near
                    // side; the same holds for z and cosR.
                    const double side = projection.sinR > 0 ? x0 : x1;
                    const double front = projection.cosR > 0 ? z0 : z1;
                    faces.push_back(
                        {depth,
                         {projection.at(side, bottom, z0), projection.at(side, bottom, z1),
                          projection.at(side, top, z1), projection.at(side, top, z0)},
                         colour.darker(130)});
                    faces.push_back(
                        {depth,
                         {projection.at(x0, bottom, front), projection.at(x1, bottom, front),
                          projection.at(x1, top, front), projection.at(x0, top, front)},
                         colour});
                    faces.push_back({depth,
                                     {projection.at(x0, top, z0), projection.at(x1, top, z0),
                                      projection.at(x1, top, z1), projection.at(x0, top, z1)},
                                     colour.lighter(130)});
                } else if (point + 1 < points_ && subset + 1 < subsets_) {
                    // Listed around the cell rather than row by row, or the polygon would cross
                    // itself. The last point and the last subset start no cell, so a single subset
                    // gives no surface.
                    const double corners[] = {v, value(subset, point + 1),
                                              value(subset + 1, point + 1),
                                              value(subset + 1, point)};
                    // A cell with a missing corner is left out and shows as a hole.
                    if (!std::all_of(std::begin(corners), std::end(corners),
                                     [](double corner) { return std::isfinite(corner); }))
                        continue;
                    const double x1 = x0 + dx;
                    const double z1 = z0 + dz;
                    faces.push_back(
                        {projection.depth(x0 + dx / 2, z0 + dz / 2),
                         {projection.at(x0, unit(corners[0]), z0),
                          projection.at(x1, unit(corners[1]), z0),
                          projection.at(x1, unit(corners[2]), z1),
                          projection.at(x0, unit(corners[3]), z1)},
                         cellColour(subset,
                                    (corners[0] + corners[1] + corners[2] + corners[3]) / 4)});
                }
            }
        // Far faces first, so that near ones cover them.
        std::stable_sort(faces.begin(), faces.end(),
                         [](const Face& a, const Face& b) { return a.depth > b.depth; });
        // The sort above is stable, so the three faces of a bar, which share one depth, are
        // painted in the order they were added.
        for (const Face& face : faces) {
            p_.setPen(QPen(face.colour.darker(160), 0.5));
            p_.setBrush(face.colour);
            p_.drawPolygon(face.corners);
        }
        p_.setPen(textColour_);
        p_.setFont(labelFont());
        p_.drawText(projection.at(0.5, 0, 0) + QPointF(0, base_ * 1.5),
                    qText(c_.text(P::xAxisLabel)));
        // In 3D the upright value axis carries zAxisLabel, while yAxisLabel, drawn next, names the
        // direction of the subsets.
        p_.drawText(projection.at(0, 1, 0) - QPointF(0, base_ / 2), qText(c_.text(P::zAxisLabel)));
        p_.drawText(projection.at(1, 0, 0.5) + QPointF(base_, 0), qText(c_.text(P::yAxisLabel)));
    }

    void drawSymbol(QPointF at, int kind, double radius, const QColor& colour) {
        const Smoothed smoothed(p_);
        p_.setPen(QPen(colour, 1));
        // Even kinds are filled, odd ones hollow. Two neighbouring kinds share a shape and there
        // are five shapes, so the kinds repeat after ten. Example: kind 7 is a hollow diamond, and
        // kind 13 a hollow square like kind 3.
        p_.setBrush(kind % 2 ? Qt::NoBrush : QBrush(colour));
        const QRectF box(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
        switch ((kind / 2) % 5) {
        case 0:
            p_.drawEllipse(box);
            break;
        case 1:
            p_.drawRect(box);
            break;
        case 2:
            p_.drawPolygon(
                QPolygonF{QPointF(at.x(), box.top()), box.bottomRight(), box.bottomLeft()});
            break;
        case 3:
            p_.drawPolygon(QPolygonF{QPointF(at.x(), box.top()), QPointF(box.right(), at.y()),
                                     QPointF(at.x(), box.bottom()), QPointF(box.left(), at.y())});
            break;
        default:
            p_.drawLine(box.topLeft(), box.bottomRight());
            p_.drawLine(box.topRight(), box.bottomLeft());
            break;
        }
    }

    // One entry per subset; those beyond the end of the array take the fallback.
    int subsetStyle(int property, int subset, int fallback) const {
        const std::vector<double>& styles = c_.array(property);
        return subset < static_cast<int>(styles.size()) ? static_cast<int>(styles[subset])
                                                        : fallback;
    }

    // The order matters: the stacked values give the axes, the axes give the ticks, the width of
    // the tick numbers gives the left margin, and only then is the plot rectangle known in which
    // grid, series and annotations are placed.
    void drawGraph(QRect area) {
        const bool xy = c_.kind() == ChartControl::xyGraph;
        const MethodRow method = methodRow(c_.integer(P::plottingMethod, 0));
        int first = 0;
        int last = points_;
        // The first visible point is counted from 1. Example: first 3 with 4 visible out of 10
        // gives first = 2 and last = 6. An X-Y graph ignores this window.
        if (!xy && c_.integer(P::visiblePoints) > 0) {
            first = std::clamp(c_.integer(P::firstVisiblePoint, 1) - 1, 0, points_);
            last = std::min(points_, first + c_.integer(P::visiblePoints));
        }

        // Each value's bar or band runs from its bottom to its top.
        const std::size_t cells = static_cast<std::size_t>(subsets_) * points_;
        std::vector<double> bottoms(cells, 0.0);
        std::vector<double> tops(cells, nan);
        for (int point = 0; point < points_; ++point) {
            // The percent case needs the sum before the first band is placed. Missing and negative
            // values count as 0.
            double total = 0;
            for (int subset = 0; subset < subsets_; ++subset)
                total +=
                    std::isfinite(value(subset, point)) ? std::max(value(subset, point), 0.0) : 0;
            double stack = 0;
            for (int subset = 0; subset < subsets_; ++subset) {
                double v = value(subset, point);
                const std::size_t index = static_cast<std::size_t>(subset) * points_ + point;
                // Unstacked values are taken as they are. A missing value leaves the stack
                // unchanged, so the next subset rests on the last one present.
                if (method.stacking == Stacking::none || !std::isfinite(v)) {
                    tops[index] = v;
                    continue;
                }
                v = std::max(v, 0.0);
                if (method.stacking == Stacking::percent)
                    v = total > 0 ? v / total * 100 : 0;
                // Example: 1 and 3 in percent become 25 and 75, so their bands run from 0 to 25
                // and from 25 to 100.
                bottoms[index] = stack;
                stack += v;
                tops[index] = stack;
            }
        }

        const int yMode = c_.integer(P::yLimitMode);
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        const bool yLog = c_.integer(P::yLogScale) == 2;
        for (int subset = 0; subset < subsets_; ++subset)
            for (int point = first; point < last; ++point) {
                // Measures the tops, not the raw values, so that a whole stack fits, and only the
                // visible points count. On a log axis values up to 0 are passed over, as they have
                // no logarithm.
                const double top = tops[static_cast<std::size_t>(subset) * points_ + point];
                if (!std::isfinite(top) || (yLog && top <= 0))
                    continue;
                low = std::min(low, top);
                high = std::max(high, top);
            }
        // Bit 1 fixes the minimum and bit 2 the maximum, so 3 fixes both. A fixed limit that was
        // never given leaves the measured one.
        if (yMode & 1)
            low = c_.firstOf(P::yMinimum, low);
        if (yMode & 2)
            high = c_.firstOf(P::yMaximum, high);
        // Bars and areas pull the axis to 0 unless the chart fixes its minimum.
        const bool fromZero = method.shape == Shape::bar || method.shape == Shape::area;
        yAxis_ = Axis::spanning(low, high, yLog, fromZero && !(yMode & 1));

        double xLow = std::numeric_limits<double>::max();
        double xHigh = std::numeric_limits<double>::lowest();
        const bool xLog = xy && c_.integer(P::xLogScale) == 2;
        if (xy) {
            for (int subset = 0; subset < subsets_; ++subset)
                for (int point = 0; point < points_; ++point) {
                    const double x = xValue(subset, point);
                    if (std::isfinite(x) && !(xLog && x <= 0)) {
                        xLow = std::min(xLow, x);
                        xHigh = std::max(xHigh, x);
                    }
                }
            const int xMode = c_.integer(P::xLimitMode);
            if (xMode & 1)
                xLow = c_.firstOf(P::xMinimum, xLow);
            if (xMode & 2)
                xHigh = c_.firstOf(P::xMaximum, xHigh);
            // Applied last, so a zoom overrides fixed limits as well as measured ones.
            if (c_.integer(P::xZoomed)) {
                xLow = c_.firstOf(P::xZoomFrom, xLow);
                xHigh = c_.firstOf(P::xZoomTo, xHigh);
            }
            xAxis_ = Axis::spanning(xLow, xHigh, xLog, false);
        }

        const QFont font = labelFont();
        const QFontMetrics metrics(font);
        p_.setFont(font);
        const int lineHeight = metrics.height();
        // Aims at one tick for every three text lines: 300 pixels with lines of 15 ask for 6. The
        // whole area is measured because the plot's height is not known yet.
        const std::vector<double> yTicks =
            yAxis_.ticks(std::max(2, area.height() / (3 * lineHeight)),
                         c_.integer(P::yGridStepOn) ? c_.firstOf(P::yGridStep, 0) : 0);
        // The distance between two ticks sets the decimals; a lone tick has none, so at most 2 are
        // used.
        const int yDecimals =
            yTicks.size() > 1 ? tickDecimals(yTicks[1] - yTicks[0]) : std::min(decimals_, 2);
        const bool yNumbers = c_.integer(P::yNumbersShown, 1) != 0;
        int labelWidth = 0;
        if (yNumbers)
            for (double tick : yTicks)
                labelWidth =
                    std::max(labelWidth, metrics.horizontalAdvance(number(tick, yDecimals)));
        // Line texts that start with "|L" are drawn by drawAnnotations in the left margin, so the
        // margin must hold them too.
        for (const std::u16string& text : c_.texts(P::hLineTexts))
            if (text.starts_with(u"|L"))
                labelWidth = std::max(labelWidth, metrics.horizontalAdvance(qText(text.substr(2))));
        const QString yTitle = qText(c_.text(P::yAxisLabel));
        const QString xTitle = qText(c_.text(P::xAxisLabel));
        // Left: numbers, a gap and a line for the turned title. Bottom: the labels and a line for
        // the title. Top: half a line, since a number is centred on its tick and may sit at the
        // very top.
        QRect plot =
            area.adjusted(labelWidth + 6 + (yTitle.isEmpty() ? 0 : lineHeight + 2), lineHeight / 2,
                          -8, -(lineHeight + 6 + (xTitle.isEmpty() ? 0 : lineHeight + 2)));
        if (plot.width() < 8 || plot.height() < 8)
            return;
        // pixelX and pixelY read these members, so they are set before anything is placed in the
        // plot.
        plot_ = plot;
        first_ = first;
        // At least 1, because pixelX divides by it even when no point is visible.
        slots_ = std::max(last - first, 1);
        xy_ = xy;

        p_.fillRect(plot, colourAt(P::graphColour, QColor(Qt::white)));
        // 0 draws both directions, 1 only the horizontal lines, 2 only the vertical ones, and
        // other values none.
        const int gridMode = c_.integer(P::gridLines, 0);
        const QPen gridPen(colourAt(P::gridColour, QColor(192, 192, 192)), 0, Qt::DotLine);
        p_.setPen(textColour_);
        for (double tick : yTicks) {
            const double y = pixelY(tick);
            if (gridMode == 0 || gridMode == 1) {
                p_.setPen(gridPen);
                p_.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            }
            if (yNumbers) {
                p_.setPen(textColour_);
                p_.drawText(QRectF(area.left(), y - lineHeight / 2.0, plot.left() - area.left() - 4,
                                   lineHeight),
                            Qt::AlignRight | Qt::AlignVCenter, number(tick, yDecimals));
            }
        }
        drawXLabels(metrics, gridMode, gridPen);
        p_.setPen(textColour_);
        if (!xTitle.isEmpty())
            p_.drawText(QRect(plot.left(), area.bottom() - lineHeight, plot.width(), lineHeight),
                        Qt::AlignCenter, xTitle);
        if (!yTitle.isEmpty()) {
            // After the quarter turn the text runs upward, so the rectangle's width is the plot's
            // height. The saved state undoes both shift and turn.
            p_.save();
            p_.translate(area.left() + lineHeight / 2.0, plot.center().y());
            p_.rotate(-90);
            p_.drawText(QRectF(-plot.height() / 2.0, -lineHeight / 2.0, plot.height(), lineHeight),
                        Qt::AlignCenter, yTitle);
            p_.restore();
        }

        // Series are cut at the plot's edge. The clip is lifted before the frame and the
        // annotations, some of whose texts lie outside the plot.
        p_.save();
        p_.setClipRect(plot);
        for (int subset = 0; subset < subsets_; ++subset)
            drawSeries(subset, method, bottoms, tops, first, last);
        p_.restore();
        p_.setPen(QPen(textColour_, 1));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(plot);
        drawAnnotations(metrics);
    }

    // The minimum lies on the bottom edge and larger values higher up. Example: on an axis from 0
    // to 10, with bottom 199 and height 100, the value 5 is at 149.
    double pixelY(double v) const { return plot_.bottom() - yAxis_.toUnit(v) * plot_.height(); }

    // On a graph x counts points from 1; on an X-Y graph it is a value.
    double pixelX(double x) const {
        if (xy_)
            return plot_.left() + xAxis_.toUnit(x) * plot_.width();
        // Points stand in the middle of their slots. Example: with first_ = 2 and slots 100 wide,
        // point 3 is at (3 - 1 - 2 + 0.5) * 100 = 50 from the left.
        return plot_.left() + (x - 1 - first_ + 0.5) * plot_.width() / slots_;
    }

    void drawXLabels(const QFontMetrics& metrics, int gridMode, const QPen& gridPen) {
        const int lineHeight = metrics.height();
        const QRectF below(plot_.left(), plot_.bottom() + 3, plot_.width(), lineHeight);
        // Draws the vertical grid line, if wanted, and the text centred beneath it. The text may
        // be empty, which leaves just the line.
        auto label = [&](double x, const QString& text) {
            if (gridMode == 0 || gridMode == 2) {
                p_.setPen(gridPen);
                p_.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
            }
            p_.setPen(textColour_);
            const double width = metrics.horizontalAdvance(text) + 4;
            p_.drawText(QRectF(x - width / 2, below.top(), width, lineHeight), Qt::AlignCenter,
                        text);
        };
        if (xy_) {
            const double step = c_.integer(P::xTicksManual) ? c_.firstOf(P::xMajorTick, 0) : 0;
            // Asks for about one tick per eight digit widths, so that numbers side by side have
            // room.
            const std::vector<double> ticks = xAxis_.ticks(
                std::max(2, plot_.width() / (metrics.horizontalAdvance(u'0') * 8)), step);
            const int decimals = ticks.size() > 1 ? tickDecimals(ticks[1] - ticks[0]) : 0;
            // Time axes take their labels from the time grid lines instead.
            const bool numbers = c_.integer(P::xTimeFormat) != 4;
            for (double tick : ticks)
                label(pixelX(tick), numbers ? number(tick, decimals) : QString());
            return;
        }
        int widest = 1;
        for (int point = first_; point < first_ + slots_; ++point)
            widest =
                std::max(widest, metrics.horizontalAdvance(labelOf(P::pointLabels, point)) + 6);
        // As many labels as fit at the widest one's size, at least one since it divides below; a
        // count set on the chart can only lower it.
        int most = std::max(1, plot_.width() / widest);
        if (c_.integer(P::xLabelCount) > 0)
            most = std::min(most, c_.integer(P::xLabelCount));
        // Rounded up so that the labels never outnumber most. Example: 30 points with room for 8
        // give every fourth point, 8 labels in all.
        const int every = (slots_ + most - 1) / most;
        // slots_ is 1 even without points, hence the second bound.
        for (int point = first_; point < first_ + slots_ && point < points_; point += every)
            label(pixelX(point + 1), labelOf(P::pointLabels, point));
    }

    void drawSeries(int subset, const MethodRow& method, const std::vector<double>& bottoms,
                    const std::vector<double>& tops, int first, int last) {
        const QColor colour = seriesColour(subset);
        const int lineType = subsetStyle(P::lineStyles, subset, 0);
        // From 3 pixels at size 0 to 7.5 at size 3.
        const double radius = 3 + std::clamp(c_.integer(P::symbolSize), 0, 3) * 1.5;
        // Without a set type, the subset's number is its symbol, which gives neighbouring subsets
        // different looks.
        const int symbol = subsetStyle(P::pointTypes, subset, subset);
        // On an X-Y graph the points have no slots, so bar widths assume an even share of the
        // plot.
        const double slotWidth =
            static_cast<double>(plot_.width()) / (xy_ ? std::max(points_, 1) : slots_);
        auto at = [&](int point) { return static_cast<std::size_t>(subset) * points_ + point; };
        auto xOf = [&](int point) {
            return xy_ ? pixelX(xValue(subset, point)) : pixelX(point + 1);
        };

        if (method.shape == Shape::bar) {
            // Bars take 80 percent of the slot. Stacked ones use it whole, the others share it
            // side by side. Example: a slot of 50 with 4 subsets gives bars of 10, and subset 2
            // starts right at the point's centre.
            const double group = slotWidth * 0.8;
            const bool stacked = method.stacking != Stacking::none;
            const double width = stacked ? group : group / std::max(subsets_, 1);
            p_.setPen(QPen(colour.darker(140), 0));
            p_.setBrush(colour);
            for (int point = first; point < last; ++point) {
                if (!std::isfinite(tops[at(point)]))
                    continue;
                const double left = xOf(point) - group / 2 + (stacked ? 0 : subset * width);
                // Unstacked bars start at 0, or at the nearest limit when 0 is off the axis: on an
                // axis from 5 to 20 they start at 5.
                const double bottom =
                    stacked ? bottoms[at(point)] : std::max(yAxis_.min, std::min(0.0, yAxis_.max));
                // A log axis has no place for 0, so ends at or below it are moved to the axis
                // minimum.
                const double y1 = pixelY(yAxis_.log ? std::max(bottom, yAxis_.min) : bottom);
                const double y2 =
                    pixelY(yAxis_.log && tops[at(point)] <= 0 ? yAxis_.min : tops[at(point)]);
                // A negative bar has its top below its base on the screen, so the rectangle is
                // built from the smaller y and the distance.
                p_.drawRect(QRectF(left, std::min(y1, y2), width, std::abs(y1 - y2)));
            }
            return;
        }
        // Lines and areas break where a value is missing.
        const Smoothed smoothed(p_);
        // The points since the last gap, and for areas the matching lower edge. Both are cleared
        // together by flush, which draws them as one piece.
        std::vector<QPointF> run;
        std::vector<QPointF> base;
        auto flush = [&] {
            if (method.shape == Shape::area && run.size() > 1) {
                QPolygonF polygon(run.begin(), run.end());
                // The lower edge is added backwards, so the outline runs right along the top and
                // left along the bottom without crossing itself.
                for (auto point = base.rbegin(); point != base.rend(); ++point)
                    polygon << *point;
                QColor fill = colour;
                // Unstacked areas overlap, so they are thinned to let those behind show: opacity
                // 255 becomes 170.
                if (method.stacking == Stacking::none)
                    fill.setAlpha(fill.alpha() * 2 / 3);
                p_.setPen(QPen(colour.darker(130), 0));
                p_.setBrush(fill);
                p_.drawPolygon(polygon);
            } else if (method.shape != Shape::points && method.shape != Shape::area &&
                       run.size() > 1) {
                p_.setPen(QPen(colour, 1.5, penStyleOf(lineType)));
                p_.setBrush(Qt::NoBrush);
                p_.drawPolyline(run.data(), static_cast<int>(run.size()));
            }
            run.clear();
            base.clear();
        };
        // The lower edge of unstacked areas: 0, or the nearest limit when 0 is off the axis.
        const double floor = yAxis_.log ? yAxis_.min : std::clamp(0.0, yAxis_.min, yAxis_.max);
        for (int point = first; point < last; ++point) {
            const double top = tops[at(point)];
            if (!std::isfinite(top) || (yAxis_.log && top <= 0)) {
                // Ends the piece here, so that no line bridges the gap.
                flush();
                continue;
            }
            const QPointF here(xOf(point), pixelY(top));
            // Goes across at the old height first, then up or down at the new x. Example: from
            // (10, 50) to (20, 30) the corner (20, 50) is put in between.
            if (method.shape == Shape::step && !run.empty())
                run.emplace_back(here.x(), run.back().y());
            run.push_back(here);
            const double bottom = method.stacking == Stacking::none ? floor : bottoms[at(point)];
            base.emplace_back(here.x(), pixelY(yAxis_.log ? std::max(bottom, yAxis_.min) : bottom));
            // Symbols are painted at once and the line in flush, so the line lies over them.
            if (method.shape == Shape::points || method.shape == Shape::pointsAndLine)
                drawSymbol(here, symbol, radius, colour);
        }
        // The last piece has no gap after it to end it.
        flush();
    }

    // Draws lines and marks from parallel arrays, in which the positions set the count. Shorter
    // colour, text or type arrays are allowed: the elements they lack take the text colour, no
    // text and type 0.
    void drawAnnotations(const QFontMetrics& metrics) {
        const int lineHeight = metrics.height();
        auto colourOfElement = [&](int property, std::size_t index) {
            const std::vector<double>& colours = c_.array(property);
            return index < colours.size() ? colourOf(colours[index]) : textColour_;
        };
        auto textOfElement = [&](int property, std::size_t index) {
            const std::vector<std::u16string>& texts = c_.texts(property);
            return index < texts.size() ? texts[index] : std::u16string();
        };
        auto styleOfElement = [&](int property, std::size_t index) {
            const std::vector<double>& styles = c_.array(property);
            return index < styles.size() ? static_cast<int>(styles[index]) : 0;
        };
        // Keeps lines and marks within the plot, since no clip is active for them here.
        auto inY = [&](double y) {
            return std::isfinite(y) && !(yAxis_.log && y <= 0) && y >= yAxis_.min &&
                   y <= yAxis_.max;
        };
        const std::vector<double>& hLines = c_.array(P::hLinePositions);
        for (std::size_t index = 0; index < hLines.size(); ++index) {
            if (!inY(hLines[index]))
                continue;
            const double y = pixelY(hLines[index]);
            const QColor colour = colourOfElement(P::hLineColours, index);
            const int type = styleOfElement(P::hLineTypes, index);
            // Width 0 is Qt's cosmetic pen, one pixel wide at any scale, which type 8 uses.
            p_.setPen(QPen(colour, type == 8 ? 0 : 1, penStyleOf(type)));
            p_.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
            const std::u16string text = textOfElement(P::hLineTexts, index);
            p_.setPen(textColour_);
            // The prefix "|L" moves the text into the left margin, level with the line, and is cut
            // off before drawing. Other texts stand above the right end of the line.
            if (text.starts_with(u"|L"))
                p_.drawText(QRectF(0, y - lineHeight / 2.0, plot_.left() - 4, lineHeight),
                            Qt::AlignRight | Qt::AlignVCenter, qText(text.substr(2)));
            else if (!text.empty())
                p_.drawText(QRectF(plot_.left(), y - lineHeight, plot_.width() - 2, lineHeight),
                            Qt::AlignRight | Qt::AlignBottom, qText(text));
        }
        const std::vector<double>& vLines = c_.array(P::vLinePositions);
        for (std::size_t index = 0; index < vLines.size(); ++index) {
            // Positions are in pixelX's units: point numbers from 1, or x values on an X-Y graph.
            // On a log axis a position at or below 0 gives an infinite result or NaN, which the
            // check below drops.
            const double x = pixelX(vLines[index]);
            if (!std::isfinite(x) || x < plot_.left() || x > plot_.right())
                continue;
            const int type = styleOfElement(P::vLineTypes, index);
            p_.setPen(
                QPen(colourOfElement(P::vLineColours, index), type == 8 ? 0 : 1, penStyleOf(type)));
            p_.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
            const std::u16string text = textOfElement(P::vLineTexts, index);
            p_.setPen(textColour_);
            // "|B" puts the text below the plot, level with the axis labels and centred on the
            // line; other texts stand inside the plot at the top.
            if (text.starts_with(u"|B")) {
                const QString label = qText(text.substr(2));
                const double width = metrics.horizontalAdvance(label) + 4;
                p_.drawText(QRectF(x - width / 2, plot_.bottom() + 3, width, lineHeight),
                            Qt::AlignCenter, label);
            } else if (!text.empty()) {
                p_.drawText(QPointF(x + 2, plot_.top() + lineHeight), qText(text));
            }
        }
        const std::vector<double>& xMarks = c_.array(P::xMarkPositions);
        for (std::size_t index = 0; index < xMarks.size(); ++index) {
            const double x = pixelX(xMarks[index]);
            if (!std::isfinite(x) || x < plot_.left() || x > plot_.right())
                continue;
            p_.setPen(QPen(colourOfElement(P::xMarkColours, index), 1));
            // A short tick rising 6 pixels from the bottom edge, with its text above it.
            p_.drawLine(QPointF(x, plot_.bottom() - 6), QPointF(x, plot_.bottom()));
            p_.drawText(QPointF(x + 2, plot_.bottom() - 8),
                        qText(textOfElement(P::xMarkTexts, index)));
        }
        const std::vector<double>& yMarks = c_.array(P::yMarkPositions);
        for (std::size_t index = 0; index < yMarks.size(); ++index) {
            if (!inY(yMarks[index]))
                continue;
            const double y = pixelY(yMarks[index]);
            p_.setPen(QPen(colourOfElement(P::yMarkColours, index), 1));
            // The same kind of tick, 6 pixels into the plot from the left edge.
            p_.drawLine(QPointF(plot_.left(), y), QPointF(plot_.left() + 6, y));
            p_.drawText(QPointF(plot_.left() + 8, y - 2),
                        qText(textOfElement(P::yMarkTexts, index)));
        }
        const Smoothed smoothed(p_);
        const std::vector<double>& xs = c_.array(P::graphMarkX);
        const std::vector<double>& ys = c_.array(P::graphMarkY);
        QPointF previous;
        // Graph marks also form lines. Kinds up to 37 draw a symbol and end any line, 38 to 44
        // start one at their position, and higher kinds draw a segment from the previous mark.
        // Example: kind 39 sets line type 1, dashed, for the segments that follow.
        bool lineOpen = false;
        int lineStyle = 0;
        p_.save();
        // These marks are not checked against the axes, so the clip cuts what falls outside the
        // plot.
        p_.setClipRect(plot_);
        for (std::size_t index = 0; index < xs.size() && index < ys.size(); ++index) {
            const QPointF at(pixelX(xs[index]), pixelY(ys[index]));
            const int kind = styleOfElement(P::graphMarkKinds, index);
            const QColor colour = colourOfElement(P::graphMarkColours, index);
            if (kind <= 37) {
                drawSymbol(at, kind, 4, colour);
                lineOpen = false;
            } else if (kind <= 44) {
                lineOpen = true;
                lineStyle = kind - 38;
            } else if (lineOpen) {
                p_.setPen(QPen(colour, 1.5, penStyleOf(lineStyle)));
                p_.drawLine(previous, at);
            }
            // Updated for every kind, since a segment starts at the mark just before it, whichever
            // kind that was.
            previous = at;
            const QString text = qText(textOfElement(P::graphMarkTexts, index));
            if (!text.isEmpty()) {
                p_.setPen(colour);
                p_.drawText(at + QPointF(6, -4), text);
            }
        }
        p_.restore();
    }

    const ChartControl& c_;
    QPainter& p_;
    QRect area_;
    // Both counts hold after the constructor's cut, so loops over them stay within the values
    // array.
    int subsets_ = 0;
    int points_ = 0;
    int decimals_ = 3;
    double base_ = 10;
    QColor textColour_;
    // Set by drawGraph; xAxis_ keeps its defaults on a plain graph, where pixelX works by slots.
    Axis xAxis_;
    Axis yAxis_;
    QRect plot_;
    // Counted from 0, unlike the property it comes from.
    int first_ = 0;
    int slots_ = 1;
    bool xy_ = false;
    QRect legendBox_;
    // Holds entry numbers in display order; empty means that there is no legend.
    std::vector<int> legend_;
    int legendProperty_ = 0;
    QFont legendFont_;
    int legendColumns_ = 1;
};
} // namespace

void ChartPainter::paint(const ChartControl& control, QPainter& painter, const QRect& area) {
    // The Drawing lives for this statement alone, so the next paint reads the control's properties
    // afresh.
    Drawing(control, painter, area).run();
}
