#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace YssEmulator {

// One client connection as the server library reads and writes it. It reads the
// request head itself first, so that the emulator sees the raw header lines, and
// can be aborted so that the connection drops without a response.
class ConnectionStream : public httplib::Stream {
public:
    enum class HeadStatus { Ok, Closed, TooLarge, Failed };

    // stopping: polled while waiting, so a stopping server does not wait out time-outs.
    ConnectionStream(int socket, std::function<bool()> stopping, int readTimeoutMs, int writeTimeoutMs);

    // Waits until request bytes are available; false on time-out, close or stop.
    bool WaitForRequest(int timeoutMs);
    // Reads up to and including the blank line that ends the head.
    HeadStatus ReadHead(std::string &head, size_t maxLineLength, size_t maxHeadLength);
    // Bytes handed to the library before anything else the socket delivers.
    void Inject(const std::string &bytes);
    void Abort();
    bool Aborted() const;
    // The answer is still written, but the connection ends after it.
    void CloseAfterResponse();
    bool ClosingAfterResponse() const;
    bool WriteAll(const std::string &bytes);
    // True once the client has closed or reset its end.
    bool PeerClosed() const;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override;

private:
    // Polls in short slices so that stopping is noticed; true when ready.
    bool WaitFor(short events, int timeoutMs) const;
    bool Fill();

    int mSocket;
    std::function<bool()> mStopping;
    int mReadTimeoutMs;
    int mWriteTimeoutMs;
    std::atomic<bool> mAborted;
    std::atomic<bool> mCloseAfterResponse;
    std::string mInjected;
    size_t mInjectedPos;
    std::vector<char> mBuffer;
    size_t mBufferPos;
    size_t mBufferEnd;
};

}  // namespace YssEmulator
