// SPDX-License-Identifier: MIT
#include "bit_btn.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// Compiled in as pixel data, like the application icon; the second image is
// the same glyph drawn at twice the resolution, for screens that show two
// pixels per point.
#include "bbok.xpm"
#include "bbok@2x.xpm"

// A stock glyph image holds the enabled picture and, right of it, the
// disabled one, each as wide as the image is high. Adds both to `icon` and
// returns their side.
int AddGlyphImage(QIcon& icon, const char* const image[]) {
    const QPixmap both(image);
    const int side = both.height();
    icon.addPixmap(both.copy(0, 0, side, side), QIcon::Normal);
    icon.addPixmap(both.copy(side, 0, side, side), QIcon::Disabled);
    return side;
}

}  // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {}

void TBitBtn::SetCaption(const QString& caption) { setText(caption); }

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == bkOK) {
        QIcon glyph;
        const int side = AddGlyphImage(glyph, BBOK);
        AddGlyphImage(glyph, BBOK_2X);
        setIcon(glyph);
        setIconSize(QSize(side, side));
        setDefault(true);
        if (text().isEmpty()) setText(QStringLiteral("OK"));
    } else {
        setIcon(QIcon());
        setDefault(false);
    }
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TBitBtn::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus() || !isDefault()) return;
    QStyleOptionButton button;
    initStyleOption(&button);
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(button);
    // Inside the frame that marks the default button, clear of it.
    constexpr int kInset = 3;
    focus.rect = style()
                     ->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this)
                     .intersected(rect().adjusted(kInset, kInset, -kInset, -kInset));
    // Shown however the focus came, as the frame of a focused default
    // button cannot tell it either way.
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    focus.backgroundColor = palette().color(QPalette::Button);
    QStylePainter painter(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}
