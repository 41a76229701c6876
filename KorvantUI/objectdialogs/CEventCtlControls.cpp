#include "KorvantUI/objectdialogs/CEventCtlControls.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/CSpinButtonCtrl.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "platform/ui/ImageFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>

#include <array>
#include <optional>

namespace {

struct RunButton {
    int id;
    const char* text;
    int action;
    bool checkable;
    // The ribbon command whose image the button shows, 0 for none.
    unsigned ribbonCommand;
    // The button's own tool tip (a text of the library), 0 for the ribbon command's.
    std::uint32_t toolTipId;
    // The page's own image, where no ribbon command lends one.
    std::optional<QStyle::StandardPixmap> ownImage = std::nullopt;
};

// The buttons in their row, with the actions the core takes them for.
constexpr std::array<RunButton, 6> runButtons = {{
    {1731, "Reset", 4, false, 33201, 0},
    {1726, "Start/Stop", 2, true, 33202, 0},
    {1727, "Fast Forward", 3, true, 33203, 0},
    {1728, "Step", 230, false, 33204, 1736},
    {1729, "Event Debugger", 5, false, 0, 1938, QStyle::SP_FileDialogDetailedView},
    {CEventCtlControls::realtimeBoxId, "Real-time x", CEventCtlControls::actionRealtime, true, 0,
     0},
}};

constexpr std::array<DialogControlRow, 11> runControlRows = {{
    {1731, DialogControlKind::button, 0, 7, 7, 40, 14},
    {1726, DialogControlKind::button, 0, 50, 7, 40, 14},
    {1727, DialogControlKind::button, 0, 93, 7, 50, 14},
    {1728, DialogControlKind::button, 0, 146, 7, 30, 14},
    {1729, DialogControlKind::button, 0, 179, 7, 60, 14},
    {CEventCtlControls::realtimeBoxId, DialogControlKind::checkBox, 0, 7, 27, 60, 10},
    {CEventCtlControls::realtimeFieldId, DialogControlKind::placeholder, 0, 70, 26, 50, 12},
    {CEventCtlControls::realtimeSpinId, DialogControlKind::placeholder, 0, 120, 26, 10, 12},
    {0, DialogControlKind::staticText, 0, 7, 47, 28, 10, u"Slower"},
    {CEventCtlControls::speedSliderId, DialogControlKind::placeholder, 0, 36, 44, 170, 16},
    {0, DialogControlKind::staticText, 0, 210, 47, 30, 10, u"Faster"},
}};
constexpr DialogTemplate runControlsLayout{CEventCtlControls::templateId, 0, 250, 66,
                                           runControlRows};

const RunButton* runButtonOf(int id) {
    for (const RunButton& row : runButtons)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace

CEventCtlControls::CEventCtlControls() : CBasePropertyPage(templateId) {
    DialogTemplates::add(runControlsLayout);
    setWindowTitle(SharedPages::tabTitle("CEventCtlControls"));
}

bool CEventCtlControls::OnInitDialog() {
    for (const RunButton& row : runButtons) {
        QAbstractButton* shown = button(row.id);
        if (!shown)
            return false;
        shown->setText(QString::fromLatin1(row.text));
        shown->setCheckable(row.checkable);
        int id = row.id;
        QObject::connect(shown, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    if (!control(realtimeFieldId) || !control(speedSliderId) || !control(realtimeSpinId))
        return false;
    factor_ = new CBaseEdit(this);
    placeOver(*factor_, realtimeFieldId);
    factor_->setCharSet(ValidSyntax::nonNegativeFloat);
    spin_ = new CSpinButtonCtrl(this);
    placeOver(*spin_, realtimeSpinId);
    spin_->attach(*factor_);
    spin_->setRange(1, 1000);
    slider_ = new QSlider(Qt::Horizontal, this);
    placeOver(*slider_, speedSliderId);
    slider_->setRange(0, 100);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(10);
    QObject::connect(slider_, &QSlider::valueChanged, this, [this] { speedMoved(); });
    showCommandImages();
    enableRealtimeField();
    return true;
}

void CEventCtlControls::showCommandImages() {
    VantrixAPI* facade = DialogIF::facade();
    IFrameWindowViewers* shell = facade ? facade->mainFrame() : nullptr;
    for (const RunButton& row : runButtons) {
        QAbstractButton* shown = button(row.id);
        QIcon image;
        if (row.ribbonCommand && shell)
            image = QIcon(QPixmap::fromImage(
                ImageFile::toImage(shell->GetRibbonCommandIcon(row.ribbonCommand, false))));
        else if (row.ownImage)
            image = QApplication::style()->standardIcon(*row.ownImage);
        if (!image.isNull() && !image.availableSizes().isEmpty()) {
            shown->setIcon(image);
            shown->setText(QString());
        }
        QString tip =
            row.toolTipId ? DialogHelpers::libraryText(row.toolTipId)
            : row.ribbonCommand && shell
                ? QString::fromStdU16String(shell->GetRibbonCommandToolTip(row.ribbonCommand))
                : QString();
        shown->setToolTip(tip.isEmpty() ? QString::fromLatin1(row.text) : tip);
    }
}

QCheckBox* CEventCtlControls::realtimeBox() const {
    return qobject_cast<QCheckBox*>(control(realtimeBoxId));
}

void CEventCtlControls::enableRealtimeField() {
    const bool on = realtimeBox() && realtimeBox()->isChecked();
    if (factor_)
        factor_->setEnabled(on);
    if (spin_) {
        spin_->setEnabled(on);
        spin_->repaint();
    }
}

void CEventCtlControls::showSpeedPosition(int position) {
    if (!slider_)
        return;
    const QSignalBlocker quiet(slider_);
    slider_->setValue(position);
}

void CEventCtlControls::speedMoved() {
    if (parentCreationFailed(this))
        return;
    invokeOwnerAttribute(this, actionSpeed, true);
}

bool CEventCtlControls::OnCommand(int command) {
    const RunButton* row = runButtonOf(command);
    if (!row || parentCreationFailed(this))
        return false;
    if (command == realtimeBoxId)
        enableRealtimeField();
    invokeOwnerAttribute(this, row->action, true);
    return true;
}
