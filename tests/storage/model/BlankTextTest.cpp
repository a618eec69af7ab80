/*
 * Checks that blank element text survives parsing. The first test gives WithBlankTextsAsReferences
 * a table of raw documents. It expects text that fills a leaf element entirely with blanks to
 * become numeric character references, while comments, CDATA, declarations and formatting between
 * elements pass through unchanged. The second test crosses each reader in kResultCases with a
 * table of blank values and expects each parsed field to come back as written, after XML line-end
 * rules. The third checks that empty or blank-only elements leave the readers' empty defaults.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/client/ErrorDocument.h"
#include "storage/model/DeleteObjectsResult.h"
#include "storage/model/GetBucketLifecycleResult.h"
#include "storage/model/GetBucketTaggingResult.h"
#include "storage/model/GetLiveChannelInfoResult.h"
#include "storage/model/GetObjectTaggingResult.h"
#include "storage/model/InitiateMultipartUploadResult.h"
#include "storage/model/ListMultipartUploadsResult.h"
#include "storage/model/ListObjectVersionsResult.h"
#include "storage/model/ListObjectsResult.h"
#include "storage/model/XmlBlankText.h"

namespace QuendalCloud {
namespace YSS {
namespace Testing {
namespace {

TEST(BlankTextTest, OnlyTextsMadeOfBlanksBecomeReferences)
{
    // Each row gives a label, the raw input and the exact output expected. CR LF collapses to a
    // single line feed reference and a lone CR also becomes a line feed, as XML line-end handling
    // requires. A '>' inside a quoted attribute value does not end the tag.
    const struct
    {
        const char* name;
        std::string xml;
        std::string expected;
    } cases[] = {
        {"spaces", "<a><K>   </K></a>", "<a><K>&#32;&#32;&#32;</K></a>"},
        {"tab and line feed", "<K>\t\n</K>", "<K>&#9;&#10;</K>"},
        {"CR LF and a lone CR read as line feeds", "<K>\r\n\r</K>", "<K>&#10;&#10;</K>"},
        {"attributes, one holding '>'", "<K a=\"x>y\" b='/'> </K>", "<K a=\"x>y\" b='/'>&#32;</K>"},
        {"formatting between elements", "<a>\n  <K>v</K>\n</a>\n", "<a>\n  <K>v</K>\n</a>\n"},
        {"empty element", "<a><K/> </a>", "<a><K/> </a>"},
        {"blanks around other text", "<K> v </K>", "<K> v </K>"},
        {"inside a comment", "<a><!-- <K> </K> --></a>", "<a><!-- <K> </K> --></a>"},
        {"inside CDATA", "<a><![CDATA[<K> </K>]]></a>", "<a><![CDATA[<K> </K>]]></a>"},
        {"declaration and doctype", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"> \">]><a>x</a>",
         "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"> \">]><a>x</a>"},
        {"cut short", "<a><K>  ", "<a><K>  "},
        {"no tag", "   ", "   "},
    };
    // The label is streamed into the failure message, so a mismatch names its row.
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, WithBlankTextsAsReferences(c.xml)) << c.name;
    }
}

// The value each result reads from a document whose element holds `value`.
struct ResultCase
{
    const char* name;
    // Builds a whole response document around the value, parses it with one result type and
    // returns the field that held it. The version case indents its markup so that blank formatting
    // between elements is present too.
    std::function<std::string(const std::string& value)> read;
};

// Eleven readers covering listing, upload, deletion, tagging, lifecycle, live channel and error
// documents. at(0) makes a missing entry throw std::out_of_range instead of reading past the end.
const ResultCase kResultCases[] = {
    {"object key",
     [](const std::string& v) {
         const ListObjectsResult r("<ListBucketResult><Contents><Key>" + v + "</Key></Contents></ListBucketResult>");
         return r.Objects().at(0).Key();
     }},
    {"next marker",
     [](const std::string& v) {
         return ListObjectsResult("<ListBucketResult><IsTruncated>true</IsTruncated><NextMarker>" + v +
                                  "</NextMarker></ListBucketResult>")
             .NextMarker();
     }},
    {"version key",
     [](const std::string& v) {
         const ListObjectVersionsResult r("<ListVersionsResult>\n  <Version>\n    <Key>" + v +
                                          "</Key>\n  </Version>\n</ListVersionsResult>");
         return r.ObjectVersions().at(0).Key();
     }},
    {"upload key",
     [](const std::string& v) {
         const ListMultipartUploadsResult r("<ListMultipartUploadsResult><Upload><Key>" + v +
                                            "</Key></Upload></ListMultipartUploadsResult>");
         return r.MultipartUploadList().at(0).Key();
     }},
    {"initiated key",
     [](const std::string& v) {
         return InitiateMultipartUploadResult("<InitiateMultipartUploadResult><Key>" + v +
                                              "</Key></InitiateMultipartUploadResult>")
             .Key();
     }},
    {"deleted key",
     [](const std::string& v) {
         const DeleteObjectsResult r("<DeleteResult><Deleted><Key>" + v + "</Key></Deleted></DeleteResult>");
         return r.KeyList().at(0);
     }},
    {"object tag value",
     [](const std::string& v) {
         const GetObjectTaggingResult r("<Tagging><TagSet><Tag><Key>k</Key><Value>" + v +
                                        "</Value></Tag></TagSet></Tagging>");
         return r.Tags().at(0).Value();
     }},
    {"bucket tag key",
     [](const std::string& v) {
         const GetBucketTaggingResult r("<Tagging><TagSet><Tag><Key>" + v + "</Key></Tag></TagSet></Tagging>");
         return r.Tags().at(0).Key();
     }},
    {"lifecycle rule id",
     [](const std::string& v) {
         const GetBucketLifecycleResult r("<LifecycleConfiguration><Rule><ID>" + v +
                                          "</ID></Rule></LifecycleConfiguration>");
         return r.LifecycleRules().at(0).ID();
     }},
    {"live channel description",
     [](const std::string& v) {
         return GetLiveChannelInfoResult("<LiveChannelConfiguration><Description>" + v +
                                         "</Description></LiveChannelConfiguration>")
             .Description();
     }},
    {"error message",
     [](const std::string& v) { return ParseErrorDocument("<Error><Message>" + v + "</Message></Error>").message; }},
};

TEST(BlankTextTest, EveryResultReadsBlankValuesAsWritten)
{
    // `written` is the text placed inside the element and `read` is what the parser must hand
    // back. "\r\n" reads as one line feed, but "&#13;" keeps its carriage return because
    // references are expanded after line ends are normalized. Referenced spaces read as plain
    // spaces, and blanks around other text stay.
    const struct
    {
        std::string written;
        std::string read;
    } values[] = {
        {"   ", "   "},
        {"\n", "\n"},
        {"\t \t", "\t \t"},
        {"\r\n", "\n"},
        {"&#13;", "\r"},
        {"&#32;&#32;", "  "},
        {" k ", " k "},
    };
    // Every reader meets every value, 11 × 7 = 77 checks, and each message names both the reader
    // and the written text.
    for (const ResultCase& c : kResultCases) {
        for (const auto& value : values) {
            EXPECT_EQ(value.read, c.read(value.written)) << c.name << " of '" << value.written << "'";
        }
    }
}

// An empty element, a self-closed element and an Owner holding only a line feed must all parse and
// leave their fields at the empty string.
TEST(BlankTextTest, AnEmptyElementStillLeavesItsDefault)
{
    const ListObjectsResult result("<ListBucketResult><Prefix></Prefix><Marker/>"
                                   "<Contents><Key>k</Key><Owner>\n</Owner></Contents></ListBucketResult>");
    EXPECT_TRUE(result.ParseDone());
    EXPECT_EQ("", result.Prefix());
    EXPECT_EQ("", result.Marker());
    // ASSERT stops the test before element 0 is indexed if the object list has the wrong size.
    ASSERT_EQ(1u, result.Objects().size());
    EXPECT_EQ("", result.Objects()[0].Owner().Id());
}

} // namespace
} // namespace Testing
} // namespace YSS
} // namespace QuendalCloud
