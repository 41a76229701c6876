/*
 * Keeps a list of camera settings in step with the marks stored at the model's root, although the
 * two run in opposite orders. Changes to the model copy its vector, alter the copy and hand it to
 * set; without a model, or without a matching mark, the list changes alone. modelIndex translates
 * between the orders using the current list length, so callers ask it before they add or remove
 * entries. Menu items carry list positions, so a menu built before a change of the list no longer
 * matches it.
 */
#include "Korvant3D/dialogs/CameraMarks.h"

#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptViewList.h"

#include <utility>

namespace {

// The root's camera marks; null without a model.
AttrCameraDataArray* modelMarks() {
    // Without a current root, or with one of another class, the cast gives null and callers work
    // on the list alone.
    auto* root = dynamic_cast<RootObject*>(currentRoot);
    return root ? dynamic_cast<AttrCameraDataArray*>(
                      root->attribute(RootObject::cameraMarksAttribute))
                : nullptr;
}

CameraMarks::WindowOpener& installedOpener() {
    static CameraMarks::WindowOpener opener;
    return opener;
}

} // namespace

CameraMarks& CameraMarks::engine() {
    static CameraMarks marks;
    return marks;
}

void CameraMarks::setWindowOpener(WindowOpener opener) {
    installedOpener() = std::move(opener);
}

const CameraMarks::WindowOpener& CameraMarks::windowOpener() {
    return installedOpener();
}

std::string CameraMarks::uniqueName(const std::string& proposal) const {
    return uniqueEntryName(entries_, proposal);
}

void CameraMarks::append(Entry entry) {
    // At the limit the oldest entry makes room and the others move down one position. The model's
    // mark is not removed.
    if (entries_.size() >= maxEntries)
        entries_.erase(entries_.begin());
    entries_.push_back(std::move(entry));
}

int CameraMarks::modelIndex(int position, std::size_t modelCount) const {
    if (position < 0 || position >= count())
        return -1;
    // Counted from the newest end, so it still holds when the list has dropped old entries. With 3
    // entries, position 0 gives index 2 and position 2 gives 0; if the model has just 2 marks,
    // position 0 gives -1.
    const auto index = static_cast<std::size_t>(count() - 1 - position);
    return index < modelCount ? static_cast<int>(index) : -1;
}

// The name is taken as given; a caller that wants it unique passes it through uniqueName first.
bool CameraMarks::addMark(const std::string& name) {
    OptView* view = OptViewList::currentView();
    if (!view)
        return false;
    CameraData camera;
    view->makeCameraData(camera);
    camera.name = name;
    append({name, camera});
    if (AttrCameraDataArray* marks = modelMarks()) {
        std::vector<CameraData> stored = marks->value();
        // The front of the model's vector mirrors the end of the list, where append has just put
        // the entry.
        stored.insert(stored.begin(), camera);
        marks->set(stored);
    }
    view->applyCameraData(camera);
    return true;
}

void CameraMarks::renameMark(int position, const std::string& name) {
    if (position < 0 || position >= count())
        return;
    if (AttrCameraDataArray* marks = modelMarks())
        if (const int index = modelIndex(position, marks->value().size()); index >= 0) {
            std::vector<CameraData> stored = marks->value();
            stored[static_cast<std::size_t>(index)].name = name;
            marks->set(stored);
        }
    // The name is held twice, in the entry for the menu and in the camera data, and both must
    // agree with the model's mark.
    entries_[static_cast<std::size_t>(position)].name = name;
    entries_[static_cast<std::size_t>(position)].camera.name = name;
}

void CameraMarks::deleteMark(int position) {
    if (position < 0 || position >= count())
        return;
    // The model's mark goes first because the index depends on the list length. With 3 entries,
    // position 1 gives index 1; after the entry is erased it would give 0.
    if (AttrCameraDataArray* marks = modelMarks())
        if (const int index = modelIndex(position, marks->value().size()); index >= 0) {
            std::vector<CameraData> stored = marks->value();
            stored.erase(stored.begin() + index);
            marks->set(stored);
        }
    entries_.erase(entries_.begin() + position);
}

void CameraMarks::swapMarks(int first, int second) {
    if (first < 0 || second < 0 || first >= count() || second >= count() || first == second)
        return;
    if (AttrCameraDataArray* marks = modelMarks()) {
        const std::size_t stored = marks->value().size();
        const int a = modelIndex(first, stored);
        const int b = modelIndex(second, stored);
        // The model is reordered only when both marks exist there; the list entries change places
        // either way.
        if (a >= 0 && b >= 0) {
            std::vector<CameraData> swapped = marks->value();
            std::swap(swapped[static_cast<std::size_t>(a)], swapped[static_cast<std::size_t>(b)]);
            marks->set(swapped);
        }
    }
    std::swap(entries_[static_cast<std::size_t>(first)],
              entries_[static_cast<std::size_t>(second)]);
}

bool CameraMarks::reestablish(int position) {
    OptView* view = OptViewList::currentView();
    if (!view || position < 0 || position >= count())
        return false;
    view->selectCameraMark(entries_[static_cast<std::size_t>(position)].camera);
    return true;
}

void CameraMarks::reload() {
    entries_.clear();
    menu_.reset();
    const AttrCameraDataArray* marks = modelMarks();
    if (!marks)
        return;
    const std::vector<CameraData>& stored = marks->value();
    // Runs from oldest to newest, so among equal names the oldest keeps its name and later ones
    // get a suffix. The unique name stays in the entry and is not written back to the model.
    // Beyond maxEntries, append drops the oldest.
    for (auto mark = stored.rbegin(); mark != stored.rend(); ++mark)
        append({uniqueName(mark->name), *mark});
}

void CameraMarks::clear() {
    // An empty model is left alone, so clearing it causes no needless change.
    if (AttrCameraDataArray* marks = modelMarks(); marks && !marks->value().empty())
        marks->set({});
    entries_.clear();
    menu_.reset();
}

QMenu* CameraMarks::getMenu(unsigned) {
    // Deletes the previous menu, so pointers from earlier calls become invalid. The list keeps
    // ownership of the new one.
    menu_ = std::make_unique<QMenu>();
    OptView* view = OptViewList::currentView();
    if (!view)
        return menu_.get();
    // The scene the view shows, as a mark names it.
    CameraData shown;
    view->makeCameraData(shown);
    for (int position = 0; position < count(); ++position) {
        const CameraData& mark = entries_[static_cast<std::size_t>(position)].camera;
        QString text = QString::fromStdString(entries_[static_cast<std::size_t>(position)].name);
        if (mark.scenePath != shown.scenePath)
            text +=
                QStringLiteral(" (") + QString::fromStdString(mark.scenePath) + QStringLiteral(")");
        QAction* item = menu_->addAction(shortenedMenuText(text, 50, 15, 13));
        // Position 2 gets command 35280. Both fixed commands lie below firstCommand, so no mark
        // can collide with them.
        item->setData(firstCommand + static_cast<unsigned>(position));
    }
    const auto addItem = [this](unsigned command, std::uint32_t textId) {
        menu_->addAction(QString::fromStdU16String(EngineStrings::text(textId)))->setData(command);
    };
    if (!entries_.empty())
        menu_->addSeparator();
    addItem(copyCodeCommand, 5692);
    if (!entries_.empty())
        addItem(manageCommand, 5691);
    return menu_.get();
}
