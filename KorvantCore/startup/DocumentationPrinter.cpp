/*
 * Lays out text, pictures and table rules on printer pages through a PrintSurface, keeping a
 * current position that printing moves on. beginPrintJob takes the surface, turns the point
 * measures into device pixels and starts page one. Text reaches printWrapped as UTF-16, which
 * breaks it into pieces and calls newPage and startPage when a page is full. newPage writes the
 * footer before it ends the page, and endPrintJob relies on it for the last page. Printing calls
 * belong between beginPrintJob and endPrintJob, since surface_ exists only then. Column stops and
 * the group number place the columns of a table.
 */
#include "KorvantCore/startup/DocumentationPrinter.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/PrintSurface.h"
#include "platform/ui/PrinterSurface.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

struct PrinterFontRow {
    const char* family;
    bool bold;
    bool italic;
    bool fixedPitch;
};

// Indexed by the value of DocumentationPrinter::Font, so the rows must keep the order of that
// enum: headingFont is 1 and gets the bold Courier row.
constexpr std::array<PrinterFontRow, 8> printerFonts{{
    {"Courier", false, false, false},
    {"Courier", true, false, false},
    {"Courier", false, true, false},
    {"Courier", false, false, true},
    {"Courier", true, false, true},
    {"Courier", false, true, true},
    {"Consolas", false, false, true},
    {"Consolas", true, false, true},
}};

// Points, 72 to the inch. beginPrintJob converts them for each job, because the resolution is
// known only from the surface.
constexpr int leftMarginPoints = 60;
constexpr int rightMarginPoints = 10;
constexpr int topMarginPoints = 40;
constexpr int bottomMarginPoints = 40;
constexpr int lineHeightPoints = 10;
constexpr int lineGapPoints = 2;

constexpr std::u16string_view lineEndMark = u" \u2026";
constexpr std::u16string_view continuationMark = u"\u2026 ";

// Quotes, round and square brackets and the underscore are not in the list and count as parts of a
// word, so "f(x)" is kept together where possible.
bool isSeparatorCharacter(char16_t c) {
    return c < 33 ||
           std::u16string_view(u"!#$%&*+,-./:;<=>?^~").find(c) != std::u16string_view::npos;
}

// Where a line that must end near `estimate` breaks: at the start of the word or run of
// separators there; at the estimate itself when that run reaches the text's start.
std::size_t printBreakPosition(std::u16string_view text, std::size_t estimate) {
    // The search starts one character past the estimate, so that a word ending exactly there still
    // stays on the line. In "alpha beta gamma" with estimate 8 it starts at index 9, inside
    // "beta", and goes back to 6, the start of that word. With estimate 4 it goes back to 0, so
    // the word itself is cut after 4 characters. The text must not be empty.
    std::size_t position = std::min(estimate + 1, text.size() - 1);
    while (position > 0 && text[position] < 33) {
        --position;
    }
    const bool separator = isSeparatorCharacter(text[position]);
    while (position > 0 && isSeparatorCharacter(text[position - 1]) == separator) {
        --position;
    }
    return position == 0 ? estimate : position;
}

std::u16string_view withoutLeadingBlanks(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u' ');
    return first == std::u16string_view::npos ? std::u16string_view() : text.substr(first);
}

std::u16string_view withoutTrailingBlanks(std::u16string_view text) {
    const std::size_t last = text.find_last_not_of(u' ');
    return last == std::u16string_view::npos ? std::u16string_view() : text.substr(0, last + 1);
}

// In device pixels, not points, so the frame looks thinner on paper as the resolution rises.
constexpr int bitmapFrameWidth = 4;

// A local static is built on first use, so a chooser can be set even while other static objects
// are still being initialised.
DocumentationPrinter::SurfaceChooser& surfaceChooser() {
    static DocumentationPrinter::SurfaceChooser chooser;
    return chooser;
}

} // namespace

DocumentationPrinter& DocumentationPrinter::processContext() {
    static DocumentationPrinter context;
    return context;
}

