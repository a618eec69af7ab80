/*
 * Reads the service's XML error document into an ErrorDocument, turns a parsed document into a
 * YssError, and tells which HTTP statuses carry such a document. An XML failure is reported
 * through the error number and name, with every text left at its default.
 */
#include "storage/client/ErrorDocument.h"

#include <cstring>

#include <tinyxml2.h>

#include "storage/model/XmlBlankText.h"
#include "storage/model/XmlReading.h"

namespace QuendalCloud {
namespace YSS {

ErrorDocument ParseErrorDocument(const std::string& text)
{
    ErrorDocument result;
    // Whitespace is preserved, so the child texts keep any leading or trailing blanks the service
    // sent.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLError status = ParseKeepingBlankTexts(document, text);
    if (status != tinyxml2::XML_SUCCESS) {
        result.xmlError = static_cast<int>(status);
        result.xmlErrorName = tinyxml2::XMLDocument::ErrorIDToName(status);
        return result;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    // Only the first five characters are compared, so a root such as "ErrorResponse" also counts;
    // any other root returns with hasErrorRoot false.
    if (!root || std::strncmp(root->Name(), "Error", 5) != 0) {
        return result;
    }
    result.hasErrorRoot = true;
    ReadChildText(*root, "Code", result.code);
    ReadChildText(*root, "Message", result.message);
    ReadChildText(*root, "RequestId", result.requestId);
    ReadChildText(*root, "HostId", result.hostId);
    ReadChildText(*root, "ServerTime", result.serverTime);
    return result;
}

YssError ServiceError(const ErrorDocument& document)
{
    YssError error(document.code, document.message);
    error.SetRequestId(document.requestId);
    error.SetHostId(document.hostId);
    return error;
}

bool IsServerErrorStatus(int status)
{
    // For example, 404 and 203 give true, while 200 and 600 give false.
    return status == 203 || (status >= 300 && status <= 599);
}

} // namespace YSS
} // namespace QuendalCloud
