#include "KorvantCore/graphics/ui/GraphicDialogsUI.h"

#include "KorvantCore/graphics/GraphicAttributes.h"
#include "KorvantCore/graphics/NodeSegmentsOwner.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/ui/CPolyCurveDefaultsDialog.h"
#include "KorvantCore/graphics/ui/CPolyCurveSegments.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/objectdialogs/CNwGraphicDisplay.h"
#include "platform/ui/QtText.h"

#include <QDialog>
#include <QInputDialog>

namespace {

constexpr std::uint32_t layerQuestionTitle = 8761;
constexpr std::uint32_t layerQuestionLabel = 8762;

} // namespace

GraphicAttributes GraphicDialogsUI::valuesOf(const CNwGraphicDisplay& dialog) {
    GraphicAttributes values;
    values.kind = dialog.kind;
    values.color = dialog.colour;
    values.weight = dialog.weight;
    values.layer = dialog.layer;
    values.style = dialog.style;
    values.textSize = dialog.fontSize;
    values.text = dialog.text;
    values.gradient = dialog.gradient;
    return values;
}

void GraphicDialogsUI::fill(CNwGraphicDisplay& dialog, const GraphicAttributes& values) {
    dialog.kind = values.kind;
    dialog.colour = values.color;
    dialog.weight = values.weight;
    dialog.layer = values.layer;
    dialog.style = values.style;
    dialog.fontSize = values.textSize;
    dialog.text = values.text;
    dialog.gradient = values.gradient;
}

bool GraphicDialogsUI::editAttributes(GraphicAttributes& values, bool defaults) {
    CNwGraphicDisplay dialog(nullptr, defaults);
    fill(dialog, values);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    values = valuesOf(dialog);
    return true;
}

std::optional<std::u16string> GraphicDialogsUI::askLayer(const std::u16string& preset) {
    QInputDialog dialog;
    dialog.setObjectName(QStringLiteral("layerQuestion"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString::fromUtf8(loadResourceStringUtf8(layerQuestionTitle)));
    dialog.setLabelText(QString::fromUtf8(loadResourceStringUtf8(layerQuestionLabel)));
    dialog.setTextValue(toQString(preset));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return fromQString(dialog.textValue());
}

void GraphicDialogsUI::openPolyCurveDefaults(double height, int restrictionCount,
                                             double restrictionAngle, bool unrestricted,
                                             int pointCount) {
    const char* unit = PredestSettings::lengthUnitInEffect().name;
    const std::u16string unitText(unit, unit + std::char_traits<char>::length(unit));
    CPolyCurveDefaultsDialog*& dialog = CPolyCurveDefaultsDialog::dialogPtr();
    if (dialog) {
        dialog->resetDlg(height, restrictionCount, restrictionAngle, unrestricted, &unitText);
    } else {
        auto* made = new CPolyCurveDefaultsDialog;
        made->CreateDlg(height, restrictionCount, restrictionAngle, unrestricted, &unitText);
    }
    dialog->enableEditFields(pointCount < 1 ? ArcEditingState::NoEditing
                                            : ArcEditingState::StraightSegment,
                             pointCount, false);
}

void GraphicDialogsUI::closePolyCurveDefaults() {
    CPolyCurveDefaultsDialog::closeDialog();
}

void GraphicDialogsUI::takePolyCurveDefaults() {
    if (CPolyCurveDefaultsDialog* dialog = CPolyCurveDefaultsDialog::dialogPtr())
        dialog->WriteDialogValuesToSettings();
}

void GraphicDialogsUI::showPolyCurveSegment(double length, double angle, double radius,
                                            double curveAngle, ArcEditingState state) {
    if (CPolyCurveDefaultsDialog* dialog = CPolyCurveDefaultsDialog::dialogPtr())
        dialog->updateDefaultsDialog(length, angle, radius, curveAngle, state);
}

void GraphicDialogsUI::preparePolyCurveFields(ArcEditingState state, int pointCount,
                                              bool lineAfterArc) {
    if (CPolyCurveDefaultsDialog* dialog = CPolyCurveDefaultsDialog::dialogPtr())
        dialog->enableEditFields(state, pointCount, lineAfterArc);
}

void GraphicDialogsUI::fixPolyCurveCornerLine() {
    if (CPolyCurveDefaultsDialog* dialog = CPolyCurveDefaultsDialog::dialogPtr())
        dialog->fixSettingsAndSaveOldValues();
}

void GraphicDialogsUI::openCurveSegments(std::unique_ptr<NodeSegmentsOwner> owner) {
    NwPolyNode* node = owner->node();
    if (!node)
        return;
    // Segments the object shares with its class are shown, not edited.
    const NwPolyNode* origin = dynamic_cast<const NwPolyNode*>(node->origin());
    const bool shared =
        origin && origin->curve() && node->curve()->sharesSegmentsWith(*origin->curve());
    CPolyCurveSegments::openFor(nullptr, *node, std::move(owner), !shared);
}

void GraphicDialogsUI::install() {
    static GraphicDialogsUI dialogs;
    GraphicDialogs::install(&dialogs);
}
