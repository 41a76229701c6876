/*
 * Answers script access to an icon object's members: a name, in English, German or an outdated
 * spelling, is resolved to an id, and the id is read, written or called. accessMember tries the
 * user-defined attributes first, then the class table, whose ids go to accessIconMember, with the
 * base class as the fallback. accessIconMember hands the management of attributes to
 * accessAttributeListMember and ids it has no case for to further handlers. A handler returns true
 * once a request is settled, errors included, and false if it has no answer. Assigned attribute
 * values are also passed on to derived objects.
 */
#include "KorvantCore/objects/NwIconMembers.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace NwIconMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(setCurrIconFromClipboard, "setCurrIconFromClipboard", english, dtBoolean).expert().in(categoryUserInterface).args({dtAny}, 1).help("IconNoOrName:integer/string"),
    member(setCurrIconFromClipboard, "setzeBildAusZwischenablage", german, dtBoolean).expert().in(categoryUserInterface).args({dtAny}, 1).help("BildNrOderName:integer/string"),
    member(putIconToClipboard, "putIconToClipboard", english, dtBoolean).expert().in(categoryUserInterface).args({dtAny}, 1).help("IconNoOrName:integer/string"),
    member(putIconToClipboard, "legeBildInZwischenablage", german, dtBoolean).expert().in(categoryUserInterface).args({dtAny}, 1).help("BildNrOderName:integer/string"),
    member(setIconFromFile, "setIconFromFile", english, dtBoolean).expert().in(categoryUserInterface).args({dtAny, dtString}, 2).help("IconNoOrName:integer/string, Filename:string"),
    member(setIconFromFile, "setzeBildAusDatei", german, dtBoolean).expert().in(categoryUserInterface).args({dtAny, dtString}, 2).help("BildNrOderName:integer/string, Dateiname:string"),
    member(saveIconToFile, "saveIconToFile", english, dtBoolean).expert().in(categoryUserInterface).args({dtAny, dtString, dtString}, -3, 2).help("IconNoOrName:integer/string, Filename:string [, FileFormat:string]"),
    member(saveIconToFile, "sichereBildInDatei", german, dtBoolean).expert().in(categoryUserInterface).args({dtAny, dtString, dtString}, -3, 2).help("BildNrOderName:integer/string, Dateiname:string [, Dateiformat:string]"),
    member(createIcon, "createIcon", english, dtInteger).method().expert().in(categoryAnimation).args({dtString, dtInteger, dtInteger}, -3).help("[IconName:string, Width:integer, Height:integer]"),
    member(createIcon, "erzeugeBild", german, dtInteger).method().expert().in(categoryAnimation).args({dtString, dtInteger, dtInteger}, -3).help("[BildName:string, Breite:integer, Höhe:integer]"),
    member(deleteIcon, "deleteIcon", english, dtVoid).expert().in(categoryAnimation).args({dtAny}, 1).help("IconNoOrName:integer/string"),
    member(deleteIcon, "löscheBild", german, dtVoid).expert().in(categoryAnimation).args({dtAny}, 1).help("BildNrOderName:integer/string"),
    member(label, "Label", english, dtString).writable(),
    member(label, "Etikett", german, dtString).writable(),
    member(currIcon, "CurrIcon", english, dtString).observable().writable().expert().in(categoryAnimation),
    member(currIcon, "BildName", german, dtString).observable().writable().expert().in(categoryAnimation),
    member(currIconNo, "CurrIconNo", english, dtInteger).observable().writable().expert().in(categoryAnimation),
    member(currIconNo, "BildNr", german, dtInteger).observable().writable().expert().in(categoryAnimation),
    member(existsIcon, "existsIcon", english, dtBoolean).expert().in(categoryUserInterface).args({dtAny}, 1).help("IconNoOrName:integer/string"),
    member(existsIcon, "existiertBild", german, dtBoolean).expert().in(categoryUserInterface).args({dtAny}, 1).help("BildNrOderName:integer/string"),
    member(turnIcon, "turnIcon", english, dtVoid).method().expert().in(categoryAnimation).args({dtReal}, -1).help("[Angle:real]"),
    member(turnIcon, "dreheBild", german, dtVoid).method().expert().in(categoryAnimation).args({dtReal}, -1).help("[Winkel:real]"),
    member(resetIcon, "resetIcon", english, dtVoid).method().expert().in(categoryAnimation),
    member(resetIcon, "rücksetzen", german, dtVoid).method().expert().in(categoryAnimation),
    member(mirrorY, "mirrorY", english, dtVoid).method().expert().in(categoryAnimation),
    member(mirrorY, "spiegelnY", german, dtVoid).method().expert().in(categoryAnimation),
    member(mirrorX, "mirrorX", english, dtVoid).method().expert().in(categoryAnimation),
    member(mirrorX, "spiegelnX", german, dtVoid).method().expert().in(categoryAnimation),
    member(inheritSizeAndOrientation, "inheritSizeAndOrientation", english, dtVoid).method().expert().in(categoryAnimation),
    member(inheritSizeAndOrientation, "erbeGrößeUndAusrichtung", german, dtVoid).method().expert().in(categoryAnimation),
    member(setPixel, "setPixel", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger}, 3).help("X:integer, Y:integer, RGB:integer"),
    member(setPixel, "setzePixel", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger}, 3).help("X:integer, Y:integer, RGB:integer"),
    member(getPixel, "getPixel", english, dtInteger).expert().in(categoryAnimation).args({dtInteger, dtInteger}, 2).help("byref X:integer, byref Y:integer"),
    member(getPixel, "holePixel", german, dtInteger).expert().in(categoryAnimation).args({dtInteger, dtInteger}, 2).help("byref X:integer, byref Y:integer"),
    member(currIconTransparent, "CurrIconTransparent", english, dtBoolean).writable().expert().in(categoryAnimation),
    member(currIconTransparent, "BildTransparent", german, dtBoolean).writable().expert().in(categoryAnimation),
    member(redraw, "redraw", english, dtVoid).method().expert().in(categoryAnimation),
    member(redraw, "zeichneNeu", german, dtVoid).method().expert().in(categoryAnimation),
    member(openImg, "openImg", english, dtVoid).method().expert().in(categoryAnimation),
    member(openImg, "öffneBild", german, dtVoid).method().expert().in(categoryAnimation),
    member(closeImg, "closeImg", english, dtBoolean).expert().in(categoryAnimation).args({dtBoolean}, 1).help("ApplyChanges:boolean"),
    member(closeImg, "schliesseBild", german, dtBoolean).expert().in(categoryAnimation).args({dtBoolean}, 1).help("ÄnderungenÜbernehmen:boolean"),
    member(zoomX, "ZoomX", both, dtReal).observable().writable().expert().in(categoryAnimation),
    member(zoomY, "ZoomY", both, dtReal).observable().writable().expert().in(categoryAnimation),
    member(getIconSize, "getIconSize", english, dtVoid).expert().in(categoryUserInterface).args({dtInteger, dtInteger}, 2).help("byref Width:integer, byref Height:integer"),
    member(getIconSize, "holeBildGröße", german, dtVoid).expert().in(categoryUserInterface).args({dtInteger, dtInteger}, 2).help("byref Breite:integer, byref Höhe:integer"),
    member(setIconSize, "setIconSize", english, dtVoid).expert().in(categoryUserInterface).args({dtInteger, dtInteger}, 2).help("Width:integer, Height:integer"),
    member(setIconSize, "setzeBildGröße", german, dtVoid).expert().in(categoryUserInterface).args({dtInteger, dtInteger}, 2).help("Breite:integer, Höhe:integer"),
    member(objectAngle, "ObjectAngle", english, dtReal).writable().expert().in(categoryAnimation),
    member(objectAngle, "ObjektWinkel", german, dtReal).writable().expert().in(categoryAnimation),
    member(objectMirrored, "ObjectMirrored", english, dtBoolean).writable().expert().in(categoryAnimation),
    member(objectMirrored, "ObjektGespiegelt", german, dtBoolean).writable().expert().in(categoryAnimation),
    member(getRefPoint, "getRefPoint", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger}, 2).help("byref X:integer, byref Y:integer"),
    member(getRefPoint, "holeRefPunkt", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger}, 2).help("byref X:integer, byref Y:integer"),
    member(setRefPoint, "setRefPoint", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger}, 2).help("X:integer, Y:integer"),
    member(setRefPoint, "setzeRefPunkt", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger}, 2).help("X:integer, Y:integer"),
    member(getBoundingBox, "getBoundingBox", english, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("byref X:integer, byref Y:integer, byref Width:integer, byref Height:integer"),
    member(getBoundingBox, "holeUmgebendesRechteck", german, dtVoid).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4).help("byref X:integer, byref Y:integer, byref Breite:integer, byref Höhe:integer"),
    member(statusWithIcons, "StatusWithIcons", english, dtBoolean).writable().expert().in(categoryAnimation),
    member(statusWithIcons, "ZustandsanzeigeMitBild", german, dtBoolean).writable().expert().in(categoryAnimation),
    member(rotateAroundRefPoint, "RotateAroundRefPoint", english, dtBoolean).writable().expert().in(categoryAnimation),
    member(rotateAroundRefPoint, "DreheUmRefPunkt", german, dtBoolean).writable().expert().in(categoryAnimation),
    member(rotateUnits, "RotateMUs", english, dtBoolean).writable().expert().in(categoryAnimation),
    member(rotateUnits, "DreheBEs", german, dtBoolean).writable().expert().in(categoryAnimation),
    member(numAnimationEvents, "NumAnimationEvents", english, dtInteger).writable().expert().in(categoryAnimation),
    member(numAnimationEvents, "AnzahlAnimationsereignisse", german, dtInteger).writable().expert().in(categoryAnimation),
    member(getAniPoints, "getAniPoints", english, dtVoid).expert().in(categoryAnimation).args({dtTable}, 1).help("Table:table").notInThisVersion(),
    member(getAniPoints, "holeAniPunkte", german, dtVoid).expert().in(categoryAnimation).args({dtTable}, 1).help("Tabelle:table").notInThisVersion(),
    member(setAniPoint, "setAniPoint", english, dtInteger).expert().in(categoryAnimation).args({dtInteger, dtInteger}, 2).help("X:integer, Y:integer"),
    member(setAniPoint, "setzeAniPunkt", german, dtInteger).expert().in(categoryAnimation).args({dtInteger, dtInteger}, 2).help("X:integer, Y:integer"),
    member(setAniLine, "setAniLine", english, dtInteger).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger, dtRepeat, dtInteger}, -512, 4).help("X1:integer, Y1:integer, X2:integer, Y2:integer [, X3:integer, Y3:integer, ...]"),
    member(setAniLine, "setzeAniLinie", german, dtInteger).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtInteger, dtRepeat, dtInteger}, -512, 4).help("X1:integer, Y1:integer, X2:integer, Y2:integer [, X3:integer, Y3:integer, ...]"),
    member(moveAniPoint, "moveAniPoint", english, dtBoolean).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtRepeat, dtInteger}, -513, 3).help("AniNo:integer, NewX1:integer, NewY1:integer [, NewX2:integer, NewY2:integer, ...]"),
    member(moveAniPoint, "verschiebeAniPunkt", german, dtBoolean).expert().in(categoryAnimation).args({dtInteger, dtInteger, dtInteger, dtRepeat, dtInteger}, -513, 3).help("AniNr:integer, NeuX1:integer, NeuY1:integer [, NeuX2:integer, NeuY2:integer, ...]"),
    member(delAniPoint, "delAniPoint", english, dtBoolean).expert().in(categoryAnimation).args({dtInteger}, 1).help("AniNo:integer"),
    member(delAniPoint, "löscheAniPunkt", german, dtBoolean).expert().in(categoryAnimation).args({dtInteger}, 1).help("AniNr:integer"),
    member(delAniPoints, "delAniPoints", english, dtBoolean).method().expert().in(categoryAnimation),
    member(delAniPoints, "löscheAniPunkte", german, dtBoolean).method().expert().in(categoryAnimation),
    member(linkAniPoint, "linkAniPoint", english, dtBoolean).expert().in(categoryAnimation).args({dtInteger, dtObject, dtInteger}, 3).help("AniNo:integer, LinkTo:object, LinkToAniNo:integer"),
    member(linkAniPoint, "verbindeAniPunkt", german, dtBoolean).expert().in(categoryAnimation).args({dtInteger, dtObject, dtInteger}, 3).help("AniNr:integer, VerbindeMit:object, VerbindeMitAniNr:integer"),
    member(unlinkAniPoint, "unlinkAniPoint", english, dtBoolean).expert().in(categoryAnimation).args({dtInteger}, 1).help("AniNo:integer"),
    member(unlinkAniPoint, "löseAniPunkt", german, dtBoolean).expert().in(categoryAnimation).args({dtInteger}, 1).help("AniNr:integer"),
    member(createAttr, "createAttr", english, dtBoolean).expert().args({dtString, dtString}, 2).help("AttrName:string, DataType:string"),
    member(createAttr, "erzeugeAttr", german, dtBoolean).expert().args({dtString, dtString}, 2).help("AttrName:string, Datentyp:string"),
    member(deleteAttr, "deleteAttr", english, dtBoolean).expert().args({dtString}, 1).help("AttrName:string"),
    member(deleteAttr, "vernichteAttr", german, dtBoolean).expert().args({dtString}, 1).help("AttrName:string"),
    member(numAttr, "NumAttr", english, dtInteger).expert(),
    member(numAttr, "AnzahlAttr", german, dtInteger).expert(),
    member(getAttrName, "getAttrName", english, dtString).expert().args({dtInteger}, 1).help("AttrNo:integer"),
    member(getAttrName, "holeAttrName", german, dtString).expert().args({dtInteger}, 1).help("AttrNr:integer"),
    member(getAttrType, "getAttrType", english, dtString).expert().args({dtInteger}, 1).help("AttrNo:integer"),
    member(getAttrType, "holeAttrTyp", german, dtString).expert().args({dtInteger}, 1).help("AttrNr:integer"),
    member(setAttrType, "setAttrType", english, dtBoolean).expert().args({dtInteger, dtString}, 2).help("AttrNo:integer, DataType:string"),
    member(setAttrType, "setzeAttrTyp", german, dtBoolean).expert().args({dtInteger, dtString}, 2).help("AttrNr:integer, Datentyp:string"),
    member(getAttrValue, "getAttrValue", english, dtAny).expert().args({dtInteger}, 1).help("AttrNo:integer"),
    member(getAttrValue, "holeAttrWert", german, dtAny).expert().args({dtInteger}, 1).help("AttrNr:integer"),
    member(setAttrValue, "setAttrValue", english, dtBoolean).expert().args({dtInteger, dtAny}, 2).help("AttrNo:integer, Value:any"),
    member(setAttrValue, "setzeAttrWert", german, dtBoolean).expert().args({dtInteger, dtAny}, 2).help("AttrNr:integer, Wert:any"),
    member(getAttrNo, "getAttrNo", english, dtInteger).expert().args({dtString}, 1).help("AttrName:string"),
    member(getAttrNo, "holeAttrNr", german, dtInteger).expert().args({dtString}, 1).help("AttrName:string"),
    member(displayPanel, "DisplayPanel", english, dtObject).expert().in(categoryAnimation),
    member(displayPanel, "Anzeigetafel", german, dtObject).expert().in(categoryAnimation),
    // Outdated names; the help names the replacement.
    member(iconRotation, "IconRotation", outdated, dtInteger).writable().expert().in(categoryAnimation).help("ObjectAngle/ObjectMirrored").notInThisVersion(),
    member(iconRotation, "BildDrehung", outdated, dtInteger).writable().expert().in(categoryAnimation).help("ObjektWinkel/ObjektGespiegelt").notInThisVersion(),
    member(objectAngle, "IconAngle", outdated, dtReal).writable().expert().in(categoryAnimation).help("ObjectAngle"),
    member(objectAngle, "BildWinkel", outdated, dtReal).writable().expert().in(categoryAnimation).help("ObjektWinkel"),
    member(openImg, "oeffneBild", outdated, dtVoid).method().expert().in(categoryAnimation).help("öffneBild"),
    member(resetIcon, "ruecksetzen", outdated, dtVoid).method().expert().in(categoryAnimation).help("rücksetzen"),
    member(delAniPoint, "loescheAniPunkt", outdated, dtBoolean).expert().in(categoryAnimation).args({dtInteger}, 1).help("löscheAniPunkt"),
    member(delAniPoints, "loescheAniPunkte", outdated, dtBoolean).method().expert().in(categoryAnimation).help("löscheAniPunkte"),
    member(unlinkAniPoint, "loeseAniPunkt", outdated, dtBoolean).expert().in(categoryAnimation).args({dtInteger}, 1).help("löseAniPunkt"),
    member(createIcon, "createImage", outdated, dtInteger).method().expert().in(categoryAnimation).args({dtString, dtInteger, dtInteger}, -3).help("createIcon"),
    member(currIconNo, "CurrImg", outdated, dtInteger).observable().writable().expert().in(categoryAnimation).help("CurrIconNo"),
    member(createAttr, "createAttribute", outdated, dtBoolean).expert().args({dtString, dtString}, 2).help("createAttr"),
    member(deleteAttr, "deleteAttribute", outdated, dtBoolean).expert().args({dtString}, 1).help("deleteAttr"),
    member(numAttr, "numAttributes", outdated, dtInteger).expert().help("NumAttr"),
    member(getCurrIcon, "getCurrIcon", outdated, dtString).help("CurrIcon"),
    member(getCurrIcon, "holeBildName", outdated, dtString).help("BildName"),
    member(getCurrIconNo, "getCurrIconNo", outdated, dtInteger).help("CurrIconNo"),
    member(getCurrIconNo, "holeBild", outdated, dtInteger).help("BildNr"),
    member(setCurrIcon, "setCurrIcon", outdated, dtVoid).in(categoryAnimation).args({dtAny}, 1).help("CurrIcon/CurrIconNo"),
    member(setCurrIcon, "setzeBild", outdated, dtVoid).in(categoryAnimation).args({dtAny}, 1).help("BildName/BildNr"),
    endOfRows(NwIcon::members),
};
// clang-format on
} // namespace NwIconMember

