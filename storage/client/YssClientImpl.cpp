/*
 * Implements the client behind YssClient. Each operation names a result source, an HTTP method and
 * an optional parse check, and Perform runs them in a fixed order: ExecuteRequest validates the
 * request, refuses an unusable endpoint or URL and sends through SendWithRetry; BuildServiceResult
 * packs the answer; the Source functor builds the typed result; a failed check becomes an error
 * with a readable message. ComposeHttpRequest builds each HTTP request as headers, body, signature
 * and URL, then transfer settings, while HasResponseError adds CRC64 and callback checks to the
 * base ones and BuildYssError maps failures into YssError. Presigned URLs are built here without
 * sending anything, and resumable transfers are only validated here before going to their engines.
 */
#include "storage/client/YssClientImpl.h"

#include <ctime>
#include <optional>
#include <utility>

#include "storage/client/ErrorDocument.h"
#include "storage/client/ResultSources.h"
#include "storage/client/UploadIdCheck.h"
#include "storage/foundation/CanonicalStringBuilder.h"
#include "storage/foundation/Digest.h"
#include "storage/foundation/LogRedaction.h"
#include "storage/foundation/SdkLog.h"
#include "storage/foundation/ThreadExecutor.h"
#include "storage/foundation/TimeFormat.h"
#include "storage/foundation/Url.h"
#include "storage/foundation/UrlComposer.h"
#include "storage/foundation/Validators.h"
#include "storage/model/ErrorMessages.h"
#include "storage/model/NumberText.h"
#include "storage/model/RequestFlag.h"
#include "storage/model/XmlReading.h"
#include "storage/resumable/ResumableEntries.h"

