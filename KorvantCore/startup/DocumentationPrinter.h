// The print context of every printed document (object descriptions, texts, tables): it lays
// text out line by line on pages with fixed margins, wraps long lines with continuation marks,
// numbers the pages in a footer and keeps the column stops of tables. One context serves the
// process; a job runs from beginPrintJob to endPrintJob.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PrintSurface;

class KORVANT_CORE_API DocumentationPrinter {
public:
    // The x offsets of table columns from the left margin, per column group of a wide table;
    // -1 for no column.
    struct ColumnStops {
        int columns = 0;
        int groups = 0;
        std::vector<std::int32_t> offsets; // group after group, columns from 1

        std::int32_t stop(int column, int group) const {
            return offsets[static_cast<std::size_t>((group - 1) * columns + column - 1)];
        }
    };

    // The fonts in the order of the job's font table.
    enum Font : int {
        bodyFont = 0,
        headingFont = 1,
        italicFont = 2,
        fixedFont = 3,
        fixedBoldFont = 4,
        fixedItalicFont = 5,
        commentFont = 6,
        commentBoldFont = 7,
    };

    static constexpr const char16_t* documentName = u"Quandrel Korvant 14";

    static DocumentationPrinter& processContext();

    // 1 once the surface's document has started on its first page; -1 with nothing started when
    // there is no surface (a printer that does not exist) or the document cannot start (shown
    // with the device's error text).
    int beginPrintJob(std::unique_ptr<PrintSurface> surface);
    // The named printer's job.
    int beginPrintJob(std::string_view printerName);
    // The job on the printer that the print dialog chooses; -1 when it is not confirmed, and
    // in a run without a screen or message boxes, where nobody can answer it.
    int beginPrintJob();
    // What chooses the printer of a job without a printer name: the print dialog, unless
    // another chooser is put in its place (null restores the dialog).
    using SurfaceChooser = std::function<std::unique_ptr<PrintSurface>()>;
    static void setSurfaceChooser(SurfaceChooser chooser);
    // Finishes the last page and the document. 1.
    int endPrintJob();
    // A job of its own for what the body prints: on the named printer, else, for null, on the
    // one the print dialog gives; false when no job could be started.
    bool printInOwnJob(const char* printerName,
                       const std::function<void(DocumentationPrinter&)>& body);
    bool jobRunning() const { return surface_ != nullptr; }

    void newLine();
    // The footer and the end of the page; the next page is not started.
    void newPage();
    void startPage();

    void printWrapped(std::u16string_view text);
    // Each line of the text, with a new line between them; CR LF, CR or LF is one break.
    void printLines(std::u16string_view text);
    // A null text prints nothing.
    void printUtf8(const char* text);
    void printUtf8Piece(const char* text);
    void printChar(char16_t character);
    void printReal(double value);
    void printInteger(std::int64_t value);
    void printBool(bool value);

    // The label at the current position, the value at the value column, " +" when the value is
    // inherited from the origin, then a new line.
    void printLabelLine(const std::string& label, std::string_view value, bool inherited);
    // A heading line: the text in the heading font.
    void printHeading(const std::string& text);

    // A picture whose pixels are one millimetre each, at the current position, scaled down to
    // the room right of and below it, in a black frame 4 pixels wide; y moves below it. No
    // page break is made.
    void printBitmap(const ImageFile::Picture& picture);
    // A picture whose pixels are one point each, at the current position, scaled down by one
    // factor to the width between the margins and the printable height less a line; on a new
    // page when it does not fit below the current position. y moves a line below it.
    void printPicture(const ImageFile::Picture& picture);

    void tabToColumn(int column);
    // Null removes the stops.
    void setColumnStops(std::unique_ptr<ColumnStops> stops);
    // The end of a table: its stops go, and its page keeps its group for the footer.
    void removeColumnStops() { columnStops_.reset(); }
    // The number of pages side by side that the next page of a table needs.
    void setColumnGroups(int groups) { columnGroups_ = groups; }
    // The rules of a table block of that many rows in the current column group.
    void drawTableRules(int rows);
    void selectFont(Font font);

    // The core's text of the number without "&" mnemonics ("&&" stays "&"), and with ":".
    static std::string labelText(std::uint32_t number);
    static std::string labelWithColon(std::uint32_t number);
    // The time in the time format in effect.
    static std::string timeText(double seconds);
    static constexpr const char* inheritedMark = " +";

    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }
    int x() const { return x_; }
    int y() const { return y_; }
    bool atTopOfPage() const { return atTop_; }
    int pageNumber() const { return pageNumber_; }
    int group() const { return group_; }
    int leftMargin() const { return leftMargin_; }
    int rightMargin() const { return rightMargin_; }
    int topMargin() const { return topMargin_; }
    int bottomMargin() const { return bottomMargin_; }
    int lineHeight() const { return lineHeight_; }
    int lineGap() const { return lineGap_; }
    int printableHeight() const { return printableHeight_; }

private:
    int pointsToPixels(int points) const;
    bool roomForLine() const;
    void printFooter();
    void drawAt(int x, int y, std::u16string_view text);

    std::unique_ptr<PrintSurface> surface_;
    std::unique_ptr<ColumnStops> columnStops_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int leftMargin_ = 0;
    int rightMargin_ = 0;
    int topMargin_ = 0;
    int bottomMargin_ = 0;
    int lineHeight_ = 0;
    int lineGap_ = 0;
    int printableHeight_ = 0;
    int x_ = 0;
    int y_ = 0;
    int columnGroups_ = 1;
    int group_ = 1;
    int pageNumber_ = 1;
    bool atTop_ = true;
};
