// An assembly station's side of the "Attributes" page of its dialog: its four settings chosen
// from their lists, the class of the new unit and the predecessor of the main part, each with
// whether it is the station's own. Applying takes them in one go; the first refusal is shown,
// and the page shows what the station kept.
#pragma once

class CAssemblerAttr;
class NwAssembler;

class AssemblerAttributesPage {
public:
    static void fill(NwAssembler& station, CAssemblerAttr& page);
    static void apply(NwAssembler& station, CAssemblerAttr& page);
    // The table button stands for every part-list mode that uses the table.
    static void showTableButton(CAssemblerAttr& page);
};
