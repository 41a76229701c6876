/*
 * Edits the configuration of an extrusion object as a conveyor type with its components, or as a
 * grid of single segments. LoadValues copies the stored segments into segments_, has the
 * recognizer derive type and settings from them, and fills the controls. A component edit shows or
 * hides rows, repairs unusable numbers, sets the change flag and asks the host for a preview.
 * PreviewValues and CommitValues rebuild segments_ from the controls and store it in the object;
 * OnHostCancel puts back the first stored value. filling_ marks changes made by the page itself,
 * and switchingType_ holds previews back while the type changes.
 */
#include "Korvant3D/pages/CPropPageExtrusion.h"

#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"
#include "Korvant3D/model/Attribute_Real.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/ConfigGridCtrl.h"
#include "Korvant3D/pages/ConveyorConfigurationRecognizer.h"
#include "Korvant3D/pages/LengthFields.h"
#include "Korvant3D/pages/MaterialDialog.h"
#include "Korvant3D/pages/PagePlaceholders.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

using Row = DialogControlRow;
using K = DialogControlKind;
using ExtPage = CPropPageExtrusion;

// Left column of component groups, right column, and the rows inside a group.
constexpr int extLeftX = 14, extLeftWidth = 142, extRightX = 160, extRightWidth = 140;
// Offsets from the left edge of a group to its labels, its fields and the unit texts behind them.
constexpr int extLabelDx = 6, extControlDx = 56, extUnitDx = 120;
// Also the dividing line in showTypeControls: rows at this height or below are hidden when the
// type changes, those above stay. A row common to the types must therefore lie above 76, as the
// type box at 58 does.
constexpr int extComponentTop = 76;
// The first row lies 12 below the top of the group and the rows are 14 apart: row 2 of a group at
// 76 is at 76 + 12 + 28 = 116.
constexpr int extRowY(int groupY, int row) {
    return groupY + 12 + row * 14;
}

