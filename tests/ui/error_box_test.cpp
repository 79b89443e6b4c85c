// The real error box, inspected while it is up and then dismissed with OK.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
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

// Whether `text` is shown by a visible part of the box that a screen reader
// reads: a label's name or a text view's content.
bool ShownToScreenReaders(QAccessibleInterface* part, const QString& text) {
    if (part->state().invisible) return false;
    if (part->text(QAccessible::Name) == text) return true;
    if (QAccessibleTextInterface* view = part->textInterface())
        if (view->text(0, view->characterCount()) == text) return true;
    for (int i = 0; i < part->childCount(); ++i)
        if (ShownToScreenReaders(part->child(i), text)) return true;
    return false;
}

// A screen reader announces the box as an alert under its caption and finds
// its text both on the box and, once the box has settled, on the part that
// shows it.
void ExpectReadableByScreenReaders(QMessageBox& box, const QString& text) {
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), "Funkce");
    EXPECT_EQ(alert->text(QAccessible::Description), text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownToScreenReaders(alert, text); }, 2000));
}

TEST(ErrorBoxTest, ShowsTheTextAsItIs) {
    const QString text = "'<b>1</b>&amp;' is not a valid floating point value.";
    ShowAndInspect(text, [&](QMessageBox& box) {
        ExpectOneOkButton(box);
        EXPECT_EQ(box.text(), text);
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        ExpectReadableByScreenReaders(box, text);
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
            ExpectReadableByScreenReaders(box, text);
        });
    }
}

}  // namespace
