// The windows of a tank's level sensors: the sensor dialog (its position, the two switches and
// the control, "OK", "Cancel", "Apply") and the sensor list dialog (a row per sensor with
// "New...", "Edit..." and "Delete"). They are made and closed through the kernel's editors and
// pass every button to them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/fluids/FluidSensorEditorWindows.h"
#include "KorvantCore/fluids/FluidSensorListWindows.h"

#include <QDialog>
#include <QPointer>

#include <map>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class KORVANT_CORE_API FluidSensorDialog : public QDialog {
public:
    explicit FluidSensorDialog(FluidSensorEditor& editor);

    QLineEdit& positionField() const { return *position_; }
    QCheckBox& exceededBox() const { return *exceeded_; }
    QCheckBox& underrunBox() const { return *underrun_; }
    QLineEdit& controlField() const { return *control_; }
    QPushButton& okButton() const { return *ok_; }
    QPushButton& applyButton() const { return *apply_; }
    // The editor's fields into the controls, and the controls back into them.
    void showFields();
    void readFields();
    // The editor goes first: closing the window no longer reaches it.
    void forgetEditor() { editor_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyEdits();

    FluidSensorEditor* editor_;
    QLineEdit* position_;
    QCheckBox* exceeded_;
    QCheckBox* underrun_;
    QLineEdit* control_;
    QPushButton* ok_;
    QPushButton* apply_;
};

class KORVANT_CORE_API FluidSensorListDialog : public QDialog {
public:
    explicit FluidSensorListDialog(FluidSensorListEditor& editor);

    QTableWidget& table() const { return *table_; }
    QPushButton& newButton() const { return *new_; }
    QPushButton& editButton() const { return *edit_; }
    QPushButton& deleteButton() const { return *delete_; }
    void showRows();
    void forgetEditor() { editor_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void act(int action);

    FluidSensorListEditor* editor_;
    QTableWidget* table_;
    QPushButton* new_;
    QPushButton* edit_;
    QPushButton* delete_;
};

class KORVANT_CORE_API FluidSensorDialogs : public FluidSensorEditorWindows,
                                            public FluidSensorListWindows {
public:
    void show(FluidSensorEditor& editor) override;
    void changed(FluidSensorEditor& editor) override;
    void closing(FluidSensorEditor& editor) override;
    void show(FluidSensorListEditor& editor) override;
    void changed(FluidSensorListEditor& editor) override;
    void closing(FluidSensorListEditor& editor) override;

    // The window of the editor, or null.
    static FluidSensorDialog* dialogOf(const FluidSensorEditor& editor);
    static FluidSensorListDialog* dialogOf(const FluidSensorListEditor& editor);
    // The editors' windows from now on.
    static void install();

private:
    std::map<const FluidSensorEditor*, QPointer<FluidSensorDialog>> sensorDialogs_;
    std::map<const FluidSensorListEditor*, QPointer<FluidSensorListDialog>> listDialogs_;
};
