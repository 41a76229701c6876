/*
 * Collects the text of one field value at a time, to be read later as numbers, strings or pixels.
 * Single values replace the text at once; multiple values go through openMultiValue, addElement
 * and closeMultiValue, and images through beginImageValue and then addPixel until it returns true.
 * These paths share text_, writePosition_ and bracketOpen_, which decide whether an element starts
 * a value or extends it. Errors are reported and the work goes on.
 */
#include "Meshvert/parsers/vrml2/FieldValueText.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"

#include <algorithm>
#include <cstdio>

namespace meshvert {

namespace {

// Room reserved for a multiple value when its first element or bracket arrives.
constexpr std::size_t kElementRoom = 512;
// A header may promise any size; only this much is reserved ahead, the rest grows as pixels come.
constexpr long long kLargestImageReservation = 1 << 24;

// The returned view points into scratch, which must outlive it and stay unchanged.
std::string_view withoutCommas(std::string_view text, std::string& scratch) {
    scratch.assign(text);
    std::replace(scratch.begin(), scratch.end(), ',', ' ');
    return scratch;
}

} // namespace

FieldValueText::FieldValueText(Reporter reporter) : reporter_(std::move(reporter)) {
    reserve(kInitialCapacity);
}

// Growing keeps the text and doubles the request: 600 at a capacity_ of 512 gives 1200. Shrinking,
// for requests far below capacity_, throws the text away, so callers must not count on it
// afterwards.
void FieldValueText::reserve(std::size_t n) {
    if (capacity_ == 0) {
        text_.clear();
        text_.reserve(n);
        capacity_ = n;
        return;
    }
    if (n >= capacity_) {
        text_.reserve(2 * n);
        capacity_ = 2 * n;
        return;
    }
    std::size_t fresh = 0;
    if (n < kInitialCapacity && kInitialCapacity * 10 <= capacity_)
        fresh = kInitialCapacity;
    else if (n > kInitialCapacity && n * 10 < capacity_)
        fresh = n;
    if (fresh == 0)
        return;
    std::string().swap(text_);
    text_.reserve(fresh);
    capacity_ = fresh;
}

// The text must not be a view into text_, whose memory reserve may release before the copy.
void FieldValueText::assign(std::string_view text) {
    reserve(text.size() + 1);
    text_.assign(text);
}

void FieldValueText::clear() {
    text_.clear();
}

// The message is not necessarily terminated, hence the printed length.
void FieldValueText::report(std::string_view message) const {
    if (reporter_)
        reporter_(message);
    else
        std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
}

void FieldValueText::appendAt(std::string_view element, std::size_t position) {
    // Within a value the text only grows; memory is given back when a value starts.
    const std::size_t needed = text_.size() + element.size() + 2;
    // Called only when growth is due, because a smaller request could shrink the buffer and lose
    // the elements already collected.
    if (needed >= capacity_)
        reserve(needed);
    text_.resize(std::min(position, text_.size()));
    text_.append(element);
    text_.push_back(' ');
}

void FieldValueText::addElement(std::string_view element) {
    if (element.empty())
        return;
    if (!bracketOpen_)
        report("addNumericType called before creating VrmlMType");
    // Without an open bracket writePosition_ stays at 0, so each element replaces the one before.
    const bool startsValue = writePosition_ == 0 && !bracketOpen_;
    if (startsValue) {
        clear();
        reserve(kElementRoom);
    }
    // The marker set by openMultiValue gives way to the first real element.
    if (text_ == kInvalidData)
        clear();
    const std::size_t before = std::min(writePosition_, text_.size());
    appendAt(element, writePosition_);
    // After "[", the elements "1" and "25" give "1 " with position 2, then "1 25 " with position
    // 5.
    if (!startsValue)
        writePosition_ += text_.size() - before;
}

bool FieldValueText::addPixel(std::string_view pixel) {
    if (pixel.empty())
        return true;
    if (pixelCounter_ >= pixelCount_)
        report("Too many values in SFImage field");
    // Set so that addElement appends the pixel and does not take it for a new single value.
    bracketOpen_ = true;
    addElement(pixel);
    ++pixelCounter_;
    // A header of no pixels (width or height below 1) takes one value and ends, so that the
    // rest of the file is not read as its pixels.
    if (pixelCounter_ >= pixelCount_) {
        bracketOpen_ = false;
        return true;
    }
    return false;
}

// The element goes in as it stands; quotes and backslashes are not removed as in setStringValue.
void FieldValueText::addStringElement(std::string_view element) {
    addElement(element);
}

void FieldValueText::setNumberValue(std::string_view text) {
    if (text.empty())
        return;
    assign(text);
    std::replace(text_.begin(), text_.end(), ',', ' ');
}

void FieldValueText::setStringValue(std::string_view literal) {
    if (literal.size() < 2)
        return;
    // Drops the first and last characters, taken to be the quotes without a check.
    const std::string_view inner = literal.substr(1, literal.size() - 2);
    reserve(inner.size() + 1);
    text_.clear();
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // A backslash is dropped and the character after it kept, so \" gives a quote; a backslash
        // at the very end stays.
        if (inner[i] == '\\' && i + 1 < inner.size())
            ++i;
        text_.push_back(inner[i]);
    }
}

