// The modal choice of a model stored in Dorhaven: the names the core listed, narrowed by a
// filter text 600 ms after its last change, and the two choices by which the core lists the
// models anew (only the user's own, all revisions).
#pragma once

#include "KorvantUI/framework/CBaseDialog.h"

#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QTimer;

class KORVANT_UI_API COpenModelFromDorvDialog : public CBaseDialog {
public:
    static constexpr int templateId = 2809;
    static constexpr int listId = 2810;
    static constexpr int filterId = 2811;
    static constexpr int onlyOwnId = 2812;
    static constexpr int allRevisionsId = 2656;
    static constexpr int openId = 1;
    static constexpr int cancelId = 2;
    static constexpr int filterDelayMs = 600;
    // Only this many characters of the filter count.
    static constexpr int filterLength = 143;
    // The choices the core is asked to list the models for.
    enum Choice : int { choiceOnlyOwn = 1, choiceAllRevisions = 2 };

    explicit COpenModelFromDorvDialog(QWidget* parent = nullptr);
    ~COpenModelFromDorvDialog() override;

    // Shows the flags and the names; the core sets them before the dialog runs.
    void exchangeIn();
    // Refills the list from the names and the filter.
    void updateListBox();

    std::vector<std::string> names;
    bool onlyOwn = false;
    bool allRevisions = false;
    // The position of the chosen name, -1 for none; valid after Open.
    int selectedIndex = 0;

    QListWidget& list() const;
    QLineEdit& filter() const;
    QCheckBox& check(int id) const;
    bool filterPending() const;

private:
    void onCheckChanged(int id);
    void onOpen();

    QTimer* filterTimer_ = nullptr;
};
