/*
 * Wraps a routed request for the operations. Headers are copied in their original order and the
 * host is cut from its port. The body is pulled at most once through the library's reader, with a
 * byte count, and connection control goes to the ConnectionStream when there is one.
 */
#include "tools/emulator/IncomingRequest.h"

#include "tools/emulator/ConnectionStream.h"
#include "tools/emulator/WireText.h"

namespace YssEmulator {

IncomingRequest::IncomingRequest(const httplib::Request &request, const httplib::ContentReader *reader,
                                 ConnectionStream *connection)
    : method(request.method), target(request.target), mReader(reader), mConnection(connection)
{
    for (const auto &header : request.headers) headers.emplace_back(header.first, header.second);
    host = Header("Host");
    // A bracketed IPv6 host keeps its brackets: "[::1]:9000" becomes "[::1]", and "localhost:9000"
    // becomes "localhost".
    if (!host.empty() && host[0] == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
}

std::string IncomingRequest::Header(const std::string &name) const { return FieldValue(headers, name); }

bool IncomingRequest::HasHeader(const std::string &name) const { return FindField(headers, name) != nullptr; }

bool IncomingRequest::HasParam(const std::string &name) const { return url.params.count(name) != 0; }

std::string IncomingRequest::Param(const std::string &name) const
{
    auto it = url.params.find(name);
    return it == url.params.end() ? std::string() : it->second;
}

bool IncomingRequest::ContentLength(uint64_t &length) const
{
    const std::string *value = FindField(headers, "Content-Length");
    return value && ParseUint64(*value, length);
}

bool IncomingRequest::IsChunked() const
{
    // This is a substring test on the lowercased value, so "gzip, Chunked" also counts as chunked.
    return AsciiLower(Header("Transfer-Encoding")).find("chunked") != std::string::npos;
}

bool IncomingRequest::HasBody() const
{
    uint64_t length = 0;
    return IsChunked() || (ContentLength(length) && length > 0);
}

bool IncomingRequest::ReadBody(const std::function<bool(const char *, size_t)> &fn)
{
    if (mBodyRead) return true;
    // The flag is set before reading, so any later call returns true without calling fn again,
    // even after a failed read.
    mBodyRead = true;
    // A request without length or chunked framing has no body (the library would read to the end).
    if (!mReader || (!IsChunked() && !HasHeader("Content-Length"))) return true;
    return (*mReader)([&](const char *data, size_t length) {
        // The chunk is counted before fn runs, so fn sees a total that includes this chunk.
        mBodyBytes += length;
        return fn(data, length);
    });
}

bool IncomingRequest::DrainBody(uint64_t limit)
{
    // Reading stops on the chunk that passes limit: with limit 100 and chunks of 60, the second
    // chunk brings the count to 120 and fn returns false.
    return ReadBody([&](const char *, size_t) { return mBodyBytes <= limit; });
}

void IncomingRequest::AbortConnection()
{
    if (mConnection) mConnection->Abort();
}

void IncomingRequest::CloseAfterResponse()
{
    if (mConnection) mConnection->CloseAfterResponse();
}

// A request without a connection counts its client as gone.
bool IncomingRequest::ClientGone() const { return !mConnection || mConnection->PeerClosed(); }

bool IncomingRequest::ConnectionAborted() const { return mConnection && mConnection->Aborted(); }

}  // namespace YssEmulator
