// The real error box, inspected while it is up and then dismissed with OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>

#include "error_box.h"

namespace {

// Shows the box and runs `inspect` on it once it is on the screen.
void ShowAndInspect(const QString& text, const std::function<void(QMessageBox&)>& inspect) {
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspect(*box);
        inspected = true;
        box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(text, "Funkce");
    EXPECT_TRUE(inspected);
}

void ExpectOneOkButton(QMessageBox& box) {
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_EQ(box.windowTitle(), "Funkce");
    EXPECT_EQ(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
}

TEST(ErrorBoxTest, ShowsTheTextAsItIs) {
    const QString text = "'<b>1</b>&amp;' is not a valid floating point value.";
    ShowAndInspect(text, [&](QMessageBox& box) {
        ExpectOneOkButton(box);
        EXPECT_EQ(box.text(), text);
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
    });
}

// The box for a very long input must still fit on the screen with its OK
// button in view, whether or not the text has places to break.
TEST(ErrorBoxTest, StaysOnTheScreenWithAVeryLongText) {
    const QString unbroken = QString(30000, QLatin1Char('x'));
    const QString words = QString("1 2 ").repeated(7500);
    for (const QString& input : {unbroken, words}) {
        const QString text = "'" + input + "' is not a valid floating point value.";
        ShowAndInspect(text, [&](QMessageBox& box) {
            ExpectOneOkButton(box);
            EXPECT_EQ(box.text(), text);
            const QRect screen = box.screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.width() << "x" << box.height();
            QPushButton* ok = static_cast<QPushButton*>(box.button(QMessageBox::Ok));
            EXPECT_TRUE(ok->isVisible());
            EXPECT_TRUE(box.rect().contains(QRect(ok->mapTo(&box, QPoint()), ok->size())));
        });
    }
}

}  // namespace
