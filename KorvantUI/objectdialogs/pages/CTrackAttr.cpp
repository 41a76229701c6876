#include "KorvantUI/objectdialogs/pages/CTrackAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include <QLabel>

#include <array>

namespace {

using Kind = DialogControlKind;

constexpr std::array<DialogControlRow, 12> trackAttrRows = {{
    {1670, Kind::staticText, 0, 7, 9, 90, 10, u"Capacity:"},
    {CMatFlowPropertyPage::capacityId, Kind::placeholder, 0, 100, 7, 80, 12},
    {3245, Kind::staticText, 0, 7, 24, 90, 10, u"Length:"},
    {CTrackAttr::trackLengthId, Kind::placeholder, 0, 100, 22, 80, 12},
    {CTrackAttr::lengthUnitId, Kind::staticText, 0, 184, 24, 30, 10, u"m"},
    {3868, Kind::staticText, 0, 7, 39, 90, 10, u"Width:"},
    {CTrackAttr::widthId, Kind::placeholder, 0, 100, 37, 80, 12},
    {CTrackAttr::widthUnitId, Kind::staticText, 0, 184, 39, 30, 10, u"m"},
    {1714, Kind::staticText, 0, 7, 57, 90, 10, u"Backward destination list:"},
    {CTrackAttr::backwardListId, Kind::placeholder, 0, 100, 55, 150, 12},
    {1715, Kind::staticText, 0, 7, 72, 90, 10, u"Forward destination list:"},
    {CTrackAttr::forwardListId, Kind::placeholder, 0, 100, 70, 150, 12},
}};
constexpr DialogTemplate trackAttrLayout{CTrackAttr::templateId, 0, 262, 95, trackAttrRows};

// Both lists name a table or list, or a user-defined attribute holding one.
void offerLists(EditPushChCtrl& list) {
    list.field().setObjFilter(":Table");
    list.field().setAttributeFilter("TABLE LIST STACK QUEUE", false, true);
    list.field().setEditType(6);
}

} // namespace

CTrackAttr::CTrackAttr() : CMatFlowPropertyPage(templateId) {
    DialogTemplates::add(trackAttrLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

std::optional<QColor> CTrackAttr::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::attributes);
}

QLabel* CTrackAttr::unitLabel(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CTrackAttr::OnInitDialog() {
    if (!CMatFlowPropertyPage::OnInitDialog())
        return false;
    offerLists(backwardList);
    offerLists(forwardList);
    if (!trackLength.createControl(*this, trackLengthId, 0) ||
        !width.createControl(*this, widthId, 0) ||
        !backwardList.createControl(*this, backwardListId, 0) ||
        !forwardList.createControl(*this, forwardListId, 0))
        return false;
    trackLength.SetCharSet(ValidSyntax::nonNegativeFloat);
    width.SetCharSet(ValidSyntax::nonNegativeFloat);
    return true;
}
