/*
 * Simplifies one graphic directly in the scene and keeps a deep copy of its former state in
 * saved_, whose presence marks a preview as pending. ApplyValues takes the copy and runs the
 * checked steps in order, each on what the step before left at the path. After that, onRevert puts
 * the copy's content back, or LoadValues drops the copy so that the result stays. The enabling of
 * the buttons depends on saved_, so a change to it has to be followed by updateEnabling.
 */
#include "Korvant3D/dialogs/DlgSimplifyGraphic.h"

#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicChangeScope.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/LengthFields.h"
#include "Korvant3D/scene/GraphicSimplification.h"
#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/KvGroupSimplifier.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/KvStructureSimplifier.h"
#include "Korvant3D/scene/KvTinyGraphicsSimplifier.h"
#include "Korvant3D/scene/KvVisibilitySimplifier.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneCopy.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "KorvantBase/Clipboard.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/GroupCheckChCtrl.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtStdException.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cstdio>
#include <vector>

namespace {

using K = DialogControlKind;
using Simplify = DlgSimplifyGraphic;

// Placeholder rows only reserve room: OnInitDialog puts the step check groups and the length edit
// in their place by the same ids. Rows with id 0 are fixed labels.
constexpr std::array<DialogControlRow, 20> simplifyRows = {{
    {Simplify::step1Id, K::placeholder, 0, 7, 7, 200, 36, u"Step 1: Prune tiny graphics"},
    {Simplify::sideLengthLabelId, K::staticText, 0, 15, 24, 90, 8, u"Bounding cube side length:"},
    {Simplify::sideLengthId, K::placeholder, 0, 108, 22, 60, 13},
    {Simplify::sideLengthUnitId, K::staticText, 0, 172, 24, 30, 8, u""},
    {Simplify::step2Id, K::placeholder, 0, 7, 47, 200, 52, u"Step 2: Visibility filter"},
    {Simplify::cullLabelId, K::staticText, 0, 15, 64, 70, 8, u"Cull granularity:"},
    {Simplify::cullId, K::comboBox, 0, 108, 62, 94, 60},
    {Simplify::reductionLabelId, K::staticText, 0, 15, 81, 70, 8, u"Reduction level:"},
    {Simplify::reductionId, K::comboBox, 0, 108, 79, 94, 60},
    {Simplify::step3Id, K::placeholder, 0, 7, 103, 200, 34, u"Step 3: Flatten structure"},
    {Simplify::keepGroupingId, K::checkBox, 0, 15, 119, 120, 10, u"Keep grouping"},
    {Simplify::codeId, K::button, 0, 7, 143, 200, 14,
     u"Generate Korscript Code and Copy to Clipboard"},
    {Simplify::previewId, K::button, 0, 7, 163, 64, 14, u"Preview Result"},
    {Simplify::revertId, K::button, 0, 75, 163, 64, 14, u"Revert"},
    {Simplify::acceptId, K::button, 0, 143, 163, 64, 14, u"Accept Result"},
    {Simplify::complexityId, K::groupBox, 0, 7, 183, 200, 44, u"Graphic complexity"},
    {0, K::staticText, 0, 15, 197, 90, 8, u"Nodes (CPU):"},
    {Simplify::nodeCountId, K::staticText, 0, 110, 197, 90, 8, u"0"},
    {0, K::staticText, 0, 15, 211, 90, 8, u"Polygons (GPU):"},
    {Simplify::polygonCountId, K::staticText, 0, 110, 211, 90, 8, u"0"},
}};
constexpr DialogTemplate simplifyLayout{Simplify::templateId, 0, 214, 234, simplifyRows};

// The position in this array is the step index that steps_ and stepChecked use: 0 prunes, 1
// filters, 2 flattens.
constexpr std::array<int, 3> stepIds = {Simplify::step1Id, Simplify::step2Id, Simplify::step3Id};

// The items of the combo from the text of its id, split at ";".
void fillCombo(QComboBox& combo, int id) {
    // The order of the parts matters, because ApplyValues and korscriptText work with an item's
    // index and not its text.
    const QString items = QString::fromStdU16String(EngineStrings::text(id));
    for (const QString& item : items.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        combo.addItem(item);
}

void enable(QWidget* control, bool on) {
    if (control)
        control->setEnabled(on);
}

} // namespace

DlgSimplifyGraphic::DlgSimplifyGraphic(QWidget* parent) : DlgBase(templateId, true, parent) {
    DialogTemplates::add(simplifyLayout);
    setWindowTitle(QStringLiteral("Optimize Graphic"));
}

DlgSimplifyGraphic::~DlgSimplifyGraphic() = default;

DlgSimplifyGraphic* DlgSimplifyGraphic::openSimplifyGraphicDialog(const KvPath& path) {
    // The path has to be set before Create, because OnInitDialog counts the graphic at its end.
    // After a failed Create the caller has nothing to free.
    auto* dialog = new DlgSimplifyGraphic;
    dialog->SetScenePath(path);
    if (!dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

QComboBox& DlgSimplifyGraphic::cullCombo() const {
    // The cast is dereferenced unchecked, so this and the two getters below may be called only
    // once the template's controls exist.
    return *qobject_cast<QComboBox*>(control(cullId));
}

QComboBox& DlgSimplifyGraphic::reductionCombo() const {
    return *qobject_cast<QComboBox*>(control(reductionId));
}

QCheckBox& DlgSimplifyGraphic::keepGroupingBox() const {
    return *qobject_cast<QCheckBox*>(control(keepGroupingId));
}

void DlgSimplifyGraphic::OnInitDialog() {
    DlgBase::OnInitDialog();
    for (std::size_t i = 0; i < stepIds.size(); ++i) {
        steps_[i] = std::make_unique<GroupCheckChCtrl>();
        steps_[i]->createControl(*this, stepIds[i], helpIdBase | stepIds[i]);
        steps_[i]->SetChangeFlagWindowVisible(false);
        steps_[i]->SetCheckBox(true);
    }
    sideLength_ = placeControl(*this, sideLengthId, new CNumEdit);
    sideLength_->setMinimum(0);
    LengthFields::show(*sideLength_, qobject_cast<QLabel*>(control(sideLengthUnitId)),
                       defaultSideLength);
    fillCombo(cullCombo(), cullId);
    fillCombo(reductionCombo(), reductionId);
    cullCombo().setCurrentIndex(0);
    reductionCombo().setCurrentIndex(2);
    keepGroupingBox().setChecked(false);
    for (int id : {nodeCountId, polygonCountId})
        if (auto* label = qobject_cast<QLabel*>(control(id)))
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Connected after the steps and the length have their first values, so setting those does not
    // run the handlers; the explicit updateEnabling below makes up for that.
    for (auto& step : steps_)
        connect(&step->checkBox(), &QAbstractButton::toggled, this, [this] {
            updateEnabling();
            checkSideLength();
        });
    connect(sideLength_, &QLineEdit::editingFinished, this, [this] { checkSideLength(); });
    const auto onClick = [this](int id, auto command) {
        if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
            connect(button, &QAbstractButton::clicked, this, command);
    };
    onClick(previewId, [this] { ApplyValues(); });
    onClick(revertId, [this] { onRevert(); });
    onClick(acceptId, [this] { onAccept(); });
    onClick(codeId, [this] { onGenerateCode(); });
    // Needed besides LoadValues, which returns before updating the buttons when the path is empty.
    updateEnabling();
    LoadValues();
    countComplexity();
}

bool DlgSimplifyGraphic::stepChecked(int index) const {
    return steps_[index] && steps_[index]->GetCheckBox();
}

// A pending preview keeps Preview off and Revert and Accept on, whatever the steps: a second
// preview would take the simplified graphic for the original.
void DlgSimplifyGraphic::updateEnabling() {
    const bool step1 = stepChecked(0);
    const bool step2 = stepChecked(1);
    const bool step3 = stepChecked(2);
    for (int id : {sideLengthLabelId, sideLengthId, sideLengthUnitId})
        enable(control(id), step1);
    for (int id : {cullLabelId, cullId, reductionLabelId, reductionId})
        enable(control(id), step2);
    enable(control(keepGroupingId), step3);
    const bool any = step1 || step2 || step3;
    enable(control(codeId), any);
    enable(control(previewId), any && !previewPending());
    enable(control(revertId), previewPending());
    enable(control(acceptId), previewPending());
}

void DlgSimplifyGraphic::checkSideLength() {
    // Zero or less goes back to the default, but only while step 1 is checked; an unchecked step
    // may keep such a value, as switching it on runs this test again.
    if (stepChecked(0) && sideLength_ && sideLength_->GetValue() <= 0)
        LengthFields::show(*sideLength_, nullptr, defaultSideLength);
}

double DlgSimplifyGraphic::sideLengthMetres() const {
    return LengthFields::read(*sideLength_);
}

void DlgSimplifyGraphic::ApplyValues() {
    if (scenePath().length() == 0 || previewPending() || !sideLength_)
        return;
    checkSideLength();
    GraphObject* object = scenePath().graphObject();
    KvPath working = scenePath();
    // A path shorter than 2 has no graphic below its first node. The question comes before any
    // change, so a refusal leaves scene and dialog as they were.
    if (!object || working.length() < 2 || !object->confirmGraphicEdit(working))
        return;
    // The preparation comes first and its path is stored, so the copy below is taken from the node
    // that the steps will then change.
    object->prepareGraphicPathChange(working);
    SetScenePath(working);
    // From here on previewPending is true. The copy must be deep, because a shallow one would
    // share its child nodes with the graphic the steps work on.
    saved_ = deepCopySceneSubtree(*working.last());
    if (stepChecked(0)) {
        const JtRef<KvTinyGraphicsSimplifier> tiny(
            new KvTinyGraphicsSimplifier(sideLengthMetres()));
        simplifyGraphicAtPath(working, *tiny);
    }
    if (stepChecked(1)) {
        // The list runs from "Low" to "Super"; fewer cameras filter more away.
        const int cull = cullCombo().currentIndex();
        // The combo counts up while the camera argument counts down: items 0 and 2 give 3 and 1,
        // so the preset item 2 runs with 1. The cull item is cast straight to CullMode, so the
        // order of its list must follow that enum.
        const JtRef<KvVisibilitySimplifier> visibility(
            new KvVisibilitySimplifier(static_cast<JtVisibilitySimplifier::CullMode>(cull),
                                       3 - reductionCombo().currentIndex(),
                                       cull == JtVisibilitySimplifier::JT_VISCULL_TRIANGLE));
        // Where no off-screen rendering can be had, the toolkit refuses the run: the graphic
        // stays as it is for the next step.
        try {
            simplifyGraphicAtPath(working, *visibility);
        } catch (const Jt::StdException&) {
        }
    }
    if (stepChecked(2)) {
        const JtRef<KvGroupSimplifier> flatten(
            keepGroupingBox().isChecked() ? new KvGroupSimplifier : new KvStructureSimplifier);
        simplifyGraphicAtPath(working, *flatten);
    }
    // A step can leave a node without a name at the end of the path; the name then comes back from
    // the copy. A name that is still there is not overwritten.
    if (working.last() && getJtNodeName(*working.last()).isEmpty() &&
        !getJtNodeName(*saved_).isEmpty())
        setJtNodeName(*working.last(), getJtNodeName(*saved_));
    SetScenePath(working);
    updateEnabling();
    OptViewList::requestRedraw();
    countComplexity();
}

void DlgSimplifyGraphic::onRevert() {
    KvPath path = scenePath();
    if (path.length() < 2 || !previewPending())
        return;
    {
        GraphicChangeScope scope(path);
        JtNode& shown = *path.last();
        if (shown.isA(KvGroup::classType())) {
            // An engine group keeps itself, as the simplification left it, and takes back its
            // children.
            auto& group = static_cast<JtGroup&>(shown);
            // References are gathered in this list first, because emptying the copy could
            // otherwise free the children before they are appended to the shown group. Their order
            // is kept.
            std::vector<JtRef<JtNode>> children;
            for (int i = 0; i < numChildrenOf(*saved_); ++i)
                children.emplace_back(static_cast<JtGroup&>(*saved_).child(i));
            static_cast<JtGroup&>(*saved_).removeAllChildren();
            group.removeAllChildren();
            for (const JtRef<JtNode>& child : children)
                group.appendChild(child);
        } else {
            // Any other node is exchanged as a whole, and the path has to end in the copy
            // afterwards, as the node it named has been replaced in its parents.
            replaceInAllParents(shown, *saved_);
            path.pop();
            path.append(saved_);
        }
    }
    SetScenePath(path);
    OptViewList::requestRedraw();
    // Must come after the exchange, since it drops saved_; by then the restored nodes are held by
    // the scene.
    LoadValues();
    countComplexity();
}

void DlgSimplifyGraphic::LoadValues() {
    if (scenePath().length() == 0)
        return;
    // Clearing the copy is what ends the preview, so this serves the opening, Accept and Revert
    // alike; the scene itself is not touched.
    saved_ = nullptr;
    updateEnabling();
}

void DlgSimplifyGraphic::countComplexity() {
    nodes_ = 0;
    polygons_ = 0;
    if (JtNode* graphic = scenePath().last())
        visitSceneTree(
            *graphic,
            [this](JtNode& node) {
                ++nodes_;
                if (node.isA(JtShape::classType()))
                    polygons_ += static_cast<JtShape&>(node).numPolygons();
                return true;
            },
            false);
    if (auto* label = qobject_cast<QLabel*>(control(nodeCountId)))
        label->setText(QString::number(nodes_));
    if (auto* label = qobject_cast<QLabel*>(control(polygonCountId)))
        label->setText(QString::number(polygons_));
}

std::string DlgSimplifyGraphic::korscriptText() const {
    const KvPath& path = scenePath();
    GraphObject* object = path.graphObject();
    // An empty text means there is no graphic to address, and onGenerateCode then leaves the
    // clipboard alone.
    if (!object || path.length() < 2)
        return {};
    VantrixAPI* facade = DialogIF::facade();
    const bool german = facade && facade->IsModelLanguageGerman();
    std::string position = "makeArray(";
    // places[i - 1] is the child index of path node i below its parent, and the statement counts
    // from 1. With indices 0, 2, 1, a path of length 4 and a first geometry index of 2, i = 2
    // gives 3 and i = 3 gives 2: "makeArray(3, 2), ".
    const std::vector<std::int32_t> places = pathToIndices(path);
    for (int i = firstGeometryIndex(path); i < path.length(); ++i) {
        if (i > firstGeometryIndex(path))
            position += ", ";
        position += std::to_string(places[static_cast<std::size_t>(i - 1)] + 1);
    }
    position += "), ";
    std::string ending;
    // The group's name is added as a last argument only when the group is not the first child of
    // its object; for the first child the statement goes without it.
    const JtNode* group = path.node(1);
    if (const KvObject* owner = findOwningKvObject(*group);
        owner && owner->numChildren() > 0 && owner->child(0) != group)
        ending = ", \"" + getJtNodeNameUtf8(*group) + "\"";
    const std::string prefix = std::string(object->getPath()) + "._3D.";
    std::string text;
    if (stepChecked(0)) {
        char number[64];
        std::snprintf(number, sizeof number, "%.15g", sideLengthMetres());
        text +=
            prefix +
            (german ? "optimiereDurchKleinstgrafikenLöschen(" : "optimizeByPruningTinyGraphics(") +
            position + number + ending + ");\n";
    }
    // Both items are written by index as they stand, so the preset gives 2 for the reduction here,
    // while ApplyValues passes 1 to the filter.
    if (stepChecked(1))
        text += prefix +
                (german ? "optimiereDurchSichtbarkeitsfilter(" : "optimizeByVisibilityFilter(") +
                position + std::to_string(cullCombo().currentIndex()) + ", " +
                std::to_string(reductionCombo().currentIndex()) + ending + ");\n";
    if (stepChecked(2))
        text += prefix +
                (german ? "optimiereDurchStrukturverflachung(" : "optimizeByStructureFlattening(") +
                position + (keepGroupingBox().isChecked() ? "true" : "false") + ending + ");\n";
    return text;
}

void DlgSimplifyGraphic::onGenerateCode() {
    const std::string text = korscriptText();
    if (!text.empty())
        BaseDLL::copyStringToClipboard(text.c_str());
}

void DlgSimplifyGraphic::revertPending() {
    if (previewPending())
        onRevert();
}

void DlgSimplifyGraphic::OnCancel() {
    revertPending();
    DlgBase::OnCancel();
}

void DlgSimplifyGraphic::OnDestroyDialog() {
    // Reverting updates labels and buttons, so it has to run before the base takes the dialog
    // down. After OnCancel has reverted, saved_ is null and this does nothing.
    revertPending();
    DlgBase::OnDestroyDialog();
}
