/*
 * Builds a POST that asks the service to process an object. The instruction travels in the body,
 * and the query only marks the action.
 */
#include "storage/model/ProcessObjectRequest.h"

#include "storage/model/RequestFlag.h"

namespace QuendalCloud {
namespace YSS {

ProcessObjectRequest::ProcessObjectRequest(const std::string& bucket, const std::string& key)
    : ProcessObjectRequest(bucket, key, std::string())
{
}

ProcessObjectRequest::ProcessObjectRequest(const std::string& bucket, const std::string& key,
                                           const std::string& process)
    : YssObjectRequest(bucket, key), mProcess(process)
{
    // The answer is the processed output, not a document, so it is flagged as streamed.
    SetFlags(Flags() | RequestFlag::StreamedAnswer);
}

ProcessObjectRequest::~ProcessObjectRequest() = default;

std::string ProcessObjectRequest::ComposeBody() const
{
    return "x-yss-process=" + mProcess;
}

ParameterMap ProcessObjectRequest::ExtraParameters() const
{
    ParameterMap parameters = YssObjectRequest::ExtraParameters();
    // The value is empty, so the instruction itself appears only in the body.
    parameters["x-yss-process"] = "";
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
