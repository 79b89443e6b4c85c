// SPDX-License-Identifier: MIT
// A push button with a glyph left of its caption. Its kind gives it a stock
// glyph and role: an OK button is its window's default button.
#pragma once

#include <QPushButton>

class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE SetCaption)
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE SetKind)

public:
    enum TBitBtnKind { bkCustom, bkOK };
    Q_ENUM(TBitBtnKind)

    explicit TBitBtn(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);

    TBitBtnKind Kind() const { return kind_; }
    // bkOK: the green check glyph, the default-button role, and the caption
    // "OK" unless one was given.
    void SetKind(TBitBtnKind kind);

protected:
    // Enter is the window's to handle: it clicks the default button only
    // when no Shift, Ctrl or Alt key is held, which the button alone would
    // not check.
    void keyPressEvent(QKeyEvent* event) override;
    // The style draws a default button with the same frame as a focused
    // one; a focused default button gets the style's focus frame inside it
    // as well, so that the focus can be seen.
    void paintEvent(QPaintEvent* event) override;

private:
    TBitBtnKind kind_ = bkCustom;
};
