#include <gtest/gtest.h>

#include <QGuiApplication>

// Tests of code that paints (reports, the demo's pictures) without windows:
// a QGuiApplication on the offscreen platform, and no widget application.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
