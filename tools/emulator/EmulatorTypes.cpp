/*
 * Both Header lookups return FieldValue over the record's own header list.
 */
#include "tools/emulator/EmulatorTypes.h"

#include "tools/emulator/WireText.h"

namespace YssEmulator {

std::string LoggedRequest::Header(const std::string &name) const { return FieldValue(headers, name); }

std::string StoredObject::Header(const std::string &name) const { return FieldValue(headers, name); }

}  // namespace YssEmulator
