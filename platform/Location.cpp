/*
 * Stores the four call-site values as given, replacing a null function or file name with
 * "Unknown"; the default location prints as "Unknown@Unknown:-1".
 */
#include "platform/Location.h"

namespace tracked_objects {

Location::Location() : Location("Unknown", "Unknown", -1, nullptr) {}

Location::Location(const char* functionName, const char* fileName, int lineNumber,
                   const void* programCounter)
    : mFunctionName(functionName ? functionName : "Unknown"),
      mFileName(fileName ? fileName : "Unknown"),
      mLineNumber(lineNumber),
      mProgramCounter(programCounter)
{
}

std::string Location::ToString() const
{
    return std::string(mFunctionName) + "@" + mFileName + ":" + std::to_string(mLineNumber);
}

// Kept out of line so the return address falls inside the function that wrote KUV_FROM_HERE.
__attribute__((noinline)) const void* GetProgramCounter()
{
    return __builtin_extract_return_addr(__builtin_return_address(0));
}

} // namespace tracked_objects
