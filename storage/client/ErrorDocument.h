#pragma once

#include <string>

#include "storage/client/YssError.h"

namespace QuendalCloud {
namespace YSS {

// The service's XML error document as the client reads it.
struct ErrorDocument
{
    // The XML library's error number and name; 0 for a well-formed document.
    int xmlError = 0;
    std::string xmlErrorName;
    // The root element's name begins with "Error"; the texts below are read
    // only then, a missing or empty child giving "".
    bool hasErrorRoot = false;
    std::string code;
    std::string message;
    std::string requestId;
    std::string hostId;
    std::string serverTime;
};

ErrorDocument ParseErrorDocument(const std::string& text);

// The service's error that a document with an error root names: its code,
// message, request id and host id.
YssError ServiceError(const ErrorDocument& document);

// The statuses whose body is the service's error document ("ServerError:"
// codes): 203 and 300..599.
bool IsServerErrorStatus(int status);

} // namespace YSS
} // namespace QuendalCloud
