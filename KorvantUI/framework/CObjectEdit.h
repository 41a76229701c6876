// The field for a path that names another object, an attribute or a control method. It checks
// the typed path against the model after every change and shows a path that names nothing in
// the invalid colour once it loses the focus; F2, Shift+double-click and its menu open the
// named object. Paths are read from a context object: the field's own link, else the object of
// the dialog it sits in.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseEdit.h"

#include <functional>
#include <string>
#include <utility>

class ObjLink;

class KORVANT_UI_API CObjectEdit : public CBaseEdit {
    Q_OBJECT

public:
    // The kind of control method the field names; the values are the table's rows.
    using MethodType = int;
    // Bits of the edit type.
    static constexpr int noPathCheck = 1;
    static constexpr int objectPaths = 2;
    static constexpr int attributePaths = 4;
    // The validation result of a path that names nothing.
    static constexpr int unresolvedPath = 8;
    static constexpr int openObjectCommand = 32779;
    static constexpr int createControlCommand = 32780;

    explicit CObjectEdit(QWidget* parent = nullptr);
    ~CObjectEdit() override;

    // The field holds one user of the link; the previous one is let go.
    void setObjLink(ObjLink* link);
    // The own link, else the nearest object dialog's; null without either.
    ObjLink* getObjLink() const;
    void setEditType(int type) { editType_ = type; }
    int getEditType() const { return editType_; }
    void setOnlySelf() { onlySelf_ = true; }
    bool getOnlySelf() const { return onlySelf_; }
    void setOnlyWatchable() { onlyWatchable_ = true; }
    bool getOnlyWatchable() const { return onlyWatchable_; }
    void setPathEvaluationStartsInObjectItself() { startsInObjectItself_ = true; }
    void useDlgObjLinkAsPathContext() { dialogLinkAsContext_ = true; }
    // The texts stay the caller's and alive while the field exists.
    void setObjFilter(const char* filter) { objectFilter_ = filter; }
    const char* getObjFilter() const { return objectFilter_; }
    void setAttributeFilter(const char* filter, bool builtIn, bool userDefined);
    const char* getAttributeFilter() const { return attributeFilter_; }
    bool getSelBuiltIn() const { return offerBuiltIn_; }
    bool getSelFA() const { return offerUserDefined_; }
    void setControlDefaultName(const std::string& name) { defaultControlName_ = name; }
    const std::string& getControlDefaultName() const { return defaultControlName_; }
    // Also names a new control method after the type, in the model's language.
    void setMethodType(MethodType type);
    MethodType getMethodType() const { return methodType_; }
    // The English and the German default name of a method type; null for none.
    static const char* defaultControlName(MethodType type, bool german);

    bool isValidPath() const;
    // An empty or unknown method path of an object with an icon may become a new control
    // method, named as typed or after the default name.
    bool isCreateControlEnabled() const;
    void objOpen();
    // The core makes the control method and writes its path into the field.
    void createControl();
    // The browse button calls its owner instead of browsing files.
    void setBrowseAction(std::function<void()> action) { browseHandler_ = std::move(action); }
    void OnBrowse() override;

protected:
    ValidSyntax::Result Validate() override;
    void OnShiftDblClick() override { objOpen(); }
    void keyReleaseEvent(QKeyEvent* event) override;
    // "&Open Object" before the validating field's items.
    void createMenuItems(QMenu& menu) override;

private:
    // The context of a check: the dialog's object when asked to take it.
    ObjLink* contextLink() const;
    std::string textUtf8() const;

    ObjLink* link_ = nullptr;
    const char* objectFilter_ = nullptr;
    const char* attributeFilter_ = nullptr;
    bool offerBuiltIn_ = true;
    bool offerUserDefined_ = true;
    int editType_ = objectPaths;
    bool onlySelf_ = false;
    bool onlyWatchable_ = false;
    bool startsInObjectItself_ = false;
    bool dialogLinkAsContext_ = false;
    MethodType methodType_ = 0;
    std::string defaultControlName_;
    std::function<void()> browseHandler_;
};
