// A dialog window without a screen: it keeps each control's state by id, as a user would see
// it, so that a test can type, click and read what the dialog showed. Installed for a test's
// life through RecordingDialogWindows.
#pragma once

#include "KorvantCore/userdialogs/UserDialogView.h"
#include "KorvantCore/userdialogs/UserDialogWindows.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RecordingDialogView : public UserDialogView {
public:
    struct Control {
        std::uint8_t type = 0;
        std::string name;
        Rect rect;
        std::u16string text;
        std::vector<std::u16string> entries;
        std::int32_t selection = -1;
        bool checked = false;
        bool enabled = true;
        bool shown = true;
        ImageFile::Picture picture;
        std::vector<std::u16string> headings;
        std::vector<std::vector<std::u16string>> rows;
    };

    std::map<std::uint16_t, Control> controls;
    Rect window;
    std::u16string title;
    bool standardButtons = true;
    bool modal = false;
    bool focused = false;
    // The id of the item's control; 0 without one.
    std::uint16_t idOf(const std::string& name) const;

    bool createControl(const DialogItem& item, std::uint16_t id, const Rect& rect) override;
    void destroyControl(std::uint16_t id) override { controls.erase(id); }
    void setEnabled(std::uint16_t id, bool enabled) override { controls[id].enabled = enabled; }
    void setShown(std::uint16_t id, bool shown) override { controls[id].shown = shown; }
    Rect controlRect(std::uint16_t id) const override;
    std::u16string text(std::uint16_t id) const override;
    void setText(std::uint16_t id, const std::u16string& text) override {
        controls[id].text = text;
    }
    bool checked(std::uint16_t id) const override;
    void setChecked(std::uint16_t id, bool checked) override { controls[id].checked = checked; }
    std::int32_t selection(std::uint16_t id) const override;
    bool setSelection(std::uint16_t id, std::int32_t index) override;
    void setEntries(std::uint16_t id, const std::vector<std::u16string>& entries) override;
    void setRows(std::uint16_t id, const std::vector<std::u16string>& headings,
                 const std::vector<std::vector<std::u16string>>& rows) override;
    void setPicture(std::uint16_t id, const ImageFile::Picture& picture) override {
        controls[id].picture = picture;
    }
    void setTitle(const std::u16string& text) override { title = text; }
    void showStandardButtons(bool shown) override { standardButtons = shown; }
    Rect frame() const override { return window; }
    void place(std::int32_t x, std::int32_t y, Size size, bool centred) override;
    void showAndFocus() override { focused = true; }
    // Every character 7 pixels wide, lines 16 pixels high.
    std::int32_t textWidth(const std::u16string& text) const override;
    std::int32_t lineHeight() const override { return 16; }
    Size screenSize() const override { return {1920, 1080}; }
    Size standardButtonSize() const override { return {75, 23}; }
};

class RecordingDialogWindows : public UserDialogWindows {
public:
    RecordingDialogWindows() { install(this); }
    ~RecordingDialogWindows() override { install(nullptr); }

    std::unique_ptr<UserDialogView> create(NwDialog& dialog, bool standardButtons,
                                           bool modal) override;
    // The view of the window opened last; null once it closed.
    RecordingDialogView* last = nullptr;
    int opened = 0;
};
