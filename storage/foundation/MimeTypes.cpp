/*
 * Maps a file name or object key to a Content-Type by its extension. LookupMimeType splits off the
 * last extension and, on a miss, the one before it, and asks FindMimeType for each. FindMimeType
 * lowercases the extension and looks it up in the table that MimeTable builds once from MimeEntry
 * rows. Every miss ends at DefaultMimeType, and every returned reference points into a
 * function-local static, so it stays valid until the program ends.
 */
#include "storage/foundation/MimeTypes.h"

#include <initializer_list>
#include <map>

#include "storage/foundation/StringUtils.h"

namespace QuendalCloud {
namespace YSS {

namespace {

// One row of the source list: a MIME type and the extensions that map to it. Rows are read only
// while the table is built.
struct MimeEntry {
    const char* type;
    std::initializer_list<const char*> extensions;
};

const std::map<std::string, std::string>& MimeTable()
{
    // Built by an immediately invoked lambda on the first call; C++11 runs this initialisation
    // exactly once, even with concurrent first callers.
    static const std::map<std::string, std::string> table = [] {
        const MimeEntry entries[] = {
            {"text/html", {"html", "htm", "shtml"}},
            {"text/css", {"css"}},
            {"text/xml", {"xml"}},
            {"image/gif", {"gif"}},
            {"image/jpeg", {"jpeg", "jpg"}},
            {"application/x-javascript", {"js"}},
            {"application/atom+xml", {"atom"}},
            {"application/rss+xml", {"rss"}},
            {"text/mathml", {"mml"}},
            {"text/plain", {"txt"}},
            {"text/vnd.sun.j2me.app-descriptor", {"jad"}},
            {"text/vnd.wap.wml", {"wml"}},
            {"text/x-component", {"htc"}},
            {"image/png", {"png"}},
            {"image/tiff", {"tif", "tiff"}},
            {"image/vnd.wap.wbmp", {"wbmp"}},
            {"image/x-icon", {"ico"}},
            {"image/x-jng", {"jng"}},
            {"image/x-ms-bmp", {"bmp"}},
            {"image/svg+xml", {"svg", "svgz"}},
            {"image/webp", {"webp"}},
            {"application/java-archive", {"jar", "war", "ear"}},
            {"application/mac-binhex40", {"hqx"}},
            {"application/msword", {"doc"}},
            {"application/pdf", {"pdf"}},
            {"application/postscript", {"ps", "eps", "ai"}},
            {"application/rtf", {"rtf"}},
            {"application/vnd.ms-excel", {"xls"}},
            {"application/vnd.ms-powerpoint", {"ppt"}},
            {"application/vnd.wap.wmlc", {"wmlc"}},
            {"application/vnd.google-earth.kml+xml", {"kml"}},
            {"application/vnd.google-earth.kmz", {"kmz"}},
            {"application/x-7z-compressed", {"7z"}},
            {"application/x-cocoa", {"cco"}},
            {"application/x-java-archive-diff", {"jardiff"}},
            {"application/x-java-jnlp-file", {"jnlp"}},
            {"application/x-makeself", {"run"}},
            {"application/x-perl", {"pl", "pm"}},
            {"application/x-pilot", {"prc", "pdb"}},
            {"application/x-rar-compressed", {"rar"}},
            {"application/x-redhat-package-manager", {"rpm"}},
            {"application/x-sea", {"sea"}},
            {"application/x-shockwave-flash", {"swf"}},
            {"application/x-stuffit", {"sit"}},
            {"application/x-tcl", {"tcl", "tk"}},
            {"application/x-x509-ca-cert", {"der", "pem", "crt"}},
            {"application/x-xpinstall", {"xpi"}},
            {"application/xhtml+xml", {"xhtml"}},
            {"application/zip", {"zip"}},
            {"application/x-nokia-widget", {"wgz"}},
            {"application/octet-stream", {"bin", "exe", "dll", "deb", "dmg", "eot", "iso", "img", "msi", "msp", "msm"}},
            {"audio/midi", {"mid", "midi", "kar"}},
            {"audio/mpeg", {"mp3"}},
            {"audio/ogg", {"ogg"}},
            {"audio/x-m4a", {"m4a"}},
            {"audio/x-realaudio", {"ra"}},
            {"video/3gpp", {"3gpp", "3gp"}},
            {"video/mp4", {"mp4"}},
            {"video/mpeg", {"mpeg", "mpg"}},
            {"video/quicktime", {"mov"}},
            {"video/webm", {"webm"}},
            {"video/x-flv", {"flv"}},
            {"video/x-m4v", {"m4v"}},
            {"video/x-mng", {"mng"}},
            {"video/x-ms-asf", {"asx", "asf"}},
            {"video/x-ms-wmv", {"wmv"}},
            {"video/x-msvideo", {"avi"}},
            {"video/MP2T", {"ts"}},
            {"application/x-mpegURL", {"m3u8"}},
            {"application/vnd.android.package-archive", {"apk"}},
        };
        // Inverts the rows into extension to type. emplace never overwrites, so if an extension
        // were listed twice, the first row would win.
        std::map<std::string, std::string> result;
        for (const auto& entry : entries) {
            for (const char* extension : entry.extensions) {
                result.emplace(extension, entry.type);
            }
        }
        return result;
    }();
    return table;
}

const std::string& DefaultMimeType()
{
    static const std::string type = "application/octet-stream";
    return type;
}

const std::string* FindMimeType(const std::string& extension)
{
    const auto& table = MimeTable();
    // The keys above are written in lowercase, so the extension goes through ToLower first:
    // "PHOTO.JPG" looks up "jpg".
    const auto it = table.find(ToLower(extension.c_str()));
    // Returns a pointer rather than a reference, so that a miss can be told apart from a hit and
    // the caller can pick its own fallback.
    return it == table.end() ? nullptr : &it->second;
}

} // namespace

const std::string& LookupMimeType(const std::string& name)
{
    // Only the text after the last dot is treated as the extension; a name with no dot, such as
    // "README", gets the default at once.
    const std::size_t lastDot = name.rfind('.');
    if (lastDot == std::string::npos) {
        return DefaultMimeType();
    }
    if (const std::string* type = FindMimeType(name.substr(lastDot + 1))) {
        return *type;
    }
    // A temporary suffix (movie.mp4.tmp) falls back to the extension before it.
    const std::size_t previousDot = lastDot == 0 ? std::string::npos : name.rfind('.', lastDot - 1);
    // lastDot == 0 is tested first because lastDot - 1 would otherwise wrap to npos, and rfind
    // would then find the same dot again; ".bashrc" therefore ends here with the default.
    if (previousDot == std::string::npos) {
        return DefaultMimeType();
    }
    // Trace for "movie.mp4.tmp": lastDot is 9, "tmp" misses, previousDot is 5, and substr(6, 3)
    // gives "mp4", so the result is video/mp4. For "a.tar.gz", both "gz" and "tar" miss, so it
    // gets the default.
    const std::string* type = FindMimeType(name.substr(previousDot + 1, lastDot - previousDot - 1));
    return type != nullptr ? *type : DefaultMimeType();
}

} // namespace YSS
} // namespace QuendalCloud
