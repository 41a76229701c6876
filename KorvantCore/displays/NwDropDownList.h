// A selection box in a frame: a button that shows the text of its selected item and a small
// arrow. Its value is the one-based number of the selected item (0: none); choosing an item runs
// the button's control and tells the observers of Value. Items and value are own or follow the
// origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/NwButton.h"

#include <cstdint>
#include <string>
#include <vector>

class KORVANT_CORE_API NwDropDownList : public NwButton {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t iconNameId = 507;
    static constexpr std::int32_t valueMemberId = 1;
    static constexpr std::int32_t itemsMemberId = 3;
    // "Value is out of allowed range."
    static constexpr std::uint32_t outOfRangeMessage = 8634;
    // "Cannot find the value"
    static constexpr std::uint32_t notFoundMessage = 8770;
    // "The array type does not match the expected type."
    static constexpr std::uint32_t arrayTypeMessage = 9447;

    enum Own : std::uint8_t { ownItems = 1, ownValue = 2, ownAll = 3 };

    NwDropDownList(NwDropDownList* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint8_t listMarks() const { return own_; }
    std::int32_t value() const { return value_; }
    const std::vector<std::string>& items() const { return items_; }
    // The selected item's text; empty when none is selected.
    std::string selectedText() const;

    // Own from now on.
    void setItems(std::vector<std::string> items);
    // Nothing beyond the items or when unchanged; else the value becomes own, the control
    // runs, the observers hear of it and the list is repainted.
    void setSelection(std::int32_t number);

    // What its dialog edits beside the button's settings: the items, the value and the own
    // marks.
    struct ListSettings {
        std::vector<std::string> items;
        std::int32_t value = 0;
        std::uint8_t own = 0;
    };
    // Without an origin the items and the value are own.
    ListSettings listSettings() const;
    // Own items are the wanted ones, inherited ones the origin's; the value is own with own
    // items or when wanted so, and then the wanted one unless it lies beyond the items. No
    // control runs; the derived lists follow.
    void applyListSettings(const ListSettings& wanted);

    // A left release in the frame's window opens the choice over the list there; the other
    // commands are the button's.
    void executeCommand(ObjCommand& command) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void afterLoad(int phase) override;
    // Derived lists that follow take the items; one that follows the value takes it by
    // setSelection, running its control, unless the model is being loaded.
    void propagateToDerivatives() override;

protected:
    // The arrow and the selected item's text, then the display panel.
    void drawOnFace(const DrawRecord& record, const Rect& face) override;

private:
    NwDropDownList* originList() const;
    // Nothing without items, for a class or without an open window of the frame.
    void openChoice();
    void passOnToDerivatives(bool loading);
    bool accessListMember(std::int32_t id, MemberAccess& request);

    std::vector<std::string> items_;
    std::int32_t value_ = 0;
    std::uint8_t own_ = 0;
};
