/*
 * Holds the text for each data-model error code and turns a code into its text. The array is
 * indexed by code minus kModelErrorFirst, so its order must follow the enum in ModelErrors.h
 * exactly: a text inserted in the middle shifts every later code onto the wrong message.
 * GetModelErrorMessage guards both ends of the range, so whatever integer a caller passes, it gets
 * one of these strings back.
 */
#include "storage/foundation/ModelErrors.h"

namespace QuendalCloud {
namespace YSS {

// Has kModelErrorMessageCount slots, one each for codes 101000 through 101069; the trailing
// comment on each text names the code whose slot it fills. A new code needs a text appended at the
// end and the count in the header raised by one; a slot given no initialiser would hold a null
// pointer.
const char* const ModelErrorMessages[kModelErrorMessageCount] = {
    "Argument is invalid, please check.", // 101000
    "The bucket name is invalid. A bucket name must  be comprised of lower-case characters, numbers or dash(-) with 3-63 characters long.", // 101001
    "The object key is invalid. An object name should be between 1-1023 bytes long and cannot begin with '/' or '\\'", // 101002
    "One bucket not allow exceed ten item of CORSRules.", // 101003
    "CORSRule.AllowedOrigins should not be empty.", // 101004
    "CORSRule.AllowedOrigins allowes at most one asterisk wildcard.", // 101005
    "CORSRule.AllowedMethods should not be empty.", // 101006
    "CORSRule.AllowedMethods only supports GET/PUT/DELETE/POST/HEAD.", // 101007
    "CORSRule.AllowedHeaders allowes at most one asterisk wildcard.", // 101008
    "CORSRule.ExposedHeader dose not allowe asterisk wildcard.", // 101009
    "CORSRule.MaxAgeSeconds should not be less than 0 or greater than 999999999.", // 101010
    "Invalid logging prefix.", // 101011
    "Storage capacity must greater than -1.", // 101012
    "Index document must not be empty.", // 101013
    "Invalid index document, must be end with.html.", // 101014
    "Invalid error document, must be end with .html.", // 101015
    "Request body is null.", // 101016
    "Request body is in fail state. Logical error on i/o operation.", // 101017
    "Request body is in bad state. Read/writing error on i/o operation.", // 101018
    "PartList is empty.", // 101019
    "PartSize should not be less than 100*1024 or greater than 5*1024*1024*1024.", // 101020
    "PartNumber should not be less than 1 or greater than 10000.", // 101021
    "One bucket not allow exceed one thousand item of LifecycleRules.", // 101022
    "LifecycleRule should not be null or empty.", // 101023
    "Only one expiration property should be specified.", // 101024
    "You have a rule for a prefix, and therefore you cannot create the rule for the whole bucket.", // 101025
    "Configure at least one of file and fragment lifecycle.", // 101026
    "The path of file to upload is empty.", // 101027
    "Open upload file failed.", // 101028
    "The part size is less than 100KB.", // 101029
    "The thread num is less than 1.", // 101030
    "Checkpoint directory is not exist.", // 101031
    "Parse resumable upload record failed.", // 101032
    "Upload file has been modified since last upload.", // 101033
    "Upload record is invalid, it has been modified.", // 101034
    "Parse resumable copy record failed.", // 101035
    "Source object has been modified since last copy.", // 101036
    "Copy record is invalid, it has been modified.", // 101037
    "Invalid range of resumable download", // 101038
    "The path of file download to is empty", // 101039
    "Source object has been modified since last download.", // 101040
    "Parse resumable download record failed.", // 101041
    "invalid range values in download record record file.", // 101042
    "Range values has been modified since last download.", // 101043
    "Open temp file for download failed", // 101044
    "The range is invalid. The start should not be less than 0 or less then the end. The end could be -1 to get the rest of the data.", // 101045
    "The status param is invalid, it must be 'enabled' or 'disabled' ", // 101046
    "The channelName param is invalid, it shouldn't contain '/' and length < 1023", // 101047
    "The dest bucket name is invalid", // 101048
    "The live channel description is invalied, it should be shorter than 129", // 101049
    "The channel type is invalid, it shoudld only be HLS", // 101050
    "The live channel frag duration param is invalid, it should be [1,100]", // 101051
    "The live channel frag count param is invalid, it should be [1,100]", // 101052
    "The live channel play list param is invalid, it should end with '.m3u8' & length in [6,128]", // 101053
    "The snapshot param is invalid, please check.", // 101054
    "The time param is invalid, endTime should bigger than startTime and difference smaller than 24*60*60", // 101055
    "The Max Key param is invalid, it's default valus is 100, and smaller than 1000", // 101056
    "The range is invalid. It cannot set lien range and split range at the same time.", // 101057
    "The line range is invalid. The start should not be less than 0 or less then the end. The end could be -1 to get the rest of the data.", // 101058
    "The split range is invalid. The start should not be less than 0 or less then the end. The end could be -1 to get the rest of the data.", // 101059
    "The select object expressiontype must is SQL.", // 101060
    "The select object content checksum failed.", // 101061
    "The request InputFormat/OutputFormat is invalid. It cannot set InputFormat or OutputFormat as nullptr.", // 101062
    "The request InputFormat/OutputFormat is invalid. It cannot set InputFormat and OutputFormat in difficent type.", // 101063
    "The request InputFormat is invalid. It cannot set InputFormat as nullptr.", // 101064
    "Object tags cannot be greater than 10.", // 101065
    "Object Tag key is invalid, it's length should be [1, 128].", // 101066
    "Object Tag value is invalid, it's length should be less than 256.", // 101067
    "Only support wstring path in windows os.", // 101068
    "The type of filePath and checkpointDir should be the same, either string or wstring.", // 101069
};

// Maps any int to a message in two steps: a range check against the model's block of codes, then
// an index check against the texts that exist.
const char* GetModelErrorMessage(int code)
{
    // Codes outside 101000..101999, such as the HTTP status 404 or the code 102000, are not model
    // errors and get the generic text.
    if (code < kModelErrorFirst || code > kModelErrorLast) {
        return "Model error, but undefined.";
    }
    // After the check above, code - kModelErrorFirst lies in 0..999, so converting it to size_t
    // keeps its value.
    const auto index = static_cast<std::size_t>(code - kModelErrorFirst);
    // Codes reserved for the model but without a text fall back to slot 0. Examples: 101005 gives
    // index 5, the text about the AllowedOrigins wildcard; 101500 gives index 500, which is not
    // below 70, so the caller gets "Argument is invalid, please check.".
    return ModelErrorMessages[index < kModelErrorMessageCount ? index : 0];
}

} // namespace YSS
} // namespace QuendalCloud
