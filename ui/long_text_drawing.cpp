// SPDX-License-Identifier: MIT
#include "long_text_drawing.h"

#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>

void LongTextDrawing::UnshapeIfLong(const QString& next) {
    if (next.size() >= kLongText) SetShaped(false);
}

void LongTextDrawing::SwitchShapingAndBlink() {
    const bool longText = field_.text().size() >= kLongText;
    SetShaped(!longText);
    HoldCaretStill(longText && field_.hasFocus());
}

// Only the style strategy is the field's own; everything else of the font
// stays inherited from the window, which scales it.
void LongTextDrawing::SetShaped(bool shaped) {
    if (shaped == !(field_.font().styleStrategy() & QFont::PreferNoShaping)) return;
    QFont strategy;
    if (!shaped) strategy.setStyleStrategy(QFont::PreferNoShaping);
    field_.setFont(strategy);
}

// The toolkit's field blinks at the application's flash time and has none of
// its own (QStyleHints is the only setting), so the field sets the
// application's; only the focused field has a caret, so nothing else of the
// application loses its blink, and the time is given back when the focus or
// the long text goes.
void LongTextDrawing::HoldCaretStill(bool still) {
    QStyleHints* hints = QGuiApplication::styleHints();
    if (still && savedFlashTime_ < 0) {
        savedFlashTime_ = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    } else if (!still && savedFlashTime_ >= 0) {
        hints->setCursorFlashTime(savedFlashTime_);
        savedFlashTime_ = -1;
    }
}
