// A page of a block dialog whose controls are not there yet: its tab, with the title and the
// colour the shared pages' catalogue gives its class, over an empty page.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <string_view>

class KORVANT_UI_API BlockPageShell : public CBasePropertyPage {
public:
    explicit BlockPageShell(std::string_view pageClass);
    std::string_view pageClass() const { return pageClass_; }
    std::optional<QColor> getTabColor() const override;

private:
    std::string_view pageClass_;
};
