// The engine's list of the model's camera marks, named camera settings the user can return to.
// The marks themselves are the root object's, newest first, and are saved with the model; the
// list holds them oldest first, at most 40, and may be reordered without the model. A position
// of the list stands for the model's mark at the mirrored place, so that both orders agree
// while the list is whole.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/dialogs/SceneEntry.h"

#include <QMenu>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GraphObject;

class KORVANT_3D_API CameraMarks {
public:
    static constexpr std::size_t maxEntries = 40;
    // The menu item of the mark at position p has the command firstCommand + p.
    static constexpr unsigned firstCommand = 35278;
    static constexpr unsigned copyCodeCommand = 35255;
    static constexpr unsigned manageCommand = 35277;

    using Entry = SceneEntry;

    // The engine's one list.
    static CameraMarks& engine();

    const std::vector<Entry>& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }

    // The proposal, or the proposal followed by "(k)", the first k from the number of entries
    // named so (or so before their last "(") that no entry is named.
    std::string uniqueName(const std::string& proposal) const;
    // The active view's camera under the name joins the list's end and the model's front, and
    // the view takes it; false without an active view.
    bool addMark(const std::string& name);
    void renameMark(int position, const std::string& name);
    void deleteMark(int position);
    // Two entries change places, and the model's marks with them.
    void swapMarks(int first, int second);
    // The active view shows the mark; false for a position out of range or without a view.
    bool reestablish(int position);
    // The list anew from the model's marks, each name made unique within it.
    void reload();
    // The model's marks, the list and the menu emptied.
    void clear();
    // Replaces the menu: one item a mark, with its scene in parentheses where the active view
    // shows another, then the code and management items; empty without an active view.
    QMenu* getMenu(unsigned command);
    QMenu* menu() const { return menu_.get(); }

    // Opens a 3D window on the object and answers whether it did; the 3D frame window installs
    // it. Without one no window can be opened for a mark.
    using WindowOpener = std::function<bool(GraphObject*)>;
    static void setWindowOpener(WindowOpener opener);
    static const WindowOpener& windowOpener();

private:
    // The model's index of a list position, or -1 when the model has no mark there.
    int modelIndex(int position, std::size_t modelCount) const;
    void append(Entry entry);

    std::vector<Entry> entries_;
    std::unique_ptr<QMenu> menu_;
};
