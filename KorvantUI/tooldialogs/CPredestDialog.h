// The dialog of the user's preferences ("Preferences") and, in its second use, of the open
// model's settings ("Model Settings"): pages on tabs, filled by the core and read back by it
// when the user confirms. Modeless; at most one of each kind is open.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

class CPredest3D;
class CPredestEditor;
class CPredestGeneral;
class CPredestModeling;
class CPredestSimulation;
class CPredestUI;
class CPredestUnits;
class QTabWidget;

class KORVANT_UI_API CPredestDialog : public CBaseDialog {
public:
    // The model settings leave out "User Interface" and "Editor", "2D" for a 3D-only model
    // (asked of the facade), and the 3D view's part of "3D".
    explicit CPredestDialog(bool modelOptions);
    ~CPredestDialog() override;

    // The open dialog of the kind, or null.
    static CPredestDialog* GetDialog(bool modelOptions);
    bool IsModelOptions() const { return modelOptions_; }

    // The page, or null when this kind has none.
    CPredestGeneral* GetPredestGeneralPage() const { return general_; }
    CPredestSimulation* GetPredestSimulationPage() const { return simulation_; }
    CPredestUnits* GetPredestUnitsPage() const { return units_; }
    CPredestUI* GetPredestUIPage() const { return ui_; }
    CPredestEditor* GetPredestEditorPage() const { return editor_; }
    CPredestModeling* GetPredestModelingPage() const { return modeling_; }
    CPredest3D* GetPredest3DPage() const { return page3D_; }
    QTabWidget* tabs() const { return tabs_; }

    // The editor page keeps its font, the core takes the pages over, the dialog closes.
    void OnOK();
    // Closes and deletes the dialog.
    void OnCancel();

protected:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    bool modelOptions_;
    QTabWidget* tabs_;
    CPredestGeneral* general_;
    CPredestSimulation* simulation_;
    CPredestUnits* units_;
    CPredestUI* ui_ = nullptr;
    CPredestEditor* editor_ = nullptr;
    CPredestModeling* modeling_ = nullptr;
    CPredest3D* page3D_;
};
