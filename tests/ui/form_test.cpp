// SPDX-License-Identifier: MIT
// The main window as a user meets it: built from its description, driven by
// keys and clicks, with the error box replaced by a recorder.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRadioButton>
#include <QStyleHints>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "bit_btn.h"
#include "edit.h"
#include "form1.h"
#include "radio_group.h"
#include "testing_application.h"

namespace {

class FormTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(App().DecimalSeparator(), funkce::DecimalSeparator::Comma()) << "the locale cs_CZ.UTF-8 is missing";
        form = std::make_unique<TForm1>(App());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QString Field() const { return form->Edit1->text(); }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // The whole field replaced, as a user would retype it.
    void Type(const QString& text) {
        form->Edit1->setFocus();
        form->Edit1->selectAll();
        QTest::keyClick(form->Edit1, Qt::Key_Delete);
        QTest::keyClicks(form->Edit1, text);
        ASSERT_EQ(Field(), text);
    }

    void Choose(int index) { QTest::mouseClick(form->RadioGroup1->Button(index), Qt::LeftButton); }

    RecordedErrorBoxes boxes;
    std::unique_ptr<TForm1> form;
};

TEST_F(FormTest, IsBuiltAsItsDescriptionSays) {
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_EQ(form->pos(), QPoint(192, 106));
    EXPECT_EQ(form->frameGeometry().size(), QSize(435, 300));
    EXPECT_EQ(form->font().family(), "MS Sans Serif");
    EXPECT_EQ(form->font().pixelSize(), 11);

    EXPECT_EQ(form->RadioGroup1->geometry(), QRect(42, 36, 185, 105));
    EXPECT_EQ(form->RadioGroup1->title(), "Druh funkce");
    EXPECT_EQ(form->RadioGroup1->Items(), QStringList({"Funkce A", "Funkce B", "Funkce C"}));
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);

    EXPECT_EQ(form->BitBtn1->geometry(), QRect(275, 114, 75, 25));
    EXPECT_EQ(form->BitBtn1->text(), "Go !");
    EXPECT_EQ(form->BitBtn1->Kind(), TBitBtn::bkOK);
    EXPECT_TRUE(form->BitBtn1->isDefault());
    EXPECT_FALSE(form->BitBtn1->icon().isNull());

    EXPECT_EQ(form->Edit1->geometry(), QRect(252, 42, 121, 21));
    EXPECT_EQ(Field(), "1,23456");
    EXPECT_EQ(form->Edit1->cursorPosition(), 0);

    EXPECT_EQ(form->SelectedFunction, nullptr);
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(FormTest, FocusStartsOnTheSelectionAndTabsThroughButtonAndField) {
    QWidget* selection = form->RadioGroup1->Button(0);
    EXPECT_EQ(QApplication::focusWidget(), selection);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), selection);
    Press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
}

// The style draws the default button's frame as it draws a focused one's;
// the focus must still show.
TEST_F(FormTest, TheFocusOnTheButtonCanBeSeen) {
    form->Edit1->setFocus();
    const QImage unfocused = form->BitBtn1->grab().toImage();
    Press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), form->BitBtn1);
    const QImage focused = form->BitBtn1->grab().toImage();
    EXPECT_NE(focused, unfocused);
}

TEST_F(FormTest, TabEntersTheGroupAtTheChosenItem) {
    Choose(2);
    form->Edit1->setFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup1->Button(2));
    Press(Qt::Key_Up);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->BitBtn1);
}

// A screen reader selects an item without moving the focus (through the
// item's press action, or by setting it checked); Tab then enters the group
// at that item, for every item.
TEST_F(FormTest, TabEntersTheGroupAtAnItemSelectedWithoutFocus) {
    const std::function<void(QRadioButton*)> ways[] = {
        [](QRadioButton* item) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
            ASSERT_TRUE(accessible && accessible->actionInterface());
            QAccessibleActionInterface* actions = accessible->actionInterface();
            ASSERT_FALSE(actions->actionNames().isEmpty());
            // The first action, as a screen reader offers it; a press is a
            // click that takes a moment to show.
            actions->doAction(actions->actionNames().front());
            ASSERT_TRUE(QTest::qWaitFor([item] { return item->isChecked(); }));
        },
        [](QRadioButton* item) { item->setChecked(true); },
    };
    for (const auto& select : ways) {
        for (int index : {2, 1, 0, 2}) {
            SCOPED_TRACE(index);
            form->Edit1->setFocus();
            select(form->RadioGroup1->Button(index));
            ASSERT_EQ(form->RadioGroup1->ItemIndex(), index);
            ASSERT_EQ(QApplication::focusWidget(), form->Edit1);
            Press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup1->Button(index));
            form->BitBtn1->setFocus();
            Press(Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup1->Button(index));
        }
    }
}

