/*
 * Keeps three things in step while a path page is open: the object's path list, the page's rows
 * and the grid. loadPaths fills the rows from the list; adding, renaming and deleting then change
 * the list at once, after saveList has kept its first state. commitPaths refreshes the rows from
 * the list and either writes them as the object's own or goes back to the inherited list, while
 * OnHostCancel writes the saved state back. Open pages also stand in a shared register, through
 * which a change made elsewhere can mark them changed.
 */
#include "Korvant3D/pages/AnimationPathsPage.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/DlgCreateAnimationPath.h"
#include "Korvant3D/dialogs/DlgEditPathRot.h"
#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/pages/AniPathGridCtrl.h"
#include "KorvantCore/util/NameCompare.h"

#include <QAbstractButton>
#include <QDialog>

#include <algorithm>

namespace {

// The open path pages, told when an object's paths change elsewhere.
std::vector<AnimationPathsPage*>& openPathPages() {
    // Holds plain pointers without owning the pages; the constructor and destructor keep it
    // current.
    static std::vector<AnimationPathsPage*> pages;
    return pages;
}

bool sameName(const std::string& a, const std::string& b) {
    return compareNamesNoCase(a.c_str(), b.c_str()) == 0;
}

} // namespace

AnimationPathsPage::AnimationPathsPage(int templateId, DlgObjProperties& host,
                                       AnimationPathRow::Kind kind)
    : PropPageBase(templateId, host), kind_(kind), grid_(std::make_unique<AniPathGridCtrl>(*this)) {
    openPathPages().push_back(this);
}

AnimationPathsPage::~AnimationPathsPage() {
    // Without this, pathsChangedOutside would follow a pointer to a destroyed page.
    std::erase(openPathPages(), this);
}

void AnimationPathsPage::createPathControls(unsigned pathsContext) {
    pathsGroup_.createControl(*this, pathsGroupId, static_cast<int>(pathsContext));
    placeOver(*grid_, gridPlaceholderId);
    grid_->setUp();
    grid_->show();
    if (auto* add = button(addId))
        QObject::connect(add, &QAbstractButton::clicked, this, [this] { addPath(); });
    if (auto* remove = button(deleteId))
        QObject::connect(remove, &QAbstractButton::clicked, this, [this] { deleteSelectedRows(); });
    refreshButtons();
}

AttrIndexedAnimations* AnimationPathsPage::pathList() const {
    GraphObject* object = GetGraphObject();
    return object ? AnimationPathRow::pathListOf(*object, kind_) : nullptr;
}

void AnimationPathsPage::saveList(const AttrIndexedAnimations& list) {
    // Only the first call stores anything, since a later one would capture values already edited.
    // Once DiscardUndoData has emptied the optional, the next change saves a new starting state.
    if (!savedPaths_)
        savedPaths_ = list.value();
}

void AnimationPathsPage::appendRow(const std::string& name, const PolylinePoints& points) {
    AnimationPathRow row;
    row.name = name;
    row.type = AnimationPathRow::typeOf(points);
    row.kind = kind_;
    row.values = points;
    row.owner = GetGraphObject();
    row.generated = isGeneratedPath(name);
    rows_.push_back(std::move(row));
}

void AnimationPathsPage::showRowInGrid(int index) {
    const AnimationPathRow& row = rows_[static_cast<std::size_t>(index)];
    grid_->showRow(index + grid_->GetFixedRowCount(), QString::fromStdString(row.name),
                   QString::fromStdU16String(row.typeText()));
}

void AnimationPathsPage::loadPaths() {
    liveAttributes_.clear();
    rows_.clear();
    AttrIndexedAnimations* list = pathList();
    // A grid without columns has not been through setUp yet, so createPathControls has to run
    // before the rows can be loaded.
    if (!list || !grid_->GetColumnCount())
        return;
    liveAttributes_.push_back({list});
    pathsGroup_.SetChangeFlag(list->hasFlag(Attribute::owned));
    for (const NamedPointList& path : list->value())
        appendRow(path.name, path.points);
    // A list the object makes in part stays its own.
    pathsGroup_.SetEnableChangeFlagWindow(
        std::none_of(rows_.begin(), rows_.end(), [](const auto& row) { return row.generated; }));
    grid_->SetRowCount(grid_->GetFixedRowCount() + static_cast<int>(rows_.size()));
    for (int index = 0; index < static_cast<int>(rows_.size()); ++index)
        showRowInGrid(index);
    // Grid row 1 is the first path below the header. Selecting it refreshes the buttons through
    // the grid's override, so only an empty list needs the direct call.
    if (!rows_.empty())
        grid_->SetSelectedRange(1, 0, 1, 0, false, true);
    else
        refreshButtons();
}

