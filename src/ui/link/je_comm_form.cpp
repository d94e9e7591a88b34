// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/link/je_comm_form.h"

#include "core/Simulator.h"
#include "core/jestring.h"
#include "link/CallQueue.h"
#include "link/SerialDevices.h"
#include "link/je_comm.h"
#include "ui/link/ComSettingsDlg.h"
#include "ui/host/GuiHost.h"
#include "ui/widgets/Presun.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstring>

namespace jaderna {

namespace {

// Texts of the window (logical ids of the string table).
enum : int {
    kTxtTitulek = 960,
    kTxtZarizeni = 961,
    kTxtConnectSlave = 962,
    kTxtDisconnect = 963,
    // Same id as the dialog's title, so the button and the dialog it opens show the same text.
    kTxtSetCom = 964,
    kTxtOtevren = 965,
    kTxtZavren = 966,
    kTxtPritomen = 967,
    kTxtNepritomen = 968,
    kTxtPosledniSekvence = 969,
    kTxtChybyPortu = 970,
    kTxtHledatZnovu = 979,
};

// Pixel height of the title strip.
constexpr int kVyskaTitulku = 22;

// The line in the usual short form: "115200 bit/s, 8N1", flow control added
// when there is one.
QString PopisLinky(const TAfLineSettings& line)
{
    // Each table is indexed by the enum value cast to size_t, so its order has to match the
    // enum's. For BaudRate 115200, Databits 8, Parity index 0 and Stopbits index 0 the text is
    // "115200 bit/s, 8N1". Entry 0 of kTok is never used, because None adds no suffix.
    constexpr std::array<char, 5> kParita{'N', 'O', 'E', 'M', 'S'};
    constexpr std::array<const char*, 3> kStop{"1", "1.5", "2"};
    constexpr std::array<const char*, 4> kTok{"", "XON/XOFF", "RTS/CTS", "DTR/DSR"};
    QString s = QStringLiteral("%1 bit/s, %2%3%4")
                    .arg(line.BaudRate)
                    .arg(line.Databits)
                    .arg(QChar(kParita[static_cast<std::size_t>(line.Parity)]))
                    .arg(QLatin1String(kStop[static_cast<std::size_t>(line.Stopbits)]));
    // With any other flow control the name is appended, for example ", RTS/CTS".
    if (line.FlowControl != TAfFlowControl::None)
        s += QStringLiteral(", ") + QLatin1String(kTok[static_cast<std::size_t>(line.FlowControl)]);
    return s;
}

// The state labels: green while the link part is up. The style changes only
// with the state (the display step refreshes the window).
void UkazStav(QLabel* label, const QString& text, bool up)
{
    // Setting the text only when it differs spares a repaint on each Refresh, which runs after
    // every frame read.
    if (label->text() != text)
        label->setText(text);
    // The dynamic property "up" remembers which style was last applied. It is invalid on the first
    // call, so the style is always set once.
    const QVariant was = label->property("up");
    if (!was.isValid() || was.toBool() != up) {
        label->setProperty("up", up);
        label->setStyleSheet(up ? QStringLiteral("background: rgb(0, 192, 0); color: black;")
                                : QStringLiteral("background: rgb(192, 192, 192); color: black;"));
    }
}

// The hourglass while the port opens.
class KurzorCekani {
public:
    // Scoped override cursor: the destructor restores the cursor whether Open returns or throws,
    // since the object lives inside the try block.
    KurzorCekani() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~KurzorCekani() { QApplication::restoreOverrideCursor(); }
    KurzorCekani(const KurzorCekani&) = delete;
    KurzorCekani& operator=(const KurzorCekani&) = delete;
};

} // namespace

TFJE_comm::TFJE_comm(Simulator& sim, QWidget* parent)
    : QFrame(parent), sim_(sim), calls_(std::make_unique<CallQueue>())
{
    // A port thread's notification wakes the UI thread, which runs it at its
    // next round of event processing (also inside a run).
    calls_->SetWakeUp([this] {
        // The wake-up may come from a port thread. A queued invokeMethod posts the Drain to the
        // event loop of this object's thread, so the queued calls run on the UI thread.
        QMetaObject::invokeMethod(this, [this] { calls_->Drain(); }, Qt::QueuedConnection);
    });
    // The run loop waits for the slave's acknowledgements from the event
    // loop; the link itself only waits on its call queue.
    comm_ = std::make_unique<TJeComm>(sim, *calls_, TJeComm::PumpMessages{},
                                      [&sim] { return sim.host().TickCount(); });
    // Emitted on every frame the link sends.
    comm_->OnFrameSent = [this] { emit frameSent(); };
    comm_->OnFrameRead = [this] {
        emit frameRead();
        // The frame is processed after this hook: show its sequence and the
        // slave's presence once it has been.
        QMetaObject::invokeMethod(this, &TFJE_comm::Refresh, Qt::QueuedConnection);
    };
    // A hang-up gets a fixed text; any other error is formatted with strerror(sysError). The text
    // is wrapped in EAfComPortError with the port's name only to build the message, and it is
    // logged under openDevice_.
    comm_->Port().OnLineError = [this](TAfComPort& port, TAfLineError error, int sysError) {
        const std::string text = error == TAfLineError::HangUp
                                     ? std::string("Line hung up")
                                     : std::string("Write data error [") + std::strerror(sysError) + "]";
        ZapisChybu(openDevice_, QString::fromStdString(EAfComPortError(text, port.Name()).what()));
    };

    setObjectName(QStringLiteral("FJE_comm"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    // Fixed at kSirka x kVyska (420 x 300).
    setFixedSize(kSirka, kVyska);

    // Title strip: the window's caption and its close button; dragging it
    // moves the window within the console.
    titleStrip_ = new QWidget(this);
    titleStrip_->setObjectName(QStringLiteral("titleStrip"));
    titleStrip_->setFixedHeight(kVyskaTitulku);
    titleStrip_->setAutoFillBackground(true);
    titleStrip_->setStyleSheet(QStringLiteral("background: rgb(0, 0, 128); color: white;"));
    new TPresunOkna(*this, *titleStrip_);
    lblTitle_ = new QLabel(titleStrip_);
    QFont bold = lblTitle_->font();
    bold.setBold(true);
    lblTitle_->setFont(bold);
    // Mouse presses pass through the caption to the strip, so dragging works over the text too.
    lblTitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    btnClose_ = new QToolButton(titleStrip_);
    btnClose_->setText(QStringLiteral("×"));
    btnClose_->setFixedSize(18, 16);
    btnClose_->setStyleSheet(QStringLiteral("background: rgb(192, 192, 192); color: black;"));
    // The close button never takes the focus away from the device box.
    btnClose_->setFocusPolicy(Qt::NoFocus);
    connect(btnClose_, &QToolButton::clicked, this, &TFJE_comm::CloseWindow);
    auto* titleLayout = new QHBoxLayout(titleStrip_);
    titleLayout->setContentsMargins(6, 2, 3, 2);
    titleLayout->addWidget(lblTitle_, 1);
    titleLayout->addWidget(btnClose_);

    // The device and the buttons.
    lblDevice_ = new QLabel(this);
    cbDevice_ = new QComboBox(this);
    cbDevice_->setObjectName(QStringLiteral("cbDevice"));
    cbDevice_->setEditable(true);
    // A typed path is used as it stands, through currentText, but is not added as an item, so the
    // list holds only the devices that were found.
    cbDevice_->setInsertPolicy(QComboBox::NoInsert);
    cbDevice_->lineEdit()->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    btnRescan_ = new QToolButton(this);
    btnRescan_->setText(QStringLiteral("↻"));
    connect(btnRescan_, &QToolButton::clicked, this, &TFJE_comm::RescanDevices);

    btnConnect_ = new QPushButton(this);
    btnConnect_->setObjectName(QStringLiteral("btnConnect"));
    // Connects to the trimmed path that is currently typed or selected.
    connect(btnConnect_, &QPushButton::clicked, this, [this] { ConnectSlave(DevicePath()); });
    btnDisconnect_ = new QPushButton(this);
    btnDisconnect_->setObjectName(QStringLiteral("btnDisconnect"));
    connect(btnDisconnect_, &QPushButton::clicked, this, &TFJE_comm::DisconnectSlave);
    btnSetCom_ = new QPushButton(this);
    btnSetCom_->setObjectName(QStringLiteral("btnSetCom"));
    connect(btnSetCom_, &QPushButton::clicked, this, &TFJE_comm::SetCom);
    lblSettings_ = new QLabel(this);

    // The state.
    lblPort_ = new QLabel(this);
    lblSlave_ = new QLabel(this);
    for (QLabel* l : {lblPort_, lblSlave_}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMargin(2);
    }
    lblSekvenceCaption_ = new QLabel(this);
    lblSekvence_ = new QLabel(this);
    lblSekvence_->setObjectName(QStringLiteral("lblSekvence"));
    lblSekvence_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblSekvence_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSekvence_->setMinimumWidth(90);
    lblSekvence_->setMargin(2);

    // The port's failures.
    lblErrors_ = new QLabel(this);
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Click focus only, so Tab moves past the error log.
    memo_->setFocusPolicy(Qt::ClickFocus);

    auto* deviceRow = new QHBoxLayout;
    deviceRow->addWidget(lblDevice_);
    deviceRow->addWidget(cbDevice_, 1);
    deviceRow->addWidget(btnRescan_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(btnConnect_);
    buttonRow->addWidget(btnDisconnect_);
    buttonRow->addStretch(1);
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(btnSetCom_);
    settingsRow->addWidget(lblSettings_, 1);
    auto* stateGrid = new QGridLayout;
    stateGrid->addWidget(lblPort_, 0, 0);
    stateGrid->addWidget(lblSlave_, 0, 1);
    stateGrid->addWidget(lblSekvenceCaption_, 1, 0);
    stateGrid->addWidget(lblSekvence_, 1, 1, Qt::AlignLeft);
    stateGrid->setColumnStretch(0, 3);
    stateGrid->setColumnStretch(1, 2);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(8, 6, 8, 8);
    content->setSpacing(6);
    content->addLayout(deviceRow);
    content->addLayout(buttonRow);
    content->addLayout(settingsRow);
    content->addLayout(stateGrid);
    content->addWidget(lblErrors_);
    content->addWidget(memo_, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);
    outer->addWidget(titleStrip_);
    outer->addLayout(content, 1);

    // Retranslate sets every text and calls Refresh, so the labels are filled before the first
    // ShowWindow; until then the window stays hidden.
    Retranslate();
    hide();
}

TFJE_comm::~TFJE_comm()
{
    // The port closes in the destructor's body, while the call queue and the widgets still exist.
    comm_.reset(); // closes the port before the queue goes
}

LinkPort& TFJE_comm::Link()
{
    return *comm_;
}

QString TFJE_comm::Text(int id) const
{
    return QString::fromStdString(LangStr(sim_.Jazyk, id));
}

bool TFJE_comm::ConnectSlave(const QString& device, QString* error)
{
    // The box shows the device even when this is called from code rather than from the button.
    if (cbDevice_->currentText() != device)
        cbDevice_->setEditText(device);
    // If the port is already open, this returns true without reopening, even when device differs;
    // openDevice_ then keeps the old path.
    if (comm_->Port().IsOpen())
        return true;
    try {
        KurzorCekani hodiny;
        comm_->Open(device.toStdString());
    } catch (const std::exception& e) {
        // On failure the trimmed message is logged under device, copied to error if one was given,
        // and Refresh shows the port as still closed.
        const QString text = QString::fromStdString(e.what()).trimmed();
        ZapisChybu(device, text);
        if (error)
            *error = text;
        Refresh();
        return false;
    }
    // openDevice_ changes only on success; the port label and the line-error handler both use it.
    openDevice_ = device;
    Refresh();
    return true;
}

void TFJE_comm::DisconnectSlave()
{
    comm_->Close();
    // The slave cannot answer on a closed port; its next hello makes it
    // present again.
    sim_.SlaveAktivni = false;
    // Refresh shows the port and slave as down and emits linkStateChanged if they were shown up
    // before.
    Refresh();
}

bool TFJE_comm::SetCom()
{
    // The dialog is modal and filled from the port's current settings.
    TComSettingsDlg dialog(comm_->Port().LineSettings(), sim_.Jazyk, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    try {
        // SetLineSettings may throw. The failure is logged under the open device, or under the
        // typed path when the port is closed.
        comm_->Port().SetLineSettings(dialog.Settings());
    } catch (const std::exception& e) {
        ZapisChybu(comm_->Port().IsOpen() ? openDevice_ : DevicePath(),
                   QString::fromStdString(e.what()).trimmed());
        Refresh();
        return false;
    }
    Refresh();
    return true;
}

void TFJE_comm::ShowWindow()
{
    RescanDevices();
    if (QWidget* p = parentWidget())
        move((p->width() - width()) / 2, (p->height() - height()) / 2);
    Refresh();
    show();
    raise();
    activateWindow();
    // Refresh disables the device box while the port is open, so the focus goes to Disconnect
    // instead.
    if (cbDevice_->isEnabled())
        cbDevice_->setFocus();
    else
        btnDisconnect_->setFocus();
}

void TFJE_comm::CloseWindow()
{
    hide();
    // The parent takes the focus so that keys reach the console again.
    if (QWidget* p = parentWidget())
        p->setFocus();
}

void TFJE_comm::RescanDevices()
{
    // The edit text is saved first because clear() erases it.
    const QString typed = cbDevice_->currentText();
    cbDevice_->clear();
    for (const std::string& path : SeznamSeriovychPortu())
        cbDevice_->addItem(QString::fromStdString(path));
    // A non-empty typed path is kept even if it is not in the list. Otherwise the first device
    // found is selected; with no devices and no text the box stays empty.
    if (!typed.isEmpty())
        cbDevice_->setEditText(typed);
    else if (cbDevice_->count() > 0)
        cbDevice_->setCurrentIndex(0);
}

void TFJE_comm::Refresh()
{
    // The state comes from the simulator's flags PortOtevren and SlaveAktivni, not from asking the
    // port.
    const bool port = sim_.PortOtevren;
    const bool slave = sim_.SlaveAktivni;
    UkazStav(lblPort_,
             QStringLiteral("Port: ") + (port ? Text(kTxtOtevren) + QStringLiteral("  ") + openDevice_
                                              : Text(kTxtZavren)),
             port);
    UkazStav(lblSlave_, QStringLiteral("Slave: ") + Text(slave ? kTxtPritomen : kTxtNepritomen), slave);
    const QString sekvence = QString::number(comm_->LastAck());
    if (lblSekvence_->text() != sekvence)
        lblSekvence_->setText(sekvence);
    const QString linka = PopisLinky(comm_->Port().LineSettings());
    if (lblSettings_->text() != linka)
        lblSettings_->setText(linka);
    // Connect and Disconnect are never enabled together, and the device choice is locked while the
    // port is open.
    btnConnect_->setEnabled(!port);
    btnDisconnect_->setEnabled(port);
    cbDevice_->setEnabled(!port);
    btnRescan_->setEnabled(!port);
    // The signal fires only on a change. shownPort_ and shownSlave_ start false, so a first
    // Refresh with both flags false emits nothing.
    if (port != shownPort_ || slave != shownSlave_) {
        shownPort_ = port;
        shownSlave_ = slave;
        emit linkStateChanged();
    }
}

void TFJE_comm::Retranslate()
{
    // Reads sim_.Jazyk on each call, so calling it again after a language change switches every
    // text and refreshes the state labels.
    lblTitle_->setText(Text(kTxtTitulek));
    lblDevice_->setText(Text(kTxtZarizeni));
    btnRescan_->setToolTip(Text(kTxtHledatZnovu));
    btnConnect_->setText(Text(kTxtConnectSlave));
    btnDisconnect_->setText(Text(kTxtDisconnect));
    btnSetCom_->setText(Text(kTxtSetCom));
    lblSekvenceCaption_->setText(Text(kTxtPosledniSekvence));
    lblErrors_->setText(Text(kTxtChybyPortu));
    Refresh();
}

QString TFJE_comm::DevicePath() const
{
    // Trimmed, so spaces around a typed path don't reach Open.
    return cbDevice_->currentText().trimmed();
}

QString TFJE_comm::PortStateText() const
{
    return lblPort_->text();
}

QString TFJE_comm::SlaveStateText() const
{
    return lblSlave_->text();
}

QString TFJE_comm::LastAckText() const
{
    return lblSekvence_->text();
}

QString TFJE_comm::ErrorsText() const
{
    return memo_->toPlainText();
}

void TFJE_comm::ZapisChybu(const QString& device, const QString& text)
{
    // One line per failure, such as "12:03:44  /dev/ttyUSB0: text". The device part is left out
    // when device is empty.
    memo_->appendPlainText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ") +
                           (device.isEmpty() ? QString() : device + QStringLiteral(": ")) + text);
}

void TFJE_comm::keyPressEvent(QKeyEvent* event)
{
    // Keys its widgets leave reach no window behind this one (Enter would
    // start the simulator from the start screen).
    event->accept();
    switch (event->key()) {
    case Qt::Key_Escape:
        CloseWindow();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter connects only while Connect is enabled, that is, while the port is closed.
        if (btnConnect_->isEnabled())
            ConnectSlave(DevicePath());
        break;
    default:
        break;
    }
}

} // namespace jaderna
