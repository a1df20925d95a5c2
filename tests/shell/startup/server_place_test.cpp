#include "data/AppGlobals.h"
#include "data/PathFile.h"
#include "shell/startup/Startup.h"
#include "support/PgTestServer.h"
#include "support/ScriptedMessages.h"
#include "tools/NewInstallation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// DIADROMH.DAT naming a server connection instead of a folder.
namespace {

struct ProgramWithPathFile
{
    explicit ProgramWithPathFile(const QString &firstLine)
    {
        QFile f(programDir.filePath(QStringLiteral("DIADROMH.DAT")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(firstLine.toUtf8() + "\r\n");
    }
    QTemporaryDir programDir;
    QTemporaryDir configDir;
    pathfile::Places places{programDir.path(), configDir.path()};
};

} // namespace

TEST(ServerPlace, ABookOnTheServerGoesOnToTheLogInWithTheConnectionKeptAsWritten)
{
    const QString connection = PgTestServer::instance().createDatabase();
    newinstall::createDatabases(connection, globals().DbPassword);
    ProgramWithPathFile program(connection);
    ScriptedMessages boxes;
    EXPECT_EQ(startup::findDataFolder(program.places), startup::Outcome::ShowLogin);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(globals().DataPath, connection);
}

TEST(ServerPlace, NoBookOrNoServerIsSaidInGreekAndOfferedAgain)
{
    const QString empty = PgTestServer::instance().createDatabase();
    ProgramWithPathFile noBook(empty);
    ScriptedMessages boxes;
    // The first answer tries again (the book is made meanwhile), so the second look finds it.
    boxes.answerNext(msg::Answer::Yes);
    boxes.whileNextShown([&] { newinstall::createDatabases(empty, globals().DbPassword); });
    EXPECT_EQ(startup::findDataFolder(noBook.places), startup::Outcome::ShowLogin);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("δεν περιέχει βιβλίο"))) << boxes.last().text.toStdString();

    QTemporaryDir nothingListens;
    ProgramWithPathFile noServer(QStringLiteral("host=%1 port=5432 dbname=x").arg(nothingListens.path()));
    boxes.clear();
    boxes.answerNext(msg::Answer::No);
    EXPECT_EQ(startup::findDataFolder(noServer.places), startup::Outcome::End);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("δεν απαντά"))) << boxes.last().text.toStdString();

    ProgramWithPathFile refused(empty + QStringLiteral(" user=nobody_here"));
    boxes.clear();
    boxes.answerNext(msg::Answer::No);
    EXPECT_EQ(startup::findDataFolder(refused.places), startup::Outcome::End);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("αρνήθηκε"))) << boxes.last().text.toStdString();
}

TEST(ServerPlace, APasswordInThePathFileIsRefusedAndNeverShown)
{
    for (const QString &line : {QStringLiteral("postgresql://kelvora:s3cret@db.example/book"),
                                QStringLiteral("host=db.example dbname=book password=s3cret"),
                                QStringLiteral("postgresql://db.example/book?sslmode=verify-full&password=s3cret")}) {
        ProgramWithPathFile program(line);
        ScriptedMessages boxes;
        EXPECT_EQ(startup::findDataFolder(program.places), startup::Outcome::End) << line.toStdString();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("κωδικό πρόσβασης")));
        EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("s3cret")));
    }
}
