#include "gantt/MessageTable.h"

namespace gantt {

namespace {

// "%S" takes a text of the caller (UTF-8 here, as every text inside the viewer).
constexpr MessageRow rows[] = {
    {"", "ungültige Anforderung", "invalid request"},
    {"Nr.", nullptr, "No."},
    {"Ressource/Auftrag", nullptr, "Resource/Order"},
    {"Lade Datei: %S", nullptr, "Reading file: %S"},
    {"Zu wenig Spalten in Zeile %d", nullptr, "Missing columns in row %d"},
    {"Unzulässige Layer-Nr %d in Zeile %d\n", "Unzulässige Schicht-Nr %d in Zeile %d\n",
     "Invalid layer-no. %d in line %d\n"},
    {"Schreibe Datei: %S", nullptr, "Writing file: %S"},
    {"Strukturiere Diagramm ...", nullptr, "Changing structure ..."},
    {"gruppieren", nullptr, "Grouping"},
    {"Fehlerhafte $ENDDATE Anweisung in Zeile %d", nullptr,
     "Erroneous $ENDDATE instruction in row %d"},
    {"Fehlerhafte $STARTDATE Anweisung in Zeile %d", nullptr,
     "Erroneous $STARTDATE instruction in row %d"},
    {"Fehlerhafte $DST_ENDDATE Anweisung in Zeile %d", nullptr,
     "Erroneous $DST_ENDDATE instruction in row %d"},
    {"Fehlerhafte $DST_STARTDATE Anweisung in Zeile %d", nullptr,
     "Erroneous $DST_STARTDATE instruction in row %d"},
    {"Fehlerhafte $SCROLLPOS Anweisung in Zeile %d", nullptr,
     "Erroneous $SCROLLPOS instruction in row %d"},
    {"Fehlerhafte Zeile in Optionen-Tabelle",
     "Zeile(n) ohne gültiges Schlüsselwort in Optionen-Tabelle",
     "Row(s) without valid keyword in options table"},
    {"plausibilität", "Plausibilitätsprüfung...", "Checking plausibility..."},
    {"entgruppieren", "Entgruppieren...", "Ungrouping..."},
    {"unbekannt", nullptr, "Unknown"},
    {"Die Datei \"%S\" kann nicht gelesen werden", nullptr, "The file \"%S\" cannot be read"},
    {"Die Datei \"%S\" kann nicht geschrieben werden", nullptr,
     "The file \"%S\" cannot be written"},
    {"Die Daten können nicht an das Modell gesendet werden", nullptr,
     "The data cannot be sent to the model"},
    {"Markierte Elemente löschen?", nullptr, "Delete selected items?"},
    {"Ressource einfügen", nullptr, "Insert Resource"},
    {"Auftrag einfügen", nullptr, "Insert Order"},
    {"please_wait", "Bitte warten...", "Please wait..."},
    {"Gehe zur Zeile", "Gehe zur Zeile ...", "Go to line ..."},
    {"Zeile", "Zeile:", "Line:"},
    {"Es ist ein Fehler aufgetreten mit der Nummer %d, %s", nullptr,
     "Error occured with number %d, %s"},
    {"weiss", "Weiss", "White"},
    {"blau", "Blau", "Blue"},
    {"rot", "Rot", "Red"},
    {"pink", "Pink", "Pink"},
    {"grün", "Grün", "Green"},
    {"cyan", "Cyan", "Cyan"},
    {"gelb", "Gelb", "Yellow"},
    {"schwarz", "Schwarz", "Black"},
    {"dunklesGrau", "Dunkles Grau", "Dark grey"},
    {"dunklesBlau", "Dunkles Blau", "Dark blue"},
    {"dunklesRot", "Dunkles Rot", "Dark red"},
    {"dunklesPink", "Dunkles Pink", "Dark pink"},
    {"dunklesGrün", "Dunkles Grün", "Dark green"},
    {"dunklesCyan", "Dunkles Cyan", "Dark cyan"},
    {"braun", "Braun", "Brown"},
    {"grau", "Grau", "Grey"},
    {"ausgefüllt", "Ausgefüllt", "Solid"},
    {"vertikal", "Vertikal", "Vertical"},
    {"horizontal", "Horizontal", "Horizontal"},
    {"diagonalAuf", "Diagonal aufwärts", "Diagonal up"},
    {"diagonalAb", "Diagonal abwärts", "Diagonal down"},
    {"gekreuzt", "Gekreuzt", "Cross"},
    {"diagonalGekreuzt", "Diagonal gekreuzt", "Diagonal cross"},
    {"Daten aktualisieren?", nullptr, "Update table?"},
    {"Projekt sichern?", nullptr, "Save Project?"},
};

} // namespace

std::span<const MessageRow> messageTable() {
    return rows;
}

} // namespace gantt
