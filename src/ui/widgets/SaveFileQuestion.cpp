// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/widgets/SaveFileQuestion.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace jaderna {

void AskSaveFile(QWidget* parent, const QString& title, const QString& name, const QString& suffix,
                 const QString& filter, std::function<void(const QString& path)> save)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The proposed path is the documents folder joined with `name`.
    auto* dialog = new QFileDialog(parent, title, QDir(folder).filePath(name), filter);
    dialog->setObjectName(QStringLiteral("SaveFileQuestion"));
    // Deleted on close; the lambda is connected with the dialog as its context, so it is released
    // along with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [suffix, save = std::move(save)](QString path) {
        if (path.isEmpty())
            return;
        // Case-insensitive, so "plot.PNG" is kept as it is, while "plot" becomes "plot.png".
        if (!path.endsWith(suffix, Qt::CaseInsensitive))
            path += suffix;
        save(path);
    });
    // open() returns at once; the caller goes on before any answer.
    dialog->open(); // window-modal, answered through the signal
}

void ShowWarning(QWidget* parent, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once, and the box deletes itself when it is closed.
    box->open();
}

} // namespace jaderna