// Groups of different types share the same place, for example rollers, rail bars and tube, since
// showTypeControls shows only those of the chosen type. The frame starts at 168 because it appears
// together with lanes, rollers or rail bars; the tallest of these, the rail bars, ends at 76 + 84
// = 160.
constexpr Row extrusionRows[] = {
    {0, K::staticText, 0, 7, 10, 50, 8, u"Own path:"},
    {ExtPage::pathInheritId, K::placeholder, 0, 60, 9, 10, 10},
    {5964, K::staticText, 0, 7, 28, 50, 8, u"Base height:"},
    {ExtPage::baseHeightId, K::placeholder, 0, 60, 26, 80, 12},
    {5968, K::staticText, 0, 144, 28, 24, 8, u""},
    {6052, K::staticText, 0, 174, 28, 30, 8, u"Width:"},
    {ExtPage::widthId, K::placeholder, 0, 206, 26, 70, 12},
    {6049, K::staticText, 0, 280, 28, 24, 8, u""},
    {ExtPage::configurationId, K::placeholder, 0, 7, 44, 300, 214, u"Configuration"},
    {6050, K::staticText, 0, 14, 60, 30, 8, u"Type:"},
    {ExtPage::typeId, K::comboBox, 0, 48, 58, 120, 100},
    // Legs.
    {ExtPage::legGroupId, K::groupBox, 0, extLeftX, extComponentTop, extLeftWidth, 84, u"Legs"},
    {5950, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 0) + 2, 48, 8,
     u"Type:"},
    {ExtPage::legTypeId, K::comboBox, 0, extLeftX + extControlDx, extRowY(extComponentTop, 0), 80,
     80},
    {5952, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 1) + 2, 48, 8,
     u"Multiplicity:"},
    {ExtPage::legMultiplicityId, K::comboBox, 0, extLeftX + extControlDx,
     extRowY(extComponentTop, 1), 80, 60},
    {5958, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 2) + 2, 48, 8,
     u"Distance:"},
    {ExtPage::legDistanceId, K::placeholder, 0, extLeftX + extControlDx,
     extRowY(extComponentTop, 2), 60, 12},
    {5982, K::staticText, 0, extLeftX + extUnitDx, extRowY(extComponentTop, 2) + 2, 18, 8, u""},
    {5954, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 3) + 2, 48, 8,
     u"Material:"},
    {ExtPage::legMaterialId, K::placeholder, 0, extLeftX + extControlDx,
     extRowY(extComponentTop, 3), 60, 12},
    {5956, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 4) + 2, 48, 8,
     u"Diameter:"},
    {ExtPage::legDiameterId, K::placeholder, 0, extLeftX + extControlDx,
     extRowY(extComponentTop, 4), 60, 12},
    {5983, K::staticText, 0, extLeftX + extUnitDx, extRowY(extComponentTop, 4) + 2, 18, 8, u""},
    // Suspension, in the place of the legs.
    {ExtPage::suspensionGroupId, K::groupBox, 0, extLeftX, extComponentTop, extLeftWidth, 98,
     u"Suspension"},
    {5970, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 0) + 2, 48, 8,
     u"Type:"},
    {ExtPage::suspensionTypeId, K::comboBox, 0, extLeftX + extControlDx,
     extRowY(extComponentTop, 0), 80, 80},
    {5972, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 1) + 2, 48, 8,
     u"Multiplicity:"},
    {ExtPage::suspensionMultiplicityId, K::comboBox, 0, extLeftX + extControlDx,
     extRowY(extComponentTop, 1), 80, 60},
    {5978, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 2) + 2, 48, 8,
     u"Distance:"},
    {ExtPage::suspensionDistanceId, K::placeholder, 0, extLeftX + extControlDx,
     extRowY(extComponentTop, 2), 60, 12},
    {5984, K::staticText, 0, extLeftX + extUnitDx, extRowY(extComponentTop, 2) + 2, 18, 8, u""},
    {5974, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 3) + 2, 48, 8,
     u"Material:"},
    {ExtPage::suspensionMaterialId, K::placeholder, 0, extLeftX + extControlDx,
     extRowY(extComponentTop, 3), 60, 12},
    {5976, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 4) + 2, 48, 8,
     u"Diameter:"},
    {ExtPage::suspensionDiameterId, K::placeholder, 0, extLeftX + extControlDx,
     extRowY(extComponentTop, 4), 60, 12},
    {5985, K::staticText, 0, extLeftX + extUnitDx, extRowY(extComponentTop, 4) + 2, 18, 8, u""},
    {5980, K::staticText, 0, extLeftX + extLabelDx, extRowY(extComponentTop, 5) + 2, 48, 8,
     u"Ceiling height:"},
    {ExtPage::ceilingHeightId, K::placeholder, 0, extLeftX + extControlDx,
     extRowY(extComponentTop, 5), 60, 12},
    {5986, K::staticText, 0, extLeftX + extUnitDx, extRowY(extComponentTop, 5) + 2, 18, 8, u""},
    // Rollers.
    {ExtPage::rollerGroupId, K::groupBox, 0, extRightX, extComponentTop, extRightWidth, 42,
     u"Rollers"},
    {5990, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 0) + 2, 48, 8,
     u"Material:"},
    {ExtPage::rollerMaterialId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 0), 56, 12},
    {5992, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 1) + 2, 48, 8,
     u"Diameter:"},
    {ExtPage::rollerDiameterId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 1), 56, 12},
    {5997, K::staticText, 0, extRightX + extUnitDx, extRowY(extComponentTop, 1) + 2, 18, 8, u""},
    // Rail bars.
    {ExtPage::railGroupId, K::groupBox, 0, extRightX, extComponentTop, extRightWidth, 84,
     u"Rail bars"},
    {6000, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 0) + 2, 48, 8,
     u"Material:"},
    {ExtPage::railMaterialId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 0), 56, 12},
    {6002, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 1) + 2, 48, 8,
     u"Count:"},
    {ExtPage::railCountId, K::placeholder, 0, extRightX + extControlDx, extRowY(extComponentTop, 1),
     56, 12},
    {6004, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 2) + 2, 48, 8,
     u"Width:"},
    {ExtPage::railWidthId, K::placeholder, 0, extRightX + extControlDx, extRowY(extComponentTop, 2),
     56, 12},
    {5999, K::staticText, 0, extRightX + extUnitDx, extRowY(extComponentTop, 2) + 2, 18, 8, u""},
    {ExtPage::crossbarsId, K::checkBox, 0, extRightX + extLabelDx, extRowY(extComponentTop, 3) + 1,
     48, 10, u"Crossbars"},
    {ExtPage::crossbarMaterialId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 3), 56, 12},
    {6007, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 4) + 2, 48, 8,
     u"Distance:"},
    {ExtPage::crossbarDistanceId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 4), 56, 12},
    {5998, K::staticText, 0, extRightX + extUnitDx, extRowY(extComponentTop, 4) + 2, 18, 8, u""},
    // Tube.
    {ExtPage::tubeGroupId, K::groupBox, 0, extRightX, extComponentTop, extRightWidth, 42, u"Tube"},
    {6010, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 0) + 2, 48, 8,
     u"Material:"},
    {ExtPage::tubeMaterialId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 0), 56, 12},
    {6012, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 1) + 2, 48, 8,
     u"Thickness:"},
    {ExtPage::tubeThicknessId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 1), 56, 12},
    {6014, K::staticText, 0, extRightX + extUnitDx, extRowY(extComponentTop, 1) + 2, 18, 8, u""},
    // Chute.
    {ExtPage::chuteGroupId, K::groupBox, 0, extRightX, extComponentTop, extRightWidth, 70,
     u"Chute"},
    {6020, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 0) + 2, 48, 8,
     u"Type:"},
    {ExtPage::chuteTypeId, K::comboBox, 0, extRightX + extControlDx, extRowY(extComponentTop, 0),
     76, 60},
    {6022, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 1) + 2, 48, 8,
     u"Material:"},
    {ExtPage::chuteMaterialId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 1), 56, 12},
    {6024, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 2) + 2, 48, 8,
     u"Thickness:"},
    {ExtPage::chuteThicknessId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 2), 56, 12},
    {6028, K::staticText, 0, extRightX + extUnitDx, extRowY(extComponentTop, 2) + 2, 18, 8, u""},
    {6026, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 3) + 2, 48, 8,
     u"Count:"},
    {ExtPage::chuteCountId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 3), 56, 12},
    // Lanes.
    {ExtPage::laneGroupId, K::groupBox, 0, extRightX, extComponentTop, extRightWidth, 70, u"Lanes"},
    {6030, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 0) + 2, 48, 8,
     u"Material:"},
    {ExtPage::laneMaterialId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 0), 56, 12},
    {6032, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 1) + 2, 48, 8,
     u"Height:"},
    {ExtPage::laneHeightId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 1), 56, 12},
    {6045, K::staticText, 0, extRightX + extUnitDx, extRowY(extComponentTop, 1) + 2, 18, 8, u""},
    {6036, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 2) + 2, 48, 8,
     u"Count:"},
    {ExtPage::laneCountId, K::placeholder, 0, extRightX + extControlDx, extRowY(extComponentTop, 2),
     56, 12},
    {6038, K::staticText, 0, extRightX + extLabelDx, extRowY(extComponentTop, 3) + 2, 48, 8,
     u"Markers:"},
    {ExtPage::markerMaterialId, K::placeholder, 0, extRightX + extControlDx,
     extRowY(extComponentTop, 3), 56, 12},
    // Frame, below the right column's first group.
    {ExtPage::frameGroupId, K::groupBox, 0, extRightX, 168, extRightWidth, 56, u"Frame"},
    {6040, K::staticText, 0, extRightX + extLabelDx, extRowY(168, 0) + 2, 48, 8, u"Material:"},
    {ExtPage::frameMaterialId, K::placeholder, 0, extRightX + extControlDx, extRowY(168, 0), 56,
     12},
    {6042, K::staticText, 0, extRightX + extLabelDx, extRowY(168, 1) + 2, 48, 8, u"Height:"},
    {ExtPage::frameHeightId, K::placeholder, 0, extRightX + extControlDx, extRowY(168, 1), 56, 12},
    {6044, K::staticText, 0, extRightX + extUnitDx, extRowY(168, 1) + 2, 18, 8, u""},
    {5987, K::staticText, 0, extRightX + extLabelDx, extRowY(168, 2) + 2, 48, 8, u"Width:"},
    {ExtPage::frameWidthId, K::placeholder, 0, extRightX + extControlDx, extRowY(168, 2), 56, 12},
    {5989, K::staticText, 0, extRightX + extUnitDx, extRowY(168, 2) + 2, 18, 8, u""},
    // The segments of a user-defined configuration.
    {ExtPage::componentsGroupId, K::groupBox, 0, extLeftX, extComponentTop, 286, 176,
     u"Components"},
    {ExtPage::gridPlaceholderId, K::placeholder, 0, extLeftX + 6, extComponentTop + 12, 210, 158},
    {ExtPage::addId, K::button, 0, extLeftX + 222, extComponentTop + 12, 56, 14, u"Add..."},
    {ExtPage::deleteId, K::button, 0, extLeftX + 222, extComponentTop + 30, 56, 14, u"Delete"},
};
constexpr DialogTemplate extrusionLayout{ExtPage::templateId, 0, 314, 266, extrusionRows};

// OnInitDialog makes the number edits from this table, the count table below and ceilingHeightId.
// Other methods dereference numEdit() without a check, so a number field used there has to be
// entered in one of these places.
constexpr std::array<int, 12> extLengthEditIds = {5959, 5957, 5979, 5977, 5993, 6005,
                                                  6008, 6013, 6043, 5988, 6025, 6033};
// Fields that hold whole numbers. They step by 1, and their text is cut to a whole number when it
// is read.
constexpr std::array<int, 3> extCountEditIds = {6003, 6027, 6037};
// LoadValues writes the name of the current length unit into these labels. A new length field
// needs its unit label here, or the label stays empty.
constexpr std::array<int, 15> extUnitLabelIds = {5968, 6049, 5982, 5983, 5984, 5985, 5986, 5997,
                                                 5999, 5998, 6014, 6028, 6045, 6044, 5989};

// Ties a component name to its material button. The name is the key in materials_, the map that
// the recognizer and the builder also work with, so a changed name would separate the button from
// its material.
struct ExtComponentButton {
    const char* component;
    int id;
};
constexpr ExtComponentButton extComponentButtons[] = {
    {"Legs", ExtPage::legMaterialId},
    {"Suspensions", ExtPage::suspensionMaterialId},
    {"Rollers", ExtPage::rollerMaterialId},
    {"Railbars", ExtPage::railMaterialId},
    {"RailbarCrossbars", ExtPage::crossbarMaterialId},
    {"Tube", ExtPage::tubeMaterialId},
    {"Chute", ExtPage::chuteMaterialId},
    {"Lanes", ExtPage::laneMaterialId},
    {"LaneMarkers", ExtPage::markerMaterialId},
    {"Frame", ExtPage::frameMaterialId},
};

