#include "KorvantUI/objectdialogs/pages/CNwChart_Display.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 22> chartDisplayRows = {{
    {7801, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Category:"},
    {CNwChart_Display::categoryId, DialogControlKind::placeholder, 0, 80, 7, 120, 12},
    {CNwChart_Display::accumulatedId, DialogControlKind::checkBox, 0, 204, 7, 60, 12,
     u"Accumulated"},
    {CNwChart_Display::stepCurveId, DialogControlKind::checkBox, 0, 204, 7, 60, 12, u"Step curve"},
    {2333, DialogControlKind::staticText, 0, 7, 25, 70, 10, u"Graph / table:"},
    {CNwChart_Display::graphOrTableId, DialogControlKind::placeholder, 0, 80, 23, 120, 12},
    {2335, DialogControlKind::staticText, 0, 7, 43, 70, 10, u"View:"},
    {2339, DialogControlKind::staticText, 0, 80, 43, 40, 10, u"Rotation:"},
    {CNwChart_Display::rotationId, DialogControlKind::edit, 0, 122, 41, 30, 12},
    {2341, DialogControlKind::staticText, 0, 158, 43, 30, 10, u"Height:"},
    {CNwChart_Display::heightId, DialogControlKind::edit, 0, 190, 41, 30, 12},
    {CNwChart_Display::viewInheritId, DialogControlKind::placeholder, 0, 226, 42, 10, 10},
    {CNwChart_Display::gapIfNullId, DialogControlKind::checkBox, 0, 7, 59, 100, 12,
     u"Gap when null"},
    {CNwChart_Display::nullValueId, DialogControlKind::edit, 0, 122, 59, 98, 12},
    {CNwChart_Display::nullInheritId, DialogControlKind::placeholder, 0, 226, 60, 10, 10},
    {CNwChart_Display::displayInFrameId, DialogControlKind::placeholder, 0, 7, 79, 140, 12,
     u"Display in frame"},
    {CNwChart_Display::frameWidthLabelId, DialogControlKind::staticText, 0, 7, 97, 40, 10,
     u"Width:"},
    {CNwChart_Display::frameWidthId, DialogControlKind::edit, 0, 50, 95, 50, 12},
    {CNwChart_Display::frameHeightLabelId, DialogControlKind::staticText, 0, 108, 97, 40, 10,
     u"Height:"},
    {CNwChart_Display::frameHeightId, DialogControlKind::edit, 0, 150, 95, 50, 12},
    {CNwChart_Display::frameUnitId, DialogControlKind::staticText, 0, 204, 97, 20, 10, u"m"},
    {CNwChart_Display::frameSizeInheritId, DialogControlKind::placeholder, 0, 226, 96, 10, 10},
}};
constexpr DialogTemplate chartDisplayLayout{CNwChart_Display::templateId, 0, 268, 140,
                                            chartDisplayRows};

} // namespace

CNwChart_Display::CNwChart_Display() : CBasePropertyPage(templateId) {
    DialogTemplates::add(chartDisplayLayout);
    setWindowTitle(QStringLiteral("Display"));
}

QCheckBox* CNwChart_Display::accumulated() const {
    return qobject_cast<QCheckBox*>(control(accumulatedId));
}

QCheckBox* CNwChart_Display::stepCurve() const {
    return qobject_cast<QCheckBox*>(control(stepCurveId));
}

QCheckBox* CNwChart_Display::gapIfNull() const {
    return qobject_cast<QCheckBox*>(control(gapIfNullId));
}

QLineEdit* CNwChart_Display::edit(int id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

void CNwChart_Display::OnChangeDisplayInFrame() {
    const bool shown = displayInFrame.GetCheckBox();
    for (int id : {frameWidthLabelId, frameWidthId, frameHeightLabelId, frameHeightId, frameUnitId})
        if (QWidget* item = control(id))
            item->setVisible(shown);
    frameSizeInherit.setVisible(shown);
}

void CNwChart_Display::showLengthUnit(const QString& unit) {
    if (auto* label = qobject_cast<QLabel*>(control(frameUnitId)))
        label->setText(unit);
}

bool CNwChart_Display::OnInitDialog() {
    if (!category.createControl(*this, categoryId, 0) ||
        !displayInFrame.createControl(*this, displayInFrameId, 0) ||
        !graphOrTable.createControl(*this, graphOrTableId, 0))
        return false;
    placeOver(viewInherit, viewInheritId);
    placeOver(nullInherit, nullInheritId);
    placeOver(frameSizeInherit, frameSizeInheritId);
    // Typing into a group's field makes the group the chart's own.
    const struct {
        int field;
        CInheritButton& toggle;
    } released[] = {{rotationId, viewInherit},
                    {heightId, viewInherit},
                    {nullValueId, nullInherit},
                    {frameWidthId, frameSizeInherit},
                    {frameHeightId, frameSizeInherit}};
    for (const auto& entry : released)
        if (QLineEdit* field = edit(entry.field))
            QObject::connect(field, &QLineEdit::textEdited,
                             [&toggle = entry.toggle] { toggle.SetCheck(false, true); });
    if (QCheckBox* gap = gapIfNull())
        QObject::connect(gap, &QCheckBox::clicked, [this] { nullInherit.SetCheck(false, true); });
    QObject::connect(&displayInFrame.checkBox(), &QCheckBox::clicked,
                     [this] { OnChangeDisplayInFrame(); });
    // The two switches belong to the category: a click makes it the chart's own.
    for (QCheckBox* box : {accumulated(), stepCurve()})
        if (box)
            QObject::connect(box, &QCheckBox::clicked, [this] { category.SetChangeFlag(true); });
    return true;
}
