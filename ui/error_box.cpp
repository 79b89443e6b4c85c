// SPDX-License-Identifier: MIT
#include "error_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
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

// A message box that stays usable however long its text. The box's label
// cuts off a word wider than the box and grows past the screen's bottom with
// a long text; such a text goes into a read-only text view instead, which
// breaks within words where it must and scrolls beyond two thirds of the
// screen's height, so the box fits on the screen and OK stays in view.
class TErrorBox : public QMessageBox {
public:
    TErrorBox(const QString& text, const QString& caption, QWidget* parent)
        : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent) {
        // The text repeats what the user typed; it must never be read as markup.
        setTextFormat(Qt::PlainText);
        QMessageBox::setText(WithUserTextIsolated(text));
        // A screen reader finds the text on the box itself, whether a label
        // or the text view below shows it. Speech has no visual order to
        // protect, so it gets the message without the isolates.
        setAccessibleDescription(text);
        if (QLabel* label = TextLabel()) label->setAccessibleName(text);
        setWindowModality(Qt::ApplicationModal);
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

    void ShowTextInView(QLabel* label, const QRect& available) {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid) return;
        auto* view = view_ = new QTextEdit(this);
        view->setReadOnly(true);
        view->setFrameShape(QFrame::NoFrame);
        view->viewport()->setBackgroundRole(QPalette::Window);
        view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->document()->setDocumentMargin(0);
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

    QTextEdit* view_ = nullptr;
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
