/*
 * Builds a fixed-size dialog whose background is painted once into a pixmap and then copied on
 * each repaint. The constructor derives the size from the screen's resolution, and the labels lie
 * over the picture as child widgets. The two text getters read the labels back, so they return
 * what is shown.
 */
#include "Korvant14/CAboutDialog.h"

#include "KorvantCore/api/VantrixAPI.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr const char* notice = "Korvant models production and logistics and simulates them "
                               "event by event.";

// The picture behind the texts, drawn at the screen's resolution.
QPixmap backgroundPicture(QSize size) {
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, QColor(0, 100, 135));
    shade.setColorAt(1, QColor(85, 160, 185));
    // Fills the whole picture, which is needed because a new pixmap starts with undefined content.
    painter.fillRect(picture.rect(), shade);
    return picture;
}

} // namespace

CAboutDialog::CAboutDialog(QWidget* parent)
    : QDialog(parent), version_(new QLabel()), notice_(new QLabel()) {
    setObjectName("AboutDialog");
    setWindowTitle(QStringLiteral("About Quandrel Korvant 14"));
    // At 144 dots per inch the factor is 1.5, so 650 × 400 becomes 975 × 600; fractions are cut
    // off.
    const double scaleX = logicalDpiX() / 96.0;
    const double scaleY = logicalDpiY() / 96.0;
    const QSize size(static_cast<int>(backgroundSize.width() * scaleX),
                     static_cast<int>(backgroundSize.height() * scaleY));
    background_ = backgroundPicture(size);
    // The picture is drawn unscaled, so the dialog must keep exactly its size.
    setFixedSize(size);
    // At most 199 characters, as the version's field holds them.
    version_->setText(QString::fromUtf16(VantrixAPI::GetVersionString()).left(199));
    notice_->setText(QString::fromUtf8(notice));
    notice_->setWordWrap(true);
    for (QLabel* label : {version_, notice_})
        label->setStyleSheet(QStringLiteral("color: white;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 30, 30, 30);
    // The stretch takes the spare height and pushes both texts to the bottom; adding the labels to
    // the layout makes them children of the dialog.
    layout->addStretch(1);
    layout->addWidget(version_);
    layout->addWidget(notice_);
}

QString CAboutDialog::versionText() const {
    return version_->text();
}

QString CAboutDialog::noticeText() const {
    return notice_->text();
}

// Children are painted after their parent, so the labels stay visible above the picture.
void CAboutDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
}
