/*
 * Lays out the three widgets in a row and switches between a shown message and the resting state.
 * The constructor ends in that resting state, so a new bar stays hidden until its first message.
 */
#include "Korvant14/MessageBar.h"

#include "Korvant14/AppStrings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

MessageBar::MessageBar(QWidget* parent)
    : QFrame(parent), image_(new QLabel()), text_(new QLabel()), button_(new QPushButton()) {
    // The object name is the bar's number as text, "33012", by which the bar can be found.
    setObjectName(QString::number(barId));
    setFrameShape(QFrame::StyledPanel);
    image_->setPixmap(
        QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16));
    image_->setToolTip(AppStrings::text(AppStrings::important) + "\n" +
                       AppStrings::text(AppStrings::informational));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(image_);
    layout->addWidget(text_, 1);
    layout->addWidget(button_);
    reset();
}

void MessageBar::showMessage(const QString& text, const QString& buttonText,
                             const QString& buttonToolTip) {
    text_->setText(text);
    button_->setText(buttonText);
    button_->setToolTip(buttonToolTip);
    // An empty button text means a message without a button.
    button_->setVisible(!buttonText.isEmpty());
    show();
}

void MessageBar::reset() {
    text_->setText(AppStrings::text(AppStrings::noMessage));
    // The button keeps its old text and tool tip until the next message replaces them.
    button_->hide();
    hide();
}

QString MessageBar::text() const {
    return text_->text();
}