void FieldValueText::setBoolValue(bool value) {
    assign(value ? "1" : "0");
}

// Returns true when the value is complete and false when addPixel has to supply pixels.
bool FieldValueText::beginImageValue(std::string_view header) {
    if (header.empty())
        return true;
    std::string scratch;
    std::string_view rest = withoutCommas(header, scratch);
    int values[3] = {0, 0, 0};
    for (int& value : values) {
        const std::size_t start = rest.find_first_not_of(" \t\n\r");
        // A missing or unreadable number ends the loop and leaves the remaining values at 0.
        if (start == std::string_view::npos || !scanInt(rest.substr(start), value))
            break;
        rest.remove_prefix(start);
        rest.remove_prefix(std::min(rest.find_first_of(" \t\n\r"), rest.size()));
    }
    imageWidth_ = values[0];
    imageHeight_ = values[1];
    imageComponents_ = values[2];
    if (imageWidth_ == 0 && imageHeight_ == 0 && imageComponents_ == 0) {
        assign("0,0,0");
        return true;
    }
    // As unsigned, a negative component count becomes huge, so one comparison covers both ends of
    // 0 to 4.
    if (imageWidth_ < 1 || imageHeight_ < 1 || static_cast<unsigned>(imageComponents_) > 4)
        report("Illegal values in SFImage field");
    pixelCount_ = static_cast<long long>(imageWidth_) * imageHeight_;
    // Room for each pixel's digits and a blank, as far as a header can be believed.
    const long long perPixel = imageComponents_ + 1LL;
    clear();
    // Dividing the limit avoids an overflowing product, and perPixel is tested first because -1
    // components would make it 0. A 2 x 2 image of 3 components reserves 4 * 4 + 1 = 17.
    if (pixelCount_ > 0 && perPixel > 0 && pixelCount_ <= kLargestImageReservation / perPixel)
        reserve(static_cast<std::size_t>(pixelCount_ * perPixel + 1));
    writePosition_ = 0;
    pixelCounter_ = 0;
    return false;
}

void FieldValueText::openMultiValue() {
    if (bracketOpen_)
        report("More than one '[' in MFField");
    clear();
    reserve(kElementRoom);
    // Placed after reserve, which may discard the text. If no element follows, the marker remains
    // as the value of an empty list.
    text_.assign(kInvalidData);
    writePosition_ = 0;
    bracketOpen_ = true;
}

void FieldValueText::closeMultiValue() {
    if (!bracketOpen_)
        report("Found ] before [ in MFField.");
    bracketOpen_ = false;
    // Back at 0 with the bracket closed, the next element starts a new value; the finished text
    // stays until then.
    writePosition_ = 0;
}

} // namespace meshvert
