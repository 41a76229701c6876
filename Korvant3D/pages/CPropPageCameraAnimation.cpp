#include "Korvant3D/pages/CPropPageCameraAnimation.h"

#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/pages/CamAniPathGridCtrl.h"
#include "Korvant3D/shell/PlaceholderMessage.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <algorithm>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using CameraPage = CPropPageCameraAnimation;

constexpr Row cameraRows[] = {
    {CameraPage::pathsGroupId, K::placeholder, 0, 7, 7, 236, 120, u"Animation paths"},
    {CameraPage::gridPlaceholderId, K::placeholder, 0, 14, 20, 160, 100},
    {CameraPage::deleteId, K::button, 0, 180, 20, 56, 14, u"Delete"},
};
constexpr DialogTemplate cameraLayout{CameraPage::templateId, 0, 250, 134, cameraRows};

// The open camera pages, told when a frame's paths change elsewhere.
std::vector<CPropPageCameraAnimation*>& openCameraPages() {
    static std::vector<CPropPageCameraAnimation*> pages;
    return pages;
}

bool sameName(const std::string& a, const std::string& b) {
    return compareNamesNoCase(a.c_str(), b.c_str()) == 0;
}

} // namespace

CPropPageCameraAnimation::CPropPageCameraAnimation(DlgObjProperties& host)
    : PropPageBase(templateId, host), grid_(std::make_unique<CamAniPathGridCtrl>(*this)) {
    DialogTemplates::add(cameraLayout);
    setWindowTitle(QStringLiteral("Camera Animation"));
    openCameraPages().push_back(this);
}

CPropPageCameraAnimation::~CPropPageCameraAnimation() {
    std::erase(openCameraPages(), this);
}

bool CPropPageCameraAnimation::OnInitDialog() {
    pathsGroup_.createControl(*this, pathsGroupId, 0);
    placeOver(*grid_, gridPlaceholderId);
    grid_->setUp();
    grid_->show();
    if (auto* remove = qobject_cast<QAbstractButton*>(control(deleteId)))
        QObject::connect(remove, &QAbstractButton::clicked, this, [this] { deleteSelectedRows(); });
    refreshButtons();
    return true;
}

AttrIndexedAnimations* CPropPageCameraAnimation::pathList() const {
    GraphObject* frame = GetGraphObject();
    return frame ? AnimationPathRow::pathListOf(*frame, AnimationPathRow::cameraPaths) : nullptr;
}

void CPropPageCameraAnimation::saveList(const AttrIndexedAnimations& list) {
    if (!savedPaths_)
        savedPaths_ = list.value();
}

void CPropPageCameraAnimation::showRowInGrid(int index) {
    const AnimationPathRow& row = rows_[static_cast<std::size_t>(index)];
    grid_->showRow(index + grid_->GetFixedRowCount(), QString::fromStdString(row.name),
                   QString::fromStdU16String(row.typeText()));
}

void CPropPageCameraAnimation::LoadValues() {
    liveAttributes_.clear();
    rows_.clear();
    AttrIndexedAnimations* list = pathList();
    if (!list || !grid_->GetColumnCount())
        return;
    liveAttributes_.push_back({list});
    pathsGroup_.SetChangeFlag(list->hasFlag(Attribute::owned));
    grid_->SetRowCount(grid_->GetFixedRowCount());
    for (const NamedPointList& path : list->value()) {
        AnimationPathRow row;
        row.name = path.name;
        row.type = AnimationPathRow::typeOf(path.points);
        row.kind = AnimationPathRow::cameraPaths;
        row.values = path.points;
        row.owner = GetGraphObject();
        rows_.push_back(std::move(row));
    }
    grid_->SetRowCount(grid_->GetFixedRowCount() + static_cast<int>(rows_.size()));
    for (int index = 0; index < static_cast<int>(rows_.size()); ++index)
        showRowInGrid(index);
    if (!rows_.empty())
        grid_->SetSelectedRange(1, 0, 1, 0, false, true);
    else
        refreshButtons();
    RememberOwnership();
}

