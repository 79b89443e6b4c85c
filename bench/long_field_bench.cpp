// SPDX-License-Identifier: MIT
// How long the field takes to answer with a very long text in it: a paste by
// each path (keys, context menu, middle button, drop) until the field is
// redrawn; a key typed, Home, Backspace and Undo in a field holding the text;
// Enter until the result is drawn (a number) or the error box is up and drawn
// (not a number). After each row, the process's peak memory so far. Runs
// without a display (QT_QPA_PLATFORM=offscreen unless set otherwise); the
// middle button only where the display has a mouse selection (X11).
//
//   long-field-bench [megabytes...]     (default: 1 10)
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include "application.h"
#include "edit.h"
#include "form1.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double PeakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// The processor time of this thread: on a busy machine the wall-clock time
// also counts the other programs' turns.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Timing {
    double wall = 0;
    double processor = 0;
};

void Row(int mb, const char* what, Timing timing) {
    std::printf("%-4d %-26s %9.3f %9.3f %10.1f\n", mb, what, timing.wall, timing.processor, PeakMebibytes());
    std::fflush(stdout);
}

// The time an action takes until the window is redrawn.
Timing Timed(TForm1& form, const std::function<void()>& action) {
    const Clock::time_point start = Clock::now();
    const double processor = ProcessorSeconds();
    action();
    form.repaint();
    return {SecondsSince(start), ProcessorSeconds() - processor};
}

void ChooseMenuItem(TEdit* field, const char* name) {
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    Require(menu, "no context menu");
    auto* item = menu->findChild<QAction*>(QLatin1String(name));
    Require(item && item->isEnabled(), "the context menu has no such item");
    item->trigger();
    menu->close();
}

struct PastePath {
    const char* name;
    std::function<void(TEdit*, const QString&)> paste;
};

const PastePath kPastePaths[] = {
    {"paste: Ctrl+V",
     [](TEdit* field, const QString& text) {
         QApplication::clipboard()->setText(text);
         QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
     }},
    {"paste: context menu",
     [](TEdit* field, const QString& text) {
         QApplication::clipboard()->setText(text);
         ChooseMenuItem(field, "edit-paste");
     }},
    {"paste: middle button",
     [](TEdit* field, const QString& text) {
         QApplication::clipboard()->setText(text, QClipboard::Selection);
         QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, QPoint(5, field->height() / 2));
     }},
    {"paste: drop",
     [](TEdit* field, const QString& text) {
         QMimeData dragged;
         dragged.setText(text);
         const QPointF at(5, field->height() / 2);
         QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(field, &enter);
         QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(field, &drop);
     }},
};

Timing EnterUntilAnswered(TForm1& form, bool expectBox) {
    const Clock::time_point start = Clock::now();
    const double processor = ProcessorSeconds();
    Timing answered;
    bool boxSeen = false;
    if (expectBox) {
        // Runs inside the box's own event loop, once the box is up.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            box->repaint();
            answered = {SecondsSince(start), ProcessorSeconds() - processor};
            boxSeen = true;
            box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    }
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    if (!expectBox) {
        form.repaint();
        answered = {SecondsSince(start), ProcessorSeconds() - processor};
    }
    Require(boxSeen == expectBox, "no error box appeared");
    return answered;
}

void Measure(TForm1& form, int mb) {
    TEdit* field = form.Edit1;
    const qsizetype size = qsizetype(mb) * 1000 * 1000;
    const QString number = QString(size - 2, QLatin1Char('0')) + QStringLiteral("25");
    form.activateWindow();
    Require(QTest::qWaitForWindowActive(&form), "the window is not active");
    field->setFocus();

    for (const PastePath& path : kPastePaths) {
        if (std::string(path.name) == "paste: middle button" && !QApplication::clipboard()->supportsSelection()) {
            std::printf("%-4d %-26s %9s %9s\n", mb, path.name, "n/a", "n/a");
            continue;
        }
        field->SetText(QString());
        Row(mb, path.name, Timed(form, [&] { path.paste(field, number); }));
        Require(field->text() == number, "the paste did not arrive whole");
    }

    field->end(false);
    Row(mb, "key typed at the end", Timed(form, [&] { QTest::keyClick(field, Qt::Key_5); }));
    Row(mb, "Backspace", Timed(form, [&] { QTest::keyClick(field, Qt::Key_Backspace); }));
    Row(mb, "Home", Timed(form, [&] { QTest::keyClick(field, Qt::Key_Home); }));
    Row(mb, "key typed at the start", Timed(form, [&] { QTest::keyClick(field, Qt::Key_0); }));
    Row(mb, "Tab out", Timed(form, [&] { QTest::keyClick(field, Qt::Key_Tab); }));
    Row(mb, "Tab back", Timed(form, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab); }));
    Require(QApplication::focusWidget() == field, "Tab did not come back to the field");
    Row(mb, "Undo (the typing)", Timed(form, [&] { QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); }));
    Require(field->text() == number, "Undo did not bring the paste back");

    Row(mb, "Enter: number", EnterUntilAnswered(form, false));
    field->SetText(QString(size, QLatin1Char('x')));
    Row(mb, "Enter: not a number", EnterUntilAnswered(form, true));
    field->SetText(QString());
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::vector<int> megabytes;
    for (int i = 1; i < argc; ++i) megabytes.push_back(std::atoi(argv[i]));
    if (megabytes.empty()) megabytes = {1, 10};

    int programOnly = 1;
    TApplication application(programOnly, argv);
    TForm1* form = nullptr;
    application.CreateForm(form);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowExposed(form)) return 1;

    std::printf("%-4s %-26s %9s %9s %10s\n", "MB", "what", "wall s", "cpu s", "peak MiB");
    std::printf("%-4s %-26s %9s %9s %10.1f\n", "", "window shown", "", "", PeakMebibytes());
    for (int mb : megabytes) Measure(*form, mb);
    return 0;
}
