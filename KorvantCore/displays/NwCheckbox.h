// A check box in a frame: an icon that shows its boolean value, with its label beside it. A
// click toggles the value; every change switches the icon between its "true" and "false"
// images, passes the value on to derived check boxes that do not set it themselves, tells the
// observers of Value and runs the control method. Value and control are own or follow the
// origin.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <memory>
#include <string>

class KORVANT_CORE_API NwCheckbox : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t iconNameId = 442;
    static constexpr std::int32_t valueMemberId = 1;
    // "change value control"
    static constexpr std::uint32_t controlKindText = 8127;
    static constexpr std::uint64_t controlInUse = 0x1000;

    enum Own : std::uint8_t { ownValue = 1, ownControl = 2, ownAll = 3 };

    NwCheckbox(NwCheckbox* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint8_t ownMarks() const { return own_; }
    bool isChecked() const { return checked_; }
    const PathVar& control() const { return control_; }

    // Own from now on; a change runs valueChanged.
    void setValue(bool checked);
    void setControl(const TransientObject& value);
    // What its dialog edits: the value, the control's path, and the own marks.
    struct DialogSettings {
        bool checked = false;
        std::string control;
        std::uint8_t own = 0;
    };
    // Without an origin every setting is own.
    DialogSettings dialogSettings() const;
    // The own settings take the wanted values, the others the origin's; a changed value is
    // told as a click tells it. The derived boxes follow.
    void applyDialogSettings(const DialogSettings& wanted);
    // The icon, the derived boxes that follow, the observers and the control hear of the
    // value.
    void valueChanged();

    // A left release on the box and the facade's click (100) toggle it.
    void executeCommand(ObjCommand& command) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    // Passes value and control on without running valueChanged.
    void propagateToDerivatives() override;
    void getControlsState(std::uint64_t (&state)[2]) override;
    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    // The caption of the control in 3D is its label; not so for the classes made from it.
    bool labelInAutoGraphic() const override { return getClass() == Class(); }

    // In a frame the label beside the icon belongs to the box.
    std::optional<Rect> getIconRect(bool scaled) const override;
    NwObj* hitTest(std::int32_t x, std::int32_t y) override;
    void updateDisplay(const DrawRecord& record) override;

private:
    NwCheckbox* originCheckbox() const;
    void takeUnownedFrom(const NwCheckbox& from);
    void passOnToDerivatives();
    bool accessCheckboxMember(std::int32_t id, MemberAccess& request);
    void switchIcon();
    // The 3D object shows the graphic group of the new state word instead of the old one's.
    void showStateGroupIn3D(const char* shown, const char* hidden);
    void runControl();
    std::u16string labelText() const;

    PathVar control_;
    std::uint8_t own_ = 0;
    bool checked_ = false;
};
