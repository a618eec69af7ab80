/*
 * Drives VCLoginDlg end to end against the OpenAPI emulator. Each test types an id and secret,
 * clicks Login and waits until the dialog accepts or a new message box is caught by
 * MessageBoxCatcher; emulator accounts and fault rules shape the SearchMedia check the sign-in
 * sends. Tests then look at the box's text, the recorded requests and whether the account's
 * vod2.db exists in the app data folder. Other cases put folders, garbage bytes, read-only
 * permissions or leftover lock files in the store's way, or check language switching and link
 * layout; every test ends with the log, opened in SetUp, scanned for the typed secret.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTextDocument>

#include "client/VCLoginDlg.h"
#include "tests/client/MessageBoxCatcher.h"
#include "tests/qtsupport/LogSecrets.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/SelfSignedTlsServer.h"
#include "tests/utils/LogFiles.h"
#include "tools/openapi-emulator/OpenApiEmulator.h"
#include "utils/VCLanguage.h"
#include "utils/VCStorage.h"
#include "utils/VCUploadMgr.h"
#include "utils/VCUtils.h"

namespace {

using VodOpenApiEmulator::FaultEffect;
using VodOpenApiEmulator::FaultRule;

// The pair the emulator knows; most tests sign in with it.
const char kId[] = "LTAIloginUser01";
const char kSecret[] = "loginSecret01";

class LoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Three accounts: the usual one, one flagged true whose SearchMedia answers 404, and one
        // with a slash in its id, whose store cannot be opened.
        mEmulator.AddAccount({kId, kSecret, false});
        mEmulator.AddAccount({"LTAIemptyAccount", "emptySecret", true});
        mEmulator.AddAccount({"bad/id", "badSecret", false});
        ASSERT_TRUE(mEmulator.Start()) << mEmulator.LastError();
        // Points the client at the emulator; SelfSignedHttpsEndpointIsRefused overrides it with
        // its own server.
        qputenv("KUV_VOD_TEST_OPENAPI_ENDPOINT", QByteArray::fromStdString(mEmulator.EndpointPattern()));
        VCUtils::InitLog();
        // Set at 4 for every test, so the scan in TearDown runs over the log this level produces.
        VCUtils::SetLogLevel(4);
    }

    // What was typed as the secret never reaches the log.
    void TearDown() override
    {
        // The manager is a shared instance and ACheckPastItsDeadlineSaysItTimedOut shortens its
        // deadline to 500 ms, so it is restored before the next test.
        VCUploadMgr::GetInstance()->SetRequestDeadline(VCUtils::kOpenApiRequestDeadlineMs);
        // The log is closed before the scan reads it.
        VCUtils::UninitLog();
        EXPECT_GT(LogSecrets::ExpectNoneLogged(mEmulator), 0);
    }

    // Types the pair, clicks Login and waits for the dialog's answer.
    void Login(const QString& id, const QString& secret)
    {
        mDialog.findChild<QLineEdit*>(QStringLiteral("editAccessKeyID"))->setText(id);
        mDialog.findChild<QLineEdit*>(QStringLiteral("editAccessKeySecret"))->setText(secret);
        QPushButton* button = mDialog.findChild<QPushButton*>(QStringLiteral("btnLogin"));
        // Counts the boxes before clicking, so the wait ends at acceptance or at the first new box
        // instead of running to its limit.
        const int boxes = mBoxes.Texts().size();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] {
            return mDialog.result() == QDialog::Accepted || mBoxes.Texts().size() > boxes;
        }));
        // After either outcome the button must be usable again for another try.
        EXPECT_TRUE(button->isEnabled());
    }

    static QString Database(const QString& id)
    {
        // The account's store: app data folder, then the id as a folder, then vod2.db; the id
        // "bad/id" thus puts a slash inside the path.
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/" + id + "/vod2.db";
    }

    VodOpenApiEmulator::OpenApiEmulator mEmulator;
    MessageBoxCatcher mBoxes;
    VCLoginDlg mDialog;
};

TEST_F(LoginTest, KnownPairIsAcceptedAndOpensTheAccountStore)
{
    Login(kId, kSecret);
    EXPECT_EQ(mDialog.result(), QDialog::Accepted);
    EXPECT_TRUE(mBoxes.Texts().isEmpty());
    EXPECT_TRUE(QFile::exists(Database(kId)));
    EXPECT_EQ(VCUploadMgr::GetInstance()->GetAccessKeyId(), QString::fromLatin1(kId));
    // Exactly one check request goes out per sign-in.
    const auto requests = mEmulator.Requests("SearchMedia");
    ASSERT_EQ(requests.size(), 1u);
    // The check always goes to the first region, whatever is chosen later.
    EXPECT_EQ(requests[0].region, "cn-shanghai");
    EXPECT_EQ(requests[0].status, 200);
}

TEST_F(LoginTest, AnAccountWithoutMediaIsAccepted)
{
    Login(QStringLiteral("LTAIemptyAccount"), QStringLiteral("emptySecret"));
    EXPECT_EQ(mDialog.result(), QDialog::Accepted);
    // The emulator answered the check with 404 for this account, and the sign-in still succeeds
    // and makes its store.
    EXPECT_EQ(mEmulator.Requests("SearchMedia").at(0).status, 404);
    EXPECT_TRUE(QFile::exists(Database(QStringLiteral("LTAIemptyAccount"))));
}

TEST_F(LoginTest, ServiceErrorsAreShownEscapedAndTheDialogStays)
{
    // The code and message carry HTML so the box must show them as plain characters.
    FaultRule rule;
    rule.action = "SearchMedia";
    rule.status = 403;
    rule.code = "Forbidden<b>";
    rule.message = "a <img src=x> & <a href='file:///etc'>b</a>";
    mEmulator.AddFaultRule(rule);
    Login(kId, kSecret);
    EXPECT_NE(mDialog.result(), QDialog::Accepted);
    ASSERT_EQ(mBoxes.Texts().size(), 1);
    EXPECT_EQ(mBoxes.Titles().at(0), QObject::tr("ID_Login_Failed"));
    // What the reader sees is the service's text itself, never its markup.
    EXPECT_TRUE(mBoxes.LastPlainText().contains(QStringLiteral("Code: Forbidden<b>")));
    EXPECT_TRUE(mBoxes.LastPlainText().contains(QString::fromStdString("Message: " + rule.message)));
    // The raw box text holds no "<img" tag, so the markup was escaped before it was shown.
    EXPECT_FALSE(mBoxes.Texts().at(0).contains(QStringLiteral("<img")));
    // A failed check makes no store for the account.
    EXPECT_FALSE(QFile::exists(Database(kId)));
}

TEST_F(LoginTest, FailuresOfTheCheckAreShown)
{
    // Per case: setup for the emulator, the pair to type, how the box text must begin, and whether
    // a SearchMedia request may go out; an empty id or secret fails with 0 requests.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString id;
        QString secret;
        QString shown;
        int requests;
    } cases[] = {
        {"unknown key", [] {}, QStringLiteral("LTAInobody"), QStringLiteral("x"),
         QStringLiteral("Code: InvalidAccessKeyId.NotFound<br>Message: Specified access key is not found."
                        "<br>Recommend: <a href = \"https://openapi-emulator.invalid/troubleshoot?"
                        "code=InvalidAccessKeyId.NotFound\">"),
         1},
        {"reply that is no JSON", [this] {
             FaultRule rule;
             rule.action = "SearchMedia";
             rule.effect = FaultEffect::NotJson;
             rule.status = 502;
             mEmulator.AddFaultRule(rule);
         }, QString::fromLatin1(kId), QString::fromLatin1(kSecret), QStringLiteral("server error"), 1},
        {"empty ID", [] {}, QString(), QStringLiteral("x"), QStringLiteral("The AccessKey is invalid!"), 0},
        {"empty secret", [] {}, QStringLiteral("LTAIx"), QString(), QStringLiteral("The AccessKey is invalid!"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and fault rules are cleared each round so one case's rule or request count
        // cannot leak into the next.
        mEmulator.ClearRequests();
        mEmulator.ClearFaultRules();
        const int before = mBoxes.Texts().size();
        c.arrange();
        Login(c.id, c.secret);
        EXPECT_NE(mDialog.result(), QDialog::Accepted);
        ASSERT_EQ(mBoxes.Texts().size(), before + 1);
        EXPECT_TRUE(mBoxes.Texts().last().startsWith(c.shown)) << mBoxes.Texts().last().toStdString();
        // Only whether any request went out is compared, not how many.
        EXPECT_EQ(mEmulator.Requests("SearchMedia").size() > 0, c.requests > 0);
    }
}

// A check answered with 64 MiB of valid JSON is cut off at the bound and fails,
// whatever its status; the log keeps a short excerpt.
TEST_F(LoginTest, AnOversizedReplyFailsTheCheckAndTheLogStaysSmall)
{
    FaultRule huge;
    huge.action = "SearchMedia";
    huge.effect = FaultEffect::Oversized;
    // 64 MiB of valid JSON, far past the size bound the client enforces.
    huge.size = 64 * 1024 * 1024;
    mEmulator.AddFaultRule(huge);
    Login(kId, kSecret);
    EXPECT_NE(mDialog.result(), QDialog::Accepted);
    ASSERT_EQ(mBoxes.Texts().size(), 1);
    // In the interface's language, Chinese here.
    EXPECT_EQ(mBoxes.LastPlainText(), QStringLiteral("server error: ") + QObject::tr("ID_Reply_Too_Large").arg(4));
    EXPECT_NE(QObject::tr("ID_Reply_Too_Large"), QStringLiteral("ID_Reply_Too_Large"));
    // The emulator answered 200, so the failure comes from the size alone.
    EXPECT_EQ(mEmulator.Requests("SearchMedia").at(0).status, 200);
    EXPECT_FALSE(QFile::exists(Database(kId)));
    // Closed first so the files' full size is counted: the log must stay under 64 KiB although the
    // reply was 64 MiB.
    VCUtils::UninitLog();
    EXPECT_GT(LogFiles::TotalBytes(), 0);
    EXPECT_LT(LogFiles::TotalBytes(), 64 * 1024);
    const QStringList lines = LogFiles::ReadAllLines();
    // The URL is there; that its signature is not, the scan at the end sees.
    EXPECT_EQ(lines.filter("&Signature=<redacted>").size(), 1);
}

// A check whose reply trickles in ends at its deadline and says it timed out,
// not that the server failed nor that it was cancelled.
TEST_F(LoginTest, ACheckPastItsDeadlineSaysItTimedOut)
{
    // 500 ms deadline against a reply trickled with 100 ms delays, so the deadline is passed
    // before the reply completes.
    VCUploadMgr::GetInstance()->SetRequestDeadline(500);
    FaultRule slow;
    slow.action = "SearchMedia";
    slow.effect = FaultEffect::Trickle;
    slow.delayMs = 100;
    mEmulator.AddFaultRule(slow);
    Login(kId, kSecret);
    EXPECT_NE(mDialog.result(), QDialog::Accepted);
    ASSERT_EQ(mBoxes.Texts().size(), 1);
    EXPECT_EQ(mBoxes.LastPlainText(), QObject::tr("ID_Request_Timed_Out"));
    EXPECT_NE(QObject::tr("ID_Request_Timed_Out"), QStringLiteral("ID_Request_Timed_Out"));
    EXPECT_FALSE(QFile::exists(Database(kId)));
}

// A check whose connection closes unanswered, before or after the service ran
// it, goes out once and says the connection was lost, in the interface's
// language, not that the server failed nor that the nonce was used.
TEST_F(LoginTest, ACheckWhoseConnectionIsLostSaysSo)
{
    // Keeps the boxes' pictures for the screenshots saved below.
    mBoxes.KeepPictures();
    const struct {
        const char* language;
        FaultEffect effect;
    } cases[] = {{"english", FaultEffect::DropConnection}, {"chinese", FaultEffect::DropAnswer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        mEmulator.ClearRequests();
        mDialog.findChild<QRadioButton*>(QLatin1String(c.language))->click();
        FaultRule drop;
        drop.action = "SearchMedia";
        drop.effect = c.effect;
        mEmulator.AddFaultRule(drop);
        const int before = mBoxes.Texts().size();
        Login(kId, kSecret);
        EXPECT_NE(mDialog.result(), QDialog::Accepted);
        ASSERT_EQ(mBoxes.Texts().size(), before + 1);
        EXPECT_EQ(mBoxes.LastPlainText().toStdString(), QObject::tr("ID_Connection_Lost").toStdString());
        EXPECT_NE(QObject::tr("ID_Connection_Lost"), QStringLiteral("ID_Connection_Lost"));
        // One request and status 0: nothing was answered and the request was not sent again.
        ASSERT_EQ(mEmulator.Requests("SearchMedia").size(), 1u);
        EXPECT_EQ(mEmulator.Requests("SearchMedia")[0].status, 0);
        SaveScreenshot(mBoxes.Pictures().last(), (std::string("login-connection-lost-") + c.language + ".png").c_str());
    }
    // The two rounds ran in different languages, so their texts differ.
    EXPECT_NE(mBoxes.Texts().at(0), mBoxes.Texts().at(1));
    // A later sign-in with the same pair is accepted after the two lost connections.
    Login(kId, kSecret);
    EXPECT_EQ(mDialog.result(), QDialog::Accepted);
}

TEST_F(LoginTest, RecommendIsALinkOnlyForWebAddresses)
{
    // javascript: stays plain text; only the https address becomes a link, with & written as &amp;
    // in both its href and its text.
    EXPECT_EQ(VCLoginSession::DescribeServiceError(QStringLiteral("C"), QStringLiteral("M"),
                                                   QStringLiteral("javascript:alert('x')")).toStdString(),
              "Code: C<br>Message: M<br>Recommend: javascript:alert('x')");
    EXPECT_EQ(VCLoginSession::DescribeServiceError(QStringLiteral("C"), QStringLiteral("M"),
                                                   QStringLiteral("https://h.example/p?a=1&b=2")).toStdString(),
              "Code: C<br>Message: M<br>Recommend: <a href = \"https://h.example/p?a=1&amp;b=2\">"
              "https://h.example/p?a=1&amp;b=2</a>");
}

TEST_F(LoginTest, SelfSignedHttpsEndpointIsRefused)
{
    KuvTest::SelfSignedTlsServer server;
    // Points the client at a TLS server with a self-signed certificate; it must refuse before
    // sending a request, so the server counts 0.
    qputenv("KUV_VOD_TEST_OPENAPI_ENDPOINT", QByteArray::fromStdString(server.endpoint() + "/{region}"));
    Login(kId, kSecret);
    EXPECT_NE(mDialog.result(), QDialog::Accepted);
    ASSERT_EQ(mBoxes.Texts().size(), 1);
    EXPECT_EQ(mBoxes.Texts().at(0), QStringLiteral("server error"));
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(LoginTest, AStoreThatCannotOpenKeepsTheDialogWithTheReason)
{
    // The id with a slash makes a store that cannot open; the box must name the id.
    Login(QStringLiteral("bad/id"), QStringLiteral("badSecret"));
    EXPECT_NE(mDialog.result(), QDialog::Accepted);
    ASSERT_EQ(mBoxes.Texts().size(), 1);
    EXPECT_TRUE(mBoxes.LastPlainText().contains(QStringLiteral("bad/id"))) << mBoxes.LastPlainText().toStdString();

    // A folder in the way of the database file.
    const QString blocked = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + "/" + QString::fromLatin1(kId) + "/vod2.db";
    // A folder where the database file should be; the reason must show its path.
    ASSERT_TRUE(QDir().mkpath(blocked));
    Login(kId, kSecret);
    EXPECT_NE(mDialog.result(), QDialog::Accepted);
    ASSERT_EQ(mBoxes.Texts().size(), 2);
    EXPECT_TRUE(mBoxes.LastPlainText().contains(blocked)) << mBoxes.LastPlainText().toStdString();
}

// A failed open gives the account up again: the next Login is not refused as
// "in use" by this very program.
TEST_F(LoginTest, AfterAFailedStoreOpenTheNextLoginGoesThrough)
{
    const QString blocked = Database(QString::fromLatin1(kId));
    ASSERT_TRUE(QDir().mkpath(blocked));
    Login(kId, kSecret);
    ASSERT_EQ(mBoxes.Texts().size(), 1);
    EXPECT_TRUE(mBoxes.LastPlainText().contains(blocked)) << mBoxes.LastPlainText().toStdString();

    // Removing the blocking folder lets the next sign-in through with no new box.
    ASSERT_TRUE(QDir(blocked).removeRecursively());
    Login(kId, kSecret);
    EXPECT_EQ(mDialog.result(), QDialog::Accepted) << mBoxes.LastPlainText().toStdString();
    EXPECT_EQ(mBoxes.Texts().size(), 1);
}

// A database whose tables cannot be made fails every try: the second must not
// find a half-open store and go on with it.
TEST_F(LoginTest, AStoreWhoseTablesCannotBeMadeFailsEveryTry)
{
    const QString database = Database(QString::fromLatin1(kId));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(database).path()));
    // 8192 bytes of 'x' at the database path, which cannot be used as a database.
    QFile garbage(database);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    // Each attempt must fail on its own and add exactly one box naming the file.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        Login(kId, kSecret);
        EXPECT_NE(mDialog.result(), QDialog::Accepted) << "attempt " << attempt;
        ASSERT_EQ(mBoxes.Texts().size(), attempt);
        EXPECT_TRUE(mBoxes.LastPlainText().contains(database)) << mBoxes.LastPlainText().toStdString();
    }
}

// An account folder that cannot be written is said to be so, with its path;
// "in use" is only for a lock that another program holds.
TEST_F(LoginTest, AnAccountFolderThatCannotBeWrittenIsSaidSo)
{
    // Only root can make a folder the program cannot write, so other users skip.
    if (geteuid() != 0) {
        GTEST_SKIP() << "a folder of another user needs root to be made";
    }
    const QString folder = QFileInfo(Database(QString::fromLatin1(kId))).path();
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // After this scope ends the next Login is accepted, so the folder can be written again.
        KuvTest::ReadOnlyFolder readOnly(folder.toStdString());
        ASSERT_TRUE(readOnly.IsReadOnly());
        Login(kId, kSecret);
        EXPECT_NE(mDialog.result(), QDialog::Accepted);
        ASSERT_EQ(mBoxes.Texts().size(), 1);
        const QString text = mBoxes.LastPlainText();
        // The dialog speaks the interface's language, Chinese here.
        EXPECT_EQ(mBoxes.Texts().last(), QObject::tr("ID_Account_Folder_Not_Writable").arg(folder.toHtmlEscaped()));
        EXPECT_TRUE(text.contains(folder)) << text.toStdString();
        EXPECT_NE(text, QObject::tr("ID_Account_In_Use")) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("ID_"))) << text.toStdString();
    }
    Login(kId, kSecret);
    EXPECT_EQ(mDialog.result(), QDialog::Accepted) << mBoxes.LastPlainText().toStdString();
}

// A lock file that power loss left empty or with a few zero bytes holds no
// running program: the sign-in takes it over and finds the queued rows.
TEST_F(LoginTest, ALockFileLeftEmptyOrUnreadableDoesNotShutTheAccountOut)
{
    const QString id = QString::fromLatin1(kId);
    // Opens the store directly, queues one row and closes it, so the sign-in below has a row to
    // find.
    ASSERT_TRUE(VCStorage::GetInstance().OpenDatabase(id, QString::fromLatin1(kSecret)));
    UploadItemInfo queued;
    queued.mediaID = QStringLiteral("preupload:queued");
    queued.filePath = QStringLiteral("/videos/queued.mp4");
    ASSERT_TRUE(VCStorage::GetInstance().UpdateUploadItem(queued));
    VCStorage::GetInstance().CloseDatabase();
    // Two leftovers: an empty lock file and one of four zero bytes.
    for (const QByteArray& left : {QByteArray(), QByteArray(4, '\0')}) {
        SCOPED_TRACE(left.size());
        QFile lock(VCStorage::GetAccountLockPath(id));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(left);
        lock.close();
        // Reset so acceptance seen below comes from this round's sign-in.
        mDialog.setResult(QDialog::Rejected);
        Login(kId, kSecret);
        EXPECT_EQ(mDialog.result(), QDialog::Accepted) << mBoxes.LastPlainText().toStdString();
        const QList<UploadItemInfo> records = VCStorage::GetInstance().ListUploadItems();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records[0].filePath, queued.filePath);
        // Closed at the end of each round so the next sign-in opens the store again with the new
        // lock file in place.
        VCStorage::GetInstance().CloseDatabase();
    }
    EXPECT_TRUE(mBoxes.Texts().isEmpty());
}

// A folder at the lock file's name fails the sign-in with its path, in the
// interface's language, and the box shows it whole.
TEST_F(LoginTest, AFolderAtTheLockFilesNameIsNamed)
{
    const QString path = VCStorage::GetAccountLockPath(QString::fromLatin1(kId));
    // A folder at the lock file's path; it must still be a folder after both sign-ins.
    ASSERT_TRUE(QDir().mkpath(path));
    mBoxes.KeepPictures();
    for (const char* language : {"english", "chinese"}) {
        SCOPED_TRACE(language);
        mDialog.findChild<QRadioButton*>(QLatin1String(language))->click();
        Login(kId, kSecret);
        EXPECT_NE(mDialog.result(), QDialog::Accepted);
        ASSERT_FALSE(mBoxes.Texts().isEmpty());
        EXPECT_EQ(mBoxes.Texts().last(), QObject::tr("ID_Account_Lock_Not_File").arg(path.toHtmlEscaped()));
        EXPECT_TRUE(mBoxes.LastPlainText().contains(path)) << mBoxes.LastPlainText().toStdString();
        EXPECT_FALSE(mBoxes.LastPlainText().contains(QStringLiteral("ID_")));
        const QPixmap shown = mBoxes.Pictures().last();
        // The box must fit within the screen's available width.
        EXPECT_LE(shown.width(), QApplication::primaryScreen()->availableSize().width());
        SaveScreenshot(shown, (std::string("login-lock-not-a-file-") + language + ".png").c_str());
    }
    EXPECT_EQ(mBoxes.Texts().size(), 2);
    EXPECT_NE(mBoxes.Texts().at(0), mBoxes.Texts().at(1));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// Each link shows its whole word in both languages, the two side by side at
// the form's right edge.
TEST_F(LoginTest, TheLinksFitTheirTextsInBothLanguages)
{
    // Shown so the labels have their laid-out geometry.
    mDialog.show();
    QLabel* doc = mDialog.findChild<QLabel*>(QStringLiteral("labelDocTips"));
    QLabel* signup = mDialog.findChild<QLabel*>(QStringLiteral("labelSignupTips"));
    for (const char* language : {"english", "chinese"}) {
        SCOPED_TRACE(language);
        mDialog.findChild<QRadioButton*>(QLatin1String(language))->click();
        for (QLabel* label : {doc, signup}) {
            QTextDocument shown;
            shown.setHtml(label->text());
            // Each label's inner width must hold the whole plain text, measured in its own font.
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(shown.toPlainText()))
                << shown.toPlainText().toStdString();
            EXPECT_GE(label->x(), 0);
        }
        // The doc link ends at x 419, and the gap from the signup link's right edge to it is 10
        // px; right() is x + width - 1, hence the - 1.
        EXPECT_EQ(doc->geometry().right(), 419);
        EXPECT_EQ(doc->x() - signup->geometry().right() - 1, 10);
        SaveScreenshot(mDialog, (std::string("login-dialog-links-") + language + ".png").c_str());
    }
}

TEST_F(LoginTest, SwitchingLanguageRetranslatesAndEmptiesOnlyTheId)
{
    QLineEdit* id = mDialog.findChild<QLineEdit*>(QStringLiteral("editAccessKeyID"));
    QLineEdit* secret = mDialog.findChild<QLineEdit*>(QStringLiteral("editAccessKeySecret"));
    // Chinese is the choice the dialog starts with.
    ASSERT_TRUE(mDialog.findChild<QRadioButton*>(QStringLiteral("chinese"))->isChecked());
    id->setText(QStringLiteral("typed"));
    secret->setText(QStringLiteral("kept"));
    mDialog.findChild<QRadioButton*>(QStringLiteral("english"))->click();
    EXPECT_EQ(mDialog.windowTitle(), QStringLiteral("ZorvikVodClient"));
    EXPECT_EQ(mDialog.findChild<QPushButton*>(QStringLiteral("btnLogin"))->text(), QStringLiteral("Login"));
    // Switching empties the id field but keeps the secret.
    EXPECT_EQ(id->text(), QString());
    EXPECT_EQ(secret->text(), QStringLiteral("kept"));
    EXPECT_TRUE(IsEnglishLanguage());
    SaveScreenshot(mDialog, "login-dialog-en.png");
}

} // namespace
