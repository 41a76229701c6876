#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceIOStatistics.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QLabel>

#include <array>

namespace {

using IOStatistics = CNwOPCInterfaceIOStatistics;

constexpr int ioCaptionX = 7;
constexpr int ioValueX = 170;
constexpr int ioUnitX = 214;
constexpr int ioRowHeight = 14;

constexpr int ioRowTop(int row) {
    return 8 + row * ioRowHeight;
}

constexpr std::array<DialogControlRow, 18> ioStatisticsRows = {{
    {0, DialogControlKind::staticText, 0, ioCaptionX, ioRowTop(0), 160, 10,
     u"Number of changed-value control calls:"},
    {IOStatistics::valueChangesId, DialogControlKind::staticText, 0, ioValueX, ioRowTop(0), 40, 10},
    {0, DialogControlKind::staticText, 0, ioCaptionX, ioRowTop(1), 160, 10,
     u"Number of getItemValue calls:"},
    {IOStatistics::readsId, DialogControlKind::staticText, 0, ioValueX, ioRowTop(1), 40, 10},
    {0, DialogControlKind::staticText, 0, ioCaptionX, ioRowTop(2), 160, 10,
     u"Number of setItemValue calls:"},
    {IOStatistics::writesId, DialogControlKind::staticText, 0, ioValueX, ioRowTop(2), 40, 10},
    {0, DialogControlKind::staticText, 0, ioCaptionX, ioRowTop(3), 160, 10,
     u"Time to set single item:"},
    {IOStatistics::singleWriteTimeId, DialogControlKind::staticText, 0, ioValueX, ioRowTop(3), 60,
     10},
    {0, DialogControlKind::staticText, 0, ioUnitX, ioRowTop(3), 10, 10, u"s"},
    {0, DialogControlKind::staticText, 0, ioCaptionX, ioRowTop(4), 160, 10,
     u"Time to get single item:"},
    {IOStatistics::singleReadTimeId, DialogControlKind::staticText, 0, ioValueX, ioRowTop(4), 60,
     10},
    {0, DialogControlKind::staticText, 0, ioUnitX, ioRowTop(4), 10, 10, u"s"},
    {0, DialogControlKind::staticText, 0, ioCaptionX, ioRowTop(5), 160, 10,
     u"Time to set multiple items:"},
    {IOStatistics::multipleWriteTimeId, DialogControlKind::staticText, 0, ioValueX, ioRowTop(5), 60,
     10},
    {0, DialogControlKind::staticText, 0, ioUnitX, ioRowTop(5), 10, 10, u"s"},
    {0, DialogControlKind::staticText, 0, ioCaptionX, ioRowTop(6), 160, 10,
     u"Time to get multiple items:"},
    {IOStatistics::multipleReadTimeId, DialogControlKind::staticText, 0, ioValueX, ioRowTop(6), 60,
     10},
    {0, DialogControlKind::staticText, 0, ioUnitX, ioRowTop(6), 10, 10, u"s"},
}};
constexpr DialogTemplate ioStatisticsLayout{IOStatistics::templateId, 0, 270, ioRowTop(7) + 4,
                                            ioStatisticsRows};

} // namespace

CNwOPCInterfaceIOStatistics::CNwOPCInterfaceIOStatistics() : CBasePropertyPage(templateId) {
    DialogTemplates::add(ioStatisticsLayout);
    setWindowTitle(QStringLiteral("Communication Statistics"));
}

QLabel* CNwOPCInterfaceIOStatistics::value(int id) const {
    return qobject_cast<QLabel*>(control(id));
}
