// The table editor of a list shown in a table window: the window's state in the core (scroll
// position, current cell, marked block, the text typed for the current cell), the layout of
// the grid the window shows, its painting and input, the cell commands, and the way an edited
// text reaches the list. The window (ListEditorWindow) is a thin view that hands every paint
// request, input message, edit and close to the editor through the facade. Open editors live
// in one process-wide table, at most one per list, in the order they opened; the table owns
// them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/tableedit/CellBlock.h"
#include "KorvantCore/tableedit/FormatScope.h"
#include "KorvantCore/tableedit/FormulaTextCache.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"
#include "KorvantCore/tableedit/ListEditorWindow.h"
#include "KorvantCore/tableedit/ListFinder.h"
#include "KorvantCore/tableedit/TableViewRect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class DeviceContext;
class List;
class ObjLink;
class TransientObject;
struct ListInputEvent;

class KORVANT_CORE_API ListEditor : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    const XQHRuntimeClass* getClass() const override;

    // The keys that move the current cell (the platform's key codes).
    enum Key : int {
        keyTab = 0x09,
        keyReturn = 0x0D,
        keyLeft = 0x25,
        keyUp = 0x26,
        keyRight = 0x27,
        keyDown = 0x28,
    };
    // What the marked block stands for.
    enum SelectionKind : std::uint8_t {
        cellsMarked = 0,
        allMarked = 1,
        columnsMarked = 2,
        rowsMarked = 4,
    };
    // Bits of the editor's state.
    enum State : std::uint8_t {
        editPendingState = 0x01,
        registeredState = 0x02,
        ownListState = 0x04,
        refreshPostedState = 0x08,
        dragSourceState = 0x10,
        droppedHereState = 0x20,
        dialogViewState = 0x40,
    };
    // The operations of cellCommand.
    enum Command : int {
        copyCells = 200,
        cutCells = 201,
        pasteCells = 202,
        clearCells = 203,
        insertColumnCommand = 204,
        insertRowCommand = 205,
        removeColumnsCommand = 209,
        removeRowsCommand = 210,
        nextLine = 211,
        moveUp = 212,
        moveDown = 213,
        moveRight = 214,
        moveLeft = 215,
        selectAll = 217,
        copyText = 220,
        pasteText = 221,
    };
    // How visibleColumnCount and visibleRowCount count a last column or row that is cut off.
    enum CountMode : int {
        withPartColumn = 1,
        wholeColumns = 2,
        withPartRow = 3,
        wholeRows = 4,
    };
    // The messages the editor shows.
    static constexpr std::uint32_t inheritedContentsMessage = 8215;
    static constexpr std::uint32_t pasteBeyondMessage = 8252;
    static constexpr std::uint32_t pasteRangeMessage = 8253;
    static constexpr std::uint32_t notEditableMessage = 8288;
    static constexpr std::uint32_t valueNotFoundMessage = 8770;
    static constexpr std::uint32_t stringNotFoundMessage = 8813;

    // The list's editor, showing the list in a new table window when it has none, at the
    // rectangle given or where the windows choose; an open editor's window comes to the front
    // instead. Null when no window can show: message boxes are off (a batch run), no windows
    // are installed or the process has no display.
    static ListEditor* open(List& list, const NwObj::Rect* place = nullptr);
    // A list that only its editor keeps: it goes when the editor closes, or at once when no
    // editor can open. The list while it is shown, else null.
    static List* openAlone(List& list);
    // The editor of the list, or null.
    static ListEditor* findForList(const List* list);
    // The list a link names, or the one the node it names carries; null for any other object.
    static List* listOf(const ObjLink* link);
    // An editor of the list whose window is a view inside a dialog (no frame of its own); null,
    // the window let go, when the list has an editor already.
    static ListEditor* openInDialog(List& list, ListEditorWindow* window);
    bool inDialogView() const { return state_ & dialogViewState; }
    // The editor a link names: the editor itself, or the editor of the list it names or that
    // the node it names carries; null for an empty link or any other object.
    static ListEditor* fromLink(const ObjLink* link);
    // Takes the editor out of the table and deletes it with its window.
    static void discard(ListEditor* editor);
    // Deletes every editor, the first opened first, and the cell clipboard (closing the model).
    static void closeAll();
    // The list is being deleted: its editor goes with its window, without touching the list.
    static void listDeleted(const List& list);
    static std::size_t openCount();
    // Repaints the block in every registered editor that shows the list, a list with the same
    // store or one with the same format.
    static void repaintInEditorsOf(const List& list, const CellBlock& block);
    // The block's cells changed: the editors that show them forget the texts of their formulas
    // there and repaint the block.
    static void cellsChanged(const List& list, const CellBlock& block);

    // Asks for a deferred refresh of the list's editor (message 2101): requests before it is
    // handled count once; while an editor is busy it waits in steps of 100 ms.
    static constexpr std::uint32_t refreshMessage = 2101;
    static constexpr std::uint32_t refreshRetryMilliseconds = 100;
    static void postRefresh(const List& list);
    // Message 2101 with the editor's counted link, which it lets go.
    static void onRefreshMessage(ObjLink* link);
    // The refresh itself: every registered editor of the list, or of one sharing its store or
    // format, reloads its current cell unless the user is typing, and repaints its grid.
    static void refreshEditorsOf(const List& list);
    // The grids of every registered editor of the list, or of one sharing its store or format,
    // are painted again.
    static void invalidateEditorsOf(const List& list);
    // Every editor of the list, or of one sharing its format, lays its grid out again: both
    // scroll bars, the comment box, the current cell and the whole grid.
    static void relayoutEditorsOf(const List& list);

    // Raised while the facade paints, takes input or scrolls for an editor.
    struct KORVANT_CORE_API Busy {
        Busy();
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };
    static int busyCount();

    ListEditor(const ListEditor&) = delete;
    ListEditor& operator=(const ListEditor&) = delete;

    List* list() const { return list_; }
    ListEditorWindow* window() const { return window_; }
    std::int32_t currentColumn() const { return currentColumn_; }
    std::int32_t currentRow() const { return currentRow_; }
    const std::u16string& editText() const { return editText_; }
    bool editPending() const { return state_ & editPendingState; }
    bool editing() const { return editing_; }
    // The current cell is edited in the choice box, offering these texts.
    bool comboActive() const { return comboActive_; }
    const std::vector<std::u16string>& comboItems() const { return comboItems_; }
    std::uint8_t state() const { return state_; }
    const CellBlock& selection() const { return selection_; }
    std::uint8_t selectionKind() const { return selectionKind_; }
    // The marked block, or the current cell as a 1 x 1 block when nothing is marked.
    CellBlock commandBlock() const;
    std::int32_t firstColumn() const { return firstColumn_; }
    std::int32_t firstRow() const { return firstRow_; }
    std::int32_t rowHeaderWidth() const { return rowHeaderWidth_; }
    std::int32_t clientWidth() const { return clientWidth_; }
    std::int32_t clientHeight() const { return clientHeight_; }

    // Editing. The text typed for the current cell; the list is not written yet.
    void setEditText(const char16_t* text);
    // The text the user types in place: it replaces the edit text and is what the cell gets.
    void setTypedText(std::u16string text);
    // Writes a pending edit into the current cell unless the cell already holds that text.
    void commitEdit();
    // Writes the text into the current cell (a double click's "true", a chosen colour).
    void commitText(const std::string& text);
    // Drops a pending edit and shows the cell's own text again.
    void resetBoxContents();
    // Starts editing the current cell in place.
    void exposeEditBox();
    // The edit boxes take the current cell's formula instead of its value: on starts an empty
    // formula text for the cell; a cell that may not be edited leaves the mode off.
    void setFormulaMode(bool on);
    bool formulaMode() const { return formulaMode_; }
    // Opens what the current cell holds (a formula's result): a nested list in its own editor,
    // which takes this list's owner and edit mode; the dialog of an object the cell holds or
    // names; else the cell is edited in place.
    bool openDialog();
    // The column index (row 0) or the row index (column 0) shown or not, as the list stores it
    // (List::storeIndexShown), the current cell kept off a hidden index, the matching scroll bar
    // and the grid brought up to date.
    void showIndex(bool columnIndex, bool shown);
    // The list a cell's value holds as a nested list; null for any other value.
    static List* nestedList(const TransientObject& value);
    // The same unless the pointer last rested on the border of a hidden column (a double click
    // there shows columns, it opens nothing).
    void openDialogOutsideHiddenColumns();
    // Commits, then makes the cell current (columns and rows from 1 up to the largest list's)
    // and loads its text.
    void moveTo(std::int32_t column, std::int32_t row);
    // The keys of the in-place editors: Tab, Return and the arrows move the current cell; with
    // Shift the arrows stretch the marked block.
    void moveBox(int key, bool shift, bool ctrl = false);
    // The window is closing: the pending edit is written, the list's close handling runs (a
    // close callback, the release of a list kept only for the window), and the editor goes.
    void close();
    // The list's comment into the comment box, without a leading byte-order mark.
    void showComment();
    // The comment typed into the comment box becomes the list's own.
    void setComment(const char* utf8);
    // Restores the window and brings it to the front.
    void activateFrame();
    // Whether the cell (row -1: the current row) may be edited, and the current cell.
    bool canEditCell(std::int32_t column, std::int32_t row) const;
    bool isCurrentCellEditable() const;
    // Whether the list shows contents of its own; else message 8215 names the list that owns
    // them.
    bool ownsContentsOrSays() const;

    // Layout. The grid view's client size.
    void setClientSize(std::int32_t width, std::int32_t height);
    bool isColumnShown(std::int32_t column) const;
    bool isRowShown(std::int32_t row) const;
    std::int32_t columnWidthPixels(std::int32_t column) const;
    std::int32_t rowHeightPixels(std::int32_t row) const;
    // The width in units that a column of the pixel width gets, at least 1.
    std::int32_t pixelsToWidthUnits(std::int32_t column, std::int32_t pixels) const;
    // Data columns (rows) that fit from firstColumn (firstRow).
    std::int32_t visibleColumnCount(int mode) const;
    std::int32_t visibleRowCount(int mode) const;
    // Columns (rows) that fit wholly from the given one leftwards (upwards).
    std::int32_t columnsFittingLeftOf(std::int32_t column) const;
    // The walks over shown columns and rows: column 0 when shown, then firstColumn on, hidden
    // ones skipped; -1 past a fixed count.
    std::int32_t firstWalkedColumn() const;
    std::int32_t nextWalkedColumn(std::int32_t column) const;
    std::int32_t firstWalkedRow() const;
    std::int32_t nextWalkedRow(std::int32_t row) const;
    // The cell under a point: -1 on the header strips.
    void cellAtPoint(std::int32_t x, std::int32_t y, std::int32_t& column, std::int32_t& row) const;
    // The pixels of the visible part of the block; all zero when nothing of it shows.
    TableViewRect measureVisibleCells(const CellBlock& block) const;
    // Where a menu opened by the keyboard shows: a corner of the visible part of the marked
    // block (or of the current cell), bottom right for cells or all, top right for whole
    // columns, bottom left for whole rows; (0, 0) when nothing of it shows.
    void contextMenuPosition(std::int32_t& x, std::int32_t& y) const;
    // The list's fixed column and row counts; 0 when not fixed.
    std::int32_t fixedColumns() const;
    std::int32_t fixedRows() const;
    // Stores the column's state (2 hides, 0 shows) in the list format.
    void setColumnHidden(std::int32_t column, std::uint8_t state);
    // Makes the column first shown (scrolls), or the next shown one after it.
    void setFirstColumn(std::int32_t column);
    void scrollVertically(int code, std::int32_t amount);
    void scrollHorizontally(int code, std::int32_t amount);
    // The scroll bars follow the first visible row and column and what fits.
    void updateVerticalScrollBar();
    void updateHorizontalScrollBar();
    // Rows (columns) that fit wholly into the client area when the last is the given one.
    std::int32_t rowsFittingAbove(std::int32_t row) const;
    // The row-number column as wide as the largest visible row number needs.
    void updateRowHeaderWidth();

    // Painting: the update rectangle into the device context, or without one straight onto
    // the window.
    void paint(DeviceContext* target, TableViewRect update);
    // Repaints the block widened by the marking kind.
    void repaintBlock(const CellBlock& block, std::uint8_t kind);

    // Input from the grid view (kinds and messages of ListInputEvent).
    void handleEvent(const ListInputEvent& event);

    // Marking.
    void setSelection(const CellBlock& block, std::uint8_t kind);
    // Takes the marking away (repainting it with the flag).
    void clearSelection(bool repaint);
    // The current cell becomes the marked 1 x 1 block.
    void updateCurrentCell();
    bool intersectsSelection(const CellBlock& block) const;
    void setCurrent(std::int32_t column, std::int32_t row);
    // Marks the whole list, or takes the marking away when all is marked.
    void toggleSelectAll();

    // Cells dropped at a point of the grid: the process's own cells when `ownCells`, else the
    // text. A drag from this editor only notes where it landed (its source pastes); another
    // editor's cells or a text are pasted from the cell under the point. False when nothing
    // was taken.
    bool onDrop(std::int32_t x, std::int32_t y, bool ownCells, const std::u16string& text);
    // What a drop at a point of the grid would do: copy while Ctrl is held, else move; none
    // when the cell under the point may not take it (contents inherited, the cell read-only,
    // the list not editable there).
    DropEffect onDragOver(std::int32_t x, std::int32_t y, bool ctrl) const;
    // The block a drop from this editor landed on.
    const CellBlock& dropBlock() const { return dropBlock_; }
    // Drags the marked block (or the current cell); a move clears it, a drop into this editor
    // pastes it there.
    void dragBlock();
    // The codes of the table window's commands that the editor carries out: cut, copy, paste,
    // delete, select all, insert row and column, recompute formulas, show the data types,
    // highlight void cells, formula mode, open what the cell holds, sort by a marked column and
    // switch the column and row index; and those whose state it gives: format, open location,
    // show comment, controls and the 3D view.
    enum WindowCommand : int {
        exportExcelCommand = 139,
        importFileCommand = 141,
        fileFormatCommand = 143,
        printFormatCommand = 145,
        cutCommand = 147,
        copyCommand = 148,
        pasteCommand = 149,
        deleteCommand = 150,
        selectAllCommand = 152,
        insertRowWindowCommand = 153,
        insertColumnWindowCommand = 154,
        recomputeCommand = 155,
        formatCommand = 156,
        columnIndexCommand = 157,
        rowIndexCommand = 159,
        openLocationCommand = 163,
        showCommentCommand = 168,
        showTypeCommand = 170,
        highlightVoidCommand = 171,
        goToCommand = 173,
        formulaCommand = 174,
        controlsCommand = 175,
        threeDCommand = 176,
        openObjectCommand = 183,
        findCommand = 189,
        replaceCommand = 190,
        sortAscendingCommand = 191,
        sortDescendingCommand = 192,
    };
    // A command of the table window by its code; others do nothing here.
    void onCommand(int code);
    // How the window shows a command: enabled or not, and checked for a switch.
    struct CommandState {
        explicit CommandState(bool on, std::optional<bool> check = std::nullopt)
            : enabled(on), checked(check) {}

        bool enabled;
        std::optional<bool> checked;
        bool operator==(const CommandState&) const = default;
    };
    // The state of a command of the table window by its code; none for one whose state the
    // window keeps. The cut, paste, delete and insert commands need cells that may be edited,
    // the format and index commands a format of the list's own.
    virtual std::optional<CommandState> onUpdateCommand(int code) const;
    // For editors of lists whose columns are fixed (one-dimensional lists, time sequences): no
    // columns to insert, no formulas to recompute, no indexes and no formula mode; none for the
    // other commands.
    static std::optional<CommandState> fixedColumnsCommandState(int code);
    // The editing rules: the format may be edited (F); the header row may be edited (H); the
    // cells may be edited (C).
    bool formatEditable() const;
    bool headerEditable() const;
    bool cellsEditable() const;
    // The cell commands by operation code; other codes do nothing.
    virtual void cellCommand(int operation);
    // The index of the special background the cell is painted with (TablePalette::highlight),
    // or -1 for its own.
    virtual int cellHighlight(std::int32_t column, std::int32_t row) const;
    // The data types the format dialogs offer, in their order (List::dataTypeName names them);
    // the position of a type code (-1 for one not offered) and the code at a position (0
    // outside).
    virtual std::span<const std::uint8_t> dataTypeTable() const;
    // The table of a plain list's editor, and the name the dialogs show for a type.
    static std::span<const std::uint8_t> listDataTypes();
    static std::string dataTypeTitle(std::uint8_t code);
    int dataTypeIndex(std::uint8_t code) const;
    std::uint8_t dataTypeCode(int position) const;
    // Whether the format dialog may change the data type.
    virtual bool canChangeDataType() const { return true; }
    // Find and replace. Each operation first keeps the dialog's settings for the next dialog.
    const ListFinder::Settings& findSettings() const { return findSettings_; }
    // The cells searched: the marked block, or the whole list in use (index lines included
    // when shown) when only one cell is marked.
    ListFinder::Area searchArea() const;
    // Goes to the next match after the current cell; else says nothing was found. False then.
    bool findNext(const ListFinder::Settings& settings, const std::u16string& what);
    // Replaces in the current cell when it matches and goes to the next match; else says
    // nothing was found and writes nothing. False then.
    bool replaceCurrent(const ListFinder::Settings& settings, const std::u16string& what,
                        const std::u16string& replacement);
    // Replaces every match of the area, each cell once, and beeps; the current cell stays. The
    // number of cells written.
    int replaceAll(const ListFinder::Settings& settings, const std::u16string& what,
                   const std::u16string& replacement);
    // Go to. Shows the open go-to dialog again, or opens one.
    void openGoTo();
    // The dialog's OK: positive column and row become the first shown (the column moved to the
    // nearest one not hidden); anything else moves nothing. The dialog is forgotten either way.
    void goTo(const std::u16string& column, const std::u16string& row);
    // The dialog's Cancel.
    void cancelGoTo() { goTo_ = nullptr; }
    bool goToOpen() const { return goTo_ != nullptr; }
    // Print set-up. Shows the open dialog again, or opens one.
    void openPrintFormat();
    // The dialog's OK with the flags it shows checked: they become the list's print flags but
    // for the one bit the dialog does not show. The dialog is forgotten.
    static constexpr std::uint8_t printDialogFlags = 0xF7;
    void applyPrintFormat(std::uint8_t checked);
    void cancelPrintFormat() { printFormat_ = nullptr; }
    bool printFormatOpen() const { return printFormat_ != nullptr; }
    // Text-file format. Shows the open dialog again, or opens one.
    void openFileFormat();
    // The list into a worksheet of a workbook, both chosen by the user.
    void exportExcelFile();
    // The list from a file the user chooses: an Excel workbook, from the sheet chosen among
    // several, or an object file.
    void importFile();
    // The dialog's OK: the separator, decimal comma and time format become the list's. The
    // dialog is forgotten.
    void applyFileFormat(const ListEditorDialogs::FileFields& fields);
    void cancelFileFormat() { fileFormat_ = nullptr; }
    bool fileFormatOpen() const { return fileFormat_ != nullptr; }
    // List format. Shows the open dialog again, or opens one filled from the marking.
    void openFormat();
    // The scope the marking gives (FormatScope::Kind) becomes the editor's, and the dialog's
    // controls show the scope's current format: which pages it has, the range text, the values.
    ListFormatFields fillFormat();
    // The controls after another data type was chosen at the position (the combo left as it is):
    // a type other than the current one brings its default format string, and the controls the
    // type has are shown.
    ListFormatFields onFormatDataTypeChanged(const ListFormatFields& shown, int position);
    // Changes the format of the scope as the controls say. False, with the message shown and
    // nothing changed, for a format string the data type refuses; false when the list refuses
    // the change. New fixed dimensions that leave data outside ask first (8279, or 8682 for
    // data only in lists that take their format from this one); "No" keeps the old dimensions
    // and every cell, and applies the rest.
    bool applyFormat(const ListFormatFields& fields);
    // The dialog's OK (refill false: it closes next) and Apply (refill: it shows the format as
    // it now is); false when nothing was applied.
    bool applyFormatChanges(bool refill);
    // The dialog closed: the working copy of the nested lists' format goes with its page.
    void formatClosed();
    // The working copy of the nested lists' format that the dialog shows for a table-like type
    // (the filling and a change of the type make it), or null.
    List* formatSubList() const { return formatSubList_.get(); }
    // The working copy into the open dialog's nested-list page, unless it has an editor already.
    void showFormatSubList();
    // An editor of the list whose window is the dialog's nested-list page; null when the list
    // has an editor already or the dialog gives no page.
    static ListEditor* openAsPage(List& list, ListFormatView& dialog, const std::string& title);
    bool formatOpen() const { return formatDialog_ != nullptr; }
    int formatScope() const { return formatScope_; }

    // Loads the current cell's text into the edit text.
    void loadCurrentCell();
    // The display texts of the formula cells painted since their cells last changed.
    FormulaTextCache& formulaTexts() { return formulaTexts_; }

