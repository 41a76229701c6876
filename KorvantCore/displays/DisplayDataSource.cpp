/*
 * Fills a display record from a core object by finding its dynamic type and calling the filler for
 * that type. Each filler sets only the fields its type needs and relies on fill having reset the
 * record first. Digital displays are the most involved: they give either a text or fractions for a
 * bar, and a plain name when they are not showing. Objects of no listed type fall back to their
 * printed text.
 */
#include "KorvantCore/displays/DisplayDataSource.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/DisplayData.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/displays/NwButton.h"
#include "KorvantCore/displays/NwCheckbox.h"
#include "KorvantCore/displays/NwDigitDpy.h"
#include "KorvantCore/displays/NwDropDownList.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr std::uint32_t displayFrameColour = 0xE6A000;
constexpr std::uint32_t variableFrameColour = 0xBF2A00;
constexpr std::uint32_t labelledCheckboxColour = 0x505C00;
constexpr std::uint32_t unlabelledCheckboxColour = 0x666666;
constexpr std::uint32_t folderColour = 0x00B4FA;
constexpr std::uint32_t buttonFaceColour = 0xE3E3E3;
// Printed texts are cut to this many characters.
constexpr std::size_t printedCharacters = 1024;
// A bar is this many pixels wide and long at its frame's scale.
constexpr double barWidthPixels = 20;
constexpr double barLengthPixels = 80;

std::uint8_t displayColourChannel(std::uint32_t colour, int shift) {
    return static_cast<std::uint8_t>((colour >> shift) & 0xFF);
}

// White text on a dark colour, black on a light one.
std::uint32_t displayContrastTo(std::uint32_t colour) {
    // The middle byte counts most and the sum reaches at most 1530. For 0xE6A000 it is 2*0 + 3*160
    // + 230 = 710, so white is chosen; for 0xFFFFFF it is 1530, so black.
    const int weight = 2 * displayColourChannel(colour, 0) + 3 * displayColourChannel(colour, 8) +
                       displayColourChannel(colour, 16);
    return weight <= 1100 ? 0xFFFFFF : 0;
}

// A display that is not showing is drawn in a paler colour.
std::uint32_t paledDisplayColour(std::uint32_t colour) {
    // Each channel is halved and raised by 128, which maps 0 to 128 and 255 to 255 and so cannot
    // overflow its byte. 0xE6A000 becomes 0xF3D080.
    std::uint32_t result = 0;
    for (const int shift : {0, 8, 16})
        result |= static_cast<std::uint32_t>(displayColourChannel(colour, shift) / 2 + 128)
                  << shift;
    return result;
}

// An object that is not located in a Network, or has no location, uses the default scale.
double displayMetresPerPixel(const NwObj& object) {
    const auto* frame = dynamic_cast<const Network*>(object.location());
    return frame ? frame->metresPerPixel() : Network::defaultScaleFactor;
}

std::u16string displayedName(const NwObj& object) {
    const char* name = object.getName();
    return BaseDLL::toUnicodeString(name ? name : "");
}

std::u16string printedForDisplay(const NwObj& object) {
    // Starts zeroed, so an object that prints nothing gives an empty text.
    std::array<char, printedCharacters> buffer{};
    object.printOn2(buffer.data(), buffer.size());
    return BaseDLL::toUnicodeString(buffer.data());
}

void fillDigitalDisplay(const NwDigitDpy& display, DisplayData& record) {
    const bool showing = display.hasDisplayFlag(NwDigitDpy::showing);
    record.frameColour = static_cast<std::int32_t>(displayFrameColour);
    record.textColour = showing ? display.color() : paledDisplayColour(display.color());
    // Follows the text colour just set, so a paled display gets the background that suits the
    // paler colour.
    record.backgroundColour = displayContrastTo(record.textColour);
    // A display that is not showing counts as text whatever its mode, because only its name is
    // given.
    record.kind = showing ? display.mode() : DisplayData::text;
    record.sizeStep = display.font();
    // At 0.1 metres per pixel a bar is 2 wide and 8 high. The size is set for text displays as
    // well.
    record.width = barWidthPixels * displayMetresPerPixel(display);
    record.height = barLengthPixels * displayMetresPerPixel(display);
    if (!showing) {
        record.valueText = displayedName(display);
        return;
    }
    if (const char* comment = display.comment())
        record.caption = BaseDLL::toUnicodeString(comment);
    // Modes other than text carry the current, smallest and largest values as fractions from the
    // display's own scaling, and leave the value text empty.
    if (record.kind != DisplayData::text) {
        record.value = display.fractionOf(display.currentValue());
        record.lowerMark = display.fractionOf(display.smallestValue());
        record.upperMark = display.fractionOf(display.largestValue());
        return;
    }
    // The comment is the caption already: the value follows it alone.
    const std::string shown = display.displayText();
    // Measured on the converted caption, since the value is cut after conversion too; a byte count
    // could differ for characters outside ASCII. With the comment "Load: " the text "Load: 42"
    // leaves "42".
    const std::size_t commentLength = display.comment() ? record.caption.size() : 0;
    std::u16string value = BaseDLL::toUnicodeString(shown.c_str());
    // The minimum keeps the cut within a text shorter than the comment, which then becomes empty.
    value.erase(0, std::min(commentLength, value.size()));
    if (value.size() > printedCharacters)
        value.resize(printedCharacters);
    record.valueText = std::move(value);
    // A value that does not come from a channel counts as numeric; one from a channel does so only
    // if its kind is a number.
    record.numeric = !display.hasDisplayFlag(NwDigitDpy::fromChannel) ||
                     TransientObject::isNumberKind(display.channelValue().getKind());
}

