#pragma once
// The progress bar's position during a pass: one step per listing entry, wrapping to 0
// after 99. The number of entries is not known in advance, so it is a sign of life rather
// than a share of the work done.

namespace morvex {

class Progress {
public:
    static constexpr int kMaximum = 100;

    int position() const { return position_; }

    void step() {
        if (++position_ >= kMaximum) position_ = 0;
    }

    void reset() { position_ = 0; }

private:
    int position_ = 0;
};

}  // namespace morvex
