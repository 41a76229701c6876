/*
 * Answers script access to the 3D side of a model object: its settings, methods and child
 * graphics, all reached by name. A static table turns a name into an id, offers() decides from the
 * id and the kind of 3D object whether the member applies, and accessMember() passes the request
 * to Access3DGraphics, to perform(), or to Access3DPlacement for names not offered here. Besides
 * its model object a face holds only an index path to a 3D descendant, which is resolved anew for
 * each request. The settings live in the installed engine, and errors go into the request's
 * result.
 */
#include "KorvantCore/objects/Access3D.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/displays/Comment.h"
#include "KorvantCore/displays/NwButton.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/objects/Access3DCameraAnimations.h"
#include "KorvantCore/objects/Access3DGraphics.h"
#include "KorvantCore/objects/Access3DGraphicsMembers.h"
#include "KorvantCore/objects/Access3DPlacement.h"
#include "KorvantCore/objects/Access3DSelfAnimations.h"
#include "KorvantCore/objects/Access3DValues.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

// The first field links to the record of TolvaneObjectAccess, the class this one derives from, and
// the last holds the size of an instance.
XQHRuntimeClass Access3D::myXQHRuntimeClass = {&TolvaneObjectAccess::myXQHRuntimeClass, 0, 0,
                                               "Access3D", sizeof(Access3D)};

