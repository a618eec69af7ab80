/*
 * Builds the POST that asks for select metadata. The input format decides the body's root element
 * and the "x-yss-process" value, and Validate refuses a request without one. The constructor adds
 * the Content-MD5 flag so the body is sent with its digest.
 */
#include "storage/model/CreateSelectObjectMetaRequest.h"

#include "storage/foundation/ModelErrors.h"
#include "storage/model/SelectXml.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

CreateSelectObjectMetaRequest::CreateSelectObjectMetaRequest(const std::string& bucket, const std::string& key)
    : YssObjectRequest(bucket, key), mInputFormat(nullptr), mOverwriteIfExists(false)
{
    SetFlags(Flags() | RequestFlag::SendContentMd5);
}

CreateSelectObjectMetaRequest::~CreateSelectObjectMetaRequest() = default;

int CreateSelectObjectMetaRequest::Validate() const
{
    const int code = YssObjectRequest::Validate();
    if (code != 0) {
        return code;
    }
    if (!mInputFormat) {
        return ModelErrorSelectNullInputFormat;
    }
    return mInputFormat->Validate();
}

std::string CreateSelectObjectMetaRequest::ComposeBody() const
{
    // Without an input format the body is empty; Validate reports that case before any send.
    if (!mInputFormat) {
        return std::string();
    }
    // Any type other than exactly "json" falls to the CSV root.
    const std::string root = mInputFormat->Type() == "json" ? "JsonMetaRequest" : "CsvMetaRequest";
    return "<" + root + ">\n" + mInputFormat->ToXml(InputFormat::ForMeta) + "\n" +
           XmlElementLine(0, "OverwriteIfExists", BoolText(mOverwriteIfExists)) + "</" + root + ">\n";
}

ParameterMap CreateSelectObjectMetaRequest::ExtraParameters() const
{
    ParameterMap parameters = YssObjectRequest::ExtraParameters();
    // With no input format no process parameter is added, leaving only the base parameters.
    if (mInputFormat) {
        parameters["x-yss-process"] = mInputFormat->Type() + "/meta";
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
