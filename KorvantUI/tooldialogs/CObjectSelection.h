// The modal browse of the model for a path: the objects list walks the frames and folders from
// the start object (the root without one), "Back" goes up, and OK writes the path, relative to
// the start object unless "Absolute path" is checked, into the caller's field or text. The core
// fills the lists; the dialog navigates and lays them out.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QRect>

#include <string>

class EditInterface;
class ObjLink;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class KORVANT_UI_API CObjectSelection : public CBaseDialog {
public:
    static constexpr int templateId = 1519;
    static constexpr int objectsId = 1637;
    static constexpr int objectsLabelId = 3024;
    static constexpr int attributesId = 3022;
    static constexpr int attributesLabelId = 3023;
    static constexpr int backId = 1638;
    static constexpr int pathId = 1633;
    static constexpr int absoluteId = 1634;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // Bits of the edit type.
    static constexpr char objectsChosen = 2;
    static constexpr char attributesChosen = 4;

    // The result goes into the field, which also gives the initial text. Objects only: no
    // attributes are offered and only objects can be chosen.
    CObjectSelection(QWidget* parent, EditInterface* field, const char* classFilter, ObjLink* start,
                     bool objectsOnly);
    // The same with the caller's UTF-8 text as initial text and result.
    CObjectSelection(QWidget* parent, std::string* result, const char* classFilter, ObjLink* start,
                     bool objectsOnly);

    // 1 stands for objects and attributes.
    void setEditType(char type);
    // Only the start object's own attributes, no navigation.
    void setOnlySelf(bool onlySelf) { onlySelf_ = onlySelf; }
    // An absolute result gets a leading "*".
    void setPrefixAsterisk() { starMode_ = true; }
    // After OK: an entry of the attributes list was selected.
    bool IsAttributeSelected() const { return attributeSelected_; }
    // The path whose contents the lists show.
    const std::string& currentPath() const { return currentPath_; }

    QListWidget& objectsList() const { return *objects_; }
    QListWidget& attributesList() const { return *attributes_; }

    void OnObjSelBack();
    void OnSelchangeObjSelList();
    void OnDblclkObjSelList(QListWidgetItem* item);

protected:
    CObjectSelection(QWidget* parent, EditInterface* field, std::string* result,
                     const char* classFilter, ObjLink* start);

    void OnInitDialog() override;
    virtual void OnOK();
    virtual void fillListBoxes();
    // Both lists, or the one with entries, in the places the template gives.
    void layOutLists();
    // The current path, a dot unless it ends with one, and the name.
    std::string pathWith(const QString& name) const;
    void showPath(const std::string& path);

    void showEvent(QShowEvent* event) override;

    ObjLink* start_;
    EditInterface* field_;
    std::string* result_;
    const char* classFilter_;
    const char* attributeFilter_ = nullptr;
    bool builtIn_ = true;
    bool userDefined_ = true;
    char editType_ = objectsChosen | attributesChosen;
    bool onlySelf_ = false;
    bool onlyWatchable_ = false;
    bool starMode_ = false;
    bool attributeSelected_ = false;
    std::string currentPath_;

    QListWidget* objects_;
    QListWidget* attributes_;
    QLabel* objectsLabel_;
    QLabel* attributesLabel_;
    QLineEdit* path_;
    QCheckBox* absolute_;

private:
    QRect objectsPlace_;
    QRect attributesPlace_;
    QRect objectsLabelPlace_;
    QRect attributesLabelPlace_;
    bool initialised_ = false;
};
