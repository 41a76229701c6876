// "Add Rotation": composes an extra turn about one of the three coordinate axes onto a rotation
// given as axis and angle; the extra turn follows the given one.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <array>

class CBaseEdit;
class QRadioButton;

class KORVANT_3D_API DlgAddRotation : public DlgBase {
public:
    static constexpr int templateId = 5005;
    static constexpr int angleEditId = 5245;
    // X (1, 0, 0), Y (0, 1, 0), Z (0, 0, -1).
    static constexpr std::array<int, 3> axisButtonIds = {5109, 5110, 5111};

    // The angle in degrees.
    struct Rotation {
        DCoordinate3d axis;
        double angle = 0;
    };

    // Changes the rotation in place on OK.
    explicit DlgAddRotation(Rotation& rotation);
    ~DlgAddRotation() override;

    // Runs the dialog modally on the rotation; true when it ended with OK.
    static bool runAddRotation(Rotation& rotation);

    void ApplyValues() override;
    bool ShowsObjectInTitle() const override { return false; }

    CBaseEdit& angleEdit() const { return *angleEdit_; }
    QRadioButton& axisButton(int index) const { return *axisButtons_[index]; }
    // The rotation followed by the extra turn of `degrees` about the axis of that index.
    static void addRotation(Rotation& rotation, double degrees, int axisIndex);

protected:
    void OnInitDialog() override;

private:
    Rotation& rotation_;
    CBaseEdit* angleEdit_ = nullptr;
    std::array<QRadioButton*, 3> axisButtons_{};
    int chosenAxis_ = 2;
};
