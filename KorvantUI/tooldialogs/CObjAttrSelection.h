// The browse of the model for an object or an attribute: beside the objects, a second list
// offers the attributes and methods of the object the lists show; double-clicking an attribute
// goes on into its sub-attributes, or chooses it when it has none.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/tooldialogs/CObjectSelection.h"

class CObjectEdit;

class KORVANT_UI_API CObjAttrSelection : public CObjectSelection {
public:
    // The filters, switches and modes are the object field's.
    CObjAttrSelection(QWidget* parent, EditInterface* field, ObjLink* start,
                      const CObjectEdit& edit);
    // Without a field to take them from: every attribute is offered, objects and attributes can
    // be chosen.
    CObjAttrSelection(QWidget* parent, std::string* result, ObjLink* start, const char* classFilter,
                      const CObjectEdit* edit = nullptr);

    void OnSelchangeAttrSelList();
    void OnDblclkAttrSelList(QListWidgetItem* item);

protected:
    void fillListBoxes() override;

private:
    void takeOver(const CObjectEdit& edit);
    void connectAttributes();
};
