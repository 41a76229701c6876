// A stand-in for the Gantt chart viewer in a test: a program file that, when the core starts
// it, writes its arguments for the test, and a listener on the loopback address at the port
// those arguments name. The listener runs on a thread of its own, records every message the
// core sends and answers as the viewer does; the test sends the viewer's messages through it.
// The program runs while the listener does, and ends at once when the listener cannot listen,
// as the viewer does. Every wait ends after a few seconds, so that a test fails instead of
// hanging.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GanttViewerPeer {
public:
    // The program lies in the folder. With `portTakenFirst`, another listener takes the port of
    // the first start just before this one tries it, as another program's viewer that got there
    // first.
    explicit GanttViewerPeer(const std::filesystem::path& folder, bool portTakenFirst = false);
    ~GanttViewerPeer();
    GanttViewerPeer(const GanttViewerPeer&) = delete;
    GanttViewerPeer& operator=(const GanttViewerPeer&) = delete;

    const std::filesystem::path& program() const { return program_; }
    // The arguments the core started the program with last, once it did.
    std::vector<std::string> arguments();
    // Someone connected to the other listener of `portTakenFirst`.
    bool otherListenerReached();
    int port() const { return port_; }
    // The messages received so far, without their zero bytes.
    std::vector<std::string> received();
    // Waits until a received message equals the text; false when none came.
    bool waitFor(const std::string& message);
    // Sends the text and its zero byte to the core.
    bool send(const std::string& message);
    // Sends the bytes as they are, without a zero byte; a large amount blocks until the core
    // has read it, so a thread of its own sends it.
    bool sendBytes(const std::string& bytes);
    // Closes the connection, as a viewer that ends does.
    void end();
    // The reply to "inqWinPos"; an empty text gives none.
    void setWindowReply(const std::string& reply);

private:
    void serve();
    void answer(const std::string& message);

    std::filesystem::path program_;
    std::filesystem::path argumentsFile_;
    std::filesystem::path listeningFile_;
    bool portTakenFirst_;
    int otherListener_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> received_;
    std::vector<std::string> arguments_;
    std::string windowReply_ = "ok;11;22;333;444;";
    std::atomic<bool> stop_{false};
    std::atomic<int> socket_{-1};
    int port_ = 0;
    bool chartExists_ = false;
};