// The combo boxes filled from the texts of their own numbers.
constexpr std::array<int, 6> extFilledCombos = {ExtPage::typeId,
                                                ExtPage::legTypeId,
                                                ExtPage::legMultiplicityId,
                                                ExtPage::suspensionMultiplicityId,
                                                ExtPage::suspensionTypeId,
                                                ExtPage::chuteTypeId};

// The indexes of the leg and suspension type boxes.
constexpr int noLegs = 0;
// The last entries of the two boxes mean that a component is there but cannot be described by the
// page. The entries between 0 and these are real kinds: legs 1 to 4 are stored as kinds 0 to 3,
// suspensions 1 and 2 as kinds 0 and 1.
constexpr int legsNotDefined = 5;
constexpr int suspensionsNotDefined = 3;

// The pages that exist at the moment, so that the static onPolycurveChanged can reach them. The
// constructor adds a page and the destructor removes it; the pointers are not owned.
std::vector<ExtPage*>& extrusionPages() {
    static std::vector<ExtPage*> pages;
    return pages;
}

bool isExtrusionObject(const GraphObject* object) {
    return object && object->isMemberOf(ExtrusionObject::myClass);
}

// A lone "." is an entry on its way to a number: no repair touches it.
bool repairableEdit(const CNumEdit& edit) {
    return !edit.IsLonePoint();
}

double lengthIn(const CNumEdit& edit) {
    return LengthFields::read(edit);
}

// Cuts toward zero: 2.9 counts as 2, and 0.5 as 0, which the repairs then treat as too small.
int wholeCountIn(const CNumEdit& edit) {
    return static_cast<int>(std::trunc(edit.GetValue()));
}

} // namespace

CPropPageExtrusion::CPropPageExtrusion(DlgObjProperties& host)
    : PropPageBase(templateId, host), grid_(std::make_unique<ConfigGridCtrl>(*this)) {
    DialogTemplates::add(extrusionLayout);
    setWindowTitle(QStringLiteral("Appearance"));
    // Copies the component table into a map of the page, from component name to button id.
    for (const ExtComponentButton& entry : extComponentButtons)
        buttonOfComponent_.emplace(entry.component, entry.id);
    extrusionPages().push_back(this);
}

CPropPageExtrusion::~CPropPageExtrusion() {
    // Without the removal, the next onPolycurveChanged would follow a pointer to a destroyed page.
    std::erase(extrusionPages(), this);
}

// Returns null for an unknown id and before OnInitDialog has run. LoadValues, PreviewValues and
// CommitValues test the lane count field this way to learn whether the controls exist.
CNumEdit* CPropPageExtrusion::numEdit(int id) const {
    const auto found = numEdits_.find(id);
    return found == numEdits_.end() ? nullptr : found->second;
}

QComboBox* CPropPageExtrusion::combo(int id) const {
    return qobject_cast<QComboBox*>(control(id));
}

CMaterialButton* CPropPageExtrusion::materialButton(int id) const {
    return dynamic_cast<CMaterialButton*>(control(id));
}

QAbstractButton* CPropPageExtrusion::button(int id) const {
    return qobject_cast<QAbstractButton*>(control(id));
}

CInheritButton* CPropPageExtrusion::pathInherit() const {
    return dynamic_cast<CInheritButton*>(control(pathInheritId));
}

bool CPropPageExtrusion::OnInitDialog() {
    // The controls are created first, then the combo boxes are filled, and the signals are
    // connected last. Connecting needs the finished numEdits_ map.
    configuration_.createControl(*this, configurationId, 0);
    baseHeight_.createControl(*this, baseHeightId, 0);
    width_.createControl(*this, widthId, 0);
    baseHeight_.SetCharSet(ValidSyntax::floatingPoint);
    width_.SetCharSet(ValidSyntax::nonNegativeFloat);
    replacePlaceholder<CInheritButton>(*this, pathInheritId);
    for (int id : extLengthEditIds) {
        auto* edit = replacePlaceholder<CNumEdit>(*this, id);
        // The minimum allows 0, although most of the repair methods replace a length of 0 with a
        // usable one.
        edit->setMinimum(0);
        edit->setMagnitudeStepping(true);
        edit->SetValidCharSet(ValidSyntax::nonNegativeFloat);
        numEdits_.emplace(id, edit);
    }
    for (int id : extCountEditIds) {
        auto* edit = replacePlaceholder<CNumEdit>(*this, id);
        edit->setStep(1);
        edit->setMinimum(1);
        edit->SetValidCharSet(ValidSyntax::nonNegativeFloat);
        numEdits_.emplace(id, edit);
    }
    // The ceiling height gets neither the minimum nor the character set given to the other
    // lengths, so it is added to the map outside the loops.
    numEdits_.emplace(ceilingHeightId, replacePlaceholder<CNumEdit>(*this, ceilingHeightId));
    for (const ExtComponentButton& entry : extComponentButtons)
        replacePlaceholder<CMaterialButton>(*this, entry.id);
    placeOver(*grid_, gridPlaceholderId);
    DialogTemplates::setControlId(*grid_, gridPlaceholderId);
    grid_->SetOwner(this);
    grid_->setUp();
    grid_->show();
    configuration_.raise();
    // The entries come from one text whose number equals the control id, split at semicolons.
    // Their order carries meaning, because the code converts the index to a type, kind or
    // multiplicity: the first part of the text is index 0. Reordering the text changes what a
    // choice stands for.
    for (int id : extFilledCombos)
        if (QComboBox* box = combo(id))
            box->addItems(
                QString::fromStdU16String(EngineStrings::text(static_cast<std::uint32_t>(id)))
                    .split(QLatin1Char(';')));
    connectComponentControls();
    return true;
}

