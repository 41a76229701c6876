// An inheritable group: a group box whose title carries the inherit button just after its
// text. While the button shows, the title is padded with seven blanks to make room for it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/ChangeCtrl.h"

#include <QGroupBox>

#include <string>

class KORVANT_UI_API GroupChCtrl : public ChangeCtrl {
    Q_OBJECT

public:
    explicit GroupChCtrl(QWidget* parent = nullptr);

    // The group box over the placeholder, titled with its text, below the group's controls.
    bool createControl(QWidget& dialog, int id, int helpId) override;
    // The title without its padding.
    std::u16string GetTitle() const;
    void SetTitle(const std::u16string& title);
    // The group box and the inherit button.
    void EnableWindow(int enable);
    // The padding follows the button.
    void SetChangeFlagWindowVisible(int show) override;
    QGroupBox& group() { return group_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeInheritButton();

    QGroupBox group_;
    bool titlePadded_ = true;
};
