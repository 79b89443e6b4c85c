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

namespace {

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
        // A screen reader finds the text on the box itself, whether a label
        // or the text view below shows it.
        setAccessibleDescription(text);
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
                                .boundingRect(QRect(0, 0, label->width(), QWIDGETSIZE_MAX),
                                              Qt::TextWordWrap, text());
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
        box.moveCenter(parentWidget() ? parentWidget()->frameGeometry().center()
                                      : available.center());
        box.moveTop(qBound(available.top(), box.top(), available.bottom() + 1 - box.height()));
        box.moveLeft(qBound(available.left(), box.left(), available.right() + 1 - box.width()));
        move(box.topLeft());
    }

    QTextEdit* view_ = nullptr;
};

}  // namespace

void ShowErrorBox(const QString& text, const QString& caption) {
    TErrorBox box(text, caption, QApplication::activeWindow());
    box.exec();
}