protected:
    explicit ListEditor(List& list);
    // Lets go of the window and of a list that was kept only for it.
    ~ListEditor() override;
    // After the list changed: the current row stays where the list's class lets it be.
    virtual void keepCurrentRowInRange() {}

private:
    // A new editor of a list without one, in the window made for it; null when the list has
    // an editor or no window was made.
    static ListEditor* openWith(List& list,
                                const std::function<ListEditorWindow*(ListEditor&)>& makeWindow);
    // The new window shows the list: its title, the current cell marked and loaded.
    void layout();
    // The parts of a whole-list format change that are no record, taken once the records are:
    // the information flow's permission, and the fixed counts with their question.
    void applyInformationFlow(bool readOnlyFlow);
    void applyFixedDimensions(const ListFormatFields& fields);
    // A new working copy of the nested lists' format for a table-like type (a copy of the
    // prototype, or an empty list of the type); none for another type. The previous one goes.
    void prepareFormatSubList(std::uint8_t type, const Object* prototype);
    void closeFormatSubList();
    // The moves 211 to 215 and the stretch of the marked block by Shift and an arrow.
    void moveCurrentCell(int operation);
    void extendSelectionTo(std::int32_t column, std::int32_t row);
    std::int32_t nextShownColumn(std::int32_t column, int step) const;
    std::int32_t nextShownRow(std::int32_t row, int step) const;
    void writeCellText(const std::string& text);
    // A string column whose format text holds ";" offers its parts in the choice box.
    void fillChoices();
    // The found cell becomes current and is scrolled into view; a search of the whole list
    // takes the marking away.
    void showFoundCell(ListFinder::Cell found, bool wholeList);
    void sayNotFound(const ListFinder& finder) const;
    // The column itself when it is not hidden, else the next shown one to its right (up to the
    // fixed count), else to its left.
    std::int32_t nearestShownColumn(std::int32_t column) const;
    // Sorts the rows by the first marked whole column (direction 1 ascending, 2 descending).
    void sortByMarkedColumn(int direction);
    // Commands 157 and 159: the column index (row 0) or the row index (column 0) is switched on
    // or off (showIndex).
    void switchIndex(bool columnIndex);

    List* list_;
    ListEditorWindow* window_ = nullptr;
    std::int32_t currentColumn_ = 1;
    std::int32_t currentRow_ = 1;
    CellBlock selection_;
    CellBlock dropBlock_;
    std::uint8_t selectionKind_ = cellsMarked;
    std::int32_t firstColumn_ = 1;
    std::int32_t firstRow_ = 1;
    std::int32_t clientWidth_ = 0;
    std::int32_t clientHeight_ = 0;
    std::int32_t rowHeaderWidth_;
    std::u16string editText_;
    std::uint8_t state_ = registeredState;
    bool editing_ = false;
    bool formulaMode_ = false;
    bool comboActive_ = false;
    std::vector<std::u16string> comboItems_;
    FormulaTextCache formulaTexts_;
    ListFinder::Settings findSettings_;
    ListDialogView* goTo_ = nullptr;
    ListDialogView* printFormat_ = nullptr;
    ListDialogView* fileFormat_ = nullptr;
    ListFormatView* formatDialog_ = nullptr;
    int formatScope_ = FormatScope::cells;
    std::unique_ptr<List> formatSubList_;
    std::uint8_t formatSubListType_ = 0;
};
