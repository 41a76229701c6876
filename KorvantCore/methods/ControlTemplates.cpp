/*
 * Chooses and assembles the source text that a new method starts with, and hands it to the method
 * or its editor. A text comes either from the table of control skeletons, looked up by kind, or
 * from the fragments below, which are joined for the close-model method and the error handler. In
 * both cases Variants::pick makes the last choice, from the method's syntax and the model's
 * language. Three entry points change a method: one inserts into an open editor, one lets the
 * method core format the skeleton with parameter kinds, and one sets the source directly with the
 * attribute's type filled in.
 */
#include "KorvantCore/methods/ControlTemplates.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/util/PathVar.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace {

constexpr int germanModelLanguage = 10;
// Values of these kinds name no parameter type of an observer.
constexpr std::uint8_t timeSequenceKind = 10;
// Upper bound of the kinds used as an index into TransientObject::kindTypeNames.
constexpr std::uint8_t lastTypedKind = 13;

// Asked anew at each pick rather than stored, so a changed model language shows in the next text.
// Every code other than the German one leads to the English texts.
bool germanModel() {
    return Palete::modelLanguageCode() == germanModelLanguage;
}

// The texts of one skeleton in the four forms.
struct Variants {
    // The order matters, because all the sets below and the one built from a table row are
    // initialised by position.
    const char* english;
    const char* german;
    const char* oldEnglish;
    const char* oldGerman;

    const char* pick(bool oldSyntax) const {
        if (oldSyntax)
            return germanModel() ? oldGerman : oldEnglish;
        return germanModel() ? german : english;
    }
};

// The old form already ends with "is", so whichever body follows must go on with local variables
// or with "do". The default form needs just the line end.
const Variants closeModelParameter = {
    "param onExitApplication: boolean\n",
    "param AnwendungBeenden: boolean\n",
    "(onExitApplication: boolean)\nis\n",
    "(AnwendungBeenden: boolean)\nis\n",
};
// The old body brings its own "do" and "end;", which close the "is" opened by the parameter text.
const Variants closeModelShortBody = {
    "-- cleanup here",
    "-- hier aufräumen",
    "do\n\t-- cleanup here\nend;",
    "do\n\t-- hier aufräumen\nend;",
};
// An answer of 2 returns before anything is closed, 16 saves first, and other answers go on to
// closing without saving. The old forms declare their variable before "do", since they follow
// directly on the "is" of the parameter text. Each text tests the parameter by the name that
// closeModelParameter gives it in the same language, so the two must be renamed together.
const Variants closeModelLongBody = {
    "var fileName: string\n"
    "switch messageBox(\"Would you like to save your model?\", 50, 2)\n"
    "case 2\n"
    "\treturn\n"
    "case 16\n"
    "\tfileName := selectFileForSave(\"Model Files (*.tolv)|*.tolv||\", getModelFileName)\n"
    "\tsaveModel(fileName)\n"
    "end\n"
    "if onExitApplication\n"
    "\texitApplication\n"
    "else\n"
    "\tcloseModel\n"
    "end\n",
    "var Dateiname: string\n"
    "switch messageBox(\"Möchten Sie Ihr Modell speichern?\", 50, 2)\n"
    "case 2\n"
    "\treturn\n"
    "case 16\n"
    "\tDateiname := selectFileForSave(\"Modelldateien (*.tolv)|*.tolv||\", getModelFileName)\n"
    "\tsichereModell(Dateiname)\n"
    "end\n"
    "if AnwendungBeenden\n"
    "\texitApplication\n"
    "else\n"
    "\tschliesseModell\n"
    "end\n",
    "\tfilname: string;\n"
    "do\n"
    "\tinspect messageBox(\"Would you like to save your model?\", 50, 2)\n"
    "\twhen 2 then\n"
    "\t\treturn;\n"
    "\twhen 16 then\n"
    "\t\tfilname := selectFileForSave(\"Model Files (*.tolv)|*.tolv||\", getModelFileName);\n"
    "\t\tsaveModel(filname);\n"
    "\tend;\n"
    "\tif onExitApplication then\n"
    "\t\texitApplication;\n"
    "\telse\n"
    "\t\tcloseModel;\n"
    "\tend;\n"
    "end;",
    "\tDateiname: string;\n"
    "do\n"
    "\tinspect messageBox(\"Möchten Sie Ihr Modell speichern?\", 50, 2)\n"
    "\twhen 2 then\n"
    "\t\treturn;\n"
    "\twhen 16 then\n"
    "\t\tDateiname := selectFileForSave(\"Modelldateien (*.tolv)|*.tolv||\", getModelFileName);\n"
    "\t\tsichereModell(Dateiname);\n"
    "\tend;\n"
    "\tif AnwendungBeenden then\n"
    "\t\texitApplication;\n"
    "\telse\n"
    "\t\tschliesseModell;\n"
    "\tend;\n"
    "end;",
};

