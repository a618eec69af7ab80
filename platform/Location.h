#pragma once

#include <string>

namespace tracked_objects {

// Where a task was posted from; for diagnostics only.
class Location
{
public:
    Location();
    Location(const char* functionName, const char* fileName, int lineNumber,
             const void* programCounter);

    const char* FunctionName() const { return mFunctionName; }
    const char* FileName() const { return mFileName; }
    int LineNumber() const { return mLineNumber; }
    const void* ProgramCounter() const { return mProgramCounter; }

    // "function@file:line"
    std::string ToString() const;

private:
    const char* mFunctionName;
    const char* mFileName;
    int mLineNumber;
    const void* mProgramCounter;
};

// The return address of the caller's call site.
const void* GetProgramCounter();

} // namespace tracked_objects

#define KUV_FROM_HERE                                                                          \
    ::tracked_objects::Location(__func__, __FILE__, __LINE__,                                  \
                                ::tracked_objects::GetProgramCounter())
