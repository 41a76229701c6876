// The validating field of the attribute controls: browse buttons for a file or a folder,
// dropped text that replaces its own, an invalid mark set by its owner, and Shift+double-click
// for the owner's own action.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CVisValidEdit.h"

#include <QString>

#include <cstdint>

class QAction;

class KORVANT_UI_API CBaseEdit : public CVisValidEdit {
    Q_OBJECT

public:
    explicit CBaseEdit(QWidget* parent = nullptr);

    void setCharSet(VVEset set, const char16_t* characters = nullptr) {
        SetValidCharSet(set, characters);
    }
    // Marked invalid, the field shows the invalid colour while it does not have the focus.
    void SetInvalid(bool invalid);
    void SetAllowEmpty(int allow) { SetEmptyValid(allow); }

    void EnableBrowseButton(bool enable, const QString& label = QStringLiteral("..."));
    void EnableFileBrowseButton(const QString& defaultExtension, const QString& filter);
    void EnableFolderBrowseButton(std::uint32_t titleTextId);
    // The browse button was pressed: the file or folder dialog of its mode.
    virtual void OnBrowse();
    // A left double click with Shift held.
    virtual void OnShiftDblClick() {}

protected:
    ValidSyntax::Result Validate() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class BrowseMode { none, plain, file, folder };
    bool acceptsDrop(const class QMimeData& data) const;

    bool invalidMark_ = false;
    BrowseMode browseMode_ = BrowseMode::none;
    QAction* browseAction_ = nullptr;
    QString defaultExtension_;
    QString filter_;
    QString folderTitle_;
};
