// The scenes a 3D window showed on one side of the current one, newest first and at most 20,
// with the menu last built from them.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/dialogs/SceneEntry.h"

#include <QMenu>

#include <memory>
#include <vector>

class KORVANT_3D_API SceneHistory {
public:
    static constexpr std::size_t maxEntries = 20;
    // The menu item of the entry at position p has the command firstCommand + p.
    static constexpr unsigned firstCommand = 35257;

    const std::vector<SceneEntry>& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    const SceneEntry& newest() const { return entries_.front(); }

    // The oldest goes when a 21st comes.
    void push(SceneEntry entry);
    // The newest entry, taken out; the list must not be empty.
    SceneEntry pop();
    // The entries and the menu go.
    void clear();

    // Replaces the menu: one item a entry from the newest, its name shortened to 30 characters.
    QMenu* buildMenu();
    QMenu* menu() const { return menu_.get(); }

private:
    std::vector<SceneEntry> entries_;
    std::unique_ptr<QMenu> menu_;
};
