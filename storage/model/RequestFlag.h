#pragma once

namespace QuendalCloud {
namespace YSS {

// Bits of ServiceRequest::Flags; the client reads them while it builds the HTTP request.
namespace RequestFlag {
constexpr int SendContentMd5 = 0x1;    // add "Content-MD5" of the body when absent
constexpr int PathIsUrl = 0x2;         // the path is the whole URL; nothing is signed
constexpr int CheckCrc64 = 0x4;        // compute and compare the body's CRC-64
constexpr int ClientCrc64Header = 0x8; // with CheckCrc64: report the client's CRC-64 as a header
constexpr int StreamedAnswer = 0x10;   // the answer is an object's body, not a document: no deadline nor cap
} // namespace RequestFlag

} // namespace YSS
} // namespace QuendalCloud
