/*
 * Adapts a connected socket to the HTTP library's Stream interface. recv fills one 256 KiB buffer,
 * and ReadHead takes the head from it byte by byte. Later library reads drain any injected bytes
 * first, then what is left in the buffer, and only then the socket. Waits poll in 50 ms slices and
 * check the abort flag and the stopping callback in every slice, so Abort from another thread or a
 * stopping server ends a pending read or write promptly.
 */
#include "tools/emulator/ConnectionStream.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace YssEmulator {

namespace {

// Also bounds how late an abort or stop is noticed, and how far a wait may run past its time-out.
constexpr int kPollSliceMs = 50;
constexpr size_t kReadBuffer = 256 * 1024;

// For address families other than IPv4 and IPv6, ip is set to "" and port is left as the caller
// set it.
void AddressOf(const sockaddr_storage &address, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {0};
    if (address.ss_family == AF_INET) {
        const auto *in = reinterpret_cast<const sockaddr_in *>(&address);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text));
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(&address);
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof(text));
        port = ntohs(in6->sin6_port);
    }
    ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(int socket, std::function<bool()> stopping, int readTimeoutMs, int writeTimeoutMs)
    : mSocket(socket), mStopping(std::move(stopping)), mReadTimeoutMs(readTimeoutMs), mWriteTimeoutMs(writeTimeoutMs),
      mAborted(false), mCloseAfterResponse(false), mInjectedPos(0), mBuffer(kReadBuffer), mBufferPos(0), mBufferEnd(0)
{
}

bool ConnectionStream::WaitFor(short events, int timeoutMs) const
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Abort and stop give the same false as a time-out, so callers treat all three as failure.
        if (mAborted.load() || (mStopping && mStopping())) return false;
        pollfd fd{mSocket, events, 0};
        int rc = ::poll(&fd, 1, kPollSliceMs);
        // A hang-up or error counts as ready, so the following recv or send sees the failure
        // instead of waiting out the time-out.
        if (rc > 0) return (fd.revents & (events | POLLHUP | POLLERR)) != 0;
        if (rc < 0 && errno != EINTR) return false;
        // The deadline is checked after each slice, so a time-out of 0 still polls once for up to
        // 50 ms.
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
}

bool ConnectionStream::Fill()
{
    if (!WaitFor(POLLIN, mReadTimeoutMs)) return false;
    for (;;) {
        ssize_t n = ::recv(mSocket, mBuffer.data(), mBuffer.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        // 0 is an orderly close by the peer and is treated like an error.
        if (n <= 0) return false;
        // Fill is called only when the buffer is used up, so resetting the positions discards
        // nothing.
        mBufferPos = 0;
        mBufferEnd = static_cast<size_t>(n);
        return true;
    }
}

bool ConnectionStream::PeerClosed() const
{
    pollfd fd{mSocket, POLLIN, 0};
    // A zero time-out makes this check non-blocking.
    if (::poll(&fd, 1, 0) <= 0) return false;
    if (fd.revents & (POLLHUP | POLLERR)) return true;
    char byte;
    // The byte is only peeked, so it stays for the next read; a result of 0 means the peer closed.
    return ::recv(mSocket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

bool ConnectionStream::WaitForRequest(int timeoutMs)
{
    // Bytes left in the buffer, such as a pipelined next request, count as available without
    // polling.
    if (mBufferPos < mBufferEnd) return true;
    return WaitFor(POLLIN, timeoutMs);
}

ConnectionStream::HeadStatus ConnectionStream::ReadHead(std::string &head, size_t maxLineLength,
                                                        size_t maxHeadLength)
{
    head.clear();
    size_t lineStart = 0;
    for (;;) {
        // Closed means the connection ended before any byte of a new head; Failed means it ended
        // partway through one.
        if (mBufferPos == mBufferEnd && !Fill()) return head.empty() ? HeadStatus::Closed : HeadStatus::Failed;
        char c = mBuffer[mBufferPos++];
        head.push_back(c);
        if (c == '\n') {
            // The allowance includes the CRLF: with maxLineLength 8, a line of 10 bytes including
            // "\r\n" is accepted and 11 is not.
            if (head.size() - lineStart > maxLineLength + 2) return HeadStatus::TooLarge;
            // The head ends at the blank line and includes the final "\r\n\r\n"; body bytes after
            // it stay in the buffer.
            if (head.size() >= 4 && head.compare(head.size() - 4, 4, "\r\n\r\n") == 0) return HeadStatus::Ok;
            lineStart = head.size();
        }
        // Checked after every byte, so an over-long line or head stops the read before its newline
        // arrives.
        if (head.size() - lineStart > maxLineLength + 2 || head.size() > maxHeadLength) return HeadStatus::TooLarge;
    }
}

void ConnectionStream::Inject(const std::string &bytes)
{
    // Replaces any injected bytes not yet read and starts again from the first.
    mInjected = bytes;
    mInjectedPos = 0;
}

void ConnectionStream::Abort() { mAborted.store(true); }

bool ConnectionStream::Aborted() const { return mAborted.load(); }

void ConnectionStream::CloseAfterResponse() { mCloseAfterResponse.store(true); }

bool ConnectionStream::ClosingAfterResponse() const { return mCloseAfterResponse.load(); }

bool ConnectionStream::WriteAll(const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // Goes through write so that each chunk waits for the socket to be writable and honours
        // Abort.
        ssize_t n = write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ConnectionStream::is_readable() const
{
    // Injected or buffered bytes are ready at once; only otherwise does it poll.
    if (mInjectedPos < mInjected.size() || mBufferPos < mBufferEnd) return true;
    return WaitFor(POLLIN, mReadTimeoutMs);
}

bool ConnectionStream::is_writable() const { return !mAborted.load() && WaitFor(POLLOUT, mWriteTimeoutMs); }

ssize_t ConnectionStream::read(char *ptr, size_t size)
{
    if (mAborted.load()) return -1;
    if (mInjectedPos < mInjected.size()) {
        // A read may return fewer bytes than asked, stopping at the end of the injected bytes
        // before touching the buffer.
        size_t n = std::min(size, mInjected.size() - mInjectedPos);
        std::memcpy(ptr, mInjected.data() + mInjectedPos, n);
        mInjectedPos += n;
        return static_cast<ssize_t>(n);
    }
    // A failed fill returns -1, so close, time-out, abort and stop all look the same to the
    // library.
    if (mBufferPos == mBufferEnd && !Fill()) return -1;
    size_t n = std::min(size, mBufferEnd - mBufferPos);
    std::memcpy(ptr, mBuffer.data() + mBufferPos, n);
    mBufferPos += n;
    return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char *ptr, size_t size)
{
    if (mAborted.load() || !WaitFor(POLLOUT, mWriteTimeoutMs)) return -1;
    for (;;) {
        // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE.
        ssize_t n = ::send(mSocket, ptr, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

void ConnectionStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    // port stays -1 and ip is left unchanged when the peer address cannot be read.
    port = -1;
    if (::getpeername(mSocket, reinterpret_cast<sockaddr *>(&address), &length) == 0) AddressOf(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    port = -1;
    if (::getsockname(mSocket, reinterpret_cast<sockaddr *>(&address), &length) == 0) AddressOf(address, ip, port);
}

socket_t ConnectionStream::socket() const { return mSocket; }

}  // namespace YssEmulator
