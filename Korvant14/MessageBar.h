// The caption message bar below the ribbon: an informational image, a text and one button. The
// core shows it with a message (such as a model holding outdated libraries) and the button that
// opens the class-library manager; hidden, it holds "No message present.".
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

class MessageBar : public QFrame {
public:
    static constexpr int barId = 33012;

    explicit MessageBar(QWidget* parent = nullptr);

    void showMessage(const QString& text, const QString& buttonText, const QString& buttonToolTip);
    // Back to "No message present.", hidden.
    void reset();
    QString text() const;
    QPushButton* button() const { return button_; }

private:
    QLabel* image_;
    QLabel* text_;
    QPushButton* button_;
};
