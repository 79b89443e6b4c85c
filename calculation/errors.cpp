// SPDX-License-Identifier: MIT
#include "errors.h"

namespace funkce {

// The last byte is compared unsigned, so a message ending in a non-ASCII UTF-8 byte gets the
// period.
std::string DisplayText(const Exception& error) {
    std::string text = error.Message();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace funkce
