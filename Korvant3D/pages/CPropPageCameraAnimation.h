// The "Camera Animation" page of a frame: the frame's camera paths, along which the camera of
// its 3D windows can fly, listed by name and type. Renaming and deleting a path change the
// frame at once; Cancel gives the frame back the list it had before the first such change.
#pragma once

#include "Korvant3D/pages/AnimationPathsPage.h"

class KORVANT_3D_API CPropPageCameraAnimation : public AnimationPathsPage {
public:
    static constexpr int templateId = 5012;

    explicit CPropPageCameraAnimation(DlgObjProperties& host);

    Kind pageKind() const override { return Kind::cameraAnimation; }
    void CommitValues() override { commitPaths(); }
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return cameraTab; }

    static void pathsChangedOutside(const GraphObject& frame) {
        AnimationPathsPage::pathsChangedOutside(frame, AnimationPathRow::cameraPaths);
    }

protected:
    bool OnInitDialog() override;
};