// Rows may share one id: the English, German and outdated names of a member then meet in the same
// case, as createIcon, erzeugeBild and createImage do. Another name for an existing member
// therefore needs only a row, while a new id also needs a case in one of the handlers.
constinit MemberTable NwIcon::members("NwIcon", NwIconMember::rows);

namespace {

// A null from the conversion becomes an empty string, since a std::string must not be built from a
// null pointer. Returning a std::string gives the caller a copy of its own, which lives long
// enough for c_str() to be used in the same expression.
std::string utf8Of(const char16_t* text) {
    const char* converted = BaseDLL::ConvertToUtf8(text);
    return converted ? converted : "";
}

// This rests on the order of the kinds: a kind up to and including kindMagnitude counts as a
// number, so a new kind that is not a number has to be placed after it.
bool isNumber(const TransientObject& value) {
    return value.getKind() <= TransientObject::kindMagnitude;
}

} // namespace

// The list starts with this class's visible members, loses those that this object does not offer,
// and then takes in the base class's list. The removals name the table as well as the id, because
// a member's number has a meaning only together with its class.
std::unique_ptr<MemberList> NwIcon::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers();
    if (!listsRotateUnits())
        list->removeById(members, NwIconMember::rotateUnits);
    // Connectors have no display panel.
    if (getClass() == NwArc::Class())
        list->removeById(members, NwIconMember::displayPanel);
    std::unique_ptr<MemberList> base = NwObj::memberTable();
    list->mergeAndFree(base);
    return list;
}

