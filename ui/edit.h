// A single-line field of free text.
#pragma once

#include <QLineEdit>

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)

public:
    using QLineEdit::QLineEdit;
};
