// A push button in a frame: a click calls the method its control names, a method with a
// parameter on the press (true) and on the release (false), one without parameters once on the
// release. It is drawn as a rounded, shaded face with its label, or as its own icon with a
// "_down" icon while pressed. Its size is in metres that the frame's scale turns into pixels;
// each of its four settings is its own or follows its origin.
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

class KORVANT_CORE_API NwButton : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static KeywordTable keywords;

    static constexpr std::int32_t iconNameId = 504;
    // "button control"
    static constexpr std::uint32_t controlKindText = 8351;
    // The mark an icon object shows for its control while it is set.
    static constexpr std::uint64_t controlInUse = 0x1000;
    // A press stays visible this long at least.
    static constexpr std::int64_t shortestPressMilliseconds = 33;
    // Without a frame the face is measured at this scale.
    static constexpr double defaultMetresPerPixel = 0.05;

    enum Own : std::uint8_t {
        ownUseIcon = 1,
        ownWidth = 2,
        ownHeight = 4,
        ownControl = 8,
        ownAll = 15,
    };

    NwButton(NwButton* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint8_t ownMarks() const { return own_; }
    bool isPressed() const { return pressed_; }
    bool usesIcon() const { return useIcon_; }
    double width() const { return width_; }
    double height() const { return height_; }
    const PathVar& control() const { return control_; }
    // The scale of the frame the button lies in, else the default.
    double metresPerPixel() const;

    // Own from now on.
    void setUseIcon(bool on);
    void setControl(const TransientObject& value);
    void setSize(double width, double height, std::uint8_t ownMarks);

    // What its dialog edits: the size in metres, the control's path, and the own marks.
    struct DialogSettings {
        bool useIcon = false;
        double width = 0;
        double height = 0;
        std::string control;
        std::uint8_t own = 0;
    };
    // Without an origin every setting is own.
    DialogSettings dialogSettings() const;
    // The own settings take the wanted values, the others the origin's; a size that is not
    // above 0 keeps the button's. The derived buttons follow.
    void applyDialogSettings(const DialogSettings& wanted);

    // The click: a method with a parameter hears every change; one without parameters runs on
    // a release that is not `quiet`. The face is repainted, a press kept visible a moment.
    void setPressed(bool pressed, bool quiet);

    // Left press and release of the frame window, and the facade's click (100).
    void executeCommand(ObjCommand& command) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    // Sizes read in pixels become metres at the frame's scale.
    void afterLoad(int phase) override;
    // The derived buttons take the settings they do not own, depth first.
    void propagateToDerivatives() override;
    void getControlsState(std::uint64_t (&state)[2]) override;

    bool takeDrop(const std::vector<NwObj*>& dropped) override;
    // The caption of the control in 3D is its label; not so for the classes made from it.
    bool labelInAutoGraphic() const override { return getClass() == Class(); }

    std::optional<Rect> getIconRect(bool scaled) const override;
    NwObj* hitTest(std::int32_t x, std::int32_t y) override;
    void updateDisplay(const DrawRecord& record) override;

protected:
    // Reads one of the button's keywords; false for another's.
    bool readOwnKeyword(ObjFileReader& reader, const char* keyword);
    // The button's keywords without a block of their own.
    void writeOwnKeywords(ObjFileWriter& writer) const;
    // The label on the face of that size in pixels, then the display panel.
    virtual void drawOnFace(const DrawRecord& record, const Rect& face);
    Rect faceRect(double metresPerPixel) const;
    void drawPanel(const DrawRecord& record) const;
    // The control without arguments, queued; a path naming no method is reported.
    void runControl();
    void repaintNow();

private:
    NwButton* originButton() const;
    void takeUnownedFrom(const NwButton& from);
    void passOnToDerivatives();
    bool accessButtonMember(std::int32_t id, MemberAccess& request);
    // The icon named with "_down" while pressed, without it while released.
    void selectStateIcon();
    void drawFace(const DrawRecord& record);

    PathVar control_;
    double width_ = 4.0;
    double height_ = 1.0;
    std::int64_t pressedAt_ = 0;
    std::uint8_t own_ = 0;
    bool pressed_ = false;
    bool useIcon_ = false;
};
