// SPDX-License-Identifier: MIT
#include "error_box.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <cmath>
#include <cstddef>
#include <string>

#include "errors.h"

namespace {

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

bool OpensIsolate(QChar c) {
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2068;  // LRI, RLI, FSI
}

// The user's text between isolates. An isolate closer without its opener in
// the user's text would close ours; an opener without its closer would
// swallow the words after it: each gets a partner.
QString Isolated(QStringView user) {
    qsizetype open = 0;
    qsizetype strayClosers = 0;
    for (QChar c : user) {
        if (OpensIsolate(c))
            ++open;
        else if (c == kPopDirectionalIsolate)
            open > 0 ? --open : ++strayClosers;
    }
    QString shown;
    shown.reserve(user.size() + strayClosers + open + 2);
    shown += QString(strayClosers + 1, kFirstStrongIsolate);
    shown += user;
    shown += QString(open + 1, kPopDirectionalIsolate);
    return shown;
}

// Beyond this many characters the box never lays the text out whole: the
// toolkit shapes a paragraph in one piece, which takes seconds for a few
// megabytes. Such a text is shown in short lines instead.
constexpr qsizetype kLongTextLength = 100000;
constexpr qsizetype kLongTextLineLength = 100;

bool EndsParagraph(QChar c) { return c.direction() == QChar::DirB; }

// A message box that stays usable however long its text. The box's label
// cuts off a word wider than the box and grows past the screen's bottom with
// a long text; such a text goes into a read-only text view instead, which
// breaks within words where it must and scrolls beyond two thirds of the
// screen's height, so the box fits on the screen and OK stays in view.
class TErrorBox : public QMessageBox {
public:
    TErrorBox(const ErrorText& text, const QString& caption, QWidget* parent)
        : QMessageBox(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, parent), whole_(text.Whole()) {
        // The text repeats what the user typed; it must never be read as markup.
        setTextFormat(Qt::PlainText);
        QMessageBox::setText(WithUserTextIsolated(text));
        // A screen reader finds the text on the box itself, whether a label
        // or the text view below shows it. Speech has no visual order to
        // protect, so it gets the message without the isolates.
        setAccessibleDescription(whole_);
        QLabel* label = TextLabel();
        if (label) label->setAccessibleName(whole_);
        setWindowModality(Qt::ApplicationModal);
        // A very long text goes into its view before the box is first
        // sized, so that the label never measures it.
        if (label && whole_.size() > kLongTextLength) {
            PutTextInView(label, InShortIsolatedLines(text));
            longText_ = true;
        }
    }

protected:
    // Once the text is in its view, the box keeps the size given here: the
    // message box would size itself to the hidden label again.
    bool event(QEvent* event) override {
        if (view_ && event->type() == QEvent::LayoutRequest) return QDialog::event(event);
        return QMessageBox::event(event);
    }

    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sizes the box to its label
        const QRect available = screen()->availableGeometry();
        if (!view_) {
            QLabel* label = TextLabel();
            if (!label) return;
            const QRect lines =
                QFontMetrics(label->font())
                    .boundingRect(QRect(0, 0, label->width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, text());
            const bool cut = lines.width() > label->width();
            const bool tooTall = frameGeometry().height() > available.height() * 2 / 3;
            if (!cut && !tooTall) return;
            PutTextInView(label, text());
            if (!view_) return;
            view_->show();  // now, so that the layout sizes it below
        }
        FitOnScreen(available);
    }

private:
    QLabel* TextLabel() const {
        for (QLabel* label : findChildren<QLabel*>())
            if (label->text() == text()) return label;
        return nullptr;
    }

    // The view in the label's place, read as the label: no frame, the box's
    // background, lines wrapped to its width. A plain-text view lays out only
    // the lines in sight, however many there are.
    void PutTextInView(QLabel* label, const QString& shown) {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid) return;
        view_ = new QPlainTextEdit(this);
        view_->setReadOnly(true);
        view_->setFrameShape(QFrame::NoFrame);
        view_->viewport()->setBackgroundRole(QPalette::Window);
        view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->document()->setDocumentMargin(0);
        view_->setPlainText(shown);
        // Its lines may be broken for the eye only: a screen reader gets the
        // text whole.
        view_->setAccessibleName(whole_);
        delete grid->replaceWidget(label, view_);
        label->hide();
    }

