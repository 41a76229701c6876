#include "KorvantCore/registry/ClassKeywords.h"

#include "KorvantCore/util/StringTable.h"

#include <cstring>

namespace {

struct KeywordText {
    std::uint32_t keyword;
    const char* english;
    const char* german;
};

// In keyword order.
constexpr KeywordText keywordTexts[] = {
    // 23, 60, 537, 538 and 540 to 547 name the entries of the value lists of the 3D pages: how
    // a graphic stands in a worker's way, the state displays, the forms of a store and the
    // planes of an MU animation area.
    {23, "No", "Nein"},
    {42, "Method", "Methode"},
    {43, "Priority", "Priorität"},
    // The directions a unit is conveyed in.
    {60, "None", "Keine"},
    {82, "Forward", "Vorwärts"},
    {83, "Backward", "Rückwärts"},
    {84, "Turned Right", "Nach rechts gedreht"},
    {85, "Turned Left", "Nach links gedreht"},
    {172, "Cyclic", "Zyklisch"},
    {173, "First Free", "Erster freier"},
    {174, "First Free", "Erster freier"},
    {175, "Random", "Zufällig"},
    {176, "Percentage", "Prozentual"},
    {177, "Sequence", "Reihenfolge"},
    {179, "Cyclic", "Zyklisch"},
    {180, "Least Recently Used", "Am längsten nicht benutzt"},
    {181, "Most Recently Used", "Zuletzt benutzt"},
    {182, "Selection", "Auswahl"},
    {187, "All Successors", "Alle Nachfolger"},
    {188, "Method, then First Free", "Methode, dann erster freier"},
    // 189 and 191 to 195 name the sorter's property groups, 196 to 230 the properties in them.
    {189, "Attribute", "Attribut"},
    {191, "Statistics", "Statistik"},
    {192, "Contents", "Inhalt"},
    {193, "Transporter", "Fördermittel"},
    {194, "Battery", "Batterie"},
    {195, "User-defined Attribute", "Benutzerdefiniertes Attribut"},
    {196, "Length", "Länge"},
    {197, "Booking Point", "Buchungspunkt"},
    {198, "Capacity", "Kapazität"},
    {199, "Speed", "Geschwindigkeit"},
    {205, "Production", "Produktion"},
    {206, "Transport", "Transport"},
    {207, "Storage", "Lagerung"},
    {208, "Waiting", "Wartend"},
    {209, "Working", "Arbeitend"},
    {210, "Failed", "Gestört"},
    {211, "Paused", "Pausiert"},
    {212, "Setting-up", "Rüstend"},
    {213, "Entries", "Eingänge"},
    {214, "Exits", "Ausgänge"},
    {215, "Number of MUs", "Anzahl BEs"},
    {216, "Contents of Predecessors", "Inhalt der Vorgänger"},
    {217, "Relative Occupation", "Relative Belegung"},
    {218, "Occupied", "Beladen"},
    {219, "Empty", "Leer"},
    {220, "Returning Home", "Auf Heimfahrt"},
    {221, "Battery Charges", "Batterieladungen"},
    {222, "Battery Charging Time", "Batterieladezeit"},
    {223, "Battery Charge", "Batterieladung"},
    {224, "Battery Capacity", "Batteriekapazität"},
    {225, "Battery Reserve", "Batteriereserve"},
    {226, "Charging Current", "Ladestrom"},
    {227, "Basic Consumption", "Grundverbrauch"},
    {228, "Driving Consumption", "Fahrverbrauch"},
    {229, "Minimum Contents", "Minimaler Inhalt"},
    {230, "Maximum Contents", "Maximaler Inhalt"},
    {246, "Ascending", "Aufsteigend"},
    {247, "Descending", "Absteigend"},
    {248, "On Entrance", "Beim Eintritt"},
    {249, "On Sort", "Beim Sortieren"},
    {250, "Time of Entrance", "Eintrittszeit"},
    {251, "Property", "Eigenschaft"},
    {252, "Mapping Table", "Zuordnungstabelle"},
    {253, "MU Attributes", "BE-Attribute"},
    {303, "Battery", "Batterie"},
    {405, "Failure", "Störung"},
    {406, "Repair", "Reparatur"},
    {436, "Assembly", "Montagestation"},
    {437, "ActiveX", "ActiveX"},
    {438, "AttributeExplorer", "AttributExplorer"},
    {439, "Buffer", "Puffer"},
    {440, "Broker", "Broker"},
    {441, "Button", "Schaltflaeche"},
    {442, "Chart", "Diagramm"},
    {443, "CheckBox", "Kontrollkaestchen"},
    {444, "Connector", "Kante"},
    {445, "Container", "Foerderhilfsmittel"},
    {446, "Comment", "Kommentar"},
    {447, "Corner", "Ecke"},
    {448, "Cycle", "Takt"},
    {449, "DePortioner", "Entportionierer"},
    {450, "Dialog", "Dialog"},
    {451, "Drain", "Senke"},
    {452, "Entity", "Foerdergut"},
    {453, "DismantleStation", "Demontagestation"},
    {454, "Display", "Anzeige"},
    {455, "DorhavenInterface", "DorhavenSchnittstelle"},
    {456, "DropDownList", "Auswahlliste"},
    {457, "EventController", "Ereignisverwalter"},
    {458, "Frame", "Netzwerk"},
    {459, "GAOptimization", "GAOptimierung"},
    {460, "Exporter", "Exporteur"},
    {461, "FileInterface", "Dateischnittstelle"},
    {462, "FileLink", "Dateiverweis"},
    {463, "FlowControl", "Flusssteuerung"},
    {464, "FluidDrain", "Fluidsenke"},
    {465, "FluidSource", "Fluidquelle"},
    {466, "FootPath", "Fussweg"},
    {467, "IOBuffer", "EAPuffer"},
    {468, "GanttChart", "Gantt"},
    {469, "Line", "Band"},
    {470, "GARangeAllocation", "GABereichszuordnung"},
    {471, "GASelection", "GAAuswahl"},
    {472, "GASequence", "GAFolge"},
    {473, "GASetAllocation", "GAMengenzuordnung"},
    {474, "ParallelProc", "Parallelstation"},
    {475, "Generator", "Generator"},
    {476, "Interface", "Schnittstelle"},
    {477, "Report", "Bericht"},
    {478, "LockoutZone", "Sperrzone"},
    {479, "Method", "Methode"},
    {480, "Mixer", "Mischer"},
    {481, "SingleProc", "Einzelstation"},
    {482, "ODBC", "ODBC"},
    {483, "OPCClassic", "OPCClassic"},
    {484, "Source", "Quelle"},
    {485, "OPCUA", "OPCUA"},
    {486, "PickAndPlace", "PickAndPlace"},
    {487, "Pipe", "Rohr"},
    {488, "PLCEmulation", "SPSEmulation"},
    {489, "Portioner", "Portionierer"},
    {490, "QueueFile", "Schlange"},
    {491, "RandomNumbers", "Zufallszahlen"},
    {492, "SankeyDiagram", "Sankeydiagramm"},
    {493, "Transporter", "Transporter"},
    {494, "ShiftCalendar", "Schichtkalender"},
    {495, "SimbrookInterface", "SimbrookSchnittstelle"},
    {496, "Socket", "Socket"},
    {497, "Sorter", "Sortierer"},
    {498, "StackFile", "Stapel"},
    {499, "SQLiteInterface", "SQLiteSchnittstelle"},
    {500, "Oracle", "Oracle"},
    {501, "Store", "Lager"},
    {502, "TableFile", "Tabelle"},
    {503, "Converter", "Umsetzer"},
    {504, "Tank", "Tank"},
    {505, "TimeSequence", "Zeitfolge"},
    {506, "Track", "Weg"},
    {507, "Trigger", "Trigger"},
    {508, "TurnPlate", "Drehteller"},
    {509, "TurnTable", "Drehtisch"},
    {510, "TwoLaneTrack", "Zweispurweg"},
    {511, "Variable", "Variable"},
    {512, "Worker", "Werker"},
    {513, "WorkerPool", "Werkerpool"},
    {514, "Workplace", "Arbeitsplatz"},
    {515, "XMLInterface", "XMLSchnittstelle"},
    {516, "Crossing", "Kreuzung"},
    {518, "FluidMaterials", "Fluidmaterialien"},
    {519, "MaterialFlow", "Materialfluss"},
    {520, "Fluids", "Fluide"},
    {521, "Resources", "Ressourcen"},
    {522, "InformationFlow", "Informationsfluss"},
    {523, "UserInterface", "Bedienoberflaeche"},
    {524, "MUs", "BEs"},
    {525, "GeneticAlgorithms", "GenetischeAlgorithmen"},
    {526, "UserObjects", "Benutzerobjekte"},
    {527, "Models", "Modelle"},
    {528, "Material Flow", "Materialfluss"},
    {531, "Information Flow", "Informationsfluss"},
    {532, "User Interface", "Bedienoberflaeche"},
    {533, "Mobile Units", "Bewegliche Elemente"},
    {534, "GA", "GA"},
    {535, "Tools", "Werkzeuge"},
    {536, "User Objects", "Benutzerobjekte"},
    {537, "Horizontal", "Horizontal"},
    {538, "Vertical", "Vertikal"},
    {539, "Own Settings", "Eigene Einstellungen"},
    {540, "Bounding Box", "Umhüllender Quader"},
    {541, "Outline", "Umriss"},
    {542, "Walkable Stairs", "Begehbare Treppe"},
    {543, "Floor Store", "Bodenlager"},
    {544, "Shelf", "Regal"},
    {545, "Side Wall", "Seitenwand"},
    {546, "Front Wall", "Vorderwand"},
    {547, "Floor", "Boden"},
};

const KeywordText* find(std::uint32_t keyword) {
    for (const KeywordText& row : keywordTexts)
        if (row.keyword == keyword)
            return &row;
    return nullptr;
}

} // namespace

const char* ClassKeywords::text(std::uint32_t keyword) {
    const KeywordText* row = find(keyword);
    if (!row)
        return "";
    return StringTable::getLanguage() == StringTable::german ? row->german : row->english;
}

const char* ClassKeywords::englishText(std::uint32_t keyword) {
    const KeywordText* row = find(keyword);
    return row ? row->english : "";
}

const char* ClassKeywords::germanText(std::uint32_t keyword) {
    const KeywordText* row = find(keyword);
    return row ? row->german : "";
}

std::string ClassKeywords::displayForm(const char* text) {
    std::string name;
    for (const char* at = text; *at && *at != '('; ++at) {
        if (static_cast<unsigned char>(*at) >= '!') {
            name += *at;
            continue;
        }
        while (at[1] && static_cast<unsigned char>(at[1]) < '!')
            ++at;
        // A run at the very end gives nothing.
        if (at[1])
            name += '_';
    }
    if (std::strchr(text, '(') && !name.empty() && name.back() == '_')
        name.pop_back();
    if (name.size() > maxNameLength)
        name.resize(maxNameLength);
    return name;
}
