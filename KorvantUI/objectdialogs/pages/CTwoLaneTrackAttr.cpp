#include "KorvantUI/objectdialogs/pages/CTwoLaneTrackAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QLabel>

#include <array>

namespace {

constexpr std::string_view twoLanePageClass = "CTwoLaneTrackAttr";

using Kind = DialogControlKind;
using TwoLaneAttr = CTwoLaneTrackAttr;

constexpr std::array<DialogControlRow, 25> twoLaneRows = {{
    {0, Kind::staticText, 0, 7, 9, 70, 10, u"Capacity:"},
    {CMatFlowPropertyPage::capacityId, Kind::placeholder, 0, 80, 7, 60, 12},
    {0, Kind::groupBox, 0, 4, 24, 140, 56, u"Lane A"},
    {0, Kind::staticText, 0, 10, 38, 40, 10, u"Length:"},
    {TwoLaneAttr::lengthAId, Kind::placeholder, 0, 52, 36, 60, 12},
    {TwoLaneAttr::unitIds[0], Kind::staticText, 0, 115, 38, 25, 10},
    {TwoLaneAttr::entranceLockedAId, Kind::placeholder, 0, 10, 52, 120, 12, u"Entrance locked"},
    {TwoLaneAttr::exitLockedAId, Kind::placeholder, 0, 10, 65, 120, 12, u"Exit locked"},
    {0, Kind::groupBox, 0, 150, 24, 140, 56, u"Lane B"},
    {0, Kind::staticText, 0, 156, 38, 40, 10, u"Length:"},
    {TwoLaneAttr::lengthBId, Kind::placeholder, 0, 198, 36, 60, 12},
    {TwoLaneAttr::unitIds[1], Kind::staticText, 0, 261, 38, 25, 10},
    {TwoLaneAttr::entranceLockedBId, Kind::placeholder, 0, 156, 52, 120, 12, u"Entrance locked"},
    {TwoLaneAttr::exitLockedBId, Kind::placeholder, 0, 156, 65, 120, 12, u"Exit locked"},
    {0, Kind::staticText, 0, 7, 90, 70, 10, u"Width:"},
    {TwoLaneAttr::widthId, Kind::placeholder, 0, 80, 88, 60, 12},
    {TwoLaneAttr::unitIds[2], Kind::staticText, 0, 143, 90, 25, 10},
    {0, Kind::staticText, 0, 7, 105, 70, 10, u"Track pitch:"},
    {TwoLaneAttr::pitchId, Kind::placeholder, 0, 80, 103, 60, 12},
    {TwoLaneAttr::unitIds[3], Kind::staticText, 0, 143, 105, 25, 10},
    {TwoLaneAttr::trafficId, Kind::placeholder, 0, 180, 103, 110, 12},
    {0, Kind::staticText, 0, 7, 120, 70, 10, u"Destination list A:"},
    {TwoLaneAttr::destinationListAId, Kind::placeholder, 0, 80, 118, 210, 12},
    {0, Kind::staticText, 0, 7, 135, 70, 10, u"Destination list B:"},
    {TwoLaneAttr::destinationListBId, Kind::placeholder, 0, 80, 133, 210, 12},
}};
constexpr DialogTemplate twoLaneLayout{TwoLaneAttr::templateId, 0, 296, 152, twoLaneRows};

} // namespace

CTwoLaneTrackAttr::CTwoLaneTrackAttr() : CMatFlowPropertyPage(templateId) {
    DialogTemplates::add(twoLaneLayout);
    setWindowTitle(SharedPages::tabTitle(twoLanePageClass));
}

std::optional<QColor> CTwoLaneTrackAttr::getTabColor() const {
    return SharedPages::tabColor(twoLanePageClass);
}

QLabel* CTwoLaneTrackAttr::unit(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CTwoLaneTrackAttr::OnInitDialog() {
    if (!CMatFlowPropertyPage::OnInitDialog())
        return false;
    const struct {
        ChangeCtrl& control;
        int id;
    } controls[] = {
        {lengthA, lengthAId},
        {entranceLockedA, entranceLockedAId},
        {exitLockedA, exitLockedAId},
        {lengthB, lengthBId},
        {entranceLockedB, entranceLockedBId},
        {exitLockedB, exitLockedBId},
        {width, widthId},
        {pitch, pitchId},
        {destinationListA, destinationListAId},
        {destinationListB, destinationListBId},
        {traffic, trafficId},
    };
    for (const auto& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    for (EditChCtrl* number : {&lengthA, &lengthB, &width, &pitch})
        number->SetCharSet(ValidSyntax::nonNegativeFloat);
    for (CheckChCtrl* lock : {&entranceLockedA, &entranceLockedB})
        lock->SetCheckBoxName(QStringLiteral("Entrance locked"));
    for (CheckChCtrl* lock : {&exitLockedA, &exitLockedB})
        lock->SetCheckBoxName(QStringLiteral("Exit locked"));
    return true;
}
