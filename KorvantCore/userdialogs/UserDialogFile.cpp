// The keyword block of a dialog with elements, and its checks once a model is read.
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/userdialogs/UserDialog.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace UserDialogKeyword {
enum Id : std::int32_t {
    x = 1,
    y,
    width,
    height,
    openCallback,
    applyCallback,
    cancelCallback,
    showSB,
    behavior,
    elements,
};

constinit const KeywordRow rows[] = {
    {x, "x"},
    {y, "y"},
    {width, "width"},
    {height, "height"},
    {openCallback, "CB_Open"},
    {applyCallback, "CB_Close"},
    {cancelCallback, "CB_Cancel"},
    {showSB, "showSB"},
    {behavior, "behavior"},
    {elements, "elements"},
    {0, nullptr},
};
} // namespace UserDialogKeyword

constinit KeywordTable UserDialog::keywords("UserDialog", UserDialogKeyword::rows);

namespace {

// Files before this version give the size of a dialog in characters as positive numbers.
constexpr std::int64_t negativeSizeVersion = 8007000;
constexpr std::int16_t widestInCharacters = 100;

std::int16_t dialogCoordinate(int value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

} // namespace

bool UserDialog::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("UserDialog");
    if (!NwIcon::writeTo(writer))
        return false;
    const std::pair<Own, std::int16_t> numbers[] = {
        {ownX, dialogX_}, {ownY, dialogY_}, {ownWidth, dialogWidth_}, {ownHeight, dialogHeight_}};
    const char* const numberKeys[] = {"x", "y", "width", "height"};
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        if (owns(numbers[i].first)) {
            writer.writeKeyword(numberKeys[i]);
            writer.writeSpacedInt(numbers[i].second);
        }
    const Own owners[] = {ownOpenCallback, ownApplyCallback, ownCancelCallback};
    const char* const callbackKeys[] = {"CB_Open", "CB_Close", "CB_Cancel"};
    for (int which = onOpen; which <= onCancel; ++which)
        if (owns(owners[which])) {
            writer.writeKeyword(callbackKeys[which]);
            PathVar::writeTo(&callbacks_[which], writer);
        }
    if (owns(ownShowStandardButtons)) {
        writer.writeKeyword("showSB");
        writer.writeBool(showStandardButtons_ == 1);
    }
    if (owns(ownBehavior)) {
        writer.writeKeyword("behavior");
        writer.writeSpacedInt(behavior_);
    }
    writer.beginBlock("elements");
    for (const auto& element : elements_)
        element->writeTo(writer);
    writer.endBlock();
    writer.endBlock();
    return true;
}

int UserDialog::readFrom(ObjFileReader& reader) {
    readVersion_ = reader.fileVersion();
    while (const char* keyword = reader.nextBlockKeyword())
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    return 0;
}

bool UserDialog::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    namespace K = UserDialogKeyword;
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case K::x:
    case K::y:
    case K::width:
    case K::height: {
        std::int16_t* const fields[] = {&dialogX_, &dialogY_, &dialogWidth_, &dialogHeight_};
        *fields[id - K::x] = dialogCoordinate(reader.readInt());
        flags_ |= ownX << (id - K::x);
        break;
    }
    case K::openCallback:
    case K::applyCallback:
    case K::cancelCallback:
        callbacks_[id - K::openCallback].clear();
        callbacks_[id - K::openCallback].readFrom(reader);
        flags_ |= ownOpenCallback << (id - K::openCallback);
        break;
    case K::showSB:
        showStandardButtons_ = reader.readBool() ? 1 : 0;
        flags_ |= ownShowStandardButtons;
        break;
    case K::behavior:
        behavior_ = reader.readInt();
        flags_ |= ownBehavior;
        break;
    case K::elements:
        while (const char* inner = reader.nextBlockKeyword()) {
            if (std::strcmp(inner, "DE") != 0) {
                reader.skipKeyword();
                continue;
            }
            reader.consumeKeyword();
            DialogElement& element = appendElement();
            if (const std::uint32_t originNumber = element.readFrom(reader))
                pendingOrigins_.emplace_back(&element, originNumber);
        }
        break;
    }
    return true;
}

