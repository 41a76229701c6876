/*
 * Keeps a list of texts with a one-based selection, draws the selected text on a button face and
 * opens a choice window on a left release. own_ records separately for items and value whether the
 * object has its own or follows its origin; items_ and value_ hold a copy either way, so reading
 * never asks the origin. setSelection runs the control and tells the observers, while setItems,
 * applyListSettings and loading set this object's fields directly. Script assignments and applied
 * settings go on to derived lists through propagateToDerivatives, and files store just the own
 * parts.
 */
#include "KorvantCore/displays/NwDropDownList.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/displays/DropDownListWindows.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/WindowMessage.h"

#include <algorithm>
#include <array>

namespace NwDropDownListMember {
enum Id : std::int32_t {
    value = NwDropDownList::valueMemberId,
    // Takes 2, between the ids 1 and 3 that the header fixes for its neighbours; a new entry
    // placed here would shift it.
    item,
    items = NwDropDownList::itemsMemberId
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(value, "Value", english, dtInteger).observable().writable(),
    member(value, "Wert", german, dtInteger).observable().writable(),
    member(item, "Item", english, dtString).writable(),
    member(item, "Eintrag", german, dtString).writable(),
    member(items, "Items", english, dtArray).writable(),
    member(items, "Einträge", german, dtArray).writable(),
    endOfRows(NwDropDownList::members),
};
// clang-format on
} // namespace NwDropDownListMember

namespace NwDropDownListKeyword {
// Starts at 1 because readFrom takes 0 from the keyword search as not found, and 0 also closes the
// rows.
enum Id : std::int32_t { value = 1, items };

constinit const KeywordRow rows[] = {
    {value, "dropDownListValue"},
    {items, "dropDownListItems"},
    {0, nullptr},
};
} // namespace NwDropDownListKeyword

constinit MemberTable NwDropDownList::members("NwDropDownList", NwDropDownListMember::rows);
constinit KeywordTable NwDropDownList::keywords("NwDropDownList", NwDropDownListKeyword::rows);

XQHRuntimeClass NwDropDownList::myXQHRuntimeClass = {&NwButton::myXQHRuntimeClass, 0, 0,
                                                     "NwDropDownList", sizeof(NwDropDownList)};
std::int32_t NwDropDownList::classNumber = 0;

const ClassFactory::Registration NwDropDownList::factory = {
    "NwDropDownList", "NwDropDownList",
    [](int mode) -> NwObj* { return new NwDropDownList(nullptr, mode); }};

namespace {

constexpr std::int32_t textInset = 3;
// Keeps the text clear of the arrow, whose left tip lies 10 pixels from the right edge of the
// face.
constexpr std::int32_t arrowSpace = 15;

} // namespace

NwDropDownList::NwDropDownList(NwDropDownList* templateObject, int mode)
    : NwButton(templateObject, mode) {
    // Without a template everything is own and the standard icon is chosen, except in modeCopy,
    // where the marks stay 0 and no icon is selected.
    if (!templateObject) {
        if (mode != modeCopy) {
            own_ = ownAll;
            selectIconByNameId(iconNameId);
        }
        return;
    }
    value_ = templateObject->value_;
    items_ = templateObject->items_;
    // A new class owns both parts and a duplicate takes over the template's marks. In other modes
    // own_ stays 0, so the object starts with the template's data but follows its origin.
    if (mode == modeNewClass)
        own_ = ownAll;
    else if (mode == modeDuplicate)
        own_ = templateObject->own_;
}

const XQHRuntimeClass* NwDropDownList::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwDropDownList::cloneObject(int mode) {
    return new NwDropDownList(this, mode);
}

std::size_t NwDropDownList::memUsage() const {
    std::size_t size = NwButton::memUsage();
    // Inherited items are not counted. Own ones add 16 plus 8 for each reserved slot, so a
    // capacity of 4 adds 48.
    if (own_ & ownItems)
        size += 16 + 8 * items_.capacity();
    return size;
}

// Null also when the origin is some other kind of object, so callers treat such a list as having
// nothing to inherit.
NwDropDownList* NwDropDownList::originList() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwDropDownList*>(from) : nullptr;
}

