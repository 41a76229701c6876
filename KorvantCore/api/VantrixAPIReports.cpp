// The facade's answers to the HTML report dialogs: which statistics table types exist, which an
// object offers and which it gets by default (the dialog numbers the types from 0), and what a
// placeholder of an extended report makes of an object. And the merge report written by the 3D
// engine, and the definition dialog of user menus.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/StatisticCaptionCache.h"
#include "KorvantCore/attributes/StatisticTableRules.h"
#include "KorvantCore/attributes/StatisticTableType.h"
#include "KorvantCore/attributes/TableReferences.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/displays/NwDigitDpy.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/reports/ui/MenuDefinitionEditorUI.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cctype>
#include <string>

// Converts between the core's statistics table types, counted from 1, and the dialog's indices,
// counted from 0: numbers going out lose one, an index coming in gains one. For a report
// placeholder, a base object and an optional path lead to one object, whose kind is then reduced
// to a small code. The merge report lives in MergeReport between calls, so it has to be started,
// filled line by line and finished in that order.
void VantrixAPI::GetHtmlReportStatisticTableCaptions(std::vector<std::string>& captions) {
    captions.clear();
    for (int type = 1; type <= StatisticTableType::count; ++type)
        captions.push_back(statisticCaption(StatisticTableType::of(type).caption));
}

const char* VantrixAPI::GetHtmlReportStatisticTableTypeSpec(int index) {
    // Valid indices run from 0 to count - 1; index 0 asks for type 1. Anything else gives null.
    if (index < 0 || index >= StatisticTableType::count)
        return nullptr;
    return StatisticTableType::of(index + 1).keyword();
}

bool VantrixAPI::GetValidHtmlReportStatisticTableTypes(ObjLink* link, std::vector<int>& types) {
    if (!StatisticTableRules::validStatisticTableTypes(GetNwObj(link), types))
        return false;
    // The rules fill in types counted from 1, so types 1 and 4 leave here as 0 and 3.
    for (int& type : types)
        --type;
    return !types.empty();
}

int VantrixAPI::GetHtmlReportDefaultStatisticTableType(ObjLink* link) {
    NwObj* object = GetNwObj(link);
    // The test comes before the subtraction, so that -1 can mean "no tables" while 0 stays the
    // first type.
    if (!object || !StatisticTableRules::hasStatisticsTables(object))
        return -1;
    return StatisticTableRules::defaultStatisticTableType(object) - 1;
}

bool VantrixAPI::HasNetworkStatistics(ObjLink* link) {
    static const ZYQ_TableString statisticsObject("StatisticsObject");
    auto* frame = dynamic_cast<Network*>(GetNwObj(link));
    if (!frame)
        return false;
    // The last attribute of that name decides. It has to be of a list type, and the frame must
    // also yield at least one table reference; an attribute alone is not enough.
    std::int32_t index = frame->userAttributes().lastIndexOf(statisticsObject.getEntry());
    return index >= 0 && FreeAttr::isListType(frame->userAttributes().at(index).type()) &&
           !collectTableReferences(*frame).empty();
}

namespace {

// Only the text from the last dot counts, in any case: "plan.SVG" passes, "plan.svg.png" and a
// name without a dot do not.
bool isSvgFile(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = name.substr(dot);
    // The characters go through unsigned char because tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII letters.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

// The order of the tests decides for objects that match several: the concrete classes come first,
// so a chart gives 1 even if it also has statistics tables. With image set, only icons count and
// the other tests are not reached.
int reportObjectType(NwObj& object, bool image) {
    if (image)
        return object.isKindOf(NwIcon::Class()) ? 0 : -1;
    if (dynamic_cast<Network*>(&object))
        return 0;
    if (auto* file = dynamic_cast<NwFileLink*>(&object))
        return isSvgFile(file->fileName()) ? 1 : 0;
    if (dynamic_cast<NwChart*>(&object))
        return 1;
    if (dynamic_cast<NwDigitDpy*>(&object))
        return 4;
    if (dynamic_cast<NwCheckbox*>(&object))
        return 5;
    if (StatisticTableRules::hasStatisticsTables(&object))
        return 2;
    if (auto* node = dynamic_cast<Node*>(&object); node && dynamic_cast<List*>(node->getCarrier()))
        return 3;
    return -1;
}

} // namespace

int VantrixAPI::GetHtmlReportObjectType(bool image, ObjLink* base, const char* path,
                                        ObjLink*& object) {
    // Cleared first, so the caller sees null if the base has no object. Once a base exists, object
    // is set even when the returned code is -1.
    object = nullptr;
    NwObj* start = GetNwObj(base);
    if (!start)
        return -1;
    NwObj* found = nullptr;
    if (path && *path) {
        PathVar named;
        named.assignText(path);
        found = named.resolveObject(start);
    }
    // An empty path means the base itself, and a path that resolves to nothing falls back to the
    // base too.
    NwObj& shown = found ? *found : *start;
    object = shown.getObjLink();
    return reportObjectType(shown, image);
}

NwObj* VantrixAPI::GetParentNetwork(ObjLink* link) {
    NwObj* object = GetNwObj(link);
    // The location is returned as it is, without a check that it is a Network.
    return object ? object->getLocation() : nullptr;
}

const char* VantrixAPI::GetRelObjPath(NwObj* object) {
    // The text lives in one static buffer, so a returned pointer holds only until the next call;
    // callers that keep it must copy it. A null object gives an empty text.
    static std::string path;
    path.clear();
    if (object)
        path = (object->isFrameOrFolder() ? std::string("~.") : std::string()) + object->getName();
    return path.c_str();
}

void VantrixAPI::startMergeReport(const char* title) {
    MergeReport::reset();
    MergeReport::startSection(MergeReport::escapeHtml(title).c_str());
}

void VantrixAPI::addMergeReportLine(const char* text) {
    MergeReport::append(MergeReport::escapeHtml(text));
    // The line break is appended apart from the text, because escaping it too would show it as
    // characters instead of breaking the line.
    MergeReport::append("<br>\n");
}

void VantrixAPI::finishMergeReport() {
    MergeReport::finish(nullptr);
}

void VantrixAPI::MenuDefinitionDlg(BaseMenu* menu, bool toDialog) {
    if (menu)
        MenuDefinitionEditorUI::exchange(*menu, toDialog);
}
