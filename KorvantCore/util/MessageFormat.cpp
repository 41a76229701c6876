#include "KorvantCore/util/MessageFormat.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/TextConversion.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string numberText(const MsgArgSlot& slot) {
    char text[32];
    switch (slot.kind) {
    case MsgArgSlot::intValue:
        std::snprintf(text, sizeof text, "%d", slot.value.intValue);
        break;
    case MsgArgSlot::unsignedValue:
        std::snprintf(text, sizeof text, "%u", slot.value.unsignedValue);
        break;
    case MsgArgSlot::doubleValue:
        std::snprintf(text, sizeof text, "%.15g", slot.value.doubleValue);
        break;
    default:
        return slot.value.boolValue ? "true" : "false";
    }
    return text;
}

std::string argumentText(const MsgArgSlot& slot, char) {
    const char* text = nullptr;
    if (slot.kind == MsgArgSlot::utf8String)
        text = slot.value.utf8;
    else if (slot.kind == MsgArgSlot::wideString)
        text = slot.value.wide ? BaseDLL::ConvertToUtf8(slot.value.wide) : nullptr;
    else
        return numberText(slot);
    return text ? text : "";
}

std::u16string argumentText(const MsgArgSlot& slot, char16_t) {
    const char16_t* text = nullptr;
    if (slot.kind == MsgArgSlot::wideString) {
        text = slot.value.wide;
    } else if (slot.kind == MsgArgSlot::utf8String) {
        text = slot.value.utf8 ? BaseDLL::ConvertToUnicode(slot.value.utf8) : nullptr;
    } else {
        std::string number = numberText(slot);
        return std::u16string(number.begin(), number.end());
    }
    return text ? text : u"";
}

char*& heapText(MsgArgSlot& slot, char) {
    return slot.value.utf8;
}

char16_t*& heapText(MsgArgSlot& slot, char16_t) {
    return slot.value.wide;
}

MsgArgSlot::Kind heapKind(char) {
    return MsgArgSlot::utf8String;
}

MsgArgSlot::Kind heapKind(char16_t) {
    return MsgArgSlot::wideString;
}

template <typename Unit>
Unit* fillIn(MsgArgSlot* (&arguments)[4], Unit* text, std::size_t capacity) {
    std::size_t length = std::char_traits<Unit>::length(text);
    MsgArgSlot* heapSlot = nullptr;
    int running = 0;
    for (std::size_t pos = 0; pos < length;) {
        if (text[pos] != Unit('%')) {
            ++pos;
            continue;
        }
        if (text[pos + 1] == Unit('%')) {
            std::memmove(text + pos, text + pos + 1, (length - pos) * sizeof(Unit));
            --length;
            ++pos;
            continue;
        }
        int index = running;
        std::size_t placeholder = 1;
        if (text[pos + 1] >= Unit('1') && text[pos + 1] <= Unit('4')) {
            index = text[pos + 1] - Unit('1');
            placeholder = 2;
        }
        MsgArgSlot* slot = index < 4 ? arguments[index] : nullptr;
        if (!slot) {
            pos += placeholder;
            continue;
        }
        arguments[index] = nullptr;
        running = index + 1;
        std::basic_string<Unit> argument = argumentText(*slot, Unit());
        if (argument.size() >= capacity - length) {
            capacity += argument.size();
            if (!heapSlot) {
                heapSlot = &MsgArg::takeSlot();
                heapSlot->kind = heapKind(Unit());
                auto* block = static_cast<Unit*>(BaseDLL::FastMalloc(capacity * sizeof(Unit)));
                std::memcpy(block, text, (length + 1) * sizeof(Unit));
                heapText(*heapSlot, Unit()) = block;
            } else {
                heapText(*heapSlot, Unit()) = static_cast<Unit*>(
                    BaseDLL::FastRealloc1(heapText(*heapSlot, Unit()), capacity * sizeof(Unit)));
            }
            text = heapText(*heapSlot, Unit());
        }
        std::memmove(text + pos + argument.size(), text + pos + placeholder,
                     (length - pos - placeholder + 1) * sizeof(Unit));
        std::memcpy(text + pos, argument.data(), argument.size() * sizeof(Unit));
        length = length - placeholder + argument.size();
        pos += argument.size();
    }
    return text;
}

} // namespace

char* fillInArguments(MsgArgSlot* (&arguments)[4], char* text, std::size_t capacity) {
    return fillIn(arguments, text, capacity);
}

char16_t* fillInArguments(MsgArgSlot* (&arguments)[4], char16_t* text, std::size_t capacity) {
    return fillIn(arguments, text, capacity);
}
