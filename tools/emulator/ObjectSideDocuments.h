#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The request documents of the object side, as the emulator reads them. Each
// reader gives false for a document it does not accept.
namespace YssEmulator {

struct DeleteEntry {
    std::string key;
    std::string versionId;
};

struct DeleteDocument {
    bool quiet = false;
    std::vector<DeleteEntry> objects;
};

bool ParseDeleteDocument(const std::string &body, DeleteDocument &document);

using TagList = std::vector<std::pair<std::string, std::string>>;

// "Tagging" / "TagSet" / "Tag" with "Key" and "Value".
bool ParseTaggingDocument(const std::string &body, TagList &tags);
// Tags as stored and sent at upload: "k=v&k2=v2", both sides URL-encoded.
bool ParseTaggingHeader(const std::string &header, TagList &tags);
std::string TaggingHeader(const TagList &tags);
// 10 tags at most, keys of 1 to 128 bytes, values of at most 256.
bool AreValidTags(const TagList &tags);

struct LiveChannelConfig {
    std::string description;
    std::string status = "enabled";
    std::string type;
    uint64_t fragDuration = 0;
    uint64_t fragCount = 0;
    std::string playlistName;
};

bool ParseLiveChannelDocument(const std::string &body, LiveChannelConfig &config);

// What the select engine needs of a "SelectRequest" or a "CsvMetaRequest" / "JsonMetaRequest".
struct SelectDocument {
    std::string expression;  // decoded
    std::string inputKind;   // "csv" or "json"
    std::string recordDelimiter = "\n";
    std::string fieldDelimiter = ",";
    bool jsonLines = false;
    bool rawOutput = false;
    bool payloadCrc = true;
};

bool ParseSelectDocument(const std::string &body, SelectDocument &document);
bool ParseSelectMetaDocument(const std::string &body, SelectDocument &document);

}  // namespace YssEmulator
