// One table of the statistics report, written into a buffer of its own so that the rows of all
// tables can be written in one pass over the objects: the table's opening at once, its header
// row before the first data row (or when asked), its end when closed.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"

#include <span>
#include <string_view>

struct StatCell {
    std::string_view text;
    bool bordered = false;
    bool markup = false; // written as it stands, not escaped
};

class KORVANT_CORE_API StatTableWriter {
public:
    enum State { empty, headerWritten, rowsWritten };

    // Writes the table's opening: its DIV with the kind's id and the index, the title, the
    // table's start and the start of the header row.
    StatTableWriter(int kind, int index);

    // The kind's header cells; the label stands in the first cell of the per-drain tables.
    void writeHeader(std::string_view label = {});
    // Header cells beyond the kind's own, as the part types of the drains (titled "title").
    void appendHeaderCell(std::string_view text, const char* title);
    // Ends a header row whose cells were appended.
    void endHeader();
    // A data row: the label, then the cells; writes the header row first when none is there.
    void addRow(std::string_view label, std::span<const StatCell> cells);
    void close();

    int kind() const { return kind_; }
    int index() const { return index_; }
    State state() const { return state_; }
    bool hasRows() const { return state_ == rowsWritten; }
    const std::string& text() const { return buffer_.text(); }

private:
    HtmlTextBuffer buffer_;
    int kind_;
    int index_;
    State state_ = empty;
};
