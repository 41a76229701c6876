#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace meshvert {

// The text one field value travels in from the lexer to a node: the lexer's hooks and element
// adders write each scanned value here, the field's end hands it to the node. It starts large
// so that ordinary values never reallocate, and falls back to that size after a very large one.
class FieldValueText {
public:
    static constexpr std::size_t kInitialCapacity = 128000;
    // What an opened bracket leaves until its first element arrives.
    static constexpr std::string_view kInvalidData = "Invalid_Data";

    // Messages about misplaced brackets and image values go to the reporter (the parse context
    // adds the line); without one they are printed as they are.
    using Reporter = std::function<void(std::string_view message)>;
    explicit FieldValueText(Reporter reporter = {});

    // Room for n characters; a much smaller request after a very large value drops the content
    // and gives the memory back.
    void reserve(std::size_t n);
    void assign(std::string_view text);
    void clear();
    std::size_t capacity() const { return capacity_; }
    const std::string& text() const { return text_; }

    // Element adders, called by the lexer for the elements of multiple values and images.
    void addElement(std::string_view element);
    // True when the pixel completed the image.
    bool addPixel(std::string_view pixel);
    void addStringElement(std::string_view element);

    // Hooks for scanned single values.
    void setNumberValue(std::string_view text);
    void setStringValue(std::string_view literal);
    void setBoolValue(bool value);
    // True when the image is complete with its header (all zero), false when pixels follow.
    bool beginImageValue(std::string_view header);
    void openMultiValue();
    void closeMultiValue();
    void clearMultiValue() { bracketOpen_ = false; }
    bool bracketOpen() const { return bracketOpen_; }

    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    int imageComponents() const { return imageComponents_; }

private:
    void report(std::string_view message) const;
    void appendAt(std::string_view element, std::size_t position);

    Reporter reporter_;
    std::string text_;
    std::size_t capacity_ = 0;
    // Where the next element goes.
    std::size_t writePosition_ = 0;
    bool bracketOpen_ = false;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int imageComponents_ = 0;
    long long pixelCount_ = 0;
    long long pixelCounter_ = 0;
};

} // namespace meshvert
