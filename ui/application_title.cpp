// SPDX-License-Identifier: MIT
#include "application_title.h"

#include <QFileInfo>
#include <QString>

QString ApplicationTitle(const QString& programFilePath) {
    const QString name = QFileInfo(programFilePath).fileName();
    const QString base = name.left(name.indexOf(QLatin1Char('.')));
    // Program files here are named in lower case, so the first character is
    // raised to give the title its capital.
    return base.left(1).toUpper() + base.mid(1).toLower();
}
