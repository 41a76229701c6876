// The objects page of a Sankey diagram's dialog: the paths of the workplaces and worker pools
// whose workers the diagram shows. The diagram judges every typed path itself: it reads them
// from its frame, where a name seen from the diagram object would name nothing.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/objectdialogs/pages/CObjectPathsPage.h"

class KORVANT_UI_API CNwSankey_Objects : public CObjectPathsPage {
public:
    // The actions the page asks of the diagram: the inherit box was clicked, a path was typed.
    static constexpr int inheritAction = 2817;
    static constexpr int validateAction = 2;

    CNwSankey_Objects() : CObjectPathsPage(inheritAction, validateAction) {}
};
