// A statistics table being gathered: the rows of objects offered one after the other for one
// statistic table type, held as the values of a `Table` with one column per leaf, and written
// as an HTML figure. One table is pending at a time; a request for another type, an object that
// does not fit or the end of the request writes it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/attributes/PortionBar.h"
#include "KorvantCore/attributes/StatisticTableRowHeader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HtmlTextBuffer;
class NwObj;
class Table;
class TransientObject;
struct StatisticTableDefinition;

class KORVANT_CORE_API StatisticsTable {
public:
    static constexpr std::uint32_t invalidArgumentMessage = 8866;

    // What the callers learn from a request.
    struct Request {
        // Set by the extended report and the frame writer; clear for the HTML member.
        bool reportMode = false;
        // 0, or the message for the HTML member to answer.
        std::uint32_t message = 0;
        // The type the request named or the object got; 0 before one is known.
        int type = 0;
        // Whether an object gathering the type's statistics joined the table: a table left
        // empty then holds statistics that have gathered nothing yet, not statistics switched off.
        bool gathered = false;
        // Messages that a report adds to its error text.
        std::vector<std::uint32_t> reportErrors;
    };

    StatisticsTable(int type, std::string title, std::vector<std::string> selection);
    ~StatisticsTable();

    // The entry of the callers: the arguments name the type ("%" and a keyword) and a title.
    // True when the object's rows joined a table or were written with one; false when it gives
    // none or, outside report mode, the type name is unknown.
    static bool appendStatisticsTable(NwObj* object, HtmlTextBuffer& html,
                                      const std::vector<std::string>& arguments, Request& request);
    // The table waiting for more rows, or null.
    static StatisticsTable* pending();
    // Writes the pending table, destroys it and answers the writer's message (0 without one).
    static std::uint32_t finishPending(HtmlTextBuffer& html);

    int type() const { return type_; }
    const Table& values() const { return *values_; }
    const std::vector<StatisticTableRowHeader>& rowHeaders() const { return rowHeaders_; }
    const std::vector<PortionBar>& portionBars() const { return portionBars_; }
    // Whether an object gathering the type's statistics gave rows, even rows of void values only.
    bool gathered() const { return gathered_; }

    // The rows of the object, or of each statistics object of a frame; false for an object
    // that offers none.
    bool addObjectRows(NwObj* object);
    // Nothing for a table without values, even when objects gave it rows; else the figure. 0, or
    // the number of a message about the column selection, when nothing is written.
    std::uint32_t write(HtmlTextBuffer& html) const;
    // A cell beyond the layout's leaves, in the markup of its value's kind: a text that names an
    // object as a link to it, a value not available and any value but a text as its text of at
    // most 80 characters.
    static void writePlainValueCell(HtmlTextBuffer& html, const TransientObject& value);

private:
    struct Candidate;

    const StatisticTableDefinition& definition() const;
    std::int32_t firstFreeRow() const;
    void addPlainRow(const Candidate& candidate, NwObj* rowObject, const std::string& label);
    void addTableRows(const Candidate& candidate, const std::string& label);
    // The exporter's start of statistics as a time, two columns behind the leaves.
    void addStatisticsStart(const Candidate& candidate, std::int32_t row);
    // The drains' rows of the part-type matrix: the count of all types, then one column per
    // part type, added where a drain names a type first.
    void addDrainTypeMatrixRows(const std::vector<Candidate>& candidates);
    std::int32_t partTypeColumnOf(const std::string& name);
    // The part types of the matrix in column order; none for the other types.
    std::vector<std::string> partTypeNames() const;
    void storeValue(std::int32_t column, std::int32_t row, const TransientObject& value);
    // The columns the selection shows, in order; for the types whose rows are named in the
    // row index cell, shifted so that the first shown is the first after the names.
    std::uint32_t shownColumns(std::vector<std::int32_t>& columns) const;
    // Whether the first leaf heads the row index column, as the row index header would.
    bool firstLeafHeadsRowIndex() const;
    void writeHead(HtmlTextBuffer& html, const std::vector<std::int32_t>& shown) const;
    void writeBodyRow(HtmlTextBuffer& html, std::int32_t row,
                      const std::vector<std::int32_t>& shown) const;
    bool namesRowsInFirstLeaf() const;

    int type_;
    std::string title_;
    std::string caption_;
    std::vector<std::string> selection_;
    std::unique_ptr<Table> values_;
    std::vector<StatisticTableRowHeader> rowHeaders_;
    std::vector<PortionBar> portionBars_;
    std::vector<const NwObj*> classesSeen_;
    bool gathered_ = false;
    // The corner of the head; the drain detail types name their drain there.
    StatisticTableRowHeader corner_;
};
