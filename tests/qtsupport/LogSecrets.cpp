#include "tests/qtsupport/LogSecrets.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include "utils/VCUtils.h"

namespace LogSecrets {

namespace {

std::vector<std::string> Known(const VodOpenApiEmulator::OpenApiEmulator& api)
{
    std::vector<std::string> secrets;
    for (const auto& account : api.Accounts()) {
        secrets.push_back(account.accessKeySecret);
    }
    for (const auto& media : api.Media()) {
        for (const auto& key : media.keys) {
            secrets.push_back(key.credential.accessKeySecret);
            secrets.push_back(key.credential.securityToken);
        }
    }
    return secrets;
}

} // namespace

int ExpectNoneLogged(const VodOpenApiEmulator::OpenApiEmulator& api)
{
    const std::vector<std::string> secrets = Known(api);
    QDirIterator logs(VCUtils::GetLogDir(), {QStringLiteral("*.log")}, QDir::Files);
    int files = 0;
    while (logs.hasNext()) {
        QFile file(logs.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const std::string text = file.readAll().toStdString();
        ++files;
        for (const std::string& secret : secrets) {
            EXPECT_EQ(text.find(secret), std::string::npos)
                << file.fileName().toStdString() << " holds the secret " << secret;
        }
    }
    return files;
}

} // namespace LogSecrets
