// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <cstdint>
#include <memory>

class QKeyEvent;
class QObject;

namespace jaderna {

class Console;

// The keyboard dispatcher: every key pressed in the control panel, the
// scheme, the protocol window and the graph windows comes here. Keys act by
// their position (the virtual key code of a US keyboard), so a Czech or a
// German layout acts like a US one and the keypad acts alike with NumLock on
// or off. Ctrl+B in the scheme saves the scheme picture instead.
class TJeCntl {
public:
    explicit TJeCntl(Console& console);
    ~TJeCntl();

    // `receiver` is the widget the key was pressed in (the focus widget when
    // not given).
    void DispatchKey(QKeyEvent* event, const QObject* receiver = nullptr);

    // The virtual key code (US position) of a key event; 0 when unknown.
    static std::uint16_t VirtualniKlavesa(const QKeyEvent& event);

private:
    class Cil;
    void UlozSchema();

    Console& console_;
    std::unique_ptr<Cil> cil_;
};

} // namespace jaderna
