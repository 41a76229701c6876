#include "KorvantCore/registry/MemberRow.h"

#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

std::int32_t modelLanguage = memberEnglish;

namespace {

// The parameter part stops growing beyond this length.
constexpr std::size_t signatureLimit = 1000;

const char* signatureTypeName(std::uint8_t code) {
    return code == dtTolvaneObj ? "any" : dataTypeName(code);
}

class ParameterText {
public:
    explicit ParameterText(std::string& text) : text_(text) {}

    void add(std::string_view piece) {
        if (text_.size() <= signatureLimit)
            text_ += piece;
    }
    // A parameter keyword, after a comma unless it is the first item.
    void item(std::uint8_t code) {
        if (!first_)
            add(",");
        add(signatureTypeName(code));
        first_ = false;
    }
    // The optional part: "[" before its separating comma.
    void openOptional() {
        add("[");
        if (!first_)
            add(",");
        first_ = true;
    }
    void closeOptional(bool open) {
        if (open)
            add(first_ ? "..." : ",...");
        add("]");
        first_ = false;
    }

private:
    std::string& text_;
    bool first_ = true;
};

} // namespace

const MemberTable* MemberRow::owningTable() const {
    const MemberRow* row = this;
    while (!row->isEnd())
        ++row;
    return row->table;
}

std::string MemberRow::formatSignature() const {
    std::string text = formatCall();
    if (notInThisVersion) {
        text += " ";
        text += ResMessage::loadUtf8(MemberDescriptor::notInThisVersionNote).formatUtf8();
    }
    return text;
}

std::string MemberRow::formatCall() const {
    std::string text = name;
    if (help) {
        if (std::strstr(help, "->")) {
            text += help;
            return text;
        }
        text += "(";
        text += help;
        text += ")";
    } else if (parameterTypes[0] != dtVoid || argumentCount != 0) {
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> trailing;
        std::uint8_t repeated = dtVoid;
        bool hasRepetition = false;
        for (int i = 0; i < parameterSlots && parameterTypes[i] != dtVoid; ++i) {
            std::uint8_t code = parameterTypes[i];
            if (code == dtRepeat && !hasRepetition && i + 1 < parameterSlots) {
                hasRepetition = true;
                repeated = parameterTypes[++i];
            } else {
                (hasRepetition ? trailing : before).push_back(code);
            }
        }
        bool bounded = argumentCount >= 0;
        bool open = argumentCount <= openArgumentCount;
        text += "(";
        ParameterText parameters(text);
        if (hasRepetition) {
            // The trailing codes take their share of the minimum first.
            std::size_t fixed = before.size() + trailing.size();
            std::size_t required = minimumCount > static_cast<std::int32_t>(fixed)
                                       ? static_cast<std::size_t>(minimumCount) - fixed
                                       : 0;
            for (std::uint8_t code : before)
                parameters.item(code);
            for (std::size_t i = 0; i < required; ++i)
                parameters.item(repeated);
            parameters.openOptional();
            parameters.item(repeated);
            parameters.closeOptional(true);
            for (std::uint8_t code : trailing)
                parameters.item(code);
        } else {
            std::size_t required =
                bounded
                    ? before.size()
                    : std::min<std::size_t>(before.size(), static_cast<std::size_t>(minimumCount));
            for (std::size_t i = 0; i < required; ++i)
                parameters.item(before[i]);
            if (!bounded && (required < before.size() || open)) {
                parameters.openOptional();
                for (std::size_t i = required; i < before.size(); ++i)
                    parameters.item(before[i]);
                parameters.closeOptional(open);
            }
        }
        text += ")";
    }
    if (resultType != dtVoid) {
        text += " -> ";
        text += signatureTypeName(resultType);
    }
    return text;
}
