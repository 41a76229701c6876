// The facade's answers to the HTML report dialog about statistics tables: which types exist,
// which an object offers and which it gets by default; the dialog numbers the types from 0.
// And the merge report written by the 3D engine, and the definition dialog of user menus.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/StatisticCaptionCache.h"
#include "KorvantCore/attributes/StatisticTableRules.h"
#include "KorvantCore/attributes/StatisticTableType.h"
#include "KorvantCore/attributes/TableReferences.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/reports/ui/MenuDefinitionEditorUI.h"

void VantrixAPI::GetHtmlReportStatisticTableCaptions(std::vector<std::string>& captions) {
    captions.clear();
    for (int type = 1; type <= StatisticTableType::count; ++type)
        captions.push_back(statisticCaption(StatisticTableType::of(type).caption));
}

const char* VantrixAPI::GetHtmlReportStatisticTableTypeSpec(int index) {
    if (index < 0 || index >= StatisticTableType::count)
        return nullptr;
    return StatisticTableType::of(index + 1).keyword();
}

bool VantrixAPI::GetValidHtmlReportStatisticTableTypes(ObjLink* link, std::vector<int>& types) {
    if (!StatisticTableRules::validStatisticTableTypes(GetNwObj(link), types))
        return false;
    for (int& type : types)
        --type;
    return !types.empty();
}

int VantrixAPI::GetHtmlReportDefaultStatisticTableType(ObjLink* link) {
    NwObj* object = GetNwObj(link);
    if (!object || !StatisticTableRules::hasStatisticsTables(object))
        return -1;
    return StatisticTableRules::defaultStatisticTableType(object) - 1;
}

bool VantrixAPI::HasNetworkStatistics(ObjLink* link) {
    static const ZYQ_TableString statisticsObject("StatisticsObject");
    auto* frame = dynamic_cast<Network*>(GetNwObj(link));
    if (!frame)
        return false;
    std::int32_t index = frame->userAttributes().lastIndexOf(statisticsObject.getEntry());
    return index >= 0 && FreeAttr::isListType(frame->userAttributes().at(index).type()) &&
           !collectTableReferences(*frame).empty();
}

void VantrixAPI::startMergeReport(const char* title) {
    MergeReport::reset();
    MergeReport::startSection(MergeReport::escapeHtml(title).c_str());
}

void VantrixAPI::addMergeReportLine(const char* text) {
    MergeReport::append(MergeReport::escapeHtml(text));
    MergeReport::append("<br>\n");
}

void VantrixAPI::finishMergeReport() {
    MergeReport::finish(nullptr);
}

void VantrixAPI::MenuDefinitionDlg(BaseMenu* menu, bool toDialog) {
    if (menu)
        MenuDefinitionEditorUI::exchange(*menu, toDialog);
}
