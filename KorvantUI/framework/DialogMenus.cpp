#include "KorvantUI/framework/DialogMenus.h"

#include <algorithm>
#include <array>

namespace {

struct TemplateMenu {
    int templateId;
    int menuId;
};

// Dialog template → menu.
constexpr std::array<TemplateMenu, 80> templateMenus = {{
    // Navigate, View, Tools, Help.
    {1243, 1745},
    {1276, 1745},
    {1279, 1745},
    {1275, 1745},
    {1308, 1745},
    {1350, 1745},
    {3506, 1745},
    {3594, 1745},
    {1394, 1745},
    {1420, 1745},
    {1437, 1745},
    {1440, 1745},
    {1486, 1745},
    {3828, 1745},
    {1499, 1745},
    {1507, 1745},
    {1537, 1745},
    {1280, 1745},
    {3309, 1745},
    {3650, 1745},
    {1138, 1745},
    {3946, 1745},
    // File, Edit, Format, Navigate, View, Tools, Help.
    {1371, 1409},
    {1375, 1409},
    {1376, 1409},
    {1377, 1409},
    {1407, 1409},
    {1336, 1409},
    {1236, 1244},
    {1237, 1244},
    {1251, 1244},
    {1368, 1244},
    {1222, 1246},
    {1233, 1246},
    {1563, 1246},
    {1235, 1248},
    {1253, 1248},
    {1255, 1250},
    {1257, 1250},
    {1446, 1250},
    {1551, 1250},
    {3580, 1250},
    {3607, 1250},
    {1554, 1250},
    {1330, 1516},
    {1332, 1516},
    {1198, 1516},
    {3775, 3909},
    {3776, 3909},
    {3808, 3909},
    {3818, 3909},
    {1387, 1560},
    {3778, 1560},
    {1468, 1504},
    {1239, 1252},
    {1241, 1256},
    {1245, 1734},
    {3510, 3512},
    {1232, 1425},
    {1259, 1557},
    {1260, 1254},
    {1249, 1242},
    {1291, 1302},
    {1293, 1303},
    {1298, 1418},
    {1342, 1344},
    {1347, 1346},
    {1360, 1366},
    {1444, 1443},
    {1500, 1506},
    {1544, 1546},
    {1515, 1547},
    {1384, 1448},
    {3824, 3905},
    {3893, 3906},
    {1126, 1127},
    // The moving units', the transporter's and the worker pool's dialogs.
    {1294, 1314},
    {1295, 1314},
    {1300, 1312},
    {1309, 1313},
}};

constexpr DialogMenuItem fileItems[] = {
    {3466, u"&Export"},   {3467, u"&Import"},           {0, nullptr},
    {3419, u"&Print..."}, {3420, u"Copy to Clipboard"},
};
constexpr DialogMenuItem editItems[] = {
    {34079, u"Cu&t"}, {34080, u"&Copy"},       {34081, u"&Paste"},      {34082, u"&Delete"},
    {0, nullptr},     {34083, u"&Select All"}, {34084, u"Insert &Row"}, {34085, u"Insert Colu&mn"},
    {0, nullptr},     {34070, u"&Find..."},    {34071, u"&Replace..."}, {34098, u"&Go To..."},
};
constexpr DialogMenuItem formatItems[] = {
    {34087, u"&Format..."}, {34088, u"&Column Index Active"}, {34090, u"&Row Index Active"},
    {0, nullptr},           {34091, u"Inherit Format"},       {34092, u"Inherit Contents"},
};
constexpr DialogMenuItem navigateItems[] = {
    {3400, u"Open &Location"}, {3822, u"Open 3D Location"}, {0, nullptr},
    {3401, u"Open &Origin"},   {3402, u"Go to Origi&n"},    {3403, u"Open &Class"},
    {3404, u"Go to Clas&s"},
};
constexpr DialogMenuItem viewItems[] = {
    {3397, u"&Contents"},
    {2516, u"Show Attributes and Methods"},
    {0, nullptr},
    {3396, u"Refresh"},
};
constexpr DialogMenuItem materialFlowViewItems[] = {
    {3397, u"&Contents"},
    {2516, u"Show Attributes and Methods"},
    {0, nullptr},
    {3399, u"&Exit Blocking List"},
    {3398, u"&Forward Blocking List"},
    {3385, u"&Backward Blocking List"},
    {0, nullptr},
    {3405, u"Show Statistics Report"},
    {3396, u"Refresh"},
};
// A two-lane track's: the lists of each lane.
constexpr DialogMenuItem laneAItems[] = {
    {3397, u"&Contents"},
    {3398, u"&Forward Blocking List"},
    {3385, u"&Backward Blocking List"},
    {3399, u"&Exit Blocking List"},
};
constexpr DialogMenuItem laneBItems[] = {
    {3426, u"&Contents"},
    {3427, u"&Forward Blocking List"},
    {3428, u"&Backward Blocking List"},
    {3429, u"&Exit Blocking List"},
};
constexpr DialogMenuItem twoLaneViewItems[] = {
    {3405, u"Show Statistics Report"},
    {2516, u"Show Attributes and Methods"},
    {0, nullptr},
    {0, u"Lane &A", laneAItems},
    {0, u"Lane &B", laneBItems},
    {0, nullptr},
    {3396, u"Refresh"},
};
// A broker's, with the tables of its importers and of the services offered.
constexpr DialogMenuItem brokerViewItems[] = {
    {3397, u"&Contents"},
    {2516, u"Show Attributes and Methods"},
    {0, nullptr},
    {3386, u"Open &Importers"},
    {3387, u"&Satisfied Importers"},
    {3388, u"&Offered Services"},
};
// A station's, with the tables of its importers.
constexpr DialogMenuItem stationViewItems[] = {
    {3397, u"&Contents"},
    {2516, u"Show Attributes and Methods"},
    {0, nullptr},
    {3399, u"&Exit Blocking List"},
    {3398, u"&Forward Blocking List"},
    {3385, u"&Backward Blocking List"},
    {0, nullptr},
    {3412, u"E&xporters"},
    {3413, u"&Services"},
    {3526, u"&Unavailable Services"},
    {0, nullptr},
    {3405, u"Show Statistics Report"},
    {3396, u"Refresh"},
};
constexpr DialogMenuItem toolsItems[] = {
    {3394, u"Edit &Controls..."},
    {3502, u"Edit &Observers..."},
    {34323, u"User-defined &Attributes..."},
    {0, nullptr},
    {3395, u"&3D..."},
    {3530, u"Edit &3D Properties"},
};
constexpr DialogMenuItem helpItems[] = {
    {3392, u"&Contents"},
    {3393, u"&Index"},
    {0, nullptr},
    {3421, u"Help on &Object"},
};
constexpr DialogMenuItem eventControllerViewItems[] = {
    {3397, u"&Contents"},
    {34575, u"Show Summary Report"},
    {0, nullptr},
    {3396, u"Refresh"},
};
constexpr DialogMenuItem eventControllerToolsItems[] = {
    {3383, u"&Random Numbers Variant:  %d"},
    {3451, u"&Increment Variant on Reset"},
    {3430, u"An&tithetic Random Numbers"},
    {0, nullptr},
    {3394, u"Edit &Controls..."},
    {3502, u"Edit &Observers..."},
};

// The shift calendar's tables as text files, and the objects it controls.
constexpr DialogMenuItem shiftFileItems[] = {
    {34025, u"&Import Shift Times"},
    {34026, u"&Export Shift Times"},
    {34027, u"Import &Calendar"},
    {34028, u"Export C&alendar"},
};
constexpr DialogMenuItem shiftViewItems[] = {
    {3396, u"Refresh"},
    {0, nullptr},
    {2516, u"Show Attributes and Methods"},
    {0, nullptr},
    {3545, u"Show &Assigned Objects"},
};

// The chart's: its metric prefixes, the reset of its values, and its window on paper and on
// the clipboard.
constexpr DialogMenuItem chartViewItems[] = {
    {3396, u"Refresh"},
    {0, nullptr},
    {2516, u"Show Attributes and Methods"},
};
constexpr DialogMenuItem chartToolsItems[] = {
    {3394, u"Edit &Controls..."},
    {3502, u"Edit &Observers..."},
    {0, nullptr},
    {3395, u"&3D..."},
    {0, nullptr},
    {2953, u"&Use Metric Prefix"},
    {0, nullptr},
    {3448, u"&Reset Values"},
    {0, nullptr},
    {3419, u"&Print..."},
    {3420, u"Copy to Clipboard"},
};

constexpr DialogMenuPopup navigate{u"&Navigate", navigateItems};
constexpr DialogMenuPopup view{u"&View", viewItems};
constexpr DialogMenuPopup tools{u"&Tools", toolsItems};
constexpr DialogMenuPopup help{u"&Help", helpItems};

constexpr DialogMenuPopup plainPopups[] = {navigate, view, tools, help};
constexpr DialogMenuPopup chartPopups[] = {
    navigate, {u"&View", chartViewItems}, {u"&Tools", chartToolsItems}, help};
constexpr DialogMenuPopup listPopups[] = {{u"&File", fileItems},
                                          {u"&Edit", editItems},
                                          {u"F&ormat", formatItems},
                                          navigate,
                                          view,
                                          tools,
                                          help};
constexpr DialogMenuPopup filePopups[] = {{u"&File", fileItems}, navigate, view, tools, help};
constexpr DialogMenuPopup shiftPopups[] = {
    {u"&File", shiftFileItems}, navigate, {u"&View", shiftViewItems}, tools, help};
constexpr DialogMenuPopup materialFlowPopups[] = {
    navigate, {u"&View", materialFlowViewItems}, tools, help};
// A transporter shows its route and, as every moving unit, where it lies; a worker pool lists
// its workers.
constexpr DialogMenuItem vehicleViewItems[] = {
    {3397, u"&Contents"}, {2516, u"Show Attributes and Methods"},
    {0, nullptr},         {3414, u"Show &Route"},
    {3416, u"&Position"}, {34649, u"&Targets"},
    {3396, u"Refresh"},
};
// A moving unit shows where it lies and what it waits for.
constexpr DialogMenuItem unitViewItems[] = {
    {2516, u"Show Attributes and Methods"},
    {0, nullptr},
    {3416, u"&Position"},
    {34649, u"&Targets"},
    {3396, u"Refresh"},
};
constexpr DialogMenuItem workerPoolViewItems[] = {
    {3397, u"&Contents"},        {2516, u"Show Attributes and Methods"}, {0, nullptr},
    {3474, u"&Working Workers"}, {3431, u"&Assigned Workers"},           {0, nullptr},
    {3396, u"Refresh"},
};
constexpr DialogMenuPopup vehiclePopups[] = {navigate, {u"&View", vehicleViewItems}, tools, help};
constexpr DialogMenuPopup unitPopups[] = {navigate, {u"&View", unitViewItems}, tools, help};
constexpr DialogMenuPopup workerPoolPopups[] = {
    navigate, {u"&View", workerPoolViewItems}, tools, help};
// A COM client's, with the registered controls and the type information.
constexpr DialogMenuItem oleViewItems[] = {
    {3422, u"&ActiveX Class Overview"},
    {3423, u"&Type Info"},
};
constexpr DialogMenuPopup olePopups[] = {navigate, {u"&View", oleViewItems}, tools, help};
constexpr DialogMenuPopup stationPopups[] = {navigate, {u"&View", stationViewItems}, tools, help};
constexpr DialogMenuPopup brokerPopups[] = {navigate, {u"&View", brokerViewItems}, tools, help};
constexpr DialogMenuPopup twoLanePopups[] = {navigate, {u"&View", twoLaneViewItems}, tools, help};
constexpr DialogMenuPopup eventControllerPopups[] = {
    navigate, {u"&View", eventControllerViewItems}, {u"&Tools", eventControllerToolsItems}, help};

constexpr std::array<DialogMenuLayout, 35> layouts = {{
    {1745, plainPopups},
    {1409, listPopups},
    {1244, materialFlowPopups},
    {1246, stationPopups},
    {1248, materialFlowPopups},
    {1250, materialFlowPopups},
    {1516, filePopups},
    {3909, materialFlowPopups},
    {1560, materialFlowPopups},
    {1504, shiftPopups},
    {1252, brokerPopups},
    {1256, plainPopups},
    {1734, eventControllerPopups},
    {3512, plainPopups},
    {1425, twoLanePopups},
    {1557, materialFlowPopups},
    {1254, stationPopups},
    {1242, plainPopups},
    {1302, materialFlowPopups},
    {1303, materialFlowPopups},
    {1418, materialFlowPopups},
    {1344, stationPopups},
    {1346, plainPopups},
    {1366, chartPopups},
    {1443, olePopups},
    {1506, filePopups},
    {1546, plainPopups},
    {1547, unitPopups},
    {1448, materialFlowPopups},
    {3905, materialFlowPopups},
    {3906, materialFlowPopups},
    {1127, plainPopups},
    {1312, vehiclePopups},
    {1313, workerPoolPopups},
    {1314, unitPopups},
}};

// The keys of the material-flow objects' dialogs (1238); the others have some of them.
constexpr DialogAccelerator materialFlowKeys[] = {
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), 3421},
    {QKeyCombination(Qt::Key_F5), 3396},
    {QKeyCombination(Qt::Key_F6), 3405},
    {QKeyCombination(Qt::Key_F8), 2516},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F8), 3397},
    {QKeyCombination(Qt::Key_F9), 3398},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F9), 3385},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_F9), 3399},
    {QKeyCombination(Qt::Key_F12), 3394},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F12), 3502},
    {QKeyCombination(Qt::AltModifier, Qt::Key_Home), 3403},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_3), 3530},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_D), 3921},
};
constexpr DialogAccelerator eventControllerKeys[] = {
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), 3421},
    {QKeyCombination(Qt::Key_F5), 3396},
    {QKeyCombination(Qt::Key_F8), 2516},
    {QKeyCombination(Qt::Key_F10), 1728},
    {QKeyCombination(Qt::Key_F11), 3342},
    {QKeyCombination(Qt::Key_F12), 3394},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F12), 3502},
    {QKeyCombination(Qt::AltModifier, Qt::Key_Home), 3403},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_3), 3530},
};
// The event debugger's: a single event, one into the debugger, and the help on the object.
constexpr DialogAccelerator eventDebuggerKeys[] = {
    {QKeyCombination(Qt::Key_F10), 1773},
    {QKeyCombination(Qt::Key_F11), 3342},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), 3421},
};
// The information-flow, interface and display dialogs': the material-flow keys without F6 and
// Ctrl+D, and F1 for the help on the object as well.
constexpr DialogAccelerator objectKeys[] = {
    {QKeyCombination(Qt::Key_F1), 3421},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), 3421},
    {QKeyCombination(Qt::Key_F5), 3396},
    {QKeyCombination(Qt::Key_F8), 2516},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F8), 3397},
    {QKeyCombination(Qt::Key_F9), 3398},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F9), 3385},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_F9), 3399},
    {QKeyCombination(Qt::Key_F12), 3394},
    {QKeyCombination(Qt::ShiftModifier, Qt::Key_F12), 3502},
    {QKeyCombination(Qt::AltModifier, Qt::Key_Home), 3403},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_3), 3530},
};

struct AcceleratorTable {
    int id;
    std::span<const DialogAccelerator> keys;
};
constexpr AcceleratorTable acceleratorTables[] = {{1238, materialFlowKeys},
                                                  {1730, eventDebuggerKeys},
                                                  {1734, eventControllerKeys},
                                                  {1745, objectKeys}};

} // namespace

int DialogMenus::menuForTemplate(int templateId) {
    auto found = std::find_if(
        templateMenus.begin(), templateMenus.end(),
        [templateId](const TemplateMenu& row) { return row.templateId == templateId; });
    return found == templateMenus.end() ? 0 : found->menuId;
}

const DialogMenuLayout* DialogMenus::find(int menuId) {
    auto found = std::find_if(layouts.begin(), layouts.end(),
                              [menuId](const DialogMenuLayout& l) { return l.id == menuId; });
    return found == layouts.end() ? nullptr : &*found;
}

std::span<const DialogAccelerator> DialogMenus::accelerators(int tableId) {
    for (const AcceleratorTable& table : acceleratorTables)
        if (table.id == tableId)
            return table.keys;
    return {};
}
