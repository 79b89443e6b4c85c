// SPDX-License-Identifier: MIT
// The field against a plain model of its text, caret, selection and history:
// random sequences of typing, selections in both directions, Delete and
// Backspace, every paste path, cut, undo and redo, on short texts and on both
// sides of the length from which the field treats a text as long, compared
// after every step. A sequence that fails prints its seed and its steps; the
// seed is then kept in kKeptSeeds.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "edit.h"
#include "field_fixture.h"
#include "testing_application.h"

namespace {

constexpr qsizetype kLong = TEdit::kLongText;

// What the user sees of the field: its text, caret and selection (the
// anchor is where the selection began; the caret is at its other end).
struct State {
    QString text;
    int cursor = 0;
    int anchor = 0;

    bool HasSelection() const { return anchor != cursor; }
    int SelectionStart() const { return std::min(anchor, cursor); }
    int SelectionLength() const { return std::abs(anchor - cursor); }
};

// The field as its user expects it, written plainly: every change is a step
// that Undo takes back to the text, caret and selection before it, and Redo
// brings back with the caret after it. Characters typed one after another
// join one step, also the ones typed right after Delete or Backspace removed
// something; a caret moved elsewhere by a key, any other change, Undo and
// Redo end such a run.
class Model {
public:
    explicit Model(const QString& text) { state_.text = text; }

    const State& Now() const { return state_; }
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }

    void Type(QChar c) {
        const bool joins =
            !state_.HasSelection() && run_ && done_ > 0 && state_.cursor == steps_[done_ - 1].after.cursor;
        State next = Replaced(QString(c));
        if (joins) {
            steps_.resize(done_);
            steps_.back().after = next;
            state_ = next;
        } else {
            Change(next);
        }
        run_ = true;
    }

    // Delete (forward) or Backspace: the selection, else the character beside
    // the caret.
    void Remove(bool forward) {
        if (state_.HasSelection()) {
            Change(Replaced(QString()));
        } else {
            const int at = forward ? state_.cursor : state_.cursor - 1;
            if (at < 0 || at >= state_.text.size()) return;
            Change(Replaced(QString(), at, 1));
        }
        run_ = true;
    }

    void Cut(QString& clipboard) {
        if (!state_.HasSelection()) return;
        clipboard = state_.text.mid(state_.SelectionStart(), state_.SelectionLength());
        Change(Replaced(QString()));
    }

    // A paste in place of the selection, without the text's final line end.
    void Paste(QString pasted) {
        if (pasted.endsWith(QLatin1String("\r\n")))
            pasted.chop(2);
        else if (pasted.endsWith(QLatin1Char('\n')) || pasted.endsWith(QLatin1Char('\r')))
            pasted.chop(1);
        if (pasted.isEmpty() && !state_.HasSelection()) return;
        Change(Replaced(pasted));
    }

    // A paste where the mouse put the caret: a drop, the middle button.
    void PasteAt(int position, const QString& pasted) {
        state_.cursor = state_.anchor = position;
        Paste(pasted);
    }

    // A key that only moves the caret or selects: the field says where.
    void Moved(int cursor, int anchor) {
        if (cursor != state_.cursor && (done_ == 0 || cursor != steps_[done_ - 1].after.cursor)) run_ = false;
        state_.cursor = cursor;
        state_.anchor = anchor;
    }

    void Undo() {
        if (!CanUndo()) return;
        state_ = steps_[--done_].before;
        run_ = false;
    }

    void Redo() {
        if (!CanRedo()) return;
        state_ = steps_[done_++].after;
        run_ = false;
    }

private:
    struct Step {
        State before;
        State after;
    };

    State Replaced(const QString& inserted) const {
        return Replaced(inserted, state_.SelectionStart(), state_.SelectionLength());
    }
    State Replaced(const QString& inserted, int start, int length) const {
        State next;
        next.text = state_.text;
        next.text.replace(start, length, inserted);
        next.cursor = next.anchor = int(start + inserted.size());
        return next;
    }

    void Change(const State& next) {
        if (next.text == state_.text) {
            state_ = next;
            return;
        }
        steps_.resize(done_);
        steps_.push_back({state_, next});
        ++done_;
        state_ = next;
        run_ = false;
    }

    State state_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;
    bool run_ = false;
};

// Seeds that once failed, kept as cases: 5, an edit beside an equal character
// recorded one place off, so that the typing after it began a step of its
// own; 13, typing after Undo joined to the step before the undone one; 28, a
// short Cut joined by the typing after it, a long one not.
constexpr unsigned kKeptSeeds[] = {5, 13, 28};