bool AnimationPathsPage::selectedRange(int& first, int& last) const {
    const CCellRange selected = grid_->GetSelectedCellRange();
    // Cuts the header off the selection. Grid rows 0 to 2 become 1 to 2; the header alone gives
    // first 1 and last 0, which the final test rejects.
    first = std::max(selected.minRow, grid_->GetFixedRowCount());
    last = selected.maxRow;
    return selected.IsValid(grid_->GetRowCount(), grid_->GetColumnCount()) && last >= first;
}

bool AnimationPathsPage::generatedSelected(int first, int last) const {
    for (int gridRow = first; gridRow <= last; ++gridRow) {
        const auto index = static_cast<std::size_t>(gridRow - grid_->GetFixedRowCount());
        if (index < rows_.size() && rows_[index].generated)
            return true;
    }
    return false;
}

void AnimationPathsPage::refreshButtons() {
    int first = 0;
    int last = 0;
    // The range is checked before generatedSelected uses it, so an invalid selection disables the
    // button without looking at rows.
    const bool any = selectedRange(first, last);
    if (QWidget* remove = control(deleteId))
        remove->setEnabled(any && !generatedSelected(first, last));
}

bool AnimationPathsPage::renameRow(int index, const std::string& name) {
    AttrIndexedAnimations* list = pathList();
    if (!list || index < 0 || index >= static_cast<int>(rows_.size()))
        return false;
    AnimationPathRow& row = rows_[static_cast<std::size_t>(index)];
    if (row.generated)
        return false;
    if (sameName(name, row.name))
        return true;
    for (std::size_t other = 0; other < rows_.size(); ++other)
        if (other != static_cast<std::size_t>(index) && sameName(rows_[other].name, name)) {
            DialogMessage::notify(duplicateNameMessage, {name.c_str()});
            showRowInGrid(index);
            return false;
        }
    // The list has to be saved before makeOwn and the renaming touch it, or Cancel could not
    // restore it.
    saveList(*list);
    pathsGroup_.SetChangeFlag(true);
    list->makeOwn(true);
    // row.name still holds the old name and is the key that finds the path, so the row takes the
    // new name only after this step.
    if (const int path = list->animationIndex(row.name.c_str());
        path >= 0 && list->animationIndex(name.c_str()) < 0) {
        list->notifyBeforeChange();
        list->setAnimationName(path, name.c_str());
        list->notifyAfterChange(nullptr);
    }
    row.name = name;
    return true;
}

// The width of the first row is what typeOf later tells the type by: 5 values for a polycurve, 4
// for a spline. The 8 values for lines match neither.
PolylinePoints AnimationPathsPage::firstPoints(AnimationPathRow::Type type) const {
    constexpr double noTime = AnimationData::noDuration;
    switch (type) {
    case AnimationPathRow::polycurve:
        return {{0, 0, 0, 0, noTime}};
    case AnimationPathRow::spline:
        return {{0, 0, 0, noTime}};
    case AnimationPathRow::lines:
        break;
    }
    return {{0, 0, 0, 0, 0, 0, -1, noTime}};
}

void AnimationPathsPage::addPath() {
    GraphObject* object = GetGraphObject();
    if (!object || !pathList())
        return;
    DlgCreateAnimationPath dialog(&host());
    dialog.SetGraphObject(object);
    // A false result opens the same dialog object again; a finished addition or a cancelled dialog
    // ends the loop.
    while (dialog.DoModal() == QDialog::Accepted)
        if (addAsked(dialog.name(), dialog.kind()))
            return;
}

bool AnimationPathsPage::addAsked(const QString& name, int kind) {
    const std::string text = name.toUtf8().toStdString();
    if (kind == DlgCreateAnimationPath::rotationLines)
        return addRotationPath(text);
    // Every kind except rotationLines is cast straight to Type, so the dialog's numbers have to
    // agree with that enum.
    return addPathNamed(text, static_cast<AnimationPathRow::Type>(kind));
}

bool AnimationPathsPage::addRotationPath(const std::string& name) {
    AttrIndexedAnimations* list = pathList();
    if (!list)
        return false;
    if (list->animationIndex(name.c_str()) >= 0) {
        DialogMessage::notify(duplicateNameMessage, {name.c_str()});
        return false;
    }
    // The rotation path dialog writes the arc's points into the object's list itself; a
    // cancelled dialog leaves the list as it was and asks no more.
    saveList(*list);
    if (!DlgEditPathRot::createRotationPath(GetGraphObject(), &host(), kind_, name))
        return true;
    // The row is built from what the list now holds, and only if the path can be found there.
    if (const NamedPointList* added = list->getAnimation(name.c_str())) {
        pathsGroup_.SetChangeFlag(true);
        appendRow(name, added->points);
        showLastRow();
    }
    return true;
}

