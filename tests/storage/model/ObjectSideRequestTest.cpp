/*
 * Checks how object-level requests (ACL, symlink, tagging, process, append, live channel, VOD
 * playlist and select) turn their settings into query parameters, headers, XML bodies and
 * validation codes. Most requests appear as rows of RequestCase tables. Each row holds a factory
 * made by Make from a setup lambda, and the rows run through the parameterized RequestRendering
 * suite. Requests whose body is the caller's own stream, or whose checks need a run of changes on
 * one object, get plain TEST bodies instead. The helpers at the top build the expected tagging XML
 * and tag sets, so table rows can state bodies byte for byte.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "storage/foundation/ModelErrors.h"
#include "storage/model/AppendObjectRequest.h"
#include "storage/model/CSVInputFormat.h"
#include "storage/model/CSVOutputFormat.h"
#include "storage/model/CreateSelectObjectMetaRequest.h"
#include "storage/model/CreateSymlinkRequest.h"
#include "storage/model/DeleteLiveChannelRequest.h"
#include "storage/model/DeleteObjectTaggingRequest.h"
#include "storage/model/GetLiveChannelHistoryRequest.h"
#include "storage/model/GetLiveChannelInfoRequest.h"
#include "storage/model/GetLiveChannelStatRequest.h"
#include "storage/model/GetObjectAclRequest.h"
#include "storage/model/GetObjectTaggingRequest.h"
#include "storage/model/GetSymlinkRequest.h"
#include "storage/model/GetVodPlaylistRequest.h"
#include "storage/model/JSONInputFormat.h"
#include "storage/model/JSONOutputFormat.h"
#include "storage/model/ListLiveChannelRequest.h"
#include "storage/model/PostVodPlaylistRequest.h"
#include "storage/model/ProcessObjectRequest.h"
#include "storage/model/PutLiveChannelRequest.h"
#include "storage/model/PutLiveChannelStatusRequest.h"
#include "storage/model/SelectObjectRequest.h"
#include "storage/model/SetObjectAclRequest.h"
#include "storage/model/SetObjectTaggingRequest.h"
#include "tests/storage/model/RequestRendering.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {


// Returns an empty text stream with failbit already set. This drives Validate into its failed-body
// branch without any real I/O error, and the append test expects ModelErrorBodyFailState from it.
std::shared_ptr<std::iostream> Failed()
{
    auto stream = TextStream("");
    stream->setstate(std::ios_base::failbit);
    return stream;
}

// Wraps pre-rendered Tag elements in the exact XML declaration, Tagging root and two-space
// indentation that the tagging body must match. The tags argument must already end in a newline,
// as TagXml output does.
std::string TaggingBody(const std::string& tags)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tagging>\n  <TagSet>\n" + tags + "  </TagSet>\n</Tagging>\n";
}

// Renders one Tag at four-space indent. Key and value are inserted verbatim, so rows that check
// escaping pass already-escaped text such as a&amp;b.
std::string TagXml(const std::string& key, const std::string& value)
{
    return "    <Tag>\n      <Key>" + key + "</Key>\n      <Value>" + value + "</Value>\n    </Tag>\n";
}

// Builds count tags named k0, k1, and so on, each with value v. With count 11 the last key is k10,
// matching the naming the 10- and 11-tag rows use for their expected XML.
TagSet Tags(std::size_t count)
{
    TagSet tags;
    for (std::size_t i = 0; i < count; ++i) {
        tags.emplace_back("k" + std::to_string(i), "v");
    }
    return tags;
}

// Each row pairs a case name and a request factory with the parameters, headers, body and
// validation code it expects, and kNothing as setup leaves the constructed request as built. Rows
// with a nonzero code still state the full rendering, for example an empty symlink target still
// emits its header. Tagging limits show here: ten tags pass, eleven give
// ModelErrorTooManyObjectTags, an empty key fails and a 257-character value fails.
const RequestCase kObjectCases[] = {
    {"GetAcl", Make<GetObjectAclRequest>(kNothing, kBucket, "a.txt"), {{"acl", ""}}, kXmlType, "", 0},
    {"SetAcl", Make<SetObjectAclRequest>(kNothing, kBucket, "a.txt", AclType::PublicRead), {{"acl", ""}},
     {{"Content-Type", "application/xml"}, {"x-yss-object-acl", "public-read"}}, "", 0},
    {"GetAclBadKey", Make<GetObjectAclRequest>(kNothing, kBucket, ""), {{"acl", ""}}, kXmlType, "",
     ModelErrorInvalidObjectKey},
    {"GetSymlinkVersion", Make<GetSymlinkRequest>([](auto& r) { r.SetVersionId("v1"); }, kBucket, "link"),
     {{"symlink", ""}, {"versionId", "v1"}}, kXmlType, "", 0},
    {"CreateSymlink",
     Make<CreateSymlinkRequest>(
         [](auto& r) {
             r.SetSymlinkTarget("target.txt");
             // User metadata is rendered as an x-yss-meta- prefixed header, here x-yss-meta-owner
             // with value me.
             r.MetaData().AddUserHeader("owner", "me");
         },
         kBucket, "link"),
     {{"symlink", ""}},
     {{"Content-Type", "application/xml"}, {"x-yss-meta-owner", "me"}, {"x-yss-symlink-target", "target.txt"}},
     "", 0},
    {"CreateSymlinkWithoutTarget", Make<CreateSymlinkRequest>(kNothing, kBucket, "link"), {{"symlink", ""}},
     {{"Content-Type", "application/xml"}, {"x-yss-symlink-target", ""}}, "", ModelErrorInvalidObjectKey},
    {"GetTagging", Make<GetObjectTaggingRequest>(kNothing, kBucket, "a.txt"), {{"tagging", ""}}, kXmlType, "", 0},
    {"DeleteTagging", Make<DeleteObjectTaggingRequest>(kNothing, kBucket, "a.txt"), {{"tagging", ""}}, kXmlType,
     "", 0},
    {"SetTaggingEscapes",
     Make<SetObjectTaggingRequest>([](auto& r) { r.AddTag(Tag("a&b", "<v>")); r.AddTag(Tag("c", "")); }, kBucket,
                                   "a.txt"),
     {{"tagging", ""}}, kXmlType, TaggingBody(TagXml("a&amp;b", "&lt;v&gt;") + TagXml("c", "")), 0},
    {"SetTaggingTenTags", Make<SetObjectTaggingRequest>(kNothing, kBucket, "a.txt", Tags(10)), {{"tagging", ""}},
     kXmlType, TaggingBody([] {
         std::string xml;
         // Uses the same k<i>/v naming as Tags(10), so this body is the exact counterpart of the
         // request's tag set.
         for (int i = 0; i < 10; ++i) xml += TagXml("k" + std::to_string(i), "v");
         return xml;
     }()),
     0},
    {"SetTaggingElevenTags", Make<SetObjectTaggingRequest>(kNothing, kBucket, "a.txt", Tags(11)),
     {{"tagging", ""}}, kXmlType, TaggingBody([] {
         std::string xml;
         // The numeric order k0 to k10 differs from sorted string order, where k10 would follow
         // k1. This body therefore matches only if tags render in the order they were added.
         for (int i = 0; i < 11; ++i) xml += TagXml("k" + std::to_string(i), "v");
         return xml;
     }()),
     ModelErrorTooManyObjectTags},
    {"SetTaggingEmptyKey", Make<SetObjectTaggingRequest>([](auto& r) { r.AddTag(Tag("", "v")); }, kBucket, "a.txt"),
     {{"tagging", ""}}, kXmlType, TaggingBody(TagXml("", "v")), ModelErrorInvalidTagKey},
    {"SetTaggingLongValue",
     Make<SetObjectTaggingRequest>([](auto& r) { r.AddTag(Tag("k", std::string(257, 'v'))); }, kBucket, "a.txt"),
     {{"tagging", ""}}, kXmlType, TaggingBody(TagXml("k", std::string(257, 'v'))), ModelErrorInvalidTagValue},
    {"Process", Make<ProcessObjectRequest>(kNothing, kBucket, "a.jpg", "image/resize,w_100"),
     {{"x-yss-process", ""}}, kXmlType, "x-yss-process=image/resize,w_100", 0},
};
// Registers one RequestRendering test per row of kObjectCases under the ObjectSide prefix.
INSTANTIATE_TEST_SUITE_P(ObjectSide, RequestRendering, ::testing::ValuesIn(kObjectCases), CaseName);

// The caller's stream itself is the body, so these stay out of the table.
TEST(AppendObjectRequestTest, HeadersParametersAndTheCallersStream)
{
    const auto content = TextStream("more");
    // Position 42 is rendered as the position parameter next to the bare append parameter.
    AppendObjectRequest append(kBucket, "log.txt", 42, content);
    append.SetTrafficLimit(819200);
    EXPECT_EQ((ParameterMap{{"append", ""}, {"position", "42"}}), append.CollectParameters());
    // The two requests in this test differ in key: log.txt yields text/plain here, while the
    // extensionless key log below yields application/octet-stream.
    EXPECT_EQ((HeaderMap{{"Content-Type", "text/plain"}, {"x-yss-traffic-limit", "819200"}}),
              append.CollectHeaders());
    // Comparing shared_ptr values compares pointers, so this proves the body is the caller's
    // stream object itself, not a copy of its contents.
    EXPECT_EQ(content, append.BodyStream());
    EXPECT_EQ(0, append.Validate());
    EXPECT_FALSE(append.Flags() & RequestFlag::CheckCrc64) << "the service's CRC-64 covers the whole object";

    // Each of ACL, tagging string and payer maps to exactly one x-yss- header. The map must match
    // in full, so any extra header breaks this expectation.
    AppendObjectRequest create(kBucket, "log", 0, TextStream("first"));
    create.SetAcl(AclType::Private);
    create.SetTagging("a=1");
    create.SetRequestPayer(PayerType::Requester);
    EXPECT_EQ((HeaderMap{{"Content-Type", "application/octet-stream"},
                         {"x-yss-object-acl", "private"},
                         {"x-yss-request-payer", "requester"},
                         {"x-yss-tagging", "a=1"}}),
              create.CollectHeaders());

    // Both body faults are caught by Validate as codes: a stream in fail state gives
    // ModelErrorBodyFailState, and a null pointer gives ModelErrorNullBody.
    EXPECT_EQ(ModelErrorBodyFailState, AppendObjectRequest(kBucket, "log", 0, Failed()).Validate());
    EXPECT_EQ(ModelErrorNullBody, AppendObjectRequest(kBucket, "log", 0, nullptr).Validate());
}

// Channel name shared by the live-channel cases. It also becomes the request key and the prefix of
// VOD playlist keys, as the key test below shows.
const char kChannel[] = "channel-1";

// Expected PutLiveChannel XML with the defaults a fresh request renders: enabled status, HLS
// target, FragDuration 5, FragCount 3 and playlist.m3u8. The description is inserted verbatim, so
// callers pass it pre-escaped. The snapshot is an optional pre-rendered Snapshot element placed
// after Target.
std::string ChannelBody(const std::string& description, const std::string& snapshot = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LiveChannelConfiguration>\n  <Description>" + description +
           "</Description>\n  <Status>enabled</Status>\n  <Target>\n    <Type>HLS</Type>\n"
           "    <FragDuration>5</FragDuration>\n    <FragCount>3</FragCount>\n"
           "    <PlaylistName>playlist.m3u8</PlaylistName>\n  </Target>\n" +
           snapshot + "</LiveChannelConfiguration>\n";
}

// Factory for the common channel (kBucket, kChannel, type HLS), with setup handed to Make
// unchanged, so rows state only what they alter.
template <typename Setup>
std::function<std::unique_ptr<YssRequest>()> PutChannel(Setup setup)
{
    return Make<PutLiveChannelRequest>(setup, kBucket, kChannel, "HLS");
}

// The bare live parameter that every channel request carries. Stat and history add a comp value on
// top of it.
const ParameterMap kLive{{"live", ""}};

// PutBadBucketFirst shows that the bucket check comes before the channel-name check. With both B
// and a/b invalid, the bucket code is the one returned.
const RequestCase kLiveChannelCases[] = {
    {"PutDefaults", PutChannel(kNothing), kLive, kXmlType, ChannelBody(""), 0},
    {"PutEscapesDescription", PutChannel([](auto& r) { r.SetDescription("a<b & \"c\""); }), kLive, kXmlType,
     ChannelBody("a&lt;b &amp; \"c\""), 0},
    {"PutSnapshot", PutChannel([](auto& r) { r.SetSnapshot("role", "snap-bucket", "topic", 10); }), kLive,
     kXmlType,
     ChannelBody("", "  <Snapshot>\n    <RoleName>role</RoleName>\n    <DestBucket>snap-bucket</DestBucket>\n"
                     "    <NotifyTopic>topic</NotifyTopic>\n    <Interval>10</Interval>\n  </Snapshot>\n"),
     0},
    {"PutBadChannelName", Make<PutLiveChannelRequest>(kNothing, kBucket, "a/b", "HLS"), kLive, kXmlType,
     ChannelBody(""), ModelErrorInvalidChannelName},
    {"PutBadBucketFirst", Make<PutLiveChannelRequest>(kNothing, "B", "a/b", "HLS"), kLive, kXmlType,
     ChannelBody(""), ModelErrorInvalidBucketName},
};
INSTANTIATE_TEST_SUITE_P(LiveChannel, RequestRendering, ::testing::ValuesIn(kLiveChannelCases), CaseName);

// The live-channel checks, in the order they are made.
TEST(LiveChannelValidationTest, EachCheckHasItsCode)
{
    // Each case changes one setting of an otherwise default request, so one rule is tested at a
    // time. Pairs around a limit pin the boundaries: description length 128 passes and 129 fails,
    // FragDuration 0 and 101 fail, FragCount 100 passes and 0 fails.
    const struct
    {
        std::function<void(PutLiveChannelRequest&)> setup;
        int code;
    } cases[] = {
        {[](auto& r) { r.SetStatus(LiveChannelStatus::Live); }, ModelErrorInvalidLiveChannelStatus},
        {[](auto& r) { r.SetDescription(std::string(128, 'd')); }, 0},
        {[](auto& r) { r.SetDescription(std::string(129, 'd')); }, ModelErrorInvalidLiveChannelDescription},
        {[](auto& r) { r.SetChannelType("DASH"); }, ModelErrorInvalidChannelType},
        {[](auto& r) { r.SetFragDuration(0); }, ModelErrorInvalidFragDuration},
        {[](auto& r) { r.SetFragDuration(101); }, ModelErrorInvalidFragDuration},
        {[](auto& r) { r.SetFragCount(100); }, 0},
        {[](auto& r) { r.SetFragCount(0); }, ModelErrorInvalidFragCount},
        {[](auto& r) { r.SetPlaylistName("list.txt"); }, ModelErrorInvalidPlaylistName},
        {[](auto& r) { r.SetSnapshot("role", "Bad_Bucket", "topic", 5); }, ModelErrorInvalidDestBucketName},
        {[](auto& r) { r.SetSnapshot("", "dest", "topic", 5); }, ModelErrorInvalidSnapshot},
        {[](auto& r) { r.SetSnapshot("role", "dest", "topic", 0); }, ModelErrorInvalidSnapshot},
    };
    // A fresh request per case keeps one case's setting from leaking into the next. Streaming the
    // code labels a failure, since the lambdas carry no names.
    for (const auto& c : cases) {
        PutLiveChannelRequest request(kBucket, kChannel);
        c.setup(request);
        EXPECT_EQ(c.code, request.Validate()) << c.code;
    }

    // The status request accepts Disabled but rejects Idle, although both are LiveChannelStatus
    // values.
    EXPECT_EQ(0, PutLiveChannelStatusRequest(kBucket, kChannel, LiveChannelStatus::Disabled).Validate());
    EXPECT_EQ(ModelErrorInvalidLiveChannelStatus,
              PutLiveChannelStatusRequest(kBucket, kChannel, LiveChannelStatus::Idle).Validate());
    // Equal start and end is rejected. An end minus start of 86400 is rejected while 86399 passes.
    EXPECT_EQ(ModelErrorInvalidTimeRange, GetVodPlaylistRequest(kBucket, kChannel, 100, 100).Validate());
    EXPECT_EQ(ModelErrorInvalidTimeRange, GetVodPlaylistRequest(kBucket, kChannel, 0, 86400).Validate());
    EXPECT_EQ(0, GetVodPlaylistRequest(kBucket, kChannel, 0, 86399).Validate());
    // a.m3u fails like list.txt above, while the names vod.m3u8 and playlist.m3u8 pass.
    EXPECT_EQ(ModelErrorInvalidPlaylistName,
              PostVodPlaylistRequest(kBucket, kChannel, "a.m3u", 0, 60).Validate());
    // One request is reused while MaxKeys changes: the default and 999 are accepted, while 1000
    // and 0 give ModelErrorInvalidMaxKeys.
    ListLiveChannelRequest list(kBucket);
    EXPECT_EQ(0, list.Validate());
    list.SetMaxKeys(999);
    EXPECT_EQ(0, list.Validate());
    list.SetMaxKeys(1000);
    EXPECT_EQ(ModelErrorInvalidMaxKeys, list.Validate());
    list.SetMaxKeys(0);
    EXPECT_EQ(ModelErrorInvalidMaxKeys, list.Validate());
}

// ListDefaults shows that an unset MaxKeys still renders max-keys=100, and ListPage shows prefix
// and marker appear once set. GetVod and PostVod render identical parameters, because the PostVod
// playlist name goes into the key, not the query.
const RequestCase kLiveChannelQueryCases[] = {
    {"Status", Make<PutLiveChannelStatusRequest>(kNothing, kBucket, kChannel, LiveChannelStatus::Disabled),
     {{"live", ""}, {"status", "disabled"}}, kXmlType, "", 0},
    {"Delete", Make<DeleteLiveChannelRequest>(kNothing, kBucket, kChannel), kLive, kXmlType, "", 0},
    {"Info", Make<GetLiveChannelInfoRequest>(kNothing, kBucket, kChannel), kLive, kXmlType, "", 0},
    {"Stat", Make<GetLiveChannelStatRequest>(kNothing, kBucket, kChannel), {{"live", ""}, {"comp", "stat"}},
     kXmlType, "", 0},
    {"History", Make<GetLiveChannelHistoryRequest>(kNothing, kBucket, kChannel),
     {{"live", ""}, {"comp", "history"}}, kXmlType, "", 0},
    {"ListDefaults", Make<ListLiveChannelRequest>(kNothing, kBucket), {{"live", ""}, {"max-keys", "100"}},
     kXmlType, "", 0},
    {"ListPage",
     Make<ListLiveChannelRequest>(
         [](auto& r) {
             r.SetPrefix("ch");
             r.SetMarker("ch-1");
             r.SetMaxKeys(2);
         },
         kBucket),
     {{"live", ""}, {"max-keys", "2"}, {"prefix", "ch"}, {"marker", "ch-1"}}, kXmlType, "", 0},
    {"GetVod", Make<GetVodPlaylistRequest>(kNothing, kBucket, kChannel, 1000, 4600),
     {{"vod", ""}, {"startTime", "1000"}, {"endTime", "4600"}}, kXmlType, "", 0},
    {"PostVod", Make<PostVodPlaylistRequest>(kNothing, kBucket, kChannel, "vod.m3u8", 1000, 4600),
     {{"vod", ""}, {"startTime", "1000"}, {"endTime", "4600"}}, kXmlType, "", 0},
};
INSTANTIATE_TEST_SUITE_P(LiveChannelQuery, RequestRendering, ::testing::ValuesIn(kLiveChannelQueryCases),
                         CaseName);

TEST(LiveChannelRequestTest, ThePlaylistObjectIsTheChannelsAndTheKeyFollowsTheChannel)
{
    // The PostVod key is channel name, a slash, then playlist name, so the playlist object sits
    // under the channel's name.
    EXPECT_EQ("channel-1/vod.m3u8", PostVodPlaylistRequest(kBucket, kChannel, "vod.m3u8", 0, 60).Key());
    GetLiveChannelInfoRequest request(kBucket, kChannel);
    // Key follows SetChannelName: after renaming, both Key and ChannelName report the new name.
    request.SetChannelName("other");
    EXPECT_EQ("other", request.Key());
    EXPECT_EQ("other", request.ChannelName());
}

// Select bodies, byte for byte.

TEST(SelectRequestBodyTest, CsvAndJsonBodiesAndTheirParameters)
{
    // Header info Use is the only non-default input setting. Every other CSV element below comes
    // out with its default value in encoded form.
    CSVInputFormat csvIn;
    csvIn.SetHeaderInfo(CSVHeader::Use);
    CSVOutputFormat csvOut;
    SelectObjectRequest select(kBucket, "data.csv");
    select.SetExpression("select * from ossobject");
    // The formats are handed over by address. This test keeps them on the stack for its whole
    // length and later swaps in JSON ones on the same request.
    select.SetInputFormat(&csvIn);
    select.SetOutputFormat(&csvOut);
    // Compared byte for byte, including the blank line after OutputSerialization, so any
    // whitespace change in the renderer breaks this.
    EXPECT_EQ("<SelectRequest>\n"
              "<Expression>c2VsZWN0ICogZnJvbSBvc3NvYmplY3Q=</Expression>\n"
              "<InputSerialization>\n<CSV>\n<FileHeaderInfo>Use</FileHeaderInfo>\n"
              "<RecordDelimiter>Cg==</RecordDelimiter>\n<FieldDelimiter>LA==</FieldDelimiter>\n"
              "<QuoteCharacter>Ig==</QuoteCharacter>\n<CommentCharacter>Iw==</CommentCharacter>\n"
              "</CSV>\n</InputSerialization>\n"
              "<OutputSerialization>\n<CSV>\n<RecordDelimiter>Cg==</RecordDelimiter>\n"
              "<FieldDelimiter>LA==</FieldDelimiter>\n</CSV>\n"
              "<KeepAllColumns>false</KeepAllColumns>\n<OutputRawData>false</OutputRawData>\n"
              "<OutputHeader>false</OutputHeader>\n<EnablePayloadCrc>true</EnablePayloadCrc>\n"
              "</OutputSerialization>\n\n"
              "<Options>\n<SkipPartialDataRecord>false</SkipPartialDataRecord>\n"
              "<MaxSkippedRecordsAllowed>0</MaxSkippedRecordsAllowed>\n</Options>\n"
              "</SelectRequest>\n",
              select.ComposeBody());
    // The x-yss-process value switches from csv/select to json/select once the formats below
    // change to JSON.
    EXPECT_EQ((ParameterMap{{"x-yss-process", "csv/select"}}), select.CollectParameters());
    EXPECT_EQ(0, select.Validate());
    EXPECT_TRUE(select.Flags() & RequestFlag::SendContentMd5);
    EXPECT_FALSE(select.Flags() & RequestFlag::CheckCrc64);

    JSONInputFormat jsonIn(JSONType::Lines);
    JSONOutputFormat jsonOut;
    jsonOut.SetOutputRawData(true);
    select.SetInputFormat(&jsonIn);
    select.SetOutputFormat(&jsonOut);
    select.SetSkippedRecords(true, 5);
    // Only fragments of the JSON body are checked, so other elements may change without failing
    // this part.
    const std::string body = select.ComposeBody();
    EXPECT_NE(std::string::npos, body.find("<JSON>\n<Type>LINES</Type>\n<ParseJsonNumberAsString>false"
                                           "</ParseJsonNumberAsString>\n</JSON>\n"));
    EXPECT_NE(std::string::npos, body.find("<OutputRawData>true</OutputRawData>"));
    EXPECT_NE(std::string::npos, body.find("<SkipPartialDataRecord>true</SkipPartialDataRecord>\n"
                                           "<MaxSkippedRecordsAllowed>5</MaxSkippedRecordsAllowed>"));
    EXPECT_EQ((ParameterMap{{"x-yss-process", "json/select"}}), select.CollectParameters());
}

TEST(SelectRequestBodyTest, ValidationOrder)
{
    // Validation order, with each step fixing only the previous error: a missing format comes
    // first, even with input set; then a CSV input paired with JSON output; then the expression
    // type; then the range.
    CSVInputFormat csv;
    JSONOutputFormat json;
    SelectObjectRequest select(kBucket, "data.csv");
    EXPECT_EQ(ModelErrorSelectNullFormat, select.Validate());
    select.SetInputFormat(&csv);
    EXPECT_EQ(ModelErrorSelectNullFormat, select.Validate());
    select.SetOutputFormat(&json);
    EXPECT_EQ(ModelErrorSelectFormatTypeMismatch, select.Validate());
    // An ExpressionType built from 1 is rejected with ModelErrorSelectExpressionType once both
    // formats are set.
    select.SetExpression("select 1", static_cast<ExpressionType>(1));
    EXPECT_EQ(ModelErrorSelectExpressionType, select.Validate());
    // Start 10 after end 5 is an inverted range, so Validate now returns ModelErrorInvalidRange.
    select.SetRange(10, 5);
    EXPECT_EQ(ModelErrorInvalidRange, select.Validate());
}

TEST(SelectRequestBodyTest, OutputFormatsRenderTheirDelimitersInBase64)
{
    // The constructor takes the record delimiter first and the field delimiter second, matching
    // the element order checked below.
    CSVOutputFormat csv("\r\n", ";|");
    EXPECT_NE(std::string::npos, csv.ToXml().find("<RecordDelimiter>DQo=</RecordDelimiter>\n"
                                                  "<FieldDelimiter>Ow==</FieldDelimiter>"));
    // An empty delimiter renders an empty element instead of dropping the element.
    csv.SetFieldDelimiter("");
    EXPECT_NE(std::string::npos, csv.ToXml().find("<FieldDelimiter></FieldDelimiter>"));
    JSONOutputFormat json;
    json.SetOutputHeader(true);
    // JSON output holds only a record delimiter inside its JSON element. The shared flags follow
    // it, with OutputHeader reflecting the setter.
    EXPECT_EQ("<OutputSerialization>\n<JSON>\n<RecordDelimiter>Cg==</RecordDelimiter>\n</JSON>\n"
              "<KeepAllColumns>false</KeepAllColumns>\n<OutputRawData>false</OutputRawData>\n"
              "<OutputHeader>true</OutputHeader>\n<EnablePayloadCrc>true</EnablePayloadCrc>\n"
              "</OutputSerialization>\n",
              json.ToXml());
}

TEST(SelectRequestBodyTest, MetaRequestsForBothFormats)
{
    CSVInputFormat csv;
    CreateSelectObjectMetaRequest meta(kBucket, "data.csv");
    // The meta request needs only an input format, and it reports its own
    // ModelErrorSelectNullInputFormat when that is missing.
    EXPECT_EQ(ModelErrorSelectNullInputFormat, meta.Validate());
    meta.SetInputFormat(&csv);
    meta.SetOverwriteIfExists(true);
    EXPECT_EQ(0, meta.Validate());
    // The CSV meta body holds just the record, field and quote delimiters. It leaves out
    // FileHeaderInfo and CommentCharacter, which the select body carries.
    EXPECT_EQ("<CsvMetaRequest>\n<InputSerialization>\n<CSV>\n<RecordDelimiter>Cg==</RecordDelimiter>\n"
              "<FieldDelimiter>LA==</FieldDelimiter>\n<QuoteCharacter>Ig==</QuoteCharacter>\n</CSV>\n"
              "</InputSerialization>\n<OverwriteIfExists>true</OverwriteIfExists>\n</CsvMetaRequest>\n",
              meta.ComposeBody());
    EXPECT_EQ((ParameterMap{{"x-yss-process", "csv/meta"}}), meta.CollectParameters());

    JSONInputFormat json(JSONType::Lines);
    // Swapping the input format switches both the root element and the process parameter to their
    // JSON forms, while OverwriteIfExists carries over.
    meta.SetInputFormat(&json);
    EXPECT_EQ("<JsonMetaRequest>\n<InputSerialization>\n<JSON>\n<Type>LINES</Type>\n</JSON>\n"
              "</InputSerialization>\n<OverwriteIfExists>true</OverwriteIfExists>\n</JsonMetaRequest>\n",
              meta.ComposeBody());
    EXPECT_EQ((ParameterMap{{"x-yss-process", "json/meta"}}), meta.CollectParameters());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
