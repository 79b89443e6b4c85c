#include "error_kind.h"

#include <utility>

#include "errors.h"

namespace funkce {

const char* ClassNameOf(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::kNone: break;
        case ErrorKind::kConvertError: return "EConvertError";
        case ErrorKind::kInvalidOp: return "EInvalidOp";
        case ErrorKind::kZeroDivide: return "EZeroDivide";
        case ErrorKind::kOverflow: return "EOverflow";
    }
    return "";
}

std::string MessageOf(ErrorKind kind, std::string_view text) {
    switch (kind) {
        case ErrorKind::kNone: break;
        case ErrorKind::kConvertError: {
            std::string message;
            message.reserve(text.size() + 40);
            message += '\'';
            message += text;
            message += "' is not a valid floating point value";
            return message;
        }
        case ErrorKind::kInvalidOp: return kInvalidOpMessage;
        case ErrorKind::kZeroDivide: return kZeroDivideMessage;
        case ErrorKind::kOverflow: return kOverflowMessage;
    }
    return {};
}

void Raise(ErrorKind kind, std::string_view text) {
    std::string message = MessageOf(kind, text);
    switch (kind) {
        case ErrorKind::kConvertError: throw EConvertError(std::move(message));
        case ErrorKind::kInvalidOp: throw EInvalidOp(std::move(message));
        case ErrorKind::kZeroDivide: throw EZeroDivide(std::move(message));
        case ErrorKind::kOverflow: throw EOverflow(std::move(message));
        case ErrorKind::kNone: break;
    }
    throw Exception("no error");
}

}  // namespace funkce
