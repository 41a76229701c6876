// The about box: the product's name and version.
#pragma once

#include <QDialog>

namespace gantt {

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace gantt
