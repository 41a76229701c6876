#include "KorvantUI/objectdialogs/pages/CNwRoboterAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::string_view robotPageClass = "CNwRoboterAttr";

using RobotPage = CNwRoboterAttr;
constexpr std::array<DialogControlRow, 22> robotRows = {{
    {RobotPage::returnToDefaultId, DialogControlKind::placeholder, 0, 7, 4, 150, 12},
    {RobotPage::onlyWhenBlockingListEmptyId, DialogControlKind::placeholder, 0, 17, 18, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 36, 70, 10, u"Default angle:"},
    {RobotPage::defaultAngleId, DialogControlKind::placeholder, 0, 80, 34, 50, 12},
    {0, DialogControlKind::staticText, 0, 140, 36, 60, 10, u"Blocking angle:"},
    {RobotPage::blockingAngleId, DialogControlKind::placeholder, 0, 203, 34, 50, 12},
    {0, DialogControlKind::staticText, 0, 7, 52, 70, 10, u"Time factor:"},
    {RobotPage::timeFactorId, DialogControlKind::placeholder, 0, 80, 50, 50, 12},
    {0, DialogControlKind::staticText, 0, 140, 52, 60, 10, u"Capacity:"},
    {RobotPage::capacityId, DialogControlKind::placeholder, 0, 203, 50, 50, 12},
    {RobotPage::angleTableId, DialogControlKind::button, 0, 7, 67, 60, 14, u"Angle Table"},
    {RobotPage::angleTableInheritId, DialogControlKind::placeholder, 0, 70, 69, 10, 10},
    {RobotPage::timesTableId, DialogControlKind::button, 0, 90, 67, 60, 14, u"Times Table"},
    {RobotPage::timesTableInheritId, DialogControlKind::placeholder, 0, 153, 69, 10, 10},
    {0, DialogControlKind::staticText, 0, 7, 88, 70, 10, u"Conveying direction:"},
    {RobotPage::conveyingDirectionId, DialogControlKind::placeholder, 0, 80, 86, 100, 12},
    {0, DialogControlKind::staticText, 0, 7, 104, 70, 10, u"Loading time:"},
    {RobotPage::loadingTimeId, DialogControlKind::placeholder, 0, 80, 102, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 120, 70, 10, u"Unloading time:"},
    {RobotPage::unloadingTimeId, DialogControlKind::placeholder, 0, 80, 118, 170, 12},
    {0, DialogControlKind::staticText, 0, 133, 36, 5, 10, u"°"},
    {0, DialogControlKind::staticText, 0, 256, 36, 5, 10, u"°"},
}};
constexpr DialogTemplate robotLayout{RobotPage::templateId, 0, 264, 136, robotRows};

} // namespace

CNwRoboterAttr::CNwRoboterAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(robotLayout);
    setWindowTitle(SharedPages::tabTitle(robotPageClass));
}

std::optional<QColor> CNwRoboterAttr::getTabColor() const {
    return SharedPages::tabColor(robotPageClass);
}

bool CNwRoboterAttr::OnInitDialog() {
    struct Created {
        ChangeCtrl& control;
        int id;
    };
    const Created controls[] = {
        {returnToDefault, returnToDefaultId},
        {onlyWhenBlockingListEmpty, onlyWhenBlockingListEmptyId},
        {defaultAngle, defaultAngleId},
        {blockingAngle, blockingAngleId},
        {timeFactor, timeFactorId},
        {capacity, capacityId},
        {conveyingDirection, conveyingDirectionId},
        {loadingTime, loadingTimeId},
        {unloadingTime, unloadingTimeId},
    };
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    if (!PageRows::takePlace(*this, angleTableInherit, angleTableInheritId) ||
        !PageRows::takePlace(*this, timesTableInherit, timesTableInheritId))
        return false;
    returnToDefault.SetCheckBoxName(QStringLiteral("Return to default position"));
    onlyWhenBlockingListEmpty.SetCheckBoxName(QStringLiteral("Only when blocking list is empty"));
    defaultAngle.SetCharSet(ValidSyntax::floatingPoint);
    blockingAngle.SetCharSet(ValidSyntax::floatingPoint);
    timeFactor.SetCharSet(ValidSyntax::nonNegativeFloat);
    capacity.SetCharSet(ValidSyntax::signedDecimal);
    const struct {
        QAbstractButton* pressed;
        int action;
    } actions[] = {{button(angleTableId), actionAngleTable},
                   {button(timesTableId), actionTimesTable},
                   {&angleTableInherit, actionAngleTableInherit},
                   {&timesTableInherit, actionTimesTableInherit}};
    for (const auto& entry : actions)
        if (entry.pressed)
            connect(entry.pressed, &QAbstractButton::clicked, this,
                    [this, action = entry.action] { invokeOwnerAttribute(this, action, false); });
    connect(&returnToDefault.checkBox(), &QAbstractButton::toggled, this,
            [this] { enableOnlyWhenBlockingListEmpty(); });
    enableOnlyWhenBlockingListEmpty();
    return true;
}

void CNwRoboterAttr::enableOnlyWhenBlockingListEmpty() {
    onlyWhenBlockingListEmpty.EnableWindow(returnToDefault.GetCheckBox());
}
