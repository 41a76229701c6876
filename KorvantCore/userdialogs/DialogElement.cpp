#include "KorvantCore/userdialogs/DialogElement.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// By kind, from 1.
constexpr std::array<const char*, 4> kindNames = {"Static Text", "Input", "Button",
                                                  "Drop-Down List"};

std::string readText(const char* read) {
    return read ? read : "";
}

std::int16_t elementCoordinate(int value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

} // namespace

const char* DialogElement::kindName(std::int32_t kind) {
    return kind >= staticText && kind <= dropDownList ? kindNames[kind - 1] : "";
}

DialogElement::DialogElement(const DialogElement& from, UserDialog& dialog, int mode)
    : dialog_(&dialog), visible_(from.visible_), kind_(from.kind_), text_(from.text_),
      valueText_(from.valueText_), valueIndex_(from.valueIndex_), x_(from.x_), y_(from.y_) {
    const bool own = mode == NwObj::modeNewClass || mode == NwObj::modeCopy ||
                     (mode == NwObj::modeDuplicate && !from.inherited_);
    if (own) {
        name_ = from.name();
        callback_ = from.callback();
        return;
    }
    inherited_ = true;
    origin_ = mode == NwObj::modeDuplicate ? from.origin_ : const_cast<DialogElement*>(&from);
}

const std::string& DialogElement::name() const {
    return inherited_ && origin_ ? origin_->name() : name_;
}

const PathVar& DialogElement::callback() const {
    return inherited_ && origin_ ? origin_->callback() : callback_;
}

std::vector<std::string> DialogElement::entries() const {
    return entriesOf(text_);
}

std::vector<std::string> DialogElement::entriesOf(const std::string& text) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(entrySeparator, start);
        found.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + std::strlen(entrySeparator);
    }
    return found;
}

std::string DialogElement::value() const {
    if (kind_ == input)
        return valueText_;
    if (kind_ != dropDownList || valueIndex_ < 1)
        return {};
    const std::vector<std::string> all = entries();
    return static_cast<std::size_t>(valueIndex_) <= all.size() ? all[valueIndex_ - 1]
                                                               : std::string();
}

void DialogElement::updateFrom(DialogElement& from) {
    inherited_ = true;
    origin_ = &from;
    kind_ = from.kind_;
    x_ = from.x_;
    y_ = from.y_;
    visible_ = from.visible_;
    text_ = from.text_;
    name_.clear();
    callback_.clear();
}

void DialogElement::updateFromOrigin() {
    if (!inherited_ || !origin_)
        return;
    origin_->updateFromOrigin();
    const std::string keptValue = valueText_;
    const std::int32_t keptIndex = valueIndex_;
    updateFrom(*origin_);
    valueText_ = kind_ == input && keptValue.empty() ? origin_->valueText_ : keptValue;
    valueIndex_ = kind_ == dropDownList ? origin_->valueIndex_ : keptIndex;
}

void DialogElement::detach() {
    if (!inherited_)
        return;
    name_ = name();
    callback_ = callback();
    inherited_ = false;
    origin_ = nullptr;
}

void DialogElement::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("DE");
    writer.writeKeyword("ptr");
    // Only the address counts: the writer numbers records by address.
    writer.writeSpacedHex(
        static_cast<std::uint32_t>(writer.objectNumber(reinterpret_cast<const Object*>(this))));
    if (inherited_) {
        writer.writeKeyword("org");
        writer.writeSpacedHex(static_cast<std::uint32_t>(
            writer.objectNumber(reinterpret_cast<const Object*>(origin_))));
    } else {
        writer.writeKeyword("ident");
        writer.writeString(name_.c_str());
        writer.writeKeyword("type");
        writer.writeSpacedInt(kind_);
        writer.writeKeyword("text");
        writer.writeString(text_.c_str());
        writer.writeKeyword("x");
        writer.writeSpacedInt(x_);
        writer.writeKeyword("y");
        writer.writeSpacedInt(y_);
        const std::optional<std::string> path = callback_.getPath();
        if (!callback_.isVoid() && path && !path->empty()) {
            writer.writeKeyword("callBack");
            PathVar::writeTo(&callback_, writer);
        }
    }
    if (kind_ == input) {
        writer.writeKeyword("ValueStr");
        writer.writeString(valueText_.c_str());
    } else if (kind_ == dropDownList) {
        writer.writeKeyword("ValueInt");
        writer.writeSpacedInt(valueIndex_);
    }
    writer.endBlock();
}

std::uint32_t DialogElement::readFrom(ObjFileReader& reader) {
    inherited_ = true;
    visible_ = true;
    kind_ = staticText;
    std::uint32_t originNumber = 0;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string key = keyword;
        reader.consumeKeyword();
        if (key == "ptr") {
            ObjFileReader::registerSavedRecord(this, static_cast<int>(reader.readHex()),
                                               ObjFileReader::SavedRecordKind::dialogItem);
        } else if (key == "org") {
            originNumber = reader.readHex();
        } else if (key == "type") {
            kind_ = reader.readInt();
            inherited_ = false;
        } else if (key == "ident") {
            name_ = readText(reader.readString());
        } else if (key == "text") {
            text_ = readText(reader.readString());
        } else if (key == "ValueStr") {
            valueText_ = readText(reader.readString());
        } else if (key == "x") {
            x_ = elementCoordinate(reader.readInt());
        } else if (key == "y") {
            y_ = elementCoordinate(reader.readInt());
        } else if (key == "ValueInt") {
            valueIndex_ = reader.readInt();
        } else if (key == "callBack") {
            callback_.readFrom(reader);
        } else {
            reader.skipValue();
        }
    }
    return originNumber;
}

std::size_t DialogElement::memUsage() const {
    std::size_t size = 64 + text_.size() + 1;
    if (!inherited_)
        size += name_.size() + 1 + callback_.contentSize();
    return size;
}
