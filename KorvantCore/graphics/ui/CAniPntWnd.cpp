#include "KorvantCore/graphics/ui/CAniPntWnd.h"

#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/objects/NwIcon.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/QtDeviceContext.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <memory>
#include <string>

CAniPntWnd::CAniPntWnd(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setCursor(Qt::SizeAllCursor);
    const AniPointPicker& picker = ImgEditor::global().picker();
    if (const NwIcon* object = picker.object())
        setWindowTitle(QString::fromStdString(object->getPath().value_or("")));
    // The client area, not the frame around it, is centred.
    const DeviceContext::Size size = picker.clientSize();
    QRect placed(QPoint(0, 0), QSize(size.width, size.height));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        placed.moveCenter(screen->geometry().center());
    setGeometry(placed);
    setFixedSize(placed.size());
}

void CAniPntWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    std::unique_ptr<DeviceContext> dc = QtDeviceContext::over(painter);
    ImgEditor::global().picker().paint(*dc);
}

void CAniPntWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const QPoint at = event->position().toPoint();
    // The editor closes this window with the link made or given up.
    ImgEditor::global().pickerPressed(at.x(), at.y(), event->button() == Qt::LeftButton);
}

void CAniPntWnd::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::string tip = ImgEditor::global().picker().tipAt(at.x(), at.y());
    if (tip.empty())
        QToolTip::hideText();
    QWidget::mouseMoveEvent(event);
}

bool CAniPntWnd::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::string tip = ImgEditor::global().picker().tipAt(help->pos().x(), help->pos().y());
    if (tip.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this);
    return true;
}

void CAniPntWnd::closeEvent(QCloseEvent* event) {
    // Closed by the user rather than by the editor: the link is given up, as by a right click,
    // so that the editor does not stay linking to an object no window offers.
    if (ImgEditor::global().picker().object())
        ImgEditor::global().endLinking();
    QWidget::closeEvent(event);
}
