// "Replace or Rename Class": a class being loaded has the name of one in the class library. The
// user replaces the loaded class with the library's, renames and keeps it, or updates the
// library's class with it; "... All" answers the same for every further clash.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

class KORVANT_UI_API CNeuerNameDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1439;
    static constexpr int existingNameId = 2633;
    static constexpr int renameId = 2634;
    static constexpr int newNameId = 2635;
    static constexpr int replaceId = 2636;
    static constexpr int allId = 2637;
    static constexpr int updateId = 3084;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr std::uint32_t renameAllText = 1103;
    static constexpr std::uint32_t deletesInstancesText = 1134;
    static constexpr std::uint32_t updateAllText = 1050;

    enum Decision : int { replace = 1, rename = 2, update = 3 };

    // The new-name buffer is the caller's: it holds the proposed name (UTF-8) and receives the
    // chosen one, cut to fit `capacity` bytes with its terminating zero.
    CNeuerNameDialog(QWidget* parent, std::u16string existingName, char* newName,
                     std::size_t capacity);

    // Shown when the dialog opens.
    bool replaceAllowed = false;
    bool updateOffered = false;
    bool movingUnitClass = false;
    // Once OK or the "all" button was pressed.
    Decision decision = replace;
    bool applyToAll = false;

    QRadioButton& radio(int id) const;
    QLineEdit& newNameControl() const;
    QPushButton& allButton() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(int radioId);
    void OnOK();

    std::u16string existingName_;
    char* newName_;
    std::size_t capacity_;
    QString allText_;
    bool filled_ = false;
};
