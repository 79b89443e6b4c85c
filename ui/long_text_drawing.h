// SPDX-License-Identifier: MIT
// How a field draws a long text: unshaped, its caret still.
#pragma once

#include <QString>

class QLineEdit;

// From kLongText characters on, the field's text is drawn without shaping,
// which the field would otherwise redo over the whole line on every redraw,
// and while the field has the focus its caret does not blink: each blink
// redraws the whole line.
class LongTextDrawing {
public:
    static constexpr qsizetype kLongText = 65536;

    explicit LongTextDrawing(QLineEdit& field) : field_(field) {}
    ~LongTextDrawing() { HoldCaretStill(false); }
    LongTextDrawing(const LongTextDrawing&) = delete;
    LongTextDrawing& operator=(const LongTextDrawing&) = delete;

    // Before the field takes `next`: a long text is unshaped before it goes
    // in, so that it is laid out once, unshaped.
    void UnshapeIfLong(const QString& next);
    // Once the field's text has changed: shaping, and the caret's blink
    // where the field has the focus, switched as the text's length asks. (A
    // short text is shaped only once it is in, so that the long text it
    // replaces is not laid out again, shaped.)
    void SwitchShapingAndBlink();
    // The caret held still, or given its blink back.
    void HoldCaretStill(bool still);

private:
    void SetShaped(bool shaped);

    QLineEdit& field_;
    int savedFlashTime_ = -1;  // the application's caret flash time while it is held still
};
