// The members that the method language reaches on a dialog with elements: its settings, its
// callbacks and the values and texts of its elements.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/userdialogs/ElementDialogWindows.h"
#include "KorvantCore/userdialogs/UserDialog.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace UserDialogMember {
enum Id : std::int32_t {
    mapAt = 1,
    unmap,
    getValue,
    setValue,
    setText,
    getPopIndex,
    setPopText,
    setPopIndex,
    locked,
    setVisible,
    showStandardButtons,
    openCallback,
    applyCallback,
    cancelCallback,
    dialogX,
    dialogY,
    dialogWidth,
    dialogHeight,
};

using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(mapAt, "mapAt", english, dtBoolean).method().args({dtInteger, dtInteger}, -2).help("[X:integer, Y:integer]"),
    member(mapAt, "zeigeFenster", german, dtBoolean).method().args({dtInteger, dtInteger}, -2).help("[X:integer, Y:integer]"),
    member(unmap, "unmap", english, dtVoid).method().args({dtBoolean}, 1).help("OK:boolean"),
    member(unmap, "schliesseFenster", german, dtVoid).method().args({dtBoolean}, 1).help("OK:boolean"),
    member(getValue, "getValue", english, dtString).method().args({dtString}, 1).help("DialogElement:string"),
    member(getValue, "holeWert", german, dtString).method().args({dtString}, 1).help("DialogElement:string"),
    member(setValue, "setValue", english, dtBoolean).method().args({dtString, dtString}, 2).help("DialogElement:string, Text:string"),
    member(setValue, "setzeWert", german, dtBoolean).method().args({dtString, dtString}, 2).help("DialogElement:string, Text:string"),
    member(setText, "setText", outdated, dtBoolean).method().args({dtString, dtString}, 2).help("DialogElement:string, Text:string"),
    member(setText, "setzeText", outdated, dtBoolean).method().args({dtString, dtString}, 2).help("DialogElement:string, Text:string"),
    member(getPopIndex, "getPopIndex", outdated, dtInteger).method().args({dtString}, 1).help("DialogElement:string"),
    member(getPopIndex, "holePopIndex", outdated, dtInteger).method().args({dtString}, 1).help("DialogElement:string"),
    member(setPopText, "setPopText", outdated, dtBoolean).method().args({dtString, dtAny}, 2).help("DialogElement:string, List:any"),
    member(setPopText, "setzePopText", outdated, dtBoolean).method().args({dtString, dtAny}, 2).help("DialogElement:string, List:any"),
    member(setPopIndex, "setPopIndex", outdated, dtBoolean).method().args({dtString, dtInteger}, 2).help("DialogElement:string, Entry:integer"),
    member(setPopIndex, "setzePopIndex", outdated, dtBoolean).method().args({dtString, dtInteger}, 2).help("DialogElement:string, Entry:integer"),
    member(locked, "Locked", english, dtBoolean).writable(),
    member(locked, "Verriegelt", german, dtBoolean).writable(),
    member(setVisible, "setVisible", english, dtBoolean).method().args({dtString, dtBoolean}, 2).help("DialogElement:string, Visible:boolean"),
    member(setVisible, "sichtbarkeit", german, dtBoolean).method().args({dtString, dtBoolean}, 2).help("DialogElement:string, Visible:boolean"),
    member(showStandardButtons, "ShowStandardButtons", english, dtBoolean).writable(),
    member(showStandardButtons, "ZeigeStandardKnöpfe", german, dtBoolean).writable(),
    member(showStandardButtons, "ZeigeStandardKnoepfe", outdated, dtBoolean).writable().help("ZeigeStandardKnöpfe"),
    member(openCallback, "OpenCallback", english, dtMethod).writable(),
    member(openCallback, "ÖffnenCallback", german, dtMethod).writable(),
    member(openCallback, "OeffnenCallback", outdated, dtMethod).writable().help("ÖffnenCallback"),
    member(applyCallback, "ApplyCallback", english, dtMethod).writable(),
    member(applyCallback, "AnwendenCallback", german, dtMethod).writable(),
    member(cancelCallback, "CancelCallback", english, dtMethod).writable(),
    member(cancelCallback, "AbbrechenCallback", german, dtMethod).writable(),
    member(dialogX, "DialogX", both, dtInteger).writable(),
    member(dialogY, "DialogY", both, dtInteger).writable(),
    member(dialogWidth, "DialogWidth", english, dtInteger).writable(),
    member(dialogWidth, "DialogBreite", german, dtInteger).writable(),
    member(dialogHeight, "DialogHeight", english, dtInteger).writable(),
    member(dialogHeight, "DialogHöhe", german, dtInteger).writable(),
    member(dialogHeight, "DialogHoehe", outdated, dtInteger).writable().help("DialogHöhe"),
    endOfRows(UserDialog::members),
};
// clang-format on
} // namespace UserDialogMember

