// The "General" page of the preferences and model-settings dialog: model language, date
// format, saving history, visualization, access to the computer, library folders and the
// connector settings. The core fills and reads the controls directly.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class KORVANT_UI_API CPredestGeneral : public QWidget {
public:
    // The list indexes of the two languages that go with the date format "dd.mm.yyyy".
    static constexpr int germanEntry = 0;
    static constexpr int russianEntry = 4;
    static constexpr int dottedDateFormat = 2;

    // The group "Security" shows in the model settings only.
    explicit CPredestGeneral(bool modelOptions);

    void setLanguageAndDateFormat(int languageEntry, int dateFormatEntry);
    // 0 "Ask each time", 1 "2D only", 2 "2D and 3D", 3 (and any other) "3D only". The model
    // settings offer no "Ask each time".
    void SetVisualization(std::uint8_t code, bool modelOptions);
    std::uint8_t GetVisualization() const;
    // Shows the library folders' group with the text.
    void SetUserLibDirs(const std::u16string& text);
    // The text shown; true when it differs from the one set.
    bool GetUserLibDirs(std::u16string& text) const;

    QComboBox* language;
    QComboBox* dateFormat;
    QComboBox* savingHistory;
    QGroupBox* visualization;
    QRadioButton* only2D;
    QRadioButton* with3D;
    QRadioButton* only3D;
    QRadioButton* askEachTime;
    QGroupBox* security;
    QCheckBox* prohibitAccess;
    QGroupBox* libraries;
    QLineEdit* libraryDirectories;
    QCheckBox* autoConnect;
    QComboBox* positioning;

private:
    // German and Russian bring the dotted date format along; leaving them brings back the one
    // chosen before.
    void languageChanged(int entry);

    int previousLanguage_ = -1;
    int restoreDateFormat_ = 0;
    std::u16string libraryText_;
};