// The lambda is the fallback for names that the class table does not answer: first a user-defined
// attribute, observable unless its type rules that out, then the base class.
int NwIcon::memberKind(const ZYQ_TableStringEntry* name) {
    // The lambda's return type is deduced, so its returns must agree on int; hence the int{}
    // around both constants.
    return members.memberKindOr(name, [&] {
        // Random times and methods change without a write: they cannot be watched.
        if (const FreeAttr* record = findAttribute(name))
            return record->type() == FreeAttr::typeRandTime ||
                           record->type() == FreeAttr::typeMethod
                       ? int{memberValue}
                       : int{memberObservable};
        return NwObj::memberKind(name);
    });
}

// classNumber goes along because a member's number counts only within its class. notifyObservers
// gets the two packed as (classNumber << 16) + member, so class 2 with member 5 would be 131077.
std::int32_t NwIcon::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwObj::memberId(name); });
}

// createAttr asks this before it makes an attribute. The answer matters because accessMember looks
// at user attributes first: an attribute named like a member would hide that member from scripts.
bool NwIcon::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwObj::canAddUserAttribute(name); });
}

// Only an attribute that itself answers the following name gives nextName. An attribute that does
// not, or a name without an attribute, leaves the decision to the base class.
NwObj::MemberPathReach NwIcon::memberPathReach(const ZYQ_TableStringEntry* member,
                                               const ZYQ_TableStringEntry* next) const {
    const FreeAttr* record = findAttribute(member);
    return record && record->answersSubMember(next) ? MemberPathReach::nextName
                                                    : NwObj::memberPathReach(member, next);
}

