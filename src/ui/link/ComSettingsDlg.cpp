// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/link/ComSettingsDlg.h"

#include "core/jestring.h"
#include "link/AfComTermios.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace jaderna {

namespace {

// Texts of the dialog (logical ids of the string table).
enum : int {
    kTxtTitulek = 964,       // "Set COM", the button that opens the dialog
    kTxtZrusit = 971,
    kTxtRychlost = 972,
    kTxtDatoveBity = 973,
    kTxtParita = 974,
    kTxtStopBity = 975,
    kTxtRizeniToku = 976,
    kTxtNazvyParity = 977,   // the five TAfParity names, ";"-separated
    kTxtNazvyRizeni = 978,   // the four TAfFlowControl names, ";"-separated
};

// Looks up text id for language jazyk in the shared string table (LangStr gives a std::string) and
// converts it to a QString.
QString Text(std::uint8_t jazyk, int id)
{
    return QString::fromStdString(LangStr(jazyk, id));
}

// Adds the items of a ";"-separated list, their index as the data.
void PridejPolozky(QComboBox* box, const QString& list)
{
    // Empty parts are kept, so each item's data is its position in the list: a list "a;b;c" gives
    // data 0, 1 and 2. The parity and flow enums are later cast to int and looked up by that data,
    // so the order of the names in the table must follow the order of the enum values.
    const QStringList names = list.split(u';');
    for (int i = 0; i < names.size(); ++i)
        box->addItem(names[i], i);
}

// Selects the item whose data equals data. If no item matches (say a baud rate missing from
// StandardBaudRates), the box keeps the item that is already current, which after filling is the
// first one, and Settings() then reports that item.
void Vyber(QComboBox* box, int data)
{
    const int i = box->findData(data);
    if (i >= 0)
        box->setCurrentIndex(i);
}

} // namespace

TComSettingsDlg::TComSettingsDlg(const TAfLineSettings& line, std::uint8_t jazyk, QWidget* parent)
    : QDialog(parent), line_(line)
{
    setWindowTitle(Text(jazyk, kTxtTitulek));

    cbSpeed_ = new QComboBox(this);
    for (const std::uint32_t rate : StandardBaudRates())
        cbSpeed_->addItem(QString::number(rate), static_cast<uint>(rate));
    Vyber(cbSpeed_, static_cast<int>(line.BaudRate));

    cbDataBits_ = new QComboBox(this);
    // The data of each item is the bit count itself, 5 to 8.
    for (int bits = 5; bits <= 8; ++bits)
        cbDataBits_->addItem(QString::number(bits), bits);
    Vyber(cbDataBits_, line.Databits);

    cbParity_ = new QComboBox(this);
    PridejPolozky(cbParity_, Text(jazyk, kTxtNazvyParity));
    Vyber(cbParity_, static_cast<int>(line.Parity));

    cbStopBits_ = new QComboBox(this);
    // Language 1 gets a decimal point and the others a decimal comma. Only the label changes; the
    // item's data stays the TAfStopbits value.
    const QChar carka = jazyk == 1 ? u'.' : u',';
    cbStopBits_->addItem(QStringLiteral("1"), static_cast<int>(TAfStopbits::One));
    cbStopBits_->addItem(QStringLiteral("1") + carka + QStringLiteral("5"),
                         static_cast<int>(TAfStopbits::OneAndHalf));
    cbStopBits_->addItem(QStringLiteral("2"), static_cast<int>(TAfStopbits::Two));
    Vyber(cbStopBits_, static_cast<int>(line.Stopbits));

    cbFlow_ = new QComboBox(this);
    PridejPolozky(cbFlow_, Text(jazyk, kTxtNazvyRizeni));
    Vyber(cbFlow_, static_cast<int>(line.FlowControl));

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only Cancel gets its text from the string table; OK keeps the button box's own text.
    buttons_->button(QDialogButtonBox::Cancel)->setText(Text(jazyk, kTxtZrusit));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(Text(jazyk, kTxtRychlost), cbSpeed_);
    form->addRow(Text(jazyk, kTxtDatoveBity), cbDataBits_);
    form->addRow(Text(jazyk, kTxtParita), cbParity_);
    form->addRow(Text(jazyk, kTxtStopBity), cbStopBits_);
    form->addRow(Text(jazyk, kTxtRizeniToku), cbFlow_);
    form->addRow(buttons_);

    // Any change in any box validates the whole combination again. The call after the loop sets
    // OK's state for the values preselected from line.
    for (QComboBox* box : {cbSpeed_, cbDataBits_, cbParity_, cbStopBits_, cbFlow_})
        connect(box, &QComboBox::currentIndexChanged, this, &TComSettingsDlg::UpdateOk);
    UpdateOk();
}

TAfLineSettings TComSettingsDlg::Settings() const
{
    // Starting from the copy in line_ carries the fields the dialog doesn't show over unchanged;
    // only the five shown fields are taken from the boxes' item data.
    TAfLineSettings line = line_;
    line.BaudRate = cbSpeed_->currentData().toUInt();
    line.Databits = cbDataBits_->currentData().toInt();
    line.Parity = static_cast<TAfParity>(cbParity_->currentData().toInt());
    line.Stopbits = static_cast<TAfStopbits>(cbStopBits_->currentData().toInt());
    line.FlowControl = static_cast<TAfFlowControl>(cbFlow_->currentData().toInt());
    return line;
}

void TComSettingsDlg::UpdateOk()
{
    // BuildTermios is used only as a check here: the termios it fills is thrown away, and OK is
    // enabled exactly when it returns true for the current selection.
    termios t{};
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(BuildTermios(Settings(), t));
}

} // namespace jaderna
