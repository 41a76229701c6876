// Runs the program as a process of its own, as a batch job or a user starts it, with settings
// and state folders of the test's own, and waits for its end.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

struct Finished {
    int exitCode = -1;
    std::string output;
    std::string errors;
};

class ProgramRunner : public testing::Test {
protected:
    // The environment has no Qt platform unless `adjust` puts one.
    Finished run(const QStringList& arguments, const char* program = KORVANT14_PROGRAM,
                 const std::function<void(QProcessEnvironment&)>& adjust = {}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KORVANT_CONFIG_DIR", folder.filePath("config"));
        environment.insert("XDG_STATE_HOME", folder.filePath("state"));
        environment.insert("XDG_DATA_HOME", folder.filePath("data"));
        environment.insert("USER", "batch");
        environment.remove("QT_QPA_PLATFORM");
        if (adjust)
            adjust(environment);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(-1));
        Finished result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.output = process.readAllStandardOutput().toStdString();
        result.errors = process.readAllStandardError().toStdString();
        return result;
    }

    QTemporaryDir folder;
};