// A string is looked up as a name, even if it consists of digits; a number is taken as the index
// itself and is not checked against the count. A value of neither kind gives -1. Callers that need
// a valid index must check both ends, as existsIcon does.
std::int32_t NwIcon::iconIndexOf(const TransientObject& value) const {
    if (const char* name = value.getString()) {
        ZYQ_TableString interned(name);
        return icons_.indexOfName(interned.getEntry());
    }
    return isNumber(value) ? truncatedInt32(value.numericValue()) : -1;
}

bool NwIcon::accessMember(MemberAccess& request) {
    // User-defined attributes come before the class's members.
    if (std::int32_t index = userAttributes_.lastIndexOf(request.name); index >= 0) {
        accessUserAttribute(index, request);
        return true;
    }
    return members.accessMember(
        request, [&](std::int32_t id) { return accessIconMember(id, request); },
        [&] { return NwObj::accessMember(request); });
}

// True means that the request is settled, be it by a value or by an error put into result; false
// leaves it unanswered. Where ownership is set, it is 1 for a value that this object holds itself
// and 0 for one it inherits.
bool NwIcon::accessIconMember(std::int32_t id, MemberAccess& request) {
    bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    switch (id) {
    case NwIconMember::displayPanel:
        accessDisplayPanel(request);
        return true;
    case NwIconMember::openImg:
        ImgEditor::global().open(*this, false);
        return true;
    case NwIconMember::closeImg:
        // The count is tested before the argument is touched, as arguments[0] can be relied on
        // only if one was passed. Without an argument the editor is closed as if false had been
        // given.
        result.setBoolean(ImgEditor::global().closeFor(
            *this, request.argumentCount >= 1 && request.arguments[0]->getBoolean()));
        return true;
    case NwIconMember::label:
        if (write) {
            // An assigned value without text sets an empty label instead of handing null to the
            // conversion.
            const char* text = request.assigned->getString();
            setLabel(BaseDLL::ConvertToUnicode(text ? text : ""), 1);
        } else {
            result.setString(utf8Of(label_).c_str());
            request.ownership = hasLabel() ? 1 : 0;
        }
        return true;
    case currentIconMember:
    case NwIconMember::getCurrIcon:
        if (write) {
            setIconByName(request.assigned->getString());
        } else {
            // currentIcon() is called only after hasCurrent() has confirmed that there is one;
            // without a current icon the name reads as empty.
            result.setString(icons_.hasCurrent() ? icons_.currentIcon().name.getText() : "");
            request.ownership = icons_.currentLocal() ? 1 : 0;
        }
        return true;
    case currentIconNumberMember:
    case NwIconMember::getCurrIconNo:
        if (write) {
            // Below the work states nothing is selected.
            std::int32_t index = truncatedInt32(request.assigned->numericValue());
            // Negative numbers down to -9 are let through to setIcon. -10 and below are dropped
            // without an error, and the current icon stays as it was.
            if (index >= -9)
                setIcon(index);
        } else {
            result.setInteger(icons_.current());
            request.ownership = icons_.currentLocal() ? 1 : 0;
        }
        return true;
    case NwIconMember::setCurrIcon: {
        const TransientObject& icon = *request.arguments[0];
        // The type of the argument decides: a string selects by name, even "2", and anything else
        // by number.
        if (const char* name = icon.getString())
            setIconByName(name);
        else
            setIcon(truncatedInt32(icon.numericValue()));
        result.setVoid();
        return true;
    }
    case NwIconMember::existsIcon: {
        // iconIndexOf leaves numbers unchecked, so both ends are tested here. With three icons, 0
        // to 2 give true, while 3 or a negative index gives false.
        std::int32_t index = iconIndexOf(*request.arguments[0]);
        result.setBoolean(index >= 0 && index < icons_.count());
        return true;
    }
    // Arguments can be left off from the end, so each one is guarded by the count, and a width or
    // height not passed keeps the default of Icon. The checks run before addIcon, so an error
    // leaves the icon table as it was.
    case NwIconMember::createIcon: {
        IconTable::Icon icon;
        if (request.argumentCount >= 1) {
            const char* name = request.arguments[0]->getString();
            icon.name.assign(name ? name : "");
            // A given name that is already in the table is refused, because icons are also
            // selected and deleted by name.
            if (icons_.indexOfName(icon.name.getEntry()) >= 0) {
                result.setError(duplicateIconNameMessage,
                                ResMessage::loadUtf8(duplicateIconNameMessage).formatUtf8());
                return true;
            }
        } else {
            // With two icons in the table the new one is called icon2, after the number it is
            // about to get.
            icon.name.assign(("icon" + std::to_string(icons_.count())).c_str());
        }
        if (request.argumentCount >= 2)
            icon.width = truncatedInt32(request.arguments[1]->numericValue());
        if (request.argumentCount >= 3)
            icon.height = truncatedInt32(request.arguments[2]->numericValue());
        if (icon.width < 0 || icon.height < 0) {
            result.setError(notPositiveMessage,
                            ResMessage::loadUtf8(notPositiveMessage).formatUtf8());
            return true;
        }
        // Taken before addIcon, the count is the number of the new icon: with icons 0 to 2 present
        // it is 3. Read afterwards it would be one too high.
        std::int32_t number = icons_.count();
        addIcon(icon);
        result.setInteger(number);
        return true;
    }
    case NwIconMember::deleteIcon: {
        std::int32_t index = iconIndexOf(*request.arguments[0]);
        // deleteIcon answers 0 for success or else the id of an error message. A failed lookup is
        // passed on as count(), one past the last icon, so an unknown name is turned down in the
        // same way as a number that is too high.
        if (std::uint32_t message = deleteIcon(index < 0 ? icons_.count() : index)) {
            result.setErrorId(message);
            return true;
        }
        result.setVoid();
        return true;
    }
    case NwIconMember::zoomX:
    case NwIconMember::zoomY: {
        const auto& m = icons_.matrix();
        // Zoom is the length of a matrix column: m[0] and m[2] for X, m[1] and m[3] for Y. Turning
        // and mirroring leave that length alone: {0, -2, 2, 0}, a quarter turn at double size,
        // gives 2 for both.
        double zoom = id == NwIconMember::zoomX
                          ? std::hypot(static_cast<double>(m[0]), static_cast<double>(m[2]))
                          : std::hypot(static_cast<double>(m[1]), static_cast<double>(m[3]));
        if (write)
            return false; // placement changes belong to the icon geometry
        result.setNumber(TransientObject::kindReal, zoom);
        return true;
    }
    case NwIconMember::objectAngle: {
        if (write)
            return false;
        const auto& m = icons_.matrix();
        // The direction of the first column is the angle. atan2 answers between -180 and 180
        // degrees, and a negative angle is moved up by a full turn: m[0] = 0 with m[2] = -1 gives
        // -90, reported as 270.
        double angle = std::atan2(static_cast<double>(m[2]), static_cast<double>(m[0])) * 180.0 /
                       std::numbers::pi;
        result.setNumber(TransientObject::kindReal, angle < 0 ? angle + 360.0 : angle);
        return true;
    }
    case NwIconMember::objectMirrored: {
        if (write)
            return false;
        const auto& m = icons_.matrix();
        // A negative determinant means that the picture is mirrored, however it is turned. {-1, 0,
        // 0, 1} gives -1 and counts as mirrored; a half turn, {-1, 0, 0, -1}, gives 1 and does
        // not, although m[0] is negative in both.
        result.setBoolean(m[0] * m[3] - m[2] * m[1] < 0);
        return true;
    }
    case NwIconMember::statusWithIcons:
        if (write)
            setStatusWithIcons(request.assigned->getInteger() != 0, true);
        else
            result.setBoolean(showsStatusWithIcons());
        // Set after the branch, so that an assignment answers with the own bit as it stands after
        // the change.
        request.ownership = (ownFlags_ & ownStatusWithIcons) ? 1 : 0;
        return true;
    case NwIconMember::rotateAroundRefPoint:
        if (write) {
            // Only a write needs this permission; a read gives the stored flag either way. On
            // refusal the error is the whole answer, and the early return leaves both the flag and
            // the request's ownership untouched.
            if (!mayRotateAroundRefPoint()) {
                result.setErrorId(notSupportedMessage);
                return true;
            }
            setRotateAroundRefPoint(request.assigned->getInteger() != 0, true);
        } else {
            result.setBoolean((iconFlags_ & rotateAroundRefPoint) != 0);
        }
        request.ownership = (ownFlags_ & ownRotateAroundRefPoint) ? 1 : 0;
        return true;
    case NwIconMember::rotateUnits:
        if (write) {
            if (!mayRotateUnits()) {
                result.setErrorId(notSupportedMessage);
                return true;
            }
            setRotateUnits(request.assigned->getInteger() != 0, true);
        } else {
            result.setBoolean((iconFlags_ & rotateUnits) != 0);
        }
        request.ownership = (ownFlags_ & ownRotateUnits) ? 1 : 0;
        return true;
    // A new member that manages attributes must be listed here as well as in
    // accessAttributeListMember; if missing here, it would go to the handlers of the default
    // branch.
    case NwIconMember::createAttr:
    case NwIconMember::setAttrType:
    case NwIconMember::deleteAttr:
    case NwIconMember::numAttr:
    case NwIconMember::getAttrName:
    case NwIconMember::getAttrType:
    case NwIconMember::getAttrValue:
    case NwIconMember::setAttrValue:
    case NwIconMember::getAttrNo:
        return accessAttributeListMember(id, request);
    default:
        // The first handler that returns true ends the chain. A handler must therefore leave the
        // request alone when it returns false, or the next one would start from a changed result.
        return accessPlacementMember(id, request) || accessPictureMember(id, request) ||
               accessStructureMember(id, request);
    }
}

