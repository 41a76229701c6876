/*
 * Edits the list of a robot's arm paths through a grid, with the page's own copy in rows_ beside
 * the list in the robot's attribute. LoadValues fills rows_ and the grid from the attribute.
 * Adding, renaming, editing points and deleting then change both lists, after save() has kept the
 * robot's earlier list and the group's change flag has been set. CommitValues writes rows_ back or
 * lets the setting be inherited again, and OnHostCancel restores the kept list. An index into
 * rows_ and a grid row differ by the grid's fixed rows, so code crossing between them has to
 * convert.
 */
#include "Korvant3D/pages/CPropPageRobotArmAnimation.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/DlgEditRobotArmAnimation.h"
#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/pages/ArmAniGridCtrl.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QDialog>

#include <algorithm>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using ArmPage = CPropPageRobotArmAnimation;

constexpr Row armRows[] = {
    {ArmPage::pathsGroupId, K::placeholder, 0, 7, 7, 270, 150, u"Animation paths"},
    {ArmPage::gridPlaceholderId, K::placeholder, 0, 14, 20, 190, 130},
    {ArmPage::addId, K::button, 0, 212, 20, 56, 14, u"Add..."},
    {ArmPage::editId, K::button, 0, 212, 38, 56, 14, u"Edit..."},
    {ArmPage::deleteId, K::button, 0, 212, 56, 56, 14, u"Delete"},
};
constexpr DialogTemplate armLayout{ArmPage::templateId, 0, 284, 164, armRows};

// findArmPath takes null for an end without a name. The result points into the caller's string; a
// temporary passed here lives until the end of the full call expression, which is long enough for
// the search.
const char* armNameOrNull(const std::string& name) {
    return name.empty() ? nullptr : name.c_str();
}

// Makes an absent name and an empty one the same, so the rest of the page has one form to compare.
std::string armNameOf(const std::optional<std::string>& name) {
    return name.value_or("");
}

bool sameArmName(const std::string& a, const std::string& b) {
    return compareNamesNoCase(a.c_str(), b.c_str()) == 0;
}

} // namespace

CPropPageRobotArmAnimation::CPropPageRobotArmAnimation(DlgObjProperties& host)
    : PropPageBase(templateId, host), grid_(std::make_unique<ArmAniGridCtrl>(*this)) {
    DialogTemplates::add(armLayout);
    setWindowTitle(QStringLiteral("Robot Arm Animation"));
}

CPropPageRobotArmAnimation::~CPropPageRobotArmAnimation() = default;

QAbstractButton* CPropPageRobotArmAnimation::button(int id) const {
    return qobject_cast<QAbstractButton*>(control(id));
}

bool CPropPageRobotArmAnimation::OnInitDialog() {
    pathsGroup_.createControl(*this, pathsGroupId, static_cast<int>(pathsContext));
    placeOver(*grid_, gridPlaceholderId);
    // The grid is set up before refreshButtons below, which asks it for the selection.
    grid_->setUp();
    grid_->show();
    if (QAbstractButton* add = button(addId))
        QObject::connect(add, &QAbstractButton::clicked, this, [this] { addPath(); });
    if (QAbstractButton* edit = button(editId))
        QObject::connect(edit, &QAbstractButton::clicked, this, [this] { editSelected(); });
    if (QAbstractButton* remove = button(deleteId))
        QObject::connect(remove, &QAbstractButton::clicked, this, [this] { deleteSelected(); });
    refreshButtons();
    return true;
}

// Null when the page's object is not a Robot. The methods that go through the attribute test for
// this before they touch it.
AttrObjectNamePairIndexedAnimations* CPropPageRobotArmAnimation::setting() const {
    auto* robot = dynamic_cast<Robot*>(GetGraphObject());
    return robot ? &robot->armAnimations() : nullptr;
}

void CPropPageRobotArmAnimation::save() {
    // Only the first call keeps anything. Later calls must not replace the list, or Cancel would
    // return to a state between two changes. DiscardUndoData empties it, after which the next
    // change is kept anew.
    if (!saved_)
        if (AttrObjectNamePairIndexedAnimations* paths = setting())
            saved_ = paths->value();
}