void UserDialog::relocate() {
    NwIcon::relocate();
    // The number leads to a record of its kind; whether it is an element of the origin dialog
    // shows once the origin is known.
    for (auto [element, number] : pendingOrigins_) {
        const void* found =
            ObjFileReader::lookupSavedRecord(number, ObjFileReader::SavedRecordKind::dialogItem);
        if (found || Palete::modelState() != Palete::modelLoading)
            relocatedOrigins_.emplace_back(element, found);
    }
    pendingOrigins_.clear();
    const Own owners[] = {ownOpenCallback, ownApplyCallback, ownCancelCallback};
    for (int which = onOpen; which <= onCancel; ++which)
        if (owns(owners[which]))
            callbacks_[which].relocate();
}

void UserDialog::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase != 0)
        return;
    UserDialog* from = originDialog();
    for (auto [element, found] : relocatedOrigins_) {
        DialogElement* origin = nullptr;
        if (from)
            for (const auto& candidate : from->elements_)
                if (candidate.get() == found)
                    origin = candidate.get();
        element->setOrigin(origin);
    }
    relocatedOrigins_.clear();
    checkReadElements();
    if (from)
        takeSettingsFrom(*from, ~flags_ & ownAll);
    else
        flags_ |= ownOpenCallback | ownApplyCallback | ownCancelCallback;
    convertReadSize(readVersion_);
    for (const auto& element : elements_)
        element->updateFromOrigin();
    // What an inherited element saves is its origin alone: the origin's other elements come
    // back from the origin dialog.
    if (from)
        from->synchronise();
}

void UserDialog::checkReadElements() {
    for (std::size_t i = elements_.size(); i-- > 0;) {
        DialogElement& element = *elements_[i];
        const bool sameOriginBefore =
            element.origin() &&
            std::any_of(elements_.begin(), elements_.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const auto& earlier) { return earlier->origin() == element.origin(); });
        const bool originInvalid =
            element.origin() && (element.origin()->kind() < DialogElement::staticText ||
                                 element.origin()->kind() > DialogElement::dropDownList);
        const bool ownWithoutName =
            !element.origin() && (element.inherited() || element.name().empty());
        if (!sameOriginBefore && !originInvalid && !ownWithoutName)
            continue;
        const std::string line = "UserDialog (" + getPath().value_or("") + "): DialogElement (" +
                                 std::to_string(i) + ") removed, because the origin is invalid";
        consoleWriteLine(line.c_str(), consoleMessage);
        const std::unique_ptr<DialogElement> removed = std::move(elements_[i]);
        elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(i));
        removeElementsDerivedFrom(*removed);
    }
    shrinkWhenHalfUsed(elements_);
}

void UserDialog::convertReadSize(std::int64_t fileVersion) {
    UserDialog* from = originDialog();
    if (fileVersion != 0 && fileVersion < negativeSizeVersion) {
        if (from && !owns(ownWidth))
            dialogWidth_ = from->dialogWidth_;
        if (dialogWidth_ > 0)
            dialogWidth_ = static_cast<std::int16_t>(-std::min(dialogWidth_, widestInCharacters));
        else if (owns(ownWidth))
            dialogWidth_ = 0;
        if (from && !owns(ownHeight))
            dialogHeight_ = from->dialogHeight_;
        if (dialogHeight_ > 0)
            dialogHeight_ = static_cast<std::int16_t>(-dialogHeight_);
        else if (owns(ownHeight))
            dialogHeight_ = 0;
        return;
    }
    // A derived dialog that owns neither keeps following its class's size.
    if (from && !owns(ownWidth) && !owns(ownHeight))
        return;
    if (dialogWidth_ >= 0 || dialogHeight_ >= 0) {
        dialogWidth_ = 0;
        dialogHeight_ = 0;
        flags_ |= ownWidth | ownHeight;
    }
}