// Integer arithmetic drops the fraction: at 600 dots per inch 60 points give 500 pixels, and 10
// points give 83.
int DocumentationPrinter::pointsToPixels(int points) const {
    return points * surface_->dotsPerInch() / 72;
}

int DocumentationPrinter::beginPrintJob(std::unique_ptr<PrintSurface> surface) {
    if (!surface) {
        return -1;
    }
    if (!surface->beginDocument(documentName)) {
        showMessage(surface->lastErrorText().c_str(), 0, iconError);
        return -1;
    }
    // Taken over only once the document has begun. The conversions below read the resolution from
    // surface_, so this must come first.
    surface_ = std::move(surface);
    pageWidth_ = surface_->pageWidth();
    pageHeight_ = surface_->pageHeight();
    leftMargin_ = pointsToPixels(leftMarginPoints);
    rightMargin_ = pointsToPixels(rightMarginPoints);
    topMargin_ = pointsToPixels(topMarginPoints);
    bottomMargin_ = pointsToPixels(bottomMarginPoints);
    lineHeight_ = pointsToPixels(lineHeightPoints);
    lineGap_ = pointsToPixels(lineGapPoints);
    printableHeight_ = pageHeight_ - topMargin_ - bottomMargin_;
    // The context outlives its jobs, so each job has to start the numbering again.
    columnGroups_ = 1;
    group_ = 1;
    pageNumber_ = 1;
    // Must follow the line height, which selectFont passes on as the font's size.
    selectFont(bodyFont);
    startPage();
    return 1;
}

int DocumentationPrinter::beginPrintJob(std::string_view printerName) {
    return beginPrintJob(PrinterSurface::named(printerName));
}

int DocumentationPrinter::beginPrintJob() {
    // Asked before the test for a screen, so a replaced chooser also works in a run without one.
    // If it returns null, the overload for surfaces answers -1.
    if (const SurfaceChooser& chooser = surfaceChooser()) {
        return beginPrintJob(chooser());
    }
    // In a run without a screen nobody can answer the print dialog: no job, as if cancelled.
    if (CommandLineOptions::noMessageBox() || !UiApplication::reachesScreen()) {
        return -1;
    }
    return beginPrintJob(PrinterSurface::chosen());
}

bool DocumentationPrinter::printInOwnJob(const char* printerName,
                                         const std::function<void(DocumentationPrinter&)>& body) {
    // The null test comes before the string_view is made, as one cannot be built from a null
    // pointer.
    const int started =
        printerName ? beginPrintJob(std::string_view(printerName)) : beginPrintJob();
    if (started != 1) {
        return false;
    }
    body(*this);
    endPrintJob();
    return true;
}

void DocumentationPrinter::setSurfaceChooser(SurfaceChooser chooser) {
    surfaceChooser() = std::move(chooser);
}

int DocumentationPrinter::endPrintJob() {
    if (!surface_) {
        return 1;
    }
    // Writes the footer of the last page and ends it. This has to happen while the document is
    // still open and before the surface is destroyed.
    newPage();
    surface_->endDocument();
    surface_.reset();
    return 1;
}

void DocumentationPrinter::selectFont(Font font) {
    const PrinterFontRow& row = printerFonts[static_cast<std::size_t>(font)];
    // Every font gets the same height, so a change of font within a page leaves the line spacing
    // as it is.
    surface_->selectFont({row.family, lineHeight_, row.bold, row.italic, row.fixedPitch});
}

// Tells whether y_ can move down one line without passing the bottom margin. With a page height of
// 842, a margin of 40, a line of 10 and a gap of 2 the limit is 790, from which the next line
// lands at 802.
bool DocumentationPrinter::roomForLine() const {
    return y_ <= pageHeight_ - bottomMargin_ - lineHeight_ - lineGap_;
}

