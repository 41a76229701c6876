// "Select Template": the categories of the method templates, the templates of the chosen one,
// its description and shortcut key. The method editor inserts what the user picked.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/tooldialogs/MethodTemplateStore.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

class KORVANT_UI_API CSelectTemplate : public CBaseDialog {
public:
    using MethodTemplate = MethodTemplateStore::MethodTemplate;

    static constexpr int templateId = 1521;
    static constexpr int categoryListId = 3025;
    static constexpr int templateListId = 3026;
    static constexpr int descriptionId = 3027;
    static constexpr int shortcutId = 3091;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    // The program's store, loaded in the language: the number of templates, -1 when nothing
    // could be read.
    static int LoadMethodTemplates(int language);
    static bool AreMethodTemplatesLoaded();
    // The template of the shortcut key, the store loaded first when it holds no category.
    static const MethodTemplate* GetMethodTemplate(char16_t key, int language);

    // The categories of the program's store, loaded if it holds none.
    explicit CSelectTemplate(QWidget* parent = nullptr);

    // The template selected, or null while no category and template are.
    const MethodTemplate* getSelMethodTemplate() const;

    QListWidget& categoryList() const { return *categories_; }
    QListWidget& templateList() const { return *templates_; }
    QString descriptionText() const;
    QString shortcutText() const;

private:
    void selectCategory(int index);
    void selectTemplate(int index);

    MethodTemplateStore& store_;
    QListWidget* categories_;
    QListWidget* templates_;
    QPlainTextEdit* description_;
    QLabel* shortcut_;
    int category_ = -1;
    int template_ = -1;
};
