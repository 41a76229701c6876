// "Find Object": searches a frame, and if asked its sub-frames, for objects by name, by a
// condition, by attribute value, by method source or by table contents. The window collects the
// settings and shows the hits; the core searches and fills the list, opens a hit, and replaces
// text in the methods found. Any number of these windows may be open at a time; each deletes
// itself when closed. Their settings and the history of search texts are shared and last while
// the program runs.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CObjectEdit;
class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QPoint;
class QPushButton;

class KORVANT_UI_API CSearchNwObjDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1497;
    static constexpr std::uint32_t modeNamesText = 2895;
    // Controls.
    static constexpr int modeId = 2895;
    static constexpr int textId = 2896;
    static constexpr int expressionId = 2573;
    static constexpr int wholeWordId = 2566;
    static constexpr int regularExpressionId = 2568;
    static constexpr int matchCaseId = 2567;
    static constexpr int ignoreInheritedId = 3004;
    static constexpr int lookInId = 2897;
    static constexpr int subframesId = 2893;
    static constexpr int findId = 2894;
    static constexpr int resultsId = 2898;
    // The result list's context menu.
    static constexpr int openCommand = 34043;
    static constexpr int openClassCommand = 34044;
    static constexpr int showCommand = 34378;
    static constexpr int replaceCommand = 34056;
    // The core's text that tells how many replacements were made.
    static constexpr int replacedMessage = 8435;
    static constexpr int conditionMode = 1;
    static constexpr int sourceCodeMode = 3;
    static constexpr std::size_t historySize = 30;
    static constexpr int smallestHeight = 250;

    // The settings every Find window shares.
    static int s_searchMode;
    static bool s_matchCase;
    static bool s_matchWholeWord;
    static bool s_regularExpression;
    static bool s_includeSubframes;
    static bool s_onlyClasses;
    // UTF-8 path of the frame searched; "." for the whole model.
    static std::string s_startNet;
    static int s_lastCondition;
    // The newest first; empty entries at the end.
    static std::array<std::u16string, historySize> s_history;

    // A new Find window for the frame at the UTF-8 path (null or empty: "."), shown; null when
    // it could not be made.
    static CSearchNwObjDialog* ShowDialog(const char* path);

    // What the core searches with, as taken when the window's data were last updated.
    const std::u16string& searchText() const { return searchText_; }
    int searchMode() const { return searchMode_; }
    bool matchCase() const { return matchCase_; }
    bool wholeWord() const { return wholeWord_; }
    bool regularExpression() const { return regularExpression_; }

    // The core adds one line per hit.
    void addResultLine(const std::u16string& line);
    QListWidget* results() const { return results_; }

    // Runs the search as "&Find" does.
    void find();
    // The commands of the result list on its current or selected lines.
    void openCurrent(bool openClass, bool shiftHeld);
    void showCurrent();
    void replaceInSelected();
    // The context menu for a right click at the list's point; null where it shows none.
    std::unique_ptr<QMenu> contextMenuAt(const QPoint& point);

protected:
    void OnInitDialog() override;
    void reject() override;
    void accept() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CSearchNwObjDialog();

    // Takes the controls' state into this window and the shared settings, and the search text
    // into the history.
    void updateData();
    void fillHistory();
    void modeChanged();
    void pickExpression();
    // The current line's path: the line cut at its first blank.
    std::u16string currentPath() const;
    void layoutResults();
    void runCommand(int command);

    std::u16string searchText_;
    int searchMode_ = 0;
    bool matchCase_ = false;
    bool wholeWord_ = false;
    bool regularExpression_ = false;
    bool closed_ = false;

    QComboBox* mode_ = nullptr;
    QComboBox* text_ = nullptr;
    QPushButton* expression_ = nullptr;
    QCheckBox* wholeWordBox_ = nullptr;
    QCheckBox* regularExpressionBox_ = nullptr;
    QCheckBox* matchCaseBox_ = nullptr;
    QCheckBox* ignoreInheritedBox_ = nullptr;
    CObjectEdit* lookIn_ = nullptr;
    QCheckBox* subframesBox_ = nullptr;
    QPushButton* find_ = nullptr;
    QListWidget* results_ = nullptr;
};
