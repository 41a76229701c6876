#include "KorvantCore/methods/ApplicationBuiltins.h"

#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/StringTable.h"

#include <cctype>
#include <string_view>

namespace {
namespace application {

using T = TransientObject;

constexpr const char* modelStateNames[] = {"empty", "loaded", "loading", "unloading"};

struct CategoryName {
    std::string_view word;
    std::uint32_t category;
};

constexpr CategoryName categoryNames[] = {
    {"info", consoleInfo},
    {"print", consolePrint},
    {"debug", consoleDebug},
    {"message", consoleMessage},
};

bool sameWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return true;
}

// The categories of words separated by '|'; false for a word that names none.
bool categoriesOf(std::string_view text, std::uint32_t& categories) {
    categories = 0;
    while (true) {
        std::size_t bar = text.find('|');
        std::string_view word = text.substr(0, bar);
        bool known = false;
        for (const CategoryName& name : categoryNames)
            if (sameWord(word, name.word)) {
                categories |= name.category;
                known = true;
            }
        if (!known)
            return false;
        if (bar == std::string_view::npos)
            return true;
        text.remove_prefix(bar + 1);
    }
}

void callVersion(T& result, BuiltinArguments) {
    result.setInteger(static_cast<std::int32_t>(ModelState::currentFileVersion));
}

void callApplicationVersion(T& result, BuiltinArguments) {
    result.setInteger(ApplicationBuiltins::applicationVersion);
}

void callIs64Bit(T& result, BuiltinArguments) {
    result.setBoolean(sizeof(void*) == 8);
}

void callModelFile(T& result, BuiltinArguments) {
    result.setString(ModelState::hasPath() ? ModelState::path().c_str() : "");
}

void callModelState(T& result, BuiltinArguments) {
    int state = Palete::modelState();
    result.setString(state >= 0 && state < static_cast<int>(std::size(modelStateNames))
                         ? modelStateNames[state]
                         : "error");
}

// Whether any of the categories was on before.
void callSetConsoleFilter(T& result, BuiltinArguments a) {
    std::uint32_t categories = 0;
    if (!categoriesOf(a[0].getString(), categories)) {
        result.setInvalidArgValueError(Interpreter::currentFunctionName(), 1);
        return;
    }
    std::uint32_t filter = getConsoleFilter();
    result.setBoolean((filter & categories) != 0);
    setConsoleFilter(a[1].getBoolean() ? filter | categories : filter & ~categories);
}

// The numbers methods know the languages by, from the core's language codes; any other
// language counts as English.
struct LanguageNumber {
    int code;
    std::int32_t number;
};
constexpr LanguageNumber languageNumbers[] = {{10, 0}, {16, 2}, {3, 3}, {24, 4}, {13, 8}};
constexpr std::int32_t englishNumber = 1;

std::int32_t languageNumber(int code) {
    for (const LanguageNumber& language : languageNumbers)
        if (language.code == code)
            return language.number;
    return englishNumber;
}

void callLanguage(T& result, BuiltinArguments) {
    result.setInteger(languageNumber(StringTable::getLanguage()));
}

void callUserInterfaceLanguage(T& result, BuiltinArguments) {
    result.setInteger(languageNumber(Preferences::GetUILanguage()));
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callLanguage, "language", both, kInteger, foldReadsState).describe("The number of the core's language: 0 German, 1 English."),
    builtin(callUserInterfaceLanguage, "UserInterfaceLanguage", both, kInteger, foldReadsState).describe("The number of the user interface's language: 0 German, 1 English, 2 Japanese, 3 Chinese, 4 Russian, 8 Hungarian."),
    builtin(callVersion, "version", outdated, kInteger, foldReadsState).describe("The number of the model-file format this version writes."),
    builtin(callApplicationVersion, "ApplicationVersion", both, kInteger, foldConstant).describe("The application's version, major × 1000000 + minor × 1000 + update."),
    builtin(callIs64Bit, "is64BitApplication", outdated, kBoolean, foldReadsState).describe("Whether the application is a 64-bit program."),
    builtin(callModelFile, "modelFile", both, kString, foldReadsState).describe("The path of the model's file; empty without one."),
    builtin(callModelState, "modelState", both, kString, foldReadsState).describe("\"empty\", \"loaded\", \"loading\" or \"unloading\"."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callSetConsoleFilter, "setConsoleFilter", both, kBoolean, {kString, kBoolean}).describe("Turns console categories \"info|print|debug|message\" on or off; whether any was on."),
};
// clang-format on

} // namespace application
} // namespace

constinit const std::span<const BuiltinRow<0>> ApplicationBuiltins::rows0{
    application::noArgumentRows};
constinit const std::span<const BuiltinRow<2>> ApplicationBuiltins::rows2{
    application::twoArgumentRows};
