// The modeless find and replace dialog of a table editor. It only collects the search text, the
// replacement and the settings, and hands each button to the editor its link names; an editor
// that has gone meanwhile leaves the buttons without effect.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/ListFinder.h"

#include <QDialog>

#include <string>

class ObjLink;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class KORVANT_CORE_API ListSearchDlg final : public QDialog {
public:
    // Takes over one user of the editor's link; `replace` shows the replace part.
    ListSearchDlg(ObjLink* editor, bool replace, QWidget* parent = nullptr);
    ~ListSearchDlg() override;

    bool isCaseSensitive() const;
    bool isWholeCells() const;
    int getSearchDirection() const;
    int getSearchCriterion() const;
    void setCaseSensitive(bool on);
    void setWholeCells(bool on);
    void setSearchDirection(int direction);
    void setSearchCriterion(int criterion);
    ListFinder::Settings settings() const;
    void setSettings(const ListFinder::Settings& settings);
    std::u16string findText() const;
    std::u16string replaceText() const;

    QLineEdit& findEdit() const { return *find_; }
    QLineEdit& replaceEdit() const { return *replace_; }
    QComboBox& directionBox() const { return *direction_; }
    QComboBox& criterionBox() const { return *criterion_; }
    QCheckBox& caseBox() const { return *case_; }
    QCheckBox& wholeCellsBox() const { return *wholeCells_; }
    QPushButton& findNextButton() const { return *findNext_; }
    QPushButton& replaceButton() const { return *replaceOne_; }
    QPushButton& replaceAllButton() const { return *replaceAll_; }

private:
    void onFindNext();
    void onReplace();
    void onReplaceAll();

    ObjLink* editor_;
    QLineEdit* find_;
    QLineEdit* replace_;
    QComboBox* direction_;
    QComboBox* criterion_;
    QCheckBox* case_;
    QCheckBox* wholeCells_;
    QPushButton* findNext_;
    QPushButton* replaceOne_;
    QPushButton* replaceAll_;
};