// The change is run on a copy before this returns, so callers may capture locals by reference. The
// attribute receives the finished list in a single set().
template <class Change> void CPropPageRobotArmAnimation::changePaths(Change change) {
    AttrObjectNamePairIndexedAnimations* paths = setting();
    if (!paths)
        return;
    ArmPathList changed = paths->value();
    change(changed);
    paths->set(changed);
}

void CPropPageRobotArmAnimation::showRowInGrid(int index) {
    const ArmPath& row = rows_[static_cast<std::size_t>(index)];
    // Path 0 sits just below the fixed rows: with one fixed row, index 2 is shown in grid row 3.
    grid_->showRow(index + grid_->GetFixedRowCount(), armNameOf(row.fromName),
                   armNameOf(row.toName));
}

void CPropPageRobotArmAnimation::LoadValues() {
    liveAttributes_.clear();
    rows_.clear();
    AttrObjectNamePairIndexedAnimations* paths = setting();
    // A grid without columns has not been set up, so the page stays empty until a later load.
    if (!paths || !grid_->GetColumnCount())
        return;
    liveAttributes_.push_back({paths});
    pathsGroup_.SetChangeFlag(paths->hasFlag(Attribute::owned));
    // The names in rows_ are stored as strings even where the attribute has none; an absent name
    // becomes "". CommitValues turns it back into an absent one.
    for (const ArmPath& path : paths->value())
        rows_.push_back({path.points, armNameOf(path.fromName), armNameOf(path.toName)});
    grid_->SetRowCount(grid_->GetFixedRowCount() + static_cast<int>(rows_.size()));
    for (int index = 0; index < static_cast<int>(rows_.size()); ++index)
        showRowInGrid(index);
    // An empty list has no row to select, so the buttons are refreshed directly.
    if (!rows_.empty())
        grid_->SetSelectedRange(1, 0, 1, 0, false, true);
    else
        refreshButtons();
    RememberOwnership();
}

// Pairs are checked against rows_, so a path just added or deleted on the page counts at once.
// Without a robot or facade the list is empty, which also disables the Add button.
std::vector<DlgCreateRobotArmAnimation::Pair> CPropPageRobotArmAnimation::missingPairs() const {
    GraphObject* robot = GetGraphObject();
    VantrixAPI* facade = DialogIF::facade();
    if (!robot || !facade)
        return {};
    return DlgCreateRobotArmAnimation::missingPairs(facade->getStationsOfRobot(robot->coreObject()),
                                                    rows_);
}

bool CPropPageRobotArmAnimation::selectedRows(int& first, int& last) const {
    const CCellRange selected = grid_->GetSelectedCellRange();
    // Fixed rows are cut off the selection. With one fixed row, a selection of rows 0 to 2 gives 1
    // to 2, while row 0 alone gives first 1 and last 0 and is reported as no selection. The
    // outputs are written even when the result is false.
    first = std::max(selected.minRow, grid_->GetFixedRowCount());
    last = selected.maxRow;
    return selected.IsValid(grid_->GetRowCount(), grid_->GetColumnCount()) && last >= first;
}

void CPropPageRobotArmAnimation::refreshButtons() {
    int first = 0;
    int last = 0;
    const bool any = selectedRows(first, last);
    if (QAbstractButton* edit = button(editId))
        edit->setEnabled(any && first == last);
    if (QAbstractButton* remove = button(deleteId))
        remove->setEnabled(any);
    if (QAbstractButton* add = button(addId))
        add->setEnabled(!missingPairs().empty());
}

// The stations that decide which pairs are missing lie outside this page, so the buttons are
// worked out again when the host becomes active.
void CPropPageRobotArmAnimation::OnHostActivated() {
    refreshButtons();
}

