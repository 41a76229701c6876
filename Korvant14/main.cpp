// Korvant14: with its main window, or the core in a loop without windows when the command line
// turns message boxes off ("-NoMessageBox"), for batch runs and tests.
#include "Korvant14/AppStrings.h"
#include "Korvant14/CTolvaneApp.h"
#include "Korvant14/HeadlessHost.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "platform/ui/DisplayCheck.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (CommandLineOptions::asksNoMessageBox(argc, argv)) {
        HeadlessHost host(argc, argv);
        return host.run();
    }
    if (!DisplayCheck::available(argc, argv)) {
        std::fprintf(stderr, "%s\n", AppStrings::text(AppStrings::noDisplay).toUtf8().constData());
        return CTolvaneApp::cannotStartExit;
    }
    CTolvaneApp program(argc, argv);
    return program.exec();
}