// Ends without a line break, because the result type may still be appended; errorHandlerCatch
// supplies the break. The parameter names are used again in the two sets that follow.
const Variants errorHandlerParameters = {
    "param byref error: string,\n\t  method_path: string,\n\t  line_number: integer",
    "param byref Fehler: string,\n\t  Methodenpfad: string,\n\t  Zeilennummer: integer",
    "(byref error : string;\n method_path : string;\n line_number : integer)",
    "(byref Fehler : string;\n Methodenpfad : string;\n Zeilennummer : integer)",
};
// Stops right after "return", inside the open "if", so that a result placeholder can follow on the
// same line. It is not complete without errorHandlerForward, which ends the statement and closes
// the block.
const Variants errorHandlerCatch = {
    "\n\nif error = \"«error_to_catch»\"\n"
    "\terror := \"\" -- assigning an empty string prevents Korvant from opening the debugger\n"
    "\treturn",
    "\n\nif Fehler = \"«Fehlermeldung»\"\n"
    "\tFehler := \"\" -- eine leere Zeichenkette verhindert, dass Korvant den Debugger öffnet\n"
    "\treturn",
    "\nis\ndo\n\tif error = \"«error_to_catch»\" then\n"
    "\t\terror := \"\"; -- assigning an empty string prevents Korvant from opening the debugger\n"
    "\t\treturn",
    "\nis\ndo\n\tif Fehler = \"«Fehlermeldung»\" then\n"
    "\t\tFehler := \"\"; -- eine leere Zeichenkette verhindert, dass Korvant den Debugger öffnet\n"
    "\t\treturn",
};
// Begins by closing the "if" left open by errorHandlerCatch. The numbers in copy are the lengths
// of the phrases compared: "Unhandled error in" has 18 characters, "Unbehandelter Fehler in" has
// 23. They must change with the wording, or the comparison would fail and an error passed up
// through several methods would get the prefix again at each one.
const Variants errorHandlerForward = {
    "\nend\n\n-- forward an error to the calling method\n"
    "if copy(error, 1, 18) /= \"Unhandled error in\"\n"
    "\terror := \"Unhandled error in '\" + method_path + \"': \" + error\n"
    "end\n",
    "\nend\n\n-- einen Fehler an die aufrufende Methode weitergeben\n"
    "if copy(Fehler, 1, 23) /= \"Unbehandelter Fehler in\"\n"
    "\tFehler := \"Unbehandelter Fehler in '\" + Methodenpfad + \"': \" + Fehler\n"
    "end\n",
    ";\n\tend;\n\n\t-- forward an error to the calling method\n"
    "\tif copy(error, 1, 18) /= \"Unhandled error in\" then\n"
    "\t\terror := \"Unhandled error in '\" + method_path + \"': \" + error;\n"
    "\tend;\n"
    "end;",
    ";\n\tend;\n\n\t-- einen Fehler an die aufrufende Methode weitergeben\n"
    "\tif copy(Fehler, 1, 23) /= \"Unbehandelter Fehler in\" then\n"
    "\t\tFehler := \"Unbehandelter Fehler in '\" + Methodenpfad + \"': \" + Fehler;\n"
    "\tend;\n"
    "end;",
};
// A comment in the generated text that marks where the returned value goes. It is the same in both
// syntaxes, but is given four times because pick expects four forms.
const Variants resultPlaceholder = {
    " /*«result_value»*/",
    " /*«Rückgabewert»*/",
    " /*«result_value»*/",
    " /*«Rückgabewert»*/",
};

} // namespace

