// The base of every list and table of a model. A list is a carrier: it has observers, controls
// and a place in the object file, but it is no node of a frame. It is held by an owner object (as
// its carrier, or in a user-defined attribute) and/or by list variables.
//
// Four parts of a list can be shared with the corresponding list of the owner's origin: its
// format, its contents, its comment and its context menu. A shared part is the origin's pointer;
// the first local change copies it (makeOwn). The base holds what every list has; the cells live
// in the subclasses, reached through the virtual cell operations below.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Carrier.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct CellFormat;
struct FormatChange;
struct MemberRow;
struct StatisticsColumn;
class BaseMenu;
class IntActList;
class KeywordTable;
class ListEditor;
class ListFormat;
class ListFormula;
class NwObj;
class ResMessage;
class TransientObject;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API List : public Carrier {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    // Creation modes.
    static constexpr int derived = 0;
    static constexpr int derivedToo = 1;
    static constexpr int copyMode = 2;
    static constexpr int shell = 3;
    static constexpr int replica = 4;

    // Shared parts and the part numbers passed between lists and their owners.
    static constexpr int formatPart = 0;
    static constexpr int contentsPart = 1;
    static constexpr int commentPart = 2;
    static constexpr int contextMenuPart = 3;
    static constexpr int contentsStoreReplaced = 11;

    // Change kinds of notifications.
    static constexpr int changedKind = 1;
    static constexpr int dimKind = 4;
    static constexpr int xDimKind = 8;
    static constexpr int yDimKind = 16;
    static constexpr int cellWriteKinds = 29;
    static constexpr std::int32_t beyondEveryDimension = 32000;

    // Ownership flags.
    static constexpr std::uint8_t ownsFormatFlag = 0x01;
    static constexpr std::uint8_t ownsCommentFlag = 0x02;
    static constexpr std::uint8_t modifiedInEditorFlag = 0x08;
    // The change callback waits for cells edited in the grid dialog to be written back instead
    // of running when the dialog closes.
    static constexpr std::uint8_t deferredCallbackFlag = 0x10;
    static constexpr std::uint8_t releaseOnCloseFlag = 0x20;
    static constexpr std::uint8_t formatListFlag = 0x40;
    static constexpr std::uint8_t jointFormatFlag = 0x80;
    // State flags.
    static constexpr std::uint8_t ownerRelocationFlag = 0x01;
    static constexpr std::uint8_t variableRelocationFlag = 0x02;
    static constexpr std::uint8_t xmlListFlag = 0x04;
    static constexpr std::uint8_t ownsContextMenuFlag = 0x08;
    static constexpr std::uint8_t gridDialogFlag = 0x10;
    // Display flags: the comment is shown above the editor's grid; void cells are highlighted.
    static constexpr std::uint8_t showCommentFlag = 0x40;
    static constexpr std::uint8_t showVoidFlag = 0x80;

    static constexpr std::int16_t unsetRect = -32000;

    // Controls that runControl runs.
    static constexpr int constructorControl = 0;
    static constexpr int destructorControl = 1;
    static constexpr int openControl = 3;
    static constexpr int plausibilityControl = 5;
    static constexpr int closeControl = 9;

    // `prototype` a list or null; `creationMode` one of the modes above.
    List(const List* prototype, int creationMode, std::uint8_t dataType);
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    // Frees the name, the owned parts, the controls and the paste table.
    ~List() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    // A copy of mode 2 (a prototype list in a format is copied so).
    Object* copy() const override { return clone(copyMode); }
    // Relays notifications of the origin list to this list's observers.
    void NotifyObserver(std::uint64_t token, SubjectMessage message,
                        const ZYQ_TableString* name) override;
    std::unique_ptr<Carrier> cloneCarrier(Node& node, int mode) const override;
    // A list carried by a node follows its owner through the steps after loading.
    void relocateCarrier() override { relocate(); }
    void afterLoadCarrier(int phase) override { afterLoad(phase); }
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    // The List rows (controls, state and inheritance); a carrier leaves its controls to its
    // owner, and every other name goes to the caller's dispatch.
    bool accessMember(MemberAccess& request) override;
    // The class's own members that a call with one argument reaches without the request, as
    // accessMember answers them (null: none, every call goes by request), and the call of one of
    // them by its row's id once the argument has passed the row's check: true with the answer (an
    // error value for a refusal) in `result`; false, with nothing done, for a member the request
    // has to perform. Code calls members so in loops, and a call site finds the row once.
    virtual const MemberTable* oneArgumentMembers() const { return nullptr; }
    virtual bool performWithArgument(std::int32_t, const TransientObject&, TransientObject&) {
        return false;
    }
    TolvaneObject* addObserver(std::uint64_t& entry, Object* observer,
                               ZYQ_TableStringEntry* attribute) override;
    void removeObserver(const Object* observer, std::uint64_t handle) override;
    std::optional<std::string> getPath() const override;
    void prepareDelete(TolvaneObject* root) override;
    void finishDelete() override;
    // The base keywords (the subclass reader hands on what it does not know); answers 0.
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;

