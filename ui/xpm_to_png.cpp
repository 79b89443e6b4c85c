// SPDX-License-Identifier: MIT
// Build tool: writes an image that the program carries as pixel data (XPM)
// as a PNG file, for the desktop's icon theme.
//   xpm-to-png INPUT.xpm OUTPUT.png
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: xpm-to-png INPUT.xpm OUTPUT.png\n", stderr);
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]), "XPM");
    if (image.isNull()) {
        std::fprintf(stderr, "xpm-to-png: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "xpm-to-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