void CPropPageExtrusion::connectComponentControls() {
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so filling
    // the page does not run these handlers. The test of filling_ guards the remaining cases.
    const auto onCombo = [this](int id, std::function<void()> handler) {
        if (QComboBox* box = combo(id))
            QObject::connect(box, &QComboBox::activated, this, [this, handler] {
                if (!filling_)
                    handler();
            });
    };
    onCombo(typeId, [this] { typePicked(); });
    // Type and multiplicity share one handler, since both decide which leg rows show and what has
    // to be repaired.
    for (int id : {legTypeId, legMultiplicityId})
        onCombo(id, [this] {
            componentChanged([this] { showLegRows(false); }, &CPropPageExtrusion::repairLegs);
        });
    for (int id : {suspensionTypeId, suspensionMultiplicityId})
        onCombo(id, [this] {
            componentChanged([this] { showLegRows(true); }, &CPropPageExtrusion::repairSuspensions);
        });
    onCombo(chuteTypeId, [this] {
        componentChanged([this] { showChuteRows(); }, &CPropPageExtrusion::repairChute);
    });
    if (auto* crossbars = qobject_cast<QAbstractButton*>(control(crossbarsId)))
        QObject::connect(crossbars, &QAbstractButton::clicked, this, [this] {
            componentChanged([this] { showRailRows(); }, &CPropPageExtrusion::repairRailbars);
        });
    // textEdited fires for typing but not for setText, so the value that repairLanes writes back
    // does not call this handler again. The marker row depends on the count, so the rows are
    // refreshed with each typed change.
    QObject::connect(numEdit(laneCountId), &QLineEdit::textEdited, this, [this] {
        componentChanged(
            [this] {
                // For types without a lane count field the rows stay untouched; showing them here
                // would bring up lane controls in a layout that has none.
                if (lanesShown_ && laneCountShown_)
                    showLaneRows();
            },
            &CPropPageExtrusion::repairLanes);
    });
    for (const auto& [id, edit] : numEdits_) {
        // The lane count has its own handler above, with row update and repair. Connecting it here
        // too would start a second preview for one keystroke.
        if (id == laneCountId)
            continue;
        // textChanged also fires for values set by code, which is why the methods that write to
        // the fields set filling_ first.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!filling_)
                configurationEdited();
        });
    }
    for (const ExtComponentButton& entry : extComponentButtons)
        if (CMaterialButton* button = materialButton(entry.id))
            QObject::connect(button, &QAbstractButton::clicked, this,
                             [this, component = std::string(entry.component)] {
                                 editComponentMaterial(component);
                             });
    // Width and base height are settings of their own and no part of the configuration. Typing
    // only sets their change flag, which CommitValues passes on with the value.
    QObject::connect(&baseHeight_.field(), &QLineEdit::textEdited, this,
                     [this] { baseHeight_.SetChangeFlag(true); });
    QObject::connect(&width_.field(), &QLineEdit::textEdited, this,
                     [this] { width_.SetChangeFlag(true); });
    QObject::connect(&width_.field(), &QLineEdit::editingFinished, this, [this] {
        // A width that cannot be read or is not positive becomes 1, its change flag kept.
        double width = 0;
        if (!width_.GetWindowValue(width) || width <= 0) {
            const bool changed = width_.GetChangeFlag();
            width_.field().setLengthValue(1);
            width_.SetChangeFlag(changed);
        }
    });
    if (auto* add = qobject_cast<QAbstractButton*>(control(addId)))
        QObject::connect(add, &QAbstractButton::clicked, this, [this] { grid_->addSegment(); });
    if (auto* remove = qobject_cast<QAbstractButton*>(control(deleteId)))
        QObject::connect(remove, &QAbstractButton::clicked, this,
                         [this] { grid_->deleteSelectedSegments(); });
}

AttrIndexedExtrusionConfig* CPropPageExtrusion::configurationSetting() const {
    return ObjectSetting<AttrIndexedExtrusionConfig>(GetGraphObject(),
                                                     ExtrusionObject::extConfigurationAttribute)
        .attribute();
}

// Returns null when the object is not an extrusion. LoadValues and CommitValues check the object
// first and then use the result directly.
Attribute* CPropPageExtrusion::pathSetting() const {
    GraphObject* object = GetGraphObject();
    return isExtrusionObject(object) ? object->attribute(ExtrusionObject::extSegmentsAttribute)
                                     : nullptr;
}

ConveyorType CPropPageExtrusion::conveyorType() const {
    const QComboBox* box = combo(typeId);
    const int index = box ? box->currentIndex() : 0;
    // Relies on the box entries having the order of the enumerators, with suspensionTrack as the
    // last. No selection (-1), a missing box or an index beyond the end all count as userDefined,
    // the type that is edited in the grid.
    return index < 0 || index > static_cast<int>(ConveyorType::suspensionTrack)
               ? ConveyorType::userDefined
               : static_cast<ConveyorType>(index);
}

double CPropPageExtrusion::objectWidth() {
    return LengthFields::read(width_.field());
}

// Ids without a control are skipped, so a list may name a row that the dialog does not have.
void CPropPageExtrusion::showRow(std::initializer_list<int> ids, bool shown) {
    for (int id : ids)
        if (QWidget* widget = control(id))
            widget->setVisible(shown);
}

void CPropPageExtrusion::showGroup(int groupId, bool shown) {
    showRow({groupId}, shown);
}

void CPropPageExtrusion::LoadValues() {
    GraphObject* object = GetGraphObject();
    auto* configuration = configurationSetting();
    // Leaves the page as it was when the controls are not made yet or the object has no extrusion
    // configuration.
    if (!numEdit(laneCountId) || !isExtrusionObject(object) || !configuration)
        return;
    // From here to the end, changes to the fields come from the page. Otherwise filling them would
    // set the change flag and start previews of half-loaded settings.
    filling_ = true;
    liveAttributes_.clear();
    Attribute* path = pathSetting();
    if (CInheritButton* inherit = pathInherit())
        inherit->SetChangeFlag(path->hasFlag(Attribute::owned));
    const auto* width =
        ObjectSetting<Attribute_Real>(object, ExtrusionObject::widthAttribute).attribute();
    const auto* base =
        ObjectSetting<Attribute_Real>(object, ExtrusionObject::baseHeightAttribute).attribute();
    width_.field().setLengthValue(width->value());
    width_.SetChangeFlag(width->hasFlag(Attribute::owned));
    baseHeight_.field().setLengthValue(base->value());
    baseHeight_.SetChangeFlag(base->hasFlag(Attribute::owned));
    // A working copy. The builder and the grid change segments_, and the object sees the result
    // only when PreviewValues or CommitValues stores it.
    segments_ = configuration->value();
    liveAttributes_.push_back({path});
    liveAttributes_.push_back({configuration});
    for (int id : extUnitLabelIds)
        if (auto* label = qobject_cast<QLabel*>(control(id)))
            label->setText(LengthFields::unitName());

    // The recognizer gets the present contents of the controls as a start, overwrites what it
    // finds in the segments and reports in written, one bit per component, what it has filled in.
    ConveyorSettings settings = readSettings(ConveyorType::userDefined);
    int written = 0;
    const ConveyorType type =
        ConveyorConfigurationRecognizer(segments_).recognise(settings, materials_, &written);
    using R = ConveyorConfigurationRecognizer;
    // Read afresh, so that only components with their bit set replace what the controls hold. For
    // a recognised tube, tubeBit brings in its thickness, while the roller fields keep their
    // values for a later change of type.
    ConveyorSettings shown = readSettings(ConveyorType::userDefined);
    if (written & R::legsBit)
        shown.legs = settings.legs;
    if (written & R::suspensionsBit)
        shown.suspensions = settings.suspensions;
    if (written & R::rollersBit)
        shown.rollers = settings.rollers;
    if (written & R::railbarsBit)
        shown.railbars = settings.railbars;
    if (written & R::tubeBit)
        shown.tube = settings.tube;
    if (written & R::chuteBit)
        shown.chute = settings.chute;
    if (written & R::lanesBit)
        shown.lanes = settings.lanes;
    if (written & R::frameBit)
        shown.frame = settings.frame;
    // Has to come before showTypeControls, which reads the leg boxes and other fields to decide on
    // rows and repairs.
    writeSettings(shown);
    // showTypeControls fills the grid only for a type picked by the user, so loading has to do it
    // here.
    if (type == ConveyorType::userDefined)
        grid_->fillGrid();
    combo(typeId)->setCurrentIndex(static_cast<int>(type));
    // Passing false leaves out the rules that shrink frame or rail widths to fit the object; they
    // are meant for a newly picked type and would alter loaded values.
    showTypeControls(type, false);
    // Starts as the owned state. Without an edit, CommitValues therefore stores an owned
    // configuration again and reinherits an inherited one.
    configuration_.SetChangeFlag(configuration->hasFlag(Attribute::owned));
    filling_ = false;
    RememberOwnership();
}

