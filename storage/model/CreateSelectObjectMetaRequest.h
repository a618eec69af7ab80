#pragma once

#include <string>

#include "storage/model/InputFormat.h"
#include "storage/model/YssObjectRequest.h"

namespace QuendalCloud {
namespace YSS {

// Asks the service to scan an object for its select metadata (rows, columns,
// splits). Sent with POST; the answer is one meta frame.
class CreateSelectObjectMetaRequest : public YssObjectRequest
{
public:
    CreateSelectObjectMetaRequest(const std::string& bucket, const std::string& key);
    ~CreateSelectObjectMetaRequest() override;

    // Not owned; must outlive the request's use.
    void SetInputFormat(const InputFormat* format) { mInputFormat = format; }
    // Scan again even when the metadata exists.
    void SetOverwriteIfExists(bool overwrite) { mOverwriteIfExists = overwrite; }

    // The object checks, then 101064 without an input format, then its own code.
    int Validate() const override;
    // "<CsvMetaRequest>" or "<JsonMetaRequest>" around the input format.
    std::string ComposeBody() const override;
    // "x-yss-process" = type + "/meta".
    ParameterMap ExtraParameters() const override;

private:
    const InputFormat* mInputFormat;
    bool mOverwriteIfExists;
};

} // namespace YSS
} // namespace QuendalCloud
