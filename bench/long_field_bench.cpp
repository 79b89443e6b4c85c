// SPDX-License-Identifier: MIT
// How long a very long paste into the field takes to be answered: the paste,
// the field redrawn, Enter, and then either the result drawn in the field (a
// number) or the error box on the screen and drawn (not a number). Runs
// without a display (QT_QPA_PLATFORM=offscreen unless set otherwise).
//
//   long-field-bench [megabytes...]     (default: 1 10)
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "application.h"
#include "edit.h"
#include "form1.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Timing {
    double pasteOnly = 0;  // pasted, not yet redrawn
    double paste = 0;      // pasted and the field redrawn
    double answer = 0;     // from the paste until the result or the box is drawn
};

Timing PasteAndEnter(TForm1& form, const QString& pasted, bool expectBox) {
    QApplication::clipboard()->setText(pasted);
    form.Edit1->setFocus();
    form.Edit1->selectAll();
    Timing timing;
    const Clock::time_point start = Clock::now();
    QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
    timing.pasteOnly = SecondsSince(start);
    form.repaint();
    timing.paste = SecondsSince(start);
    if (form.Edit1->text().size() != pasted.size()) {
        std::fprintf(stderr, "the field holds %lld characters, not %lld\n",
                     static_cast<long long>(form.Edit1->text().size()), static_cast<long long>(pasted.size()));
        std::exit(1);
    }
    bool boxSeen = false;
    if (expectBox) {
        // Runs inside the box's own event loop, once the box is up.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            box->repaint();
            timing.answer = SecondsSince(start);
            boxSeen = true;
            box->button(QMessageBox::Ok)->click();
        });
    }
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    if (!expectBox) {
        form.repaint();
        timing.answer = SecondsSince(start);
    } else if (!boxSeen) {
        std::fprintf(stderr, "no error box appeared\n");
        std::exit(1);
    }
    return timing;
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

    std::printf("%-6s %-12s %10s %10s %10s\n", "MB", "text", "pasted s", "drawn s", "answer s");
    for (int mb : megabytes) {
        const qsizetype size = qsizetype(mb) * 1000 * 1000;
        const QString number = QString(size - 2, QLatin1Char('0')) + QStringLiteral("25");
        const QString notANumber(size, QLatin1Char('x'));
        const Timing n = PasteAndEnter(*form, number, false);
        std::printf("%-6d %-12s %10.3f %10.3f %10.3f\n", mb, "number", n.pasteOnly, n.paste, n.answer);
        std::fflush(stdout);
        const Timing x = PasteAndEnter(*form, notANumber, true);
        std::printf("%-6d %-12s %10.3f %10.3f %10.3f\n", mb, "not a number", x.pasteOnly, x.paste, x.answer);
        std::fflush(stdout);
    }
    return 0;
}
