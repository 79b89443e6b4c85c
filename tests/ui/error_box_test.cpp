// SPDX-License-Identifier: MIT
// The real error box, inspected while it is up and then dismissed with OK.
#include "error_box.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "form1.h"
#include "testing_application.h"

namespace {

// Shows the box and runs `inspect` on it once it is on the screen.
void ShowAndInspect(const QString& text, const std::function<void(QMessageBox&)>& inspect, QWidget* owner = nullptr) {
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspect(*box);
        inspected = true;
        box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(text, "Funkce", owner);
    EXPECT_TRUE(inspected);
}

void ExpectOneOkButton(QMessageBox& box) {
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_EQ(box.windowTitle(), "Funkce");
    EXPECT_EQ(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box.buttons().size(), 1);
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
}

QString WithoutIsolates(QString text) { return text.remove(QChar(0x2068)).remove(QChar(0x2069)); }

// Whether `text` is shown by a visible part of the box that a screen reader
// reads: a label's name or a text view's content (where the isolates, being
// invisible and silent, may stand around the user's text).
bool ShownToScreenReaders(QAccessibleInterface* part, const QString& text) {
    if (part->state().invisible) return false;
    if (part->text(QAccessible::Name) == text) return true;
    if (QAccessibleTextInterface* view = part->textInterface())
        if (WithoutIsolates(view->text(0, view->characterCount())) == text) return true;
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

// However long the text: one OK button, reachable, the box on the screen,
// and the message whole, for the eye and for a screen reader.
void ExpectUsableAndWhole(QMessageBox& box, const QString& text) {
    ExpectOneOkButton(box);
    EXPECT_EQ(WithoutIsolates(box.text()), text);
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.width() << "x" << box.height();
    QPushButton* ok = static_cast<QPushButton*>(box.button(QMessageBox::Ok));
    EXPECT_TRUE(ok->isVisible());
    EXPECT_TRUE(box.rect().contains(QRect(ok->mapTo(&box, QPoint()), ok->size())));
    ExpectReadableByScreenReaders(box, text);
}

TEST(ErrorBoxTest, ShowsTheTextAsItIs) {
    const QString text = "'<b>1</b>&amp;' is not a valid floating point value.";
    ShowAndInspect(text, [&](QMessageBox& box) {
        ExpectOneOkButton(box);
        EXPECT_EQ(WithoutIsolates(box.text()), text);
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
        ShowAndInspect(text, [&](QMessageBox& box) { ExpectUsableAndWhole(box, text); });
    }
}

// Megabytes of text are shown in short lines that scroll; the box fits on the
// screen, and the message reaches a screen reader whole. Every line isolates
// its part of the user's text, so that the right-to-left override in it
// cannot reach the program's words on the last line.
TEST(ErrorBoxTest, ShowsMegabytesOfTextInShortLines) {
    const QString words = "' is not a valid floating point value.";
    const QString input = QString(1 << 20, QLatin1Char('x')) + QChar(0x202E) + QChar(0x2067) + "abc";
    const QString text = "'" + input + words;
    ShowAndInspect(text, [&](QMessageBox& box) {
        ExpectUsableAndWhole(box, text);

        auto* view = box.findChild<QPlainTextEdit*>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        const QStringList lines = view->toPlainText().split(QLatin1Char('\n'));
        EXPECT_GT(lines.size(), 1000);
        EXPECT_EQ(WithoutIsolates(lines.join(QString())), text);
        EXPECT_TRUE(lines.back().endsWith(words));
        for (const QString& line : lines) {
            qsizetype open = 0;
            for (QChar c : line) {
                if (c.unicode() >= 0x2066 && c.unicode() <= 0x2068) ++open;
                if (c.unicode() == 0x2069) --open;
                ASSERT_GE(open, 0) << line.toStdString();
            }
            ASSERT_EQ(open, 0) << line.toStdString();
        }
    });
}

TEST(ErrorBoxTest, IsolatesTheUsersTextFromTheProgramsWords) {
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069)), rli(QChar(0x2067));
    const QString words = "' is not a valid floating point value.";
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"'abc" + words, "'" + fsi + "abc" + pdi + words},
        {"'" + words, "'" + fsi + pdi + words},
        {"''" + words, "'" + fsi + "'" + pdi + words},
        // The user's own closers and openers are paired, so that they cannot
        // end the isolate early or carry it past the user's text.
        {"'" + pdi + pdi + "x" + words, "'" + fsi + fsi + fsi + pdi + pdi + "x" + pdi + words},
        {"'" + rli + "x" + words, "'" + fsi + rli + "x" + pdi + pdi + words},
        {"'" + rli + pdi + words, "'" + fsi + rli + pdi + pdi + words},
        // Messages that repeat no text of the user's stay as they are.
        {"Floating point overflow.", "Floating point overflow."},
        {"'", "'"},
        {words, words},
    };
    for (const auto& c : cases) EXPECT_EQ(WithUserTextIsolated(c.text), c.shown) << c.text.toStdString();
}

// The x-positions at which the characters [from, to) of `text` begin, laid
// out in one line as the box's label lays it out.
std::vector<qreal> CharacterPositions(const QString& text, const QFont& font, int from, int to) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    std::vector<qreal> positions;
    for (int i = from; i < to; ++i) positions.push_back(line.cursorToX(i));
    return positions;
}

// A right-to-left override in the field would turn the rest of the message
// around ("eulav tniop gnitaolf dilav a ton si '"); in the box the program's
// words read left to right after the user's text, whatever it holds.
TEST(ErrorBoxTest, NoCharacterOfTheUsersTextReordersTheProgramsWords) {
    const QString words = "' is not a valid floating point value.";
    const QString users[] = {QString(QChar(0x202E)) + "abc", QString(QChar(0x2069)) + QChar(0x202E),
                             QString(QChar(0x2067)) + QString::fromUtf8("\xd7\xa9\xd7\x9c")};
    for (const QString& user : users) {
        const QString text = "'" + user + words;
        ShowAndInspect(text, [&](QMessageBox& box) {
            QLabel* label = nullptr;
            for (QLabel* candidate : box.findChildren<QLabel*>())
                if (candidate->text() == box.text()) label = candidate;
            ASSERT_NE(label, nullptr);
            const QString shown = label->text();
            const int start = int(shown.size() - words.size());
            const std::vector<qreal> x = CharacterPositions(shown, label->font(), start, int(shown.size()));
            EXPECT_TRUE(std::is_sorted(x.begin(), x.end()) && x.front() < x.back())
                << "the message's own words are laid out right to left";
            const std::vector<qreal> before = CharacterPositions(shown, label->font(), 0, start);
            EXPECT_LE(*std::max_element(before.begin(), before.end()), x.front())
                << "the user's text stands right of the message's words";
        });
    }
}

// The box goes with the main window, also when another window is active or
// none is (as on a Wayland desktop that activates nothing).
TEST(ErrorBoxTest, BelongsToTheMainWindow) {
    QWidget main;
    ShowAndInspect(
        "Floating point overflow.",
        [&](QMessageBox& box) {
            EXPECT_EQ(box.parentWidget(), &main);
            EXPECT_TRUE(box.windowFlags() & Qt::Dialog);
        },
        &main);

    if (!App().MainForm()) App().CreateForm(Form1);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), App().MainForm());
        inspected = true;
        box->button(QMessageBox::Ok)->click();
    });
    App().Guard([] { throw std::overflow_error("Floating point overflow"); });
    EXPECT_TRUE(inspected);
}

}  // namespace
