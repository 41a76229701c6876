// What a variable shows in its frame: its text and the rectangle it takes there.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameTextStyle.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/UiApplication.h"

#include <cstdio>
#include <string>

namespace {
// The drawn text's room; a name that leaves less than the reserve is cut with "...".
constexpr std::size_t displayRoom = 256;
// The reserve leaves 241 bytes for the name, since 241 + 15 = 256 still passes the test in
// displayText and 242 does not.
constexpr std::size_t nameReserve = 15;
// 238 bytes plus the three dots make 241, so a cut name is as long as the longest name that stays
// whole.
constexpr std::size_t cutNameLength = displayRoom - 18;

// Real and money values count as decimal, and so does a type with a display unit kind other than
// 0. The rest take their text from asString.
bool isDecimalType(std::uint32_t type) {
    return type == FreeAttr::typeReal || type == FreeAttr::typeMoney ||
           FreeAttr::displayUnitKindOf(type) != 0;
}
} // namespace

// A negative number of places asks for up to 15 significant digits instead of fixed decimals. An
// object value returns early, so it gets neither decimals nor a unit.
std::string NwData::valueText(std::int32_t places) const {
    const std::uint32_t type = value_.type();
    if (type == FreeAttr::typeObject) {
        std::string text = value_.asString();
        const PathVar* path = value_.objectPath();
        // A lost link already reads "(?)"; a path is shown with the mark.
        if (path && path->kind() == PathVar::kindPath &&
            !path->resolveObject(const_cast<NwData*>(this)))
            text.append(" (?)");
        return text;
    }
    std::string text;
    if (isDecimalType(type)) {
        const std::uint8_t kind = FreeAttr::displayUnitKindOf(type);
        // The stored value is divided by the factor of its display unit: with a factor of 60, a
        // stored 90 is shown as 1.5. Kind 0 has no factor and shows the value as stored.
        const double shown = kind ? value_.realValue() / TransientObject::displayUnitFactor(kind)
                                  : value_.realValue();
        char number[64];
        // With 2 places 3.14159 becomes "3.14". With -1 the "%.15g" format drops trailing zeros,
        // so 0.5 stays "0.5".
        if (places >= 0)
            std::snprintf(number, sizeof number, "%.*f", places, shown);
        else
            std::snprintf(number, sizeof number, "%.15g", shown);
        text = number;
    } else {
        text = value_.asString();
    }
    // The unit follows after a space, and a type whose unit text is empty adds nothing, not even
    // the space.
    if (showUnit_)
        if (const std::string unit = FreeAttr::unitText(type); !unit.empty())
            text.append(" ").append(unit);
    return text;
}

// Builds the name, then ":" and the type name if wanted, then "=" and the value: "Speed" holding 5
// reads "Speed=5". The shortening applies to the name alone, before the rest is appended.
std::string NwData::displayText() const {
    std::string text = getName();
    if (text.size() + nameReserve > displayRoom) {
        text.resize(cutNameLength);
        text.append("...");
    }
    if (showDataType_)
        text.append(":").append(FreeAttr::typeName(value_.type()));
    // A list has no one-line value, so its text ends after the name and the optional type.
    if (FreeAttr::isListType(value_.type()))
        return text;
    return text.append("=").append(valueText(decimalPlaces_));
}

void NwData::printOn2(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    // snprintf ends the text with a null within size and drops what does not fit. With size 0
    // there would be no room even for the null, hence the early return.
    std::snprintf(buffer, size, "%s", displayText().c_str());
}

DeviceContext::Size NwData::measureText() const {
    // A run without the user interface shows no text and measures none.
    if (!UiApplication::hasFonts())
        return {0, 0};
    // A one-pixel context is enough, as it is used for measuring and never drawn on. Font and text
    // are chosen as in updateDisplay, so that both arrive at the same extent.
    DeviceContext measure(1, 1, 0);
    FrameTextStyle::selectFont(measure, fontIndex_);
    return measure.textExtent(BaseDLL::toUnicodeString(displayText().c_str()));
}

std::optional<NwObj::Rect> NwData::getIconRect(bool) const {
    // An extent of {0, 0} stands for "not measured yet". The measurement is kept in textExtent_
    // although the method is const, so later calls reuse it.
    if (textExtent_.width == 0 && textExtent_.height == 0)
        textExtent_ = measureText();
    return Rect{positionX(), positionY(), positionX() + textExtent_.width,
                positionY() + textExtent_.height};
}

void NwData::updateDisplay(const DrawRecord& record) {
    if (!record.dc || !UiApplication::hasFonts())
        return;
    DeviceContext& dc = *record.dc;
    FrameTextStyle::selectFont(dc, fontIndex_);
    const std::u16string text = BaseDLL::toUnicodeString(displayText().c_str());
    // The value may have changed since the last measurement, so the extent is taken again from the
    // text about to be drawn.
    const DeviceContext::Size extent = dc.textExtent(text);
    if (extent != textExtent_) {
        // The old rectangle goes to the repaint; the new one is drawn now.
        redraw(false);
        // This must follow redraw, which needs the old extent for the old rectangle and may itself
        // reset or remeasure textExtent_.
        textExtent_ = extent;
    }
    if (hasFlag(flagSelected)) {
        // A selected variable is drawn on an opaque background, whatever transparent_ says, so
        // that the selection colour shows.
        dc.setTextColor(FrameTextStyle::selectedTextColor);
        dc.setBackgroundColor(FrameTextStyle::selectionColor);
        dc.setBackgroundTransparent(false);
    } else {
        dc.setTextColor(textColor_);
        dc.setBackgroundColor(record.frame ? record.frame->bgColor() : 0xFFFFFF);
        dc.setBackgroundTransparent(transparent_);
    }
    dc.text({positionX(), positionY()}, text);
}

void NwData::redraw(bool withDerived) {
    auto* frame = dynamic_cast<Network*>(location());
    // Without a window nothing is shown: the text is measured when next asked for.
    if (!frame || !frame->windowRecord()) {
        textExtent_ = {0, 0};
    } else {
        const auto invalidate = [&] {
            const Rect area = *getIconRect(false);
            frame->addToUpdateRect(static_cast<std::int16_t>(area.left),
                                   static_cast<std::int16_t>(area.top),
                                   static_cast<std::int16_t>(area.right - area.left),
                                   static_cast<std::int16_t>(area.bottom - area.top));
        };
        // The first call covers the place of the text as last measured. The second, after
        // measuring again, is needed only if the size changed, for instance when "x=9" grew to
        // "x=10".
        invalidate();
        const DeviceContext::Size before = textExtent_;
        textExtent_ = measureText();
        if (textExtent_ != before)
            invalidate();
    }
    if (!withDerived)
        return;
    // Passing true on carries the redraw through the whole tree of derived variables, which may
    // show an inherited value or setting.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwData*>(derivativeAt(i)))
            derived->redraw(true);
}
