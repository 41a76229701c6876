// The pages that several block dialogs share, or that follow their rules: each page class with
// its template, its tab title, the base it is built on and the kind whose tab colour it carries.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include <QColor>
#include <QString>

#include <optional>
#include <span>
#include <string_view>

enum class SharedPageBase { page, materialFlowPage, movingUnitPage, flowControlPage, importerPage };

struct SharedPage {
    std::string_view pageClass;
    int templateId;
    const char* tabTitle;
    SharedPageBase base;
    std::optional<BlockPageKind> colourKind; // none: the dialog gives the page its colour
};

class KORVANT_UI_API SharedPages {
public:
    static std::span<const SharedPage> all();
    // Null for a class that is not one of them.
    static const SharedPage* find(std::string_view pageClass);
    // The colour of the page's own kind; none for a page without one or another class.
    static std::optional<QColor> tabColor(std::string_view pageClass);
    // Empty for a class that is not one of them.
    static QString tabTitle(std::string_view pageClass);
};