// The order is fixed: the attribute's own access, then the observers, then the derived objects.
// index must belong to an existing attribute, as it is not checked here; it is kept beside the
// reference because passAttributeToDerived takes the position.
void NwIcon::accessUserAttribute(std::int32_t index, MemberAccess& request) {
    FreeAttr& record = userAttributes_.at(index);
    // Stays null for an object without an origin, and is null too where the origin has no
    // attribute of that name.
    const FreeAttr* inherited = nullptr;
    if (NwIcon* origin = originIcon())
        inherited = origin->findAttribute(record.name().getEntry());
    // This is a copy made before the access: should the access change the record's name, the
    // observers can still be told of the old one.
    ZYQ_TableString oldName = record.name();
    const bool changed = record.accessMember(*this, request, inherited);
    // Told of the change, an observer may delete the object: it goes once the access is done.
    const KeptInUse kept(changed && observers_ && record.mayBeObserved() ? this : nullptr);
    if (changed)
        notifyAttributeObservers(record, oldName);
    // An increment stays with this object.
    if (request.mode == MemberAccess::assignment)
        passAttributeToDerived(index);
}

// Scripts count attributes from 1 and the list counts from 0, so number 1 is at(0). With three
// attributes 1 to 3 are found, while 0 and 4 put the error into result and give null, after which
// the caller has only to return.
FreeAttr* NwIcon::attributeByNumber(const TransientObject& number, TransientObject& result) const {
    const std::int32_t counted = truncatedInt32(number.numericValue());
    if (counted < 1 || counted > userAttributes_.count()) {
        result.setError(noAttributeNumberMessage,
                        ResMessage::loadUtf8(noAttributeNumberMessage).formatUtf8());
        return nullptr;
    }
    return &userAttributes_.at(counted - 1);
}

