// The "Appearance" page of an extrusion object: its width, its base height, whether its path
// is its own, and its extrusion configuration, either as one of the conveyor types built from
// a few measures per component or as a free list of segments in a grid. Every change shows at
// once in the 3D views; Cancel puts back the configuration as it was.
#pragma once

#include "Korvant3D/model/ExtrusionConfiguration.h"
#include "Korvant3D/pages/ConveyorConfigurationBuilder.h"
#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/GroupChCtrl.h"
#include "KorvantUI/grid/GridOwner.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class AttrIndexedExtrusionConfig;
class CInheritButton;
class CMaterialButton;
class CNumEdit;
class QAbstractButton;
class ConfigGridCtrl;
class QComboBox;
class Attribute;

class KORVANT_3D_API CPropPageExtrusion : public PropPageBase, public GridOwner {
public:
    static constexpr int templateId = 5104;
    static constexpr int pathInheritId = 5949;
    static constexpr int baseHeightId = 5965;
    static constexpr int widthId = 6053;
    static constexpr int configurationId = 5948;
    static constexpr int typeId = 6051;
    // Legs.
    static constexpr int legGroupId = 5940, legTypeId = 5951, legMultiplicityId = 5953,
                         legDistanceId = 5959, legMaterialId = 5955, legDiameterId = 5957;
    // Suspensions.
    static constexpr int suspensionGroupId = 5941, suspensionTypeId = 5971,
                         suspensionMultiplicityId = 5973, suspensionDistanceId = 5979,
                         suspensionMaterialId = 5975, suspensionDiameterId = 5977,
                         ceilingHeightId = 5981;
    static constexpr int rollerGroupId = 5942, rollerMaterialId = 5991, rollerDiameterId = 5993;
    static constexpr int railGroupId = 5943, railMaterialId = 6001, railCountId = 6003,
                         railWidthId = 6005, crossbarsId = 6006, crossbarMaterialId = 6009,
                         crossbarDistanceId = 6008;
    static constexpr int tubeGroupId = 5944, tubeMaterialId = 6011, tubeThicknessId = 6013;
    static constexpr int chuteGroupId = 5945, chuteTypeId = 6021, chuteMaterialId = 6023,
                         chuteThicknessId = 6025, chuteCountId = 6027;
    static constexpr int laneGroupId = 5946, laneMaterialId = 6031, laneHeightId = 6033,
                         laneCountId = 6037, markerMaterialId = 6039;
    static constexpr int frameGroupId = 5947, frameMaterialId = 6041, frameHeightId = 6043,
                         frameWidthId = 5988;
    static constexpr int componentsGroupId = 6015, gridPlaceholderId = 6016, addId = 6017,
                         deleteId = 6018;

    explicit CPropPageExtrusion(DlgObjProperties& host);
    ~CPropPageExtrusion() override;

    Kind pageKind() const override { return Kind::extrusion; }
    void CommitValues() override;
    void LoadValues() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return appearanceTab; }
    bool PreviewsLive() const override { return true; }
    bool EditsLive() const override { return true; }
    void PreviewValues() override;
    void OnHostCancel() override;
    void DiscardUndoData() override;
    LiveAttributes& GetLiveAttributes() override { return liveAttributes_; }

    // The core changed the object's path: every page of the object takes the path's owned
    // state as its inherit button's and as what Cancel gives back.
    static void onPolycurveChanged(const GraphObject& object);

    int OnGridNotify(GridNotification& notification) override;

    // What the controls and the grid edit.
    ExtrusionConfigurationList& segments() { return segments_; }
    ComponentMaterials& componentMaterials() { return materials_; }
    ConveyorType conveyorType() const;
    // The configuration is now the object's own: the change flag set, the preview run.
    void configurationEdited();
    // The component's material in the material dialog; OK stores and previews it.
    void editComponentMaterial(const std::string& component);
    // The preview unless the host loads or the page shows a type it is switching to.
    void preview();

    GroupChCtrl& configuration() { return configuration_; }
    EditChCtrl& width() { return width_; }
    EditChCtrl& baseHeight() { return baseHeight_; }
    CInheritButton* pathInherit() const;
    ConfigGridCtrl& grid() const { return *grid_; }
    CNumEdit* numEdit(int id) const;
    QComboBox* combo(int id) const;
    CMaterialButton* materialButton(int id) const;
    // A button or check box of the template.
    QAbstractButton* button(int id) const;

protected:
    bool OnInitDialog() override;

private:
    using Repair = void (CPropPageExtrusion::*)();

    AttrIndexedExtrusionConfig* configurationSetting() const;
    Attribute* pathSetting() const;
    // The measures as the controls give them, for the type.
    ConveyorSettings readSettings(ConveyorType type) const;
    // Recognised measures into the controls; the buttons from the materials map.
    void writeSettings(const ConveyorSettings& settings);
    void refreshMaterialButtons();
    // The groups of the type; `picked` when the user chose the type.
    void showTypeControls(ConveyorType type, bool picked);
    void showLegRows(bool suspensions);
    void showRailRows();
    void showChuteRows();
    void showLaneRows();
    void repairLegs();
    void repairSuspensions();
    void repairLegRows(bool suspensions);
    void repairRollers();
    void repairRailbars();
    void repairTube();
    void repairChute();
    void repairLanes();
    void repairFrame();
    // A control of the component changed: rows, repair, change flag, preview.
    void componentChanged(std::function<void()> rows, Repair repair);
    void typePicked();
    bool validateSettings(ConveyorType type) const;
    // The working list from the controls, or from the grid for a user-defined configuration.
    void buildConfiguration(ConveyorType type);
    double objectWidth();
    void showGroup(int groupId, bool shown);
    void showRow(std::initializer_list<int> ids, bool shown);
    void connectComponentControls();

    EditChCtrl baseHeight_;
    EditChCtrl width_;
    GroupChCtrl configuration_;
    std::unique_ptr<ConfigGridCtrl> grid_;
    std::map<int, CNumEdit*> numEdits_;
    std::map<std::string, int, std::less<>> buttonOfComponent_;
    ExtrusionConfigurationList segments_;
    ComponentMaterials materials_;
    LiveAttributes liveAttributes_;
    std::optional<ExtrusionConfigurationList> savedConfiguration_;
    bool suspensionMode_ = false;
    bool lanesShown_ = false;
    bool rollersShown_ = false;
    bool laneCountShown_ = false;
    bool frameWidthShown_ = false;
    bool filling_ = false;
    bool switchingType_ = false;
};