std::string NwDropDownList::selectedText() const {
    // With three items the numbers 1 to 3 map to indexes 0 to 2; 0 or a number beyond the list
    // gives an empty text.
    if (value_ < 1 || value_ > static_cast<std::int32_t>(items_.size()))
        return {};
    return items_[static_cast<std::size_t>(value_ - 1)];
}

void NwDropDownList::setItems(std::vector<std::string> items) {
    own_ |= ownItems;
    items_ = std::move(items);
    // A shorter list pulls the selection back to its last item: number 5 becomes 3 when three
    // items remain. The control does not run and no observer is told.
    value_ = std::min(value_, static_cast<std::int32_t>(items_.size()));
    repaintNow();
}

void NwDropDownList::setSelection(std::int32_t number) {
    if (number < 0 || number > static_cast<std::int32_t>(items_.size()) || number == value_)
        return;
    // Mark and number are set before the control runs and the observers are told, so both already
    // find the new selection.
    own_ |= ownValue;
    value_ = number;
    runControl();
    // The class number fills the upper part and the member id the lower 16 bits: class number 5
    // would give 5 * 65536 + 1 = 327681.
    notifyObservers((classNumber << 16) + valueMemberId);
    repaintNow();
}

NwDropDownList::ListSettings NwDropDownList::listSettings() const {
    const auto own = originList() ? static_cast<std::uint8_t>(own_ & ownAll) : std::uint8_t{ownAll};
    return {items_, value_, own};
}

void NwDropDownList::applyListSettings(const ListSettings& wanted) {
    const NwDropDownList* from = originList();
    const bool ownList = !from || (wanted.own & ownItems);
    // A number only has meaning within its list, so own items force an own value even if only
    // ownItems was wanted.
    const bool ownNumber = ownList || (wanted.own & ownValue);
    own_ = static_cast<std::uint8_t>((own_ & ~ownAll) | (ownList ? ownItems : 0) |
                                     (ownNumber ? ownValue : 0));
    items_ = ownList ? wanted.items : from->items_;
    const auto count = static_cast<std::int32_t>(items_.size());
    // A wanted number outside the items is ignored and the old one stays, limited to the new
    // count: with old value 6, wanted 7 and four items, the result is 4.
    if (!ownNumber)
        value_ = from->value_;
    else if (wanted.value >= 0 && wanted.value <= count)
        value_ = wanted.value;
    value_ = std::min(value_, count);
    propagateToDerivatives();
    repaintNow();
}

void NwDropDownList::passOnToDerivatives(bool loading) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(Class()))
            continue;
        auto* list = static_cast<NwDropDownList*>(derived);
        // Items go first, because setSelection below checks the number against the derived list's
        // items.
        if (!(list->own_ & ownItems))
            list->items_ = items_;
        if (!(list->own_ & ownValue)) {
            if (loading) {
                list->value_ = value_;
            } else {
                // setSelection marks the value as own, so the mark is removed again; otherwise the
                // derived list would stop following after its first update. If the number exceeds
                // the derived list's own items, setSelection leaves its value unchanged.
                list->setSelection(value_);
                list->own_ &= static_cast<std::uint8_t>(~ownValue);
            }
        }
        list->invalidate3DGraphic();
        // Goes down level by level with the same loading flag, handing on what the derived list
        // now holds, which may be its own items or value.
        list->passOnToDerivatives(loading);
    }
}

void NwDropDownList::propagateToDerivatives() {
    invalidate3DGraphic();
    NwButton::propagateToDerivatives();
    passOnToDerivatives(false);
}

void NwDropDownList::executeCommand(ObjCommand& command) {
    // The release ends here and does not reach NwButton; the control runs later, from
    // setSelection, when the number really changes.
    if (command.kind == ObjCommand::input && command.message == WindowMessage::leftButtonUp) {
        openChoice();
        return;
    }
    NwButton::executeCommand(command);
}

