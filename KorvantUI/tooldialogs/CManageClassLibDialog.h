// The class-library manager: the basic objects and the class libraries of the open model (or
// of new models) on two pages, which the core fills. Its buttons tell the core what to do
// through the facade's library-manager messages: "Apply" (and OK) apply the ticked entries to
// the model, "Apply to New Models" keeps them for new models, "Update All Libraries" chooses
// the newest versions; closing with the check box changed toggles whether the manager opens
// with every new model. Modeless, at most one at a time; it deletes itself when closed.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QSize>

class CManageClassLibPage;
class QCheckBox;
class QPushButton;
class QTabWidget;

class KORVANT_UI_API CManageClassLibDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1284;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int updateAllId = 1548;
    static constexpr int applyId = 1568;
    static constexpr int applyToNewModelsId = 1888;
    static constexpr int alwaysShowId = 3372;
    static constexpr QSize minimumWindowSize{400, 300};

    // Show 0 leaves the new dialog hidden, 1 shows it, 2 shows it at "Libraries". The new
    // dialog, or null when one was open already (it is then shown and focused) or its window
    // could not be made.
    static CManageClassLibDialog* open(int show, bool alwaysShow);
    static CManageClassLibDialog* getInstance();
    ~CManageClassLibDialog() override;

    void enableButtonUpdateAllLibraries(bool on);
    CManageClassLibPage& basicObjectsPage() { return *basicObjects_; }
    CManageClassLibPage& librariesPage() { return *libraries_; }
    QTabWidget& tabs() { return *tabs_; }
    QCheckBox& alwaysShowBox() { return *alwaysShow_; }

    void OnOK();
    void OnCancel();
    void OnApply();
    void OnApplyToNewModels();
    void OnUpdateAllLibraries();

protected:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    explicit CManageClassLibDialog(bool alwaysShow);
    void close();
    void showAt(int show);

    static CManageClassLibDialog* instance_;
    static QSize lastSize_;
    bool initialAlwaysShow_;
    QTabWidget* tabs_;
    CManageClassLibPage* basicObjects_;
    CManageClassLibPage* libraries_;
    QCheckBox* alwaysShow_;
    QPushButton* updateAll_;
};
