#pragma once
// Data exchange between a form's value members and its controls, under the
// framework's names. Saving converts and checks each field in call order; the
// first failure shows its message, focuses the control and stops the exchange.

#include <string>

namespace compat::forms {

class ControlHost;
class Window;

inline constexpr const char* NOT_AN_INTEGER_MESSAGE = "整数を入力してください。";
inline constexpr const char* TOO_MANY_CHARACTERS_MESSAGE = "%1 文字以内で入力してください。";

class DataExchange {
  public:
    DataExchange(ControlHost& host, bool saveAndValidate, bool quiet = false)
        : host_(host), saveAndValidate_(saveAndValidate), quiet_(quiet) {}

    bool SaveAndValidate() const { return saveAndValidate_; }
    ControlHost& Host() const { return host_; }

    // Remembers the control that later checks refer to.
    void PrepareControl(int id) { lastControl_ = id; }
    int LastControl() const { return lastControl_; }

    // Shows message (unless quiet), focuses the last control (selecting an
    // edit's text) and stops the exchange.
    [[noreturn]] void Fail(const std::string& message);

  private:
    ControlHost& host_;
    bool saveAndValidate_;
    bool quiet_;
    int lastControl_ = 0;
};

// Thrown by DataExchange::Fail, caught by ControlHost::UpdateData.
struct ExchangeStopped {};

void DDX_Control(DataExchange& dx, int id, Window& member);
// An edit's integer: optional blanks, a sign and decimal digits that fit an int.
void DDX_Text(DataExchange& dx, int id, int& value);
void DDX_Text(DataExchange& dx, int id, std::string& value);
void DDX_Check(DataExchange& dx, int id, int& value);
void DDX_Scroll(DataExchange& dx, int id, int& value);
// Follows the DDX_Text of its edit: limits typing on the way in, checks on the
// way out, both in characters.
void DDV_MaxChars(DataExchange& dx, const std::string& value, int characters);

// "整数を入力してください。"-style parse used by DDX_Text: true when text is
// an integer (leading and trailing blanks allowed).
bool ParseInteger(const std::string& text, int& value);

}  // namespace compat::forms