// Turns the controls into settings without changing them. The type matters in two places: a
// suspension track has no crossbars, and the frame width counts only for belt and roller
// conveyors. The combo boxes and number edits must exist.
ConveyorSettings CPropPageExtrusion::readSettings(ConveyorType type) const {
    ConveyorSettings read;
    const auto legs = [this](int typeBox, int multiplicityBox, int diameter, int distance,
                             int notDefined, bool suspension) {
        LegSettings out;
        const int index = combo(typeBox)->currentIndex();
        // Both entry 0 and no selection (-1) mean that the component is absent. validateSettings
        // looks at the box itself to tell the two apart.
        out.present = index > noLegs;
        out.valid = index != notDefined;
        if (out.present && out.valid)
            out.kind = static_cast<std::uint8_t>(index - 1);
        out.diameter = lengthIn(*numEdit(diameter));
        const int multiplicity = combo(multiplicityBox)->currentIndex();
        out.multiplicity = multiplicity < 0 ? LegSettings::anchors
                                            : static_cast<LegSettings::Multiplicity>(multiplicity);
        // The distance field is hidden for the other multiplicities, so a leftover number in it is
        // not read.
        out.distance =
            out.multiplicity == LegSettings::equidistant ? lengthIn(*numEdit(distance)) : 0;
        // The ceiling height belongs to suspensions only; for legs the offset is 0.
        out.endOffset = suspension ? lengthIn(*numEdit(ceilingHeightId)) : 0;
        return out;
    };
    read.legs =
        legs(legTypeId, legMultiplicityId, legDiameterId, legDistanceId, legsNotDefined, false);
    read.suspensions = legs(suspensionTypeId, suspensionMultiplicityId, suspensionDiameterId,
                            suspensionDistanceId, suspensionsNotDefined, true);
    read.rollers.diameter = lengthIn(*numEdit(rollerDiameterId));
    read.railbars.count = wholeCountIn(*numEdit(railCountId));
    read.railbars.width = lengthIn(*numEdit(railWidthId));
    const auto* crossbars = qobject_cast<const QAbstractButton*>(control(crossbarsId));
    // showRailRows hides the check box for a suspension track, where it may still be checked from
    // an earlier type. It must not add crossbars then.
    read.railbars.crossbars =
        crossbars && crossbars->isChecked() && type != ConveyorType::suspensionTrack;
    read.railbars.crossbarDistance =
        read.railbars.crossbars ? lengthIn(*numEdit(crossbarDistanceId)) : 0;
    read.tube.thickness = lengthIn(*numEdit(tubeThicknessId));
    read.chute.thickness = lengthIn(*numEdit(chuteThicknessId));
    const int chute = combo(chuteTypeId)->currentIndex();
    read.chute.kind =
        chute < 0 ? ChuteSettings::solidRectangular : static_cast<ChuteSettings::Kind>(chute);
    // The count field is shown only for rails; for the other kinds there is one chute.
    read.chute.count =
        read.chute.kind == ChuteSettings::rails ? wholeCountIn(*numEdit(chuteCountId)) : 1;
    read.lanes.count = wholeCountIn(*numEdit(laneCountId));
    read.lanes.height = lengthIn(*numEdit(laneHeightId));
    read.frame.height = lengthIn(*numEdit(frameHeightId));
    const bool frameWidthInUse =
        type == ConveyorType::beltConveyor || type == ConveyorType::rollerConveyor;
    // For the other types the width reads as 1 whatever the field says. LoadValues reads with
    // userDefined, so unless a frame is recognised, writeSettings puts this 1 into the field; the
    // frame width rule in showTypeControls can reduce it later.
    read.frame.width = frameWidthInUse ? lengthIn(*numEdit(frameWidthId)) : 1;
    return read;
}

void CPropPageExtrusion::writeSettings(const ConveyorSettings& settings) {
    // The old state is kept and put back at the end instead of clearing the flag. LoadValues calls
    // this with filling_ already set, and clearing it here would let its remaining changes through
    // to the handlers. The methods below do the same.
    const bool wasFilling = std::exchange(filling_, true);
    const auto legs = [this](const LegSettings& in, int typeBox, int multiplicityBox, int diameter,
                             int distance, int notDefined) {
        // An absent or undefined component only sets the type box. Its diameter, multiplicity and
        // distance fields keep their values and are there again when a type is chosen.
        if (!in.present)
            combo(typeBox)->setCurrentIndex(noLegs);
        else if (!in.valid)
            combo(typeBox)->setCurrentIndex(notDefined);
        else {
            // The reverse of readSettings: kind 2 selects entry 3.
            combo(typeBox)->setCurrentIndex(in.kind + 1);
            numEdit(diameter)->setLengthValue(in.diameter);
            combo(multiplicityBox)->setCurrentIndex(in.multiplicity);
            // For other multiplicities readSettings gives a distance of 0; writing it would wipe
            // the number in the hidden field.
            if (in.multiplicity == LegSettings::equidistant)
                numEdit(distance)->setLengthValue(in.distance);
        }
    };
    legs(settings.legs, legTypeId, legMultiplicityId, legDiameterId, legDistanceId, legsNotDefined);
    legs(settings.suspensions, suspensionTypeId, suspensionMultiplicityId, suspensionDiameterId,
         suspensionDistanceId, suspensionsNotDefined);
    if (settings.suspensions.present && settings.suspensions.valid)
        numEdit(ceilingHeightId)->setLengthValue(settings.suspensions.endOffset);
    numEdit(rollerDiameterId)->setLengthValue(settings.rollers.diameter);
    numEdit(railCountId)->SetValue(settings.railbars.count);
    if (auto* crossbars = qobject_cast<QAbstractButton*>(control(crossbarsId)))
        crossbars->setChecked(settings.railbars.crossbars);
    // As with the leg distance, the 0 read for missing crossbars is not written over the field.
    if (settings.railbars.crossbars)
        numEdit(crossbarDistanceId)->setLengthValue(settings.railbars.crossbarDistance);
    numEdit(railWidthId)->setLengthValue(settings.railbars.width);
    numEdit(tubeThicknessId)->setLengthValue(settings.tube.thickness);
    numEdit(chuteThicknessId)->setLengthValue(settings.chute.thickness);
    combo(chuteTypeId)->setCurrentIndex(settings.chute.kind);
    numEdit(chuteCountId)->SetValue(settings.chute.count);
    numEdit(laneCountId)->SetValue(settings.lanes.count);
    numEdit(laneHeightId)->setLengthValue(settings.lanes.height);
    numEdit(frameHeightId)->setLengthValue(settings.frame.height);
    numEdit(frameWidthId)->setLengthValue(settings.frame.width);
    refreshMaterialButtons();
    filling_ = wasFilling;
}

void CPropPageExtrusion::refreshMaterialButtons() {
    for (const ExtComponentButton& entry : extComponentButtons) {
        const auto found = materials_.find(std::string_view(entry.component));
        // A component without an entry in materials_ leaves its button with the material it
        // already shows.
        if (found == materials_.end())
            continue;
        if (CMaterialButton* button = materialButton(entry.id)) {
            button->setMaterial(found->second.get());
            button->update();
        }
    }
}

