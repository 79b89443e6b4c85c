// SPDX-License-Identifier: MIT
#include "error_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <cmath>

#include "error_kind.h"
#include "errors.h"

namespace {

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

bool OpensIsolate(QChar c) {
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2068;  // LRI, RLI, FSI
}

// The message of a text that is not a number, as the box shows it, with the
// user's text cut out: "'" before it, the rest after.
struct RepeatedTextFrame {
    QString before;
    QString after;
};

RepeatedTextFrame ConvertErrorFrame() {
    const QString empty = QString::fromStdString(
        funkce::DisplayText(funkce::EConvertError(funkce::MessageOf(funkce::ErrorKind::kConvertError, ""))));
    return {empty.left(1), empty.mid(1)};
}

// Beyond this many characters the box never lays the text out whole: the
// toolkit shapes a paragraph in one piece, which takes seconds for a few
// megabytes. Such a text is shown in short lines instead.
constexpr qsizetype kLongTextLength = 100000;
constexpr qsizetype kLongTextLineLength = 100;

bool EndsParagraph(QChar c) { return c.direction() == QChar::DirB; }

// The user's text in lines of at most kLongTextLineLength characters (and
// broken where the text itself breaks a paragraph), each line an isolate of
// its own: the text's direction controls act within their line only, and
// none reaches the program's words on the first and the last line.
QString InShortIsolatedLines(const QString& text) {
    const QString isolated = WithUserTextIsolated(text);
    if (isolated == text) return text;  // not a repeated user's text: the words alone
    static const RepeatedTextFrame frame = ConvertErrorFrame();
    const QStringView user =
        QStringView(text).sliced(frame.before.size(), text.size() - frame.before.size() - frame.after.size());
    QString shown;
    shown.reserve(text.size() + text.size() / kLongTextLineLength * 4 + 16);
    shown += frame.before;
    qsizetype start = 0;
    while (start < user.size()) {
        qsizetype end = start;
        while (end < user.size() && end - start < kLongTextLineLength && !EndsParagraph(user[end])) ++end;
        // A character outside the basic plane stays whole.
        if (end < user.size() && end > start && user[end].isLowSurrogate() && user[end - 1].isHighSurrogate()) --end;
        const QString line = user.sliced(start, end - start).toString();
        const QString lineShown = WithUserTextIsolated(frame.before + line + frame.after);
        shown += QStringView(lineShown).sliced(frame.before.size(),
                                               lineShown.size() - frame.before.size() - frame.after.size());
        start = end;
        if (start < user.size()) {
            if (EndsParagraph(user[start])) ++start;  // the line break stands for it
            shown += QLatin1Char('\n');
        }
    }
    shown += frame.after;
    return shown;
}

// A message box that stays usable however long its text. The box's label
// cuts off a word wider than the box and grows past the screen's bottom with
// a long text; such a text goes into a read-only text view instead, which
// breaks within words where it must and scrolls beyond two thirds of the
// screen's height, so the box fits on the screen and OK stays in view.
class TErrorBox : public QMessageBox {
public:
    TErrorBox(const QString& text, const QString& caption, QWidget* parent)
        : QMessageBox(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, parent) {
        // The text repeats what the user typed; it must never be read as markup.
        setTextFormat(Qt::PlainText);
        QMessageBox::setText(WithUserTextIsolated(text));
        // A screen reader finds the text on the box itself, whether a label
        // or the text view below shows it. Speech has no visual order to
        // protect, so it gets the message without the isolates.
        setAccessibleDescription(text);
        QLabel* label = TextLabel();
        if (label) label->setAccessibleName(text);
        setWindowModality(Qt::ApplicationModal);
        // A very long text goes into its view before the box is first
        // sized, so that the label never measures it.
        if (label && text.size() > kLongTextLength) PutLongTextInView(label, text);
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
        if (longText_) {
            FitLongTextBox(available);
            return;
        }
        QLabel* label = TextLabel();
        if (!label) return;
        const QRect lines = QFontMetrics(label->font())
                                .boundingRect(QRect(0, 0, label->width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, text());
        const bool cut = lines.width() > label->width();
        const bool tooTall = frameGeometry().height() > available.height() * 2 / 3;
        if (cut || tooTall) ShowTextInView(label, available);
    }

private:
    QLabel* TextLabel() const {
        for (QLabel* label : findChildren<QLabel*>())
            if (label->text() == text()) return label;
        return nullptr;
    }

    // A read-only view that reads as the label it stands in for: no frame,
    // the box's background, lines wrapped to its width.
    template <class View>
    static void LookLikeTheLabel(View& view) {
        view.setReadOnly(true);
        view.setFrameShape(QFrame::NoFrame);
        view.viewport()->setBackgroundRole(QPalette::Window);
        view.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.document()->setDocumentMargin(0);
    }

    void PutLongTextInView(QLabel* label, const QString& text) {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid) return;
        // Lays out only the lines in sight, unlike a rich text view.
        auto* view = new QPlainTextEdit(this);
        view_ = view;
        longText_ = true;
        LookLikeTheLabel(*view);
        view->setPlainText(InShortIsolatedLines(text));
        // Its lines are broken for the eye only: a screen reader gets the
        // text whole.
        view->setAccessibleName(text);
        delete grid->replaceWidget(label, view);
        label->hide();
    }

