// The URL parser and the request-URL composers, on endpoints and by-URL
// addresses: a valid URL prints as a text that parses back to it, and its host
// holds nothing that would end a host when parsed again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "storage/foundation/Url.h"
#include "storage/foundation/UrlComposer.h"

using namespace QuendalCloud::YSS;

namespace {

void CheckRoundTrip(const Url& url)
{
    if (!url.isValid()) {
        if (!url.toString().empty()) {
            std::abort();
        }
        return;
    }
    const std::string printed = url.toString();
    const Url again(printed);
    if (again != url || again.toString() != printed ||
        url.host().find_first_of("@:/?#") != std::string::npos) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Url url(text);
    CheckRoundTrip(url);

    // As an endpoint: the composed request URL names the endpoint's host, with
    // the bucket in front where that applies.
    Url request(BuildHostString(text, "bucket", false));
    request.setPath(BuildPathString(text, "bucket", "k"));
    CheckRoundTrip(request);
    if (url.isValid() && request.isValid() && request.host() != url.host() &&
        request.host() != "bucket." + url.host()) {
        std::abort();
    }
    return 0;
}
