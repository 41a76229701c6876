// The table an attribute explorer shows: row headers hold the objects (as paths), column headers
// the attribute names or their aliases. While live, a data cell is not stored: it is read from
// the row's object whenever it is shown and an edit is written into that object. In Watch mode
// the list observes each shown attribute and repaints a cell as soon as its attribute changes.
#pragma once

#include "KorvantCore/lists/List2D.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class AttributeExplorer;
class NwObj;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API AttributeList : public List2D {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    enum class Mode : std::uint8_t { edit = 1, readOnly = 2, watch = 3 };

    static constexpr std::uint32_t cannotWriteMessage = 8292;
    static constexpr std::uint32_t cannotOpenMessage = 8369;

    // A new list in Edit mode, live; with a prototype its mode is taken over.
    AttributeList(const AttributeList* prototype, int creationMode);
    ~AttributeList() override;

    const XQHRuntimeClass* getClass() const override;
    List* clone(int mode) const override { return new AttributeList(this, mode); }
    const char* classKeyword() const override { return "attributeList"; }

    // A list in Edit mode with the cells, headers and format of the table, then the format of a
    // list as built.
    static AttributeList* fromTable(const List& table);
    // The format of one list and every stored cell as it is, index lines included, into
    // another: the cells of an attribute list keep their values where the columns' data types
    // were never set.
    static void copyView(const List& from, List& to);
    // The list whose "attributeList" block is pending, read; null (nothing consumed) for any
    // other keyword.
    static AttributeList* createFromStream(ObjFileReader& reader);
    // The block "attributeList": the two-dimensional list's keywords, then "mode", "showObject"
    // and "showAttribute". A mode outside 1 to 3 leaves Edit mode.
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;

    // The table whose column 1 holds, in row n, the attribute name of column n, for a list that
    // no explorer owns; the list does not own it. Without one the owning explorer's attributes
    // table names the columns.
    void setAttributesTable(const List* table) { attributes_ = table; }

    Mode mode() const { return mode_; }
    // Leaving Watch mode ends the observation; the list-wide permission follows the mode.
    void setMode(Mode mode);
    bool isLive() const { return live_; }
    // Row names shown as path (0), name (1) or label (2); columns headed by name (0) or alias
    // (1), kept for the explorer, which headed the columns when it filled the list.
    std::uint8_t objectRepresentation() const { return objectRepresentation_; }
    std::uint8_t attributeRepresentation() const { return attributeRepresentation_; }
    void setRepresentations(std::uint8_t object, std::uint8_t attribute);

    // The object a row names, seen from where the list lies; null when it names none.
    NwObj* rowObject(std::int32_t row) const;
    // The attribute name of a column (never its alias); empty when it has none.
    std::string columnAttributeName(std::int32_t column) const;

    // Data cells while live: the attribute read from the row's object, a failed read marked as
    // an error; row names by the object representation (an object's name, or an icon object's
    // label, instead of its path); other headers and cells of a list that is not live as
    // stored.
    void getCellText(CellText& record, bool raw, TransientObject& value) override;
    // An edit of a data cell while live is written into the row's object, unless the cell may
    // not be edited, the attribute cannot be read, or the text is its value already. The
    // list's own cell stays as it is. Row names shown as names or labels cannot be retyped.
    bool setCellText(const CellText& record, bool asFormula, bool notify) override;
    // Every cell outside Edit mode, and a data cell whose attribute cannot be reached.
    bool isCellReadOnly(std::int32_t column, std::int32_t row) override;

    // Opening the table window finds which cells can be reached, and observes them in Watch
    // mode; the explorer hears that its window is shown.
    ListEditor* createEditor() override;
    // Closing the window ends the observation; the explorer hears that it is no longer shown.
    bool closeGridDialog() override;
    // Rows sorted in the open window keep their objects; which cells are reached and observed
    // is found again for the new order.
    void reorderRows(const std::int32_t* order, std::int32_t n) override;
    // Which cells can be reached; in Watch mode each attribute without a second level is
    // observed on its object.
    void checkCells();
    // Ends every observation.
    void stopWatching();
    // Whether the data cell is observed.
    bool isWatched(std::int32_t column, std::int32_t row) const;
    // Whether, in Watch mode, the data cell shows a value read once that will not follow.
    bool isReadOnce(std::int32_t column, std::int32_t row) const;

    // Each cell's current value becomes the list's own cell.
    void storeCellValues();
    // Each stored data cell is written into its object, through the checks of an edit; an
    // empty cell writes nothing.
    void writeCellsToObjects();

    // The shown texts, the header row first, cells separated by a tab, each row ended by CR LF,
    // in the code page. A file that cannot be opened gives 8369, a write that fails 8292;
    // true only when everything was written.
    bool saveToFile(const char16_t* path, int codePage);

    // A change of an observed attribute repaints its cell; a subject going away ends its entry.
    void NotifyObserver(std::uint64_t token, SubjectMessage message,
                        const ZYQ_TableString* name) override;

private:
    struct CellState {
        bool accessible = false;
        TolvaneObject* holder = nullptr;
        std::uint64_t key = 0;
    };

    // The list-wide permission, index lines and column types of a list as built.
    void formatAsBuilt();
    AttributeExplorer* explorer() const;
    std::int32_t dataColumns() const;
    std::int32_t dataRows() const;
    const CellState* state(std::int32_t column, std::int32_t row) const;
    // A row name shown by its object's name or label; false when its path is shown.
    bool showsRowObject(CellText& record, TransientObject& value);
    void checkCell(std::int32_t column, std::int32_t row, CellState& cell);

    const List* attributes_ = nullptr;
    Mode mode_ = Mode::edit;
    std::uint8_t objectRepresentation_ = 0;
    std::uint8_t attributeRepresentation_ = 0;
    bool live_ = true;
    // Row by row over the data area, as checkCells found it.
    std::vector<CellState> states_;
    std::int32_t stateColumns_ = 0;
    // The cell (index into states_) of each observation's id.
    std::unordered_map<std::uint64_t, std::size_t> watchedCells_;
    // The text the last data cell read shows.
    std::string shown_;
};
