// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QFrame>
#include <QPoint>

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace jaderna {

class CallQueue;
class LinkPort;
class Simulator;
class TJeComm;

// The link window: the serial link to the slave computer. It owns the
// master-slave link and its port; the port's notifications reach the UI
// thread through Qt's event queue.
//
// A framed window inside the console (420 x 300, centred, a title strip with
// a close button; Esc closes it), hidden until ShowWindow. It offers the
// serial devices found (or any path typed in), "Connect Slave" and
// "Disconnect", "Set COM" (the port settings dialog), and shows the link's
// state: port open, slave present, the last sequence the slave acknowledged,
// and every failure of the port with the time it happened.
class TFJE_comm : public QFrame {
    Q_OBJECT
public:
    static constexpr int kSirka = 420;
    static constexpr int kVyska = 300;

    TFJE_comm(Simulator& sim, QWidget* parent);
    ~TFJE_comm() override;

    // The link as the run loop sends through it.
    LinkPort& Link();
    TJeComm& Comm() { return *comm_; }

    // "Connect Slave": opens the port on `device` (a serial device or a
    // pseudo-terminal), with the port's line settings. On failure the port
    // stays closed, nothing else changes, `error` gets the port's error text
    // and the window's error list the failure. Connecting while the port is
    // open does nothing (and succeeds).
    bool ConnectSlave(const QString& device, QString* error = nullptr);
    // Closes the port; a slave cannot be present on a closed port.
    void DisconnectSlave();
    // "Set COM": the port settings dialog, filled from the port. On OK the
    // settings become the port's: an open port takes them at once, a closed
    // one at its next opening. Returns whether settings were taken.
    bool SetCom();

    // Shows the window centred over its parent with the device list read
    // anew, and gives it the focus.
    void ShowWindow();
    // Hides the window and hands the focus back to its parent.
    void CloseWindow();
    // Reads the serial devices present into the device list; a path typed in
    // stays.
    void RescanDevices();

    // Shows the link's state (port, slave, last acknowledged sequence).
    // Emits linkStateChanged when PortOtevren or SlaveAktivni differ from
    // what it showed before.
    void Refresh();
    // Texts of the current language (Jazyk).
    void Retranslate();

    // ---- what the window shows
    QString DevicePath() const;
    QString PortStateText() const;
    QString SlaveStateText() const;
    QString LastAckText() const;
    QString ErrorsText() const;
    QComboBox* DeviceBox() const { return cbDevice_; }
    QPushButton* ConnectButton() const { return btnConnect_; }
    QPushButton* DisconnectButton() const { return btnDisconnect_; }
    QPushButton* SetComButton() const { return btnSetCom_; }
    QToolButton* CloseButton() const { return btnClose_; }

signals:
    // PortOtevren or SlaveAktivni changed: the panel's COM LEDs follow them
    // (also when no run refreshes the panel).
    void linkStateChanged();
    // A master frame was queued (the panel blinks LEDMasterCom).
    void frameSent();
    // A slave frame was read (the panel blinks LEDSlaveCom).
    void frameRead();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ZapisChybu(const QString& device, const QString& text);
    QString Text(int id) const;

    Simulator& sim_;
    std::unique_ptr<CallQueue> calls_;
    std::unique_ptr<TJeComm> comm_;

    QWidget* titleStrip_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QToolButton* btnClose_ = nullptr;
    QLabel* lblDevice_ = nullptr;
    QComboBox* cbDevice_ = nullptr;
    QToolButton* btnRescan_ = nullptr;
    QPushButton* btnConnect_ = nullptr;
    QPushButton* btnDisconnect_ = nullptr;
    QPushButton* btnSetCom_ = nullptr;
    QLabel* lblSettings_ = nullptr;
    QLabel* lblPort_ = nullptr;
    QLabel* lblSlave_ = nullptr;
    QLabel* lblSekvenceCaption_ = nullptr;
    QLabel* lblSekvence_ = nullptr;
    QLabel* lblErrors_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;

    QString openDevice_;        // the device the port was opened on
    bool shownPort_ = false;    // the state last shown
    bool shownSlave_ = false;
};

} // namespace jaderna
