// SPDX-License-Identifier: MIT
// The application: one per program. It owns the windows, gives the program
// its title and icon, keeps the decimal separator of the process locale, and
// guards every event handler, showing whatever error escapes one.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "decimal_separator.h"
#include "error_box.h"
#include "errors.h"
#include "show_state.h"

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Shows an error's text under a caption and returns when the user has
    // dismissed it.
    using ErrorBox = std::function<void(const ErrorText& text, const QString& caption)>;

    // The command line is not read: pass the program's name alone.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    const QString& Title() const { return title_; }
    funkce::DecimalSeparator DecimalSeparator() const { return decimalSeparator_; }

    // Creates a window owned by the application and stores it in `reference`;
    // the first one created is the main window.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference) {
        auto form = std::make_unique<TFormClass>(*this);
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main window as the launcher asked; exec() then runs the
    // event loop until it closes.
    void ShowMainForm();

    // Runs an event handler. An error that escapes it goes to the error
    // display and no further: Qt's own frames must never be unwound by one.
    template <class Handler>
    void Guard(Handler&& handler) noexcept {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            HandleException(std::current_exception());
        }
    }

    // The one error display: the error's text, with the final "." rule and
    // the user's text apart where it repeats it (ErrorTextOf), in the error
    // box captioned with the title.
    void ShowException(const funkce::Exception& error);

    // Replaces the error box; an empty one restores the default, a modal
    // error box owned by the main window.
    void SetErrorBox(ErrorBox errorBox) { errorBox_ = std::move(errorBox); }

    // The first window created, or null before there is one.
    QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

protected:
    bool event(QEvent* event) override;

private:
    // Shows the error; where its box cannot be made for want of memory, a
    // short fixed one, and the program goes on either way.
    void HandleException(std::exception_ptr error) noexcept;
    // The error in its box, as ShowException does; throws what making the
    // box throws.
    void ShowError(std::exception_ptr error);

    QString title_;
    funkce::DecimalSeparator decimalSeparator_;
    ShowState showState_;
    ErrorBox errorBox_;
    std::vector<std::unique_ptr<QWidget>> forms_;
};
