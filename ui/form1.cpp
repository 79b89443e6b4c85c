// SPDX-License-Identifier: MIT
#include "form1.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>
#include <iterator>
#include <optional>
#include <string>

#include "application.h"
#include "bit_btn.h"
#include "edit.h"
#include "evaluation.h"
#include "form_loader.h"
#include "radio_group.h"
#include "window_frame.h"

TForm1* Form1 = nullptr;

namespace {

using EventHandler = void (TForm1::*)(QObject* Sender);

struct NamedEventHandler {
    const char* name;
    EventHandler handler;
};

// The handlers a description may link its events to, by name. They are
// called directly rather than through Qt's meta-object calls so that the
// guard around them is the only frame between Qt and the handler: nothing
// they throw may pass through Qt.
constexpr NamedEventHandler kEventHandlers[] = {
    {"BitBtn1Click", &TForm1::BitBtn1Click},
};

EventHandler FindEventHandler(const QString& name) {
    for (const NamedEventHandler& entry : kEventHandlers)
        if (name == QLatin1String(entry.name)) return entry.handler;
    return nullptr;
}

}  // namespace

TForm1::TForm1(TApplication& application) : application_(application) {
    if (!LoadFormDescription(*this, QStringLiteral(":/form1.ui")))
        qFatal("The form description of TForm1 cannot be read");
    RadioGroup1 = Field<TRadioGroup>("RadioGroup1");
    BitBtn1 = Field<TBitBtn>("BitBtn1");
    Edit1 = Field<TEdit>("Edit1");
    LinkEventHandlers();
    ScaleToScreen();
}

void TForm1::BitBtn1Click(QObject* /*Sender*/) {
    const std::string result = funkce::Evaluate(SelectedFunction, RadioGroup1->ItemIndex(), Edit1->text().toStdString(),
                                                application_.DecimalSeparator());
    Edit1->SetText(QString::fromStdString(result));
}

template <class Control>
Control* TForm1::Field(const char* name) {
    auto* control = findChild<Control*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!control) qFatal("The form description of TForm1 has no %s", name);
    return control;
}

void TForm1::LinkEventHandlers() {
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        const QVariant name = button->property("OnClick");
        if (!name.isValid()) continue;
        const EventHandler handler = FindEventHandler(name.toString());
        if (!handler) qFatal("TForm1 has no event handler %s", qPrintable(name.toString()));
        connect(button, &QAbstractButton::clicked, this,
                [this, handler, button] { application_.Guard([this, handler, button] { (this->*handler)(button); }); });
    }
}

// The description was laid out for a font of FontHeight pixels on a screen of
// PixelsPerInch. The font follows this screen's resolution; where its text
// turns out taller or shorter than TextHeight, the controls grow or shrink
// with it. A window whose controls grow grows with them, so that none is cut
// off at its edge; where they shrink, the window keeps its stored size.
void TForm1::ScaleToScreen() {
    QFont scaled = font();
    scaled.setPixelSize(qMax(1, qRound(fontHeight_ * logicalDpiY() / double(pixelsPerInch_))));
    setFont(scaled);
    const int measured = QFontMetrics(scaled).height();
    if (measured == textHeight_ || textHeight_ <= 0) return;
    const auto scale = [&](int value) { return qRound(value * double(measured) / textHeight_); };
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = control->geometry();
        control->setGeometry(scale(r.x()), scale(r.y()), scale(r.width()), scale(r.height()));
    }
    if (measured > textHeight_) {
        outerSize_ = QSize(scale(outerSize_.width()), scale(outerSize_.height()));
        resize(scale(width()), scale(height()));
    }
}

void TForm1::SetLeft(int left) { move(left, y()); }

void TForm1::SetTop(int top) { move(x(), top); }

// Until the window system tells the frame's size, the client area takes the
// whole outer size (as it does where there is no frame at all).
void TForm1::SetWidth(int width) {
    outerSize_.setWidth(width);
    resize(width, height());
}

void TForm1::SetHeight(int height) {
    outerSize_.setHeight(height);
    resize(width(), height);
}

void TForm1::FitFrameToOuterSize(const QMargins& frame) {
    frameFitted_ = true;
    if (frame.isNull()) return;
    // Before mapping, also for a window that starts maximised: the size set
    // now is the one it returns to when it is restored.
    ResizeKeepingPlacement(*this, outerSize_.shrunkBy(frame));
}

void TForm1::showEvent(QShowEvent* event) {
    // Sent when the window exists but is not yet mapped: the window manager
    // is asked for the frame it will draw, so that the first frame it maps
    // already has the outer size of the description. A window that starts
    // minimised is fitted once it is restored: resized before it maps, it
    // would map normal.
    if (!frameFitted_ && !event->spontaneous() && windowHandle() && !isMinimized()) {
        if (const std::optional<QMargins> frame = RequestFrameExtents(*windowHandle())) FitFrameToOuterSize(*frame);
    }
    QWidget::showEvent(event);
}

bool TForm1::event(QEvent* event) {
    // Where the window manager could not tell the frame in advance, it is
    // known once the window has been framed: fitted as soon as the window
    // shows in its normal state, not only once it is activated.
    const QEvent::Type type = event->type();
    if (!frameFitted_ && windowHandle() && windowState() == Qt::WindowNoState &&
        (type == QEvent::Expose || type == QEvent::WindowActivate || type == QEvent::WindowStateChange)) {
        const QMargins frame = windowHandle()->frameMargins();
        if (!frame.isNull()) FitFrameToOuterSize(frame);
    }
    return QWidget::event(event);
}

// Enter acts on the default button wherever the focus is, as in a dialog;
// with Shift, Ctrl or Alt held it does nothing.
void TForm1::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool modified = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (enter && !modified) {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}
