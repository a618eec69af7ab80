#pragma once

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tools/emulator/EmulatorTypes.h"

namespace YssEmulator {

class SharedFile;

// What the emulator answers to one request, built by the operations and written
// into the server library's response at the end.
class Reply {
public:
    int status = 200;
    FieldList headers;
    std::string errorCode;  // for the request log

    void SetHeader(const std::string &name, const std::string &value);
    std::string Header(const std::string &name) const;
    bool HasHeader(const std::string &name) const;

    void SetTextBody(const std::string &body, const std::string &contentType);
    void SetFileBody(std::shared_ptr<SharedFile> file, uint64_t offset, uint64_t length,
                     const std::string &contentType);
    // For HEAD: the length a GET would send, without a body.
    void SetBodyLength(uint64_t length);
    void ClearBody();

    // The XML error document; extra elements follow HostId.
    void SetError(int httpStatus, const std::string &code, const std::string &message, const std::string &requestId,
                  const std::string &hostId, const FieldList &extra = FieldList());

    // Fault effects on the sent body.
    bool corruptBody = false;
    uint64_t corruptOffset = 0;
    bool closeAfter = false;
    uint64_t closeAfterBytes = 0;
    bool wrongCrc64 = false;
    bool lost = false;  // the connection drops instead of the answer
    bool noNextMarker = false;
    // Upload-road faults, applied to a successful answer only.
    bool emptyAnswer = false;
    bool noContent = false;
    bool noUploadId = false;
    bool emptyUploadId = false;
    bool noCrc64 = false;
    // A trickled answer: trickleBytes every trickleIntervalMs, the body and then
    // blanks for ever, for as long as wait (false once the server stops) allows.
    uint64_t trickleBytes = 0;
    int trickleIntervalMs = 0;
    std::function<bool(int)> trickleWait;

    // Takes the elements whose names begin with "Next" out of a text body.
    void RemoveNextMarkers();
    // Applies the upload-road faults asked for when the answer is a success.
    void ApplyUploadFaults();

    void ApplyTo(httplib::Response &response, bool head) const;

private:
    void ApplyTrickle(httplib::Response &response, const std::string &contentType) const;

    std::shared_ptr<const std::string> mText;
    std::shared_ptr<SharedFile> mFile;
    uint64_t mOffset = 0;
    uint64_t mLength = 0;
    bool mHasLength = false;
    std::string mContentType;
};

}  // namespace YssEmulator
