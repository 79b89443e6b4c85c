// SPDX-License-Identifier: MIT
#include "error_box.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "errors.h"

namespace {

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

bool OpensIsolate(QChar c) {
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2068;  // LRI, RLI, FSI
}

bool EndsParagraph(char32_t c) { return QChar::direction(c) == QChar::DirB; }

// The code point at `i` of `text`, and its length in UTF-16 units.
std::pair<char32_t, qsizetype> CodePointAt(QStringView text, qsizetype i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(text[i], text[i + 1]), 2};
    return {text[i].unicode(), 1};
}

// Whether a character of `user` could reorder the words around it: one of a
// right-to-left class or an Arabic number, or an explicit embedding,
// override or isolate. Without one, the user's text reads in line with the
// program's words as it is.
bool NeedsIsolating(QStringView user) {
    for (qsizetype i = 0; i < user.size();) {
        const auto [c, length] = CodePointAt(user, i);
        i += length;
        switch (QChar::direction(c)) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN:
            case QChar::DirLRE:
            case QChar::DirLRO:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirPDF:
            case QChar::DirLRI:
            case QChar::DirRLI:
            case QChar::DirFSI:
            case QChar::DirPDI: return true;
            default: break;
        }
    }
    return false;
}

// Beyond this many characters the box never lays the text out whole: the
// toolkit shapes a paragraph in one piece, which takes seconds for a few
// megabytes. Such a text is shown in lines as wide as the box instead.
constexpr qsizetype kLongTextLength = 100000;

}  // namespace

// Builds a ShownText from the message's parts and the box's own characters.
class ShownTextBuilder {
public:
    explicit ShownTextBuilder(QString message) { shown_.message_ = std::move(message); }

    void Own(const QString& characters) { shown_.text_ += characters; }

    // The message's characters [start, start + length) as they are, or one
    // of them as a line break.
    void Message(qsizetype start, qsizetype length) {
        if (length == 0) return;
        shown_.runs_.push_back({shown_.text_.size(), start, length});
        shown_.text_ += QStringView(shown_.message_).sliced(start, length);
    }
    void LineBreakFor(qsizetype at) {
        shown_.runs_.push_back({shown_.text_.size(), at, 1});
        shown_.text_ += QLatin1Char('\n');
    }

    // The message's characters [start, start + length), between isolates
    // where `isolate`. An isolate closer without its opener in them would
    // close ours; an opener without its closer would swallow the words after
    // it: each gets a partner.
    void Isolated(qsizetype start, qsizetype length, bool isolate) {
        if (!isolate) return Message(start, length);
        qsizetype open = 0;
        qsizetype strayClosers = 0;
        for (QChar c : QStringView(shown_.message_).sliced(start, length)) {
            if (OpensIsolate(c))
                ++open;
            else if (c == kPopDirectionalIsolate)
                open > 0 ? --open : ++strayClosers;
        }
        Own(QString(strayClosers + 1, kFirstStrongIsolate));
        Message(start, length);
        Own(QString(open + 1, kPopDirectionalIsolate));
    }

    const QString& MessageText() const { return shown_.message_; }
    ShownText Done() { return std::move(shown_); }

private:
    ShownText shown_;
};

QString ShownText::Message(qsizetype from, qsizetype to) const {
    QString message;
    auto run =
        std::upper_bound(runs_.begin(), runs_.end(), from, [](qsizetype at, const Run& r) { return at < r.shown; });
    if (run != runs_.begin()) --run;
    for (; run != runs_.end() && run->shown < to; ++run) {
        const qsizetype start = std::max(from, run->shown);
        const qsizetype end = std::min(to, run->shown + run->length);
        if (start < end) message += QStringView(message_).sliced(run->message + start - run->shown, end - start);
    }
    return message;
}

namespace {

// The view's text copies as the message it shows (ShownText): by keys, by
// its menu, by the mouse selection and by dragging.
class TMessageView : public QPlainTextEdit {
public:
    explicit TMessageView(QWidget* parent) : QPlainTextEdit(parent) {}

