#include <gtest/gtest.h>

#include <QCoreApplication>

// Core tests run without a display and without a widget application.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
