// SPDX-License-Identifier: MIT
// The real error box, inspected while it is up and then dismissed with OK.
#include "error_box.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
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

// The text with isolates where the user's text needs them, in one line.
QString Isolated(const ErrorText& text) {
    return InIsolatedLines(text, std::numeric_limits<qreal>::infinity(), [](char32_t) { return qreal(0); }).Text();
}

QPushButton* Ok(QDialog& box) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

QPlainTextEdit* View(QDialog& box) { return box.findChild<QPlainTextEdit*>(); }

// Shows the box and runs `inspect` on it once it is on the screen.
void ShowAndInspect(const ErrorText& text, const std::function<void(QDialog&)>& inspect, QWidget* owner = nullptr) {
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_NE(Ok(*box), nullptr);
        inspect(*box);
        inspected = true;
        Ok(*box)->click();
    });
    ShowErrorBox(text, "Funkce", owner);
    EXPECT_TRUE(inspected);
}

// The caption, the style's critical icon, the text in a view and one OK
// button, modal to the whole application.
void ExpectOneOkButton(QDialog& box) {
    EXPECT_EQ(box.windowTitle(), "Funkce");
    const QImage critical = box.style()
                                ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box)
                                .pixmap(box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box))
                                .toImage();
    int icons = 0;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->pixmap().toImage() != critical) continue;
        ++icons;
        // Whole, not cut by a box only as tall as a line of text.
        const QRect shown = label->visibleRegion().boundingRect();
        EXPECT_GE(shown.height(), label->pixmap().deviceIndependentSize().height()) << "the icon is cut";
    }
    EXPECT_EQ(icons, 1) << "the critical icon";
    auto* buttons = box.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    EXPECT_EQ(buttons->buttons().size(), 1);
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    ASSERT_NE(View(box), nullptr);
    EXPECT_TRUE(View(box)->isVisible());
    EXPECT_TRUE(View(box)->isReadOnly());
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
void ExpectReadableByScreenReaders(QDialog& box, const QString& text) {
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), "Funkce");
    EXPECT_EQ(alert->text(QAccessible::Description), text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownToScreenReaders(alert, text); }, 2000));
}

// However long the text: one OK button, reachable, the box on the screen,
// and the message whole, for the eye and for a screen reader.
void ExpectUsableAndWhole(QDialog& box, const QString& text) {
    ExpectOneOkButton(box);
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.width() << "x" << box.height();
    QPushButton* ok = Ok(box);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_TRUE(box.rect().contains(QRect(ok->mapTo(&box, QPoint()), ok->size())));
    ExpectReadableByScreenReaders(box, text);
}

QStringList ViewLines(QDialog& box) { return View(box)->toPlainText().split(QLatin1Char('\n')); }

