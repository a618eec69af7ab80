/*
 * Holds one answer as headers plus at most one body source, either in-memory text or a range of a
 * shared file, and writes it into an httplib::Response. Each body setter starts with ClearBody, so
 * setting one source drops the other. RemoveNextMarkers and ApplyUploadFaults rewrite an answer
 * that is already built, and ApplyTo comes last: it streams the body in chunks of at most kChunk
 * bytes and applies the corruption and early-close faults while doing so.
 */
#include "tools/emulator/Reply.h"

#include <algorithm>
#include <vector>

#include "tools/emulator/SharedFile.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlDocuments.h"

namespace YssEmulator {

namespace {
// The most one provider call reads, so a large file body is never held in memory whole.
constexpr size_t kChunk = 256 * 1024;
}

void Reply::SetHeader(const std::string &name, const std::string &value) { SetField(headers, name, value); }

std::string Reply::Header(const std::string &name) const { return FieldValue(headers, name); }

bool Reply::HasHeader(const std::string &name) const { return FindField(headers, name) != nullptr; }

void Reply::SetTextBody(const std::string &body, const std::string &contentType)
{
    ClearBody();
    // Kept behind a shared pointer so the provider lambda made in ApplyTo can go on holding the
    // text after the Reply itself is gone.
    mText = std::make_shared<const std::string>(body);
    mLength = body.size();
    mHasLength = true;
    mContentType = contentType;
}

void Reply::RemoveNextMarkers()
{
    if (!mText) return;
    std::string text = *mText;
    // Each element whose name starts with "Next" is erased together with its content, so
    // "<NextMarker>b</NextMarker>" disappears entirely. The search resumes at the same position
    // because the following text has moved there. A tag with no matching close stops the scan and
    // leaves the rest unchanged.
    for (size_t open = text.find("<Next"); open != std::string::npos; open = text.find("<Next", open)) {
        const size_t nameEnd = text.find('>', open);
        const std::string close =
            nameEnd == std::string::npos ? std::string() : "</" + text.substr(open + 1, nameEnd - open - 1) + ">";
        const size_t closeAt = close.empty() ? std::string::npos : text.find(close, nameEnd);
        if (closeAt == std::string::npos) break;
        text.erase(open, closeAt + close.size() - open);
    }
    // Copied first because SetTextBody calls ClearBody, which empties mContentType before the type
    // would be read.
    const std::string contentType = mContentType;
    SetTextBody(text, contentType);
}

namespace {

// The text with the element's content (or, when drop, the whole element) taken out.
std::string WithoutElement(std::string text, const std::string &name, bool drop)
{
    // Only the first occurrence is changed, and text without a matching pair comes back unchanged.
    // "<UploadId>7</UploadId>" becomes "<UploadId></UploadId>", or vanishes entirely when drop is
    // true.
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    const size_t start = text.find(open);
    const size_t end = start == std::string::npos ? std::string::npos : text.find(close, start);
    if (end == std::string::npos) return text;
    if (drop) {
        text.erase(start, end + close.size() - start);
    } else {
        text.erase(start + open.size(), end - start - open.size());
    }
    return text;
}

}  // namespace

void Reply::ApplyUploadFaults()
{
    // Only 2xx answers are touched, so error documents always go out as they were built.
    if (status < 200 || status > 299) return;
    if (noCrc64) RemoveField(headers, "x-yss-hash-crc64ecma");
    // When both flags are set, noUploadId wins, because it alone decides drop.
    if ((noUploadId || emptyUploadId) && mText) {
        const std::string contentType = mContentType;
        SetTextBody(WithoutElement(*mText, "UploadId", noUploadId), contentType);
    }
    if (emptyAnswer || noContent) {
        ClearBody();
        RemoveField(headers, "Content-Type");
        // emptyAnswer keeps the status it had with an empty body, while noContent also turns the
        // status into 204.
        if (noContent) status = 204;
    }
}

void Reply::SetFileBody(std::shared_ptr<SharedFile> file, uint64_t offset, uint64_t length,
                        const std::string &contentType)
{
    ClearBody();
    mFile = std::move(file);
    mOffset = offset;
    mLength = length;
    mHasLength = true;
    mContentType = contentType;
}

void Reply::SetBodyLength(uint64_t length)
{
    // Sets only the length; any body source stays as it is.
    mLength = length;
    mHasLength = true;
}

void Reply::ClearBody()
{
    mText.reset();
    mFile.reset();
    mOffset = 0;
    mLength = 0;
    mHasLength = false;
    mContentType.clear();
}

void Reply::SetError(int httpStatus, const std::string &code, const std::string &message,
                     const std::string &requestId, const std::string &hostId, const FieldList &extra)
{
    status = httpStatus;
    errorCode = code;
    SetTextBody(ErrorDocument(code, message, requestId, hostId, extra), "application/xml");
}

void Reply::ApplyTo(httplib::Response &response, bool head) const
{
    response.status = status;
    response.headers.clear();
    for (const auto &header : headers) {
        // Length and type from the header list are skipped because the body decides them; a
        // Content-Type header still serves below when no body type was set.
        if (!EqualsIgnoreCase(header.first, "Content-Length") && !EqualsIgnoreCase(header.first, "Content-Type")) {
            response.headers.emplace(header.first, header.second);
        }
    }
    std::string contentType = mContentType.empty() ? Header("Content-Type") : mContentType;
    // HEAD answers are never trickled; they take the normal path with no body.
    if (trickleBytes > 0 && !head) {
        ApplyTrickle(response, contentType);
        return;
    }
    if (!contentType.empty()) response.headers.emplace("Content-Type", contentType);
    bool withBody = !head && (mText || mFile) && mLength > 0;
    if (!withBody) {
        // HEAD and empty bodies: the library writes no body; the length is ours to state.
        response.headers.emplace("Content-Length", std::to_string(head && mHasLength ? mLength : 0));
        return;
    }
    auto text = mText;
    // The body is let go of once its last byte is read, before that byte is sent:
    // a client holding the whole answer holds nothing of the body any more.
    auto file = std::make_shared<std::shared_ptr<SharedFile>>(mFile);
    uint64_t base = mOffset;
    uint64_t length = mLength;
    bool corrupt = corruptBody;
    // length is above 0 here, so length - 1 cannot wrap; an offset past the end corrupts the last
    // byte. With length 10 and corruptOffset 50, byte 9 is flipped.
    uint64_t corruptAt = std::min(corruptOffset, length - 1);
    bool limited = closeAfter;
    uint64_t limit = closeAfterBytes;
    if (contentType.empty()) contentType = "application/octet-stream";
    // The type added above is removed, since the provider call takes the type as its own argument.
    response.headers.erase("Content-Type");
    response.set_content_provider(
        static_cast<size_t>(length), contentType,
        [text, file, base, length, corrupt, corruptAt, limited, limit](size_t offset, size_t size,
                                                                      httplib::DataSink &sink) {
            // With closeAfter, the write stops at the limit, short of the declared Content-Length.
            // With limit 100 the first call sends bytes 0 to 99, and the next call, at offset 100,
            // returns false.
            if (limited && offset >= limit) return false;
            size_t want = std::min<size_t>({size, kChunk, static_cast<size_t>(length - offset)});
            if (limited) want = std::min<size_t>(want, static_cast<size_t>(limit - offset));
            std::vector<char> chunk(want);
            if (text) {
                std::copy_n(text->data() + offset, want, chunk.data());
            } else if (!*file || !(*file)->ReadFullyAt(base + offset, chunk.data(), want)) {
                return false;
            } else if (offset + want == length) {
                // The file is released as soon as its last chunk has been read.
                file->reset();
            }
            if (corrupt && corruptAt >= offset && corruptAt < offset + want) {
                // The XOR with 0x5A changes the chosen byte once, in whichever chunk covers
                // corruptAt.
                chunk[corruptAt - offset] = static_cast<char>(chunk[corruptAt - offset] ^ 0x5A);
            }
            return sink.write(chunk.data(), want);
        });
}

void Reply::ApplyTrickle(httplib::Response &response, const std::string &contentType) const
{
    // An answer with no text body trickles blanks only.
    const auto text = mText ? mText : std::make_shared<const std::string>();
    const size_t step = static_cast<size_t>(trickleBytes);
    const int interval = trickleIntervalMs;
    const auto wait = trickleWait;
    response.set_chunked_content_provider(
        contentType.empty() ? "application/xml" : contentType,
        [text, step, interval, wait](size_t offset, httplib::DataSink &sink) {
            // wait turns false once the server stops, which ends the stream.
            if (wait && !wait(interval)) return false;
            std::string chunk(step, ' ');
            // Past the end of the text, each chunk is step blanks. With a 5-byte text and step 4
            // the chunks are "abcd", then "e", then four blanks each time after that.
            if (offset < text->size()) chunk = text->substr(offset, step);
            return sink.write(chunk.data(), chunk.size());
        });
}

}  // namespace YssEmulator
