// Korvant14: the core in an event loop without windows, for batch runs and tests.
#include "Korvant14/HeadlessHost.h"

int main(int argc, char** argv) {
    HeadlessHost host(argc, argv);
    return host.run();
}
