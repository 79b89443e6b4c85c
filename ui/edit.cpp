// SPDX-License-Identifier: MIT
#include "edit.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <limits>

namespace {

// From this length on a paste is one replacement, and the text is drawn
// without shaping, which the field would otherwise redo over the whole line
// on every redraw.
constexpr qsizetype kLongText = 65536;

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this] { FitShapingToLength(); });
    // The caret blinks by timer events to the toolkit's line control, each
    // blink redrawing the whole line; with megabytes in the field that leaves
    // the window little time for anything else.
    for (QObject* child : children())
        if (child->inherits("QWidgetLineControl")) lineControl_ = child;
    if (lineControl_) lineControl_->installEventFilter(this);
}

// A long text keeps its caret still: shown, not blinking.
bool TEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineControl_ && event->type() == QEvent::Timer && text().size() >= kLongText) return true;
    return QLineEdit::eventFilter(watched, event);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste && PasteLongText()) return;
    if (event == QKeySequence::Undo && UndoLongPaste()) return;
    QLineEdit::keyPressEvent(event);
}

bool TEdit::PasteLongText() {
    if (isReadOnly()) return false;
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (pasted.size() < kLongText) return false;
    const QString current = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int removed = hasSelectedText() ? int(selectedText().size()) : 0;
    if (current.size() - removed + pasted.size() > std::numeric_limits<int>::max()) return false;
    LongPaste step{current, cursorPosition(), {}};
    QString replaced = current;
    replaced.replace(start, removed, pasted);
    step.after = replaced;
    SetShaped(false);  // before the text, so that the long line is laid out once
    setText(replaced);
    setCursorPosition(int(start + pasted.size()));
    longPaste_ = std::move(step);
    emit textEdited(text());
    return true;
}

bool TEdit::UndoLongPaste() {
    if (!longPaste_ || isReadOnly() || text() != longPaste_->after) return false;
    const LongPaste step = std::move(*longPaste_);
    longPaste_.reset();
    setText(step.before);
    setCursorPosition(step.cursorBefore);
    emit textEdited(text());
    return true;
}

void TEdit::FitShapingToLength() {
    if (longPaste_ && text().size() < kLongText) longPaste_.reset();
    SetShaped(text().size() < kLongText);
}

// Only the style strategy is the field's own; everything else of the font
// stays inherited from the window, which scales it.
void TEdit::SetShaped(bool shaped) {
    if (shaped == !(font().styleStrategy() & QFont::PreferNoShaping)) return;
    QFont strategy;
    if (!shaped) strategy.setStyleStrategy(QFont::PreferNoShaping);
    setFont(strategy);
    // The caret may be in the hidden half of a blink, where it would now
    // stay. Leaving the read-only state is what restarts the toolkit's
    // blink with the caret shown.
    if (!shaped && hasFocus() && !isReadOnly()) {
        setReadOnly(true);
        setReadOnly(false);
    }
}
