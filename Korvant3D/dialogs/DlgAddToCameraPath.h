// Appends the camera placement of the active 3D view, one row per press, to one of the camera
// paths of the frame the view shows. Modeless, one per frame; it closes when no path is left to
// choose.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/scene/VectorOperations.h"

#include <vector>

class QComboBox;

class KORVANT_3D_API DlgAddToCameraPath : public DlgBase {
public:
    static constexpr int templateId = 5062;
    static constexpr int pathNameId = 5244;
    static constexpr int addId = 5127;

    explicit DlgAddToCameraPath(QWidget* parent = nullptr);

    // The open dialog of the object comes forward, or a new one opens when the core allows
    // another dialog; null without an object or when none opened.
    static DlgAddToCameraPath* openAddToCameraPath(GraphObject* object);

    // The row of a camera placement: translation, angle (radians), axis, no time.
    static std::vector<double> cameraRow(const Matrix4d& camera);

    QComboBox* pathList() const;
    // "Add Current View".
    void addCurrentView();

protected:
    void OnInitDialog() override;

private:
    // The names of the object's camera paths of lines rows, with `withEmpty` also of those
    // without rows; the first selected.
    void fillPathList(bool withEmpty);
};