constinit MemberTable UserDialog::members("UserDialog", UserDialogMember::rows);

namespace {

constexpr std::uint32_t unknownElementMessageId = 9177;
constexpr std::uint32_t argumentCountMessage = 8040;
constexpr std::uint32_t notAListMessage = 8044;
constexpr std::uint32_t onlyForInputMessageId = 9027;
constexpr std::size_t longestPopEntry = 255;

std::string argumentText(const TransientObject& value) {
    const char* text = value.getString();
    return text ? text : "";
}

// An integer as it is, a real cut towards zero within the 32-bit range, anything else 0.
std::int64_t integerOfValue(const TransientObject& value) {
    if (value.getKind() == TransientObject::kindInteger)
        return value.getInteger();
    if (value.getKind() == TransientObject::kindReal) {
        const double real = value.getNumber();
        return real >= std::numeric_limits<std::int32_t>::min() &&
                       real <= std::numeric_limits<std::int32_t>::max()
                   ? static_cast<std::int64_t>(real)
                   : 0;
    }
    return 0;
}

} // namespace

std::unique_ptr<MemberList> UserDialog::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int UserDialog::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t UserDialog::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool UserDialog::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

bool UserDialog::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessDialogMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

bool UserDialog::accessDialogMember(std::int32_t id, MemberAccess& request) {
    namespace M = UserDialogMember;
    TransientObject& result = *request.result;
    const bool assign = request.mode == MemberAccess::assignment;
    const TransientObject* value = request.assigned;
    auto mark = [&](Own bit) { request.ownership = owns(bit) ? 1 : 0; };
    if ((id >= M::getValue && id <= M::setPopIndex) || id == M::setVisible) {
        const std::string name = argumentText(*request.arguments[0]);
        DialogElement* element = findElement(name);
        if (!element) {
            const std::string path = getPath().value_or("");
            result.setErrorIdArgs2(unknownElementMessageId, MsgArg::fromString(name.c_str()),
                                   MsgArg::fromString(path.c_str()));
            return true;
        }
        const auto at = std::find_if(elements_.begin(), elements_.end(),
                                     [&](const auto& one) { return one.get() == element; });
        return elementMember(id, request, *element,
                             static_cast<std::size_t>(at - elements_.begin()));
    }
    switch (id) {
    case M::mapAt:
        if (request.argumentCount == 1) {
            result.setErrorIdArgs3(argumentCountMessage,
                                   MsgArg::fromString(request.name ? request.name->getText() : ""),
                                   MsgArg::fromInt(1), MsgArg::fromInt(2));
            return true;
        }
        result.setBoolean(request.argumentCount == 2
                              ? this->mapAt(request.arguments[0]->getInteger(),
                                            request.arguments[1]->getInteger())
                              : this->mapAt());
        return true;
    case M::unmap:
        request.arguments[0]->getBoolean() ? apply() : cancel();
        closeWindow();
        result.setVoid();
        return true;
    case M::locked:
        if (assign) {
            behavior_ = value->getBoolean() ? opensUserDialog : opensDefinition;
            flags_ |= ownBehavior;
            propagateToDerivatives();
        } else {
            result.setBoolean(behavior_ == opensUserDialog);
            mark(ownBehavior);
        }
        return true;
    case M::showStandardButtons:
        if (assign) {
            showStandardButtons_ = value->getBoolean() ? 1 : 0;
            flags_ |= ownShowStandardButtons;
        } else {
            result.setBoolean(showStandardButtons_ == 1);
            mark(ownShowStandardButtons);
        }
        return true;
    case M::openCallback:
    case M::applyCallback:
    case M::cancelCallback: {
        const int which = id - M::openCallback;
        const Own bit = static_cast<Own>(ownOpenCallback << which);
        PathVar& path = callbacks_[which];
        if (assign) {
            if (!owns(bit)) {
                path.clear();
                flags_ |= bit;
            }
            path.assignValue(*value);
            // The derived dialogs hold copies of the path, not the path itself.
            propagateToDerivatives();
        } else {
            if (NwObj* reached = path.resolveObject(getFrameOrFolder()))
                result.setObject(reached);
            else
                result.setVoid();
            mark(bit);
        }
        return true;
    }
    case M::dialogX:
    case M::dialogY:
    case M::dialogWidth:
    case M::dialogHeight: {
        const int which = id - M::dialogX;
        std::int16_t* const fields[] = {&dialogX_, &dialogY_, &dialogWidth_, &dialogHeight_};
        const Own bit = static_cast<Own>(ownX << which);
        if (assign) {
            *fields[which] = static_cast<std::int16_t>(integerOfValue(*value));
            flags_ |= bit;
            propagateToDerivatives();
        } else {
            result.setInteger(*fields[which]);
            mark(bit);
        }
        return true;
    }
    }
    return false;
}

