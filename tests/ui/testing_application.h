// SPDX-License-Identifier: MIT
// Access to the tests' one application, and an error box that records what
// it is asked to show instead of blocking on a modal box.
#pragma once

#include <QString>
#include <optional>
#include <ostream>
#include <vector>

#include "application.h"
#include "error_box.h"

inline TApplication& App() { return *static_cast<TApplication*>(QCoreApplication::instance()); }

struct ShownError {
    QString text;  // whole, as the box shows it without the isolates
    QString caption;
    std::optional<QString> userText;  // as the error carried it apart
};

class RecordedErrorBoxes {
public:
    RecordedErrorBoxes() {
        App().SetErrorBox([this](const ErrorText& text, const QString& caption) {
            shown.push_back({text.Whole(), caption, text.user});
        });
    }
    ~RecordedErrorBoxes() { App().SetErrorBox({}); }
    RecordedErrorBoxes(const RecordedErrorBoxes&) = delete;
    RecordedErrorBoxes& operator=(const RecordedErrorBoxes&) = delete;

    std::vector<ShownError> shown;
};

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
