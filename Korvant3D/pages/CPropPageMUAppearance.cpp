/*
 * Translates between the packed colour record of a moving unit's material attribute and the
 * separate colours and fractions that the shared material controls show. LoadValues unpacks the
 * record into the controls, user edits raise the change flag of the group, and CommitValues packs
 * the controls again through readMaterial. The flag then goes to commitSetting together with the
 * record. Both directions find the attribute through materialOf and do nothing without it.
 */
#include "Korvant3D/pages/CPropPageMUAppearance.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/pages/MaterialClipboard.h"
#include "Korvant3D/scene/OptViewList.h"

#include <QCheckBox>

namespace {

using Kind = DialogControlKind;

constexpr std::array<DialogControlRow, 1> muPageRows = {{
    {CPropPageMUAppearance::groupId, Kind::placeholder, 0, 7, 7, 263, 180, u"Material active"},
}};
constexpr auto muAppearanceRows = MaterialControls::withRows(muPageRows);
constexpr DialogTemplate muAppearanceLayout{CPropPageMUAppearance::templateId, 0, 277, 194,
                                            muAppearanceRows};

// The dynamic cast gives null for a missing attribute as well as for one of another type, so
// callers need just one null check.
Attr<Material>* materialOf(GraphObject* object) {
    return object ? dynamic_cast<Attr<Material>*>(
                        object->attribute(MovableObject::autographicMaterialAttribute))
                  : nullptr;
}

} // namespace

CPropPageMUAppearance::CPropPageMUAppearance(DlgObjProperties& host)
    : PropPageBase(templateId, host), controls_(groupId, MaterialClipboard::appearance()) {
    DialogTemplates::add(muAppearanceLayout);
    setWindowTitle(QStringLiteral("Appearance"));
}

CPropPageMUAppearance::~CPropPageMUAppearance() = default;

bool CPropPageMUAppearance::OnInitDialog() {
    if (!controls_.create(*this))
        return false;
    // Editing a value and switching "Material active" both make the setting the object's own,
    // which is why the two signals raise the same flag.
    QObject::connect(&controls_, &MaterialControls::edited, this,
                     [this] { controls_.group().SetChangeFlag(true); });
    QObject::connect(&controls_, &MaterialControls::activeClicked, this,
                     [this] { controls_.group().SetChangeFlag(true); });
    return true;
}

void CPropPageMUAppearance::InitPage(bool first) {
    PropPageBase::InitPage(first);
    controls_.updateEnableState();
    controls_.setButtonImages();
}

void CPropPageMUAppearance::OnHostActivated() {
    controls_.updateEnableState();
}

void CPropPageMUAppearance::LoadValues() {
    const Attr<Material>* attribute = materialOf(GetGraphObject());
    if (!attribute)
        return;
    const Material& material = attribute->value();
    controls_.group().SetChangeFlag(attribute->hasFlag(Attribute::owned));
    if (!material.isOwn()) {
        controls_.show(MaterialControls::defaultMaterial(), false);
    } else {
        MaterialParameters shown;
        // The top bytes of diffuse and specular carry opacity and shininess, so the plain colours
        // are taken out here and the two fractions are read separately below.
        shown.diffuse = Material::colourOf(material.diffuse);
        shown.ambient = Material::colourOf(material.ambient);
        shown.specular = Material::colourOf(material.specular);
        shown.emissive = Material::colourOf(material.emissive);
        shown.transparency = material.transparency();
        shown.shininess = material.shininess();
        controls_.show(shown, true);
    }
    controls_.updateEnableState();
}

bool CPropPageMUAppearance::readMaterial(Material& material) const {
    MaterialParameters values;
    // The edits are read before the active state is looked at, so an edit that holds no fraction
    // fails the call even with the material switched off. The record is then left untouched.
    if (!controls_.read(values))
        return false;
    if (!controls_.isActive()) {
        material = Material::withoutMaterial();
        return true;
    }
    // The record stores opacity, not transparency. If the transparency gives the byte 51, the
    // opacity is 204 (0xCC), and a diffuse colour 0x112233 becomes 0xCC112233. The OR relies on
    // the colours having an empty top byte.
    const std::uint32_t opacity = 255 - MaterialControls::fractionByte(values.transparency);
    material = {values.diffuse | (opacity << 24), values.ambient,
                values.specular | (MaterialControls::fractionByte(values.shininess) << 24),
                values.emissive};
    return true;
}

void CPropPageMUAppearance::CommitValues() {
    Attr<Material>* attribute = materialOf(GetGraphObject());
    Material material;
    if (!attribute || !readMaterial(material))
        return;
    commitSetting(*attribute, controls_.group().GetChangeFlag(), material);
    OptViewList::requestRedraw();
}

QSize CPropPageMUAppearance::GetMinimumSize() const {
    // QRect::right() and bottom() name the last pixel inside, hence the added one: a frame at 10
    // with width 100 has right() 109 and needs 110.
    const QRect frame = controls_.frame();
    return {frame.right() + 1, frame.bottom() + 1};
}
