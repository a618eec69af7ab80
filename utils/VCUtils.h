#pragma once

#include <map>

#include <QByteArray>
#include <QList>
#include <QString>

#include "VODUploader/VodUploadSdk.h"

class QNetworkAccessManager;
class QNetworkReply;

// The client's helpers without state of their own, one source per concern:
// OpenAPI signing and regions, files, the log writer, the media file multiplier.
class VCUtils
{
public:
    // ---- OpenAPI requests --------------------------------------------------
    // Parameter maps iterate in ascending byte order; values are UTF-8.
    using ParamMap = std::map<QByteArray, QByteArray>;

    // The complete signed request URL: endpoint, "?", canonical query,
    // "&Signature=". Empty for an empty endpoint (an unknown region): such a
    // request must not be sent.
    static QByteArray BuildSignedUrl(const QByteArray& accessKeyId, const QByteArray& accessKeySecret,
                                     const QByteArray& endpoint, const QByteArray& httpMethod,
                                     const ParamMap& actionParams);
    static ParamMap BuildCommonParams(const QByteArray& accessKeyId);
    // Encoded "key=value" entries, common ones first; pairs with an empty key or
    // value are left out.
    static QList<QByteArray> BuildCanonicalParamList(const ParamMap& commonParams,
                                                     const ParamMap& actionParams);
    // Sorted byte-wise over whole entries, joined with "&".
    static QByteArray JoinSortedParams(QList<QByteArray> entries);
    // Base64 of HMAC-SHA1 keyed with secret + "&" over method&%2F&encoded query.
    static QByteArray ComputeSignature(const QByteArray& accessKeySecret, const QByteArray& httpMethod,
                                       const QByteArray& canonicalQuery);
    // Every byte but A-Z a-z 0-9 - _ . ~ as %XX.
    static QByteArray PercentEncode(const QByteArray& bytes);
    static QByteArray ByteToHex(unsigned char byte);
    static QByteArray FormatUtcTimestamp(qint64 secondsSinceEpoch);

    // Far more than any answer of the service needs.
    static constexpr int kMaxOpenApiReplyMiB = 4;
    static constexpr qint64 kMaxOpenApiReplyBytes = kMaxOpenApiReplyMiB * 1024 * 1024;
    // How long an OpenAPI request may take in all, however its reply trickles in.
    static constexpr int kOpenApiRequestDeadlineMs = 30000;
    // Sends a signed URL as a GET through the caller's manager, with Qt's default
    // TLS configuration. Null (nothing sent) for an empty URL. The reply belongs
    // to the manager; match it by reply->request().url().toString() against
    // OpenApiUrlText(url). A reply that grows past kMaxOpenApiReplyBytes is
    // aborted (IsOversizedReply), and so is one not finished by the deadline
    // (IsTimedOutReply). The request goes out once: when its connection closes
    // before the answer, the reply fails (IsConnectionLostReply) and a request
    // to send again must be signed anew.
    static QNetworkReply* SendOpenApiRequest(QNetworkAccessManager& manager, const QByteArray& url,
                                             int deadlineMs = kOpenApiRequestDeadlineMs);
    // True for a reply aborted for its size: its body is lost, whatever its status.
    static bool IsOversizedReply(const QNetworkReply* reply);
    // The failure text for such a reply, in English for the log...
    static QString OversizedReplyMessage();
    // ...and in the interface's language for the user.
    static QString OversizedReplyText();
    // True for a reply aborted at its deadline: Qt calls it cancelled.
    static bool IsTimedOutReply(const QNetworkReply* reply);
    static QString TimedOutReplyMessage();
    static QString TimedOutReplyText();
    // The body of a finished reply: empty for one that failed before it was
    // opened, as one that was not sent again does.
    static QByteArray ReadReplyBody(QNetworkReply* reply);
    // True for a reply whose connection closed before its answer was whole.
    static bool IsConnectionLostReply(const QNetworkReply* reply);
    static QString ConnectionLostMessage();
    static QString ConnectionLostText();
    // The text under which a reply to the URL comes back.
    static QString OpenApiUrlText(const QByteArray& url);
    // The URL, or a text that quotes it, as a log line may hold it: without the
    // value of its signature.
    static QByteArray UrlForLog(const QByteArray& url);
    // The failed reply's error text, which may quote its URL, signature redacted.
    static QString ReplyErrorText(const QNetworkReply* reply);

    // ---- Regions -------------------------------------------------------------
    // The nine region ids in the order of the region table.
    static QList<QByteArray> RegionIds();
    // The region's OpenAPI base URL (scheme and host, no trailing "/"), or empty
    // with a level-2 line for an unknown id. Tests redirect every region with
    // KUV_VOD_TEST_OPENAPI_ENDPOINT, e.g. "http://127.0.0.1:8000/{region}".
    static QByteArray GetEndpointByRegion(const QByteArray& region);
    // Translated label in the language active at first use, or empty.
    static QString GetRegionName(const QString& region);
    // The label's translation id ("ID_East_China"), or nullptr.
    static const char* GetRegionLabelId(const QByteArray& region);
    // The region every request goes to when none is stored.
    static QString DefaultRegion();
    // The id when it is in the table, else the default region: an id since
    // retired, or an edited store, has no endpoint to ask.
    static QString KnownRegionOrDefault(const QString& region);

    // ---- Files ---------------------------------------------------------------
    // A new GUID as 36 lower-case characters, 8-4-4-4-12.
    static QByteArray CreateGuid();
    // "1023B", "1.50KB", "2.00MB", ...
    static QString FormatFileSize(qint64 size);
    // Whole suffix, any case: "png", "jpg", "jpeg", "gif".
    static bool IsImageSuffix(const QString& suffix);
    // Whole suffix, any case: a video, audio or image that can be uploaded.
    static bool IsSupportedMediaSuffix(const QString& suffix);

    // Writes a copy of a media file whose body is repeated factor times and whose
    // head carries rescaled sizes and durations. False, with the destination
    // untouched, for a source shorter than its head or the same file as the
    // destination; false as well when a read or write fails.
    static bool BuildEnlargedMediaFile(const QString& sourcePath, const QString& destPath, int factor);
    // The 8 bytes of the double in reverse order.
    static double SwapDoubleBytes(double value);

    // ---- Log writer ----------------------------------------------------------
    // Starts "logThread" and the first file once, after dropping all but the 30
    // newest files, and installs OnSdkLog in the library.
    static void InitLog();
    // Removes the library callback, closes the file and ends "logThread". Lines
    // logged afterwards, from any thread, are dropped.
    static void UninitLog();
    // Any thread. 2 for errors, 4 for everything else.
    static void Log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A body as a log line may hold it: the first 2 KiB, then its length when it is longer.
    static QByteArray LogExcerpt(const QByteArray& body);
    // Sets the library's level, then the writer's.
    static void SetLogLevel(int level);
    static void OnSdkLog(KuvVodUpload::LogLevel level, const char* text);
    // The storage's code and message of the last upload task that the library
    // logged as failed on the calling thread, each handed out once; false when
    // there is none. The library logs them on the uploader's thread just before
    // it calls the listener, whose expiry call carries neither.
    static bool TakeUploadFailure(QString& code, QString& message);
    static QString GetLogLevelName(int level);
    static QString GetLogDir();
    static void RemoveOldLogFiles();

private:
    // Run on "logThread" only.
    static void CreateLogFile();
    static void CloseLogFile();
    static void WriteLogLine(int level, const QString& text);
    static void SetClientLogLevel(int level);
    static void PostLogLine(int level, QString text);
};
