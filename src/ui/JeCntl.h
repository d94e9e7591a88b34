#pragma once

class QKeyEvent;

namespace jaderna {

class Console;

// The keyboard dispatcher: every key pressed in the control panel, the
// scheme, the protocol window and the graph windows comes here.
class TJeCntl {
public:
    explicit TJeCntl(Console& console) : console_(console) {}

    void DispatchKey(QKeyEvent* event);

private:
    Console& console_;
};

} // namespace jaderna
