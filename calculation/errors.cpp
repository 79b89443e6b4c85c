#include "errors.h"

namespace funkce {

EConvertError NotAValidFloatingPointValue(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    return EConvertError(std::move(message));
}

std::string DisplayText(const Exception& error) {
    std::string text = error.Message();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace funkce
