#pragma once

#include <string>

namespace YssEmulator {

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

}  // namespace YssEmulator
