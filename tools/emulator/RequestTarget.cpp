/*
 * Splits an origin-form target at its first '?' into a raw path and a raw query. It decodes the
 * path, then decodes each '&'-separated name=value pair into both an ordered list and a map.
 */
#include "tools/emulator/RequestTarget.h"

#include "tools/emulator/WireText.h"

namespace YssEmulator {

bool ParseRequestTarget(const std::string &target, RequestTarget &out)
{
    out = RequestTarget();
    if (target.empty() || target[0] != '/') return false;
    size_t question = target.find('?');
    out.rawPath = target.substr(0, question);
    if (question != std::string::npos) out.rawQuery = target.substr(question + 1);
    if (!UrlDecode(out.rawPath, out.path)) return false;
    size_t pos = 0;
    while (pos < out.rawQuery.size()) {
        size_t amp = out.rawQuery.find('&', pos);
        std::string item = out.rawQuery.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        pos = amp == std::string::npos ? out.rawQuery.size() : amp + 1;
        // Empty items, as in "a&&b", are skipped. An item without '=' gets an empty value, so
        // "?acl" yields the pair (acl, "").
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string name, value;
        if (!UrlDecode(item.substr(0, eq), name)) return false;
        if (eq != std::string::npos && !UrlDecode(item.substr(eq + 1), value)) return false;
        out.items.emplace_back(name, value);
        out.params.emplace(std::move(name), std::move(value));
    }
    return true;
}

}  // namespace YssEmulator