// The result the program puts in the field shows from its first character,
// with the caret at its start, as a user sees it and a screen reader reads
// it: for each function, a result wider than the field.
TEST_F(FormTest, AResultShowsFromItsFirstCharacter) {
    struct Case {
        int index;
        const char* input;
        const char* result;
    };
    const Case cases[] = {
        {0, "1,23456789012345E-160", "1,52419251742025E-320"},
        {1, "1,23456789012345E-300", "1,11111110611111E-150"},
        {2, "0,5", "-0,693147180559945"},
    };
    QLineEdit* field = form->Edit1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        Choose(c.index);
        Type(c.input);
        field->end(false);
        Press(Qt::Key_Return);
        ASSERT_EQ(Field(), c.result);
        field->repaint();  // where the field scrolls its text to
        EXPECT_EQ(field->cursorPosition(), 0);
        EXPECT_FALSE(field->hasSelectedText());
        // What a screen reader is told: the caret's offset, the character at
        // the field's first visible point and where that character is drawn.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_TRUE(accessible && accessible->textInterface());
        QAccessibleTextInterface* text = accessible->textInterface();
        EXPECT_EQ(text->cursorPosition(), 0);
        const QRect inside = field->contentsRect().marginsRemoved(QMargins(3, 0, 0, 0));
        const int first = text->offsetAtPoint(field->mapToGlobal(QPoint(inside.left(), inside.center().y())));
        EXPECT_EQ(first, 0);
        EXPECT_EQ(text->text(first, first + 1), QString(QChar(c.result[0])));
        const QRect glyph = text->characterRect(0);
        EXPECT_TRUE(field->rect().contains(QRect(field->mapFromGlobal(glyph.topLeft()), glyph.size())))
            << "the first character is drawn outside the field";
        // With the caret at the end, the first character would be out of
        // sight: the result is wider than the field.
        field->end(false);
        field->repaint();
        EXPECT_GT(text->offsetAtPoint(field->mapToGlobal(QPoint(inside.left(), inside.center().y()))), 0)
            << "the result fits: the case shows nothing";
    }
}

TEST_F(FormTest, EnterEvaluatesWhereverTheFocusIs) {
    QWidget* const controls[] = {form->RadioGroup1->Button(0), form->BitBtn1, form->Edit1};
    const char* const results[] = {"1,5241383936", "2,32299784284559", "5,39631897786526"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        controls[i]->setFocus();
        Press(i == 1 ? Qt::Key_Enter : Qt::Key_Return, i == 1 ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(Field(), results[i]);
    }
    EXPECT_EQ(form->SelectedFunction, &funkce::SquareOfText);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FormTest, ModifiedEnterAndEscapeDoNothing) {
    QWidget* const controls[] = {form->RadioGroup1->Button(0), form->BitBtn1, form->Edit1};
    for (QWidget* control : controls) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
                SCOPED_TRACE(control->metaObject()->className());
                control->setFocus();
                Press(key, modifier);
                EXPECT_EQ(Field(), "1,23456");
            }
        }
        control->setFocus();
        Press(Qt::Key_Escape);
        EXPECT_EQ(Field(), "1,23456");
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_EQ(form->SelectedFunction, nullptr);
}

TEST_F(FormTest, SpaceAndMouseClickTheButton) {
    form->BitBtn1->setFocus();
    Press(Qt::Key_Space);
    EXPECT_EQ(Field(), "1,5241383936");
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Field(), "2,32299784284559");
}

TEST_F(FormTest, RepeatedPressesApplyTheFunctionToTheResult) {
    Choose(1);
    Type("16");
    Press(Qt::Key_Return);
    EXPECT_EQ(Field(), "4");
    Press(Qt::Key_Return);
    EXPECT_EQ(Field(), "2");
    EXPECT_EQ(form->SelectedFunction, &funkce::SquareRootOfText);
}