// Returns a pointer to a literal from the table, which the caller must not free, or null when no
// row has this kind, as with 20. The callers here test for null before they use it.
const char* ControlTemplates::controlTemplateText(std::int32_t kind, bool oldSyntax) {
    for (std::size_t i = 0; i < rowCount; ++i) {
        const Row& row = rows[i];
        // The fields are passed by name in the order of Variants, because the table rows hold the
        // old syntax first.
        if (row.kind == kind)
            return Variants{row.english, row.german, row.oldEnglish, row.oldGerman}.pick(oldSyntax);
    }
    return nullptr;
}

// Joins parameter and body with no separator; the fragments carry the line breaks themselves. The
// short old English form becomes "(onExitApplication: boolean)", "is", "do", the cleanup comment
// and "end;", each on its own line.
std::string ControlTemplates::closeModelTemplateText(bool oldSyntax, bool longForm) {
    std::string text = closeModelParameter.pick(oldSyntax);
    text += (longForm ? closeModelLongBody : closeModelShortBody).pick(oldSyntax);
    return text;
}

std::string ControlTemplates::errorHandlerTemplateText(bool oldSyntax, const char* resultType) {
    std::string text = errorHandlerParameters.pick(oldSyntax);
    if (resultType) {
        // The old syntax puts the type behind the closing bracket on the same line, the default
        // one on a new line after the parameters.
        text += oldSyntax ? " : " : "\n-> ";
        text += resultType;
    }
    // The order from here on is fixed: the placeholder completes the open "return", and only then
    // may the forwarding part close the "if".
    text += errorHandlerCatch.pick(oldSyntax);
    if (resultType)
        text += resultPlaceholder.pick(oldSyntax);
    text += errorHandlerForward.pick(oldSyntax);
    return text;
}

// Returns true once the template has been handed to the editor. Every refusal comes before that
// call, so the text is then left as it was.
bool ControlTemplates::insertErrorHandlerTemplate(NwObj& object, MethodCore& handler) {
    const char* source = handler.source();
    // Only a method without written code qualifies: null, empty, or exactly the bare old-syntax
    // frame. The comparison is byte for byte, so even one extra blank or a Windows line end counts
    // as code of the user's and is kept.
    if (handler.isEncrypted() || (source && *source && std::strcmp(source, "is\ndo\nend;") != 0))
        return false;
    if (!handler.openEditor())
        return false;
    // Looked up only after openEditor has succeeded, and still tested, as the template goes into
    // the editor and not straight into the source.
    MethodEdit* editor = handler.findEditor();
    if (!editor)
        return false;
    // The cast is valid only after the isKindOf test. Other objects, and methods without a result
    // type, give null and so a handler without a result.
    const TypeSpec* result = object.isKindOf(Method::Class())
                                 ? static_cast<Method&>(object).core().resultType()
                                 : nullptr;
    // Kept in a local because errorHandlerTemplateText takes a plain pointer, which must stay
    // valid during the call. The choice between text and null is made from result, not from
    // whether this string is empty.
    const std::string resultType = result ? result->typeText() : std::string();
    editor->insertTemplate(
        errorHandlerTemplateText(handler.isOldSyntax(), result ? resultType.c_str() : nullptr)
            .c_str());
    return true;
}

