// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QLocale>
#include <QObject>

#include <cstdint>

class QTranslator;

namespace jaderna {

// The locale of a console language (0 Czech, 1 English, 2 German): how its
// dates and numbers are written.
QLocale LocaleOfLanguage(std::uint8_t jazyk);

// Qt's own texts in the console's language: the file dialogs ("Look in",
// "File name", "Cancel"), the message boxes' buttons, the context menus of
// text fields. Qt's translations are those the system installs (Debian:
// qt6-translations-l10n); without them Qt's texts stay English. Dates and
// numbers in Qt's widgets (the file dialog's dates) follow the language too.
class QtLanguage : public QObject {
    Q_OBJECT
public:
    explicit QtLanguage(QObject* parent);

    // Switches Qt's texts and the default locale to `jazyk`. Returns whether
    // Qt's translation of it was found (English needs none).
    bool Use(std::uint8_t jazyk);

private:
    QTranslator* translator_ = nullptr;
    bool installed_ = false;
};

} // namespace jaderna