    // The subclass's part.
    virtual List* clone(int mode) const = 0;
    // The keyword under which the list factory creates the class ("list_2d", ...).
    virtual const char* classKeyword() const = 0;
    // The table editor of the list's class: a grid of columns and rows unless the class
    // edits its cells otherwise.
    virtual ListEditor* createEditor();
    // The list's own window, at the place the list keeps (else where the windows choose): its
    // table editor, or the dialog of a class that has one. False when none can open.
    virtual bool openWindow();
    // The cell as a value; the value may borrow the stored payload (texts, formulas, error
    // cells) and is void for an empty cell.
    virtual void getCell(std::int32_t column, std::int32_t row, TransientObject& out) const = 0;
    // Stores a copy of the value; false when the cell cannot take it.
    virtual bool setCell(std::int32_t column, std::int32_t row, const TransientObject& value,
                         bool notify) = 0;
    // A value a method stores: checked against the cell's type, stored and announced; false
    // with the error in `error` when it was refused or not stored.
    virtual bool putCell(TransientObject& error, std::int32_t column, std::int32_t row,
                         const TransientObject& value);
    virtual void clearCell(std::int32_t column, std::int32_t row, bool notify) = 0;
    // Stored extents (counting index 0 for two-dimensional lists).
    virtual std::int32_t columnExtent() const = 0;
    virtual std::int32_t rowExtent() const = 0;
    // The data columns the list has: those used, those named in the column index and those its
    // format fixes; at least 1.
    std::int32_t columnCount() const;
    // Whether no data cell holds a value; whether every cell within the fixed dimensions does.
    virtual bool isDataEmpty() const = 0;
    virtual bool isFull() const = 0;
    // The last column and row holding a value, 0 without one; a one-column list has one column.
    virtual std::int32_t lastUsedColumn() const = 0;
    virtual std::int32_t lastUsedRow() const = 0;
    // Stores a value read from an older file, without checks or notifications.
    virtual void storeReadCell(std::int32_t column, std::int32_t row, TransientObject& value);
    // The column (row 0) or row (column 0) that holds the index name, or -1.
    virtual std::int32_t findIndexByName(std::int32_t column, std::int32_t row, const char* name);
    // Copies the contents' part of another list of the same class (the base takes format and
    // comment). A list that owns its cells hands them over and is left empty.
    virtual void assignFrom(const List& other, bool keepComment);
    // The same from a copy of the other list, which keeps its cells.
    void copyFrom(const List& other, bool keepComment);
    // Contents: the base owns none of its own.
    virtual void makeOwnContents() {}
    virtual void revertContentsToOrigin(List*) {}
    // Called after the format pointer changed.
    virtual void onFormatReplaced() {}
    // Applies the contents part of a format change; false when the contents refuse it.
    virtual bool applyFormatChange(const FormatChange& change);
    // Brings owned contents into line with the current format after the format pointer
    // changed from `oldFormat` (null: the current one).
    void adaptContentsToFormat(const ListFormat* oldFormat);

