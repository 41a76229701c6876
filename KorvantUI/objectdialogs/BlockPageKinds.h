// The kinds of the pages of the block dialogs and the tab colour each kind carries, so that a
// block's pages are coloured alike in every dialog.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class BlockPageKind {
    attributes,
    times,
    setup,
    failures,
    controls,
    exit,
    statistics,
    importer,
    energy,
    userDefined,
    graphics,
};

class KORVANT_UI_API BlockPageKinds {
public:
    static QColor tabColor(BlockPageKind kind);
    // The kind of a page class that carries its kind's colour; none for other classes.
    static std::optional<BlockPageKind> kindOfClass(std::string_view pageClass);
    // The tab colours of a dialog's pages in their order.
    static std::vector<QColor> tabColors(std::span<const BlockPageKind> pages);
};
