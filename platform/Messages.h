// The game's two message boxes: errors of the platform layer and formatted messages.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Joins caption, " : " and message and shows it titled "エラー発生". The code is not shown. Returns 0.
int ShowError(std::string_view caption, std::string_view message, long code);

// Guard: a message was formatted into a 256-byte buffer without a bound (a long
// folder name overran it) and any text could be passed as the format. The format
// is now fixed text of the program (outside text can only be an argument, "%s"),
// and the buffer is as long as the result.
// A format that is fixed in the program's text.
class MessageFormat {
  public:
    template <std::size_t N>
    consteval MessageFormat(const char (&text)[N]) : text_(text) {}
    const char* c_str() const { return text_; }

  private:
    const char* text_;
};

// Shows the already formatted text with a line break, titled "メッセージ".
void ShowMessageText(std::string text);

namespace message_detail {
template <typename T>
constexpr bool PRINTABLE = std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_null_pointer_v<T>;

template <typename... Args>
std::string Format(const char* format, Args... args) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, args...);
#pragma GCC diagnostic pop
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}
}  // namespace message_detail

// The format filled with the arguments by printf rules, into a buffer as long as
// the result needs, and shown through ShowMessageText.
template <typename... Args>
void ShowMessage(MessageFormat format, Args... args) {
    static_assert((message_detail::PRINTABLE<Args> && ...),
                  "pass numbers and C strings (.c_str()) to ShowMessage");
    ShowMessageText(message_detail::Format(format.c_str(), args...));
}
