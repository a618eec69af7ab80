/*
 * Serves a bucket's settings, kept as named documents in BucketDocuments, together with a few
 * answers computed from the store. One static table of DocumentKind records drives the rest.
 * OperationName turns method and sub-resource into a name, KindOfOperation maps that name back to
 * its record, and Run sends Put, Get and Delete to shared helpers. The helpers check the body's
 * root and store one document per bucket under the sub-resource name, or under "inventory/" plus
 * the id for inventories. Run checks the computed operations by name first and expects only
 * operations for which Serves is true.
 */
#include "tools/emulator/BucketSettingsOperations.h"

#include <cstring>
#include <vector>

#include <tinyxml2.h>

#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/ListingPage.h"
#include "tools/emulator/ObjectStore.h"
#include "tools/emulator/OperationSupport.h"
#include "tools/emulator/Reply.h"
#include "tools/emulator/WireText.h"
#include "tools/emulator/XmlDocuments.h"
#include "tools/emulator/XmlText.h"

namespace YssEmulator {

namespace {

// Largest settings document, 256 KiB, that Put accepts.
constexpr uint64_t kMaxDocument = 256 * 1024;
// Inventory configurations returned per ListInventories page.
constexpr size_t kInventoryPageSize = 100;
// Prefix of inventory document names; it is stripped again when the continuation token is built.
constexpr char kInventoryPrefix[] = "inventory/";
constexpr char kMalformed[] =
    "The XML you provided was not well-formed or did not validate against our published schema.";
// Put in front of default documents and of the location answer; stored documents are answered as
// stored.
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// One kind of settings document. A Get without a stored document answers the
// default document, or 404 with the code when there is none.
struct DocumentKind {
    // The query sub-resource that selects this kind, matched exactly in OperationName.
    const char *subresource;
    const char *name;  // the operations are "Put", "Get" and "Delete" + "Bucket" + name
    const char *root;  // nullptr: any non-empty body (the JSON policy)
    // When false, DELETE on this sub-resource names no operation, and OperationName returns "".
    bool deletable;
    // Used only when nothing is stored and defaultDocument is nullptr.
    const char *absentCode;
    const char *absentMessage;
    // Answered, with kDeclaration in front, when nothing is stored; it is never written to the
    // store.
    const char *defaultDocument;
};

const std::vector<DocumentKind> &DocumentKinds()
{
    // An operation's name comes from the name field and not the sub-resource: "qos" gives
    // PutBucketStorageCapacity and "requestPayment" gives GetBucketPayment.
    static const std::vector<DocumentKind> kinds = {
        {"logging", "Logging", "BucketLoggingStatus", true, nullptr, nullptr, "<BucketLoggingStatus/>\n"},
        {"website", "Website", "WebsiteConfiguration", true, "NoSuchWebsiteConfiguration",
         "The specified bucket does not have a website configuration.", nullptr},
        {"referer", "Referer", "RefererConfiguration", false, nullptr, nullptr,
         "<RefererConfiguration>\n  <AllowEmptyReferer>true</AllowEmptyReferer>\n  <RefererList/>\n"
         "</RefererConfiguration>\n"},
        {"cors", "Cors", "CORSConfiguration", true, "NoSuchCORSConfiguration", "The CORS configuration does not exist.",
         nullptr},
        {"qos", "StorageCapacity", "BucketUserQos", false, nullptr, nullptr,
         "<BucketUserQos>\n  <StorageCapacity>-1</StorageCapacity>\n</BucketUserQos>\n"},
        {"lifecycle", "Lifecycle", "LifecycleConfiguration", true, "NoSuchLifecycle",
         "The lifecycle configuration does not exist.", nullptr},
        {"policy", "Policy", nullptr, true, "NoSuchBucketPolicy", "The bucket policy does not exist.", nullptr},
        {"requestPayment", "Payment", "RequestPaymentConfiguration", false, nullptr, nullptr,
         "<RequestPaymentConfiguration>\n  <Payer>BucketOwner</Payer>\n</RequestPaymentConfiguration>\n"},
        {"encryption", "Encryption", "ServerSideEncryptionRule", true, "NoSuchServerSideEncryptionRule",
         "The server side encryption configuration was not found.", nullptr},
        {"tagging", "Tagging", "Tagging", true, "NoSuchTagSet", "The TagSet does not exist.", nullptr},
        {"qosInfo", "QosInfo", "QoSConfiguration", true, "NoSuchQosConfiguration",
         "The bucket does not have a QoS configuration.", nullptr},
        {"versioning", "Versioning", "VersioningConfiguration", false, nullptr, nullptr, "<VersioningConfiguration/>\n"},
        {"inventory", "Inventory", "InventoryConfiguration", true, "NoSuchInventory",
         "The specified inventory configuration does not exist.", nullptr},
    };
    return kinds;
}

// Matches on the name alone, so "DeleteBucketReferer" still finds the referer kind; only
// OperationName enforces deletable.
const DocumentKind *KindOfOperation(const std::string &operation)
{
    for (const DocumentKind &kind : DocumentKinds()) {
        for (const char *verb : {"Put", "Get", "Delete"}) {
            if (operation == std::string(verb) + "Bucket" + kind.name) return &kind;
        }
    }
    return nullptr;
}

// The name of a parsed document's root; false for a body that is not XML.
bool RootName(const std::string &body, std::string &root)
{
    tinyxml2::XMLDocument document;
    // An empty body is rejected before any parse is attempted.
    if (body.empty() || !ParseBody(document, body) ||
        document.RootElement() == nullptr) {
        return false;
    }
    root = document.RootElement()->Name();
    return true;
}

// The text of the root's first child of that name, "" when there is none.
std::string ChildText(const std::string &body, const char *name)
{
    tinyxml2::XMLDocument document;
    // The parse result is not checked; a failed parse leaves no root element, and "" is returned.
    ParseBody(document, body);
    const tinyxml2::XMLElement *root = document.RootElement();
    const tinyxml2::XMLElement *child = root ? root->FirstChildElement(name) : nullptr;
    return child && child->GetText() ? child->GetText() : "";
}

bool IsInventory(const DocumentKind &kind) { return std::strcmp(kind.subresource, "inventory") == 0; }

// Inventories are kept one document per id.
std::string DocumentName(const DocumentKind &kind, const IncomingRequest &request)
{
    // For example, inventoryId "daily" is stored as "inventory/daily", while every other kind uses
    // its sub-resource, such as "cors".
    return IsInventory(kind) ? kInventoryPrefix + request.Param("inventoryId") : kind.subresource;
}

// A stored document without its declaration, to go inside another.
std::string WithoutDeclaration(const std::string &document)
{
    const size_t end = document.find("?>");
    // "<?xml version=\"1.0\"?>\n<X/>" becomes "\n<X/>"; a document that does not start with
    // "<?xml" is returned unchanged.
    return StartsWith(document, "<?xml") && end != std::string::npos ? document.substr(end + 2) : document;
}

void PutDocument(BucketDocuments &documents, const DocumentKind &kind, IncomingRequest &request, Reply &reply)
{
    std::string body;
    if (!ReadCheckedDocument(request, reply, kMaxDocument, "EntityTooLarge", "The document is too large.", body)) {
        return;
    }
    std::string root;
    // For XML kinds the body must parse and its root must equal kind.root, so a Tagging document
    // sent as CORS is MalformedXML. For the policy kind, whose root is nullptr, any non-empty body
    // passes.
    if (kind.root ? !RootName(body, root) || root != kind.root : body.empty()) {
        Fail(reply, request, 400, "MalformedXML", kMalformed);
        return;
    }
    // An inventory Put needs a non-empty inventoryId equal to the body's Id child; a missing Id
    // reads as "" and fails.
    if (IsInventory(kind) &&
        (request.Param("inventoryId").empty() || ChildText(body, "Id") != request.Param("inventoryId"))) {
        Fail(reply, request, 400, "InvalidArgument", "The inventory id does not match the configuration's Id.",
             {{"ArgumentName", "inventoryId"}, {"ArgumentValue", request.Param("inventoryId")}});
        return;
    }
    // Only now is the store touched, so a missing bucket is reported only after the body has been
    // validated.
    FailOnStore(reply, request, documents.Put(request.bucket, DocumentName(kind, request), body));
}

void GetDocument(const BucketDocuments &documents, const DocumentKind &kind, IncomingRequest &request,
                 Reply &reply)
{
    std::string body;
    StoreStatus status = documents.Get(request.bucket, DocumentName(kind, request), body);
    // Only NoSuchKey is replaced by the default. Kinds with a default (logging, referer, qos,
    // requestPayment, versioning) therefore never 404 for a missing document, and other statuses
    // such as a missing bucket still fail below.
    if (status == StoreStatus::NoSuchKey && kind.defaultDocument) {
        body = std::string(kDeclaration) + kind.defaultDocument;
        status = StoreStatus::Ok;
    }
    if (status == StoreStatus::NoSuchKey) {
        Fail(reply, request, 404, kind.absentCode, kind.absentMessage, {{"BucketName", request.bucket}});
        return;
    }
    if (FailOnStore(reply, request, status)) return;
    // The policy kind has no root and is answered as JSON; every other kind is answered as XML.
    reply.SetTextBody(body, kind.root ? "application/xml" : "application/json");
}

void AddLimits(XmlText &xml)
{
    // Each of the nine limits is reported as -1.
    for (const char *name : {"TotalUploadBandwidth", "IntranetUploadBandwidth", "ExtranetUploadBandwidth",
                             "TotalDownloadBandwidth", "IntranetDownloadBandwidth", "ExtranetDownloadBandwidth",
                             "TotalQps", "IntranetQps", "ExtranetQps"}) {
        xml.Element(name, "-1");
    }
}

}  // namespace

BucketSettingsOperations::BucketSettingsOperations(ObjectStore &store) : mStore(store), mDocuments(store) {}

std::string BucketSettingsOperations::OperationName(const std::string &method, const std::string &subresource,
                                                    bool hasInventoryId)
{
    // GET "inventory" without an id lists all configurations; with an id it falls into the loop
    // and becomes GetBucketInventory.
    if (method == "GET" && subresource == "inventory" && !hasInventoryId) return "ListBucketInventory";
    for (const DocumentKind &kind : DocumentKinds()) {
        if (subresource != kind.subresource) continue;
        if (method == "PUT") return std::string("PutBucket") + kind.name;
        if (method == "GET") return std::string("GetBucket") + kind.name;
        // A DELETE on a kind that is not deletable leaves the loop and yields "".
        if (method == "DELETE" && kind.deletable) {
            return std::string("DeleteBucket") + kind.name;
        }
    }
    return std::string();
}

bool BucketSettingsOperations::Serves(const std::string &operation) const
{
    // Must cover every name Run dispatches, since Run uses the kind KindOfOperation finds without
    // checking it.
    return KindOfOperation(operation) != nullptr || operation == "GetBucketLocation" ||
           operation == "GetBucketInfo" || operation == "GetBucketStat" || operation == "GetUserQosInfo" ||
           operation == "ListBucketInventory";
}

void BucketSettingsOperations::Run(IncomingRequest &request, Reply &reply)
{
    const std::string &op = request.operation;
    // Computed operations are checked first; every other name is a table kind.
    if (op == "GetBucketLocation") return GetLocation(request, reply);
    if (op == "GetBucketInfo") return GetInfo(request, reply);
    if (op == "GetBucketStat") return GetStat(request, reply);
    if (op == "GetUserQosInfo") return GetUserQos(request, reply);
    if (op == "ListBucketInventory") return ListInventories(request, reply);
    const DocumentKind *kind = KindOfOperation(op);
    // Anything neither Put nor Get is treated as Delete, which Serves limits to the table's names.
    if (StartsWith(op, "Put")) {
        PutDocument(mDocuments, *kind, request, reply);
    } else if (StartsWith(op, "Get")) {
        GetDocument(mDocuments, *kind, request, reply);
    } else if (!FailOnStore(reply, request, mDocuments.Delete(request.bucket, DocumentName(*kind, request)))) {
        reply.status = 204;
    }
}

void BucketSettingsOperations::GetLocation(IncomingRequest &request, Reply &reply)
{
    if (!mStore.FindBucket(request.bucket)) {
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return;
    }
    reply.SetTextBody(std::string(kDeclaration) + "<LocationConstraint>" + kBucketLocation + "</LocationConstraint>\n",
                      "application/xml");
}

void BucketSettingsOperations::GetInfo(IncomingRequest &request, Reply &reply)
{
    auto bucket = mStore.FindBucket(request.bucket);
    if (!bucket) {
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return;
    }
    std::string versioning;
    // The status is ignored; when no versioning document is stored, the string stays empty and so
    // does the Versioning element.
    mDocuments.Get(request.bucket, "versioning", versioning);
    XmlText xml("BucketInfo");
    xml.Open("Bucket");
    AddBucketFields(xml, *bucket, request.Header("Host"));
    xml.Element("DataRedundancyType", "LRS")
        .Element("Comment", "")
        .Element("Versioning", versioning.empty() ? "" : ChildText(versioning, "Status"));
    AddOwner(xml, bucket->owner);
    xml.Open("AccessControlList").Element("Grant", bucket->acl).Close("AccessControlList");
    xml.Close("Bucket");
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void BucketSettingsOperations::GetStat(IncomingRequest &request, Reply &reply)
{
    std::vector<StoredObject> objects;
    // A store failure, such as a missing bucket, is answered before any counting.
    if (FailOnStore(reply, request, mStore.ListObjects(request.bucket, objects))) return;
    uint64_t storage = 0;
    // Storage is the sum of the object sizes; for example, sizes 10 and 5 give 15.
    for (const StoredObject &object : objects) storage += object.size;
    XmlText xml("BucketStat");
    xml.Element("Storage", storage)
        .Element("ObjectCount", objects.size())
        .Element("MultipartUploadCount", mStore.ListUploads(request.bucket).size());
    reply.SetTextBody(xml.Finish(), "application/xml");
}

// The request is not read, so every caller gets the same document.
void BucketSettingsOperations::GetUserQos(IncomingRequest &, Reply &reply)
{
    XmlText xml("QoSConfiguration");
    xml.Element("Region", kBucketLocation);
    AddLimits(xml);
    reply.SetTextBody(xml.Finish(), "application/xml");
}

void BucketSettingsOperations::ListInventories(IncomingRequest &request, Reply &reply)
{
    if (!mStore.FindBucket(request.bucket)) {
        FailOnStore(reply, request, StoreStatus::NoSuchBucket);
        return;
    }
    // The token is the id the previous page ended with.
    const std::string after = request.HasParam("continuation-token")
                                  ? kInventoryPrefix + request.Param("continuation-token")
                                  : std::string();
    XmlText xml("ListInventoryConfigurationsResult");
    size_t listed = 0;
    std::string last;
    bool truncated = false;
    for (const std::string &name : mDocuments.Names(request.bucket, kInventoryPrefix)) {
        if (name <= after) continue;
        // Truncation is reported only when a further name exists after a full page, so exactly 100
        // configurations give IsTruncated false.
        if (listed == kInventoryPageSize) {
            truncated = true;
            break;
        }
        std::string document;
        // A name whose document cannot be read is skipped and does not count toward the page.
        if (mDocuments.Get(request.bucket, name, document) != StoreStatus::Ok) continue;
        xml.Raw(WithoutDeclaration(document));
        // The token carries the bare id, matching what the client sends back as
        // continuation-token.
        last = name.substr(std::strlen(kInventoryPrefix));
        ++listed;
    }
    xml.Element("IsTruncated", truncated ? "true" : "false");
    if (truncated) xml.Element("NextContinuationToken", last);
    reply.SetTextBody(xml.Finish(), "application/xml");
}

}  // namespace YssEmulator
