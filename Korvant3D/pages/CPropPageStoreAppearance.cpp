/*
 * Moves a store's automatic drawing switch and its configuration record between two object
 * attributes and the controls. OnInitDialog puts live controls in place of the template's
 * placeholders, LoadValues fills them, and CommitValues writes the attributes or lets the
 * configuration inherit again. The change flags of the two groups carry the choice between own and
 * inherited values: loading takes them from the attributes, user edits raise them and committing
 * reads them. While loading_ is set, a fill does not count as an edit.
 */
#include "Korvant3D/pages/CPropPageStoreAppearance.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/objects/Store.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/pages/LengthFields.h"
#include "Korvant3D/pages/MaterialDialog.h"
#include "Korvant3D/pages/PagePlaceholders.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CBaseEdit.h"

#include <QComboBox>
#include <QLabel>

namespace {

using Kind = DialogControlKind;
using P = CPropPageStoreAppearance;

// Besides describing the layout, the rows are walked by updateEnableState, so a control added here
// is enabled and disabled with the others without further code.
constexpr std::array<DialogControlRow, 17> storeRows = {{
    {P::autoGraphicsId, Kind::placeholder, 0, 7, 7, 263, 170, u"Auto graphics active"},
    {P::configurationId, Kind::placeholder, 0, 14, 22, 249, 148, u"Configuration"},
    {P::typeLabelId, Kind::staticText, 0, 22, 38, 64, 8, u"Type:"},
    {P::typeId, Kind::comboBox, 0, 90, 36, 100, 14},
    {P::widthLabelId, Kind::staticText, 0, 22, 56, 64, 8, u"Width:"},
    {P::widthId, Kind::placeholder, 0, 90, 54, 60, 12},
    {P::widthUnitId, Kind::staticText, 0, 154, 56, 30, 8, u""},
    {P::depthLabelId, Kind::staticText, 0, 22, 74, 64, 8, u"Depth:"},
    {P::depthId, Kind::placeholder, 0, 90, 72, 60, 12},
    {P::depthUnitId, Kind::staticText, 0, 154, 74, 30, 8, u""},
    {P::heightLabelId, Kind::staticText, 0, 22, 92, 64, 8, u"Height:"},
    {P::heightId, Kind::placeholder, 0, 90, 90, 60, 12},
    {P::heightUnitId, Kind::staticText, 0, 154, 92, 30, 8, u""},
    {P::storageAreaLabelId, Kind::staticText, 0, 22, 114, 84, 8, u"Storage area material:"},
    {P::storageAreaMaterialId, Kind::placeholder, 0, 110, 111, 40, 14},
    {P::postLabelId, Kind::staticText, 0, 22, 134, 84, 8, u"Post material:"},
    {P::postMaterialId, Kind::placeholder, 0, 110, 131, 40, 14},
}};
constexpr DialogTemplate storeLayout{P::templateId, 0, 277, 184, storeRows};

// Both lists follow the order width, depth, height, which is also the order of edits_ and of x, y,
// z in the record; index 2 must stay the height for the test in CommitValues.
constexpr std::array<int, 3> editIds = {P::widthId, P::depthId, P::heightId};
constexpr std::array<int, 3> unitIds = {P::widthUnitId, P::depthUnitId, P::heightUnitId};
// A dimension below this is taken as none and stored as the least size.
constexpr double leastDimension = 0.000001;
// An entry of 0 is stored as 0.1, while 0.05 is above leastDimension and is stored unchanged.
constexpr double leastSize = 0.1;

template <class Setting> Setting* storeSettingOf(GraphObject* object, int index) {
    // Null comes back for a null object, an absent attribute and an attribute of another type
    // alike, so callers need a single test.
    return object ? dynamic_cast<Setting*>(object->attribute(index)) : nullptr;
}

Attr<StoreConfigurationData>* configurationOf(GraphObject* object) {
    return storeSettingOf<Attr<StoreConfigurationData>>(object, Store::autoStoreConfigAttribute);
}

Attribute_Bool* autoGraphicsOf(GraphObject* object) {
    return storeSettingOf<Attribute_Bool>(object, GraphObject::autoGraphicsActiveAttribute);
}

// The object's real origin, not the object itself.
GraphObject* storeOriginOf(GraphObject* object) {
    // An object may name itself as its origin; that counts as having none, or the store would be
    // compared with itself in CommitValues.
    GraphObject* origin = object ? object->getOrigin() : nullptr;
    return origin != object ? origin : nullptr;
}

} // namespace

