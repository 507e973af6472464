#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

// The offscreen platform is up and windows can be shown without a display.
TEST(GuiSmoke, OffscreenWindowShows) {
    QWidget w;
    w.resize(100, 50);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::platformName(), QStringLiteral("offscreen"));
}
