// SPDX-License-Identifier: MIT
#pragma once

class QString;

// The title of a program from its file's path: the file name cut before its
// first ".", its first character in upper case and the rest in lower case.
// "CALC.V2.EXE" and "/usr/bin/calc" both give "Calc".
QString ApplicationTitle(const QString& programFilePath);
