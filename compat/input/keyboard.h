#pragma once
// The keyboard as an array of 256 keys in the game's key numbers
// (compat/system/keys.h); a key that is down has bit 7 of its byte set. The
// array is kept from SDL's key events as they are queued, so a reading sees
// every event queued before it; losing the window's focus lets every key go.

#include <array>
#include <cstdint>

namespace compat::input {

using KeyArray = std::array<uint8_t, 256>;

class Keyboard {
  public:
    enum class ReadResult { READ, LOST, NOT_OPEN };

    Keyboard() = default;
    ~Keyboard() { Close(); }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Opening, in order: the device, the key numbering, following the focus.
    bool Open();
    bool UseGameKeyNumbers();
    bool FollowWindowFocus();
    // Starts (or, after a focus loss, restarts) delivering keys.
    void Acquire();
    void Unacquire();
    void Close();
    bool IsOpen() const { return open_; }

    // Fills `keys`; LOST after a focus loss until Acquire, and then `keys` is
    // left as it was.
    ReadResult Read(KeyArray& keys);

  private:
    bool open_ = false;
    bool watching_ = false;
};

}  // namespace compat::input
