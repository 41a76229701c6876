// The control skeletons: for each control kind the text a new control method starts with, in
// the old and the default syntax, in English and German.
#include "KorvantCore/methods/ControlTemplates.h"

// The initialisers are positional: kind, old English, old German, default English, default German.
// Variants lists the default syntax first, so texts cannot be copied between the two by position.
// Rows are not sorted by kind, as the lookup scans them all; each kind stands once, and of two
// equal ones the first would win. A German text translates parameter names and many members too,
// so a renamed parameter must be changed in the signature and the body of the same text. In kind
// 14 the " any" words are what typedTemplateText replaces, those in the commented-out signatures
// included.
const ControlTemplates::Row ControlTemplates::rows[] = {
    {
        1,
        "(source, destination: object;\n"
        " created: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @: the connector\n"
        "\t-- ?: the object the control was called for\n"
        "end;",
        "(von, nach: object;\n"
        " hergestellt: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @: der Verbinder\n"
        "\t-- ?: das Objekt, für das die Steuerung aufgerufen wurde\n"
        "end;",
        "param source, destination: object, created: boolean\n"
        "\n"
        "-- @: the connector\n"
        "-- ?: the object the control was called for\n",
        "param von, nach: object, hergestellt: boolean\n"
        "\n"
        "-- @: der Verbinder\n"
        "-- ?: das Objekt, für das die Steuerung aufgerufen wurde\n",
    },
    {
        19,
        ":boolean\n"
        "is\n"
        "do\n"
        "\treturn /*permit:true/false*/false;\n"
        "end;",
        ":boolean\n"
        "is\n"
        "do\n"
        "\treturn /*erlauben:true/false*/false;\n"
        "end;",
        "->boolean\n"
        "return /*permit:true/false*/false",
        "->boolean\n"
        "return /*erlauben:true/false*/false",
    },
    {
        2,
        "(oldName, newName: string;\n"
        " manually: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @,?: the object the control was called for\n"
        "end;",
        "(alterName, neuerName: string;\n"
        " interaktiv: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @,?: das Objekt, für das die Steuerung aufgerufen wurde\n"
        "end;",
        "param oldName, newName: string, manually: boolean\n"
        "\n"
        "-- @,?: the object the control was called for\n",
        "param alterName, neuerName: string, interaktiv: boolean\n"
        "\n"
        "-- @,?: das Objekt, für das die Steuerung aufgerufen wurde\n",
    },
    {
        3,
        "(oldLabel, newLabel: string;\n"
        " manually: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @,?: the object the control was called for\n"
        "end;",
        "(altesEtikett, neuesEtikett: string;\n"
        " interaktiv: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @,?: das Objekt, für das die Steuerung aufgerufen wurde\n"
        "end;",
        "param oldLabel, newLabel: string, manually: boolean\n"
        "\n"
        "-- @,?: the object the control was called for\n",
        "param altesEtikett, neuesEtikett: string, interaktiv: boolean\n"
        "\n"
        "-- @,?: das Objekt, für das die Steuerung aufgerufen wurde\n",
    },
    {
        4,
        "(oldPath, newPath: string;\n"
        " manually: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @: renamed object\n"
        "\t-- ?: the object the control was called for\n"
        "end;",
        "(alterPfad, neuerPfad: string;\n"
        " interaktiv: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @: umbenanntes Objekt\n"
        "\t-- ?: das Objekt, für das die Steuerung aufgerufen wurde\n"
        "end;",
        "param oldPath, newPath: string, manually: boolean\n"
        "\n"
        "-- @: renamed object\n"
        "-- ?: the object the control was called for\n",
        "param alterPfad, neuerPfad: string, interaktiv: boolean\n"
        "\n"
        "-- @: umbenanntes Objekt\n"
        "-- ?: das Objekt, für das die Steuerung aufgerufen wurde\n",
    },
    {
        5,
        "(oldFolder, newFolder: string;\n"
        " manually: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @: new folder\n"
        "\t-- ?: moved object\n"
        "\t-- ?: the object the control was called for\n"
        "end;",
        "(alterOrdner, neuerOrdner: string;\n"
        " interaktiv: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @: neuer Ordner\n"
        "\t-- ?: verschobenes Objekt\n"
        "\t-- ?: das Objekt, für das die Steuerung aufgerufen wurde\n"
        "end;",
        "param oldFolder, newFolder: string, manually: boolean\n"
        "\n"
        "-- @: new folder\n"
        "-- ?: moved object\n"
        "-- ?: the object the control was called for\n",
        "param alterOrdner, neuerOrdner: string, interaktiv: boolean\n"
        "\n"
        "-- @: neuer Ordner\n"
        "-- ?: verschobenes Objekt\n"
        "-- ?: das Objekt, für das die Steuerung aufgerufen wurde\n",
    },
    {
        6,
        "(oldX, oldY, newX, newY: integer)\n"
        "is\n"
        "do\n"
        "\t--@,?: moved object\n"
        "end;",
        "(xAlt, yAlt, xNeu, yNeu: integer)\n"
        "is\n"
        "do\n"
        "\t--@,?: verschobenes Objekt\n"
        "end;",
        "param oldX, oldY, newX, newY: integer\n"
        "\n"
        "--@,?: moved object\n",
        "param xAlt, yAlt, xNeu, yNeu: integer\n"
        "\n"
        "--@,?: verschobenes Objekt\n",
    },
    {
        7,
        "(draggedObjects: object[])\n"
        "is\n"
        "\tobj: object;\n"
        "\ti: integer;\n"
        "do\n"
        "\t-- ?: the object the objects were dropped on\n"
        "\tfrom i := 1 until i > draggedObjects.dim loop\n"
        "\t\tobj := draggedObjects[i];\n"
        "\t\ti := i + 1;\n"
        "\tend;\n"
        "end;",
        "(gezogeneObjekte: object[])\n"
        "is\n"
        "\tobj: object;\n"
        "\ti: integer;\n"
        "do\n"
        "\t-- ?: das Objekt, auf das die Objekte gezogen wurden\n"
        "\tfrom i := 1 until i > gezogeneObjekte.dim loop\n"
        "\t\tobj := gezogeneObjekte[i];\n"
        "\t\ti := i + 1;\n"
        "\tend;\n"
        "end;",
        "param draggedObjects: object[]\n"
        "\n"
        "var obj: object\n"
        "-- ?: the object the objects were dropped on\n"
        "for var i := 1 to draggedObjects.dim\n"
        "\tobj := draggedObjects[i]\n"
        "next\n",
        "param gezogeneObjekte: object[]\n"
        "\n"
        "var obj: object\n"
        "-- ?: das Objekt, auf das die Objekte gezogen wurden\n"
        "for var i := 1 to gezogeneObjekte.dim\n"
        "\tobj := gezogeneObjekte[i]\n"
        "next\n",
    },
    {
        25,
        "--(failureIsStarting: boolean; profileName: string)\n"
        "is\n"
        "do\n"
        "end;",
        "--(FehlerBeginnt: boolean; ProfilName: string)\n"
        "is\n"
        "do\n"
        "end;",
        "--param failureIsStarting: boolean, profileName: string\n",
        "--param FehlerBeginnt: boolean, ProfilName: string\n",
    },
    {
        8,
        "(setupStart: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @: triggering MU\n"
        "end;",
        "(Rüstbeginn: boolean)\n"
        "is\n"
        "do\n"
        "\t-- @: auslösendes BE\n"
        "end;",
        "param setupStart: boolean\n"
        "\n"
        "-- @: triggering MU\n",
        "param Rüstbeginn: boolean\n"
        "\n"
        "-- @: auslösendes BE\n",
    },
    {
        9,
        "is\n"
        "\tblockList: object;\n"
        "do\n"
        "\t-- @,?: the object the control was called for\n"
        "\tblockList := ?.fwBlockList;\n"
        "\t?.unblock(blockList[1]);\n"
        "end;",
        "is\n"
        "\tblockListe: object;\n"
        "do\n"
        "\t-- @,?: das Objekt, für das die Steuerung aufgerufen wurde\n"
        "\tblockListe := ?.fwBlockList;\n"
        "\t?.unblock(blockListe[1]);\n"
        "end;",
        "-- @,?: the object the control was called for\n"
        "var blockList := ?.fwBlockList\n"
        "?.unblock(blockList[1])\n",
        "-- @,?: das Objekt, für das die Steuerung aufgerufen wurde\n"
        "var blockListe := ?.fwBlockList\n"
        "?.unblock(blockListe[1])\n",
    },
    {
        10,
        "is\n"
        "do\n"
        "\t?.setDestination(?.succ);\n"
        "end;",
        "is\n"
        "do\n"
        "\t?.setzeZiel(?.nf);\n"
        "end;",
        "?.setDestination(?.succ)\n",
        "?.setzeZiel(?.nf)\n",
    },
    {
        11,
        "is\n"
        "do\n"
        "\tif not ?.Empty then\n"
        "\t\t?.setDestination(?.succ, false /* true if robot should wait at target */);\n"
        "\tend;\n"
        "end;",
        "is\n"
        "do\n"
        "\tif not ?.Leer then\n"
        "\t\t?.setzeZiel(?.nf, false /* true, wenn der Roboter am Ziel warten soll */);\n"
        "\tend;\n"
        "end;",
        "if not ?.Empty\n"
        "\t?.setDestination(?.succ, false /* true if robot should wait at target */)\n"
        "end\n",
        "if not ?.Leer\n"
        "\t?.setzeZiel(?.nf, false /* true, wenn der Roboter am Ziel warten soll */)\n"
        "end\n",
    },
    {
        12,
        "(entranceNo: integer)\n"
        "is\n"
        "do\n"
        "\t?.ExitForNextEnteringMU := 0; /* number of exit */\n"
        "end;",
        "(EingangsNr: integer)\n"
        "is\n"
        "do\n"
        "\t?.ExitForNextEnteringMU := 0; /* Nummer des Ausgangs */\n"
        "end;",
        "param entranceNo: integer\n"
        "\n"
        "?.ExitForNextEnteringMU := 0 /* number of exit */\n",
        "param EingangsNr: integer\n"
        "\n"
        "?.ExitForNextEnteringMU := 0 /* Nummer des Ausgangs */\n",
    },
    {
        13,
        "is\n"
        "do\n"
        "\t?.rotatePart(90);\n"
        "end;",
        "is\n"
        "do\n"
        "\t?.dreheTeil(90);\n"
        "end;",
        "?.rotatePart(90)\n",
        "?.dreheTeil(90)\n",
    },
    {
        14,
        "--(attribute: string; oldValue, newValue: any)\n"
        "--(attribute: string; oldValue: any)\n"
        "(newValue: any)\n"
        "is\n"
        "do\n"
        "end;",
        "--(Attribut: string; alterWert, neuerWert: any)\n"
        "--(Attribut: string; alterWert: any)\n"
        "(neuerWert: any)\n"
        "is\n"
        "do\n"
        "end;",
        "--param attribute: string, oldValue, newValue: any\n"
        "--param attribute: string, oldValue: any\n"
        "param newValue: any\n",
        "--param Attribut: string, alterWert, neuerWert: any\n"
        "--param Attribut: string, alterWert: any\n"
        "param neuerWert: any\n",
    },
    {
        17,
        "--(onCreate3D: boolean)\n"
        "is\n"
        "do\n"
        "end;",
        "--(bei3DErzeugen: boolean)\n"
        "is\n"
        "do\n"
        "end;",
        "--param onCreate3D: boolean\n",
        "--param bei3DErzeugen: boolean\n",
    },
    {
        15,
        "(channelNo: integer; message: string)\n"
        "is\n"
        "do\n"
        "end;",
        "(channelNo: integer; message: string)\n"
        "is\n"
        "do\n"
        "end;",
        "param channelNo: integer, message: string\n",
        "param channelNo: integer, message: string\n",
    },
    {
        16,
        "(action: string)\n"
        "is\n"
        "do\n"
        "\tinspect action\n"
        "\twhen \"Open\" then\n"
        "\t\t\n"
        "\twhen \"Apply\" then\n"
        "\t\t\n"
        "\twhen \"Close\" then\n"
        "\t\t\n"
        "\tend;\n"
        "end;",
        "(Aktion: string)\n"
        "is\n"
        "do\n"
        "\tinspect Aktion\n"
        "\twhen \"Open\" then\n"
        "\t\t\n"
        "\twhen \"Apply\" then\n"
        "\t\t\n"
        "\twhen \"Close\" then\n"
        "\t\t\n"
        "\tend;\n"
        "end;",
        "param action: string\n"
        "\n"
        "switch action\n"
        "case \"Open\"\n"
        "\t\n"
        "case \"Apply\"\n"
        "\t\n"
        "case \"Close\"\n"
        "\t\n"
        "end\n",
        "param Aktion: string\n"
        "\n"
        "switch Aktion\n"
        "case \"Open\"\n"
        "\t\n"
        "case \"Apply\"\n"
        "\t\n"
        "case \"Close\"\n"
        "\t\n"
        "end\n"
        ";\n",
    },
    {
        69,
        ":real\n"
        "is\n"
        "do\n"
        "\t-- @\n"
        "\treturn 1;\n"
        "end;",
        ":real\n"
        "is\n"
        "do\n"
        "\t-- @\n"
        "\treturn 1;\n"
        "end;",
        "->real\n"
        "-- @\n"
        "return 1\n",
        "->real\n"
        "-- @\n"
        "return 1\n",
    },
    {
        39,
        "(type : integer) -- Importer type (0=failure, 1=setup, 2=processing, 3=transport)\n"
        "is\n"
        "do\n"
        "\tinspect type\n"
        "\twhen 0 then\n"
        "\t\t?.failImp.import;\n"
        "\twhen 1 then\n"
        "\t\t?.setupImp.import;\n"
        "\twhen 2 then\n"
        "\t\t?.imp.import;\n"
        "\tend;\n"
        "end;",
        "(typ : integer) -- Importertyp (0=Entstörung, 1=Rüsten, 2=Bearbeitung, 3=Transport)\n"
        "is\n"
        "do\n"
        "\tinspect typ\n"
        "\twhen 0 then\n"
        "\t\t?.störImp.importiere;\n"
        "\twhen 1 then\n"
        "\t\t?.rüstImp.importiere;\n"
        "\twhen 2 then\n"
        "\t\t?.imp.importiere;\n"
        "\tend;\n"
        "end;",
        "param type: integer -- Importer type (0=failure, 1=setup, 2=processing, 3=transport)\n"
        "\n"
        "switch type\n"
        "\tcase 0\n"
        "\t\t?.failImp.import\n"
        "\tcase 1\n"
        "\t\t?.setupImp.import\n"
        "\tcase 2\n"
        "\t\t?.imp.import\n"
        "end\n",
        "param typ: integer -- Importertyp (0=Entstörung, 1=Rüsten, 2=Bearbeitung, 3=Transport)\n"
        "\n"
        "switch typ\n"
        "\tcase 0\n"
        "\t\t?.störImp.importiere\n"
        "\tcase 1\n"
        "\t\t?.rüstImp.importiere\n"
        "\tcase 2\n"
        "\t\t?.imp.importiere\n"
        "end\n",
    },
    {
        41,
        "(type : integer) -- Importer type (0=failure, 1=setup, 2=processing, 3=transport)\n"
        "is\n"
        "do\n"
        "\tinspect type\n"
        "\twhen 0 then\n"
        "\t\t?.failImp.releaseExporters;\n"
        "\twhen 1 then\n"
        "\t\t?.setupImp.releaseExporters;\n"
        "\twhen 2 then\n"
        "\t\t?.imp.releaseExporters;\n"
        "\tend;\n"
        "end;",
        "(typ : integer) -- Importertyp (0=Entstörung, 1=Rüsten, 2=Bearbeitung, 3=Transport)\n"
        "is\n"
        "do\n"
        "\tinspect typ\n"
        "\twhen 0 then\n"
        "\t\t?.störImp.gebeExporterFrei;\n"
        "\twhen 1 then\n"
        "\t\t?.rüstImp.gebeExporterFrei;\n"
        "\twhen 2 then\n"
        "\t\t?.imp.gebeExporterFrei;\n"
        "\tend;\n"
        "end;",
        "param type: integer -- Importer type (0=failure, 1=setup, 2=processing, 3=transport)\n"
        "\n"
        "switch type\n"
        "\tcase 0\n"
        "\t\t?.failImp.releaseExporters\n"
        "\tcase 1\n"
        "\t\t?.setupImp.releaseExporters\n"
        "\tcase 2\n"
        "\t\t?.imp.releaseExporters\n"
        "end\n",
        "param typ: integer -- Importertyp (0=Entstörung, 1=Rüsten, 2=Bearbeitung, 3=Transport)\n"
        "\n"
        "switch typ\n"
        "\tcase 0\n"
        "\t\t?.störImp.gebeExporterFrei\n"
        "\tcase 1\n"
        "\t\t?.rüstImp.gebeExporterFrei\n"
        "\tcase 2\n"
        "\t\t?.imp.gebeExporterFrei\n"
        "end\n",
    },
    {
        40,
        "(type : integer; -- Importer type (0=failure, 1=setup, 2=processing, 3=transport)\n"
        " tbl  : table)   -- Exporters\n"
        "is\n"
        "do\n"
        "\tinspect type\n"
        "\twhen 0 then\n"
        "\t\t?.failImp.startProcessing;\n"
        "\twhen 1 then\n"
        "\t\t?.setupImp.startSetup;\n"
        "\twhen 2 then\n"
        "\t\t?.imp.startProcessing;\n"
        "\tend;\n"
        "end;",
        "(typ : integer; -- Importertyp (0=Entstörung, 1=Rüsten, 2=Bearbeitung, 3=Transport)\n"
        " tbl  : table)   -- Exporter\n"
        "is\n"
        "do\n"
        "\tinspect typ\n"
        "\twhen 0 then\n"
        "\t\t?.störImp.starteArbeit;\n"
        "\twhen 1 then\n"
        "\t\t?.rüstImp.starteRüsten;\n"
        "\twhen 2 then\n"
        "\t\t?.imp.starteArbeit;\n"
        "\tend;\n"
        "end;",
        "param type: integer, -- Importer type (0=failure, 1=setup, 2=processing, 3=transport)\n"
        "\n"
        "\ttbl: table -- Exporters\n"
        "switch type\n"
        "\tcase 0\n"
        "\t\t?.failImp.startProcessing\n"
        "\tcase 1\n"
        "\t\t?.setupImp.startSetup\n"
        "\tcase 2\n"
        "\t\t?.imp.startProcessing\n"
        "end\n",
        "param typ: integer, -- Importertyp (0=Entstörung, 1=Rüsten, 2=Bearbeitung, 3=Transport)\n"
        "\n"
        "\ttbl: table -- Exporter\n"
        "switch typ\n"
        "\tcase 0\n"
        "\t\t?.störImp.starteArbeit\n"
        "\tcase 1\n"
        "\t\t?.rüstImp.starteRüsten\n"
        "\tcase 2\n"
        "\t\t?.imp.starteArbeit\n"
        "end\n",
    },
    {
        37,
        "(obj: object;\n"
        " type: integer)\n"
        "is\n"
        "do\n"
        "\t-- obj: the importer\n"
        "\t-- type: importer type 0 failure, 1 setup, 2 processing, 3 transport\n"
        "end;",
        "(obj: object;\n"
        " typ: integer)\n"
        "is\n"
        "do\n"
        "\t-- obj: der Importer\n"
        "\t-- typ: Importertyp 0 Störung, 1 Rüsten, 2 Bearbeitung, 3 Transport\n"
        "end;",
        "param obj: object, type: integer\n"
        "\n"
        "-- obj: the importer\n"
        "-- type: importer type 0 failure, 1 setup, 2 processing, 3 transport\n",
        "param obj: object, typ: integer\n"
        "\n"
        "-- obj: der Importer\n"
        "-- typ: Importertyp 0 Störung, 1 Rüsten, 2 Bearbeitung, 3 Transport\n",
    },
    {
        38,
        "(obj: object;\n"
        " type: integer)\n"
        "is\n"
        "do\n"
        "\t-- obj: the importer\n"
        "\t-- type: importer type 0 failure, 1 setup, 2 processing, 3 transport\n"
        "\t?.findNewImporter;\n"
        "end;",
        "(obj: object;\n"
        " typ: integer)\n"
        "is\n"
        "do\n"
        "\t-- obj: der Importer\n"
        "\t-- typ: Importertyp 0 Störung, 1 Rüsten, 2 Bearbeitung, 3 Transport\n"
        "\t?.findNewImporter;\n"
        "end;",
        "param obj: object, type: integer\n"
        "\n"
        "-- obj: the importer\n"
        "-- type: importer type 0 failure, 1 setup, 2 processing, 3 transport\n"
        "?.findNewImporter\n",
        "param obj: object, typ: integer\n"
        "\n"
        "-- obj: der Importer\n"
        "-- typ: Importertyp 0 Störung, 1 Rüsten, 2 Bearbeitung, 3 Transport\n"
        "?.findNewImporter\n",
    },
    {
        35,
        "(obj : object;   -- Importer\n"
        " type : integer) -- Importer type (0=failure importer, 1=setup importer, 2=processing "
        "importer, 3=transport importer)\n"
        "is\n"
        "do\n"
        "\t?.doStandardImport(obj, type);\n"
        "end;",
        "(obj : object;  -- Importer\n"
        " typ : integer) -- Importertyp (0=Entstörimporter, 1=Rüstimporter, "
        "2=Bearbeitungsimporter, 3=Transportimporter)\n"
        "is\n"
        "do\n"
        "\t?.standardImportDurchführen(obj, typ);\n"
        "end;",
        "param obj: object, -- Importer\n"
        "type: integer -- Importer type (0=failure importer, 1=setup importer, 2=processing "
        "importer, 3=transport importer)\n"
        "\n"
        "?.doStandardImport(obj, type)\n",
        "param obj: object, -- Importer\n"
        "typ: integer -- Importertyp (0=Entstörimporter, 1=Rüstimporter, "
        "2=Bearbeitungsimporter, 3=Transportimporter)\n"
        "\n"
        "?.standardImportDurchführen(obj, typ)\n",
    },
    {
        50,
        "(distanceIsBelowLimit: boolean)\n"
        "is\n"
        "do\n"
        "end;",
        "(AbstandIstUnterLimit: boolean)\n"
        "is\n"
        "do\n"
        "end;",
        "param distanceIsBelowLimit: boolean\n",
        "param AbstandIstUnterLimit: boolean\n",
    },
    {
        52,
        "(SensorID: integer; Front: boolean)\n"
        "is\n"
        "do\n"
        "end;",
        "(SensorID: integer; Bug: boolean)\n"
        "is\n"
        "do\n"
        "end;",
        "param SensorID: integer, Front: boolean\n",
        "param SensorID: integer, Bug: boolean\n",
    },
    {
        53,
        "(SensorID: integer; Exceeded: boolean)\n"
        "is\n"
        "do\n"
        "end;",
        "(SensorID: integer; Überschritten: boolean)\n"
        "is\n"
        "do\n"
        "end;",
        "param SensorID: integer, Exceeded: boolean\n",
        "param SensorID: integer, Überschritten: boolean\n",
    },
    {
        31,
        "is\n"
        "do\n"
        "\t@.move;\n"
        "end;",
        "is\n"
        "do\n"
        "\t@.umlagern;\n"
        "end;",
        "@.move\n",
        "@.umlagern\n",
    },
    {
        33,
        "is\n"
        "do\n"
        "\t@.move;\n"
        "end;",
        "is\n"
        "do\n"
        "\t@.umlagern;\n"
        "end;",
        "@.move\n",
        "@.umlagern\n",
    },
    {
        36,
        "(worker : object)\n"
        "is\n"
        "do\n"
        "\t?.doStandardExport(worker);\n"
        "end;",
        "(werker : object)\n"
        "is\n"
        "do\n"
        "\t?.standardExportDurchführen(werker);\n"
        "end;",
        "param worker: object\n"
        "\n"
        "?.doStandardExport(worker)\n",
        "param werker: object\n"
        "\n"
        "?.standardExportDurchführen(werker)\n",
    },
    {
        63,
        "(Level: integer; LocalName: string; Value: string; AttrTbl: table)\n"
        "is\n"
        "do\n"
        "end;",
        "(Level: integer; LokalerName: string; Wert: string; AttrTbl: table)\n"
        "is\n"
        "do\n"
        "end;",
        "param Level: integer, LocalName: string, Value: string, AttrTbl: table\n",
        "param Level: integer, LokalerName: string, Wert: string, AttrTbl: table\n",
    },
    {
        26,
        "(Duration: real)\n"
        "is\n"
        "do\n"
        "end;",
        "(Dauer: real)\n"
        "is\n"
        "do\n"
        "end;",
        "param Duration: real\n",
        "param Dauer: real\n",
    },
    {
        27,
        "(Duration: real)\n"
        "is\n"
        "do\n"
        "end;",
        "(Dauer: real)\n"
        "is\n"
        "do\n"
        "end;",
        "param Duration: real\n",
        "param Dauer: real\n",
    },
    {
        76,
        "(changed: boolean)\n"
        "is\n"
        "do\n"
        "end;",
        "(geändert: boolean)\n"
        "is\n"
        "do\n"
        "end;",
        "param changed: boolean\n",
        "param geändert: boolean\n",
    },
    {
        75,
        "is\n"
        "do\n"
        "\tif ?.Value then\n"
        "\t\tprint true;\n"
        "\telse\n"
        "\t\tprint false;\n"
        "\tend;\n"
        "end;",
        "is\n"
        "do\n"
        "\tif ?.Wert then\n"
        "\t\tprint true;\n"
        "\telse\n"
        "\t\tprint false;\n"
        "\tend;\n"
        "end;",
        "if ?.Value\n"
        "\tprint true\n"
        "else\n"
        "\tprint false\n"
        "end\n",
        "if ?.Wert\n"
        "\tprint true\n"
        "else\n"
        "\tprint false\n"
        "end\n",
    },
};

// Stands in the file of the table because std::size needs the number of elements, which the
// compiler knows only from the initialiser above. A new row is therefore counted without further
// change. The value is a constant expression, so it is set before any code runs, and lookups made
// while other static objects are being built already see the right count.
const std::size_t ControlTemplates::rowCount = std::size(ControlTemplates::rows);
