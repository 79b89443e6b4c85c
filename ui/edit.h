// SPDX-License-Identifier: MIT
// A single-line field of free text, of any length.
#pragma once

#include <QLineEdit>
#include <limits>

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)

public:
    // The toolkit's field would silently cut a longer text at 32,767
    // characters and so evaluate another number than the one pasted.
    explicit TEdit(QWidget* parent = nullptr) : QLineEdit(parent) { setMaxLength(std::numeric_limits<int>::max()); }
};
