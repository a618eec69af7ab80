/*
 * Builds the request signature in three steps: a canonical query of encoded and sorted pairs, a
 * string to sign around it, and a Base64 HMAC over that string.
 */
#include "tools/openapi-emulator/ApiSignature.h"

#include <algorithm>
#include <vector>

#include "tools/emulator/EmuCrypto.h"
#include "tools/emulator/WireText.h"

namespace VodOpenApiEmulator {

std::string CanonicalQuery(const ParamList &params)
{
    std::vector<std::string> entries;
    for (const auto &param : params) {
        // Duplicate names are all kept and sorted. For {Action=Go, A=}, only "Action=Go" is
        // signed.
        if (param.first == "Signature" || param.first.empty() || param.second.empty()) continue;
        entries.push_back(YssEmulator::UrlEncode(param.first) + "=" + YssEmulator::UrlEncode(param.second));
    }
    // Whole entries compared as bytes, so "Key1=" sorts before "Key=".
    std::sort(entries.begin(), entries.end());
    std::string query;
    for (const std::string &entry : entries) {
        if (!query.empty()) query += '&';
        query += entry;
    }
    return query;
}

std::string StringToSign(const std::string &method, const std::string &canonicalQuery)
{
    // The canonical query is encoded a second time, so its "=" and "&" become %3D and %26.
    return method + "&" + YssEmulator::UrlEncode("/") + "&" + YssEmulator::UrlEncode(canonicalQuery);
}

std::string ComputeSignature(const std::string &accessKeySecret, const std::string &stringToSign)
{
    // The key is the secret with "&" appended; for a secret "s" the HMAC key is "s&".
    return YssEmulator::Base64Encode(YssEmulator::HmacSha1(accessKeySecret + "&", stringToSign));
}

}  // namespace VodOpenApiEmulator
