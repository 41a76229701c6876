// The completion list of the method editor: a pop-up at the caret with what the core offers to
// follow the path typed there, one line for each entry its filter lets through at the caret's
// line. Up and down choose, Enter, Tab or a double click take the line, Escape or a click
// elsewhere closes it; typing a name's next characters keeps only the lines that go on so. The
// toolbar's buttons switch user levels, categories and kinds of entries on and off.
#pragma once

#include "KorvantCore/api/PathExtensionFilter.h"
#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>
#include <QPoint>

#include <string>
#include <vector>

class PathExtensionList;
class QAction;
class QLabel;
class QListWidget;
class QToolBar;

class KORVANT_UI_API CPathExtensionsDlg : public QDialog {
public:
    static constexpr int templateId = 1112;
    static constexpr int listId = 1113;
    static constexpr int hintId = 1114;
    static constexpr int smallestWidth = 300;
    static constexpr int smallestHeight = 127;

    explicit CPathExtensionsDlg(QWidget* parent = nullptr);

    // Set before DoModal: the core's list, the caret's point on the screen, the caret's line
    // (from 1) and the part of the name typed already, from which typing narrows.
    void setList(PathExtensionList* list) { list_ = list; }
    void setPosition(const QPoint& screenPoint) { position_ = screenPoint; }
    void setLine(int line) { line_ = line; }
    void setTyped(const std::u16string& typed) { typed_ = typed; }

    // Fills the list and shows it at the caret; QDialog::Accepted when a line was taken.
    int DoModal();
    // The list index of the entry taken; -1 for none.
    int chosenIndex() const { return chosen_; }

    QListWidget& listBox() const { return *list_box_; }
    QToolBar& toolBar() const { return *toolBar_; }
    // The toolbar button of a filter command; null for another command.
    QAction* filterAction(unsigned command) const;
    const PathExtensionFilter& filter() const { return filter_; }
    // What was typed into the list to narrow it.
    const std::u16string& narrowing() const { return narrowing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line {
        int index;
        std::u16string name;
    };
    void fill();
    // A toolbar button switched its entries: the list is filled anew, the selection kept on
    // the entry it was on while that still shows.
    void toggleFilter(std::size_t button, bool on);
    // Shows the lines whose names start with what was typed, the first of them selected; false,
    // leaving the lines as they were, when none would be left.
    bool narrow(const std::u16string& typed);
    // The list index of the selected line; -1 when none is.
    int selectedIndex() const;
    void take();

    QToolBar* toolBar_;
    QListWidget* list_box_;
    QLabel* hint_;
    std::vector<QAction*> filterActions_;
    PathExtensionFilter filter_;
    PathExtensionList* list_ = nullptr;
    QPoint position_;
    int line_ = 1;
    std::u16string typed_;
    std::u16string narrowing_;
    std::vector<Line> lines_;
    int chosen_ = -1;
};
