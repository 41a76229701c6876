// Fuzz target over method text: any bytes compile in both syntaxes (full, head-only and body
// compiles against the declarations the head left) and the result is released; the text
// converted from the old syntax compiles in the default one. The sanitizers report what the
// compiler and the conversion do wrong; the compile itself may fail.
#include "KorvantCore/methods/OldSyntaxConverter.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/startup/CoreRegistration.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = (CoreRegistration::start(), true);
    (void)started;
    std::string text(reinterpret_cast<const char*>(data), size);
    TypeSpecTable parameters;
    TypeSpecTable locals;
    TypeSpec result{};
    ByteCode code;
    CompileRequest request;
    request.source = text.c_str();
    request.parameters = &parameters;
    request.locals = &locals;
    request.result = &result;
    request.quiet = size % 2 == 0;
    for (bool oldSyntax : {false, true}) {
        request.oldSyntax = oldSyntax;
        for (std::uint8_t mode : {std::uint8_t{255}, std::uint8_t{1}, std::uint8_t{0}}) {
            request.mode = mode;
            CompileEntry::compile(request, code);
        }
    }
    std::string converted = OldSyntaxConverter(nullptr).convert(text);
    request.source = converted.c_str();
    request.oldSyntax = false;
    request.mode = 255;
    CompileEntry::compile(request, code);
    result.destroy();
    return 0;
}