void CPropPageExtrusion::showLegRows(bool suspensions) {
    const int typeBox = suspensions ? suspensionTypeId : legTypeId;
    const int index = combo(typeBox)->currentIndex();
    // Without legs or with an undefined type, only the type row remains. With a real type the
    // other rows appear, and the distance row only if the multiplicity is equidistant.
    const bool rows =
        index > noLegs && index != (suspensions ? suspensionsNotDefined : legsNotDefined);
    const bool equidistant =
        rows && combo(suspensions ? suspensionMultiplicityId : legMultiplicityId)->currentIndex() ==
                    LegSettings::equidistant;
    if (suspensions) {
        showRow({5970, suspensionTypeId}, true);
        showRow({5972, suspensionMultiplicityId, 5974, suspensionMaterialId, 5976,
                 suspensionDiameterId, 5985, 5980, ceilingHeightId, 5986},
                rows);
        showRow({5978, suspensionDistanceId, 5984}, equidistant);
    } else {
        showRow({5950, legTypeId}, true);
        showRow({5952, legMultiplicityId, 5954, legMaterialId, 5956, legDiameterId, 5983}, rows);
        showRow({5958, legDistanceId, 5982}, equidistant);
    }
}

void CPropPageExtrusion::showRailRows() {
    const auto* crossbars = qobject_cast<const QAbstractButton*>(control(crossbarsId));
    // A suspension track shows only the material of its rail, since repairRailbars fixes its count
    // at 1 and its width at 1.
    const bool full = !suspensionMode_;
    showRow({6000, railMaterialId}, true);
    showRow({6002, railCountId, 6004, railWidthId, 5999, crossbarsId}, full);
    const bool withCrossbars = full && crossbars && crossbars->isChecked();
    showRow({crossbarMaterialId, 6007, crossbarDistanceId, 5998}, withCrossbars);
}

void CPropPageExtrusion::showChuteRows() {
    showRow({6020, chuteTypeId, 6022, chuteMaterialId, 6024, chuteThicknessId, 6028}, true);
    showRow({6026, chuteCountId}, combo(chuteTypeId)->currentIndex() == ChuteSettings::rails);
}

void CPropPageExtrusion::showLaneRows() {
    showRow({6030, laneMaterialId, 6032, laneHeightId, 6045}, true);
    showRow({6036, laneCountId}, laneCountShown_);
    // Markers need at least two lanes: a count of 1 hides the row, 2 shows it.
    showRow({6038, markerMaterialId}, laneCountShown_ && wholeCountIn(*numEdit(laneCountId)) >= 2);
}

// Lays out the page for a type: hides the component rows, sets the mode flags, then shows and
// repairs the groups of that type. picked tells a choice by the user from loading; only the former
// adapts widths to the object and refills the grid.
void CPropPageExtrusion::showTypeControls(ConveyorType type, bool picked) {
    const bool wasFilling = std::exchange(filling_, true);
    // Hiding everything first means that the switch below only has to show things, and nothing of
    // the previous type can stay behind.
    for (const DialogControlRow& row : extrusionRows)
        if (row.y >= extComponentTop && row.id != configurationId)
            showRow({row.id}, false);
    grid_->setVisible(false);
    // These flags must be set before the switch, because the row and repair methods it calls read
    // them: showRailRows and repairRailbars use suspensionMode_, showLaneRows uses
    // laneCountShown_, and repairFrame uses lanesShown_ and rollersShown_.
    suspensionMode_ = type == ConveyorType::suspensionTrack;
    lanesShown_ = type == ConveyorType::track || type == ConveyorType::beltConveyor;
    rollersShown_ = type == ConveyorType::rollerConveyor;
    laneCountShown_ = type == ConveyorType::track;
    frameWidthShown_ = type == ConveyorType::beltConveyor || type == ConveyorType::rollerConveyor;
    const double width = objectWidth();
    // The count field is hidden for these types, but readSettings still reads it. Without the
    // reset, a belt conveyor would take over three lanes from a track chosen before.
    if (type != ConveyorType::track && type != ConveyorType::userDefined)
        numEdit(laneCountId)->SetValue(1);
    const auto legs = [this] {
        showGroup(legGroupId, true);
        showLegRows(false);
        repairLegs();
    };
    const auto frame = [this] {
        showGroup(frameGroupId, true);
        showRow({6040, frameMaterialId, 6042, frameHeightId, 6044}, true);
        showRow({5987, frameWidthId, 5989}, frameWidthShown_);
        repairFrame();
    };
    // A frame of half the object width or more is cut to 2.5 percent of it. With an object width
    // of 0.8, a frame width of 0.5 is at least 0.4 and becomes 0.02; 0.3 stays.
    const auto frameWidthRule = [this, picked, width] {
        if (picked && lengthIn(*numEdit(frameWidthId)) >= width / 2)
            numEdit(frameWidthId)->setLengthValue(0.025 * width);
    };
    const auto lanes = [this] {
        showGroup(laneGroupId, true);
        showLaneRows();
        repairLanes();
    };
    switch (type) {
    case ConveyorType::userDefined:
        showGroup(componentsGroupId, true);
        showRow({addId, deleteId}, true);
        grid_->setVisible(true);
        if (picked)
            grid_->fillGrid();
        break;
    case ConveyorType::track:
        legs();
        lanes();
        break;
    case ConveyorType::beltConveyor:
        // Runs before frame(), so that repairFrame has the last word: an object width of 0 makes
        // the rule write 0, which repairFrame turns into 0.05.
        frameWidthRule();
        legs();
        lanes();
        frame();
        break;
    case ConveyorType::rollerConveyor:
        frameWidthRule();
        legs();
        showGroup(rollerGroupId, true);
        showRow({5990, rollerMaterialId, 5992, rollerDiameterId, 5997}, true);
        repairRollers();
        frame();
        break;
    case ConveyorType::railConveyor:
        // Bars of half the object width or more are replaced with two narrow ones. For an object
        // width of 1, a bar width of 0.6 becomes 0.05.
        if (picked && lengthIn(*numEdit(railWidthId)) >= width / 2) {
            numEdit(railCountId)->SetValue(2);
            numEdit(railWidthId)->setLengthValue(0.05 * width);
        }
        legs();
        showGroup(railGroupId, true);
        showRailRows();
        repairRailbars();
        frame();
        break;
    case ConveyorType::tubeConveyor:
        legs();
        showGroup(tubeGroupId, true);
        showRow({6010, tubeMaterialId, 6012, tubeThicknessId, 6014}, true);
        repairTube();
        break;
    case ConveyorType::chuteConveyor:
        legs();
        showGroup(chuteGroupId, true);
        showChuteRows();
        repairChute();
        break;
    case ConveyorType::suspensionTrack:
        showGroup(suspensionGroupId, true);
        showLegRows(true);
        repairSuspensions();
        // The rail group is shared with the rail conveyor; suspensionMode_ reduces it to the
        // material row and fixes count and width.
        showGroup(railGroupId, true);
        showRailRows();
        repairRailbars();
        break;
    }
    filling_ = wasFilling;
}

void CPropPageExtrusion::repairLegs() {
    repairLegRows(false);
}

void CPropPageExtrusion::repairSuspensions() {
    repairLegRows(true);
}

