// A row of the class-library manager: a check box in front of the name, and for a library the
// version in the value column, chosen from the versions of the catalogue. The name and the value
// show red when a newer version is available, the value grey when an older one was chosen.
// Toggling a library row checks what the catalogue knows of the libraries that use it or that
// it uses.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantUI/framework/PropertyList.h"

class KORVANT_CORE_API CCheckBoxProp : public PropertyRow {
public:
    static constexpr int noCatalogueIndex = -1;

    // A null value is empty.
    CCheckBoxProp(const QString& name, const char* value, const QString& description, bool checked,
                  bool newerAvailable, bool onlyAsPart, int catalogueIndex);

    bool isChecked() const { return checked_; }
    void setChecked(bool on);
    bool isNewerAvailable() const { return newerAvailable_; }
    void setNewerAvailable(bool on);
    bool isOnlyAsPart() const { return onlyAsPart_; }
    bool isOlderSelected() const { return olderSelected_; }
    void setOlderSelected(bool on);
    int catalogueIndex() const { return catalogueIndex_; }
    const QString& initialValue() const { return initialValue_; }
    void setInitialValue(const QString& value) { initialValue_ = value.left(15); }
    const QRect& checkRect() const { return checkRect_; }

    // The user's toggle, with the dependency checks of a library row.
    void toggle();
    // Toggles unless the point lies in the check box.
    bool toggleUnlessInCheckBox(const QPoint& point);

    bool OnClickName(const QPoint& point) override;
    bool PushChar(QChar character) override;
    void OnSelectCombo() override;

private:
    void updateColors();
    PropertyList* list() const;

    bool checked_;
    bool newerAvailable_;
    bool onlyAsPart_;
    bool olderSelected_ = false;
    int catalogueIndex_;
    QRect checkRect_;
    QString initialValue_;
};
