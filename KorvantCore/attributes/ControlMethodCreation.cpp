/*
 * Turns the text of a path field into a method attribute of the object. create first reduces the
 * text to a requested name, then looks for a free variant, then checks that variant as an
 * identifier, and inserts the attribute only after all three succeed. An empty answer means that
 * nothing was inserted.
 */
#include "KorvantCore/attributes/ControlMethodCreation.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

constexpr std::uint32_t nameTakenMessage = 8823;
constexpr std::string_view selfPrefix = "self.";

bool startsWithSelf(const std::string& text) {
    // The length test comes first so that the comparison never reads past the end of a short text.
    return text.size() >= selfPrefix.size() &&
           std::equal(selfPrefix.begin(), selfPrefix.end(), text.begin(), [](char a, char b) {
               // The casts matter because tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool isFree(NwIcon& object, const std::string& name) {
    ZYQ_TableString interned(name.c_str());
    return object.canAddUserAttribute(interned.getEntry());
}

// The name itself, else the first numbered one the object takes; a final "1" gives way to the
// number.
std::optional<std::string> freeName(NwIcon& object, const std::string& name) {
    if (isFree(object, name))
        return name;
    // If "ctrl1" is taken the stem is "ctrl", so the search goes on to "ctrl2" rather than
    // "ctrl11".
    std::string stem = name;
    if (!stem.empty() && stem.back() == '1')
        stem.pop_back();
    for (int number = 1; number <= ControlMethodCreation::lastNumber; ++number) {
        // Numbers are added after the cut to longestName, so a candidate can reach 255 characters:
        // 252 plus "100".
        std::string numbered = stem + std::to_string(number);
        if (isFree(object, numbered))
            return numbered;
    }
    return std::nullopt;
}

} // namespace

std::string ControlMethodCreation::requestedName(const std::string& typed,
                                                 const std::string& defaultName) {
    std::string name = startsWithSelf(typed) ? typed.substr(selfPrefix.size()) : typed;
    // A bare "self." also ends up here and takes the default name; "Dialog.Button" becomes
    // "DialogButton".
    if (name.empty()) {
        name = defaultName.substr(0, longestName);
        if (std::size_t dot = name.find('.'); dot != std::string::npos)
            name.erase(dot, 1);
    }
    return name.substr(0, longestName);
}

std::string ControlMethodCreation::create(NwIcon& object, const std::string& typed,
                                          const std::string& defaultName) {
    std::string requested = requestedName(typed, defaultName);
    std::optional<std::string> name = freeName(object, requested);
    if (!name) {
        ResMessage::loadUtf8With1(nameTakenMessage, MsgArg::fromString(requested.c_str()))
            .showErrorUtf8();
        return {};
    }
    // The check runs on the final, possibly numbered name; a nonzero result is itself the number
    // of the message to show.
    if (std::uint32_t refusal = checkIdentifierName(name->c_str())) {
        ResMessage::loadUtf8With1(refusal, MsgArg::fromString(name->c_str())).showErrorUtf8();
        return {};
    }
    std::unique_ptr<FreeAttr> record = object.newAttribute(name->c_str(), FreeAttr::typeMethod);
    if (!record)
        return {};
    object.insertAttribute(std::move(record), -1);
    return *name;
}
