/*
 * Builds the static table of the members a method offers, together with the inherited names it
 * hides. Several rows can share one id: "methcall" and "methaufr" both carry 1, and "Location",
 * "Standort" and "~" carry 4, so MethodMemberAccess::perform has a single case for the spellings.
 * A further spelling therefore needs just a row, while a new member also needs an id in the enum
 * and a case in perform, whose default branch returns without touching the result. The outdated
 * spellings carry the current English name as their help text.
 */
#include "KorvantCore/methods/MethodMembers.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"

namespace {

// Members of the icon object that a method does not offer.
constinit const char* const methodHiddenNames[] = {
    "InitCtrl",      "AvailableCtrl",    "NotAvailableCtrl", "ConnectCtrl",      "FailCtrl",
    "PauseCtrl",     "InitSt",           "VerfügbarSt",      "NichtVerfügbarSt", "VerbindenSt",
    "StörenSt",      "PausierenSt",      "deleteMovables",   "vernichteBEs",     "initStat",
    "statistics",    "statistik",        "getHTMLCode",      "holeHTMLCode",     "setAniPoint",
    "setzeAniPunkt", "delAniPoint",      "löscheAniPunkt",   "delAniPoints",     "löscheAniPunkte",
    "linkAniPoint",  "verbindeAniPunkt", "unlinkAniPoint",   "löseAniPunkt",     nullptr,
};

} // namespace

namespace MethodMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(methcall, "methcall", english, dtVoid).in(categorySimulation).args({dtTimeOrDateTime, dtRepeat, dtAny}, openArgumentCount, 1).help("CallAt:time/datetime [, Argument1:any, ...]"),
    member(methcall, "methaufr", german, dtVoid).in(categorySimulation).args({dtTimeOrDateTime, dtRepeat, dtAny}, openArgumentCount, 1).help("Zeitpunkt:time/datetime [, Argument1:any, ...]"),
    member(execute, "execute", english, dtVoid).method().in(categorySimulation).args({dtRepeat, dtAny}, openArgumentCount).help("[Argument1:any, ...][, @:object:=@, ?:object:=self]"),
    member(execute, "ausführen", german, dtVoid).method().in(categorySimulation).args({dtRepeat, dtAny}, openArgumentCount).help("[Argument1:any, ...][, @:object:=@, ?:object:=self]"),
    member(newCallChain, "newCallChain", english, dtVoid).method().expert().in(categorySimulation).args({dtRepeat, dtAny}, openArgumentCount).help("[Argument1:any, ...][, @:object:=@, ?:object:=self]"),
    member(newCallChain, "neueAufrufkette", german, dtVoid).method().expert().in(categorySimulation).args({dtRepeat, dtAny}, openArgumentCount).help("[Argument1:any, ...][, @:object:=@, ?:object:=self]"),
    member(location, "Location", english, dtObject).observable(),
    member(location, "~", both, dtObject).observable(),
    member(location, "Standort", german, dtObject).observable(),
    member(deleteMethCall, "deleteMethCall", english, dtVoid).method().expert().in(categorySimulation),
    member(deleteMethCall, "löscheMethAufr", german, dtVoid).method().expert().in(categorySimulation),
    member(checkArguments, "checkArguments", english, dtBoolean).expert().args({dtRepeat, dtAny}, openArgumentCount).help("[Argument1:any, ...]"),
    member(checkArguments, "prüfeArgumente", german, dtBoolean).expert().args({dtRepeat, dtAny}, openArgumentCount).help("[Argument1:any, ...]"),
    member(program, "Program", english, dtString).writable().expert(),
    member(program, "Programm", german, dtString).writable().expert(),
    member(inheritsProgram, "InheritsProgram", english, dtBoolean).expert(),
    member(inheritsProgram, "ErbtProgramm", german, dtBoolean).expert(),
    member(usingNewSyntax, "UsingNewSyntax", english, dtBoolean).writable().expert(),
    member(usingNewSyntax, "VerwendetNeueSyntax", german, dtBoolean).writable().expert(),
    member(encrypt, "encrypt", english, dtBoolean).expert().args({dtString}, 1).help("Key:string"),
    member(encrypt, "verschlüsseln", german, dtBoolean).expert().args({dtString}, 1).help("Key:string"),
    member(decrypt, "decrypt", english, dtBoolean).expert().args({dtString}, 1).help("Key:string"),
    member(decrypt, "entschlüsseln", german, dtBoolean).expert().args({dtString}, 1).help("Key:string"),
    member(load, "load", english, dtBoolean).expert().args({dtString}, 1).help("Filename:string"),
    member(load, "laden", german, dtBoolean).expert().args({dtString}, 1).help("Dateiname:string"),
    member(encrypt, "verschluesseln", outdated, dtBoolean).expert().args({dtString}, 1).help("encrypt"),
    member(decrypt, "entschluesseln", outdated, dtBoolean).expert().args({dtString}, 1).help("decrypt"),
    member(deleteMethCall, "loescheMethAufr", outdated, dtVoid).method().expert().in(categorySimulation).help("deleteMethCall"),
    member(newCallChain, "ausführenNeueAufrufskette", outdated, dtVoid).method().expert().in(categorySimulation).args({dtRepeat, dtAny}, openArgumentCount).help("newCallChain"),
    member(newCallChain, "executeNewCallChain", outdated, dtVoid).method().expert().in(categorySimulation).args({dtRepeat, dtAny}, openArgumentCount).help("newCallChain"),
    endOfRows(Method::members),
};
// clang-format on
} // namespace MethodMember

// constinit makes the build fail if the table would need initialisation at run time, so static
// initialisers elsewhere can use it whatever their order. The rows are defined above it and close
// with a reference back to this table; the hidden names close with a null pointer, which must stay
// last. The handlers of methcall, encrypt, decrypt and load read arguments[0] without looking at
// the count, so they depend on the argument rules in those rows. The writable mark stands on the
// program and usingNewSyntax rows, the two members for which perform has a branch for assignment.
constinit MemberTable Method::members("Method", MethodMember::rows, methodHiddenNames);