// Does nothing when the control names no method or the kind has no skeleton; the caller gets no
// report of either.
void ControlTemplates::applyControlTemplate(NwObj& object, const PathVar& control,
                                            std::int32_t kind, std::int32_t count,
                                            const std::uint8_t* kinds, std::int32_t extra) {
    // The search starts with the object itself, so a frame or folder resolves the control within
    // itself, while another object uses the nearest one around it. If the chain ends without one,
    // resolveMethod is called with null.
    NwObj* frame = &object;
    while (frame && !frame->isFrameOrFolder())
        frame = frame->location();
    MethodCore* core = control.resolveMethod(frame, nullptr);
    if (!core)
        return;
    // The method is resolved first because its own syntax decides which skeleton is taken.
    const char* skeleton = controlTemplateText(kind, core->isOldSyntax());
    if (!skeleton)
        return;
    core->formatSignature(skeleton, count, kinds, MethodCore::anyResultKind, extra);
}

// Accepts 0 to 13 except 10. Callers must ask this before they index the type names, as a kind of
// 0xFF would lie far beyond the accepted range.
bool ControlTemplates::isTypedParameterKind(std::uint8_t valueKind) {
    return valueKind != timeSequenceKind && valueKind <= lastTypedKind;
}

// Gives an empty string when the kind has no skeleton, and the unchanged skeleton when the value
// kind names no parameter type. Otherwise every whole word "any" after a blank is replaced, so in
// kind 14 "(newValue: any)" gets the attribute's type.
std::string ControlTemplates::typedTemplateText(std::int32_t kind, bool oldSyntax,
                                                std::uint8_t valueKind) {
    const char* skeleton = controlTemplateText(kind, oldSyntax);
    if (!skeleton)
        return {};
    std::string text = skeleton;
    if (!isTypedParameterKind(valueKind))
        return text;
    // The blank is part of both the pattern and the replacement: it keeps the end of a word such
    // as "many" from matching, and has to be put back.
    const std::string typed = std::string(" ") + TransientObject::kindTypeNames[valueKind];
    constexpr std::string_view any = " any";
    // Going on at at + 1 passes the blank just handled, so the loop moves forward after a skipped
    // word and also when the inserted type is itself "any".
    for (std::size_t at = text.find(any); at != std::string::npos; at = text.find(any, at + 1)) {
        // Position of the character after the word. With a bracket, a line break or the end of the
        // text there the word is replaced; with a letter, digit or underscore, as in " anything",
        // it is skipped. The cast to unsigned char is needed because isalnum is undefined for
        // negative values, which bytes of UTF-8 umlauts can be.
        const std::size_t end = at + any.size();
        // The type word, not the start of a longer word.
        if (end < text.size() &&
            (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            continue;
        text.replace(at, any.size(), typed);
    }
    return text;
}

// Replaces the source without looking at what it holds, unlike insertErrorHandlerTemplate, so it
// should be called only where existing text may be lost. A false result means that the source was
// not set.
bool ControlTemplates::fillControlTemplate(MethodCore& core, std::int32_t kind,
                                           const char* attributeName) {
    if (!core.ownsSource() || !core.heldByAttribute())
        return false;
    // Stays at 0xFF when no attribute is named or its value cannot be read. That is no typed kind,
    // so the skeleton then keeps "any" instead of the method getting no text.
    std::uint8_t valueKind = 0xFF;
    if (attributeName && *attributeName) {
        TransientObject value;
        MemberAccess request;
        // The request only points to value, so value has to live until accessMember has filled it
        // and its kind has been read.
        request.result = &value;
        ZYQ_TableString name(attributeName);
        request.name = name.getEntry();
        if (core.owner().accessMember(request))
            valueKind = value.getKind();
    }
    const std::string text = typedTemplateText(kind, core.isOldSyntax(), valueKind);
    // Empty here means that the kind has no row, since no skeleton in the table is an empty text.
    if (text.empty())
        return false;
    core.setSource(text.c_str());
    return true;
}
