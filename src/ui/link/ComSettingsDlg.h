// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "link/AfComSettings.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QDialogButtonBox;

namespace jaderna {

// The port settings dialog of the link window's "Set COM": speed, data bits,
// parity, stop bits and flow control of the serial line. Filled from the
// port's current settings; OK is offered only for settings the line can take
// (a standard speed; one and a half stop bits only with 5 data bits).
class TComSettingsDlg : public QDialog {
    Q_OBJECT
public:
    // jazyk: the language of the texts (0 Czech, 1 English, 2 German).
    TComSettingsDlg(const TAfLineSettings& line, std::uint8_t jazyk, QWidget* parent = nullptr);

    // The settings as chosen; the fields the dialog does not show (XON/XOFF
    // characters and limits, options) keep the values it was given.
    TAfLineSettings Settings() const;

    QComboBox* SpeedBox() const { return cbSpeed_; }
    QComboBox* DataBitsBox() const { return cbDataBits_; }
    QComboBox* ParityBox() const { return cbParity_; }
    QComboBox* StopBitsBox() const { return cbStopBits_; }
    QComboBox* FlowControlBox() const { return cbFlow_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

private:
    void UpdateOk();

    TAfLineSettings line_;
    QComboBox* cbSpeed_ = nullptr;
    QComboBox* cbDataBits_ = nullptr;
    QComboBox* cbParity_ = nullptr;
    QComboBox* cbStopBits_ = nullptr;
    QComboBox* cbFlow_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace jaderna
