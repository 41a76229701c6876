// The about box: the program's version on its background picture (650 × 400 at 96 dots per
// inch, scaled to the screen's resolution), with a notice line; its texts are white.
#pragma once

#include <QDialog>

class QLabel;

class CAboutDialog : public QDialog {
public:
    static constexpr QSize backgroundSize{650, 400};

    explicit CAboutDialog(QWidget* parent = nullptr);

    QString versionText() const;
    QString noticeText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* version_;
    QLabel* notice_;
    QPixmap background_;
};
