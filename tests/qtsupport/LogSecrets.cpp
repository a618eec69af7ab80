/*
 * Gathers every secret the OpenAPI emulator knows and scans each *.log file in the program's log
 * folder for them. It returns the count of files read, so a caller can see whether any logs were
 * found at all.
 */
#include "tests/qtsupport/LogSecrets.h"

#include <regex>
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
    // Encoded, the credential of a reply holds them too: a part of it unique to
    // its key, near its start, finds it whole or cut.
    const std::regex credential("\"UploadAuth\":\"[^\"]{16}([^\"]{32})");
    for (const auto& request : api.Requests()) {
        std::smatch found;
        if (std::regex_search(request.body, found, credential)) {
            secrets.push_back(found[1]);
        }
    }
    return secrets;
}

} // namespace

int ExpectNoneLogged(const VodOpenApiEmulator::OpenApiEmulator& api)
{
    const std::vector<std::string> secrets = Known(api);
    // Without the Subdirectories flag, QDirIterator reads only the folder itself and not the
    // folders below it.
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
        // A Signature parameter followed by any character other than '<' counts as leaked.
        EXPECT_FALSE(std::regex_search(text, std::regex("[?&]Signature=[^<]")))
            << file.fileName().toStdString() << " holds a request signature";
    }
    return files;
}

} // namespace LogSecrets
