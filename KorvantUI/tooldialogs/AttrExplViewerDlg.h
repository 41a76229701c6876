// The attribute viewer of the attribute explorer's dialog: the kind of attributes, the object
// whose attributes are listed, the available names and the names chosen for the explorer.
// ">>" adds the selected available names to the chosen ones, each name once whatever its case.
// The viewer hands its opening, a changed object or kind, Enter, and OK to the explorer through
// its link.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <string>
#include <vector>

class ObjLink;
class QAbstractButton;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;

class KORVANT_UI_API AttrExplViewerDlg : public QDialog {
public:
    static constexpr int actionObjectChanged = 18;
    static constexpr int actionConfirmed = 19;
    static constexpr int actionOpened = 24;

    AttrExplViewerDlg(ObjLink* explorer, QWidget* parent);

    // Tells the explorer that the viewer opened, then runs modally.
    int run();

    void setKind(int kind);
    int kind() const;
    void setObjectPath(const std::u16string& path);
    std::u16string objectPath() const;
    void setAvailable(const std::vector<std::u16string>& names);
    void setChosen(const std::vector<std::u16string>& names);
    std::vector<std::u16string> chosen() const;
    // Adds the selected available names to the chosen ones.
    void transfer();

    QComboBox* kindBox() const { return kind_; }
    QLineEdit* objectField() const { return object_; }
    QListWidget* availableList() const { return available_; }
    QListWidget* chosenList() const { return chosen_; }
    QAbstractButton* okButton() const { return ok_; }

protected:
    // Enter refreshes the object's attributes and keeps the viewer open; OK confirms.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void accept() override;
    void invoke(int code);

    ObjLink* explorer_;
    QComboBox* kind_;
    QLineEdit* object_;
    QListWidget* available_;
    QListWidget* chosen_;
    QAbstractButton* ok_ = nullptr;
    // Kind and object set by the explorer do not count as the user's change.
    bool filling_ = false;
};
