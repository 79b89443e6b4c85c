// SPDX-License-Identifier: MIT
// The field's editing history and its long texts: every way of pasting and
// every editing key is one step that Undo and Redo take back and bring back,
// on both sides of the length from which the field treats a text as long.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "edit.h"
#include "field_fixture.h"
#include "testing_application.h"

namespace {

constexpr qsizetype kLong = TEdit::kLongText;

// What a platform lacks (the offscreen one: a mouse selection, the X11 key
// bindings) is skipped there; on X11 every case must run.
#define SKIP_WHERE_ALLOWED(why)                                                       \
    do {                                                                              \
        if (QGuiApplication::platformName() == QLatin1String("xcb")) FAIL() << (why); \
        GTEST_SKIP() << (why);                                                        \
    } while (false)

class LongFieldTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        field->SetText(QString());
    }

    void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

public:
    // The menu's item of that name: whether it is enabled, and whether
    // choosing it did something.
    bool MenuItemEnabled(const char* name) {
        QMenu* menu = OpenMenu();
        if (!menu) {
            ADD_FAILURE() << "no context menu";
            return false;
        }
        QAction* action = menu->findChild<QAction*>(QLatin1String(name));
        const bool enabled = action && action->isEnabled();
        EXPECT_TRUE(action) << "the menu has no item " << name;
        menu->close();
        return enabled;
    }

    void ChooseMenuItem(const char* name) {
        QMenu* menu = OpenMenu();
        ASSERT_TRUE(menu) << "no context menu";
        QAction* action = menu->findChild<QAction*>(QLatin1String(name));
        ASSERT_TRUE(action) << "the menu has no item " << name;
        ASSERT_TRUE(action->isEnabled()) << name << " is greyed";
        action->trigger();
        menu->close();
    }
};

// Each way a user pastes; the text goes to the caret, replacing the selection.
struct PastePath {
    const char* name;
    std::function<void(LongFieldTest&, TEdit*, const QString&)> paste;
};

