// The main of the client's test programs: a Qt application object lives for the
// whole run, as in the program. KUV_TEST_GUI picks QApplication over
// QCoreApplication.
#include <gtest/gtest.h>

#include "utils/VCStorage.h"

#ifdef KUV_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char* argv[])
{
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // As the program does: the store goes before the application object.
    VCStorage::GetInstance().CloseDatabase();
    return result;
}