TEST_F(FormTest, ChoosingAFunctionAloneChangesNothing) {
    Choose(1);
    form->RadioGroup1->Button(1)->setFocus();
    Press(Qt::Key_Down);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(Field(), "1,23456");
    EXPECT_EQ(form->SelectedFunction, nullptr);
    Press(Qt::Key_Return);
    EXPECT_EQ(Field(), "0,210714631295173");
    EXPECT_EQ(form->SelectedFunction, &funkce::LnOfText);
}

// A font loaded from its file, so that the test does not depend on what
// the machine happens to have installed.
QString LoadFont(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

struct StandIn {
    const char* file;    // ./dev setup installs its package
    const char* family;  // what the file must hold
    int height;          // its text height at 11 pixels: below, at or above 13
};

void PrintTo(const StandIn& font, std::ostream* out) { *out << font.family; }

// The description's font stands in as the given font: where its text is
// taller or shorter than the 13 pixels the layout was made with, the
// controls grow or shrink with it and keep their places relative to each
// other, and a window whose controls grow grows with them, so that none is
// cut off; where it is 13, nothing moves.
class FormScalingTest : public testing::TestWithParam<StandIn> {};

TEST_P(FormScalingTest, ControlsFollowTheHeightOfTheFont) {
    const StandIn font = GetParam();
    const QString family = LoadFont(font.file);
    ASSERT_EQ(family, font.family) << font.file << " is missing or holds another font";
    QFont::insertSubstitution("MS Sans Serif", family);
    TForm1 form(App());
    QFont::removeSubstitutions("MS Sans Serif");
    // Where the machine has the same family installed too, the toolkit names
    // the loaded one with its foundry: "C059 [UKWN]".
    const QString used = QFontInfo(form.font()).family();
    ASSERT_TRUE(used == family || used.startsWith(family + " ["))
        << "the substitution did not take: " << used.toStdString();
    const int measured = QFontMetrics(form.font()).height();
    ASSERT_EQ(measured, font.height) << "the font no longer has the height the case is for";

    const auto scaled = [&](int x, int y, int width, int height) {
        const auto scale = [&](int value) { return qRound(value * measured / 13.0); };
        return QRect(scale(x), scale(y), scale(width), scale(height));
    };
    EXPECT_EQ(form.RadioGroup1->geometry(), scaled(42, 36, 185, 105));
    EXPECT_EQ(form.BitBtn1->geometry(), scaled(275, 114, 75, 25));
    EXPECT_EQ(form.Edit1->geometry(), scaled(252, 42, 121, 21));
    EXPECT_EQ(form.size(), measured > 13 ? scaled(0, 0, 435, 300).size() : QSize(435, 300));
    for (QWidget* control : {static_cast<QWidget*>(form.RadioGroup1), static_cast<QWidget*>(form.BitBtn1),
                             static_cast<QWidget*>(form.Edit1)})
        EXPECT_TRUE(form.rect().contains(control->geometry())) << control->objectName().toStdString() << " is cut off";
}

INSTANTIATE_TEST_SUITE_P(Fonts, FormScalingTest,
                         testing::Values(StandIn{"/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf",
                                                 "DejaVu Math TeX Gyre", 11},
                                         StandIn{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans", 13},
                                         StandIn{"/usr/share/fonts/opentype/urw-base35/C059-Roman.otf", "C059", 15}),
                         [](const testing::TestParamInfo<StandIn>& font) {
                             const int height = font.param.height;
                             return std::string(height < 13 ? "Shorter" : height > 13 ? "Taller" : "OfTheLayout");
                         });

struct ErrorCase {
    const char* input;
    int index;
    const char* shown;
};

// Every kind of error, each followed by a press that works: the failure must
// leave nothing behind, in the window or in the floating-point unit.
TEST_F(FormTest, ErrorsAreShownAndLeaveTheFieldAsItWas) {
    const ErrorCase cases[] = {
        {"3.5", 0, "'3.5' is not a valid floating point value."},
        {"", 2, "'' is not a valid floating point value."},
        {"  <b>1 2</b>  ", 1, "'  <b>1 2</b>  ' is not a valid floating point value."},
        {"-4", 1, "Invalid floating point operation."},
        {"-1", 2, "Invalid floating point operation."},
        {"0", 2, "Floating point division by zero."},
        {"1E200", 0, "Floating point overflow."},
        {"1E700", 1, "Floating point overflow."},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.input);
        Choose(c.index);
        Type(c.input);
        boxes.shown.clear();
        Press(Qt::Key_Return);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.shown);
        EXPECT_EQ(boxes.shown[0].caption, App().Title());
        EXPECT_EQ(Field(), c.input);

        Choose(0);
        Type("1E154");
        Press(Qt::Key_Return);
        EXPECT_EQ(Field(), "1E308");
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
}

// The toolkit's field would keep the first 32,767 characters of a paste: the
// leading zeros of this one, and 2 in place of 25.
TEST_F(FormTest, TheFieldHoldsAPasteOfAnyLength) {
    const QString number = QString(32766, QLatin1Char('0')) + "25";
    const QString notANumber = QString(1 << 20, QLatin1Char('x'));
    form->Edit1->setFocus();
    Choose(1);
    form->Edit1->setFocus();
    for (const QString& pasted : {number, notANumber}) {
        QApplication::clipboard()->setText(pasted);
        form->Edit1->selectAll();
        Press(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Field().size(), pasted.size());
        Press(Qt::Key_Return);
    }
    EXPECT_EQ(Field(), notANumber);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "'" + notANumber + "' is not a valid floating point value.");
    form->Edit1->setText(number);
    Press(Qt::Key_Return);
    EXPECT_EQ(Field(), "5");
}

