// printf-style formatting into a std::string.
#pragma once

#include <cstdarg>
#include <string>

namespace engine {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);
// Text from a file made safe to print on a terminal: every byte outside printable ASCII (control
// characters, escape sequences, raw bytes) becomes \xNN.
std::string escapeUnprintable(const std::string& text);

}  // namespace engine
