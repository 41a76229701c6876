#include "KorvantUI/tooldialogs/CPredestDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/CPredest3D.h"
#include "KorvantUI/tooldialogs/CPredestEditor.h"
#include "KorvantUI/tooldialogs/CPredestGeneral.h"
#include "KorvantUI/tooldialogs/CPredestModeling.h"
#include "KorvantUI/tooldialogs/CPredestSimulation.h"
#include "KorvantUI/tooldialogs/CPredestUI.h"
#include "KorvantUI/tooldialogs/CPredestUnits.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

CPredestDialog*& openDialog(bool modelOptions) {
    static CPredestDialog* preferences = nullptr;
    static CPredestDialog* modelSettings = nullptr;
    return modelOptions ? modelSettings : preferences;
}

} // namespace

CPredestDialog::CPredestDialog(bool modelOptions)
    : modelOptions_(modelOptions), tabs_(new QTabWidget),
      general_(new CPredestGeneral(modelOptions)), simulation_(new CPredestSimulation),
      units_(new CPredestUnits), page3D_(new CPredest3D) {
    openDialog(modelOptions) = this;
    setObjectName(QStringLiteral("PredestDialog"));
    setWindowTitle(modelOptions ? QStringLiteral("Model Settings") : QStringLiteral("Preferences"));
    tabs_->addTab(general_, QStringLiteral("General"));
    tabs_->addTab(simulation_, QStringLiteral("Simulation"));
    tabs_->addTab(units_, QStringLiteral("Units"));
    VantrixAPI* facade = DialogIF::facade();
    if (!modelOptions) {
        ui_ = new CPredestUI;
        editor_ = new CPredestEditor;
        tabs_->addTab(ui_, QStringLiteral("User Interface"));
        tabs_->addTab(editor_, QStringLiteral("Editor"));
    }
    if (!modelOptions || !facade || !facade->is3DOnlyModel()) {
        modeling_ = new CPredestModeling;
        tabs_->addTab(modeling_, QStringLiteral("2D"));
    }
    tabs_->addTab(page3D_, QStringLiteral("3D"));
    if (modelOptions)
        page3D_->configureForModelSettings();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    layout->addWidget(buttons);
}

CPredestDialog::~CPredestDialog() {
    if (openDialog(modelOptions_) == this)
        openDialog(modelOptions_) = nullptr;
}

CPredestDialog* CPredestDialog::GetDialog(bool modelOptions) {
    return openDialog(modelOptions);
}

void CPredestDialog::OnOK() {
    if (editor_)
        editor_->ApplyFontChanges();
    if (VantrixAPI* facade = DialogIF::facade())
        facade->OnApplyPredestDialog(this);
    OnCancel();
}

void CPredestDialog::OnCancel() {
    // The kind may open again at once; this one goes when the event loop comes round.
    openDialog(modelOptions_) = nullptr;
    hide();
    deleteLater();
}
