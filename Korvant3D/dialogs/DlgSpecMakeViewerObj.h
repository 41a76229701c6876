// "Make Animatable Object": a graphic picked in a 3D scene becomes an object of its own, a
// 3D-only child of the object whose scene holds it. The graphic moves into the new object's
// graphic group and stays where it was in the scene; the new object stands at the position
// entered, which starts at the graphic's translation.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

#include <QString>

#include <array>
#include <cstdint>

class CNumEdit;
class OptView;
class QLineEdit;

class KORVANT_3D_API DlgSpecMakeViewerObj : public DlgBase {
public:
    static constexpr int templateId = 5018;
    static constexpr unsigned command = 35032;
    static constexpr int nameId = 5160;
    static constexpr std::array<int, 3> positionIds{5169, 5170, 5171};
    static constexpr std::array<int, 3> spinIds{5578, 5579, 5580};
    static constexpr std::array<int, 3> unitIds{5164, 5166, 5168};
    static constexpr int maxNameLength = 64;
    static constexpr std::uint32_t invalidNameMessage = 5788;
    static constexpr std::uint32_t createdStatus = 5750;

    explicit DlgSpecMakeViewerObj(QWidget* parent = nullptr);

    // With a view: the dialog opens modeless, closes with the view, and true; without one it
    // runs modally and answers whether it ended with OK. False for a path of no graphic.
    static bool openMakeObjectDialog(const KvPath& path, OptView* view);

    bool ShowsObjectInTitle() const override { return false; }
    // Refuses a name that is no identifier and stays open; else makes the object.
    void OnOK() override;

    QLineEdit* nameEdit() const;
    CNumEdit* positionEdit(int axis) const;

protected:
    void OnInitDialog() override;

private:
    // The graphic moves into the new object's group; false when the path shows no graphic.
    bool makeObject(const QString& name, const DCoordinate3d& position);
};
