/*
 * Answers script access to the members of a list. The rows tie each name, whether English, German
 * or outdated, to a member number with its result and argument types, and accessMember passes a
 * request through that table to performMember, which works by number alone. There a request is
 * answered in place, by one of the helpers further down, or by the first family of members that
 * takes it. Answers and errors go into the request's result, while its ownership field tells
 * whether the value is the list's own or comes from the list it derives from. Since contents,
 * format, comment, controls and context menu can be shared in that way, a write to the format or
 * the menu first gives the list its own, whereas the mark "changed" is kept by the list that holds
 * the contents.
 */
#include "KorvantCore/lists/ListMembers.h"

#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListCellElement.h"
#include "KorvantCore/lists/ListColours.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListPrintout.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberConstants.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

#include <utility>

namespace ListMember {
using namespace MemberRows;

// The outdated names "open", "close", "oeffnen", "schliessen" and "finde" are left out: other
// tables hold the same names, and an interned name keeps one spelling and one outdated row.
// clang-format off
constinit const MemberRow rows[] = {
    member(empty, "Empty", english, dtBoolean),
    member(empty, "Leer", german, dtBoolean),
    member(occupied, "Occupied", english, dtBoolean),
    member(occupied, "Belegt", german, dtBoolean),
    member(changed, "Changed", english, dtBoolean).observable().writable(),
    member(changed, "Geändert", german, dtBoolean).observable().writable(),
    member(full, "Full", english, dtBoolean).observable(),
    member(full, "Voll", german, dtBoolean).observable(),
    member(dim, "Dim", both, dtInteger).observable(),
    member(find, "find", english, dtBoolean).method().args({dtRepeat, dtListRange, dtAny}, openArgumentCount, 1).help("[Range:listrange, ...], Value:any"),
    member(find, "finden", german, dtBoolean).method().args({dtRepeat, dtListRange, dtAny}, openArgumentCount, 1).help("[Range:listrange, ...], Value:any"),
    member(findAttr, "findAttr", english, dtBoolean).method().args({dtRepeat, dtListRange, dtString, dtAny}, openArgumentCount, 2).help("[Range:listrange, ...], AttributeName:string, Value:any"),
    member(findAttr, "findeAttr", german, dtBoolean).method().args({dtRepeat, dtListRange, dtString, dtAny}, openArgumentCount, 2).help("[Range:listrange, ...], AttributeName:string, Value:any"),
    member(findFloor, "findFloor", english, dtBoolean).method().args({dtRepeat, dtListRange, dtAny}, openArgumentCount, 1).help("[Range:listrange, ...], Value:any"),
    member(findFloor, "findeBoden", german, dtBoolean).method().args({dtRepeat, dtListRange, dtAny}, openArgumentCount, 1).help("[Range:listrange, ...], Value:any"),
    member(findCeil, "findCeil", english, dtBoolean).method().args({dtRepeat, dtListRange, dtAny}, openArgumentCount, 1).help("[Range:listrange, ...], Value:any"),
    member(findCeil, "findeDecke", german, dtBoolean).method().args({dtRepeat, dtListRange, dtAny}, openArgumentCount, 1).help("[Range:listrange, ...], Value:any"),
    member(determineRange, "determineRange", english, dtVoid).expert().args({dtListRange, dtInteger, dtInteger, dtInteger, dtInteger}, 5).help("Range:listrange, byref StartCol:integer, byref StartRow:integer, byref EndCol:integer, byref EndRow:integer"),
    member(determineRange, "bestimmeBereich", german, dtVoid).expert().args({dtListRange, dtInteger, dtInteger, dtInteger, dtInteger}, 5).help("Range:listrange, byref StartCol:integer, byref StartRow:integer, byref EndCol:integer, byref EndRow:integer"),
    member(copyContentTo, "copyContentTo", english, dtVoid).method().expert().args({dtList}, 1).help("DestinationList:list"),
    member(copyContentTo, "kopiereInhaltNach", german, dtVoid).method().expert().args({dtList}, 1).help("DestinationList:list"),
    member(minMember, "min", both, dtReal).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Range:listrange, ...]"),
    member(maxMember, "max", both, dtReal).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Range:listrange, ...]"),
    member(sumMember, "sum", both, dtReal).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Range:listrange, ...]"),
    member(meanValue, "meanValue", english, dtReal).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Range:listrange, ...]"),
    member(meanValue, "mittelwert", german, dtReal).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Range:listrange, ...]"),
    member(standardDeviation, "standardDeviation", english, dtReal).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Range:listrange, ...]"),
    member(standardDeviation, "standardabweichung", german, dtReal).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Range:listrange, ...]"),
    member(minAttr, "minAttr", both, dtReal).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1).help("[Range:listrange, ...], AttributeName:string"),
    member(maxAttr, "maxAttr", both, dtReal).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1).help("[Range:listrange, ...], AttributeName:string"),
    member(sumAttr, "sumAttr", both, dtReal).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1).help("[Range:listrange, ...], AttributeName:string"),
    member(meanValueAttr, "meanValueAttr", english, dtReal).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1).help("[Range:listrange, ...], AttributeName:string"),
    member(meanValueAttr, "mittelwertAttr", german, dtReal).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1).help("[Range:listrange, ...], AttributeName:string"),
    member(standardDeviationAttr, "standardDeviationAttr", english, dtReal).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1).help("[Range:listrange, ...], AttributeName:string"),
    member(standardDeviationAttr, "standardabweichungAttr", german, dtReal).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1).help("[Range:listrange, ...], AttributeName:string"),
    member(openDialogBox, "openDialogBox", english, dtBoolean).method().in(categoryUserInterface).args({dtBoolean}, -1, 0).help("[AutosizeColumns:boolean:=false]").notInThisVersion(),
    member(openDialogBox, "öffneDialogBox", german, dtBoolean).method().in(categoryUserInterface).args({dtBoolean}, -1, 0).help("[AutosizeColumns:boolean:=false]").notInThisVersion(),
    member(openDialog, "openDialog", english, dtBoolean).method().in(categoryUserInterface).args({dtBoolean}, -1, 0).help("[CallOpenControl:boolean:=false]"),
    member(openDialog, "öffneDialog", german, dtBoolean).method().in(categoryUserInterface).args({dtBoolean}, -1, 0).help("[CallOpenControl:boolean:=false]"),
    member(closeDialog, "closeDialog", english, dtBoolean).method().in(categoryUserInterface),
    member(closeDialog, "schliesseDialog", german, dtBoolean).method().in(categoryUserInterface),
    member(refillDialog, "refillDialog", english, dtVoid).method().in(categoryUserInterface),
    member(refillDialog, "befülleDialog", german, dtVoid).method().in(categoryUserInterface),
    member(sortMember, "sort", english, dtVoid).method().args({dtRepeat, dtAny, dtString}, openArgumentCount, 1).help("[Column:any, ...], SortOrder:string"),
    member(sortMember, "sortieren", german, dtVoid).method().args({dtRepeat, dtAny, dtString}, openArgumentCount, 1).help("[Column:any, ...], SortOrder:string"),
    member(inOrder, "inOrder", english, dtVoid).method().args({dtRepeat, dtAny}, openArgumentCount, 3),
    member(inOrder, "sortiereEin", german, dtVoid).method().args({dtRepeat, dtAny}, openArgumentCount, 3),
    member(deleteMember, "delete", english, dtVoid).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Range:listrange, ...]"),
    member(deleteMember, "löschen", german, dtVoid).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Range:listrange, ...]"),
    member(deleteContents, "deleteContents", english, dtVoid).method(),
    member(deleteContents, "löscheInhalt", german, dtVoid).method(),
    member(intersection, "intersection", english, dtList).args({dtAny, dtAny, dtAny}, -3, 1),
    member(intersection, "schnittmenge", german, dtList).args({dtAny, dtAny, dtAny}, -3, 1),
    member(copyMember, "copy", english, dtList).method().args({dtListRange}, -1, 0).help("[Range:listrange]"),
    member(copyMember, "kopieren", german, dtList).method().args({dtListRange}, -1, 0).help("[Range:listrange]"),
    member(appendColumns, "appendColumns", unlisted, dtVoid).args({dtObject}, 1).notInThisVersion(),
    member(appendColumns, "anfügeSpalten", unlisted, dtVoid).args({dtObject}, 1).notInThisVersion(),
    member(appendRows, "appendRows", unlisted, dtVoid).args({dtObject}, 1).notInThisVersion(),
    member(appendRows, "anfügeZeilen", unlisted, dtVoid).args({dtObject}, 1).notInThisVersion(),
    member(readFile, "readFile", english, dtBoolean).expert().args({dtString, dtBoolean}, -2, 1).help("Filename:string [, NoDebugger:boolean:=false]"),
    member(readFile, "leseDatei", german, dtBoolean).expert().args({dtString, dtBoolean}, -2, 1).help("Filename:string [, NoDebugger:boolean:=false]"),
    member(writeFile, "writeFile", english, dtBoolean).expert().args({dtString, dtBoolean, dtString}, -3, 1).help("Filename:string [, NoDebugger:boolean:=false, CodePage:string:=\"UTF-8\"]"),
    member(writeFile, "schreibeDatei", german, dtBoolean).expert().args({dtString, dtBoolean, dtString}, -3, 1).help("Filename:string [, NoDebugger:boolean:=false, CodePage:string:=\"UTF-8\"]"),
    member(writeObjectFile, "writeObjectFile", english, dtBoolean).expert().args({dtString, dtBoolean}, -2, 1).help("Filename:string [, NoDebugger:boolean:=false]"),
    member(writeObjectFile, "schreibeObjektDatei", german, dtBoolean).expert().args({dtString, dtBoolean}, -2, 1).help("Filename:string [, NoDebugger:boolean:=false]"),
    member(readExcelFile, "readExcelFile", english, dtBoolean).expert().args({dtString, dtString, dtBoolean, dtString}, -4, 1).help("Filename:string [, Sheet:string, NoDebugger:boolean:=false, Password:string]"),
    member(readExcelFile, "leseExcelDatei", german, dtBoolean).expert().args({dtString, dtString, dtBoolean, dtString}, -4, 1).help("Filename:string [, Sheet:string, NoDebugger:boolean:=false, Password:string]"),
    member(writeExcelFile, "writeExcelFile", english, dtBoolean).expert().args({dtString, dtString, dtBoolean}, -3, 1).help("Filename:string [, Sheet:string, NoDebugger:boolean:=false]"),
    member(writeExcelFile, "schreibeExcelDatei", german, dtBoolean).expert().args({dtString, dtString, dtBoolean}, -3, 1).help("Filename:string [, Sheet:string, NoDebugger:boolean:=false]"),
    member(readXMLString, "readXMLString", english, dtBoolean).expert().args({dtString, dtBoolean}, -2, 1).help("XML:string [, NoDebugger:boolean:=false]"),
    member(readXMLString, "leseXMLString", german, dtBoolean).expert().args({dtString, dtBoolean}, -2, 1).help("XML:string [, NoDebugger:boolean:=false]"),
    member(readXMLFile, "readXMLFile", english, dtBoolean).expert().args({dtString, dtBoolean}, -2, 1).help("Filename:string [, NoDebugger:boolean:=false]"),
    member(readXMLFile, "leseXMLDatei", german, dtBoolean).expert().args({dtString, dtBoolean}, -2, 1).help("Filename:string [, NoDebugger:boolean:=false]"),
    member(writeXMLFile, "writeXMLFile", english, dtBoolean).expert().args({dtString, dtBoolean}, -2, 1).help("Filename:string [, NoDebugger:boolean:=false]"),
    member(writeXMLFile, "schreibeXMLDatei", german, dtBoolean).expert().args({dtString, dtBoolean}, -2, 1).help("Filename:string [, NoDebugger:boolean:=false]"),
    member(inheritContents, "InheritContents", english, dtBoolean).writable().expert(),
    member(inheritContents, "ErbeInhalt", german, dtBoolean).writable().expert(),
    member(inheritFormat, "InheritFormat", english, dtBoolean).writable().expert(),
    member(inheritFormat, "ErbeFormat", german, dtBoolean).writable().expert(),
    member(inheritComment, "InheritComment", english, dtBoolean).writable().expert(),
    member(inheritComment, "ErbeKommentar", german, dtBoolean).writable().expert(),
    member(constructorCtrl, "ConstructorCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(constructorCtrl, "KonstruktorSt", german, dtMethod).writable().expert().in(categoryControls),
    member(destructorCtrl, "DestructorCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(destructorCtrl, "DestruktorSt", german, dtMethod).writable().expert().in(categoryControls),
    member(openCtrl, "OpenCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(openCtrl, "ÖffnenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(closeCtrl, "CloseCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(closeCtrl, "SchliessenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(plausibilityCtrl, "PlausibilityCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(plausibilityCtrl, "PlausibilitätSt", german, dtMethod).writable().expert().in(categoryControls),
    member(renameCtrl, "RenameCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(renameCtrl, "UmbenennenSt", german, dtMethod).writable().expert().in(categoryControls),
    member(dataType, "DataType", english, dtString).writable().expert(),
    member(dataType, "Datentyp", german, dtString).writable().expert(),
    member(formatString, "FormatString", both, dtString).writable().expert(),
    member(columnWidth, "ColumnWidth", english, dtInteger).writable().expert(),
    member(columnWidth, "SpaltenBreite", german, dtInteger).writable().expert(),
    member(editorReadOnly, "EditorReadOnly", english, dtBoolean).writable().expert(),
    member(editorReadOnly, "EditorNurLesen", german, dtBoolean).writable().expert(),
    member(alignment, "Alignment", english, dtString).writable().expert(),
    member(alignment, "Ausrichtung", german, dtString).writable().expert(),
    member(isAlignment, "isAlignment", english, dtBoolean).expert().args({dtString}, 1),
    member(isAlignment, "istAusrichtung", german, dtBoolean).expert().args({dtString}, 1),
    member(fontSize, "FontSize", english, dtInteger).writable().expert(),
    member(fontSize, "Schriftgröße", german, dtInteger).writable().expert(),
    member(fontColor, "FontColor", english, dtInteger).writable().expert(),
    member(fontColor, "Schriftfarbe", german, dtInteger).writable().expert(),
    member(backgroundColor, "BackgroundColor", english, dtInteger).writable().expert(),
    member(backgroundColor, "Hintergrundfarbe", german, dtInteger).writable().expert(),
    member(infoFlowReadOnly, "InfoFlowReadOnly", english, dtBoolean).writable().expert(),
    member(infoFlowReadOnly, "InformationsflussNurLesen", german, dtBoolean).writable().expert(),
    member(copyFormatTo, "copyFormatTo", english, dtVoid).method().expert().args({dtAny}, 1).help("DestinationTable:list"),
    member(copyFormatTo, "kopiereFormatNach", german, dtVoid).method().expert().args({dtAny}, 1).help("DestinationTable:list"),
    member(getCommonFormatData, "getCommonFormatData", english, dtVoid).expert().args({dtAny, dtAny}, -2, 1).help("TargetTable:list, [Column:any]"),
    member(getCommonFormatData, "holeGemeinsamesFormatDaten", german, dtVoid).expert().args({dtAny, dtAny}, -2, 1).help("TargetTable:list, [Column:any]"),
    member(setCommonFormatData, "setCommonFormatData", english, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("FormatData:list, [Column:any]"),
    member(setCommonFormatData, "setzeGemeinsamesFormatDaten", german, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("FormatData:list, [Column:any]"),
    member(setEditorRightsCells, "setEditorRightsCells", english, dtVoid).method().expert().args({dtRepeat, dtListRange, dtBoolean}, openArgumentCount, 2).help("Range:listrange [, Range2:listrange, ...], ReadOnly:boolean"),
    member(setEditorRightsCells, "setzeEditorrechteZellen", german, dtVoid).method().expert().args({dtRepeat, dtListRange, dtBoolean}, openArgumentCount, 2).help("Range:listrange [, Range2:listrange, ...], ReadOnly:boolean"),
    member(setAlignmentCells, "setAlignmentCells", english, dtVoid).method().expert().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 2).help("Range:listrange [, Range2:listrange, ...], Alignment:string"),
    member(setAlignmentCells, "setzeAusrichtungZellen", german, dtVoid).method().expert().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 2).help("Range:listrange [, Range2:listrange, ...], Alignment:string"),
    member(setFontSizeCells, "setFontSizeCells", english, dtVoid).method().expert().args({dtRepeat, dtListRange, dtInteger}, openArgumentCount, 2).help("Range:listrange [, Range2:listrange, ...], FontSize:integer"),
    member(setFontSizeCells, "setzeSchriftgrößeZellen", german, dtVoid).method().expert().args({dtRepeat, dtListRange, dtInteger}, openArgumentCount, 2).help("Range:listrange [, Range2:listrange, ...], FontSize:integer"),
    member(setFontColorCells, "setFontColorCells", english, dtVoid).method().expert().args({dtRepeat, dtListRange, dtInteger}, openArgumentCount, 2).help("Range:listrange [, Range2:listrange, ...], FontColor:integer"),
    member(setFontColorCells, "setzeSchriftfarbeZellen", german, dtVoid).method().expert().args({dtRepeat, dtListRange, dtInteger}, openArgumentCount, 2).help("Range:listrange [, Range2:listrange, ...], FontColor:integer"),
    member(setBackgroundColorCells, "setBackgroundColorCells", english, dtVoid).method().expert().args({dtRepeat, dtListRange, dtInteger}, openArgumentCount, 2).help("Range:listrange [, Range2:listrange, ...], BackgroundColor:integer"),
    member(setBackgroundColorCells, "setzeHintergrundfarbeZellen", german, dtVoid).method().expert().args({dtRepeat, dtListRange, dtInteger}, openArgumentCount, 2).help("Range:listrange [, Range2:listrange, ...], BackgroundColor:integer"),
    member(getEditorRightsCell, "getEditorRightsCell", english, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("[Column:any, ] Row:any"),
    member(getEditorRightsCell, "holeEditorrechteZelle", german, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("[Column:any, ] Row:any"),
    member(getAlignmentCell, "getAlignmentCell", english, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("[Column:any, ] Row:any"),
    member(getAlignmentCell, "holeAusrichtungZelle", german, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("[Column:any, ] Row:any"),
    member(getFontSizeCell, "getFontSizeCell", english, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("[Column:any, ] Row:any"),
    member(getFontSizeCell, "holeSchriftgrößeZelle", german, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("[Column:any, ] Row:any"),
    member(getFontColorCell, "getFontColorCell", english, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("[Column:any, ] Row:any"),
    member(getFontColorCell, "holeSchriftfarbeZelle", german, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("[Column:any, ] Row:any"),
    member(getBackgroundColorCell, "getBackgroundColorCell", english, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("[Column:any, ] Row:any"),
    member(getBackgroundColorCell, "holeHintergrundfarbeZelle", german, dtVoid).method().expert().args({dtAny, dtAny}, -2, 1).help("[Column:any, ] Row:any"),
    member(comment, "Comment", english, dtString).writable(),
    member(comment, "Kommentar", german, dtString).writable(),
    member(printList, "printList", english, dtBoolean).method().args({dtString}, -1, 0),
    member(printList, "druckeListe", german, dtBoolean).method().args({dtString}, -1, 0),
    member(showPrintDialog, "showPrintDialog", english, dtBoolean).method().expert().in(categoryUserInterface),
    member(showPrintDialog, "zeigeDruckDialog", german, dtBoolean).method().expert().in(categoryUserInterface),
    member(printRowNumber, "PrintRowNumber", english, dtBoolean).writable().expert(),
    member(printRowNumber, "DruckeZeilennummer", german, dtBoolean).writable().expert(),
    member(printColumnNumber, "PrintColumnNumber", english, dtBoolean).writable().expert(),
    member(printColumnNumber, "DruckeSpaltennummer", german, dtBoolean).writable().expert(),
    member(printDataType, "PrintDataType", english, dtBoolean).writable().expert(),
    member(printDataType, "DruckeDatentyp", german, dtBoolean).writable().expert(),
    member(repeatRowIndex, "RepeatRowIndex", english, dtBoolean).writable().expert(),
    member(repeatRowIndex, "WiederholeZeilenIndex", german, dtBoolean).writable().expert(),
    member(repeatColumnIndex, "RepeatColumnIndex", english, dtBoolean).writable().expert(),
    member(repeatColumnIndex, "WiederholeSpaltenIndex", german, dtBoolean).writable().expert(),
    member(printInternalLists, "PrintInternalLists", english, dtBoolean).writable().expert(),
    member(printInternalLists, "DruckeInterneListen", german, dtBoolean).writable().expert(),
    member(generateColumnWidth, "GenerateColumnWidth", english, dtBoolean).writable().expert(),
    member(generateColumnWidth, "GeneriereSpaltenbreite", german, dtBoolean).writable().expert(),
    member(showComment, "ShowComment", english, dtBoolean).writable().expert(),
    member(showComment, "ZeigeKommentar", german, dtBoolean).writable().expert(),
    member(showRowIndex, "ShowRowIndex", english, dtBoolean).writable().expert(),
    member(showRowIndex, "ZeigeZeilenindex", german, dtBoolean).writable().expert(),
    member(showColumnIndex, "ShowColumnIndex", english, dtBoolean).writable().expert(),
    member(showColumnIndex, "ZeigeSpaltenindex", german, dtBoolean).writable().expert(),
    member(showDataType, "ShowDataType", english, dtBoolean).writable().expert(),
    member(showDataType, "ZeigeDatentyp", german, dtBoolean).writable().expert(),
    member(showVoid, "ShowVoid", english, dtBoolean).writable().expert(),
    member(showVoid, "ZeigeVoid", german, dtBoolean).writable().expert(),
    member(columnSeparator, "ColumnSeparator", english, dtString).writable().expert(),
    member(columnSeparator, "SpaltenTrennzeichen", german, dtString).writable().expert(),
    member(decimalSeparator, "DecimalSeparator", english, dtString).writable().expert(),
    member(decimalSeparator, "DezimalTrennzeichen", german, dtString).writable().expert(),
    member(timeFormat, "TimeFormat", english, dtString).writable().expert(),
    member(timeFormat, "ZeitFormat", german, dtString).writable().expert(),
    member(setContextMenu, "setContextMenu", unlisted, dtVoid).expert().in(categoryUserInterface).args({dtAny}, 1),
    member(setContextMenu, "setzeKontextMenü", unlisted, dtVoid).expert().in(categoryUserInterface).args({dtAny}, 1),
    member(setXYWH, "setXYWH", english, dtVoid).expert().in(categoryUserInterface).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4),
    member(setXYWH, "setzeXYWH", german, dtVoid).expert().in(categoryUserInterface).args({dtInteger, dtInteger, dtInteger, dtInteger}, 4),
    member(asString, "asString", english, dtString).expert().args({dtAny, dtAny}, -2, 0).help("[Column:any, Row:any]"),
    member(asString, "alsString", german, dtString).expert().args({dtAny, dtAny}, -2, 0).help("[Column:any, Row:any]"),
    member(asObject, "asObject", english, dtObject).expert().args({dtAny, dtAny}, -2, 0).help("[Column:any, Row:any]"),
    member(asObject, "alsObjekt", german, dtObject).expert().args({dtAny, dtAny}, -2, 0).help("[Column:any, Row:any]"),
    member(getHTMLCode, "getHTMLCode", english, dtString).method().expert().args({dtRepeat, dtAny}, openArgumentCount, 0).help("[Caption:string [, Column:any, ...]]"),
    member(getHTMLCode, "holeHTMLCode", german, dtString).method().expert().args({dtRepeat, dtAny}, openArgumentCount, 0).help("[Caption:string [, Column:any, ...]]"),
    member(lineSeparator, "lineSeparator", outdated, dtString).writable(),
    member(lineSeparator, "zeilenTrennzeichen", outdated, dtString).writable(),
    member(showStandardMenus, "ShowStandardMenus", outdated, dtBoolean).writable(),
    member(showStandardMenus, "ZeigeStandardmenüs", outdated, dtBoolean).writable(),
    member(showToolbar, "ShowToolbar", outdated, dtBoolean).writable(),
    member(showToolbar, "ZeigeSymbolleiste", outdated, dtBoolean).writable(),
    member(getFormatData, "getFormatData", outdated, dtVoid).args({dtAny}, 1).help("copyFormatTo"),
    member(getFormatData, "holeFormatDaten", outdated, dtVoid).args({dtAny}, 1).help("kopiereFormatNach"),
    member(setFormatData, "setFormatData", outdated, dtVoid).method().args({dtAny}, 1).help("copyFormatTo"),
    member(setFormatData, "setzeFormatDaten", outdated, dtVoid).method().args({dtAny}, 1).help("kopiereFormatNach"),
    member(openFile, "openFile", outdated, dtVoid).help("readFile").notInThisVersion(),
    member(openFile, "öffneDatei", outdated, dtVoid).help("leseDatei").notInThisVersion(),
    member(closeFile, "closeFile", outdated, dtVoid).notInThisVersion(),
    member(closeFile, "schliesseDatei", outdated, dtVoid).notInThisVersion(),
    member(fileCursor, "FileCursor", outdated, dtVoid).notInThisVersion(),
    member(fileCursor, "DateiZeiger", outdated, dtVoid).notInThisVersion(),
    member(readFileRow, "readFileRow", outdated, dtVoid).help("readFile").notInThisVersion(),
    member(readFileRow, "leseDateiZeile", outdated, dtVoid).help("leseDatei").notInThisVersion(),
    member(showStandardMenus, "ZeigeStandardmenues", outdated, dtBoolean).writable(),
    member(changed, "Geaendert", outdated, dtBoolean).observable().writable(),
    member(fontSize, "Schriftgroesse", outdated, dtInteger).writable().expert(),
    member(openFile, "oeffneDatei", outdated, dtVoid).notInThisVersion(),
    member(deleteMember, "loeschen", outdated, dtVoid).method().args({dtRepeat, dtListRange}, openArgumentCount, 0),
    member(setFontSizeCells, "setzeSchriftgroesseZellen", outdated, dtVoid).method().expert().args({dtRepeat, dtListRange, dtInteger}, openArgumentCount, 2),
    member(openDialog, "oeffneDialog", outdated, dtBoolean).method().in(categoryUserInterface).args({dtBoolean}, -1, 0),
    member(openDialogBox, "oeffneDialogBox", outdated, dtBoolean).method().in(categoryUserInterface).args({dtBoolean}, -1, 0).notInThisVersion(),
    member(openCtrl, "OeffnenSt", outdated, dtMethod).writable().expert().in(categoryControls),
    member(plausibilityCtrl, "PlausibilitaetSt", outdated, dtMethod).writable().expert().in(categoryControls),
    member(commonFormat, "commonFormat", outdated, dtVoid),
    member(commonFormat, "gemeinsamesFormat", outdated, dtVoid),
    member(getCursorY, "getCursorY", outdated, dtVoid),
    member(getCursorY, "holeZeigerY", outdated, dtVoid),
    member(getFileCursor, "getFileCursor", outdated, dtVoid).notInThisVersion(),
    member(getFileCursor, "holeDateiZeiger", outdated, dtVoid).notInThisVersion(),
    member(setFileCursor, "setFileCursor", outdated, dtVoid).notInThisVersion(),
    member(setFileCursor, "setzeDateiZeiger", outdated, dtVoid).notInThisVersion(),
    member(standardDeviation, "stDev", outdated, dtReal).method().args({dtRepeat, dtListRange}, openArgumentCount, 0),
    member(standardDeviation, "stAbw", outdated, dtReal).method().args({dtRepeat, dtListRange}, openArgumentCount, 0),
    member(standardDeviationAttr, "stDevAttr", outdated, dtReal).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1),
    member(standardDeviationAttr, "stAbwAttr", outdated, dtReal).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1),
    endOfRows(List::members),
};
// clang-format on
} // namespace ListMember

// The table is built from the rows, and the last row refers back to the table. Both are constinit,
// so this circle is closed by constant initialisation: no start-up code runs, and static objects
// elsewhere can use the table whatever the order of their own construction. Several rows may carry
// one number: "Changed", "Geändert" and the outdated "Geaendert" all lead to the number "changed",
// so a single case answers the three spellings. A new spelling needs only a row; a new member
// needs a row and a case, here or in one of the families.
constinit MemberTable List::members("List", ListMember::rows);

namespace {

// The refusal of an assignment to "InheritContents", "InheritFormat" or "InheritComment" by a list
// that has nothing to inherit from in that way: one without an owner, or one held in a cell of
// another list. The path of the refusing list goes into the message as its argument.
constexpr std::uint32_t cannotInheritMessage = 8547;

// The control each control member reads and assigns.
constexpr std::pair<ListMember::Id, int> controlOfMember[] = {
    {ListMember::constructorCtrl, IntActList::constructorControl},
    {ListMember::destructorCtrl, IntActList::destructorControl},
    {ListMember::openCtrl, IntActList::openControl},
    {ListMember::closeCtrl, IntActList::closeControl},
    {ListMember::plausibilityCtrl, IntActList::plausibilityControl},
    {ListMember::renameCtrl, IntActList::renameControl},
};

} // namespace

// The table gets two ways to go on: the first performs a member of this class by its number, the
// second passes the request to the base class, whose members a list has as well. Both lambdas
// capture by reference, the request and the list included, so they may be used only while this
// call runs.
bool List::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return performMember(request, id); },
        [&] { return TolvaneObject::accessMember(request); });
}

// True means that the request has been answered, and an error written into the result counts as an
// answer. False means that nobody here has taken it, and the caller must look further. A new case
// must therefore return true after setting an error too, or the request would be passed on
// although its result is already filled.
bool List::performMember(MemberAccess& request, std::int32_t id) {
    TransientObject& result = *request.result;
    // The assigned value may be read only when this is true, so each case that handles assignments
    // tests the mode before it touches request.assigned. Cases such as "dim" or "full" do not test
    // it: their rows are not marked writable.
    bool assigning = request.mode == MemberAccess::assignment;
    switch (id) {
    case ListMember::constructorCtrl:
    case ListMember::destructorCtrl:
    case ListMember::openCtrl:
    case ListMember::closeCtrl:
    case ListMember::plausibilityCtrl:
    case ListMember::renameCtrl:
        // A carrier's controls are its owner's, which answers for them.
        if (isOwnersCarrier())
            return false;
        // The pairs in controlOfMember and the six case labels above must name the same members. A
        // control member added to the labels alone would reach this lookup without a pair to find,
        // and one added to the pairs alone would never get here.
        accessControlMember(request, constantOfMember(controlOfMember, id));
        return true;
    // Both members share one path. "showPrintDialog" takes no arguments, so it always goes without
    // a printer name, as "printList" does when its optional argument is left out. The count is
    // tested before arguments[0] is read, and with a count of 0 the short-circuit also skips the
    // question whether the model may touch the computer, since the user then picks the printer.
    case ListMember::showPrintDialog:
    case ListMember::printList:
        // A printer named by model code is used only where the model may touch the computer;
        // without a name the print dialog chooses it.
        if (request.argumentCount == 0 || !Interpreter::refuseComputerAccess(request))
            result.setBoolean(DocumentationPrinter::processContext().printInOwnJob(
                request.argumentCount == 0 ? nullptr : request.arguments[0]->getString(),
                [this](DocumentationPrinter& printer) { ListPrintout(printer).print(*this); }));
        // Reached after a refused computer access as well: nothing is printed and no boolean is
        // set here, but the request still counts as answered, so no other family tries it.
        return true;
    // One comparison serves both members. For a list without data isDataEmpty() is true: "empty"
    // compares true with true and gives true, "occupied" compares true with false and gives false.
    // For a list with data both results turn round.
    case ListMember::empty:
    case ListMember::occupied:
        result.setBoolean(isDataEmpty() == (id == ListMember::empty));
        return true;
    case ListMember::full:
        result.setBoolean(isFull());
        return true;
    // The size is that of the rectangle up to the last used column and row, so gaps inside it
    // count. With 3 as the last used column and 4 as the last used row the result is 12, however
    // few of these cells are filled. With 50000 and 50000 the product is 2500000000, more than the
    // 2147483647 a signed 32-bit integer can hold, and the result becomes a real.
    case ListMember::dim:
        // As the product of two integers is: a real where 32 bits do not hold it.
        PlainNumbers::setProduct(lastUsedColumn(), lastUsedRow(), result);
        return true;
    // The mark belongs to the contents, not to the list that is asked. A list that inherits its
    // contents reads and sets the mark of the list it takes them from, so all lists sharing these
    // contents agree on it.
    case ListMember::changed: {
        List& holder = contentsHolder();
        if (!assigning) {
            result.setBoolean((holder.changeMarks_ & 1) != 0);
            // Ownership is taken from this list, not from the holder: a derived list reports 0
            // here although the holder whose mark it has just read owns the contents.
            request.ownership = ownsContents_ ? 1 : 0;
            return true;
        }
        // Only bit 0 is the mark for "changed"; the other bits of changeMarks_ must survive the
        // assignment. With marks of binary 101, assigning false gives 100 and assigning true
        // leaves 101. The operators work on int, hence the cast back to eight bits.
        holder.changeMarks_ = static_cast<std::uint8_t>(
            request.assigned->getBoolean() ? holder.changeMarks_ | 1 : holder.changeMarks_ & ~1);
        // Observers are told after the new mark is stored, so one that reads the member at once
        // sees the new value. There is no comparison with the old mark: assigning true to a list
        // already marked notifies again. The shift binds before the "or", so the class number
        // fills the bits from 16 upwards and the member number the bits below. Bit 0 of
        // observedMembers_ spares the call when nobody observes this member.
        if (holder.observedMembers_ & 1)
            holder.notifyObservers(classNumber << 16 | ListMember::changed);
        return true;
    }
    // The three members differ only in the part they speak of, so the part is worked out once, and
    // reading and refusing are common to all. Only the last step, which does the switching,
    // differs from part to part.
    case ListMember::inheritContents:
    case ListMember::inheritFormat:
    case ListMember::inheritComment: {
        int part = id == ListMember::inheritContents ? contentsPart
                   : id == ListMember::inheritFormat ? formatPart
                                                     : commentPart;
        // Each part has its own record of ownership, so a list may own its format and still
        // inherit its contents. The question must go to the record of the same part as the one
        // chosen above.
        bool owned = part == contentsPart ? ownsContents_
                     : part == formatPart ? ownsFormat()
                                          : ownsComment();
        // The value and the ownership are opposites here: a list with contents of its own gives
        // false for "InheritContents" with ownership 1, and one that inherits them gives true with
        // ownership 0.
        if (!assigning) {
            result.setBoolean(!owned);
            request.ownership = owned ? 1 : 0;
            return true;
        }
        // Tested for both values, so even assigning false is refused for such a list. Reading is
        // answered before this point and works for every list.
        if (!owner_ || heldInACell()) {
            // A list without a path puts an empty text into the message. The string made by
            // value_or is a temporary that lives to the end of this statement, so the pointer from
            // c_str() is valid during the call but must not be kept in a variable for later use.
            result.setErrorIdArg(cannotInheritMessage,
                                 MsgArg::fromString(getPath().value_or("").c_str()));
            return true;
        }
        // True gives up the list's own part in favour of the inherited one, false makes the list
        // the owner of the part. There is no test whether the list is already in the wanted state;
        // that is left to the methods called below.
        bool inherit = request.assigned->getBoolean();
        // Contents and format are switched by setters of their own. The comment has none and uses
        // the general pair instead: revertToOrigin to inherit again, makeOwn to part from the
        // origin. So "InheritComment" set to true ends in revertToOrigin, set to false in makeOwn.
        if (part == contentsPart)
            setInheritContents(inherit);
        else if (part == formatPart)
            setInheritFormat(inherit);
        else if (inherit)
            revertToOrigin(commentPart, nullptr);
        else
            makeOwn(commentPart);
        return true;
    }
    case ListMember::comment:
        // An assignment always goes to the list's own comment; the text of the list it derives
        // from is not written here. To return to the inherited comment a model assigns true to
        // "InheritComment", as an empty text is a comment like any other.
        if (assigning) {
            setOwnComment(request.assigned->getString());
            return true;
        }
        // The pointer is null for a list without a comment, and the script then gets an empty
        // string. A null pointer and an empty comment thus read alike; the ownership set next can
        // still tell an own comment from an inherited one.
        result.setString(comment_ ? comment_ : "");
        request.ownership = ownsComment() ? 1 : 0;
        return true;
    // These three speak of the defaults of the whole list. Formats of single cells, such as those
    // set by "setFontColorCells", are not handled by this case.
    case ListMember::columnWidth:
    case ListMember::fontColor:
    case ListMember::backgroundColor:
        accessWholeListFormat(request, id);
        return true;
    case ListMember::setContextMenu:
        setContextMenuMember(request);
        return true;
    // The families are asked in this order, and the first to return true ends the search, so the
    // later ones never see the request. A family must return false for numbers it does not know
    // and leave the result alone, because the next one works on the same request. If all of them
    // return false, so does performMember.
    default:
        // Searches, sorts and statistics; the other families come with the members of formats,
        // files and editors.
        return performFormatMember(request, id) || performSearchMember(request, id) ||
               performContentMember(request, id) || performDialogMember(request, id) ||
               performFileMember(request, id);
    }
}

// A table as the argument fills the menu, void empties it, and any other value is refused. The
// argument is checked before anything is changed, so after a refusal the list keeps the menu it
// had, shared or own. The row demands exactly one argument, which is why arguments[0] is read
// without a test of the count.
void List::setContextMenuMember(MemberAccess& request) {
    const TransientObject& value = *request.arguments[0];
    const bool clearing = value.getKind() == TransientObject::kindVoid;
    const Table* table = clearing ? nullptr : value.getTable();
    // Void has no table either, so it must be told apart from a wrong type before the null pointer
    // is taken as an error. The message gets the member's name, the refused value and the expected
    // type.
    if (!clearing && !table) {
        request.result->setWrongDataTypeError(request.name, &value, dtTable);
        return;
    }
    // An own menu is refilled where it stands, so that derived lists sharing it see the change
    // and none keeps a menu that was freed.
    if (!ownsContextMenu() || !contextMenu_) {
        // The old pointer has to be saved first: after setOwnContextMenu the member contextMenu_
        // points to the new menu, and propagateShared needs both. The old one may be null, for a
        // list that had no menu at all.
        const BaseMenu* shared = contextMenu_;
        setOwnContextMenu(std::make_unique<BaseMenu>());
        // A list without an owner has nobody to pass the news on to. The new menu is still empty
        // when its pointer is handed round; it is filled further down at the same address, so
        // whoever has taken the pointer over sees the entries without a second round.
        if (owner_)
            owner_->propagateShared(this, shared, contextMenu_, contextMenuPart);
    }
    // Clearing leaves the list with an empty menu of its own, not with a null pointer. A derived
    // list that is given void thereby stops showing the menu it shared, instead of falling back to
    // it.
    if (clearing) {
        contextMenu_->clear();
        return;
    }
    contextMenu_->fromTable(*table, static_cast<std::size_t>(-1));
    contextMenu_->setActive(true);
}

// Reads or assigns the default width, font colour or field colour. The id must be one of these
// three, because anything that is neither width nor font colour is taken for the background
// colour. Reading changes nothing and needs no format, while a valid assignment makes both format
// and contents the list's own.
void List::accessWholeListFormat(MemberAccess& request, std::int32_t id) {
    TransientObject& result = *request.result;
    if (request.mode != MemberAccess::assignment) {
        // A list may have no format yet; each of the three members then reads as 0, and no format
        // is created just to be asked.
        std::uint32_t value = !format_                        ? 0
                              : id == ListMember::columnWidth ? format_->defaultWidth()
                              : id == ListMember::fontColor   ? format_->defaultFontColour()
                                                              : format_->defaultFieldColour();
        // The value passes through an unsigned number into a signed one, so its 32 bits stay the
        // same but a colour with the top bit set reads as negative: 0xFF000000 becomes -16777216.
        // Nothing turns a colour back into the number from 1 to 7 by which it may have been
        // assigned.
        result.setInteger(static_cast<std::int32_t>(value));
        request.ownership = ownsFormat() ? 1 : 0;
        return;
    }
    // The width is judged as a double, before any narrowing. The colours do not use this value but
    // read the assigned object as an integer further down.
    double assigned = request.assigned->numericValue();
    FormatChange change;
    change.wholeList = true;
    if (id == ListMember::columnWidth) {
        // Written as the negation of the valid range so that a value that is not a number is
        // refused too: every comparison with it is false, and the "not" turns that into the error.
        // The test must stay ahead of the cast, since converting a double that the 16-bit type
        // cannot hold is undefined. Fractions are cut off: 80.7 is stored as 80, and 0.5 is
        // refused because it is below 1.
        if (!(assigned >= 1 && assigned <= ListFormat::maxWholeListWidth)) {
            result.setErrorId(CommonMessages::outOfRange);
            return;
        }
        // Own parts come before the write. Until then format_ may be null, as the reading branch
        // allows for, or be the one shared with the origin, which this assignment must not alter.
        // The contents are made own as well, so setting a width ends the inheritance of both. A
        // refused width has returned earlier and leaves the inheritance as it was.
        makeOwn(formatPart);
        makeOwn(contentsPart);
        format_->setDefaultWidth(static_cast<std::int16_t>(assigned));
        return;
    }
    // The numbers 1 to 7 name the basic colours; any other number is the colour itself.
    auto colour =
        static_cast<std::uint32_t>(ListColours::colourOfNumber(request.assigned->getInteger()));
    // The mask names the one property that applyChange is to take over, and the matching field at
    // the column level carries its value. Both have to be set as a pair: a mask without its field
    // would apply whatever the field holds by default.
    if (id == ListMember::fontColor) {
        change.mask = FormatChange::columnFontColour;
        change.levels[FormatChange::column].fontColour = colour;
    } else {
        change.mask = FormatChange::columnFieldColour;
        change.levels[FormatChange::column].fieldColour = colour;
    }
    // Both parts become own here for the same reasons as with the width. Colours have no range to
    // fail, so every assignment of a colour gets this far and ends the inheritance.
    makeOwn(formatPart);
    makeOwn(contentsPart);
    format_->applyChange(change);
}

// Reads or assigns one control of the list, the kind being a constant of IntActList. accessControl
// serves both directions with a single object parameter: on reading it is the result to be filled,
// on writing the value to be stored, and the first argument tells which.
void List::accessControlMember(MemberAccess& request, int controlKind) {
    // Starts as false because accessControl is not called for a list without controls; the
    // ownership then comes out as 0. After a write the flag is not used.
    bool setLocally = false;
    if (request.mode != MemberAccess::assignment) {
        // Reading does not create the controls: without them the result stays as the caller
        // prepared it. Only an assignment calls ensureControls, so merely looking at the members
        // of many lists costs no objects.
        if (controls_)
            controls_->accessControl(false, controlKind, *request.result, setLocally);
        request.ownership = setLocally ? 1 : 0;
        return;
    }
    // The list only reads the assigned value; writing stores it into the control's path.
    auto& assigned = const_cast<TransientObject&>(*request.assigned);
    // A false return means that the value could not be taken as a control, and the error then
    // names the member and "method" as the expected type. The name may be missing from the
    // request, in which case the message gets an empty text in its place.
    if (!ensureControls().accessControl(true, controlKind, assigned, setLocally))
        request.result->setAssignmentTypeError(request.name ? request.name->getText() : "",
                                               "method");
}

// The list whose contents this one shows: itself if it owns them, otherwise the origin for that
// part. A list that neither owns contents nor has an origin stands for itself, so callers get a
// usable reference in every case and need no null test. Writing through the result can change
// another list: assigning "changed" on a derived list sets the mark of its origin and notifies the
// origin's observers.
List& List::contentsHolder() {
    if (ownsContents_)
        return *this;
    List* origin = getOrigin(contentsPart);
    return origin ? *origin : *this;
}

// True if the list's variable is a cell element that belongs to a list. The dynamic_cast gives
// null both for a list without a variable and for one held by another kind of variable, so these
// two answer false without a test of their own. A cell element outside any list answers false too.
// The assignment to the "Inherit" members relies on this to refuse lists in cells, even those with
// an owner.
bool List::heldInACell() const {
    auto* element = dynamic_cast<const ListCellElement*>(variable_);
    return element && element->containingList();
}
