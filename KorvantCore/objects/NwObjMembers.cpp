#include "KorvantCore/objects/NwObjMembers.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Object3dSync.h"
#include "KorvantCore/attributes/StatisticTableRules.h"
#include "KorvantCore/attributes/StatisticsHtmlMember.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/LibraryFolders.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/PixelCoordinate.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/RunningChain.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/util/EncodedTextFile.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TextFileWriter.h"
#include "platform/paths/FileReplacement.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <string>
#include <system_error>

namespace NwObjMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(origin, "Origin", english, dtObject).expert(),
    member(origin, "Ursprung", german, dtObject).expert(),
    member(location, "Location", english, dtObject).observable(),
    member(location, "~", both, dtObject).observable(),
    member(location, "Standort", german, dtObject).observable(),
    member(rootFolder, "RootFolder", both, dtObject).expert(),
    member(name, "Name", both, dtString).observable().writable(),
    member(selected, "Selected", english, dtBoolean).observable().writable().expert().in(categoryAnimation),
    member(selected, "Selektiert", german, dtBoolean).observable().writable().expert().in(categoryAnimation),
    member(constructorCtrl, "ConstructorCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(constructorCtrl, "KonstruktorSt", german, dtMethod).writable().expert().in(categoryControls),
    member(permitDeleteCtrl, "PermitDeleteCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(permitDeleteCtrl, "LöschenErlaubtSt", german, dtMethod).writable().expert().in(categoryControls),
    member(destructorCtrl, "DestructorCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(destructorCtrl, "DestruktorSt", german, dtMethod).writable().expert().in(categoryControls),
    member(connectCtrl, "ConnectCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(connectCtrl, "VerbindenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(selectCtrl, "SelectCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(selectCtrl, "MarkierenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(openCtrl, "OpenCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(openCtrl, "ÖffnenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(closeCtrl, "CloseCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(closeCtrl, "SchliessenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(plausibilityCtrl, "PlausibilityCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(plausibilityCtrl, "PlausibilitätSt", german, dtMethod).writable().expert().in(categoryControls),
    member(renameCtrl, "RenameCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(renameCtrl, "UmbenennenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(relabelCtrl, "RelabelCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(relabelCtrl, "UmetikettierenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(changePathCtrl, "ChangePathCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(changePathCtrl, "PfadÄndernSt", german, dtMethod).writable().expert().in(categoryControls),
    member(moveInFrameCtrl, "MoveInFrameCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(moveInFrameCtrl, "ImNetzwerkVerschiebenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(moveToFolderCtrl, "MoveToFolderCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(moveToFolderCtrl, "InOrdnerVerschiebenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(failCtrl, "FailCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(failCtrl, "StörenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(pauseCtrl, "PauseCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(pauseCtrl, "PausierenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(unplannedCtrl, "UnplannedCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(unplannedCtrl, "UngeplanteZeitSt", german, dtMethod).writable().expert().in(categoryControls),
    member(initCtrl, "InitCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(initCtrl, "InitSt", german, dtMethod).writable().expert().in(categoryControls),
    member(dragDropCtrl, "DragDropCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(dragDropCtrl, "DragDropSt", german, dtMethod).writable().expert().in(categoryControls),
    member(availableCtrl, "AvailableCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(availableCtrl, "VerfügbarSt", german, dtMethod).writable().expert().in(categoryControls),
    member(notAvailableCtrl, "NotAvailableCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(notAvailableCtrl, "NichtVerfügbarSt", german, dtMethod).writable().expert().in(categoryControls),
    member(internalClassName, "InternalClassName", both, dtString).expert(),
    member(createIn3D, "CreateIn3D", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(createIn3D, "In3DErstellen", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(xPos, "XPos", both, dtInteger).observable().writable().expert().in(categoryAnimation),
    member(yPos, "YPos", both, dtInteger).observable().writable().expert().in(categoryAnimation),
    member(coordinate3D, "Coordinate3D", english, dtArray).writable().expert().in(categoryUserInterface).notInThisVersion(),
    member(coordinate3D, "Koordinate3D", german, dtArray).writable().expert().in(categoryUserInterface).notInThisVersion(),
    member(inheritPosition, "inheritPosition", english, dtVoid).method().expert().in(categoryUserInterface).notInThisVersion(),
    member(inheritPosition, "erbePosition", german, dtVoid).method().expert().in(categoryUserInterface).notInThisVersion(),
    member(setPosition, "setPosition", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtBoolean}, -3, 2).help("X:integer, Y:integer [, CallMoveInFrameControl:boolean:=true]"),
    member(setPosition, "setzePosition", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtBoolean}, -3, 2).help("X:integer, Y:integer [, CallMoveInFrameControl:boolean:=true]"),
    member(addObserver, "addObserver", english, dtVoid).expert().in(categoryControls).args({dtString, dtMethod}, 2).help("AttributeName:string, Method:method"),
    member(addObserver, "fügeBeobachterHinzu", german, dtVoid).expert().in(categoryControls).args({dtString, dtMethod}, 2).help("AttributeName:string, Method:method"),
    member(removeObserver, "removeObserver", english, dtBoolean).expert().in(categoryControls).args({dtString, dtMethod}, 2).help("AttributeName:string, Method:method"),
    member(removeObserver, "entferneBeobachter", german, dtBoolean).expert().in(categoryControls).args({dtString, dtMethod}, 2).help("AttributeName:string, Method:method"),
    member(removeAllObservers, "removeAllObservers", english, dtBoolean).method().expert().in(categoryControls),
    member(removeAllObservers, "entferneAlleBeobachter", german, dtBoolean).method().expert().in(categoryControls),
    member(getObservers, "getObservers", english, dtTable).method().expert().in(categoryControls),
    member(getObservers, "holeBeobachter", german, dtTable).method().expert().in(categoryControls),
    member(objectClass, "Class", english, dtObject).expert(),
    member(objectClass, "Klasse", german, dtObject).expert(),
    member(memUsage, "memUsage", both, dtInteger).method().expert(),
    member(numChildren, "NumChildren", english, dtInteger).expert(),
    member(numChildren, "AnzahlKinder", german, dtInteger).expert(),
    member(childNo, "childNo", english, dtObject).expert().args({dtInteger}, 1).help("No:integer"),
    member(childNo, "kindNr", german, dtObject).expert().args({dtInteger}, 1).help("No:integer"),
    member(typeOf, "typeOf", english, dtBoolean).expert().args({dtObject}, 1).help("ObjectToCompare:object"),
    member(typeOf, "typgleich", german, dtBoolean).expert().args({dtObject}, 1).help("ObjectToCompare:object"),
    member(deleteMovables, "deleteMovables", english, dtVoid).method().expert(),
    member(deleteMovables, "vernichteBEs", german, dtVoid).method().expert(),
    member(initStat, "initStat", both, dtVoid).method().expert().in(categoryStatistics),
    member(statistics, "statistics", english, dtVoid).method().expert().in(categoryStatistics).args({dtAny, dtString}, -2).help("[TableOrFilename:table/string, CodePage:string:=\"UTF-8\"]"),
    member(statistics, "statistik", german, dtVoid).method().expert().in(categoryStatistics).args({dtAny, dtString}, -2).help("[TableOrFilename:table/string, CodePage:string:=\"UTF-8\"]"),
    member(openDialog, "openDialog", english, dtBoolean).method().expert().in(categoryUserInterface).args({dtBoolean}, -1).help("[CallOpenControl:boolean:=false]"),
    member(openDialog, "öffneDialog", german, dtBoolean).method().expert().in(categoryUserInterface).args({dtBoolean}, -1).help("[CallOpenControl:boolean:=false]"),
    member(closeDialog, "closeDialog", english, dtBoolean).method().expert().in(categoryUserInterface).args({dtBoolean}, -1).help("[ApplyChanges:boolean:=true]"),
    member(closeDialog, "schliesseDialog", german, dtBoolean).method().expert().in(categoryUserInterface).args({dtBoolean}, -1).help("[ApplyChanges:boolean:=true]"),
    member(updateDialog, "updateDialog", english, dtBoolean).method().expert().in(categoryUserInterface),
    member(updateDialog, "aktualisiereDialog", german, dtBoolean).method().expert().in(categoryUserInterface),
    member(deleteObject, "deleteObject", english, dtBoolean).method().expert(),
    member(deleteObject, "vernichteObjekt", german, dtBoolean).method().expert(),
    member(setName, "setName", english, dtBoolean).expert().args({dtString}, 1).help("NewName:string"),
    member(setName, "setzeName", german, dtBoolean).expert().args({dtString}, 1).help("NewName:string"),
    member(duplicate, "duplicate", english, dtObject).method().expert().args({dtObject, dtString}, -2).help("[Destination:object, Name:string]"),
    member(duplicate, "duplizieren", german, dtObject).method().expert().args({dtObject, dtString}, -2).help("[Destination:object, Name:string]"),
    member(derive, "derive", english, dtObject).method().expert().args({dtObject, dtString}, -2).help("[Destination:object, Name:string]"),
    member(derive, "ableiten", german, dtObject).method().expert().args({dtObject, dtString}, -2).help("[Destination:object, Name:string]"),
    member(print, "print", english, dtVoid).method().expert().args({dtString}, -1).help("[PrinterName:string]"),
    member(print, "drucken", german, dtVoid).method().expert().args({dtString}, -1).help("[PrinterName:string]"),
    member(setXYWH, "setXYWH", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("X:integer, Y:integer, Width:integer, Height:integer"),
    member(setXYWH, "setzeXYWH", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("X:integer, Y:integer, Width:integer, Height:integer"),
    member(getXYWH, "getXYWH", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("byref X:integer, byref Y:integer, byref Width:integer, byref Height:integer"),
    member(getXYWH, "holeXYWH", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("byref X:integer, byref Y:integer, byref Width:integer, byref Height:integer"),
    member(extendPath, "extendPath", english, dtObject).expert().args({dtString}, 1).help("PathExtension:string"),
    member(extendPath, "erweiterePfad", german, dtObject).expert().args({dtString}, 1).help("PathExtension:string"),
    member(replace, "replace", english, dtVoid).expert().args({dtObject}, 1).help("ObjectToReplace:object"),
    member(replace, "ersetzen", german, dtVoid).expert().args({dtObject}, 1).help("ObjectToReplace:object"),
    member(isNameUnique, "isNameUnique", both, dtBoolean).expert().args({dtString}, 1).help("NameToCheck:string"),
    member(rootFrame, "RootFrame", english, dtObject).expert(),
    member(rootFrame, "WurzelNetzwerk", german, dtObject).expert(),
    member(moveToFolder, "moveToFolder", english, dtObject).expert().args({dtObject}, 1).help("Folder:object"),
    member(moveToFolder, "verschiebeInOrdner", german, dtObject).expert().args({dtObject}, 1).help("Folder:object"),
    member(writeObject, "writeObject", english, dtBoolean).expert().args({dtString, dtBoolean, dtString}, -3, 1).help("Filename:string [, SaveAsLibrary:boolean:=false, Password:string]"),
    member(writeObject, "sichereBaustein", german, dtBoolean).expert().args({dtString, dtBoolean, dtString}, -3, 1).help("Filename:string [, SaveAsLibrary:boolean:=false, Password:string]"),
    member(getHTMLCode, "getHTMLCode", english, dtString).method().expert().args({dtRepeat, dtAny}, openArgumentCount).help("[Caption:string [, Column:any, ...]]"),
    member(getHTMLCode, "holeHTMLCode", german, dtString).method().expert().args({dtRepeat, dtAny}, openArgumentCount).help("[Caption:string [, Column:any, ...]]"),
    member(putAttributeNamesIntoTable, "putAttributeNamesIntoTable", english, dtVoid).expert().args({dtTable, dtBoolean, dtBoolean, dtInteger}, -4, 1).help("MyTable:table [, IncludeCustomAttributes:boolean:=false, IncludeMethods:boolean:=false, Language:integer:=ModelLanguage]").notInThisVersion(),
    member(putAttributeNamesIntoTable, "setzeAttributNamenInTabelle", german, dtVoid).expert().args({dtTable, dtBoolean, dtBoolean, dtInteger}, -4, 1).help("MyTable:table [, IncludeCustomAttributes:boolean:=false, IncludeMethods:boolean:=false, Language:integer:=ModelLanguage]").notInThisVersion(),
    member(setAttribute, "setAttribute", english, dtVoid).expert().args({dtString, dtAny}, 2).help("AttributeName:string, Value:any"),
    member(setAttribute, "setzeAttribut", german, dtVoid).expert().args({dtString, dtAny}, 2).help("AttributeName:string, Value:any"),
    member(setSubAttribute, "setSubAttribute", english, dtVoid).expert().args({dtString, dtString, dtAny}, 3).help("AttributeName:string, SubAttributeName:string, Value:any"),
    member(setSubAttribute, "setzeSubAttribut", german, dtVoid).expert().args({dtString, dtString, dtAny}, 3).help("AttributeName:string, SubAttributeName:string, Value:any"),
    member(getAttribute, "getAttribute", english, dtAny).expert().args({dtString, dtBoolean}, -2, 1).help("AttributeName:string [, byref Inherited:boolean]"),
    member(getAttribute, "holeAttribut", german, dtAny).expert().args({dtString, dtBoolean}, -2, 1).help("AttributeName:string [, byref Inherited:boolean]"),
    member(getSubAttribute, "getSubAttribute", english, dtAny).expert().args({dtString, dtString, dtBoolean}, -3, 2).help("AttributeName:string, SubAttributeName:string [, Inherited:boolean]"),
    member(getSubAttribute, "holeSubAttribut", german, dtAny).expert().args({dtString, dtString, dtBoolean}, -3, 2).help("AttributeName:string, SubAttributeName:string [, Inherited:boolean]"),
    member(attributeWatchable, "attributeWatchable", english, dtBoolean).expert().args({dtString}, 1).help("AttributeName:string"),
    member(attributeWatchable, "attributÜberwachbar", german, dtBoolean).expert().args({dtString}, 1).help("AttributeName:string"),
    member(threeD, "_3D", both, dtObject).expert().in(category3D),
    member(copyToClipboard, "kopiereInZwischenablage", outdated, dtVoid).method().expert().notInThisVersion(),
    member(copyToClipboard, "copyToClipboard", outdated, dtVoid).method().expert().notInThisVersion(),
    member(createObject, "createObject", outdated, dtObject).expert().args({dtObject, dtInteger, dtInteger, dtString}, -4, 3).help("derive/duplicate"),
    member(createObject, "erzeugeObjekt", outdated, dtObject).expert().args({dtObject, dtInteger, dtInteger, dtString}, -4, 3).help("ableiten/duplizieren"),
    member(set3DRotation, "set3DRotation", outdated, dtVoid).expert().in(category3D).args({dtReal}, 1).help("_3D.Rotation"),
    member(set3DRotation, "setze3DRotation", outdated, dtVoid).expert().in(category3D).args({dtReal}, 1).help("_3D.Rotation"),
    member(sendMessage, "sendeNachricht", outdated, dtVoid).expert().in(category3D).args({dtRepeat, dtAny}, openArgumentCount).help("_3D.<...>"),
    member(sendMessage, "sendMessage", outdated, dtVoid).expert().in(category3D).args({dtRepeat, dtAny}, openArgumentCount).help("_3D.<...>"),
    member(zPos, "ZPos", outdated, dtInteger).writable().expert().in(category3D),
    member(open3DWindow, "open3DWindow", outdated, dtVoid).method().expert().in(category3D).help("_3D.openWindow"),
    member(open3DWindow, "öffne3DFenster", outdated, dtVoid).method().expert().in(category3D).help("_3D.öffneFenster"),
    member(update3D, "update3D", outdated, dtVoid).method().expert().in(category3D).help("_3D.{updateAll,updateNew,updateMovables,updateConnections,updatePositions}"),
    member(channelId, "KanalID", outdated, dtString).writable().expert().in(category3D),
    member(channelId, "ChannelID", outdated, dtString).writable().expert().in(category3D),
    member(openCtrl, "OeffnenSt", outdated, dtMethod).writable().expert().in(categoryControls),
    member(plausibilityCtrl, "PlausibilitaetSt", outdated, dtMethod).writable().expert().in(categoryControls),
    member(changePathCtrl, "PfadAendernSt", outdated, dtMethod).writable().expert().in(categoryControls),
    member(failCtrl, "StoerenSt", outdated, dtMethod).writable().expert().in(categoryControls),
    member(availableCtrl, "VerfuegbarSt", outdated, dtMethod).writable().expert().in(categoryControls),
    member(notAvailableCtrl, "NichtVerfuegbarSt", outdated, dtMethod).writable().expert().in(categoryControls),
    member(inheritPosition, "inheritPos", outdated, dtVoid).method().expert().in(categoryUserInterface).notInThisVersion(),
    member(pauseCtrl, "BreakCtrl", outdated, dtMethod).writable().expert().in(categoryControls),
    member(openDialog, "oeffneDialog", outdated, dtBoolean).method().expert().in(categoryUserInterface).args({dtBoolean}, -1),
    member(createObject, "createBuildingBlock", outdated, dtObject).expert().args({dtObject, dtInteger, dtInteger, dtString}, -4, 3),
    member(createObject, "erzeugeBaustein", outdated, dtObject).expert().args({dtObject, dtInteger, dtInteger, dtString}, -4, 3),
    member(deleteObject, "deleteBuildingBlock", outdated, dtBoolean).method().expert(),
    member(deleteObject, "vernichteBaustein", outdated, dtBoolean).method().expert(),
    endOfRows(NwObj::members),
};
// clang-format on
} // namespace NwObjMember

constinit MemberTable NwObj::members("NwObj", NwObjMember::rows);

namespace {

constexpr std::uint32_t outsideFrameMessage = 8512;
constexpr std::uint32_t notInFormulasMessage = 8518;
constexpr std::uint32_t invalidIdentifierMessage = 8322;
constexpr std::uint32_t unknownIdentifierMessage = 9174;
constexpr std::uint32_t notFrameOrFolderMessage = 8381;
constexpr std::uint32_t cannotCreateMessage = 8277;
constexpr std::uint32_t primitiveMessage = 8775;
constexpr std::uint32_t createdOutsideMessage = 8777;
constexpr std::uint32_t notAdoptedMessage = 8338;
constexpr std::uint32_t onlyLibraryObjectsMessage = 8776;
constexpr std::uint32_t invalidCodePageMessage = 8340;
constexpr std::uint32_t cannotOpenFileMessage = 8369;
constexpr std::uint32_t expectingVariableMessage = 8189;
constexpr std::uint32_t notAClassMessage = 8306;

const char* memberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

// The member "getHTMLCode" of objects that have statistics: their table, or what the object
// writes of itself into a report. Other objects do not know the member.
void answerHtmlCode(NwObj& object, MemberAccess& request) {
    TransientObject& result = *request.result;
    if (!StatisticTableRules::hasStatisticsTables(&object)) {
        result.setErrorIdString(unknownIdentifierMessage, memberName(request));
        return;
    }
    if (StatisticsHtmlMember::answer(object, request))
        return;
    std::string html;
    if (std::uint32_t message = object.appendPathTo(html, request.argumentCount > 0))
        result.setErrorId(message);
    else
        result.setString(html.c_str());
}

// Integers, booleans and the numeric kinds alike.
double numberOf(const TransientObject& value) {
    std::uint8_t kind = value.getKind();
    if (kind == TransientObject::kindInteger || kind == TransientObject::kindBoolean)
        return value.getInteger();
    return value.getNumber();
}

std::int32_t pixelOf(const TransientObject& value) {
    return toPixel(numberOf(value));
}

bool booleanArgument(const MemberAccess& request, std::int32_t index, bool fallback) {
    return request.argumentCount > index ? request.arguments[index]->getInteger() != 0 : fallback;
}

const char* stringArgument(const MemberAccess& request, std::int32_t index) {
    const char* text =
        request.argumentCount > index ? request.arguments[index]->getString() : nullptr;
    return text ? text : "";
}

NwObj* objectArgument(const MemberAccess& request, std::int32_t index) {
    return request.argumentCount > index ? request.arguments[index]->getObjectIfObject() : nullptr;
}

bool isFolder(const NwObj* object) {
    return object && object->isKindOf(NwObjFolder::Class());
}

// Folders belong to the class library however they were made.
bool isLibraryClass(const NwObj& object) {
    return object.isClass() || isFolder(&object);
}

} // namespace

std::unique_ptr<MemberList> NwObj::memberTable() {
    return members.collectVisibleMembers(TolvaneObject::memberTable());
}

int NwObj::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return TolvaneObject::memberKind(name); });
}

std::int32_t NwObj::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return TolvaneObject::memberId(name); });
}

bool NwObj::sideEffectsAllowed(MemberAccess& request) {
    if (!Interpreter::statementsForbidden())
        return true;
    request.result->setErrorIdString(notInFormulasMessage, memberName(request));
    return false;
}

bool NwObj::accessMember(MemberAccess& request) {
    const MemberRow* row = members.find(request.name);
    if (!row)
        return TolvaneObject::accessMember(request);
    std::int32_t id = row->id;
    if (id == NwObjMember::location && request.rest) {
        // Location answers no sub-members: the path cannot go on from here.
        request.result->setErrorIdString(unknownIdentifierMessage, memberName(request));
        return true;
    }
    if (!MemberDescriptor::checkArguments(*row, request))
        return true;
    if (id > NwObjMember::lastActing)
        return true;
    bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    if (id >= NwObjMember::firstControl && id <= NwObjMember::lastControl) {
        accessControlMember(request, id);
        return true;
    }
    switch (id) {
    case NwObjMember::name:
        if (write) {
            if (!setName(request.assigned->getString(), 2))
                result.setErrorId(invalidIdentifierMessage);
        } else {
            result.setString(getName());
            request.ownership = hasOwnName() ? 1 : 0;
        }
        return true;
    case NwObjMember::origin:
        result.setObject(origin_);
        return true;
    case NwObjMember::selected:
        if (write)
            setFlag(flagSelected, request.assigned->getInteger() != 0);
        else
            result.setBoolean(hasFlag(flagSelected));
        return true;
    case NwObjMember::location:
        result.setObject(location_);
        return true;
    case NwObjMember::rootFolder: {
        result.setVoid();
        for (NwObj* object = inqClass()->location_; object; object = object->location_) {
            if (!isFolder(object))
                return true;
            if (static_cast<NwObjFolder*>(object)->hasFolderFlag(NwObjFolder::folderRoot)) {
                result.setObject(object);
                return true;
            }
        }
        return true;
    }
    case NwObjMember::createIn3D:
    case NwObjMember::channelId:
        if (write) {
            bool shown =
                id == NwObjMember::createIn3D
                    ? request.assigned->getInteger() != 0
                    : request.assigned->getString() && request.assigned->getString()[0] == '3';
            setFlag(flagShownIn3D, shown);
            setFlag(flagOwn3D, true);
            propagateToDerivatives();
        } else {
            if (id == NwObjMember::createIn3D)
                result.setBoolean(hasFlag(flagShownIn3D));
            else
                result.setString(hasFlag(flagShownIn3D) ? "3d" : "");
            request.ownership = hasFlag(flagOwn3D) ? 1 : 0;
        }
        return true;
    case NwObjMember::setPosition:
    case NwObjMember::xPos:
    case NwObjMember::yPos:
    case NwObjMember::zPos:
        accessPositionMember(request, id);
        return true;
    case NwObjMember::addObserver:
    case NwObjMember::removeObserver:
    case NwObjMember::removeAllObservers:
    case NwObjMember::getObservers:
        observerMember(request, id);
        return true;
    case NwObjMember::internalClassName:
        result.setString(getClass()->name);
        return true;
    case NwObjMember::objectClass:
        result.setObject(isClass_ ? nullptr : inqClass());
        return true;
    case NwObjMember::memUsage:
        result.setInteger(static_cast<std::int32_t>(
            std::min<std::size_t>(memUsage(), std::numeric_limits<std::int32_t>::max())));
        return true;
    case NwObjMember::numChildren:
        result.setInteger(derivativeCount());
        return true;
    case NwObjMember::childNo: {
        // Counted from 1; outside the derived objects the answer is void, not an error.
        double number = numberOf(*request.arguments[0]);
        result.setObject(number >= 1 && number < derivativeCount() + 1
                             ? derivativeAt(static_cast<std::int32_t>(number) - 1)
                             : nullptr);
        return true;
    }
    case NwObjMember::typeOf: {
        NwObj* other = objectArgument(request, 0);
        result.setBoolean(other && other->getClass() == getClass());
        return true;
    }
    case NwObjMember::deleteMovables:
        if (sideEffectsAllowed(request))
            deleteMovables();
        return true;
    case NwObjMember::initStat:
    case NwObjMember::set3DRotation:
        // Without an event controller and without the 3D engine there is nothing to reset or
        // rotate.
        return true;
    case NwObjMember::open3DWindow:
        // A method cannot answer a folder's password question.
        if (sideEffectsAllowed(request) && checkAccess(false) && GraphObjectRecord::find(this))
            openWithout2D();
        return true;
    case NwObjMember::statistics:
        writeStatisticsFile(request);
        return true;
    case NwObjMember::deleteObject:
        if (!sideEffectsAllowed(request))
            return true;
        if (checkNotDeleted(false) && this != NwObjFolder::rootFolder()) {
            result.setBoolean(true);
            RunningChain::keepDeletedObject(*this);
            deleteObject();
        } else {
            result.setBoolean(false);
        }
        return true;
    case NwObjMember::setName:
        result.setBoolean(setName(stringArgument(request, 0), 2));
        return true;
    case NwObjMember::duplicate:
    case NwObjMember::derive:
        copyMember(request, id);
        return true;
    case NwObjMember::createObject:
        createObjectCall(request);
        return true;
    case NwObjMember::print:
        // A printer named by model code is used only where the model may touch the computer.
        if (request.argumentCount == 0)
            printDescription(nullptr);
        else if (!Interpreter::refuseComputerAccess(request))
            printDescription(stringArgument(request, 0));
        return true;
    case NwObjMember::setXYWH: {
        Pair position{pixelOf(*request.arguments[0]), pixelOf(*request.arguments[1])};
        Pair size{pixelOf(*request.arguments[2]), pixelOf(*request.arguments[3])};
        // What equals the origin's stays unset, so that later changes of the origin carry over.
        setDialogPosition(origin_ && origin_->dialogPosition() == position
                              ? std::nullopt
                              : std::optional<Pair>(position));
        setDialogSize(origin_ && origin_->dialogSize() == size ? std::nullopt
                                                               : std::optional<Pair>(size));
        return true;
    }
    case NwObjMember::getXYWH: {
        // Without a window the stored place of the dialog, as setXYWH keeps it; -1 where unset.
        const std::optional<Pair> position = inheritedDialogPosition();
        const std::optional<Pair> size = inheritedDialogSize();
        const std::int32_t values[] = {position ? position->first : -1,
                                       position ? position->second : -1, size ? size->first : -1,
                                       size ? size->second : -1};
        for (std::int32_t i = 0; i < 4; ++i) {
            TransientObject& out = *request.arguments[i];
            out.writeRealResult(values[i]); // one that is no variable stops the method (8189)
            if (!out.isVariable())
                break;
        }
        result.setVoid();
        return true;
    }
    case NwObjMember::extendPath: {
        TransientObject path;
        path.setPathFromText(stringArgument(request, 0));
        result.setObjectFromPath(path.getPathVar(), this);
        return true;
    }
    case NwObjMember::isNameUnique: {
        ZYQ_TableString name(stringArgument(request, 0));
        result.setBoolean(canAddUserAttribute(name.getEntry()));
        return true;
    }
    case NwObjMember::rootFrame: {
        // Without an event controller: the last object below the first folder going up.
        NwObj* below = this;
        for (NwObj* object = location_; object && !isFolder(object); object = object->location_)
            below = object;
        result.setObject(below->isFrameOrFolder() && !isFolder(below) ? below : nullptr);
        return true;
    }
    case NwObjMember::moveToFolder:
        moveToFolderCall(request);
        return true;
    case NwObjMember::replace:
        if (sideEffectsAllowed(request))
            replaceCall(request);
        return true;
    case NwObjMember::writeObject:
        writeObjectFile(request);
        return true;
    case NwObjMember::openDialog:
        // Without a window to open in (a batch run) the answer is false.
        result.setBoolean(booleanArgument(request, 0, false) ? ObjectWindows::open(*this)
                                                             : ObjectWindows::showDialog(*this));
        return true;
    case NwObjMember::closeDialog:
        if (sideEffectsAllowed(request)) {
            closeDialogApplying(booleanArgument(request, 0, true));
            result.setBoolean(true);
        }
        return true;
    case NwObjMember::updateDialog:
        result.setBoolean(refreshOpenDialog());
        return true;
    case NwObjMember::getHTMLCode:
        answerHtmlCode(*this, request);
        return true;
    case NwObjMember::setAttribute:
    case NwObjMember::getAttribute:
    case NwObjMember::setSubAttribute:
    case NwObjMember::getSubAttribute:
        namedMemberAccess(request, id);
        return true;
    case NwObjMember::threeD:
        result.setAccessObject(Access3D::of(this));
        return true;
    case NwObjMember::attributeWatchable: {
        ZYQ_TableString name(stringArgument(request, 0));
        result.setBoolean(memberKind(name.getEntry()) == memberObservable);
        return true;
    }
    default:
        // The clipboard, 3D-coordinate, observer-method, creation, window-geometry,
        // attribute-table and 3D-access members are not performed here: the request stays
        // unhandled.
        return false;
    }
}

void NwObj::accessControlMember(MemberAccess& request, std::int32_t id) {
    int index = id - NwObjMember::firstControl;
    TransientObject& result = *request.result;
    bool setLocally = false;
    if (request.mode != MemberAccess::assignment) {
        result.setVoid();
        if (!controls_) {
            request.ownership = origin_ ? 0 : 1;
            return;
        }
        controls_->accessControl(false, index, result, setLocally);
        request.ownership = setLocally ? 1 : 0;
        return;
    }
    // The list only reads the assigned value; writing stores it into the control's path.
    auto& assigned = const_cast<TransientObject&>(*request.assigned);
    if (!ensureControls().accessControl(true, index, assigned, setLocally))
        result.setAssignmentTypeError(memberName(request), "method");
}

bool NwObj::fitsInFrameAt(std::int32_t x, std::int32_t y) const {
    std::optional<Rect> rect = getIconRect(false);
    std::int64_t dx = std::int64_t{x} - x_;
    std::int64_t dy = std::int64_t{y} - y_;
    std::int64_t left = rect ? rect->left + dx : x;
    std::int64_t top = rect ? rect->top + dy : y;
    std::int64_t right = rect ? rect->right + dx : x;
    std::int64_t bottom = rect ? rect->bottom + dy : y;
    return left >= 0 && top >= 0 && right < positionLimit && bottom < positionLimit;
}

bool NwObj::moveTo(MemberAccess& request, std::int32_t x, std::int32_t y, bool callControl) {
    if (!fitsInFrameAt(x, y)) {
        request.result->setErrorId(outsideFrameMessage);
        return false;
    }
    std::int32_t oldX = x_;
    std::int32_t oldY = y_;
    setPosition(x, y, true, true);
    if (callControl && controls_ && (oldX != x || oldY != y))
        controls_->callMoveInFrameControl(this, oldX, oldY, x, y);
    return true;
}

void NwObj::accessPositionMember(MemberAccess& request, std::int32_t id) {
    TransientObject& result = *request.result;
    bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwObjMember::setPosition: {
        std::int32_t x = pixelOf(*request.arguments[0]);
        std::int32_t y = pixelOf(*request.arguments[1]);
        // Both negative: the caller asks not to repaint, and means the absolute values.
        if (x < 0 && y < 0) {
            x = x == std::numeric_limits<std::int32_t>::min() ? x : -x;
            y = y == std::numeric_limits<std::int32_t>::min() ? y : -y;
        }
        moveTo(request, x, y, booleanArgument(request, 2, true));
        return;
    }
    case NwObjMember::xPos:
    case NwObjMember::yPos: {
        if (!write) {
            result.setInteger(id == NwObjMember::xPos ? x_ : y_);
            return;
        }
        std::int32_t value = pixelOf(*request.assigned);
        if (value < 0 || value > positionLimit) {
            result.setErrorId(outsideFrameMessage);
            return;
        }
        moveTo(request, id == NwObjMember::xPos ? value : x_, id == NwObjMember::yPos ? value : y_,
               true);
        return;
    }
    case NwObjMember::zPos:
        if (write) {
            coordinates_.set(&Coordinates::z, numberOf(*request.assigned) * defaultScale);
            flags_ |= flagOwnPosition;
            propagateToDerivatives();
        } else {
            double z = coordinates_->z == unsetCoordinate ? 0.0 : coordinates_->z / defaultScale;
            result.setInteger(toPixel(z));
        }
        return;
    }
}

void NwObj::copyMember(MemberAccess& request, std::int32_t id) {
    TransientObject& result = *request.result;
    result.setVoid();
    bool derive = id == NwObjMember::derive;
    if (derive && !isClass_)
        return;
    NwObj* target = request.argumentCount > 0 ? objectArgument(request, 0) : nullptr;
    if (request.argumentCount == 0) {
        // Without a destination a class is copied into its own location.
        if (!isClass_)
            return;
        target = location_;
    }
    if (auto* frame = target && target->isKindOf(Network::Class()) ? static_cast<Network*>(target)
                                                                   : nullptr) {
        const char* name = request.argumentCount > 1 ? stringArgument(request, 1) : nullptr;
        createObjectIn(this, frame, frame->axesOrigin().first, frame->axesOrigin().second, result,
                       name);
        return;
    }
    if (!isFolder(target)) {
        result.setErrorId(notFrameOrFolderMessage);
        return;
    }
    NwObj* copy = cloneAndRepair(this, derive ? modeDeriveClass : modeDuplicate);
    if (!copy)
        return;
    if (request.argumentCount > 1)
        copy->setName(stringArgument(request, 1), 2);
    if (!target->adopt(copy, true)) {
        copy->destroyNow();
        return;
    }
    if (isFolder(copy))
        copy->propagateToDerivatives();
    Object3dSync::created(*copy, *this, derive ? modeDeriveClass : modeDuplicate);
    result.setObject(copy);
}

void NwObj::createObjectCall(MemberAccess& request) {
    TransientObject& result = *request.result;
    result.setVoid();
    NwObj* target = objectArgument(request, 0);
    if (!target || !target->isFrameOrFolder()) {
        result.setErrorId(notFrameOrFolderMessage);
        return;
    }
    // Negative coordinates count as 0.
    std::int32_t x = std::max(pixelOf(*request.arguments[1]), 0);
    std::int32_t y = std::max(pixelOf(*request.arguments[2]), 0);
    const char* name = request.argumentCount > 3 ? stringArgument(request, 3) : nullptr;
    createObjectIn(this, target, x, y, result, name);
}

NwObj* NwObj::createObjectIn(NwObj* objectClass, NwObj* target, std::int32_t x, std::int32_t y,
                             TransientObject& result, const char* name) {
    result.setVoid();
    const bool intoFrame = target->isKindOf(Network::Class());
    if (objectClass->isKindOf(Network::Class())) {
        if (!target->NwObj::checkCanInsert(objectClass, false, result))
            return nullptr;
    } else if (objectClass->isKindOf(NwArc::Class())) {
        result.setErrorId(cannotCreateMessage);
        return nullptr;
    }
    if (intoFrame) {
        if (target->hasFlag(flagPrimitive)) {
            result.setErrorIdString(primitiveMessage, target->getName());
            return nullptr;
        }
        x = std::max(x, 0);
        y = std::max(y, 0);
        if (!objectClass->fitsInFrameAt(x, y)) {
            std::string limit = std::to_string(positionLimit);
            result.setError(createdOutsideMessage,
                            ResMessage::loadUtf8With2(createdOutsideMessage,
                                                      MsgArg::fromString(limit.c_str()),
                                                      MsgArg::fromString(limit.c_str()))
                                .formatUtf8());
            return nullptr;
        }
    }
    NwObj* made = cloneAndRepair(objectClass, intoFrame ? modeDerive : modeDeriveClass);
    if (!made)
        return nullptr;
    if (name && !made->setName(name, 2)) {
        result.setErrorId(invalidIdentifierMessage);
        made->destroyNow();
        return nullptr;
    }
    made->setPosition(x, y, true, false);
    made->setFlag(flagOwnPosition, true);
    if (!intoFrame || !objectClass->isClass()) {
        // Made from a model's object, or into the class library: it derives from a class.
        made->setLocation(target);
        made->redefineInheritance();
        made->setLocation(nullptr);
    }
    if (!target->adopt(made, true)) {
        result.setError(notAdoptedMessage,
                        ResMessage::loadUtf8With2(notAdoptedMessage,
                                                  MsgArg::fromString(made->getName()),
                                                  MsgArg::fromString(target->getName()))
                            .formatUtf8());
        made->destroyNow();
        return nullptr;
    }
    Object3dSync::created(*made, *objectClass, intoFrame ? modeDerive : modeDeriveClass);
    result.setObject(made);
    // The container made the name unique: the object stands, and the caller learns why its
    // name differs.
    if (name && std::strcmp(made->getName(), name) != 0)
        ResMessage::loadUtf8(invalidIdentifierMessage).showErrorUtf8();
    return made;
}

void NwObj::moveToFolderCall(MemberAccess& request) {
    TransientObject& result = *request.result;
    result.setVoid();
    NwObj* folder = objectArgument(request, 0);
    NwObj* from = location_;
    if (!isFolder(from) || !isFolder(folder) || folder == from || !folder->canAdopt(this))
        return;
    std::string oldPath = getPath().value_or("");
    from->release(this);
    folder->adopt(this, false);
    Object3dSync::moved(*this);
    pathChanged(oldPath, getPath().value_or(""), false, this);
    result.setObject(this);
}

void NwObj::replaceCall(MemberAccess& request) {
    TransientObject& result = *request.result;
    result.setVoid();
    if (!isLibraryClass(*this)) {
        result.setErrorIdString(notAClassMessage, getPath().value_or(getName()).c_str());
        return;
    }
    NwObj* target = objectArgument(request, 0);
    if (!target) {
        result.setBoolean(false);
        return;
    }
    if (!isLibraryClass(*target)) {
        if (ClassReplacement::replaceInstance(*this, *target, result, true))
            result.setBoolean(true);
        return;
    }
    if (!checkCanTakePlaceOf(*target, result))
        return;
    takeOverFrom(*target, false);
    // Two folders joined keep the target, which now holds what this one held.
    if (isFolder(target))
        deleteObject();
    else
        target->deleteObject();
    Palete::refreshAll();
    result.setBoolean(true);
}

void NwObj::writeObjectFile(MemberAccess& request) {
    TransientObject& result = *request.result;
    if (!isFolder(location_)) {
        result.setErrorId(onlyLibraryObjectsMessage);
        return;
    }
    if (Interpreter::refuseComputerAccess(request))
        return;
    std::string name = stringArgument(request, 0);
    name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
    // A colon after the drive letter names a stream or a place that is no file.
    if (name.empty() || name.find(':', 2) != std::string::npos) {
        result.setBoolean(false);
        return;
    }
    const bool asLibrary = booleanArgument(request, 1, false);
    if (asLibrary) {
        if (std::optional<std::string> refused = LibraryFolders::checkCanBeLibrary(*this)) {
            result.setError(refused->c_str());
            return;
        }
        // Only a folder passes the check. Saved as a library it is one from now on.
        auto& library = static_cast<NwObjFolder&>(*this);
        if (!library.libraryInfo())
            library.setLibraryInfo(std::make_unique<LibraryInfo>());
        refreshOpenDialog();
    }
    // An object file, as the tree saves it: what the object needs, in the block that loading
    // an object takes.
    std::optional<AES_Password> key;
    if (request.argumentCount > 2) {
        key = deriveModelKey(stringArgument(request, 2));
        if (!key) {
            result.setError(passwordRefusedByCipherText);
            return;
        }
    }
    result.setBoolean(ObjectFile::writeObjectFile(
        *this, std::filesystem::path(BaseDLL::ConvertToUnicode(name.c_str())), asLibrary,
        key ? &*key : nullptr));
}

void NwObj::writeStatisticsFile(MemberAccess& request) {
    TransientObject& result = *request.result;
    if (request.argumentCount == 0 ||
        request.arguments[0]->getKind() != TransientObject::kindString) {
        // Statistics rows into tables are the tables' part.
        result.setVoid();
        return;
    }
    // A file named by model code is written only where the model may touch the computer.
    if (Interpreter::refuseComputerAccess(request))
        return;
    const char* codePageText = stringArgument(request, 1);
    int codePage = codePageOfText(codePageText);
    if (codePage < 0) {
        result.setErrorIdString(invalidCodePageMessage, codePageText);
        return;
    }
    const char* fileName = stringArgument(request, 0);
    FileReplacement replacement(std::filesystem::path(BaseDLL::ConvertToUnicode(fileName)));
    TextFileWriter file(replacement.temporary().u16string().c_str(), u"w", codePage);
    // A network object has no statistics rows: the file holds only its mark.
    std::error_code failure;
    if (!file.open() || !file.close())
        failure = std::error_code(file.getLastError() ? file.getLastError() : EIO,
                                  std::generic_category());
    else if (!replacement.commit())
        failure = replacement.error();
    if (failure) {
        result.setError(cannotOpenFileMessage,
                        ResMessage::loadUtf8With2(cannotOpenFileMessage,
                                                  MsgArg::fromString(fileName),
                                                  MsgArg::fromString(failure.message().c_str()))
                            .formatUtf8());
        return;
    }
    result.setVoid();
}

void NwObj::namedMemberAccess(MemberAccess& request, std::int32_t id) {
    const bool write = id == NwObjMember::setAttribute || id == NwObjMember::setSubAttribute;
    // A sub-attribute is the member's own member, named as the rest of its path.
    const bool sub = id == NwObjMember::setSubAttribute || id == NwObjMember::getSubAttribute;
    const std::int32_t valueIndex = sub ? 2 : 1;
    const char* name = stringArgument(request, 0);
    const char* subName = sub ? stringArgument(request, 1) : nullptr;
    ZYQ_TableString interned(name);
    MemberAccess inner;
    inner.mode = write ? MemberAccess::assignment : 0;
    inner.result = request.result;
    inner.assigned = write ? request.arguments[valueIndex] : nullptr;
    inner.name = interned.getEntry();
    inner.rest = subName;
    if (!write && request.argumentCount > valueIndex) {
        // The found flag goes into a variable of the caller; a plain value cannot take it.
        request.result->setErrorId(expectingVariableMessage);
        return;
    }
    if (!accessMember(inner))
        request.result->setErrorIdString(unknownIdentifierMessage,
                                         sub ? (std::string(name) + "." + subName).c_str() : name);
}
