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
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "error_kind.h"
#include "errors.h"
#include "form1.h"
#include "testing_application.h"

namespace {

const QString kWords = "' is not a valid floating point value.";

// The box's text for a text that is not a number, as the core raises it.
ErrorText NotANumber(const QString& user) {
    try {
        funkce::Raise(funkce::ErrorKind::kConvertError, user.toStdString());
    } catch (const funkce::Exception& error) {
        return ErrorTextOf(error);
    }
}

// Shows the box and runs `inspect` on it once it is on the screen.
void ShowAndInspect(const ErrorText& text, const std::function<void(QMessageBox&)>& inspect, QWidget* owner = nullptr) {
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

// What shows the text: the box's label, or the view in its place.
struct Shown {
    bool inLabel;
    QStringList viewLines;  // the view's lines, where a view shows the text
};

Shown WhatShows(QMessageBox& box) {
    auto* view = box.findChild<QPlainTextEdit*>();
    if (!view || !view->isVisible()) return {true, {}};
    return {false, view->toPlainText().split(QLatin1Char('\n'))};
}

TEST(ErrorBoxTest, ShowsTheTextAsItIs) {
    const ErrorText text = NotANumber("<b>1</b>&amp;");
    ASSERT_EQ(text.Whole(), "'<b>1</b>&amp;" + kWords);
    ShowAndInspect(text, [&](QMessageBox& box) {
        ExpectOneOkButton(box);
        EXPECT_EQ(WithoutIsolates(box.text()), text.Whole());
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_TRUE(WhatShows(box).inLabel);
        ExpectReadableByScreenReaders(box, text.Whole());
    });
}

// The box for a very long input must still fit on the screen with its OK
// button in view, whether or not the text has places to break.
TEST(ErrorBoxTest, StaysOnTheScreenWithAVeryLongText) {
    const QString unbroken = QString(30000, QLatin1Char('x'));
    const QString words = QString("1 2 ").repeated(7500);
    for (const QString& input : {unbroken, words}) {
        const ErrorText text = NotANumber(input);
        ShowAndInspect(text, [&](QMessageBox& box) {
            ExpectUsableAndWhole(box, text.Whole());
            EXPECT_FALSE(WhatShows(box).inLabel);
        });
    }
}

// A word too wide for the label goes into the view, which is as tall as the
// text and no taller: all of it in sight, no scrolling.
TEST(ErrorBoxTest, IsNoTallerThanItsText) {
    const ErrorText text = NotANumber(QString(400, QLatin1Char('x')));
    ShowAndInspect(text, [&](QMessageBox& box) {
        ExpectUsableAndWhole(box, text.Whole());
        auto* view = box.findChild<QPlainTextEdit*>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
        EXPECT_LT(box.frameGeometry().height(), box.screen()->availableGeometry().height() * 2 / 3);
    });
}

// Up to 100000 characters the text is laid out whole; one more, and the box
// shows it in short lines, each isolated, without ever laying it out whole.
// (The text has short paragraphs: one paragraph of 100000 characters would
// take the label seconds to measure.)
TEST(ErrorBoxTest, ShortLinesBeginAfterAHundredThousandCharacters) {
    const qsizetype wordsLength = NotANumber("").Whole().size();
    for (const qsizetype length : {qsizetype(100000), qsizetype(100001)}) {
        const ErrorText text = NotANumber(QString("123456789\n").repeated(10000).left(length - wordsLength));
        ASSERT_EQ(text.Whole().size(), length);
        ShowAndInspect(text, [&](QMessageBox& box) {
            ExpectUsableAndWhole(box, text.Whole());
            auto* view = box.findChild<QPlainTextEdit*>();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->toPlainText(), length > 100000 ? InShortIsolatedLines(text) : WithUserTextIsolated(text));
        });
    }
}

// Megabytes of text are shown in short lines that scroll; the box fits on the
// screen, and the message reaches a screen reader whole. Every line isolates
// its part of the user's text, so that the right-to-left override in it
// cannot reach the program's words on the last line.
TEST(ErrorBoxTest, ShowsMegabytesOfTextInShortLines) {
    const QString input = QString(1 << 20, QLatin1Char('x')) + QChar(0x202E) + QChar(0x2067) + "abc";
    const ErrorText text = NotANumber(input);
    ShowAndInspect(text, [&](QMessageBox& box) {
        ExpectUsableAndWhole(box, text.Whole());

        const QStringList lines = WhatShows(box).viewLines;
        EXPECT_GT(lines.size(), 1000);
        EXPECT_EQ(WithoutIsolates(lines.join(QString())), text.Whole());
        EXPECT_TRUE(lines.back().endsWith(kWords));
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

// The error carries the user's text apart from the program's words: the box
// need not search its text for it, and a message that merely looks like the
// conversion error's repeats nothing of the user's.
TEST(ErrorBoxTest, TakesTheUsersTextFromTheError) {
    const ErrorText converted = NotANumber(QString::fromUtf8("1,5\xe2\x82\xac' is not"));
    EXPECT_EQ(converted.before, "'");
    EXPECT_EQ(converted.user, QString::fromUtf8("1,5\xe2\x82\xac' is not"));
    EXPECT_EQ(converted.after, kWords);

    const ErrorText lookalike = ErrorTextOf(funkce::Exception("'abc' is not a valid floating point value"));
    EXPECT_EQ(lookalike.before, "'abc" + kWords);
    EXPECT_FALSE(lookalike.user);
    EXPECT_EQ(WithUserTextIsolated(lookalike), lookalike.before);
    EXPECT_EQ(InShortIsolatedLines(lookalike), lookalike.before);
}

// Every character that opens an isolate (LRI, RLI, FSI) gets its closer, and
// every stray closer (PDI) its opener; the characters beside them in the
// code chart are no isolates.
TEST(ErrorBoxTest, IsolatesTheUsersTextFromTheProgramsWords) {
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    const struct {
        QString user;
        QString shown;
    } cases[] = {
        {"abc", fsi + "abc" + pdi},
        {"", fsi + pdi},
        {"'", fsi + "'" + pdi},
        {pdi + pdi + "x", fsi + fsi + fsi + pdi + pdi + "x" + pdi},
        {QChar(0x2066) + QString("x"), fsi + QChar(0x2066) + "x" + pdi + pdi},
        {QChar(0x2067) + QString("x"), fsi + QChar(0x2067) + "x" + pdi + pdi},
        {fsi + "x", fsi + fsi + "x" + pdi + pdi},
        {QChar(0x2067) + pdi, fsi + QChar(0x2067) + pdi + pdi},
        {pdi + QChar(0x2067), fsi + fsi + pdi + QChar(0x2067) + pdi + pdi},
        {QChar(0x2065) + QString("x"), fsi + QChar(0x2065) + "x" + pdi},
        {QChar(0x206A) + QString("x"), fsi + QChar(0x206A) + "x" + pdi},
    };
    for (const auto& c : cases) {
        const ErrorText text = NotANumber(c.user);
        EXPECT_EQ(WithUserTextIsolated(text), "'" + c.shown + kWords) << c.user.toStdString();
    }
    EXPECT_EQ(WithUserTextIsolated({"Floating point overflow.", std::nullopt, ""}), "Floating point overflow.");
}

// A long text's lines: at most 100 characters, a character outside the
// basic plane never split, each line isolated.
TEST(ErrorBoxTest, BreaksLongTextIntoLinesOfAHundredCharacters) {
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    const QString x99(99, QLatin1Char('x')), x100(100, QLatin1Char('x'));
    const QString smiley = QString::fromUtf8("\xf0\x9f\x98\x80");  // two UTF-16 units
    const struct {
        QString user;
        QStringList lines;
    } cases[] = {
        {x100, {"'" + fsi + x100 + pdi + kWords}},
        {x100 + "y", {"'" + fsi + x100 + pdi, fsi + "y" + pdi + kWords}},
        {x99 + smiley, {"'" + fsi + x99 + pdi, fsi + smiley + pdi + kWords}},
        {x99 + "y" + smiley, {"'" + fsi + x99 + "y" + pdi, fsi + smiley + pdi + kWords}},
        {"", {"'" + fsi + pdi + kWords}},
        // The isolates of a line close within it.
        {x99 + QChar(0x202E) + "y", {"'" + fsi + x99 + QChar(0x202E) + pdi, fsi + "y" + pdi + kWords}},
        {x99 + QChar(0x2067) + "y", {"'" + fsi + x99 + QChar(0x2067) + pdi + pdi, fsi + "y" + pdi + kWords}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InShortIsolatedLines(NotANumber(c.user)).split(QLatin1Char('\n')), c.lines) << c.user.size();
}

// Every character of the bidirectional class "paragraph separator" ends a
// line, the line break standing for it; other breaks and controls do not.
TEST(ErrorBoxTest, EndsALineWhereTheUsersTextEndsAParagraph) {
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    for (const char16_t separator : {u'\u000A', u'\u000D', u'\u001C', u'\u001D', u'\u001E', u'\u0085', u'\u2029'}) {
        const QStringList lines = InShortIsolatedLines(NotANumber(QString("a") + QChar(separator) + "b")).split('\n');
        EXPECT_EQ(lines, QStringList({"'" + fsi + "a" + pdi, fsi + "b" + pdi + kWords})) << int(separator);
        EXPECT_EQ(InShortIsolatedLines(NotANumber(QString("a") + QChar(separator))).split('\n'),
                  QStringList({"'" + fsi + "a" + pdi, fsi + pdi + kWords}))
            << int(separator);
    }
    for (const char16_t other : {u'\u0009', u'\u000B', u'\u000C', u'\u001F', u'\u2028', u'\u0084', u'\u0086'}) {
        const QString user = QString("a") + QChar(other) + "b";
        EXPECT_EQ(InShortIsolatedLines(NotANumber(user)), "'" + fsi + user + pdi + kWords) << int(other);
    }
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
    const QString users[] = {QString(QChar(0x202E)) + "abc", QString(QChar(0x2069)) + QChar(0x202E),
                             QString(QChar(0x2067)) + QString::fromUtf8("\xd7\xa9\xd7\x9c")};
    for (const QString& user : users) {
        ShowAndInspect(NotANumber(user), [&](QMessageBox& box) {
            QLabel* label = nullptr;
            for (QLabel* candidate : box.findChildren<QLabel*>())
                if (candidate->text() == box.text()) label = candidate;
            ASSERT_NE(label, nullptr);
            const QString shown = label->text();
            const int start = int(shown.size() - kWords.size());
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
        {"Floating point overflow.", std::nullopt, ""},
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
