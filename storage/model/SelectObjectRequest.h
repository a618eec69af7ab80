#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "storage/model/GetObjectRequest.h"
#include "storage/model/InputFormat.h"
#include "storage/model/OutputFormat.h"

namespace QuendalCloud {
namespace YSS {

enum class ExpressionType { SQL = 0 };

// Runs an SQL expression over one object on the service side; only the result
// reaches the caller's stream. Sent with POST. Unless the output format asks for
// raw data, the answer's frames are decoded on their way into that stream.
class SelectObjectRequest : public GetObjectRequest
{
public:
    SelectObjectRequest(const std::string& bucket, const std::string& key);
    ~SelectObjectRequest() override;

    // Copies share the decoder of the response they are sent for.
    SelectObjectRequest(const SelectObjectRequest&) = default;
    SelectObjectRequest& operator=(const SelectObjectRequest&) = default;

    void SetExpression(const std::string& expression, ExpressionType type = ExpressionType::SQL);
    const std::string& Expression() const { return mExpression; }
    // Neither format is owned; both must outlive the request's use.
    void SetInputFormat(const InputFormat* format) { mInputFormat = format; }
    void SetOutputFormat(const OutputFormat* format);
    void SetSkippedRecords(bool skipPartialDataRecord, std::uint64_t maxSkippedRecordsAllowed);
    std::uint64_t MaxSkippedRecordsAllowed() const { return mMaxSkippedRecords; }

    // The stream the result goes to; the decoder is put in front of it.
    void SetResponseStreamCreator(const StreamCreator& creator);
    // The decoder's error code (0 without one); releases the decoder, which
    // gives the stream its own buffer back.
    int TakeStreamBufError() const;

    // The object-read checks, then 101060, 101062, the formats' own codes, 101063.
    int Validate() const override;
    std::string ComposeBody() const override;
    // The object-read parameters with "x-yss-process" = type + "/select".
    ParameterMap ExtraParameters() const override;

private:
    class DecodeState;

    ExpressionType mExpressionType;
    std::string mExpression;
    bool mSkipPartialDataRecord;
    std::uint64_t mMaxSkippedRecords;
    const InputFormat* mInputFormat;
    std::shared_ptr<DecodeState> mDecodeState;
};

} // namespace YSS
} // namespace QuendalCloud
