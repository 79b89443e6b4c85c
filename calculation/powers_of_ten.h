#pragma once

#include "working_number.h"

namespace funkce {

extern const WorkingNumber kPowersOfTenBy1[32];    // 10^0 ... 10^31
extern const WorkingNumber kPowersOfTenBy32[16];   // 10^(32·i), i = 0 ... 15
extern const WorkingNumber kPowersOfTenBy512[10];  // 10^(512·i), i = 0 ... 9

}  // namespace funkce
