#include "KorvantUI/tooldialogs/CSensorDialog.h"

#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <array>

namespace {

using Kind = DialogControlKind;
using SensorDlg = CSensorDialog;

constexpr std::array<DialogControlRow, 26> sensorRows = {{
    {0, Kind::staticText, 0, 7, 9, 50, 8, u"Position:"},
    {SensorDlg::positionTypeId, Kind::placeholder, 0, 60, 7, 110, 12},
    {SensorDlg::lanesLabelId, Kind::staticText, 0, 7, 25, 50, 8, u"Lanes:"},
    {SensorDlg::lanesId, Kind::placeholder, 0, 60, 23, 110, 12},
    {SensorDlg::laneABoxId, Kind::groupBox, 0, 4, 40, 240, 38},
    {SensorDlg::laneALabelId, Kind::staticText, 0, 10, 52, 46, 8, u"Lane A:"},
    {SensorDlg::laneAPositionId, Kind::placeholder, 0, 60, 50, 110, 12},
    {SensorDlg::laneAUnitId, Kind::staticText, 1711, 174, 52, 60, 8, u"[0..1]"},
    {SensorDlg::laneAFrontId, Kind::placeholder, 0, 60, 64, 60, 10, u"Front"},
    {SensorDlg::laneARearId, Kind::placeholder, 0, 124, 64, 60, 10, u"Rear"},
    {SensorDlg::laneBBoxId, Kind::groupBox, 0, 4, 80, 240, 38},
    {SensorDlg::laneBLabelId, Kind::staticText, 0, 10, 92, 46, 8, u"Lane B:"},
    {SensorDlg::laneBPositionId, Kind::placeholder, 0, 60, 90, 110, 12},
    {SensorDlg::laneBUnitId, Kind::staticText, 3129, 174, 92, 60, 8, u"[0..1]"},
    {SensorDlg::laneBFrontId, Kind::placeholder, 0, 60, 104, 60, 10, u"Front"},
    {SensorDlg::laneBRearId, Kind::placeholder, 0, 124, 104, 60, 10, u"Rear"},
    {SensorDlg::activateLabelId, Kind::staticText, 0, 7, 125, 50, 8, u"Activate:"},
    {SensorDlg::activateId, Kind::placeholder, 0, 60, 123, 110, 12},
    {SensorDlg::lightBarrierId, Kind::placeholder, 0, 60, 139, 110, 10, u"Light barrier mode"},
    {SensorDlg::destinationLabelId, Kind::staticText, 0, 7, 155, 50, 8, u"Destination:"},
    {SensorDlg::destinationId, Kind::placeholder, 0, 60, 153, 184, 12},
    {0, Kind::staticText, 0, 7, 171, 50, 8, u"Control:"},
    {SensorDlg::controlId, Kind::placeholder, 0, 60, 169, 184, 12},
    {SensorDlg::okId, Kind::button, 0, 86, 190, 50, 14, u"OK"},
    {SensorDlg::cancelId, Kind::button, 0, 140, 190, 50, 14, u"Cancel"},
    {SensorDlg::applyId, Kind::button, 0, 194, 190, 50, 14, u"Apply"},
}};
constexpr DialogTemplate sensorLayout{SensorDlg::templateId, 0, 251, 211, sensorRows};

constexpr const char* destinationFilter = ":MatCarrier;Method;Network;Interface;FlowCtrl";
constexpr const char* destinationAttributeFilter = "?ProdElement";
constexpr std::uint32_t frontText = 1174;
constexpr std::uint32_t rearText = 1175;

} // namespace

CSensorDialog::CSensorDialog(OLObject* sensor) : CSensorWindowBase(sensor) {
    DialogTemplates::add(sensorLayout);
}

int CSensorDialog::CreateDlg() {
    if (!Create(templateId))
        return 0;
    setWindowTitle(QStringLiteral("Sensor-ID: "));
    return 1;
}