// The lengths a sequence starts from: short texts, and both sides of kLong.
constexpr qsizetype kStartLengths[] = {0, 3, 10, kLong - 3, kLong - 1, kLong, kLong + 2};

class FieldModelTest : public FieldFixture {
protected:
    // The field's state as the model keeps it.
    State Seen() const {
        State seen{field->text(), field->cursorPosition(), field->cursorPosition()};
        if (field->hasSelectedText())
            seen.anchor = field->cursorPosition() == field->selectionStart()
                              ? field->selectionStart() + int(field->selectionLength())
                              : field->selectionStart();
        return seen;
    }

    // Where the field and the model first differ; empty where they agree.
    std::string Difference(const Model& model) const {
        const State seen = Seen();
        const State& due = model.Now();
        std::ostringstream out;
        if (seen.text != due.text) {
            qsizetype at = 0;
            while (at < seen.text.size() && at < due.text.size() && seen.text[at] == due.text[at]) ++at;
            out << "the text (" << seen.text.size() << " characters, " << due.text.size() << " due) differs at " << at
                << ": \"" << seen.text.mid(at, 20).toStdString() << "\" where \"" << due.text.mid(at, 20).toStdString()
                << "\" is due";
        } else if (seen.cursor != due.cursor || seen.anchor != due.anchor) {
            out << "caret " << seen.cursor << " anchor " << seen.anchor << " where caret " << due.cursor << " anchor "
                << due.anchor << " is due";
        } else if (field->IsUndoAvailable() != model.CanUndo() || field->IsRedoAvailable() != model.CanRedo()) {
            out << "undo " << field->IsUndoAvailable() << " redo " << field->IsRedoAvailable() << " where "
                << model.CanUndo() << " and " << model.CanRedo() << " are due";
        }
        return out.str();
    }

    void ChooseMenuItem(const char* name) {
        QMenu* menu = OpenMenu();
        ASSERT_TRUE(menu) << "no context menu";
        QAction* action = menu->findChild<QAction*>(QLatin1String(name));
        ASSERT_TRUE(action) << "the menu has no item " << name;
        if (action->isEnabled()) action->trigger();
        menu->close();
    }

    // One random step, made on the field and on the model; its name goes to
    // `log`.
    void Step(std::mt19937& random, Model& model, std::string& log);

    // A sequence of `steps` steps from a text of `length` characters; the
    // first difference fails it, with its seed and steps.
    void Run(unsigned seed, int steps);
};

QString RandomText(std::mt19937& random, int most) {
    static const char kCharacters[] = "0123456789,e -xy";
    QString text;
    for (int n = std::uniform_int_distribution<int>(0, most)(random); n > 0; --n)
        text += QLatin1Char(kCharacters[std::uniform_int_distribution<int>(0, sizeof kCharacters - 2)(random)]);
    return text;
}

// A text to paste: now and then ending in a line end, or only one.
QString RandomPaste(std::mt19937& random) {
    static const char* const kEnds[] = {"", "", "", "\n", "\r\n", "\r"};
    return RandomText(random, 4) + QLatin1String(kEnds[std::uniform_int_distribution<int>(0, 5)(random)]);
}

