// SPDX-License-Identifier: MIT
#include "edit.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <limits>
#include <utility>

#include "application.h"

namespace {

bool IsTypedText(const QKeyEvent* event) {
    const QString typed = event->text();
    return !typed.isEmpty() && typed.front().isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A copied spreadsheet cell or terminal line ends with a line end that the
// user does not see as part of what was copied; in the field it would show
// as a space and spoil the number. Only that last one is left out: a line end
// within the text is the user's.
QString WithoutFinalLineEnd(QString text) {
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent), drawing_(*this) {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, &TEdit::RecordEdit);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Set by the program, not edited: a new history.
        if (!applying_ && text() != recorded_) Restart();
        drawing_.SwitchShapingAndBlink();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, &TEdit::RememberCaret);
    connect(this, &QLineEdit::selectionChanged, this, &TEdit::RememberCaret);
}

TEdit::~TEdit() = default;

void TEdit::SetText(const QString& text) {
    {
        const QScopedValueRollback<bool> applying(applying_, true);
        drawing_.UnshapeIfLong(text);
        setText(text);
    }
    Restart();  // also for the text it already holds, which the toolkit reports no change of
    setCursorPosition(0);
}

bool TEdit::IsUndoAvailable() const { return !isReadOnly() && history_.CanUndo(); }

bool TEdit::IsRedoAvailable() const { return !isReadOnly() && history_.CanRedo(); }

void TEdit::Undo() {
    if (!IsUndoAvailable()) return;
    const EditHistory::Step& step = *history_.ToUndo();
    Apply(step.position, step.inserted.size(), step.removed);
    history_.Undone();
    Select(step.cursorBefore, step.selectionStartBefore, step.selectionLengthBefore);
    history_.EndTyping();
}

void TEdit::Redo() {
    if (!IsRedoAvailable()) return;
    const EditHistory::Step& step = *history_.ToRedo();
    Apply(step.position, step.removed.size(), step.inserted);
    history_.Redone();
    Select(step.cursorAfter);
    history_.EndTyping();
}

void TEdit::Paste(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString pasted = WithoutFinalLineEnd(QGuiApplication::clipboard()->text(mode));
    if (!pasted.isEmpty() || hasSelectedText()) RemoveSelection(pasted);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    Guarded([this, event] {
        if (HandleEditingKey(event)) return;
        const int caret = cursorPosition();
        QLineEdit::keyPressEvent(event);
        // A key that moved the caret elsewhere than typing does ends a run of
        // typing.
        const EditHistory::Step* last = history_.Last();
        if (last && cursorPosition() != caret && cursorPosition() != last->cursorAfter) history_.EndTyping();
    });
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    Guarded([this, event] { QLineEdit::inputMethodEvent(event); });
}

// The keys that change the text by many characters at once, and undo and
// redo; everything else is the toolkit's.
bool TEdit::HandleEditingKey(QKeyEvent* event) {
    if (isReadOnly()) return false;
    if (event == QKeySequence::Undo) {
        Undo();
    } else if (event == QKeySequence::Redo) {
        Redo();
    } else if (event == QKeySequence::Paste) {
        Paste();
    } else if (event == QKeySequence::Cut) {
        // Its own step at every length: the typing after it is not joined to it.
        if (!hasSelectedText()) return false;
        copy();
        RemoveSelection();
    } else if (text().size() >= kLongText && event == QKeySequence::DeleteEndOfLine) {
        setSelection(cursorPosition(), int(text().size()) - cursorPosition());
        copy();
        RemoveSelection();
    } else if (text().size() >= kLongText && event == QKeySequence::DeleteCompleteLine) {
        selectAll();
        copy();
        RemoveSelection();
    } else if (text().size() >= kLongText && event == QKeySequence::DeleteStartOfWord) {
        cursorWordBackward(true);
        RemoveSelection();
    } else if (text().size() >= kLongText && event == QKeySequence::DeleteEndOfWord) {
        cursorWordForward(true);
        RemoveSelection();
    } else if (selectionLength() < kLongText) {
        return false;
    } else if (event == QKeySequence::Delete || event->key() == Qt::Key_Backspace) {
        RemoveSelection();
    } else if (IsTypedText(event)) {
        RemoveSelection(event->text(), true);
    } else {
        return false;
    }
    event->accept();
    return true;
}

// The middle button pastes the mouse selection where the press put the caret.
void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    Guarded([this, event] {
        if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            Paste(QClipboard::Selection);
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    });
}

