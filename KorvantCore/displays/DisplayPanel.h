// A rectangle drawn at an offset from an object's icon, with a background, a frame line and up
// to 255 dashboard elements that show texts and live values. Each of its six properties (the
// active state, position, size, frame colour, background colour and element list) is the
// object's own or its origin's, as model attributes are.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/MemberTable.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>
#include <memory>
#include <vector>

class DashboardElement;
class List;
class NwIcon;
class TransientObject;
struct MemberAccess;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API DisplayPanel {
public:
    using Color = DeviceContext::Color;

    static MemberTable members;
    // "Only sub-attributes of the display panel are accessible."
    static constexpr std::uint32_t subMembersOnlyMessage = 9253;
    static constexpr std::uint32_t argumentOutOfRangeMessage = 8635;
    // "Object is not a table."
    static constexpr std::uint32_t notTableMessage = 8754;
    // "Invalid value in cell (column %, row %)."
    static constexpr std::uint32_t invalidCellMessage = 9213;
    // "Error in display panel elements table: %"
    static constexpr std::uint32_t dialogTableMessage = 8733;

    enum Flag : std::uint8_t {
        active = 1,
        activeLocal = 2,
        positionLocal = 4,
        sizeLocal = 8,
        frameColorLocal = 16,
        bgColorLocal = 32,
        elementsLocal = 64, // the elements own their layouts and texts
        allLocal = 0x7e,
    };
    // A frame or background of this colour is not drawn.
    static constexpr Color transparentColor = 0x808000;
    static constexpr std::size_t maxElements = 255;

    // Inactive, at (-20, 35), 40 x 20, white without frame line, no elements; every property
    // the object's own when it has no origin.
    explicit DisplayPanel(bool hasOrigin);
    // The panel of an object made from the origin's object in the creation mode.
    DisplayPanel(const DisplayPanel& origin, int mode, NwIcon* icon);
    ~DisplayPanel();
    DisplayPanel(const DisplayPanel&) = delete;
    DisplayPanel& operator=(const DisplayPanel&) = delete;

    // The background, the frame line and the elements, clipped to the panel, at the offset
    // from the icon's reference point.
    void draw(DeviceContext& dc, DeviceContext::Point reference) const;
    // Every element reads its value, the last first; true when any changed.
    bool updateValues();
    // Binds or releases every element's value, here and in the derived objects' panels that do
    // not set their active state themselves; then stores the state.
    void setActive(bool value, NwIcon& icon);
    // Binds every element's value, the last first.
    void connectElements();
    // The properties that are not the panel's own, and the element list unless it is, follow
    // the origin's panel.
    void takeOver(const DisplayPanel& origin, NwIcon* icon);
    // The elements take copies of their layouts and texts, which become the panel's own.
    void makeElementsLocal();

    // Whether the object's file text carries the panel.
    bool needsWriting(bool hasOrigin) const;
    // The "Dashboard" block.
    void writeTo(ObjFileWriter& writer) const;
    // The block's keywords after "Dashboard"; the elements get the icon but are bound only
    // when the panel is switched on or the model starts.
    void readFrom(ObjFileReader& reader, NwIcon* icon);

    // A member of the panel's table, read, written or called for the icon; false for a name
    // the table does not have. A write makes the property the panel's own, passes it on to
    // the derived objects and repaints the panel.
    bool accessMember(MemberAccess& request, NwIcon& icon);

    std::uint8_t flags() const { return flags_; }
    bool isActive() const { return (flags_ & active) != 0; }
    void setFlag(Flag flag, bool on) {
        flags_ = static_cast<std::uint8_t>(on ? flags_ | flag : flags_ & ~flag);
    }
    std::int16_t x() const { return x_; }
    std::int16_t y() const { return y_; }
    std::uint8_t width() const { return width_; }
    std::uint8_t height() const { return height_; }
    Color frameColor() const { return frameColor_; }
    Color bgColor() const { return bgColor_; }
    void setPosition(std::int16_t x, std::int16_t y) { x_ = x, y_ = y; }
    void setSize(std::uint8_t width, std::uint8_t height) { width_ = width, height_ = height; }
    void setFrameColor(Color color) { frameColor_ = color; }
    void setBgColor(Color color) { bgColor_ = color; }

    // One row per element in the table, which a table object first empties and, where its
    // columns do not fit, formats; answers the count.
    std::int32_t getElements(List& table) const;
    // The elements of the table's rows, at most 255 (a row without type is passed over), for
    // the icon, bound when the panel is active; the list becomes the panel's own. False, with
    // the error in the result and the panel as it was, when the list is no table of the
    // element columns or a row has a value that cannot be taken.
    bool setElements(List* table, TransientObject& result, NwIcon& icon);
    // The same from the panel's dialog: a faulty row is shown in a box and keeps what it could
    // read, a row of no known kind is dropped, and the reading goes on.
    bool setElementsFromDialog(List& table, NwIcon& icon);
    // The elements go and the list follows the origin's again.
    void clearElements();
    // The panels of the icon and of every object derived from it go to their frames' pending
    // repaints: a change reaches the derived objects that inherit it.
    static void redrawPanels(NwIcon& icon);

    const std::vector<std::unique_ptr<DashboardElement>>& elements() const { return elements_; }
    // Appends the element for the icon; false, the element dropped, once the panel is full.
    bool addElement(std::unique_ptr<DashboardElement> element, NwIcon* icon);

private:
    void readElements(ObjFileReader& reader, NwIcon* icon);
    // The table's rows; with a result the method call's way, without it the dialog's.
    bool readElements(List* table, TransientObject* result, NwIcon& icon);
    void readMember(std::int32_t id, MemberAccess& request) const;
    void writeMember(std::int32_t id, const TransientObject& value, NwIcon& icon);
    void setValueMember(MemberAccess& request, NwIcon& icon);
    void getElementsMember(MemberAccess& request) const;
    void setElementsMember(MemberAccess& request, NwIcon& icon);
    void disconnectElements();

    std::uint8_t flags_ = 0;
    std::uint8_t width_ = 40;
    std::uint8_t height_ = 20;
    std::vector<std::unique_ptr<DashboardElement>> elements_;
    std::int16_t x_ = -20;
    std::int16_t y_ = 35;
    Color frameColor_ = transparentColor;
    Color bgColor_ = 0xFFFFFF;
};
