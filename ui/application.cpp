// SPDX-License-Identifier: MIT
#include "application.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <new>

#include "accessible_roles.h"
#include "application_title.h"
#include "error_box.h"
#include "floating_point_environment.h"

namespace {
// The images are compiled in as pixel data, which the toolkit turns into
// pictures directly, without looking for a reader of their format.
#include "mainicon.xpm"
#include "mainicon@2x.xpm"
}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(ApplicationTitle(applicationFilePath())),
      decimalSeparator_(funkce::ProcessLocaleDecimalSeparator()),
      showState_(ShowStateFromText(qgetenv("FUNKCE_SHOW_STATE"))) {
    // The resources live in a static library, whose unreferenced parts the
    // linker would leave out.
    Q_INIT_RESOURCE(funkce);
    funkce::ResetFloatingPointEnvironment();
    QIcon icon{QPixmap(MAINICON)};
    icon.addPixmap(QPixmap(MAINICON_2X));  // for screens of two pixels per point
    setWindowIcon(icon);
    // The desktop's name for the program, which leads a Wayland compositor
    // to its menu entry and icon.
    setDesktopFileName(QStringLiteral(FUNKCE_APP_ID));
    InstallAccessibleRoles();
}

// The windows go before the rest of the application.
TApplication::~TApplication() { forms_.clear(); }

void TApplication::ShowMainForm() {
    if (!forms_.empty()) ShowWindow(*forms_.front(), showState_);
}

void TApplication::ShowException(const funkce::Exception& error) {
    // A window that holds the mouse would keep it through the box.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    const ErrorText text = ErrorTextOf(error);
    // Owned by the main window, not by whichever window is active: where
    // nothing is (a Wayland compositor may activate nothing), the box would
    // otherwise belong to no window and appear anywhere.
    if (errorBox_)
        errorBox_(text, title_);
    else
        ShowErrorBox(text, title_, MainForm());
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
    // Whatever the failure left in the floating-point unit goes with it.
    funkce::ResetFloatingPointEnvironment();
    try {
        ShowError(std::move(error));
    } catch (const std::bad_alloc&) {
        // The box for the error could not be made (its text holds the
        // user's, which may be megabytes): a short fixed one needs little,
        // and where even that cannot be made, the program goes on without.
        try {
            ShowException(funkce::Exception("Out of memory"));
        } catch (...) {
        }
    } catch (...) {
    }
}

void TApplication::ShowError(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const funkce::EAbort&) {
        // The silent error: it only ends the handler.
    } catch (const funkce::Exception& exception) {
        ShowException(exception);
    } catch (const std::bad_alloc&) {
        // Whatever the handler allocated is given back by now.
        ShowException(funkce::Exception("Out of memory"));
    } catch (const std::exception& exception) {
        ShowException(funkce::Exception(exception.what()));
    } catch (...) {
        ShowException(funkce::Exception("Unknown error"));
    }
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) decimalSeparator_ = funkce::ProcessLocaleDecimalSeparator();
    return QApplication::event(event);
}
