/*
 * Lays out the camera path list and leaves the work on the paths to AnimationPathsPage, which is
 * told to handle cameraPaths. The constructor registers the layout, OnInitDialog creates the
 * controls, and LoadValues fills them before it remembers the ownership.
 */
#include "Korvant3D/pages/CPropPageCameraAnimation.h"

#include "KorvantUI/framework/DialogTemplate.h"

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

} // namespace

CPropPageCameraAnimation::CPropPageCameraAnimation(DlgObjProperties& host)
    : AnimationPathsPage(templateId, host, AnimationPathRow::cameraPaths) {
    DialogTemplates::add(cameraLayout);
    setWindowTitle(QStringLiteral("Camera Animation"));
}

bool CPropPageCameraAnimation::OnInitDialog() {
    createPathControls();
    return true;
}

void CPropPageCameraAnimation::LoadValues() {
    loadPaths();
    RememberOwnership();
}

QSize CPropPageCameraAnimation::GetMinimumSize() const {
    const QRect group = pathsGroup().geometry();
    // QRect::right() is x + width - 1, so 1 is added: x 10 and width 300 give 310.
    return {group.right() + 1, group.bottom() + 1};
}