namespace Access3DMember {
// The numbers matter: groupOf() assigns an id to its group purely by range, so a new id must lie
// inside the range of the group that is to offer it. The graphics and placement ids come from
// their own headers but share this number space, because their rows stand in the same table. One
// id may have several rows, such as its English, German and outdated names, and all of them lead
// to the same code.
enum Id : std::int32_t {
    exists = 1,
    selected = 4,
    openWindow = 5,
    numObjects = 10,
    location = 13,
    getObject = 14,
    existsObject = 15,
    selfAnimations = 112,
    aniRotationAxis = 113,
    aniRotationCenter = 114,
    backgroundColor = 115,
    backgroundBrightness = 116,
    statesOrientation = 117,
    statesVertical = 118,
    statesPosition = 119,
    statesScale = 120,
    obstacleForWorker = 122,
    nameLabelEnabled = 123,
    nameLabelPosition = 124,
    nameLabelRotation = 126,
    nameLabelScale = 127,
    pointCloudPath = 130,
    showConnections = 131,
    showGrid = 132,
    showPointClouds = 133,
    planningView = 134,
    showNames = 135,
    cameraAnimations = 136,
    pointCloudPosition = 137,
    pointCloudRotationAngle = 138,
    pointCloudRotation = 139,
    showExternalGraphics = 140,
    showShadows = 141,
    showLabels = 142,
    autoGraphicsActive = 156,
    scaleAutomatically = 173,
    materialActive = 174,
    materialTransparency = 175,
    activateMaterialWithColor = 176,
    materialShininess = 177,
    materialDiffuseColor = 178,
    materialAmbientColor = 179,
    materialSpecularColor = 180,
    materialEmissiveColor = 181,
};
using namespace MemberRows;
using namespace Access3DGraphicsMember;

// clang-format off
constinit const MemberRow rows[] = {
    member(exists, "Exists", english, dtBoolean).in(category3D),
    member(exists, "Existiert", german, dtBoolean).in(category3D),
    member(selected, "Selected", english, dtBoolean).writable().in(category3D),
    member(selected, "Selektiert", german, dtBoolean).writable().in(category3D),
    member(selected, "Selection", outdated, dtBoolean).writable().in(category3D).help("Selected"),
    member(selected, "Auswahl", outdated, dtBoolean).writable().in(category3D).help("Selektiert"),
    member(openWindow, "openWindow", english, dtVoid).method().in(category3D),
    member(openWindow, "öffneFenster", german, dtVoid).method().in(category3D),
    member(numObjects, "NumObjects", english, dtInteger).expert().in(category3D),
    member(numObjects, "AnzahlObjekte", german, dtInteger).expert().in(category3D),
    member(location, "Location", english, dtString).in(category3D),
    member(location, "Standort", german, dtString).in(category3D),
    member(getObject, "getObject", english, dtAny).expert().in(category3D).args({dtAny}, 1).help("Name/Index:string/integer"),
    member(getObject, "holeObjekt", german, dtAny).expert().in(category3D).args({dtAny}, 1).help("Name/Index:string/integer"),
    member(existsObject, "existsObject", english, dtBoolean).expert().in(category3D).args({dtAny}, 1).help("Name/Index:string/integer"),
    member(existsObject, "existiertObjekt", german, dtBoolean).expert().in(category3D).args({dtAny}, 1).help("Name/Index:string/integer"),
    member(showContent, "ShowContent", english, dtBoolean).writable().in(category3D),
    member(showContent, "InhaltAnzeigen", german, dtBoolean).writable().in(category3D),
    member(representation, "Representation", outdated, dtArray).writable().expert().in(category3D).help("ShowContent"),
    member(representation, "Darstellung", outdated, dtArray).writable().expert().in(category3D).help("InhaltAnzeigen"),
    member(graphicGroupNames, "GraphicGroupNames", english, dtArray).expert().in(category3D),
    member(graphicGroupNames, "Grafikgruppennamen", german, dtArray).expert().in(category3D),
    member(internalGraphicGroups, "InternalGraphicGroups", english, dtArray).writable().expert().in(category3D),
    member(internalGraphicGroups, "InterneGrafikgruppen", german, dtArray).writable().expert().in(category3D),
    member(internalGraphicGroups, "InternalGraphics", outdated, dtArray).writable().expert().in(category3D).help("InternalGraphicGroups"),
    member(internalGraphicGroups, "InterneGraphiken", outdated, dtArray).writable().expert().in(category3D).help("InterneGrafikgruppen"),
    member(lockedGraphicGroups, "LockedGraphicGroups", english, dtArray).writable().expert().in(category3D),
    member(lockedGraphicGroups, "GesperrteGrafikgruppen", german, dtArray).writable().expert().in(category3D),
    member(lockedGraphicGroups, "LockedGraphics", outdated, dtArray).writable().expert().in(category3D).help("LockedGraphicGroups"),
    member(lockedGraphicGroups, "GesperrteGraphiken", outdated, dtArray).writable().expert().in(category3D).help("GesperrteGrafikgruppen"),
    member(inheritGraphics, "InheritGraphics", english, dtBoolean).writable().expert().in(category3D),
    member(inheritGraphics, "ErbeGrafiken", german, dtBoolean).writable().expert().in(category3D),
    member(visibleGraphicGroups, "VisibleGraphicGroups", english, dtArray).writable().expert().in(category3D),
    member(visibleGraphicGroups, "SichtbareGrafikgruppen", german, dtArray).writable().expert().in(category3D),
    member(visibleGraphicGroups, "VisibleGraphics", outdated, dtArray).writable().expert().in(category3D).help("VisibleGraphicGroups"),
    member(visibleGraphicGroups, "SichtbareGraphiken", outdated, dtArray).writable().expert().in(category3D).help("SichtbareGrafikgruppen"),
    member(inheritGraphicVisibilities, "InheritGraphicVisibilities", english, dtBoolean).writable().expert().in(category3D),
    member(inheritGraphicVisibilities, "ErbeGrafiksichtbarkeiten", german, dtBoolean).writable().expert().in(category3D),
    member(addGraphicGroup, "addGraphicGroup", english, dtVoid).method().expert().in(category3D).args({dtString, dtBoolean, dtBoolean, dtBoolean}, -4, 3).help("Name:string, Visible:boolean, Internal:boolean [, Locked:boolean]"),
    member(addGraphicGroup, "fügeGrafikgruppeHinzu", german, dtVoid).method().expert().in(category3D).args({dtString, dtBoolean, dtBoolean, dtBoolean}, -4, 3).help("Name:string, Visible:boolean, Internal:boolean [, Locked:boolean]"),
    member(deleteGraphicGroup, "deleteGraphicGroup", english, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(deleteGraphicGroup, "löscheGrafikgruppe", german, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(renameGraphicGroup, "renameGraphicGroup", english, dtVoid).method().expert().in(category3D).args({dtString, dtString}, 2).help("OldName:string, NewName:string"),
    member(renameGraphicGroup, "benenneGrafikgruppeUm", german, dtVoid).method().expert().in(category3D).args({dtString, dtString}, 2).help("OldName:string, NewName:string"),
    member(showGraphicGroup, "showGraphicGroup", english, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(showGraphicGroup, "zeigeGrafikgruppe", german, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(hideGraphicGroup, "hideGraphicGroup", english, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(hideGraphicGroup, "blendeGrafikgruppeAus", german, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(isGraphicGroupVisible, "isGraphicGroupVisible", english, dtBoolean).expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(isGraphicGroupVisible, "istGrafikgruppeSichtbar", german, dtBoolean).expert().in(category3D).args({dtString}, 1).help("Name:string"),
    member(setGraphicGroupInternal, "setGraphicGroupInternal", english, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(setGraphicGroupInternal, "setzeGrafikgruppeIntern", german, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(setGraphicGroupExternal, "setGraphicGroupExternal", english, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(setGraphicGroupExternal, "setzeGrafikgruppeExtern", german, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(isGraphicGroupInternal, "isGraphicGroupInternal", english, dtBoolean).expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(isGraphicGroupInternal, "istGrafikgruppeIntern", german, dtBoolean).expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(isGraphicGroupGenerated, "isGraphicGroupGenerated", english, dtBoolean).expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(isGraphicGroupGenerated, "istGrafikgruppeGeneriert", german, dtBoolean).expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(lockGraphicGroup, "lockGraphicGroup", english, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(lockGraphicGroup, "sperreGrafikgruppe", german, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(unlockGraphicGroup, "unlockGraphicGroup", english, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(unlockGraphicGroup, "entsperreGrafikgruppe", german, dtVoid).method().expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(isGraphicGroupLocked, "isGraphicGroupLocked", english, dtBoolean).expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(isGraphicGroupLocked, "istGrafikgruppeGesperrt", german, dtBoolean).expert().in(category3D).args({dtString}, 1).help("GraphicGroupName:string"),
    member(createCuboid, "createCuboid", english, dtInteger).method().expert().in(category3D).args({dtArray, dtArray, dtString}, -3, 2).help("BasePoint:length[3], Measurements:length[3] [, GraphicGroupName:string]"),
    member(createCuboid, "erzeugeQuader", german, dtInteger).method().expert().in(category3D).args({dtArray, dtArray, dtString}, -3, 2).help("BasePoint:length[3], Measurements:length[3] [, GraphicGroupName:string]"),
    member(createCone, "createCone", english, dtInteger).method().expert().in(category3D).args({dtArray, dtLength, dtLength, dtString}, -4, 3).help("BasePoint:length[3], Radius:length, Height:length [, GraphicGroupName:string]"),
    member(createCone, "erzeugeKegel", german, dtInteger).method().expert().in(category3D).args({dtArray, dtLength, dtLength, dtString}, -4, 3).help("BasePoint:length[3], Radius:length, Height:length [, GraphicGroupName:string]"),
    member(createCylinder, "createCylinder", english, dtInteger).method().expert().in(category3D).args({dtArray, dtLength, dtLength, dtString}, -4, 3).help("BasePoint:length[3], Radius:length, Height:length [, GraphicGroupName:string]"),
    member(createCylinder, "erzeugeZylinder", german, dtInteger).method().expert().in(category3D).args({dtArray, dtLength, dtLength, dtString}, -4, 3).help("BasePoint:length[3], Radius:length, Height:length [, GraphicGroupName:string]"),
    member(createConeFrustum, "createConeFrustum", english, dtInteger).method().expert().in(category3D).args({dtArray, dtLength, dtLength, dtLength, dtLength, dtString}, -6, 4).help("BasePoint:length[3], BottomRadius:length, TopRadius:length, Height:length [, WallThickness:length, GraphicGroupName:string]"),
    member(createConeFrustum, "erzeugeKegelstumpf", german, dtInteger).method().expert().in(category3D).args({dtArray, dtLength, dtLength, dtLength, dtLength, dtString}, -6, 4).help("BasePoint:length[3], BottomRadius:length, TopRadius:length, Height:length [, WallThickness:length, GraphicGroupName:string]"),
    member(createSphere, "createSphere", english, dtInteger).method().expert().in(category3D).args({dtArray, dtLength, dtString}, -3, 2).help("BasePoint:length[3], Radius:length [, GraphicGroupName:string]"),
    member(createSphere, "erzeugeKugel", german, dtInteger).method().expert().in(category3D).args({dtArray, dtLength, dtString}, -3, 2).help("BasePoint:length[3], Radius:length [, GraphicGroupName:string]"),
    member(createText, "createText", english, dtInteger).method().expert().in(category3D).args({dtArray, dtString, dtLength, dtString}, -4, 3).help("BasePoint:length[3], Text:string, Width:length [, GraphicGroupName:string]"),
    member(createText, "erzeugeText", german, dtInteger).method().expert().in(category3D).args({dtArray, dtString, dtLength, dtString}, -4, 3).help("BasePoint:length[3], Text:string, Width:length [, GraphicGroupName:string]"),
    member(createPicture, "createPicture", english, dtInteger).method().expert().in(category3D).args({dtArray, dtString, dtInteger, dtArray, dtBoolean, dtLength, dtString}, -7, 5).help("BasePoint:length[3], FilePath:string, Orientation:integer, Size:length[2], Bifacial:boolean [, Thickness:length, GraphicGroupName:string]"),
    member(createPicture, "erzeugeBild", german, dtInteger).method().expert().in(category3D).args({dtArray, dtString, dtInteger, dtArray, dtBoolean, dtLength, dtString}, -7, 5).help("BasePoint:length[3], FilePath:string, Orientation:integer, Size:length[2], Bifacial:boolean [, Thickness:length, GraphicGroupName:string]"),
    member(createTiledPlate, "createTiledPlate", english, dtInteger).method().expert().in(category3D).args({dtArray, dtString, dtInteger, dtArray, dtBoolean, dtArray, dtLength, dtString}, -8, 6).help("BasePoint:length[3], FilePath:string, Orientation:integer, Size:length[2], Bifacial:boolean, TileSize:length[2] [, Thickness:length, GraphicGroupName:string]"),
    member(createTiledPlate, "erzeugeGekacheltePlatte", german, dtInteger).method().expert().in(category3D).args({dtArray, dtString, dtInteger, dtArray, dtBoolean, dtArray, dtLength, dtString}, -8, 6).help("BasePoint:length[3], FilePath:string, Orientation:integer, Size:length[2], Bifacial:boolean, TileSize:length[2] [, Thickness:length, GraphicGroupName:string]"),
    member(createBox, "createBox", english, dtInteger).method().expert().in(category3D).args({dtArray, dtArray, dtString}, -3, 2).help("BasePoint:length[3], Measurements:length[3] [, GraphicGroupName:string]"),
    member(createBox, "erzeugeKasten", german, dtInteger).method().expert().in(category3D).args({dtArray, dtArray, dtString}, -3, 2).help("BasePoint:length[3], Measurements:length[3] [, GraphicGroupName:string]"),
    member(exchangeGraphic, "exchangeGraphic", english, dtBoolean).method().expert().in(category3D).args({dtString, dtBoolean}, -2, 1).help("FilePath:string [, UseNewGraphicMeasurement:boolean]"),
    member(exchangeGraphic, "tauscheGrafikAus", german, dtBoolean).method().expert().in(category3D).args({dtString, dtBoolean}, -2, 1).help("FilePath:string [, UseNewGraphicMeasurement:boolean]"),
    member(importGraphics, "importGraphics", english, dtInteger).method().expert().in(category3D).args({dtArray, dtString, dtBoolean, dtBoolean, dtString}, -5, 4).help("BasePoint:length[3], FilePath:string, YUpToZUp:boolean, MoveContentToZero:boolean [, GraphicGroupName:string]"),
    member(importGraphics, "importiereGrafiken", german, dtInteger).method().expert().in(category3D).args({dtArray, dtString, dtBoolean, dtBoolean, dtString}, -5, 4).help("BasePoint:length[3], FilePath:string, YUpToZUp:boolean, MoveContentToZero:boolean [, GraphicGroupName:string]"),
    member(importGraphics, "importGeometry", outdated, dtInteger).method().expert().in(category3D).args({dtArray, dtString, dtBoolean, dtBoolean, dtString}, -5, 4).help("importGraphics"),
    member(importGraphics, "importiereGeometrie", outdated, dtInteger).method().expert().in(category3D).args({dtArray, dtString, dtBoolean, dtBoolean, dtString}, -5, 4).help("importiereGrafiken"),
    member(deletePlainGraphics, "deletePlainGraphics", english, dtVoid).method().expert().in(category3D),
    member(deletePlainGraphics, "vernichteReineGrafiken", german, dtVoid).method().expert().in(category3D),
    member(createIndexedFaceSet, "createIndexedFaceSet", english, dtInteger).method().expert().in(category3D).args({dtArray, dtArray, dtArray, dtAny, dtString}, -5, 3).help("BasePoint:length[3], Nodes:length[3,*], Faces:any[ ] [, Colors:any, GraphicGroupName:string]"),
    member(createIndexedFaceSet, "erzeugeFlächengrafik", german, dtInteger).method().expert().in(category3D).args({dtArray, dtArray, dtArray, dtAny, dtString}, -5, 3).help("BasePoint:length[3], Nodes:length[3,*], Faces:any[ ] [, Colors:any, GraphicGroupName:string]"),
    member(createIndexedLineSet, "createIndexedLineSet", english, dtInteger).method().expert().in(category3D).args({dtArray, dtArray, dtArray, dtInteger, dtString}, -5, 3).help("BasePoint:length[3], Nodes:length[3,*], LineSequences:any[ ] [, Color:integer, GraphicGroupName:string]"),
    member(createIndexedLineSet, "erzeugeDrahtgitter", german, dtInteger).method().expert().in(category3D).args({dtArray, dtArray, dtArray, dtInteger, dtString}, -5, 3).help("BasePoint:length[3], Nodes:length[3,*], LineSequences:any[ ] [, Color:integer, GraphicGroupName:string]"),
    member(getGraphicIndex, "getGraphicIndex", english, dtInteger).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("Path:any[ ] [, GraphicGroupName:string]"),
    member(getGraphicIndex, "holeGrafikindex", german, dtInteger).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("Path:any[ ] [, GraphicGroupName:string]"),
    member(getGraphicName, "getGraphicName", english, dtString).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("Path:any[ ] [, GraphicGroupName:string]"),
    member(getGraphicName, "holeGrafiknamen", german, dtString).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("Path:any[ ] [, GraphicGroupName:string]"),
    member(setGraphicName, "setGraphicName", english, dtVoid).method().expert().in(category3D).args({dtArray, dtString, dtString}, -3, 2).help("Path:any[ ], Name:string [, GraphicGroupName:string]"),
    member(setGraphicName, "setzeGrafiknamen", german, dtVoid).method().expert().in(category3D).args({dtArray, dtString, dtString}, -3, 2).help("Path:any[ ], Name:string [, GraphicGroupName:string]"),
    member(deleteGraphic, "deleteGraphic", english, dtVoid).method().expert().in(category3D).args({dtArray, dtString}, -2, 1).help("Path:any[ ] [, GraphicGroupName:string]"),
    member(deleteGraphic, "vernichteGrafik", german, dtVoid).method().expert().in(category3D).args({dtArray, dtString}, -2, 1).help("Path:any[ ] [, GraphicGroupName:string]"),
    member(countGraphics, "countGraphics", english, dtVoid).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("ParentPath:any[ ] [, GraphicGroupName:string]"),
    member(countGraphics, "zähleGrafiken", german, dtVoid).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("ParentPath:any[ ] [, GraphicGroupName:string]"),
    member(groupGraphics, "groupGraphics", english, dtInteger).method().expert().in(category3D).args({dtArray, dtArray, dtString}, -3, 2).help("ParentPath:any[ ], Children:any[ ] [, GraphicGroupName:string]"),
    member(groupGraphics, "gruppiereGrafiken", german, dtInteger).method().expert().in(category3D).args({dtArray, dtArray, dtString}, -3, 2).help("ParentPath:any[ ], Children:any[ ] [, GraphicGroupName:string]"),
    member(ungroupGraphic, "ungroupGraphic", english, dtInteger).method().expert().in(category3D).args({dtArray, dtString}, -2, 1).help("Path:any[ ] [, GraphicGroupName:string]"),
    member(ungroupGraphic, "hebeGruppierungAuf", german, dtInteger).method().expert().in(category3D).args({dtArray, dtString}, -2, 1).help("Path:any[ ] [, GraphicGroupName:string]"),
    member(setGraphicMaterial, "setGraphicMaterial", english, dtVoid).method().expert().in(category3D).args({dtArray, dtInteger, dtInteger, dtInteger, dtInteger, dtReal, dtReal, dtString}, -8, 7).help("Path:any[ ], DiffuseColor:integer, AmbientColor:integer, SpecularColor:integer, EmissiveColor:integer, Transparency:real, Shininess:real [, GraphicGroupName:string]"),
    member(setGraphicMaterial, "setzeGrafikmaterial", german, dtVoid).method().expert().in(category3D).args({dtArray, dtInteger, dtInteger, dtInteger, dtInteger, dtReal, dtReal, dtString}, -8, 7).help("Path:any[ ], DiffuseColor:integer, AmbientColor:integer, SpecularColor:integer, EmissiveColor:integer, Transparency:real, Shininess:real [, GraphicGroupName:string]"),
    member(removeGraphicMaterial, "removeGraphicMaterial", english, dtVoid).method().expert().in(category3D).args({dtArray, dtString}, -2, 1).help("Path:any[ ] [, GraphicGroupName:string]"),
    member(removeGraphicMaterial, "entferneGrafikmaterial", german, dtVoid).method().expert().in(category3D).args({dtArray, dtString}, -2, 1).help("Path:any[ ] [, GraphicGroupName:string]"),
    member(setGraphicTransformation, "setGraphicTransformation", english, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtReal, dtArray, dtArray, dtAny, dtString}, -7, 6).help("Path:any[ ], Position:length[3], RotationAngle:real, RotationAxis:real[3], RotationCenter:length[3], Scale:any [, GraphicGroupName:string]"),
    member(setGraphicTransformation, "setzeGrafiktransformation", german, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtReal, dtArray, dtArray, dtAny, dtString}, -7, 6).help("Path:any[ ], Position:length[3], RotationAngle:real, RotationAxis:real[3], RotationCenter:length[3], Scale:any [, GraphicGroupName:string]"),
    member(addGraphicTransformation, "addGraphicTransformation", english, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtReal, dtArray, dtArray, dtAny, dtString}, -7, 6).help("Path:any[ ], Position:length[3], RotationAngle:real, RotationAxis:real[3], RotationCenter:length[3], Scale:any [, GraphicGroupName:string]"),
    member(addGraphicTransformation, "fügeGrafiktransformationHinzu", german, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtReal, dtArray, dtArray, dtAny, dtString}, -7, 6).help("Path:any[ ], Position:length[3], RotationAngle:real, RotationAxis:real[3], RotationCenter:length[3], Scale:any [, GraphicGroupName:string]"),
    member(addGraphicTransformation, "fuegeGrafiktransformationHinzu", outdated, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtReal, dtArray, dtArray, dtAny, dtString}, -7, 6).help("fügeGrafiktransformationHinzu"),
    member(setGraphicPosition, "setGraphicPosition", english, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtString}, -3, 2).help("Path:any[ ], Position:length[3] [, GraphicGroupName:string]"),
    member(setGraphicPosition, "setzeGrafikposition", german, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtString}, -3, 2).help("Path:any[ ], Position:length[3] [, GraphicGroupName:string]"),
    member(getGraphicPosition, "getGraphicPosition", english, dtArray).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("(Path:any[ ] [, GraphicGroupName:string]) -> length[3]"),
    member(getGraphicPosition, "holeGrafikposition", german, dtArray).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("(Path:any[ ] [, GraphicGroupName:string]) -> length[3]"),
    member(setGraphicRotation, "setGraphicRotation", english, dtVoid).method().expert().in(category3D).args({dtArray, dtReal, dtArray, dtArray, dtString}, -5, 3).help("Path:any[ ], RotationAngle:real, RotationAxis:real[3] [, RotationCenter:length[3], GraphicGroupName:string]"),
    member(setGraphicRotation, "setzeGrafikdrehung", german, dtVoid).method().expert().in(category3D).args({dtArray, dtReal, dtArray, dtArray, dtString}, -5, 3).help("Path:any[ ], RotationAngle:real, RotationAxis:real[3] [, RotationCenter:length[3], GraphicGroupName:string]"),
    member(getGraphicRotation, "getGraphicRotation", english, dtArray).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("(Path:any[ ] [, GraphicGroupName:string]) -> real[4]"),
    member(getGraphicRotation, "holeGrafikdrehung", german, dtArray).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("(Path:any[ ] [, GraphicGroupName:string]) -> real[4]"),
    member(setGraphicScale, "setGraphicScale", english, dtVoid).method().expert().in(category3D).args({dtArray, dtAny, dtString}, -3, 2).help("Path:any[ ], Scale:any [, GraphicGroupName:string]"),
    member(setGraphicScale, "setzeGrafikskalierung", german, dtVoid).method().expert().in(category3D).args({dtArray, dtAny, dtString}, -3, 2).help("Path:any[ ], Scale:any [, GraphicGroupName:string]"),
    member(getGraphicScale, "getGraphicScale", english, dtArray).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("(Path:any[ ] [, GraphicGroupName:string]) -> real[3]"),
    member(getGraphicScale, "holeGrafikskalierung", german, dtArray).expert().in(category3D).args({dtArray, dtString}, -2, 1).help("(Path:any[ ] [, GraphicGroupName:string]) -> real[3]"),
    member(setGraphicTransformationMatrix, "setGraphicTransformationMatrix", english, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtString}, -3, 2).help("Path:any[ ], Matrix:real[4,4]/real[16] [, GraphicGroupName:string]"),
    member(setGraphicTransformationMatrix, "setzeGrafiktransformationsmatrix", german, dtVoid).method().expert().in(category3D).args({dtArray, dtArray, dtString}, -3, 2).help("Path:any[ ], Matrix:real[4,4]/real[16] [, GraphicGroupName:string]"),
    member(optimizeGraphic, "optimizeGraphic", outdated, dtVoid).method().expert().in(category3D).args({dtArray, dtString, dtAny, dtString}, -4, 2).help("optimizeBy..."),
    member(optimizeGraphic, "optimiereGrafik", outdated, dtVoid).method().expert().in(category3D).args({dtArray, dtString, dtAny, dtString}, -4, 2).help("optimiereDurch..."),
    member(optimizeByStructureFlattening, "optimizeByStructureFlattening", english, dtVoid).method().expert().in(category3D).args({dtArray, dtBoolean, dtString}, -3, 2).help("Path:any[ ], KeepGrouping:boolean [, GraphicGroupName:string]"),
    member(optimizeByStructureFlattening, "optimiereDurchStrukturverflachung", german, dtVoid).method().expert().in(category3D).args({dtArray, dtBoolean, dtString}, -3, 2).help("Path:any[ ], KeepGrouping:boolean [, GraphicGroupName:string]"),
    member(optimizeByPruningTinyGraphics, "optimizeByPruningTinyGraphics", english, dtVoid).method().expert().in(category3D).args({dtArray, dtLength, dtString}, -3, 2).help("Path:any[ ], BoundingCubeSideLength:length [, GraphicGroupName:string]"),
    member(optimizeByPruningTinyGraphics, "optimiereDurchKleinstgrafikenLöschen", german, dtVoid).method().expert().in(category3D).args({dtArray, dtLength, dtString}, -3, 2).help("Path:any[ ], BoundingCubeSideLength:length [, GraphicGroupName:string]"),
    member(optimizeByVisibilityFilter, "optimizeByVisibilityFilter", english, dtVoid).method().expert().in(category3D).args({dtArray, dtInteger, dtInteger, dtString}, -4, 3).help("Path:any[ ], CullGranularity:integer, ReductionLevel:integer [, GraphicGroupName:string]"),
    member(optimizeByVisibilityFilter, "optimiereDurchSichtbarkeitsfilter", german, dtVoid).method().expert().in(category3D).args({dtArray, dtInteger, dtInteger, dtString}, -4, 3).help("Path:any[ ], CullGranularity:integer, ReductionLevel:integer [, GraphicGroupName:string]"),
    member(flattenGraph, "flattenGraph", outdated, dtVoid).method().expert().in(category3D).help("optimizeByStructureFlattening"),
    member(flattenGraph, "vereinfacheGrafik", outdated, dtVoid).method().expert().in(category3D).help("optimiereDurchStrukturverflachung"),
    member(pruneTinyGraphics, "pruneTinyGraphics", outdated, dtVoid).method().expert().in(category3D).args({dtReal}, 1).help("optimizeByPruningTinyGraphics"),
    member(pruneTinyGraphics, "bereinigeKleinstgrafiken", outdated, dtVoid).method().expert().in(category3D).args({dtReal}, 1).help("optimiereDurchKleinstgrafikenLöschen"),
    member(extractMUAnimation, "extractMUAnimation", unlisted, dtBoolean).method().expert().in(category3D).args({dtArray, dtString, dtString}, -3, 2).help("Path:any[ ], AniPathName:string [, GraphicGroupName:string]"),
    member(extractMUAnimation, "zieheBEAnimationHeraus", unlisted, dtBoolean).method().expert().in(category3D).args({dtArray, dtString, dtString}, -3, 2).help("Path:any[ ], AniPathName:string [, GraphicGroupName:string]"),
    member(selfAnimations, "SelfAnimations", english, dtObject).expert().in(category3D),
    member(selfAnimations, "EigeneAnimationen", german, dtObject).expert().in(category3D),
    member(aniRotationAxis, "AniRotationAxis", english, dtArray).writable().expert().in(category3D),
    member(aniRotationAxis, "AniDrehachse", german, dtArray).writable().expert().in(category3D),
    member(aniRotationCenter, "AniRotationCenter", english, dtArray).writable().expert().in(category3D),
    member(aniRotationCenter, "AniDrehmittelpunkt", german, dtArray).writable().expert().in(category3D),
    member(backgroundColor, "BackgroundColor", english, dtInteger).writable().in(category3D),
    member(backgroundColor, "Hintergrundfarbe", german, dtInteger).writable().in(category3D),
    member(backgroundBrightness, "BackgroundBrightness", english, dtArray).writable().in(category3D),
    member(backgroundBrightness, "Hintergrundhelligkeit", german, dtArray).writable().in(category3D),
    member(statesOrientation, "StatesOrientation", english, dtString).writable().in(category3D),
    member(statesOrientation, "Zustandsausrichtung", german, dtString).writable().in(category3D),
    member(statesVertical, "StatesVertical", outdated, dtBoolean).writable().in(category3D).help("StatesOrientation"),
    member(statesVertical, "ZuständeVertikal", outdated, dtBoolean).writable().in(category3D).help("Zustandsausrichtung"),
    member(statesPosition, "StatesPosition", english, dtArray).writable().in(category3D),
    member(statesPosition, "Zustandsposition", german, dtArray).writable().in(category3D),
    member(statesScale, "StatesScale", english, dtAny).writable().in(category3D),
    member(statesScale, "Zustandsskalierung", german, dtAny).writable().in(category3D),
    member(obstacleForWorker, "ObstacleForWorker", english, dtString).writable().in(category3D),
    member(obstacleForWorker, "Werkerhindernis", german, dtString).writable().in(category3D),
    member(nameLabelEnabled, "NameLabelEnabled", english, dtBoolean).writable().in(category3D),
    member(nameLabelEnabled, "NameEtikettAktiv", german, dtBoolean).writable().in(category3D),
    member(nameLabelPosition, "NameLabelPosition", english, dtArray).writable().in(category3D),
    member(nameLabelPosition, "NameEtikettPosition", german, dtArray).writable().in(category3D),
    member(Access3DPlacementMember::rotationsConnected, "RotationsConnected", english, dtBoolean).writable().expert().in(category3D),
    member(Access3DPlacementMember::rotationsConnected, "DrehungenVerbunden", german, dtBoolean).writable().expert().in(category3D),
    member(nameLabelRotation, "NameLabelRotation", english, dtAny).writable().in(category3D),
    member(nameLabelRotation, "NameEtikettDrehung", german, dtAny).writable().in(category3D),
    member(nameLabelScale, "NameLabelScale", english, dtAny).writable().in(category3D),
    member(nameLabelScale, "NameEtikettSkalierung", german, dtAny).writable().in(category3D),
    member(Access3DPlacementMember::connectRotations, "connectRotations", outdated, dtVoid).method().expert().in(category3D).help("RotationsConnected"),
    member(Access3DPlacementMember::connectRotations, "verbindeDrehungen", outdated, dtVoid).method().expert().in(category3D).help("DrehungenVerbunden"),
    member(Access3DPlacementMember::disconnectRotations, "disconnectRotations", outdated, dtVoid).method().expert().in(category3D).help("RotationsConnected"),
    member(Access3DPlacementMember::disconnectRotations, "trenneDrehungsverbindung", outdated, dtVoid).method().expert().in(category3D).help("DrehungenVerbunden"),
    member(pointCloudPath, "PointCloudPath", english, dtString).writable().in(category3D),
    member(pointCloudPath, "Punktwolkenpfad", german, dtString).writable().in(category3D),
    member(showConnections, "ShowConnections", english, dtBoolean).writable().in(category3D),
    member(showConnections, "ZeigeKanten", german, dtBoolean).writable().in(category3D),
    member(showGrid, "ShowGrid", english, dtBoolean).writable().in(category3D),
    member(showGrid, "ZeigeRaster", german, dtBoolean).writable().in(category3D),
    member(showPointClouds, "ShowPointClouds", english, dtBoolean).writable().in(category3D),
    member(showPointClouds, "ZeigePunktwolken", german, dtBoolean).writable().in(category3D),
    member(planningView, "PlanningView", english, dtBoolean).writable().in(category3D),
    member(planningView, "Planungsansicht", german, dtBoolean).writable().in(category3D),
    member(showNames, "ShowNames", english, dtBoolean).writable().in(category3D),
    member(showNames, "ZeigeNamen", german, dtBoolean).writable().in(category3D),
    member(cameraAnimations, "CameraAnimations", english, dtObject).expert().in(category3D),
    member(cameraAnimations, "Kameraanimationen", german, dtObject).expert().in(category3D),
    member(pointCloudPosition, "PointCloudPosition", english, dtArray).writable().in(category3D),
    member(pointCloudPosition, "Punktwolkenposition", german, dtArray).writable().in(category3D),
    member(pointCloudRotationAngle, "PointCloudRotationAngle", outdated, dtReal).writable().in(category3D).help("PointCloudRotation"),
    member(pointCloudRotationAngle, "Punktwolkendrehwinkel", outdated, dtReal).writable().in(category3D).help("Punktwolkendrehung"),
    member(pointCloudRotation, "PointCloudRotation", english, dtAny).writable().in(category3D),
    member(pointCloudRotation, "Punktwolkendrehung", german, dtAny).writable().in(category3D),
    member(showExternalGraphics, "ShowExternalGraphics", english, dtBoolean).writable().in(category3D),
    member(showExternalGraphics, "ZeigeExterneGrafiken", german, dtBoolean).writable().in(category3D),
    member(showShadows, "ShowShadows", english, dtBoolean).writable().in(category3D),
    member(showShadows, "ZeigeSchatten", german, dtBoolean).writable().in(category3D),
    member(showLabels, "ShowLabels", english, dtBoolean).writable().in(category3D),
    member(showLabels, "ZeigeEtiketten", german, dtBoolean).writable().in(category3D),
    member(autoGraphicsActive, "AutoGraphicsActive", english, dtBoolean).writable().in(category3D),
    member(autoGraphicsActive, "AutoGrafikAktiv", german, dtBoolean).writable().in(category3D),
    member(scaleAutomatically, "ScaleAutomatically", english, dtBoolean).writable().in(category3D),
    member(scaleAutomatically, "SkaliereAutomatisch", german, dtBoolean).writable().in(category3D),
    member(materialActive, "MaterialActive", english, dtBoolean).writable().in(category3D),
    member(materialActive, "MaterialAktiv", german, dtBoolean).writable().in(category3D),
    member(materialActive, "AutoGraphicsOverride2D", outdated, dtBoolean).writable().in(category3D).help("MaterialActive"),
    member(materialActive, "AutografikMaterialStatt2D", outdated, dtBoolean).writable().in(category3D).help("MaterialAktiv"),
    member(materialTransparency, "MaterialTransparency", english, dtReal).writable().in(category3D),
    member(materialTransparency, "Materialtransparenz", german, dtReal).writable().in(category3D),
    member(materialTransparency, "AutoGraphicsTransparency", outdated, dtReal).writable().in(category3D).help("MaterialTransparency"),
    member(materialTransparency, "Autografiktransparenz", outdated, dtReal).writable().in(category3D).help("Materialtransparenz"),
    member(activateMaterialWithColor, "activateMaterialWithColor", english, dtVoid).method().in(category3D).args({dtInteger}, 1).help("Color:integer"),
    member(activateMaterialWithColor, "aktiviereMaterialMitFarbe", german, dtVoid).method().in(category3D).args({dtInteger}, 1).help("Farbe:integer"),
    member(materialShininess, "MaterialShininess", english, dtReal).writable().in(category3D),
    member(materialShininess, "Materialglanz", german, dtReal).writable().in(category3D),
    member(materialShininess, "AutoGraphicsShininess", outdated, dtReal).writable().in(category3D).help("MaterialShininess"),
    member(materialShininess, "Autografikglanz", outdated, dtReal).writable().in(category3D).help("Materialglanz"),
    member(materialDiffuseColor, "MaterialDiffuseColor", english, dtInteger).writable().in(category3D),
    member(materialDiffuseColor, "MaterialDiffuseFarbe", german, dtInteger).writable().in(category3D),
    member(materialDiffuseColor, "AutoGraphicsDiffuseColor", outdated, dtInteger).writable().in(category3D).help("MaterialDiffuseColor"),
    member(materialDiffuseColor, "AutografikDiffuseFarbe", outdated, dtInteger).writable().in(category3D).help("MaterialDiffuseFarbe"),
    member(materialAmbientColor, "MaterialAmbientColor", english, dtInteger).writable().in(category3D),
    member(materialAmbientColor, "Materialumgebungsfarbe", german, dtInteger).writable().in(category3D),
    member(materialAmbientColor, "AutoGraphicsAmbientColor", outdated, dtInteger).writable().in(category3D).help("MaterialAmbientColor"),
    member(materialAmbientColor, "Autografikumgebungslicht", outdated, dtInteger).writable().in(category3D).help("Materialumgebungsfarbe"),
    member(materialAmbientColor, "Materialumgebungslicht", outdated, dtInteger).writable().in(category3D).help("Materialumgebungsfarbe"),
    member(materialSpecularColor, "MaterialSpecularColor", english, dtInteger).writable().in(category3D),
    member(materialSpecularColor, "MaterialSpiegelungsfarbe", german, dtInteger).writable().in(category3D),
    member(materialSpecularColor, "AutoGraphicsSpecularColor", outdated, dtInteger).writable().in(category3D).help("MaterialSpecularColor"),
    member(materialSpecularColor, "AutografikGlänzendeFarbe", outdated, dtInteger).writable().in(category3D).help("MaterialSpiegelungsfarbe"),
    member(materialSpecularColor, "MaterialGlänzendeFarbe", outdated, dtInteger).writable().in(category3D).help("MaterialSpiegelungsfarbe"),
    member(materialEmissiveColor, "MaterialEmissiveColor", english, dtInteger).writable().in(category3D),
    member(materialEmissiveColor, "MaterialSelbstleuchtendeFarbe", german, dtInteger).writable().in(category3D),
    member(materialEmissiveColor, "AutoGraphicsEmissiveColor", outdated, dtInteger).writable().in(category3D).help("MaterialEmissiveColor"),
    member(materialEmissiveColor, "AutografikSelbstleuchtendeFarbe", outdated, dtInteger).writable().in(category3D).help("MaterialSelbstleuchtendeFarbe"),
    endOfRows(Access3D::members),
};
// clang-format on

// The groups of rows, each offered by the kinds of 3D object that have its settings.
enum Group : std::uint8_t {
    // Each value is a bit position in the 32-bit masks of groupsOfKind. The object group and the
    // states group appear in none of those masks, because offers() decides both by other means.
    objectGroup,
    backgroundGroup,
    statesGroup,
    stationGroup,
    frameViewGroup,
    storeGroup,
    unitMaterialGroup,
    selfAnimationsGroup,
};

// Both ends belong to the range.
struct GroupRange {
    std::int32_t first;
    std::int32_t last;
    Group group;
};

// The ranges do not overlap, so the order of the entries has no effect on groupOf(). An id in a
// gap, such as 121 or 143, has no group and is refused by offers(), unless Access3DGraphics holds
// it. Some ranges extend beyond the ids declared above, as 156 to 172 does.
constexpr GroupRange groupRanges[] = {
    {1, 22, objectGroup},    {112, 114, selfAnimationsGroup}, {115, 116, backgroundGroup},
    {117, 120, statesGroup}, {122, 129, stationGroup},        {130, 142, frameViewGroup},
    {156, 172, storeGroup},  {173, 182, unitMaterialGroup},
};

// Turns a group into its mask bit: the station group gives 1 << 3 = 8 and the self-animations
// group 1 << 7 = 128, so a station's entry below is 136. Testing that entry for the background
// group, 2, gives 0.
constexpr std::uint32_t bit(Group group) {
    return 1u << group;
}

// The groups each 3D kind offers besides the object group, by VantrixAPI3D::GraphObjectType.
constexpr std::array<std::uint32_t, 13> groupsOfKind = {
    bit(stationGroup),                            // other
    bit(unitMaterialGroup),                       // moving unit
    bit(unitMaterialGroup),                       // worker
    0,                                            // interface
    0,                                            // connector
    bit(stationGroup) | bit(selfAnimationsGroup), // station
    bit(backgroundGroup),                         // folder
    bit(backgroundGroup),                         // root
    bit(stationGroup) | bit(selfAnimationsGroup), // extrusion
    bit(stationGroup) | bit(selfAnimationsGroup), // crossing
    bit(backgroundGroup) | bit(stationGroup) | bit(frameViewGroup) |
        bit(selfAnimationsGroup),                                   // frame
    bit(stationGroup) | bit(storeGroup) | bit(selfAnimationsGroup), // store
    bit(stationGroup) | bit(selfAnimationsGroup),                   // robot
};

} // namespace Access3DMember

// The table and its rows refer to each other, as the closing row names this table. With constinit
// the compiler rejects an initialiser that would have to run at program start, so lookups do not
// depend on the order in which other statics are set up.
constinit MemberTable Access3D::members("Access3D", Access3DMember::rows);

namespace {

using namespace Access3DMember;
using T = TransientObject;
using namespace Access3DValues;

// Reported both when the model object is gone and when the index path no longer leads to a 3D
// object.
constexpr std::uint32_t alreadyDeletedMessage = 8046;
// The answer of getObject for a name or index that leads to no child; existsObject returns false
// instead.
constexpr std::uint32_t noSuchObjectMessage = 8112;
// Reported when the argument of getObject or existsObject is neither a string nor a plain number.
constexpr std::uint32_t incompatibleTypesMessage = 8174;

// Read names the first entry of the value; a write takes any entry's name.
constexpr EnumEntry statesOrientations[] = {
    {"off", "aus", 1},               // keyword 60
    {"horizontal", "horizontal", 2}, // keyword 537
    {"vertical", "vertikal", 3},     // keyword 538
    {"none", "keine", 1},            // keyword 23, the display switched off
};
// An extrusion stores the geometry setting as 4, where the two tables below use 3. Reading and
// writing must therefore go through the table of the object's own kind.
constexpr EnumEntry extrusionObstacles[] = {
    {"none", "keine", 2},         // keyword 23
    {"geometry", "Geometrie", 4}, // keyword 541
};
// Frames share the numbers of the general table but have no bounding box entry, so the value 1 has
// no name here.
constexpr EnumEntry frameObstacles[] = {
    {"none", "keine", 2},
    {"geometry", "Geometrie", 3},
};
constexpr EnumEntry otherObstacles[] = {
    {"none", "keine", 2},
    {"boundingBox", "Begrenzungsquader", 1}, // keyword 540
    {"geometry", "Geometrie", 3},
};

// Picks the table by kind for both directions, so a name that was written reads back as the same
// name. Kinds without a table of their own, the store and the robot among them, get the general
// one.
std::span<const EnumEntry> obstaclesOf(VantrixAPI3D::GraphObjectType kind) {
    if (kind == VantrixAPI3D::extrusionObjectType)
        return extrusionObstacles;
    if (kind == VantrixAPI3D::networkType)
        return frameObstacles;
    return otherObstacles;
}

// The brightness mask holds four signed bytes, lowest first, each a fraction of 127 (or 128
// below zero).
void readBrightness(std::int32_t mask, T& result) {
    // Unpacks the mask into four reals. For 0x0000807F the lowest byte is 0x7F = 127 and gives
    // 1.0, the next is 0x80 = -128 and gives -1.0, and the two upper bytes give 0. The two
    // divisors let both ends of the signed range come out as exactly 1 and -1.
    double values[4];
    for (int i = 0; i < 4; ++i) {
        // The shift is done unsigned so that no sign bits move in from above; the cast to a signed
        // byte then keeps the low eight bits and restores the sign of that byte alone.
        auto byte = static_cast<std::int8_t>(static_cast<std::uint32_t>(mask) >> (8 * i));
        values[i] = byte >= 0 ? byte / 127.0 : byte / 128.0;
    }
    result.setScalarArray(T::kindReal, sizeof(double), values, 4);
}

// Packs four fractions into the mask that readBrightness() unpacks. Each refusal puts its error
// into the result and returns nothing, so the caller leaves the engine untouched. The array {1,
// -1, 0, 0} becomes the bytes 127, -128, 0, 0 and thus the mask 0x0000807F.
std::optional<std::int32_t> writtenBrightness(const T& value, T& result) {
    std::vector<double> reals;
    // The kind is checked before the conversion, so a single number is refused as well and does
    // not count as an array of one.
    if (value.getKind() != T::kindArray || !value.getRealVector(reals)) {
        result.setErrorId(arrayTypeMessage);
        return std::nullopt;
    }
    if (reals.size() != 4) {
        result.setErrorId(arraySizeMessage);
        return std::nullopt;
    }
    std::uint32_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        double v = reals[i];
        if (v < -1 || v > 1) {
            result.setErrorIdArgs2(notInRangeMessage, MsgArg::fromDouble(v),
                                   MsgArg::fromString("[-1, 1]"));
            return std::nullopt;
        }
        // The cast cuts off the fraction, so a value may come back slightly smaller: 0.5 gives
        // 63.5, is stored as 63 and reads as about 0.496. Negative values scale by 128, so -0.5 is
        // stored as -64 and reads back exactly.
        auto byte = static_cast<std::int8_t>(v >= 0 ? v * 127 : v * 128);
        // The detour through an unsigned byte prevents sign extension. A byte of -1 must add 0xFF
        // at its own place; widened directly it would be 0xFFFFFFFF and overwrite the bytes above
        // it.
        mask |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(byte)) << (8 * i);
    }
    return static_cast<std::int32_t>(mask);
}

// The root folder's background has a colour always; other objects may have none (-1).
bool backgroundColorAccepted(std::int32_t color, bool root, T& result) {
    // Only the lower bound depends on the object: -1 passes for a folder or frame and is refused
    // for the root. The upper bound, 0xFFFFFF, is the 16777215 of the error text, so the two have
    // to change together.
    std::int32_t lowest = root ? 0 : -1;
    if (color >= lowest && color <= 0xFFFFFF)
        return true;
    result.setErrorIdArgs2(notInRangeMessage, MsgArg::fromInt(color),
                           MsgArg::fromString(root ? "[0, 16777215]" : "[-1, 16777215]"));
    return false;
}

// A view option of a frame: its getter and setter.
struct ViewOption {
    // The id by which rowOf() finds the entry; it occurs once in the table.
    std::int32_t id;
    // Pointers to members of the engine, called on the instance that perform() was given. They let
    // one branch there serve all the options in place of a case for each.
    bool (Vantrix3dAPI::*get)(GraphObject*);
    void (Vantrix3dAPI::*set)(GraphObject*, bool);
};

// An option added here is handled by perform() without a case of its own, but it also needs rows
// in the member table and an id in the frame view range to be reachable.
constexpr ViewOption viewOptions[] = {
    {showConnections, &Vantrix3dAPI::areConnectionsVisible, &Vantrix3dAPI::setConnectionsVisible},
    {showGrid, &Vantrix3dAPI::isGridVisible, &Vantrix3dAPI::setGridVisible},
    {showPointClouds, &Vantrix3dAPI::isPointCloudVisible, &Vantrix3dAPI::setPointCloudVisible},
    {planningView, &Vantrix3dAPI::isPlanningView, &Vantrix3dAPI::setPlanningView},
    {showNames, &Vantrix3dAPI::areNamesVisible, &Vantrix3dAPI::setNamesVisible},
    {showExternalGraphics, &Vantrix3dAPI::areExternalGraphicsVisible,
     &Vantrix3dAPI::setExternalGraphicsVisible},
    {showShadows, &Vantrix3dAPI::areShadowsVisible, &Vantrix3dAPI::setShadowsVisible},
    {showLabels, &Vantrix3dAPI::areLabelsVisible, &Vantrix3dAPI::setLabelsVisible},
};

// A colour of the unit's own material.
struct MaterialColor {
    // Built like ViewOption, with the colour as an unsigned number; perform() converts from and to
    // the script's signed integer.
    std::int32_t id;
    std::uint32_t (Vantrix3dAPI::*get)(GraphObject*);
    void (Vantrix3dAPI::*set)(GraphObject*, std::uint32_t);
};

// Membership in this table also makes perform() insist on an own material before it reads or
// writes the colour.
constexpr MaterialColor materialColors[] = {
    {materialDiffuseColor, &Vantrix3dAPI::getMaterialDiffuseColor,
     &Vantrix3dAPI::setMaterialDiffuseColor},
    {materialAmbientColor, &Vantrix3dAPI::getMaterialAmbientColor,
     &Vantrix3dAPI::setMaterialAmbientColor},
    {materialSpecularColor, &Vantrix3dAPI::getMaterialSpecularColor,
     &Vantrix3dAPI::setMaterialSpecularColor},
    {materialEmissiveColor, &Vantrix3dAPI::getMaterialEmissiveColor,
     &Vantrix3dAPI::setMaterialEmissiveColor},
};

// Searches any table whose rows have an id and returns a pointer into that table, or null when the
// id is not in it. perform() uses the null answer to move on to the next way of handling the id.
template <class Row, std::size_t n> const Row* rowOf(const Row (&table)[n], std::int32_t id) {
    for (const Row& row : table)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The name label ids share the station range with other settings, so offers() needs this finer
// test to withhold them from objects without captions.
bool isNameLabel(std::int32_t id) {
    return id == nameLabelEnabled || id == nameLabelPosition || id == nameLabelRotation ||
           id == nameLabelScale;
}

// Finds the group by number, both ends included: 122 and 129 belong to the station group, while
// 121 belongs to none and gives no value.
std::optional<Group> groupOf(std::int32_t id) {
    for (const GroupRange& range : groupRanges)
        if (id >= range.first && id <= range.last)
            return range.group;
    return std::nullopt;
}

} // namespace

// Tells whether an object may have a name label, which is what the four name label members depend
// on in offers().
bool Access3D::canHaveCaptions(const NwObj& object) {
    const XQHRuntimeClass* type = object.getClass();
    // The first three comparisons exclude exactly those classes, so a class derived from one of
    // them is not caught. Buttons are tested with isKindOf(), which covers derived classes too.
    return type != NwObjFolder::Class() && type != NwData::Class() && type != Comment::Class() &&
           !object.isKindOf(NwButton::Class());
}

// An empty path means the model object's own 3D object. Otherwise each number is a step from a
// parent to one of its children, counted from 0.
Access3D::Access3D(NwObj* target, std::vector<int> indexPath)
    : TolvaneObjectAccess(target), indexPath_(std::move(indexPath)) {}

// Makes a face for the object itself, with an empty path. It is created with new and no pointer to
// it is kept here, so the receiver has to see to its lifetime.
Access3D* Access3D::of(NwObj* target) {
    return new Access3D(target, {});
}

// Sets one member by name without a script request of its own. The face lives on the stack for
// this single assignment, and a failure shows only in the result, which the caller has to look at.
void Access3D::assignMember(NwObj& target, const char* name, const TransientObject& value,
                            TransientObject& result) {
    Access3D face(&target);
    MemberAccess::assignNamed(face, name, value, result);
}

const XQHRuntimeClass* Access3D::getClass() const {
    return &myXQHRuntimeClass;
}

// Gives the target back as a model object, or null once the target is gone. The cast is unchecked,
// so a face must not be made for a target of another type.
NwObj* Access3D::modelObject() const {
    // Only model objects are given a 3D face.
    return static_cast<NwObj*>(target());
}

// Finds the 3D object of the model object itself and disregards the index path. Callers that mean
// the face's own object have to follow the path from here, as accessMember() and memberTable() do.
GraphObject* Access3D::graphObject() const {
    NwObj* object = modelObject();
    return object ? GraphObjectRecord::find(object) : nullptr;
}

// Decides whether a member applies to this 3D object. The tests run from special to general: the
// graphics ids first, then the groups with a rule of their own, and last the mask of the object's
// kind. A refusal is not yet an error, as accessMember() still looks the name up among the
// placement members.
bool Access3D::offers(std::int32_t id, GraphObject& object, Vantrix3dAPI& engine) const {
    // One of the object's 3D children exists whenever it is reached.
    if (id == exists && !indexPath_.empty())
        return false;
    // Must come before the group lookup: these ids follow the rules of Access3DGraphics, not the
    // ranges and masks used below.
    if (Access3DGraphics::holds(id))
        return Access3DGraphics::offeredFor(engine.getGraphObjectType(&object), *modelObject());
    std::optional<Group> group = groupOf(id);
    if (!group)
        return false;
    // The object group applies to every kind, so it is answered before the kind is even asked for.
    if (*group == objectGroup)
        return true;
    // States depend on what the model object supports and not on its 3D kind. No mask contains the
    // states bit, so without this test the final lookup would refuse these members for every
    // object.
    if (*group == statesGroup)
        return modelObject()->supportedStateBits() != 0;
    auto kind = engine.getGraphObjectType(&object);
    // The kind is an index into the masks, so a negative one or one past the thirteen entries must
    // be stopped here. Such an object still offers what the tests above have let through.
    if (kind < 0 || static_cast<std::size_t>(kind) >= groupsOfKind.size())
        return false;
    // The station bit alone would allow a name label, so objects that cannot have captions are
    // sorted out before the mask is consulted.
    if (isNameLabel(id) && !canHaveCaptions(*modelObject()))
        return false;
    // A worker's size never follows its measurements.
    if (id == scaleAutomatically && kind == VantrixAPI3D::workerType)
        return false;
    // A moving unit's mask is 64, the unit material bit. The id 174 lies in that group, and 64 &
    // 64 lets it through; the id 115 lies in the background group, and 64 & 2 = 0 refuses it.
    return (groupsOfKind[kind] & bit(*group)) != 0;
}

// Carries out one request by name: find the target, the engine and the 3D object, choose the row,
// check the arguments, then perform. Each path returns true, so the return value says nothing
// about success; an error is found only in the result.
bool Access3D::accessMember(MemberAccess& request) {
    T& result = *request.result;
    // Has to be the first test, because the later steps use the model object without asking again
    // whether it is there.
    if (!target()) {
        result.setErrorId(alreadyDeletedMessage);
        return true;
    }
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    // Without an engine no 3D object is looked for, so a null object below can mean either that
    // there is no engine or that the object has no 3D side. The error handling tells the two
    // apart.
    GraphObject* object = engine ? graphObject() : nullptr;
    // The name is looked up before the 3D object is known to be there, since exists has to be
    // recognised without one.
    const MemberRow* row = members.find(request.name);
    if (!object) {
        if (row && row->id == exists) {
            // Asking whether the 3D object exists is the one request that succeeds without it. The
            // arguments are still checked, and false is set only if they pass.
            if (MemberDescriptor::checkArguments(*row, request))
                result.setBoolean(false);
            return true;
        }
        // With an engine, the object simply has no 3D side, and that is an error for reads, calls
        // and assignments alike. Without an engine, an assignment ends silently and leaves the
        // result as it was, while reads and calls report that the viewer is not active.
        if (engine)
            result.setErrorId(no3DObjectMessage);
        else if (request.mode != MemberAccess::assignment)
            result.setErrorId(viewerNotActiveMessage);
        return true;
    }
    // Replaces the model object's 3D object with the descendant the face stands for. The path
    // consists of positions, not pointers, so it is followed for each request, and a child that
    // can no longer be reached is noticed here before it is used.
    if (!indexPath_.empty() && !(object = engine->getIndexed3DDescendant(object, indexPath_))) {
        result.setErrorId(alreadyDeletedMessage);
        return true;
    }
    // A name that is missing from the table, or has a row that does not apply to this object, gets
    // a second chance among the placement members. The last value passed says whether the face
    // stands for a 3D descendant and not for the model object itself.
    if (!row || !offers(row->id, *object, *engine))
        row = Access3DPlacement::find(request.name,
                                      {*modelObject(), *object, *engine, !indexPath_.empty()});
    // Neither table offers the name for this object, so a member that exists only for other kinds
    // gets the same error as a misspelt one.
    if (!row) {
        result.setUnknownMemberError(request);
        return true;
    }
    // From here on the handlers read arguments by position, as child() does with the first one,
    // and rely on this check having compared them with the row.
    if (!MemberDescriptor::checkArguments(*row, request))
        return true;
    // Uses the same test as offers(), so a graphics id is judged and performed by the same class.
    // Rows from the placement lookup pass through perform() and leave it by its default case.
    if (Access3DGraphics::holds(row->id))
        Access3DGraphics(request, *object, *engine).perform(*row);
    else
        perform(row->id, request, *object, *engine);
    return true;
}

// Serves getObject and existsObject, which differ only in their answer. The child is given by name
// or by its position counted from 1, and both are brought to a position before the search.
void Access3D::child(std::int32_t id, MemberAccess& request, GraphObject& object,
                     Vantrix3dAPI& engine) {
    T& result = *request.result;
    const T& given = *request.arguments[0];
    // Zero is no valid position, so it also serves as the not-found value.
    std::int32_t place = 0;
    // The engine's answer for a name is treated like a given position: counted from 1, with
    // anything lower meaning that there is no such child.
    if (given.getKind() == T::kindString)
        place = engine.getIndexOfNamedChild(&object, given.getString());
    else if (T::isPlainNumberKind(given.getKind()))
        place = toInt32(given);
    else {
        // The message names the member, the number of the argument and the two types it may have.
        // existsObject also ends here, so a wrong type is an error there and not simply false.
        result.setErrorIdArgs4(incompatibleTypesMessage,
                               MsgArg::fromString(request.name->getText()), MsgArg::fromInt(1),
                               MsgArg::fromString("integer"), MsgArg::fromString("string"));
        return;
    }
    // Scripts count children from 1 and the engine from 0, so position 3 is looked up as 2. The
    // test for at least 1 comes first, which keeps a negative index away from the engine. The
    // search starts at the object already resolved for this face, so one step is enough.
    const bool found = place >= 1 && engine.getIndexed3DDescendant(&object, {place - 1}) != nullptr;
    if (id == existsObject) {
        result.setBoolean(found);
        return;
    }
    if (!found) {
        // The message repeats what the script gave: the name if it searched by name, otherwise the
        // number, still counted from 1.
        const MsgArg named = given.getKind() == T::kindString
                                 ? MsgArg::fromString(given.getString())
                                 : MsgArg::fromInt(place);
        result.setErrorIdArgs2(noSuchObjectMessage, MsgArg::fromString(request.name->getText()),
                               named);
        return;
    }
    // The new face belongs to the same model object, so its path has to begin there and not at the
    // current 3D object. From a face with the path {1}, getObject(3) gives {1, 2}, which getPath()
    // writes as .getObject(2).getObject(3).
    std::vector<int> path = indexPath_;
    path.push_back(place - 1);
    result.setAccessObject(new Access3D(modelObject(), std::move(path)));
}

// Reads, writes or calls one member that has already been offered and checked. Options and colours
// kept in tables are handled first, the rest in the switch, and ids without a case go on to the
// placement members. Writes that need a conversion reach the engine only if it succeeded;
// otherwise the helper's error stays in the result.
void Access3D::perform(std::int32_t id, MemberAccess& request, GraphObject& object,
                       Vantrix3dAPI& engine) {
    T& result = *request.result;
    // Anything but an assignment counts as not writing, method calls included. A case without a
    // write branch, such as numObjects, does not look at this.
    const bool write = request.mode == MemberAccess::assignment;
    // Only meant for assignments; reads and method calls must not follow this pointer. Method
    // arguments come from request.arguments.
    const T* value = request.assigned;
    GraphObject* o = &object;
    // Covers the eight view options of a frame. Finding the entry settles the request, so none of
    // them needs a case in the switch.
    if (const ViewOption* option = rowOf(viewOptions, id)) {
        if (write)
            (engine.*option->set)(o, value->getBoolean());
        else {
            result.setBoolean((engine.*option->get)(o));
            // The engine has a single ownership answer for the view options, so whichever one is
            // read, the same flag is reported.
            setOwned(request, engine.areViewOptionsOwned(o));
        }
        return;
    }
    // The material's details can be neither read nor written while the object has no material of
    // its own. materialActive and activateMaterialWithColor are left out on purpose of this test,
    // since they must work in exactly that state.
    const bool needsMaterial = id == materialTransparency || id == materialShininess ||
                               rowOf(materialColors, id) != nullptr;
    if (needsMaterial && !engine.hasOwnMaterial(o)) {
        result.setErrorId(materialNotActiveMessage);
        return;
    }
    if (const MaterialColor* color = rowOf(materialColors, id)) {
        // The signed script integer is passed on bit for bit, without a range check like the one
        // for the background colour.
        if (write)
            (engine.*color->set)(o, static_cast<std::uint32_t>(toInt32(*value)));
        else {
            result.setInteger(static_cast<std::int32_t>((engine.*color->get)(o)));
            setOwned(request, engine.isMaterialOwned(o));
        }
        return;
    }
    // The kind matters only to some cases: the background members and the worker obstacle.
    const auto kind = engine.getGraphObjectType(o);
    switch (id) {
    // Reaching this point is already the proof, because accessMember() answers false itself when
    // there is no 3D object.
    case exists:
        result.setBoolean(true);
        return;
    // Selection is a state of the view and not an inheritable setting here, so a read reports no
    // ownership.
    case selected:
        if (write)
            engine.selectObject(o, value->getBoolean());
        else
            result.setBoolean(engine.isObjectSelected(o));
        return;
    // If a locking folder is found, the call ends without opening anything and without an error in
    // the result.
    case openWindow:
        // Not through a locked library: a method cannot ask for its password.
        if (!NwObjFolder::lockingFolder(modelObject()))
            engine.openObjectInNewWindow(o);
        return;
    // The result is a face of its own for the animations, made for the model object; ownership is
    // asked of the 3D object the request reached.
    case selfAnimations:
        result.setAccessObject(Access3DSelfAnimations::of(modelObject()));
        setOwned(request, engine.areSelfAnimationsOwned(o));
        return;
    case cameraAnimations:
        result.setAccessObject(Access3DCameraAnimations::of(modelObject()));
        setOwned(request, engine.areCameraAnimationsOwned(o));
        return;
    case aniRotationAxis:
        if (write) {
            // An unusable value yields nothing and leaves its error in the result, so the old axis
            // stays in place. The other point and scale settings below follow the same pattern.
            if (auto axis = writtenPoint(*value, result))
                engine.setAniRotAxis(o, *axis);
        } else {
            DCoordinate3d axis{};
            engine.getAniRotAxis(o, axis);
            // An axis is a direction and is returned as plain reals. The centre in the next case
            // is a place and is returned as lengths, so the two cases differ in more than the
            // engine calls.
            readPoint(axis, T::kindReal, result);
            setOwned(request, engine.isAniRotAxisOwned(o));
        }
        return;
    case aniRotationCenter:
        if (write) {
            if (auto centre = writtenPoint(*value, result))
                engine.setAniRotCenter(o, *centre);
        } else {
            // The engine fills this in through a reference; it starts as zeros so that it holds
            // defined values from the beginning.
            DCoordinate3d centre{};
            engine.getAniRotCenter(o, centre);
            readPoint(centre, T::kindLength, result);
            setOwned(request, engine.isAniRotCenterOwned(o));
        }
        return;
    case numObjects:
        // Counts from the resolved object, so on a face obtained by getObject these are the
        // children of that child.
        result.setInteger(engine.countChildren(o));
        return;
    case getObject:
    case existsObject:
        child(id, request, object, engine);
        return;
    // An object without a location gives a void result and not an empty string, which lets a
    // script tell the two apart.
    case location:
        if (const char* path = engine.getLocationPath(o))
            result.setString(path);
        else
            result.setVoid();
        return;
    case backgroundColor:
        if (write) {
            // Kept signed until the range check is over, because -1 stands for no colour. It then
            // goes to the engine as 0xFFFFFFFF, and the signed cast of the read turns that back
            // into -1.
            std::int32_t color = toInt32(*value);
            if (backgroundColorAccepted(color, kind == VantrixAPI3D::rootObjectType, result))
                engine.setBackgroundColor(o, static_cast<std::uint32_t>(color));
        } else {
            result.setInteger(static_cast<std::int32_t>(engine.getBackgroundColor(o)));
            // Ownership of the background is reported for frames only; for the folder and the root
            // a read sets just the value.
            if (kind == VantrixAPI3D::networkType)
                setOwned(request, engine.isBackgroundColorOwned(o));
        }
        return;
    // The brightness has no ownership flag of its own: it reports that of the background colour,
    // so the two are owned or inherited together.
    case backgroundBrightness:
        if (write) {
            if (auto mask = writtenBrightness(*value, result))
                engine.setBackgroundColorBrightnessMask(o, *mask);
        } else {
            readBrightness(engine.getBackgroundColorBrightnessMask(o), result);
            if (kind == VantrixAPI3D::networkType)
                setOwned(request, engine.isBackgroundColorOwned(o));
        }
        return;
    // The enum table counts from 1 and the engine from 0, hence the shift by one in both
    // directions. Writing "vertical" finds 3 and stores 2, which reads back as 3. Writing "none"
    // stores 0, just as "off" does, and reads back as "off".
    case statesOrientation:
        if (write) {
            if (auto entry = writtenEnum(statesOrientations, *value, result))
                engine.setStatesType(o, *entry - 1);
        } else {
            readEnum(statesOrientations, engine.getStatesType(o) + 1, result);
            setOwned(request, engine.areStateSettingsOwned(o));
        }
        return;
    // The boolean form of the orientation, kept for its outdated names. True stores 2, vertical,
    // and false stores 1, horizontal, so writing false also switches on a display that was off. A
    // read gives false for horizontal and off alike.
    case statesVertical:
        if (write)
            engine.setStatesType(o, value->getBoolean() ? 2 : 1);
        else
            result.setBoolean(engine.getStatesType(o) == 2);
        return;
    case statesPosition:
        if (write) {
            if (auto position = writtenPoint(*value, result))
                engine.setStatesPosition(o, *position);
        } else {
            DCoordinate3d position{};
            engine.getStatesPosition(o, position);
            readPoint(position, T::kindLength, result);
            // Orientation, position and scale of the states share one ownership answer.
            setOwned(request, engine.areStateSettingsOwned(o));
        }
        return;
    // Asks for a different scale floor than the name label scale further down, so the two cases
    // cannot simply be merged.
    case statesScale:
        if (write) {
            if (auto scale = writtenScale(*value, result, ScaleFloor::magnitude))
                engine.setStatesScale(o, *scale);
        } else {
            DCoordinate3d scale{};
            engine.getStatesScale(o, scale);
            readPoint(scale, T::kindReal, result);
            setOwned(request, engine.areStateSettingsOwned(o));
        }
        return;
    // Both directions take the table of the object's kind. For an extrusion "geometry" is stored
    // as 4, for a frame or a station as 3.
    case obstacleForWorker:
        if (write) {
            if (auto setting = writtenEnum(obstaclesOf(kind), *value, result))
                engine.setObstacleSetting(o, *setting);
        } else {
            readEnum(obstaclesOf(kind), engine.getObstacleSetting(o), result);
            setOwned(request, engine.isObstacleSettingOwned(o));
        }
        return;
    case nameLabelEnabled:
        if (write)
            engine.setCaptionsEnabled(o, value->getBoolean());
        else {
            result.setBoolean(engine.areCaptionsEnabled(o));
            // One answer covers the label's switch, position, rotation and scale, so each of the
            // four reports the same ownership.
            setOwned(request, engine.areCaptionSettingsOwned(o));
        }
        return;
    case nameLabelPosition:
        if (write) {
            if (auto position = writtenPoint(*value, result))
                engine.setCaptionPosition(o, *position);
        } else {
            DCoordinate3d position{};
            engine.getCaptionPosition(o, position);
            readPoint(position, T::kindLength, result);
            setOwned(request, engine.areCaptionSettingsOwned(o));
        }
        return;
    case nameLabelRotation:
        if (write) {
            // A written rotation has three outcomes: refused, with the error already in the
            // result; an angle alone; or a full rotation. The engine has an overload for each of
            // the last two, and refused has to be tested first because the other fields are of no
            // use then.
            WrittenRotation rotation = writtenRotation(*value, result);
            if (rotation.refused)
                return;
            if (rotation.angleOnly)
                engine.setCaptionRotation(o, rotation.angle);
            else
                engine.setCaptionRotation(o, rotation.rotation);
        } else {
            // The engine fills four numbers, the form that readRotation() takes.
            std::vector<double> rotation(4, 0.0);
            engine.getCaptionRotation(o, rotation);
            readRotation(rotation, result);
            setOwned(request, engine.areCaptionSettingsOwned(o));
        }
        return;
    case nameLabelScale:
        if (write) {
            if (auto scale = writtenScale(*value, result, ScaleFloor::value))
                engine.setCaptionScale(o, *scale);
        } else {
            DCoordinate3d scale{};
            engine.getCaptionScale(o, scale);
            readPoint(scale, T::kindReal, result);
            setOwned(request, engine.areCaptionSettingsOwned(o));
        }
        return;
    // A null text is replaced by an empty one in both directions: the engine gets "" when the
    // script assigns no text, and the script reads "" when no path is set.
    case pointCloudPath:
        if (write)
            engine.setPointCloudPath(o, value->getString() ? value->getString() : "");
        else {
            const char* path = engine.getPointCloudPath(o);
            result.setString(path ? path : "");
            setOwned(request, engine.isPointCloudOwned(o));
        }
        return;
    case pointCloudPosition:
        if (write) {
            if (auto position = writtenPoint(*value, result))
                engine.setPointCloudPosition(o, *position);
        } else {
            DCoordinate3d position{};
            engine.getPointCloudPosition(o, position);
            readPoint(position, T::kindLength, result);
            // Path, position and rotation of the point cloud report one common ownership.
            setOwned(request, engine.isPointCloudOwned(o));
        }
        return;
    // The older form of the rotation, an angle alone. Scripts give degrees and the engine keeps
    // radians, so 90 is stored as about 1.5708 and reads back as 90.
    case pointCloudRotationAngle:
        if (write)
            engine.setPointCloudRotation(o, value->numericValue() * toRadians);
        else {
            std::vector<double> rotation(4, 0.0);
            engine.getPointCloudRotation(o, rotation);
            // The angle is the first of the rotation's numbers. The vector is handed to the engine
            // to be filled, so it is tested for being empty before that element is read.
            result.setNumber(T::kindReal, rotation.empty() ? 0 : rotation[0] * toDegrees);
            setOwned(request, engine.isPointCloudOwned(o));
        }
        return;
    // Uses the same three outcomes as the name label rotation, but with the engine's point cloud
    // overloads.
    case pointCloudRotation:
        if (write) {
            WrittenRotation rotation = writtenRotation(*value, result);
            if (rotation.refused)
                return;
            if (rotation.angleOnly)
                engine.setPointCloudRotation(o, rotation.angle);
            else
                engine.setPointCloudRotation(o, rotation.rotation);
        } else {
            std::vector<double> rotation(4, 0.0);
            engine.getPointCloudRotation(o, rotation);
            readRotation(rotation, result);
            setOwned(request, engine.isPointCloudOwned(o));
        }
        return;
    // This switch has its own ownership flag, separate from those of the automatic scaling and the
    // material.
    case autoGraphicsActive:
        if (write)
            engine.setAutoGraphicActive(o, value->getBoolean());
        else {
            result.setBoolean(engine.areAutographicsActive(o));
            setOwned(request, engine.isAutographicsActivityOwned(o));
        }
        return;
    case scaleAutomatically:
        if (write)
            engine.setAutoScalingActive(o, value->getBoolean());
        else {
            result.setBoolean(engine.isAutoScalingActive(o));
            setOwned(request, engine.isAutoScalingOwned(o));
        }
        return;
    // Switches the object's own material on or off, and with it the access to transparency,
    // shininess and the four colours, which are refused while it is off.
    case materialActive:
        if (write)
            engine.setOwnMaterial(o, value->getBoolean());
        else {
            result.setBoolean(engine.hasOwnMaterial(o));
            setOwned(request, engine.isMaterialOwned(o));
        }
        return;
    case materialTransparency:
    case materialShininess: {
        // Both settings are fractions with the same limits and ownership, so they share one case
        // and differ only in the engine call.
        const bool transparency = id == materialTransparency;
        if (write) {
            // The limits 0 and 1 themselves are accepted; 1.2 is answered with an error and the
            // engine keeps its old value.
            double fraction = value->numericValue();
            if (fraction < 0 || fraction > 1)
                result.setErrorId(CommonMessages::outOfRange);
            else if (transparency)
                engine.setMaterialTransparency(o, fraction);
            else
                engine.setMaterialShininess(o, fraction);
        } else {
            result.setNumber(T::kindReal, transparency ? engine.getMaterialTransparency(o)
                                                       : engine.getMaterialShininess(o));
            setOwned(request, engine.isMaterialOwned(o));
        }
        return;
    }
    // A method and not a property, so the colour is the first argument and not the assigned value.
    // It also works without an own material, because the check above does not include it.
    case activateMaterialWithColor:
        engine.activateMaterialWithColor(
            o, static_cast<std::uint32_t>(toInt32(*request.arguments[0])));
        return;
    default:
        // Takes the ids that have no case here: the rows found by the placement lookup in
        // accessMember(), and the placement members listed in this class's own table.
        Access3DPlacement::perform(id, request,
                                   {*modelObject(), object, engine, !indexPath_.empty()});
        return;
    }
}

// Tells the kind of a member from its name alone. Neither the engine nor offers() is asked, so a
// name has a kind here even if the present object would refuse it.
int Access3D::memberKind(const ZYQ_TableStringEntry* name) {
    TolvaneObject* object = target();
    if (!object)
        return memberNone;
    // The callback supplies the answer when this table has none: first the placement members are
    // asked, then the model object itself. A name known to the model object alone thus still gets
    // that object's kind.
    return members.memberKindOr(name, [&] {
        const std::uint8_t placed = Access3DPlacement::memberKind(name);
        return placed != memberNone ? placed : object->memberKind(name);
    });
}

// Builds the list of members that can be used on this object right now. It applies the same
// offers() test as accessMember(), so what is listed and what is answered stay in step.
std::unique_ptr<MemberList> Access3D::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers();
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    GraphObject* object = engine ? graphObject() : nullptr;
    // A path that leads nowhere any more leaves a null object, which is then treated as having no
    // 3D side.
    if (object && !indexPath_.empty())
        object = engine->getIndexed3DDescendant(object, indexPath_);
    // True removes the row. With a 3D object, the rows it does not offer go; without one, only
    // exists remains, the single member that accessMember() can still answer in that state.
    std::erase_if(list->rows(), [&](const MemberRow* row) {
        return object ? !offers(row->id, *object, *engine) : row->id != exists;
    });
    // Added after the filter, because offers() judges by the ids and groups of this table and is
    // not meant for placement rows.
    if (object)
        Access3DPlacement::appendListed(*list,
                                        {*modelObject(), *object, *engine, !indexPath_.empty()});
    return list;
}

// Writes the face as an expression that leads back to it, starting with the model object's path.
// For the index path {1, 2} it ends in ._3D.getObject(2).getObject(3).
std::optional<std::string> Access3D::getPath() const {
    TolvaneObject* object = target();
    if (!object)
        return std::string(deletedPath);
    std::string path = object->getPath().value_or("") + "._3D";
    // The steps are stored from 0 and written from 1, matching what child() accepts. The method's
    // name follows the model language, so the same face has a different text in a German model.
    for (const int index : indexPath_)
        path += (modelLanguage == memberGerman ? ".holeObjekt(" : ".getObject(") +
                std::to_string(index + 1) + ")";
    return path;
}
