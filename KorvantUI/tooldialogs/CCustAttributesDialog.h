// The dialog that creates or changes one user-defined attribute of an object: the object's
// attributes listed above, the value page and the statistics page of the one edited below. The
// core fills it and applies it: OK closes the dialog only when the core took the pages.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class CCustAttrStats;
class CValue;
class ObjLink;
class QAbstractButton;
class QTreeWidget;

class KORVANT_UI_API CCustAttributesDialog : public QDialog {
public:
    // A row of the attribute list.
    struct Row {
        std::u16string name;
        std::u16string value;
        std::u16string type;
        // The name or the type is the object's own.
        bool own;
        bool inheritsValue;
    };

    // `modify` false makes a new attribute, true changes the selected one.
    CCustAttributesDialog(ObjLink* object, QWidget* parent, bool modify);
    ~CCustAttributesDialog() override;

    ObjLink* objectLink() const { return object_; }
    bool modifies() const { return modify_; }
    void setRows(const std::vector<Row>& rows);
    // Called by OK; the dialog closes when it answers true.
    void setApply(std::function<bool()> apply) { apply_ = std::move(apply); }

    QTreeWidget* attributeList() const { return list_; }
    CValue& valuePage() const { return *value_; }
    CCustAttrStats& statisticsPage() const { return *statistics_; }
    QAbstractButton* okButton() const { return ok_; }

private:
    void accept() override;

    ObjLink* object_;
    bool modify_;
    std::function<bool()> apply_;
    QTreeWidget* list_ = nullptr;
    CValue* value_ = nullptr;
    CCustAttrStats* statistics_ = nullptr;
    QAbstractButton* ok_ = nullptr;
};
