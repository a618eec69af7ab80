/*
 * Builds a select request: an SQL expression plus input and output formats, sent as an XML body
 * with the "x-yss-process" parameter. The caller's response stream creator is wrapped, so each new
 * response stream gets a SelectObjectStreamBuf decoder in front of it unless the output format
 * asks for raw data. The decoder, the stream and the output format live in a DecodeState shared by
 * all copies of the request. After sending, TakeStreamBufError on the caller's request reads the
 * decoder's error and releases the decoder.
 */
#include "storage/model/SelectObjectRequest.h"

#include "storage/foundation/Encoding.h"
#include "storage/foundation/ModelErrors.h"
#include "storage/model/SelectObjectStreamBuf.h"
#include "storage/model/SelectXml.h"
#include "storage/model/XmlWriting.h"

namespace QuendalCloud {
namespace YSS {

// What the decoding creator needs at send time, shared by every copy of the
// request, so that a copy sent through the client leaves its decoder where the
// caller's request finds it.
class SelectObjectRequest::DecodeState
{
public:
    ~DecodeState() { Release(); }

    std::shared_ptr<std::iostream> NewStream()
    {
        // A resend starts from a fresh decoder. The previous buffer and stream are dropped first,
        // in the order Release keeps.
        Release();
        // Without an upstream creator no stream exists and no decoder is made; the null stream is
        // handed back as it is.
        std::shared_ptr<std::iostream> stream = upstream ? upstream() : nullptr;
        // Raw or decoded is decided here, at stream creation, so it follows the output format in
        // effect when the request is sent.
        if (stream && !(outputFormat && outputFormat->OutputRawData())) {
            buffer = std::make_shared<SelectObjectStreamBuf>(*stream);
        }
        // Holding the stream keeps it alive for as long as the buffer that writes into it.
        responseStream = stream;
        return stream;
    }

    int Take()
    {
        // Read before Release destroys the buffer. With no decoder (raw output or no stream) the
        // code is 0, and so is a second call.
        const int code = buffer ? buffer->LastErrorCode() : 0;
        Release();
        return code;
    }

    StreamCreator upstream;
    const OutputFormat* outputFormat = nullptr;

private:
    // The buffer writes into the stream when it goes, so it goes first.
    void Release()
    {
        buffer.reset();
        responseStream.reset();
    }

    std::shared_ptr<SelectObjectStreamBuf> buffer;
    std::shared_ptr<std::iostream> responseStream;
};

SelectObjectRequest::SelectObjectRequest(const std::string& bucket, const std::string& key)
    : GetObjectRequest(bucket, key),
      mExpressionType(ExpressionType::SQL),
      mSkipPartialDataRecord(false),
      mMaxSkippedRecords(0),
      mInputFormat(nullptr),
      mDecodeState(std::make_shared<DecodeState>())
{
    // Routes the base class's default creator through this class's own setter, so a request whose
    // caller sets no creator still gets a decoder.
    SetResponseStreamCreator(ResponseStreamCreator());
    // The frames carry their own CRC-32, which the decoder checks, so the whole-body CRC-64 flag
    // is cleared. The body is sent with a Content-MD5.
    SetFlags((Flags() & ~RequestFlag::CheckCrc64) | RequestFlag::SendContentMd5);
}

SelectObjectRequest::~SelectObjectRequest() = default;

void SelectObjectRequest::SetExpression(const std::string& expression, ExpressionType type)
{
    mExpression = expression;
    mExpressionType = type;
}

void SelectObjectRequest::SetOutputFormat(const OutputFormat* format)
{
    // Kept in the shared state rather than on the request, so NewStream sees the format at send
    // time even when called through a copy.
    mDecodeState->outputFormat = format;
}

void SelectObjectRequest::SetSkippedRecords(bool skipPartialDataRecord, std::uint64_t maxSkippedRecordsAllowed)
{
    mSkipPartialDataRecord = skipPartialDataRecord;
    mMaxSkippedRecords = maxSkippedRecordsAllowed;
}

void SelectObjectRequest::SetResponseStreamCreator(const StreamCreator& creator)
{
    mDecodeState->upstream = creator;
    // The lambda captures the shared state, not this, so it stays valid after the request is
    // copied or destroyed.
    std::shared_ptr<DecodeState> state = mDecodeState;
    GetObjectRequest::SetResponseStreamCreator([state]() { return state->NewStream(); });
}

int SelectObjectRequest::TakeStreamBufError() const
{
    // Const only because the state sits behind a pointer; the call still releases the decoder.
    return mDecodeState->Take();
}

int SelectObjectRequest::Validate() const
{
    const int code = GetObjectRequest::Validate();
    if (code != 0) {
        return code;
    }
    if (mExpressionType != ExpressionType::SQL) {
        return ModelErrorSelectExpressionType;
    }
    // Both formats must be set, pass their own checks and have the same Type before the body can
    // be composed.
    const OutputFormat* output = mDecodeState->outputFormat;
    if (!mInputFormat || !output) {
        return ModelErrorSelectNullFormat;
    }
    if (const int inputCode = mInputFormat->Validate()) {
        return inputCode;
    }
    if (const int outputCode = output->Validate()) {
        return outputCode;
    }
    if (output->Type() != mInputFormat->Type()) {
        return ModelErrorSelectFormatTypeMismatch;
    }
    return 0;
}

std::string SelectObjectRequest::ComposeBody() const
{
    const OutputFormat* output = mDecodeState->outputFormat;
    std::string body = "<SelectRequest>\n";
    body += Base64XmlLine("Expression", mExpression);
    // A missing format gives an empty line here; Validate is what rejects it.
    body += (mInputFormat ? mInputFormat->ToXml(InputFormat::ForSelect) : std::string()) + "\n";
    body += (output ? output->ToXml() : std::string()) + "\n";
    body += "<Options>\n";
    body += XmlElementLine(0, "SkipPartialDataRecord", BoolText(mSkipPartialDataRecord));
    body += XmlElementLine(0, "MaxSkippedRecordsAllowed", std::to_string(mMaxSkippedRecords));
    body += "</Options>\n";
    body += "</SelectRequest>\n";
    return body;
}

ParameterMap SelectObjectRequest::ExtraParameters() const
{
    ParameterMap parameters = GetObjectRequest::ExtraParameters();
    if (mInputFormat) {
        // Left out when no input format is set, a case Validate rejects.
        parameters["x-yss-process"] = mInputFormat->Type() + "/select";
    }
    return parameters;
}

} // namespace YSS
} // namespace QuendalCloud
