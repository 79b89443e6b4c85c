#include "bit_btn.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>

namespace {

// Compiled in as pixel data, like the application icon.
#include "bbok.xpm"

// The stock glyph image holds the enabled picture and, right of it, the
// disabled one, each as wide as the image is high.
QIcon GlyphIcon(const char* const image[]) {
    const QPixmap both(image);
    const int side = both.height();
    QIcon icon;
    icon.addPixmap(both.copy(0, 0, side, side), QIcon::Normal);
    icon.addPixmap(both.copy(side, 0, side, side), QIcon::Disabled);
    return icon;
}

}  // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {}

void TBitBtn::SetCaption(const QString& caption) {
    setText(caption);
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == bkOK) {
        const QIcon glyph = GlyphIcon(BBOK);
        setIcon(glyph);
        setIconSize(glyph.availableSizes().value(0));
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