    // Sharing with the origin.
    virtual void makeOwn(int part);
    void revertToOrigin(int part, List* originList);
    // A derived list hears that a shared part of its origin was replaced; false when it owns
    // the part.
    virtual bool setShared(const void* oldPointer, void* newPointer, int part);
    List* getOrigin(int part) const;
    bool inheritsFrom(const NwObj* object, int part) const;
    virtual void copySharedFrom(const List& other);
    // The owner derives from a new origin that holds `origin`: this list and the corresponding
    // lists of the objects derived from the owner share its parts instead of the old origin's.
    void shareWithNewOrigin(const List& origin);
    // The rows of the members whose values the owner copies from its new origin: the three
    // inheritance rows are taken out.
    // `newOriginList` is the new origin's corresponding list (its carrier list when
    // `fromCarrier`).
    virtual void reparent(const NwObj* newOrigin, const List* newOriginList,
                          std::vector<const MemberRow*>& memberRows, bool fromCarrier);
    // The carrier's part of its node's copy of member values: the list takes the settings of
    // the source's carrier list (`fromSource`), or, about to derive from `source`, keeps what
    // it showed of its current origins.
    void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) override;
    void setInheritContents(bool flag);
    void setInheritFormat(bool flag);
    // A holder gives the list up; the last one destroys it. Answers whether it was destroyed.
    bool releaseFrom(TolvaneObject* variable);
    void addHolder() { ++refCount_; }
    // Calls the function with this list and the argument, then with the corresponding list of
    // every object derived from the owner, recursively, the last derived object first.
    void visitDerivedLists(void (*visit)(List& list, void* argument), void* argument);

    // Controls.
    IntActList* getControls() const;
    // The list's own controls, made on first use: inherited from the origin's list when that has
    // controls, else every control the list's own.
    IntActList& ensureControls();
    // A list left with no control of its own and without an origin list has none.
    void freeControls();
    // The controls dialog of the list, or of its owner when the list is the owner's carrier.
    void editControls();
    void runControl(int kind);
    void runCellCheck(std::int32_t column, std::int32_t row);

    // Called by visitRange with its data, the cell, its column and row, and 1.
    using CellCallback = void (*)(std::uint64_t data, const TransientObject& cell,
                                  std::int32_t column, std::int32_t row, int flag);
    void setCellCallback(CellCallback callback, std::uint64_t data) {
        cellCallback_ = callback;
        cellCallbackData_ = data;
    }
    // The cell callback, if one is set, for each cell of the range (first column, first row,
    // width, height) within the list's extents, column by column and row by row.
    virtual void visitRange(std::int32_t column, std::int32_t row, std::int32_t width,
                            std::int32_t height);

    // Observers of Changed (1) and Dim (4); the subclasses add their own kinds.
    virtual void notifyChanged(std::int32_t column, std::int32_t row, int kind);
    // The grids of the table editors that show the list's cells (its own, or one sharing its
    // store or format) are painted again.
    void invalidateEditors() const;
    // The editors of the list and of the lists sharing its format lay their grids out again:
    // scroll bars, comment box and the grid.
    void relayoutEditors() const;
    // Registers the relays again for every member whose observers exist.
    void reRelayObservers();

    // Fields.
    NwObj* owner() const { return owner_; }
    void setOwner(NwObj* owner) { owner_ = owner; }
    TolvaneObject* variable() const { return variable_; }
    void setVariable(TolvaneObject* variable) { variable_ = variable; }
    const char* name() const { return name_.empty() ? nullptr : name_.c_str(); }
    void setName(const char* name) { name_ = name ? name : ""; }
    const char* comment() const { return comment_; }
    // An own copy of the text (none for an empty one); derived lists sharing the old comment
    // take the new one.
    void setOwnComment(const char* text);
    std::uint8_t dataType() const { return dataType_; }
    ListFormat* format() const { return format_; }
    bool ownsFormat() const { return ownershipFlags_ & ownsFormatFlag; }
    bool ownsComment() const { return ownershipFlags_ & ownsCommentFlag; }
    bool ownsContents() const { return ownsContents_; }
    bool ownsContextMenu() const { return stateFlags_ & ownsContextMenuFlag; }
    // The user entries of the editor's context menu, own or the origin's; null for none.
    const BaseMenu* contextMenu() const { return contextMenu_; }
    // Makes the menu (none for null) the list's own.
    void setOwnContextMenu(std::unique_ptr<BaseMenu> menu);
    std::uint8_t ownershipFlags() const { return ownershipFlags_; }
    std::uint8_t stateFlags() const { return stateFlags_; }
    std::uint8_t displayFlags() const { return displayFlags_; }
    void setDisplayFlags(std::uint8_t flags) { displayFlags_ = flags; }
    std::uint8_t printFlags() const { return printFlags_; }
    void setPrintFlags(std::uint8_t flags) { printFlags_ = flags; }
    // Edit modes: a list shown for looking at only, and one the user may change.
    static constexpr std::uint8_t readOnlyEditMode = 0;
    static constexpr std::uint8_t editableEditMode = 2;
    std::uint8_t editMode() const { return editByte_ & 0x0F; }
    void setEditMode(std::uint8_t mode) {
        editByte_ = static_cast<std::uint8_t>((editByte_ & 0xF0) | (mode & 0x0F));
    }
    void setOwnershipFlag(std::uint8_t flag, bool set) {
        ownershipFlags_ =
            static_cast<std::uint8_t>(set ? ownershipFlags_ | flag : ownershipFlags_ & ~flag);
    }
    void setStateFlag(std::uint8_t flag, bool set) {
        stateFlags_ = static_cast<std::uint8_t>(set ? stateFlags_ | flag : stateFlags_ & ~flag);
    }

    // Called with the list and its data when the list's grid dialog closes.
    using ChangeCallback = void (*)(List& list, void* data);
    void setChangeCallback(ChangeCallback callback, void* data) {
        changeCallback_ = callback;
        changeCallbackData_ = data;
    }
    ChangeCallback changeCallback() const { return changeCallback_; }
    // The list's side of its grid dialog closing, after the window stored its rectangle: the
    // change callback runs unless it waits for written-back cells; a list released on close
    // then drops one reference, any other list but a format list runs its close control.
    // Answers whether the list was deleted. Lists that follow what their window shows stop
    // doing so first.
    virtual bool closeGridDialog();

    // Statistics tables. The kind (1 to 8) a list was laid out for; 0 for none.
    std::uint8_t statisticsKind() const { return editByte_ >> 4; }
    // The kind's table: without a list the kind's shared table, made and laid out on its first
    // request; a given list is laid out for the kind unless it has that kind already. Kind 0
    // counts as 1; kinds above 8 have no table (null).
    static List* prepareStatisticsTable(List* list, int kind);
    // Lays the list out as a statistics table of the kind: column names in the model's
    // language, types, widths, display formats and the kind's title as its name.
    void formatStatisticsTable(int kind);
    // Cell setters of statistics rows, columns in the kind's numbering (the product kind shows
    // its columns 80 lower, the driving kind 102 lower); outside kinds 1 to 8 everything goes
    // to column 0. They tell no editor.
    void setCellString(std::int32_t row, const char* text);
    void setCellInteger(std::int32_t row, std::int32_t column, std::int32_t value);
    void setCellReal(std::int32_t row, std::int32_t column, double value);
    void setCellTime(std::int32_t row, double time);
    void setCellTime(std::int32_t row, std::int32_t column, double time);
    std::uint8_t changeMarks() const { return changeMarks_; }
    void setChangeMarks(std::uint8_t marks) { changeMarks_ = marks; }
    std::int32_t refCount() const { return refCount_; }
    std::int32_t cursorColumn() const { return cursorColumn_; }
    std::int32_t cursorRow() const { return cursorRow_; }
    void setCursor(std::int32_t column, std::int32_t row) {
        cursorColumn_ = column;
        cursorRow_ = row;
    }
    // Time format of time cells (0 standard, 1 hours, 2 minutes, 3 seconds) and decimal comma.
    int timeFormat() const { return (displayFlags_ >> 2) & 3; }
    void setTimeFormat(int format) {
        displayFlags_ = static_cast<std::uint8_t>((displayFlags_ & ~0x0C) | ((format & 3) << 2));
    }
    bool decimalComma() const { return displayFlags_ & 0x10; }
    void setDecimalComma(bool flag) {
        displayFlags_ =
            static_cast<std::uint8_t>(flag ? displayFlags_ | 0x10 : displayFlags_ & ~0x10);
    }
    const std::int16_t* dialogRect() const { return dialogRect_; }
    void setDialogRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);

    // Format answers.
    void getFormat(CellFormat& out, std::int32_t column, std::int32_t row) const;
    std::uint8_t cellFormatType(std::int32_t column, std::int32_t row) const;
    // Whether a source column's data type fits the target's; else 8163 (8162 for the
    // column-index row, `column` -1) naming the list by `listName` in the result.
    static bool checkColumnTypes(TransientObject& result, std::uint8_t passed,
                                 std::uint8_t expected, std::int32_t column, const char* listName);
    // True when the cell lies beyond the list bound, or the format fixes a column count
    // (greater than 0) below the column, or a row count below the row.
    bool exceedsFixedSize(std::int32_t column, std::int32_t row) const;

    // Stream steps: the keyword and the whole list the first time in a save pass, later only
    // its object number; object numbers of owner and variable become objects; phase 1 gives a
    // list without format a default own one.
    void writeListRef(ObjFileWriter& writer, const char* keyword);
    // The list's own block the first time in a save pass, later "ptr" and its object number.
    void writeOnceOrRef(ObjFileWriter& writer);
    // The cells of an older cell-entry block, up to and with its closing brace, each stored
    // through storeReadCell.
    void readCellEntries(ObjFileReader& reader);
    virtual void relocate();
    virtual void afterLoad(int phase);
    // List files: one list in a keyword text of magic "Tolvane". With a result value the
    // failure goes into it (just false when quiet), else into a message box.
    bool writeObjectFile(const std::filesystem::path& path, TransientObject* result, bool quiet);
    // What a list file holds inside the list's class block.
    virtual bool writeListFileBody(ObjFileWriter& writer) { return writeTo(writer); }
    // Whether a list is being written by itself (a list file): shared parts are written too.
    static bool writingAlone();
    bool readListFile(const std::filesystem::path& path, TransientObject* result, bool quiet);
    // A failed file operation: its message goes into the method's result (just false when
    // quiet), or, without a result, into a message box. Answers false.
    static bool failFileOperation(TransientObject* result, bool quiet, std::uint32_t number,
                                  ResMessage message);
    // Starts a save pass, counting the model's saves up (16 bits, never 0), and answers its
    // number.
    static std::int16_t nextSavePass();

    // Data types: the names of the list data-type codes ("" above 27), the code of a name (0 for
    // none), and the name with the display unit of unit types.
    static const char* dataTypeName(std::uint8_t code);
    // The name that messages give the list: its own, else its data type's.
    const char* displayName() const;
    // The name of an unnamed nested list of the type: the first letters of the type's name and
    // the numbers of its cell ("table23", "queue1").
    static std::string nestedListName(std::uint8_t type, const std::string& cellNumbers);
    static std::uint8_t dataTypeByName(const char* name);
    static const char* dataTypeLabel(std::uint8_t code);
    // The list-wide and per-column type, format string and width: the contents adapt, derived
    // lists hear the change, then the format takes it.
    void setDataType(std::uint8_t code);
    void setFormatString(const char* text);
    void setColumnDataType(std::int32_t column, std::uint8_t code);
    void setColumnFormatString(std::int32_t column, const char* text);
    void setColumnWidth(std::int32_t column, std::int32_t width);
    // The column's data type and, in row 0, the text of that number from the core's texts.
    void headColumn(std::int32_t column, std::uint8_t type, std::uint32_t heading);
    // A value for a cell of the target format (cells copied between lists or columns): numbers
    // change their kind, objects become paths, formulas are made anew for the target type and
    // everything else goes through its text under the source format.
    void convertToColumnType(const TransientObject& value, const CellFormat* source,
                             const CellFormat& target, TransientObject& out) const;
    // The general entry of format changes; false when the contents refuse the change.
    bool applyFormatRecord(const FormatChange& change);
    // A new own list for a cell of the type: a table (6) or a one-column list (7 to 9); null
    // for every other code.
    static std::unique_ptr<List> newNestedList(std::uint8_t code);
    // The same, marked as the format list of a list-typed column with a joint format.
    static std::unique_ptr<List> newFormatList(std::uint8_t code);
    // Every cell of this list, index lines included, into the same cell of the target,
    // converted to the target's cell format; nested lists are shared.
    void copyCellsInto(List& target) const;
    // The list and, in turn, every list held in its cells lose the joint format.
    void clearJointFormat();
    // Calls the function with every stored cell that holds a value, index lines included, and
    // its column and row.
    void visitStoredCells(const std::function<void(const TransientObject& cell, std::int32_t column,
                                                   std::int32_t row)>& visit) const;
    // The same for the list of every list variable in the cells.
    void visitNestedLists(const std::function<void(List& nested, std::int32_t column,
                                                   std::int32_t row)>& visit) const;

    // Cell text. The record's text points into storage that the next call overwrites.
    struct CellText {
        std::int32_t column = 0;
        std::int32_t row = 0;
        const char* text = nullptr;
        std::int32_t flags = 0;
    };
    static constexpr std::int32_t formulaFlag = 0x10;
    static constexpr std::int32_t numericColumnFlag = 0x04;
    static constexpr std::int32_t notPlainFlag = 0x02;
    static constexpr std::int32_t errorFlag = 0x01;
    // With notPlainFlag: an unresolved path whose target, read through attribute values, is a
    // production element.
    static constexpr std::int32_t productionElementFlag = 0x08;
    static constexpr std::uint32_t duplicateKeyMessage = 8531;
    // A method's write into a list whose format forbids it.
    static constexpr std::uint32_t illegalWriteMessage = 8554;
    // A list range: first column, first row, last column, last row; -1 matches every
    // coordinate of the cursor.
    struct Range {
        std::int32_t column1;
        std::int32_t row1;
        std::int32_t column2;
        std::int32_t row2;
        bool contains(std::int32_t column, std::int32_t row) const {
            return (column == -1 || (column >= column1 && column <= column2)) &&
                   (row == -1 || (row >= row1 && row <= row2));
        }
    };
    // Evaluates a formula cell of the list into the result; false with an error value in the
    // result when it fails. The method language installs it; without one a formula reports that
    // it cannot be evaluated.
    using FormulaEvaluator = bool (*)(ListFormula& formula, List& list, TransientObject& result);
    static void setFormulaEvaluator(FormulaEvaluator evaluator);

    // Fills text and flags for the record's cell; raw gives a formula's text. The cell goes
    // into `value` (void for an empty cell). Lists whose cells stand for other data answer
    // their own.
    virtual void getCellText(CellText& record, bool raw, TransientObject& value);
    // The object a cell's value holds directly or names by its path, seen from where the list
    // lies; null for other values and paths that name nothing.
    NwObj* objectNamedBy(const TransientObject& value) const;
    // Sets the cell from the record's text; an empty text clears it. False when nothing was
    // stored.
    virtual bool setCellText(const CellText& record, bool asFormula, bool notify);
    // The display text of a value under a format string, by the list's time format and decimal
    // comma. A width or precision that cannot be printed is a format error: the plain text then
    // comes with the format error's suffix and `formatError` is set.
    const char* cellDisplayText(const TransientObject& value, const char* formatString,
                                bool* formatError = nullptr) const;
    // The plain text used when a column becomes a string column.
    static const char* cellConversionText(const TransientObject& value);
    // Text to a value of the cell format's type, or an error cell (kind 30).
    void parseCellText(const char* text, TransientObject& result, const CellFormat& format) const;
    static bool matchesMask(const char* text, const char* mask);
    // 0 accepted, -1 too many digits or a sign where none is allowed, -2 not a number.
    static int checkNumberText(const char* text, int integerDigits, int decimals, bool signAllowed,
                               bool exponentAllowed);
    static bool valueFitsType(const TransientObject& value, std::uint8_t dataType);
    // Before a method stores a value: whether the cell's data type takes it (a string column
    // listing its values takes only those). A refused value leaves its error in `errorTarget`.
    bool checkValueForCell(TransientObject& errorTarget, const TransientObject& value,
                           std::int32_t column, std::int32_t row) const;
    // The error of a value that passed the check but that the cell's column left unstored: a
    // number beyond an integer cell's range is out of range, anything else of the wrong type.
    void refuseUnstoredValue(TransientObject& errorTarget, const TransientObject& value,
                             std::int32_t column, std::int32_t row) const;
    // Before a list that holds data is formatted anew: the user's answer to 8379, which names
    // the list; true for an empty list.
    bool confirmReformat() const;
    // Whether the format lets the method language write into the list; false, with 8554 naming
    // the list by `listName`, where it does not.
    bool languageMayWrite() const;
    bool admitsLanguageWrite(TransientObject& error, const char* listName) const;
    // putCell's store of a value that passed the check; false when the cell left it unstored.
    virtual bool storeWrittenValue(std::int32_t column, std::int32_t row,
                                   const TransientObject& value);
    static std::uint8_t dataTypeOfValue(const TransientObject& value);
    static void defaultValue(TransientObject& value, std::uint8_t dataType);
    // The value a method stores as a cell gives to the column: a plain number as it is (the
    // column reads it), anything else copied into `copy`, so that the column takes nothing the
    // method's value owns.
    static TransientObject& storableCopy(const TransientObject& value, TransientObject& copy);
    bool cellEquals(const TransientObject& value, const TransientObject& cell,
                    bool exactCase) const;
    // The first cell equal to the value (formulas evaluated, error cells void).
    bool findValue(const TransientObject& value, std::int32_t& column, std::int32_t& row);
    // The greatest cell not above (floor) or the least not below (ceil) the value, from the
    // cursor on through the ranges; the cursor moves to the cell found.
    bool findFloor(const TransientObject& value, const std::vector<Range>& ranges);
    bool findCeil(const TransientObject& value, const std::vector<Range>& ranges);
    // The cell, with a formula replaced by its result and an error cell made void.
    void getEvaluatedCell(std::int32_t column, std::int32_t row, TransientObject& out);
    // A cell value as methods see it: a formula's result, an error cell void, a path the object
    // it names from the owner (void when it names none).
    void resolveCellValue(TransientObject& value);
    // Range arguments of members: a rectangle per range argument (without arguments one of the
    // admitted area); other arguments are refused when strict, else skipped. False with the
    // error in `result`.
    bool parseRanges(const char* memberName, TransientObject& result, std::vector<Range>& out,
                     TransientObject* const* arguments, std::int32_t count, bool strict);
    // Whether each coordinate of the rectangle is -1 or lies in the area the list admits; false
    // with the error for the range argument at `position` (from 1) in `result`.
    bool admitsRange(const Range& range, std::int32_t position, TransientObject& result);
    // A column by number or by name; false with the error in `result`.
    bool resolveColumnNumber(TransientObject& result, const TransientObject& value,
                             std::int32_t& column);
    // The next cell equal to the value from the cursor on, column by column; a hit moves the
    // cursor there, a miss moves it back to the search start.
    // With an attribute name, a cell matches when it names an object whose attribute of that
    // name equals the value (void: any object whose attribute can be read).
    bool findNext(const TransientObject& value, const std::vector<Range>& ranges,
                  const ZYQ_TableStringEntry* attribute, bool exactCase);
    // Sum (1), minimum (2), maximum (3), mean (4) or standard deviation (5) of the numbers in
    // the ranges, as a real; false with 8550 for a range with a negative start. With an
    // attribute name, the numbers are that attribute of the objects that path cells name.
    bool aggregateRanges(const std::vector<Range>& ranges, TransientObject& result, int kind,
                         const ZYQ_TableStringEntry* attribute);
    // -1, 0 or 1 as the cell orders before, with or after the value in searches; 2 when the two
    // do not compare.
    static int compareForSearch(const TransientObject& value, const TransientObject& cell);
    // One group of a sorted insertion: the column, its value and the direction (1 ascending,
    // 2 descending, 0 none).
    struct SortedGroup {
        std::int32_t column;
        const TransientObject* value;
        int direction;
    };
    // Inserts a row before the first row whose keys the groups' values do not pass (equal keys
    // included), the groups with a direction deciding in turn, and stores the values in it.
    void insertSorted(TransientObject& error, const char* memberName,
                      const std::vector<SortedGroup>& groups);
    // Whether a sorted insertion may add a row at the row; false, with the error naming the
    // member, where the list would grow beyond its fixed size. The base takes every row.
    virtual bool admitsInsertedRow(TransientObject& error, const char* memberName,
                                   std::int32_t row) const;
    // An empty row at the position; the rows from there move down.
    virtual void insertRow(std::int32_t row);
    // Undoes insertRow: the row goes and the rows below move up.
    virtual void removeRow(std::int32_t row);
    // Empties the cells (a one-column list its entries); the base holds none.
    virtual void deleteContents();
    // The cell that a member's index arguments name (without a column argument, column 1);
    // false with the error in `error`.
    virtual bool resolveCellArguments(TransientObject& error, const TransientObject* columnArgument,
                                      const TransientObject& rowArgument, std::int32_t& column,
                                      std::int32_t& row);
    // Whether the table editor may not edit the cell: the cell's, then the row's, then the
    // column's permission, else the list's default outside the index lines.
    virtual bool isCellReadOnly(std::int32_t column, std::int32_t row);
    bool isTwoDimensional() const;
    // The columns an HTML table of the list shows, by the arguments' texts: "#" and a
    // column-index name, a column number, "*" for the last column, or a range a..b (b missing
    // or "*": the last column; a "*": the first); all columns without arguments. A first
    // argument that is none of them is the caption. 0, or the number of the message about a
    // bad argument after a line beginning "HTML generation: " on the console.
    std::uint32_t selectHtmlColumns(const std::vector<std::string>& arguments,
                                    std::vector<std::int32_t>& columns);
    // Whether the text is a column selection of that syntax, whatever columns the list has.
    static bool isHtmlColumnSelection(const std::string& text);
    static constexpr std::uint32_t tooManyParametersMessage = 9682;
    static constexpr std::uint32_t unknownIndexInMessage = 9181;
    static constexpr std::uint32_t indexOutOfRangeMessage = 8478;
    static constexpr std::uint32_t indexNotIntegerMessage = 9450;
    // The column index (row 0) or the row index (column 0) shown or not in the list's own format
    // and contents, the line marked shown (1) or hidden (2); a row index switched off loses its
    // names. False, with nothing changed, for a list without format.
    bool storeIndexShown(bool columnIndex, bool shown);
    // The same through the list's open table editor when it has one.
    void showIndex(bool columnIndex, bool shown);

    // Justifications: 1 left, 2 right, 3 centred; the name ("" for none), and the code of an
    // English or German name (0 for none).
    static const char* alignmentName(std::uint8_t code);
    static std::uint8_t alignmentOfName(const char* name);
    // Gives the whole list, a column or (-1) the column-index row a data type with its default
    // format string; `reset` removes the column's own type instead.
    void formatColumn(std::int32_t column, std::uint8_t type, bool wholeList, bool reset);
    // The outermost list reached from this one through the cells that hold it, with the cells
    // (column, row) on the way, innermost first; this list and no cells when it sits in none.
    List* viewedList(std::vector<std::pair<std::int32_t, std::int32_t>>& path);
    // Sets the joint-format flag of the prototype list of a list-typed format; false with 8256
    // (naming `name`) for another type, 8523 for a value that is no boolean.
    bool setCommonFormatFlag(TransientObject& result, const char* name,
                             const TransientObject& value, std::int32_t column, bool wholeList);
    // The destination takes its own copy of this list's format, converts its cells to it and
    // receives copies of this list's index lines.
    void copyFormatTo(List& destination) const;
    // The lists of a list-typed column with a joint format take the format of the data (an
    // object's layout of the lists it reads from the column); false, nothing changed, for
    // another column.
    bool setColumnFormatList(std::int32_t column, const List& data);
    // One attribute of a column (FormatChange column masks, data type, format string, covered)
    // or a row (row masks) from a method's value; 0, or 8523 for a value the attribute does not
    // take. A data-type change with `flag` set removes the column's own type.
    std::uint32_t applyColumnAttribute(std::int32_t column, const TransientObject& value,
                                       std::uint32_t attribute, bool flag);
    std::uint32_t applyRowAttribute(std::int32_t row, const TransientObject& value,
                                    std::uint32_t attribute);
    // A column's or row's attribute (by its mask), its own entry over the defaults.
    std::int64_t lineAttribute(std::int32_t line, std::uint32_t attribute, bool row);
    // Stable sort of the used rows by the column: direction 1 ascending, else descending.
    void sortByColumn(std::int32_t column, int direction);
    // Rows 1..n in the new order: row j takes old row order[j - 1].
    virtual void reorderRows(const std::int32_t* order, std::int32_t n);
    // Whether another row of the column (row given) or another column of the index row (row
    // 0) holds an equal value.
    bool indexValueTaken(const TransientObject& value, std::int32_t column, std::int32_t row);

    // The save pass that wrote the list in full.
    std::int16_t saveStamp() const { return saveStamp_; }

