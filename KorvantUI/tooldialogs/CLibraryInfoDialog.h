// The library information of a library folder: its name, version, description and the paths it
// had before, whether it needs 3D and whether its methods may reach the computer. The core sets
// the fields before the modal run and reads them afterwards. "Lock library" locks or unlocks
// the library at once through the core, asking for the password; a lock changed stays even
// when the dialog is cancelled.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <cstdint>
#include <optional>
#include <string>

class NwObj;
class ObjLink;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class KORVANT_UI_API CLibraryInfoDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1334;
    static constexpr int nameId = 3278;
    static constexpr int versionId = 3279;
    static constexpr int descriptionId = 3280;
    static constexpr int alternativePathsId = 3281;
    static constexpr int alternativePathsLabelId = 3282;
    static constexpr int requires3DId = 1049;
    static constexpr int prohibitAccessId = 1392;
    static constexpr int lockId = 2655;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr std::uint32_t unlockedWarning = 2669;
    static constexpr std::uint32_t lockKeptWarning = 2694;
    static constexpr std::uint32_t readOnlyText = 3438;
    static constexpr int maxVersionLength = 15;
    static constexpr int maxShownPathCharacters = 7997;

    explicit CLibraryInfoDialog(NwObj* library, QWidget* parent = nullptr);
    ~CLibraryInfoDialog() override;

    // In and out (UTF-8).
    std::string name;
    std::string version;
    std::string description;
    // In: lines separated by line feeds.
    std::string alternativePaths;
    bool hideAlternativePaths = false;
    bool requires3D = false;
    bool prohibitAccess = true;
    bool locked = false;
    bool lockedWithoutPassword = false;
    bool readOnly = false;
    bool existingLibrary = false;
    // Out: a lock or unlock succeeded.
    bool lockChanged = false;

    bool hasNameChanged() const { return nameChanged_; }
    bool hasDescriptionChanged() const { return descriptionChanged_; }
    // The edited paths, lines separated by line feeds; null while they are hidden.
    const char* getAltPaths() const { return altPaths_ ? altPaths_->c_str() : nullptr; }

    QLineEdit& nameField() { return *name_; }
    QLineEdit& versionField() { return *version_; }
    QPlainTextEdit& descriptionField() { return *description_; }
    QPlainTextEdit& alternativePathsField() { return *paths_; }
    QCheckBox& lockBox() { return *lock_; }

    void OnOK();
    void OnCancel();
    void OnLockClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    void fill();
    void enableEditing(bool on);

    ObjLink* link_ = nullptr;
    bool filled_ = false;
    bool nameChanged_ = false;
    bool descriptionChanged_ = false;
    std::optional<std::string> altPaths_;
    QLineEdit* name_;
    QLineEdit* version_;
    QPlainTextEdit* description_;
    QLabel* pathsLabel_;
    QPlainTextEdit* paths_;
    QCheckBox* requires3D_;
    QCheckBox* prohibitAccess_;
    QCheckBox* lock_;
    QAbstractButton* ok_;
};
