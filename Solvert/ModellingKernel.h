// The host's side of the outside solid modelling kernel, which reads binary XT files and
// writes the text XT files that the CAD translators' parts become. This system carries no such
// kernel: starting a session says so on the console and fails, so that a file needing the
// kernel is never taken for converted.
#pragma once

class ModellingKernel {
public:
    // The code a session start or a translator gives when the kernel is not there.
    static constexpr int notAvailable = -1;

    // 0 when the session runs; otherwise the failure's code, its console line written.
    static int startSession();
};
