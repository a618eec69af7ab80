#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tools/openapi-emulator/ApiCall.h"
#include "tools/openapi-emulator/OpenApiTypes.h"

namespace YssEmulator {
class Emulator;
}

namespace VodOpenApiEmulator {

class MediaRegistry;
class RegionStore;
class RequestChecker;

// The actions the service answers, one row of the action table each: the
// parameters it requires and the function that builds its answer.
class ApiActions {
public:
    struct Services {
        RegionStore &regions;
        MediaRegistry &media;
        const RequestChecker &accounts;
        YssEmulator::Emulator &storage;
        std::string bucket;  // for storage locations that name none
    };

    explicit ApiActions(Services services);

    static bool Knows(const std::string &action);
    // Runs a known action of a checked request.
    ApiAnswer Run(const ApiCall &call);

private:
    using Handler = ApiAnswer (ApiActions::*)(const ApiCall &);
    struct Row;
    static const Row *Find(const std::string &action);

    ApiAnswer SearchMedia(const ApiCall &call);
    ApiAnswer CreateUploadVideo(const ApiCall &call);
    ApiAnswer RefreshUploadVideo(const ApiCall &call);
    ApiAnswer CreateUploadImage(const ApiCall &call);
    ApiAnswer ListTranscodeTemplateGroup(const ApiCall &call);
    ApiAnswer GetStorageList(const ApiCall &call);
    ApiAnswer ListWorkflow(const ApiCall &call);
    ApiAnswer GetCategories(const ApiCall &call);
    ApiAnswer DeleteVideo(const ApiCall &call);
    ApiAnswer DeleteImage(const ApiCall &call);

    // Checks the storage location, template group, workflow and category a create names.
    std::optional<ApiAnswer> CheckUploadTargets(const ApiCall &call, const RegionData &data,
                                                StorageEntry &storage) const;
    // Issues a key and fills "UploadAddress" and "UploadAuth".
    ApiAnswer UploadCredentials(const MediaRecord &record, const char *idMember);
    std::optional<MediaRecord> OwnMedia(const ApiCall &call, const std::string &mediaId,
                                        const std::string &type) const;
    ApiAnswer DeleteMedia(const ApiCall &call, const std::string &ids, const std::string &type,
                          const char *missingMember);

    Services mServices;
};

}  // namespace VodOpenApiEmulator
