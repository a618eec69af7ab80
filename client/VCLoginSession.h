#pragma once

#include <QMetaType>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

class QNetworkReply;

enum LoginErrorCode {
    LoginSuccess = 0,
    // The AccessKey ID or the AccessKey Secret is empty.
    LoginEmptyKey = 1,
    // No reply, a reply that is no JSON, or an error reply of the service.
    LoginCheckFailed = 2,
};
Q_DECLARE_METATYPE(LoginErrorCode)

// Checks an AccessKey pair with one signed OpenAPI call to the cn-shanghai
// endpoint. The description of a failure is rich text with the service's texts
// escaped.
class VCLoginSession : public QObject
{
    Q_OBJECT

public:
    explicit VCLoginSession(QObject* parent = nullptr);
    ~VCLoginSession() override;

    // Sends the check, or reports an empty key at once. Nothing is trimmed.
    void CheckAccessKey(const QString& accessKeyId, const QString& accessKeySecret);
    QString GetAccessKeyId() const;
    QString GetAccessKeySecret() const;

    // The failure text of an error reply of the service.
    static QString DescribeServiceError(const QString& code, const QString& message,
                                        const QString& recommend);

signals:
    void SgnLoginResult(LoginErrorCode errorCode, QString description);

private slots:
    void OnHttpRequestFinished(QNetworkReply* reply);

private:
    QString mAccessKeyId;
    QString mAccessKeySecret;
    QNetworkAccessManager mNetworkManager;
};
