/*
 * Holds one constant table that describes the property pages by class name, and answers lookups in
 * it. find is the common step: tabTitle and tabColor both go through it and turn a missing entry
 * into an empty result instead of an error. A FieldPage passes its class name to tabTitle when it
 * is constructed and to tabColor when its tab colour is asked for, so a page gets its title and
 * colour from its entry here. Nothing changes the table at run time, so the lookups need no order
 * of calls.
 */
#include "KorvantUI/objectdialogs/SharedPages.h"

namespace {

// The class name is the key and occurs once per entry. The number after it is no key: CImporter
// and CSetupImporter share 1228, and CPieceAttr and CGoodsAttr share 1290. Titles repeat as well.
// The last column picks the tab colour and has to be set for itself, as it does not follow from
// the title: CDriving and CGeneratorControls are both titled "Controls", but only the first has a
// colour kind. CBattery takes the energy kind and CVehicleRouting the exit kind. Titles are read
// as Latin-1, so a character outside that set would come out wrong.
constexpr SharedPage kSharedPages[] = {
    {"CTimes", 1223, "Times", SharedPageBase::page, BlockPageKind::times},
    {"CSetup", 1224, "Set-Up", SharedPageBase::page, BlockPageKind::setup},
    {"CResStat", 1227, "Statistics", SharedPageBase::page, BlockPageKind::statistics},
    {"CTypeStat", 1397, "Type Statistics", SharedPageBase::page, BlockPageKind::statistics},
    {"CProdStat", 1292, "Product Statistics", SharedPageBase::page, BlockPageKind::statistics},
    {"CSourceAttr", 1266, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CNwRoboterAttr", 1564, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CImporterPropSheet", 3882, "Importer", SharedPageBase::page, BlockPageKind::importer},
    {"CEnergy", 1219, "Energy", SharedPageBase::page, BlockPageKind::energy},
    {"CControls", 1226, "Controls", SharedPageBase::page, BlockPageKind::controls},
    {"CBrokerControls", 1271, "Controls", SharedPageBase::page, BlockPageKind::controls},
    {"CExporterControls", 1264, "Controls", SharedPageBase::page, BlockPageKind::controls},
    {"CGeneratorControls", 1288, "Controls", SharedPageBase::page, std::nullopt},
    {"CDriving", 1304, "Controls", SharedPageBase::page, BlockPageKind::controls},
    {"CExitBehavior", 1492, "Exit", SharedPageBase::page, BlockPageKind::exit},
    {"CFlowControlEntry", 1287, "Entry Strategy", SharedPageBase::flowControlPage, std::nullopt},
    {"CFlowControlExit", 1273, "Exit Strategy", SharedPageBase::flowControlPage, std::nullopt},
    {"CFailuresList", 1335, "Failures", SharedPageBase::page, BlockPageKind::failures},
    {"CCustomAttr", 1230, "User-defined", SharedPageBase::page, BlockPageKind::userDefined},
    {"CCustAttrStats", 1247, "Statistics", SharedPageBase::page, std::nullopt},
    {"CBrokerStatistics", 1272, "Statistics", SharedPageBase::page, BlockPageKind::statistics},
    {"CExporterStatistics", 1269, "Statistics", SharedPageBase::page, BlockPageKind::statistics},
    {"CComment_Content", 1422, "Comment", SharedPageBase::page, std::nullopt},
    {"CComment_Display", 1421, "Display", SharedPageBase::page, std::nullopt},
    {"CImporter", 1228, "Processing", SharedPageBase::page, std::nullopt},
    {"CSetupImporter", 1228, "Processing", SharedPageBase::importerPage, std::nullopt},
    {"CFailImp", 1229, "Failure", SharedPageBase::page, std::nullopt},
    {"CExporterAttr", 1268, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CAssemblerAttr", 1270, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CDismantleAttr", 1343, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CBufferAttributes", 1326, "Attributes", SharedPageBase::materialFlowPage,
     BlockPageKind::attributes},
    {"CMachineAttributes", 1234, "Attributes", SharedPageBase::materialFlowPage, std::nullopt},
    {"CIOBufferAttr", 1367, "Attributes", SharedPageBase::materialFlowPage,
     BlockPageKind::attributes},
    {"CLineAttr", 1283, "Attributes", SharedPageBase::materialFlowPage, BlockPageKind::attributes},
    {"CNwCrossingAttribute", 1447, "Attributes", SharedPageBase::materialFlowPage, std::nullopt},
    {"CNwFootPathAttr", 1388, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CTwoLaneTrackAttr", 1413, "Attributes", SharedPageBase::materialFlowPage,
     BlockPageKind::attributes},
    {"CInterfaceAttributes", 1267, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CBattery", 1305, "Battery", SharedPageBase::page, BlockPageKind::energy},
    {"CVehicleAttr", 1301, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CVehicleLoadbay", 1302, "Load Bay", SharedPageBase::page, BlockPageKind::attributes},
    {"CVehicleRouting", 1303, "Routing", SharedPageBase::page, BlockPageKind::exit},
    {"CNwWorkerPoolAttributes", 1645, "Attributes", SharedPageBase::page,
     BlockPageKind::attributes},
    {"CNwWorkerPoolStatistics", 1395, "Statistics", SharedPageBase::page,
     BlockPageKind::statistics},
    {"CNwWorkerAttr", 1405, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CWorkerStatistics", 1558, "Statistics", SharedPageBase::page, BlockPageKind::statistics},
    {"CNwWorkplaceAttr", 1385, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CNwWorkplaceCtrl", 1761, "Controls", SharedPageBase::page, BlockPageKind::controls},
    {"CWorkplaceTimes", 3624, "Times", SharedPageBase::page, BlockPageKind::times},
    {"CPieceAttr", 1290, "Attributes", SharedPageBase::movingUnitPage, std::nullopt},
    {"CVehicleStat", 1306, "Statistics", SharedPageBase::page, BlockPageKind::statistics},
    {"CGoodsAttr", 1290, "Attributes", SharedPageBase::movingUnitPage, std::nullopt},
    {"CMU_VectorgraphicsAttr", 1293, "Graphics", SharedPageBase::page, BlockPageKind::graphics},
    {"CEventCtlControls", 1281, "Controls", SharedPageBase::page, std::nullopt},
    {"CEventCtlSettings", 1282, "Settings", SharedPageBase::page, std::nullopt},
    {"CGeneratorTimes", 1289, "Times", SharedPageBase::page, std::nullopt},
    {"CDigitDpy_Data", 1277, "Data", SharedPageBase::page, std::nullopt},
    {"CDigitDpy_Display", 1278, "Display", SharedPageBase::page, std::nullopt},
    {"CFileSS_Attr", 1331, "Attributes", SharedPageBase::page, std::nullopt},
    {"CDrawAttr", 1265, "Drawing", SharedPageBase::page, std::nullopt},
    {"GaOptSettings", 1396, "Settings", SharedPageBase::page, std::nullopt},
    {"GaOptGoal", 1398, "Goal", SharedPageBase::page, std::nullopt},
    {"GaOptSelection", 1400, "Selection", SharedPageBase::page, std::nullopt},
    {"GaOptRecording", 1406, "Recording", SharedPageBase::page, std::nullopt},
    {"GaOptControls", 1404, "Controls", SharedPageBase::page, std::nullopt},
    {"GaContents", 1372, "Contents", SharedPageBase::page, std::nullopt},
    {"GaSequenceAttributes", 1378, "Attributes", SharedPageBase::page, std::nullopt},
    {"GaSequenceOperators", 1379, "Genetic Operators", SharedPageBase::page, std::nullopt},
    {"GaSelectionAttributes", 1373, "Attributes", SharedPageBase::page, std::nullopt},
    {"GaSelectionOperators", 1374, "Genetic Operators", SharedPageBase::page, std::nullopt},
    {"GaRangeAllocAttributes", 1380, "Attributes", SharedPageBase::page, std::nullopt},
    {"GaSetAllocAttributes", 1381, "Attributes", SharedPageBase::page, std::nullopt},
    {"GaAllocationOperators", 1382, "Genetic Operators", SharedPageBase::page, std::nullopt},
    {"CFluidStat", 3784, "Statistics", SharedPageBase::page, BlockPageKind::statistics},
    {"CNwDePortionerAttr", 3894, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CNwFluidDrainAttr", 3823, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CNwFluidSourceAttr", 3777, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CNwMixerAttr", 3819, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CNwMixerControls", 3922, "Controls", SharedPageBase::page, BlockPageKind::controls},
    {"CNwPipeAttr", 3779, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CNwPortionerAttr", 3825, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
    {"CNwTankAttr", 3809, "Attributes", SharedPageBase::page, BlockPageKind::attributes},
};

} // namespace

// The span refers to the table itself, which is constant and lasts for the whole run, so callers
// may keep it and the pointers into it. The entries come in table order.
std::span<const SharedPage> SharedPages::all() {
    return kSharedPages;
}

// Compares the whole name, with case, from the top of the table, so a second entry of the same
// name would never be reached. The pointer leads into the constant table and must not be deleted;
// it is null for an unknown name, which callers have to test.
const SharedPage* SharedPages::find(std::string_view pageClass) {
    for (const SharedPage& page : kSharedPages)
        if (page.pageClass == pageClass)
            return &page;
    return nullptr;
}

// No colour has two causes that the caller cannot tell apart: the class is not in the table, or
// its entry has no colour kind. For "CBattery" the result is the colour of the energy kind; for
// "GaOptGoal" it is empty, although the entry exists.
std::optional<QColor> SharedPages::tabColor(std::string_view pageClass) {
    const SharedPage* page = find(pageClass);
    // The null test must stand first, since the second condition already reads the entry.
    if (!page || !page->colourKind)
        return std::nullopt;
    return BlockPageKinds::tabColor(*page->colourKind);
}

// For "CExitBehavior" this gives "Exit". An unknown name gives a null string, so a FieldPage whose
// class is not listed ends up with an empty window title and no other sign of the missing entry.
QString SharedPages::tabTitle(std::string_view pageClass) {
    const SharedPage* page = find(pageClass);
    return page ? QString::fromLatin1(page->tabTitle) : QString();
}
