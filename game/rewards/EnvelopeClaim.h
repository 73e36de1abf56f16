#pragma once
#include <cstdint>

namespace Game {

// The claim of one opening of an envelope popup: it pays at most once, and only while that opening lasts.
// A second press while the video runs, a press during the closing animation, or a reward reported after
// the popup closed or opened again therefore pays nothing.
class EnvelopeClaim {
  public:
    void Open() {
        ++_opening;
        _paid = false;
        _closed = false;
    }
    void Close() { _closed = true; }
    uint32_t opening() const { return _opening; }
    bool CanPay() const { return !_paid && !_closed; }
    bool CanPay(uint32_t opening) const { return opening == _opening && CanPay(); }
    void MarkPaid() { _paid = true; }

  private:
    uint32_t _opening = 0;
    bool _paid = false;
    bool _closed = true;
};

}  // namespace Game