// The variable's label up to its "=" is the caption, the value after it the value text; a list
// shows its label alone.
void fillVariable(const NwData& variable, DisplayData& record) {
    record.frameColour = static_cast<std::int32_t>(variableFrameColour);
    record.textColour = variable.textColor();
    record.backgroundColour = displayContrastTo(record.textColour);
    record.sizeStep = static_cast<std::uint8_t>(variable.fontIndex());
    const std::u16string text = BaseDLL::toUnicodeString(variable.displayText().c_str());
    const std::size_t equals = text.find(u'=');
    // Without an "=" the whole text is the caption, and the value text and numeric flag keep their
    // reset state.
    if (equals == std::u16string::npos) {
        record.caption = text;
        return;
    }
    // Splits at the first "=" and leaves it in the caption: "Count=5" gives "Count=" and "5", and
    // a further "=" stays in the value.
    record.caption = text.substr(0, equals + 1);
    record.valueText = text.substr(equals + 1);
    // Integers, reals, times, money and the physical types are numbers; a value shown with its
    // unit is drawn as text.
    const std::uint32_t type = variable.valueAttribute().type();
    // The range test relies on the attribute types from typeTime to typeAcceleration being
    // numbered without a gap of another sort.
    const bool number = type == FreeAttr::typeInteger || type == FreeAttr::typeReal ||
                        (type >= FreeAttr::typeTime && type <= FreeAttr::typeAcceleration);
    record.numeric = number && FreeAttr::unitText(type).empty();
}

void fillButton(const NwButton& button, DisplayData& record) {
    record.textColour = 0;
    record.backgroundColour = buttonFaceColour;
    // A drop-down list arrives here as a button and shows its selected entry instead of its
    // printed text.
    if (const auto* list = dynamic_cast<const NwDropDownList*>(&button))
        record.caption = BaseDLL::toUnicodeString(list->selectedText().c_str());
    else
        record.caption = printedForDisplay(button);
    // Taken as the button gives it, without the pixel scale used for digital displays.
    record.width = button.width();
    record.height = button.height();
}

void fillCheckbox(const NwCheckbox& box, DisplayData& record) {
    const char16_t* label = VantrixAPI3D::getLabel(&box);
    record.frameColour =
        static_cast<std::int32_t>(label ? labelledCheckboxColour : unlabelledCheckboxColour);
    // A null label falls back to the object's name, and the frame colour above tells the two cases
    // apart.
    record.caption = label ? std::u16string(label) : displayedName(box);
    record.textColour = 0;
    record.backgroundColour = displayContrastTo(record.textColour);
}

} // namespace

void DisplayDataSource::fill(const NwObj* object, DisplayData& record) {
    // Clears what an earlier object left, as no branch below sets every field.
    record = DisplayData{};
    if (!object)
        return;
    // The first matching type wins, so an object is filled by one branch only.
    if (const auto* display = dynamic_cast<const NwDigitDpy*>(object)) {
        fillDigitalDisplay(*display, record);
    } else if (const auto* variable = dynamic_cast<const NwData*>(object)) {
        fillVariable(*variable, record);
    } else if (const auto* button = dynamic_cast<const NwButton*>(object)) {
        fillButton(*button, record);
    } else if (const auto* box = dynamic_cast<const NwCheckbox*>(object)) {
        fillCheckbox(*box, record);
    } else if (dynamic_cast<const NwObjFolder*>(object)) {
        record.frameColour = static_cast<std::int32_t>(folderColour);
        record.backgroundColour = 0xFFFFFF;
        record.caption = displayedName(*object);
    } else {
        record.backgroundColour = 0xFFFFFF;
        record.valueText = printedForDisplay(*object);
    }
}