bool CPropPageRobotArmAnimation::renameEnd(int index, bool from, const std::string& name) {
    AttrObjectNamePairIndexedAnimations* paths = setting();
    if (!paths || index < 0 || index >= static_cast<int>(rows_.size()))
        return false;
    ArmPath& row = rows_[static_cast<std::size_t>(index)];
    const std::string current = armNameOf(from ? row.fromName : row.toName);
    // The cell shows the names as the row holds them once the grid has taken the edit.
    const auto showAgain = [this, index] {
        // The call is queued so that it runs after the grid has finished its own edit. By then
        // rows may have been deleted, hence the second check of the index; Qt drops the call if
        // the page itself is gone.
        QMetaObject::invokeMethod(
            this,
            [this, index] {
                if (index < static_cast<int>(rows_.size()))
                    showRowInGrid(index);
            },
            Qt::QueuedConnection);
    };
    // A change of letter case alone counts as no change: typing "dock" over "Dock" succeeds, but
    // the cell goes back to "Dock".
    if (sameArmName(name, current)) {
        showAgain();
        return true;
    }
    const std::string newFrom = from ? name : armNameOf(row.fromName);
    const std::string newTo = from ? armNameOf(row.toName) : name;
    // The pair is searched as it would be after the rename. With paths A to B and A to C, renaming
    // C to B finds the first row and is refused; finding the row being renamed is no conflict.
    const int taken = findArmPath(rows_, armNameOrNull(newFrom), armNameOrNull(newTo));
    if (taken >= 0 && taken != index) {
        if (newFrom.empty())
            DialogMessage::notify(fromDefaultTakenMessage, {newTo.c_str()});
        else if (newTo.empty())
            DialogMessage::notify(toDefaultTakenMessage, {newFrom.c_str()});
        else
            DialogMessage::notify(pairTakenMessage, {newFrom.c_str(), newTo.c_str()});
        return false;
    }
    // Has to come before changePaths, otherwise the list kept for Cancel would already contain the
    // new name.
    save();
    pathsGroup_.SetChangeFlag(true);
    // The entry is addressed by position, so this relies on rows_ and the robot's list having the
    // same order. A list too short for the index is left as it is.
    changePaths([index, from, &name](ArmPathList& changed) {
        if (index >= static_cast<int>(changed.size()))
            return;
        ArmPath& entry = changed[static_cast<std::size_t>(index)];
        (from ? entry.fromName : entry.toName) = name;
    });
    (from ? row.fromName : row.toName) = name;
    showAgain();
    refreshButtons();
    return true;
}

void CPropPageRobotArmAnimation::addPath() {
    GraphObject* robot = GetGraphObject();
    if (!robot)
        return;
    DlgCreateRobotArmAnimation dialog(missingPairs(), &host());
    dialog.SetGraphObject(robot);
    if (dialog.DoModal() == QDialog::Accepted)
        addPathFor(dialog.chosen());
}

void CPropPageRobotArmAnimation::addPathFor(const DlgCreateRobotArmAnimation::Pair& pair) {
    GraphObject* robot = GetGraphObject();
    if (!robot || !setting())
        return;
    pathsGroup_.SetChangeFlag(true);
    save();
    // An empty box has no usable top, so the single point then lies at height 0.
    const JtBBox& box = robot->getBoundingBox(false);
    const ArmPath path{{{0, 0, box.isEmpty() ? 0 : box.max[2]}}, pair.from, pair.to};
    rows_.push_back(path);
    changePaths([&path, &pair](ArmPathList& changed) {
        // A pair already in the robot's list is not entered twice. Empty ends are stored as absent
        // names.
        if (findArmPath(changed, armNameOrNull(pair.from), armNameOrNull(pair.to)) < 0)
            changed.push_back({path.points, pair.from.empty() ? std::nullopt : path.fromName,
                               pair.to.empty() ? std::nullopt : path.toName});
    });
    // rows_ already holds the new path here. With one fixed row and three paths, the new one is
    // grid row 3 and the grid needs four rows.
    const int gridRow = grid_->GetFixedRowCount() + static_cast<int>(rows_.size()) - 1;
    grid_->SetRowCount(gridRow + 1);
    showRowInGrid(static_cast<int>(rows_.size()) - 1);
    grid_->SetFocusCell({gridRow, ArmAniGridCtrl::fromColumn});
    refreshButtons();
}

// The pointer leads into rows_, so it must not be kept across anything that adds or removes rows.
// It is null while no row is being edited.
std::vector<DCoordinate3d>* CPropPageRobotArmAnimation::editedPoints() {
    return editedRow_ >= 0 ? &rows_[static_cast<std::size_t>(editedRow_)].points : nullptr;
}

