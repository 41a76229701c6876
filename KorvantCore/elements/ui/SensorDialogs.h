// The windows of the sensor editors of lines and tracks: the sensor list window of a list
// editor and the sensor window of a sensor editor. They are made, filled and closed through
// the kernel's editors; what the user does in them comes back through the facade
// (`onSensorAttribute`), which reads the window into its editor before the editor acts.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/SensorEditorWindows.h"
#include "KorvantCore/elements/SensorListWindows.h"

#include <QPointer>

#include <map>
#include <optional>

class CSensorDialog;
class CSensorListDialog;
class OLObject;

class KORVANT_CORE_API SensorDialogs : public SensorEditorWindows, public SensorListWindows {
public:
    void show(SensorEditor& editor) override;
    void changed(SensorEditor& editor) override;
    void closing(SensorEditor& editor) override;
    void show(SensorListEditor& editor) override;
    void changed(SensorListEditor& editor) override;
    void closing(SensorListEditor& editor) override;

    // An action of the window of a sensor or a sensor list of a line: whether the editor took
    // it (false when it refused the dialog's values); none when the object is neither.
    static std::optional<bool> onSensorAttribute(OLObject& object, int action);
    // The window of the editor, or null.
    static CSensorDialog* dialogOf(const SensorEditor& editor);
    static CSensorListDialog* dialogOf(const SensorListEditor& editor);
    // The editors' windows from now on.
    static void install();

private:
    static void showFields(CSensorDialog& dialog, const SensorEditor& editor);
    static void readFields(CSensorDialog& dialog, SensorEditor& editor);
    static void showRows(CSensorListDialog& dialog, const SensorListEditor& editor);

    std::map<const SensorEditor*, QPointer<CSensorDialog>> sensorDialogs_;
    std::map<const SensorListEditor*, QPointer<CSensorListDialog>> listDialogs_;
};
