// The fixed names and static values of the method language. The compiler and the interpreter
// compare a name from compiled code or a path with these handles by identity; the handles are
// queued while the core loads and interned when it starts, so none may be compared before.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ArrayValueMembers.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/ConstSymbol.h"
#include "KorvantCore/script/TransientObject.h"

class KORVANT_CORE_API MethodLanguageStatics {
public:
    static ZYQ_TableString selfName;         // "self": the object holding the running method
    static ZYQ_TableString callerName;       // "?": the object the method was called for
    static ZYQ_TableString unitName;         // "@": the unit passed with the call
    static ZYQ_TableString currentName;      // "current": the call frame's context object
    static ZYQ_TableString rootName;         // "root"
    static ZYQ_TableString rootFolderName;   // "rootfolder"
    static ZYQ_TableString absolutePathName; // ".": the head of an absolute path
    static ZYQ_TableString upName;           // "~": one level up
    static ZYQ_TableString unitPositionName; // ":": object name, ":" and a unit's number
    static ZYQ_TableString valueName;        // "Value": the value of a data object
    static ZYQ_TableString xName;            // "X", "Y", "Z": elements 1 to 3 of an array
    static ZYQ_TableString yName;
    static ZYQ_TableString zName;
    static ZYQ_TableString resultName;       // "result": the method's result variable
    static ZYQ_TableString createName;       // "create": called by the creation instruction
    static ZYQ_TableString errorHandlerName; // "ErrorHandler": called on a run-time error
    static ZYQ_TableString locationName;     // "Location", "Standort": the method object itself
    static ZYQ_TableString standortName;
    static ZYQ_TableString addRefName; // "_AddRef", "_Release": automation reference counts
    static ZYQ_TableString releaseName;
    static ZYQ_TableString indexMemberName; // "PE": an index applied to an object
    static ZYQ_TableString basisName;       // "basis": the root folder object
    static ZYQ_TableString unshareName;     // "unshare": a list attribute's list variable
    static ZYQ_TableString unshareGermanName;

    // The values of the constants "true", "false" and "pi".
    static TransientObject trueValue;
    static TransientObject falseValue;
    static TransientObject piValue;
    // The shared void value: empty frame slots and results not yet computed.
    static TransientObject voidValue;
    // The built-in constants, entered after the built-in functions.
    static ConstSymbol piSymbol;
    static ConstSymbol trueSymbol;
    static ConstSymbol falseSymbol;
    // The other static boolean, by one exclusive-or of addresses.
    static const TransientObject* negate(const TransientObject* boolean);

    // The members of array values.
    static MemberTable arrayMembers;
    // The "Interpreter" block of a model and one suspended call frame ("Intp").
    static KeywordTable interpreterKeywords;
    static KeywordTable frameKeywords;
};
