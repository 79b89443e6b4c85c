// SPDX-License-Identifier: MIT
#include "edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <algorithm>
#include <limits>
#include <utility>

#include "application.h"

namespace {

// The first position from which two texts differ, and the length of their
// common end after it.
std::pair<qsizetype, qsizetype> CommonEnds(const QString& a, const QString& b) {
    const QChar* const aBegin = a.constData();
    const QChar* const bBegin = b.constData();
    const qsizetype shorter = std::min(a.size(), b.size());
    const qsizetype start = std::mismatch(aBegin, aBegin + shorter, bBegin).first - aBegin;
    const auto aEnd = std::make_reverse_iterator(aBegin + a.size());
    const auto bEnd = std::make_reverse_iterator(bBegin + b.size());
    const qsizetype end = std::mismatch(aEnd, aEnd + (shorter - start), bEnd).first - aEnd;
    return {start, end};
}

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

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, &TEdit::RecordEdit);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Set by the program, not edited: a new history.
        if (!applying_ && text() != recorded_) Restart();
        FitToLength();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, &TEdit::RememberCaret);
    connect(this, &QLineEdit::selectionChanged, this, &TEdit::RememberCaret);
}

TEdit::~TEdit() { HoldCaretStill(false); }

void TEdit::SetText(const QString& text) {
    {
        const QScopedValueRollback<bool> applying(applying_, true);
        PrepareFor(text);
        setText(text);
    }
    Restart();  // also for the text it already holds, which the toolkit reports no change of
    setCursorPosition(0);
}

bool TEdit::IsUndoAvailable() const { return !isReadOnly() && done_ > 0; }

bool TEdit::IsRedoAvailable() const { return !isReadOnly() && done_ < history_.size(); }

void TEdit::Undo() {
    if (!IsUndoAvailable()) return;
    const Step& step = history_[done_ - 1];
    Apply(step.position, step.inserted.size(), step.removed);
    --done_;
    Select(step.cursorBefore, step.selectionStartBefore, step.selectionLengthBefore);
    EndTyping();
}

void TEdit::Redo() {
    if (!IsRedoAvailable()) return;
    const Step& step = history_[done_];
    Apply(step.position, step.removed.size(), step.inserted);
    ++done_;
    Select(step.cursorAfter);
    EndTyping();
}

// What is typed next is a step of its own, not part of the step before it.
void TEdit::EndTyping() {
    if (done_ > 0) history_[done_ - 1].typing = false;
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
        if (done_ > 0 && cursorPosition() != caret && cursorPosition() != history_[done_ - 1].cursorAfter) EndTyping();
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

// The field's own menu: the toolkit's items, in its words and translation,
// each doing what its key does. (The toolkit's menu could only be taken over
// by recognising its items' texts: they carry no names.)
void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    Guarded([this, event] { OpenContextMenu(event); });
}

void TEdit::OpenContextMenu(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    const bool readable = echoMode() == QLineEdit::Normal;
    const auto add = [&](const char* name, const char* words, QKeySequence::StandardKey key, bool enabled,
                         auto handler) {
        QString text = QCoreApplication::translate("QLineEdit", words);
        if (key != QKeySequence::UnknownKey && QGuiApplication::styleHints()->showShortcutsInContextMenus())
            text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(QIcon::fromTheme(QLatin1String(name)), text);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [this, handler] { Guarded(handler); });
    };
    if (editable) {
        add("edit-undo", "&Undo", QKeySequence::Undo, IsUndoAvailable(), [this] { Undo(); });
        add("edit-redo", "&Redo", QKeySequence::Redo, IsRedoAvailable(), [this] { Redo(); });
        menu->addSeparator();
        add("edit-cut", "Cu&t", QKeySequence::Cut, hasSelectedText() && readable, [this] {
            copy();
            RemoveSelection();
        });
    }
    add("edit-copy", "&Copy", QKeySequence::Copy, hasSelectedText() && readable, [this] { copy(); });
    if (editable) {
        add("edit-paste", "&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
            [this] { Paste(); });
        add("edit-delete", "Delete", QKeySequence::UnknownKey, hasSelectedText(), [this] { RemoveSelection(); });
    }
    menu->addSeparator();
    const bool allSelected = selectionStart() == 0 && selectionLength() == text().size();
    add("select-all", "Select All", QKeySequence::SelectAll, !text().isEmpty() && !allSelected,
        [this] { selectAll(); });
    menu->popup(event->globalPos());
    event->accept();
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
    HoldCaretStill(text().size() >= kLongText);  // before the toolkit starts the blink
    QLineEdit::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    HoldCaretStill(false);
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
    Step step{position, current.mid(position, length), inserted, cursorPosition(), -1, 0, cursorAfter, typing};
    if (hasSelectedText()) {
        step.selectionStartBefore = selectionStart();
        step.selectionLengthBefore = selectionLength();
    }
    // Recording the step cannot fail once the text has changed.
    history_.reserve(done_ + 1);
    Apply(position, length, inserted);
    Select(cursorAfter);
    Record(std::move(step));
}

