// The windows of a tank's level sensor editors: the sensor list window of a list editor and
// the sensor window of a sensor editor. They are made, filled and closed through the kernel's
// editors; what the user does in them comes back through the facade (`onSensorAttribute`),
// which reads the window into its editor before the editor acts.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/fluids/FluidSensorEditorWindows.h"
#include "KorvantCore/fluids/FluidSensorListWindows.h"

#include <QPointer>

#include <map>
#include <optional>

class CFluidSensorDialog;
class CFluidSensorListDialog;
class OLObject;

class KORVANT_CORE_API FluidSensorDialogs : public FluidSensorEditorWindows,
                                            public FluidSensorListWindows {
public:
    void show(FluidSensorEditor& editor) override;
    void changed(FluidSensorEditor& editor) override;
    void closing(FluidSensorEditor& editor) override;
    void show(FluidSensorListEditor& editor) override;
    void changed(FluidSensorListEditor& editor) override;
    void closing(FluidSensorListEditor& editor) override;

    // An action of the window of a tank's sensor or sensor list: whether the editor took it
    // (false when it refused the dialog's values); none when the object is neither.
    static std::optional<bool> onSensorAttribute(OLObject& object, int action);
    // The window of the editor, or null.
    static CFluidSensorDialog* dialogOf(const FluidSensorEditor& editor);
    static CFluidSensorListDialog* dialogOf(const FluidSensorListEditor& editor);
    // The editors' windows from now on.
    static void install();

private:
    static void showFields(CFluidSensorDialog& dialog, const FluidSensorEditor& editor);
    static void readFields(CFluidSensorDialog& dialog, FluidSensorEditor& editor);
    static void showRows(CFluidSensorListDialog& dialog, const FluidSensorListEditor& editor);

    std::map<const FluidSensorEditor*, QPointer<CFluidSensorDialog>> sensorDialogs_;
    std::map<const FluidSensorListEditor*, QPointer<CFluidSensorListDialog>> listDialogs_;
};