    void Show(ShownText shown) {
        shown_ = std::move(shown);
        setPlainText(shown_.Text());
    }

protected:
    QMimeData* createMimeDataFromSelection() const override {
        const QTextCursor cursor = textCursor();
        auto* copied = new QMimeData;
        copied->setText(shown_.Message(cursor.selectionStart(), cursor.selectionEnd()));
        return copied;
    }

private:
    ShownText shown_;
};

// A message box that stays usable however long its text, and copies as the
// message. The box's label cuts off a word wider than the box and grows past
// the screen's bottom with a long text; such a text, and one the label would
// show with isolates (which a copy from the label would carry), goes into a
// read-only text view instead, which breaks within words where it must and
// scrolls beyond two thirds of the screen's height, so the box fits on the
// screen and OK stays in view.
class TErrorBox : public QMessageBox {
public:
    TErrorBox(const ErrorText& text, const QString& caption, QWidget* parent)
        : QMessageBox(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, parent),
          text_(text),
          whole_(text.Whole()) {
        // The text repeats what the user typed; it must never be read as markup.
        setTextFormat(Qt::PlainText);
        const ShownText inLabel = WithUserTextIsolated(text);
        QMessageBox::setText(inLabel.Text());
        labelShowsMessage_ = inLabel.Text() == whole_;
        // A screen reader finds the text on the box itself, whether a label
        // or the text view below shows it. Speech has no visual order to
        // protect, so it gets the message without the isolates.
        setAccessibleDescription(whole_);
        QLabel* label = TextLabel();
        if (label) label->setAccessibleName(whole_);
        setWindowModality(Qt::ApplicationModal);
        // A very long text's view is made before the box is first sized, so
        // that the label never measures the text; its lines are made once
        // the view's width is known.
        if (label && whole_.size() > kLongTextLength) {
            PutTextInView(label);
            longText_ = true;
            // It always scrolls; the scroll bar is there before the lines are
            // made to fit beside it.
            if (view_) view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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
            if (!cut && !tooTall && labelShowsMessage_) return;
            PutTextInView(label);
            if (!view_) return;
            // The view wraps the lines itself, at its words.
            view_->Show(InIsolatedLines(text_, std::numeric_limits<qreal>::infinity(), [](char32_t) { return 0; }));
            view_->show();  // now, so that the layout sizes it below
        }
        FitOnScreen(available);
        if (longText_) view_->Show(InLinesOfTheViewsWidth());
    }

private:
    // The message box shows its text in a label of its own, to which the
    // toolkit offers no access: it is the one label whose text is the box's.
    // (ErrorBoxTest.TheMessageBoxShowsItsTextInALabel fails where the
    // toolkit changes this.)
    QLabel* TextLabel() const {
        for (QLabel* label : findChildren<QLabel*>())
            if (label->text() == text()) return label;
        return nullptr;
    }

    // The view in the label's place, read as the label: no frame, the box's
    // background, lines wrapped to its width. A plain-text view lays out only
    // the lines in sight, however many there are.
    void PutTextInView(QLabel* label) {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid) return;
        view_ = new TMessageView(this);
        view_->setReadOnly(true);
        view_->setFrameShape(QFrame::NoFrame);
        view_->viewport()->setBackgroundRole(QPalette::Window);
        view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->document()->setDocumentMargin(0);
        // Its lines may be broken for the eye only: a screen reader gets the
        // text whole.
        view_->setAccessibleName(whole_);
        delete grid->replaceWidget(label, view_);
        label->hide();
    }

    // A very long text in lines that fill the view's width, so that the view
    // never wraps them. Each character is measured alone, once, with a
    // character's width to spare for what joins or kerns characters in a
    // line.
    ShownText InLinesOfTheViewsWidth() const {
        const QFontMetricsF metrics(view_->font());
        QHash<char32_t, qreal> advances;
        const auto advance = [&](char32_t c) {
            auto known = advances.constFind(c);
            if (known != advances.constEnd()) return *known;
            const qreal width = metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
            advances.insert(c, width);
            return width;
        };
        const qreal width = view_->viewport()->width() - view_->cursorWidth() - metrics.maxWidth() / 2;
        return InIsolatedLines(text_, width, advance);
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

    const ErrorText text_;
    const QString whole_;            // the text without the isolates
    bool labelShowsMessage_ = true;  // the label's text is the message itself
    TMessageView* view_ = nullptr;   // shows the text in place of the label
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

ShownText WithUserTextIsolated(const ErrorText& text) {
    ShownTextBuilder shown(text.Whole());
    shown.Message(0, text.before.size());
    if (text.user) {
        shown.Isolated(text.before.size(), text.user->size(), NeedsIsolating(*text.user));
        shown.Message(text.before.size() + text.user->size(), text.after.size());
    }
    return shown.Done();
}

ShownText InIsolatedLines(const ErrorText& text, qreal width, const std::function<qreal(char32_t)>& advance) {
    ShownTextBuilder shown(text.Whole());
    shown.Message(0, text.before.size());
    if (!text.user) return shown.Done();
    const bool isolate = NeedsIsolating(*text.user);
    const QStringView message(shown.MessageText());
    const qsizetype end = text.before.size() + text.user->size();
    qsizetype line = text.before.size();
    qreal used = 0;
    for (qsizetype i = 0; i < text.before.size(); ++i) used += advance(text.before[i].unicode());
    for (qsizetype i = line; i < end;) {
        const auto [c, length] = CodePointAt(message.first(end), i);
        if (EndsParagraph(c)) {
            shown.Isolated(line, i - line, isolate);
            shown.LineBreakFor(i);
            line = i + 1;
            used = 0;
        } else {
            const qreal w = advance(c);
            if (i > line && used + w > width) {
                shown.Isolated(line, i - line, isolate);
                shown.Own(QStringLiteral("\n"));
                line = i;
                used = 0;
            }
            used += w;
        }
        i += length;
    }
    shown.Isolated(line, end - line, isolate);
    shown.Message(end, text.after.size());
    return shown.Done();
}

void ShowErrorBox(const ErrorText& text, const QString& caption, QWidget* owner) {
    TErrorBox box(text, caption, owner);
    box.exec();
}
