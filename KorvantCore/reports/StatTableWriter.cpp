/*
 * Builds one HTML table step by step in a buffer of its own. The constructor leaves the header row
 * open, writeHeader and endHeader fill and end it, addRow appends data and close ends the table.
 * The state records the last step, which lets addRow supply a missing header and lets the report
 * ask for rows. Header cells come from the kind's layout, while data cells arrive already
 * formatted.
 */
#include "KorvantCore/reports/StatTableWriter.h"

#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/reports/StatTableLayouts.h"
#include "KorvantCore/reports/StatisticColumns.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

constexpr std::size_t initialCapacity = 32;

void writeHeaderCell(HtmlTextBuffer& html, const StatTableLayouts::HeaderCell& cell,
                     std::string_view label) {
    using namespace StatTableLayouts;
    html.append("<TD class=");
    // The row index class takes precedence, so a border on such a cell would have no effect.
    html.append(cell.rowIndex ? "RIdx" : cell.bordered ? "CFett" : "CIdx");
    if (cell.rowSpan > 1)
        html.append(" rowspan=").appendDecimal(cell.rowSpan);
    if (cell.colSpan > 1)
        html.append(" colspan=").appendDecimal(cell.colSpan);
    // A column's name comes first, then the German title if there is one and member names are
    // German, then the plain title. That last one may be null, which leaves out the attribute.
    const char* title = cell.column != noColumn ? StatisticColumns::shownName(cell.column)
                        : cell.germanTitle && modelLanguage == memberGerman ? cell.germanTitle
                                                                            : cell.title;
    // An empty name becomes a single blank, so the attribute is still written with some content.
    if (title)
        html.append(" title=\"").appendEscaped(*title ? title : " ").append("\"");
    html.append(">");
    // The label comes from the model and is escaped; string-table texts are written as they stand.
    if (cell.text == labelText)
        html.appendEscaped(label);
    else if (cell.text == invisibleText)
        html.append("<FONT style=\"font-size:0px\">&nbsp;</FONT>");
    else
        html.append(loadResourceStringUtf8(cell.text));
    html.append("</TD>");
}

} // namespace

StatTableWriter::StatTableWriter(int kind, int index) : kind_(kind), index_(index) {
    buffer_.reserve(initialCapacity);
    const StatTableLayouts::TableKind& layout = StatTableLayouts::kind(kind);
    // Kind id and index form the element id: the second drain's detail table becomes D_D1.
    buffer_.append("\n<DIV style=\"page-break-before:auto\" id=\"")
        .append(layout.id)
        .appendDecimal(index)
        .append("\">\n<H5>");
    if (layout.title != StatTableLayouts::noText)
        buffer_.append(loadResourceStringUtf8(layout.title));
    buffer_.append("</H5>\n<TABLE class=\"Auswertungen\" border=1 bordercolor=#BBBBBB "
                   "cellpadding=1 cellspacing=0>\n<TR>");
}

void StatTableWriter::writeHeader(std::string_view label) {
    for (const StatTableLayouts::HeaderCell& cell : StatTableLayouts::kind(kind_).header) {
        if (cell.text == StatTableLayouts::rowBreak)
            buffer_.append("</TR>\n");
        else
            writeHeaderCell(buffer_, cell, label);
    }
    // The header of D_A stays open because its part types are known only at run time. Its caller
    // appends them and must call endHeader before adding rows.
    if (kind_ != StatTableLayouts::D_A)
        endHeader();
}

// Only the text is escaped; the title must already be fit for a quoted attribute.
void StatTableWriter::appendHeaderCell(std::string_view text, const char* title) {
    buffer_.append("<TD class=CIdx title=\"").append(title).append("\">");
    buffer_.appendEscaped(text).append("</TD>");
}

void StatTableWriter::endHeader() {
    buffer_.append("</TR>\n");
    state_ = headerWritten;
}

// The label's cell is left open and closed by the first value, so the final closing tag fits a row
// without values too. The number of cells has to match the header.
void StatTableWriter::addRow(std::string_view label, std::span<const StatCell> cells) {
    if (state_ == empty)
        writeHeader();
    buffer_.append("<TR><TD class=RIdx>").appendEscaped(label);
    for (const StatCell& cell : cells) {
        buffer_.append(cell.bordered ? "</TD><TD class=NumPFett>" : "</TD><TD class=NumP>");
        if (cell.markup)
            buffer_.append(cell.text);
        else
            buffer_.appendEscaped(cell.text);
    }
    buffer_.append("</TD>").append("</TR>\n");
    state_ = rowsWritten;
}

// Leaves the state alone, so hasRows still answers afterwards. It has to be the last write to the
// table.
void StatTableWriter::close() {
    buffer_.append("</TABLE><BR><BR>\n").append("</DIV>\n").append("<!-- table -->");
}