namespace QuendalCloud {
namespace YSS {

namespace {

constexpr char kLogTag[] = "YssClientImpl";
// Read into every ServiceResult and, when an error document gives none, into the YssError.
constexpr char kRequestIdHeader[] = "x-yss-request-id";
// The CRC64 the service reports for the body, compared in HasResponseError with the one computed
// while transferring.
constexpr char kCrc64Header[] = "x-yss-hash-crc64ecma";
// Set on the response by BuildServiceResult, so the client-side CRC64 ends up in the result's
// header collection.
constexpr char kClientCrc64Header[] = "x-yss-hash-crc64ecma-by-client";
// Not a possible HTTP status; it is written over the response's status on a CRC64 mismatch, so
// that failure can be told apart from anything the service sends.
constexpr int kCrc64MismatchStatus = 100001;
// Shared by ListObjects and most bucket reads.
constexpr ParseFailure kListObjectParseFailure{"ParseXMLError", "Parsing ListObject result fail."};

// An endpoint or URL that does not parse as one is refused before anything is
// signed or sent, so that a request never goes to a host its text did not name;
// one of another scheme than HTTP(S) too, so that it never reaches local files
// or another protocol. `what` is "endpoint" or "url".
std::optional<YssError> UnusableUrlError(const std::string& text, const std::string& what)
{
    // Parsing happens before any signing, so a malformed endpoint never reaches the host and path
    // builders.
    const Url url(text);
    if (!url.isValid()) {
        return YssError("ValidateError", "The " + what + " is invalid.");
    }
    const std::string& scheme = url.scheme();
    // An empty scheme passes this check, and the scheme text is compared exactly against "http"
    // and "https".
    if (!scheme.empty() && scheme != "http" && scheme != "https") {
        return YssError("ValidateError", "The " + what + " is invalid: scheme \"" + scheme +
                                             "\" is not http or https.");
    }
    return std::nullopt;
}

bool DebugLogOn()
{
    // Both a callback and a level above Info are needed, so the log text, including the redaction
    // work in SignRequest, is only built when it will be emitted.
    return GetSdkLogCallback() != nullptr && GetSdkLogLevel() > LogLevelInfo;
}

// Bucket and key of the request; a request that is not a YssRequest has none.
struct Target
{
    std::string bucket;
    std::string key;
};

Target TargetOf(const ServiceRequest& request)
{
    // A request outside the YssRequest hierarchy yields an empty bucket and key, so SignRequest
    // signs the resource "/" and SetRequestUrl builds the endpoint's path with no bucket.
    const auto* yssRequest = dynamic_cast<const YssRequest*>(&request);
    if (!yssRequest) {
        return Target();
    }
    return Target{yssRequest->Bucket(), yssRequest->Key()};
}

ServiceResult BuildServiceResult(const ServiceRequest& request,
                                 const std::shared_ptr<HttpResponse>& response)
{
    // Only when both flags are set is the CRC64 computed while transferring copied into the
    // response; a request with CheckCrc64 alone leaves the headers untouched.
    const int bothCrcFlags = RequestFlag::CheckCrc64 | RequestFlag::ClientCrc64Header;
    if ((request.Flags() & bothCrcFlags) == bothCrcFlags) {
        // With no request attached to the response, 0 is written rather than failing.
        const std::uint64_t crc = response->request() ? response->request()->crc64Result() : 0;
        response->setHeader(kClientCrc64Header, std::to_string(crc));
    }
    ServiceResult result;
    // Headers, body stream and status are carried over as they are, so result sources can read any
    // of them.
    result.SetRequestId(response->header(kRequestIdHeader));
    result.SetPayload(response->body());
    result.SetResponseCode(response->statusCode());
    result.SetHeaderCollection(response->headers());
    return result;
}

// A result the operation could not read still says why: the error document
// the service answered with, when it was one.
void GiveParseFailureAMessage(YssError& failure, const ServiceResult& exchange)
{
    // A message the check already supplied is kept, so the body is only read for checks that left
    // it empty.
    if (!failure.Message().empty()) {
        return;
    }
    std::string text;
    if (const auto& body = exchange.Payload()) {
        // Clearing the stream state and seeking to 0 undo the earlier parse, which left the body
        // at its end or in a failed state; without this ReadWholeStream would return nothing.
        body->clear();
        body->seekg(0);
        text = ReadWholeStream(body);
    }
    const ErrorDocument document = ParseErrorDocument(text);
    // A document with an Error root but neither code nor message counts as unreadable; one with
    // only a code still gives e.g. "NoSuchKey: " and its request id.
    if (document.hasErrorRoot && !(document.code.empty() && document.message.empty())) {
        failure.SetMessage(document.code + ": " + document.message);
        failure.SetRequestId(document.requestId);
    } else {
        failure.SetMessage("The answer could not be read as the operation's result.");
    }
}

} // namespace

// The service name "YSS" goes to the base Client; a configured executor is used when present,
// otherwise the client makes its own ThreadExecutor for async work.
YssClientImpl::YssClientImpl(const std::string& endpoint,
                             const std::shared_ptr<CredentialsProvider>& credentialsProvider,
                             const ClientOptions& configuration)
    : Client("YSS", configuration),
      mEndpoint(endpoint),
      mCredentialsProvider(credentialsProvider),
      mSigner(std::make_shared<HmacSha1Signer>()),
      mExecutor(configuration.executor ? configuration.executor : std::make_shared<ThreadExecutor>())
{
}

YssClientImpl::~YssClientImpl() = default;

YssOutcome YssClientImpl::ExecuteRequest(const YssRequest& request, HttpMethod method) const
{
    // Gates run in order: request validation, then the URL check, then sending; a failing gate
    // returns before anything is signed or sent.
    const int code = request.Validate();
    if (code != 0) {
        return YssOutcome(YssError("ValidateError", RequestErrorMessage(code)));
    }
    if (std::optional<YssError> refused = TargetUrlError(request)) {
        return YssOutcome(*refused);
    }
    ClientOutcome outcome = SendWithRetry(mEndpoint, request, method);
    if (!outcome.isSuccess()) {
        // Transport and service failures are mapped through BuildYssError; a success is packed
        // without judging the body, which Perform does afterwards.
        return YssOutcome(BuildYssError(outcome.error()));
    }
    return YssOutcome(BuildServiceResult(request, outcome.result()));
}

std::optional<YssError> YssClientImpl::TargetUrlError(const ServiceRequest& request) const
{
    // A request flagged PathIsUrl carries a whole URL in Path, and that URL is what gets checked;
    // every other request is checked against the endpoint each time it is sent.
    if (request.Flags() & RequestFlag::PathIsUrl) {
        return UnusableUrlError(request.Path(), "url");
    }
    return UnusableUrlError(mEndpoint, "endpoint");
}

int YssClientImpl::ExecuteAsync(std::unique_ptr<ExecutorTask> task) const
{
    // Returns 1 without running the task when there is no executor and 0 once the executor owns
    // it; the task is moved, so the caller must not use it afterwards.
    if (!mExecutor) {
        return 1;
    }
    mExecutor->execute(std::move(task));
    return 0;
}

template <typename Source, typename Request, typename Check>
Outcome<YssError, typename Source::Result> YssClientImpl::Perform(const Request& request,
                                                                  HttpMethod method,
                                                                  const Check& check) const
{
    using Result = typename Source::Result;
    // A request or transport error is passed through unchanged; only a successful exchange reaches
    // the Source functor.
    YssOutcome outcome = ExecuteRequest(request, method);
    if (!outcome.isSuccess()) {
        return Outcome<YssError, Result>(outcome.error());
    }
    Result result = Source()(request, outcome.result());
    // ParseFailureOf judges the built result against check; a failure gets a message before it is
    // returned in place of the result.
    if (std::optional<YssError> failure = ParseFailureOf(check, request, result)) {
        GiveParseFailureAMessage(*failure, outcome.result());
        return Outcome<YssError, Result>(std::move(*failure));
    }
    return Outcome<YssError, Result>(std::move(result));
}

template <typename Source, typename Request>
Outcome<YssError, typename Source::Result> YssClientImpl::Perform(const Request& request,
                                                                  HttpMethod method) const
{
    // NoParseCheck lets every result built from a successful exchange through as it is.
    return Perform<Source>(request, method, NoParseCheck());
}

// The operations: one row each.

// Bucket operations.

ListBucketsOutcome YssClientImpl::ListBuckets(const ListBucketsRequest& request) const
{
    // PageCheck judges the parsed listing, failing the call with the ListBuckets parse error when
    // the answer cannot be read as a page.
    return Perform<FromBody<ListBucketsResult>>(
        request, HttpMethod::Get,
        PageCheck{{"ParseXMLError", "Parsing ListBuckets result fail."}});
}

CreateBucketOutcome YssClientImpl::CreateBucket(const CreateBucketRequest& request) const
{
    return Perform<AsEmptyBucket>(request, HttpMethod::Put);
}

VoidOutcome YssClientImpl::DeleteBucket(const DeleteBucketRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

VoidOutcome YssClientImpl::SetBucketAcl(const SetBucketAclRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketAclOutcome YssClientImpl::GetBucketAcl(const GetBucketAclRequest& request) const
{
    // The shared ListObject failure means a broken ACL answer reports "Parsing ListObject result
    // fail." unless the error document supplies a better message.
    return Perform<FromBody<GetBucketAclResult>>(request, HttpMethod::Get, kListObjectParseFailure);
}

GetBucketLocationOutcome YssClientImpl::GetBucketLocation(const GetBucketLocationRequest& request) const
{
    return Perform<FromBody<GetBucketLocationResult>>(request, HttpMethod::Get, kListObjectParseFailure);
}

GetBucketInfoOutcome YssClientImpl::GetBucketInfo(const GetBucketInfoRequest& request) const
{
    return Perform<FromBody<GetBucketInfoResult>>(request, HttpMethod::Get, kListObjectParseFailure);
}

GetBucketStatOutcome YssClientImpl::GetBucketStat(const GetBucketStatRequest& request) const
{
    return Perform<FromBody<GetBucketStatResult>>(request, HttpMethod::Get, kListObjectParseFailure);
}

VoidOutcome YssClientImpl::SetBucketLogging(const SetBucketLoggingRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketLoggingOutcome YssClientImpl::GetBucketLogging(const GetBucketLoggingRequest& request) const
{
    return Perform<FromBody<GetBucketLoggingResult>>(request, HttpMethod::Get, kListObjectParseFailure);
}

VoidOutcome YssClientImpl::DeleteBucketLogging(const DeleteBucketLoggingRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

VoidOutcome YssClientImpl::SetBucketWebsite(const SetBucketWebsiteRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketWebsiteOutcome YssClientImpl::GetBucketWebsite(const GetBucketWebsiteRequest& request) const
{
    return Perform<FromBody<GetBucketWebsiteResult>>(request, HttpMethod::Get, kListObjectParseFailure);
}

VoidOutcome YssClientImpl::DeleteBucketWebsite(const DeleteBucketWebsiteRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

VoidOutcome YssClientImpl::SetBucketReferer(const SetBucketRefererRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketRefererOutcome YssClientImpl::GetBucketReferer(const GetBucketRefererRequest& request) const
{
    return Perform<FromBody<GetBucketRefererResult>>(request, HttpMethod::Get, kListObjectParseFailure);
}

VoidOutcome YssClientImpl::SetBucketCors(const SetBucketCorsRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketCorsOutcome YssClientImpl::GetBucketCors(const GetBucketCorsRequest& request) const
{
    return Perform<FromBody<GetBucketCorsResult>>(request, HttpMethod::Get, kListObjectParseFailure);
}

VoidOutcome YssClientImpl::DeleteBucketCors(const DeleteBucketCorsRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

VoidOutcome YssClientImpl::SetBucketStorageCapacity(const SetBucketStorageCapacityRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketStorageCapacityOutcome YssClientImpl::GetBucketStorageCapacity(
    const GetBucketStorageCapacityRequest& request) const
{
    return Perform<FromBody<GetBucketStorageCapacityResult>>(
        request, HttpMethod::Get, kListObjectParseFailure);
}

VoidOutcome YssClientImpl::SetBucketLifecycle(const SetBucketLifecycleRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketLifecycleOutcome YssClientImpl::GetBucketLifecycle(const GetBucketLifecycleRequest& request) const
{
    return Perform<FromBody<GetBucketLifecycleResult>>(request, HttpMethod::Get, kListObjectParseFailure);
}

VoidOutcome YssClientImpl::DeleteBucketLifecycle(const DeleteBucketLifecycleRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

VoidOutcome YssClientImpl::SetBucketPolicy(const SetBucketPolicyRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketPolicyOutcome YssClientImpl::GetBucketPolicy(const GetBucketPolicyRequest& request) const
{
    return Perform<FromBody<GetBucketPolicyResult>>(request, HttpMethod::Get, kListObjectParseFailure);
}

VoidOutcome YssClientImpl::DeleteBucketPolicy(const DeleteBucketPolicyRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

VoidOutcome YssClientImpl::SetBucketPayment(const SetBucketPaymentRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketPaymentOutcome YssClientImpl::GetBucketPayment(const GetBucketPaymentRequest& request) const
{
    // Payment, encryption, tagging, QoS, versioning and inventory reads each carry a parse failure
    // naming their own operation.
    return Perform<FromBody<GetBucketPaymentResult>>(
        request, HttpMethod::Get,
        ParseFailure{"ParseXMLError", "Parsing GetBucketPayment result fail."});
}

VoidOutcome YssClientImpl::SetBucketEncryption(const SetBucketEncryptionRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketEncryptionOutcome YssClientImpl::GetBucketEncryption(const GetBucketEncryptionRequest& request) const
{
    return Perform<FromBody<GetBucketEncryptionResult>>(
        request, HttpMethod::Get,
        ParseFailure{"ParseXMLError", "Parsing GetBucketEncryption result fail."});
}

VoidOutcome YssClientImpl::DeleteBucketEncryption(const DeleteBucketEncryptionRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

VoidOutcome YssClientImpl::SetBucketTagging(const SetBucketTaggingRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketTaggingOutcome YssClientImpl::GetBucketTagging(const GetBucketTaggingRequest& request) const
{
    return Perform<FromBody<GetBucketTaggingResult>>(
        request, HttpMethod::Get,
        ParseFailure{"ParseXMLError", "Parsing GetBucketTagging result fail."});
}

VoidOutcome YssClientImpl::DeleteBucketTagging(const DeleteBucketTaggingRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

VoidOutcome YssClientImpl::SetBucketQosInfo(const SetBucketQosInfoRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketQosInfoOutcome YssClientImpl::GetBucketQosInfo(const GetBucketQosInfoRequest& request) const
{
    return Perform<FromBody<GetBucketQosInfoResult>>(
        request, HttpMethod::Get,
        ParseFailure{"ParseXMLError", "Parsing GetBucketQosInfo result fail."});
}

VoidOutcome YssClientImpl::DeleteBucketQosInfo(const DeleteBucketQosInfoRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

GetUserQosInfoOutcome YssClientImpl::GetUserQosInfo(const GetUserQosInfoRequest& request) const
{
    return Perform<FromBody<GetUserQosInfoResult>>(
        request, HttpMethod::Get,
        ParseFailure{"ParseXMLError", "Parsing GetUserQosInfo result fail."});
}

VoidOutcome YssClientImpl::SetBucketVersioning(const SetBucketVersioningRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketVersioningOutcome YssClientImpl::GetBucketVersioning(const GetBucketVersioningRequest& request) const
{
    return Perform<FromBody<GetBucketVersioningResult>>(
        request, HttpMethod::Get,
        ParseFailure{"ParseXMLError", "Parsing GetBucketVersioning result fail."});
}

VoidOutcome YssClientImpl::SetBucketInventoryConfiguration(
    const SetBucketInventoryConfigurationRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

GetBucketInventoryConfigurationOutcome YssClientImpl::GetBucketInventoryConfiguration(
    const GetBucketInventoryConfigurationRequest& request) const
{
    return Perform<FromBody<GetBucketInventoryConfigurationResult>>(
        request, HttpMethod::Get,
        ParseFailure{"ParseXMLError", "Parsing GetBucketInventoryConfiguration result fail."});
}

VoidOutcome YssClientImpl::DeleteBucketInventoryConfiguration(
    const DeleteBucketInventoryConfigurationRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

ListBucketInventoryConfigurationsOutcome YssClientImpl::ListBucketInventoryConfigurations(
    const ListBucketInventoryConfigurationsRequest& request) const
{
    return Perform<FromBody<ListBucketInventoryConfigurationsResult>>(
        request, HttpMethod::Get,
        PageCheck{{"ParseXMLError", "Parsing ListBucketInventoryConfigurations result fail."}});
}

ListObjectsOutcome YssClientImpl::ListObjects(const ListObjectsRequest& request) const
{
    return Perform<FromBody<ListObjectsResult>>(request, HttpMethod::Get, PageCheck{kListObjectParseFailure});
}

ListObjectVersionsOutcome YssClientImpl::ListObjectVersions(const ListObjectVersionsRequest& request) const
{
    return Perform<FromBody<ListObjectVersionsResult>>(
        request, HttpMethod::Get,
        PageCheck{{"ParseXMLError", "Parsing ListObjectVersions result fail."}});
}

ListMultipartUploadsOutcome YssClientImpl::ListMultipartUploads(
    const ListMultipartUploadsRequest& request) const
{
    // Unlike the other listings, a failure here has the code "ListMultipartUploads" and the
    // message "Parse Error".
    return Perform<FromBody<ListMultipartUploadsResult>>(
        request, HttpMethod::Get,
        PageCheck{{"ListMultipartUploads", "Parse Error"}});
}

// Object operations.

PutObjectOutcome YssClientImpl::PutObject(const PutObjectRequest& request) const
{
    // Built from both headers and body, with no parse check, so an unreadable body still yields a
    // successful outcome.
    return Perform<FromHeadersAndBody<PutObjectResult>>(request, HttpMethod::Put);
}

GetObjectOutcome YssClientImpl::GetObject(const GetObjectRequest& request) const
{
    return Perform<AsObject>(request, HttpMethod::Get);
}

ObjectMetaOutcome YssClientImpl::GetObjectMeta(const GetObjectMetaRequest& request) const
{
    // GET would transfer the object; HEAD yields only the headers that AsObjectMeta reads.
    return Perform<AsObjectMeta>(request, HttpMethod::Head);
}

ObjectMetaOutcome YssClientImpl::HeadObject(const HeadObjectRequest& request) const
{
    return Perform<AsObjectMeta>(request, HttpMethod::Head);
}

DeleteObjectOutcome YssClientImpl::DeleteObject(const DeleteObjectRequest& request) const
{
    return Perform<FromHeaders<DeleteObjectResult>>(request, HttpMethod::Delete);
}

CopyObjectOutcome YssClientImpl::CopyObject(const CopyObjectRequest& request) const
{
    return Perform<FromHeadersAndBody<CopyObjectResult>>(request, HttpMethod::Put);
}

// Object side.

DeleteObjectsOutcome YssClientImpl::DeleteObjects(const DeleteObjectsRequest& request) const
{
    // The body lists per-key outcomes, so an unreadable body fails the whole call even though the
    // deletions may have happened.
    return Perform<FromBody<DeleteObjectsResult>>(
        request, HttpMethod::Post, ParseFailure{"ParseXMLError", "Parsing DeleteObjects result fail."});
}

DeleteObjectVersionsOutcome YssClientImpl::DeleteObjectVersions(const DeleteObjectVersionsRequest& request) const
{
    return Perform<FromBody<DeleteObjectVersionsResult>>(
        request, HttpMethod::Post, ParseFailure{"ParseXMLError", "Parsing DeleteObjectVersions result fail."});
}

RestoreObjectOutcome YssClientImpl::RestoreObject(const RestoreObjectRequest& request) const
{
    return Perform<FromHeaders<RestoreObjectResult>>(request, HttpMethod::Post);
}

GetObjectAclOutcome YssClientImpl::GetObjectAcl(const GetObjectAclRequest& request) const
{
    return Perform<FromHeadersAndBody<GetObjectAclResult>>(
        request, HttpMethod::Get, ParseFailure{"ParseXMLError", "Parsing GetObjectAcl result fail."});
}

SetObjectAclOutcome YssClientImpl::SetObjectAcl(const SetObjectAclRequest& request) const
{
    return Perform<FromHeaders<SetObjectAclResult>>(request, HttpMethod::Put);
}

AppendObjectOutcome YssClientImpl::AppendObject(const AppendObjectRequest& request) const
{
    // The check's failure carries its own message, so GiveParseFailureAMessage keeps it and never
    // reads the body.
    return Perform<FromHeaders<AppendObjectResult>>(request, HttpMethod::Post,
                                                    ParseFailure{"ParseXMLError", "no position or no crc64"});
}

CreateSymlinkOutcome YssClientImpl::CreateSymlink(const CreateSymlinkRequest& request) const
{
    return Perform<FromHeaders<CreateSymlinkResult>>(request, HttpMethod::Put);
}

GetSymlinkOutcome YssClientImpl::GetSymlink(const GetSymlinkRequest& request) const
{
    return Perform<FromHeaders<GetSymlinkResult>>(request, HttpMethod::Get);
}

GetObjectTaggingOutcome YssClientImpl::GetObjectTagging(const GetObjectTaggingRequest& request) const
{
    return Perform<FromHeadersAndBody<GetObjectTaggingResult>>(
        request, HttpMethod::Get, ParseFailure{"ParseXMLError", "Parsing ObjectTagging result fail."});
}

SetObjectTaggingOutcome YssClientImpl::SetObjectTagging(const SetObjectTaggingRequest& request) const
{
    return Perform<FromHeaders<SetObjectTaggingResult>>(request, HttpMethod::Put);
}

DeleteObjectTaggingOutcome YssClientImpl::DeleteObjectTagging(const DeleteObjectTaggingRequest& request) const
{
    return Perform<FromHeaders<DeleteObjectTaggingResult>>(request, HttpMethod::Delete);
}

GetObjectOutcome YssClientImpl::ProcessObject(const ProcessObjectRequest& request) const
{
    return Perform<AsObject>(request, HttpMethod::Post);
}

GetObjectOutcome YssClientImpl::SelectObject(const SelectObjectRequest& request) const
{
    // The stream buffer error is taken right after the exchange, on success and failure alike, so
    // it never lingers into a later use of the same request.
    YssOutcome outcome = ExecuteRequest(request, HttpMethod::Post);
    const int streamError = request.TakeStreamBufError();
    if (outcome.isSuccess()) {
        return GetObjectOutcome(AsObject()(request, outcome.result()));
    }
    // A stream error is reported in place of the transport error, since it names what actually
    // went wrong while reading.
    if (streamError != 0) {
        return GetObjectOutcome(YssError("SelectObjectError", RequestErrorMessage(streamError)));
    }
    return GetObjectOutcome(outcome.error());
}

CreateSelectObjectMetaOutcome YssClientImpl::CreateSelectObjectMeta(
    const CreateSelectObjectMetaRequest& request) const
{
    return Perform<AsSelectObjectMeta>(
        request, HttpMethod::Post,
        ParseFailure{"ParseIOStreamError", "Parse create select object meta IOStream fail."});
}

namespace {

// Shared by the info, stat, history and list reads, so each reports the code
// GetLiveChannelStatError when its answer cannot be parsed.
const ParseFailure kLiveChannelParseFailure{"GetLiveChannelStatError", "Parse Error"};

} // namespace

PutLiveChannelOutcome YssClientImpl::PutLiveChannel(const PutLiveChannelRequest& request) const
{
    return Perform<FromBody<PutLiveChannelResult>>(request, HttpMethod::Put,
                                                   ParseFailure{"PutLiveChannelError", "Parse Error"});
}

VoidOutcome YssClientImpl::PutLiveChannelStatus(const PutLiveChannelStatusRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Put);
}

VoidOutcome YssClientImpl::DeleteLiveChannel(const DeleteLiveChannelRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

GetLiveChannelInfoOutcome YssClientImpl::GetLiveChannelInfo(const GetLiveChannelInfoRequest& request) const
{
    return Perform<FromBody<GetLiveChannelInfoResult>>(request, HttpMethod::Get, kLiveChannelParseFailure);
}

GetLiveChannelStatOutcome YssClientImpl::GetLiveChannelStat(const GetLiveChannelStatRequest& request) const
{
    return Perform<FromBody<GetLiveChannelStatResult>>(request, HttpMethod::Get, kLiveChannelParseFailure);
}

GetLiveChannelHistoryOutcome YssClientImpl::GetLiveChannelHistory(const GetLiveChannelHistoryRequest& request) const
{
    return Perform<FromBody<GetLiveChannelHistoryResult>>(request, HttpMethod::Get, kLiveChannelParseFailure);
}

ListLiveChannelOutcome YssClientImpl::ListLiveChannel(const ListLiveChannelRequest& request) const
{
    return Perform<FromBody<ListLiveChannelResult>>(request, HttpMethod::Get, PageCheck{kLiveChannelParseFailure});
}

VoidOutcome YssClientImpl::PostVodPlaylist(const PostVodPlaylistRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Post);
}

GetVodPlaylistOutcome YssClientImpl::GetVodPlaylist(const GetVodPlaylistRequest& request) const
{
    // No parse check: the playlist result is returned however much of the body could be read.
    return Perform<FromBody<GetVodPlaylistResult>>(request, HttpMethod::Get);
}

// Through a presigned URL: the retry loop directly, without validation or signing.

GetObjectOutcome YssClientImpl::GetObjectByUrl(const GetObjectByUrlRequest& request) const
{
    // Request validation and signing are skipped, since the presigned URL already carries its
    // signature; only the URL itself is checked.
    if (std::optional<YssError> refused = TargetUrlError(request)) {
        return GetObjectOutcome(*refused);
    }
    ClientOutcome outcome = SendWithRetry(mEndpoint, request, HttpMethod::Get);
    if (!outcome.isSuccess()) {
        return GetObjectOutcome(BuildYssError(outcome.error()));
    }
    const std::shared_ptr<HttpResponse>& response = outcome.result();
    // Bucket and key are left empty because the target is known only through the URL.
    return GetObjectOutcome(GetObjectResult(std::string(), std::string(), response->body(), response->headers()));
}

PutObjectOutcome YssClientImpl::PutObjectByUrl(const PutObjectByUrlRequest& request) const
{
    if (std::optional<YssError> refused = TargetUrlError(request)) {
        return PutObjectOutcome(*refused);
    }
    // A file that could not be opened would otherwise go out as an empty object.
    const int code = request.ValidateBody();
    // Validation failures report through RequestErrorMessage under ValidateError, as in
    // ExecuteRequest.
    if (code != 0) {
        return PutObjectOutcome(YssError("ValidateError", RequestErrorMessage(code)));
    }
    ClientOutcome outcome = SendWithRetry(mEndpoint, request, HttpMethod::Put);
    if (!outcome.isSuccess()) {
        return PutObjectOutcome(BuildYssError(outcome.error()));
    }
    const std::shared_ptr<HttpResponse>& response = outcome.result();
    // Headers and body are kept together, as in the signed PutObject.
    return PutObjectOutcome(PutObjectResult(response->headers(), response->body()));
}

// Signed URLs.

namespace {

// The token travels in the query and so is covered by the signature.
void AddSecurityToken(ParameterMap& parameters, const Credentials& credentials)
{
    // Nothing is added for an empty token, so a key pair without a token yields no security-token
    // parameter.
    if (!credentials.securityToken().empty()) {
        parameters["security-token"] = credentials.securityToken();
    }
}

} // namespace

std::string YssClientImpl::SignIntoQuery(const std::string& canonicalString, const Credentials& credentials,
                                         const std::string& expires, ParameterMap& parameters) const
{
    // These three are added after the canonical string was built, so none of them is part of what
    // was signed; they also stay in the caller's parameters map.
    parameters["Expires"] = expires;
    parameters["YSSAccessKeyId"] = credentials.accessKeyId();
    parameters["Signature"] = mSigner->generate(canonicalString, credentials.accessKeySecret());
    // The returned text starts with "?" so it can be appended directly to host and path.
    return "?" + BuildQueryString(parameters);
}

StringOutcome YssClientImpl::GenerateSignedUrl(const SignedUrlRequest& request) const
{
    // Checked before credentials are fetched, so an invalid name costs no call to the provider.
    if (!IsValidBucketName(request.Bucket()) || !IsValidObjectKey(request.Key())) {
        return StringOutcome(YssError("ValidateError", "The Bucket or Key is invalid."));
    }
    if (std::optional<YssError> refused = UnusableUrlError(mEndpoint, "endpoint")) {
        return StringOutcome(*refused);
    }
    const HeaderMap headers = request.MetaData().ToHeaderCollection();
    const Credentials credentials = mCredentialsProvider->getCredentials();
    ParameterMap parameters;
    AddSecurityToken(parameters, credentials);
    // Request parameters are written after the token, so a request parameter named
    // "security-token" replaces it.
    for (const auto& parameter : request.Parameters()) {
        parameters[parameter.first] = parameter.second;
    }
    // Without an Expires header, the expiry signed and placed in the query is an empty string.
    const auto expiresHeader = headers.find(Http::EXPIRES);
    const std::string expires = expiresHeader != headers.end() ? expiresHeader->second : std::string();

    CanonicalStringBuilder builder(mSigner->version());
    // The signed resource is "/bucket/key", e.g. bucket "b" and key "k" give "/b/k", regardless of
    // whether the host is a CNAME.
    builder.build(HttpMethodToString(request.Method()), "/" + request.Bucket() + "/" + request.Key(), expires,
                  headers, parameters);
    // Host, path and signed query are joined as plain text, so the host and path builders must not
    // add a query of their own.
    return StringOutcome(BuildHostString(mEndpoint, request.Bucket(), Configuration().isCname) +
                         BuildPathString(mEndpoint, request.Bucket(), request.Key()) +
                         SignIntoQuery(builder.canonicalString(), credentials, expires, parameters));
}

StringOutcome YssClientImpl::GenerateRTMPSignedUrl(const GenerateRTMPSignedUrlRequest& request) const
{
    // An Expires of 0 is refused outright rather than signed as a zero expiry.
    if (!IsValidBucketName(request.Bucket()) || !IsValidChannelName(request.ChannelName()) ||
        !IsValidPlaylistName(request.PlaylistName()) || request.Expires() == 0) {
        return StringOutcome(
            YssError("ValidateError", "The Bucket or ChannelName or PlayListName or Expires is invalid."));
    }
    if (std::optional<YssError> refused = UnusableUrlError(mEndpoint, "endpoint")) {
        return StringOutcome(*refused);
    }
    const Credentials credentials = mCredentialsProvider->getCredentials();
    ParameterMap parameters = request.CollectParameters();
    AddSecurityToken(parameters, credentials);
    const std::string expires = std::to_string(request.Expires());

    CanonicalStringBuilder builder(mSigner->version());
    // The RTMP canonical string covers the expiry, "/bucket/channel" and the parameters, with no
    // headers.
    builder.buildRtmp(expires, "/" + request.Bucket() + "/" + request.ChannelName(), parameters);
    // "/live" goes between the RTMP host and the channel path, e.g. host, then "/live", then the
    // channel's path, then the signed query.
    return StringOutcome(BuildRtmpString(mEndpoint, request.Bucket(), Configuration().isCname) + "/live" +
                         BuildPathString(mEndpoint, request.Bucket(), request.ChannelName()) +
                         SignIntoQuery(builder.canonicalString(), credentials, expires, parameters));
}

InitiateMultipartUploadOutcome YssClientImpl::InitiateMultipartUpload(
    const InitiateMultipartUploadRequest& request) const
{
    // UploadIdCheck fails the call when the parsed result does not yield an upload ID usable by
    // later part uploads.
    return Perform<FromBody<InitiateMultipartUploadResult>>(
        request, HttpMethod::Post,
        UploadIdCheck{{"InitiateMultipartUploadError", "Parsing InitiateMultipartUploadResult fail"}});
}

PutObjectOutcome YssClientImpl::UploadPart(const UploadPartRequest& request) const
{
    return Perform<FromHeaders<PutObjectResult>>(request, HttpMethod::Put);
}

UploadPartCopyOutcome YssClientImpl::UploadPartCopy(const UploadPartCopyRequest& request) const
{
    // The result comes from body and headers, and PartCopyCheck decides whether that answer is an
    // acceptable part copy.
    return Perform<FromBodyAndHeaders<UploadPartCopyResult>>(
        request, HttpMethod::Put, PartCopyCheck{{"ParseXMLError", "Parsing UploadPartCopy result fail."}});
}

ListPartsOutcome YssClientImpl::ListParts(const ListPartsRequest& request) const
{
    return Perform<FromBody<ListPartsResult>>(request, HttpMethod::Get,
                                              PageCheck{{"ListParts", "Parse Error"}});
}

CompleteMultipartUploadOutcome YssClientImpl::CompleteMultipartUpload(
    const CompleteMultipartUploadRequest& request) const
{
    // The empty message lets GiveParseFailureAMessage fill one in from the answer's error
    // document, or its generic text.
    return Perform<FromBodyAndHeadersWithRequestId<CompleteMultipartUploadResult>>(
        request, HttpMethod::Post, ParseFailure{"CompleteMultipartUpload", ""});
}

VoidOutcome YssClientImpl::AbortMultipartUpload(const AbortMultipartUploadRequest& request) const
{
    return Perform<AsVoid>(request, HttpMethod::Delete);
}

// Resumable transfers: validation here, the transfer in the engines.

namespace {

// Shared by the three resumable forms: a nonzero Validate code stops the call before the engine
// runs, and messages come from TransferErrorMessage rather than RequestErrorMessage.
template <typename Request, typename Result>
Outcome<YssError, Result> ValidateThenTransfer(
    const YssClientImpl& client, const Request& request,
    Outcome<YssError, Result> (*transfer)(const YssClientImpl&, const Request&))
{
    const int code = request.Validate();
    if (code != 0) {
        return Outcome<YssError, Result>(YssError("ValidateError", TransferErrorMessage(code)));
    }
    return transfer(client, request);
}

} // namespace

PutObjectOutcome YssClientImpl::ResumableUploadObject(const UploadObjectRequest& request) const
{
    return ValidateThenTransfer(*this, request, &StartResumableUpload);
}

GetObjectOutcome YssClientImpl::ResumableDownloadObject(const DownloadObjectRequest& request) const
{
    return ValidateThenTransfer(*this, request, &StartResumableDownload);
}

CopyObjectOutcome YssClientImpl::ResumableCopyObject(const MultiCopyObjectRequest& request) const
{
    return ValidateThenTransfer(*this, request, &StartResumableCopy);
}

void YssClientImpl::DisableRequest()
{
    // The base state changes first, so the log line is written only after requests are already
    // refused.
    Client::DisableRequest();
    if (DebugLogOn()) {
        SdkLog(LogLevelDebug, kLogTag, "client(%p) DisableRequest", static_cast<void*>(this));
    }
}

void YssClientImpl::EnableRequest()
{
    Client::EnableRequest();
    if (DebugLogOn()) {
        SdkLog(LogLevelDebug, kLogTag, "client(%p) EnableRequest", static_cast<void*>(this));
    }
}

// Composition of the HTTP request.

std::shared_ptr<HttpRequest> YssClientImpl::ComposeHttpRequest(const std::string& endpoint,
                                                               const ServiceRequest& request,
                                                               HttpMethod method) const
{
    // Steps run in order: headers and body come first because the signature is built from the
    // request's headers, Date, Content-Length and Content-MD5 included; a PathIsUrl request is
    // sent to its URL as given, unsigned.
    auto httpRequest = std::make_shared<HttpRequest>(method);
    const int flags = request.Flags();
    httpRequest->setResponseStreamCreator(request.ResponseStreamCreator());
    AddCommonHeaders(httpRequest, request.CollectHeaders());
    SetRequestBody(httpRequest, request.BodyStream(), (flags & RequestFlag::SendContentMd5) != 0);
    if (flags & RequestFlag::PathIsUrl) {
        httpRequest->setUrl(Url(request.Path()));
    } else {
        SignRequest(httpRequest, request);
        SetRequestUrl(httpRequest, endpoint, request);
    }
    CopyTransferSettings(httpRequest, request);
    return httpRequest;
}

void YssClientImpl::AddCommonHeaders(const std::shared_ptr<HttpRequest>& httpRequest,
                                     const HeaderMap& headers) const
{
    for (const auto& header : headers) {
        httpRequest->setHeader(header.first, header.second);
    }
    // Set after the request's own headers, so a User-Agent among them is always replaced by the
    // configured one.
    httpRequest->setHeader(Http::USER_AGENT, Configuration().userAgent);
    // The Date header follows x-yss-date when one is given, so the signed Date matches it.
    if (httpRequest->hasHeader("x-yss-date")) {
        httpRequest->setHeader(Http::DATE, httpRequest->header("x-yss-date"));
    }
    if (!httpRequest->hasHeader(Http::DATE)) {
        const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
        // Otherwise the current time, shifted by RequestDateOffset(), becomes the Date.
        httpRequest->setHeader(Http::DATE, FormatGmtTime(now + RequestDateOffset()));
    }
}

void YssClientImpl::SetRequestBody(const std::shared_ptr<HttpRequest>& httpRequest,
                                   const std::shared_ptr<std::iostream>& body,
                                   bool sendContentMd5) const
{
    if (!body) {
        const HttpMethod method = httpRequest->method();
        // With no body, GET and POST send "Content-Length: 0", while other methods drop any
        // Content-Length set by the request's headers; e.g. a DELETE without body carries none.
        if (method == HttpMethod::Get || method == HttpMethod::Post) {
            httpRequest->setHeader(Http::CONTENT_LENGTH, "0");
        } else {
            httpRequest->removeHeader(Http::CONTENT_LENGTH);
        }
        return;
    }
    // A Content-Length given by the request is trusted as it stands and not measured again.
    if (!httpRequest->hasHeader(Http::CONTENT_LENGTH)) {
        // A stream of unknown length goes without the header rather than with "-1".
        const std::int64_t length = GetStreamLength(*body);
        if (length >= 0) {
            httpRequest->setHeader(Http::CONTENT_LENGTH, std::to_string(length));
        }
    }
    // The MD5 is computed over the body only when the flag asks for it and the request did not
    // give one.
    if (sendContentMd5 && !httpRequest->hasHeader(Http::CONTENT_MD5)) {
        httpRequest->setHeader(Http::CONTENT_MD5, ComputeContentMd5(*body));
    }
    httpRequest->setBody(body);
}

void YssClientImpl::SignRequest(const std::shared_ptr<HttpRequest>& httpRequest,
                                const ServiceRequest& request) const
{
    // Credentials are fetched per request, and the token header is set before the canonical string
    // is built from the headers.
    const Credentials credentials = mCredentialsProvider->getCredentials();
    if (!credentials.securityToken().empty()) {
        httpRequest->setHeader("x-yss-security-token", credentials.securityToken());
    }
    const ParameterMap parameters = request.CollectParameters();
    const Target target = TargetOf(request);
    // The resource is "/" plus "bucket/" when a bucket is named, plus the key, e.g. bucket "b"
    // without key gives "/b/".
    std::string resource = "/";
    if (!target.bucket.empty()) {
        resource += target.bucket + "/";
    }
    resource += target.key;

    CanonicalStringBuilder builder(mSigner->version());
    builder.build(HttpMethodToString(httpRequest->method()), resource, httpRequest->header(Http::DATE),
                  httpRequest->headers(), parameters);
    const std::string signature = mSigner->generate(builder.canonicalString(),
                                                    credentials.accessKeySecret());
    // The header value is "YSS ", the key id, a colon and the signature.
    const std::string signer = "YSS " + credentials.accessKeyId() + ":";
    httpRequest->setHeader(Http::AUTHORIZATION, signer + signature);

    // The token and the signature never reach the log.
    if (DebugLogOn()) {
        SdkLog(LogLevelDebug, kLogTag, "client(%p) request(%p) CanonicalString:%s",
               static_cast<const void*>(this), static_cast<void*>(httpRequest.get()),
               RedactSecretHeaderLines(builder.canonicalString()).c_str());
        SdkLog(LogLevelDebug, kLogTag, "client(%p) request(%p) Authorization:%s%s",
               static_cast<const void*>(this), static_cast<void*>(httpRequest.get()), signer.c_str(), kRedacted);
    }
}

void YssClientImpl::SetRequestUrl(const std::shared_ptr<HttpRequest>& httpRequest,
                                  const std::string& endpoint, const ServiceRequest& request) const
{
    const Target target = TargetOf(request);
    // The host form depends on the isCname setting, and the query is set only when there are
    // parameters, so a request with none gets a URL without "?".
    const std::string host = BuildHostString(endpoint, target.bucket, Configuration().isCname);
    const std::string path = BuildPathString(endpoint, target.bucket, target.key);
    Url url(host);
    url.setPath(path);
    if (DebugLogOn()) {
        SdkLog(LogLevelDebug, kLogTag, "client(%p) request(%p) host:%s, path:%s",
               static_cast<const void*>(this), static_cast<void*>(httpRequest.get()), host.c_str(),
               path.c_str());
    }
    const ParameterMap parameters = request.CollectParameters();
    if (!parameters.empty()) {
        url.setQuery(BuildQueryString(parameters));
    }
    httpRequest->setUrl(url);
}

void YssClientImpl::CopyTransferSettings(const std::shared_ptr<HttpRequest>& httpRequest,
                                         const ServiceRequest& request) const
{
    const YSS::ProgressHook& hook = request.ProgressHook();
    // The request's progress handler and its user data are handed to the HTTP layer together.
    httpRequest->setTransferProgress(hook.handler, hook.userData);
    // A request flagged StreamedAnswer tells the HTTP layer that its answer is not a document.
    httpRequest->setAnswerIsDocument((request.Flags() & RequestFlag::StreamedAnswer) == 0);
    // The CRC64 check needs both the client setting and the request's flag; either one alone
    // leaves it off.
    if (Configuration().enableCrc64 && (request.Flags() & RequestFlag::CheckCrc64)) {
        httpRequest->setCheckCrc64(true);
    }
}

// Judging the response.

bool YssClientImpl::HasResponseError(const std::shared_ptr<HttpResponse>& response) const
{
    // The base checks run first, and any error they find is reported without looking at the CRC.
    if (Client::HasResponseError(response)) {
        return true;
    }
    const std::shared_ptr<HttpRequest>& httpRequest = response->request();
    if (!httpRequest) {
        return false;
    }
    // A ranged request receives only part of the object, so it is never compared; an answer
    // without the header is not compared either.
    if (httpRequest->checkCrc64() && !httpRequest->hasHeader(Http::RANGE) &&
        response->hasHeader(kCrc64Header)) {
        const std::uint64_t expected = TextToUint64(response->header(kCrc64Header));
        const std::uint64_t calculated = httpRequest->crc64Result();
        if (expected != calculated) {
            // On a mismatch the status and message are rewritten to carry both hashes, the bytes
            // transferred and the request id, e.g. expected 5 against calculated 7.
            response->setStatusCode(kCrc64MismatchStatus);
            response->setStatusMsg("Crc64 validation failed. Expected hash:" + std::to_string(expected) +
                                   " not equal to calculated hash:" + std::to_string(calculated) +
                                   ". Transferd bytes:" +
                                   std::to_string(static_cast<std::uint64_t>(httpRequest->transferredBytes())) +
                                   ". RequestId:" + response->header(kRequestIdHeader));
            return true;
        }
    }
    // A 203 answer is an error only when the request asked for a callback, through the
    // x-yss-callback header or a callback= query parameter.
    if (response->statusCode() == 203) {
        return httpRequest->hasHeader("x-yss-callback") ||
               httpRequest->url().query().find("callback=") != std::string::npos;
    }
    return false;
}

YssError YssClientImpl::BuildYssError(const RequestError& error) const
{
    YssError result;
    // Only a server-error status with a body is read as an error document; anything else keeps the
    // transport's own code and message.
    if (IsServerErrorStatus(error.status()) && !error.message().empty()) {
        const ErrorDocument document = ParseErrorDocument(error.message());
        if (document.xmlError != 0) {
            // An XML parse error becomes a code such as "ParseXMLError:3", with the parser's error
            // name as message.
            result.SetCode("ParseXMLError:" + std::to_string(document.xmlError));
            result.SetMessage(document.xmlErrorName);
        } else if (!document.hasErrorRoot) {
            // A well-formed body whose root is not Error is returned whole in the message, to show
            // what the service sent.
            result.SetCode("ParseXMLError");
            result.SetMessage("Xml format invalid, root node name is not Error. the content is:\n" +
                              error.message());
        } else {
            result = ServiceError(document);
        }
    } else {
        result.SetCode(error.code());
        result.SetMessage(error.message());
    }
    // An answer without a document, or a document without a message, still
    // says something: its status line.
    if (result.Message().empty()) {
        // A missing message falls back to the status line, so every error reports at least its
        // status.
        result.SetMessage(error.statusLine());
    }
    if (result.RequestId().empty()) {
        // A request id taken from the document wins; the response header is the fallback.
        const auto header = error.headers().find(kRequestIdHeader);
        if (header != error.headers().end()) {
            result.SetRequestId(header->second);
        }
    }
    return result;
}

} // namespace YSS
} // namespace QuendalCloud
