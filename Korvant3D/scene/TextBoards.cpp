/*
 * Turns text into a picture and puts that picture on a flat board through createImageGraphic. Each
 * builder first checks that fonts are there, measures the text with the shared metrics, fills a
 * BoardPicture and draws into it in whole-picture pixels. The board's size in metres then follows
 * from the picture's proportion or, for a fitted text, comes from the caller. All but the fitted
 * board are finally moved into place by a translation. The label builder carries state between
 * calls in its running offset, so the labels of a row must be made from left to right.
 */
#include "Korvant3D/scene/TextBoards.h"

#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtTexImage.h"
#include "platform/ui/UiApplication.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Labels joined on their left, and joined on their right, have no wall there.
constexpr std::int32_t joinedLeftBit = 1 << 28;
constexpr std::int32_t joinedRightBit = 1 << 29;
constexpr double metresPerRowUnit = 0.2;
constexpr double boardTrim = 0.1;

const QFont& boardFont() {
    static const QFont font = [] {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(48);
        tahoma.setWeight(QFont::Normal);
        tahoma.setStyleStrategy(QFont::PreferAntialias);
        return tahoma;
    }();
    return font;
}

// Made on the first call and shared from then on. Qt needs a running GUI application for font
// metrics, so the builders must ask UiApplication::hasFonts before they come here.
const QFontMetrics& boardMetrics() {
    static const QFontMetrics metrics(boardFont());
    return metrics;
}

// The lowest byte is red: 0x000080FF gives red 255, green 128, blue 0. The top byte is ignored.
QColor colourOf(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

int widestLine(const QStringList& lines) {
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, boardMetrics().horizontalAdvance(line));
    return widest;
}

// The multiple must be positive. 70 for a multiple of 4 gives 73 / 4 * 4 = 72, and 72 stays 72.
int roundedUp(int value, int multiple) {
    return (value + multiple - 1) / multiple * multiple;
}

// A whole number of cells: the rest goes, and a whole cell comes for a rest of a quarter cell
// or more; never less than one cell.
int snappedToCell(int width, int cell) {
    // With a cell of 18, a width of 100 leaves 10, which is at least 18 / 4 = 4, and grows to 108;
    // 93 leaves 3 and shrinks to 90.
    const int rest = width % cell;
    return std::max(cell, width - rest + (rest >= cell / 4 ? cell : 0));
}

// The board's picture: the background, and the text drawn in the text colour with the top of
// its line at the place given.
// The picture of a board, made at once at the size it is reduced to (at most the largest side,
// keeping the proportion given, by default its own), so that a very long text never asks for a
// picture as wide as itself. Positions are those of the whole picture.
class BoardPicture {
public:
    BoardPicture(int width, int height, std::uint32_t textColour, std::uint32_t background,
                 std::optional<double> reducedProportion = std::nullopt)
        : width_(width), height_(height), textColour_(colourOf(textColour)) {
        if (width <= 0 || height <= 0)
            return;
        const QSize size = reducedPictureSize(
            {width, height}, reducedProportion.value_or(static_cast<double>(height) / width), true);
        image_ = QImage(size, QImage::Format_RGB888);
        image_.fill(colourOf(background));
    }
    void draw(int x, int top, const QString& text) {
        if (image_.isNull())
            return;
        QPainter painter(&image_);
        // Carries whole-picture positions to the reduced image: if 4000 pixels were reduced to
        // 1000, x = 400 would land at 100 and the letters would shrink alike.
        painter.scale(static_cast<double>(image_.width()) / width_,
                      static_cast<double>(image_.height()) / height_);
        painter.setFont(boardFont());
        painter.setPen(textColour_);
        // drawText places the baseline, so the ascent is added to get there from the top of the
        // line.
        painter.drawText(x, top + boardMetrics().ascent(), text);
    }
    const QImage& reduced() const { return image_; }
    // A picture too large to be made.
    bool isNull() const { return image_.isNull(); }
    // Taken from the whole size, since the reduced image has whole-pixel sides that may not keep
    // the exact ratio.
    double proportion() const { return static_cast<double>(height_) / width_; }
    int width() const { return width_; }

private:
    int width_;
    int height_;
    QImage image_;
    QColor textColour_;
};

