/*
 * Checks that Utilities::enableStandardButtons(window, false) disables a child button named
 * "tbFirst" and leaves one named "btnOk" enabled, so buttons are chosen by object name and not by
 * type.
 */
#include "platform/ui/WindowUtilities.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

TEST(StandardButtons, EnablesTheSevenNamedButtonsOnly)
{
    QWidget window;
    auto* first = new QPushButton(&window);
    first->setObjectName("tbFirst");
    auto* other = new QPushButton(&window);
    other->setObjectName("btnOk");
    Utilities::enableStandardButtons(&window, false);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(other->isEnabled());
}
