/*
 * Shows a toolkit material in the shared material controls and turns a copied material into a
 * model-language statement for the picked graphic. Derived pages supply the material through
 * showMaterial and may override RemoveNestedMaterials, which the extra button calls. The controls
 * must be created by OnInitDialog before InitPage sets their images and enable state. The
 * statement is built from the host's scene path: its first node is the object, its second the
 * graphic group, and the later ones lead down to the graphic.
 */
#include "Korvant3D/pages/CPropPageMaterialBase.h"

#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/pages/MaterialClipboard.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvPath.h"
#include "KorvantBase/Clipboard.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QPushButton>

#include <cmath>
#include <cstdio>

namespace {

using Kind = DialogControlKind;

constexpr std::array<DialogControlRow, 2> materialPageRows = {{
    {CPropPageMaterialBase::groupId, Kind::placeholder, 0, 7, 7, 263, 180, u"Material active"},
    {CPropPageMaterialBase::removeNestedId, Kind::button, 0, 128, 152, 20, 16, u""},
}};
constexpr auto materialRows = MaterialControls::withRows(materialPageRows);
constexpr DialogTemplate materialLayout{CPropPageMaterialBase::templateId, 0, 277, 194,
                                        materialRows};

// Fifteen significant digits without trailing zeros: 0.4 gives "0.4" and 1.0 gives "1". The
// longest result, with sign, point and exponent, fits well within the 32 characters.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

} // namespace

CPropPageMaterialBase::CPropPageMaterialBase(DlgObjProperties& host)
    : PropPageNodeBase(templateId, host), controls_(groupId, MaterialClipboard::materials()) {
    DialogTemplates::add(materialLayout);
    setWindowTitle(QStringLiteral("Material"));
}

CPropPageMaterialBase::~CPropPageMaterialBase() = default;

bool CPropPageMaterialBase::OnInitDialog() {
    if (!controls_.create(*this))
        return false;
    QObject::connect(&controls_, &MaterialControls::copied, this,
                     [this](const MaterialParameters& material) {
                         const std::string statement = materialStatement(material);
                         // Without a graphic on the path the statement is empty, and the text
                         // already on the system clipboard stays.
                         if (!statement.empty())
                             BaseDLL::copyStringToClipboard(statement.c_str());
                     });
    // The lambda calls the virtual method, so the button runs the override of the derived page; in
    // this class the call does nothing.
    if (auto* remove = dynamic_cast<QPushButton*>(control(removeNestedId)))
        QObject::connect(remove, &QPushButton::clicked, this, [this] { RemoveNestedMaterials(); });
    return true;
}

void CPropPageMaterialBase::InitPage(bool first) {
    // The dialogs that show these pages edit the material itself, never an inherited one.
    controls_.group().SetChangeFlagWindowVisible(false);
    PropPageNodeBase::InitPage(first);
    controls_.updateEnableState();
    controls_.setButtonImages();
    if (auto* remove = dynamic_cast<QPushButton*>(control(removeNestedId))) {
        // Without an installed shell the button gets no icon here, but still its tooltip.
        if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
            remove->setIcon(QIcon(QPixmap::fromImage(
                ImageFile::toImage(shell->GetRibbonCommandIcon(removeNestedCommand, true)))));
        remove->setToolTip(QString::fromStdU16String(EngineStrings::text(removeNestedToolTip)));
    }
}

void CPropPageMaterialBase::OnHostActivated() {
    controls_.updateEnableState();
}

void CPropPageMaterialBase::showMaterial(const JtMaterial* material) {
    if (!material) {
        controls_.show(MaterialControls::defaultMaterial(), false);
    } else {
        MaterialParameters shown;
        readJtMaterial(material, shown);
        // The toolkit keeps single precision; shown to six places a fraction reads as it was
        // given (0.4, not 0.39999998).
        for (double* fraction : {&shown.transparency, &shown.shininess})
            *fraction = std::round(*fraction * 1e6) / 1e6;
        controls_.show(shown, true);
    }
    controls_.updateEnableState();
}

std::string CPropPageMaterialBase::materialStatement(const MaterialParameters& material) const {
    const KvPath& path = host().scenePath();
    GraphObject* object = path.graphObject();
    // The length is tested first because node(1) is read in the same condition. More than two
    // nodes are needed: object, group and at least one graphic. The type test also justifies the
    // static cast to KvGraphic further down.
    if (path.length() <= 2 || !object || path.node(1)->type() != KvGraphic::classType())
        return {};
    VantrixAPI* facade = DialogIF::facade();
    const bool german = facade && facade->IsModelLanguageGerman();
    std::string statement = object->getPath();
    statement += german ? ".setzeGrafikmaterial(makeArray(" : ".setGraphicMaterial(makeArray(";
    const std::vector<std::int32_t> places = pathToIndices(path);
    for (int i = firstGeometryIndex(path); i < path.length(); ++i) {
        if (i > firstGeometryIndex(path))
            statement += ", ";
        // Entry i - 1 is the child index that leads to node i, counted from zero, while the
        // statement counts from one. With four nodes, a first geometry index of 2 and the places
        // {0, 1, 3}, the array becomes makeArray(2, 4).
        statement += std::to_string(places[static_cast<std::size_t>(i - 1)] + 1);
    }
    statement += "), ";
    // Each colour is written as a decimal number with its own trailing comma, so the transparency
    // can follow directly.
    for (std::uint32_t colour :
         {material.diffuse, material.ambient, material.specular, material.emissive})
        statement += std::to_string(colour) + ", ";
    statement += number(material.transparency) + ", " + number(material.shininess);
    // The default graphic group, the object node's first child, goes without its name.
    const auto* objectNode = dynamic_cast<const JtGroup*>(path.node(0));
    const auto* group = static_cast<const KvGraphic*>(path.node(1));
    // The group is compared by identity, not by name, so a default group that has been renamed is
    // still left out of the statement.
    if (objectNode && objectNode->numChildren() > 0 && objectNode->child(0) != group)
        statement += ", \"" + group->name().toUtf8() + "\"";
    statement += ")";
    return statement;
}

QSize CPropPageMaterialBase::GetMinimumSize() const {
    const QRect frame = controls_.frame();
    return {frame.right() + 1, frame.bottom() + 1};
}
