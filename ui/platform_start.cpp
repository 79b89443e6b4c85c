// SPDX-License-Identifier: MIT
#include "platform_start.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <vector>

#include "graphical_display.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category, file, function;
    int line;
    QString text;
};

// The toolkit calls its message handler from any of its threads.
std::mutex held_mutex;
std::vector<HeldMessage> held;
std::string program_name;
QtMessageHandler previous = nullptr;

// What the toolkit said, one message after another on one line.
std::string Reasons(const QString& last) {
    std::string reasons;
    const auto add = [&](const QString& text) {
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.trimmed().isEmpty()) continue;
            if (!reasons.empty()) reasons += "; ";
            reasons += line.trimmed().toStdString();
        }
    };
    for (const HeldMessage& message : held) add(message.text);
    add(last);
    return reasons;
}

[[noreturn]] void Fail(const QString& last) {
    const std::string message = PlatformFailureMessage(program_name, ProcessDisplayEnvironment(), Reasons(last));
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
    // Nothing more of the toolkit runs: it is in no state to end cleanly.
    _exit(1);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard lock(held_mutex);
    if (type == QtFatalMsg) Fail(text);
    held.push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                    context.function ? context.function : "", context.line, text});
}

}  // namespace

PlatformStart::PlatformStart(std::string program) {
    program_name = std::move(program);
    previous = qInstallMessageHandler(Hold);
}

void PlatformStart::Started() {
    if (!watching_) return;
    watching_ = false;
    qInstallMessageHandler(previous);
    const std::lock_guard lock(held_mutex);
    for (const HeldMessage& message : held) {
        const auto text = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
        previous(message.type,
                 QMessageLogContext(text(message.file), message.line, text(message.function), text(message.category)),
                 message.text);
    }
    held.clear();
}

void PlatformStart::RequireWindow(const QWidget& window) {
    // The Vulkan display platform makes every window but shows only Vulkan
    // surfaces, never the toolkit's drawing of widgets: it warns and runs on
    // with nothing on the screen. The toolkit offers no public way to ask a
    // platform what it can show, so this one is known by its name.
    const bool showsWidgets = QGuiApplication::platformName() != QLatin1String("vkkhrdisplay");
    if (showsWidgets && window.windowHandle() && window.windowHandle()->handle()) {
        Started();
        return;
    }
    const std::lock_guard lock(held_mutex);
    Fail(QStringLiteral("it cannot show the program's window"));
}
