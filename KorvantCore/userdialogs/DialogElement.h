// One control of a dialog with elements: a static text, an input with its label, a button or a
// drop-down list at a column and a row. An inherited element reads its name and callback from
// the element of the class dialog it was copied from.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ObjFileReader;
class ObjFileWriter;
class UserDialog;

class KORVANT_CORE_API DialogElement {
public:
    enum Kind : std::int32_t { staticText = 1, input, button, dropDownList };
    // The separator after each entry of a drop-down list's text ("÷").
    static constexpr const char* entrySeparator = "\xC3\xB7";

    // The kind's name as users see it; empty text for no kind.
    static const char* kindName(std::int32_t kind);

    explicit DialogElement(UserDialog& dialog) : dialog_(&dialog) {}
    // A copy for `dialog` made with the construction mode of the dialog's copy.
    DialogElement(const DialogElement& from, UserDialog& dialog, int mode);

    UserDialog& dialog() const { return *dialog_; }
    bool inherited() const { return inherited_; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    DialogElement* origin() const { return origin_; }
    std::int32_t kind() const { return kind_; }
    void setKind(std::int32_t kind) { kind_ = kind; }
    std::int16_t x() const { return x_; }
    std::int16_t y() const { return y_; }
    void setPosition(std::int16_t x, std::int16_t y) {
        x_ = x;
        y_ = y;
    }
    const std::string& name() const;
    void setName(std::string name) { name_ = std::move(name); }
    const PathVar& callback() const;
    PathVar& ownCallback() { return callback_; }
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& valueText() const { return valueText_; }
    void setValueText(std::string text) { valueText_ = std::move(text); }
    std::int32_t valueIndex() const { return valueIndex_; }
    void setValueIndex(std::int32_t index) { valueIndex_ = index; }

    // The entries of a drop-down list's text; an empty piece after the last separator is none.
    std::vector<std::string> entries() const;
    // The same of any text.
    static std::vector<std::string> entriesOf(const std::string& text);
    // An input's text, a drop-down list's selected entry; empty text for the others.
    std::string value() const;

    // Becomes inherited from `from`: its kind, place and visibility, its text.
    void updateFrom(DialogElement& from);
    // Takes what it inherits from its origin, the origin's own origin first.
    void updateFromOrigin();
    // Becomes own, with copies of its origin's name and callback.
    void detach();
    void setOrigin(DialogElement* origin) { origin_ = origin; }

    void writeTo(ObjFileWriter& writer) const;
    // One "DE" block after its keyword; the origin's saved number, or 0, comes back.
    std::uint32_t readFrom(ObjFileReader& reader);

    std::size_t memUsage() const;

private:
    UserDialog* dialog_;
    DialogElement* origin_ = nullptr;
    bool inherited_ = false;
    bool visible_ = true;
    std::int32_t kind_ = staticText;
    std::string name_;
    PathVar callback_;
    std::string text_;
    std::string valueText_;
    std::int32_t valueIndex_ = 0;
    std::int16_t x_ = 0;
    std::int16_t y_ = 0;
};
