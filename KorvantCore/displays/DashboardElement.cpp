/*
 * Creates dashboard elements by type, reads and writes their file blocks, and places their text.
 * The keywords common to the kinds are handled here; the rest go through the virtual readKindKey
 * and writeKindKeys. Layout sits in a shared record: takeOver joins the origin's record, and
 * makeOwnCopy must come before any change meant for one element alone.
 */
#include "KorvantCore/displays/DashboardElement.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/displays/DashboardBar.h"
#include "KorvantCore/displays/DashboardLED.h"
#include "KorvantCore/displays/DashboardStatic.h"
#include "KorvantCore/displays/DashboardText.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <array>

namespace {

// In the order of the type numbers, shifted by one: "Static" at index 0 is type 1, "LED" at index
// 3 is type 4. keywordOf and typeOfKeyword both rely on this.
constexpr std::array<const char*, 4> kindKeywords = {"Static", "Text", "Bar", "LED"};

enum CommonKey : int { pos, align, transparent, color, value };
struct CommonKeyword {
    CommonKey id;
    const char* keyword;
};
constexpr CommonKeyword commonKeywords[] = {
    {pos, "Pos"},     {align, "Align"}, {transparent, "Transparent"},
    {color, "Color"}, {value, "Value"},
};

// Limits file numbers to what a byte holds, so -3 becomes 0 and 300 becomes 255 instead of
// wrapping.
std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

} // namespace

DashboardElement::DashboardElement(std::shared_ptr<DashboardElementData> data)
    : data_(std::move(data)) {}

DashboardElement::~DashboardElement() = default;

std::unique_ptr<DashboardElement> DashboardElement::create(int type) {
    switch (type) {
    case staticType:
        return std::make_unique<DashboardStatic>();
    case textType:
        return std::make_unique<DashboardText>();
    case barType:
        return std::make_unique<DashboardBar>();
    case ledType:
        return std::make_unique<DashboardLED>();
    default:
        return nullptr;
    }
}

const char* DashboardElement::keywordOf(int type) {
    return type >= staticType && type <= ledType ? kindKeywords[type - 1] : nullptr;
}

int DashboardElement::typeOfKeyword(std::string_view keyword) {
    for (std::size_t i = 0; i < kindKeywords.size(); ++i)
        if (keyword == kindKeywords[i])
            return static_cast<int>(i) + 1;
    return 0;
}

// Copies the record and lets go of the shared one; other elements holding that one are unaffected.
void DashboardElement::makeOwnCopy() {
    data_ = std::make_shared<DashboardElementData>(*data_);
}

// Shares the origin's record rather than copying it. The flag matters to value elements and is
// ignored here.
void DashboardElement::takeOver(const DashboardElement& origin, bool) {
    data_ = origin.data_;
}

void DashboardElement::readFrom(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view key) {
        // The common keywords are tried first, so a kind sees only those not found in that table.
        if (reader.readTableKey(key, commonKeywords, [&](const CommonKeyword& entry) {
                switch (entry.id) {
                case pos:
                    // Two numbers follow "Pos", x before y, in the order writeTo puts them.
                    data_->x = byte(reader.readInt());
                    data_->y = byte(reader.readInt());
                    break;
                case align:
                    data_->align = byte(reader.readInt());
                    break;
                case transparent:
                    data_->transparent = reader.readBool();
                    break;
                case color:
                    data_->color = static_cast<std::uint32_t>(reader.readInt());
                    break;
                case value: {
                    // A null string is taken as an empty text. The text is set without binding it.
                    const char* text = reader.readString();
                    setTextNoFree(text ? text : "");
                    break;
                }
                }
            }))
            return true;
        // False from the kind leaves the keyword to be skipped.
        return readKindKey(key, reader);
    });
}

void DashboardElement::writeTo(ObjFileWriter& writer) const {
    writer.writeKeyword("Pos");
    writer.writeSpacedInt(data_->x);
    writer.writeSpacedInt(data_->y);
    writer.writeKeyword("Align");
    writer.writeSpacedInt(data_->align);
    writer.writeKeyword("Transparent");
    writer.writeBool(data_->transparent);
    writer.writeKeyword("Color");
    // The colour passes through a signed int and is cast back on reading, so its bit pattern
    // survives.
    writer.writeSpacedInt(static_cast<int>(data_->color));
    writer.writeKeyword("Value");
    writer.writeString(getText().c_str());
    writeKindKeys(writer);
}

void DashboardElement::drawText(DeviceContext& dc, DeviceContext::Point origin,
                                std::u16string_view text) const {
    constexpr DeviceContext::Color panelBackground = 0xFFFFFF;
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    // Without an installed shell the colours are used as they are.
    const auto themed = [shell](DeviceContext::Color color, bool background) {
        return shell ? shell->GetThemedColor(color, background, 0) : color;
    };
    DeviceContext::Point at{origin.x + data_->x, origin.y + data_->y};
    // The position is an anchor: the text starts there, is centred on it, or ends at it. For a
    // width of 41 at x 100, centre starts at 80 and right at 59. Any number other than left or
    // centre acts as right. The width depends on the font the panel has already chosen.
    if (data_->align != DashboardElementData::left) {
        const std::int32_t width = dc.textExtent(text).width;
        at.x -= data_->align == DashboardElementData::centre ? width / 2 : width;
    }
    dc.setBackgroundTransparent(data_->transparent);
    dc.setBackgroundColor(themed(panelBackground, true));
    dc.setTextColor(themed(data_->color, false));
    dc.text(at, text);
    // Puts back the white background the panel set, so the themed colour does not carry over to
    // the next element.
    dc.setBackgroundColor(panelBackground);
}