// Makes the fields of legs or suspensions usable, so that what is then read can pass
// validateSettings. Fields are repaired even while no legs are chosen; they are ready when a type
// is picked.
void CPropPageExtrusion::repairLegRows(bool suspensions) {
    const bool wasFilling = std::exchange(filling_, true);
    QComboBox* type = combo(suspensions ? suspensionTypeId : legTypeId);
    QComboBox* multiplicity = combo(suspensions ? suspensionMultiplicityId : legMultiplicityId);
    CNumEdit& diameter = *numEdit(suspensions ? suspensionDiameterId : legDiameterId);
    CNumEdit& distance = *numEdit(suspensions ? suspensionDistanceId : legDistanceId);
    if (type->currentIndex() < 0) {
        type->setCurrentIndex(noLegs);
        // The type has just changed from no selection to no legs, so the rows shown before may not
        // fit any more.
        showLegRows(suspensions);
    } else {
        if (multiplicity->currentIndex() < 0)
            multiplicity->setCurrentIndex(LegSettings::anchors);
        if (repairableEdit(diameter) && lengthIn(diameter) <= 0)
            diameter.setLengthValue(0.1);
        if (multiplicity->currentIndex() == LegSettings::equidistant) {
            // An empty field gets 2 before the comparison below, which would otherwise derive the
            // distance from the diameter.
            if (distance.text().isEmpty())
                distance.setLengthValue(2);
            // validateSettings wants the diameter to be smaller than the distance. A diameter of
            // 0.5 with a distance of 0.4 moves the distance to 0.525. While either field holds a
            // lone point, nothing is compared.
            if (repairableEdit(diameter) && repairableEdit(distance) &&
                lengthIn(diameter) >= lengthIn(distance))
                distance.setLengthValue(lengthIn(diameter) * 1.05);
        }
        CNumEdit& ceiling = *numEdit(ceilingHeightId);
        // Only an empty ceiling height is filled in; zero and negative values stay as typed.
        if (suspensions && ceiling.text().isEmpty())
            ceiling.setLengthValue(5);
    }
    filling_ = wasFilling;
}

void CPropPageExtrusion::repairRollers() {
    const bool wasFilling = std::exchange(filling_, true);
    CNumEdit& diameter = *numEdit(rollerDiameterId);
    if (repairableEdit(diameter) && lengthIn(diameter) <= 0)
        diameter.setLengthValue(0.1);
    filling_ = wasFilling;
}

void CPropPageExtrusion::repairRailbars() {
    const bool wasFilling = std::exchange(filling_, true);
    CNumEdit& count = *numEdit(railCountId);
    CNumEdit& width = *numEdit(railWidthId);
    CNumEdit& distance = *numEdit(crossbarDistanceId);
    // Comes before the next test, which would make an empty count 1. Outside a suspension track,
    // an empty field gives 2 and a typed 0 gives 1.
    if (count.text().isEmpty())
        count.SetValue(2);
    if (repairableEdit(count) && (wholeCountIn(count) <= 0 || suspensionMode_))
        count.SetValue(1);
    if (repairableEdit(width) && lengthIn(width) <= 0)
        width.setLengthValue(0.05);
    // Overrides what the width field held, even a valid number, because a suspension track has a
    // single rail of fixed width.
    if (suspensionMode_)
        width.setLengthValue(1);
    const auto* crossbars = qobject_cast<const QAbstractButton*>(control(crossbarsId));
    // The limit of 1e-6 is the one validateSettings uses, so a distance left alone here is
    // accepted there. An unchecked box leaves the field as it is.
    if (crossbars && crossbars->isChecked() && repairableEdit(distance) &&
        lengthIn(distance) < 1e-6)
        distance.setLengthValue(0.2);
    filling_ = wasFilling;
}

void CPropPageExtrusion::repairTube() {
    const bool wasFilling = std::exchange(filling_, true);
    CNumEdit& thickness = *numEdit(tubeThicknessId);
    if (repairableEdit(thickness) && lengthIn(thickness) <= 0)
        thickness.setLengthValue(0.05);
    filling_ = wasFilling;
}

void CPropPageExtrusion::repairChute() {
    const bool wasFilling = std::exchange(filling_, true);
    if (combo(chuteTypeId)->currentIndex() < 0) {
        combo(chuteTypeId)->setCurrentIndex(ChuteSettings::solidRectangular);
        showChuteRows();
    }
    CNumEdit& thickness = *numEdit(chuteThicknessId);
    if (repairableEdit(thickness) && lengthIn(thickness) <= 0)
        thickness.setLengthValue(0.05);
    // Chute rails need at least two, as validateSettings demands: an empty field becomes 4, a
    // typed 1 becomes 2, and 3 stays.
    if (combo(chuteTypeId)->currentIndex() == ChuteSettings::rails) {
        CNumEdit& count = *numEdit(chuteCountId);
        if (count.text().isEmpty())
            count.SetValue(4);
        else if (repairableEdit(count) && wholeCountIn(count) <= 1)
            count.SetValue(2);
    }
    filling_ = wasFilling;
}

void CPropPageExtrusion::repairLanes() {
    const bool wasFilling = std::exchange(filling_, true);
    CNumEdit& count = *numEdit(laneCountId);
    if (repairableEdit(count)) {
        const int whole = wholeCountIn(count);
        if (whole > 0) {
            // The text is rewritten only if the number is not whole, as 2.7, which becomes 2.
            // Rewriting a good number at each keystroke would disturb the typing.
            if (count.GetValue() != whole)
                count.SetValue(whole);
        } else {
            count.SetValue(1);
        }
    }
    CNumEdit& height = *numEdit(laneHeightId);
    if (repairableEdit(height) && lengthIn(height) <= 0)
        height.setLengthValue(0.1);
    filling_ = wasFilling;
}

void CPropPageExtrusion::repairFrame() {
    const bool wasFilling = std::exchange(filling_, true);
    CNumEdit& height = *numEdit(frameHeightId);
    if (repairableEdit(height) && lengthIn(height) <= 0)
        height.setLengthValue(0.1);
    CNumEdit& width = *numEdit(frameWidthId);
    // A rail conveyor has a frame but no width field on display, so a value there is left alone.
    if ((lanesShown_ || rollersShown_) && repairableEdit(width) && lengthIn(width) <= 0)
        width.setLengthValue(0.05);
    filling_ = wasFilling;
}

// The common path of a component edit. Rows come first, then the repair, which sets filling_ so
// that its own changes start no preview; the single preview at the end sees the repaired fields.
void CPropPageExtrusion::componentChanged(std::function<void()> rows, Repair repair) {
    rows();
    (this->*repair)();
    configurationEdited();
}

// Prepares materials, fields and segments for the newly chosen type, with previews held back by
// switchingType_ until all of them fit together. One preview then shows the result.
void CPropPageExtrusion::typePicked() {
    const ConveyorType type = conveyorType();
    switchingType_ = true;
    ConveyorConfigurationBuilder builder(segments_, materials_);
    // Has to come before the refresh, so that the buttons show the materials just added for
    // components new to this type.
    builder.supplyDefaultMaterials(type);
    refreshMaterialButtons();
    showTypeControls(type, true);
    builder.removeForeignSegments(type);
    configuration_.SetChangeFlag(true);
    switchingType_ = false;
    preview();
}

void CPropPageExtrusion::configurationEdited() {
    configuration_.SetChangeFlag(true);
    setModified(true);
    preview();
}

void CPropPageExtrusion::preview() {
    // While the host loads its pages or the type is being switched, the controls are only partly
    // filled, and a preview would store a mixture in the object.
    if (!host().isLoading() && !switchingType_)
        host().PreviewPages();
}

void CPropPageExtrusion::editComponentMaterial(const std::string& component) {
    const auto found = materials_.find(component);
    // The dialog edits a temporary button. If it returns false, neither materials_ nor the button
    // on the page has changed.
    CMaterialButton edited;
    edited.setMaterial(found == materials_.end() ? nullptr : found->second.get());
    if (!MaterialDialog::editButtonMaterial(edited, this))
        return;
    // Adds the entry if the component had none. The reference in the map is taken before the
    // temporary button goes away.
    materials_.insert_or_assign(component, JtRef<JtMaterial>(edited.material()));
    refreshMaterialButtons();
    configurationEdited();
}