void CPropPageCameraAnimation::refreshButtons() {
    const CCellRange selected = grid_->GetSelectedCellRange();
    const bool any = selected.IsValid(grid_->GetRowCount(), grid_->GetColumnCount()) &&
                     selected.maxRow >= grid_->GetFixedRowCount();
    if (QWidget* remove = control(deleteId))
        remove->setEnabled(any);
}

bool CPropPageCameraAnimation::renameRow(int index, const std::string& name) {
    AttrIndexedAnimations* list = pathList();
    if (!list || index < 0 || index >= static_cast<int>(rows_.size()))
        return false;
    AnimationPathRow& row = rows_[static_cast<std::size_t>(index)];
    if (sameName(name, row.name))
        return true;
    for (std::size_t other = 0; other < rows_.size(); ++other)
        if (other != static_cast<std::size_t>(index) && sameName(rows_[other].name, name)) {
            showMessageUtf8(PlaceholderMessage::fill(
                                BaseDLL::toUtf8String(EngineStrings::text(duplicateNameMessage)),
                                {name.c_str()})
                                .c_str(),
                            buttonsOk, iconInformation);
            showRowInGrid(index);
            return false;
        }
    saveList(*list);
    pathsGroup_.SetChangeFlag(true);
    list->makeOwn(true);
    if (const int path = list->animationIndex(row.name.c_str());
        path >= 0 && list->animationIndex(name.c_str()) < 0) {
        list->notifyBeforeChange();
        list->setAnimationName(path, name.c_str());
        list->notifyAfterChange(nullptr);
    }
    row.name = name;
    return true;
}

void CPropPageCameraAnimation::deleteSelectedRows() {
    AttrIndexedAnimations* list = pathList();
    const CCellRange selected = grid_->GetSelectedCellRange();
    const int first = std::max(selected.minRow, grid_->GetFixedRowCount());
    if (!list || !selected.IsValid(grid_->GetRowCount(), grid_->GetColumnCount()) ||
        selected.maxRow < first)
        return;
    saveList(*list);
    pathsGroup_.SetChangeFlag(true);
    list->makeOwn(true);
    list->notifyBeforeChange();
    for (int gridRow = selected.maxRow; gridRow >= first; --gridRow) {
        grid_->DeleteRow(gridRow);
        const auto index = static_cast<std::size_t>(gridRow - grid_->GetFixedRowCount());
        list->removeAnimationAt(list->animationIndex(rows_[index].name.c_str()));
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    list->notifyAfterChange(nullptr);
    grid_->viewport()->update();
    refreshButtons();
}

void CPropPageCameraAnimation::CommitValues() {
    AttrIndexedAnimations* list = pathList();
    if (!list)
        return;
    for (AnimationPathRow& row : rows_)
        row.reloadValues();
    if (pathsGroup_.GetChangeFlag()) {
        std::vector<NamedPointList> paths;
        paths.reserve(rows_.size());
        for (const AnimationPathRow& row : rows_)
            paths.push_back({row.name, row.values});
        list->setAnimations(paths);
    } else if (GetGraphObject()->hasRealOrigin()) {
        reinheritSetting(*list);
    }
}

void CPropPageCameraAnimation::OnHostCancel() {
    if (AttrIndexedAnimations* list = pathList(); list && savedPaths_)
        list->setAnimations(*savedPaths_);
    PropPageBase::OnHostCancel();
}

void CPropPageCameraAnimation::pathsChangedOutside(const GraphObject& frame) {
    for (CPropPageCameraAnimation* page : openCameraPages()) {
        const AttrIndexedAnimations* list = page->pathList();
        if (page->GetGraphObject() == &frame && page->savedPaths_ && list &&
            *page->savedPaths_ != list->value())
            page->pathsGroup_.SetChangeFlag(true);
    }
}

QSize CPropPageCameraAnimation::GetMinimumSize() const {
    const QRect group = pathsGroup_.geometry();
    return {group.right() + 1, group.bottom() + 1};
}
