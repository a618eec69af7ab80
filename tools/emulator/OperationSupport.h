#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tools/emulator/EmulatorTypes.h"
#include "tools/emulator/ObjectStore.h"

// Pieces the operations share: error answers, body reception, digests, the
// headers an object keeps, conditions and copy sources.
namespace YssEmulator {

class BodySink;
class IncomingRequest;
class Reply;
class SharedFile;

constexpr uint64_t kMaxObjectSize = 5ULL * 1024 * 1024 * 1024;
constexpr uint64_t kMinPartSize = 100 * 1024;
constexpr int kMaxPartNumber = 10000;
// The one region every bucket lives in.
constexpr char kBucketLocation[] = "local";

void Fail(Reply &reply, const IncomingRequest &request, int status, const std::string &code,
          const std::string &message, const FieldList &extra = FieldList());
// Answers a store failure; true when there was one.
bool FailOnStore(Reply &reply, const IncomingRequest &request, StoreStatus status);

// For a body left unread: the answer goes out, then the connection ends.
void CloseAfterAnswer(IncomingRequest &request, Reply &reply);

std::string Quoted(const std::string &etag);

bool IsValidAcl(const std::string &acl, bool allowDefault);
// Checks "x-yss-object-acl" when present; answers 400 and returns false when it is not valid.
bool CheckObjectAcl(const IncomingRequest &request, Reply &reply);
// "encoding-type" may only be "url"; answers 400 otherwise.
bool CheckEncodingType(const IncomingRequest &request, Reply &reply, bool &urlEncoding);

// Object headers a write request sets: content headers, user metadata, ACL, tagging.
FieldList ObjectHeadersFrom(const IncomingRequest &request);
// The stored object's headers on GET and HEAD.
void AddObjectHeaders(Reply &reply, const StoredObject &object);

// Length checks before a body is taken (411, 400 "EntityTooLarge", 400 "InvalidDigest").
bool CheckUploadHeaders(const IncomingRequest &request, Reply &reply, std::string &contentMd5);
// Streams the body into the sink; answers and returns false when it could not.
bool ReceiveBody(IncomingRequest &request, BodySink &sink, Reply &reply);
// Reads a small body whole into memory. Over limit: answers 400 tooLargeCode and closes after the answer;
// cut short: answers "IncompleteBody" and drops the connection. False in both cases.
bool ReadSmallBody(IncomingRequest &request, Reply &reply, uint64_t limit, const std::string &tooLargeCode,
                   const std::string &tooLargeMessage, std::string &body);
// A small document whose length is checked, then read whole, then checked against its
// "Content-MD5" when one was sent.
bool ReadCheckedDocument(IncomingRequest &request, Reply &reply, uint64_t limit, const std::string &tooLargeCode,
                         const std::string &tooLargeMessage, std::string &body);
// Compares a "Content-MD5" (raw digest, empty when none was sent) with the received digest.
bool CheckDigest(const IncomingRequest &request, const std::string &expectedMd5, const std::string &actualMd5,
                 Reply &reply);
// Copies [offset, offset + length) of a stored body into the sink.
bool CopyRange(const SharedFile &file, uint64_t offset, uint64_t length, BodySink &sink);
// The same into a sink that is open and stays open.
bool CopyRangeInto(const SharedFile &file, uint64_t offset, uint64_t length, BodySink &sink);

// Stores a body made by the emulator itself as the request's object.
StoreStatus StoreTextObject(ObjectStore &store, const IncomingRequest &request, const std::string &text,
                            const std::string &objectType, const FieldList &headers, int64_t now,
                            StoredObject &object);

// GET/HEAD conditions: 0 when they hold, else 304 or 412.
int EvaluateConditions(const IncomingRequest &request, const StoredObject &object);

// Reads "x-yss-copy-source"; answers 400/404 and returns false when it is not usable.
bool ParseCopySource(const IncomingRequest &request, Reply &reply, std::string &bucket, std::string &key);
// Opens the copy source and checks its "x-yss-copy-source-if-*" conditions; answers 404 (naming the source) or 412 and returns false
// when it is not usable.
bool OpenCopySource(const ObjectStore &store, const IncomingRequest &request, Reply &reply,
                    const std::string &bucket, const std::string &key, StoredObject &source,
                    std::shared_ptr<SharedFile> &file);

}  // namespace YssEmulator
