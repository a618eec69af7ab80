#include "utils/VCUtils.h"

#include <algorithm>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QUuid>

namespace {

constexpr char kOversizedProperty[] = "kuvOversizedReply";
constexpr char kTimedOutProperty[] = "kuvTimedOutReply";
// Set by tests only; "{region}" in it stands for the region id.
constexpr char kTestEndpointVariable[] = "KUV_VOD_TEST_OPENAPI_ENDPOINT";

struct Region
{
    const char* id;
    const char* labelId;
    const char* endpoint;
};

constexpr char kDefaultRegion[] = "cn-shanghai";

// The labels are looked up in the "QObject" context of the catalogues.
const Region kRegions[] = {
    {"cn-shanghai", QT_TRANSLATE_NOOP("QObject", "ID_East_China"), "https://vod.cn-shanghai.quendalcloud.com"},
    {"cn-beijing", QT_TRANSLATE_NOOP("QObject", "ID_North_China"), "https://vod.cn-beijing.quendalcloud.com"},
    {"cn-shenzhen", QT_TRANSLATE_NOOP("QObject", "ID_South_China"), "https://vod.cn-shenzhen.quendalcloud.com"},
    {"ap-southeast-1", QT_TRANSLATE_NOOP("QObject", "ID_Singapore"), "https://vod.ap-southeast-1.quendalcloud.com"},
    {"ap-southeast-5", QT_TRANSLATE_NOOP("QObject", "ID_Indonesia"), "https://vod.ap-southeast-5.quendalcloud.com"},
    {"ap-south-1", QT_TRANSLATE_NOOP("QObject", "ID_India"), "https://vod.ap-south-1.quendalcloud.com"},
    {"eu-central-1", QT_TRANSLATE_NOOP("QObject", "ID_Germany"), "https://vod.eu-central-1.quendalcloud.com"},
    {"ap-northeast-1", QT_TRANSLATE_NOOP("QObject", "ID_Japan"), "https://vod.ap-northeast-1.quendalcloud.com"},
    {"us-west-1", QT_TRANSLATE_NOOP("QObject", "ID_US_WEST"), "https://vod.us-west-1.quendalcloud.com"},
};

// An empty body that cannot be read a second time. Qt's HTTP layer sends a
// request again by itself when its connection closes before the answer, with
// the same signature and nonce, which the service then refuses, or, worse,
// carries out twice. It sends again only a body it can rewind: given this one,
// it fails the request with ContentReSendError instead.
class OnceOnlyBody : public QIODevice
{
public:
    OnceOnlyBody() { open(QIODevice::ReadOnly); }
    bool reset() override { return false; }
    qint64 size() const override { return 0; }

protected:
    qint64 readData(char*, qint64) override { return 0; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

const Region* FindRegion(const QByteArray& id)
{
    const auto found = std::find_if(std::begin(kRegions), std::end(kRegions),
                                    [&](const Region& region) { return id == region.id; });
    if (found != std::end(kRegions))
        return found;
    VCUtils::Log(2, "%s region not found", id.constData());
    return nullptr;
}

} // namespace

QByteArray VCUtils::BuildSignedUrl(const QByteArray& accessKeyId, const QByteArray& accessKeySecret,
                                   const QByteArray& endpoint, const QByteArray& httpMethod,
                                   const ParamMap& actionParams)
{
    if (endpoint.isEmpty())
        return QByteArray();
    const QByteArray query =
        JoinSortedParams(BuildCanonicalParamList(BuildCommonParams(accessKeyId), actionParams));
    const QByteArray signature = ComputeSignature(accessKeySecret, httpMethod, query);
    return endpoint + '?' + query + "&Signature=" + PercentEncode(signature);
}

VCUtils::ParamMap VCUtils::BuildCommonParams(const QByteArray& accessKeyId)
{
    return {
        {"Format", "JSON"},
        {"Version", "2017-03-21"},
        {"AccessKeyId", accessKeyId},
        {"SignatureMethod", "HMAC-SHA1"},
        {"SignatureVersion", "1.0"},
        {"SignatureNonce", QUuid::createUuid().toByteArray(QUuid::WithoutBraces)},
        {"Timestamp", FormatUtcTimestamp(QDateTime::currentSecsSinceEpoch())},
    };
}

QList<QByteArray> VCUtils::BuildCanonicalParamList(const ParamMap& commonParams,
                                                   const ParamMap& actionParams)
{
    QList<QByteArray> entries;
    for (const ParamMap* params : {&commonParams, &actionParams}) {
        for (const auto& [key, value] : *params) {
            const QByteArray encodedKey = PercentEncode(key);
            const QByteArray encodedValue = PercentEncode(value);
            if (!encodedKey.isEmpty() && !encodedValue.isEmpty())
                entries.append(encodedKey + '=' + encodedValue);
        }
    }
    return entries;
}

QByteArray VCUtils::JoinSortedParams(QList<QByteArray> entries)
{
    // QByteArray compares as unsigned bytes, a prefix first.
    std::stable_sort(entries.begin(), entries.end());
    return entries.join('&');
}

QByteArray VCUtils::ComputeSignature(const QByteArray& accessKeySecret, const QByteArray& httpMethod,
                                     const QByteArray& canonicalQuery)
{
    const QByteArray stringToSign =
        httpMethod + '&' + PercentEncode("/") + '&' + PercentEncode(canonicalQuery);
    return QMessageAuthenticationCode::hash(stringToSign, accessKeySecret + '&',
                                            QCryptographicHash::Sha1)
        .toBase64();
}

QByteArray VCUtils::PercentEncode(const QByteArray& bytes)
{
    QByteArray encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved)
            encoded.append(c);
        else
            encoded.append('%').append(ByteToHex(static_cast<unsigned char>(c)));
    }
    return encoded;
}

