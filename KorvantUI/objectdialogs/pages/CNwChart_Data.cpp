#include "KorvantUI/objectdialogs/pages/CNwChart_Data.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QComboBox>
#include <QPushButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 14> chartDataRows = {{
    {7861, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Data source:"},
    {CNwChart_Data::sourceId, DialogControlKind::placeholder, 0, 80, 7, 120, 12},
    {CNwChart_Data::tableLabelId, DialogControlKind::staticText, 0, 7, 27, 70, 10, u"Table:"},
    {CNwChart_Data::tableId, DialogControlKind::placeholder, 0, 80, 25, 180, 12},
    {CNwChart_Data::channelsId, DialogControlKind::button, 0, 80, 24, 80, 14, u"Input Channels"},
    {CNwChart_Data::channelsInheritId, DialogControlKind::placeholder, 0, 164, 26, 10, 10},
    {CNwChart_Data::rangeLabelId, DialogControlKind::staticText, 0, 7, 43, 70, 10, u"Range:"},
    {CNwChart_Data::rangeId, DialogControlKind::placeholder, 0, 80, 41, 180, 12},
    {2334, DialogControlKind::staticText, 0, 7, 59, 70, 10, u"Data:"},
    {CNwChart_Data::orderId, DialogControlKind::placeholder, 0, 80, 57, 120, 12},
    {7862, DialogControlKind::staticText, 0, 7, 79, 70, 10, u"Mode:"},
    {CNwChart_Data::modeId, DialogControlKind::placeholder, 0, 80, 77, 120, 12},
    {CNwChart_Data::intervalLabelId, DialogControlKind::staticText, 0, 7, 95, 70, 10, u"Interval:"},
    {CNwChart_Data::intervalId, DialogControlKind::placeholder, 0, 80, 93, 120, 12},
}};
constexpr DialogTemplate chartDataLayout{CNwChart_Data::templateId, 0, 268, 140, chartDataRows};

} // namespace

CNwChart_Data::CNwChart_Data() : CBasePropertyPage(templateId) {
    DialogTemplates::add(chartDataLayout);
    setWindowTitle(QStringLiteral("Data"));
}

bool CNwChart_Data::OnInitDialog() {
    if (!source.createControl(*this, sourceId, 0) || !table.createControl(*this, tableId, 0) ||
        !range.createControl(*this, rangeId, 0) || !order.createControl(*this, orderId, 0) ||
        !mode.createControl(*this, modeId, 0) || !interval.createControl(*this, intervalId, 0))
        return false;
    placeOver(channelsInherit, channelsInheritId);
    if (QPushButton* channels = channelsButton())
        QObject::connect(channels, &QPushButton::clicked,
                         [this] { invokeOwnerAttribute(this, channelsAction, false); });
    QObject::connect(&channelsInherit, &CInheritButton::clicked,
                     [this] { invokeOwnerAttribute(this, channelsInheritAction, false); });
    QObject::connect(&source.list(), &QComboBox::currentIndexChanged,
                     [this] { showSourceFields(); });
    QObject::connect(&mode.list(), &QComboBox::currentIndexChanged, [this] { showInterval(); });
    return true;
}

void CNwChart_Data::showSourceFields() {
    const bool fromTable = source.GetCurSel() == tableSource;
    for (QWidget* field : {static_cast<QWidget*>(&table), static_cast<QWidget*>(&range),
                           control(tableLabelId), control(rangeLabelId)})
        if (field)
            field->setVisible(fromTable);
    for (QWidget* field :
         {static_cast<QWidget*>(channelsButton()), static_cast<QWidget*>(&channelsInherit)})
        if (field)
            field->setVisible(!fromTable);
}

QPushButton* CNwChart_Data::channelsButton() const {
    return qobject_cast<QPushButton*>(control(channelsId));
}

void CNwChart_Data::showInterval() {
    const bool atIntervals = mode.GetCurSel() == intervalMode;
    interval.setVisible(atIntervals);
    if (QWidget* label = control(intervalLabelId))
        label->setVisible(atIntervals);
}