void FieldModelTest::Step(std::mt19937& random, Model& model, std::string& log) {
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    switch (pick(15)) {
        case 0:
        case 1:
        case 2: {
            const QString typed = RandomText(random, 1);
            if (typed.isEmpty()) return;
            log += " type" + typed.toStdString();
            QTest::keyClicks(field, typed);
            model.Type(typed.front());
            return;
        }
        case 3:
            log += " Delete";
            Press(Qt::Key_Delete);
            model.Remove(true);
            return;
        case 4:
            log += " Backspace";
            Press(Qt::Key_Backspace);
            model.Remove(false);
            return;
        case 5:
        case 6: {
            static const struct {
                const char* name;
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
            } kMoves[] = {
                {"Left", Qt::Key_Left, Qt::NoModifier},          {"Right", Qt::Key_Right, Qt::NoModifier},
                {"Home", Qt::Key_Home, Qt::NoModifier},          {"End", Qt::Key_End, Qt::NoModifier},
                {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier}, {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
                {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier}, {"Shift+End", Qt::Key_End, Qt::ShiftModifier},
            };
            const auto& move = kMoves[pick(std::size(kMoves))];
            log += std::string(" ") + move.name;
            Press(move.key, move.modifiers);
            const State seen = Seen();
            EXPECT_EQ(seen.text, model.Now().text) << "a key that moves the caret changed the text";
            model.Moved(seen.cursor, seen.anchor);
            return;
        }
        case 7:
            log += " Cut";
            Press(Qt::Key_X, Qt::ControlModifier);
            {
                QString cut;
                model.Cut(cut);
                if (!cut.isEmpty()) {
                    EXPECT_TRUE(QApplication::clipboard()->text() == cut) << "Cut's clipboard";
                }
            }
            return;
        case 8:
        case 9:
            log += " Undo";
            Press(Qt::Key_Z, Qt::ControlModifier);
            model.Undo();
            return;
        case 10:
            log += " Redo";
            Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            model.Redo();
            return;
        default: {
            const QString pasted = RandomPaste(random);
            log += " paste(" + QString(pasted).replace('\r', "\\r").replace('\n', "\\n").toStdString() + ")";
            switch (pick(QApplication::clipboard()->supportsSelection() ? 5 : 4)) {
                case 0:
                    log += "CtrlV";
                    QApplication::clipboard()->setText(pasted);
                    Press(Qt::Key_V, Qt::ControlModifier);
                    break;
                case 1:
                    log += "ShiftInsert";
                    QApplication::clipboard()->setText(pasted);
                    Press(Qt::Key_Insert, Qt::ShiftModifier);
                    break;
                case 2:
                    log += "Menu";
                    QApplication::clipboard()->setText(pasted);
                    ChooseMenuItem("edit-paste");
                    if (pasted.isEmpty()) return;  // greyed, as the toolkit has it
                    break;
                case 3: {
                    const QPoint at(pick(field->width()), field->height() / 2);
                    log += "Drop@" + std::to_string(at.x());
                    const int position = field->cursorPositionAt(at);
                    QMimeData dragged;
                    dragged.setText(pasted);
                    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(field, &enter);
                    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(field, &drop);
                    model.PasteAt(position, pasted);
                    return;
                }
                default: {
                    const QPoint at(pick(field->width()), field->height() / 2);
                    log += "Middle@" + std::to_string(at.x());
                    const int position = field->cursorPositionAt(at);
                    QApplication::clipboard()->setText(pasted, QClipboard::Selection);
                    QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, at);
                    model.PasteAt(position, pasted);
                    return;
                }
            }
            model.Paste(pasted);
            return;
        }
    }
}

void FieldModelTest::Run(unsigned seed, int steps) {
    std::mt19937 random(seed);
    const qsizetype length = kStartLengths[seed % std::size(kStartLengths)];
    QString start;
    for (qsizetype i = 0; i < length; ++i) start += QLatin1Char('0' + char(i % 10));
    field->SetText(start);
    Model model(start);
    // The caret somewhere in it; the selection, where there is one, in
    // either direction.
    const int cursor = std::uniform_int_distribution<int>(0, int(length))(random);
    const int anchor = std::uniform_int_distribution<int>(0, 1)(random)
                           ? cursor
                           : std::uniform_int_distribution<int>(0, int(length))(random);
    field->setSelection(anchor, cursor - anchor);
    if (anchor == cursor) field->setCursorPosition(cursor);
    model.Moved(cursor, anchor);
    std::string log = "from " + std::to_string(length) + " characters, caret " + std::to_string(cursor) + " anchor " +
                      std::to_string(anchor) + ":";
    for (int i = 0; i < steps; ++i) {
        Step(random, model, log);
        const std::string difference = Difference(model);
        ASSERT_TRUE(difference.empty()) << "seed " << seed << ", step " << i + 1 << ": " << difference << "\n"
                                        << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    }
}

// The kept seeds, then as many more as FUNKCE_FIELD_MODEL_SEEDS asks (by
// default 70, 10 from each start length), each 60 steps long.
TEST_F(FieldModelTest, EveryStepAsTheModelHasIt) {
    const char* asked = std::getenv("FUNKCE_FIELD_MODEL_SEEDS");
    const unsigned fresh = asked ? unsigned(std::strtoul(asked, nullptr, 10)) : 70;
    std::vector<unsigned> seeds(std::begin(kKeptSeeds), std::end(kKeptSeeds));
    for (unsigned seed = 100; seed < 100 + fresh; ++seed) seeds.push_back(seed);
    for (const unsigned seed : seeds) {
        Run(seed, 60);
        if (HasFatalFailure()) return;
    }
    std::cout << seeds.size() << " sequences of 60 steps\n";
}

}  // namespace