void DocumentationPrinter::newLine() {
    if (!roomForLine()) {
        // A page too short for a second line would otherwise give one blank page after another.
        if (atTop_) {
            return;
        }
        // The page change stands in for the line feed: printing goes on at the top margin without
        // an extra blank line.
        newPage();
        startPage();
        return;
    }
    x_ = leftMargin_;
    y_ += lineHeight_ + lineGap_;
    atTop_ = false;
}

void DocumentationPrinter::printFooter() {
    char footer[32];
    if (columnGroups_ == 1) {
        std::snprintf(footer, sizeof footer, "-%d-", pageNumber_);
    } else {
        std::snprintf(footer, sizeof footer, "-%d.%d-", pageNumber_, group_);
    }
    // One line height below the lowest position that text lines can reach, so the footer does not
    // collide with them.
    surface_->drawText(pageWidth_ / 2, pageHeight_ - bottomMargin_ + lineHeight_,
                       BaseDLL::toUnicodeString(footer));
}

void DocumentationPrinter::newPage() {
    printFooter();
    surface_->endPage();
    // For a table two groups wide, with setColumnGroups(2) in effect at each call, the footers
    // read -1.1- and -1.2-, and only then does the page number go to 2.
    if (columnGroups_ == 1) {
        ++pageNumber_;
        return;
    }
    if (++group_ > columnGroups_) {
        ++pageNumber_;
        group_ = 1;
        printableHeight_ = pageHeight_ - topMargin_ - bottomMargin_;
    }
    // The group count holds for one page only; a wide table has to set it again before its next
    // page ends.
    columnGroups_ = 1;
}

void DocumentationPrinter::startPage() {
    surface_->startPage();
    atTop_ = true;
    x_ = leftMargin_;
    y_ = topMargin_;
}

void DocumentationPrinter::drawAt(int x, int y, std::u16string_view text) {
    if (!text.empty()) {
        surface_->drawText(x, y, text);
    }
}

// Prints from the current position and leaves x_ behind the last character, so calls in a row
// continue one line. A text that is too wide is cut into pieces: each cut line gets the end mark
// at the right edge, and each following line gets the continuation mark in the left margin,
// outside the text column.
void DocumentationPrinter::printWrapped(std::u16string_view text) {
    const int lineEndWidth = surface_->textWidth(lineEndMark);
    const int continuationWidth = surface_->textWidth(continuationMark);
    const int rightEdge = pageWidth_ - rightMargin_;
    atTop_ = false;
    for (bool firstPiece = true;; firstPiece = false) {
        int width = surface_->textWidth(text);
        if (x_ + width <= rightEdge) {
            if (!firstPiece) {
                drawAt(leftMargin_ - continuationWidth, y_, continuationMark);
                text = withoutLeadingBlanks(text);
                width = surface_->textWidth(text);
            }
            drawAt(x_, y_, text);
            x_ += width;
            return;
        }
        // The room left after the end mark's width is set aside. The estimate takes all characters
        // as equally wide: 100 characters measuring 500 pixels with room for 300 give 60. The
        // 64-bit type keeps the product of length and room from overflowing.
        const long long room = std::max(rightEdge - x_ - lineEndWidth, 0);
        // At least one character goes on every line, so that the text always comes to an end.
        const std::size_t estimate =
            std::max<std::size_t>(static_cast<std::size_t>(static_cast<long long>(text.size()) *
                                                           room / std::max(width, 1)),
                                  1);
        const std::size_t breakAt = std::max<std::size_t>(printBreakPosition(text, estimate), 1);
        std::u16string_view piece = text.substr(0, breakAt);
        if (!firstPiece) {
            // Only later pieces lose their leading blanks; those of the first piece are kept as
            // indentation.
            drawAt(leftMargin_ - continuationWidth, y_, continuationMark);
            piece = withoutLeadingBlanks(piece);
        }
        piece = withoutTrailingBlanks(piece);
        drawAt(x_, y_, piece);
        x_ += surface_->textWidth(piece);
        drawAt(rightEdge - lineEndWidth, y_, lineEndMark);
        // Advances by the untrimmed length, so blanks removed at the break are not printed again.
        text = text.substr(breakAt);
        if (roomForLine()) {
            x_ = leftMargin_;
            atTop_ = false;
            y_ += lineHeight_ + lineGap_;
        } else if (!atTop_) {
            newPage();
            startPage();
        }
        // Reached when a single remaining character was too wide for the line: it has been drawn
        // all the same, and nothing is left to continue.
        if (text.empty()) {
            return;
        }
    }
}

