/*
 * Runs the tests under a QApplication, or a QGuiApplication when DOSSARA_TEST_WITHOUT_WIDGETS is
 * defined, offscreen unless QT_QPA_PLATFORM is set.
 */
#include <gtest/gtest.h>

#ifdef DOSSARA_TEST_WITHOUT_WIDGETS
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
