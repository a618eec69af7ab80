#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/emulator/DeleteDocument.h"
#include "tools/emulator/LiveChannelConfig.h"
#include "tools/emulator/SelectDocument.h"

// The request documents of the object side, as the emulator reads them. Each
// reader gives false for a document it does not accept.
namespace YssEmulator {

bool ParseDeleteDocument(const std::string &body, DeleteDocument &document);

using TagList = std::vector<std::pair<std::string, std::string>>;

// "Tagging" / "TagSet" / "Tag" with "Key" and "Value".
bool ParseTaggingDocument(const std::string &body, TagList &tags);
// Tags as stored and sent at upload: "k=v&k2=v2", both sides URL-encoded.
bool ParseTaggingHeader(const std::string &header, TagList &tags);
std::string TaggingHeader(const TagList &tags);
// 10 tags at most, keys of 1 to 128 bytes, values of at most 256.
bool AreValidTags(const TagList &tags);

bool ParseLiveChannelDocument(const std::string &body, LiveChannelConfig &config);

bool ParseSelectDocument(const std::string &body, SelectDocument &document);
bool ParseSelectMetaDocument(const std::string &body, SelectDocument &document);

}  // namespace YssEmulator
