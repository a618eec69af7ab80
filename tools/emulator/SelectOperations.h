#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace YssEmulator {

class IncomingRequest;
class ObjectStore;
class Reply;

// A small select engine: "select * from ..." only, answered as the object's
// bytes in checksummed data frames of the configured size (or raw), then an
// end frame; the meta requests get one meta frame counting rows and columns.
class SelectOperations {
public:
    SelectOperations(ObjectStore &store, const std::atomic<uint32_t> &frameSize);

    void SelectObject(IncomingRequest &request, Reply &reply);
    void CreateSelectObjectMeta(IncomingRequest &request, Reply &reply);

private:
    // The object's bytes; false (answered) when it cannot be read.
    bool ReadObject(IncomingRequest &request, Reply &reply, std::string &data);

    ObjectStore &mStore;
    const std::atomic<uint32_t> &mFrameSize;
};

}  // namespace YssEmulator
