// SPDX-License-Identifier: MIT
#include "error_box.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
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

// The view's text copies as the message it shows (ShownText): by keys, by
// its menu, by the mouse selection and by dragging. Where nothing is
// selected, a copy takes the whole message.
class TMessageView : public QPlainTextEdit {
public:
    explicit TMessageView(QWidget* parent) : QPlainTextEdit(parent) {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Read as the box's text, not as a field: no frame, the box's
        // background, no horizontal scrolling.
        setFrameShape(QFrame::NoFrame);
        viewport()->setBackgroundRole(QPalette::Window);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(0);
    }

    void Show(ShownText shown) {
        shown_ = std::move(shown);
        setPlainText(shown_.Text());
    }

    // The selection, or the whole message where nothing is selected, to the
    // clipboard.
    void CopySelectionOrAll() {
        if (textCursor().hasSelection()) return copy();
        if (QMimeData* whole = MimeDataOf(0, shown_.Text().size())) QGuiApplication::clipboard()->setMimeData(whole);
    }

    // The box's one menu, on the text and beside it.
    void ShowMenu(const QPoint& globalPosition) {
        QMenu menu(this);
        menu.addAction(tr("&Copy"), QKeySequence::Copy, this, &TMessageView::CopySelectionOrAll);
        menu.addAction(tr("Select &All"), QKeySequence::SelectAll, this, &QPlainTextEdit::selectAll);
        menu.exec(globalPosition);
    }

protected:
    QMimeData* createMimeDataFromSelection() const override {
        const QTextCursor cursor = textCursor();
        return MimeDataOf(cursor.selectionStart(), cursor.selectionEnd());
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) return CopySelectionOrAll();
        QPlainTextEdit::keyPressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override { ShowMenu(event->globalPos()); }

private:
    // The message's part [from, to) of the shown text, or nothing where
    // memory runs out: called inside the toolkit's event handling, where no
    // exception may pass.
    QMimeData* MimeDataOf(qsizetype from, qsizetype to) const {
        try {
            auto copied = std::make_unique<QMimeData>();
            copied->setText(shown_.Message(from, to));
            return copied.release();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    ShownText shown_;
};

// The box that shows an error, made of the style's standard parts: its
// critical icon, the text in a read-only view and an OK button. The view
// selects and copies from the moment the box opens, wraps the text at its
// words (or anywhere in a word wider than the box) and scrolls beyond two
// thirds of the screen's height, so that the box fits on the screen with OK
// in view.
//
// A dialog of its own rather than a configured message box: the message box
// shows its text in a label that its public interface does not reach, so it
// could neither put a scrolling view in the label's place nor copy the
// message where nothing is selected; a label cuts off a word wider than the
// box and grows past the screen with a long text.
class TErrorBox : public QDialog {
    Q_OBJECT

public:
    TErrorBox(const ErrorText& text, const QString& caption, QWidget* parent)
        : QDialog(parent), text_(text), longText_(text.Whole().size() > kLongTextLength) {
        setWindowTitle(caption);
        setWindowModality(Qt::ApplicationModal);
        // A screen reader announces the box by its caption and reads this.
        setAccessibleDescription(text.Whole());

        icon_ = new QLabel(this);
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon_->setPixmap(style()
                             ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                             .pixmap(QSize(iconSize, iconSize), devicePixelRatio()));
        icon_->setAlignment(Qt::AlignTop);

        view_ = new TMessageView(this);
        // A very long text is made into lines once the view's width is
        // known; it always scrolls, and the lines are made to fit beside the
        // scroll bar.
        if (longText_)
            view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        else
            view_->Show(InIsolatedLines(text_, std::numeric_limits<qreal>::infinity(), [](char32_t) { return 0; }));
        // The view's lines may be broken, its text isolated, for the eye
        // only: a screen reader gets the message whole.
        if (longText_ || view_->toPlainText() != text.Whole()) view_->setAccessibleName(text.Whole());

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

        auto* row = new QHBoxLayout;
        row->addWidget(icon_);
        row->addWidget(view_, 1);
        auto* box = new QVBoxLayout(this);
        box->addLayout(row, 1);
        box->addWidget(buttons);
        // OK has the focus, so that Enter and Escape close the box; the view
        // is a Tab away.
        buttons->button(QDialogButtonBox::Ok)->setFocus();
    }

protected:
    // Ctrl+C wherever the focus is copies, as the view would.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) return view_->CopySelectionOrAll();
        QDialog::keyPressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override { view_->ShowMenu(event->globalPos()); }

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        FitOnScreen(screen()->availableGeometry());
        if (longText_) view_->Show(InLinesOfTheViewsWidth());
    }

private:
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

    // The box around its view: as wide as its text's longest line, at most
    // half the screen wide (a very long text, never measured, gets that
    // width), at most two thirds of it tall and no taller than the text
    // needs, or the icon beside a line or two. The box is sized once: a window resized again before it maps
    // may stay unpainted.
    void FitOnScreen(const QRect& available) {
        const int frameWidth = frameGeometry().width() - width();
        const int frameHeight = frameGeometry().height() - height();
        const int widest = available.width() / 2 - frameWidth;
        const int tallest = available.height() * 2 / 3 - frameHeight;
        const QSize besideText = size() - view_->viewport()->size();
        int boxWidth = widest;
        int boxHeight = tallest;
        if (!longText_) {
            const int textWidth =
                QFontMetrics(view_->font())
                    .boundingRect(QRect(0, 0, widest, QWIDGETSIZE_MAX), Qt::TextWordWrap, view_->toPlainText())
                    .width();
            boxWidth =
                qBound(minimumSizeHint().width(), besideText.width() + textWidth + view_->cursorWidth() + 1, widest);
            // The view alone at its coming width lays its text out: the box
            // is not resized for it.
            view_->resize(boxWidth - besideText.width() + view_->width() - view_->viewport()->width(), tallest);
            const int viewFrameHeight = view_->height() - view_->viewport()->height();
            const int rowHeight = qMax(TextHeight(), icon_->sizeHint().height() - viewFrameHeight);
            boxHeight = qMin(besideText.height() + rowHeight, tallest);
        }
        setFixedSize(boxWidth, boxHeight);
        layout()->activate();
        PlaceOverOwner(available);
    }

    // The height of the view's text, as the view lays it out at its width.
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
    const bool longText_;
    QLabel* icon_;
    TMessageView* view_;
};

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

#include "error_box.moc"
