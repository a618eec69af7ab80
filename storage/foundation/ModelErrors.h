/*
 * Declares the data model's error codes, the bounds of the block of codes they belong to, and the
 * table and lookup that give each code its text. The enum values run without gaps from 101000,
 * which is what lets ModelErrors.cpp index its texts by code minus kModelErrorFirst.
 * kModelErrorMessageCount sets the size of that text array, so it must grow together with the
 * enum.
 */
#pragma once

#include <cstddef>

namespace QuendalCloud {
namespace YSS {

// Codes of the checks the data model makes before a request is sent.
enum ModelErrorCode : int {
    // Equals kModelErrorFirst, so it fills slot 0 of the message table; that slot's text is also
    // used for reserved codes that have no text of their own.
    ModelErrorInvalidArgument = 101000,
    ModelErrorInvalidBucketName = 101001,
    ModelErrorInvalidObjectKey = 101002,
    ModelErrorTooManyCorsRules = 101003,
    ModelErrorCorsEmptyAllowedOrigins = 101004,
    ModelErrorCorsAllowedOriginsWildcard = 101005,
    ModelErrorCorsEmptyAllowedMethods = 101006,
    ModelErrorCorsUnsupportedMethod = 101007,
    ModelErrorCorsAllowedHeadersWildcard = 101008,
    ModelErrorCorsExposedHeaderWildcard = 101009,
    ModelErrorCorsInvalidMaxAge = 101010,
    ModelErrorInvalidLoggingPrefix = 101011,
    ModelErrorInvalidStorageCapacity = 101012,
    ModelErrorEmptyIndexDocument = 101013,
    ModelErrorInvalidIndexDocument = 101014,
    ModelErrorInvalidErrorDocument = 101015,
    // Codes 101016 to 101018 cover the request body stream: absent, in fail state, and in bad
    // state.
    ModelErrorNullBody = 101016,
    ModelErrorBodyFailState = 101017,
    ModelErrorBodyBadState = 101018,
    ModelErrorEmptyPartList = 101019,
    ModelErrorInvalidPartSize = 101020,
    ModelErrorInvalidPartNumber = 101021,
    ModelErrorTooManyLifecycleRules = 101022,
    ModelErrorEmptyLifecycleRule = 101023,
    ModelErrorMultipleExpirations = 101024,
    ModelErrorLifecyclePrefixConflict = 101025,
    ModelErrorLifecycleNoTarget = 101026,
    ModelErrorEmptyUploadFilePath = 101027,
    ModelErrorOpenUploadFileFailed = 101028,
    ModelErrorPartSizeTooSmall = 101029,
    ModelErrorThreadNumTooSmall = 101030,
    ModelErrorCheckpointDirNotExist = 101031,
    ModelErrorParseUploadRecordFailed = 101032,
    ModelErrorUploadFileModified = 101033,
    ModelErrorUploadRecordInvalid = 101034,
    ModelErrorParseCopyRecordFailed = 101035,
    ModelErrorCopySourceModified = 101036,
    ModelErrorCopyRecordInvalid = 101037,
    ModelErrorInvalidDownloadRange = 101038,
    ModelErrorEmptyDownloadFilePath = 101039,
    ModelErrorDownloadSourceModified = 101040,
    ModelErrorParseDownloadRecordFailed = 101041,
    ModelErrorInvalidDownloadRecordRange = 101042,
    ModelErrorDownloadRangeModified = 101043,
    ModelErrorOpenTempFileFailed = 101044,
    ModelErrorInvalidRange = 101045,
    ModelErrorInvalidLiveChannelStatus = 101046,
    ModelErrorInvalidChannelName = 101047,
    ModelErrorInvalidDestBucketName = 101048,
    ModelErrorInvalidLiveChannelDescription = 101049,
    ModelErrorInvalidChannelType = 101050,
    ModelErrorInvalidFragDuration = 101051,
    ModelErrorInvalidFragCount = 101052,
    ModelErrorInvalidPlaylistName = 101053,
    ModelErrorInvalidSnapshot = 101054,
    ModelErrorInvalidTimeRange = 101055,
    ModelErrorInvalidMaxKeys = 101056,
    ModelErrorLineAndSplitRange = 101057,
    ModelErrorInvalidLineRange = 101058,
    ModelErrorInvalidSplitRange = 101059,
    ModelErrorSelectExpressionType = 101060,
    ModelErrorSelectChecksumFailed = 101061,
    ModelErrorSelectNullFormat = 101062,
    ModelErrorSelectFormatTypeMismatch = 101063,
    ModelErrorSelectNullInputFormat = 101064,
    ModelErrorTooManyObjectTags = 101065,
    ModelErrorInvalidTagKey = 101066,
    ModelErrorInvalidTagValue = 101067,
    ModelErrorWidePathOnlyOnWindows = 101068,
    // The highest code with a text: 101069 - 101000 = 69, the last index below
    // kModelErrorMessageCount. A new code continues at 101070.
    ModelErrorMixedPathTypes = 101069,
};

// Codes 101000 to 101999 belong to the data model; only the first ones have a text.
constexpr int kModelErrorFirst = 101000;
// Upper end of the reserved block; a code from 101070 up to this bound counts as a model error
// even though it has no text.
constexpr int kModelErrorLast = 101999;
// One slot per code from 101000 to 101069 inclusive; raise it together with each appended enum
// value and text.
constexpr std::size_t kModelErrorMessageCount = 70;

// Indexed by code minus 101000.
extern const char* const ModelErrorMessages[kModelErrorMessageCount];

// Never null: a model code without a text gives the text of 101000, any other
// code "Model error, but undefined.".
const char* GetModelErrorMessage(int code);

} // namespace YSS
} // namespace QuendalCloud
