/*
 * Keeps a capped list of scenes with the newest at index 0 and builds a menu whose items carry
 * commands counted from that index. The menu is a snapshot: push and pop leave it as it was, so it
 * must be built again to match the list.
 */
#include "Korvant3D/dialogs/SceneHistory.h"

void SceneHistory::push(SceneEntry entry) {
    entries_.insert(entries_.begin(), std::move(entry));
    if (entries_.size() > maxEntries)
        entries_.pop_back();
}

SceneEntry SceneHistory::pop() {
    SceneEntry entry = std::move(entries_.front());
    entries_.erase(entries_.begin());
    return entry;
}

void SceneHistory::clear() {
    entries_.clear();
    menu_.reset();
}

QMenu* SceneHistory::buildMenu() {
    // The history owns the menu, and the previous one is deleted here, so pointers from earlier
    // calls become invalid.
    menu_ = std::make_unique<QMenu>();
    for (int position = 0; position < count(); ++position) {
        const QString name =
            QString::fromStdString(entries_[static_cast<std::size_t>(position)].name);
        QAction* item = menu_->addAction(shortenedMenuText(name, 30, 10, 8));
        item->setData(static_cast<unsigned>(firstCommand + static_cast<unsigned>(position)));
    }
    return menu_.get();
}
