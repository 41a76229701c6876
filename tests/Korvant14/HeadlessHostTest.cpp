#include "tests/Korvant14/ProgramRunner.h"
#include "tests/support/ParamName.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <zlib.h>

namespace {

using HeadlessHostTest = ProgramRunner;

TEST_F(HeadlessHostTest, AStartMethodTextRunsAndEndsTheProgram) {
    QFile text(folder.filePath("t.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("print 6 * 7\nexitTolvane\nprint 0\n");
    text.close();
    Finished result = run({"-e", "t.txt", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("42\n"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("\n0\n"), std::string::npos) << result.output;
}

// Without windows the program ends once nothing is left to do, but a command server waits for its
// peers: the program still answers a request when it has started, until it is ended.
TEST_F(HeadlessHostTest, WithTheCommandServerTheProgramWaitsForItsPeers) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KORVANT_CONFIG_DIR", folder.filePath("config"));
    environment.insert("XDG_STATE_HOME", folder.filePath("state"));
    environment.insert("XDG_DATA_HOME", folder.filePath("data"));
    environment.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(KORVANT14_PROGRAM, {"-NoMessageBox", "-WebServer"});
    ASSERT_TRUE(program.waitForStarted(-1));
    QByteArray answer;
    // Tries the server's ports until one answers, for as long as the program runs.
    for (int round = 0; round < 600 && answer.isEmpty(); ++round) {
        if (program.waitForFinished(50))
            break;
        for (quint16 port = 30001; port <= 30100 && answer.isEmpty(); ++port) {
            QTcpSocket peer;
            peer.connectToHost(QHostAddress::LocalHost, port);
            if (!peer.waitForConnected(200))
                continue;
            peer.write("GET / HTTP/1.0\r\n\r\n");
            while (peer.waitForReadyRead(5000))
                answer += peer.readAll();
        }
    }
    const bool stillRunning = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(-1);
    EXPECT_TRUE(stillRunning);
    EXPECT_TRUE(answer.startsWith("HTTP/1.")) << answer.toStdString();
}

TEST_F(HeadlessHostTest, AMissingStartMethodTextIsNamedAndTheProgramEnds) {
    Finished result = run({"-e", "t.txt", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 13);
    EXPECT_NE(result.output.find("Cannot open 't.txt'."), std::string::npos) << result.output;
}

// A model file as the plain layout of "CoreData": the 10-byte header, the raw deflate data of
// the keyword text and its CRC-32.
void writePlainModel(const QString& path, const std::string& text) {
    z_stream zs{};
    ASSERT_EQ(deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string packed(deflateBound(&zs, static_cast<uLong>(text.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(packed.data());
    zs.avail_out = static_cast<uInt>(packed.size());
    ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    packed.resize(zs.total_out);
    deflateEnd(&zs);
    uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    QByteArray bytes("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x00", 10);
    bytes.append(packed.data(), static_cast<qsizetype>(packed.size()));
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((crc >> (8 * i)) & 0xFF));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writeText(const QString& path, const char* text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

constexpr const char* plainModelText = "Tolvane\nVersion: 18.0.2.1258\n\npalete {\nRootFolder {\n"
                                       "NwObjFolder {\nName \"Basis\"\n}\n}\n}\n";

// What a batch run is told when its command line asks for what cannot be done, or its run fails:
// each failure a message that names the file (and line) and an exit code of its own. Relative
// files are found from the folder the program started in, although opening a model makes its
// folder the working one.
TEST_F(HeadlessHostTest, TheCommandLineTellsTheTruth) {
    ASSERT_EQ(run({folder.filePath("sample.tolv")}, SAMPLE_BUILDER).exitCode, 0);
    QDir start(folder.path());
    ASSERT_TRUE(start.mkpath("folder.tolv"));
    ASSERT_TRUE(start.mkpath("models"));
    writeText(folder.filePath("empty.tolv"), "");
    writePlainModel(folder.filePath("m.tolv"), plainModelText);
    writePlainModel(folder.filePath("models/m.tolv"), plainModelText);
    // Its compressed stream ends before its check sum.
    writePlainModel(folder.filePath("cut.tolv"), plainModelText);
    QFile cut(folder.filePath("cut.tolv"));
    ASSERT_TRUE(cut.resize(cut.size() - 6));
    // An object file whose block breaks off.
    writePlainModel(folder.filePath("cut.obj"),
                    "Tolvane\nVersion: 18.0.2.1258\n\nmacro {\nSavedObject 1\n");
    writeText(folder.filePath("start.txt"), "print 6 * 7\n");
    writeText(folder.filePath("syntax.txt"), "print 1 +\n");
    writeText(folder.filePath("constant.txt"), "print 1 / 0\n");
    writeText(folder.filePath("runtime.txt"), "print 1\nprint nowhere\n");
    // The source's error is asked about in the run, which goes on by the answer without boxes.
    writeText(folder.filePath("nounit.txt"), ".Models.Frame.Source.Path := .Models.Frame.Drain\n"
                                             ".Models.Frame.EventController.start\n");
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* said;
    };
    const Case cases[] = {
        {"a missing model", {"missing.tolv"}, 8, "missing.tolv\" was not found."},
        {"an empty model", {"empty.tolv"}, 10, "empty.tolv\" is not a model file."},
        {"a model cut short", {"cut.tolv"}, 10, "cut.tolv' was not opened."},
        {"a folder", {"folder.tolv"}, 9, "folder.tolv' is a folder, not a model file."},
        {"a controller without a model",
         {"-m", ".Models.Frame"},
         12,
         "The option -m names '.Models.Frame', but no model is given to open."},
        {"a method text that is not there", {"-e", "nope.txt"}, 13, "Cannot open 'nope.txt'."},
        {"a method text that does not compile",
         {"-e", "syntax.txt"},
         14,
         "Error in the method text 'syntax.txt': Syntax error near line 2"},
        {"a method text with a constant error",
         {"-e", "constant.txt"},
         14,
         "Error in the method text 'constant.txt': Error in line 1: Division by zero."},
        {"a method text that fails as it runs",
         {"-e", "runtime.txt"},
         4,
         "Error in the method text 'runtime.txt' in line 2: Unknown identifier nowhere"},
        {"a method text from the start folder for a model in another",
         {"models/m.tolv", "-e", "start.txt"},
         0,
         "\n42\n"},
        {"a method text beside a comparison",
         {"m.tolv", "-compare", "models/m.tolv", "-e", "start.txt"},
         0,
         "\n42\n"},
        {"a block's error in a run",
         {"sample.tolv", "-e", "nounit.txt"},
         4,
         "Error in 'Source':\n'*.Models.Frame.Drain' is not an MU.\nDo you want to stop the "
         "simulation?\nParts deleted: 0\n"},
        {"a comparison file that is not there",
         {"m.tolv", "-compare", "nope.tolv"},
         8,
         "nope.tolv\" was not found."},
        {"a comparison file that is no model",
         {"m.tolv", "-compare", "empty.tolv"},
         10,
         "empty.tolv\" is not a model file."},
        {"a comparison object file that is damaged",
         {"m.tolv", "-compare", "cut.obj"},
         10,
         "Cannot read the file."},
        {"a log file in a folder that is not there",
         {"-logfile", "nowhere/console.log"},
         9,
         "Cannot open the file \"nowhere/console.log\": No such file or directory"},
        {"a log file that is a folder",
         {"-logfile", "folder.tolv"},
         9,
         "Cannot open the file \"folder.tolv\": Is a directory"},
        {"a start method that does not exist",
         {"m.tolv", "-E", ".Nope"},
         5,
         "The start method '.Nope' does not exist."},
        {"a switch followed by the model",
         {"-TrustModels", "m.tolv", "-m", ".Nope"},
         11,
         "'.Nope' is not a model with an event controller."},
        {"an unknown option",
         {"-nomessagebox"},
         7,
         "Unknown option '-nomessagebox'.\nUsage: Korvant14 [model file] [options]\nOptions:\n"},
        {"a second model",
         {"m.tolv", "empty.tolv"},
         7,
         "Only one model can be opened: 'empty.tolv' comes after 'm.tolv'.\nUsage:"},
        {"no model file", {"m.tolvx"}, 7, "'m.tolvx' is neither an option nor a file to open"},
        {"a value missing", {"-e"}, 7, "The option '-e' needs a value.\nUsage:"},
        {"-h", {"-h"}, 0, "Usage: Korvant14 [model file] [options]\nOptions:\n  -f <file> "},
        {"--help", {"--help"}, 0, "\n  -NoMessageBox "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Finished result = run(c.arguments + QStringList{"-NoMessageBox"});
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(result.output.find(c.said), std::string::npos) << result.output;
        // Only a model that was read says that it loads.
        if (!c.arguments.contains("m.tolv") && !c.arguments.contains("models/m.tolv") &&
            !c.arguments.contains("sample.tolv")) {
            EXPECT_EQ(result.output.find("Load model:"), std::string::npos) << result.output;
        }
    }
}

// A damaged compound file is reported in the program's words: what libgsf notes while it reads
// on does not reach the terminal.
TEST_F(HeadlessHostTest, ADamagedModelFileIsReportedWithoutTheLibrarysNotes) {
    struct Case {
        const char* name;
        std::function<void(QFile&)> damage;
    };
    const Case cases[] = {
        {"cut", [](QFile& file) { ASSERT_TRUE(file.resize(2560)); }},
        // The chain of the model stream's small sectors leads past the end of their stream.
        {"chained",
         [](QFile& file) {
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             QByteArray bytes = file.readAll();
             ASSERT_GT(bytes.size(), 0x40);
             const auto sector = qFromLittleEndian<quint32>(bytes.constData() + 0x3C);
             const qint64 entry = 512 * (qint64{sector} + 1) + 4 * 5;
             ASSERT_LT(entry + 4, bytes.size());
             ASSERT_TRUE(file.seek(entry));
             const char beyond[] = {0x27, 0x01, 0x00, 0x00};
             ASSERT_EQ(file.write(beyond, 4), 4);
             file.close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name) + ".tolv";
        const QString model = folder.filePath(name);
        ASSERT_EQ(run({model}, SAMPLE_BUILDER).exitCode, 0);
        QFile file(model);
        c.damage(file);
        Finished result = run({model, "-m", ".Models.Frame", "-NoMessageBox"});
        EXPECT_EQ(result.exitCode, 10);
        EXPECT_NE(result.output.find(name.toStdString() + "' was not opened."), std::string::npos)
            << result.output;
        EXPECT_EQ(result.errors.find("libgsf"), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("WARNING"), std::string::npos) << result.errors;
    }
}

TEST_F(HeadlessHostTest, AStartMethodThatIsNotThereEndsTheRunWithFive) {
    Finished result = run({"missing.tolv", "-E", ".Nope", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_NE(result.output.find("was not found"), std::string::npos) << result.output;
}

TEST_F(HeadlessHostTest, AStartModelOpensAndAMissingControllerIsNamed) {
    QString model = folder.filePath("m.tolv");
    writePlainModel(model, "Tolvane\nVersion: 18.0.2.1258\n\npalete {\nRootFolder {\n"
                           "NwObjFolder {\nName \"Basis\"\n}\n}\n}\n");
    Finished result = run({model, "-m", ".Nope", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 11);
    EXPECT_NE(result.output.find("Load model: " + model.toStdString() + "  -  V14.0.2.1258"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("'.Nope' is not a model with an event controller."),
              std::string::npos)
        << result.output;
}

TEST_F(HeadlessHostTest, ServicesOfOtherVersionsAreNamed) {
    Finished result = run({"-Embedding", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("The option 'Embedding' is not available"), std::string::npos)
        << result.output;
}

TEST_F(HeadlessHostTest, AnEmergencyCopyStaysInBatchRuns) {
    QDir(folder.path()).mkpath("state/Quandrel");
    QString copy = folder.filePath("state/Quandrel/Quandrel Korvant 14.batch");
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("model");
    file.close();
    for (int runs = 0; runs < 2; ++runs) {
        Finished result = run({"-NoMessageBox"});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_NE(result.output.find("stays at"), std::string::npos) << result.output;
    }
    EXPECT_TRUE(QFile::exists(copy));
}

// The main job: the sample model, built as a user would, runs to its end, where its "endsim"
// method prints the drain's statistics and ends the program. A part every minute, 50 s in the
// station: in one day the drain deletes the parts made up to 86340 s, each 50 s after it was
// made, 60 an hour. The source finds its part class only when the loaded path is resolved.
TEST_F(HeadlessHostTest, TheSampleModelRunsToItsEndAndPrintsItsStatistics) {
    QString model = folder.filePath("sample.tolv");
    ASSERT_EQ(run({model}, SAMPLE_BUILDER).exitCode, 0);
    Finished result = run({model, "-m", ".Models.Frame", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find(
                  "Parts deleted: 1440\nMean life span: 50.0000\nThroughput per hour: 60\n"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("Error"), std::string::npos) << result.output;
}

// A method text beside a start controller runs once the model is open, before the run goes on:
// a quick run that ends the program cannot leave it behind, nor let it run after the end.
TEST_F(HeadlessHostTest, AStartMethodTextRunsBeforeTheRunOfTheStartController) {
    QString model = folder.filePath("sample.tolv");
    ASSERT_EQ(run({model}, SAMPLE_BUILDER).exitCode, 0);
    writeText(folder.filePath("first.txt"), "print \"text first\"\n");
    Finished result = run({model, "-m", ".Models.Frame", "-e", "first.txt", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 0);
    const std::size_t text = result.output.find("text first\n");
    const std::size_t end = result.output.find("Parts deleted: 1440\n");
    EXPECT_NE(text, std::string::npos) << result.output;
    EXPECT_NE(end, std::string::npos) << result.output;
    EXPECT_LT(text, end) << result.output;
    EXPECT_EQ(result.output.find("text first", text + 1), std::string::npos) << "once";
}

// The sample model with its station's exit strategy set to each kind: with the drain its only
// successor, every rule passes each part on to it, so the day ends as with the first rule. The
// sequence rules need a sequence, which names the drain (successor 1). Kinds that only files
// know have no rule: the station keeps the parts and says so once.
struct SampleStrategyCase {
    const char* kind;
    QStringList settings;
    const char* statistics;
};

const SampleStrategyCase sampleStrategyCases[] = {
    {"cyclic", {}, "Parts deleted: 1440\n"},
    {"linear", {}, "Parts deleted: 1440\n"},
    {"abs_ratio", {"100"}, "Parts deleted: 1440\n"},
    {"cyclic_sequence", {"1"}, "Parts deleted: 1440\n"},
    {"linear_sequence", {"1"}, "Parts deleted: 1440\n"},
    {"random", {}, "Parts deleted: 1440\n"},
    {"least_recent_demand", {}, "Parts deleted: 1440\n"},
    {"most_recent_demand", {}, "Parts deleted: 1440\n"},
    {"min_contents", {}, "Parts deleted: 1440\n"},
    {"max_contents", {}, "Parts deleted: 1440\n"},
    {"min_rel_occu", {}, "Parts deleted: 1440\n"},
    {"max_rel_occu", {}, "Parts deleted: 1440\n"},
    {"min_num_in", {}, "Parts deleted: 1440\n"},
    {"max_num_in", {}, "Parts deleted: 1440\n"},
    {"min_proc_time", {}, "Parts deleted: 1440\n"},
    {"max_proc_time", {}, "Parts deleted: 1440\n"},
    {"min_set_up_time", {}, "Parts deleted: 1440\n"},
    {"max_set_up_time", {}, "Parts deleted: 1440\n"},
    {"mu_attribute", {}, "Parts deleted: 1440\n"},
    {"rel_ratio", {}, "Parts deleted: 0\n"},
    {"min_num_out", {}, "Parts deleted: 0\n"},
    {"max_num_out", {}, "Parts deleted: 0\n"},
};

class SampleStrategyTest : public HeadlessHostTest,
                           public testing::WithParamInterface<SampleStrategyCase> {};

TEST_P(SampleStrategyTest, TheSampleModelRunsToItsEndWithTheStrategy) {
    const SampleStrategyCase& test = GetParam();
    QString model = folder.filePath("sample.tolv");
    ASSERT_EQ(run(QStringList{model, test.kind} + test.settings, SAMPLE_BUILDER).exitCode, 0);
    Finished result = run({model, "-m", ".Models.Frame", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find(test.statistics), std::string::npos) << result.output;
    const std::string notice = "The exit strategy \"" + std::string(test.kind) +
                               "\" of '.Models.Frame.Station' has no rule: no units leave by it.\n";
    const std::size_t first = result.output.find(notice);
    const bool passesNoParts = std::string(test.statistics) == "Parts deleted: 0\n";
    EXPECT_EQ(first != std::string::npos, passesNoParts) << result.output;
    if (first != std::string::npos) {
        EXPECT_EQ(result.output.find(notice, first + 1), std::string::npos) << "said once";
    }
    EXPECT_EQ(result.output.find("Error"), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SampleStrategyTest, testing::ValuesIn(sampleStrategyCases),
                         ParamName<&SampleStrategyCase::kind>());

TEST_F(HeadlessHostTest, TheSampleBuilderRefusesAStrategyThatIsNone) {
    QString model = folder.filePath("sample.tolv");
    EXPECT_EQ(run({model, "fastest"}, SAMPLE_BUILDER).exitCode, 2);
    EXPECT_EQ(run({model, "cyclic_sequence", "first"}, SAMPLE_BUILDER).exitCode, 2);
    EXPECT_FALSE(QFile::exists(model));
}

// A sample built to run in real time keeps the factor in its file, and a factor that is none
// or not above 0 builds nothing.
TEST_F(HeadlessHostTest, TheSampleBuilderLetsTheControllerRunInRealTime) {
    QString model = folder.filePath("sample.tolv");
    for (const char* refused : {"fast", "0", "-5"}) {
        EXPECT_EQ(run({"-realtime", refused, model}, SAMPLE_BUILDER).exitCode, 2) << refused;
        EXPECT_FALSE(QFile::exists(model)) << refused;
    }
    ASSERT_EQ(run({"-realtime", "10", model, "min_contents"}, SAMPLE_BUILDER).exitCode, 0);
    writeText(folder.filePath("pace.txt"), "print .Models.Frame.EventController.Realtime, \" \", "
                                           ".Models.Frame.EventController.Realtimescale\n");
    Finished result = run({model, "-e", "pace.txt", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("true 10"), std::string::npos) << result.output;
}

TEST_F(HeadlessHostTest, AStartMethodThatIsNotAMethodEndsTheRunWithSix) {
    QString model = folder.filePath("sample.tolv");
    ASSERT_EQ(run({model}, SAMPLE_BUILDER).exitCode, 0);
    Finished result = run({model, "-E", ".Models.Frame", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 6);
    EXPECT_NE(result.output.find("The start method '.Models.Frame' is not a method."),
              std::string::npos)
        << result.output;
}

} // namespace