    // The box around its view: at most two thirds of the screen wide and
    // tall, no taller than the text needs. A long text was never measured:
    // it gets half the screen's width and fills the view anyway.
    void FitOnScreen(const QRect& available) {
        const int frameWidth = frameGeometry().width() - width();
        const int frameHeight = frameGeometry().height() - height();
        const int widest = available.width() * 2 / 3 - frameWidth;
        const int tallest = available.height() * 2 / 3 - frameHeight;
        const int least = longText_ ? available.width() / 2 - frameWidth : 0;
        const int boxWidth = qMin(qMax(width(), least), widest);
        setFixedSize(boxWidth, tallest);
        if (layout()) layout()->activate();
        if (!longText_) {
            const int needed = height() - view_->viewport()->height() + TextHeight();
            if (needed < tallest) setFixedSize(boxWidth, needed);
        }
        PlaceOverOwner(available);
    }

    // The height of the view's text, laid out at the view's width (the view
    // is on the screen: its resizing lays its text out again).
    int TextHeight() const {
        const QAbstractTextDocumentLayout* layout = view_->document()->documentLayout();
        qreal height = 0;
        for (QTextBlock block = view_->document()->begin(); block.isValid(); block = block.next())
            height += layout->blockBoundingRect(block).height();
        // The view counts its last line in sight only with a pixel to spare.
        return int(std::ceil(height)) + 1;
    }

    // Centred over its owner (or the screen) and kept on the screen.
    void PlaceOverOwner(const QRect& available) {
        QRect box(QPoint(), frameGeometry().size());
        box.moveCenter(parentWidget() ? parentWidget()->frameGeometry().center() : available.center());
        box.moveTop(qBound(available.top(), box.top(), available.bottom() + 1 - box.height()));
        box.moveLeft(qBound(available.left(), box.left(), available.right() + 1 - box.width()));
        move(box.topLeft());
    }

    const QString whole_;             // the text without the isolates
    QPlainTextEdit* view_ = nullptr;  // shows the text in place of the label
    bool longText_ = false;
};

}  // namespace

ErrorText ErrorTextOf(const funkce::Exception& error) {
    const std::string shown = funkce::DisplayText(error);
    const std::optional<funkce::UserTextPlace> place = error.UserText();
    if (!place) return {QString::fromStdString(shown), std::nullopt, QString()};
    // DisplayText only appends: the place holds in the shown text too.
    const auto part = [&](std::size_t start, std::size_t length) {
        return QString::fromUtf8(shown.data() + start, qsizetype(length));
    };
    const std::size_t end = place->start + place->length;
    return {part(0, place->start), part(place->start, place->length), part(end, shown.size() - end)};
}

QString WithUserTextIsolated(const ErrorText& text) {
    if (!text.user) return text.before;
    return text.before + Isolated(*text.user) + text.after;
}

QString InShortIsolatedLines(const ErrorText& text) {
    if (!text.user) return text.before;
    const QStringView user(*text.user);
    QString shown;
    shown.reserve(text.before.size() + user.size() + user.size() / kLongTextLineLength * 4 + text.after.size() + 4);
    shown += text.before;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = start;
        while (end < user.size() && end - start < kLongTextLineLength && !EndsParagraph(user[end])) ++end;
        // A character outside the basic plane stays whole.
        if (end < user.size() && end > start && user[end].isLowSurrogate() && user[end - 1].isHighSurrogate()) --end;
        shown += Isolated(user.sliced(start, end - start));
        if (end == user.size()) break;
        shown += QLatin1Char('\n');
        start = EndsParagraph(user[end]) ? end + 1 : end;  // the line break stands for it
    }
    shown += text.after;
    return shown;
}

void ShowErrorBox(const ErrorText& text, const QString& caption, QWidget* owner) {
    TErrorBox box(text, caption, owner);
    box.exec();
}
