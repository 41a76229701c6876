/*
 * Serves the script members of a frame, which a model reads, assigns or calls by an English, a
 * German or an outdated name. The row table ties each name to an id, a data type and an argument
 * range; the member table built on it answers lookups and hands names it does not serve to the
 * Node base. accessMember sends an id to accessFrameMember, which answers simple ones itself and
 * passes drawing, view, menu, section and connector requests to helpers. Answers and errors travel
 * back in the request's result. Settings that derived frames may inherit are marked in the own
 * flags when written and then passed on.
 */
#include "KorvantCore/frames/NetworkMembers.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/FrameClipboard.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/NwArcGraphic.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/graphics/NwTextGraphic.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/MemberValueNames.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/reports/UserMenu.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/ModelFolderAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"
#include "platform/ui/ImageClipboard.h"
#include "platform/ui/ImageFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

namespace NetworkMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(numMU, "NumMU", english, dtInteger).expert().in(categorySimulation),
    member(numMU, "AnzahlBEs", german, dtInteger).expert().in(categorySimulation),
    member(numMUParts, "NumMUParts", english, dtInteger).expert().in(categorySimulation),
    member(numMUParts, "AnzahlBEStücke", german, dtInteger).expert().in(categorySimulation),
    member(empty, "Empty", english, dtBoolean).in(categorySimulation),
    member(empty, "Leer", german, dtBoolean).in(categorySimulation),
    member(occupied, "Occupied", english, dtBoolean).in(categorySimulation),
    member(occupied, "Belegt", german, dtBoolean).in(categorySimulation),
    member(full, "Full", english, dtBoolean).in(categorySimulation),
    member(full, "Voll", german, dtBoolean).in(categorySimulation),
    member(pause, "Pause", both, dtBoolean).observable().writable().in(categorySimulation),
    member(failed, "Failed", english, dtBoolean).observable().writable().in(categorySimulation),
    member(failed, "Gestört", german, dtBoolean).observable().writable().in(categorySimulation),
    member(unplanned, "Unplanned", english, dtBoolean).observable().writable().in(categorySimulation),
    member(unplanned, "Ungeplant", german, dtBoolean).observable().writable().in(categorySimulation),
    member(stopped, "Stopped", english, dtBoolean).observable().writable().in(categorySimulation),
    member(stopped, "Angehalten", german, dtBoolean).observable().writable().in(categorySimulation),
    member(capacity, "Capacity", english, dtInteger).in(categorySimulation),
    member(capacity, "Kapazität", german, dtInteger).in(categorySimulation),
    member(numNodes, "NumNodes", english, dtInteger).expert().in(categorySimulation),
    member(numNodes, "AnzahlObjekte", german, dtInteger).expert().in(categorySimulation),
    member(node, "node", english, dtObject).expert().in(categorySimulation).args({dtInteger}, 1).help("NodeNo:integer"),
    member(node, "objekt", german, dtObject).expert().in(categorySimulation).args({dtInteger}, 1).help("ObjNr:integer"),
    member(drawSankeyFlow, "drawSankeyFlow", both, dtVoid).expert().in(categoryUserInterface).args({dtObject, dtLength, dtObject, dtLength, dtReal, dtReal, dtRepeat, dtInteger}, -11, 9).help("FromObj:object, FromPos:length, ToObj:object, ToPos:length, Width3D:real, Offset3D:real, Width:integer, RGB:integer, Layer:integer [, FromLane:integer, ToLane:integer]"),
    member(eraseSankeyFlows, "eraseSankeyFlows", both, dtVoid).expert().in(categoryUserInterface).args({dtInteger}, 1).help("Layer:integer"),
    member(drawLine, "zeichneLinie", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger}, -8, 7).help("Ebene:integer, X1:integer, Y1:integer, X2:integer, Y2:integer, RGB:integer, Strichbreite:integer [, Linienart:integer]"),
    member(drawLine, "drawLine", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger}, -8, 7).help("Layer:integer, X1:integer, Y1:integer, X2:integer, Y2:integer, RGB:integer, LineWidth:integer [, LineStyle:integer]"),
    member(drawRectangle, "zeichneRechteck", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger}, -8, 7).help("Ebene:integer, X:integer, Y:integer, Breite:integer, Höhe:integer, RGB:integer, Strichbreite:integer [, Gradient:integer]"),
    member(drawRectangle, "drawRectangle", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger}, -8, 7).help("Layer:integer, X:integer, Y:integer, Width:integer, Height:integer, RGB:integer, LineWidth:integer [, Gradient:integer]"),
    member(drawEllipse, "zeichneEllipse", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger}, 7).help("Ebene:integer, X:integer, Y:integer, Breite:integer, Höhe:integer, RGB:integer, Strichbreite:integer"),
    member(drawEllipse, "drawEllipse", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger}, 7).help("Layer:integer, X:integer, Y:integer, Width:integer, Height:integer, RGB:integer, LineWidth:integer"),
    member(drawText, "zeichneText", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtString}, 6).help("Ebene:integer, X:integer, Y:integer, RGB:integer, Größe:integer, Text:string"),
    member(drawText, "drawText", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger, dtInteger, dtString}, 6).help("Layer:integer, X:integer, Y:integer, RGB:integer, FontSize:integer, Text:string"),
    member(eraseLayer, "löscheEbene", german, dtVoid).method().expert().in(categoryAnimation).args({dtInteger}, 1).help("Ebene:integer"),
    member(eraseLayer, "eraseLayer", english, dtVoid).method().expert().in(categoryAnimation).args({dtInteger}, 1).help("Layer:integer"),
    member(eraseAllLayers, "löscheAlleEbenen", german, dtVoid).method().expert().in(categoryAnimation),
    member(eraseAllLayers, "eraseAllLayers", english, dtVoid).method().expert().in(categoryAnimation),
    member(openDialog, "openDialog", english, dtBoolean).method().expert().in(categoryUserInterface).args({dtBoolean}, -1).help("[CallOpenControl:boolean:=false]"),
    member(openDialog, "öffneDialog", german, dtBoolean).method().expert().in(categoryUserInterface).args({dtBoolean}, -1).help("[CallOpenControl:boolean:=false]"),
    member(closeDialog, "closeDialog", english, dtBoolean).method().expert().in(categoryUserInterface).args({dtBoolean}, -1).help("[ApplyChanges:boolean:=true]"),
    member(closeDialog, "schliesseDialog", german, dtBoolean).method().expert().in(categoryUserInterface).args({dtBoolean}, -1).help("[ApplyChanges:boolean:=true]"),
    member(redraw, "zeichneNeu", german, dtVoid).method().expert().in(categoryAnimation),
    member(redraw, "redraw", english, dtVoid).method().expert().in(categoryAnimation),
    member(eventController, "EventController", english, dtObject).in(categorySimulation),
    member(eventController, "Ereignisverwalter", german, dtObject).in(categorySimulation),
    member(setXYOrigin, "setXYOrigin", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger}, 2).help("X:integer, Y:integer"),
    member(setXYOrigin, "setzeXYUrsprung", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger}, 2).help("X:integer, Y:integer"),
    member(rearrange, "rearrange", english, dtVoid).method().expert().in(categoryAnimation),
    member(rearrange, "aufräumen", german, dtVoid).method().expert().in(categoryAnimation),
    member(getInterfaceOfConnector, "getInterfaceOfConnector", english, dtObject).expert().in(categorySimulation).args({dtObject}, 1).help("Connector:object"),
    member(getInterfaceOfConnector, "holeÜbergangZuKante", german, dtObject).expert().in(categorySimulation).args({dtObject}, 1).help("Kante:object"),
    member(setBackgroundImage, "setBackgroundImage", english, dtBoolean).method().expert().in(categoryAnimation).args({dtString, dtReal, dtReal, dtReal}, -4, 1).help("Filename:string [, ScalingFactor:real, byref XOrigin:real, byref YOrigin:real]"),
    member(setBackgroundImage, "setzeHintergrundBild", german, dtBoolean).method().expert().in(categoryAnimation).args({dtString, dtReal, dtReal, dtReal}, -4, 1).help("Dateiname:string [, Skalierungsfaktor:real, byref XOrigin:real, byref YOrigin:real]"),
    member(pasteClipboard, "pasteClipboard", english, dtVoid).method().expert().args({dtTable}, -1),
    member(pasteClipboard, "zwischenablageEinfügen", german, dtVoid).method().expert().args({dtTable}, -1),
    member(copyBitmapToClipboard, "copyBitmapToClipboard", english, dtVoid).method().expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, -4).help("[X:integer, Y:integer, Width:integer, Height:integer]"),
    member(copyBitmapToClipboard, "kopiereBitmapInZwischenAblage", german, dtVoid).method().expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, -4).help("[X:integer, Y:integer, Breite:integer, Höhe:integer]"),
    member(copyBitmapToFile, "copyBitmapToFile", english, dtBoolean).method().expert().in(categoryAnimation).args({dtString, dtInteger, dtInteger, dtInteger, dtInteger}, -5, 1).help("Filename:string [, X:integer, Y:integer, Width:integer, Height:integer]"),
    member(copyBitmapToFile, "kopiereBitmapInDatei", german, dtBoolean).method().expert().in(categoryAnimation).args({dtString, dtInteger, dtInteger, dtInteger, dtInteger}, -5, 1).help("Dateiname:string [, X:integer, Y:integer, Breite:integer, Höhe:integer]"),
    member(selectionToClipboard, "selectionToClipboard", english, dtVoid).method().expert().in(categoryAnimation),
    member(selectionToClipboard, "selektionInZwischenablage", german, dtVoid).method().expert().in(categoryAnimation),
    member(selectContents, "selectContents", english, dtVoid).method().expert().in(categoryAnimation).args({dtBoolean}, 1),
    member(selectContents, "selektiereInhalt", german, dtVoid).method().expert().in(categoryAnimation).args({dtBoolean}, 1),
    member(showUserMenu, "ShowUserMenu", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(showUserMenu, "ZeigeBenutzermenü", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(showUserPopupMenu, "ShowUserPopupMenu", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(showUserPopupMenu, "ZeigeBenutzerkontextmenü", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(userMenu, "UserMenu", english, dtTable).writable().expert().in(categoryUserInterface),
    member(userMenu, "Benutzermenü", german, dtTable).writable().expert().in(categoryUserInterface),
    member(userMenuTitle, "UserMenuTitle", english, dtString).writable().expert().in(categoryUserInterface),
    member(userMenuTitle, "Benutzermenütitel", german, dtString).writable().expert().in(categoryUserInterface),
    member(userPopupMenu, "UserPopupMenu", english, dtTable).writable().expert().in(categoryUserInterface),
    member(userPopupMenu, "Benutzerkontextmenü", german, dtTable).writable().expert().in(categoryUserInterface),
    member(modifyStructure, "ModifyStructure", english, dtBoolean).writable().expert(),
    member(modifyStructure, "StrukturÄndern", german, dtBoolean).writable().expert(),
    member(replacementMode, "ReplacementMode", english, dtString).writable().expert(),
    member(replacementMode, "ErsetzungsModus", german, dtString).writable().expert(),
    member(backgroundColor, "BackgroundColor", english, dtInteger).writable().expert().in(categoryAnimation),
    member(backgroundColor, "Hintergrundfarbe", german, dtInteger).writable().expert().in(categoryAnimation),
    member(stateWorking, "StateWorking", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(stateWorking, "StatusArbeitend", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(stateBlocked, "StateBlocked", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(stateBlocked, "StatusBlockiert", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(stateSetup, "StateSetup", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(stateSetup, "StatusRüsten", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(stateEntryShut, "StateEntryShut", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(stateEntryShut, "StatusEingangGeschlossen", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(stateResourceMissing, "StateResourceMissing", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(stateResourceMissing, "StatusRessourceFehlt", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(shiftcalendarObject, "ShiftcalendarObject", english, dtPath).writable().expert().in(categorySimulation),
    member(shiftcalendarObject, "SchichtkalenderObjekt", german, dtPath).writable().expert().in(categorySimulation),
    member(scalingFactor, "ScalingFactor", english, dtLength).writable().expert().in(categoryAnimation),
    member(scalingFactor, "SkalierungsFaktor", german, dtLength).writable().expert().in(categoryAnimation),
    member(zoomFactor, "ZoomFactor", english, dtReal).writable().expert().in(categoryAnimation),
    member(zoomFactor, "ZoomFaktor", german, dtReal).writable().expert().in(categoryAnimation),
    member(showObjectNames, "ShowObjectNames", english, dtBoolean).writable().expert().in(categoryAnimation),
    member(showObjectNames, "ObjektnamenAnzeigen", german, dtBoolean).writable().expert().in(categoryAnimation),
    member(showObjectLabels, "ShowObjectLabels", english, dtBoolean).writable().expert().in(categoryAnimation),
    member(showObjectLabels, "ObjektetikettenAnzeigen", german, dtBoolean).writable().expert().in(categoryAnimation),
    member(showDisplayPanels, "ShowDisplayPanels", english, dtBoolean).writable().expert().in(categoryAnimation),
    member(showDisplayPanels, "AnzeigetafelnAnzeigen", german, dtBoolean).writable().expert().in(categoryAnimation),
    member(representationMode, "RepresentationMode", english, dtString).writable().expert().in(categoryAnimation),
    member(representationMode, "DarstellungsModus", german, dtString).writable().expert().in(categoryAnimation),
    member(getRepresentationArea, "getRepresentationArea", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("byref X:integer, byref Y:integer, byref Width:integer, byref Height:integer"),
    member(getRepresentationArea, "holeDarstellungsBereich", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("byref X:integer, byref Y:integer, byref Breite:integer, byref Höhe:integer"),
    member(setRepresentationArea, "setRepresentationArea", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("X:integer, Y:integer, Width:integer, Height:integer"),
    member(setRepresentationArea, "setzeDarstellungsBereich", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("X:integer, Y:integer, Breite:integer, Höhe:integer"),
    member(axesOrigin, "AxesOrigin", english, dtArray).writable().expert().in(categoryAnimation),
    member(axesOrigin, "AchsenUrsprung", german, dtArray).writable().expert().in(categoryAnimation),
    member(powerInput, "PowerInput", english, dtReal).expert().in(categoryEnergy),
    member(powerInput, "Leistungsaufnahme", german, dtReal).expert().in(categoryEnergy),
    member(statEnergyTotalConsumption, "StatEnergyTotalConsumption", english, dtReal).expert().in(categoryEnergy),
    member(statEnergyTotalConsumption, "StatEnergieGesamtVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(statEnergyOffConsumption, "StatEnergyOffConsumption", english, dtReal).expert().in(categoryEnergy),
    member(statEnergyOffConsumption, "StatEnergieAusVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(statEnergyStandbyConsumption, "StatEnergyStandbyConsumption", english, dtReal).expert().in(categoryEnergy),
    member(statEnergyStandbyConsumption, "StatEnergieStandbyVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(statEnergyOperationalConsumption, "StatEnergyOperationalConsumption", english, dtReal).expert().in(categoryEnergy),
    member(statEnergyOperationalConsumption, "StatEnergieBetriebsbereitVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(statEnergyWorkingConsumption, "StatEnergyWorkingConsumption", english, dtReal).expert().in(categoryEnergy),
    member(statEnergyWorkingConsumption, "StatEnergieArbeitsVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(statEnergySetupConsumption, "StatEnergySetupConsumption", english, dtReal).expert().in(categoryEnergy),
    member(statEnergySetupConsumption, "StatEnergieRüstVerbrauch", german, dtReal).expert().in(categoryEnergy),
    member(statEnergyFailConsumption, "StatEnergyFailConsumption", english, dtReal).expert().in(categoryEnergy),
    member(statEnergyFailConsumption, "StatEnergieStörungsVerbrauch", german, dtReal).expert().in(categoryEnergy),
    // Outdated names; the help names the replacement where there is one.
    member(getInterfaceOfConnector, "holeUebergangZuKante", outdated, dtObject).expert().in(categorySimulation).args({dtObject}, 1).help("holeÜbergangZuKante"),
    member(numMUParts, "AnzahlBEStuecke", outdated, dtInteger).expert().in(categorySimulation).help("AnzahlBEStücke"),
    member(capacity, "Kapazitaet", outdated, dtInteger).in(categorySimulation).help("Kapazität"),
    member(rearrange, "aufraeumen", outdated, dtVoid).method().expert().in(categoryAnimation).help("aufräumen"),
    member(pasteClipboard, "zwischenablageEinfuegen", outdated, dtVoid).method().expert().args({dtTable}, -1).help("zwischenablageEinfügen"),
    member(showStandardMenus, "ShowStandardMenus", outdated, dtBoolean).writable().expert().in(categoryUserInterface),
    member(showStandardMenus, "ZeigeStandardmenüs", outdated, dtBoolean).writable().expert().in(categoryUserInterface),
    member(showStandardMenus, "ZeigeStandardmenues", outdated, dtBoolean).writable().expert().in(categoryUserInterface),
    member(showUserMenu, "ZeigeBenutzermenue", outdated, dtBoolean).writable().expert().in(categoryUserInterface).help("ZeigeBenutzermenü"),
    member(showUserPopupMenu, "ZeigeBenutzerkontextmenue", outdated, dtBoolean).writable().expert().in(categoryUserInterface).help("ZeigeBenutzerkontextmenü"),
    member(userMenu, "Benutzermenue", outdated, dtTable).writable().expert().in(categoryUserInterface).help("Benutzermenü"),
    member(userMenuTitle, "Benutzermenuetitel", outdated, dtString).writable().expert().in(categoryUserInterface).help("Benutzermenütitel"),
    member(userPopupMenu, "Benutzerkontextmenue", outdated, dtTable).writable().expert().in(categoryUserInterface).help("Benutzerkontextmenü"),
    member(modifyStructure, "StrukturAendern", outdated, dtBoolean).writable().expert().help("StrukturÄndern"),
    member(getLockoutZoneList, "getLockoutZoneList", outdated, dtVoid).in(categorySimulation).args({dtList}, 1),
    member(getLockoutZoneList, "holeSchutzzonenListe", outdated, dtVoid).in(categorySimulation).args({dtList}, 1),
    member(smartAnimation, "SmartAnimation", outdated, dtBoolean).writable(),
    member(xPosOrigin3D, "XPosOrigin3D", outdated, dtInteger).writable().expert().in(categoryUserInterface).help("AxesOrigin"),
    member(xPosOrigin3D, "XPosUrsprung3D", outdated, dtInteger).writable().expert().in(categoryUserInterface).help("AchsenUrsprung"),
    member(yPosOrigin3D, "YPosOrigin3D", outdated, dtInteger).writable().expert().in(categoryUserInterface).help("AxesOrigin"),
    member(yPosOrigin3D, "YPosUrsprung3D", outdated, dtInteger).writable().expert().in(categoryUserInterface).help("AchsenUrsprung"),
    member(stateFailed, "StateFailed", outdated, dtBoolean).writable().expert().in(categoryUserInterface),
    member(stateFailed, "StatusGestört", outdated, dtBoolean).writable().expert().in(categoryUserInterface),
    member(statePause, "StatePause", outdated, dtBoolean).writable().expert().in(categoryUserInterface),
    member(statePause, "StatusPause", outdated, dtBoolean).writable().expert().in(categoryUserInterface),
    endOfRows(Network::members),
};
// clang-format on
} // namespace NetworkMember

namespace {

// How a frame shows in its parent, by its visibility + 1.
constexpr MemberValueName representationNames[] = {
    {"Icon", "Symbol"},
    {"Section", "Ausschnitt"},
    {"SectionWithBackground", "AusschnittMitHintergrund"},
};

// Members of the node that mean nothing for a frame: left out of its member list, still
// reachable.
constinit const char* const networkHiddenNames[] = {
    "createAttr",       "erzeugeAttr",      "deleteAttr",   "vernichteAttr", "numAttr",
    "anzahlAttr",       "getAttrName",      "holeAttrName", "getAttrType",   "holeAttrTyp",
    "setAttrType",      "setzeAttrTyp",     "getAttrValue", "holeAttrWert",  "setAttrValue",
    "setzeAttrWert",    "getAttrNo",        "holeAttrNr",   "AvailableCtrl", "VerfügbarSt",
    "NotAvailableCtrl", "NichtVerfügbarSt", nullptr,
};

} // namespace

namespace {

// The objects written into the list's first column, one a row, in place of what it held.
void writeObjectsToList(List& list, const std::vector<NwObj*>& objects) {
    // The list is prepared before any cell is written. With no objects the loop below does not
    // run, so the list stays as this call leaves it; that is how a paste that inserted nothing
    // still replaces the old contents.
    MatCarrier::prepareUnitTable(list);
    TransientObject cell;
    // Runs from the last object to the first, while list rows count from 1: of three objects,
    // index 2 goes into row 3 first and index 0 into row 1 last. The order of the objects is
    // therefore kept in the list.
    for (std::size_t i = objects.size(); i-- > 0;) {
        cell.setObject(objects[i]);
        ProdElement::writeCell(list, 1, static_cast<std::int32_t>(i + 1), cell);
    }
}

// The energy statistics' kind of each consumption member.
int energyKindOf(std::int32_t id) {
    // The total has no case of its own: its id, like any id that is not a consumption member,
    // falls to the default. A new consumption member needs a case here, or it would silently
    // report the total.
    switch (id) {
    case NetworkMember::statEnergyOperationalConsumption:
        return StationEnergy::operational;
    case NetworkMember::statEnergyStandbyConsumption:
        return StationEnergy::standby;
    case NetworkMember::statEnergyOffConsumption:
        return StationEnergy::off;
    case NetworkMember::statEnergySetupConsumption:
        return StationEnergy::settingUp;
    case NetworkMember::statEnergyWorkingConsumption:
        return StationEnergy::working;
    case NetworkMember::statEnergyFailConsumption:
        return StationEnergy::failed;
    default:
        return Network::totalEnergy;
    }
}

} // namespace

namespace {

// A flow between two nodes of a model, as a frame's method draws it.
struct SankeyFlow {
    // Both nodes are set in every flow that readSankeyFlow returns, so the drawing code uses them
    // without a null check. The positions are places along the nodes, used for nodes that have a
    // curve.
    BaseNode* from = nullptr;
    BaseNode* to = nullptr;
    double fromPosition = 0;
    double toPosition = 0;
    double width3D = 0;
    double offset3D = 0;
    std::int32_t width = 0;
    std::uint32_t color = 0;
    std::int32_t layer = 0;
    // Lanes are kept as 0 or 1, while scripts count them from 1: lane 2 becomes 1 and any other
    // number 0. Without lane arguments both stay 0, the first lane.
    std::int32_t fromLane = 0;
    std::int32_t toLane = 0;
};

// Accepts an object or a path; a path is resolved from the frame the method was called on, so a
// relative one is read from there. The result is null when nothing is found and also when the
// object found is not a node, which callers must check.
BaseNode* nodeOfArgument(const TransientObject& argument, Network& frame) {
    NwObj* object = argument.getObjectIfObject();
    if (!object)
        if (const PathVar* path = argument.getPathVar())
            object = path->resolveObject(&frame);
    return dynamic_cast<BaseNode*>(object);
}

// Null both for a node that is not drawn as a polyline and for a null node. A polyline node may
// still hand over a null curve, so callers test the result and not the node's type.
const PolyCurve* curveOf(const BaseNode* node) {
    const auto* polyNode = dynamic_cast<const NwPolyNode*>(node);
    return polyNode ? polyNode->curve() : nullptr;
}

// Where a flow's 2D line meets the node at one end, and the frame whose pixels hold that point:
// a place on the node's curve, else its exit (entrance) connection point; for an interface of a
// sub-frame whose flow leaves that sub-frame, the point of the sub-frame's border in its parent.
std::pair<NwObj::Pair, Network*> flowEnd(const BaseNode& node, const BaseNode& other, bool exit,
                                         double position, std::int32_t lane) {
    // Null when the node does not lie in a frame. That null is passed on as the second part of the
    // result, and drawSankeyFlow then draws no 2D line.
    auto* frame = dynamic_cast<Network*>(node.getLocation());
    if (const auto* interface = dynamic_cast<const Interface*>(&node);
        interface && frame && !other.isOrLiesIn(*frame)) {
        // The sub-frame's border exists only as seen from its parent. Where the sub-frame lies in
        // no other frame, the interface is treated like any other node by the steps that follow.
        if (auto* parent = dynamic_cast<Network*>(frame->getLocation())) {
            // The anchor is measured from the sub-frame's own corner, in the sub-frame's pixels.
            // It has to be scaled and moved by the corner before it is a point of the parent.
            const NwObj::Pair anchor = frame->interfaceAnchor(*interface);
            const std::optional<NwObj::Rect> rect = frame->getIconRect(false);
            const NwObj::Pair corner = rect ? NwObj::Pair{rect->left, rect->top}
                                            : NwObj::Pair{frame->positionX(), frame->positionY()};
            // A section shows the frame's pixels at the ratio of the two frames' scales.
            const double ratio = frame->visibility() != 0 ? frame->scaleRelativeTo(parent) : 1.0;
            // With the corner at (100, 40), an anchor of (30, 21) and a ratio of 0.5 the point is
            // (115, 50): 10.5 is cut to 10. For a frame shown as an icon the ratio is 1, and the
            // anchor is added as it is.
            return {{corner.first + static_cast<std::int32_t>(anchor.first * ratio),
                     corner.second + static_cast<std::int32_t>(anchor.second * ratio)},
                    parent};
        }
    }
    // A curve that yields no point for this position and lane is no error: the search goes on with
    // the connection point. The curve is tried first because only it takes the position and the
    // lane into account.
    if (const PolyCurve* curve = curveOf(&node))
        if (const auto at = curve->coordinatesOfPosition(position, lane))
            return {{at->x, at->y}, frame};
    // Connection 2 is the exit and 1 the entrance, so the source of a flow asks for 2 and its
    // target for 1. A node without such a connection gives its own position, so an end point comes
    // out in each case.
    const std::optional<NwObj::Pair> connection = node.endPosition(exit ? 2 : 1);
    return {connection.value_or(NwObj::Pair{node.positionX(), node.positionY()}), frame};
}

// The integer of a drawing argument: an integer, or a real within 32 bits truncated.
std::optional<std::int32_t> drawingInteger(const TransientObject& argument) {
    // Integers pass unchanged, negative ones included, since a colour may use the sign bit and a
    // layer may be any number.
    if (argument.getKind() == TransientObject::kindInteger)
        return argument.getInteger();
    // The range is tested before the cast, because casting a real outside the integer's range is
    // undefined in C++. The cast cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (TransientObject::isNumberKind(argument.getKind()) &&
        TransientObject::fitsInteger(argument.getNumber()))
        return static_cast<std::int32_t>(argument.getNumber());
    // Reached for a value that is no number and for a number too large. The caller turns both into
    // an argument-type error.
    return std::nullopt;
}

// The flow's arguments, or an argument-type error in the result.
std::optional<SankeyFlow> readSankeyFlow(Network& frame, MemberAccess& request) {
    // The checks run in a fixed order, nodes, lanes, 3D sizes, then the integers, and the first
    // failure ends the reading, so a call with several wrong arguments reports one of them.
    // Argument numbers in messages count from 1, hence the i + 1 below.
    TransientObject& result = *request.result;
    const char* name = request.name ? request.name->getText() : "";
    SankeyFlow flow;
    flow.from = nodeOfArgument(*request.arguments[0], frame);
    flow.to = nodeOfArgument(*request.arguments[2], frame);
    // An argument that names no node ends the call without an error: nothing is drawn, and the
    // result stays void as drawSankeyFlow set it.
    if (!flow.from || !flow.to)
        return std::nullopt;
    // The member takes 9 to 11 arguments, so this loop runs zero, one or two times. Index 9 is the
    // lane at the source and index 10 the lane at the target; with ten arguments only the source
    // lane is read, and the target keeps lane 0.
    for (std::int32_t i = 9; i < request.argumentCount; ++i) {
        const TransientObject& lane = *request.arguments[i];
        if (lane.getKind() != TransientObject::kindInteger) {
            result.setArgTypeError(name, i + 1, "integer");
            return std::nullopt;
        }
        (i == 9 ? flow.fromLane : flow.toLane) = lane.getInteger() == 2 ? 1 : 0;
    }
    // Indexes 4 and 5 are the width and the offset in 3D. Any kind of number will do, so a script
    // may write 1 for 1.0.
    for (std::int32_t i : {4, 5})
        if (!TransientObject::isNumberKind(request.arguments[i]->getKind())) {
            result.setArgTypeError(name, i + 1, "real");
            return std::nullopt;
        }
    // Collects arguments 6, 7 and 8 as width, colour and layer. They are gathered in an array
    // first, so that the flow gets them only after the last one has proved readable.
    std::int32_t drawing[3] = {};
    for (std::int32_t i = 6; i < 9; ++i) {
        const std::optional<std::int32_t> value = drawingInteger(*request.arguments[i]);
        if (!value) {
            result.setArgTypeError(name, i + 1, "integer");
            return std::nullopt;
        }
        drawing[i - 6] = *value;
    }
    flow.fromPosition = request.arguments[1]->numericValue();
    flow.toPosition = request.arguments[3]->numericValue();
    flow.width3D = request.arguments[4]->numericValue();
    flow.offset3D = request.arguments[5]->numericValue();
    flow.width = drawing[0];
    // The cast keeps the bits, so a colour given as a negative integer arrives as the same 32-bit
    // pattern: -1 becomes 0xFFFFFFFF.
    flow.color = static_cast<std::uint32_t>(drawing[1]);
    flow.layer = drawing[2];
    return flow;
}

// A connector straight from one node to the other, either way round.
NwArc* connectorBetween(const BaseNode& from, const BaseNode& to) {
    // Connectors leaving the node are searched before those arriving, so where the two nodes are
    // joined in both directions the one that runs with the flow is taken. Entries may be null and
    // are skipped.
    for (NwArc* arc : from.successors())
        if (arc && arc->succNode() == &to)
            return arc;
    for (NwArc* arc : from.predecessors())
        if (arc && arc->predNode() == &to)
            return arc;
    return nullptr;
}

// Draws one flow in 2D and, where a 3D engine is installed, there too. The 2D picture takes the
// first form that fits: a stretch of the node's own curve, the lines of the connector between the
// nodes, or a straight line.
void drawSankeyFlow(Network& frame, MemberAccess& request) {
    // Set before the arguments are read, because readSankeyFlow may put an error in its place.
    // Setting it afterwards would wipe that error.
    request.result->setVoid();
    const std::optional<SankeyFlow> read = readSankeyFlow(frame, request);
    if (!read)
        return;
    const SankeyFlow& flow = *read;
    // A flow from a node to itself runs along its curve from one position to the other. A node
    // without a curve falls through to the general case, where both ends are worked out from the
    // same node.
    if (flow.from == flow.to)
        if (const PolyCurve* curve = curveOf(flow.from)) {
            // Along the node's own lane: its 3D object draws the same from its own path.
            curve->drawLaneStretch(flow.fromPosition, flow.toPosition, flow.color, flow.layer,
                                   flow.width, flow.fromLane, 0);
            // Returns before the call to the 3D engine at the end, which would otherwise draw this
            // flow a second time.
            return;
        }
    // With a two-way node at either end the connector is not used, and the flow becomes a straight
    // line between the two end points.
    const bool twoWay = flow.from->isKindOf(Nw2Way::Class()) || flow.to->isKindOf(Nw2Way::Class());
    NwArc* connector = twoWay ? nullptr : connectorBetween(*flow.from, *flow.to);
    if (connector) {
        // The flow takes the connector's course, so neither positions nor lanes matter here in 2D.
        // The 3D call below still gets them.
        connector->appendLineGraphics(flow.color, flow.layer, flow.width);
    } else {
        // The source is asked for its exit and the target for its entrance. Each call also gets
        // the node at the other end, since an interface is drawn at its sub-frame's border only
        // when the flow leaves that sub-frame.
        const auto [start, holder] =
            flowEnd(*flow.from, *flow.to, true, flow.fromPosition, flow.fromLane);
        const NwObj::Pair end =
            flowEnd(*flow.to, *flow.from, false, flow.toPosition, flow.toLane).first;
        // The line goes into the frame that holds its start point, and the frame found for the end
        // is dropped. When the source lies in no frame there is nowhere to draw, but the 3D part
        // still runs.
        if (holder)
            holder->addGraphic(std::make_unique<NwLineGraphic>(start.first, start.second, end.first,
                                                               end.second, flow.width),
                               flow.layer, flow.color);
    }
    // Runs after either 2D form. The lanes go over as a flag that is true for the second lane,
    // which is why they are stored as 0 and 1.
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        engine->addFlowGraphic(flow.from, flow.fromLane == 1, flow.fromPosition, flow.to,
                               flow.toLane == 1, flow.toPosition, flow.width3D, flow.layer,
                               flow.color, flow.offset3D);
}

} // namespace

// The one table behind all member lookups of frames. The hidden names only leave the member list;
// asking for such a member by name still reaches the base class.
constinit MemberTable Network::members("Network", NetworkMember::rows, networkHiddenNames);

// A child's name is tested first, because a script addresses children and attributes of a frame
// alike by name, and an attribute of the same name could not be told apart. Otherwise the table
// decides, with the base class's rule at hand as a callback.
bool Network::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    if (findChild(name))
        return false;
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

// Members

std::unique_ptr<MemberList> Network::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

// This method, memberId and accessMember share one pattern: the frame's own table is asked, and
// the lambda supplies the base class's answer for names the table does not serve. The three must
// stay in step, or a name would be listed with one meaning and accessed with another.
int Network::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

// The class number goes along with the name, so that the id the table gives is tied to this class
// and can be told from ids of the base class.
std::int32_t Network::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

// The first lambda reports true for each of the frame's own members, even when the access ended in
// an error: the error is in the result, and true only says that the request was dealt with.
// Returning false there would not mean failure but an unserved member.
bool Network::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            accessFrameMember(id, request);
            return true;
        },
        [&] { return Node::accessMember(request); });
}

// Reads, assigns or calls one member of the frame. Cases for writable members look at the mode
// first; the others ignore it. A case that finds a bad value puts an error into the result and
// leaves the frame as it was.
void Network::accessFrameMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // Holds a value only in an assignment, so it may be used only where write is true. Method
    // arguments come through request.arguments instead.
    const TransientObject* value = request.assigned;
    // A setting that a derived frame may inherit: read with its own flag, written as own.
    auto ownedSetting = [&](OwnFlag flag, auto read, auto store) {
        // The store callback returns false when it has refused the value and set an error. Only
        // after a true is the own flag set and the setting passed on, so a refused value neither
        // cuts the frame off from its origin nor reaches derived frames.
        if (!write) {
            read();
            request.ownership = owns(flag) ? 1 : 0;
            return;
        }
        if (!store())
            return;
        // The flag goes first: it marks the value as this frame's own before passSettingsOn
        // carries the settings to the frames derived from it.
        ownFlags_ |= flag;
        passSettingsOn();
    };
    switch (id) {
    case NetworkMember::openDialog:
        // Without a window to open in (a batch run) the answer is false.
        result.setBoolean(
            openDialog(request.argumentCount > 0 && request.arguments[0]->getBoolean()));
        return;
    case NetworkMember::closeDialog: {
        // Asked before closing, because afterwards there is no window left to tell by. The answer
        // is thus whether a window was there to close.
        const bool wasOpen = windowRecord() != nullptr;
        closeDialog();
        result.setBoolean(wasOpen);
        return;
    }
    case NetworkMember::selectContents: {
        const bool selected = request.arguments[0]->getBoolean();
        // Sets or clears the mark on each child, whatever it was before. The window is redrawn
        // once after the loop and not once for each child.
        for (std::size_t i = children_.size(); i-- > 0;)
            children_[i]->setFlag(flagSelected, selected);
        invalidateWindow();
        result.setVoid();
        return;
    }
    case NetworkMember::selectionToClipboard:
        FrameClipboard::takeSelection(*this, false);
        result.setVoid();
        return;
    case NetworkMember::numNodes:
        result.setInteger(childCount());
        return;
    case NetworkMember::node: {
        const std::int32_t number = request.arguments[0]->getInteger();
        // Numbers count from 1: node 1 is the first entry of the children and node childCount()
        // the last. A number outside that range, 0 and negatives included, gives void and no
        // error, so a script can probe for the end.
        if (number >= 1 && number <= childCount())
            result.setObject(children_[number - 1]);
        else
            result.setVoid();
        return;
    }
    case NetworkMember::numMU:
        // Unit counts may be larger than a script integer. Saturating gives the largest integer in
        // that case, where a plain cast could turn a large count negative.
        result.setInteger(saturatedInt32(static_cast<double>(unitCount())));
        return;
    case NetworkMember::numMUParts:
        result.setInteger(saturatedInt32(static_cast<double>(unitPartCount())));
        return;
    case NetworkMember::empty:
    case NetworkMember::occupied:
        // One line answers both members, as occupied is the opposite of empty. With three parts
        // the left side is false: empty compares false with true and gives false, occupied
        // compares false with false and gives true.
        result.setBoolean((unitPartCount() == 0) == (id == NetworkMember::empty));
        return;
    case NetworkMember::full:
        result.setBoolean(isFull());
        return;
    case NetworkMember::capacity:
        // A sum beyond the integers is the largest, not a negative that reads as unlimited.
        result.setInteger(saturatedInt32(static_cast<double>(capacity())));
        return;
    case NetworkMember::eventController:
        if (eventController_)
            result.setObject(eventController_);
        else
            result.setVoid();
        return;
    case NetworkMember::getInterfaceOfConnector:
        accessInterfaceOfConnector(request);
        return;
    case NetworkMember::failed:
    case NetworkMember::pause:
    case NetworkMember::unplanned:
    case NetworkMember::stopped:
        // The four states share one read and one write branch. Three are plain flags, while
        // stopped is kept as a count and reads as true as long as that count is not 0.
        if (!write) {
            result.setBoolean(id == NetworkMember::failed      ? inFailure_
                              : id == NetworkMember::pause     ? inPause_
                              : id == NetworkMember::unplanned ? inUnplannedTime_
                                                               : stopCount_ != 0);
            return;
        }
        // Writing goes through the setters and not to the fields, so that whatever a change of
        // state entails is left to them. Anything new that changes these states should take the
        // same way.
        if (const bool on = value->getBoolean(); id == NetworkMember::failed)
            setFailed(on);
        else if (id == NetworkMember::pause)
            setPaused(on, -1);
        else if (id == NetworkMember::unplanned)
            setUnplanned(on, -1);
        else
            setStoppedByUser(on);
        result.setVoid();
        return;
    case NetworkMember::powerInput:
        result.setNumber(TransientObject::kindReal, powerInput());
        return;
    case NetworkMember::statEnergyTotalConsumption:
    case NetworkMember::statEnergyOperationalConsumption:
    case NetworkMember::statEnergyStandbyConsumption:
    case NetworkMember::statEnergyOffConsumption:
    case NetworkMember::statEnergySetupConsumption:
    case NetworkMember::statEnergyWorkingConsumption:
    case NetworkMember::statEnergyFailConsumption:
        // The id picks the kind of energy through energyKindOf, so all seven members share this
        // one call.
        result.setNumber(TransientObject::kindReal, energyConsumption(energyKindOf(id)));
        return;
    case NetworkMember::stateFailed:
    case NetworkMember::statePause:
    case NetworkMember::stateWorking:
    case NetworkMember::stateBlocked:
    case NetworkMember::stateSetup:
    case NetworkMember::stateEntryShut:
    case NetworkMember::stateResourceMissing: {
        // Each state has one bit, counted from stateFailed: that id gives mask 1, the next 2, the
        // one after it 4. The ids must stay consecutive and within eight of the first, because the
        // mask is a single byte and a higher bit would be cut off to 0.
        const auto bit = static_cast<std::uint8_t>(1u << (id - NetworkMember::stateFailed));
        if (!write) {
            result.setBoolean((nwStatus_ & bit) != 0);
            return;
        }
        // The icon is updated after the mark, since it is to follow the new set of marks.
        setMark(bit, value->getBoolean());
        updateStateIcon();
        return;
    }
    case NetworkMember::modifyStructure:
        // insertObjects looks at this flag: while it is off, an insertion by the user is refused
        // with a message, but one made with interactive false still goes ahead.
        if (write)
            modifyFlag_ = value->getInteger() != 0;
        else
            result.setBoolean(modifyFlag_);
        return;
    case NetworkMember::replacementMode:
        ownedSetting(
            ownMergeMode, [&] { result.setString(mergeMode_ ? "exchange" : "merge"); },
            [&] {
                // Case does not matter in either word. A null text or any other word gives an
                // error, and mergeMode_ is assigned only below that test, so the former mode
                // remains.
                const char* text = value->getString();
                const bool exchange = text && compareNamesNoCase(text, "exchange") == 0;
                if (!exchange && !(text && compareNamesNoCase(text, "merge") == 0)) {
                    result.setErrorId(replacementModeMessage);
                    return false;
                }
                mergeMode_ = exchange;
                return true;
            });
        return;
    case NetworkMember::backgroundColor:
        ownedSetting(
            ownBgColor, [&] { result.setInteger(static_cast<std::int32_t>(bgColor_)); },
            [&] {
                // Compared as a real before the cast. NaN fails both comparisons and, like any
                // number out of range, gives colour 0. Note that 4294967295 is out of range too;
                // the same colour bits are written as -1.
                const double number = value->numericValue();
                bgColor_ = number >= INT32_MIN && number <= INT32_MAX
                               ? static_cast<std::uint32_t>(static_cast<std::int32_t>(number))
                               : 0;
                refreshBackgroundColor();
                return true;
            });
        return;
    case NetworkMember::showObjectNames:
    case NetworkMember::showObjectLabels:
    case NetworkMember::showDisplayPanels: {
        // The bit follows from the distance to showObjectNames, so the three ids must stay
        // consecutive and in the order of the bits. They share one own flag: writing one of them
        // makes all three the frame's own, with the other two at their present values.
        const std::uint32_t bit = 1u << (id - NetworkMember::showObjectNames);
        ownedSetting(
            ownNetworkFlags, [&] { result.setBoolean((networkFlags_ & bit) != 0); },
            [&] {
                networkFlags_ =
                    value->getInteger() != 0 ? networkFlags_ | bit : networkFlags_ & ~bit;
                return true;
            });
        return;
    }
    case NetworkMember::zoomFactor:
        if (!write) {
            result.setNumber(TransientObject::kindReal, zoom_);
            return;
        }
        // Negative and zero factors have messages of their own and are sorted out first. The range
        // test is written as a negation so that NaN, for which each comparison is false, is
        // refused as well. Last comes the frame's extent, which must still fit at the new zoom;
        // the zoom is changed only then.
        if (const double factor = value->numericValue(); factor < 0)
            result.setErrorId(CommonMessages::negativeValue);
        else if (factor == 0)
            result.setErrorId(zeroValueMessage);
        else if (!(factor >= minZoom && factor <= maxZoom) || !zoomedExtentFits(factor))
            result.setErrorId(CommonMessages::outOfRange);
        else
            setZoom(static_cast<float>(factor));
        return;
    case NetworkMember::scalingFactor:
        if (write) {
            // The result goes along so that a factor that cannot be used is reported from there.
            // This member does not use ownedSetting, so its ownership is filled in by hand when it
            // is read.
            writeScaleFactor(value->numericValue(), result);
            return;
        }
        result.setLength(scaleFactor_);
        request.ownership = owns(ownScaleFactor) ? 1 : 0;
        return;
    case NetworkMember::xPosOrigin3D:
    case NetworkMember::yPosOrigin3D:
        if (write) {
            // Starts from the present origin and replaces one coordinate, so that setting X leaves
            // Y alone. Both are then moved together through moveAxesOrigin, which may refuse; the
            // origin then stays and an error is set.
            Pair origin = getAxesOrigin();
            (id == NetworkMember::xPosOrigin3D ? origin.first : origin.second) =
                value->getInteger();
            if (!moveAxesOrigin(origin))
                result.setErrorId(axesOriginMessage);
            return;
        }
        result.setInteger(id == NetworkMember::xPosOrigin3D ? axesOrigin_.first
                                                            : axesOrigin_.second);
        // The axes origin has no own flag; it shares the one of the section. The member axesOrigin
        // reports its ownership in the same way.
        request.ownership = owns(ownContentRectangle) ? 1 : 0;
        return;
    case NetworkMember::representationMode:
        ownedSetting(
            ownVisibility,
            [&] {
                result.setString(MemberValueNames::nameOf(representationNames, visibility_ + 1));
            },
            [&] {
                // Names count from 1 so that 0 is free for an unknown name. "Section" gives 2 and
                // is stored as visibility 1; the read above adds the 1 again. Subtracting before
                // the test would turn an unknown name into a visibility of 255.
                const std::int32_t mode =
                    MemberValueNames::valueOf(representationNames, value->getString());
                if (mode == 0) {
                    result.setErrorId(CommonMessages::outOfRange);
                    return false;
                }
                visibility_ = static_cast<std::uint8_t>(mode - 1);
                // A frame that has no section yet gets a default one, since a section without
                // width and height would show nothing. An existing section is kept when the mode
                // changes.
                if (contentRectangle_.width == 0 && contentRectangle_.height == 0)
                    defaultSection();
                invalidateWindow();
                return true;
            });
        return;
    case NetworkMember::axesOrigin: {
        if (write) {
            double point[2];
            // The value must supply exactly two numbers. On failure getPoint gets the result to
            // report in, so there is nothing more to do here and the origin is unchanged.
            if (!value->getPoint(point, 2, result))
                return;
            // NaN gives the lowest integer, which no frame's area holds.
            if (!moveAxesOrigin({saturatedInt32(point[0]), saturatedInt32(point[1])}))
                result.setErrorId(axesOriginMessage);
            return;
        }
        const double origin[] = {double(axesOrigin_.first), double(axesOrigin_.second)};
        result.setScalarArray(TransientObject::kindReal, sizeof(double), origin, 2);
        request.ownership = owns(ownContentRectangle) ? 1 : 0;
        return;
    }
    case NetworkMember::shiftcalendarObject:
        if (write) {
            const PathVar path = PathVar::fromValue(*value);
            setShiftControl(&path, true);
            return;
        }
        // The calendar is kept as a path and resolved from this frame on each read, so the answer
        // follows the model as it is at that moment. Without a path the member is void.
        if (shiftCtrl_)
            result.setObjectFromPath(shiftCtrl_, this);
        else
            result.setVoid();
        request.ownership = owns(ownShiftCtrl) ? 1 : 0;
        return;
    case NetworkMember::getRepresentationArea:
    case NetworkMember::setRepresentationArea:
        accessRepresentationArea(id, request);
        return;
    case NetworkMember::userMenu:
    case NetworkMember::userPopupMenu:
        accessMenuTableMember(id, request);
        return;
    case NetworkMember::userMenuTitle:
    case NetworkMember::showUserMenu:
    case NetworkMember::showUserPopupMenu:
        accessMenuMember(id, request);
        return;
    case NetworkMember::setBackgroundImage: {
        const char* file = request.arguments[0]->getString();
        request.result->setBoolean(loadBackgroundImage(file ? file : ""));
        // A picture's origin is its top-left pixel; only drawings would place it elsewhere.
        if (request.argumentCount >= 3) {
            // The two origins are the last two arguments. With four arguments a scaling factor
            // comes before them and they are at 2 and 3; with three they are at 1 and 2. They are
            // written even if the image could not be loaded.
            const std::int32_t firstOrigin = request.argumentCount == 4 ? 2 : 1;
            request.arguments[firstOrigin]->writeRealResult(0);
            request.arguments[firstOrigin + 1]->writeRealResult(0);
        }
        return;
    }
    case NetworkMember::drawSankeyFlow:
        drawSankeyFlow(*this, request);
        return;
    case NetworkMember::drawLine:
    case NetworkMember::drawRectangle:
    case NetworkMember::drawEllipse:
    case NetworkMember::drawText:
    case NetworkMember::eraseLayer:
    case NetworkMember::eraseAllLayers:
    case NetworkMember::eraseSankeyFlows:
        accessGraphicsMember(id, request);
        return;
    case NetworkMember::setXYOrigin:
    case NetworkMember::redraw:
    case NetworkMember::rearrange:
    case NetworkMember::copyBitmapToClipboard:
    case NetworkMember::copyBitmapToFile:
    case NetworkMember::pasteClipboard:
        accessViewMember(id, request);
        return;
    case NetworkMember::getLockoutZoneList: {
        // The list is fetched in a way that allows writing to it. An argument that is no such list
        // gives null and the error below, before anything is written.
        List* list = request.arguments[0]->getListForAccess(request, 0);
        if (!list) {
            result.setErrorId(incompatibleAssignmentMessage);
            return;
        }
        lockoutZones_.writeToList(*list);
        result.setVoid();
        return;
    }
    case NetworkMember::showStandardMenus:
        // Standard menus are always shown; the old switch is read as set and ignored.
        if (!write)
            result.setBoolean(true);
        return;
    case NetworkMember::smartAnimation:
        return;
    default:
        break;
    }
    // Reached by an id that the table knows but no case above handles. Each handled case returns,
    // so this error cannot overwrite a real answer.
    result.setErrorId(notSupportedMessage);
}

namespace {

// Drawn places, extents and pen widths end this far out: far beyond any frame's
// area, yet sums of them, as the drawing and the extents make, stay within 32 bits.
constexpr std::int64_t drawnBound = 1 << 28;

// Takes 64 bits so that callers can add two 32-bit arguments first and limit the sum afterwards. A
// place of 2000000000 becomes 268435456, and one of -50 stays as it is.
std::int32_t withinDrawnBound(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, -drawnBound, drawnBound));
}

} // namespace

// Draws into a numbered layer of the frame or erases layers. The layer number and the colour are
// taken as given, while places, extents and pen widths go through the drawn bound.
void Network::accessGraphicsMember(std::int32_t id, MemberAccess& request) {
    request.result->setVoid();
    auto argument = [&request](int index) { return request.arguments[index]->getInteger(); };
    auto bounded = [&argument](int index) { return withinDrawnBound(argument(index)); };
    // Must come before the layer is read below: this member has no arguments, and reading the
    // first one would reach past the end.
    if (id == NetworkMember::eraseAllLayers) {
        eraseAllLayers();
        return;
    }
    const std::int32_t layer = argument(0);
    if (id == NetworkMember::eraseLayer || id == NetworkMember::eraseSankeyFlows) {
        // The 3D flows are removed only where an engine is installed and knows this frame. The 2D
        // side makes no difference between a flow and other graphics: the same call as for
        // eraseLayer follows, so a script should keep its flows in a layer of their own.
        if (id == NetworkMember::eraseSankeyFlows)
            if (Vantrix3dAPI* engine = Vantrix3dAPI::installed();
                engine && engine->has3DObject(this))
                engine->removeFlows(this, layer);
        eraseLayer(layer);
        return;
    }
    if (id == NetworkMember::drawText) {
        const char* text = request.arguments[5]->getString();
        // A letter at most as tall as a frame's area.
        const std::int32_t fontSize = std::clamp(argument(4), -extentLimit, extentLimit);
        // The arguments are layer, X, Y, colour, size and text, so the colour sits at 3 here and
        // not at 5 as for the shapes. This is why text is handled before the shared arguments are
        // read. A null text is drawn as an empty one.
        addGraphic(std::make_unique<NwTextGraphic>(bounded(1), bounded(2), fontSize,
                                                   text ? BaseDLL::ConvertToUnicode(text) : u""),
                   layer, static_cast<std::uint32_t>(argument(3)));
        return;
    }
    // The eighth argument is a line style for a line and a gradient for a rectangle; it counts as
    // 0 when left out. An ellipse takes only seven arguments, so for it this is 0.
    const std::int32_t optional = request.argumentCount > 7 ? argument(7) : 0;
    const auto color = static_cast<std::uint32_t>(argument(5));
    const std::int32_t penWidth = bounded(6);
    if (id == NetworkMember::drawLine) {
        // The line's third and fourth values are its end point, unlike the width and height of the
        // other shapes, so it is made before the extents are put in order below. A style outside
        // the known ones leaves the line with its default look.
        auto line = std::make_unique<NwLineGraphic>(bounded(1), bounded(2), bounded(3), bounded(4),
                                                    penWidth);
        // 0 to 4 are pen styles; -1 and -2 a solid line with an open or closed arrow head.
        if (optional >= 0 && optional <= 4)
            line->setPenStyle(optional);
        else if (optional == -1 || optional == -2)
            line->setArrow(-optional);
        addGraphic(std::move(line), layer, color);
        return;
    }
    // A negative extent reaches back from the given corner.
    std::int64_t corner[] = {argument(1), argument(2)};
    // Kept in 64 bits: the lowest 32-bit integer has no positive counterpart there, and a corner
    // plus a negative extent could leave the range.
    std::int64_t extent[] = {argument(3), argument(4)};
    for (int axis = 0; axis < 2; ++axis)
        if (extent[axis] < 0) {
            // The corner is moved while the extent is still negative. X = 100 with a width of -30
            // becomes X = 70 and width 30; turning the extent round first would move the corner to
            // 130.
            corner[axis] += extent[axis];
            extent[axis] = -extent[axis];
        }
    // Limited only after the corner and the extent are in order, so that width and height cannot
    // come out negative and the limits apply to the values actually drawn.
    const std::int32_t x = withinDrawnBound(corner[0]);
    const std::int32_t y = withinDrawnBound(corner[1]);
    const std::int32_t width = withinDrawnBound(extent[0]);
    const std::int32_t height = withinDrawnBound(extent[1]);
    if (id == NetworkMember::drawEllipse) {
        addGraphic(std::make_unique<NwArcGraphic>(x, y, width, height, penWidth), layer, color);
        return;
    }
    // A gradient outside 0 to 4 is ignored and the rectangle keeps its default filling. The
    // finished shape is moved into addGraphic, which takes it over.
    auto rectangle = std::make_unique<NwRectGraphic>(x, y, width, height, penWidth);
    if (optional >= 0 && optional <= 4)
        rectangle->setGradient(optional);
    addGraphic(std::move(rectangle), layer, color);
}

// Answers which interface inside this frame a connector seen from outside leads to. The connector
// may be given as an object or as a path resolved from this frame.
void Network::accessInterfaceOfConnector(MemberAccess& request) {
    TransientObject& result = *request.result;
    const TransientObject& argument = *request.arguments[0];
    NwObj* object = argument.getObjectIfObject();
    if (!object)
        if (const PathVar* path = argument.getPathVar())
            object = path->resolveObject(this);
    // Nothing found and something that is not a connector are treated alike. The type's name in
    // the message comes from the message resources, so it can follow the language.
    if (!object || !object->isKindOf(NwArc::Class())) {
        const std::string typeText = ResMessage::loadUtf8(connectorTypeText).formatUtf8();
        result.setArgTypeError(request.name ? request.name->getText() : "", 1, typeText.c_str());
        return;
    }
    // The cast relies on the kind test above. A connector has two pairs of ends: the nodes it is
    // drawn at and the nodes it really joins. Where it is drawn at this frame, the joined node on
    // the same side is the interface looked for.
    const auto* arc = static_cast<const NwArc*>(object);
    // The interface inside this frame at which the connector ends.
    BaseNode* inside = arc->drawSuccNode() == this   ? arc->succNode()
                       : arc->drawPredNode() == this ? arc->predNode()
                                                     : nullptr;
    // A connector that is drawn at neither end at this frame gives void and no error, so a script
    // can ask about any connector.
    if (inside)
        result.setObject(inside);
    else
        result.setVoid();
}

// Reads the section of the frame shown in its parent into four arguments, or sets it from them.
// Setting checks the whole area first and changes nothing when a part of it does not fit.
void Network::accessRepresentationArea(std::int32_t id, MemberAccess& request) {
    TransientObject* const* arguments = request.arguments;
    if (id == NetworkMember::getRepresentationArea) {
        const std::int16_t values[] = {contentRectangle_.x, contentRectangle_.y,
                                       contentRectangle_.width, contentRectangle_.height};
        for (int i = 0; i < 4; ++i)
            arguments[i]->writeRealResult(values[i]);
        request.result->setVoid();
        return;
    }
    // 64 bits keep the sums x + width and y + height correct for any integers a script passes. In
    // 32 bits a sum could wrap to a negative number and pass the test against the limit.
    std::int64_t area[4];
    for (int i = 0; i < 4; ++i)
        area[i] = arguments[i]->getInteger();
    const auto [x, y, width, height] = area;
    const bool fits = x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= positionLimit &&
                      y + height <= positionLimit;
    // The axes origin must stay inside the section, edges included.
    const bool holdsOrigin = axesOrigin_.first >= x && axesOrigin_.first <= x + width &&
                             axesOrigin_.second >= y && axesOrigin_.second <= y + height;
    // Because x and y may not be negative, a frame with its axes origin at (0, 0) accepts only
    // sections that start at (0, 0). With the origin at (50, 20), a section at (10, 20) of 40 by
    // 100 still passes, as an origin on the edge counts as inside.
    if (!fits || !holdsOrigin) {
        request.result->setErrorId(CommonMessages::outOfRange);
        return;
    }
    // The casts to 16 bits rely on the test above: each value is at most positionLimit. Should
    // that limit ever grow beyond 32767, the fields of the section have to grow with it.
    contentRectangle_ = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
    ownFlags_ |= ownContentRectangle;
    passSettingsOn();
    request.result->setVoid();
}

// Reads or replaces the table of the user menu or of the context menu. The two differ only in
// which menu and which own flag they use, and in the step after a change.
void Network::accessMenuTableMember(std::int32_t id, MemberAccess& request) {
    const bool popup = id == NetworkMember::userPopupMenu;
    if (request.mode != MemberAccess::assignment) {
        // May be null for a frame without such a menu; the pointer is handed on as it is. The
        // member's name goes along under which the script asked.
        const BaseMenu* menu = popup ? contextMenu_ : userMenu_;
        BaseMenu::toTable(menu, *request.result, request.name ? request.name->getText() : "");
        request.ownership = owns(popup ? ownContextMenu : ownUserMenu) ? 1 : 0;
        return;
    }
    const List* table = request.assigned->getList();
    // Tested before the menu is made the frame's own, so that a value that is no table leaves an
    // inherited menu inherited.
    if (!table) {
        request.result->setErrorId(incompatibleAssignmentMessage);
        return;
    }
    // The frame gets a menu of its own before the table is read into it. Filling the menu that was
    // there would not be right for an inherited one, which belongs with the origin's settings.
    BaseMenu& menu = popup ? makeContextMenuOwn() : makeUserMenuOwn();
    menu.fromTable(*table, BaseMenu::tableRows);
    request.result->setVoid();
    // Derived frames follow first, then the display. Only the user menu needs the second step,
    // since the context menu is not on show between two uses.
    passSettingsOn();
    if (!popup)
        userMenuChanged(false);
}

void Network::accessMenuMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    const bool popup = id == NetworkMember::showUserPopupMenu;
    // The title, the switch and the table of the user menu share one own flag, so writing any one
    // of them makes the whole menu the frame's own. The context menu has its own flag, shared by
    // its table and its switch.
    const OwnFlag flag = popup ? ownContextMenu : ownUserMenu;
    if (!write) {
        const BaseMenu* menu = popup ? contextMenu_ : userMenu_;
        // A missing menu and a menu without a title both read as an empty text, and a missing menu
        // reads as switched off, so neither is an error for a script.
        if (id == NetworkMember::userMenuTitle)
            result.setString(userMenu_ && userMenu_->title()
                                 ? BaseDLL::ConvertToUtf8(userMenu_->title()->c_str())
                                 : "");
        else
            result.setBoolean(menu && menu->isActive());
        request.ownership = owns(flag) ? 1 : 0;
        return;
    }
    const TransientObject& value = *request.assigned;
    if (id == NetworkMember::userMenuTitle) {
        const char* text = value.getString();
        std::u16string title = text ? BaseDLL::ConvertToUnicode(text) : u"";
        // An empty or null text removes the title instead of storing an empty one. Reading it back
        // gives an empty text in either case.
        makeUserMenuOwn().setTitle(title.empty() ? std::nullopt
                                                 : std::optional<std::u16string>(title));
    } else {
        BaseMenu& menu = popup ? makeContextMenuOwn() : makeUserMenuOwn();
        menu.setActive(value.getInteger() != 0);
    }
    // Passed on for both menus, then the display of the user menu is brought up to date. The
    // argument tells a switch on or off, which is true, from a mere change of the title.
    passSettingsOn();
    if (!popup)
        userMenuChanged(id == NetworkMember::showUserMenu);
}

namespace {

// A bitmap of more pixels than this (a quarter gigabyte) is refused rather than tried.
constexpr std::int64_t maxBitmapPixels = std::int64_t{1} << 26;

// An area that bitmapArea has accepted: width and height are positive, their product is within the
// pixel limit, and the corner lies within the extent limit on both axes.
struct BitmapArea {
    std::int32_t x, y, width, height;
};

// The area of a bitmap member: without area arguments the frame's contents with a border of
// two pixels, else X, Y, Width and Height from the first of them; none for an empty or a too
// large one. A corner far out shows nothing of the frame, as one at the extent limit does.
std::optional<BitmapArea> bitmapArea(const MemberAccess& request, int first,
                                     Network::ContentRectangle extent) {
    std::int64_t area[4] = {0, 0, std::int64_t{extent.width} + 2, std::int64_t{extent.height} + 2};
    // Relies on the caller having checked that either no area argument or all four are there; with
    // fewer, the loop would read past the arguments. The first index is 0 for the clipboard and 1
    // for a file, whose name comes first.
    if (request.argumentCount != first)
        for (int i = 0; i < 4; ++i)
            area[i] = request.arguments[first + i]->getInteger();
    const auto [x, y, width, height] = area;
    // The product of two 32-bit values fits 64 bits, so it cannot wrap. 8192 by 8192 is 67108864
    // and just allowed, 8193 by 8192 is refused. As both sides are at least 1, neither can exceed
    // the limit either, and the casts below lose nothing.
    if (width <= 0 || height <= 0 || width * height > maxBitmapPixels)
        return std::nullopt;
    // Only the corner is moved to the limit; width and height keep their values, so the bitmap has
    // the size the script asked for.
    auto corner = [](std::int64_t value) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value, -Network::extentLimit, Network::extentLimit));
    };
    return BitmapArea{corner(x), corner(y), static_cast<std::int32_t>(width),
                      static_cast<std::int32_t>(height)};
}

} // namespace

// Handles what concerns the frame's window, its clipboard and its picture. The result starts as
// void, which stays the answer of the members that return nothing.
void Network::accessViewMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    result.setVoid();
    switch (id) {
    case NetworkMember::setXYOrigin:
        // Scrolling needs an open window; without one the call does nothing and gives no error.
        // Negative coordinates are raised to 0, so (-20, 35) scrolls to (0, 35).
        if (windowRecord_) {
            windowRecord_->view->scrollTo({std::max(request.arguments[0]->getInteger(), 0),
                                           std::max(request.arguments[1]->getInteger(), 0)});
            windowRecord_->view->invalidate();
        }
        return;
    case NetworkMember::redraw:
        redraw();
        return;
    case NetworkMember::rearrange:
        alignSelectionToGrid();
        return;
    case NetworkMember::pasteClipboard: {
        // Null when nothing was pasted. A list argument is then still written, with an empty set,
        // so that a script does not take the objects of an earlier paste for new ones.
        const std::vector<NwObj*>* inserted = FrameClipboard::paste(*this, false);
        if (request.argumentCount > 0)
            if (List* list = request.arguments[0]->getListForAccess(request, 0))
                writeObjectsToList(*list, inserted ? *inserted : std::vector<NwObj*>{});
        return;
    }
    default:
        break;
    }
    // From here on only the two bitmap members are left, since each case above returns. They
    // differ in the file name that comes before the area and in where the picture goes.
    const bool toFile = id == NetworkMember::copyBitmapToFile;
    const int first = toFile ? 1 : 0;
    // The member table accepts any count from none to the full number, but an area is complete or
    // absent: 0 or 4 arguments for the clipboard, 1 or 5 for a file. Two coordinates without a
    // size end here.
    if (request.argumentCount != first && request.argumentCount != first + 4) {
        result.setParamCountError(request.name ? request.name->getText() : "",
                                  request.argumentCount, first + 4);
        return;
    }
    const std::optional<BitmapArea> area = bitmapArea(request, first, contentExtent(true));
    if (!area) {
        result.setErrorId(CommonMessages::outOfRange);
        return;
    }
    // May be null when no picture could be made. The clipboard is then left alone, and the file
    // member answers false.
    const std::unique_ptr<DeviceContext> pixels =
        renderBitmap(area->x, area->y, area->width, area->height);
    if (!toFile) {
        if (pixels)
            ImageClipboard::put(pixels->picture());
        return;
    }
    const char* name = request.arguments[0]->getString();
    // A picture needs a name of its own: without one it would land as ".png" in whatever folder
    // is current.
    if (!name || !*name) {
        result.setBoolean(false);
        return;
    }
    // The ending is added to whatever name is given: "plan" becomes "plan.png". The name is taken
    // as UTF-8, so that umlauts in it arrive whole on each platform.
    const std::filesystem::path path = std::filesystem::u8path(std::string(name) + ".png");
    // Asked before the file is touched: a path the model may not write to ends the call here, and
    // the request goes along so that the refusal can be answered there.
    if (ModelFolderAccess::refuseForMember(request, path))
        return;
    // True only when there was a picture and it was saved. A null picture is caught first, so it
    // is never asked for its contents.
    result.setBoolean(pixels && ImageFile::save(path, "png", pixels->picture()));
}