void place(JtNode& board, double x, double y, double z) {
    setNodeTransform(board, makeTranslation({x, y, z}));
}

} // namespace

JtRef<JtNode> createTextBoard(const QString& text, std::uint32_t textColour,
                              std::uint32_t backgroundColour, int alignment, double width,
                              double depth) {
    if (!UiApplication::hasFonts() || !std::isfinite(width) || (width <= 0 && width != -1))
        return nullptr;
    const QStringList lines = text.split(u'\n');
    const int lineHeight = boardMetrics().lineSpacing();
    // The 12 extra pixels leave a margin round the text. An empty text still splits into one empty
    // line, so its picture has a size too.
    BoardPicture picture(widestLine(lines) + 12, static_cast<int>(lines.size()) * lineHeight + 12,
                         textColour, backgroundColour);
    if (picture.isNull())
        return nullptr;
    for (int k = 0; k < lines.size(); ++k) {
        const int lineWidth = boardMetrics().horizontalAdvance(lines[k]);
        const int top = 5 + k * lineHeight;
        if (alignment == 0)
            picture.draw(4, top, lines[k]);
        else if (alignment == 1)
            picture.draw((picture.width() - lineWidth) / 2, top, lines[k]);
        else if (alignment == 2)
            picture.draw(picture.width() - lineWidth - 4, top, lines[k]);
    }
    // Two lines in a picture of 400 × 100 have the proportion 0.25: a width of -1 becomes 0.5 * 2
    // / 0.25 = 4, and the height below 4 * 0.25 = 1.
    const double boardWidth =
        width == -1 ? 0.5 * static_cast<double>(lines.size()) / picture.proportion() : width;
    const double boardHeight = boardWidth * picture.proportion();
    JtRef<JtNode> board = createImageGraphic(
        picture.reduced(), JtTexImage::filterLinearMipmapLinear, nullptr, false,
        {boardWidth, boardHeight, depth}, 1, 1, static_cast<std::int32_t>(backgroundColour));
    // The graphic is centred, so half its width brings its left or right edge to the origin, and
    // half its depth its back to z = 0.
    const double x = alignment == 0 ? 0.5 * boardWidth : alignment == 1 ? 0 : -0.5 * boardWidth;
    place(*board, x, 0, 0.5 * depth);
    return board;
}

JtRef<JtNode> createCaptionBoard(TextureSlot* slot, const QString& text, std::uint32_t textColour,
                                 std::uint32_t backgroundColour, std::int32_t flags,
                                 std::uint8_t rowUnits, double depth) {
    if (!UiApplication::hasFonts() || rowUnits == 0)
        return nullptr;
    const QStringList lines = text.split(u'\n');
    const int lineHeight = boardMetrics().lineSpacing();
    // Rounded up so that the height divides into rowUnits cells of whole pixels; the width is then
    // snapped to the same cell.
    const int height = roundedUp(static_cast<int>(lines.size()) * lineHeight + 12, rowUnits);
    const int cell = height / rowUnits;
    BoardPicture picture(snappedToCell(widestLine(lines) + 12, cell), height, textColour,
                         backgroundColour);
    if (picture.isNull())
        return nullptr;
    for (int k = 0; k < lines.size(); ++k)
        picture.draw(6, 5 + k * lineHeight, lines[k]);
    // Three row units and two lines give 3 * 2 * 0.2 - 0.1 = 1.1.
    const double boardHeight =
        rowUnits * static_cast<double>(lines.size()) * metresPerRowUnit - boardTrim;
    const double boardWidth = boardHeight / picture.proportion();
    JtRef<JtNode> board =
        createImageGraphic(picture.reduced(), JtTexImage::filterLinearMipmapLinear, slot, false,
                           {boardWidth, boardHeight, depth}, 1, 1, flags);
    place(*board, 0.5 * boardWidth, -0.5 * boardHeight, 0.5 * depth);
    return board;
}

