#include "Korvant3D/dialogs/CameraMarks.h"

#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptViewList.h"

#include <cstdio>
#include <utility>

namespace {

// The root's camera marks; null without a model.
AttrCameraDataArray* modelMarks() {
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
    int named = 0;
    for (const Entry& entry : entries_) {
        const std::size_t bracket = entry.name.rfind('(');
        if (entry.name == proposal ||
            (bracket != std::string::npos && entry.name.substr(0, bracket) == proposal))
            ++named;
    }
    if (named == 0)
        return proposal;
    for (int k = named;; ++k) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "(%d)", k);
        const std::string candidate = proposal + suffix;
        bool taken = false;
        for (const Entry& entry : entries_)
            taken = taken || entry.name == candidate;
        if (!taken)
            return candidate;
    }
}

void CameraMarks::append(Entry entry) {
    if (entries_.size() >= maxEntries)
        entries_.erase(entries_.begin());
    entries_.push_back(std::move(entry));
}

int CameraMarks::modelIndex(int position, std::size_t modelCount) const {
    if (position < 0 || position >= count())
        return -1;
    const auto index = static_cast<std::size_t>(count() - 1 - position);
    return index < modelCount ? static_cast<int>(index) : -1;
}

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
    entries_[static_cast<std::size_t>(position)].name = name;
    entries_[static_cast<std::size_t>(position)].camera.name = name;
}

void CameraMarks::deleteMark(int position) {
    if (position < 0 || position >= count())
        return;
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
    const AttrCameraDataArray* marks = modelMarks();
    if (!marks)
        return;
    const std::vector<CameraData>& stored = marks->value();
    for (auto mark = stored.rbegin(); mark != stored.rend(); ++mark)
        append({uniqueName(mark->name), *mark});
}

void CameraMarks::clear() {
    if (AttrCameraDataArray* marks = modelMarks(); marks && !marks->value().empty())
        marks->set({});
    entries_.clear();
}
