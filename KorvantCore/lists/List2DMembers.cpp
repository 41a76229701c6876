/*
 * Gives scripts access to the members of a two-dimensional list by name. The table of rows maps
 * names, with several spellings to one id, and accessMember passes the id on to performMember,
 * which answers it directly or through a helper. The helpers share a pattern: turn arguments into
 * column and row numbers, check them, take ownership of shared contents or format before changing
 * them, and leave either a value or an error in the request's result. Column and row attributes
 * run through one setter and one getter, steered by a table of attribute masks. Names this class
 * does not know go to List.
 */
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListColours.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace List2DMember {
// The ids tie the name table to the switch in performMember. English, German and outdated
// spellings share an id, so a behaviour is written once however many names lead to it. A new id
// needs a row in the table below and either a case in the switch or an entry in
// lineAttributeMembers; without one of these performMember returns false for it.
enum Id : std::int32_t {
    xDim = 1,
    yDim = 2,
    xDimIndex = 3,
    yDimIndex = 4,
    // Kept apart from xDimIndex because indexExtent computes it differently when the list has a
    // row index. The outdated name indexYDim needs no id of its own: it shares yDimIndex.
    indexXDim = 5,
    maxXDim = 6,
    maxYDim = 7,
    getColumnYDim = 8,
    setCursor = 9,
    cursorX = 10,
    cursorY = 11,
    increment = 12,
    createNestedList = 13,
    copyRangeTo = 14,
    setColumnWidth = 15,
    getColumnWidth = 16,
    setVisibility = 17,
    getVisibility = 18,
    setFormatString = 19,
    getFormatString = 20,
    // The two isAlignment ids have their own cases in performMember, since they take an alignment
    // name besides the line and so fit neither the setter nor the getter of an attribute.
    setAlignmentColumn = 21,
    isAlignmentColumn = 22,
    getAlignmentColumn = 23,
    setEditorRightsColumn = 24,
    getEditorRightsColumn = 25,
    setFontSizeColumn = 26,
    getFontSizeColumn = 27,
    setFontColorColumn = 28,
    getFontColorColumn = 29,
    setBackgroundColorColumn = 30,
    getBackgroundColorColumn = 31,
    setEditorRightsRow = 32,
    getEditorRightsRow = 33,
    setAlignmentRow = 34,
    isAlignmentRow = 35,
    getAlignmentRow = 36,
    setFontSizeRow = 37,
    getFontSizeRow = 38,
    setFontColorRow = 39,
    getFontColorRow = 40,
    setBackgroundColorRow = 41,
    getBackgroundColorRow = 42,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(xDim, "XDim", both, dtInteger),
    member(yDim, "YDim", both, dtInteger),
    member(maxXDim, "MaxXDim", both, dtInteger).writable(),
    member(maxYDim, "MaxYDim", both, dtInteger).writable(),
    member(increment, "increment", english, dtReal).method().args({dtAny, dtAny, dtAny}, -3, 2).help("Column:any, Row:any [, Increment:real]"),
    member(increment, "inkrementiere", german, dtReal).method().args({dtAny, dtAny, dtAny}, -3, 2).help("Spalte:any, Zeile:any [, Inkrement:real]"),
    member(createNestedList, "createNestedList", english, dtList).method().args({dtAny, dtAny, dtString}, -3, 2).help("Column:any, Row:any, [Name:string]"),
    member(createNestedList, "erzeugeSubListe", german, dtList).method().args({dtAny, dtAny, dtString}, -3, 2).help("Spalte:any, Zeile:any, [Name:string]"),
    member(createNestedList, "create", outdated, dtList).method().args({dtAny, dtAny, dtString}, -3, 2),
    member(copyRangeTo, "copyRangeTo", english, dtVoid).method().args({dtListRange, dtAny, dtAny, dtAny}, 4).help("SourceRange:listrange, TargetTable:any, TargetColumn:any, TargetRow:any"),
    member(copyRangeTo, "kopiereBereichNach", german, dtVoid).method().args({dtListRange, dtAny, dtAny, dtAny}, 4).help("Quellbereich:listrange, Zieltabelle:any, Zielspalte:any, Zielzeile:any"),
    member(xDimIndex, "XDimIndex", both, dtInteger),
    member(yDimIndex, "YDimIndex", both, dtInteger),
    member(indexXDim, "indexXDim", outdated, dtInteger).help("XDimIndex/XDimIndex+1"),
    member(yDimIndex, "indexYDim", outdated, dtInteger),
    member(getColumnYDim, "getColumnYDim", english, dtInteger).method().args({dtInteger}, 1).help("ColumnNumber:integer"),
    member(getColumnYDim, "holeSpaltenYDim", german, dtInteger).method().args({dtInteger}, 1).help("SpaltenNummer:integer"),
    member(setCursor, "setCursor", english, dtBoolean).method().args({dtAny, dtAny}, 2).help("Column:any, Row:any"),
    member(setCursor, "setzeZeiger", german, dtBoolean).method().args({dtAny, dtAny}, 2).help("Spalte:any, Zeile:any"),
    member(cursorX, "CursorX", english, dtAny).writable(),
    member(cursorX, "ZeigerX", german, dtAny).writable(),
    member(cursorX, "getCursorX", outdated, dtAny).writable(),
    member(cursorX, "holeZeigerX", outdated, dtAny).writable(),
    member(cursorY, "CursorY", english, dtAny).writable(),
    member(cursorY, "ZeigerY", german, dtAny).writable(),
    member(setColumnWidth, "setColumnWidth", english, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Column:any [, Column:any, ...], ColumnWidth:integer"),
    member(setColumnWidth, "setzeSpaltenBreite", german, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Spalte:any [, Spalte:any, ...], Spaltenbreite:integer"),
    member(getColumnWidth, "getColumnWidth", english, dtInteger).method().args({dtAny}, 1).help("Column:any"),
    member(getColumnWidth, "holeSpaltenbreite", german, dtInteger).method().args({dtAny}, 1).help("Spalte:any"),
    member(setVisibility, "setVisibility", english, dtVoid).method().args({dtRepeat, dtAny, dtBoolean}, openArgumentCount, 2).help("Column:any [, Column:any, ...], Visible:boolean"),
    member(setVisibility, "setzeSichtbarkeit", german, dtVoid).method().args({dtRepeat, dtAny, dtBoolean}, openArgumentCount, 2).help("Spalte:any [, Spalte:any, ...], Sichtbar:boolean"),
    member(getVisibility, "getVisibility", english, dtBoolean).method().args({dtAny}, 1).help("Column:any"),
    member(getVisibility, "holeSichtbarkeit", german, dtBoolean).method().args({dtAny}, 1).help("Spalte:any"),
    member(setFormatString, "setFormatString", english, dtVoid).method().args({dtRepeat, dtAny, dtString}, openArgumentCount, 2).help("Column:any [, Column:any, ...], FormatString:string"),
    member(setFormatString, "setzeFormatString", german, dtVoid).method().args({dtRepeat, dtAny, dtString}, openArgumentCount, 2).help("Spalte:any [, Spalte:any, ...], FormatString:string"),
    member(getFormatString, "getFormatString", english, dtString).method().args({dtAny}, 1).help("Column:any"),
    member(getFormatString, "holeFormatString", german, dtString).method().args({dtAny}, 1).help("Spalte:any"),
    member(setAlignmentColumn, "setAlignmentColumn", english, dtVoid).method().args({dtRepeat, dtAny, dtString}, openArgumentCount, 2).help("Column:any [, Column:any, ...], Alignment:string"),
    member(setAlignmentColumn, "setzeAusrichtungSpalte", german, dtVoid).method().args({dtRepeat, dtAny, dtString}, openArgumentCount, 2).help("Spalte:any [, Spalte:any, ...], Ausrichtung:string"),
    member(isAlignmentColumn, "isAlignmentColumn", english, dtBoolean).method().args({dtAny, dtString}, 2).help("Column:any, Alignment:string"),
    member(isAlignmentColumn, "istAusrichtungSpalte", german, dtBoolean).method().args({dtAny, dtString}, 2).help("Spalte:any, Ausrichtung:string"),
    member(getAlignmentColumn, "getAlignmentColumn", english, dtString).method().args({dtAny}, 1).help("Column:any"),
    member(getAlignmentColumn, "holeAusrichtungSpalte", german, dtString).method().args({dtAny}, 1).help("Spalte:any"),
    member(setEditorRightsColumn, "setEditorRightsColumn", english, dtVoid).method().args({dtRepeat, dtAny, dtBoolean}, openArgumentCount, 2).help("Column:any [, Column:any, ...], ReadOnly:boolean"),
    member(setEditorRightsColumn, "setzeEditorrechteSpalte", german, dtVoid).method().args({dtRepeat, dtAny, dtBoolean}, openArgumentCount, 2).help("Spalte:any [, Spalte:any, ...], NurLesen:boolean"),
    member(getEditorRightsColumn, "getEditorRightsColumn", english, dtBoolean).method().args({dtAny}, 1).help("Column:any"),
    member(getEditorRightsColumn, "holeEditorrechteSpalte", german, dtBoolean).method().args({dtAny}, 1).help("Spalte:any"),
    member(setFontSizeColumn, "setFontsizeColumn", english, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Column:any [, Column:any, ...], FontSize:integer"),
    member(setFontSizeColumn, "setzeSchriftgrößeSpalte", german, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Spalte:any [, Spalte:any, ...], Schriftgröße:integer"),
    member(getFontSizeColumn, "getFontSizeColumn", english, dtInteger).method().args({dtAny}, 1).help("Column:any"),
    member(getFontSizeColumn, "holeSchriftgrößeSpalte", german, dtInteger).method().args({dtAny}, 1).help("Spalte:any"),
    member(setFontColorColumn, "setFontColorColumn", english, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Column:any [, Column:any, ...], FontColor:integer"),
    member(setFontColorColumn, "setzeSchriftfarbeSpalte", german, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Spalte:any [, Spalte:any, ...], Schriftfarbe:integer"),
    member(getFontColorColumn, "getFontColorColumn", english, dtInteger).method().args({dtAny}, 1).help("Column:any"),
    member(getFontColorColumn, "holeSchriftfarbeSpalte", german, dtInteger).method().args({dtAny}, 1).help("Spalte:any"),
    member(setBackgroundColorColumn, "setBackgroundColorColumn", english, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Column:any [, Column:any, ...], BackgroundColor:integer"),
    member(setBackgroundColorColumn, "setzeHintergrundfarbeSpalte", german, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Spalte:any [, Spalte:any, ...], Hintergrundfarbe:integer"),
    member(getBackgroundColorColumn, "getBackgroundColorColumn", english, dtInteger).method().args({dtAny}, 1).help("Column:any"),
    member(getBackgroundColorColumn, "holeHintergrundfarbeSpalte", german, dtInteger).method().args({dtAny}, 1).help("Spalte:any"),
    member(setEditorRightsRow, "setEditorRightsRow", english, dtVoid).method().args({dtRepeat, dtAny, dtBoolean}, openArgumentCount, 2).help("Row:any [, Row:any, ...], ReadOnly:boolean"),
    member(setEditorRightsRow, "setzeEditorrechteZeile", german, dtVoid).method().args({dtRepeat, dtAny, dtBoolean}, openArgumentCount, 2).help("Zeile:any [, Zeile:any, ...], NurLesen:boolean"),
    member(getEditorRightsRow, "getEditorRightsRow", english, dtBoolean).method().args({dtAny}, 1).help("Row:any"),
    member(getEditorRightsRow, "holeEditorrechteZeile", german, dtBoolean).method().args({dtAny}, 1).help("Zeile:any"),
    member(setAlignmentRow, "setAlignmentRow", english, dtVoid).method().args({dtRepeat, dtAny, dtString}, openArgumentCount, 2).help("Row:any [, Row:any, ...], Alignment:string"),
    member(setAlignmentRow, "setzeAusrichtungZeile", german, dtVoid).method().args({dtRepeat, dtAny, dtString}, openArgumentCount, 2).help("Zeile:any [, Zeile:any, ...], Ausrichtung:string"),
    member(isAlignmentRow, "isAlignmentROW", english, dtBoolean).method().args({dtAny, dtString}, 2).help("Row:any, Alignment:string"),
    member(isAlignmentRow, "istAusrichtungZeile", german, dtBoolean).method().args({dtAny, dtString}, 2).help("Zeile:any, Ausrichtung:string"),
    member(getAlignmentRow, "getAlignmentRow", english, dtString).method().args({dtAny}, 1).help("Row:any"),
    member(getAlignmentRow, "holeAusrichtungZeile", german, dtString).method().args({dtAny}, 1).help("Zeile:any"),
    member(setFontSizeRow, "setFontSizeRow", english, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Row:any [, Row:any, ...], FontSize:integer"),
    member(setFontSizeRow, "setzeSchriftgrößeZeile", german, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Zeile:any [, Zeile:any, ...], Schriftgröße:integer"),
    member(getFontSizeRow, "getFontSizeRow", english, dtInteger).method().args({dtAny}, 1).help("Row:any"),
    member(getFontSizeRow, "holeSchriftgrößeZeile", german, dtInteger).method().args({dtAny}, 1).help("Zeile:any"),
    member(setFontColorRow, "setFontColorRow", english, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Row:any [, Row:any, ...], FontColor:integer"),
    member(setFontColorRow, "setzeSchriftfarbeZeile", german, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Zeile:any [, Zeile:any, ...], Schriftfarbe:integer"),
    member(getFontColorRow, "getFontColorRow", english, dtInteger).method().args({dtAny}, 1).help("Row:any"),
    member(getFontColorRow, "holeSchriftfarbeZeile", german, dtInteger).method().args({dtAny}, 1).help("Zeile:any"),
    member(setBackgroundColorRow, "setBackgroundColorRow", english, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Row:any [, Row:any, ...], Backgroundcolor:integer"),
    member(setBackgroundColorRow, "setzeHintergrundfarbeZeile", german, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2).help("Zeile:any [, Zeile:any, ...], Hintergrundfarbe:integer"),
    member(getBackgroundColorRow, "getBackgroundColorRow", english, dtInteger).method().args({dtAny}, 1).help("Row:any"),
    member(getBackgroundColorRow, "holeHintergrundfarbeZeile", german, dtInteger).method().args({dtAny}, 1).help("Zeile:any"),
    member(setFontSizeColumn, "setzeSchriftgroesseSpalte", outdated, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2),
    member(getFontSizeColumn, "holeSchriftgroesseSpalte", outdated, dtInteger).method().args({dtAny}, 1),
    member(setFontSizeRow, "setzeSchriftgroesseZeile", outdated, dtVoid).method().args({dtRepeat, dtAny, dtInteger}, openArgumentCount, 2),
    member(getFontSizeRow, "holeSchriftgroesseZeile", outdated, dtInteger).method().args({dtAny}, 1),
    endOfRows(List2D::members),
};
// clang-format on
} // namespace List2DMember

// The rows end with a reference to this object while the object refers to the rows. Constant
// initialisation on both sides makes that circle harmless: neither waits for code to run at
// start-up, so the table can be used from other static initialisers.
constinit MemberTable List2D::members("List2D", List2DMember::rows);

namespace {

using Value = TransientObject;

constexpr std::uint32_t incompatibleTypesMessage = 8044;
constexpr std::uint32_t illegalDimensionMessage = 8542;
constexpr std::uint32_t notNumericMessage = 8923;
constexpr std::uint32_t invalidValueMessage = 8523;
constexpr std::uint32_t notPositiveMessage = 9604;
constexpr std::uint32_t notAListMessage = 8256;
// The number in a date value counts seconds, while a script gives its increment in days: a step of
// 2 adds 172800. Date-time values take their step unscaled.
constexpr double secondsPerDay = 86400.0;

// The attribute members of columns and rows: the setter, the getter and the attribute (its
// FormatChange mask).
struct LineAttributeMember {
    // performMember compares the requested id with the setter first and then with the getter of
    // each entry, so an id may stand in one entry only; a second one would never be reached.
    std::int32_t setter;
    std::int32_t getter;
    // The mask is passed unchanged to the apply functions and to lineAttribute, and it is also the
    // case label in getLineAttribute that decides how the stored value is turned into a script
    // value.
    std::uint32_t attribute;
    // True when the arguments name rows. It selects the axis for looking up names, the part of a
    // range that is used, and applyRowAttribute instead of applyColumnAttribute.
    bool row;
};
// Rows have fewer entries than columns: width, visibility and format string exist for columns
// alone. An attribute whose stored form differs from what the script sees also needs a case in
// getLineAttribute, otherwise its plain number is returned.
constexpr LineAttributeMember lineAttributeMembers[] = {
    {List2DMember::setColumnWidth, List2DMember::getColumnWidth, FormatChange::columnWidth, false},
    {List2DMember::setVisibility, List2DMember::getVisibility, FormatChange::columnCovered, false},
    {List2DMember::setFormatString, List2DMember::getFormatString, FormatChange::formatString,
     false},
    {List2DMember::setAlignmentColumn, List2DMember::getAlignmentColumn,
     FormatChange::columnJustification, false},
    {List2DMember::setEditorRightsColumn, List2DMember::getEditorRightsColumn,
     FormatChange::columnPermission, false},
    {List2DMember::setFontSizeColumn, List2DMember::getFontSizeColumn, FormatChange::columnFont,
     false},
    {List2DMember::setFontColorColumn, List2DMember::getFontColorColumn,
     FormatChange::columnFontColour, false},
    {List2DMember::setBackgroundColorColumn, List2DMember::getBackgroundColorColumn,
     FormatChange::columnFieldColour, false},
    {List2DMember::setEditorRightsRow, List2DMember::getEditorRightsRow,
     FormatChange::rowPermission, true},
    {List2DMember::setAlignmentRow, List2DMember::getAlignmentRow, FormatChange::rowJustification,
     true},
    {List2DMember::setFontSizeRow, List2DMember::getFontSizeRow, FormatChange::rowFont, true},
    {List2DMember::setFontColorRow, List2DMember::getFontColorRow, FormatChange::rowFontColour,
     true},
    {List2DMember::setBackgroundColorRow, List2DMember::getBackgroundColorRow,
     FormatChange::rowFieldColour, true},
};

// Colour attributes are singled out because setLineAttribute translates small colour numbers for
// them. Applied to a width or a font size, the same translation would turn a legitimate 5 into a
// colour value.
bool isColourAttribute(std::uint32_t attribute) {
    return attribute == FormatChange::columnFontColour ||
           attribute == FormatChange::columnFieldColour ||
           attribute == FormatChange::rowFontColour || attribute == FormatChange::rowFieldColour;
}

// Supplies the member name for error messages, or an empty text when the request carries no name,
// so callers can build the message argument without testing for null.
const char* memberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

// The value kind that a numeric column type gives an incremented void cell, or -1.
int incrementKindOf(std::uint8_t dataType) {
    // ldtInteger is missing on purpose of the caller's order: incrementCell treats integer columns
    // before it looks at this answer, because their step is truncated and range-checked. Columns
    // of other types that fall to the default make the increment fail as not numeric.
    switch (dataType) {
    // Money has no value kind of its own here: an empty money cell becomes a real number.
    case ldtReal:
    case ldtMoney:
        return Value::kindReal;
    case ldtTime:
        return Value::kindTime;
    case ldtDate:
        return Value::kindDate;
    case ldtLength:
        return Value::kindLength;
    case ldtWeight:
        return Value::kindWeight;
    case ldtDateTime:
        return Value::kindDateTime;
    case ldtSpeed:
        return Value::kindSpeed;
    case ldtAcceleration:
        return Value::kindAcceleration;
    default:
        return -1;
    }
}

// The increment of an integer: 1 without one, a real truncated; false when it does not fit.
bool integerIncrement(const Value* step, std::int32_t& out) {
    if (!step) {
        out = 1;
        return true;
    }
    if (step->getKind() == Value::kindInteger) {
        out = step->getInteger();
        return true;
    }
    // Truncation goes towards zero, 2.9 to 2 and -2.9 to -2, and comes before the range test, so
    // the test judges the number that will really be stored. The test in turn must precede the
    // cast, since converting a double outside the range of the integer is undefined.
    double number = std::trunc(step->numericValue());
    if (!Value::fitsInteger(number))
        return false;
    out = static_cast<std::int32_t>(number);
    return true;
}

// One bound of a list range: a number, or void for the given default.
bool rangeBound(const Value* bound, std::int32_t fallback, std::int32_t& out) {
    // An omitted bound and a void one mean the same. copyRangeTo passes 1 as the default for the
    // start of an axis and the last used column or row for its end.
    if (!bound || bound->getKind() == Value::kindVoid) {
        out = fallback;
        return true;
    }
    // An integer is taken over without a test of its sign; the callers' later checks of the whole
    // range have to deal with it.
    if (bound->getKind() == Value::kindInteger) {
        out = bound->getInteger();
        return true;
    }
    // Of the other kinds a real alone is accepted, so a date or a length is refused although it
    // has a numeric value. The comparison is written negated because a NaN fails any comparison
    // and must be refused too. A bound of 3.7 becomes 3, and -0.5 truncates to zero and passes.
    double number = std::trunc(bound->numericValue());
    if (bound->getKind() != Value::kindReal || !(number >= 0) ||
        number > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(number);
    return true;
}

} // namespace

// List collects its members first, and the result is handed to this class's table to be combined
// with the visible members of List2D.
std::unique_ptr<MemberList> List2D::memberTable() {
    return members.collectVisibleMembers(List::memberTable());
}

// The lookup in List is passed as a callable, so the table of this class can be searched first and
// the base class consulted as the fallback.
int List2D::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return List::memberKind(name); });
}

// The class number goes along with the name here, unlike in memberKind, because the lookup yields
// an id and the ids of this file are small numbers that begin at 1 in this class.
std::int32_t List2D::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return List::memberId(name); });
}

// Recognises the names that stand for the plain used extents, in whatever spelling the table
// lists, so that a caller can go on with the Extent value instead of a name. MaxXDim, MaxYDim and
// the index extents yield none: they are limits or depend on the format and must take the way
// through accessMember.
List2D::Extent List2D::extentNamed(const ZYQ_TableStringEntry* name) {
    const MemberRow* row = members.find(name);
    // A row marked as not in this version is treated like an unknown name, although the table does
    // contain it.
    if (!row || row->notInThisVersion)
        return Extent::none;
    switch (row->id) {
    case List2DMember::xDim:
        return Extent::columns;
    case List2DMember::yDim:
        return Extent::rows;
    default:
        return Extent::none;
    }
}

// Hands over two callables: performMember for an id of this table and List's accessMember for the
// rest. Both work on the same request, so the result is written in place whichever of them runs.
bool List2D::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return performMember(request, id); },
        [&] { return List::accessMember(request); });
}

// The return value says whether the id was handled, not whether the operation succeeded. A refused
// index or limit still returns true, with the error in the result; false is left for an id that
// neither the switch nor the attribute table knows.
bool List2D::performMember(MemberAccess& request, std::int32_t id) {
    Value& result = *request.result;
    bool assigning = request.mode == MemberAccess::assignment;
    switch (id) {
    case List2DMember::xDim:
        result.setInteger(lastUsedColumn());
        return true;
    case List2DMember::yDim:
        result.setInteger(lastUsedRow());
        return true;
    case List2DMember::maxXDim:
    case List2DMember::maxYDim: {
        bool columns = id == List2DMember::maxXDim;
        // A list without a format reports -1 as its limit. Since that is also the value compared
        // below, the pointer need not be tested again before the comparison.
        std::int32_t current = !format() ? -1
                               : columns ? format()->maxColumn()
                                         : format()->maxRow();
        // A read leaves the sharing of format and contents as it is and reports in the request
        // whether the format belongs to this list.
        if (!assigning) {
            result.setInteger(current);
            request.ownership = ownsFormat() ? 1 : 0;
            return true;
        }
        // The wanted limit stays a double until admitsLimit has accepted it against the bound of
        // its axis, because the cast below is defined just for values that fit. A refused limit
        // changes nothing in the list.
        double wanted = request.assigned->numericValue();
        std::int32_t bound = columns ? ListBounds::maxColumn : ListBounds::maxRow;
        if (!ListBounds::admitsLimit(wanted, bound)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        auto limit = static_cast<std::int32_t>(wanted);
        // Assigning the limit already in force ends here, before the list is separated from
        // contents or a format it shares, which would cost a copy for no change.
        if (limit == current)
            return true;
        // Contents and format are made this list's own before the dimensions change, so that other
        // lists sharing them keep their limits. The untouched axis is read from format() only
        // after this step, when the format exists even if there was none before.
        makeOwnContents();
        makeOwn(formatPart);
        if (columns)
            setDimensions(limit, format()->maxRow());
        else
            setDimensions(format()->maxColumn(), limit);
        return true;
    }
    case List2DMember::increment:
        incrementCell(request);
        return true;
    case List2DMember::createNestedList:
        createNestedList(request);
        return true;
    case List2DMember::copyRangeTo:
        copyRangeTo(request);
        return true;
    case List2DMember::xDimIndex:
    case List2DMember::indexXDim:
    case List2DMember::yDimIndex:
        indexExtent(request, id);
        return true;
    // The length of a column includes row 0, so a column of length 8 reports 7. A column of length
    // 0 and a list without a store both report 0 instead of -1. A number below 1 is an error,
    // which keeps the index column 0 out of reach here.
    case List2DMember::getColumnYDim: {
        std::int32_t n = request.arguments[0]->getInteger();
        if (n < 1) {
            result.setErrorIdArgs2(notPositiveMessage, MsgArg::fromString(memberName(request)),
                                   MsgArg::fromInt(1));
            return true;
        }
        std::int32_t length = store() ? store()->columnLength(n) : 0;
        result.setInteger(std::max(length - 1, 0));
        return true;
    }
    case List2DMember::setCursor: {
        std::int32_t column = 0;
        std::int32_t row = 0;
        // setCursor answers a bad position with false, not with an error. The error that
        // resolveIndices writes therefore goes into this throwaway value, and the cursor stays
        // where it was.
        Value refused;
        bool accepted =
            resolveIndices(refused, *request.arguments[0], *request.arguments[1], column, row);
        if (accepted)
            List::setCursor(column, row);
        result.setBoolean(accepted);
        return true;
    }
    case List2DMember::cursorX:
    case List2DMember::cursorY:
        accessCursor(request, id == List2DMember::cursorX);
        return true;
    case List2DMember::isAlignmentColumn:
    case List2DMember::isAlignmentRow:
        isAlignmentOfLine(request, id == List2DMember::isAlignmentRow);
        return true;
    default:
        // Reached by the setters and getters of attributes, which have no case above. The last
        // argument false tells setLineAttribute that the final script argument is the value to
        // set.
        for (const LineAttributeMember& line : lineAttributeMembers) {
            if (id == line.setter) {
                setLineAttribute(request, line.attribute, line.row, false);
                return true;
            }
            if (id == line.getter) {
                getLineAttribute(request, line.attribute, line.row);
                return true;
            }
        }
        return false;
    }
}

// Reports how far the header row or the index column reaches. The list must have the matching
// index in its format, a column index for the two column members and a row index for YDimIndex;
// without it the result is an error, even when cells are there.
void List2D::indexExtent(MemberAccess& request, std::int32_t id) {
    Value& result = *request.result;
    bool columns = id != List2DMember::yDimIndex;
    ListFormat* listFormat = format();
    if (!listFormat || !(columns ? listFormat->hasColumnIndex() : listFormat->hasRowIndex())) {
        result.setErrorIdArg(illegalIndexMessage, MsgArg::fromString(displayName()));
        return;
    }
    // Columns are counted along the header, rows along column 0. Both counts include position 0,
    // which the results below take off again.
    std::int32_t count = !store()  ? 0
                         : columns ? store()->headerLength()
                                   : store()->columnLength(0);
    // With a header length of 6, XDimIndex gives 5. The older indexXDim gives 5 without a row
    // index but 6 with one, because it then counts the index column as well. The test for zero
    // keeps an empty header at 0 instead of -1.
    if (id == List2DMember::indexXDim)
        result.setInteger(!listFormat->hasRowIndex() && count != 0 ? count - 1 : count);
    else
        result.setInteger(std::max(count - 1, 0));
}

// Reads or assigns one coordinate of the cursor. A read gives the number even if the cursor was
// set by name.
void List2D::accessCursor(MemberAccess& request, bool column) {
    Value& result = *request.result;
    if (request.mode != MemberAccess::assignment) {
        result.setInteger(column ? cursorColumn() : cursorRow());
        return;
    }
    // resolveIndices works on pairs, so the coordinate that is not being assigned is supplied from
    // the present cursor. For an assignment to CursorX the current row takes the second place, for
    // CursorY the current column takes the first.
    Value current;
    current.setInteger(column ? cursorRow() : cursorColumn());
    std::int32_t newColumn = 0;
    std::int32_t newRow = 0;
    bool accepted = column ? resolveIndices(result, *request.assigned, current, newColumn, newRow)
                           : resolveIndices(result, current, *request.assigned, newColumn, newRow);
    // Just the assigned coordinate is taken from the resolved pair; the other keeps its stored
    // value. On a refusal the result already holds the error and the cursor does not move.
    if (accepted)
        List::setCursor(column ? newColumn : cursorColumn(), column ? cursorRow() : newRow);
}

// Turns one script argument into a column or row number. Integers and reals go to indexNumber,
// strings are looked up as names along the chosen axis, and other kinds end as an unknown index.
// Just the name path tests the sign here, which is why the callers check for a negative line even
// after success.
bool List2D::resolveLine(TransientObject& error, const TransientObject& argument, bool row,
                         std::int32_t& line) {
    if (argument.getKind() == Value::kindInteger || argument.getKind() == Value::kindReal)
        return indexNumber(error, argument, line);
    const char* text = argument.getKind() == Value::kindString ? argument.getString() : nullptr;
    // The second argument picks the axis, 1 for row names and 0 for column names. A value that is
    // no string leaves text null and takes the same failure path as a name that was not found.
    line = text ? findIndexByName(0, row ? 1 : 0, text) : -1;
    if (line >= 0)
        return true;
    error.setErrorIdArg(unknownIndexMessage, MsgArg::fromString(displayName()));
    return false;
}

// Sets one attribute on several lines. For setColumnWidth(2, 5, 80) the count is 3, the first two
// arguments are lines and 80 goes to columns 2 and 5. With removeOwnType there is no value: the
// arguments are all lines and value stays void. Work stops at the first failure, and lines handled
// before it keep their new setting.
void List2D::setLineAttribute(MemberAccess& request, std::uint32_t attribute, bool row,
                              bool removeOwnType) {
    Value& result = *request.result;
    std::int32_t count = request.argumentCount;
    std::int32_t lines = removeOwnType ? count : count - 1;
    // A local copy, because the colour translation below changes it and the caller's argument must
    // stay as it was.
    Value value;
    if (!removeOwnType)
        value.assign(*request.arguments[count - 1]);
    // The numbers 1 to 7 name the basic colours.
    if (isColourAttribute(attribute) && value.getKind() == Value::kindInteger)
        value.setInteger(ListColours::colourOfNumber(value.getInteger()));
    MsgArg listName = MsgArg::fromString(displayName());
    // Applies the value to one line and returns false once the result holds an error, so that both
    // loops below can stop. It captures the value by reference and thus sees the translated
    // colour.
    auto apply = [&](std::int32_t line) {
        if (attribute == FormatChange::prototype)
            return setCommonFormatFlag(result, memberName(request), value, line, false);
        // A message number of 0 means success. Otherwise the error names the list and the argument
        // count, which for a setter is also the position of the value: 3 in setColumnWidth(2, 5,
        // 80).
        std::uint32_t message = row ? applyRowAttribute(line, value, attribute)
                                    : applyColumnAttribute(line, value, attribute, removeOwnType);
        if (message != 0)
            result.setErrorIdArgs2(message, listName, MsgArg::fromInt(count));
        return message == 0;
    };
    for (std::int32_t i = 0; i < lines; ++i) {
        const Value& argument = *request.arguments[i];
        // A range may stand wherever a single line may. It is parsed alone, as one argument, and
        // only its extent along the wanted axis counts: a range over columns 2 to 4 sets columns
        // 2, 3 and 4, both ends included, and its rows are ignored.
        if (argument.rangeBounds()) {
            std::vector<Range> ranges;
            if (!parseRanges(memberName(request), result, ranges, request.arguments + i, 1, true))
                return;
            std::int32_t first = row ? ranges[0].row1 : ranges[0].column1;
            std::int32_t last = row ? ranges[0].row2 : ranges[0].column2;
            for (std::int32_t line = first; line <= last; ++line)
                if (!apply(line))
                    return;
            continue;
        }
        std::int32_t line = 0;
        if (!resolveLine(result, argument, row, line))
            return;
        // resolveLine can succeed with a negative number, which must not reach the format as a
        // line.
        if (line < 0) {
            result.setErrorIdArgs2(invalidValueMessage, listName, MsgArg::fromInt(1));
            return;
        }
        if (!apply(line))
            return;
    }
    // Widths, hidden columns and formats change what the editors show and where.
    relayoutEditors();
    // Set last, after the lines have gone through, so that an error written on the way is not
    // wiped out by the void result.
    result.setVoid();
}

// Reads one attribute of one line and converts its stored form to what the script expects. The
// conversions mirror the meaning of the setter's argument, so a change to one side has to be
// matched on the other.
void List2D::getLineAttribute(MemberAccess& request, std::uint32_t attribute, bool row) {
    Value& result = *request.result;
    std::int32_t line = 0;
    if (!resolveLine(result, *request.arguments[0], row, line))
        return;
    if (line < 0) {
        result.setErrorIdArgs2(invalidValueMessage, MsgArg::fromString(displayName()),
                               MsgArg::fromInt(1));
        return;
    }
    // The cases below use format() without a test. A list that has none therefore gets its own
    // first, which means that even a read can create a format.
    if (!format())
        makeOwn(formatPart);
    switch (attribute) {
    case FormatChange::columnWidth:
        result.setInteger(format()->getColumnWidth(line));
        return;
    case FormatChange::columnCovered:
        // The format stores whether a column is hidden, the script asks whether it is visible,
        // hence the negation.
        result.setBoolean(!format()->isColumnCovered(line));
        return;
    case FormatChange::formatString: {
        // A column without a format string yields a null pointer, which the script sees as an
        // empty string.
        const char* text = format()->getColumnFormatString(line);
        result.setString(text ? text : "");
        return;
    }
    case FormatChange::dataType:
        result.setString(dataTypeName(format()->getColumnDataType(line)));
        return;
    case FormatChange::prototype: {
        CellFormat column;
        format()->getColumnFormat(column, line, false);
        // The cast gives null both for a missing prototype and for one that is no List, so the
        // single test below covers the two cases along with a column whose type is not a list.
        const auto* prototype = dynamic_cast<const List*>(column.prototype);
        if (!isListTyped(column.dataType) || !prototype)
            result.setErrorIdArg(notAListMessage, MsgArg::fromString(""));
        else
            result.setBoolean(prototype->ownershipFlags() & jointFormatFlag);
        return;
    }
    case FormatChange::columnJustification:
    case FormatChange::rowJustification:
        result.setString(
            alignmentName(static_cast<std::uint8_t>(lineAttribute(line, attribute, row))));
        return;
    case FormatChange::columnPermission:
    case FormatChange::rowPermission:
        // The attribute is a code, not a flag. The script's read-only answer is true for code 2
        // alone; other codes read as false.
        result.setBoolean(lineAttribute(line, attribute, row) == 2);
        return;
    case FormatChange::columnFont:
    case FormatChange::rowFont:
        // Font sizes are stored counting from 0 and shown counting from 1, so a stored 0 is
        // returned as 1.
        result.setInteger(static_cast<std::int32_t>(lineAttribute(line, attribute, row)) + 1);
        return;
    default:
        // Colours end here. They are returned as the stored number and are not translated back, so
        // a script that set a basic colour by its number from 1 to 7 does not get that small
        // number from this conversion.
        result.setInteger(static_cast<std::int32_t>(lineAttribute(line, attribute, row)));
        return;
    }
}

// Compares alignment codes, not texts, so any name that alignmentOfName maps to the line's code
// gives true.
void List2D::isAlignmentOfLine(MemberAccess& request, bool row) {
    Value& result = *request.result;
    std::int32_t line = 0;
    if (!resolveLine(result, *request.arguments[0], row, line))
        return;
    MsgArg listName = MsgArg::fromString(displayName());
    if (line < 0) {
        result.setErrorIdArgs2(invalidValueMessage, listName, MsgArg::fromInt(1));
        return;
    }
    // Code 0 stands for a name that is not an alignment. It is reported as an error in argument 2;
    // letting it through would turn a misspelt name into a plain comparison result.
    std::uint8_t code = alignmentOfName(request.arguments[1]->getString());
    if (code == 0) {
        result.setErrorIdArgs2(invalidValueMessage, listName, MsgArg::fromInt(2));
        return;
    }
    std::uint32_t attribute =
        row ? FormatChange::rowJustification : FormatChange::columnJustification;
    result.setBoolean(lineAttribute(line, attribute, row) == code);
}

// Adds a step to one cell and returns the new value. The kind of the present value decides the
// arithmetic; the column's type is consulted when the cell holds no number or date, as an empty
// cell does. Permission, indices, type and step are checked before the single setCell at the end,
// so a refused call leaves the cell unchanged.
void List2D::incrementCell(MemberAccess& request) {
    Value& result = *request.result;
    if (!admitsLanguageWrite(result, displayName()))
        return;
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (!resolveIndices(result, *request.arguments[0], *request.arguments[1], column, row))
        return;
    // Null stands for the omitted third argument and means a step of 1 in the branches below.
    const Value* step = request.argumentCount > 2 ? request.arguments[2] : nullptr;
    Value cell;
    getCell(column, row, cell);
    Value next;
    std::uint8_t kind = cell.getKind();
    std::int32_t integerStep = 1;
    // Shared by integer cells and empty cells of integer columns. It reports a step outside the
    // integer range itself, so the callers just return.
    auto takeIntegerStep = [&] {
        if (integerIncrement(step, integerStep))
            return true;
        result.setErrorId(CommonMessages::outOfRange);
        return false;
    };
    if (kind == Value::kindInteger) {
        if (!takeIntegerStep())
            return;
        // The sum of two integers may leave their range, and signed overflow in a plain addition
        // would be undefined; wrappedSum takes its place. The range check above covers the step,
        // not the sum.
        next.setInteger(PlainNumbers::wrappedSum(cell.getInteger(), integerStep));
    } else {
        double by = step ? step->numericValue() : 1.0;
        // This test relies on the plain number kinds lying side by side in the enumeration from
        // kindReal to kindAcceleration, with date and date-time outside that span. A kind moved
        // into it would skip its own branch below. The kind is preserved: a length stays a length.
        if (kind >= Value::kindReal && kind <= Value::kindAcceleration) {
            next.setNumber(static_cast<Value::Kind>(kind), cell.getNumber() + by);
        } else if (kind == Value::kindDate) {
            // The step is in days and the stored number in seconds: 1.5 adds 129600.
            next.setDate(cell.getNumber() + by * secondsPerDay);
        } else if (kind == Value::kindDateTime) {
            // Unlike a date, a date-time takes the step as it is.
            next.setDateTime(cell.getNumber() + by);
        } else {
            // The cell counts as 0 here, so the step itself becomes the new value, in the kind
            // that the column prescribes. In an integer column a step of 2.9 stores 2, in a date
            // column a step of 2 stores 172800. A column type without a number kind, such as text,
            // is refused.
            std::uint8_t type = cellFormatType(column, row);
            int typedKind = incrementKindOf(type);
            if (type == ldtInteger) {
                if (!takeIntegerStep())
                    return;
                next.setInteger(integerStep);
            } else if (typedKind < 0) {
                result.setErrorId(notNumericMessage);
                return;
            } else {
                next.setNumber(static_cast<Value::Kind>(typedKind),
                               typedKind == Value::kindDate ? by * secondsPerDay : by);
            }
        }
    }
    setCell(column, row, next, true);
    // The script receives the computed value, not the cell read back.
    result.assign(next);
}

// Puts a new list into a cell whose column has a list type and returns the list as it then stands
// in the cell.
void List2D::createNestedList(MemberAccess& request) {
    Value& result = *request.result;
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (!resolveIndices(result, *request.arguments[0], *request.arguments[1], column, row))
        return;
    // The type comes from the cell's format and not from its content, because it also determines
    // which type of list is created. A cell of another type is refused before anything is changed.
    std::uint8_t type = cellFormatType(column, row);
    if (!isListTyped(type)) {
        result.setErrorIdArg(notAListMessage, MsgArg::fromString(memberName(request)));
        return;
    }
    // Must run before the store is written to, so that lists sharing these contents do not receive
    // the new cell.
    makeOwnContents();
    std::string listName;
    // Without a name argument the name is built from the type and the digits of column and row run
    // together: column 2, row 13 give "213".
    if (request.argumentCount > 2)
        listName = request.arguments[2]->getString();
    else
        listName = nestedListName(type, std::to_string(column) + std::to_string(row));
    Value cell;
    cell.setOwnedObject(Value::kindListVar, ListVar::withNewList(type, listName.c_str()), true);
    // Stored as a method stores a list into a cell: in a column with a joint format the cell
    // gets a copy of the column's format list under the new name.
    if (row == 0 && headerShared())
        makeOwn(formatPart);
    // The cell is written directly to the store and not through setCell, so the change has to be
    // announced by hand with cellsChanged. Row 0 is the header, which can be shared with the
    // format; the step before gives this list its own format in that case.
    store()->putCell(column, row, cell);
    cellsChanged(column, row, cellWriteKinds);
    // The result is read back from the cell because the stored list can be a copy of the column's
    // format list, not the object created above. A script that changed the first object would
    // otherwise miss the one in the table.
    getCell(column, row, result);
    resolveCellValue(result);
}

// Stores a value after converting it to the type of the receiving cell. It is called on the target
// list, so the format consulted is the target's and not the source's.
void List2D::setCellConverted(std::int32_t column, std::int32_t row, const TransientObject& value) {
    // A void has nothing to convert, so it empties the cell. Copying a range with gaps thus also
    // clears what the target held at those places.
    if (value.getKind() == Value::kindVoid) {
        clearCell(column, row, false);
        return;
    }
    CellFormat target;
    getFormat(target, column, row);
    Value converted;
    convertToColumnType(value, nullptr, target, converted);
    setCell(column, row, converted, false);
}

// Copies a rectangle of cells into another table or elsewhere in this one. The checks come first
// and the copying last: target, range, target position, and room on both sides. A failed check
// leaves the target untouched.
void List2D::copyRangeTo(MemberAccess& request) {
    Value& result = *request.result;
    const Value& range = *request.arguments[0];
    const Value& targetValue = *request.arguments[1];
    // The cast refuses both a value without a list and a list that is not two-dimensional; the
    // error names argument 2 as the one that should be a table.
    auto* target = dynamic_cast<List2D*>(targetValue.getList());
    if (!target) {
        result.setErrorIdArgs3(incompatibleTypesMessage, MsgArg::fromString(memberName(request)),
                               MsgArg::fromInt(2), MsgArg::fromString("table"));
        return;
    }
    // The bounds stand in the order column, row, column, row. In a table with 8 used columns, a
    // range from column 2 and an open row to an open column and row 5 covers columns 2 to 8 and
    // rows 1 to 5. A value that is no range, and a range whose end lies before its start, are
    // refused with the same message.
    TransientObject* const* bounds = range.rangeBounds();
    std::int32_t column1 = 0;
    std::int32_t row1 = 0;
    std::int32_t column2 = 0;
    std::int32_t row2 = 0;
    if (!bounds || !rangeBound(bounds[0], 1, column1) || !rangeBound(bounds[1], 1, row1) ||
        !rangeBound(bounds[2], lastUsedColumn(), column2) ||
        !rangeBound(bounds[3], lastUsedRow(), row2) || column2 < column1 || row2 < row1) {
        result.setErrorIdArg(illegalDimensionMessage, MsgArg::fromString(memberName(request)));
        return;
    }
    // The position is resolved by the target, so column and row names mean those of the target
    // table, not of the source.
    std::int32_t toColumn = 0;
    std::int32_t toRow = 0;
    if (!target->resolveIndices(result, *request.arguments[2], *request.arguments[3], toColumn,
                                toRow))
        return;
    // Computed in 64 bits because both ends count: rows 0 to 2147483647 make 2147483648, one more
    // than a 32-bit integer holds.
    std::int64_t wide = std::int64_t{column2} - column1 + 1;
    std::int64_t high = std::int64_t{row2} - row1 + 1;
    if (!target->admitsInsertion(result, memberName(request), toColumn, toRow, wide, high) ||
        !admitsRange({column1, row1, column2, row2}, 1, result))
        return;
    // Both fit below the target's bound now.
    auto width = static_cast<std::int32_t>(wide);
    auto height = static_cast<std::int32_t>(high);
    // Done after the last check, so that a refused copy does not separate the target from contents
    // it shares.
    target->makeOwnContents();
    // Within one table each axis runs against the shift along it, so that no cell is read after
    // it was overwritten, whichever way the areas overlap.
    bool same = target == this;
    // Copying columns 1 to 3 to column 2 runs 3 to 4, 2 to 3, 1 to 2. Forwards, column 1 would
    // overwrite column 2 before it was read. Between different tables the order does not matter
    // and stays forwards.
    bool columnsBackwards = same && toColumn > column1;
    // Columns form the outer loop, so the row direction decides when source and target columns
    // coincide, as in a shift straight down.
    bool rowsBackwards = same && toRow > row1;
    Value cell;
    for (std::int32_t i = 0; i < width; ++i) {
        std::int32_t dc = columnsBackwards ? width - 1 - i : i;
        for (std::int32_t j = 0; j < height; ++j) {
            std::int32_t dr = rowsBackwards ? height - 1 - j : j;
            // The cell is held in a value of its own between reading and writing, and the same
            // offsets apply on both sides, so reversing an axis changes the order of the copies
            // but not where a cell lands.
            getCell(column1 + dc, row1 + dr, cell);
            target->setCellConverted(toColumn + dc, toRow + dr, cell);
        }
    }
}

// Lets a caller address a cell with the row alone: a null column argument stands for column 1.
// Otherwise the rules and errors are those of resolveIndices, including names as indices.
bool List2D::resolveCellArguments(TransientObject& error, const TransientObject* columnArgument,
                                  const TransientObject& rowArgument, std::int32_t& column,
                                  std::int32_t& row) {
    Value first;
    first.setInteger(1);
    return resolveIndices(error, columnArgument ? *columnArgument : first, rowArgument, column,
                          row);
}
