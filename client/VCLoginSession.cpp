/*
 * Checks an AccessKey pair by sending one signed SearchMedia request and turning the reply into a
 * single SgnLoginResult. CheckAccessKey stores the pair and sends the URL through a network
 * manager the session owns. The manager's finished signal reaches OnHttpRequestFinished, which
 * sorts the reply as oversized, timed out, connection lost, HTTP 200, or a JSON error body. The
 * getters return the pair from the latest call whose id and secret were both non-empty; the dialog
 * reads them once success is signalled.
 */
#include "client/VCLoginSession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QUrl>

#include "utils/VCUploadMgr.h"
#include "utils/VCUtils.h"

namespace {

// The check goes to one fixed region; the user picks a region only later.
const char kLoginRegion[] = "cn-shanghai";

// True only for text that parses strictly as a URL with a host and an http or https scheme; text
// such as "see the docs" fails and stays plain text.
bool IsWebLink(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

VCLoginSession::VCLoginSession(QObject* parent)
    : QObject(parent)
{
    // Every reply of this manager comes to one slot, and the session keeps no per-request state,
    // so a result belongs to whichever request has just finished.
    connect(&mNetworkManager, &QNetworkAccessManager::finished,
            this, &VCLoginSession::OnHttpRequestFinished);
}

VCLoginSession::~VCLoginSession()
{
    // Disconnecting first means a reply that finishes while the members are being destroyed no
    // longer reaches the slot.
    disconnect(&mNetworkManager, nullptr, this, nullptr);
}

void VCLoginSession::CheckAccessKey(const QString& accessKeyId, const QString& accessKeySecret)
{
    // An empty id or secret is reported at once, before any network use, and leaves the stored
    // pair unchanged.
    if (accessKeyId.isEmpty() || accessKeySecret.isEmpty()) {
        emit SgnLoginResult(LoginEmptyKey, QStringLiteral("The AccessKey is invalid!"));
        return;
    }
    // Stored before sending, so the getters return this pair when the result arrives.
    mAccessKeyId = accessKeyId;
    mAccessKeySecret = accessKeySecret;

    VCUtils::ParamMap params;
    params["Action"] = "SearchMedia";
    params["Fields"] = "Title,Status,CoverURL,Duration,Size,CateId,Tags,Description,TranscodeMode,PreprocessStatus";
    const QByteArray endpoint = VCUtils::GetEndpointByRegion(kLoginRegion) + "/";
    const QByteArray url = VCUtils::BuildSignedUrl(accessKeyId.toUtf8(), accessKeySecret.toUtf8(),
                                                   endpoint, "GET", params);
    // The URL passes through UrlForLog before it is logged.
    VCUtils::Log(4, "VCLoginSession http request:%s", VCUtils::UrlForLog(url).constData());
    // A send that fails at once is reported as a network error; otherwise the result comes later,
    // from the finished slot.
    if (!VCUtils::SendOpenApiRequest(mNetworkManager, url, VCUploadMgr::GetInstance()->GetRequestDeadline())) {
        emit SgnLoginResult(LoginCheckFailed, QStringLiteral("network error"));
    }
}

QString VCLoginSession::GetAccessKeyId() const
{
    return mAccessKeyId;
}

QString VCLoginSession::GetAccessKeySecret() const
{
    return mAccessKeySecret;
}

QString VCLoginSession::DescribeServiceError(const QString& code, const QString& message,
                                             const QString& recommend)
{
    // The texts come from the network: shown as rich text, they must not be markup.
    const QString recommendation = IsWebLink(recommend)
        ? QStringLiteral("<a href = \"%1\">%2</a>").arg(recommend.toHtmlEscaped(), recommend.toHtmlEscaped())
        : recommend.toHtmlEscaped();
    // A recommendation that passes IsWebLink becomes a link whose target and text are both the
    // escaped recommendation; anything else is shown as escaped plain text.
    return QStringLiteral("Code: %1<br>Message: %2<br>Recommend: %3")
        .arg(code.toHtmlEscaped(), message.toHtmlEscaped(), recommendation);
}

void VCLoginSession::OnHttpRequestFinished(QNetworkReply* reply)
{
    // A null reply cannot be read, so it counts as a network failure.
    if (!reply) {
        emit SgnLoginResult(LoginCheckFailed, QStringLiteral("network error"));
        return;
    }
    // deleteLater leaves the reply readable for the rest of this slot; it is freed once control
    // returns to the event loop.
    reply->deleteLater();
    // The status is 0 when no HTTP response arrived, which is the case logged below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray data = VCUtils::ReadReplyBody(reply);
    VCUtils::Log(4, "VCLoginSession http response:%s", VCUtils::LogExcerpt(data).constData());
    if (VCUtils::IsOversizedReply(reply)) {
        // Its status says nothing of a body that was never read whole.
        VCUtils::Log(2, "VCLoginSession %s", VCUtils::OversizedReplyMessage().toUtf8().constData());
        emit SgnLoginResult(LoginCheckFailed,
                            QStringLiteral("server error: ") + VCUtils::OversizedReplyText().toHtmlEscaped());
        return;
    }
    if (VCUtils::IsTimedOutReply(reply)) {
        VCUtils::Log(2, "VCLoginSession %s", VCUtils::TimedOutReplyMessage().toUtf8().constData());
        emit SgnLoginResult(LoginCheckFailed, VCUtils::TimedOutReplyText().toHtmlEscaped());
        return;
    }
    // A lost connection counts only when the status is not 200: a complete success reply still
    // counts as success.
    if (status != 200 && VCUtils::IsConnectionLostReply(reply)) {
        VCUtils::Log(2, "VCLoginSession %s", VCUtils::ConnectionLostMessage().toUtf8().constData());
        emit SgnLoginResult(LoginCheckFailed, VCUtils::ConnectionLostText().toHtmlEscaped());
        return;
    }
    // This is only logged and the checks go on. With status 0 the reply ends in the "server error"
    // branch, unless its body is a JSON object.
    if (reply->error() != QNetworkReply::NoError && status == 0) {
        VCUtils::Log(2, "VCLoginSession network error:%s", VCUtils::ReplyErrorText(reply).toUtf8().constData());
    }
    // Any 200 is a success; the body is not inspected.
    if (status == 200) {
        emit SgnLoginResult(LoginSuccess, QString());
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject()) {
        emit SgnLoginResult(LoginCheckFailed, QStringLiteral("server error"));
        return;
    }
    const QJsonObject root = document.object();
    const QString code = root.value(QStringLiteral("Code")).toString();
    if (status == 404 && code == QLatin1String("InvalidVideo.NotFound")) {
        // The service knew the key pair and merely found no media.
        emit SgnLoginResult(LoginSuccess, QString());
        return;
    }
    // Missing fields become empty strings, so a part of the text can read "Code: " with nothing
    // after it.
    emit SgnLoginResult(LoginCheckFailed,
                        DescribeServiceError(code, root.value(QStringLiteral("Message")).toString(),
                                             root.value(QStringLiteral("Recommend")).toString()));
}
