#include "KorvantUI/objectdialogs/pages/CPolyCurveAttr.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/PageRows.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QString>

#include <array>
#include <tuple>
#include <utility>

namespace {

using Page = CPolyCurveAttr;
using Kind = DialogControlKind;
// clang-format off
constexpr std::array<DialogControlRow, 23> curveRows = {{
    {Page::curveWidthCaptionId, Kind::staticText, 0, 7, 9, 70, 10, u"Curve width:"},
    {Page::curveWidthId, Kind::placeholder, 0, 80, 7, 60, 12},
    {Page::penWidthCaptionId, Kind::staticText, 0, 7, 25, 70, 10, u"Pen width:"},
    {Page::penWidthId, Kind::placeholder, 0, 80, 23, 60, 12},
    {Page::baseHeightCaptionId, Kind::staticText, 0, 7, 41, 70, 10, u"Base height:"},
    {Page::baseHeightId, Kind::placeholder, 0, 80, 39, 60, 12},
    {Page::unitId, Kind::staticText, 0, 144, 41, 20, 10, u"m"},
    {Page::colorCaptionId, Kind::staticText, 0, 7, 59, 70, 10, u"Fill color:"},
    {Page::colorId, Kind::placeholder, 0, 80, 57, 46, 14},
    {Page::colorInheritId, Kind::placeholder, 0, 130, 59, 10, 10},
    {Page::penColorCaptionId, Kind::staticText, 0, 7, 77, 70, 10, u"Pen color:"},
    {Page::penColorId, Kind::placeholder, 0, 80, 75, 46, 14},
    {Page::penColorInheritId, Kind::placeholder, 0, 130, 77, 10, 10},
    {Page::midLineCaptionId, Kind::staticText, 0, 7, 95, 70, 10, u"Mid line:"},
    {Page::midLineId, Kind::placeholder, 0, 80, 93, 80, 12},
    {Page::animationCaptionId, Kind::staticText, 0, 7, 111, 70, 10, u"Animate every:"},
    {Page::animationId, Kind::placeholder, 0, 80, 109, 60, 12},
    {Page::rotateMovablesId, Kind::placeholder, 0, 170, 7, 95, 12, u"Rotate moving units"},
    {Page::transferLengthId, Kind::placeholder, 0, 170, 23, 95, 12, u"Length to object"},
    {Page::transparentId, Kind::placeholder, 0, 170, 39, 95, 12, u"Transparent"},
    {Page::segmentsCaptionId, Kind::staticText, 0, 170, 59, 80, 10, u"Class's segments:"},
    {Page::segmentsInheritId, Kind::placeholder, 0, 252, 59, 10, 10},
    {Page::segmentsId, Kind::placeholder, 0, 170, 75, 60, 14},
}};
// clang-format on
constexpr DialogTemplate curveLayout{Page::templateId, 0, 270, 128, curveRows};

// The pen styles after "None": solid, dashed, dotted, dash-dot, dash-dot-dot.
constexpr const char16_t* midLineEntries[] = {u"None",   u"Solid",    u"Dashed",
                                              u"Dotted", u"Dash-dot", u"Dash-dot-dot"};

} // namespace

CPolyCurveAttr::CPolyCurveAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(curveLayout);
    setWindowTitle(QStringLiteral("Curve"));
    segments.setText(QStringLiteral("Segments"));
    QObject::connect(&segments, &QPushButton::clicked, [this] { OnSegmentsButton(); });
}

CPolyCurveAttr::~CPolyCurveAttr() {
    CloseSegmentsDialog();
}

void CPolyCurveAttr::OnSegmentsButton() {
    if (segmentsDialog) {
        segmentsDialog->raise();
        segmentsDialog->activateWindow();
        return;
    }
    VantrixAPI* facade = DialogIF::facade();
    NwObj* object = getOwnerNwObj(this);
    if (facade && object)
        segmentsDialog = facade->openCurveSegments(this, object, !segmentsInherit.GetCheck());
}

void CPolyCurveAttr::ApplySegmentsDialog() {
    invokeOwnerAttribute(this, 2, false);
    invokeOwnerAttribute(this, -3, false);
}

void CPolyCurveAttr::CloseSegmentsDialog() {
    delete segmentsDialog.data();
    segmentsDialog = nullptr;
}

std::optional<QColor> CPolyCurveAttr::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::graphics);
}

bool CPolyCurveAttr::OnInitDialog() {
    for (auto [field, id] : {std::pair{&curveWidth, curveWidthId}, std::pair{&penWidth, penWidthId},
                             std::pair{&baseHeight, baseHeightId}})
        if (!field->createControl(*this, id, 0))
            return false;
    curveWidth.SetCharSet(CVisValidEdit::VVEset::unsignedDecimal);
    penWidth.SetCharSet(CVisValidEdit::VVEset::unsignedDecimal);
    baseHeight.SetCharSet(CVisValidEdit::VVEset::floatingPoint);
    if (!midLine.createControl(*this, midLineId, 0) ||
        !animation.createDropDownControl(*this, animationId, 0))
        return false;
    for (const char16_t* entry : midLineEntries)
        midLine.AddString(entry);
    for (int every = 1; every <= animationEntries; ++every)
        animation.AddString(QString::number(every).toStdU16String().c_str());
    for (auto [box, id, caption] :
         {std::tuple{&rotateMovables, rotateMovablesId, u"Rotate moving units"},
          std::tuple{&transferLength, transferLengthId, u"Length to object"},
          std::tuple{&transparent, transparentId, u"Transparent"}}) {
        if (!box->createControl(*this, id, 0))
            return false;
        box->SetCheckBoxName(QString::fromUtf16(caption));
    }
    placeOver(color, colorId);
    placeOver(colorInherit, colorInheritId);
    placeOver(penColor, penColorId);
    placeOver(penColorInherit, penColorInheritId);
    placeOver(segmentsInherit, segmentsInheritId);
    placeOver(segments, segmentsId);
    QObject::connect(&color, &CmyColorButton::colourPicked,
                     [this] { colorInherit.SetChangeFlag(true); });
    QObject::connect(&penColor, &CmyColorButton::colourPicked,
                     [this] { penColorInherit.SetChangeFlag(true); });
    return true;
}

void CPolyCurveAttr::showLengthUnit(const QString& unit) {
    if (auto* label = qobject_cast<QLabel*>(control(unitId)))
        label->setText(unit);
}

QString CPolyCurveAttr::lengthUnit() const {
    auto* label = qobject_cast<QLabel*>(control(unitId));
    return label ? label->text() : QString();
}

void CPolyCurveAttr::showCurveWidth(bool shown) {
    curveWidth.setVisible(shown);
    if (QWidget* caption = control(curveWidthCaptionId))
        caption->setVisible(shown);
}

bool CPolyCurveAttr::isCurveWidthShown() const {
    return !curveWidth.isHidden();
}

CPolyCurveAttr* CPolyCurveAttr::unless3DOnly() {
    VantrixAPI* facade = DialogIF::facade();
    return facade && facade->is3DOnlyModel() ? nullptr : new CPolyCurveAttr;
}

void CPolyCurveAttr::showPipeRows() {
    PageRows::show(*this,
                   {animationCaptionId, animationId, midLineCaptionId, midLineId, rotateMovablesId,
                    transferLengthId, transparentId},
                   false);
}
