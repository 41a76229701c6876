#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Finished {
    int exitCode = -1;
    std::string output;
};

// The program with its own settings and state folders; waits for its end.
class HeadlessHostTest : public testing::Test {
protected:
    Finished run(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KORVANT_CONFIG_DIR", folder.filePath("config"));
        environment.insert("XDG_STATE_HOME", folder.filePath("state"));
        environment.insert("XDG_DATA_HOME", folder.filePath("data"));
        environment.insert("USER", "batch");
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(KORVANT14_PROGRAM, arguments);
        EXPECT_TRUE(process.waitForFinished(-1));
        Finished result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.output = process.readAllStandardOutput().toStdString();
        return result;
    }

    QTemporaryDir folder;
};

TEST_F(HeadlessHostTest, AMissingStartMethodTextIsNamedAndTheProgramEnds) {
    Finished result = run({"-e", "t.txt", "-NoMessageBox"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.output.find("Cannot open 't.txt'."), std::string::npos) << result.output;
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

} // namespace