bool AnimationPathsPage::addPathNamed(const std::string& name, AnimationPathRow::Type type) {
    AttrIndexedAnimations* list = pathList();
    if (!list)
        return false;
    if (list->animationIndex(name.c_str()) >= 0) {
        DialogMessage::notify(duplicateNameMessage, {name.c_str()});
        return false;
    }
    pathsGroup_.SetChangeFlag(true);
    // Saved before addAnimation below, so that the kept state lacks the new path.
    saveList(*list);
    const PolylinePoints points = firstPoints(type);
    appendRow(name, points);
    // The requested type replaces the one appendRow derived from the points; the two can differ
    // where a derived page overrides firstPoints.
    rows_.back().type = type;
    list->makeOwn(false);
    list->notifyBeforeChange();
    list->addAnimation(name.c_str(), points);
    list->notifyAfterChange(nullptr);
    showLastRow();
    return true;
}

void AnimationPathsPage::showLastRow() {
    // With one header row and 3 paths, the last path is in grid row 3 and the grid needs 4 rows.
    const int gridRow = grid_->GetFixedRowCount() + static_cast<int>(rows_.size()) - 1;
    grid_->SetRowCount(gridRow + 1);
    showRowInGrid(static_cast<int>(rows_.size()) - 1);
    grid_->SetSelectedRange(gridRow, 0, gridRow, 0, false, true);
}

void AnimationPathsPage::deleteSelectedRows() {
    AttrIndexedAnimations* list = pathList();
    int first = 0;
    int last = 0;
    if (!list || !selectedRange(first, last) || generatedSelected(first, last))
        return;
    saveList(*list);
    pathsGroup_.SetChangeFlag(true);
    list->makeOwn(true);
    list->notifyBeforeChange();
    // Runs from the last row to the first, so that a removal does not shift the rows still to
    // come. For grid rows 2 to 3, index 2 goes first and then index 1. The name is read from the
    // row to find the path, so the row itself is erased last. One pair of notifications covers the
    // whole deletion.
    for (int gridRow = last; gridRow >= first; --gridRow) {
        grid_->DeleteRow(gridRow);
        const auto index = static_cast<std::size_t>(gridRow - grid_->GetFixedRowCount());
        list->removeAnimationAt(list->animationIndex(rows_[index].name.c_str()));
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    list->notifyAfterChange(nullptr);
    grid_->viewport()->update();
    refreshButtons();
}

void AnimationPathsPage::commitPaths() {
    AttrIndexedAnimations* list = pathList();
    if (!list)
        return;
    // The rows hold copies that can be older than the list. Without the reload, setAnimations
    // below would write outdated points over newer ones.
    for (AnimationPathRow& row : rows_)
        row.reloadValues();
    if (pathsGroup_.GetChangeFlag()) {
        std::vector<NamedPointList> paths;
        paths.reserve(rows_.size());
        for (const AnimationPathRow& row : rows_)
            paths.push_back({row.name, row.values});
        list->setAnimations(paths);
    } else if (GetGraphObject()->hasRealOrigin()) {
        // With the change flag clear, the list is inherited again, but only where the object has a
        // real origin to take it from.
        reinheritSetting(*list);
    }
}

void AnimationPathsPage::OnHostCancel() {
    // The optional tells "nothing saved" from "saved while empty": an object that had no paths
    // before the first change gets its empty list back.
    if (AttrIndexedAnimations* list = pathList(); list && savedPaths_)
        list->setAnimations(*savedPaths_);
    PropPageBase::OnHostCancel();
}

void AnimationPathsPage::pathsChangedOutside(const GraphObject& owner,
                                             AnimationPathRow::Kind kind) {
    for (AnimationPathsPage* page : openPathPages()) {
        // Testing savedPaths_ here also makes the dereference below valid. A page without a saved
        // state is passed over.
        if (page->kind_ != kind || page->GetGraphObject() != &owner || !page->savedPaths_)
            continue;
        const AttrIndexedAnimations* list = page->pathList();
        // The flag is only ever set here, so a list that matches the saved one again does not
        // clear an earlier mark.
        if (list && *page->savedPaths_ != list->value())
            page->pathsGroup_.SetChangeFlag(true);
    }
}
