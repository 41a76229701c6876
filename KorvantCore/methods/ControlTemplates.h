// The skeletons a method gets when it serves a fixed purpose: a control of an object, the
// close-model hook, an error handler. Each comes in the method's syntax (default or old) and in
// the model's language (German for language code 10, else English).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

class MethodCore;
class NwObj;
class PathVar;

class KORVANT_CORE_API ControlTemplates {
public:
    struct Row {
        std::int32_t kind;
        const char* oldEnglish;
        const char* oldGerman;
        const char* english;
        const char* german;
    };
    // One row per control kind (ControlTemplateTable.cpp).
    static const Row rows[];
    static const std::size_t rowCount;

    // The kind whose skeleton observer methods get.
    static constexpr std::int32_t observerKind = 14;

    // The skeleton of the control kind; null for a kind without one.
    static const char* controlTemplateText(std::int32_t kind, bool oldSyntax);
    // Whether values of the kind name a parameter type: plain values up to objects, time
    // sequences aside.
    static bool isTypedParameterKind(std::uint8_t valueKind);
    // The control kind's skeleton with every " any" parameter of the value kind when it names
    // a parameter type; empty for a control kind without skeleton.
    static std::string typedTemplateText(std::int32_t kind, bool oldSyntax, std::uint8_t valueKind);
    // The skeleton of the method "onclosemodel"; the long one, for a method directly in the root
    // folder, asks whether to save the model first.
    static std::string closeModelTemplateText(bool oldSyntax, bool longForm);
    // The error handler's skeleton; with a declared result, its type text and the placeholder
    // of the value returned.
    static std::string errorHandlerTemplateText(bool oldSyntax, const char* resultType);

    // The control's method, named from the nearest frame or folder at or above the object,
    // gets the kind's skeleton in its syntax unless its source fits `count` to `count + extra`
    // parameters of `kinds` (any result).
    static void applyControlTemplate(NwObj& object, const PathVar& control, std::int32_t kind,
                                     std::int32_t count, const std::uint8_t* kinds,
                                     std::int32_t extra);
    // The control method just made as a user-defined method attribute of its owner gets the
    // kind's skeleton in its syntax, compiled at once; with the name of one of the owner's
    // attributes, the skeleton's " any" parameters take that attribute's kind (unless it is a
    // time sequence or a kind of no plain value). False, nothing changed, for a core that is not
    // such an attribute's own or a kind without a skeleton.
    static bool fillControlTemplate(MethodCore& core, std::int32_t kind, const char* attributeName);
    // The error handler's skeleton goes into the handler's editor, opened for it, as a change the
    // user still applies; with the result of the object when it is a method. Nothing for an
    // encrypted handler, one whose source says more than "is\ndo\nend;", or without an editor.
    static bool insertErrorHandlerTemplate(NwObj& object, MethodCore& handler);
};