JtRef<JtNode> createLabelBoard(TextureSlot* slot, const QString& text, std::uint32_t textColour,
                               std::uint32_t backgroundColour, std::int32_t flags,
                               std::uint8_t rowUnits, double depth, double& runningOffset,
                               bool closing) {
    if (!UiApplication::hasFonts() || rowUnits == 0)
        return nullptr;
    // Only the outer ends of a row get the 6 pixel margin, so the text of joined labels runs on
    // without a gap.
    const bool first = runningOffset <= 0;
    const int width = boardMetrics().horizontalAdvance(text) + (first ? 6 : 0) + (closing ? 6 : 0);
    const int height = roundedUp(boardMetrics().height() + 12, rowUnits);
    BoardPicture picture(snappedToCell(width, height / rowUnits), height, textColour,
                         backgroundColour);
    if (picture.isNull())
        return nullptr;
    picture.draw(first ? 6 : 0, 5, text);
    // Bits 28 and 29 of the caller's flags are taken here: a label between two others gets both,
    // one that is first and closing gets neither.
    const std::int32_t word = flags | (first ? 0 : joinedLeftBit) | (closing ? 0 : joinedRightBit);
    const double boardHeight = rowUnits * metresPerRowUnit - boardTrim;
    const double boardWidth = boardHeight / picture.proportion();
    JtRef<JtNode> board =
        createImageGraphic(picture.reduced(), JtTexImage::filterLinearMipmapLinear, slot, false,
                           {boardWidth, boardHeight, depth}, 1, 1, word);
    place(*board, 0.5 * boardWidth + runningOffset, -0.5 * boardHeight, 0.5 * depth);
    // The closing label leaves the offset as it is, so the caller has to set it back to 0 before
    // the next row. A label that came out null has not moved it either.
    if (!closing)
        runningOffset += boardWidth;
    return board;
}

JtRef<JtNode> createFittedTextBoard(TextureSlot* slot, const QString& text,
                                    std::uint32_t textColour, std::uint32_t backgroundColour,
                                    int alignment, const DCoordinate3d& boardSize) {
    // The negated comparisons refuse NaN as well as zero and negative sizes.
    if (!UiApplication::hasFonts() || !(boardSize.x > 0) || !(boardSize.y > 0) ||
        !std::isfinite(boardSize.x / boardSize.y))
        return nullptr;
    const int height = boardMetrics().height() + 4;
    const double width = height * boardSize.x / boardSize.y;
    // Checked before the cast below, because converting a double beyond the range of int is
    // undefined.
    if (width < 1 || width > std::numeric_limits<int>::max())
        return nullptr;
    // The board's own proportion goes along because the cast cuts the width to whole pixels. With
    // a text height of 62, a board of 8 × 1 gets 496 × 62 pixels.
    BoardPicture picture(static_cast<int>(width), height, textColour, backgroundColour,
                         boardSize.y / boardSize.x);
    if (picture.isNull())
        return nullptr;
    // Negative when the text is wider than the picture: centred text then runs over both edges,
    // right-aligned text over the left one.
    const int room = picture.width() - (boardMetrics().horizontalAdvance(text) + 4);
    if (alignment == 0)
        picture.draw(0, 2, text);
    else if (alignment == 1)
        picture.draw(room / 2, 2, text);
    else if (alignment == 2)
        picture.draw(room, 2, text);
    return createImageGraphic(picture.reduced(), JtTexImage::filterLinearMipmapLinear, slot, false,
                              boardSize, 1, 1, static_cast<std::int32_t>(backgroundColour));
}
