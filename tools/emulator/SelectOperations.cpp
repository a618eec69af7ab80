/*
 * Answers select and select-meta requests from one object read whole into memory. Both paths first
 * read a size-capped body, parse it into a SelectDocument and check the process parameter. They
 * then load the object through ReadObject. Select cuts the bytes into data frames followed by an
 * end frame, while meta counts rows and columns into one meta frame.
 */
#include "tools/emulator/SelectOperations.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ObjectSideDocuments.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"
#include "tools/emulator/SelectFrameWriter.h"
#include "tools/emulator/SharedFile.h"
#include "tools/emulator/WireText.h"

namespace YssEmulator {

namespace {

// Caps on the request document and on the object, which is held in memory whole.
constexpr uint64_t kMaxDocument = 256 * 1024;
constexpr uint64_t kMaxSelectedObject = 64 * 1024 * 1024;
constexpr uint32_t kStatusOk = 200;

// "select * from" and anything after it, in any letter case and spacing.
bool IsSelectAll(const std::string &expression)
{
    // Whitespace runs collapse to one space and leading whitespace is dropped, so "  SELECT *
    // FROM t" becomes "select * from t" and matches.
    std::string words;
    for (char c : AsciiLower(expression)) {
        if (IsAsciiSpace(c)) {
            if (!words.empty() && words.back() != ' ') words.push_back(' ');
        } else {
            words.push_back(c);
        }
    }
    return StartsWith(words, "select * from ");
}

// The process parameter names the input kind and the operation: "csv/select".
bool ProcessMatches(const IncomingRequest &request, const SelectDocument &document, const char *operation)
{
    // With input kind "json", a meta request needs x-yss-process to equal "json/meta".
    return request.Param("x-yss-process") == document.inputKind + "/" + operation;
}

std::vector<std::string> Split(const std::string &text, const std::string &delimiter)
{
    std::vector<std::string> pieces;
    if (delimiter.empty()) return {text};
    size_t start = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    // A trailing empty piece is dropped and empty text gives no pieces, but inner empty pieces
    // stay: "a||b" split at "|" gives a, empty, b.
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

SelectOperations::SelectOperations(ObjectStore &store, const std::atomic<uint32_t> &frameSize)
    : mStore(store), mFrameSize(frameSize)
{
}

bool SelectOperations::ReadObject(IncomingRequest &request, Reply &reply, std::string &data)
{
    StoredObject object;
    std::shared_ptr<SharedFile> file;
    if (FailOnStore(reply, request, mStore.OpenObject(request.bucket, request.key, object, file))) return false;
    // The size is checked before the buffer is resized, so an oversized object is refused without
    // allocating for it.
    if (object.size > kMaxSelectedObject) {
        Fail(reply, request, 400, "InvalidArgument", "The object is too large for this select engine.");
        return false;
    }
    data.resize(static_cast<size_t>(object.size));
    // An empty object needs no read, and &data[0] is taken only when the buffer has bytes.
    if (!data.empty() && !file->ReadFullyAt(0, &data[0], data.size())) {
        FailOnStore(reply, request, StoreStatus::IoError);
        return false;
    }
    return true;
}

void SelectOperations::SelectObject(IncomingRequest &request, Reply &reply)
{
    std::string body;
    if (!ReadSmallBody(request, reply, kMaxDocument, "MalformedXML", "The select request is too large.", body)) {
        return;
    }
    SelectDocument document;
    if (!ParseSelectDocument(body, document) || !ProcessMatches(request, document, "select")) {
        Fail(reply, request, 400, "MalformedXML", "The select request is not valid.");
        return;
    }
    if (!IsSelectAll(document.expression)) {
        Fail(reply, request, 400, "InvalidArgument", "Only select * from ... is supported.",
             {{"Expression", document.expression}});
        return;
    }
    std::string data;
    if (!ReadObject(request, reply, data)) return;
    // Raw output sends the bytes unframed and keeps the reply's existing status.
    if (document.rawOutput) {
        reply.SetTextBody(data, "application/octet-stream");
        return;
    }
    // Frames hold at least one byte, so the loop always advances. Each data frame's offset is the
    // end of its chunk: 10 bytes at size 4 give offsets 4, 8 and 10, then an end frame with 10
    // scanned.
    const size_t frameSize = std::max<uint32_t>(1, mFrameSize.load());
    std::string frames;
    for (size_t offset = 0; offset < data.size(); offset += frameSize) {
        const size_t length = std::min(frameSize, data.size() - offset);
        frames += SelectFrameWriter::DataFrame(offset + length, data.substr(offset, length), document.payloadCrc);
    }
    frames += SelectFrameWriter::EndFrame(data.size(), kStatusOk, std::string(), document.payloadCrc);
    reply.status = 206;
    reply.SetTextBody(frames, "application/octet-stream");
}

void SelectOperations::CreateSelectObjectMeta(IncomingRequest &request, Reply &reply)
{
    std::string body;
    if (!ReadSmallBody(request, reply, kMaxDocument, "MalformedXML", "The meta request is too large.", body)) return;
    SelectDocument document;
    if (!ParseSelectMetaDocument(body, document) || !ProcessMatches(request, document, "meta")) {
        Fail(reply, request, 400, "MalformedXML", "The meta request is not valid.");
        return;
    }
    std::string data;
    if (!ReadObject(request, reply, data)) return;
    const bool csv = document.inputKind == "csv";
    std::vector<std::string> rows = Split(data, csv ? document.recordDelimiter : std::string("\n"));
    // Empty rows are removed before counting, so blank lines or doubled delimiters add no rows.
    rows.erase(std::remove(rows.begin(), rows.end(), std::string()), rows.end());
    // A JSON document that is not in JSON-lines form counts as one row when it has bytes and as
    // zero when empty.
    const uint64_t rowCount = csv || document.jsonLines ? rows.size() : (data.empty() ? 0 : 1);
    // Columns come from the first non-empty row only: CSV data "a,b\n1,2\n" gives 2 rows and 2
    // columns.
    const uint32_t columns =
        csv && !rows.empty() ? static_cast<uint32_t>(Split(rows.front(), document.fieldDelimiter).size()) : 0;
    // One split is always reported, and the meta frame carries a CRC whatever the document's
    // checksum setting.
    reply.SetTextBody(SelectFrameWriter::MetaFrame(csv, data.size(), kStatusOk, 1, rowCount, columns, std::string()),
                      "application/octet-stream");
}

}  // namespace YssEmulator