bool UserDialog::elementMember(std::int32_t id, MemberAccess& request, DialogElement& element,
                               std::size_t index) {
    namespace M = UserDialogMember;
    TransientObject& result = *request.result;
    switch (id) {
    case M::getValue:
        takeValue(index);
        result.setString(element.value().c_str());
        return true;
    case M::setValue:
        if (element.kind() != DialogElement::input) {
            ResMessage::loadUtf8(onlyForInputMessageId).print(consoleMessage);
            result.setBoolean(false);
            return true;
        }
        element.setValueText(argumentText(*request.arguments[1]));
        if (window_)
            window_->setInputText(static_cast<std::uint16_t>(firstControlId + index),
                                  element.valueText());
        result.setBoolean(true);
        return true;
    case M::setText:
        if (element.kind() == DialogElement::dropDownList) {
            result.setBoolean(false);
            return true;
        }
        element.setText(argumentText(*request.arguments[1]));
        if (window_)
            window_->setText(static_cast<std::uint16_t>(firstControlId + index), element.text());
        result.setBoolean(true);
        return true;
    case M::setPopIndex:
        // The value follows when the element takes its control's value.
        result.setBoolean(window_ && element.kind() == DialogElement::dropDownList &&
                          window_->setSelection(static_cast<std::uint16_t>(firstControlId + index),
                                                request.arguments[1]->getInteger() - 1));
        return true;
    case M::getPopIndex: {
        const bool listed =
            element.kind() == DialogElement::dropDownList && !element.entries().empty();
        const std::int32_t shown =
            window_ ? window_->selection(static_cast<std::uint16_t>(firstControlId + index)) + 1
                    : element.valueIndex();
        result.setInteger(listed ? std::max(shown, 1) : 0);
        return true;
    }
    case M::setPopText: {
        const List* list = request.arguments[1]->getList();
        if (!list || list->getClass() != List_1D::Class()) {
            result.setErrorIdArgs3(notAListMessage, MsgArg::fromString("setPopText"),
                                   MsgArg::fromInt(2), MsgArg::fromString("STACK/QUEUE/LIST"));
            return true;
        }
        std::string joined;
        bool any = false;
        TransientObject cell;
        for (std::int32_t row = 1; row <= list->lastUsedRow(); ++row) {
            list->getCell(1, row, cell);
            if (cell.getKind() == TransientObject::kindVoid)
                continue;
            std::string text;
            cell.printOn(text);
            if (any)
                joined += DialogElement::entrySeparator;
            joined += text.substr(0, longestPopEntry);
            any = true;
        }
        if (!any) {
            result.setBoolean(false);
            return true;
        }
        element.setText(joined);
        if (element.kind() == DialogElement::dropDownList) {
            const auto id = static_cast<std::uint16_t>(firstControlId + index);
            const std::int32_t shown =
                std::max(window_ ? window_->selection(id) + 1 : element.valueIndex(), 1);
            element.setValueIndex(shown > list->lastUsedRow() ? 1 : shown);
            if (window_) {
                window_->setEntries(id, element.entries());
                window_->setSelection(id, element.valueIndex() - 1);
            }
        } else {
            element.setValueText({});
            element.setValueIndex(0);
        }
        result.setBoolean(true);
        return true;
    }
    case M::setVisible: {
        const bool visible = request.arguments[1]->getBoolean();
        result.setBoolean(element.visible() != visible);
        element.setVisible(visible);
        if (window_)
            window_->setShown(static_cast<std::uint16_t>(firstControlId + index), visible);
        return true;
    }
    }
    return false;
}