CPropPageStoreAppearance::CPropPageStoreAppearance(DlgObjProperties& host)
    : PropPageBase(templateId, host) {
    DialogTemplates::add(storeLayout);
    setWindowTitle(QStringLiteral("Appearance"));
}

CPropPageStoreAppearance::~CPropPageStoreAppearance() = default;

bool CPropPageStoreAppearance::OnInitDialog() {
    if (!autoGraphics_.createControl(*this, autoGraphicsId, 0) ||
        !configuration_.createControl(*this, configurationId, 0))
        return false;
    // The frames stay behind the controls they hold.
    configuration_.group().lower();
    autoGraphicsFrame_ = &autoGraphics_.group();
    autoGraphicsFrame_->lower();
    // If the control is missing or is no combo box, type_ stays null, and loading and committing
    // then do nothing.
    type_ = dynamic_cast<QComboBox*>(control(typeId));
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        edits_[i] = replacePlaceholder<CBaseEdit>(*this, editIds[i]);
        edits_[i]->setCharSet(ValidSyntax::nonNegativeFloat);
        // textEdited fires for typing but not for text set by code, which is why OnTypeSelected
        // has to call configurationEdited itself after it swaps the numbers.
        QObject::connect(edits_[i], &QLineEdit::textEdited, this,
                         [this] { configurationEdited(); });
    }
    storageArea_ = replacePlaceholder<CMaterialButton>(*this, storageAreaMaterialId);
    post_ = replacePlaceholder<CMaterialButton>(*this, postMaterialId);
    for (CMaterialButton* button : {storageArea_, post_})
        QObject::connect(button, &QPushButton::clicked, this, [this, button] {
            // Cancel in the material dialog returns false and leaves the change flags alone.
            if (editMaterial(*button))
                configurationEdited();
        });
    QObject::connect(&autoGraphics_.checkBox(), &QCheckBox::clicked, this, [this] {
        autoGraphics_.SetChangeFlag(true);
        updateEnableState();
    });
    if (type_)
        QObject::connect(type_, &QComboBox::activated, this, [this] { OnTypeSelected(); });
    return true;
}

void CPropPageStoreAppearance::InitPage(bool first) {
    PropPageBase::InitPage(first);
    updateEnableState();
}

void CPropPageStoreAppearance::LoadValues() {
    GraphObject* object = GetGraphObject();
    const Attribute_Bool* active = autoGraphicsOf(object);
    const Attr<StoreConfigurationData>* settings = configurationOf(object);
    if (!active || !settings || !type_)
        return;
    // Set until the last control is filled, so that configurationEdited leaves the change flags as
    // the attributes give them.
    loading_ = true;
    autoGraphics_.SetChangeFlag(active->hasFlag(Attribute::owned));
    autoGraphics_.SetCheckBox(active->value());
    const StoreConfigurationData& record = settings->value();
    VantrixAPI::PopUpMenu_fill(storeFormList, *type_, record.storeType);
    // Must match the list after each fill, or the next choice in it would be compared with the
    // form of an earlier record and could swap width and height wrongly.
    shownType_ = record.storeType;
    const std::array<double, 3> dimensions = {record.dimensions.x, record.dimensions.y,
                                              record.dimensions.z};
    for (std::size_t i = 0; i < edits_.size(); ++i)
        LengthFields::show(*edits_[i], dynamic_cast<QLabel*>(control(unitIds[i])), dimensions[i]);
    storageArea_->setMaterial(jtMaterialOf(record.storageAreaMaterial).get());
    post_->setMaterial(jtMaterialOf(record.postMaterial).get());
    configuration_.SetChangeFlag(settings->hasFlag(Attribute::owned));
    loading_ = false;
}

