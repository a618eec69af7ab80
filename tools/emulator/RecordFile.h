#pragma once

#include <string>

#include "tools/emulator/EmulatorTypes.h"

// Small metadata files: one "name value" line per field, both percent-encoded.
namespace YssEmulator {

// Writes beside the target and renames, so a reader never sees half a record.
bool WriteRecordFile(const std::string &path, const FieldList &fields);
bool ReadRecordFile(const std::string &path, FieldList &fields);

}  // namespace YssEmulator