protected:
    // Part 1 (contents) is the subclasses'.
    void setOwnsContents(bool flag) { ownsContents_ = flag; }
    // The kind of list a reader learns from its stream (one-column lists).
    void setListKind(std::uint8_t dataType) { dataType_ = dataType; }
    // Observed members of the base: bit 0 Changed, 1 Full, 2 Dim.
    std::uint8_t observedMembers() const { return observedMembers_; }
    static constexpr int changedBit = 0;
    static constexpr int fullBit = 1;
    static constexpr int dimBit = 2;
    // Tells the observers of that member of the base. Inline: every change of an entry asks,
    // and mostly nothing listens.
    void notifyListMember(int bit) {
        if (observedMembers_ & (1 << bit))
            notifyMemberObservers(bit);
    }
    void dropRelays();
    // A default own format for the list's data type, replacing a shared or missing one.
    void takeOwnDefaultFormat();
    bool isOwnersCarrier() const;
    // The list of the derived object that corresponds to this one: its carrier when this list is
    // the owner's carrier, else the one its owner names; null when there is none.
    List* correspondingListOf(NwObj& derived) const;

private:
    struct Relay;

    void replaceFormat(ListFormat* format, bool owned);
    // checkValueForCell asking the format each time.
    bool checkValueByFormat(TransientObject& errorTarget, const TransientObject& value,
                            std::int32_t column, std::int32_t row) const;
    // 8541 with the list's path, the value's type name and the expected type's name.
    bool refuseCellType(TransientObject& errorTarget, const TransientObject& value,
                        const char* expectedName) const;
    void freeOwnedParts();
    NwObj* ownerFrame() const;
    TolvaneObject* holder();

    void relayMember(ZYQ_TableStringEntry* attribute);
    // Marks the list as written in the current save pass; true when it already was.
    bool writtenInThisPass();
    // One member of the List rows; false for a member the list leaves to another.
    bool performMember(MemberAccess& request, std::int32_t id);
    // "setContextMenu": the strings of a table's first column become the entries of the
    // list's own menu, which is shown; void leaves the list's own menu empty; any other value
    // is refused with 8541.
    void setContextMenuMember(MemberAccess& request);
    // The members that empty the list or ranges of it, copy its cells into another list and
    // read one cell as a text or an object; false for another member.
    bool performContentMember(MemberAccess& request, std::int32_t id);
    // "delete": a one-column list loses the rows of the ranges, a table's cells are emptied;
    // without ranges the whole contents go.
    void deleteMember(MemberAccess& request);
    // "copy": a new list of the cells of the range (the used area without one) and the data
    // types of their columns.
    void copyMember(MemberAccess& request);
    // "copyContentTo": the destination is emptied and takes this list's data cells.
    void copyContentMember(MemberAccess& request);
    // "asString" and "asObject" of the cell the arguments name, the cursor's without any.
    void cellAsMember(MemberAccess& request, bool asText);
    // The members of the table editor's window: open, close, refill, its rectangle; false for
    // another member.
    bool performDialogMember(MemberAccess& request, std::int32_t id);
    // The list-file members and the print and text options; false for another member.
    bool performFileMember(MemberAccess& request, std::int32_t id);
    // The format members: list-wide format, cell attributes, format copies.
    bool performFormatMember(MemberAccess& request, std::int32_t id);
    void copyFormatMember(MemberAccess& request, std::int32_t id);
    void commonFormatDataMember(MemberAccess& request, bool set);
    // The format list of a list-typed column with a joint format, with the column's format;
    // null for another column.
    List* jointFormatListOf(std::int32_t column, CellFormat& columnFormat);
    void setCellAttribute(MemberAccess& request, std::uint32_t mask);
    // A list in a cell whose format lists share their format down from the outermost list:
    // the change goes to the format list standing for it and to every list at the same place
    // of the lists around. False, with nothing changed, for any other list.
    bool formatJointly(const FormatChange& change);
    // The change to the lists at the path's place below this level (`depth` cells down).
    void formatNestedColumn(const std::vector<std::pair<std::int32_t, std::int32_t>>& path,
                            std::size_t depth, const FormatChange& change);
    void getCellAttribute(MemberAccess& request, std::int32_t id);
    // The members that search, sort and compute statistics.
    bool performSearchMember(MemberAccess& request, std::int32_t id);
    void findMember(MemberAccess& request, std::int32_t id);
    void statisticsMember(MemberAccess& request, int kind);
    void attributeStatisticsMember(MemberAccess& request, int kind);
    void determineRangeMember(MemberAccess& request);
    void inOrderMember(MemberAccess& request);
    // The attribute of the object a path cell names, read through its member access; false
    // for any other cell and when the read fails.
    bool readCellAttribute(const TransientObject& cell, const ZYQ_TableStringEntry* attribute,
                           TransientObject& out);
    void sortMember(MemberAccess& request);
    void intersectionMember(MemberAccess& request);
    // The values of the range's cells (columns of the first column's type), into the target.
    bool collectRangeValues(const Range& range, List& target);
    // The ranges of a member's arguments, or the used area without arguments.
    bool rangesOrUsedArea(MemberAccess& request, std::vector<Range>& ranges, std::int32_t count);
    // The list-wide column width, font colour and background colour; an accepted assignment
    // gives the list its own format and contents.
    void accessWholeListFormat(MemberAccess& request, std::int32_t id);
    // Reads or assigns a control; an assignment first gives the list its own controls.
    void accessControlMember(MemberAccess& request, int controlKind);
    // The list whose change marks stand for the contents: the one that owns them.
    List& contentsHolder();
    void notifyMemberObservers(int bit);
    // Whether the list's variable sits in a cell of another list.
    bool heldInACell() const;
    // Evaluates the formula into `result`; false with an error value in it.
    bool evaluateFormula(ListFormula& formula, TransientObject& result);
    bool findBest(const TransientObject& value, const std::vector<Range>& ranges, bool floor);
    // The part of the range that can hold cells: beyond the extents every cell is void, so a
    // scan for values stops there however far the range reaches.
    Range cellsIn(Range range) const;
    // The kind's column rows applied from the first to the end row.
    void applyStatisticsColumns(const StatisticsColumn* rows);
    // A column of a statistics row in the kind's numbering; -1 for one the kind leaves out.
    std::int32_t statisticsColumn(std::int32_t column) const;

    NwObj* owner_ = nullptr;
    std::string name_;
    char* comment_ = nullptr;
    TolvaneObject* variable_ = nullptr;
    std::uint8_t dataType_;
    std::uint8_t changeMarks_ = 0;
    std::uint8_t editByte_ = 1;
    std::uint8_t displayFlags_ = 0x21;
    std::uint8_t ownershipFlags_ = 0;
    std::uint8_t printFlags_ = 0x9B;
    std::uint8_t stateFlags_ = 0;
    std::uint8_t fontFlag_ = 0;
    bool ownsContents_ = false;
    std::uint8_t observedMembers_ = 0;
    std::int16_t saveStamp_ = 0;
    std::int32_t refCount_ = 1;
    std::int32_t searchCount_ = 0;
    std::int32_t searchStartColumn_ = 1;
    std::int32_t searchStartRow_ = 1;
    std::int32_t cursorColumn_ = 1;
    std::int32_t cursorRow_ = 1;
    ListFormat* format_ = nullptr;
    IntActList* controls_ = nullptr;
    BaseMenu* contextMenu_ = nullptr;
    std::int16_t dialogRect_[4] = {unsetRect, 0, unsetRect, 0};
    CellCallback cellCallback_ = nullptr;
    ChangeCallback changeCallback_ = nullptr;
    void* changeCallbackData_ = nullptr;
    std::uint64_t cellCallbackData_ = 0;
    std::vector<std::unique_ptr<Relay>> relays_;
    // Object numbers read for owner and variable, until relocation.
    std::int32_t readOwner_ = 0;
    std::int32_t readVariable_ = 0;
};