    // Half the screen wide and two thirds of it tall: the text fills the
    // view anyway. Placed over its owner and kept on the screen.
    void FitLongTextBox(const QRect& available) {
        const int frameWidth = frameGeometry().width() - width();
        const int frameHeight = frameGeometry().height() - height();
        setFixedSize(qBound(width(), available.width() / 2, available.width() * 2 / 3) - frameWidth,
                     available.height() * 2 / 3 - frameHeight);
        if (layout()) layout()->activate();
        QRect box(QPoint(), frameGeometry().size());
        box.moveCenter(parentWidget() ? parentWidget()->frameGeometry().center() : available.center());
        box.moveTop(qBound(available.top(), box.top(), available.bottom() + 1 - box.height()));
        box.moveLeft(qBound(available.left(), box.left(), available.right() + 1 - box.width()));
        move(box.topLeft());
    }

    void ShowTextInView(QLabel* label, const QRect& available) {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid) return;
        auto* view = new QTextEdit(this);
        view_ = view;
        LookLikeTheLabel(*view);
        view->setPlainText(text());
        delete grid->replaceWidget(label, view);
        label->hide();

        const int width = qMin(this->width(), available.width() * 2 / 3);
        const int limit = available.height() * 2 / 3 - (frameGeometry().height() - height());
        setFixedSize(width, limit);
        grid->activate();
        const int textHeight = int(std::ceil(view->document()->size().height()));
        const int needed = height() - view->height() + textHeight;
        if (needed < limit) setFixedSize(width, needed);

        QRect box(QPoint(), frameGeometry().size());
        box.moveCenter(parentWidget() ? parentWidget()->frameGeometry().center() : available.center());
        box.moveTop(qBound(available.top(), box.top(), available.bottom() + 1 - box.height()));
        box.moveLeft(qBound(available.left(), box.left(), available.right() + 1 - box.width()));
        move(box.topLeft());
    }

    QWidget* view_ = nullptr;  // the view that shows the text in place of the label
    bool longText_ = false;
};

}  // namespace

QString WithUserTextIsolated(const QString& text) {
    static const RepeatedTextFrame frame = ConvertErrorFrame();
    if (text.size() < frame.before.size() + frame.after.size() || !text.startsWith(frame.before) ||
        !text.endsWith(frame.after))
        return text;
    const QStringView user =
        QStringView(text).sliced(frame.before.size(), text.size() - frame.before.size() - frame.after.size());
    // An isolate closer without its opener in the user's text would close
    // ours; an opener without its closer would swallow the words after it.
    qsizetype open = 0;
    qsizetype strayClosers = 0;
    for (QChar c : user) {
        if (OpensIsolate(c))
            ++open;
        else if (c == kPopDirectionalIsolate)
            open > 0 ? --open : ++strayClosers;
    }
    QString shown;
    shown.reserve(text.size() + strayClosers + open + 2);
    shown += frame.before;
    shown += QString(strayClosers + 1, kFirstStrongIsolate);
    shown += user;
    shown += QString(open + 1, kPopDirectionalIsolate);
    shown += frame.after;
    return shown;
}

void ShowErrorBox(const QString& text, const QString& caption, QWidget* owner) {
    TErrorBox box(text, caption, owner);
    box.exec();
}
