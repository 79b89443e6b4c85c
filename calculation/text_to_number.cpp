// SPDX-License-Identifier: MIT
#include "error_kind.h"
#include "number_reading.h"

namespace funkce {

// Flags are cleared whether or not the reading succeeded and before Raise, so a failed text also
// leaves none set.
WorkingNumber TextToNumber(std::string_view text, DecimalSeparator separator) {
    WorkingNumber value = 0;
    const bool ok = ReadNumber<DefaultExtended>(text, separator, value);
    DefaultExtended::ClearFlags();
    if (!ok) Raise(ErrorKind::kConvertError, text);
    return value;
}

}  // namespace funkce
