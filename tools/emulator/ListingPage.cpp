/*
 * Shared pieces of the XML listings. One part reads the paging query into PageParams and answers
 * 400 on bad input. The rest write owner, bucket, object and common prefix elements through
 * XmlText, passing key-like text through the caller's encoder.
 */
#include "tools/emulator/ListingPage.h"

#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"

namespace YssEmulator {

bool ReadPageParams(const IncomingRequest &request, Reply &reply, const char *markerName, const char *maxName,
                    PageParams &params, bool &urlEncoding)
{
    // The encoding type is checked first, so its error takes precedence over a bad page size.
    if (!CheckEncodingType(request, reply, urlEncoding)) return false;
    params.prefix = request.Param("prefix");
    params.delimiter = request.Param("delimiter");
    params.keyMarker = request.Param(markerName);
    // An absent page size leaves params.maxKeys untouched; a value that is not a number, or one
    // above 1000 such as 1001, is refused.
    if (request.HasParam(maxName) && (!ParseUint64(request.Param(maxName), params.maxKeys) || params.maxKeys > 1000)) {
        Fail(reply, request, 400, "InvalidArgument",
             std::string("Argument ") + maxName + " must be an integer between 0 and 1000.",
             {{"ArgumentName", maxName}, {"ArgumentValue", request.Param(maxName)}});
        return false;
    }
    return true;
}

void AddOwner(XmlText &xml, const std::string &owner)
{
    // The owner string fills both ID and DisplayName.
    xml.Open("Owner").Element("ID", owner).Element("DisplayName", owner).Close("Owner");
}

void AddBucketFields(XmlText &xml, const StoredBucket &bucket, const std::string &host)
{
    // Both endpoints carry the same host, and every bucket reports the fixed location and the
    // Standard class.
    xml.Element("CreationDate", FormatIso8601(bucket.created))
        .Element("ExtranetEndpoint", host)
        .Element("IntranetEndpoint", host)
        .Element("Location", kBucketLocation)
        .Element("Name", bucket.name)
        .Element("StorageClass", "Standard");
}

void AddObjectEntry(XmlText &xml, const StoredObject &object, const std::string &owner,
                    const std::function<std::string(const std::string &)> &encode)
{
    // Only the key goes through the encoder; the ETag is wrapped in quotes.
    xml.Element("Key", encode(object.key))
        .Element("LastModified", FormatIso8601(object.lastModified))
        .Element("ETag", Quoted(object.etag))
        .Element("Type", object.objectType)
        .Element("Size", object.size)
        .Element("StorageClass", "Standard");
    AddOwner(xml, owner);
}

void AddCommonPrefixes(XmlText &xml, const std::vector<std::string> &prefixes,
                       const std::function<std::string(const std::string &)> &encode)
{
    for (const std::string &prefix : prefixes) {
        // Each prefix gets its own CommonPrefixes element.
        xml.Open("CommonPrefixes").Element("Prefix", encode(prefix)).Close("CommonPrefixes");
    }
}

}  // namespace YssEmulator
