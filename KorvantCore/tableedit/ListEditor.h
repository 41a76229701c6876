// The table editor of a list shown in a table window: the window's state in the core (the
// current cell and the text typed for it) and the way an edited text reaches the list. The
// window (ListEditorWindow) is a thin view that hands every edit, move and close to the editor
// through the facade. Open editors live in one process-wide table, at most one per list, in
// the order they opened; the table owns them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

class List;
class ListEditorWindow;
class ObjLink;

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

    // The list's editor, showing the list in a new table window when it has none; an open
    // editor's window comes to the front instead. Null when no window can show: message boxes
    // are off (a batch run), no windows are installed or the process has no display.
    static ListEditor* open(List& list);
    // The editor of the list, or null.
    static ListEditor* findForList(const List* list);
    // The editor a link names: the editor itself, or the editor of the list it names; null for
    // an empty link or any other object.
    static ListEditor* fromLink(const ObjLink* link);
    // Takes the editor out of the table and deletes it with its window.
    static void discard(ListEditor* editor);
    // Deletes every editor, the first opened first (closing the model).
    static void closeAll();
    // The list is being deleted: its editor goes with its window, without touching the list.
    static void listDeleted(const List& list);
    static std::size_t openCount();

    ListEditor(const ListEditor&) = delete;
    ListEditor& operator=(const ListEditor&) = delete;

    List* list() const { return list_; }
    ListEditorWindow* window() const { return window_; }
    std::int32_t currentColumn() const { return currentColumn_; }
    std::int32_t currentRow() const { return currentRow_; }
    const std::u16string& editText() const { return editText_; }
    bool editPending() const { return editPending_; }

    // The text typed for the current cell; the list is not written yet.
    void setEditText(const char16_t* text);
    // Writes a pending edit into the current cell unless the cell already holds that text.
    void commitEdit();
    // Commits, then makes the cell current (columns and rows from 1) and loads its text.
    void moveTo(std::int32_t column, std::int32_t row);
    // Commits, then moves the current cell one step as the key says.
    void moveBox(int key, bool shift);
    // The window is closing: the pending edit is written, the list's close handling runs (a
    // close callback, the release of a list kept only for the window), and the editor goes.
    void close();
    // Restores the window and brings it to the front.
    void activateFrame();

private:
    explicit ListEditor(List& list);
    // Lets go of the window and of a list that was kept only for it.
    ~ListEditor() override;

    // Fills the window from the list: its size, the column names and every cell.
    void layout();
    // The grid has room for every used cell and one more row.
    void fitGridSize();
    void showCell(std::int32_t column, std::int32_t row);
    // The cell's display text, or with `raw` the text a user edits (a formula's own text).
    std::u16string cellText(std::int32_t column, std::int32_t row, bool raw);
    // The current cell's text into the edit text; formula mode when the cell holds a formula.
    void loadCurrentCell();

    List* list_;
    ListEditorWindow* window_ = nullptr;
    std::int32_t currentColumn_ = 1;
    std::int32_t currentRow_ = 1;
    std::u16string editText_;
    bool editPending_ = false;
    bool formulaMode_ = false;
};
