// The name of a new extrusion profile, which OK appends to the page's list of profiles with the
// default shape, in the object's own material.
#pragma once

#include "Korvant3D/dialogs/DlgBase.h"
#include "Korvant3D/model/ExtrusionConfiguration.h"

class KORVANT_3D_API DlgCreateExtrusionConfiguration : public DlgBase {
public:
    static constexpr int templateId = 5091;
    static constexpr int nameId = 5240;
    static constexpr std::uint32_t invalidNameMessage = 5760;
    static constexpr std::uint32_t nameTakenMessage = 5853;

    // The list stays the caller's and alive while the dialog is.
    DlgCreateExtrusionConfiguration(ExtrusionConfigurationList& profiles,
                                    QWidget* parent = nullptr);

    // False without an object in the host, showing nothing; else whether a profile was
    // appended.
    static bool createExtrusionProfile(DlgBase& host, ExtrusionConfigurationList& profiles);

    bool ShowsObjectInTitle() const override { return false; }
    // An invalid name or one of the list's keeps the dialog open with its message; else the
    // profile joins the list.
    void OnOK() override;

private:
    ExtrusionConfigurationList& profiles_;
};
