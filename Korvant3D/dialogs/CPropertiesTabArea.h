// The tab area of the 3D properties dialog: it owns one page of every kind, made in the kinds'
// order with the dialog as host, shows those that fit what the dialog edits, and sizes and
// colours them.
#pragma once

#include "Korvant3D/dialogs/DlgObjProperties.h"

#include <QTabWidget>

#include <array>
#include <functional>
#include <memory>

class KORVANT_3D_API DlgObjProperties::CPropertiesTabArea : public QTabWidget {
public:
    using PageMaker = std::function<std::unique_ptr<PropPageBase>(DlgObjProperties& host)>;
    // The pages of a kind are made by the maker from now on; none takes the kind out.
    static void setPageMaker(PropPageBase::Kind kind, PageMaker maker);
    // Every kind made by its row of the page table again, those without a row by none.
    static void resetPageMakers();

    explicit CPropertiesTabArea(DlgObjProperties& host);
    ~CPropertiesTabArea() override;

    // Null for a kind without maker.
    PropPageBase* page(PropPageBase::Kind kind) const;
    template <class Page> Page* findPage() const {
        for (const auto& page : pages_)
            if (auto* found = dynamic_cast<Page*>(page.get()))
                return found;
        return nullptr;
    }
    // Whether the page has its place on the sheet for what the host edits.
    bool PageFits(const PropPageBase& page) const;
    // The fitting pages onto the sheet, in the kinds' order.
    void AddFittingPages();
    // The pages on the sheet, in tab order.
    std::vector<PropPageBase*> sheetPages() const;
    // Every page set up, sized to the largest need (at least minimumWidth wide) and set up
    // again; the tabs take the pages' colours.
    void LayoutPages(int minimumWidth);

private:
    void fitToPages(int minimumWidth);

    DlgObjProperties& host_;
    std::array<std::unique_ptr<PropPageBase>, PropPageBase::kindCount> pages_;
};