void NwDropDownList::openChoice() {
    DropDownListWindows* windows = DropDownListWindows::installed();
    const auto* frame = dynamic_cast<const Network*>(location());
    const FrameWindowRecord* window = frame ? frame->windowRecord() : nullptr;
    if (!windows || items_.empty() || isClass() || !window)
        return;
    // An icon's rectangle may be missing, and an empty one is used then; without an icon the
    // button face gives the place.
    const Rect place = usesIcon() ? getIconRect(true).value_or(Rect{}) : faceRect(metresPerPixel());
    // The frame's zoom and the window's scroll take the place into the view's pixels.
    DeviceContext mapping(0, 0, 0);
    mapping.takeSettingsOf(window->deviceContext);
    const DeviceContext::Point scroll = window->view->scrollPosition();
    // Scrolling moves the content the opposite way, hence the minus signs: scrolled down by 40, a
    // point at 200 appears at 160.
    mapping.setViewportOrigin({-scroll.x, -scroll.y});
    const DeviceContext::Point from = mapping.toDevice({place.left, place.top});
    const DeviceContext::Point to = mapping.toDevice({place.right, place.bottom});
    windows->open(*this, *window->view, Rect{from.x, from.y, to.x, to.y});
}

// Members

std::unique_ptr<MemberList> NwDropDownList::memberTable() {
    return members.collectVisibleMembers(NwButton::memberTable());
}

int NwDropDownList::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwButton::memberKind(name); });
}

std::int32_t NwDropDownList::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwButton::memberId(name); });
}

bool NwDropDownList::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwButton::canAddUserAttribute(name); });
}

bool NwDropDownList::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessListMember(id, request); },
        [&] { return NwButton::accessMember(request); });
}

// Returns true once the id is handled, even if the assignment was refused; the refusal shows as an
// error id in the result. False means the id is unknown here.
bool NwDropDownList::accessListMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Every mode other than assignment counts as a read and also reports whether the part is own
    // (1) or inherited (0).
    if (request.mode != MemberAccess::assignment) {
        switch (id) {
        case NwDropDownListMember::value:
            result.setInteger(value_);
            request.ownership = (own_ & ownValue) ? 1 : 0;
            return true;
        case NwDropDownListMember::item:
            result.setString(selectedText().c_str());
            request.ownership = (own_ & ownValue) ? 1 : 0;
            return true;
        case NwDropDownListMember::items: {
            // The pointers refer to the strings in items_, so the list must not change until the
            // result has been set.
            std::vector<const char*> texts;
            texts.reserve(items_.size());
            for (const std::string& text : items_)
                texts.push_back(text.c_str());
            result.setStringArray(texts.data(), static_cast<std::int32_t>(texts.size()));
            request.ownership = (own_ & ownItems) ? 1 : 0;
            return true;
        }
        default:
            return false;
        }
    }
    const TransientObject& assigned = *request.assigned;
    switch (id) {
    case NwDropDownListMember::value: {
        const double number = assigned.numericValue();
        // Written as a negated range test so that a NaN is refused too. Fractions inside the range
        // are cut off: with three items 2.7 selects 2, while 3.5 is refused.
        if (!(number >= 0 && number <= static_cast<double>(items_.size()))) {
            result.setErrorId(outOfRangeMessage);
            return true;
        }
        setSelection(static_cast<std::int32_t>(number));
        // setSelection returns early when the number is unchanged, so the mark is set here as
        // well: assigning the inherited value still makes it own.
        own_ |= ownValue;
        break;
    }
    case NwDropDownListMember::item: {
        const char* text = assigned.getString();
        // A null or empty text clears the selection, so an item with an empty text cannot be
        // selected this way.
        if (!text || !*text) {
            setSelection(0);
        } else {
            // The comparison is exact, including case, and among equal texts the first one is
            // selected.
            const auto found = std::find(items_.begin(), items_.end(), text);
            if (found == items_.end()) {
                result.setErrorId(notFoundMessage);
                return true;
            }
            setSelection(static_cast<std::int32_t>(found - items_.begin()) + 1);
        }
        own_ |= ownValue;
        break;
    }
    case NwDropDownListMember::items: {
        std::vector<const char*> texts;
        if (!assigned.getStringVector(texts)) {
            result.setErrorId(arrayTypeMessage);
            return true;
        }
        std::vector<std::string> taken;
        // Null entries are dropped and later items move up: from "a", null, "b" the text "b"
        // becomes number 2.
        for (const char* text : texts)
            if (text)
                taken.emplace_back(text);
        setItems(std::move(taken));
        break;
    }
    default:
        return false;
    }
    // Reached only after an accepted assignment; the refused ones have returned above and leave
    // the derived lists alone.
    propagateToDerivatives();
    return true;
}

