// SPDX-License-Identifier: MIT
// The toolkit's platform, watched from the application's start to the main
// window's: a platform that cannot start (no device to draw on, no
// platform of the name chosen) would end the process with an abort and a
// core file, or run on without a window. Either way the program gives
// one line on standard error and exits with status 1 instead.
#pragma once

#include <string>

class QWidget;

class PlatformStart {
public:
    // From here on the toolkit's messages are held back (a start that fails
    // shows only its one line), and its fatal ones end the process.
    explicit PlatformStart(std::string program);
    // Passes on what was held back, as the toolkit would have shown it.
    ~PlatformStart() { Started(); }
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // Ends the start once the platform has made `window` (shown by now) a
    // window of its own: what was held back is passed on, and the
    // toolkit's messages take their usual way again. Where it made none,
    // ends the process with the one line.
    void RequireWindow(const QWidget& window);

private:
    void Started();
    bool watching_ = true;
};