void CPropPageRobotArmAnimation::commitRowPoints(int index) {
    const ArmPath& row = rows_[static_cast<std::size_t>(index)];
    // The entry is looked up by its pair of names instead of its index; if the pair is not in the
    // robot's list, nothing is written.
    changePaths([&row](ArmPathList& changed) {
        const int entry = findArmPath(changed, armNameOrNull(armNameOf(row.fromName)),
                                      armNameOrNull(armNameOf(row.toName)));
        if (entry >= 0)
            changed[static_cast<std::size_t>(entry)].points = row.points;
    });
}

void CPropPageRobotArmAnimation::pointsWritten() {
    if (editedRow_ < 0)
        return;
    commitRowPoints(editedRow_);
    // Tells editSelected that points have reached the robot, so the change flag stays set even if
    // the editor is then cancelled.
    editorApplied_ = true;
}

void CPropPageRobotArmAnimation::editSelected() {
    int first = 0;
    int last = 0;
    GraphObject* robot = GetGraphObject();
    if (!robot || !selectedRows(first, last) || first != last)
        return;
    // Set before the editor is created and cleared after it closes, because editedPoints and
    // pointsWritten find their row through it.
    editedRow_ = first - grid_->GetFixedRowCount();
    editorApplied_ = false;
    save();
    // The flag goes back to this value only if the editor was neither accepted nor applied;
    // otherwise the paths have to stay marked as the robot's own.
    const bool flagBefore = pathsGroup_.GetChangeFlag();
    pathsGroup_.SetChangeFlag(true);
    DlgEditRobotArmAnimation editor(&host(), *this);
    editor.SetGraphObject(robot);
    // OK writes the points through pointsWritten, as Apply does.
    if (editor.DoModal() != QDialog::Accepted && !editorApplied_)
        pathsGroup_.SetChangeFlag(flagBefore);
    editedRow_ = -1;
}

void CPropPageRobotArmAnimation::deleteSelected() {
    int first = 0;
    int last = 0;
    if (!selectedRows(first, last))
        return;
    save();
    pathsGroup_.SetChangeFlag(true);
    // Runs from the bottom up so that the rows still to be deleted keep their numbers: rows 2 to 4
    // go as 4, 3, 2.
    for (int gridRow = last; gridRow >= first; --gridRow) {
        const auto index = static_cast<std::size_t>(gridRow - grid_->GetFixedRowCount());
        // A copy, so the names used for the search do not depend on the row staying in rows_.
        const ArmPath row = rows_[index];
        grid_->DeleteRow(gridRow);
        changePaths([&row](ArmPathList& changed) {
            const int entry = findArmPath(changed, armNameOrNull(armNameOf(row.fromName)),
                                          armNameOrNull(armNameOf(row.toName)));
            if (entry >= 0)
                changed.erase(changed.begin() + entry);
        });
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    grid_->viewport()->update();
    refreshButtons();
}

void CPropPageRobotArmAnimation::CommitValues() {
    AttrObjectNamePairIndexedAnimations* paths = setting();
    if (!paths)
        return;
    // With the flag set, the page's rows replace the robot's whole list. With it cleared, the
    // setting is inherited again, but only if the object has a real origin to inherit from.
    if (pathsGroup_.GetChangeFlag()) {
        ArmPathList written;
        written.reserve(rows_.size());
        for (const ArmPath& row : rows_) {
            const std::string from = armNameOf(row.fromName);
            const std::string to = armNameOf(row.toName);
            written.push_back({row.points, from.empty() ? std::nullopt : row.fromName,
                               to.empty() ? std::nullopt : row.toName});
        }
        paths->set(written);
    } else if (GetGraphObject()->hasRealOrigin()) {
        reinheritSetting(*paths);
    }
}

void CPropPageRobotArmAnimation::OnHostCancel() {
    // Without a kept list there has been no live change to take back, so the attribute is not
    // touched.
    if (AttrObjectNamePairIndexedAnimations* paths = setting(); paths && saved_)
        paths->set(*saved_);
    PropPageBase::OnHostCancel();
}

QSize CPropPageRobotArmAnimation::GetMinimumSize() const {
    const QRect group = pathsGroup_.geometry();
    // QRect::right() and bottom() name the last pixel inside, hence the 1. A group at x 10 with
    // width 300 has right() 309 and needs a page 310 wide.
    return {group.right() + 1, group.bottom() + 1};
}