// A text dropped from elsewhere goes in where it is dropped, as one step,
// as a paste does. A text moved within the field is the toolkit's (and one
// step too).
void TEdit::dropEvent(QDropEvent* event) {
    Guarded([this, event] {
        if (isReadOnly() || event->source() == this || !event->mimeData()->hasText()) {
            QLineEdit::dropEvent(event);
            return;
        }
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        const QString dropped = WithoutFinalLineEnd(event->mimeData()->text());
        const int at = cursorPosition();
        if (!dropped.isEmpty()) Replace(at, 0, dropped, int(at + dropped.size()));
        event->acceptProposedAction();
    });
}

void TEdit::focusInEvent(QFocusEvent* event) {
    drawing_.HoldCaretStill(text().size() >= kLongText);  // before the toolkit starts the blink
    QLineEdit::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    drawing_.HoldCaretStill(false);
}

void TEdit::RemoveSelection(const QString& replacement, bool typing) {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int removed = hasSelectedText() ? selectionLength() : 0;
    if (text().size() - removed + replacement.size() > std::numeric_limits<int>::max()) return;
    if (removed == 0 && replacement.isEmpty()) return;
    Replace(start, removed, replacement, int(start + replacement.size()), typing);
}

void TEdit::Replace(qsizetype position, qsizetype length, const QString& inserted, int cursorAfter, bool typing) {
    // A named text, not text()'s temporary: from Qt 6.8 on, mid() of a
    // temporary copies without reporting a failed allocation, where this one
    // throws std::bad_alloc (Guarded).
    const QString current = text();
    EditHistory::Step step{position, current.mid(position, length), inserted, cursorPosition(), -1, 0, cursorAfter,
                           typing};
    if (hasSelectedText()) {
        step.selectionStartBefore = selectionStart();
        step.selectionLengthBefore = selectionLength();
    }
    // Recording the step cannot fail once the text has changed.
    history_.Reserve();
    Apply(position, length, inserted);
    Select(cursorAfter);
    history_.Record(std::move(step));
}

// One replacement of the whole text: the toolkit lays out the new line once,
// and forgets its own records.
void TEdit::Apply(qsizetype position, qsizetype length, const QString& inserted) {
    QString next = text();
    next.replace(position, length, inserted);  // the one copy; where it fails, nothing has changed
    const QScopedValueRollback<bool> applying(applying_, true);
    drawing_.UnshapeIfLong(next);
    setText(next);
    recorded_ = text();
    emit textEdited(recorded_);
}

// An edit the toolkit made (typing a character, removing one) becomes a step
// of ours: the part of the text it changed.
void TEdit::RecordEdit(const QString& edited) {
    if (applying_) return;
    EditHistory::Step step = EditHistory::Between(recorded_, edited, cursorPosition());
    step.cursorBefore = cursor_;
    step.selectionStartBefore = selectionStart_;
    step.selectionLengthBefore = selectionLength_;
    if (!step.removed.isEmpty() || !step.inserted.isEmpty()) history_.Record(std::move(step));
    recorded_ = edited;  // only once the step is in: else the edit is taken back (Guarded)
}

// The caret, and the selection it ends (-1: none), the direction kept.
void TEdit::Select(int cursor, int selectionStart, int selectionLength) {
    if (selectionStart < 0)
        setCursorPosition(cursor);
    else if (cursor == selectionStart)
        setSelection(selectionStart + selectionLength, -selectionLength);
    else
        setSelection(selectionStart, selectionLength);
    RememberCaret();
}

// Each handler of the field may copy the user's text, megabytes of it: what
// it throws (the memory running out) goes to the application's error box and
// no further, never through the toolkit's frames. An edit it interrupts is
// not made: the field shows the text its history knows, with the caret and
// selection it had, and Undo and Redo go on from there.
void TEdit::Guarded(const std::function<void()>& handler) noexcept {
    const int cursor = cursorPosition();
    const int start = hasSelectedText() ? selectionStart() : -1;
    const int length = hasSelectedText() ? selectionLength() : 0;
    const auto guarded = [&] {
        try {
            handler();
        } catch (...) {
            if (text() != recorded_) {
                const QScopedValueRollback<bool> applying(applying_, true);
                drawing_.UnshapeIfLong(recorded_);
                setText(recorded_);
            }
            Select(cursor, start, length);
            throw;
        }
    };
    if (auto* application = qobject_cast<TApplication*>(QCoreApplication::instance()))
        application->Guard(guarded);
    else
        guarded();
}

void TEdit::Restart() {
    history_.Clear();
    recorded_ = text();
    RememberCaret();
}

void TEdit::RememberCaret() {
    if (applying_) return;
    cursor_ = cursorPosition();
    selectionStart_ = hasSelectedText() ? selectionStart() : -1;
    selectionLength_ = hasSelectedText() ? selectionLength() : 0;
}