QByteArray VCUtils::ByteToHex(unsigned char byte)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const char hex[2] = {kDigits[byte >> 4], kDigits[byte & 0x0F]};
    return QByteArray(hex, 2);
}

QByteArray VCUtils::FormatUtcTimestamp(qint64 secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"))
        .toLatin1();
}

QNetworkReply* VCUtils::SendOpenApiRequest(QNetworkAccessManager& manager, const QByteArray& url, int deadlineMs)
{
    if (url.isEmpty())
        return nullptr;
    // One deadline for the whole exchange: a transfer time-out alone restarts with
    // every byte, so a reply that trickles would be waited for without end.
    QNetworkRequest request(QUrl(QString::fromUtf8(url), QUrl::TolerantMode));
    // Read as it goes, not buffered first (which would make it rewindable); that
    // takes a length, which adds "Content-Length: 0" to the GET.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    auto* body = new OnceOnlyBody;
    QNetworkReply* reply = manager.sendCustomRequest(request, "GET", body);
    body->setParent(reply);
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
        if (!reply->isFinished()) {
            reply->setProperty(kTimedOutProperty, true);
            reply->abort();
        }
    });
    deadline->start(deadlineMs);
    // Qt would keep the whole body until it is read. Its buffer is capped, so a
    // busy event loop cannot let it grow, and the reply ends once it holds more
    // than the bound, however long the body would have been.
    reply->setReadBufferSize(2 * kMaxOpenApiReplyBytes);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > kMaxOpenApiReplyBytes && !IsOversizedReply(reply)) {
            reply->setProperty(kOversizedProperty, true);
            reply->abort();
        }
    });
    return reply;
}

bool VCUtils::IsOversizedReply(const QNetworkReply* reply)
{
    return reply->property(kOversizedProperty).toBool();
}

QString VCUtils::OversizedReplyMessage()
{
    return QStringLiteral("The service's reply is larger than %1 MiB; it was cut off.").arg(kMaxOpenApiReplyMiB);
}

QString VCUtils::OversizedReplyText()
{
    return QObject::tr("ID_Reply_Too_Large").arg(kMaxOpenApiReplyMiB);
}

bool VCUtils::IsTimedOutReply(const QNetworkReply* reply)
{
    return reply->property(kTimedOutProperty).toBool();
}

QString VCUtils::TimedOutReplyMessage()
{
    return QStringLiteral("The service did not answer in time; the request timed out.");
}

QString VCUtils::TimedOutReplyText()
{
    return QObject::tr("ID_Request_Timed_Out");
}

QByteArray VCUtils::ReadReplyBody(QNetworkReply* reply)
{
    return reply->isOpen() ? reply->readAll() : QByteArray();
}

bool VCUtils::IsConnectionLostReply(const QNetworkReply* reply)
{
    // ContentReSendError: the connection closed, and the request was not sent again.
    return !IsTimedOutReply(reply) && (reply->error() == QNetworkReply::RemoteHostClosedError ||
                                       reply->error() == QNetworkReply::ContentReSendError);
}

QString VCUtils::ConnectionLostMessage()
{
    return QStringLiteral("The connection to the service was lost before it answered.");
}

QString VCUtils::ConnectionLostText()
{
    return QObject::tr("ID_Connection_Lost");
}

QString VCUtils::OpenApiUrlText(const QByteArray& url)
{
    return QUrl(QString::fromUtf8(url), QUrl::TolerantMode).toString();
}

QByteArray VCUtils::UrlForLog(const QByteArray& url)
{
    // Like the secret it comes from, a signature stays out of the log, also
    // where a text quotes the URL among other words.
    static const QRegularExpression signature(QStringLiteral("([?&]Signature=)[^&\\s]*"));
    return QString::fromUtf8(url).replace(signature, QStringLiteral("\\1<redacted>")).toUtf8();
}

QString VCUtils::ReplyErrorText(const QNetworkReply* reply)
{
    // The network stack quotes the whole request URL in an HTTP error's text.
    return QString::fromUtf8(UrlForLog(reply->errorString().toUtf8()));
}

QList<QByteArray> VCUtils::RegionIds()
{
    QList<QByteArray> ids;
    for (const Region& region : kRegions)
        ids.append(region.id);
    return ids;
}

QByteArray VCUtils::GetEndpointByRegion(const QByteArray& region)
{
    const Region* found = FindRegion(region);
    if (!found)
        return QByteArray();
    const QByteArray testEndpoint = qgetenv(kTestEndpointVariable);
    if (!testEndpoint.isEmpty())
        return QByteArray(testEndpoint).replace("{region}", region);
    return found->endpoint;
}

QString VCUtils::GetRegionName(const QString& region)
{
    // Translated once: the labels keep the language of their first use.
    static const std::map<QByteArray, QString> kNames = [] {
        std::map<QByteArray, QString> names;
        for (const Region& r : kRegions)
            names.emplace(r.id, QObject::tr(r.labelId));
        return names;
    }();
    const QByteArray id = region.toUtf8();
    if (!FindRegion(id))
        return QString();
    return kNames.at(id);
}

const char* VCUtils::GetRegionLabelId(const QByteArray& region)
{
    const Region* found = FindRegion(region);
    return found ? found->labelId : nullptr;
}

QString VCUtils::DefaultRegion()
{
    return QString::fromLatin1(kDefaultRegion);
}

QString VCUtils::KnownRegionOrDefault(const QString& region)
{
    return FindRegion(region.toUtf8()) ? region : DefaultRegion();
}