TEST(ErrorBoxTest, ShowsTheTextAsItIs) {
    const ErrorText text = NotANumber("<b>1</b>&amp;");
    ASSERT_EQ(text.Whole(), "'<b>1</b>&amp;" + kWords);
    ShowAndInspect(text, [&](QDialog& box) {
        ExpectOneOkButton(box);
        EXPECT_EQ(View(box)->toPlainText(), text.Whole());
        EXPECT_EQ(View(box)->verticalScrollBar()->maximum(), 0);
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
        ShowAndInspect(text, [&](QDialog& box) { ExpectUsableAndWhole(box, text.Whole()); });
    }
}

// A word too wide for the box breaks in the view, which is as tall as the
// text and no taller: all of it in sight, no scrolling.
TEST(ErrorBoxTest, IsNoTallerThanItsText) {
    const ErrorText text = NotANumber(QString(400, QLatin1Char('x')));
    ShowAndInspect(text, [&](QDialog& box) {
        ExpectUsableAndWhole(box, text.Whole());
        EXPECT_EQ(View(box)->verticalScrollBar()->maximum(), 0);
        EXPECT_LT(box.frameGeometry().height(), box.screen()->availableGeometry().height() * 2 / 3);
    });
}

// Up to 100000 characters the box measures the text and is as wide as its
// lines; one more, and the box is half the screen wide without measuring it.
// Either way the view shows the message as it is, its paragraphs on lines of
// their own.
TEST(ErrorBoxTest, ALongTextIsNotMeasuredFromAHundredThousandAndOneCharacters) {
    const qsizetype wordsLength = NotANumber("").Whole().size();
    for (const qsizetype length : {qsizetype(100000), qsizetype(100001)}) {
        const ErrorText text = NotANumber(QString("123456789\n").repeated(10000).left(length - wordsLength));
        ASSERT_EQ(text.Whole().size(), length);
        ShowAndInspect(text, [&](QDialog& box) {
            ExpectUsableAndWhole(box, text.Whole());
            EXPECT_EQ(View(box)->toPlainText(), text.Whole());
            EXPECT_EQ(box.frameGeometry().width() >= box.screen()->availableGeometry().width() / 2, length > 100000)
                << box.frameGeometry().width();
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
    ShowAndInspect(text, [&](QDialog& box) {
        ExpectUsableAndWhole(box, text.Whole());

        const QStringList lines = ViewLines(box);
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

// Triggers the box's menu's entry `name` where the menu opens on `widget`.
void ChooseFromMenu(QWidget* widget, const QString& name) {
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu";
        for (QAction* action : menu->actions())
            if (action->text() == name) {
                chosen = true;
                action->trigger();
            }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &event);
    EXPECT_TRUE(chosen) << "no entry " << name.toStdString();
}

QString CopiedAfter(const std::function<void()>& copy) {
    QApplication::clipboard()->setText("nothing copied");
    copy();
    return QApplication::clipboard()->text();
}

// What the user copies from the box is the message as it is, none of the
// box's isolates or line breaks: with Ctrl+C as the box opens (the focus on
// OK, nothing selected: the whole message), with its menu on the text and
// beside it, with all selected by the keys, and with a stretch selected by
// the mouse. Short and long, with isolates and without.
TEST(ErrorBoxTest, CopiesAsTheMessage) {
    const QString rlo(QChar(0x202E)), hebrew = QString::fromUtf8("\xd7\xa9\xd7\x9c");
    const QString users[] = {
        "1,5",
        QString(6000, QLatin1Char('1')),
        hebrew + " 1,5",
        QString(2000, QLatin1Char('7')) + rlo + "\r\n" + hebrew,
        QString(150000, QLatin1Char('1')),
        QString(150000, QLatin1Char('1')) + rlo + "x\ny",
    };
    for (const QString& user : users) {
        const ErrorText text = NotANumber(user);
        const QString whole = text.Whole();
        SCOPED_TRACE(whole.size());
        ShowAndInspect(text, [&](QDialog& box) {
            QPlainTextEdit* view = View(box);
            ASSERT_EQ(box.focusWidget(), Ok(box))
                << (box.focusWidget() ? box.focusWidget()->metaObject()->className() : "none");
            EXPECT_TRUE(CopiedAfter([&] { QTest::keyClick(Ok(box), Qt::Key_C, Qt::ControlModifier); }) == whole)
                << "Ctrl+C as the box opens";
            EXPECT_TRUE(CopiedAfter([&] { ChooseFromMenu(view->viewport(), "&Copy"); }) == whole) << "the menu";
            EXPECT_TRUE(CopiedAfter([&] { ChooseFromMenu(&box, "&Copy"); }) == whole) << "the menu beside the text";
            view->setFocus();
            EXPECT_TRUE(CopiedAfter([&] {
                            QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
                            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
                        }) == whole)
                << "all selected by the keys";
            // The first characters, selected by the mouse: the message's
            // first characters, without the box's isolates.
            QTextCursor tenth(view->document());
            tenth.setPosition(std::min(10, view->document()->characterCount() - 1));
            const QPoint from = view->cursorRect(QTextCursor(view->document())).center();
            const QPoint to = view->cursorRect(tenth).center();
            const QString copied = CopiedAfter([&] {
                QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
                QTest::mouseMove(view->viewport(), to);
                QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
                QTest::keyClick(Ok(box), Qt::Key_C, Qt::ControlModifier);
            });
            EXPECT_GE(copied.size(), 3) << copied.toStdString();
            EXPECT_TRUE(whole.startsWith(copied)) << copied.toStdString();
            // A part of a very long text, shown in lines the box broke: the
            // second and third lines, of the user's text alone, as one.
            if (whole.size() <= 100000) return;
            QTextCursor cursor(view->document()->findBlockByNumber(1));
            cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            view->setTextCursor(cursor);
            const QString second2 = cursor.document()->findBlockByNumber(1).text();
            const QString third = cursor.document()->findBlockByNumber(2).text();
            EXPECT_EQ(CopiedAfter([&] { view->copy(); }), WithoutIsolates(second2) + WithoutIsolates(third));
        });
    }
}

// A very long text wraps evenly: every line of the view fills its width
// (within a character or two) and the view never wraps one of them again,
// which would leave a short piece on a line of its own.
TEST(ErrorBoxTest, WrapsAVeryLongTextEvenly) {
    const QString users[] = {QString(150000, QLatin1Char('1')),
                             QString("1,5 mW ").repeated(20000) + QString::fromUtf8("\xd7\xa9")};
    for (const QString& user : users) {
        const ErrorText text = NotANumber(user);
        ShowAndInspect(text, [&](QDialog& box) {
            QPlainTextEdit* view = View(box);
            // Such a text scrolls: the lines must fit beside the scroll bar.
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->verticalScrollBar()->isVisible(); }));
            const QFontMetricsF metrics(view->font());
            const qreal widest = std::max({metrics.horizontalAdvance('m'), metrics.horizontalAdvance('W'),
                                           metrics.horizontalAdvance(QString::fromUtf8("\xd7\xa9"))});
            const int width = view->viewport()->width();
            const QAbstractTextDocumentLayout* layout = view->document()->documentLayout();
            int block = 0;
            for (QTextBlock line = view->document()->begin(); line.isValid() && block < 300;
                 line = line.next(), ++block) {
                layout->blockBoundingRect(line);  // lays the line out
                ASSERT_EQ(line.layout()->lineCount(), 1) << "line " << block << " wraps";
                EXPECT_LE(line.layout()->lineAt(0).naturalTextWidth(), width) << "line " << block;
                EXPECT_GE(line.layout()->lineAt(0).naturalTextWidth(), width - 3 * widest) << "line " << block;
            }
            EXPECT_EQ(block, 300);
        });
    }
}

// The error carries the user's text apart from the program's words: the box
// need not search its text for it, and a message that merely looks like the
// conversion error's repeats nothing of the user's.
TEST(ErrorBoxTest, TakesTheUsersTextFromTheError) {
    const ErrorText converted = NotANumber(QString::fromUtf8("1,5\xe2\x82\xac' is not"));
    EXPECT_EQ(converted.before, "'");
    EXPECT_EQ(converted.user, QString::fromUtf8("1,5\xe2\x82\xac' is not"));
    EXPECT_EQ(converted.after, kWords);

    const ErrorText lookalike = ErrorTextOf(funkce::Exception(QString::fromUtf8("'\xd7\xa9' is not").toStdString()));
    EXPECT_EQ(lookalike.before, QString::fromUtf8("'\xd7\xa9' is not."));
    EXPECT_FALSE(lookalike.user);
    EXPECT_EQ(Isolated(lookalike), lookalike.before);
    EXPECT_EQ(InIsolatedLines(lookalike, 1, [](char32_t) { return 1; }).Text(), lookalike.before);
}

// A user's text that holds a character of a right-to-left class, an Arabic
// number or an explicit embedding, override or isolate stands between
// isolates; every character that opens an isolate (LRI, RLI, FSI) gets its
// closer, and every stray closer (PDI) its opener. Any other text is shown
// as it is, so that it copies as it is; the characters beside the isolates
// in the code chart are no isolates.
TEST(ErrorBoxTest, IsolatesTheUsersTextFromTheProgramsWords) {
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    const QString hebrew = QString::fromUtf8("\xd7\xa9"), arabicDigit(QChar(0x0660));
    const struct {
        QString user;
        QString shown;
    } cases[] = {
        {"abc", "abc"},
        {"", ""},
        {"'", "'"},
        {"1,5 -e\t", "1,5 -e\t"},
        {QString(QChar(0x200E)) + "1", QString(QChar(0x200E)) + "1"},  // LRM: left to right
        {hebrew, fsi + hebrew + pdi},
        {"1" + arabicDigit, fsi + "1" + arabicDigit + pdi},
        {QString(QChar(0x200F)), fsi + QChar(0x200F) + pdi},              // RLM: right to left
        {QString(QChar(0x202A)) + "x", fsi + QChar(0x202A) + "x" + pdi},  // LRE
        {QString(QChar(0x202C)), fsi + QChar(0x202C) + pdi},              // PDF
        {QString(QChar(0x202D)) + "x", fsi + QChar(0x202D) + "x" + pdi},  // LRO
        {QString::fromUtf8("\xf0\x90\xa4\x80"), fsi + QString::fromUtf8("\xf0\x90\xa4\x80") + pdi},  // Phoenician
        {pdi + pdi + "x", fsi + fsi + fsi + pdi + pdi + "x" + pdi},
        {QChar(0x2066) + QString("x"), fsi + QChar(0x2066) + "x" + pdi + pdi},
        {QChar(0x2067) + QString("x"), fsi + QChar(0x2067) + "x" + pdi + pdi},
        {fsi + "x", fsi + fsi + "x" + pdi + pdi},
        {QChar(0x2067) + pdi, fsi + QChar(0x2067) + pdi + pdi},
        {pdi + QChar(0x2067), fsi + fsi + pdi + QChar(0x2067) + pdi + pdi},
        {QChar(0x2065) + QString("x"), QChar(0x2065) + QString("x")},
        {QChar(0x206A) + QString("x"), QChar(0x206A) + QString("x")},
    };
    for (const auto& c : cases) {
        const ErrorText text = NotANumber(c.user);
        EXPECT_EQ(Isolated(text), "'" + c.shown + kWords) << c.user.toStdString();
    }
    EXPECT_EQ(Isolated({"Floating point overflow.", std::nullopt, ""}), "Floating point overflow.");
}

// Lines of a long text: as many characters as fit the width, a character
// outside the basic plane never split, each line isolated where the text
// needs isolates. Here every character is one wide, and a line 101 wide:
// the quote that opens the message and 100 characters.
TEST(ErrorBoxTest, BreaksALongTextIntoLinesThatFitTheWidth) {
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069)), rlo(QChar(0x202E));
    const QString x99(99, QLatin1Char('x')), x100(100, QLatin1Char('x'));
    const QString smiley = QString::fromUtf8("\xf0\x9f\x98\x80");  // two UTF-16 units
    const QString x101(101, QLatin1Char('x'));
    const struct {
        QString user;
        QStringList lines;
    } cases[] = {
        {x100, {"'" + x100 + kWords}},
        {x100 + "y", {"'" + x100, "y" + kWords}},
        {x100 + x101 + "y", {"'" + x100, x101, "y" + kWords}},
        {x99 + smiley, {"'" + x99 + smiley + kWords}},
        {x100 + smiley, {"'" + x100, smiley + kWords}},
        {"", {"'" + kWords}},
        // Where the text needs them, every line isolates its part, and the
        // isolates of a line close within it.
        {x99 + rlo + "y", {"'" + fsi + x99 + rlo + pdi, fsi + "y" + pdi + kWords}},
        {x99 + QChar(0x2067) + "y", {"'" + fsi + x99 + QChar(0x2067) + pdi + pdi, fsi + "y" + pdi + kWords}},
    };
    const auto oneEach = [](char32_t) { return qreal(1); };
    for (const auto& c : cases)
        EXPECT_EQ(InIsolatedLines(NotANumber(c.user), 101, oneEach).Text().split(QLatin1Char('\n')), c.lines)
            << c.user.size();
}

// Copying any part of the shown text gives that part of the message: the
// isolates and the line breaks of the box's own are left out, a line break
// that stands for a character of the message gives it back.
TEST(ErrorBoxTest, ACopyGivesTheMessageWithoutWhatTheBoxAdded) {
    const QString rlo(QChar(0x202E));
    const ErrorText text = NotANumber("abcd" + rlo + "ef\r\ngh");
    const ShownText shown = InIsolatedLines(text, 4, [](char32_t) { return qreal(1); });
    const QString whole = text.Whole();
    ASSERT_EQ(WithoutIsolates(shown.Text()).remove(QLatin1Char('\n')), QString(whole).remove('\r').remove('\n'));
    EXPECT_EQ(shown.Message(0, shown.Text().size()), whole);
    // Every stretch of the shown text, from every place to every place.
    for (qsizetype from = 0; from <= shown.Text().size(); ++from) {
        for (qsizetype to = from; to <= shown.Text().size(); ++to) {
            QString expected;
            for (qsizetype i = from; i < to; ++i) expected += shown.Message(i, i + 1);
            ASSERT_EQ(shown.Message(from, to), expected) << from << " to " << to;
        }
    }
    // The line breaks: the box's own after "'abc" gives nothing, the two that
    // stand for CR and LF give those.
    const QStringList lines = shown.Text().split(QLatin1Char('\n'));
    qsizetype at = lines[0].size();
    EXPECT_EQ(shown.Message(at, at + 1), "");
    for (int line = 1; at < shown.Text().size(); ++line) {
        const QString end = shown.Message(at, at + 1);
        if (!end.isEmpty()) {
            EXPECT_TRUE(end == "\r" || end == "\n") << line;
        }
        at += 1 + lines[line].size();
    }
    EXPECT_EQ(shown.Message(shown.Text().indexOf(QLatin1Char('f')), shown.Text().size()).left(5), "f\r\ngh");
}

// Every character of the bidirectional class "paragraph separator" ends a
// line, the line break standing for it; other breaks and controls do not.
TEST(ErrorBoxTest, EndsALineWhereTheUsersTextEndsAParagraph) {
    const auto lines = [](const QString& user) {
        return InIsolatedLines(NotANumber(user), 1e9, [](char32_t) { return qreal(1); }).Text().split('\n');
    };
    for (const char16_t separator : {u'\u000A', u'\u000D', u'\u001C', u'\u001D', u'\u001E', u'\u0085', u'\u2029'}) {
        EXPECT_EQ(lines(QString("a") + QChar(separator) + "b"), QStringList({"'a", "b" + kWords})) << int(separator);
        EXPECT_EQ(lines(QString("a") + QChar(separator)), QStringList({"'a", kWords})) << int(separator);
    }
    for (const char16_t other : {u'\u0009', u'\u000B', u'\u000C', u'\u001F', u'\u2028', u'\u0084', u'\u0086'}) {
        const QString user = QString("a") + QChar(other) + "b";
        EXPECT_EQ(lines(user), QStringList("'" + user + kWords)) << int(other);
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
        ShowAndInspect(NotANumber(user), [&](QDialog& box) {
            QPlainTextEdit* view = View(box);
            const QString shown = view->toPlainText();
            EXPECT_EQ(shown, Isolated(NotANumber(user)));
            const int start = int(shown.size() - kWords.size());
            const std::vector<qreal> x = CharacterPositions(shown, view->font(), start, int(shown.size()));
            EXPECT_TRUE(std::is_sorted(x.begin(), x.end()) && x.front() < x.back())
                << "the message's own words are laid out right to left";
            const std::vector<qreal> before = CharacterPositions(shown, view->font(), 0, start);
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
        [&](QDialog& box) {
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
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), App().MainForm());
        inspected = true;
        Ok(*box)->click();
    });
    App().Guard([] { throw std::overflow_error("Floating point overflow"); });
    EXPECT_TRUE(inspected);
}

}  // namespace