const PastePath kPastePaths[] = {
    {"CtrlV",
     [](LongFieldTest&, TEdit* field, const QString& text) {
         QApplication::clipboard()->setText(text);
         QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
     }},
    {"ShiftInsert",
     [](LongFieldTest&, TEdit* field, const QString& text) {
         QApplication::clipboard()->setText(text);
         QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"ContextMenu",
     [](LongFieldTest& test, TEdit*, const QString& text) {
         QApplication::clipboard()->setText(text);
         test.ChooseMenuItem("edit-paste");
     }},
    {"MiddleButton",
     [](LongFieldTest&, TEdit* field, const QString& text) {
         QApplication::clipboard()->setText(text, QClipboard::Selection);
         // Right of the short text: at its end, where the caret already is.
         const QPoint end(field->width() - 4, field->height() / 2);
         QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, end);
     }},
    {"Drop",
     [](LongFieldTest&, TEdit* field, const QString& text) {
         QMimeData dragged;
         dragged.setText(text);
         const QPointF end(field->width() - 4, field->height() / 2);
         QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(field, &enter);
         QDropEvent drop(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(field, &drop);
     }},
};

void PrintTo(const PastePath& path, std::ostream* out) { *out << path.name; }

struct PasteCase {
    PastePath path;
    qsizetype length;
};

void PrintTo(const PasteCase& c, std::ostream* out) { *out << c.path.name << " of " << c.length; }

class PasteUndoTest : public LongFieldTest, public testing::WithParamInterface<PasteCase> {};

// Typing, more typing after the caret has moved, then a paste at the end:
// undone step by step, the typing too, and redone step by step, the paste
// too; the menu's items say what the keys do.
TEST_P(PasteUndoTest, EachPasteIsOneStepThatUndoAndRedoTakeAndBring) {
    if (std::string(GetParam().path.name) == "MiddleButton" && !QApplication::clipboard()->supportsSelection())
        SKIP_WHERE_ALLOWED("this display has no mouse selection");
    const QString pasted(GetParam().length, QLatin1Char('7'));
    QTest::keyClicks(field, "42");
    Press(Qt::Key_Home);
    Press(Qt::Key_End);
    QTest::keyClicks(field, "1");
    GetParam().path.paste(*this, field, pasted);
    ASSERT_EQ(field->text().size(), 3 + pasted.size());
    EXPECT_TRUE(field->text() == "421" + pasted) << field->text().size() << " characters";
    EXPECT_EQ(field->cursorPosition(), 3 + pasted.size());
    EXPECT_TRUE(MenuItemEnabled("edit-undo"));
    EXPECT_FALSE(MenuItemEnabled("edit-redo"));

    Undo();
    EXPECT_EQ(field->text(), "421");
    EXPECT_EQ(field->cursorPosition(), 3);
    EXPECT_TRUE(MenuItemEnabled("edit-redo"));
    Undo();
    EXPECT_EQ(field->text(), "42");
    ChooseMenuItem("edit-undo");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(MenuItemEnabled("edit-undo"));

    Redo();
    EXPECT_EQ(field->text(), "42");
    ChooseMenuItem("edit-redo");
    EXPECT_EQ(field->text(), "421");
    Redo();
    EXPECT_TRUE(field->text() == "421" + pasted) << field->text().size() << " characters";
    EXPECT_EQ(field->cursorPosition(), 3 + pasted.size());
    EXPECT_FALSE(MenuItemEnabled("edit-redo"));
    // A new edit after an undo drops what was undone.
    Undo();
    QTest::keyClicks(field, "5");
    EXPECT_FALSE(MenuItemEnabled("edit-redo"));
    Redo();
    EXPECT_EQ(field->text(), "4215");
}

std::vector<PasteCase> PasteCases() {
    std::vector<PasteCase> cases;
    for (const PastePath& path : kPastePaths)
        for (qsizetype length : {qsizetype(1), kLong - 1, kLong}) cases.push_back({path, length});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPath, PasteUndoTest, testing::ValuesIn(PasteCases()),
                         [](const testing::TestParamInfo<PasteCase>& c) {
                             return std::string(c.param.path.name) + "_" + std::to_string(c.param.length);
                         });

class PastedLineEndTest : public LongFieldTest, public testing::WithParamInterface<PastePath> {};

// A copied cell or terminal line ends with a line end the field would show as
// a space: that one is left out, on every path, and the paste stays one step.
// A line end before it, or within the text, is the user's and goes in.
TEST_P(PastedLineEndTest, TheFinalLineEndIsNotInserted) {
    if (std::string(GetParam().name) == "MiddleButton" && !QApplication::clipboard()->supportsSelection())
        SKIP_WHERE_ALLOWED("this display has no mouse selection");
    const QString digits(kLong, QLatin1Char('7'));
    const struct {
        QString pasted;
        QString inserted;
    } cases[] = {
        {"1,5\n", "1,5"},          {"1,5\r\n", "1,5"},
        {"1,5\r", "1,5"},          {"1,5\n\n", "1,5\n"},
        {"1,5\n\r", "1,5\n"},      {"1\n5", "1\n5"},
        {"1,5 ", "1,5 "},          {"\r\n", ""},
        {digits + "\r\n", digits}, {digits.left(kLong - 1) + "\n", digits.left(kLong - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pasted.size() << " characters ending in "
                                        << int(c.pasted.back().unicode()));
        field->SetText(QString());
        QTest::keyClicks(field, "2");
        GetParam().paste(*this, field, c.pasted);
        EXPECT_TRUE(field->text() == "2" + c.inserted) << field->text().size() << " characters";
        EXPECT_EQ(field->cursorPosition(), 1 + c.inserted.size());
        // Nothing left to insert, and nothing selected: no step.
        Undo();
        EXPECT_EQ(field->text(), c.inserted.isEmpty() ? "" : "2");
        Redo();
        EXPECT_TRUE(field->text() == "2" + c.inserted) << field->text().size() << " characters";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, PastedLineEndTest, testing::ValuesIn(kPastePaths),
                         [](const testing::TestParamInfo<PastePath>& c) { return std::string(c.param.name); });

// While it lives, the process may take only `more` bytes of address space
// beyond what it holds: an allocation larger than that fails, as where the
// memory runs out. An AddressSanitizer build reserves its address space up
// front, so there nothing can be made to fail this way.
class AddressSpaceLimit {
public:
    // The allocator keeps a freed large block for the next one, within the
    // address space already held, where an allocation would pass the limit.
    // From here on every large block is returned when freed.
    static void ReturnLargeBlocks() { mallopt(M_MMAP_THRESHOLD, 256 << 10); }

    static constexpr bool kWorks =
#if defined(__SANITIZE_ADDRESS__)
        false;
#else
        true;
#endif

    explicit AddressSpaceLimit(std::size_t more) {
        getrlimit(RLIMIT_AS, &saved_);
        QFile statm("/proc/self/statm");
        EXPECT_TRUE(statm.open(QIODevice::ReadOnly));
        const std::size_t held = statm.readAll().split(' ').front().toULongLong() * std::size_t(sysconf(_SC_PAGESIZE));
        rlimit limited = saved_;
        limited.rlim_cur = std::min<rlim_t>(held + more, saved_.rlim_max);
        EXPECT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit saved_{};
};

constexpr std::size_t kSpare = std::size_t(2) << 20;
// Twice as many bytes as the process has to spare.
constexpr qsizetype kTooLong = qsizetype(kSpare);

class PasteOutOfMemoryTest : public LongFieldTest, public testing::WithParamInterface<PastePath> {};

// Where a paste cannot be held in memory, nothing is pasted and the box says
// why; the typing before it is still undone and redone, and the program goes
// on: the next paste goes in.
TEST_P(PasteOutOfMemoryTest, LeavesTheFieldAndItsHistoryAsTheyWere) {
    if (!AddressSpaceLimit::kWorks) GTEST_SKIP() << "the address space cannot be limited here";
    AddressSpaceLimit::ReturnLargeBlocks();
    if (std::string(GetParam().name) == "MiddleButton" && !QApplication::clipboard()->supportsSelection())
        SKIP_WHERE_ALLOWED("this display has no mouse selection");
    RecordedErrorBoxes boxes;
    QTest::keyClicks(field, "12");
    const QString pasted(kTooLong, QLatin1Char('7'));
    {
        const AddressSpaceLimit limit(kSpare);
        GetParam().paste(*this, field, pasted);
    }
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(field->cursorPosition(), 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Out of memory.");
    Undo();
    EXPECT_EQ(field->text(), "");
    Redo();
    EXPECT_EQ(field->text(), "12");
    GetParam().paste(*this, field, "3");
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(boxes.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, PasteOutOfMemoryTest, testing::ValuesIn(kPastePaths),
                         [](const testing::TestParamInfo<PastePath>& c) { return std::string(c.param.name); });

struct OutOfMemoryKey {
    const char* name;
    QKeySequence::StandardKey action;                 // as this platform binds it; else
    Qt::Key key;                                      // this key alone
    enum { kAtEnd, kAfterFirst, kAllButEnds } where;  // the caret, or the selection (backwards)
};

void PrintTo(const OutOfMemoryKey& key, std::ostream* out) { *out << key.name; }

class KeyOutOfMemoryTest : public LongFieldTest, public testing::WithParamInterface<OutOfMemoryKey> {};

// The same for a key in a long field, whether the toolkit makes the edit (a
// character typed, Backspace) or the field itself (a long selection removed,
// Undo, Ctrl+K, which selects before it copies): the text, caret and
// selection stay, and the history goes on.
TEST_P(KeyOutOfMemoryTest, LeavesTheFieldAndItsHistoryAsTheyWere) {
    if (!AddressSpaceLimit::kWorks) GTEST_SKIP() << "the address space cannot be limited here";
    const QKeySequence keys = GetParam().key ? QKeySequence(GetParam().key) : QKeySequence(GetParam().action);
    if (keys.isEmpty()) SKIP_WHERE_ALLOWED("no key does this here");
    AddressSpaceLimit::ReturnLargeBlocks();
    const auto where = GetParam().where;
    RecordedErrorBoxes boxes;
    const QString digits(kTooLong, QLatin1Char('3'));
    field->SetText(digits);
    field->end(false);
    QTest::keyClicks(field, "4");
    if (where == OutOfMemoryKey::kAllButEnds) field->setSelection(int(kTooLong), -int(kTooLong - 1));
    if (where == OutOfMemoryKey::kAfterFirst) field->setCursorPosition(1);
    {
        const AddressSpaceLimit limit(kSpare);
        QTest::keySequence(field, keys);
    }
    EXPECT_TRUE(field->text() == digits + "4") << field->text().size() << " characters";
    EXPECT_EQ(field->cursorPosition(), where == OutOfMemoryKey::kAtEnd ? kTooLong + 1 : 1);
    EXPECT_EQ(field->selectionLength(), where == OutOfMemoryKey::kAllButEnds ? kTooLong - 1 : 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Out of memory.");
    Undo();
    EXPECT_TRUE(field->text() == digits) << field->text().size() << " characters";
    EXPECT_FALSE(field->IsUndoAvailable());
    Redo();
    EXPECT_TRUE(field->text() == digits + "4") << field->text().size() << " characters";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, KeyOutOfMemoryTest,
    testing::Values(
        OutOfMemoryKey{"Typed", QKeySequence::UnknownKey, Qt::Key_5, OutOfMemoryKey::kAtEnd},
        OutOfMemoryKey{"Backspace", QKeySequence::UnknownKey, Qt::Key_Backspace, OutOfMemoryKey::kAtEnd},
        OutOfMemoryKey{"DeleteSelection", QKeySequence::UnknownKey, Qt::Key_Delete, OutOfMemoryKey::kAllButEnds},
        OutOfMemoryKey{"Undo", QKeySequence::Undo, Qt::Key(0), OutOfMemoryKey::kAtEnd},
        OutOfMemoryKey{"DeleteEndOfLine", QKeySequence::DeleteEndOfLine, Qt::Key(0), OutOfMemoryKey::kAfterFirst}),
    [](const testing::TestParamInfo<OutOfMemoryKey>& c) { return std::string(c.param.name); });

// The toolkit's field puts its selection removal and the pasted text in the
// same step; a paste over a selection comes back with the selection.
TEST_F(LongFieldTest, APasteOverASelectionIsUndoneWithTheSelection) {
    for (qsizetype length : {kLong - 1, kLong}) {
        SCOPED_TRACE(length);
        const QString selected(length, QLatin1Char('3'));
        field->SetText("1" + selected + "2");
        field->setSelection(1, int(length));
        QApplication::clipboard()->setText("9");
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "192");
        Undo();
        EXPECT_TRUE(field->text() == "1" + selected + "2") << field->text().size() << " characters";
        EXPECT_EQ(field->selectionStart(), 1);
        EXPECT_EQ(field->selectionLength(), length);
        Redo();
        EXPECT_EQ(field->text(), "192");
        EXPECT_EQ(field->cursorPosition(), 2);
    }
}

struct EditingKey {
    const char* name;
    QKeySequence::StandardKey action;  // as this platform binds it; else
    Qt::Key key;                       // this key alone
    bool selectAll;                    // the digits selected first; else the caret before them
    const char* expected;              // what remains of "1" + the digits + " 2"
};

void PrintTo(const EditingKey& key, std::ostream* out) { *out << key.name; }

class EditingKeyTest : public LongFieldTest, public testing::WithParamInterface<std::tuple<EditingKey, qsizetype>> {};

// Each key that removes many characters at once, at and below the length
// from which the field does it itself: one step, undone with the selection
// or caret it had, and redone.
TEST_P(EditingKeyTest, RemovesInOneStepThatUndoAndRedoTakeAndBring) {
    const auto& [key, length] = GetParam();
    const QString before = "1" + QString(length, QLatin1Char('3')) + " 2";
    field->SetText(before);
    if (key.selectAll) {
        field->setSelection(1, int(length));
    } else {
        field->setCursorPosition(1);
    }
    const QKeySequence keys = key.key ? QKeySequence(key.key) : QKeySequence(key.action);
    if (keys.isEmpty()) SKIP_WHERE_ALLOWED("no key does this here");
    QTest::keySequence(field, keys);
    EXPECT_EQ(field->text(), key.expected);
    Undo();
    EXPECT_TRUE(field->text() == before) << field->text().size() << " characters";
    if (key.selectAll) {
        EXPECT_EQ(field->selectionStart(), 1);
        EXPECT_EQ(field->selectionLength(), length);
    }
    Redo();
    EXPECT_EQ(field->text(), key.expected);
    Undo();
    EXPECT_TRUE(field->text() == before) << field->text().size() << " characters";
    EXPECT_FALSE(field->IsUndoAvailable());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKey, EditingKeyTest,
    testing::Combine(
        testing::Values(EditingKey{"Delete", QKeySequence::UnknownKey, Qt::Key_Delete, true, "1 2"},
                        EditingKey{"Backspace", QKeySequence::UnknownKey, Qt::Key_Backspace, true, "1 2"},
                        EditingKey{"Cut", QKeySequence::Cut, Qt::Key(0), true, "1 2"},
                        EditingKey{"Typed", QKeySequence::UnknownKey, Qt::Key_5, true, "15 2"},
                        EditingKey{"DeleteEndOfLine", QKeySequence::DeleteEndOfLine, Qt::Key(0), false, "1"},
                        EditingKey{"DeleteEndOfWord", QKeySequence::DeleteEndOfWord, Qt::Key(0), false, "12"},
                        EditingKey{"DeleteCompleteLine", QKeySequence::DeleteCompleteLine, Qt::Key(0), false, ""}),
        testing::Values(kLong - 1, kLong)),
    [](const testing::TestParamInfo<std::tuple<EditingKey, qsizetype>>& c) {
        return std::string(std::get<0>(c.param).name) + "_" + std::to_string(std::get<1>(c.param));
    });

// What Cut and Ctrl+K take goes to the clipboard, as the toolkit's do.
TEST_F(LongFieldTest, CutTextGoesToTheClipboard) {
    const QString digits(kLong, QLatin1Char('3'));
    field->SetText("1" + digits);
    field->setSelection(1, int(kLong));
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text() == digits);
    Undo();
    const QKeySequence deleteEndOfLine(QKeySequence::DeleteEndOfLine);
    if (deleteEndOfLine.isEmpty()) return;
    field->setCursorPosition(0);
    QTest::keySequence(field, deleteEndOfLine);
    EXPECT_TRUE(QApplication::clipboard()->text() == "1" + digits);
}

// A run of typing is one step; a key that moves the caret ends it, one
// that leaves it where it is does not.
TEST_F(LongFieldTest, TypingIsOneStepUntilTheCaretMoves) {
    QTest::keyClicks(field, "1");
    Press(Qt::Key_End);
    QTest::keyClicks(field, "2");
    Press(Qt::Key_Left);
    QTest::keyClicks(field, "34");
    EXPECT_EQ(field->text(), "1342");
    Undo();
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(field->cursorPosition(), 1);
    Undo();
    EXPECT_EQ(field->text(), "");
}

// A selection removed by a key and the typing after it are one step.
TEST_F(LongFieldTest, ASelectionRemovedAndTheTypingAfterItAreOneStep) {
    field->SetText("1,23456");
    field->selectAll();
    Press(Qt::Key_Delete);
    QTest::keyClicks(field, "42");
    Press(Qt::Key_End);
    QTest::keyClicks(field, "7");
    Undo();
    EXPECT_EQ(field->text(), "1,23456");
    EXPECT_EQ(field->selectedText(), "1,23456");
    Redo();
    EXPECT_EQ(field->text(), "427");
}

// The field's menu has the toolkit's items, words, order and greyed items,
// in every state; where the toolkit's menu changes, this fails.
TEST_F(LongFieldTest, TheMenuHasTheToolkitsItems) {
    QLineEdit plain(&window);
    const auto items = [](const QMenu& menu) {
        QStringList shown;
        for (const QAction* action : menu.actions())
            shown << (action->isSeparator() ? QString("--")
                                            : action->text() + (action->isEnabled() ? "" : " (greyed)"));
        return shown;
    };
    const struct {
        QString text;
        int start;
        int length;
        QString clipboard;
        const char* typed;
    } states[] = {
        {"", 0, 0, "", ""},    {"", 0, 0, "7", "1"},   {"1,5", 3, 0, "7", ""},
        {"1,5", 0, 3, "", ""}, {"1,5", 1, 1, "x", ""}, {"1,5", 3, -2, "", "2"},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.text.toStdString() + " " + std::to_string(state.start) + "+" + std::to_string(state.length));
        for (QLineEdit* edit : {static_cast<QLineEdit*>(field), &plain}) {
            if (edit == field)
                field->SetText(state.text);
            else
                plain.setText(state.text);
            edit->setFocus();
            QTest::keyClicks(edit, state.typed);
            edit->setSelection(state.start, state.length);
        }
        QApplication::clipboard()->setText(state.clipboard);
        const std::unique_ptr<QMenu> theirs(plain.createStandardContextMenu());
        QMenu* ours = OpenMenu();
        ASSERT_NE(ours, nullptr);
        EXPECT_EQ(items(*ours), items(*theirs));
        ours->close();
    }
}

// Text the program sets starts a new history, as the toolkit's does; also
// where it is the text the field already holds.
TEST_F(LongFieldTest, TextSetByTheProgramStartsANewHistory) {
    QTest::keyClicks(field, "12");
    field->SetText("0,5");
    EXPECT_FALSE(field->IsUndoAvailable());
    QTest::keyClicks(field, "9");
    field->SetText(field->text());
    EXPECT_FALSE(field->IsUndoAvailable());
    field->SetText("0,5");
    Undo();
    EXPECT_EQ(field->text(), "0,5");
    field->setText("7");
    QTest::keyClicks(field, "8");
    Undo();
    EXPECT_EQ(field->text(), "7");
    EXPECT_FALSE(field->IsUndoAvailable());
}

// At kLongText characters the text is drawn unshaped and its caret stands
// still while the field has the focus; a character less, and it is shaped
// and blinks again. Crossed by typing and by deleting, not only by setting.
TEST_F(LongFieldTest, TheLongTextBoundaryHoldsOnBothSides) {
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GT(flash, 0);
    const auto expectLong = [&](bool isLong) {
        EXPECT_EQ(bool(field->font().styleStrategy() & QFont::PreferNoShaping), isLong);
        EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), isLong ? 0 : flash);
    };
    field->SetText(QString(kLong - 1, QLatin1Char('3')));
    expectLong(false);
    field->end(false);
    QTest::keyClicks(field, "4");
    ASSERT_EQ(field->text().size(), kLong);
    expectLong(true);
    // Without the focus, the application's caret is left as it was.
    field->clearFocus();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), flash);
    field->setFocus();
    expectLong(true);
    Press(Qt::Key_Backspace);
    expectLong(false);
    Undo();
    expectLong(true);
    field->SetText("1");
    expectLong(false);
    EXPECT_EQ(field->font(), window.font());
}

}  // namespace