// One replacement of the whole text: the toolkit lays out the new line once,
// and forgets its own records.
void TEdit::Apply(qsizetype position, qsizetype length, const QString& inserted) {
    QString next = text();
    next.replace(position, length, inserted);  // the one copy; where it fails, nothing has changed
    const QScopedValueRollback<bool> applying(applying_, true);
    PrepareFor(next);
    setText(next);
    recorded_ = text();
    emit textEdited(recorded_);
}

// An edit the toolkit made (typing a character, removing one) becomes a step
// of ours: the part of the text it changed.
void TEdit::RecordEdit(const QString& edited) {
    if (applying_) return;
    auto [start, end] = CommonEnds(recorded_, edited);
    const qsizetype removed = recorded_.size() - start - end;
    const qsizetype inserted = edited.size() - start - end;
    // Beside equal characters the difference alone cannot tell where the
    // change was made ("99" less one "9"); the toolkit leaves the caret
    // after what it inserted, and the typing that follows joins the step
    // only where the step says the caret was.
    const qsizetype atCaret = cursorPosition() - inserted;
    if (atCaret >= 0 && atCaret < start &&
        QStringView(recorded_).sliced(atCaret + removed) == QStringView(edited).sliced(atCaret + inserted))
        start = atCaret;
    Step step{start,
              recorded_.mid(start, removed),
              edited.mid(start, inserted),
              cursor_,
              selectionStart_,
              selectionLength_,
              cursorPosition(),
              false};
    // A character typed, or what a key removed: the typing that follows
    // belongs to the same step.
    step.typing = step.inserted.size() <= 1;
    if (!step.removed.isEmpty() || !step.inserted.isEmpty()) Record(std::move(step));
    recorded_ = edited;  // only once the step is in: else the edit is taken back (Guarded)
}

// A run of typed characters, each following the last, is one step, as in the
// toolkit's own history. Whatever can fail comes before the history changes:
// a step that cannot be recorded leaves the history as it was.
void TEdit::Record(Step step) {
    if (done_ > 0) {
        Step& last = history_[done_ - 1];
        if (step.typing && last.typing && step.removed.isEmpty() && step.cursorBefore == last.cursorAfter &&
            step.position == last.position + last.inserted.size()) {
            last.inserted += step.inserted;
            last.cursorAfter = step.cursorAfter;
            history_.erase(history_.begin() + qsizetype(done_), history_.end());
            return;
        }
    }
    history_.reserve(done_ + 1);
    history_.erase(history_.begin() + qsizetype(done_), history_.end());
    history_.push_back(std::move(step));
    done_ = history_.size();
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
template <class Handler>
void TEdit::Guarded(Handler&& handler) noexcept {
    const int cursor = cursorPosition();
    const int start = hasSelectedText() ? selectionStart() : -1;
    const int length = hasSelectedText() ? selectionLength() : 0;
    const auto guarded = [&] {
        try {
            handler();
        } catch (...) {
            if (text() != recorded_) {
                const QScopedValueRollback<bool> applying(applying_, true);
                PrepareFor(recorded_);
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
    history_.clear();
    done_ = 0;
    recorded_ = text();
    RememberCaret();
}

void TEdit::RememberCaret() {
    if (applying_) return;
    cursor_ = cursorPosition();
    selectionStart_ = hasSelectedText() ? selectionStart() : -1;
    selectionLength_ = hasSelectedText() ? selectionLength() : 0;
}

// A long text is unshaped before it goes in, so that it is laid out once,
// unshaped; a short one is shaped once it is in (FitToLength), so that the
// long text it replaces is not laid out again, shaped.
void TEdit::PrepareFor(const QString& next) {
    if (next.size() >= kLongText) SetShaped(false);
}

void TEdit::FitToLength() {
    const bool longText = text().size() >= kLongText;
    SetShaped(!longText);
    HoldCaretStill(longText && hasFocus());
}

// From kLongText on, the text is drawn without shaping, which the field
// would otherwise redo over the whole line on every redraw. Only the style
// strategy is the field's own; everything else of the font stays inherited
// from the window, which scales it.
void TEdit::SetShaped(bool shaped) {
    if (shaped == !(font().styleStrategy() & QFont::PreferNoShaping)) return;
    QFont strategy;
    if (!shaped) strategy.setStyleStrategy(QFont::PreferNoShaping);
    setFont(strategy);
}

// Each blink of the caret redraws the whole line: with megabytes in the
// field that leaves the window little time for anything else. While the
// field holds a long text and the focus, the application's caret does not
// flash: it is shown, still. The toolkit's field blinks at the application's
// flash time and has none of its own (QStyleHints is the only setting), so
// the field sets the application's; only the focused field has a caret, so
// nothing else of the application loses its blink, and the time is given
// back when the focus or the long text goes.
void TEdit::HoldCaretStill(bool still) {
    QStyleHints* hints = QGuiApplication::styleHints();
    if (still && savedFlashTime_ < 0) {
        savedFlashTime_ = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    } else if (!still && savedFlashTime_ >= 0) {
        hints->setCursorFlashTime(savedFlashTime_);
        savedFlashTime_ = -1;
    }
}
