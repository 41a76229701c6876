// An open user-dialog window as the dialog object reaches it: the controls of its items, made
// and read by control id, the window's place on the screen and the measures of its font. The
// window side implements it; the dialog object lays the controls out and keeps their values.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <string>
#include <vector>

class DialogItem;

class KORVANT_CORE_API UserDialogView {
public:
    struct Rect {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
    };
    struct Size {
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    virtual ~UserDialogView() = default;

    // A control for the item, of the item's type, at the rectangle in client coordinates,
    // showing its caption; false when the type has none here.
    virtual bool createControl(const DialogItem& item, std::uint16_t id, const Rect& rect) = 0;
    virtual void destroyControl(std::uint16_t id) = 0;
    virtual void setEnabled(std::uint16_t id, bool enabled) = 0;
    virtual void setShown(std::uint16_t id, bool shown) = 0;
    // The control's rectangle as it stands in client coordinates; empty without one. A
    // drop-down list's is that of its closed part.
    virtual Rect controlRect(std::uint16_t id) const = 0;

    virtual std::u16string text(std::uint16_t id) const = 0;
    virtual void setText(std::uint16_t id, const std::u16string& text) = 0;
    virtual bool checked(std::uint16_t id) const = 0;
    virtual void setChecked(std::uint16_t id, bool checked) = 0;
    // The selected entry or page counted from 0; -1 when none is.
    virtual std::int32_t selection(std::uint16_t id) const = 0;
    // False when the control has no such entry.
    virtual bool setSelection(std::uint16_t id, std::int32_t index) = 0;
    // The rows of a list view under the column headings.
    virtual void setRows(std::uint16_t id, const std::vector<std::u16string>& headings,
                         const std::vector<std::vector<std::u16string>>& rows) = 0;
    // The picture of an image.
    virtual void setPicture(std::uint16_t id, const ImageFile::Picture& picture) = 0;
    // The entries of a list or the pages of a tab control.
    virtual void setEntries(std::uint16_t id, const std::vector<std::u16string>& entries) = 0;

    virtual void setTitle(const std::u16string& title) = 0;
    virtual void showStandardButtons(bool shown) = 0;
    // The window's frame in screen coordinates.
    virtual Rect frame() const = 0;
    // Sizes the window and places it at (x, y), or centred on the screen when `centred`.
    virtual void place(std::int32_t x, std::int32_t y, Size size, bool centred) = 0;
    // Shows and activates the window; the first control with a tab stop takes the focus.
    virtual void showAndFocus() = 0;

    // The font's measures.
    virtual std::int32_t textWidth(const std::u16string& text) const = 0;
    virtual std::int32_t lineHeight() const = 0;
    virtual Size screenSize() const = 0;
    // The standard buttons' size; empty when the window shows none.
    virtual Size standardButtonSize() const = 0;
};