void CSensorDialog::OnInitDialog() {
    bool made = positionType_.createControl(*this, positionTypeId, 0) &&
                lanes_.createControl(*this, lanesId, 0) &&
                laneAPosition_.createControl(*this, laneAPositionId, 0) &&
                laneBPosition_.createControl(*this, laneBPositionId, 0) &&
                activate_.createControl(*this, activateId, 0) &&
                lightBarrier_.createControl(*this, lightBarrierId, 0) &&
                destination_.createControl(*this, destinationId, 0) &&
                control_.createControlWithMType(*this, controlMethodType, controlId, 0);
    for (bool laneB : {false, true}) {
        made = made && front(laneB).createControl(*this, laneB ? laneBFrontId : laneAFrontId, 0) &&
               rear(laneB).createControl(*this, laneB ? laneBRearId : laneARearId, 0);
        position(laneB).SetCharSet(ValidSyntax::floatingPoint);
        front(laneB).SetCheckBoxName(DialogHelpers::libraryText(frontText));
        rear(laneB).SetCheckBoxName(DialogHelpers::libraryText(rearText));
    }
    if (!made) {
        setCreationFailure();
        return;
    }
    // How positions are given and on which lanes the sensor sits are no settings of their own.
    positionType_.SetChangeFlagWindowVisible(false);
    lanes_.SetChangeFlagWindowVisible(false);
    destination_.field().setObjFilter(destinationFilter);
    destination_.field().setAttributeFilter(destinationAttributeFilter, true, false);
    setPathContext({&destination_, &control_});

    connect(&positionType_.list(), &QComboBox::activated, this, [this] {
        laneAPosition_.SetChangeFlag(true);
        laneBPosition_.SetChangeFlag(true);
        send(actionPositionType);
    });
    connect(&lanes_.list(), &QComboBox::activated, this, [this] { OnDropDownWhichLane(); });
    connect(&activate_.list(), &QComboBox::activated, this, [this] {
        OnDropDownActivate();
        destination_.SetChangeFlag(true);
    });
    connect(&laneAPosition_.field(), &QLineEdit::editingFinished, this,
            [this] { send(actionLaneAEdited); });
    connect(&laneBPosition_.field(), &QLineEdit::editingFinished, this,
            [this] { send(actionLaneBEdited); });
    connect(button(okId), &QAbstractButton::clicked, this, [this] {
        if (OnApply())
            reject();
    });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { reject(); });
    connect(button(applyId), &QAbstractButton::clicked, this, [this] { OnApply(); });
}

void CSensorDialog::setUnitLabel(bool laneB, const QString& text) {
    if (QWidget* label = control(laneB ? laneBUnitId : laneAUnitId))
        label->setProperty("text", text);
}

void CSensorDialog::showLaneB(bool shown) {
    laneBShown_ = shown;
    for (int id : {laneBBoxId, laneBLabelId, laneBUnitId})
        if (QWidget* widget = control(id))
            widget->setVisible(shown);
    laneBPosition_.setVisible(shown);
    laneBFront_.setVisible(shown);
    laneBRear_.setVisible(shown);
    if (QWidget* label = control(lanesLabelId))
        label->setVisible(shown);
    lanes_.setVisible(shown);
}

void CSensorDialog::showActivation(bool shown) {
    activationShown_ = shown;
    if (QWidget* label = control(activateLabelId))
        label->setVisible(shown);
    activate_.setVisible(shown);
    OnDropDownActivate();
}

void CSensorDialog::OnDropDownWhichLane() {
    const long choice = lanes_.GetCurSel();
    const bool laneA = choice != 1;
    const bool laneB = choice != 0;
    laneAPosition_.EnableWindow(laneA);
    laneAFront_.EnableWindow(laneA);
    laneARear_.EnableWindow(laneA);
    laneBPosition_.EnableWindow(laneB);
    laneBFront_.EnableWindow(laneB);
    laneBRear_.EnableWindow(laneB);
    laneBPosition_.SetChangeFlagWindowVisible(choice != 2);
}

void CSensorDialog::OnDropDownActivate() {
    const bool shown = activationShown_ && activate_.GetCurSel() > 0;
    if (QWidget* label = control(destinationLabelId))
        label->setVisible(shown);
    destination_.setVisible(shown);
}
