#include "platform/Messages.h"

#include "compat/system/message_box.h"
#include "compat/system/window.h"
#include "platform/Globals.h"
#include "platform/Window.h"

namespace {

const char ERROR_TITLE[] = "エラー発生";
const char MESSAGE_TITLE[] = "メッセージ";

}  // namespace

int ShowError(std::string_view caption, std::string_view message, long /*code*/) {
    // Guard: caption and message were joined in a 256-byte buffer without a bound, so a
    // long message overran it; the text is now as long as it needs to be.
    std::string text;
    text.reserve(caption.size() + 3 + message.size());
    text.append(caption).append(" : ").append(message);
    compat::system::ShowWarningBox(ERROR_TITLE, text);
    return 0;
}

void ShowMessageText(std::string text) {
    text += "\r\n";
    if (g_cursorShown == 0) {
        if (g_hWnd) g_hWnd->SetCursorVisible(true);
        g_cursorShown = 1;
    }
    g_messageBoxUp = 1;
    compat::system::ShowWarningBox(MESSAGE_TITLE, text);
    g_messageBoxUp = 0;
}
