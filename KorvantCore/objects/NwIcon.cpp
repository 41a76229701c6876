#include "KorvantCore/objects/NwIcon.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

XQHRuntimeClass NwIcon::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "NwIcon",
                                             sizeof(NwIcon)};
std::int32_t NwIcon::classNumber = 0;

namespace {

constexpr std::uint8_t anim = categoryAnimation;
constexpr std::uint8_t ui = categoryUserInterface;
constexpr std::uint8_t general = categoryGeneral;

// Id, name, language, result, parameters, writable, count, minimum, kind, level, category, help.
constinit const MemberRow nwIconRows[] = {
    {24,
     "setCurrIconFromClipboard",
     memberEnglish,
     dtBoolean,
     {dtAny},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     ui,
     "IconNoOrName:integer/string"},
    {24,
     "setzeBildAusZwischenablage",
     memberGerman,
     dtBoolean,
     {dtAny},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     ui,
     "BildNrOderName:integer/string"},
    {25,
     "putIconToClipboard",
     memberEnglish,
     dtBoolean,
     {dtAny},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     ui,
     "IconNoOrName:integer/string"},
    {25,
     "legeBildInZwischenablage",
     memberGerman,
     dtBoolean,
     {dtAny},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     ui,
     "BildNrOderName:integer/string"},
    {28,
     "setIconFromFile",
     memberEnglish,
     dtBoolean,
     {dtAny, dtString},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     ui,
     "IconNoOrName:integer/string, Filename:string"},
    {28,
     "setzeBildAusDatei",
     memberGerman,
     dtBoolean,
     {dtAny, dtString},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     ui,
     "BildNrOderName:integer/string, Dateiname:string"},
    {29,
     "saveIconToFile",
     memberEnglish,
     dtBoolean,
     {dtAny, dtString, dtString},
     0,
     -3,
     2,
     memberValue,
     memberExpert,
     ui,
     "IconNoOrName:integer/string, Filename:string [, FileFormat:string]"},
    {29,
     "sichereBildInDatei",
     memberGerman,
     dtBoolean,
     {dtAny, dtString, dtString},
     0,
     -3,
     2,
     memberValue,
     memberExpert,
     ui,
     "BildNrOderName:integer/string, Dateiname:string [, Dateiformat:string]"},
    {26,
     "createIcon",
     memberEnglish,
     dtInteger,
     {dtString, dtInteger, dtInteger},
     0,
     -3,
     0,
     memberMethod,
     memberExpert,
     anim,
     "[IconName:string, Width:integer, Height:integer]"},
    {26,
     "erzeugeBild",
     memberGerman,
     dtInteger,
     {dtString, dtInteger, dtInteger},
     0,
     -3,
     0,
     memberMethod,
     memberExpert,
     anim,
     "[BildName:string, Breite:integer, Höhe:integer]"},
    {27,
     "deleteIcon",
     memberEnglish,
     dtVoid,
     {dtAny},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "IconNoOrName:integer/string"},
    {27,
     "löscheBild",
     memberGerman,
     dtVoid,
     {dtAny},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "BildNrOderName:integer/string"},
    {54,
     "Label",
     memberEnglish,
     dtString,
     {},
     1,
     0,
     0,
     memberValue,
     memberStandard,
     general,
     nullptr},
    {54,
     "Etikett",
     memberGerman,
     dtString,
     {},
     1,
     0,
     0,
     memberValue,
     memberStandard,
     general,
     nullptr},
    {50,
     "CurrIcon",
     memberEnglish,
     dtString,
     {},
     1,
     0,
     0,
     memberObservable,
     memberExpert,
     anim,
     nullptr},
    {50,
     "BildName",
     memberGerman,
     dtString,
     {},
     1,
     0,
     0,
     memberObservable,
     memberExpert,
     anim,
     nullptr},
    {51,
     "CurrIconNo",
     memberEnglish,
     dtInteger,
     {},
     1,
     0,
     0,
     memberObservable,
     memberExpert,
     anim,
     nullptr},
    {51,
     "BildNr",
     memberGerman,
     dtInteger,
     {},
     1,
     0,
     0,
     memberObservable,
     memberExpert,
     anim,
     nullptr},
    {1,
     "existsIcon",
     memberEnglish,
     dtBoolean,
     {dtAny},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     ui,
     "IconNoOrName:integer/string"},
    {1,
     "existiertBild",
     memberGerman,
     dtBoolean,
     {dtAny},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     ui,
     "BildNrOderName:integer/string"},
    {2,
     "turnIcon",
     memberEnglish,
     dtVoid,
     {dtReal},
     0,
     -1,
     0,
     memberMethod,
     memberExpert,
     anim,
     "[Angle:real]"},
    {2,
     "dreheBild",
     memberGerman,
     dtVoid,
     {dtReal},
     0,
     -1,
     0,
     memberMethod,
     memberExpert,
     anim,
     "[Winkel:real]"},
    {3, "resetIcon", memberEnglish, dtVoid, {}, 0, 0, 0, memberMethod, memberExpert, anim, nullptr},
    {3, "rücksetzen", memberGerman, dtVoid, {}, 0, 0, 0, memberMethod, memberExpert, anim, nullptr},
    {8, "mirrorY", memberEnglish, dtVoid, {}, 0, 0, 0, memberMethod, memberExpert, anim, nullptr},
    {8, "spiegelnY", memberGerman, dtVoid, {}, 0, 0, 0, memberMethod, memberExpert, anim, nullptr},
    {9, "mirrorX", memberEnglish, dtVoid, {}, 0, 0, 0, memberMethod, memberExpert, anim, nullptr},
    {9, "spiegelnX", memberGerman, dtVoid, {}, 0, 0, 0, memberMethod, memberExpert, anim, nullptr},
    {4,
     "inheritSizeAndOrientation",
     memberEnglish,
     dtVoid,
     {},
     0,
     0,
     0,
     memberMethod,
     memberExpert,
     anim,
     nullptr},
    {4,
     "erbeGrößeUndAusrichtung",
     memberGerman,
     dtVoid,
     {},
     0,
     0,
     0,
     memberMethod,
     memberExpert,
     anim,
     nullptr},
    {5,
     "setPixel",
     memberEnglish,
     dtVoid,
     {dtInteger, dtInteger, dtInteger},
     0,
     3,
     0,
     memberValue,
     memberExpert,
     anim,
     "X:integer, Y:integer, RGB:integer"},
    {5,
     "setzePixel",
     memberGerman,
     dtVoid,
     {dtInteger, dtInteger, dtInteger},
     0,
     3,
     0,
     memberValue,
     memberExpert,
     anim,
     "X:integer, Y:integer, RGB:integer"},
    {6,
     "getPixel",
     memberEnglish,
     dtInteger,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     anim,
     "byref X:integer, byref Y:integer"},
    {6,
     "holePixel",
     memberGerman,
     dtInteger,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     anim,
     "byref X:integer, byref Y:integer"},
    {7,
     "CurrIconTransparent",
     memberEnglish,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {7,
     "BildTransparent",
     memberGerman,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {55, "redraw", memberEnglish, dtVoid, {}, 0, 0, 0, memberMethod, memberExpert, anim, nullptr},
    {55,
     "zeichneNeu",
     memberGerman,
     dtVoid,
     {},
     0,
     0,
     0,
     memberMethod,
     memberExpert,
     anim,
     nullptr},
    {10, "openImg", memberEnglish, dtVoid, {}, 0, 0, 0, memberMethod, memberExpert, anim, nullptr},
    {10, "öffneBild", memberGerman, dtVoid, {}, 0, 0, 0, memberMethod, memberExpert, anim, nullptr},
    {11,
     "closeImg",
     memberEnglish,
     dtBoolean,
     {dtBoolean},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "ApplyChanges:boolean"},
    {11,
     "schliesseBild",
     memberGerman,
     dtBoolean,
     {dtBoolean},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "ÄnderungenÜbernehmen:boolean"},
    {30,
     "ZoomX",
     memberBothLanguages,
     dtReal,
     {},
     1,
     0,
     0,
     memberObservable,
     memberExpert,
     anim,
     nullptr},
    {31,
     "ZoomY",
     memberBothLanguages,
     dtReal,
     {},
     1,
     0,
     0,
     memberObservable,
     memberExpert,
     anim,
     nullptr},
    {32,
     "getIconSize",
     memberEnglish,
     dtVoid,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     ui,
     "byref Width:integer, byref Height:integer"},
    {32,
     "holeBildGröße",
     memberGerman,
     dtVoid,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     ui,
     "byref Breite:integer, byref Höhe:integer"},
    {33,
     "setIconSize",
     memberEnglish,
     dtVoid,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     ui,
     "Width:integer, Height:integer"},
    {33,
     "setzeBildGröße",
     memberGerman,
     dtVoid,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     ui,
     "Breite:integer, Höhe:integer"},
    {35,
     "ObjectAngle",
     memberEnglish,
     dtReal,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {35,
     "ObjektWinkel",
     memberGerman,
     dtReal,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {36,
     "ObjectMirrored",
     memberEnglish,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {36,
     "ObjektGespiegelt",
     memberGerman,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {37,
     "getRefPoint",
     memberEnglish,
     dtVoid,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     anim,
     "byref X:integer, byref Y:integer"},
    {37,
     "holeRefPunkt",
     memberGerman,
     dtVoid,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     anim,
     "byref X:integer, byref Y:integer"},
    {38,
     "setRefPoint",
     memberEnglish,
     dtVoid,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     anim,
     "X:integer, Y:integer"},
    {38,
     "setzeRefPunkt",
     memberGerman,
     dtVoid,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     anim,
     "X:integer, Y:integer"},
    {39,
     "getBoundingBox",
     memberEnglish,
     dtVoid,
     {dtInteger, dtInteger, dtInteger, dtInteger},
     0,
     4,
     0,
     memberValue,
     memberExpert,
     anim,
     "byref X:integer, byref Y:integer, byref Width:integer, byref Height:integer"},
    {39,
     "holeUmgebendesRechteck",
     memberGerman,
     dtVoid,
     {dtInteger, dtInteger, dtInteger, dtInteger},
     0,
     4,
     0,
     memberValue,
     memberExpert,
     anim,
     "byref X:integer, byref Y:integer, byref Breite:integer, byref Höhe:integer"},
    {56,
     "StatusWithIcons",
     memberEnglish,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {56,
     "ZustandsanzeigeMitBild",
     memberGerman,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {57,
     "RotateAroundRefPoint",
     memberEnglish,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {57,
     "DreheUmRefPunkt",
     memberGerman,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {58,
     "RotateMUs",
     memberEnglish,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {58,
     "DreheBEs",
     memberGerman,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {48,
     "NumAnimationEvents",
     memberEnglish,
     dtInteger,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {48,
     "AnzahlAnimationsereignisse",
     memberGerman,
     dtInteger,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {45,
     "getAniPoints",
     memberEnglish,
     dtVoid,
     {dtTable},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "Table:table"},
    {45,
     "holeAniPunkte",
     memberGerman,
     dtVoid,
     {dtTable},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "Tabelle:table"},
    {40,
     "setAniPoint",
     memberEnglish,
     dtInteger,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     anim,
     "X:integer, Y:integer"},
    {40,
     "setzeAniPunkt",
     memberGerman,
     dtInteger,
     {dtInteger, dtInteger},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     anim,
     "X:integer, Y:integer"},
    {41,
     "setAniLine",
     memberEnglish,
     dtInteger,
     {dtInteger, dtInteger, dtInteger, dtInteger, dtRepeat, dtInteger},
     0,
     -512,
     4,
     memberValue,
     memberExpert,
     anim,
     "X1:integer, Y1:integer, X2:integer, Y2:integer [, X3:integer, Y3:integer, ...]"},
    {41,
     "setzeAniLinie",
     memberGerman,
     dtInteger,
     {dtInteger, dtInteger, dtInteger, dtInteger, dtRepeat, dtInteger},
     0,
     -512,
     4,
     memberValue,
     memberExpert,
     anim,
     "X1:integer, Y1:integer, X2:integer, Y2:integer [, X3:integer, Y3:integer, ...]"},
    {42,
     "moveAniPoint",
     memberEnglish,
     dtBoolean,
     {dtInteger, dtInteger, dtInteger, dtRepeat, dtInteger},
     0,
     -513,
     3,
     memberValue,
     memberExpert,
     anim,
     "AniNo:integer, NewX1:integer, NewY1:integer [, NewX2:integer, NewY2:integer, ...]"},
    {42,
     "verschiebeAniPunkt",
     memberGerman,
     dtBoolean,
     {dtInteger, dtInteger, dtInteger, dtRepeat, dtInteger},
     0,
     -513,
     3,
     memberValue,
     memberExpert,
     anim,
     "AniNr:integer, NeuX1:integer, NeuY1:integer [, NeuX2:integer, NeuY2:integer, ...]"},
    {43,
     "delAniPoint",
     memberEnglish,
     dtBoolean,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "AniNo:integer"},
    {43,
     "löscheAniPunkt",
     memberGerman,
     dtBoolean,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "AniNr:integer"},
    {44,
     "delAniPoints",
     memberEnglish,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberMethod,
     memberExpert,
     anim,
     nullptr},
    {44,
     "löscheAniPunkte",
     memberGerman,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberMethod,
     memberExpert,
     anim,
     nullptr},
    {46,
     "linkAniPoint",
     memberEnglish,
     dtBoolean,
     {dtInteger, dtObject, dtInteger},
     0,
     3,
     0,
     memberValue,
     memberExpert,
     anim,
     "AniNo:integer, LinkTo:object, LinkToAniNo:integer"},
    {46,
     "verbindeAniPunkt",
     memberGerman,
     dtBoolean,
     {dtInteger, dtObject, dtInteger},
     0,
     3,
     0,
     memberValue,
     memberExpert,
     anim,
     "AniNr:integer, VerbindeMit:object, VerbindeMitAniNr:integer"},
    {47,
     "unlinkAniPoint",
     memberEnglish,
     dtBoolean,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "AniNo:integer"},
    {47,
     "löseAniPunkt",
     memberGerman,
     dtBoolean,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "AniNr:integer"},
    {12,
     "createAttr",
     memberEnglish,
     dtBoolean,
     {dtString, dtString},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrName:string, DataType:string"},
    {12,
     "erzeugeAttr",
     memberGerman,
     dtBoolean,
     {dtString, dtString},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrName:string, Datentyp:string"},
    {14,
     "deleteAttr",
     memberEnglish,
     dtBoolean,
     {dtString},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrName:string"},
    {14,
     "vernichteAttr",
     memberGerman,
     dtBoolean,
     {dtString},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrName:string"},
    {15,
     "NumAttr",
     memberEnglish,
     dtInteger,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     general,
     nullptr},
    {15,
     "AnzahlAttr",
     memberGerman,
     dtInteger,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     general,
     nullptr},
    {16,
     "getAttrName",
     memberEnglish,
     dtString,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrNo:integer"},
    {16,
     "holeAttrName",
     memberGerman,
     dtString,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrNr:integer"},
    {17,
     "getAttrType",
     memberEnglish,
     dtString,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrNo:integer"},
    {17,
     "holeAttrTyp",
     memberGerman,
     dtString,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrNr:integer"},
    {13,
     "setAttrType",
     memberEnglish,
     dtBoolean,
     {dtInteger, dtString},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrNo:integer, DataType:string"},
    {13,
     "setzeAttrTyp",
     memberGerman,
     dtBoolean,
     {dtInteger, dtString},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrNr:integer, Datentyp:string"},
    {18,
     "getAttrValue",
     memberEnglish,
     dtAny,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrNo:integer"},
    {18,
     "holeAttrWert",
     memberGerman,
     dtAny,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrNr:integer"},
    {19,
     "setAttrValue",
     memberEnglish,
     dtBoolean,
     {dtInteger, dtAny},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrNo:integer, Value:any"},
    {19,
     "setzeAttrWert",
     memberGerman,
     dtBoolean,
     {dtInteger, dtAny},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrNr:integer, Wert:any"},
    {20,
     "getAttrNo",
     memberEnglish,
     dtInteger,
     {dtString},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrName:string"},
    {20,
     "holeAttrNr",
     memberGerman,
     dtInteger,
     {dtString},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "AttrName:string"},
    {59,
     "DisplayPanel",
     memberEnglish,
     dtObject,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    {59,
     "Anzeigetafel",
     memberGerman,
     dtObject,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     nullptr},
    // Outdated names; the help names the replacement.
    {34,
     "IconRotation",
     memberOutdated,
     dtInteger,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     "ObjectAngle/ObjectMirrored"},
    {34,
     "BildDrehung",
     memberOutdated,
     dtInteger,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     "ObjektWinkel/ObjektGespiegelt"},
    {35,
     "IconAngle",
     memberOutdated,
     dtReal,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     "ObjectAngle"},
    {35,
     "BildWinkel",
     memberOutdated,
     dtReal,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     anim,
     "ObjektWinkel"},
    {10,
     "oeffneBild",
     memberOutdated,
     dtVoid,
     {},
     0,
     0,
     0,
     memberMethod,
     memberExpert,
     anim,
     "öffneBild"},
    {3,
     "ruecksetzen",
     memberOutdated,
     dtVoid,
     {},
     0,
     0,
     0,
     memberMethod,
     memberExpert,
     anim,
     "rücksetzen"},
    {43,
     "loescheAniPunkt",
     memberOutdated,
     dtBoolean,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "löscheAniPunkt"},
    {44,
     "loescheAniPunkte",
     memberOutdated,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberMethod,
     memberExpert,
     anim,
     "löscheAniPunkte"},
    {47,
     "loeseAniPunkt",
     memberOutdated,
     dtBoolean,
     {dtInteger},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     anim,
     "löseAniPunkt"},
    {26,
     "createImage",
     memberOutdated,
     dtInteger,
     {dtString, dtInteger, dtInteger},
     0,
     -3,
     0,
     memberMethod,
     memberExpert,
     anim,
     "createIcon"},
    {51,
     "CurrImg",
     memberOutdated,
     dtInteger,
     {},
     1,
     0,
     0,
     memberObservable,
     memberExpert,
     anim,
     "CurrIconNo"},
    {12,
     "createAttribute",
     memberOutdated,
     dtBoolean,
     {dtString, dtString},
     0,
     2,
     0,
     memberValue,
     memberExpert,
     general,
     "createAttr"},
    {14,
     "deleteAttribute",
     memberOutdated,
     dtBoolean,
     {dtString},
     0,
     1,
     0,
     memberValue,
     memberExpert,
     general,
     "deleteAttr"},
    {15,
     "numAttributes",
     memberOutdated,
     dtInteger,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     general,
     "NumAttr"},
    {21,
     "getCurrIcon",
     memberOutdated,
     dtString,
     {},
     0,
     0,
     0,
     memberValue,
     memberStandard,
     general,
     "CurrIcon"},
    {21,
     "holeBildName",
     memberOutdated,
     dtString,
     {},
     0,
     0,
     0,
     memberValue,
     memberStandard,
     general,
     "BildName"},
    {22,
     "getCurrIconNo",
     memberOutdated,
     dtInteger,
     {},
     0,
     0,
     0,
     memberValue,
     memberStandard,
     general,
     "CurrIconNo"},
    {22,
     "holeBild",
     memberOutdated,
     dtInteger,
     {},
     0,
     0,
     0,
     memberValue,
     memberStandard,
     general,
     "BildNr"},
    {23,
     "setCurrIcon",
     memberOutdated,
     dtVoid,
     {dtAny},
     0,
     1,
     0,
     memberValue,
     memberStandard,
     anim,
     "CurrIcon/CurrIconNo"},
    {23,
     "setzeBild",
     memberOutdated,
     dtVoid,
     {dtAny},
     0,
     1,
     0,
     memberValue,
     memberStandard,
     anim,
     "BildName/BildNr"},
    endOfRows(NwIcon::members),
};

enum IconMember : std::int32_t {
    existsIconMember = 1,
    getCurrIconMember = 21,
    getCurrIconNoMember = 22,
    setCurrIconMember = 23,
    createIconMember = 26,
    deleteIconMember = 27,
    zoomXMember = 30,
    zoomYMember = 31,
    objectAngleMember = 35,
    objectMirroredMember = 36,
    createAttrMember = 12,
    setAttrTypeMember = 13,
    deleteAttrMember = 14,
    numAttrMember = 15,
    getAttrNameMember = 16,
    getAttrTypeMember = 17,
    getAttrValueMember = 18,
    setAttrValueMember = 19,
    getAttrNoMember = 20,
    labelMember = 54,
    statusWithIconsMember = 56,
    rotateAroundRefPointMember = 57,
    rotateUnitsMember = 58,
    displayPanelMember = 59,
};

enum IconKeyword : std::int32_t {
    nameKeyword = 1,
    labelKeyword = 2,
    statusWithIconsKeyword = 3,
    rotationCentreKeyword = 4,
    rotateUnitsKeyword = 5,
    iconsKeyword = 6,
    stateIconKeyword = 7,
    dashboardKeyword = 8,
};

constinit const KeywordRow nwIconKeywordRows[] = {
    {nameKeyword, "Name"},
    {labelKeyword, "Label"},
    {statusWithIconsKeyword, "StatusWithIcons"},
    {rotationCentreKeyword, "RefPointIsRotationCenter"},
    {rotateUnitsKeyword, "RotateMU"},
    {iconsKeyword, "MultIcn"},
    {stateIconKeyword, "useStd_Icon"},
    {dashboardKeyword, "Dashboard"},
    {0, nullptr},
};

constexpr std::int32_t nextIconCommand = 34180;
constexpr std::int32_t previousIconCommand = 34179;

bool textsEqual(const char* first, const char* second) {
    return std::strcmp(first ? first : "", second ? second : "") == 0;
}

std::u16string_view wideView(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

char16_t* duplicateWide(std::u16string_view text) {
    auto* copy = static_cast<char16_t*>(BaseDLL::FastMalloc((text.size() + 1) * sizeof(char16_t)));
    text.copy(copy, text.size());
    copy[text.size()] = 0;
    return copy;
}

std::string utf8Of(const char16_t* text) {
    const char* converted = BaseDLL::ConvertToUtf8(text);
    return converted ? converted : "";
}

// A number argument as an index: integers as they are, other numbers truncated.
std::int32_t integerOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger
               ? value.getInteger()
               : static_cast<std::int32_t>(value.getNumber());
}

bool isNumber(const TransientObject& value) {
    return value.getKind() <= TransientObject::kindMagnitude;
}

} // namespace

constinit MemberTable NwIcon::members("NwIcon", nwIconRows);

namespace {

// The three display flags with their own-flags, in the order of their keywords.
constexpr std::pair<NwIcon::IconFlag, NwIcon::OwnFlag> displayFlags[] = {
    {NwIcon::statusWithIcons, NwIcon::ownStatusWithIcons},
    {NwIcon::rotateAroundRefPoint, NwIcon::ownRotateAroundRefPoint},
    {NwIcon::rotateUnits, NwIcon::ownRotateUnits},
};

} // namespace
constinit KeywordTable NwIcon::keywords("NwIcon", nwIconKeywordRows);

NwIcon::NwIcon(NwIcon* templateObject, int mode) : NwObj(templateObject, mode) {
    NwIcon* t = templateObject;
    icons_.initFrom(t ? &t->icons_ : nullptr, mode);
    if (!t) {
        iconFlags_ = statusWithIcons;
        if (mode != modeCopy) {
            ownFlags_ = ownAll;
            if (icons_.currentIsStateIcon())
                iconFlags_ |= iconIsStateIcon;
        }
        return;
    }
    iconFlags_ = t->iconFlags_;
    name_ = t->name_;
    label_ = t->label_;
    if (mode == modeNewClass)
        ownFlags_ = ownAll;
    else if (mode == modeCopy || mode == modeDuplicate)
        ownFlags_ = t->ownFlags_;
    // A derived object shares the texts; only own ones are duplicated.
    if (hasOwnName())
        name_ = BaseDLL::FastStrDup(name_);
    if (hasLabel() && label_)
        label_ = duplicateWide(label_);
    for (std::int32_t i = 0; i < t->userAttributes_.count(); ++i)
        userAttributes_.insert(std::make_unique<FreeAttr>(t->userAttributes_.at(i), mode), -1);
}

NwIcon::~NwIcon() {
    // Derived objects share the texts that are not their own: they go first.
    destroyDerivatives();
    if (hasOwnName())
        BaseDLL::FastFree(name_);
    if (hasLabel())
        BaseDLL::FastFree(label_);
}

const XQHRuntimeClass* NwIcon::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t NwIcon::memUsage() const {
    std::size_t bytes = NwObj::memUsage();
    if (hasOwnName() && name_)
        bytes += std::strlen(name_) + 1;
    if (hasLabel() && label_)
        bytes += 2 * (wideView(label_).size() + 1);
    return bytes + icons_.memUsage() + userAttributes_.memUsage();
}

NwIcon* NwIcon::originIcon() const {
    NwObj* origin = this->origin();
    return origin && origin->isKindOf(Class()) ? static_cast<NwIcon*>(origin) : nullptr;
}

// Names and labels

void NwIcon::setOwnName(char* name) {
    char* previous = hasOwnName() ? name_ : nullptr;
    name_ = name;
    ownFlags_ |= ownName;
    // Derived objects may still show the previous text: it goes once they follow the new one.
    propagateToDerivatives();
    BaseDLL::FastFree(previous);
}

bool NwIcon::setName(const char* name, int mode) {
    if (mode == 4) {
        setOwnName(BaseDLL::FastStrDup(name));
        return true;
    }
    if (textsEqual(name, name_)) {
        if (!hasOwnName())
            setOwnName(BaseDLL::FastStrDup(name));
        return true;
    }
    if (NwObj* location = this->location()) {
        ZYQ_TableString newName(name ? name : "");
        // The container keeps names unique; a refused name leaves the object as it was.
        NwObj* holder = location->findChild(newName.getEntry());
        if (holder && holder != this)
            return false;
    }
    std::string oldName = name_ ? name_ : "";
    notifyRenamed(oldName.c_str(), name ? name : "", mode);
    setOwnName(BaseDLL::FastStrDup(name));
    locationNameChanged();
    notifyObservers((NwObj::classNumber << 16) + 1);
    return true;
}

void NwIcon::inheritNameFromOrigin() {
    NwIcon* origin = originIcon();
    if (!origin || !hasOwnName())
        return;
    char* previous = name_;
    name_ = origin->name_;
    ownFlags_ &= static_cast<std::uint8_t>(~ownName);
    locationNameChanged();
    notifyObservers((NwObj::classNumber << 16) + 1);
    propagateToDerivatives();
    BaseDLL::FastFree(previous);
}

void NwIcon::locationNameChanged() {
    NwObj* location = this->location();
    if (location && location->isKindOf(NwObjFolder::Class()))
        static_cast<NwObjFolder*>(location)->childRenamed();
}

void NwIcon::setOwnLabel(char16_t* label) {
    char16_t* previous = hasLabel() ? label_ : nullptr;
    label_ = label;
    ownFlags_ |= ownLabel;
    propagateToDerivatives();
    BaseDLL::FastFree(previous);
}

void NwIcon::setLabel(const char16_t* text, int) {
    std::u16string_view newText = wideView(text);
    if (hasLabel() && newText == wideView(label_))
        return;
    setOwnLabel(newText.empty() ? nullptr : duplicateWide(newText));
}

bool NwIcon::setOrRevertLabel(const char16_t* text, bool own) {
    if (own) {
        setLabel(text, 1);
        return true;
    }
    NwIcon* origin = originIcon();
    if (hasLabel() && origin) {
        char16_t* previous = label_;
        label_ = origin->label_;
        ownFlags_ &= static_cast<std::uint8_t>(~ownLabel);
        propagateToDerivatives();
        BaseDLL::FastFree(previous);
    }
    return true;
}

// Icons

bool NwIcon::setIcon(std::int32_t index) {
    if (index < 0 && index >= -IconTable::stateIconCount) {
        if (!showsStatusWithIcons())
            return false;
        std::int32_t found = icons_.indexOfStateIcon(index);
        // The states of work and below fall back to "operational".
        if (found < 0 && index <= -9)
            found = icons_.indexOfStateIcon(-1);
        index = found;
    }
    if (index == icons_.current()) {
        icons_.setCurrentLocal(true);
        return false;
    }
    if (static_cast<std::uint32_t>(index) >= static_cast<std::uint32_t>(icons_.count()))
        return false;
    icons_.setCurrent(index);
    icons_.setCurrentLocal(true);
    currentIconChanged();
    return true;
}

bool NwIcon::setIconByName(const char* name) {
    if (!name)
        return false;
    ZYQ_TableString interned(name);
    return setIcon(icons_.indexOfName(interned.getEntry()));
}

void NwIcon::currentIconChanged() {
    if (icons_.currentIsStateIcon())
        iconFlags_ |= iconIsStateIcon;
    else
        iconFlags_ &= static_cast<std::uint8_t>(~iconIsStateIcon);
    notifyObservers((classNumber << 16) + currentIconNumberMember);
    notifyObservers((classNumber << 16) + currentIconMember);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (icon->icons_.currentLocal())
            continue;
        icon->icons_.setCurrent(icons_.current());
        icon->currentIconChanged();
    }
}

void NwIcon::addIcon(const IconTable::Icon& icon) {
    std::int32_t position = icons_.appendCopy(icon);
    passIconToDerived(position);
}

void NwIcon::passIconToDerived(std::int32_t position) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (icon->icons_.ownsEntries()) {
            // An own list takes the icon only where it stands in line with its origin's.
            if (icon->icons_.count() < position)
                continue;
            icon->icons_.appendCopy(icons_.at(position));
        } else {
            icon->icons_.inheritFrom(icons_);
        }
        icon->passIconToDerived(position);
    }
}

std::uint32_t NwIcon::deleteIcon(std::int32_t index) {
    if (index < 0 || index >= icons_.count())
        return outOfRangeMessage;
    NwIcon* origin = originIcon();
    if (index != icons_.count() - 1 && origin && origin->icons_.count() > index)
        return iconFromOriginMessage;
    if (isIconInUse(index))
        return iconInUseMessage;
    icons_.makeEntriesOwn();
    removeIconHereAndDerived(index);
    return 0;
}

void NwIcon::removeIconHereAndDerived(std::int32_t index) {
    icons_.removeAt(index);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (!icon->icons_.ownsEntries())
            icon->icons_.inheritFrom(icons_);
        icon->removeIconHereAndDerived(index);
    }
}

bool NwIcon::isIconInUse(std::int32_t index) {
    if (index == icons_.current())
        return true;
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived->isClass() || !derived->isKindOf(Class()))
            continue;
        if (static_cast<NwIcon*>(derived)->isIconInUse(index))
            return true;
    }
    return false;
}

bool NwIcon::handleMenuCommand(std::int32_t command) {
    if (command != nextIconCommand && command != previousIconCommand)
        return false;
    NwObj* location = this->location();
    if (!location || location->isKindOf(NwObjFolder::Class()))
        return false;
    std::int32_t count = icons_.count();
    std::int32_t step = command == nextIconCommand ? 1 : count - 1;
    icons_.setCurrent((icons_.current() + step) % count);
    icons_.setCurrentLocal(true);
    currentIconChanged();
    return true;
}

// Display flags

bool NwIcon::setDisplayFlag(IconFlag flag, OwnFlag own, bool value, bool byUser) {
    NwIcon* origin = originIcon();
    bool isOwn = !origin || byUser;
    if (isOwn)
        ownFlags_ |= own;
    else {
        ownFlags_ &= static_cast<std::uint8_t>(~own);
        value = (origin->iconFlags_ & flag) != 0;
    }
    if (((iconFlags_ & flag) != 0) == value)
        return value;
    if (flag == statusWithIcons && !value)
        setIcon(-1); // switched off, the object shows its "operational" icon
    if (value)
        iconFlags_ |= flag;
    else
        iconFlags_ &= static_cast<std::uint8_t>(~flag);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (!(icon->ownFlags_ & own))
            icon->setDisplayFlag(flag, own, value, false);
    }
    return value;
}

bool NwIcon::setStatusWithIcons(bool value, bool byUser) {
    return setDisplayFlag(statusWithIcons, ownStatusWithIcons, value, byUser);
}

bool NwIcon::setRotateAroundRefPoint(bool value, bool byUser) {
    return setDisplayFlag(rotateAroundRefPoint, ownRotateAroundRefPoint, value, byUser);
}

bool NwIcon::setRotateUnits(bool value, bool byUser) {
    return setDisplayFlag(rotateUnits, ownRotateUnits, value, byUser);
}

bool NwIcon::mayRotateUnits() const {
    return false;
}

// Inheritance

void NwIcon::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (!icon->hasOwnName() && icon->name_ != name_) {
            icon->name_ = name_;
            icon->locationNameChanged();
            icon->notifyObservers((NwObj::classNumber << 16) + 1);
        }
        if (!icon->hasLabel())
            icon->label_ = label_;
        for (auto [flag, own] : displayFlags)
            if (!(icon->ownFlags_ & own))
                icon->iconFlags_ =
                    static_cast<std::uint8_t>((icon->iconFlags_ & ~flag) | (iconFlags_ & flag));
        icon->icons_.inheritFrom(icons_);
        std::int32_t shared = std::min(userAttributes_.count(), icon->userAttributes_.count());
        for (std::int32_t index = 0; index < shared; ++index) {
            userAttributes_.at(index).propagateTo(icon->userAttributes_.at(index));
            icon->notifyAttributeObservers(icon->userAttributes_.at(index));
        }
        icon->notifyObservers((classNumber << 16) + currentIconNumberMember);
        icon->notifyObservers((classNumber << 16) + currentIconMember);
    }
    // The network object's part, which goes on down through each derived object.
    NwObj::propagateToDerivatives();
}

// Members

std::unique_ptr<MemberList> NwIcon::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers();
    if (!mayRotateUnits())
        list->removeById(members, rotateUnitsMember);
    // Connectors have no display panel.
    if (getClass() == NwArc::Class())
        list->removeById(members, displayPanelMember);
    std::unique_ptr<MemberList> base = NwObj::memberTable();
    list->mergeAndFree(base);
    return list;
}

int NwIcon::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        // Every attribute type the core holds can be watched.
        return findAttribute(name) ? int{memberObservable} : NwObj::memberKind(name);
    });
}

std::int32_t NwIcon::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwObj::memberId(name); });
}

bool NwIcon::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwObj::canAddUserAttribute(name); });
}

std::int32_t NwIcon::iconIndexOf(const TransientObject& value) const {
    if (const char* name = value.getString()) {
        ZYQ_TableString interned(name);
        return icons_.indexOfName(interned.getEntry());
    }
    return isNumber(value) ? integerOf(value) : -1;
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

bool NwIcon::accessIconMember(std::int32_t id, MemberAccess& request) {
    bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    switch (id) {
    case labelMember:
        if (write) {
            const char* text = request.assigned->getString();
            setLabel(BaseDLL::ConvertToUnicode(text ? text : ""), 1);
        } else {
            result.setString(utf8Of(label_).c_str());
            request.ownership = hasLabel() ? 1 : 0;
        }
        return true;
    case currentIconMember:
    case getCurrIconMember:
        if (write) {
            setIconByName(request.assigned->getString());
        } else {
            result.setString(icons_.currentIcon().name.getText());
            request.ownership = icons_.currentLocal() ? 1 : 0;
        }
        return true;
    case currentIconNumberMember:
    case getCurrIconNoMember:
        if (write) {
            // Below the work states nothing is selected.
            std::int32_t index = integerOf(*request.assigned);
            if (index >= -9)
                setIcon(index);
        } else {
            result.setInteger(icons_.current());
            request.ownership = icons_.currentLocal() ? 1 : 0;
        }
        return true;
    case setCurrIconMember: {
        const TransientObject& icon = *request.arguments[0];
        if (const char* name = icon.getString())
            setIconByName(name);
        else
            setIcon(integerOf(icon));
        result.setVoid();
        return true;
    }
    case existsIconMember: {
        std::int32_t index = iconIndexOf(*request.arguments[0]);
        result.setBoolean(index >= 0 && index < icons_.count());
        return true;
    }
    case createIconMember: {
        IconTable::Icon icon;
        if (request.argumentCount >= 1) {
            const char* name = request.arguments[0]->getString();
            icon.name.assign(name ? name : "");
            if (icons_.indexOfName(icon.name.getEntry()) >= 0) {
                result.setError(duplicateIconNameMessage,
                                ResMessage::loadUtf8(duplicateIconNameMessage).formatUtf8());
                return true;
            }
        } else {
            icon.name.assign(("icon" + std::to_string(icons_.count())).c_str());
        }
        if (request.argumentCount >= 2)
            icon.width = integerOf(*request.arguments[1]);
        if (request.argumentCount >= 3)
            icon.height = integerOf(*request.arguments[2]);
        if (icon.width < 0 || icon.height < 0) {
            result.setError(notPositiveMessage,
                            ResMessage::loadUtf8(notPositiveMessage).formatUtf8());
            return true;
        }
        std::int32_t number = icons_.count();
        addIcon(icon);
        result.setInteger(number);
        return true;
    }
    case deleteIconMember: {
        std::int32_t index = iconIndexOf(*request.arguments[0]);
        if (std::uint32_t message = deleteIcon(index < 0 ? icons_.count() : index)) {
            result.setError(message, ResMessage::loadUtf8(message).formatUtf8());
            return true;
        }
        result.setVoid();
        return true;
    }
    case zoomXMember:
    case zoomYMember: {
        const auto& m = icons_.matrix();
        double zoom = id == zoomXMember
                          ? std::hypot(static_cast<double>(m[0]), static_cast<double>(m[2]))
                          : std::hypot(static_cast<double>(m[1]), static_cast<double>(m[3]));
        if (write)
            return false; // placement changes belong to the icon geometry
        result.setNumber(TransientObject::kindReal, zoom);
        return true;
    }
    case objectAngleMember: {
        if (write)
            return false;
        const auto& m = icons_.matrix();
        double angle = std::atan2(static_cast<double>(m[2]), static_cast<double>(m[0])) * 180.0 /
                       std::numbers::pi;
        result.setNumber(TransientObject::kindReal, angle < 0 ? angle + 360.0 : angle);
        return true;
    }
    case objectMirroredMember: {
        if (write)
            return false;
        const auto& m = icons_.matrix();
        result.setBoolean(m[0] * m[3] - m[2] * m[1] < 0);
        return true;
    }
    case statusWithIconsMember:
        if (write)
            setStatusWithIcons(request.assigned->getInteger() != 0, true);
        else
            result.setBoolean(showsStatusWithIcons());
        request.ownership = (ownFlags_ & ownStatusWithIcons) ? 1 : 0;
        return true;
    case rotateAroundRefPointMember:
        if (write)
            setRotateAroundRefPoint(request.assigned->getInteger() != 0, true);
        else
            result.setBoolean((iconFlags_ & rotateAroundRefPoint) != 0);
        request.ownership = (ownFlags_ & ownRotateAroundRefPoint) ? 1 : 0;
        return true;
    case rotateUnitsMember:
        if (write) {
            if (!mayRotateUnits()) {
                result.setError(8785, ResMessage::loadUtf8(8785).formatUtf8());
                return true;
            }
            setRotateUnits(request.assigned->getInteger() != 0, true);
        } else {
            result.setBoolean((iconFlags_ & rotateUnits) != 0);
        }
        return true;
    case createAttrMember:
    case setAttrTypeMember:
    case deleteAttrMember:
    case numAttrMember:
    case getAttrNameMember:
    case getAttrTypeMember:
    case getAttrValueMember:
    case setAttrValueMember:
    case getAttrNoMember:
        return accessAttributeListMember(id, request);
    default:
        // Images, geometry writes, animation structures and the display panel are not
        // performed here: the request stays unhandled.
        return false;
    }
}

// Persistence

bool NwIcon::writeTo(ObjFileWriter& writer) {
    if (!NwObj::writeTo(writer))
        return false;
    icons_.writeTo(writer);
    if (hasOwnName() && name_) {
        writer.writeKeyword("Name");
        writer.writeString(name_);
    }
    if (hasLabel()) {
        writer.writeKeyword("Label");
        writer.writeWideString(label_ ? label_ : u"");
    }
    if (ownFlags_ & ownStatusWithIcons) {
        writer.writeKeyword("StatusWithIcons");
        writer.writeBool(iconFlags_ & statusWithIcons);
    }
    if (ownFlags_ & ownRotateAroundRefPoint) {
        writer.writeKeyword("RefPointIsRotationCenter");
        writer.writeBool(iconFlags_ & rotateAroundRefPoint);
    }
    if (ownFlags_ & ownRotateUnits) {
        writer.writeKeyword("RotateMU");
        writer.writeBool(iconFlags_ & rotateUnits);
    }
    if (iconFlags_ & iconIsStateIcon)
        writer.writeKeyword("useStd_Icon");
    userAttributes_.writeTo(writer);
    return true;
}

int NwIcon::readFrom(ObjFileReader& reader) {
    for (bool first = true;; first = false) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            return 0;
        std::int32_t id = keywords.find(keyword);
        if (id == 0 && userAttributes_.readFrom(reader))
            continue;
        if (id == 0 || id == dashboardKeyword) {
            // The display panel reads its own block; without one here it is skipped.
            return first ? NwObj::readFrom(reader) : 0;
        }
        reader.consumeKeyword();
        switch (id) {
        case nameKeyword:
            setOwnName(BaseDLL::FastStrDup(reader.readString()));
            break;
        case labelKeyword: {
            const char16_t* text = reader.readWideString();
            setOwnLabel(text && *text ? duplicateWide(text) : nullptr);
            break;
        }
        case statusWithIconsKeyword:
        case rotationCentreKeyword:
        case rotateUnitsKeyword: {
            auto [flag, own] = displayFlags[id - statusWithIconsKeyword];
            ownFlags_ |= own;
            if (reader.readBool())
                iconFlags_ |= flag;
            else
                iconFlags_ &= static_cast<std::uint8_t>(~flag);
            break;
        }
        case iconsKeyword:
            icons_.readFrom(reader);
            break;
        case stateIconKeyword:
            iconFlags_ |= iconIsStateIcon;
            break;
        }
    }
}

void NwIcon::afterLoad(int phase) {
    NwIcon* origin = originIcon();
    std::int32_t originCount = origin ? origin->userAttributes_.count() : -1;
    for (std::int32_t i = userAttributes_.count() - 1; i >= 0; --i)
        userAttributes_.at(i).afterLoad(phase, originCount, i);
    if (phase == 1)
        checkAttributeNamesAfterLoad();
    icons_.afterLoad(phase, origin ? &origin->icons_ : nullptr);
    if (phase == 0)
        takeOriginValuesAfterLoad(origin);
    NwObj::afterLoad(phase);
}

void NwIcon::takeOriginValuesAfterLoad(NwIcon* origin) {
    if (!origin) {
        ownFlags_ = ownAll;
        return;
    }
    // What the file did not hold as own is the origin's.
    if (!hasOwnName())
        name_ = origin->name_;
    if (!hasLabel())
        label_ = origin->label_;
    for (auto [flag, own] : displayFlags)
        if (!(ownFlags_ & own))
            iconFlags_ =
                static_cast<std::uint8_t>((iconFlags_ & ~flag) | (origin->iconFlags_ & flag));
    icons_.inheritFrom(origin->icons_);
    // Attributes read without own parts show the origin's.
    std::int32_t shared = std::min(userAttributes_.count(), origin->userAttributes_.count());
    for (std::int32_t i = 0; i < shared; ++i)
        origin->userAttributes_.at(i).propagateTo(userAttributes_.at(i));
}

// User-defined attributes

std::unique_ptr<FreeAttr> NwIcon::newAttribute(const char* name, std::uint32_t type) {
    auto record = std::make_unique<FreeAttr>();
    if (name)
        record->rename(name);
    if (type != FreeAttr::typeNone && !record->setType(type))
        return nullptr;
    return record;
}

void NwIcon::insertAttribute(std::unique_ptr<FreeAttr> record, std::int32_t index) {
    if (index < 0 || index > userAttributes_.count())
        index = userAttributes_.count();
    const FreeAttr& inserted = *record;
    userAttributes_.insert(std::move(record), index);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived->isKindOf(Class()))
            static_cast<NwIcon*>(derived)->insertAttribute(
                std::make_unique<FreeAttr>(inserted, modeDerive), index);
    }
}

void NwIcon::deleteAttributeAt(std::int32_t index) {
    if (index < 0 || index >= userAttributes_.count())
        return;
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived->isKindOf(Class()))
            static_cast<NwIcon*>(derived)->deleteAttributeAt(index);
    }
    std::unique_ptr<FreeAttr> gone = userAttributes_.remove(index);
    notifyAttributeObservers(*gone);
}

bool NwIcon::deleteAttribute(const FreeAttr* record) {
    std::int32_t index = userAttributes_.indexOf(record);
    if (index < 0)
        return false;
    deleteAttributeAt(index);
    return true;
}

void NwIcon::passAttributeToDerived(std::int32_t index) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived->isKindOf(Class()))
            continue;
        auto* icon = static_cast<NwIcon*>(derived);
        if (index >= icon->userAttributes_.count())
            continue;
        userAttributes_.at(index).propagateTo(icon->userAttributes_.at(index));
        icon->notifyAttributeObservers(icon->userAttributes_.at(index));
        icon->passAttributeToDerived(index);
    }
}

FreeAttr* NwIcon::findAttribute(const ZYQ_TableStringEntry* name) const {
    std::int32_t index = userAttributes_.lastIndexOf(name);
    return index >= 0 ? &userAttributes_.at(index) : nullptr;
}

std::vector<FreeAttr*> NwIcon::sortedAttributes() const {
    std::vector<FreeAttr*> sorted;
    for (std::int32_t i = 0; i < userAttributes_.count(); ++i)
        sorted.push_back(&userAttributes_.at(i));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FreeAttr* first, const FreeAttr* second) {
                         return compareNamesNoCase(first->nameText(), second->nameText()) < 0;
                     });
    return sorted;
}

bool NwIcon::isAttributeDeletable(std::int32_t sortedIndex) const {
    if (sortedIndex < 0 || sortedIndex >= userAttributes_.count())
        return false;
    return sortedAttributes()[static_cast<std::size_t>(sortedIndex)]->hasOwnName();
}

void NwIcon::notifyAttributeObservers(const FreeAttr& record) {
    if (observers_)
        observers_->notify(record.name().getEntry());
}

void NwIcon::accessUserAttribute(std::int32_t index, MemberAccess& request) {
    FreeAttr& record = userAttributes_.at(index);
    const FreeAttr* inherited = nullptr;
    if (NwIcon* origin = originIcon())
        inherited = origin->findAttribute(record.name().getEntry());
    if (record.accessMember(*this, request, inherited))
        notifyAttributeObservers(record);
    // An increment stays with this object.
    if (request.mode == MemberAccess::assignment)
        passAttributeToDerived(index);
}

FreeAttr* NwIcon::attributeByNumber(const TransientObject& number, TransientObject& result) const {
    std::int32_t index = integerOf(number) - 1;
    if (index < 0 || index >= userAttributes_.count()) {
        result.setError(noAttributeNumberMessage,
                        ResMessage::loadUtf8(noAttributeNumberMessage).formatUtf8());
        return nullptr;
    }
    return &userAttributes_.at(index);
}

bool NwIcon::accessAttributeListMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    TransientObject* const* arguments = request.arguments;
    auto setMessage = [&](std::uint32_t message) {
        result.setError(message, ResMessage::loadUtf8(message).formatUtf8());
    };
    switch (id) {
    case createAttrMember: {
        const char* name = arguments[0]->getString();
        ZYQ_TableString interned(name ? name : "");
        if (!name || !*name || !canAddUserAttribute(interned.getEntry())) {
            setMessage(nameNotFreeMessage);
            return true;
        }
        std::uint32_t type = FreeAttr::typeFromName(arguments[1]->getString());
        if (type == FreeAttr::typeNone) {
            setMessage(illegalDataTypeMessage);
            return true;
        }
        std::unique_ptr<FreeAttr> record = newAttribute(name, type);
        if (!record) {
            setMessage(FreeAttr::notSupportedMessage);
            return true;
        }
        insertAttribute(std::move(record), -1);
        result.setBoolean(true);
        return true;
    }
    case deleteAttrMember: {
        const char* name = arguments[0]->getString();
        ZYQ_TableString interned(name ? name : "");
        std::int32_t index = userAttributes_.lastIndexOf(interned.getEntry());
        if (index < 0) {
            setMessage(attributeNotFoundMessage);
            return true;
        }
        if (!userAttributes_.at(index).hasOwnName()) {
            setMessage(attributeFromOriginMessage);
            return true;
        }
        deleteAttributeAt(index);
        result.setBoolean(true);
        return true;
    }
    case numAttrMember:
        result.setInteger(userAttributes_.count());
        return true;
    case getAttrNoMember: {
        const char* name = arguments[0]->getString();
        std::int32_t number = 0;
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
    std::int32_t index = userAttributes_.indexOf(record);
    switch (id) {
    case getAttrNameMember:
        result.setString(record->nameText());
        return true;
    case getAttrTypeMember:
        result.setString(FreeAttr::typeName(record->type()));
        return true;
    case getAttrValueMember:
        record->getValue(result, this);
        return true;
    case setAttrTypeMember: {
        if (!record->hasOwnName()) {
            result.setBoolean(false);
            return true;
        }
        std::uint32_t type = FreeAttr::typeFromName(arguments[1]->getString());
        if (type == FreeAttr::typeNone) {
            setMessage(illegalDataTypeMessage);
            return true;
        }
        if (!record->setType(type)) {
            setMessage(FreeAttr::notSupportedMessage);
            return true;
        }
        passAttributeToDerived(index);
        result.setBoolean(true);
        return true;
    }
    case setAttrValueMember: {
        bool taken = record->setValue(*arguments[1]);
        if (taken)
            passAttributeToDerived(index);
        notifyAttributeObservers(*record);
        result.setBoolean(taken);
        return true;
    }
    default:
        return false;
    }
}

void NwIcon::checkAttributeNamesAfterLoad() {
    std::string path;
    for (std::int32_t i = 0; i < userAttributes_.count(); ++i) {
        const FreeAttr& record = userAttributes_.at(i);
        const ZYQ_TableStringEntry* name = record.name().getEntry();
        // Only the class's built-in members count, not the attributes themselves.
        if (!record.hasOwnName() ||
            (members.memberKind(name) == memberNone && NwObj::memberKind(name) == memberNone))
            continue;
        if (path.empty())
            path = getPath().value_or("");
        consoleWrite((path + ": User-defined attribute name '" + record.nameText() +
                      "' is no longer allowed!\n")
                         .c_str(),
                     consolePrint);
    }
}

void NwIcon::relocate() {
    NwObj::relocate();
    for (std::int32_t i = userAttributes_.count() - 1; i >= 0; --i)
        userAttributes_.at(i).relocate();
}