// The keyword block

bool NwDropDownList::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwDropDownList");
    if (!NwIcon::writeTo(writer))
        return false;
    writeOwnKeywords(writer);
    // Only own parts are written, and readFrom sets a mark when it meets the keyword, so the marks
    // survive saving and loading. A list that owns just its value 2 writes dropDownListValue and
    // no items.
    if (own_ & ownValue) {
        writer.writeKeyword("dropDownListValue");
        writer.writeSpacedInt(value_);
    }
    if (own_ & ownItems) {
        writer.writeKeyword("dropDownListItems");
        writer.writeSpacedInt(static_cast<int>(items_.size()));
        for (const std::string& text : items_)
            writer.writeString(text.c_str());
    }
    writer.endBlock();
    return true;
}

int NwDropDownList::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            if (!readOwnKeyword(reader, keyword))
                NwIcon::readFrom(reader);
            continue;
        }
        // The keyword is consumed only once it is known to belong to this class; until then the
        // button and icon readers can still see it.
        reader.consumeKeyword();
        if (id == NwDropDownListKeyword::value) {
            value_ = reader.readInt();
            own_ |= ownValue;
            continue;
        }
        own_ |= ownItems;
        // The stored items replace those copied from a template instead of being added to them.
        items_.clear();
        reader.readCounted([&] {
            const char* text = reader.readString();
            // An unreadable text still takes its place as an empty item, so the numbers of the
            // items after it do not shift.
            items_.emplace_back(text ? text : "");
        });
    }
    return 0;
}

void NwDropDownList::afterLoad(int phase) {
    NwButton::afterLoad(phase);
    if (phase != 0)
        return;
    // Parts missing from the file were inherited when it was saved, so they are filled from the
    // origin here, without running a control.
    if (NwDropDownList* from = originList()) {
        if (!(own_ & ownItems))
            items_ = from->items_;
        if (!(own_ & ownValue))
            value_ = from->value_;
    } else {
        // With no origin to follow, the value counts as own, and the next save writes it.
        own_ |= ownValue;
    }
}

// Drawing

void NwDropDownList::drawOnFace(const DrawRecord& record, const Rect& face) {
    DeviceContext& dc = *record.dc;
    if (!usesIcon()) {
        // Centres the arrow, which is 3 pixels high: a face from 0 to 21 with right edge 100 gives
        // m = 9 and the points (96, 9), (93, 12) and (90, 9).
        const std::int32_t m = face.top + (face.bottom - face.top - 3) / 2;
        const std::array<DeviceContext::Point, 3> arrow = {
            {{face.right - 4, m}, {face.right - 7, m + 3}, {face.right - 10, m}}};
        dc.setPen(0, 1, 0);
        dc.setBrush(0);
        dc.polygon(arrow);
    }
    // Loading and inheriting store items and number without comparing them, so the number can lie
    // beyond the list here; it is reset before the text is looked up.
    if (value_ > static_cast<std::int32_t>(items_.size()))
        setSelection(0);
    const std::string text = selectedText();
    if (!text.empty()) {
        const std::u16string shown = BaseDLL::toUnicodeString(text.c_str());
        DisplayStyle::selectFont(dc, DisplayStyle::fontForHeight(face.bottom - face.top));
        const DeviceContext::Size size = dc.textExtent(shown);
        dc.setTextColor(0);
        dc.setBackgroundTransparent(true);
        // Long texts are cut off before the arrow's space: with the right edge at 100, clipping
        // ends at 85. The space stays reserved when an icon is used and no arrow is drawn.
        dc.beginClip(face.left + textInset, face.top + textInset, face.right - arrowSpace,
                     face.bottom);
        // Centres the text by its measured height: 13 pixels in a face of 21 leave 4 above.
        dc.text({face.left + textInset, face.top + (face.bottom - face.top - size.height) / 2},
                shown);
        dc.endClip();
    }
    // Comes after endClip, so the panel is not confined to the text area, and it is drawn even
    // when nothing is selected.
    drawPanel(record);
}