// A long paste replaces the selection in one step and is undone in one step;
// typing before and after it is undone as ever.
TEST_F(FormTest, ALongPasteIsUndoneInOneStep) {
    form->Edit1->setFocus();
    form->Edit1->SetText("");
    QTest::keyClicks(form->Edit1, "12");
    const QString pasted = QString(1 << 20, QLatin1Char('7'));
    QApplication::clipboard()->setText(pasted);
    form->Edit1->setCursorPosition(1);
    Press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(Field() == "1" + pasted + "2");
    EXPECT_EQ(form->Edit1->cursorPosition(), 1 + pasted.size());
    QTest::keyClicks(form->Edit1, "34");
    EXPECT_TRUE(Field() == "1" + pasted + "342");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Field() == "1" + pasted + "2");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Field(), "12");
    EXPECT_EQ(form->Edit1->cursorPosition(), 1);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Field(), "");
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Field(), "12");

    form->Edit1->selectAll();
    Press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(Field() == pasted);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Field(), "12");
    // Back to a short text, the field looks as it did.
    EXPECT_FALSE(form->Edit1->font().styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(form->Edit1->font(), form->font());
}

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Each blink of the caret redraws the whole line: with a long text in the
// field the caret stays still, so that the window keeps answering. A short
// text's caret blinks as ever. The text is spaces: the caret is all there is
// to see.
TEST_F(FormTest, TheCaretOfALongTextDoesNotBlink) {
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GT(flash, 0);
    for (const qsizetype length : {10, 100000}) {
        SCOPED_TRACE(length);
        form->Edit1->setFocus();
        form->Edit1->setText(QString(length, QLatin1Char(' ')));
        form->Edit1->setCursorPosition(int(length / 2));
        form->Edit1->repaint();
        PaintCounter paints(form->Edit1);
        QTest::qWait(flash * 2);
        if (length < 65536) {
            EXPECT_GT(paints.count, 0);
            continue;
        }
        EXPECT_EQ(paints.count, 0);
        const QImage shown = form->Edit1->grab().toImage();
        const QColor text = form->Edit1->palette().color(QPalette::Text);
        int caret = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == text) ++caret;
        EXPECT_GT(caret, 0) << "the caret is hidden";
    }
}

TEST_F(FormTest, AFailedTextFailsAgainOnTheNextPress) {
    Type("abc");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, boxes.shown[0].text);
    EXPECT_EQ(Field(), "abc");
}

class LocaleChangeTest : public FormTest {
protected:
    void TearDown() override { SwitchLocale("cs_CZ.UTF-8"); }

    static void SwitchLocale(const char* name) {
        setenv("LC_ALL", name, 1);
        QCoreApplication::postEvent(&App(), new QEvent(QEvent::LocaleChange));
        QCoreApplication::processEvents();
    }
};

TEST_F(LocaleChangeTest, TheNextEvaluationUsesTheNewSeparator) {
    SwitchLocale("en_US.UTF-8");
    EXPECT_EQ(Field(), "1,23456");  // texts in the window stay as they are
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "'1,23456' is not a valid floating point value.");
    Type("1.23456");
    Press(Qt::Key_Return);
    EXPECT_EQ(Field(), "1.5241383936");

    SwitchLocale("cs_CZ.UTF-8");
    Type("0,5");
    Press(Qt::Key_Return);
    EXPECT_EQ(Field(), "0,25");
    EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