// Decides whether the controls describe a configuration that PreviewValues may store. The first
// switch checks legs or suspensions and settles userDefined and suspensionTrack; the second checks
// the parts special to the remaining types.
bool CPropPageExtrusion::validateSettings(ConveyorType type) const {
    const ConveyorSettings s = readSettings(type);
    const auto legsValid = [](const LegSettings& legs) {
        if (!legs.valid)
            return false;
        // Absent legs need no further numbers. This comes after the test for an undefined entry,
        // which is present but cannot be built from the settings.
        if (!legs.present)
            return true;
        // Equidistant legs must not touch: a diameter of 0.1 with a distance of 0.1 is refused,
        // with 0.2 it passes.
        return legs.diameter > 0 &&
               (legs.multiplicity != LegSettings::equidistant || legs.diameter < legs.distance);
    };
    const auto legRowValid = [this](int typeBox, int multiplicityBox) {
        // A type box without a selection is refused, while the entry for no legs is accepted even
        // if the multiplicity has no selection.
        return combo(typeBox)->currentIndex() >= 0 && (combo(typeBox)->currentIndex() == noLegs ||
                                                       combo(multiplicityBox)->currentIndex() >= 0);
    };
    switch (type) {
    case ConveyorType::userDefined:
        return true;
    case ConveyorType::suspensionTrack:
        return legRowValid(suspensionTypeId, suspensionMultiplicityId) &&
               legsValid(s.suspensions) && s.railbars.width > 0;
    default:
        if (!legRowValid(legTypeId, legMultiplicityId) || !legsValid(s.legs))
            return false;
        break;
    }
    switch (type) {
    case ConveyorType::track:
        return s.lanes.count >= 1;
    case ConveyorType::beltConveyor:
        return s.lanes.height > 0 && s.frame.height > 0 && s.frame.width > 0;
    case ConveyorType::rollerConveyor:
        return s.rollers.diameter > 0 && s.frame.height > 0 && s.frame.width > 0;
    case ConveyorType::railConveyor:
        // The crossbar distance matters only with crossbars; its lower limit is the one
        // repairRailbars works with.
        return s.railbars.count >= 1 && s.railbars.width > 0 &&
               (!s.railbars.crossbars || s.railbars.crossbarDistance >= 1e-6);
    case ConveyorType::tubeConveyor:
        // repairTube leaves a lone point alone, and this lets it pass here as well, although it is
        // no thickness yet.
        return s.tube.thickness > 0 || numEdit(tubeThicknessId)->IsLonePoint();
    case ConveyorType::chuteConveyor:
        return combo(chuteTypeId)->currentIndex() >= 0 && s.chute.thickness > 0 &&
               (s.chute.kind != ChuteSettings::rails || s.chute.count >= 2);
    default:
        return true;
    }
}

// Changes only the working copy segments_; storing it in the object is up to the caller. A
// user-defined configuration comes from the grid, the other types are built from their settings.
void CPropPageExtrusion::buildConfiguration(ConveyorType type) {
    if (type == ConveyorType::userDefined) {
        grid_->readGridIntoSegments();
        return;
    }
    // Nothing in the core displays fluids, so no part is moved aside for them.
    ConveyorConfigurationBuilder(segments_, materials_).build(type, readSettings(type), false);
}

void CPropPageExtrusion::PreviewValues() {
    OptViewList::requestFullRedraw();
    AttrIndexedExtrusionConfig* configuration = configurationSetting();
    if (!configuration || !numEdit(laneCountId))
        return;
    const ConveyorType type = conveyorType();
    // Rebuilds segments_ before the check. If the settings are then refused, the object keeps the
    // configuration stored last.
    buildConfiguration(type);
    if (!validateSettings(type))
        return;
    // Taken once, just before the first preview overwrites the setting. Copying again later would
    // make Cancel return to a previewed state.
    if (!savedConfiguration_)
        savedConfiguration_ = configuration->value();
    configuration->set(segments_);
}

// Stores width, base height, path and configuration one after the other, each by its own change
// flag: a set flag keeps a value of the object's own, a cleared one gives it back to inheritance.
void CPropPageExtrusion::CommitValues() {
    GraphObject* object = GetGraphObject();
    AttrIndexedExtrusionConfig* configuration = configurationSetting();
    if (!configuration || !numEdit(laneCountId) || !isExtrusionObject(object))
        return;
    const auto commitLength = [](EditChCtrl& control, Attribute_Real& setting) {
        commitSetting(setting, control.GetChangeFlag(), LengthFields::read(control.field()));
    };
    commitLength(
        width_,
        *ObjectSetting<Attribute_Real>(object, ExtrusionObject::widthAttribute).attribute());
    commitLength(
        baseHeight_,
        *ObjectSetting<Attribute_Real>(object, ExtrusionObject::baseHeightAttribute).attribute());
    Attribute* path = pathSetting();
    const CInheritButton* inherit = pathInherit();
    // The path itself is not edited on this page, only its ownership. A cleared button reinherits
    // it; otherwise a path still inherited is made the object's own.
    if (inherit && !inherit->GetChangeFlag())
        reinheritSetting(*path);
    else if (!path->hasFlag(Attribute::owned))
        path->makeOwn(true);
    if (configuration_.GetChangeFlag()) {
        // Built again from the controls, since segments_ need not match them if no preview has
        // run.
        buildConfiguration(conveyorType());
        configuration->set(segments_);
    } else {
        reinheritSetting(*configuration);
    }
}

void CPropPageExtrusion::OnHostCancel() {
    // Without a preview nothing was saved, so there is nothing to put back and only the base class
    // acts.
    if (AttrIndexedExtrusionConfig* configuration = configurationSetting();
        configuration && savedConfiguration_)
        configuration->set(*savedConfiguration_);
    PropPageBase::OnHostCancel();
}

void CPropPageExtrusion::DiscardUndoData() {
    // Makes the present configuration the new starting point: the next preview saves a fresh copy
    // for Cancel.
    savedConfiguration_.reset();
}

// Called when the path of an object was changed elsewhere; brings the open pages of that object in
// line with its new ownership.
void CPropPageExtrusion::onPolycurveChanged(const GraphObject& object) {
    for (ExtPage* page : extrusionPages()) {
        if (page->GetGraphObject() != &object)
            continue;
        Attribute* path = page->pathSetting();
        if (!path)
            continue;
        const bool owned = path->hasFlag(Attribute::owned);
        // The remembered ownership follows the outside change, so it no longer describes the state
        // from when the page was loaded.
        for (LiveAttribute& entry : page->liveAttributes_)
            if (entry.attribute == path)
                entry.wasOwned = owned;
        if (CInheritButton* inherit = page->pathInherit())
            inherit->SetChangeFlag(owned);
    }
}

// For a click the result tells whether the grid handled it; other notifications are answered with
// 1.
int CPropPageExtrusion::OnGridNotify(GridNotification& notification) {
    if (notification.hdr.code == GridNotify::Click)
        return grid_->handleClick() ? 1 : 0;
    return 1;
}

QSize CPropPageExtrusion::GetMinimumSize() const {
    const QRect group = configuration_.geometry();
    // right() and bottom() name the last pixel inside the rectangle, so 1 is added to enclose the
    // configuration group.
    return {group.right() + 1, group.bottom() + 1};
}
