#pragma once

#include <string>

#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Runs a processing instruction on an object on the service side (a resize,
// a format change) and answers its output. Sent with POST.
class ProcessObjectRequest : public YssObjectRequest
{
public:
    ProcessObjectRequest(const std::string& bucket, const std::string& key);
    ProcessObjectRequest(const std::string& bucket, const std::string& key, const std::string& process);
    ~ProcessObjectRequest() override;

    const std::string& Process() const { return mProcess; }
    void SetProcess(const std::string& process) { mProcess = process; }

    // "x-yss-process=" and the instruction.
    std::string ComposeBody() const override;
    // "x-yss-process" with the empty value.
    ParameterMap ExtraParameters() const override;

private:
    std::string mProcess;
};

} // namespace YSS
} // namespace QuendalCloud