// Works in two stages. The first switch takes the members that need no attribute number. The
// others have that number as their first argument, so it is resolved once for all of them before
// the second switch. A new member belongs in the first switch unless its first argument is an
// attribute number.
bool NwIcon::accessAttributeListMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    TransientObject* const* arguments = request.arguments;
    switch (id) {
    case NwIconMember::createAttr: {
        const char* name = arguments[0]->getString();
        ZYQ_TableString interned(name ? name : "");
        // A null or empty name is refused before canAddUserAttribute is asked; the empty text
        // above only gives the interning something to work on.
        if (!name || !*name || !canAddUserAttribute(interned.getEntry())) {
            result.setErrorId(nameNotFreeMessage);
            return true;
        }
        // Name, type and construction are checked in turn, each with its own message, and the
        // insertion comes last, so a failed call leaves the attributes unchanged.
        std::uint32_t type = FreeAttr::typeFromName(arguments[1]->getString());
        if (type == FreeAttr::typeNone) {
            result.setErrorId(illegalDataTypeMessage);
            return true;
        }
        std::unique_ptr<FreeAttr> record = newAttribute(name, type);
        if (!record) {
            result.setErrorId(FreeAttr::notSupportedMessage);
            return true;
        }
        // The list takes the record over, so it must not be used after this line.
        insertAttribute(std::move(record), -1);
        result.setBoolean(true);
        return true;
    }
    case NwIconMember::deleteAttr: {
        const char* name = arguments[0]->getString();
        ZYQ_TableString interned(name ? name : "");
        // accessMember uses the same lookup, so the attribute deleted is the one that scripts
        // reach by this name.
        std::int32_t index = userAttributes_.lastIndexOf(interned.getEntry());
        if (index < 0) {
            result.setErrorId(attributeNotFoundMessage);
            return true;
        }
        // An attribute without a name of its own comes from the origin and cannot be deleted
        // through the derived object.
        if (!userAttributes_.at(index).hasOwnName()) {
            result.setErrorId(attributeFromOriginMessage);
            return true;
        }
        deleteAttributeAt(index);
        result.setBoolean(true);
        return true;
    }
    case NwIconMember::numAttr:
        result.setInteger(userAttributes_.count());
        return true;
    case NwIconMember::getAttrNo: {
        const char* name = arguments[0]->getString();
        std::int32_t number = 0;
        // Runs backwards and ignores case, so the later of two equal names wins. i is already the
        // number that scripts use: a match at index 1 gives 2. A null name skips the loop and
        // leaves 0, the same answer as for an unknown name, since valid numbers start at 1.
        for (std::int32_t i = userAttributes_.count(); i > 0 && name; --i)
            if (compareNamesNoCase(userAttributes_.at(i - 1).nameText(), name) == 0) {
                number = i;
                break;
            }
        result.setInteger(number);
        return true;
    }
    default:
        break;
    }
    FreeAttr* record = attributeByNumber(*arguments[0], result);
    if (!record)
        return true;
    // passAttributeToDerived takes the position counted from 0, so it is found from the record and
    // not from the script's number.
    std::int32_t index = userAttributes_.indexOf(record);
    switch (id) {
    case NwIconMember::getAttrName:
        result.setString(record->nameText());
        return true;
    case NwIconMember::getAttrType:
        result.setString(FreeAttr::typeName(record->type()));
        return true;
    case NwIconMember::getAttrValue:
        record->getValue(result, this);
        return true;
    case NwIconMember::setAttrType: {
        // An inherited attribute keeps its type, and the script is told so by a plain false. An
        // unknown or unsupported type name is reported as an error instead.
        if (!record->hasOwnName()) {
            result.setBoolean(false);
            return true;
        }
        std::uint32_t type = FreeAttr::typeFromName(arguments[1]->getString());
        if (type == FreeAttr::typeNone) {
            result.setErrorId(illegalDataTypeMessage);
            return true;
        }
        if (!record->setType(type, this)) {
            result.setErrorId(FreeAttr::notSupportedMessage);
            return true;
        }
        passAttributeToDerived(index);
        result.setBoolean(true);
        return true;
    }
    case NwIconMember::setAttrValue: {
        bool taken = record->setValue(*arguments[1]);
        // A refused value is not passed down, so derived objects keep theirs; the script gets
        // false and no error message.
        if (taken)
            passAttributeToDerived(index);
        notifyAttributeObservers(*record);
        result.setBoolean(taken);
        return true;
    }
    // Reached by an id that has a case in neither switch; false tells the caller that it was not
    // answered.
    default:
        return false;
    }
}
