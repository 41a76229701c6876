// What an icon's display panel dialog offers the core: the fields it shows and reads, the
// element list it shows from the working table, the position and size it keeps to restore on
// Cancel, and the modal element dialog. The core does all the work behind the dialog's actions
// through it, so that the kernel needs no window.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ObjLink;

class DashboardDialogView {
public:
    // The actions the dialog reports.
    enum Action : int {
        actionSave = 1,
        actionLoad = 2,
        actionOpenTable = 22,
        actionMoved = 35,
        actionEdit = 355,
        actionNew = 356,
        actionInheritElements = 357,
        actionDelete = 358,
        actionClosed = -4,
        actionFill = -3,
        actionApply = -2,
        actionCancel = -1,
    };
    // The element kinds by their numbers.
    enum ElementType : int { staticElement = 1, textElement = 2, barElement = 3, ledElement = 4 };
    // The inherit buttons: set, the property is the object's own.
    enum Property : int { position, size, frameColor, bgColor, elements };
    enum ColorButton : int { frameColorButton, bgColorButton };

    struct PosAndSize {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::uint8_t width = 0;
        std::uint8_t height = 0;
        bool operator==(const PosAndSize&) const = default;
    };
    // One line of the element list; a position that is not a whole number shows empty.
    struct ElementRow {
        std::string value;
        std::string x;
        std::string y;
        std::string type;
    };
    // The fields of the element dialog. Alignment and direction count from 1 in their lists;
    // places 10 means as many as needed.
    struct ElementSettings {
        std::string value;
        int x = 0;
        int y = 0;
        int type = 2;
        int align = 1;
        std::uint32_t color = 0;
        bool transparent = false;
        bool percent = false;
        int places = 1;
        int length = 20;
        int width = 2;
        int direction = 1;
        double maximum = 1.0;
        // The names the lists offer, in their order: the types with their numbers.
        std::vector<std::pair<std::string, int>> typeChoices;
        std::vector<std::string> alignChoices;
        std::vector<std::string> directionChoices;
        // The text the value's label shows for a fixed text.
        std::string staticLabel;
    };

    virtual ~DashboardDialogView() = default;

    // The link of the working table of the elements; null once the table was deleted.
    virtual ObjLink* getTableLink() const = 0;
    virtual void forgetTable() = 0;

    virtual void setActiveBox(bool checked, bool own) = 0;
    virtual bool activeBox() const = 0;
    virtual bool activeOwn() const = 0;

    // Shows the values and keeps them for Cancel, without counting as the user's change.
    virtual void setPosAndSize(const PosAndSize& values) = 0;
    // The four fields; width and height above 255 read 255.
    virtual PosAndSize getPosAndSize() const = 0;
    virtual PosAndSize savedPosAndSize() const = 0;

    virtual void setOwn(Property property, bool own) = 0;
    virtual bool isOwn(Property property) const = 0;

    // The transparent marker shows as the buttons' automatic entry, and reads back so.
    virtual void setColor(ColorButton button, std::uint32_t color) = 0;
    virtual std::uint32_t color(ColorButton button) const = 0;

    virtual void showElementRows(const std::vector<ElementRow>& rows) = 0;
    // Bit 0 enables New, bit 1 Edit, bit 2 Delete.
    virtual void enableDisableButtons(int bits) = 0;
    // The first selected row counted from 1; 0 when none is.
    virtual int getSelectedGridRow() const = 0;
    // The modal element dialog on the settings; true when it ended with OK.
    virtual bool editElement(ElementSettings& settings) = 0;

    virtual void setTitle(const std::string& title) = 0;
    // Shown over the other windows.
    virtual void bringToTop() = 0;
};