// An empty line prints nothing but still moves down, so "a\n\nb" leaves a blank line between the
// two. A break at the very end moves down once and prints no more.
void DocumentationPrinter::printLines(std::u16string_view text) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            if (start < text.size()) {
                printWrapped(text.substr(start));
            }
            return;
        }
        if (end > start) {
            printWrapped(text.substr(start, end - start));
        }
        newLine();
        // Steps over CR LF as a pair; taken one at a time, they would give two line breaks.
        start =
            end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
}

void DocumentationPrinter::printUtf8(const char* text) {
    if (text) {
        printLines(BaseDLL::toUnicodeString(text));
    }
}

void DocumentationPrinter::printUtf8Piece(const char* text) {
    if (text) {
        printWrapped(BaseDLL::toUnicodeString(text));
    }
}

void DocumentationPrinter::printChar(char16_t character) {
    if (character == u'\n') {
        newLine();
        return;
    }
    printWrapped(std::u16string_view(&character, 1));
}

void DocumentationPrinter::printReal(double value) {
    char text[32];
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints as 0.3.
    std::snprintf(text, sizeof text, "%.15g", value);
    printUtf8Piece(text);
}

void DocumentationPrinter::printInteger(std::int64_t value) {
    printUtf8Piece(std::to_string(value).c_str());
}

void DocumentationPrinter::printBool(bool value) {
    printUtf8Piece(value ? "true" : "false");
}

void DocumentationPrinter::printLabelLine(const std::string& label, std::string_view value,
                                          bool inherited) {
    printUtf8Piece(label.c_str());
    tabToColumn(1);
    // The copy supplies the terminating zero that a string_view need not have.
    printWrapped(BaseDLL::toUnicodeString(std::string(value).c_str()));
    if (inherited) {
        printUtf8Piece(inheritedMark);
    }
    newLine();
}

void DocumentationPrinter::printHeading(const std::string& text) {
    selectFont(headingFont);
    printUtf8Piece(text.c_str());
    // The body font is restored here, so what follows a heading need not select it.
    selectFont(bodyFont);
    newLine();
}

