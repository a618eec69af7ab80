/*
 * Names the object-side operation that a request's method and query sub-resources select. It
 * returns an empty string when the request is none of these, so another dispatcher can handle it.
 * It returns "Unsupported" when a recognised sub-resource is used with a method it does not take.
 * Requests without a key are routed to the two bucket-level cases. Requests with a key are checked
 * against sub-resources in a fixed order, so a request carrying several of them is named by the
 * first match.
 */
#include "tools/emulator/ObjectSideOperationNames.h"

#include "tools/emulator/IncomingRequest.h"
#include "tools/emulator/WireText.h"

namespace YssEmulator {

namespace {

// A request without a key is only named here when it is a POST with "delete" or a GET with "live";
// for example, GET with "delete" gives an empty string.
std::string BucketSide(const IncomingRequest &request)
{
    const std::string &m = request.method;
    if (m == "POST" && request.HasParam("delete")) return "DeleteObjects";
    if (m == "GET" && request.HasParam("live")) return "ListLiveChannel";
    return std::string();
}

std::string LiveChannel(const IncomingRequest &request)
{
    const std::string &m = request.method;
    // The "status" parameter only matters for PUT; a PUT without it creates or replaces the
    // channel.
    if (m == "PUT") return request.HasParam("status") ? "PutLiveChannelStatus" : "PutLiveChannel";
    if (m == "DELETE") return "DeleteLiveChannel";
    if (m != "GET") return "Unsupported";
    const std::string comp = request.Param("comp");
    if (comp == "stat") return "GetLiveChannelStat";
    if (comp == "history") return "GetLiveChannelHistory";
    // A GET with no comp gets the channel info; an unknown comp such as "foo" is Unsupported.
    return comp.empty() ? "GetLiveChannelInfo" : "Unsupported";
}

std::string Process(const IncomingRequest &request)
{
    const std::string process = request.Param("x-yss-process");
    if (process.empty()) return "ProcessObject";
    size_t slash = process.find('/');
    // The action is whatever follows the first '/': "x/select" gives "select", while a value with
    // no slash gives an empty action and so Unsupported.
    const std::string action = slash == std::string::npos ? std::string() : process.substr(slash + 1);
    if (action == "select") return "SelectObject";
    if (action == "meta") return "CreateSelectObjectMeta";
    return "Unsupported";
}

// Sub-resources whose method picks the operation.
std::string ByMethod(const IncomingRequest &request, const char *get, const char *put, const char *del)
{
    const std::string &m = request.method;
    // A nullptr slot, and any method other than GET, PUT or DELETE (HEAD and POST included), makes
    // the result Unsupported.
    const char *name = m == "GET" ? get : m == "PUT" ? put : m == "DELETE" ? del : nullptr;
    return name ? name : "Unsupported";
}

}  // namespace

std::string ObjectSideOperation(const IncomingRequest &request)
{
    if (request.key.empty()) return BucketSide(request);
    const std::string &m = request.method;
    // Checked before the other sub-resources, so "live" wins over "acl" or "tagging" when both are
    // present.
    if (request.HasParam("live")) return LiveChannel(request);
    if (request.HasParam("vod")) return m == "POST" ? "PostVodPlaylist" : m == "GET" ? "GetVodPlaylist" : "Unsupported";
    if (request.HasParam("acl")) return ByMethod(request, "GetObjectAcl", "PutObjectAcl", nullptr);
    if (request.HasParam("tagging")) {
        return ByMethod(request, "GetObjectTagging", "PutObjectTagging", "DeleteObjectTagging");
    }
    if (request.HasParam("symlink")) return ByMethod(request, "GetSymlink", "PutSymlink", nullptr);
    // These three apply only to POST; for example, a GET with "append" falls through to an empty
    // string.
    if (m == "POST" && request.HasParam("append")) return "AppendObject";
    if (m == "POST" && request.HasParam("restore")) return "RestoreObject";
    // The parameter is known to be present here, so an empty value reaches Process and becomes
    // ProcessObject.
    if (m == "POST" && request.HasParam("x-yss-process")) return Process(request);
    return std::string();
}

}  // namespace YssEmulator
