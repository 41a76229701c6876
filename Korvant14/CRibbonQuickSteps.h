// A gallery of quick steps, each running its own command. The galleries are registered by id,
// so the ribbon's commands 33949 to 33999 reach the gallery of that id.
#pragma once

#include <QToolButton>

struct RibbonElement;

class CRibbonQuickSteps : public QToolButton {
public:
    CRibbonQuickSteps(RibbonElement& element, int iconSize, QWidget* parent = nullptr);
    ~CRibbonQuickSteps() override;

    void addQuickStep(const QIcon& icon, const QString& label, unsigned command);
    int stepCount() const;
    // Runs the command of the gallery's last chosen step through the main window; false when
    // no gallery has that id.
    static bool ExecuteById(unsigned galleryId);

private:
    unsigned galleryId_;
    int lastSelected_ = -1;
};