void DocumentationPrinter::printBitmap(const ImageFile::Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const double pixelsPerMillimetre = surface_->dotsPerInch() / 25.4;
    double width = picture.width * pixelsPerMillimetre;
    double height = picture.height * pixelsPerMillimetre;
    // The smaller ratio keeps the proportions. A 100-pixel wide picture at 254 dots per inch needs
    // 1000 pixels; with 800 left up to the page edge the ratio is 0.8 and both sides shrink by it.
    // The page edges count here, not the margins.
    const double room = std::min((pageWidth_ - x_) / width, (pageHeight_ - y_) / height);
    if (room < 1) {
        // A position beyond the page edge gives a negative ratio, which is taken as zero size.
        width *= std::max(room, 0.0);
        height *= std::max(room, 0.0);
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    surface_->drawPicture(x_, y_, w, h, picture);
    const int f = bitmapFrameWidth;
    // The four bars lie outside the picture; the top and bottom ones are longer by the frame width
    // at each end and so fill the corners.
    surface_->fillRectangle(x_ - f, y_ - f, w + 2 * f, f);
    surface_->fillRectangle(x_ - f, y_ + h, w + 2 * f, f);
    surface_->fillRectangle(x_ - f, y_, f, h);
    surface_->fillRectangle(x_ + w, y_, f, h);
    y_ += h + f;
    atTop_ = false;
}

void DocumentationPrinter::printPicture(const ImageFile::Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const double pixelsPerPoint = surface_->dotsPerInch() / 72.0;
    double width = picture.width * pixelsPerPoint;
    double height = picture.height * pixelsPerPoint;
    const double usableWidth = pageWidth_ - leftMargin_ - rightMargin_;
    const double usableHeight = printableHeight_ - lineHeight_;
    if (width > usableWidth || height > usableHeight) {
        // When only the height is too large, the width ratio is 1 or more and the minimum picks
        // the height ratio. For 2000 by 3500 pixels in a space of 1000 by 1400 the ratios are 0.5
        // and 0.4, so the picture becomes 800 by 1400.
        double factor = usableWidth / width;
        if (height > usableHeight) {
            factor = std::min(factor, usableHeight / height);
        }
        width *= std::max(factor, 0.0);
        height *= std::max(factor, 0.0);
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    // Tested with the scaled height, since scaling can save the page break.
    if (y_ + h > pageHeight_ - lineGap_ - lineHeight_ - bottomMargin_) {
        newPage();
        startPage();
    }
    surface_->drawPicture(x_, y_, w, h, picture);
    y_ += h + lineHeight_;
    atTop_ = false;
}

// Sets x_ outright, wherever the text before it ended. Without column stops the column number is
// ignored and the position is a third of the page width from the left margin; a stop of -1 leads
// to the left margin itself.
void DocumentationPrinter::tabToColumn(int column) {
    if (!columnStops_) {
        x_ = leftMargin_ + pageWidth_ / 3;
        return;
    }
    const std::int32_t stop = columnStops_->stop(column, group_);
    x_ = leftMargin_ + std::max(stop, 0);
}

void DocumentationPrinter::setColumnStops(std::unique_ptr<ColumnStops> stops) {
    columnStops_ = std::move(stops);
    // A new table starts with its first group of columns.
    group_ = 1;
}

// Leaves y_ where it is, so the rows can be printed from the same position afterwards. The first
// negative stop ends the group's columns.
void DocumentationPrinter::drawTableRules(int rows) {
    if (!columnStops_) {
        return;
    }
    std::vector<int> stops;
    for (int column = 1; column <= columnStops_->columns; ++column) {
        const std::int32_t stop = columnStops_->stop(column, group_);
        if (stop < 0) {
            break;
        }
        // Two pixels to the left, so that a rule does not touch the text starting at the stop.
        // With a left margin of 60, stops 0, 100 and 200 give rules at 58, 158 and 258.
        stops.push_back(leftMargin_ + stop - 2);
    }
    if (stops.size() < 2) {
        return;
    }
    const int bottom = y_ + rows * (lineHeight_ + lineGap_);
    surface_->drawLine(stops.front(), y_, stops.back(), y_);
    surface_->drawLine(stops.front(), bottom, stops.back(), bottom);
    for (const int stop : stops) {
        surface_->drawLine(stop, y_, stop, bottom);
    }
}

std::string DocumentationPrinter::labelText(std::uint32_t number) {
    const char* text = loadResourceStringUtf8(number);
    std::string label;
    for (std::size_t i = 0; text && text[i] != '\0'; ++i) {
        if (text[i] == '&') {
            // A single "&" is dropped and of a pair one is kept: "Save && &Close" becomes "Save &
            // Close". At the end of the text the next character is the terminating zero, so the
            // look ahead stays inside the string.
            if (text[i + 1] != '&') {
                continue;
            }
            ++i;
        }
        label += text[i];
    }
    return label;
}

std::string DocumentationPrinter::labelWithColon(std::uint32_t number) {
    std::string label = labelText(number);
    // The test for an empty label must come first, because back() needs a character. A text that
    // could not be loaded gives just ":".
    if (label.empty() || label.back() != ':') {
        label += ':';
    }
    return label;
}

std::string DocumentationPrinter::timeText(double seconds) {
    char text[64];
    PhysTime(seconds).printTime(text, sizeof text);
    return text;
}
