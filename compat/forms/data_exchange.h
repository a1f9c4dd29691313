#pragma once
// Data exchange between a form's value members and its controls, under the
// framework's names. Saving converts and checks each field in call order; the
// first failure shows its message, focuses the control and stops the exchange.
// A quiet exchange instead passes over a failing field, whose member keeps its
// value, and goes on with the next.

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

    // Shows message, focuses the last control (selecting an edit's text) and
    // stops the exchange.
    [[noreturn]] void Fail(const std::string& message);
    // A quiet exchange notes the failure and answers true: the caller leaves
    // the member as it is and returns; otherwise false and nothing happens.
    bool PassOver() {
        if (quiet_) failed_ = true;
        return quiet_;
    }
    bool Failed() const { return failed_; }

  private:
    ControlHost& host_;
    bool saveAndValidate_;
    bool quiet_;
    bool failed_ = false;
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
