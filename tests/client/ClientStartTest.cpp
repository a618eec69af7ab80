#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

// Each case runs in a home of its own on the offscreen platform.
TEST(ClientTestHome, IsolatedAndOffscreen)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const QString home = qEnvironmentVariable("KUV_TEST_HOME");
    ASSERT_FALSE(home.isEmpty());
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).startsWith(home));
    EXPECT_EQ(QDir::currentPath(), QDir(home + QStringLiteral("/work")).canonicalPath());
    EXPECT_TRUE(QDir::current().entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}
