// "Make Animatable Object" and "Make Simulation Object": a graphic picked in a 3D scene becomes
// an object of its own, a 3D-only child of the object whose scene holds it, or a simulation
// object of a chosen class in that frame. The graphic moves into the new object's graphic group
// and stays where it was in the scene; the new object stands at the position entered, which
// starts at the graphic's translation.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>

class CNumEdit;
class GraphObject;
class KvGraphic;
class OptView;
class QLineEdit;

class KORVANT_3D_API DlgSpecMakeViewerObj : public DlgBase {
public:
    static constexpr int templateId = 5018;
    static constexpr unsigned command = 35032;
    static constexpr unsigned simulationCommand = 35033;
    static constexpr int nameId = 5160;
    static constexpr int classLabelId = 5161;
    static constexpr int classId = 5162;
    static constexpr int positionGroupId = 5048;
    static constexpr std::array<int, 3> positionIds{5169, 5170, 5171};
    static constexpr std::array<int, 3> spinIds{5578, 5579, 5580};
    static constexpr std::array<int, 3> unitIds{5164, 5166, 5168};
    static constexpr int maxNameLength = 64;
    static constexpr std::uint32_t invalidNameMessage = 5788;
    static constexpr std::uint32_t classNotFoundMessage = 5789;
    static constexpr std::uint32_t notInstantiableMessage = 5790;
    static constexpr std::uint32_t createdStatus = 5750;
    static constexpr std::uint32_t simulationCreatedStatus = 5751;
    static constexpr std::uint32_t simulationTitle = 5684;

    explicit DlgSpecMakeViewerObj(bool simulationObject = false, QWidget* parent = nullptr);

    // With a view: the dialog opens modeless, closes with the view, and true; without one it
    // runs modally and answers whether it ended with OK. False for a path of no graphic.
    static bool openMakeObjectDialog(const KvPath& path, OptView* view,
                                     bool simulationObject = false);

    bool ShowsObjectInTitle() const override { return false; }
    // Refuses a name that is no identifier and stays open; else makes the object.
    void OnOK() override;

    bool makesSimulationObject() const { return simulationObject_; }
    QLineEdit* nameEdit() const;
    // The class path of a simulation object.
    QLineEdit* classEdit() const;
    CNumEdit* positionEdit(int axis) const;

protected:
    void OnInitDialog() override;

private:
    // Animatable mode has no class row: what is below it moves up and the dialog gets shorter.
    void closeUpClassRow();
    // The new object; null when there is none to make (its message shown).
    GraphObject* makeObject(GraphObject& owner, const std::string& name);
    GraphObject* makeSimulationObject(GraphObject& owner, const std::string& name);
    // The graphic at the end of the path moves into the target group of the new object.
    static void moveGraphic(KvPath& path, GraphObject& owner, GraphObject& made, KvGraphic& target,
                            const DCoordinate3d& position);

    bool simulationObject_ = false;
};