void CPropPageStoreAppearance::CommitValues() {
    GraphObject* object = GetGraphObject();
    Attribute_Bool* active = autoGraphicsOf(object);
    Attr<StoreConfigurationData>* settings = configurationOf(object);
    if (!active || !settings || !type_)
        return;
    const bool on = autoGraphics_.GetCheckBox();
    // Switching against the class: the store keeps graphics of its own, so that the class's
    // stay as they are.
    const Attribute_Bool* originActive = autoGraphicsOf(storeOriginOf(object));
    // Example: the class has the switch on and the store is set to off. If the graphic settings
    // are still inherited they become the store's own here, before the switch itself is written
    // below.
    Attribute* graphics = object->attribute(GraphObject::graphicSettingsAttribute);
    if (originActive && originActive->value() != on && graphics &&
        !graphics->hasFlag(Attribute::owned)) {
        graphics->makeOwn(true);
        for (int index :
             {GraphObject::internalGraphicsAttribute, GraphObject::lockedGraphicsAttribute})
            if (Attribute* names = object->attribute(index))
                names->makeOwn(false);
    }
    commitSetting(*active, autoGraphics_.GetChangeFlag(), on);
    // Asks the attribute and not the check box, since the commit above may have left an inherited
    // value in force. With the switch off the configuration is left untouched, whatever its change
    // flag says.
    if (active->value()) {
        if (configuration_.GetChangeFlag()) {
            StoreConfigurationData record;
            record.storeType =
                static_cast<char>(VantrixAPI::PopUpMenu_inqActiveToken(storeFormList, *type_));
            // Pointers in the order of edits_, so one loop can fill the three members.
            double* dimensions[] = {&record.dimensions.x, &record.dimensions.y,
                                    &record.dimensions.z};
            for (std::size_t i = 0; i < edits_.size(); ++i) {
                double length = LengthFields::read(*edits_[i]);
                // A floor store may lie flat.
                const bool mayBeFlat = i == 2 && record.storeType == '0';
                // For form '0' a height of 0 stays 0, but a width of 0 still becomes 0.1; for the
                // other forms a height of 0 becomes 0.1 too.
                if (!mayBeFlat && length < leastDimension)
                    length = leastSize;
                *dimensions[i] = length;
            }
            record.storageAreaMaterial = packedMaterialOf(storageArea_->material(), Material{});
            record.postMaterial = packedMaterialOf(post_->material(), Material{});
            // The record is replaced as a whole; width, materials and form cannot be own and
            // inherited separately.
            settings->set(record);
        } else {
            reinheritSetting(*settings);
        }
    }
    OptViewList::requestRedraw();
}

void CPropPageStoreAppearance::OnTypeSelected() {
    if (!type_)
        return;
    const char type =
        static_cast<char>(VantrixAPI::PopUpMenu_inqActiveToken(storeFormList, *type_));
    // Choosing the form already shown must not swap the numbers or make the configuration the
    // store's own.
    if (type == shownType_)
        return;
    // A shelf stands up what a floor store lays out: width and height change places.
    CBaseEdit& width = *edits_[0];
    CBaseEdit& height = *edits_[2];
    // Both numbers are read before either field is written, otherwise one would overwrite the
    // other.
    const double oldWidth = LengthFields::read(width);
    double newWidth = LengthFields::read(height);
    // Example: a floor store 2 wide and 0 high, changed to the scaled height form, gets height 2
    // and width 1 instead of width 0.
    if (type == StoreConfigurationData::scaledHeightType && newWidth < leastSize)
        newWidth = 1;
    LengthFields::show(height, nullptr, oldWidth);
    LengthFields::show(width, nullptr, newWidth);
    shownType_ = type;
    configurationEdited();
}

bool CPropPageStoreAppearance::editMaterial(CMaterialButton& button) {
    return MaterialDialog::editButtonMaterial(button, this);
}

void CPropPageStoreAppearance::configurationEdited() {
    if (loading_)
        return;
    // Editing the configuration also makes the drawing switch the store's own, not just the
    // record.
    autoGraphics_.SetChangeFlag(true);
    configuration_.SetChangeFlag(true);
}

void CPropPageStoreAppearance::updateEnableState() {
    const bool on = autoGraphics_.GetCheckBox();
    configuration_.EnableWindow(on);
    // The outer frame is skipped because it carries the check box that has to stay clickable to
    // switch drawing on again; the inner frame was handled by EnableWindow above.
    for (const DialogControlRow& row : storeRows)
        if (row.id != autoGraphicsId && row.id != configurationId)
            if (QWidget* inside = control(row.id))
                inside->setEnabled(on);
}

QSize CPropPageStoreAppearance::GetMinimumSize() const {
    // Before the controls exist the rectangle is empty with right and bottom at -1, which gives
    // the size 0 by 0.
    const QRect frame = autoGraphicsFrame_ ? autoGraphicsFrame_->geometry() : QRect();
    return {frame.right() + 1, frame.bottom() + 1};
}
